#include "objects/DbProxy.h"

#include "objects/DictionaryTable.h"

#include <database/OdDbBlockTable.h>
#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>

namespace {

bool IsOfABlock(const OdDbObject& object)
{
    return object.isKindOf(OdDbEntity::desc()) && object.ownerId().openIf<OdDbBlockTableRecord>();
}

// An entity of a block is written with the block, and a vertex or an attribute with the entity of a block that owns it.
bool IsWrittenElsewhere(const OdDbObject& object)
{
    if (StandsInItsSection(object) || IsOfABlock(object)) return true;
    const OdDbObjectPtr owner = object.isKindOf(OdDbEntity::desc()) ? object.ownerId().openObject() : OdDbObjectPtr();
    return owner && IsOfABlock(*owner);
}

// Versions that name no blocks of layouts write none but those of the two spaces, which the reader knows without a
// name: a layout of any other keeps nothing of it.
bool LosesItsBlock(const OdDbObject& object, int version)
{
    if (version >= kFirstVersionWithLayoutBlocks || object.isA() != OdDbLayout::desc()) return false;
    const OdDbObjectId id = static_cast<const OdDbLayout&>(object).getBlockTableRecordId();
    const auto block = id.openIf<OdDbBlockTableRecord>();
    const OdDbDatabase& database = *object.database();
    return block && block->isLayout() && id != database.getModelSpaceId() && id != database.getPaperSpaceId();
}

bool HasOwner(const OdDbObjectPtr& object)
{
    return object && !object->ownerId().isNull();
}

OdDbObjectIdArray EntriesOf(OdDbDictionary& dictionary)
{
    OdDbObjectIdArray ids;
    for (const auto& [name, id] : dictionary.newIterator()) {
        if (HasOwner(id.openObject())) {
            ids.push_back(id);
        } else {
            dictionary.upgradeOpen();
            dictionary.remove(id);
        }
    }
    return ids;
}

OdDbObjectIdArray ChildrenOf(const OdDbField& field)
{
    OdDbObjectIdArray ids;
    for (int index = 0; index < field.childCount(); ++index) {
        if (const OdDbObjectPtr child = field.getChild(index); HasOwner(child)) ids.push_back(child->objectId());
    }
    return ids;
}

// Only what the proxy owns travels with it: an object of another owner travels with that owner, whatever claims it.
// Taken into the proxy's list, an extension dictionary would be missing from its owner's, which begins with it, and the
// root of the named objects from its section.
OdDbObjectIdArray PropertyOf(const OdDbProxyObject& proxy)
{
    OdDbObjectIdArray ids;
    for (const auto& [type, id] : proxy.getReferences()) {
        if (type != OdDb::kSoftOwnershipRef && type != OdDb::kHardOwnershipRef) continue;
        const OdDbObjectPtr object = id.openObject();
        if (object && object->ownerId() == proxy.objectId()) ids.push_back(id);
    }
    return ids;
}

} // namespace

// With a stack of its own: dictionaries nest as deep as they like.
bool CVdDbProxy::Export(const OdDbObjectId& id)
{
    if (!id.openObject()) return false;
    for (OdDbObjectIdArray waiting{id}; !waiting.empty();) {
        const OdDbObjectId next = waiting.back();
        waiting.pop_back();
        if (!SetDbObject(next.openObject().get()) || IsWrittenElsewhere(*m_object)) continue;
        if (!m_file->Dictionaries().MarkExported(next)) continue;
        if (LosesItsBlock(*m_object, m_file->Version())) m_file->ReportError(eNotApplicable, m_object->getDbHandle());
        PushRecord();
        const OdDbObjectIdArray owned = OwnedObjects();
        waiting.insert(waiting.end(), owned.rbegin(), owned.rend());
    }
    return true;
}

OdDbObjectIdArray CVdDbProxy::OwnedObjects() const
{
    const OdRxClass* exact = m_object->isA();
    if (exact == OdDbDictionary::desc() || exact == OdDbDictionaryWithDefault::desc())
        return EntriesOf(static_cast<OdDbDictionary&>(*m_object));
    if (exact == OdDbField::desc()) return ChildrenOf(static_cast<const OdDbField&>(*m_object));
    if (exact == OdDbProxyObject::desc()) return PropertyOf(static_cast<const OdDbProxyObject&>(*m_object));
    return {};
}

void CVdDbProxy::PushRecord()
{
    EntityRecord record;
    record.type = kProxyRecord;
    record.handle = m_object->getDbHandle();
    record.flags = EntityRecord::kInvisible;
    m_file->SetCurrentObject(record.handle);
    try {
        record.extra = ToProxyRecordData();
        CollectXData(*m_object, record.xdata);
    } catch (const OdError& error) {
        m_file->ReportError(error.code(), record.handle);
        return;
    }
    if (HasExtensionDictionaries(m_file->Version()))
        record.xdictObjects = ExportExtensionDictionary(m_object->extensionDictionary());
    m_output.push_back(std::move(record));
}
