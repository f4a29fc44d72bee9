// The records of all symbol tables but the block table.
#pragma once

#include "database/OdDbSymbolTable.h"
#include "database/OdDbVariables.h"

// A layer's colour, line weight, linetype and plot style, with one flag for each state. Off,
// frozen and locked are separate flags, so switching one leaves the others as they were. A new
// layer is plottable.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbLayerTableRecord,
                OdDbSymbolTableRecord,
                Property(OdInt16, colorIndex, setColorIndex, OdCmColor::kForeground),
                Property(bool, isOff, setIsOff),
                Property(bool, isFrozen, setIsFrozen),
                Property(bool, VPDFLT, setVPDFLT),
                Property(bool, isLocked, setIsLocked),
                Property(bool, isPlottable, setIsPlottable, true),
                Property(OdDb::LineWeight, lineWeight, setLineWeight, OdDb::kLnWtByLwDefault),
                Property(OdDbObjectId, linetypeObjectId, setLinetypeObjectId),
                Property(OdDbObjectId, plotStyleNameId, setPlotStyleNameId))

    OdString plotStyleName() const;
    // Adds the name to the drawing's plot style names when it is new.
    void setPlotStyleName(const OdString& name);

protected:
    // The base class writes these bits in group 70 and adds 0x10 and 0x20 itself, so a bit used
    // here must differ from those two. A layer that is frozen and locked gives 1 | 4 = 5. Being
    // off has no bit here, so group 70 does not tell it.
    int dxfFlags() const override { return (m_isFrozen ? 1 : 0) | (m_VPDFLT ? 2 : 0) | (m_isLocked ? 4 : 0); }
    void settleIn() override;
};

// One element of a linetype's pattern. The initial values describe an element of length 0 with no
// shape, no text and a scale of 1.
struct OdDbLinetypeDash {
    double length = 0;
    OdDbObjectId shapeStyle;
    OdUInt16 shapeNumber = 0;
    OdString text;
    double shapeScale = 1, shapeRotation = 0;
    OdGeVector2d shapeOffset;

    // The parameter is auto& so that one list serves both a const object, to be read, and a
    // writable one, to be filled.
    static auto fields(auto& self)
    {
        // The tie holds references to the members, in the order in which a caller walks them. A
        // new member has to be added here by hand, while the defaulted comparison below picks it
        // up by itself.
        return std::tie(self.length, self.shapeStyle, self.shapeNumber, self.text, self.shapeScale, self.shapeRotation,
                        self.shapeOffset);
    }
    // Doubles are compared exactly, with no tolerance, so patterns that differ by a rounding error
    // count as different.
    bool operator==(const OdDbLinetypeDash&) const = default;
};

// The pattern is an array of dashes held by value, in the order in which they are drawn. The
// pattern length is a property of its own, and no code in this class derives it from the dashes.
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbLinetypeTableRecord,
                OdDbSymbolTableRecord,
                Property(OdString, comments, setComments),
                Property(bool, isScaledToFit, setIsScaledToFit),
                Property(double, patternLength, setPatternLength),
                Property(OdArray<OdDbLinetypeDash>, dashes, setDashes))
};

struct OdFontDescription {
    OdString typeface;
    bool bold = false, italic = false;
    OdUInt8 charset = 0, pitchAndFamily = 0;

    static auto fields(auto& self)
    {
        return std::tie(self.typeface, self.bold, self.italic, self.charset, self.pitchAndFamily);
    }
    bool operator==(const OdFontDescription&) const = default;
};

// A text style may stand for a shape file, and then its name may be empty: the text style table
// admits an empty name without looking for duplicates.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbTextStyleTableRecord,
                OdDbSymbolTableRecord,
                Property(bool, isShapeFile, setIsShapeFile),
                Property(bool, isVertical, setIsVertical),
                Property(bool, isBackwards, setIsBackwards),
                Property(bool, isUpsideDown, setIsUpsideDown),
                Property(double, textSize, setTextSize),
                Property(double, xScale, setXScale, 1.0),
                Property(double, obliquingAngle, setObliquingAngle),
                Property(double, priorSize, setPriorSize, 0.2),
                Property(OdString, fileName, setFileName),
                Property(OdString, bigFontFileName, setBigFontFileName),
                Property(OdFontDescription, font, setFont))

    void dxfOutFields(OdDbDxfFiler* filer) const override;

protected:
    // A vertical shape file gives 1 | 4 = 5. Backwards and upside down are not part of this group.
    int dxfFlags() const override { return (m_isShapeFile ? 1 : 0) | (m_isVertical ? 4 : 0); }
};

// The variables start as the dimension set, which is what OdDbVariables takes when it is given no
// other. Until one is set, reads give that set's initial values.
class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, Property(OdDbVariables, variables, setVariables))

    const OdDbVariable& getVariable(std::string_view name) const { return m_variables.get(name); }
    // T must be the exact type that the variable holds, as nothing is converted:
    // get<double>("DIMTXT") starts at 0.2, while get<bool>("DIMTAD") raises
    // std::bad_variant_access because DIMTAD is an OdInt32. An unknown name raises eKeyNotFound.
    template <class T> T get(std::string_view name) const { return std::get<T>(getVariable(name)); }
    void setVariable(std::string_view name, OdDbVariable value);
    OdDbObjectId dimtxsty() const { return get<OdDbObjectId>("DIMTXSTY"); }

protected:
    void settleIn() override;
};

// It adds no data: the inherited name is what identifies the application.
class OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbRegAppTableRecord, OdDbSymbolTableRecord)
};

// The Z axis is not stored, since it follows from the cross product of the two that are: (1, 0, 0)
// and (0, 1, 0) give (0, 0, 1).
class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbUCSTableRecord,
                OdDbSymbolTableRecord,
                Property(OdGePoint3d, origin, setOrigin),
                Property(OdGeVector3d, xAxis, setXAxis, 1, 0, 0),
                Property(OdGeVector3d, yAxis, setYAxis, 0, 1, 0))
};

// What named views and viewports have in common, so a property added here reaches both. The clip
// distances are kept apart from the flags that enable them.
class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
    OD_DB_CLASS(OdDbAbstractViewTableRecord,
                OdDbSymbolTableRecord,
                Property(double, height, setHeight, 1.0),
                Property(double, width, setWidth, 1.0),
                Property(OdGePoint2d, centerPoint, setCenterPoint),
                Property(OdGeVector3d, viewDirection, setViewDirection, 0, 0, 1),
                Property(OdGePoint3d, target, setTarget),
                Property(double, lensLength, setLensLength, 50.0),
                Property(double, frontClipDistance, setFrontClipDistance),
                Property(double, backClipDistance, setBackClipDistance),
                Property(double, viewTwist, setViewTwist),
                Property(bool, perspectiveEnabled, setPerspectiveEnabled),
                Property(bool, frontClipEnabled, setFrontClipEnabled),
                Property(bool, backClipEnabled, setBackClipEnabled),
                Property(bool, ucsFollowMode, setUcsFollowMode),
                Property(bool, frontClipAtEye, setFrontClipAtEye, true))

    void dxfOutFields(OdDbDxfFiler* filer) const override;
};

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
    OD_DB_CLASS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, Property(bool, isPaperspaceView, setIsPaperspaceView))

protected:
    // The meaning of a bit depends on the kind of record: 1 is paper space here but frozen in a
    // layer.
    int dxfFlags() const override { return m_isPaperspaceView ? 1 : 0; }
};

// Records of this kind may share a name, so a lookup by name can stand for several of them. It
// adds no bits of its own to group 70.
class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
    OD_DB_CLASS(OdDbViewportTableRecord,
                OdDbAbstractViewTableRecord,
                Property(OdGePoint2d, lowerLeftCorner, setLowerLeftCorner),
                Property(OdGePoint2d, upperRightCorner, setUpperRightCorner, 1, 1),
                Property(OdGePoint2d, snapBase, setSnapBase),
                Property(OdGePoint2d, snapIncrements, setSnapIncrements, 1, 1),
                Property(OdGePoint2d, gridIncrements, setGridIncrements, 1, 1),
                Property(double, snapAngle, setSnapAngle),
                Property(OdUInt16, circleSides, setCircleSides, 100),
                Property(OdInt16, snapPair, setSnapPair),
                Property(bool, fastZoomsEnabled, setFastZoomsEnabled, true),
                Property(bool, iconEnabled, setIconEnabled, true),
                Property(bool, iconAtOrigin, setIconAtOrigin, true),
                Property(bool, snapEnabled, setSnapEnabled),
                Property(bool, gridEnabled, setGridEnabled),
                Property(bool, isometricSnapEnabled, setIsometricSnapEnabled),
                Property(bool, isUcsSavedWithViewport, setUcsPerViewport, true))
};
