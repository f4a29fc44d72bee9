// The filer through which an object without a record of its own becomes bytes, and comes back from them.
// Values have fixed widths, strings a 32-bit count; a reference is a handle, or all ones and the key of a name.
#pragma once

#include "objects/DbObject.h"
#include "objects/MemoryBuf.h"

#include <database/OdDbFiler.h>

// What stands before the data of a proxy object or entity.
struct ProxyClassHeader {
    OdString dxfName, className, application;
    OdUInt32 proxyFlags = 0;
    OdString parentClassName;
};

// Reading past the end of the data raises eEndOfFile.
class CODADWGFiler : public OdDbDwgFiler {
public:
    // For the drawing object that is attached to the filed one; to read, with its data.
    explicit CODADWGFiler(const CVdDbObject& filed, std::span<const OdUInt8> data = {});

    CODAMemoryBuf& Stream() { return m_stream; }
    // Lets a dictionary that is filed in without an owner become the root of the file's tree.
    void LookForRootDictionary() { m_looksForRoot = true; }
    void wrClassHeader(const ProxyClassHeader& header);
    ProxyClassHeader rdClassHeader();
    // Reads the start of an object's filed data, which is its class and its owner: true when that owner is known and
    // no block, whose reference is always its key.
    bool rdOwnerOutsideBlocks();

    FilerType filerType() const override { return kUndoFiler; }
    OdDbDatabase* database() const override { return &m_file.Database(); }
    int dwgVersion(int* maintenanceRelease) const override;
    void seek(OdInt64 offset, OdDb::FilerSeekType from) override { m_stream.seek(offset, from); }
    OdUInt64 tell() const override { return m_stream.Position(); }

    bool rdBool() override { return rdUInt8() != 0; }
    OdString rdString() override { return OdString(Read8BitString(), CP_SYSTEM_ANSI); }
    void rdBytes(void* buffer, OdUInt32 size) override;
    OdInt8 rdInt8() override { return Read<OdInt8>(); }
    OdUInt8 rdUInt8() override { return m_stream.getByte(); }
    OdInt16 rdInt16() override { return Read<OdInt16>(); }
    OdInt32 rdInt32() override { return Read<OdInt32>(); }
    OdInt64 rdInt64() override { return Read<OdInt64>(); }
    OdRxClass* rdAddress() override;
    double rdDouble() override { return Read<double>(); }
    OdDbHandle rdDbHandle() override;
    OdDbObjectId rdSoftOwnershipId() override { return ReadId(); }
    OdDbObjectId rdHardOwnershipId() override { return ReadId(); }
    OdDbObjectId rdHardPointerId() override { return ReadId(); }
    OdDbObjectId rdSoftPointerId() override;
    OdGePoint2d rdPoint2d() override { return Read<OdGePoint2d>(); }
    OdGePoint3d rdPoint3d() override { return Read<OdGePoint3d>(); }
    OdGeVector2d rdVector2d() override { return Read<OdGeVector2d>(); }
    OdGeVector3d rdVector3d() override { return Read<OdGeVector3d>(); }
    OdGeScale3d rdScale3d() override { return Read<OdGeScale3d>(); }

    void wrBool(bool value) override { wrUInt8(value ? 1 : 0); }
    void wrString(const OdString& value) override { Write8BitString(ToString(value)); }
    void wrBytes(const void* buffer, OdUInt32 size) override { m_stream.putBytes(buffer, size); }
    void wrInt8(OdInt8 value) override { Write(value); }
    void wrUInt8(OdUInt8 value) override { m_stream.putByte(value); }
    void wrInt16(OdInt16 value) override { Write(value); }
    void wrInt32(OdInt32 value) override { Write(value); }
    void wrInt64(OdInt64 value) override { Write(value); }
    void wrAddress(const OdRxClass* value) override;
    void wrDouble(double value) override { Write(value); }
    void wrDbHandle(OdDbHandle value) override;
    void wrSoftOwnershipId(OdDbObjectId value) override { WriteOwnedId(value); }
    void wrHardOwnershipId(OdDbObjectId value) override { WriteOwnedId(value); }
    void wrSoftPointerId(OdDbObjectId value) override { wrDbHandle(value.getHandle()); }
    void wrHardPointerId(OdDbObjectId value) override { wrDbHandle(value.getHandle()); }
    void wrPoint2d(const OdGePoint2d& value) override { Write(value); }
    void wrPoint3d(const OdGePoint3d& value) override { Write(value); }
    void wrVector2d(const OdGeVector2d& value) override { Write(value); }
    void wrVector3d(const OdGeVector3d& value) override { Write(value); }
    void wrScale3d(const OdGeScale3d& value) override { Write(value); }

protected:
    template <PlainValue T> void Write(const T& value) { wrBytes(&value, sizeof value); }
    template <PlainValue T> T Read()
    {
        T value{};
        rdBytes(&value, sizeof value);
        return value;
    }

private:
    std::string Read8BitString();
    void Write8BitString(std::string_view text);
    OdDbObjectId ReadId() { return database()->getOdDbObjectId(rdDbHandle()); }
    void WriteOwnedId(OdDbObjectId id);
    OdDbHandle HandleOfKey(const std::string& key) const;

    COdVdDatabase& m_file;
    OdRxObjectImpl<CODAMemoryBuf> m_stream;
    const CVdDbObject& m_filed;
    bool m_looksForRoot = false;
};

// Whether the object's class is exactly that of proxy objects or of proxy entities.
bool IsProxy(const OdDbObject& object);
// The class of that name in the drawing library or among the proxy classes of this read; null when there is none.
OdRxClass* FindClass(COdVdDatabase& file, const OdString& className);
