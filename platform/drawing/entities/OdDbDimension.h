// Dimensions, leaders and tolerances. One that enters a database without a style gets the standard style.
#pragma once

#include "database/OdDbEntity.h"

// The common base of dimensions, leaders and tolerances, which holds the style and the normal of
// the plane they lie in. The style may be null until the entity enters a database.
class OdDbDimStyledEntity : public OdDbEntity {
    OD_DB_CLASS(OdDbDimStyledEntity,
                OdDbEntity,
                Property(OdDbObjectId, dimensionStyle, setDimensionStyle),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1))

protected:
    void settleIn() override;
};

// What the kinds of dimension share: the text, its place and the block that shows the dimension.
// The points that are measured belong to the derived classes.
class OdDbDimension : public OdDbDimStyledEntity {
    OD_DB_CLASS(OdDbDimension,
                OdDbDimStyledEntity,
                Property(OdString, dimensionText, setDimensionText),
                Property(OdGePoint3d, textPosition, setTextPosition),
                Property(OdDbObjectId, dimBlockId, setDimBlockId),
                Property(OdGePoint3d, dimBlockPosition, setDimBlockPosition),
                Property(double, dimBlockRotation, setDimBlockRotation),
                Property(double, horizontalRotation, setHorizontalRotation),
                Property(double, textRotation, setTextRotation),
                Property(double, elevation, setElevation),
                Property(bool, isUsingDefaultTextPosition, setUsingDefaultTextPosition, true))

    void useSetTextPosition() { setUsingDefaultTextPosition(false); }
    // This and the call above are names for the two values of one flag, which starts as true.
    void useDefaultTextPosition() { setUsingDefaultTextPosition(true); }
};

// The oblique angle has a handwritten setter because it is checked, whereas the points are plain
// properties.
class OdDbLinearDimension : public OdDbDimension {
    OD_DB_CLASS(OdDbLinearDimension,
                OdDbDimension,
                Property(OdGePoint3d, dimLinePoint, setDimLinePoint),
                Property(OdGePoint3d, xLine1Point, setXLine1Point),
                Property(OdGePoint3d, xLine2Point, setXLine2Point),
                Value(double, oblique))

    // Raises eInvalidInput for an angle that is not finite.
    void setOblique(double angle);
};

// The angle of the dimension line is stored, as it need not follow the two measured points. At
// angle 0 the points (0, 0) and (3, 4) are 3 apart.
class OdDbRotatedDimension : public OdDbLinearDimension {
    OD_DB_CLASS(OdDbRotatedDimension, OdDbLinearDimension, Property(double, rotation, setRotation))
};

// It needs no angle, since the dimension line runs parallel to the line through the two points:
// (0, 0) and (3, 4) are 5 apart.
class OdDbAlignedDimension : public OdDbLinearDimension {
    OD_DB_CLASS(OdDbAlignedDimension, OdDbLinearDimension)
};

// Both lines are stored by their ends. The corner of the angle is not stored, as it is where the
// two lines meet.
class OdDb2LineAngularDimension : public OdDbDimension {
    OD_DB_CLASS(OdDb2LineAngularDimension,
                OdDbDimension,
                Property(OdGePoint3d, arcPoint, setArcPoint),
                Property(OdGePoint3d, xLine1Start, setXLine1Start),
                Property(OdGePoint3d, xLine1End, setXLine1End),
                Property(OdGePoint3d, xLine2Start, setXLine2Start),
                Property(OdGePoint3d, xLine2End, setXLine2End))
};

// The two points lie opposite each other on the circle, so the centre is halfway between them: (0,
// 0) and (4, 0) give (2, 0) and a diameter of 4.
class OdDbDiametricDimension : public OdDbDimension {
    OD_DB_CLASS(OdDbDiametricDimension,
                OdDbDimension,
                Property(OdGePoint3d, chordPoint, setChordPoint),
                Property(OdGePoint3d, farChordPoint, setFarChordPoint),
                Property(double, leaderLength, setLeaderLength))
};

// Here the centre is stored, and the radius is its distance from the chord point.
class OdDbRadialDimension : public OdDbDimension {
    OD_DB_CLASS(OdDbRadialDimension,
                OdDbDimension,
                Property(OdGePoint3d, center, setCenter),
                Property(OdGePoint3d, chordPoint, setChordPoint),
                Property(double, leaderLength, setLeaderLength))
};

// The corner is stored as the centre point, so one further point is enough for each line.
class OdDb3PointAngularDimension : public OdDbDimension {
    OD_DB_CLASS(OdDb3PointAngularDimension,
                OdDbDimension,
                Property(OdGePoint3d, arcPoint, setArcPoint),
                Property(OdGePoint3d, xLine1Point, setXLine1Point),
                Property(OdGePoint3d, xLine2Point, setXLine2Point),
                Property(OdGePoint3d, centerPoint, setCenterPoint))
};

// Measures one coordinate of the defining point from the origin, and the flag picks which. With
// the origin at (1, 1) and the point at (4, 3), the X axis gives 3 and the Y axis 2.
class OdDbOrdinateDimension : public OdDbDimension {
    OD_DB_CLASS(OdDbOrdinateDimension,
                OdDbDimension,
                Property(OdGePoint3d, origin, setOrigin),
                Property(OdGePoint3d, definingPoint, setDefiningPoint),
                Property(OdGePoint3d, leaderEndPoint, setLeaderEndPoint),
                Property(bool, isUsingXAxis, setUsingXAxis))

    void useXAxis() { setUsingXAxis(true); }
};

// The values that describe the annotation have no setters of their own and are set together by
// attachAnnotation(). The vertices run from the arrowhead to the end at the annotation.
class OdDbLeader : public OdDbDimStyledEntity {
    OD_DB_CLASS(OdDbLeader,
                OdDbDimStyledEntity,
                Property(OdGePoint3dArray, vertices, setVertices),
                Property(bool, hasArrowHead, setHasArrowHead),
                Property(bool, isSplined, setSplined),
                Property(OdGeVector3d, annotationOffset, setAnnotationOffset),
                Value(OdDbObjectId, annotationObjId),
                Value(OdGeVector3d, annotationXDir, 1, 0, 0),
                Value(double, annoWidth),
                Value(double, annoHeight),
                Value(bool, isHookLineOnXDir))

    enum AnnoType : OdInt16 { kMText, kFcf, kBlockRef, kNoAnno };

    // Worked out from the annotation object on each call and not stored, so it needs no update
    // when another annotation is attached.
    AnnoType annoType() const;
    // A straight leader ends in a hook when its last segment is steep against the direction of its text.
    bool hasHookLine() const;
    // Replaces all five values at once, so that the direction and size belong to the same
    // annotation as the id.
    void attachAnnotation(
        OdDbObjectId annotation, const OdGeVector3d& xDirection, double width, double height, bool hookLineOnXDir);
    void dxfOutFields(OdDbDxfFiler* filer) const override;
};

// A feature control frame. It keeps its own text height, scale and text style, whatever its dimension style says.
class OdDbFcf : public OdDbDimStyledEntity {
    // The direction has no setter of its own, because setOrientation() changes it together with
    // the normal. The initial height of 0.2 and scale of 1.0 equal those of DIMTXT and DIMSCALE in
    // the dimension variables.
    OD_DB_CLASS(OdDbFcf,
                OdDbDimStyledEntity,
                Property(OdString, text, setText),
                Property(OdGePoint3d, location, setLocation),
                Value(OdGeVector3d, direction, 1, 0, 0),
                Property(double, dimtxt, setDimtxt, 0.2),
                Property(double, dimscale, setDimscale, 1.0),
                Property(OdDbObjectId, dimtxsty, setDimtxsty))

    void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);
};
