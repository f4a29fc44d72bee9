// Buffers between the records and the file. A field costs a copy; the file sees only large reads and writes.
#pragma once

#include "file/FileErrors.h"

#include <runtime/OdTypes.h>

#include <cstring>

class QIODevice;

class CVdInputBuffer {
public:
    // A file that is not open counts as empty.
    explicit CVdInputBuffer(QIODevice* file);

    OdInt64 Size() const { return m_size; }
    OdInt64 Position() const { return m_windowEnd - (m_end - m_next); }
    void Seek(OdInt64 position);

    // As many bytes as there are.
    std::size_t ReadSome(void* to, std::size_t size);
    void Read(void* to, std::size_t size)
    {
        if (size < static_cast<std::size_t>(m_end - m_next)) {
            std::memcpy(to, m_next, size);
            m_next += size;
        } else if (ReadSome(to, size) != size) {
            throw CVdDamagedFile();
        }
    }

private:
    bool Refill();

    QIODevice* m_file;
    OdInt64 m_size;
    OdInt64 m_windowEnd = 0; // The file position of m_end.
    OdArray<char> m_window;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
};

// Bytes reach the file only on request, so that a record can be taken back until it is complete.
class CVdOutputBuffer {
public:
    explicit CVdOutputBuffer(QIODevice* file) : m_file(file) {}

    OdInt64 Position() const { return m_flushed + static_cast<OdInt64>(Pending()); }
    void Write(const void* from, std::size_t size)
    {
        if (size >= static_cast<std::size_t>(m_end - m_next)) Grow(size);
        std::memcpy(m_next, from, size);
        m_next += size;
    }
    // Replaces bytes that were written in one piece.
    void Patch(OdInt64 position, const void* from, std::size_t size);
    // To a position since the last flush.
    void TakeBack(OdInt64 position) { m_next -= Position() - position; }

    void FlushIfFull()
    {
        if (Pending() >= kFlushSize) Flush();
    }
    void Flush();

private:
    static constexpr std::size_t kFlushSize = std::size_t{256} * 1024;

    std::size_t Pending() const { return static_cast<std::size_t>(m_next - m_bytes.data()); }
    void Grow(std::size_t needed);
    void WriteToFile(OdInt64 position, const void* from, std::size_t size);

    QIODevice* m_file;
    OdInt64 m_flushed = 0;
    OdArray<char> m_bytes;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
