// Symbol tables: records in the order in which they were added, found by name without regard to case.
#pragma once

#include "database/OdDbEntity.h"

#include <map>

class OdDbSymbolTableRecord : public OdDbObject {
    OD_DB_CLASS(OdDbSymbolTableRecord,
                OdDbObject,
                Value(OdString, getName),
                Property(bool, isDependent, setDependent),
                Property(bool, isResolved, setResolved))

    void setName(const OdString& name);
    void dxfOutFields(OdDbDxfFiler* filer) const override;

protected:
    // The bits of DXF group 70 that belong to the kind of record.
    virtual int dxfFlags() const { return 0; }
};

class OdDbSymbolTable : public OdDbObject {
    OD_DB_CLASS(OdDbSymbolTable, OdDbObject)

    // Null when no record that is not erased has the name.
    OdDbObjectId getAt(const OdString& name) const;
    bool has(const OdString& name) const { return !getAt(name).isNull(); }
    // Adds the record to the database too, unless it is there already.
    OdDbObjectId add(OdDbSymbolTableRecord* record);
    OdDbObjectIterator newIterator() const { return {this, m_records}; }

protected:
    // The name that a record gets when it asks for this one. Raises eInvalidInput or eDuplicateKey.
    virtual OdString admitName(const OdString& name);

private:
    friend class OdDbSymbolTableRecord;
    bool isListed(const OdDbSymbolTableRecord& record) const;
    void index(const OdString& name, OdDbObjectId id);

    OdDbObjectIdArray m_records;
    // Renaming adds an entry; one whose record has another name by now is passed over.
    std::multimap<OdString, OdDbObjectId, OdString::LessNoCase> m_index;
};

// Several viewports may share a name.
class OdDbViewportTable : public OdDbSymbolTable {
    OD_DB_CLASS(OdDbViewportTable, OdDbSymbolTable)

protected:
    OdString admitName(const OdString& name) override { return name.isEmpty() ? Base::admitName(name) : name; }
};

// The styles that stand for shape files need no name.
class OdDbTextStyleTable : public OdDbSymbolTable {
    OD_DB_CLASS(OdDbTextStyleTable, OdDbSymbolTable)

protected:
    OdString admitName(const OdString& name) override { return name.isEmpty() ? name : Base::admitName(name); }
};
