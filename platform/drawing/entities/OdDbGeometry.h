// The simple geometric entities, ellipses and splines.
#pragma once

#include "database/OdDbEntity.h"

#include <array>

// An entity that lies in the plane of a normal and may be extruded along it.
class OdDbExtrudedEntity : public OdDbEntity {
    // Points, lines, circles, arcs and filled quadrangles inherit both values, so a change here
    // reaches them all.
    OD_DB_CLASS(OdDbExtrudedEntity,
                OdDbEntity,
                Property(double, thickness, setThickness),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1))
};

class OdDbPoint : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbPoint,
                OdDbExtrudedEntity,
                Property(OdGePoint3d, position, setPosition),
                Property(double, ecsRotation, setEcsRotation))
};

class OdDbLine : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbLine,
                OdDbExtrudedEntity,
                Property(OdGePoint3d, startPoint, setStartPoint),
                Property(OdGePoint3d, endPoint, setEndPoint))
};

class OdDbCircle : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbCircle,
                OdDbExtrudedEntity,
                Property(OdGePoint3d, center, setCenter),
                Property(double, radius, setRadius, 1.0))
};

// Has no direction flag: the hatch code turns a clockwise edge into an arc by negating and
// swapping its angles.
class OdDbArc : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbArc,
                OdDbExtrudedEntity,
                Property(OdGePoint3d, center, setCenter),
                Property(double, radius, setRadius, 1.0),
                Property(double, startAngle, setStartAngle),
                Property(double, endAngle, setEndAngle))
};

struct OdGeQuadrangle {
    std::array<OdGePoint3d, 4> corners;

    // Ties references in the fixed order 0 to 3. With a non-const self, writing through the tuple
    // changes the corners; auto& lets one function serve const and mutable objects.
    static auto fields(auto& self)
    {
        return std::tie(self.corners[0], self.corners[1], self.corners[2], self.corners[3]);
    }
};

// Holds the corners for OdDbTrace and OdDbSolid, which add no data of their own. An index above 3
// makes std::array::at throw std::out_of_range in both accessors.
class OdDbFilledQuadrangle : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbFilledQuadrangle, OdDbExtrudedEntity, Value(OdGeQuadrangle, outline))

    const OdGePoint3d& getPointAt(unsigned index) const { return m_outline.corners.at(index); }
    void setPointAt(unsigned index, const OdGePoint3d& point);
};

class OdDbTrace : public OdDbFilledQuadrangle {
    OD_DB_CLASS(OdDbTrace, OdDbFilledQuadrangle)
};

class OdDbSolid : public OdDbFilledQuadrangle {
    OD_DB_CLASS(OdDbSolid, OdDbFilledQuadrangle)
};

// Shares the corner struct with the filled quadrangles but not their base, so it has no normal or
// thickness.
class OdDbFace : public OdDbEntity {
    OD_DB_CLASS(OdDbFace, OdDbEntity, Value(OdGeQuadrangle, outline), Value(OdUInt8, invisibleEdges))

    const OdGePoint3d& getVertexAt(unsigned index) const { return m_outline.corners.at(index); }
    void setVertexAt(unsigned index, const OdGePoint3d& point);
    // Each bit hides the edge of the same index: a value of 5 hides edges 0 and 2 and leaves 1 and
    // 3 visible. The shift binds before the &.
    bool isEdgeVisibleAt(unsigned index) const { return (m_invisibleEdges & 1U << index) == 0; }
    // Only sets a bit: edges hidden earlier stay hidden.
    void makeEdgeInvisibleAt(unsigned index);
};

// Holds a point and a direction for OdDbXline and OdDbRay. The two have the same data, so only the
// class tells whether the line runs both ways or one.
class OdDbUnboundedLine : public OdDbEntity {
    OD_DB_CLASS(OdDbUnboundedLine,
                OdDbEntity,
                Property(OdGePoint3d, basePoint, setBasePoint),
                Property(OdGeVector3d, unitDir, setUnitDir, 1, 0, 0))
};

class OdDbXline : public OdDbUnboundedLine {
    OD_DB_CLASS(OdDbXline, OdDbUnboundedLine)
};

class OdDbRay : public OdDbUnboundedLine {
    OD_DB_CLASS(OdDbRay, OdDbUnboundedLine)
};

// The major axis is as long as the major radius.
class OdDbEllipse : public OdDbEntity {
    // The minor axis is not stored: worldDraw works it out from the normal, majorAxis and
    // radiusRatio.
    OD_DB_CLASS(OdDbEllipse,
                OdDbEntity,
                Property(OdGePoint3d, center, setCenter),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1),
                Property(OdGeVector3d, majorAxis, setMajorAxis, 1, 0, 0),
                Property(double, radiusRatio, setRadiusRatio, 1.0),
                Property(double, startParam, setStartParam),
                Property(double, endParam, setEndParam, Oda2PI))

    bool isPlanar() const { return true; }
    // Exact equality works because sweep() returns the constant itself for a span within tolerance
    // of zero or of a full turn.
    bool isClosed() const { return sweep() == Oda2PI; }
    void worldDraw(OdGiGeometrySimplifier& geometry) const override;

private:
    // Shared by isClosed and worldDraw, so that both take equal parameters for a full turn.
    double sweep() const;
};

// The NURBS data are the whole state: planarity and closure are worked out on each call and not
// cached.
class OdDbSpline : public OdDbEntity {
    OD_DB_CLASS(OdDbSpline, OdDbEntity, Property(OdGeNurbCurve3d, nurbsData, setNurbsData))

    int numControlPoints() const { return static_cast<int>(m_nurbsData.controlPoints.size()); }
    const OdGePoint3d& getControlPointAt(int index) const { return m_nurbsData.controlPoints.at(index); }
    bool isPlanar() const;
    bool isClosed() const;
    void worldDraw(OdGiGeometrySimplifier& geometry) const override { geometry.nurbsProc(m_nurbsData); }
};
