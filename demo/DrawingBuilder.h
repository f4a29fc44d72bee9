// Short ways to put things into a drawing. Each gives the new object, open for write.
#pragma once

#include <VdDatabase.h>
#include <database/OdDbBlockTable.h>
#include <database/OdDbDictionary.h>

// The name is set before the table takes the record. The table is open only for that one
// statement, so calls can follow each other on the same table.
template <class Record> OdSmartPtr<Record> AddRecord(OdDbObjectId table, const OdString& name)
{
    auto record = Record::createObject();
    record->setName(name);
    table.safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite)->add(record.get());
    return record;
}

// Without an entity, makes a new one of the named class; a caller that has set one up passes it
// in.
template <class Entity>
OdSmartPtr<Entity> AddEntity(OdDbObjectId block, OdSmartPtr<Entity> entity = Entity::createObject())
{
    block.safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity.get());
    return entity;
}

template <class Object>
OdSmartPtr<Object> AddEntry(OdDbObjectId dictionary, const OdString& name,
                            OdSmartPtr<Object> object = Object::createObject())
{
    dictionary.safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->setAt(name, object.get());
    return object;
}

// Gives the id instead of the open record, which is what AddEntity and setBlockTableRecord take.
inline OdDbObjectId AddBlock(OdDbDatabase& drawing, const OdString& name)
{
    return AddRecord<OdDbBlockTableRecord>(drawing.getBlockTableId(), name)->objectId();
}
