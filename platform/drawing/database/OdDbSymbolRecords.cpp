/*
 * Defines the symbol table records for filing and adds what their property lists cannot express.
 * Names of plot styles are translated to ids through a dictionary, settleIn fills in missing
 * references from the database, and dxfOutFields packs flags into one number.
 */
#include "database/OdDbSymbolRecords.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbDictionary.h"
#include "database/OdDbFiling.h"
#include "database/OdDbObjects.h"

OD_DB_DEFINE(OdDbLayerTableRecord, "LAYER");
OD_DB_DEFINE(OdDbLinetypeTableRecord, "LTYPE");
OD_DB_DEFINE(OdDbTextStyleTableRecord, "STYLE");
OD_DB_DEFINE(OdDbDimStyleTableRecord, "DIMSTYLE");
OD_DB_DEFINE(OdDbRegAppTableRecord, "APPID");
OD_DB_DEFINE(OdDbUCSTableRecord, "UCS");
OD_DB_DEFINE(OdDbAbstractViewTableRecord, "");
OD_DB_DEFINE(OdDbViewTableRecord, "VIEW");
OD_DB_DEFINE(OdDbViewportTableRecord, "VPORT");

// Empty for a layer outside a database or without an opened dictionary.
OdString OdDbLayerTableRecord::plotStyleName() const
{
    const auto names = isDBRO() ? database()->getPlotStyleNameDictionaryId(false).openIf<OdDbDictionary>() : nullptr;
    return names ? names->nameAt(m_plotStyleNameId) : OdString();
}

void OdDbLayerTableRecord::setPlotStyleName(const OdString& name)
{
    if (!isDBRO()) throw OdError(eNoDatabase);
    const auto names = database()->getPlotStyleNameDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    // An existing entry is reused; a new name first gets a placeholder, whose id the layer then
    // stores.
    setPlotStyleNameId(names->has(name) ? names->getAt(name)
                                        : names->setAt(name, OdDbPlaceHolder::createObject().get()));
}

// Runs again after filing in, so only a null id is replaced and a chosen linetype stays.
void OdDbLayerTableRecord::settleIn()
{
    if (m_linetypeObjectId.isNull()) m_linetypeObjectId = database()->getLinetypeContinuousId();
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* filer) const
{
    Base::dxfOutFields(filer);
    // Both flags together give 2 | 4 = 6.
    filer->wrInt16(71, static_cast<OdInt16>((m_isBackwards ? 2 : 0) | (m_isUpsideDown ? 4 : 0)));
}

void OdDbDimStyleTableRecord::setVariable(std::string_view name, OdDbVariable value)
{
    assertWriteEnabled();
    m_variables.set(name, std::move(value));
}

void OdDbDimStyleTableRecord::settleIn()
{
    // Written straight to m_variables, without the write check and undo copy of setVariable.
    if (dimtxsty().isNull()) m_variables.set("DIMTXSTY", database()->getTextStyleStandardId());
}

void OdDbAbstractViewTableRecord::dxfOutFields(OdDbDxfFiler* filer) const
{
    Base::dxfOutFields(filer);
    // The last flag is inverted: perspective alone, with the front clip not at the eye, gives 1 |
    // 16 = 17.
    const int mode = (m_perspectiveEnabled ? 1 : 0) | (m_frontClipEnabled ? 2 : 0) | (m_backClipEnabled ? 4 : 0) |
                     (m_ucsFollowMode ? 8 : 0) | (m_frontClipAtEye ? 0 : 0x10);
    filer->wrInt16(71, static_cast<OdInt16>(mode));
}
