/*
 * Approximates elliptical arcs and NURBS curves by points on the curve and passes them to
 * polylineProc in one call per curve. The draw context sets the number of segments. Curves that
 * fail the opening checks produce no output.
 */
#include "graphics/OdGiVectorizer.h"

#include <algorithm>

namespace {

template <class Curve>
void drawEvenly(OdGiGeometrySimplifier& out, const Curve& curve, double from, double to, int steps)
{
    OdGePoint3dArray points;
    // The end point is evaluated from its own parameter, not from the step formula, so rounding
    // cannot shift it.
    for (int step = 0; step < steps; ++step) points.push_back(curve.evalPoint(from + (to - from) * step / steps));
    points.push_back(curve.evalPoint(to));
    out.polylineProc(static_cast<OdInt32>(points.size()), points.data(), nullptr);
}

} // namespace

void OdGiGeometrySimplifier::ellipArcProc(const OdGeEllipArc3d& arc)
{
    constexpr int kFewestSegments = 4;
    // Written as a negation so that a sweep that is not a number is rejected too.
    if (!(arc.sweep > 0 && arc.sweep <= Oda2PI)) return;
    // With 64 segments a turn, a quarter turn gets 16.
    const int steps = static_cast<int>(std::ceil(arc.sweep / Oda2PI * m_context.segmentsPerTurn));
    drawEvenly(*this, arc, arc.startParam, arc.startParam + arc.sweep, std::max(steps, kFewestSegments));
}

void OdGiGeometrySimplifier::nurbsProc(const OdGeNurbCurve3d& curve)
{
    if (!curve.isValid()) return;
    // Leaves out the outer knots at both ends. Repeated knots are then merged, so no span has zero
    // width.
    OdGeDoubleArray joints(curve.knots.begin() + curve.degree, curve.knots.end() - curve.degree);
    joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
    const std::size_t spans = joints.size() - 1;
    // The maximum is shared among the spans: 4096 over 300 spans allows 13 steps each. With more
    // spans than segments the quotient is 0, and the curve is stepped evenly as a whole.
    const int steps = std::min(m_context.segmentsPerKnotSpan, static_cast<int>(m_context.maxSegments / spans));
    if (steps == 0) return drawEvenly(*this, curve, curve.startParam(), curve.endParam(), m_context.maxSegments);

    // Span by span, so that short spans and the corners at the joints are not stepped over.
    OdGePoint3dArray points;
    for (std::size_t span = 0; span < spans; ++span) {
        const double width = joints[span + 1] - joints[span];
        for (int step = 0; step < steps; ++step) points.push_back(curve.evalPoint(joints[span] + width * step / steps));
    }
    points.push_back(curve.evalPoint(curve.endParam()));
    polylineProc(static_cast<OdInt32>(points.size()), points.data(), nullptr);
}
