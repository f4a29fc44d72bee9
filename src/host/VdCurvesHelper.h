// The host kernel's conversions from entities to plain curves.
#pragma once

#include <geometry/OdGeCurves.h>

class OdDbCircle;
class OdDbPolyline;

namespace VdCurvesHelper {

struct GePolylineSegment2d {
    enum Type { kLine = 1, kArc = 2 };

    Type type = kLine;
    OdGeLineSeg2d line;
    OdGeCircArc2d arc;
};

// False for a polyline without vertices, or with some that are not finite.
bool GetDbObjectExtents(const OdDbPolyline& polyline, OdGeExtents3d& extents);
// A tolerance that is still meaningful at the magnitude of the extents.
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tolerance, const OdGeExtents3d& extents);
// In the polyline's own plane, without the segments that are shorter than the tolerance.
void ExplodePolylineToGeCurves(const OdDbPolyline& polyline, OdArray<GePolylineSegment2d>& segments,
                               const OdGeTol& tolerance, int options);
void ConvertToGeObject(const OdDbCircle& circle, OdGeCircArc3d& arc);

} // namespace VdCurvesHelper
