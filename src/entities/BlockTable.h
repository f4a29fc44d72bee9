// The two sections of blocks: their definitions, and the entities of model space and paper space, which the tree of
// named objects follows.
#pragma once

#include "entities/BlockTableRecord.h"
#include "objects/SymbolTable.h"

// The application whose extended data mark the insert of an image, and the frame block that it inserts.
constexpr std::string_view kRasterApplication = "RASTER_APP";
constexpr const wchar_t* kFileNameTag = L"FILENAME";

// A block that an entity names before the block is read.
struct PendingReference {
    enum Kind { kHatchBoundary, kBlockReference, kDimensionBlock };

    Kind kind;
    OdDbObjectPtr object;
    std::string blockName;
    // The object's handle in the file, by which a message names it: the map of read handles holds only the first
    // record of a handle that the file gives twice.
    OdDbHandle fileHandle;
};

class CVdBlockTable : public CVdSymbolTable<CVdBlockTableRecord> {
public:
    using CVdSymbolTable::CVdSymbolTable;

    int GetType() const override { return kBlockTableType; }

    // Readies the database for a format that has neither hatches nor images. Undo takes the changes back.
    void ConvertForExport();
    void ExportEntities();
    // The anonymous block that images in model space insert; empty when there is none.
    const std::string& GetRasterBlockName() const { return m_rasterBlockName; }
    // The block whose loops the hatch has, against which it is written in the short form; null for the others.
    OdDbObjectId BoundaryOf(OdDbObjectId hatch) const;
    // How many block references insert the block. It is counted once; whoever takes one away lowers the number.
    std::size_t& ReferenceCount(const OdDbBlockTableRecord& block);
    // False only while paper space is written.
    bool IsModelSpace() const { return m_isModelSpace; }

    bool Import();
    // Reads the entity section, and then finishes all that was read.
    bool ImportEntities();
    void AddPendingReference(OdDbObject* object, PendingReference::Kind kind, std::string blockName,
                             OdDbHandle fileHandle);

protected:
    OdUInt32 MaxCount() const override { return kMaxRecordCount; }
    // By the name in the file, which an anonymous block does not keep in the drawing.
    std::string KeyOf(const CVdBlockTableRecord& record) const override
    {
        return std::string(kBlockKeyPrefix) + record.GetName();
    }

private:
    void MakeRasterBlock();
    bool ReadEntitySection(CVdBlockTableRecord& section);
    void UpdatePendingReferences();
    void Finish(CVdBlockTableRecord& entitySection);

    OdArray<PendingReference> m_pending;
    std::string m_rasterBlockName;
    std::unordered_map<OdDbObjectId, std::size_t> m_referenceCounts;
    std::unordered_map<OdDbObjectId, OdDbObjectId> m_hatchBoundaries;
    bool m_isModelSpace = true;
};
