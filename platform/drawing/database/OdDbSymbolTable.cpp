/*
 * Keeps the records of a table in order and finds them through an index of names. A name passes
 * admitName(), which a kind of table can override, both when add() takes a record and when a
 * listed record is renamed. Both ways end in index(), and the changes to the table's lists leave
 * undo actions behind.
 */
#include "database/OdDbSymbolTable.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbSymbolTableRecord, "");
OD_DB_DEFINE(OdDbSymbolTable, "");
OD_DB_DEFINE(OdDbViewportTable, "");
OD_DB_DEFINE(OdDbTextStyleTable, "");

void OdDbSymbolTableRecord::setName(const OdString& name)
{
    assertWriteEnabled();
    const auto table = ownerId().openIf<OdDbSymbolTable>();
    // Changing "walls" to "Walls" keeps the index entry, as the index ignores case. Without this
    // test admitName() would find the record itself and raise eDuplicateKey.
    if (!table || !table->isListed(*this) || name.iCompare(m_getName) == 0) {
        m_getName = name;
        return;
    }
    m_getName = table->admitName(name);
    table->index(m_getName, objectId());
}

void OdDbSymbolTableRecord::dxfOutFields(OdDbDxfFiler* filer) const
{
    filer->wrString(100, L"AcDbSymbolTableRecord");
    filer->wrName(2, m_getName);
    filer->wrInt16(70, static_cast<OdInt16>(dxfFlags() | (m_isDependent ? 0x10 : 0) | (m_isResolved ? 0x20 : 0)));
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const
{
    if (name.isEmpty()) return {};
    // After a rename from A to B the entry under A still leads to the record, so its present name
    // is compared too.
    for (auto entry = m_index.lower_bound(name); entry != m_index.end() && entry->first.iCompare(name) == 0; ++entry) {
        const auto record = entry->second.openIf<OdDbSymbolTableRecord>();
        if (record && record->getName().iCompare(name) == 0) return entry->second;
    }
    return {};
}

bool OdDbSymbolTable::isListed(const OdDbSymbolTableRecord& record) const
{
    const auto [first, last] = m_index.equal_range(record.getName());
    return std::any_of(first, last, [&](const auto& entry) { return entry.second == record.objectId(); });
}

OdString OdDbSymbolTable::admitName(const OdString& name)
{
    if (name.isEmpty()) throw OdError(eInvalidInput);
    if (has(name)) throw OdError(eDuplicateKey);
    return name;
}

void OdDbSymbolTable::index(const OdString& name, OdDbObjectId id)
{
    // A multimap's iterator survives other insertions and removals, so it still marks this entry
    // when the undo runs.
    onUndo([this, entry = m_index.emplace(name, id)] { m_index.erase(entry); });
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
    if (!isDBRO()) throw OdError(eNoDatabase);
    assertWriteEnabled();
    // This comes before any change, so a refused name leaves the table and the record untouched.
    const OdString name = admitName(record->getName());
    if (name != record->getName()) record->setName(name);
    if (!record->isDBRO()) database()->addOdDbObject(record, objectId());
    if (record->ownerId() != objectId()) record->setOwnerId(objectId());
    m_records.push_back(record->objectId());
    // Undo actions run last first, so the record to remove is at the back again by then.
    onUndo([this] { m_records.pop_back(); });
    index(name, record->objectId());
    return record->objectId();
}
