#include "entities/OdDbViewport.h"

#include "database/OdDbFiling.h"

#include <unordered_set>

OD_DB_DEFINE(OdDbViewport, "VIEWPORT");

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layers)
{
    assertWriteEnabled();
    std::unordered_set<OdDbObjectId> frozen(m_getFrozenLayerList.begin(), m_getFrozenLayerList.end());
    for (const OdDbObjectId layer : layers) {
        if (frozen.insert(layer).second) m_getFrozenLayerList.push_back(layer);
    }
}
