#include "file/HandleMap.h"

namespace {

// Spreads handles that follow each other over the whole table.
constexpr OdUInt64 kGoldenRatio = 0x9E3779B97F4A7C15;
constexpr std::size_t kFirstSlots = 16;

} // namespace

bool CVdHandleTable::Insert(OdUInt64 key, OdUInt64 value)
{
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
    return m_shift == 64 ? 0 : static_cast<std::size_t>((key * kGoldenRatio) >> m_shift);
}

void CVdHandleTable::Grow()
{
    std::vector<Slot> slots(std::max(kFirstSlots, 2 * m_slots.size()));
    m_shift = 64;
    for (std::size_t size = slots.size(); size > 1; size /= 2) --m_shift;
    std::swap(slots, m_slots);
    m_size = 0;
    for (const Slot& slot : slots) {
        if (slot.key != 0) Insert(slot.key, slot.value);
    }
}

void CVdHandleMap::Add(OdUInt64 fileHandle, OdUInt64 dbHandle)
{
    std::optional<std::size_t> page = PageOf(fileHandle);
    const auto [word, bit] = BitOf(fileHandle);
    if ((page && (m_pages[*page][word] & bit) != 0) || m_moved.Find(fileHandle)) return;
    if (fileHandle == dbHandle) {
        ++m_bitsAskedFor;
        if (!page) page = NewPage(fileHandle);
        if (page) {
            m_pages[*page][word] |= bit;
            return;
        }
    }
    m_moved.Insert(fileHandle, dbHandle);
    m_movedBack.Insert(dbHandle, fileHandle);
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
    return page && (m_pages[*page][word] & bit) != 0;
}

std::optional<std::size_t> CVdHandleMap::NewPage(OdUInt64 handle)
{
    if (m_pages.size() >= kFreePages && m_pages.size() * kHandlesToPayForAPage > m_bitsAskedFor) return std::nullopt;
    m_pageIndexes.Insert((handle >> kHandlesAPageShift) + 1, m_pages.size());
    m_pages.emplace_back();
    return m_pages.size() - 1;
}

std::optional<std::size_t> CVdHandleMap::PageOf(OdUInt64 handle) const
{
    const OdUInt64 key = (handle >> kHandlesAPageShift) + 1;
    if (m_lastPage.first != key) {
        const OdUInt64* index = m_pageIndexes.Find(key);
        if (!index) return std::nullopt;
        m_lastPage = {key, static_cast<std::size_t>(*index)};
    }
    return m_lastPage.second;
}
