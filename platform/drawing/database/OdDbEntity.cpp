#include "database/OdDbEntity.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbEntity, "");
OD_DB_DEFINE(OdDbComplexEntity, "");

OdDbObjectId OdDbEntityList::append(OdDbObject& owner, OdDbEntity* entity)
{
    owner.assertWriteEnabled();
    if (!owner.isDBRO()) {
        m_waiting.emplace_back(entity);
        return {};
    }
    if (!entity->isDBRO()) {
        owner.database()->addOdDbObject(entity, owner.objectId());
    } else if (entity->ownerId() != owner.objectId()) {
        entity->upgradeOpen();
        entity->setOwnerId(owner.objectId());
        static_cast<OdDbObject*>(entity)->settleIn();
    }
    m_ids.push_back(entity->objectId());
    owner.onUndo([this] { m_ids.pop_back(); });
    return entity->objectId();
}

void OdDbEntityList::admitWaiting(OdDbObject& owner)
{
    for (const OdDbEntityPtr& entity : std::exchange(m_waiting, {})) append(owner, entity.get());
}

void OdDbEntityList::forEach(const std::function<void(OdDbEntity&)>& action) const
{
    for (const OdDbEntityPtr& entity : m_waiting) action(*entity);
    for (const OdDbObjectId id : m_ids) {
        if (const auto entity = id.openIf<OdDbEntity>(OdDb::kForWrite)) action(*entity);
    }
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity& source)
{
    assertWriteEnabled();
    eachProperty([&](auto member, const char*) { this->*member = source.*member; });
}

void OdDbEntity::settleIn()
{
    if (m_layerId.isNull()) m_layerId = database()->getLayerZeroId();
    if (m_linetypeId.isNull()) m_linetypeId = database()->getLinetypeByLayerId();
}

void OdDbComplexEntity::settleIn()
{
    Base::settleIn();
    m_parts.admitWaiting(*this);
}
