/*
 * Defines the filing of plot settings and layouts, the validator's setters that store more than
 * one value, and the renaming of a layout. In those setters the first assignment goes through
 * edit, which checks that the settings are open for writing; the second relies on that check and
 * writes directly.
 */
#include "database/OdDbLayout.h"

#include "database/OdDbDictionary.h"
#include "database/OdDbFiling.h"

// Defines the writing, listing, reading and copying of the listed properties, each doing the base
// class's first.
OD_DB_DEFINE(OdDbPlotSettings, "PLOTSETTINGS");
OD_DB_DEFINE(OdDbLayout, "LAYOUT");

void OdDbPlotSettingsValidator::setPlotCfgName(Settings* s, const OdString& device, const OdString& media) const
{
    edit(s).m_getPlotCfgName = device;
    s->m_getCanonicalMediaName = media;
}

void OdDbPlotSettingsValidator::setPaperMargins(Settings* s,
                                                const OdGeVector2d& leftBottom,
                                                const OdGeVector2d& rightTop) const
{
    edit(s).m_getLeftBottomMargins = leftBottom;
    s->m_getRightTopMargins = rightTop;
}

void OdDbPlotSettingsValidator::setPlotWindowArea(Settings* s, double xMin, double yMin, double xMax, double yMax) const
{
    edit(s).m_getPlotWindowMin = {xMin, yMin};
    s->m_getPlotWindowMax = {xMax, yMax};
}

void OdDbPlotSettingsValidator::setCustomPrintScale(Settings* s, double numerator, double denominator) const
{
    edit(s).m_getPrintScaleNumerator = numerator;
    s->m_getPrintScaleDenominator = denominator;
}

void OdDbLayout::setLayoutName(const OdString& name)
{
    constexpr int kLongestName = 255;
    assertWriteEnabled();
    // A name of 255 characters still passes. Blanks are refused only at the ends, so "Sheet 1" is
    // accepted and "Sheet1 " is not.
    if (name.isEmpty() || name.getLength() > kLongestName || name.str().starts_with(L' ') || name.str().ends_with(L' '))
        throw OdError(eInvalidInput);
    // Comes before the assignment, so that the layout keeps its old name if the renaming of its
    // entry raises an error.
    OdDbDictionary::renameInOwner(*this, name);
    m_getLayoutName = name;
}
