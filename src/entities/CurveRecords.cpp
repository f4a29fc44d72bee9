// Ellipses and splines have no record. They are written as polylines through points of the curve, and read as such.
#include "entities/DbEntity.h"
#include "entities/PolylineRecordData.h"
#include "entities/WorldVectorizer.h"

#include <entities/OdDbGeometry.h>

namespace {

using Body = PolylineRecordData;
using Vertex = VertexRecordData;

// True for an empty list as well, which an ellipse relies on, as it passes no control points.
bool LiesInXyPlane(const OdGePoint3dArray& points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const OdGePoint3d& point) { return std::abs(point.z) <= OdGeContext::gTol.equalPoint(); });
}

} // namespace

template <class Curve>
void CVdDbEntity::WriteApproximation(const Curve& curve, OdUInt16 pointFlags, const OdGePoint3dArray& controlPoints)
{
    // Filled by the vectorizer, so their number is known only after the drawing, and the count
    // below has to wait for it.
    OdGePoint3dArray points;
    CODAWorldVectorizer(&points).draw(&curve);
    // The 2D form has neither a normal nor an elevation here, and would flatten a curve of any other plane.
    const bool is2d = curve.isPlanar() && LiesInXyPlane(points) && LiesInXyPlane(controlPoints);
    Body body{.isApproximation = 1,
              .flags = Body::kSplineFit | BitIf(!is2d, Body::k3d) | BitIf(curve.isClosed(), Body::kClosed),
              .hasVertices = 1};

    WriteHead(kPolylineRecord, OdGeVector3d::kZAxis);
    body.Transfer(Writer());
    // One count covers both lists, as they form a single run of vertices: 40 curve points and 4
    // control points give 44.
    Writer().Count<OdUInt32>(points.size() + controlPoints.size());
    // Vertices have no source object in the drawing, so each gets a new handle and takes color,
    // layer and linetype from the curve.
    const auto writeVertices = [this](const OdGePoint3dArray& positions, unsigned flags) {
        for (const OdGePoint3d& position : positions)
            formatWriteVertexRecord({.color = m_record.color,
                                     .layerIndex = m_record.layerIndex,
                                     .linetypeIndex = m_record.linetypeIndex,
                                     .handle = m_file->GetNewHandle()},
                                    {position, flags});
    };
    // The points of the curve come first; the control points behind them are told apart only by
    // their flag.
    writeVertices(points, pointFlags);
    writeVertices(controlPoints, Vertex::k3d | Vertex::kControlPoint);
}

bool CVdDbEntity::ExportEllipse(const OdDbEllipse& ellipse)
{
    // The body is marked as spline fit for an ellipse too, but its vertices are not.
    WriteApproximation(ellipse, Vertex::k3d, {});
    return true;
}

bool CVdDbEntity::ExportSpline(const OdDbSpline& spline)
{
    // Sized in advance, so that the loop can assign by index.
    OdGePoint3dArray controlPoints(spline.numControlPoints());
    for (int index = 0; index < spline.numControlPoints(); ++index)
        controlPoints[index] = spline.getControlPointAt(index);
    WriteApproximation(spline, Vertex::k3d | Vertex::kSplineFit, controlPoints);
    return true;
}
