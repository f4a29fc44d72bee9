/*
 * Moves bytes between memory and the file in large blocks. The input side keeps a window that ends
 * at file position m_windowEnd and refills it when it runs out; the output side collects what
 * follows m_flushed until a write no longer fits.
 */
#include "file/FileBuffers.h"

#include <QFileDevice>

#include <algorithm>

namespace {
constexpr OdInt64 kBufferSize = OdInt64{256} * 1024;
}

CVdInputBuffer::CVdInputBuffer(QFileDevice* file) : m_file(file), m_size(file->isReadable() ? file->size() : 0) {}

void CVdInputBuffer::Seek(OdInt64 position)
{
    // With 300 bytes held and the window ending at 1000, position 900 is 100 before the end and
    // only moves m_next. Position 600 is 400 before it, so the window is emptied and the file is
    // read at the next Refill.
    const OdInt64 beforeEnd = m_windowEnd - position;
    if (beforeEnd >= 0 && beforeEnd <= m_end - m_window.data()) {
        m_next = m_end - beforeEnd;
    } else {
        m_next = m_end = m_window.data();
        m_windowEnd = position;
    }
}

bool CVdInputBuffer::Refill()
{
    if (m_windowEnd >= m_size || !m_file->seek(m_windowEnd)) return false;
    m_window.resize(static_cast<std::size_t>(std::min(kBufferSize, m_size)));
    const OdInt64 size = std::max<OdInt64>(m_file->read(m_window.data(), static_cast<qint64>(m_window.size())), 0);
    m_next = m_window.data();
    m_end = m_next + size;
    m_windowEnd += size;
    return size > 0;
}

std::size_t CVdInputBuffer::ReadSome(void* to, std::size_t size)
{
    std::size_t done = 0;
    while (done < size && (m_next != m_end || Refill())) {
        const std::size_t step = std::min(size - done, static_cast<std::size_t>(m_end - m_next));
        std::memcpy(static_cast<char*>(to) + done, m_next, step);
        m_next += step;
        done += step;
    }
    return done;
}

void CVdOutputBuffer::WriteThrough(const void* from, std::size_t size)
{
    // What is buffered precedes these bytes in the file, so it has to go out first.
    Flush();
    WriteToFile(m_flushed, from, size);
    m_flushed += static_cast<OdInt64>(size);
}

void CVdOutputBuffer::WriteToFile(OdInt64 position, const void* from, std::size_t size)
{
    const auto length = static_cast<qint64>(size);
    if (!m_file->seek(position) || m_file->write(static_cast<const char*>(from), length) != length)
        throw CVdSaveError{eFileWriteError};
}

void CVdOutputBuffer::Patch(OdInt64 position, const void* from, std::size_t size)
{
    // One Write never splits its bytes between buffer and file, so a piece written whole lies
    // entirely on one side of m_flushed.
    if (position >= m_flushed)
        std::memcpy(m_bytes.data() + (position - m_flushed), from, size);
    else
        WriteToFile(position, from, size);
}

void CVdOutputBuffer::TakeBack(OdInt64 position)
{
    if (position < m_flushed) {
        if (!m_file->resize(position)) throw CVdSaveError{eFileWriteError};
        m_flushed = position;
    }
    // After the file was shortened the offset is 0, which drops everything buffered; otherwise
    // only the bytes past the position go.
    m_next = m_bytes.data() + (position - m_flushed);
}

void CVdOutputBuffer::Flush()
{
    const OdInt64 end = Position();
    if (end > m_flushed) WriteToFile(m_flushed, m_bytes.data(), static_cast<std::size_t>(end - m_flushed));
    m_flushed = end;
    m_bytes.resize(kBufferSize);
    m_next = m_bytes.data();
    m_end = m_next + kBufferSize;
}
