#include "database/OdDbDictionary.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbDictionary, "DICTIONARY");
OD_DB_DEFINE(OdDbDictionaryWithDefault, "ACDBDICTIONARYWDFLT");

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
    const auto entry = m_entries.find(name);
    return entry != m_entries.end() && entry->second.openObject() ? entry->second : OdDbObjectId();
}

OdString OdDbDictionary::nameAt(OdDbObjectId id) const
{
    const auto entry = m_names.find(id);
    return entry == m_names.end() ? OdString() : entry->second;
}

OdArray<OdDbDictionary::Entry> OdDbDictionary::newIterator() const
{
    OdArray<Entry> entries;
    for (const auto& [name, id] : m_entries) {
        if (id.openObject()) entries.push_back({name, id});
    }
    return entries;
}

void OdDbDictionary::enter(const OdString& name, OdDbObjectId id)
{
    remove(name);
    remove(id);
    m_entries.emplace(name, id);
    m_names.emplace(id, name);
    onUndo([this, name, id] {
        m_entries.erase(name);
        m_names.erase(id);
    });
}

void OdDbDictionary::remove(const OdString& name)
{
    assertWriteEnabled();
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) return;
    onUndo([this, entry = Entry{found->first, found->second}] {
        m_entries.emplace(entry.name, entry.id);
        m_names.emplace(entry.id, entry.name);
    });
    m_names.erase(found->second);
    m_entries.erase(found);
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object)
{
    if (!isDBRO()) throw OdError(eNoDatabase);
    if (name.isEmpty()) throw OdError(eInvalidInput);
    assertWriteEnabled();
    if (!object->isDBRO()) database()->addOdDbObject(object, objectId());
    if (object->ownerId() != objectId()) object->setOwnerId(objectId());
    enter(name, object->objectId());
    return object->objectId();
}

void OdDbDictionary::renameInOwner(OdDbObject& object, const OdString& name)
{
    const auto owner = object.ownerId().openIf<OdDbDictionary>(OdDb::kForWrite);
    if (!owner || owner->nameAt(object.objectId()).isEmpty()) return;
    if (owner->has(name) && owner->getAt(name) != object.objectId()) throw OdError(eDuplicateKey);
    owner->setAt(name, &object);
}

void OdDbDictionary::dwgOutContents(OdDbDwgFiler& filer) const
{
    const OdArray<Entry> entries = newIterator();
    filer.wrInt32(static_cast<OdInt32>(entries.size()));
    for (const Entry& entry : entries) {
        filer.wrString(entry.name);
        filer.wrSoftOwnershipId(entry.id);
    }
}

void OdDbDictionary::dwgInContents(OdDbDwgFiler& filer)
{
    while (!m_entries.empty()) remove(OdString(m_entries.begin()->first));
    for (OdInt32 left = filer.rdInt32(); left > 0; --left) {
        const OdString name = filer.rdString();
        const OdDbObjectId id = filer.rdSoftOwnershipId();
        if (!id.isNull() && !name.isEmpty()) enter(name, id);
    }
}
