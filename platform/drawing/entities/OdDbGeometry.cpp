/*
 * Registers the simple entities under their DXF names and holds the few methods that do more than
 * store a value. The setters check for write access before they touch a member. The ellipse and
 * the spline answer questions of shape within one shared tolerance, used for angles as well as
 * distances.
 */
#include "entities/OdDbGeometry.h"

#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbExtrudedEntity, "");
OD_DB_DEFINE(OdDbPoint, "POINT");
OD_DB_DEFINE(OdDbLine, "LINE");
OD_DB_DEFINE(OdDbCircle, "CIRCLE");
OD_DB_DEFINE(OdDbArc, "ARC");
OD_DB_DEFINE(OdDbFilledQuadrangle, "");
OD_DB_DEFINE(OdDbTrace, "TRACE");
OD_DB_DEFINE(OdDbSolid, "SOLID");
OD_DB_DEFINE(OdDbFace, "3DFACE");
OD_DB_DEFINE(OdDbUnboundedLine, "");
OD_DB_DEFINE(OdDbXline, "XLINE");
OD_DB_DEFINE(OdDbRay, "RAY");
OD_DB_DEFINE(OdDbEllipse, "ELLIPSE");
OD_DB_DEFINE(OdDbSpline, "SPLINE");

namespace {
constexpr double kTolerance = OdGeContext::gTol.equalPoint();
}

void OdDbFilledQuadrangle::setPointAt(unsigned index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_outline.corners.at(index) = point;
}

void OdDbFace::setVertexAt(unsigned index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_outline.corners.at(index) = point;
}

void OdDbFace::makeEdgeInvisibleAt(unsigned index)
{
    assertWriteEnabled();
    m_invisibleEdges |= 1U << index;
}

// Brings the span into the range above 0 up to a full turn, so that an end before the start still
// runs forward: from 3*pi/2 to pi/2 gives -pi, then pi. Equal or nearly equal parameters mean the
// whole ellipse.
double OdDbEllipse::sweep() const
{
    double sweep = std::fmod(m_endParam - m_startParam, Oda2PI);
    if (sweep < 0) sweep += Oda2PI;
    return sweep < kTolerance || Oda2PI - sweep < kTolerance ? Oda2PI : sweep;
}

void OdDbEllipse::worldDraw(OdGiGeometrySimplifier& geometry) const
{
    // For the normal (0, 0, 1), a major axis of (2, 0, 0) and a ratio of 0.5 this gives (0, 1, 0).
    const OdGeVector3d minorAxis = m_normal.normal().crossProduct(m_majorAxis) * m_radiusRatio;
    geometry.ellipArcProc({m_center, m_majorAxis, minorAxis, m_startParam, sweep()});
}

// Control points on one line count as planar, and so does an empty list. Until a point leaves the
// line, across stays zero and the dot product with it cannot fail.
bool OdDbSpline::isPlanar() const
{
    const OdGePoint3dArray& points = m_nurbsData.controlPoints;
    OdGeVector3d along;
    OdGeVector3d across;
    for (const OdGePoint3d& point : points) {
        const OdGeVector3d step = point - points.front();
        const double tolerance = kTolerance * (1 + step.length());
        if (std::abs(step.dotProduct(across)) > tolerance) return false;
        if (along == OdGeVector3d()) along = step.normal();
        if (across == OdGeVector3d() && along.crossProduct(step).length() > tolerance)
            across = along.crossProduct(step).normal();
    }
    return true;
}

bool OdDbSpline::isClosed() const
{
    const OdGeNurbCurve3d& curve = m_nurbsData;
    // The validity check goes first, so an invalid curve is not evaluated.
    return curve.isValid() &&
           (curve.evalPoint(curve.startParam()) - curve.evalPoint(curve.endParam())).length() <= kTolerance;
}
