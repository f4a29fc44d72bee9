/*
 * Registers the modeler and OLE entities, passes modeler bytes on unchanged and puts a write check
 * before each change to the OLE frame.
 */
#include "entities/OdDbOpaqueEntities.h"

#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbModelerEntity, "");
OD_DB_DEFINE(OdDb3dSolid, "3DSOLID");
OD_DB_DEFINE(OdDbBody, "BODY");
OD_DB_DEFINE(OdDbRegion, "REGION");
OD_DB_DEFINE(OdDbOle2Frame, "OLE2FRAME");

void OdDbModelerEntity::acisOut(OdStreamBuf* stream, int /*version*/) const
{
    stream->putBytes(m_modelerData.data(), static_cast<OdUInt32>(m_modelerData.size()));
}

OdOleItemHandler& OdDbOle2Frame::getItemHandler()
{
    // The check has to come here, as the caller changes the handler later through the reference,
    // past any check of the frame.
    assertWriteEnabled();
    return m_itemHandler;
}

void OdDbOle2Frame::unhandled_setUnknown(OdUInt32 unknown0, OdUInt8 unknown1, OdUInt8 unknown2)
{
    assertWriteEnabled();
    m_unhandled_unknown0 = unknown0;
    m_unhandled_unknown1 = unknown1;
    m_unhandled_unknown2 = unknown2;
}

void OdDbOle2Frame::unhandled_setHimetricSize(OdUInt16 width, OdUInt16 height)
{
    assertWriteEnabled();
    m_unhandled_himetricWidth = width;
    m_unhandled_himetricHeight = height;
}
