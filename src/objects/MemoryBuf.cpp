#include "objects/MemoryBuf.h"

#include "file/FileContext.h"

OdUInt64 CODAMemoryBuf::seek(OdInt64 offset, OdDb::FilerSeekType from)
{
    auto target = static_cast<std::size_t>(offset);
    if (from == OdDb::kSeekFromCurrent) target += m_position;
    if (from == OdDb::kSeekFromEnd) target = m_length - target;
    if (target > m_length) throw OdError(eEndOfFile);
    return m_position = target;
}

OdUInt8 CODAMemoryBuf::getByte()
{
    if (isEof()) throw OdError(eEndOfFile);
    return m_bytes[m_position++];
}

void CODAMemoryBuf::getBytes(void* buffer, OdUInt32 size)
{
    if (size == 0 || size > Remaining()) return;
    std::memcpy(buffer, &m_bytes[m_position], size);
    m_position += size;
}

void CODAMemoryBuf::Reserve(std::size_t size)
{
    if (size <= m_capacity) return;
    auto* grown = static_cast<OdUInt8*>(m_bytes ? odrxRealloc(m_bytes.get(), 2 * size) : odrxAlloc(2 * size));
    if (!grown) throw std::bad_alloc();
    std::ignore = m_bytes.release();
    m_bytes.reset(grown);
    m_capacity = 2 * size;
}

void CODAMemoryBuf::putBytes(const void* buffer, OdUInt32 size)
{
    if (size == 0) return;
    Reserve(m_position + size);
    std::memcpy(&m_bytes[m_position], buffer, size);
    m_position += size;
    m_length = std::max(m_length, m_position);
}

void CODAMemoryBuf::copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end)
{
    if (start != 0 || end != 0) seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
    const std::size_t last = end == 0 ? m_length : std::clamp<std::size_t>(end, m_position, m_length);
    destination->putBytes(m_bytes.get() + m_position, static_cast<OdUInt32>(last - m_position));
}

void CODAMemoryBuf::fromFile(OdUInt32 size, COdVdDatabase* file)
{
    file->fileExpect(size);
    Reserve(size);
    if (size > 0) file->fileRead(m_bytes.get(), size);
    m_length = size;
    m_position = std::min(m_position, m_length);
}
