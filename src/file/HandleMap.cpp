/*
 * Records which database handle belongs to each file handle and answers in both directions. Add
 * gives an unchanged handle a bit in a page, or an entry in m_keptApart when NewPage refuses a
 * page, and puts a changed one into two tables, one for each direction. PageOf leads from a handle
 * to its page, through the list of places or, beyond its end, the table of far pages. Nothing
 * moves from m_keptApart to a page later, so IsKept asks both. Even const lookups may write
 * m_lastFarPage, so threads that share a map need a lock around it.
 */
#include "file/HandleMap.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

namespace {

constexpr std::size_t kFirstSlots = 16;

// One step of a sequence whose outputs look random, to draw the words of the key.
OdUInt64 NextWord(OdUInt64& state)
{
    OdUInt64 word = state += 0x9E3779B97F4A7C15;
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EB;
    return word ^ (word >> 31);
}

// Drawn once a process, from the clock and where the library lies in memory: a file cannot know it.
struct MixerKey {
    OdUInt64 offset, first, second;
};

const MixerKey& KeyOfThisProcess()
{
    static const MixerKey key = [] {
        static const int here = 0;
        OdUInt64 state = static_cast<OdUInt64>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         reinterpret_cast<std::uintptr_t>(&here);
        // Odd factors make the multiplications in Mixed reversible modulo 2^64, so different
        // handles always get different results. The braces fix the order of the three draws.
        return MixerKey{NextWord(state), NextWord(state) | 1, NextWord(state) | 1};
    }();
    return key;
}

// Handles that follow each other, and handles that a file chose, spread alike over the whole table.
OdUInt64 Mixed(OdUInt64 handle)
{
    const MixerKey& key = KeyOfThisProcess();
    const OdUInt64 mixed = (handle ^ key.offset) * key.first;
    return (mixed ^ (mixed >> 32)) * key.second;
}

// A heap of far pages with the lowest number on top.
constexpr auto kLowestOnTop = std::greater<>();

} // namespace

bool CVdHandleTable::Insert(OdUInt64 key, OdUInt64 value)
{
    // 16 slots take 12 entries; the 13th gives 52 > 48 and doubles the table. The slots left empty
    // are what ends the search loops here and in Find.
    if (4 * (m_size + 1) > 3 * m_slots.size()) Grow();
    for (std::size_t slot = FirstSlotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
        if (m_slots[slot].key == key) return false;
        if (m_slots[slot].key == 0) {
            m_slots[slot] = {key, value};
            ++m_size;
            return true;
        }
    }
}

// The result points into the slots, so it holds only until an Insert makes the table grow.
const OdUInt64* CVdHandleTable::Find(OdUInt64 key) const
{
    if (m_size == 0 || key == 0) return nullptr;
    for (std::size_t slot = FirstSlotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
        if (m_slots[slot].key == key) return &m_slots[slot].value;
        if (m_slots[slot].key == 0) return nullptr;
    }
}

std::size_t CVdHandleTable::FirstSlotOf(OdUInt64 key) const
{
    // The top bits choose the slot: with 16 slots the shift is 60, which leaves 0 to 15. A shift
    // by 64 would be undefined, hence the test.
    return m_shift == 64 ? 0 : static_cast<std::size_t>(Mixed(key) >> m_shift);
}

void CVdHandleTable::Grow()
{
    std::vector<Slot> slots(std::max(kFirstSlots, 2 * m_slots.size()));
    m_shift = 64;
    for (std::size_t size = slots.size(); size > 1; size /= 2) --m_shift;
    // The old entries are now in the local vector. Insert counts them anew, and cannot call Grow
    // again, since the table is twice as long.
    std::swap(slots, m_slots);
    m_size = 0;
    for (const Slot& slot : slots) {
        if (slot.key != 0) Insert(slot.key, slot.value);
    }
}

void CVdHandleMap::Add(OdUInt64 fileHandle, OdUInt64 dbHandle)
{
    std::optional<std::size_t> page = PageOf(fileHandle);
    // Handle 677 lies in page 1 at place 165, which is bit 37 of word 2.
    const auto [word, bit] = BitOf(fileHandle);
    if ((page && (m_pages[*page][word] & bit) != 0) || m_moved.Find(fileHandle)) return;
    if (fileHandle == dbHandle) {
        // Counted before NewPage is asked, so this handle helps to pay for its own page.
        ++m_bitsAskedFor;
        if (!page) page = NewPage(fileHandle);
        if (page) {
            m_pages[*page][word] |= bit;
        } else {
            m_keptApart.Insert(fileHandle, fileHandle);
        }
    } else if (!m_keptApart.Find(fileHandle)) {
        m_moved.Insert(fileHandle, dbHandle);
        // If two file handles lead to one database handle, the way back gives the first.
        m_movedBack.Insert(dbHandle, fileHandle);
    }
}

std::optional<OdUInt64> CVdHandleMap::Find(OdUInt64 fileHandle) const
{
    if (IsKept(fileHandle)) return fileHandle;
    const OdUInt64* dbHandle = m_moved.Find(fileHandle);
    return dbHandle ? std::optional(*dbHandle) : std::nullopt;
}

std::optional<OdUInt64> CVdHandleMap::FindFileHandle(OdUInt64 dbHandle) const
{
    if (IsKept(dbHandle)) return dbHandle;
    const OdUInt64* fileHandle = m_movedBack.Find(dbHandle);
    return fileHandle ? std::optional(*fileHandle) : std::nullopt;
}

bool CVdHandleMap::IsKept(OdUInt64 handle) const
{
    const std::optional<std::size_t> page = PageOf(handle);
    const auto [word, bit] = BitOf(handle);
    return (page && (m_pages[*page][word] & bit) != 0) || m_keptApart.Find(handle);
}

std::optional<std::size_t> CVdHandleMap::NewPage(OdUInt64 handle)
{
    // With 64 pages there, the next one needs 64 * 8 = 512 handles asked for; until then such
    // handles are kept apart.
    if (m_pages.size() >= kFreePages && m_pages.size() * kHandlesToPayForAPage > m_bitsAskedFor) return std::nullopt;
    const OdUInt64 number = handle >> kHandlesAPageShift;
    const auto place = static_cast<std::uint32_t>(m_pages.size());
    if (number < m_listedPlaces.size() || ListPlacesUpTo(number)) {
        m_listedPlaces[number] = place + 1;
    } else {
        m_farPlaces.Insert(number + 1, place);
        m_farPagesToList.emplace_back(number, place);
        std::push_heap(m_farPagesToList.begin(), m_farPagesToList.end(), kLowestOnTop);
    }
    m_pages.emplace_back();
    return place;
}

bool CVdHandleMap::ListPlacesUpTo(OdUInt64 number)
{
    // The page about to be added counts too. Up to 512 pages the limit is 4096 places; with 600 it
    // is 4800.
    const std::size_t most = std::max(kListedPlacesAtLeast, kListedPlacesPerPage * (m_pages.size() + 1));
    if (number >= most) return false;
    // Doubling saves a resize for each new page. The number lies past the present end, so the list
    // only ever gets longer.
    const std::size_t length = std::min(most, std::max<std::size_t>(number + 1, 2 * m_listedPlaces.size()));
    m_listedPlaces.resize(length, 0);
    // The far pages that the list now takes move to it.
    while (!m_farPagesToList.empty() && m_farPagesToList.front().first < length) {
        const auto [listed, place] = m_farPagesToList.front();
        m_listedPlaces[listed] = place + 1;
        std::pop_heap(m_farPagesToList.begin(), m_farPagesToList.end(), kLowestOnTop);
        m_farPagesToList.pop_back();
    }
    return true;
}

std::optional<std::size_t> CVdHandleMap::PageOf(OdUInt64 handle) const
{
    const OdUInt64 number = handle >> kHandlesAPageShift;
    if (number < m_listedPlaces.size()) {
        const std::uint32_t place = m_listedPlaces[number];
        return place == 0 ? std::nullopt : std::optional<std::size_t>(place - 1);
    }
    // Keys start at 1, so the initial 0 matches no page. The entry never goes stale, because pages
    // keep their places; a miss is not remembered, as the page may still be added.
    if (m_lastFarPage.first != number + 1) {
        const OdUInt64* place = m_farPlaces.Find(number + 1);
        if (!place) return std::nullopt;
        m_lastFarPage = {number + 1, static_cast<std::size_t>(*place)};
    }
    return m_lastFarPage.second;
}
