#include "geometry/OdGeCurves.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kMaxDegree = 25;
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const
{
    return center + majorAxis * std::cos(param) + minorAxis * std::sin(param);
}

bool OdGeNurbCurve3d::isValid() const
{
    const std::size_t count = controlPoints.size();
    if (degree < 1 || degree > kMaxDegree || count <= std::size_t(degree) || knots.size() != count + degree + 1)
        return false;
    if (isRational() && weights.size() != count) return false;
    return std::all_of(weights.begin(), weights.end(), [](double weight) { return weight > 0; }) &&
           std::all_of(knots.begin(), knots.end(), [](double knot) { return std::isfinite(knot); }) &&
           std::is_sorted(knots.begin(), knots.end()) && startParam() < endParam();
}

// De Boor's algorithm on weighted points.
OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const
{
    const auto first = knots.begin() + degree + 1;
    const auto last = knots.begin() + static_cast<std::ptrdiff_t>(controlPoints.size());
    const auto spanEnd =
        param < endParam() ? std::upper_bound(first, last, param) : std::lower_bound(first, last, endParam());
    const auto base = static_cast<std::size_t>(spanEnd - first);

    std::array<OdGeVector3d, kMaxDegree + 1> points;
    std::array<double, kMaxDegree + 1> masses{};
    for (int i = 0; i <= degree; ++i) {
        masses[i] = isRational() ? weights[base + i] : 1;
        points[i] = controlPoints[base + i].asVector() * masses[i];
    }
    for (int level = 1; level <= degree; ++level) {
        for (int i = degree; i >= level; --i) {
            const double low = knots[base + i];
            const double high = knots[base + i + degree + 1 - level];
            const double share = high > low ? (param - low) / (high - low) : 0;
            points[i] = points[i - 1] * (1 - share) + points[i] * share;
            masses[i] = masses[i - 1] * (1 - share) + masses[i] * share;
        }
    }
    return OdGePoint3d() + points[degree] / masses[degree];
}
