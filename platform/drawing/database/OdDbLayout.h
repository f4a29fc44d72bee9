// Plot settings, the validator through which most of them are set, and layouts.
#pragma once

#include "database/OdDbObject.h"

// An entry marked Property names a setter; one marked Value has only its getter and is changed
// through OdDbPlotSettingsValidator. The member behind an entry is called m_ plus the getter's
// name, hence names such as m_getPlotCfgName.
class OdDbPlotSettings : public OdDbObject {
    // The validator assigns to the members of the Value entries directly, as these have no
    // setters.
    friend class OdDbPlotSettingsValidator;
    // The order of this list is the order in which the values are filed, for writing and reading
    // alike. Moving, adding or removing an entry, or changing its type to one of another width,
    // makes data filed before unreadable in its old form.
    OD_DB_CLASS(OdDbPlotSettings,
                OdDbObject,
                Property(OdString, getPlotSettingsName, setPlotSettingsName),
                Property(OdGePoint2d, getPaperImageOrigin, setPaperImageOrigin),
                Property(OdInt16, shadePlot, setShadePlot),
                Property(OdInt16, shadePlotResLevel, setShadePlotResLevel),
                Property(bool, plotViewportBorders, setPlotViewportBorders),
                Property(bool, showPlotStyles, setShowPlotStyles),
                Property(bool, plotHidden, setPlotHidden),
                Property(bool, plotPlotStyles, setPlotPlotStyles),
                Property(bool, scaleLineweights, setScaleLineweights),
                Property(bool, printLineweights, setPrintLineweights),
                Property(bool, drawViewportsFirst, setDrawViewportsFirst),
                Value(OdString, getPlotViewName),
                Value(OdString, getPlotCfgName),
                Value(OdString, getCanonicalMediaName),
                Value(OdString, getCurrentStyleSheet),
                Value(OdGeVector2d, getPaperSize, 210, 297),
                Value(OdGeVector2d, getLeftBottomMargins),
                Value(OdGeVector2d, getRightTopMargins),
                Value(OdGePoint2d, getPlotOrigin),
                Value(OdGePoint2d, getPlotWindowMin),
                Value(OdGePoint2d, getPlotWindowMax),
                Value(double, getPrintScaleNumerator, 1.0),
                Value(double, getPrintScaleDenominator, 1.0),
                Value(double, getStdScale, 1.0),
                Value(OdInt16, plotType, 1),
                Value(OdInt16, plotPaperUnits),
                Value(OdInt16, plotRotation),
                Value(OdInt16, stdScaleType),
                Value(bool, plotCentered),
                Value(bool, useStandardScale))
};

// There are no devices to check the values against, so it stores what it is given.
class OdDbPlotSettingsValidator {
public:
    using Settings = OdDbPlotSettings;

    // Each setter here changes only the values it is given and adjusts no related one. The
    // validator holds no data itself, which is why its methods are const and one object can serve
    // all settings.
    void setPlotViewName(Settings* s, const OdString& name) const { edit(s).m_getPlotViewName = name; }
    void setPlotCfgName(Settings* s, const OdString& device, const OdString& media) const;
    void setCurrentStyleSheet(Settings* s, const OdString& name) const { edit(s).m_getCurrentStyleSheet = name; }
    void setPaperSize(Settings* s, double width, double height) const { edit(s).m_getPaperSize = {width, height}; }
    void setPaperMargins(Settings* s, const OdGeVector2d& leftBottom, const OdGeVector2d& rightTop) const;
    void setPlotOrigin(Settings* s, double x, double y) const { edit(s).m_getPlotOrigin = {x, y}; }
    void setPlotWindowArea(Settings* s, double xMin, double yMin, double xMax, double yMax) const;
    // Stores the two parts of the ratio as given, without dividing them, so a denominator of 0 is
    // kept too. It leaves useStandardScale as it was; a caller that wants to change that has to
    // call setUseStandardScale as well.
    void setCustomPrintScale(Settings* s, double numerator, double denominator) const;
    // Sets the number only. The scale's type and whether the standard scale is used at all are
    // separate values with setters of their own.
    void setStdScale(Settings* s, double scale) const { edit(s).m_getStdScale = scale; }
    void setPlotType(Settings* s, OdInt16 type) const { edit(s).m_plotType = type; }
    void setPlotPaperUnits(Settings* s, OdInt16 units) const { edit(s).m_plotPaperUnits = units; }
    void setPlotRotation(Settings* s, OdInt16 rotation) const { edit(s).m_plotRotation = rotation; }
    void setStdScaleType(Settings* s, OdInt16 type) const { edit(s).m_stdScaleType = type; }
    void setPlotCentered(Settings* s, bool centered) const { edit(s).m_plotCentered = centered; }
    void setUseStandardScale(Settings* s, bool use) const { edit(s).m_useStandardScale = use; }

private:
    // The setters go through here before they change anything, so that settings not open for
    // writing are refused while still unchanged. The pointer must not be null. A layout may be
    // passed as well, being plot settings itself.
    static Settings& edit(Settings* settings)
    {
        settings->assertWriteEnabled();
        return *settings;
    }
};

// Plot settings together with a name, a tab position, limits and the id of a block. The inherited
// values are filed before its own, so a new entry in the base class's list shifts these too.
class OdDbLayout : public OdDbPlotSettings {
    // The name is a Value, not a Property, because it has to change together with the key in the
    // owning dictionary, which setLayoutName sees to. The block's id is a plain OdDbObjectId and
    // so is filed as a hard pointer. The block holds the layout's id in turn: whoever links the
    // two has to set both sides, as OdDbDatabase::addLayout does.
    OD_DB_CLASS(OdDbLayout,
                OdDbPlotSettings,
                Value(OdString, getLayoutName),
                Property(OdDbObjectId, getBlockTableRecordId, setBlockTableRecordId),
                Property(OdInt16, getTabOrder, setTabOrder),
                Property(OdGePoint2d, getLIMMIN, setLIMMIN),
                Property(OdGePoint2d, getLIMMAX, setLIMMAX, 12, 9),
                Property(OdGePoint3d, getINSBASE, setINSBASE),
                Property(OdGePoint3d, getEXTMIN, setEXTMIN),
                Property(OdGePoint3d, getEXTMAX, setEXTMAX),
                Property(bool, getPSLTSCALE, setPSLTSCALE, true),
                Property(bool, getLIMCHECK, setLIMCHECK))

    // Renames the layout's dictionary entry too. Raises eInvalidInput for a name that is empty, longer than 255
    // characters, or begins or ends with a blank.
    void setLayoutName(const OdString& name);
};
