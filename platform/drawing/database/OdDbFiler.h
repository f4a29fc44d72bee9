// The interfaces through which objects write and read their state: value by value, or as DXF groups.
#pragma once

#include "database/OdResBuf.h"
#include "runtime/OdStreamBuf.h"

// What both kinds of filer share: OdDbDwgFiler, whose values follow each other untagged, and
// OdDbDxfFiler, whose writes each name a group. Neither value set is declared here, so code that
// holds only an OdDbFiler can ask about the target and its position but can't read or write a
// value.
class OdDbFiler : public OdRxObject {
public:
    // Numbered from 1, so a zero matches neither kind.
    enum FilerType { kCopyFiler = 1, kUndoFiler = 2 };

    virtual FilerType filerType() const = 0;
    virtual OdDbDatabase* database() const = 0;
    // The offset is signed, unlike the position that tell gives, because it counts from the place
    // that the second argument names and may lead backwards.
    virtual void seek(OdInt64 offset, OdDb::FilerSeekType from) = 0;
    virtual OdUInt64 tell() const = 0;
};

// Nothing in the stream tells which value comes next. A reader has to make the rd calls in the
// same order and of the same types as the wr calls that wrote the data; one call too many or too
// few shifts every value after it. OdDbFiling keeps both sides in step for listed properties.
class OdDbDwgFiler : public OdDbFiler {
public:
    virtual int dwgVersion(int* maintenanceRelease) const = 0;

    virtual bool rdBool() = 0;
    virtual OdString rdString() = 0;
    // The caller must know the size and have room for it in the buffer, as the call tells neither.
    // OdDbFiling therefore files a 32-bit size ahead of the bytes.
    virtual void rdBytes(void* buffer, OdUInt32 size) = 0;
    virtual OdInt8 rdInt8() = 0;
    virtual OdUInt8 rdUInt8() = 0;
    virtual OdInt16 rdInt16() = 0;
    virtual OdInt32 rdInt32() = 0;
    virtual OdInt64 rdInt64() = 0;
    virtual OdRxClass* rdAddress() = 0;
    virtual double rdDouble() = 0;
    virtual OdDbHandle rdDbHandle() = 0;
    // Four separate calls, so that a filer learns from the call itself what kind of reference it
    // handles. An id must be read by the call that pairs with the one that wrote it.
    virtual OdDbObjectId rdSoftOwnershipId() = 0;
    virtual OdDbObjectId rdHardOwnershipId() = 0;
    virtual OdDbObjectId rdHardPointerId() = 0;
    virtual OdDbObjectId rdSoftPointerId() = 0;
    virtual OdGePoint2d rdPoint2d() = 0;
    virtual OdGePoint3d rdPoint3d() = 0;
    virtual OdGeVector2d rdVector2d() = 0;
    virtual OdGeVector3d rdVector3d() = 0;
    virtual OdGeScale3d rdScale3d() = 0;

    // Each write mirrors a read above. There are no unsigned calls wider than 8 bits: OdDbFiling
    // casts such values to the signed type of the same width and back.
    virtual void wrBool(bool value) = 0;
    virtual void wrString(const OdString& value) = 0;
    virtual void wrBytes(const void* buffer, OdUInt32 size) = 0;
    virtual void wrInt8(OdInt8 value) = 0;
    virtual void wrUInt8(OdUInt8 value) = 0;
    virtual void wrInt16(OdInt16 value) = 0;
    virtual void wrInt32(OdInt32 value) = 0;
    virtual void wrInt64(OdInt64 value) = 0;
    virtual void wrAddress(const OdRxClass* value) = 0;
    virtual void wrDouble(double value) = 0;
    virtual void wrDbHandle(OdDbHandle value) = 0;
    virtual void wrSoftOwnershipId(OdDbObjectId value) = 0;
    virtual void wrHardOwnershipId(OdDbObjectId value) = 0;
    virtual void wrSoftPointerId(OdDbObjectId value) = 0;
    virtual void wrHardPointerId(OdDbObjectId value) = 0;
    virtual void wrPoint2d(const OdGePoint2d& value) = 0;
    virtual void wrPoint3d(const OdGePoint3d& value) = 0;
    virtual void wrVector2d(const OdGeVector2d& value) = 0;
    virtual void wrVector3d(const OdGeVector3d& value) = 0;
    virtual void wrScale3d(const OdGeScale3d& value) = 0;
};

// Hears an object's properties in the order of their lists, each by its name before its value: so that a tool can
// describe or compare objects of any class.
class OdDbPropertyFiler : public OdDbDwgFiler {
public:
    // One value may take several wr calls, such as a count and then the elements of an array, so
    // all that comes until the next name belongs to this property.
    virtual void wrPropertyName(const char* name) = 0;
};

// Not an OdDbDwgFiler, and its writes take a group number first, so the templates in OdDbFiling,
// which pass the value alone, can't be used with it.
class OdDbDxfFiler : public OdDbFiler {
public:
    virtual bool atEOF() = 0;
    virtual bool atEndOfObject() = 0;
    virtual bool atExtendedData() = 0;
    virtual bool atSubclassData(const OdString& name) = 0;
    virtual int nextItem() = 0;
    virtual OdResBufPtr nextRb() = 0;
    virtual void writeRb(const OdResBuf* value) = 0;
    // For a reader that can tell only from an item that it belongs to the next part: it hands the
    // item back, so that the code for that part meets it again.
    virtual void pushBackItem() = 0;

    virtual OdString rdString() = 0;
    virtual bool rdBool() = 0;
    virtual OdInt8 rdInt8() = 0;
    virtual OdInt16 rdInt16() = 0;
    virtual OdInt32 rdInt32() = 0;
    virtual OdInt64 rdInt64() = 0;
    virtual OdUInt8 rdUInt8() = 0;
    virtual OdUInt16 rdUInt16() = 0;
    virtual OdUInt32 rdUInt32() = 0;
    virtual OdUInt64 rdUInt64() = 0;
    virtual OdDbHandle rdHandle() = 0;
    virtual OdDbObjectId rdObjectId() = 0;
    virtual double rdAngle() = 0;
    virtual double rdDouble() = 0;
    virtual OdGePoint2d rdPoint2d() = 0;
    virtual OdGePoint3d rdPoint3d() = 0;
    virtual OdGeVector2d rdVector2d() = 0;
    virtual OdGeVector3d rdVector3d() = 0;
    virtual OdGeScale3d rdScale3d() = 0;
    // The size comes back as the size of the filled value, whereas wrBinaryChunk is told its size
    // separately.
    virtual void rdBinaryChunk(OdBinaryData& value) = 0;

    virtual void wrName(int group, const OdString& value) = 0;
    virtual void wrString(int group, const OdString& value) = 0;
    virtual void wrBool(int group, bool value) = 0;
    virtual void wrInt8(int group, OdInt8 value) = 0;
    virtual void wrUInt8(int group, OdUInt8 value) = 0;
    virtual void wrInt16(int group, OdInt16 value) = 0;
    virtual void wrUInt16(int group, OdUInt16 value) = 0;
    virtual void wrInt32(int group, OdInt32 value) = 0;
    virtual void wrUInt32(int group, OdUInt32 value) = 0;
    virtual void wrInt64(int group, OdInt64 value) = 0;
    virtual void wrUInt64(int group, OdUInt64 value) = 0;
    virtual void wrHandle(int group, OdDbHandle value) = 0;
    virtual void wrObjectId(int group, OdDbObjectId value) = 0;
    virtual void wrAngle(int group, double value) = 0;
    virtual void wrDouble(int group, double value) = 0;
    virtual void wrPoint2d(int group, const OdGePoint2d& value) = 0;
    virtual void wrPoint3d(int group, const OdGePoint3d& value) = 0;
    virtual void wrVector2d(int group, const OdGeVector2d& value) = 0;
    virtual void wrVector3d(int group, const OdGeVector3d& value) = 0;
    virtual void wrScale3d(int group, const OdGeScale3d& value) = 0;
    virtual void wrBinaryChunk(int group, const OdUInt8* bytes, OdUInt32 size) = 0;
};
