#include "entities/OdDbText.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbStyledEntity, "");
OD_DB_DEFINE(OdDbGlyphEntity, "");
OD_DB_DEFINE(OdDbShape, "SHAPE");
OD_DB_DEFINE(OdDbText, "TEXT");
OD_DB_DEFINE(OdDbTaggedText, "");
OD_DB_DEFINE(OdDbAttributeDefinition, "ATTDEF");
OD_DB_DEFINE(OdDbAttribute, "ATTRIB");
OD_DB_DEFINE(OdDbMText, "MTEXT");
OD_DB_DEFINE(RText, "RTEXT");
OD_DB_DEFINE(OdDbArcAlignedText, "ARCALIGNEDTEXT");

OdString OdDbStyledEntity::textStyleName() const
{
    const auto style = m_textStyle.openIf<OdDbTextStyleTableRecord>();
    return style ? style->getName() : OdString();
}

void OdDbStyledEntity::settleIn()
{
    Base::settleIn();
    if (m_textStyle.isNull()) m_textStyle = database()->getTextStyleStandardId();
}

void OdDbGlyphEntity::setOblique(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle)) throw OdError(eInvalidInput);
    m_oblique = angle;
}

void OdDbAttributeDefinition::settleIn()
{
    Base::settleIn();
    if (const auto block = blockId().openIf<OdDbBlockTableRecord>()) block->m_everHadAttributeDefinitions = true;
}

void OdDbMText::setColumnHeight(std::size_t column, double height)
{
    assertWriteEnabled();
    if (column >= m_columnHeights.size()) m_columnHeights.resize(column + 1);
    m_columnHeights[column] = height;
}

void OdDbArcAlignedText::dxfOutFields(OdDbDxfFiler* filer) const
{
    filer->wrInt32(90, colorIndex());
}
