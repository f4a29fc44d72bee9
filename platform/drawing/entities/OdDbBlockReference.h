// Block references and arrays of them.
#pragma once

#include "entities/OdDbText.h"

// The block has a handwritten setter, unlike the other properties, because the block record must
// be told of the reference as well.
class OdDbBlockReference : public OdDbComplexEntity {
    OD_DB_CLASS(OdDbBlockReference,
                OdDbComplexEntity,
                Value(OdDbObjectId, blockTableRecord),
                Property(OdGePoint3d, position, setPosition),
                Property(OdGeScale3d, scaleFactors, setScaleFactors),
                Property(double, rotation, setRotation),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1))

    void setBlockTableRecord(OdDbObjectId block);
    OdDbObjectId appendAttribute(OdDbAttribute* attribute) { return m_parts.append(*this, attribute); }
    // Of a reference that is in a database.
    OdDbObjectIterator attributeIterator() const { return m_parts.iterator(*this); }

protected:
    void settleIn() override;

private:
    // It is const because it changes the block record and not the reference.
    void tellBlock() const;
};

// A grid of one block: 3 columns and 2 rows stand for 6 copies in a single entity. The initial 1
// by 1 grid is the same as a plain reference.
class OdDbMInsertBlock : public OdDbBlockReference {
    OD_DB_CLASS(OdDbMInsertBlock,
                OdDbBlockReference,
                Property(OdUInt16, columns, setColumns, 1),
                Property(OdUInt16, rows, setRows, 1),
                Property(double, columnSpacing, setColumnSpacing),
                Property(double, rowSpacing, setRowSpacing))
};
