// The interface of a byte stream.
#pragma once

#include "runtime/OdRxObject.h"

namespace OdDb {
// The origin that a seek offset counts from.
enum FilerSeekType { kSeekFromStart, kSeekFromCurrent, kSeekFromEnd };
}

// A stream implements the pure virtual calls; rewind() and getRest() are built on them.
class OdStreamBuf : public OdRxObject {
public:
    virtual OdString fileName() = 0;
    virtual bool isEof() = 0;
    virtual OdUInt64 tell() = 0;
    virtual OdUInt64 length() = 0;
    virtual OdUInt64 truncate() = 0;
    // The offset is signed, so that a seek from the current position or the end can go backwards.
    virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) = 0;
    virtual OdUInt8 getByte() = 0;
    virtual void getBytes(void* buffer, OdUInt32 size) = 0;
    virtual void putByte(OdUInt8 byte) = 0;
    virtual void putBytes(const void* buffer, OdUInt32 size) = 0;
    virtual void copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end) = 0;
    virtual OdUInt32 getShareMode() = 0;

    void rewind() { seek(0, OdDb::kSeekFromStart); }
    // All from the position to the end.
    OdBinaryData getRest()
    {
        // With length 100 and position 40 this makes room for 60 bytes; at the end it is empty.
        OdBinaryData bytes(isEof() ? 0 : length() - tell());
        // The size is passed in 32 bits, so the rest must be smaller than 4 GiB.
        getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
        return bytes;
    }
};
