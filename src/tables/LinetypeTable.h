// Linetypes. They are referred to by index, from 0 in the order written; ByLayer and ByBlock are never written.
#pragma once

#include "objects/SymbolTable.h"

#include <database/OdDbSymbolRecords.h>

constexpr std::string_view kByLayerName = "BYLAYER";
constexpr std::string_view kByBlockName = "BYBLOCK";
constexpr OdInt32 kByLayerIndex = -1;
constexpr OdInt32 kByBlockIndex = -2;

struct LinetypeDash {
    enum ShapeFlag : OdInt16 { kText = 2, kShape = 4 };

    double length = 0;
    OdInt16 shapeFlags = 0;
    OdUInt16 shapeNumber = 0;
    double scale = 0;
    double rotation = 0; // Degrees.
    OdGeVector2d offset;
    std::string styleName; // Of a shape, the name of its file.
    std::string text;
};

struct LinetypeRecordData {
    OdUInt16 flags = 0;
    std::string comments;
    OdUInt16 alignment = 0;
    double patternLength = 0;
    OdInt32 index = 0;
    OdArray<LinetypeDash> dashes;
};

class CVdLinetypeTableRecord : public CVdSymbolTableRecord<OdDbLinetypeTableRecord, kLinetypeTableType> {
public:
    using CVdSymbolTableRecord::CVdSymbolTableRecord;

    bool Export(const OdDbObjectId& id) override;
    bool Import() override;
    OdInt32 GetFileIndex() const override { return m_data.index; }
    void SetProperties();

private:
    template <class Io> void Transfer(Io io);
    // True for ByLayer and ByBlock.
    bool TakeFixedIndex();
    void DropDashesBeyondLimit();

    LinetypeRecordData m_data;
};

class CVdLinetypeTable : public CVdSymbolTable<CVdLinetypeTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    // Tells the user of the linetypes that are referred to as ByLayer.
    bool Export(const OdDbObjectId& table) override;
    bool Import();
    // Enters a record that has waited for its external reference.
    void AddDependent(CVdLinetypeTableRecord* record);
    OdInt32 TakeIndex();
    const FileIndexMap& Indexes() const { return m_indexes; }

private:
    OdInt32 m_nextIndex = 0;
    FileIndexMap m_indexes;
};
