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
    if (Find(fileHandle)) return;
    if (fileHandle == dbHandle && Keep(fileHandle)) return;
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
    const OdUInt64 bit = handle % kHandlesAPage;
    return page && (m_pages[*page][bit / 64] >> (bit % 64) & 1) != 0;
}

bool CVdHandleMap::Keep(OdUInt64 handle)
{
    ++m_bitsAskedFor;
    std::optional<std::size_t> page = PageOf(handle);
    if (!page) {
        if (m_pages.size() >= kFreePages && m_pages.size() * kHandlesToPayForAPage > m_bitsAskedFor) return false;
        page = m_pages.size();
        m_pageIndexes.Insert((handle >> kHandlesAPageShift) + 1, *page);
        m_pages.emplace_back();
    }
    const OdUInt64 bit = handle % kHandlesAPage;
    m_pages[*page][bit / 64] |= OdUInt64{1} << (bit % 64);
    return true;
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
