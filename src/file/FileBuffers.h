// Buffers between the records and the file. A field costs a copy; the file sees only large reads and writes.
#pragma once

#include "file/FileErrors.h"

#include <runtime/OdTypes.h>

#include <cstring>

class QFileDevice;

class CVdInputBuffer {
public:
    // A file that is not open counts as empty.
    explicit CVdInputBuffer(QFileDevice* file);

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

    QFileDevice* m_file;
    OdInt64 m_size;
    OdInt64 m_windowEnd = 0; // The file position of m_end.
    OdArray<char> m_window;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
};

// A write that the file refuses raises CVdSaveError.
class CVdOutputBuffer {
public:
    explicit CVdOutputBuffer(QFileDevice* file) : m_file(file) {}

    OdInt64 Position() const { return m_flushed + (m_next - m_bytes.data()); }
    void Write(const void* from, std::size_t size)
    {
        if (size >= static_cast<std::size_t>(m_end - m_next)) return WriteThrough(from, size);
        std::memcpy(m_next, from, size);
        m_next += size;
    }
    // Replaces bytes that were written in one piece.
    void Patch(OdInt64 position, const void* from, std::size_t size);
    // Drops all from the position on.
    void TakeBack(OdInt64 position);
    void Flush();

private:
    void WriteThrough(const void* from, std::size_t size);
    void WriteToFile(OdInt64 position, const void* from, std::size_t size);

    QFileDevice* m_file;
    OdInt64 m_flushed = 0;
    OdArray<char> m_bytes;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
