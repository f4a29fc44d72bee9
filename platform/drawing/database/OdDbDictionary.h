// Dictionaries: objects under names that are compared without regard to case. Erased objects count as absent.
#pragma once

#include "database/OdDbObject.h"

#include <map>
#include <unordered_map>

class OdDbDictionary : public OdDbObject {
    OD_DB_CLASS(OdDbDictionary, OdDbObject)

    struct Entry {
        OdString name;
        OdDbObjectId id;
    };

    OdDbObjectId getAt(const OdString& name) const;
    bool has(const OdString& name) const { return !getAt(name).isNull(); }
    // Empty for an object that is no entry.
    OdString nameAt(OdDbObjectId id) const;
    std::size_t numEntries() const { return newIterator().size(); }
    // The entries as they are now, sorted by name; the dictionary may change while they are gone through.
    OdArray<Entry> newIterator() const;

    // Becomes the object's owner, and adds it to the database unless it is there. An object has one name at most.
    OdDbObjectId setAt(const OdString& name, OdDbObject* object);
    void remove(const OdString& name);
    void remove(OdDbObjectId id) { remove(nameAt(id)); }

    // Moves an object's entry, if it has one in its owner, to a new name. A name in use raises eDuplicateKey.
    static void renameInOwner(OdDbObject& object, const OdString& name);

protected:
    void dwgOutContents(OdDbDwgFiler& filer) const override;
    void dwgInContents(OdDbDwgFiler& filer) override;

private:
    void enter(const OdString& name, OdDbObjectId id);

    std::map<OdString, OdDbObjectId, OdString::LessNoCase> m_entries;
    std::unordered_map<OdDbObjectId, OdString> m_names;
};

class OdDbDictionaryWithDefault : public OdDbDictionary {
    OD_DB_CLASS(OdDbDictionaryWithDefault, OdDbDictionary, Property(OdDbObjectId, defaultId, setDefaultId))
};
