// The list of proxy records in which an extension dictionary travels with its owner: the dictionary first, then all
// that is below it.
#include "objects/Container.h"
#include "objects/DbProxy.h"

ObjectList CVdDbObject::ExportExtensionDictionary(OdDbObjectId dictionary) const
{
    ObjectList objects;
    if (dictionary.isNull()) return objects;
    const COdVdDatabase::NestedList nested(*m_file);
    CVdDbProxy(m_file, objects).Export(dictionary);
    return objects;
}

void CVdDbObject::formatWriteExtensionDictionary(ObjectList objects) const
{
    const COdVdDatabase::NestedList nested(*m_file);
    Writer().Count<OdUInt32>(objects.size());
    for (EntityRecord& record : objects) CVdDbEntity(m_file, std::move(record)).formatWriteProxy();
}

void CVdDbObject::formatReadExtensionDictionary(CVdContainer& owner)
{
    const COdVdDatabase::NestedList nested(*m_file);
    const auto count = Reader().Read<OdUInt32>();
    for (OdUInt32 index = 0; index < count; ++index) {
        CVdDbEntity object(&owner, m_file);
        object.SetType(kProxyRecord);
        object.Import();
        if (index == 0) m_xdictHandle = object.GetHandle();
        if (!object.GetDbObject()) continue;
        if (index > 0 && !object.AddToDatabase({}, CVdDbEntity::kExtensionDictionaryList)) continue;
        const std::size_t place = owner.AppendEntity(std::move(object));
        if (index == 0) m_xdictRecord = place;
    }
}

void CVdDbObject::RestoreExtensionDictionary(CVdContainer& owner) const
{
    if (m_xdictHandle.isNull() || !m_object->isDBRO()) return;
    m_object->upgradeOpen();
    m_object->createExtensionDictionary();
    const auto dictionary = m_object->extensionDictionary().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    m_file->AddReadHandle(m_xdictHandle, dictionary->getDbHandle());
    if (m_xdictRecord != kNoRecord) owner.EntityAt(m_xdictRecord).SetDbObject(dictionary.get());
}
