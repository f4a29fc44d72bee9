/*
 * Checks how ellipses and splines are saved, namely as polylines whose vertices lie on the curve.
 * Approximation takes the first polyline out of the saved bytes, and the tests compare its points
 * with the exact geometry. Other tests load the file again and look at the kind of polyline and
 * vertex that comes back. The curve under test has to be the first entity, because the offsets
 * count from the start of the section.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbPolyline.h>

#include <numeric>
#include <set>

using testing::AllOf;
using testing::Ge;
using testing::Le;
using testing::SizeIs;

namespace {

// The polyline record that opens the entity section, of a curve with default properties.
struct Approximation {
    // The offsets are fixed, so a property that differs from its default would add bytes and shift
    // what follows. The number of vertices is in the 4 bytes before the first one. A vertex takes
    // 40 bytes, with its handle at 2, its point at 14 and its flags in the last two.
    explicit Approximation(const Bytes& file)
    {
        constexpr std::size_t kFirstVertex = 78;
        constexpr std::size_t kVertexSize = 40;
        const Bytes section = FileImage::Of(file).entities;
        flags = section.at<OdUInt16>(42);
        for (std::size_t index = 0; index < section.at<OdUInt32>(kFirstVertex - 4); ++index) {
            const std::size_t start = kFirstVertex + index * kVertexSize;
            handles.insert(section.at<OdUInt64>(start + 2));
            points[section.at<OdUInt16>(start + 38)].push_back(section.at<OdGePoint3d>(start + 14));
        }
    }

    int flags;
    // As a set it drops duplicates, so its size tells whether two vertices share a handle.
    std::set<OdUInt64> handles;
    std::map<int, OdGePoint3dArray> points; // By the flags of their vertices.
};

// The three values have 32 in common. A drawn point of a spline adds 8 to it, and a control point
// adds 16.
constexpr int kOfEllipse = 32;
constexpr int kDrawn = 40;
constexpr int kControl = 48;

class CurveTest : public DrawingTest {
protected:
    // Around (1, 2, 0), with the radius 4 along y and the radius 2 along x.
    OdSmartPtr<OdDbEllipse> AddEllipse()
    {
        const auto ellipse = Add<OdDbEllipse>();
        ellipse->setCenter({1, 2, 0});
        ellipse->setMajorAxis({0, 4, 0});
        ellipse->setRadiusRatio(0.5);
        return ellipse;
    }

    OdSmartPtr<OdDbSpline> AddSpline(OdGeNurbCurve3d curve)
    {
        const auto spline = Add<OdDbSpline>();
        spline->setNurbsData(std::move(curve));
        return spline;
    }

    static OdGeNurbCurve3d Bezier(OdGePoint3dArray points)
    {
        // A cubic curve with four points needs 4 + 3 + 1 = 8 knots. Without weights it is not
        // rational.
        return {{3, {0, 0, 0, 0, 1, 1, 1, 1}, std::move(points), {}}};
    }
};

} // namespace

TEST_F(CurveTest, AnEllipseIsAMarkedPolylineWhoseVerticesHaveItsProperties)
{
    const auto ellipse = AddEllipse();
    ellipse->setColorIndex(3);
    ellipse->setLinetype(drawing->getLinetypeByBlockId());
    for (const int version : kWrittenVersions) {
        Bytes head = Bytes().u16(13, 0x12).add(Index(-2, version)).u64(ellipse->getDbHandle()).u16(3);
        head.u16(1).zeros(24).u16(5).zeros(26).u32(1);
        const Bytes vertex = Bytes().u16(0x12).add(Index(-2, version));
        // The first vertex is the end of the major axis: the centre (1, 2) and the axis (0, 4)
        // give (1, 6). It repeats the colour 3 of the ellipse.
        const Bytes behindHandle = Bytes().u16(3).u32(8).f64(1, 6, 0).u16(32);

        const Bytes file = Save(version);
        const Bytes record = FirstRecords(file, 200);
        EXPECT_EQ(record.slice(0, head.size()), head);
        // Two places are stepped over because their values are not fixed: the 4 bytes with the
        // number of vertices, and the 8 bytes with the new handle of the first one.
        EXPECT_EQ(record.slice(head.size() + 4, vertex.size()), vertex);
        EXPECT_EQ(record.slice(head.size() + 4 + vertex.size() + 8, behindHandle.size()), behindHandle);

        const auto copy = Load(file);
        const auto read = EntityAt<OdDb2dPolyline>(copy->getModelSpaceId());
        EXPECT_TRUE(read->isClosed());
        EXPECT_EQ(read->polyType(), OdDb::k2dQuadSplinePoly);
        EXPECT_EQ(read->vertexIterator().count(), record.at<OdUInt32>(head.size()));
    }
}

TEST_F(CurveTest, ThePointsOfAnEllipseLieOnItAndGoAllRound)
{
    AddEllipse();
    const OdGePoint3dArray points = Approximation(Save()).points.at(kOfEllipse);
    double area = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const OdGePoint3d& point = points[index];
        const OdGePoint3d& next = points[(index + 1) % points.size()];
        EXPECT_NEAR(std::hypot((point.x - 1) / 2, (point.y - 2) / 4), 1, 1e-12);
        // Adds up the signed area of the polygon. It must come near 8 pi, about 25.13: a second
        // turn would double it, a gap would make it smaller, and the other direction would make it
        // negative.
        area += (point.x * next.y - next.x * point.y) / 2;
    }
    EXPECT_NEAR(area, OdaPI * 4 * 2, 0.1);
}

TEST_F(CurveTest, AnEllipticalArcIsOpenAndRunsFromItsStartToItsEndAboutItsNormal)
{
    const auto ellipse = AddEllipse();
    // The normal that points down turns the minor axis to (2, 0), so a parameter t gives (1 + 2
    // sin t, 2 + 4 cos t). From 1.5 pi the arc runs over 2 pi to 0.5 pi, that is from (-1, 2) over
    // (1, 6) to (3, 2). With the normal up, it would start at (3, 2).
    ellipse->setNormal({0, 0, -1});
    ellipse->setStartParam(1.5 * OdaPI);
    ellipse->setEndParam(0.5 * OdaPI);
    const Approximation arc(Save());
    const OdGePoint3dArray& points = arc.points.at(kOfEllipse);
    EXPECT_EQ(arc.flags, 4);
    EXPECT_THAT(points.front(), IsNear(OdGePoint3d{-1, 2, 0}));
    EXPECT_THAT(points[points.size() / 2], IsNear(OdGePoint3d{1, 6, 0}));
    EXPECT_THAT(points.back(), IsNear(OdGePoint3d{3, 2, 0}));
}

TEST_F(CurveTest, ACurveThatLeavesThePlaneOfZeroHeightComesBackAsA3dPolyline)
{
    AddEllipse()->setCenter({1, 2, 5});
    AddEllipse()->setNormal({1, 0, 0});
    AddSpline(Bezier({{0, 0, 5}, {1, 2, 5}, {3, 2, 5}, {4, 0, 5}}));
    AddSpline(Bezier({{0, 0, 0}, {1, 2, 1}, {3, 2, -3}, {4, 0, 0}}));
    // One point for each curve. The second ellipse stands upright, with the minor axis (0, 0, 2).
    // The Bezier points are those at one half, (P0 + 3 P1 + 3 P2 + P3) / 8; for the last curve the
    // height is (3 - 9) / 8 = -0.75. That curve has the height zero at both ends, so looking at
    // its ends would not reveal that it leaves the plane.
    const OdGePoint3d passedThrough[] = {{1, 6, 5}, {1, 2, 2}, {2, 1.5, 5}, {2, 1.5, -0.75}};

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(Approximation(file).flags, 13);
        const auto copy = Load(file);
        for (std::size_t index = 0; index < std::size(passedThrough); ++index) {
            OdGePoint3dArray points;
            for (const OdDbObjectId id : EntityAt<OdDb3dPolyline>(copy->getModelSpaceId(), index)->vertexIterator())
                points.push_back(id.safeOpenObject<OdDb3dPolylineVertex>()->position());
            EXPECT_THAT(points, Contains(IsNear(passedThrough[index]))) << index;
        }
    }
}

TEST_F(CurveTest, ASplineIsItsDrawnPointsAndThenItsControlPoints)
{
    // The parabola y = x * x, on knots that are not clamped.
    const OdGePoint3dArray control{{-2.5, 6, 0}, {-0.5, -2, 0}, {1.5, 2, 0}, {3, 8, 0}};
    // For the degree 2 the curve is defined from the third knot to the third from the end, here
    // from -2 to 2. It therefore starts at (-2, 4) and ends at (2, 4), and neither is a control
    // point.
    AddSpline({{2, {-4, -3, -2, 1, 2, 4, 5}, control, {}}});
    const Bytes file = Save();
    const Approximation spline(file);
    const OdGePoint3dArray& drawn = spline.points.at(kDrawn);
    EXPECT_EQ(spline.flags, 4);
    EXPECT_EQ(spline.points.at(kControl), control);
    EXPECT_THAT(drawn, SizeIs(Ge(10U)));
    EXPECT_THAT(drawn.front(), IsNear(OdGePoint3d{-2, 4, 0}));
    EXPECT_THAT(drawn.back(), IsNear(OdGePoint3d{2, 4, 0}));
    for (const OdGePoint3d& point : drawn) EXPECT_NEAR(point.y, point.x * point.x, 1e-12);

    const auto copy = Load(file);
    std::vector<OdDb::Vertex2dType> types;
    for (const OdDbObjectId id : EntityAt<OdDb2dPolyline>(copy->getModelSpaceId())->vertexIterator())
        types.push_back(id.safeOpenObject<OdDb2dVertex>()->vertexType());
    std::vector expected(drawn.size(), OdDb::k2dSplineFitVertex);
    expected.insert(expected.end(), control.size(), OdDb::k2dSplineCtlVertex);
    EXPECT_EQ(types, expected);
}

TEST_F(CurveTest, ThePointsOfARationalCircleLieOnIt)
{
    // The weight of the corner points, the cosine of 45 degrees. With it each of the four pieces
    // is an exact quarter of a circle; with equal weights they would be parabolas.
    const double w = std::sqrt(0.5);
    AddSpline({{2,
                {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4},
                {{3, 0}, {3, 3}, {0, 3}, {-3, 3}, {-3, 0}, {-3, -3}, {0, -3}, {3, -3}, {3, 0}},
                {1, w, 1, w, 1, w, 1, w, 1}}});
    const Approximation circle(Save());
    const OdGePoint3dArray& points = circle.points.at(kDrawn);
    EXPECT_EQ(circle.flags, 5);
    double length = 0;
    for (std::size_t index = 1; index < points.size(); ++index) {
        EXPECT_NEAR(points[index].asVector().length(), 3, 1e-12);
        length += (points[index] - points[index - 1]).length();
    }
    // The chords are a little shorter than the circumference of 6 pi, hence the tolerance. A
    // second turn would double the sum.
    EXPECT_NEAR(length, Oda2PI * 3, 0.05);
}

TEST_F(CurveTest, TheNumberOfDrawnPointsIsBounded)
{
    const auto spline = Add<OdDbSpline>();
    for (const int count : {1000, 6000}) {
        // A curve of degree 1 needs two knots more than it has control points. It is a zigzag
        // through these points.
        OdGeNurbCurve3d curve{{1, OdGeDoubleArray(count + 2), {}, {}}};
        std::iota(curve.knots.begin(), curve.knots.end(), 0.0);
        for (int index = 0; index < count; ++index) curve.controlPoints.push_back({1.0 * index, 1.0 * (index % 2), 0});
        spline->setNurbsData(curve);

        const OdGePoint3dArray points = Approximation(Save()).points.at(kDrawn);
        // With 6000 control points the upper bound leaves fewer drawn points than control points,
        // and the last one must still be the end of the curve.
        EXPECT_THAT(points.size(), AllOf(Ge(1000U), Le(4097U)));
        EXPECT_THAT(points.back(), IsNear(curve.controlPoints.back()));
    }
}

TEST_F(CurveTest, ASplineThatCannotBeDrawnKeepsItsControlPoints)
{
    const OdGePoint3dArray control{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    std::vector curves(4, Bezier(control));
    // Four different faults: a knot too few, knots that fall from 2 back to 0, two weights for
    // four points, and a negative degree.
    curves[0].knots.pop_back();
    curves[1].knots[2] = 2;
    curves[2].weights = {1, 1};
    curves[3].degree = -1;
    const auto spline = Add<OdDbSpline>();
    for (const OdGeNurbCurve3d& curve : curves) {
        spline->setNurbsData(curve);
        // The map must have this one entry, so no drawn point is written at all.
        EXPECT_THAT(Approximation(Save()).points, ElementsAre(testing::Pair(kControl, control)));
    }
}

TEST_F(CurveTest, EveryVertexHasANewHandleBelowTheSeedOfTheFile)
{
    AddSpline(Bezier({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}));
    const Bytes file = Save();
    const Approximation spline(file);
    EXPECT_EQ(spline.handles.size(), spline.points.at(kDrawn).size() + 4);
    // The seed of the drawing is read after the save and is still not above the new handles, so
    // the save has not used them up in the drawing. The seed in the file lies beyond them, which
    // keeps later handles from meeting them.
    EXPECT_GE(*spline.handles.begin(), OdUInt64{drawing->handseed()});
    EXPECT_LT(*spline.handles.rbegin(), SeedOf(FileImage::Of(file)));
}
