// A stream in memory: the data of one filed object, one modeler body or one OLE item.
#pragma once

#include <runtime/OdStreamBuf.h>

#include <memory>
#include <span>

class COdVdDatabase;

class CODAMemoryBuf : public OdStreamBuf {
public:
    OdString fileName() override { return L"MEMORY"; }
    bool isEof() override { return m_position >= m_length; }
    OdUInt64 tell() override { return m_position; }
    OdUInt64 length() override { return m_length; }
    OdUInt64 truncate() override { return m_length = m_position; }
    // From the end the offset counts backwards. A place outside the data raises eEndOfFile.
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) override;
    // Raises eEndOfFile at the end.
    OdUInt8 getByte() override;
    // Copies all the bytes or, without a word, none.
    void getBytes(void* buffer, OdUInt32 size) override;
    void putByte(OdUInt8 byte) override { putBytes(&byte, 1); }
    void putBytes(const void* buffer, OdUInt32 size) override;
    void copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end) override;
    OdUInt32 getShareMode() override { return kShareDenyNone; }

    // Replaces the data with the next bytes of the drawing file.
    void fromFile(OdUInt32 size, COdVdDatabase* file);
    std::span<const OdUInt8> Data() const { return {m_bytes.get(), m_length}; }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_length - m_position; }

private:
    static constexpr OdUInt32 kShareDenyNone = 64;

    void Reserve(std::size_t size);

    std::unique_ptr<OdUInt8[], OdrxDeleter> m_bytes;
    std::size_t m_position = 0;
    std::size_t m_capacity = 0;
    std::size_t m_length = 0;
};
