// What was read for a record and can be finished only when the whole file is read.
#pragma once

#include "entities/DbEntity.h"

class CVdContainer {
public:
    // Gives the record's place, for EntityAt.
    std::size_t AppendEntity(CVdDbEntity entity);
    CVdDbEntity& EntityAt(std::size_t place) { return m_entities[place]; }
    // Both are database handles.
    void AddAttribute(OdDbHandle blockReference, OdDbHandle attribute);
    // The hatch's database handle, and the objects of one of its loops as the file names them.
    void AddHatchAssociation(OdDbHandle hatch, std::size_t loop, OdArray<OdDbHandle> objects);
    // The entities that blocks hold, among them: a hatch's loop is bounded by such, and a handle of a file may name
    // anything, also the entity that stands for a block.
    static OdDbObjectIdArray BoundaryEntities(OdDbObjectIdArray ids);

    // The first half of the finishing pass, for the record that has this container and for the records in it.
    void RestoreExtensionDictionaries(const CVdDbObject& holder);
    // The second half. What fails is reported, an entity with the pattern, and the rest goes on.
    void FinishEntities(COdVdDatabase& file, const char* errorPattern = COdVdDatabase::kObjectErrorText);

protected:
    // Both halves, for the records of the tables.
    void FinishTableRecord(const CVdDbObject& holder);

private:
    struct AttributePair {
        OdDbHandle blockReference, attribute;
    };
    struct HatchAssociation {
        OdDbHandle hatch;
        std::size_t loop;
        OdArray<OdDbHandle> objects;
    };

    static void Finish(const COdVdDatabase& file, const AttributePair& pair);
    static void Finish(const COdVdDatabase& file, const HatchAssociation& association);

    OdArray<CVdDbEntity> m_entities;
    OdArray<AttributePair> m_attributes;
    OdArray<HatchAssociation> m_hatchAssociations;
};
