/*
 * Takes polylines apart into line and arc segments, measures their extents and turns circles into
 * full arcs. The segments lie in the polyline's own plane; the extents reuse that split to find
 * the arcs, and carry points to world coordinates by the normal and elevation.
 */
#include <VdCurvesHelper.h>

#include <entities/OdDbPolyline.h>

#include <algorithm>
#include <limits>

namespace VdCurvesHelper {
namespace {

// The bulge is the tangent of a quarter of the arc's angle, negative for a clockwise arc.
OdGeCircArc2d ArcOf(const OdGePoint2d& start, const OdGePoint2d& end, double bulge)
{
    const OdGeVector2d chord = end - start;
    // The signed distance from the chord's middle to the centre, in chord lengths, to the left
    // when positive. From (0, 0) to (2, 0) with bulge 0.5 it is 0.375, so the centre is (1, 0.75)
    // and the radius 1.25.
    const double aside = (1 - bulge * bulge) / (4 * bulge);
    const OdGePoint2d center{start.x + chord.x / 2 - chord.y * aside, start.y + chord.y / 2 + chord.x * aside};
    const OdGeVector2d spoke = start - center;
    const bool clockwise = bulge < 0;
    // A clockwise arc is measured in a mirrored plane, so that its angles also grow from start to
    // end.
    double startAngle = std::atan2(clockwise ? -spoke.y : spoke.y, spoke.x);
    if (startAngle < 0) startAngle += Oda2PI;
    return {center, spoke.length(), startAngle, startAngle + 4 * std::atan(std::abs(bulge)), clockwise};
}

} // namespace

bool GetDbObjectExtents(const OdDbPolyline& polyline, OdGeExtents3d& extents)
{
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(polyline.normal());
    const auto add = [&](double x, double y) { extents.addPoint(toWorld * OdGePoint3d{x, y, polyline.elevation()}); };
    for (const OdDbPolylineVertex& vertex : polyline.vertices()) add(vertex.point.x, vertex.point.y);

    // An arc counts with its whole circle: the extents need not be tight.
    OdArray<GePolylineSegment2d> segments;
    ExplodePolylineToGeCurves(polyline, segments, OdGeContext::gTol, 0);
    for (const auto& [type, line, arc] : segments) {
        if (type != GePolylineSegment2d::kArc) continue;
        // All four corners of the square are needed: the circle's extreme points alone would not
        // enclose it once the plane is tilted.
        for (const double x : {-arc.radius, arc.radius}) {
            for (const double y : {-arc.radius, arc.radius}) add(arc.center.x + x, arc.center.y + y);
        }
    }
    return extents.isValidExtents();
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tolerance, const OdGeExtents3d& extents)
{
    const double magnitude = std::max(extents.minPoint().asVector().length(), extents.maxPoint().asVector().length());
    return OdGeTol(std::max(tolerance.equalPoint(), magnitude * std::numeric_limits<double>::epsilon() * 16));
}

void ExplodePolylineToGeCurves(const OdDbPolyline& polyline, OdArray<GePolylineSegment2d>& segments,
                               const OdGeTol& tolerance, int /*options*/)
{
    const auto& vertices = polyline.vertices();
    for (std::size_t index = 0; index + (polyline.isClosed() ? 0 : 1) < vertices.size(); ++index) {
        const OdGePoint2d start = vertices[index].point;
        const OdGePoint2d end = vertices[(index + 1) % vertices.size()].point;
        const double bulge = vertices[index].bulge;
        const double chord = (end - start).length();
        if (chord <= tolerance.equalPoint()) continue;
        // Half the chord times the bulge is the arc's height over its chord. A flat arc becomes a
        // line, which also keeps a zero bulge from the division in ArcOf.
        if (std::abs(bulge) * chord / 2 <= tolerance.equalPoint())
            segments.push_back({GePolylineSegment2d::kLine, {start, end}, {}});
        else
            segments.push_back({GePolylineSegment2d::kArc, {}, ArcOf(start, end, bulge)});
    }
}

void ConvertToGeObject(const OdDbCircle& circle, OdGeCircArc3d& arc)
{
    arc = {circle.center(), circle.radius(), 0, Oda2PI};
}

} // namespace VdCurvesHelper
