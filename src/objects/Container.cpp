#include "objects/Container.h"

#include <database/OdDbBlockTable.h>
#include <database/OdDbDictionary.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>

namespace {

// A save writes only the entries that their dictionary owns. An entry whose own data name no owner that the drawing
// has, or an owner whose record could not be read, is the dictionary's: it is filed in after its dictionary, so this
// waits until every record is.
void AdoptOwnerlessEntries(OdDbObject* object)
{
    if (!object || !object->isKindOf(OdDbDictionary::desc())) return;
    for (const auto& [name, id] : static_cast<OdDbDictionary&>(*object).newIterator()) {
        const OdDbObjectPtr entry = id.openObject(OdDb::kForWrite);
        if (entry && !entry->ownerId().openObject()) entry->setOwnerId(object->objectId());
    }
}

} // namespace

std::size_t CVdContainer::AppendEntity(CVdDbEntity entity)
{
    m_entities.push_back(std::move(entity));
    return m_entities.size() - 1;
}

void CVdContainer::AddAttribute(OdDbHandle blockReference, OdDbHandle attribute)
{
    m_attributes.push_back({blockReference, attribute});
}

void CVdContainer::AddHatchAssociation(OdDbHandle hatch, std::size_t loop, OdArray<OdDbHandle> objects)
{
    m_hatchAssociations.push_back({hatch, loop, std::move(objects)});
}

// From the last to the first: a dictionary's record stands before its owner's, and may have a dictionary of its own.
void CVdContainer::RestoreExtensionDictionaries(const CVdDbObject& holder)
{
    holder.RestoreExtensionDictionary(*this);
    for (auto entity = m_entities.rbegin(); entity != m_entities.rend(); ++entity)
        entity->RestoreExtensionDictionary(*this);
}

void CVdContainer::FinishEntities(COdVdDatabase& file, const char* errorPattern)
{
    for (CVdDbEntity& entity : m_entities) {
        try {
            entity.UpdateAfterImport();
        } catch (const OdError& error) {
            file.ReportError(error.code(), entity.GetHandle(), errorPattern);
        }
    }
    // Dictionaries come in proxy records: so the other entities, which are most, are not touched again.
    for (const CVdDbEntity& entity : m_entities) {
        if (entity.GetType() == kProxyRecord) AdoptOwnerlessEntries(entity.GetDbObject());
    }
    const auto finishEach = [&](const auto& items) {
        for (const auto& item : items) {
            try {
                Finish(file, item);
            } catch (const OdError& error) {
                file.ReportError(error.code());
            }
        }
    };
    finishEach(m_attributes);
    finishEach(m_hatchAssociations);
}

void CVdContainer::FinishTableRecord(const CVdDbObject& holder)
{
    RestoreExtensionDictionaries(holder);
    FinishEntities(holder.File(), "DWGDirect:Error importing object %1.\n Error code is %2: %3\n");
}

void CVdContainer::Finish(const COdVdDatabase& file, const AttributePair& pair)
{
    const auto reference =
        file.Database().getOdDbObjectId(pair.blockReference).openIf<OdDbBlockReference>(OdDb::kForWrite);
    const auto attribute = file.Database().getOdDbObjectId(pair.attribute).openIf<OdDbAttribute>();
    if (reference && attribute) reference->appendAttribute(attribute.get());
}

OdDbObjectIdArray CVdContainer::BoundaryEntities(OdDbObjectIdArray ids)
{
    std::erase_if(ids, [](OdDbObjectId id) {
        const auto entity = id.openIf<OdDbEntity>();
        return !entity || entity->isKindOf(OdDbBlockBegin::desc()) || !entity->ownerId().openIf<OdDbBlockTableRecord>();
    });
    return ids;
}

void CVdContainer::Finish(const COdVdDatabase& file, const HatchAssociation& association)
{
    OdDbObjectIdArray ids;
    for (OdDbHandle handle : association.objects) {
        file.FromRecordHandle(handle, handle);
        ids.push_back(file.Database().getOdDbObjectId(handle));
    }
    ids = BoundaryEntities(std::move(ids));
    const auto hatch = file.Database().getOdDbObjectId(association.hatch).openIf<OdDbHatch>(OdDb::kForWrite);
    if (!ids.empty() && hatch && association.loop < hatch->numLoops()) hatch->setAssocObjIdsAt(association.loop, ids);
}
