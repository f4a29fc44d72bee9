// Curves as plain values. fields() names what a curve consists of, for filing.
#pragma once

#include "geometry/OdGe.h"

#include <variant>

struct OdGeLineSeg2d {
    OdGePoint2d startPoint, endPoint;

    static auto fields(auto& self) { return std::tie(self.startPoint, self.endPoint); }
    bool operator==(const OdGeLineSeg2d&) const = default;
};

// The angles are measured from the x axis in the direction in which the arc runs.
struct OdGeCircArc2d {
    OdGePoint2d center;
    double radius = 1, startAngle = 0, endAngle = Oda2PI;
    bool isClockWise = false;

    static auto fields(auto& self)
    {
        return std::tie(self.center, self.radius, self.startAngle, self.endAngle, self.isClockWise);
    }
    bool operator==(const OdGeCircArc2d&) const = default;
};

// The major axis is as long as the major radius.
struct OdGeEllipArc2d {
    OdGePoint2d center;
    OdGeVector2d majorAxis = OdGeVector2d::kXAxis;
    double radiusRatio = 1, startAngle = 0, endAngle = Oda2PI;
    bool isClockWise = false;

    static auto fields(auto& self)
    {
        return std::tie(self.center, self.majorAxis, self.radiusRatio, self.startAngle, self.endAngle,
                        self.isClockWise);
    }
    bool operator==(const OdGeEllipArc2d&) const = default;
};

template <class Point> struct OdGeNurbCurve {
    OdInt16 degree = 3;
    OdGeDoubleArray knots;
    OdArray<Point> controlPoints;
    OdGeDoubleArray weights; // Empty unless the curve is rational.

    bool isRational() const { return !weights.empty(); }
    static auto fields(auto& self) { return std::tie(self.degree, self.knots, self.controlPoints, self.weights); }
    bool operator==(const OdGeNurbCurve&) const = default;
};

using OdGeSplineEnt2d = OdGeNurbCurve<OdGePoint2d>;
using OdGeEntity2d = std::variant<OdGeLineSeg2d, OdGeCircArc2d, OdGeEllipArc2d, OdGeSplineEnt2d>;
// Copies share their curves, as many hatches may have the same boundary.
using OdGeEntity2dArray = OdSharedArray<OdGeEntity2d>;

struct OdGeCircArc3d {
    OdGePoint3d center;
    double radius = 0, startAngle = 0, endAngle = 0;
};

struct OdGeEllipArc3d {
    OdGePoint3d center;
    OdGeVector3d majorAxis, minorAxis;
    double startParam = 0, sweep = Oda2PI;

    OdGePoint3d evalPoint(double param) const;
};

struct OdGeNurbCurve3d : OdGeNurbCurve<OdGePoint3d> {
    // Whether degree, knots, points and weights fit together. The other operations need that.
    bool isValid() const;
    double startParam() const { return knots[degree]; }
    double endParam() const { return knots[controlPoints.size()]; }
    OdGePoint3d evalPoint(double param) const;
};
