/*
 * Compares the bytes that simple entities are saved as with records spelled out by hand, and reads
 * files built by hand where the input is unusual. Extrude both changes an entity and returns the
 * head of its record, so it has to run before the drawing is saved; ShapeRecord writes a shape
 * without any entity behind it. Angles are radians in the drawing and degrees in the file.
 * Circles, arcs, traces and solids are stored in the plane of their normal, points, lines and
 * shapes in world coordinates.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbText.h>

namespace {

// Thickness 0.5 and the normal (1, 0, 0), in whose plane the world's (x, y, z) is (y, z, x).
template <class Entity> Bytes Extrude(Entity& entity, int type)
{
    entity.setThickness(0.5);
    entity.setNormal({1, 0, 0});
    // The thickness follows the handle. Each component of the normal then takes a byte, with its
    // value behind it when the byte is 1, so (1, 0, 0) becomes 1, 1.0, 0, 0.
    return Bytes().u16(type, 0x48).u64(entity.getDbHandle()).f64(0.5).u8(1).f64(1).u8(0, 0);
}

Bytes ShapeRecord(double oblique, const std::string& style)
{
    // The count in front of the shape number is 1 with a style and 0 without, and only a record
    // that counts 1 ends with a name.
    Bytes record = Bytes().entity(8, 0x100).f64(1, 2, 3, 4).u32(!style.empty()).u16(5).f64(0, 1, oblique);
    return style.empty() ? record : record.text(style);
}

} // namespace

using GeometryTest = DrawingTest;

TEST_F(GeometryTest, AnArcIsStoredInItsOwnPlaneAndInDegrees)
{
    const auto arc = Add<OdDbArc>();
    arc->setNormal({0, 0, -1});
    arc->setCenter({1, 2, 3});
    arc->setRadius(4);
    arc->setStartAngle(OdaPI / 2);
    arc->setEndAngle(OdaPI);
    // For the normal (0, 0, -1) the plane's x axis is the world's -x and its y axis stays, so the
    // centre (1, 2, 3) is written as (-1, 2, -3). The angles become 90 and 180 degrees.
    const Bytes record = Bytes().u16(4, 0x40).u64(arc->getDbHandle()).u8(0, 0, 1).f64(-1).f64(-1, 2, -3, 4, 90, 180);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, record.size()), record);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbArc>(copy->getModelSpaceId());
        EXPECT_EQ(read->center(), arc->center());
        EXPECT_EQ(read->normal(), arc->normal());
        EXPECT_EQ(read->startAngle(), OdaPI / 2);
        EXPECT_EQ(read->endAngle(), OdaPI);
    }
}

TEST_F(GeometryTest, ALineIsReadInEveryVersion)
{
    for (const int version : kReadVersions) {
        FileImage file = FileWith({Line(0x100)}, version);
        const auto copy = Load(file);
        EXPECT_EQ(versionRead, version);
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(GeometryTest, APointAndALineAreStoredInWorldCoordinatesWhateverTheirNormal)
{
    const auto point = Add<OdDbPoint>();
    point->setPosition({7, 8, 9});
    point->setEcsRotation(OdaPI / 4);
    const auto line = AddLine();
    // The position stays (7, 8, 9) and does not turn into (8, 9, 7), although Extrude has set the
    // normal (1, 0, 0).
    ExpectStoredAs(Extrude(*point, 1).f64(7, 8, 9, 45).add(Extrude(*line, 2)).f64(1, 2, 3, 4, 5, 6));
}

TEST_F(GeometryTest, ACircleATraceAndASolidAreStoredInTheirOwnPlane)
{
    const auto circle = Add<OdDbCircle>();
    circle->setCenter({1, 2, 3});
    circle->setRadius(4);
    const auto trace = Add<OdDbTrace>();
    const auto solid = Add<OdDbSolid>();
    for (unsigned corner = 0; corner < 4; ++corner) {
        trace->setPointAt(corner, {1, 10.0 + corner, 20.0 + corner});
        solid->setPointAt(corner, {2, 30.0 + corner, 40.0 + corner});
    }
    // Extrude sets the normal after the points, which keep their place in the world: corner 1 of
    // the trace, (1, 11, 21), is written as (11, 21, 1).
    Bytes records = Extrude(*circle, 3).f64(2, 3, 1, 4);
    records.add(Extrude(*trace, 5)).f64(10, 20, 1, 11, 21, 1, 12, 22, 1, 13, 23, 1);
    records.add(Extrude(*solid, 6)).f64(30, 40, 2, 31, 41, 2, 32, 42, 2, 33, 43, 2);
    ExpectStoredAs(records);
}

// A normal along an axis of the world only turns and mirrors the point into its plane: an infinite coordinate, or one
// that is no number, stays in its own place and leaves the others as they are.
TEST_F(GeometryTest, ACoordinateThatIsNoFiniteNumberStaysInItsPlaceInAPlaneAlongAnAxis)
{
    // A full matrix product would spoil the neighbours, because 0 times infinity is no number:
    // (infinity, 2, 3) would lose its 2 and 3 as well.
    const struct {
        OdGeVector3d normal;
        OdGePoint3d center;
    } cases[] = {
        {{0, 0, -1}, {kInfinity, 2, 3}},
        {{1, 0, 0}, {1, -kInfinity, 3}},
        {{0, -1, 0}, {1, 2, kInfinity}},
        {{1, 0, 0}, {kNan, 2, 3}},
    };
    // One circle for each case in a single drawing, so the index of an entity is also that of its
    // case.
    for (const auto& [normal, center] : cases) {
        const auto circle = Add<OdDbCircle>();
        circle->setNormal(normal);
        circle->setCenter(center);
    }
    for (const int version : kWrittenVersions) {
        const auto copy = Load(Save(version));
        for (std::size_t index = 0; index < std::size(cases); ++index) {
            const OdGePoint3d read = EntityAt<OdDbCircle>(copy->getModelSpaceId(), index)->center();
            const OdGePoint3d& center = cases[index].center;
            // NaN is unequal even to itself and needs a test of its own; infinities are equal when
            // their signs agree.
            const auto same = [](double one, double other) {
                return one == other || (std::isnan(one) && std::isnan(other));
            };
            EXPECT_TRUE(same(read.x, center.x) && same(read.y, center.y) && same(read.z, center.z))
                << "version " << version << ", case " << index << ": [" << read.x << ' ' << read.y << ' ' << read.z
                << ']';
        }
    }
}

TEST_F(GeometryTest, AFaceHasAnEmptyExtrusionAndABitForEachInvisibleEdge)
{
    const auto face = Add<OdDbFace>();
    for (unsigned corner = 0; corner < 4; ++corner)
        face->setVertexAt(corner, {10.0 + corner, 20.0 + corner, 30.0 + corner});
    face->makeEdgeInvisibleAt(1);
    face->makeEdgeInvisibleAt(3);
    Bytes record = Bytes().u16(17, 0x40).u64(face->getDbHandle()).u8(0, 0, 0);
    // Edges 1 and 3 set the bits 2 and 8, together 0xA.
    ExpectStoredAs(record.f64(10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33).u16(0xA));
}

TEST_F(GeometryTest, AFaceCoordinateThatIsNoNumberReadsAsZero)
{
    // The 48 zero bytes are the six coordinates of corners 1 and 2. Unlike in the centre of a
    // circle, NaN is replaced by 0 here.
    const auto copy = Load(FileWith({Bytes().entity(17, 0x100).f64(kNan, 2, 3).zeros(48).f64(4, kNan, kNan).u16(0)}));
    const auto face = EntityAt<OdDbFace>(copy->getModelSpaceId());
    EXPECT_EQ(face->getVertexAt(0), (OdGePoint3d{0, 2, 3}));
    EXPECT_EQ(face->getVertexAt(3), (OdGePoint3d{4, 0, 0}));
}

TEST_F(GeometryTest, AConstructionLineAndARayAreAPointAndADirection)
{
    const auto xline = Add<OdDbXline>();
    xline->setBasePoint({1, 2, 3});
    xline->setUnitDir({0, 0.6, 0.8});
    const auto ray = Add<OdDbRay>();
    ray->setBasePoint({4, 5, 6});
    ray->setUnitDir({-0.8, 0.6, 0});
    Bytes records = Bytes().entity(30, xline->getDbHandle()).f64(1, 2, 3, 0, 0.6, 0.8);
    ExpectStoredAs(records.entity(39, ray->getDbHandle()).f64(4, 5, 6, -0.8, 0.6, 0));
}

TEST_F(GeometryTest, AShapeNamesItsStyleAndHasItsNumberOnlyAfterVersion9)
{
    const auto style = AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"Symbols");
    const auto shape = Add<OdDbShape>();
    shape->setStyleId(style->objectId());
    shape->setPosition({1, 2, 3});
    shape->setSize(4);
    shape->setShapeNumber(130);
    shape->setRotation(OdaPI);
    shape->setWidthFactor(0.75);
    shape->setOblique(OdaPI / 8);
    for (const int version : kWrittenVersions) {
        // Extrude sets the same values again in each pass. The rest of the record is appended in
        // place, with the shape number left out up to version 9.
        Bytes record = Extrude(*shape, 8).f64(1, 2, 3, 4).u32(1);
        if (version > 9) record.u16(130);
        ExpectStoredAs(record.f64(180, 0.75, 22.5).text("Symbols"), version);
    }
}

TEST_F(GeometryTest, AShapeKeepsItsNamelessStyle)
{
    const auto style = AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"");
    style->setFileName(L"symbols.shx");
    Add<OdDbShape>()->setStyleId(style->objectId());

    const auto copy = LossyRoundTrip();
    const OdDbObjectId read = EntityAt<OdDbShape>(copy->getModelSpaceId())->styleId();
    // The name is empty, so the file name is what identifies the style.
    EXPECT_EQ(read.safeOpenObject<OdDbTextStyleTableRecord>()->fileName(), style->fileName());
}

TEST_F(GeometryTest, TheObliquingAngleOfAShapeIsReducedOrElseDropped)
{
    // Steps of 180 bring the angle above -90 and up to 90: 300 - 360 = -60, 100 - 180 = -80, 370 -
    // 360 = 10, and 90 stays.
    for (const auto& [stored, read] : {std::pair{300.0, -60.0}, {100, -80}, {90, 90}, {370, 10}, {kNan, 0}}) {
        const auto copy = Load(FileWith({ShapeRecord(stored, "STANDARD")}));
        EXPECT_NEAR(EntityAt<OdDbShape>(copy->getModelSpaceId())->oblique(), read * OdaPI / 180, 1e-12) << stored;
    }
}

TEST_F(GeometryTest, AShapeWithoutAStyleTakesTheFirstAndOneWithAnUnknownStyleFailsTheRead)
{
    const auto copy = Load(FileWith({ShapeRecord(0, "")}));
    EXPECT_EQ(EntityAt<OdDbShape>(copy->getModelSpaceId())->styleId(), copy->getTextStyleStandardId());
    EXPECT_FALSE(TryLoad(FileWith({ShapeRecord(0, "Unknown")})));
}
