// Blocks, the table that names them, and external references with the records that depend on them.
#pragma once

#include "database/OdDbSymbolRecords.h"

#include <set>

// Stands for the block itself where an entity is needed: it has the block's layer.
class OdDbBlockBegin : public OdDbEntity {
    OD_DB_CLASS(OdDbBlockBegin, OdDbEntity)
};

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbBlockTableRecord,
                OdDbSymbolTableRecord,
                Property(OdGePoint3d, origin, setOrigin),
                Property(OdString, pathName, setPathName),
                Property(bool, isFromExternalReference, setIsFromExternalReference),
                Property(bool, isFromOverlayReference, setIsFromOverlayReference),
                Property(OdDbObjectId, getLayoutId, setLayoutId),
                Property(OdBinaryData, previewIcon, setPreviewIcon))

    bool isLayout() const { return !m_getLayoutId.isNull(); }
    bool isAnonymous() const { return m_getName.str().starts_with(L'*') && !isLayout(); }
    bool hasAttributeDefinitions() const;

    OdDbObjectId appendOdDbEntity(OdDbEntity* entity) { return m_entities.append(*this, entity); }
    // In draw order, which is the order of appending.
    OdDbObjectIterator newIterator() const { return m_entities.iterator(*this); }
    OdDbEntityPtr openBlockBegin(OdDb::OpenMode mode = OdDb::kForRead) const;

    // The block references that insert this block directly.
    OdDbObjectIdArray getBlockReferenceIds() const;

protected:
    void settleIn() override;

private:
    friend class OdDbAttributeDefinition;
    friend class OdDbBlockReference;

    OdDbEntityList m_entities;
    OdDbObjectId m_beginId;
    bool m_everHadAttributeDefinitions = false; // Spares most blocks the search for one.
    // All that ever referred to this block, by handle; whether they still do is checked when asked.
    std::set<OdUInt64> m_referrers;
};

// A name of '*' and one letter, or the paper-space name once that is taken, is completed with a free number.
class OdDbBlockTable : public OdDbSymbolTable {
    OD_DB_CLASS(OdDbBlockTable,
                OdDbSymbolTable,
                Value(OdUInt32, nextAnonymousNumber, 1),
                Value(OdUInt32, nextPaperSpaceNumber))

protected:
    OdString admitName(const OdString& name) override;
};

// Only makes records: no referenced file is ever opened.
struct OdDbXRefManExt {
    static OdSmartPtr<OdDbBlockTableRecord> addNewXRefDefBlock(
        OdDbDatabase* database, const OdString& path, const OdString& name, bool overlaid, OdDbHandle handle = {});
    // Each gives the record "block|name", which is made unless it exists.
    static OdSmartPtr<OdDbLayerTableRecord> addNewXRefDependentLayer(const OdDbBlockTableRecord* block,
                                                                     const OdString& name);
    static OdSmartPtr<OdDbLinetypeTableRecord> addNewXRefDependentLinetype(const OdDbBlockTableRecord* block,
                                                                           const OdString& name);
    static OdSmartPtr<OdDbTextStyleTableRecord> addNewXRefDependentTextStyle(const OdDbBlockTableRecord* block,
                                                                             const OdString& name);
};
