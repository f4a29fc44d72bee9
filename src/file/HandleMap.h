// From the handles of a file to those of the database, and back. Nearly every object keeps the handle that the file
// gives it, whatever gaps and order the file's numbering has, so such an object costs one bit in a page of a bitmap.
// Handles scattered too far apart to fill pages are kept in a hash table, and the few that had to take another handle
// both ways in two more.
#pragma once

#include <runtime/OdTypes.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Handle to handle, by open addressing. The key 0 stands for an empty slot, so it is never stored. The slots are chosen
// by a hash keyed anew in each process, so that no file can choose handles that crowd one stretch of them.
class CVdHandleTable {
public:
    // A key that is there already keeps its value; the result is then false.
    bool Insert(OdUInt64 key, OdUInt64 value);
    const OdUInt64* Find(OdUInt64 key) const;

private:
    struct Slot {
        OdUInt64 key = 0;
        OdUInt64 value = 0;
    };

    std::size_t FirstSlotOf(OdUInt64 key) const;
    void Grow();

    std::vector<Slot> m_slots; // A power of two of them, at most three quarters in use.
    std::size_t m_size = 0;
    int m_shift = 64;
};

class CVdHandleMap {
public:
    // What a page of the bitmap covers, and when a page pays for itself, so that tests can craft numberings against it.
    static constexpr int kHandlesAPageShift = 9;
    static constexpr OdUInt64 kHandlesAPage = OdUInt64{1} << kHandlesAPageShift;
    // Pages beyond these must hold this many handles on average, so that handles scattered far apart cost no more
    // than they would as pairs.
    static constexpr std::size_t kFreePages = 64;
    static constexpr std::size_t kHandlesToPayForAPage = 8;
    // The list of places is at most this many times as long as there are pages, or this long.
    static constexpr std::size_t kListedPlacesPerPage = 8;
    static constexpr std::size_t kListedPlacesAtLeast = 1 << 12;

    // A file handle that is known keeps its first database handle. The null handle is never added.
    void Add(OdUInt64 fileHandle, OdUInt64 dbHandle);
    std::optional<OdUInt64> Find(OdUInt64 fileHandle) const;
    // The other way, for the messages that name an object by its handle in the file.
    std::optional<OdUInt64> FindFileHandle(OdUInt64 dbHandle) const;

private:
    using Page = std::array<OdUInt64, kHandlesAPage / 64>;

    bool IsKept(OdUInt64 handle) const;
    // Its word in the page, and the bit in that word.
    static std::pair<std::size_t, OdUInt64> BitOf(OdUInt64 handle)
    {
        const OdUInt64 place = handle % kHandlesAPage;
        return {static_cast<std::size_t>(place / 64), OdUInt64{1} << (place % 64)};
    }
    // Its place in m_pages; none when it would not pay for itself.
    std::optional<std::size_t> NewPage(OdUInt64 handle);
    // Its place in m_pages.
    std::optional<std::size_t> PageOf(OdUInt64 handle) const;

    // Lengthens the list of places to take this page number, where that pays; false where it does not.
    bool ListPlacesUpTo(OdUInt64 number);

    std::vector<Page> m_pages;
    // The places of the pages in m_pages, plus 1 (0 for none), by page number: every page whose number is below the
    // list's length is there. A few handles far above the others would make the list too long for its pages; theirs
    // are in the table, by the page's number plus 1, since 0 is no key. A far page that the list has taken since stays
    // in the table, where it is no longer looked for.
    std::vector<std::uint32_t> m_listedPlaces;
    CVdHandleTable m_farPlaces;
    // The far pages that the list has not taken yet, as numbers and places in a heap whose top is the lowest number:
    // a lengthening of the list moves those that it reaches and looks at no other.
    std::vector<std::pair<OdUInt64, std::uint32_t>> m_farPagesToList;
    // The key and the place of the far page found last: the handles of a file mostly come near each other.
    mutable std::pair<OdUInt64, std::size_t> m_lastFarPage{0, 0};
    std::size_t m_bitsAskedFor = 0; // Whether they got one or not.
    CVdHandleTable m_keptApart;     // The handles kept by objects too far from the others to pay for a page.
    CVdHandleTable m_moved;         // File handle to database handle, for the objects that do not keep theirs.
    CVdHandleTable m_movedBack;     // The same the other way.
};
