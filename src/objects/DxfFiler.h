// Captures the DXF groups of an object, for the few values that the drawing library offers in no other form.
#pragma once

#include <database/OdDbFiler.h>
#include <database/OdDbObject.h>

class CODADXFFiler : public OdDbDxfFiler {
public:
    explicit CODADXFFiler(OdDbDatabase* database) : m_database(database) {}

    // Finds the group from the cursor on, or else from the start, and makes it the current item.
    bool GetGroupValue(int group, OdResBufPtr& value);

    FilerType filerType() const override { return kCopyFiler; }
    OdDbDatabase* database() const override { return m_database; }
    // Only to the start.
    void seek(OdInt64 offset, OdDb::FilerSeekType from) override;
    OdUInt64 tell() const override { return 0; }

    bool atEOF() override;
    bool atEndOfObject() override { return m_cursor == m_items.size(); }
    bool atExtendedData() override { return m_current.value && m_current.value->restype() == OdResBuf::kDxfRegAppName; }
    bool atSubclassData(const OdString& name) override;
    // Raises eEndOfFile at the end.
    int nextItem() override;
    OdResBufPtr nextRb() override { return nullptr; }
    void writeRb(const OdResBuf* /*value*/) override {}
    void pushBackItem() override;

    OdString rdString() override { return Current().getString(); }
    bool rdBool() override { return Current().getBool(); }
    OdInt8 rdInt8() override { return Current().getInt8(); }
    OdInt16 rdInt16() override { return Current().getInt16(); }
    OdInt32 rdInt32() override { return Current().getInt32(); }
    OdInt64 rdInt64() override { return Current().getInt64(); }
    OdUInt8 rdUInt8() override { return static_cast<OdUInt8>(rdInt8()); }
    OdUInt16 rdUInt16() override { return static_cast<OdUInt16>(rdInt16()); }
    OdUInt32 rdUInt32() override { return static_cast<OdUInt32>(rdInt32()); }
    OdUInt64 rdUInt64() override { return static_cast<OdUInt64>(rdInt64()); }
    OdDbHandle rdHandle() override { return Current().getHandle(); }
    OdDbObjectId rdObjectId() override { return Current().getObjectId(m_database); }
    double rdAngle() override { return rdDouble(); }
    double rdDouble() override { return Current().getDouble(); }
    OdGePoint2d rdPoint2d() override { return {rdPoint3d().x, rdPoint3d().y}; }
    OdGePoint3d rdPoint3d() override { return Current().getPoint3d(); }
    OdGeVector2d rdVector2d() override { return {rdPoint3d().x, rdPoint3d().y}; }
    OdGeVector3d rdVector3d() override { return rdPoint3d().asVector(); }
    OdGeScale3d rdScale3d() override { return {rdPoint3d().x, rdPoint3d().y, rdPoint3d().z}; }
    void rdBinaryChunk(OdBinaryData& value) override { value = Current().getBinaryChunk(); }

    void wrName(int group, const OdString& value) override { Append(group, value); }
    void wrString(int group, const OdString& value) override
    {
        m_items.push_back({group, OdResBuf::newRb(kTextType, value)});
    }
    void wrBool(int group, bool value) override { wrInt64(group, value ? 1 : 0); }
    void wrInt8(int group, OdInt8 value) override { wrInt64(group, value); }
    void wrUInt8(int group, OdUInt8 value) override { wrInt64(group, value); }
    void wrInt16(int group, OdInt16 value) override { wrInt64(group, value); }
    void wrUInt16(int group, OdUInt16 value) override { wrInt64(group, value); }
    void wrInt32(int group, OdInt32 value) override { wrInt64(group, value); }
    void wrUInt32(int group, OdUInt32 value) override { wrInt64(group, value); }
    void wrInt64(int group, OdInt64 value) override { Append(group, value); }
    void wrUInt64(int group, OdUInt64 value) override { wrInt64(group, static_cast<OdInt64>(value)); }
    void wrHandle(int group, OdDbHandle value) override { Append(group, value); }
    void wrObjectId(int group, OdDbObjectId value) override { Append(group, value); }
    void wrAngle(int group, double value) override { Append(group, value); }
    void wrDouble(int group, double value) override { Append(group, value); }
    void wrPoint2d(int group, const OdGePoint2d& value) override { wrPoint3d(group, {value.x, value.y, 0}); }
    void wrPoint3d(int group, const OdGePoint3d& value) override { Append(group, value); }
    void wrVector2d(int group, const OdGeVector2d& value) override { wrPoint3d(group, {value.x, value.y, 0}); }
    void wrVector3d(int group, const OdGeVector3d& value) override { wrPoint3d(group, {value.x, value.y, value.z}); }
    void wrScale3d(int group, const OdGeScale3d& value) override { wrPoint3d(group, {value.sx, value.sy, value.sz}); }
    void wrBinaryChunk(int group, const OdUInt8* bytes, OdUInt32 size) override
    {
        Append(group, OdBinaryData(bytes, bytes + size));
    }

private:
    static constexpr int kTextType = 1;
    static constexpr int kSubclassGroup = 100;

    struct Item {
        int group = 0;
        OdResBufPtr value;
    };

    const OdResBuf& Current() const;
    void Append(int group, OdTypedValue::Value value)
    {
        m_items.push_back({group, OdResBuf::newRb(group, std::move(value))});
    }

    OdDbDatabase* m_database;
    OdArray<Item> m_items;
    std::size_t m_cursor = 0; // The item that nextItem makes current.
    Item m_current;
};

// The value of one DXF group of an object; null when it has no such group.
OdResBufPtr DxfGroupOf(const OdDbObject& object, int group);
// The same as an integer, which is 0 then.
OdInt32 DxfIntegerOf(const OdDbObject& object, int group);
