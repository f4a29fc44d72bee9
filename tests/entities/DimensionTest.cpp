/*
 * Checks that a dimension is written as a record of type 18 and that such a record gives the same
 * dimension back. Body puts the expected bytes together from the fields a kind uses, and
 * ExpectDimension holds a dimension against them in both directions. The kinds share one layout:
 * they differ in the type word and in which of their points goes into which slot. Further tests
 * feed in records with unknown kinds, unusual angles, missing styles or blocks and block names of
 * a bad length.
 */
#include "entities/AnnotationHelpers.h"

#include <entities/OdDbBlockReference.h>

namespace {

using testing::DoubleEq;

// The fifteen coordinates all differ, so points or axes that change places cannot go unnoticed.
constexpr OdGePoint3d kA{1, 2, 3}, kB{4, 5, 6}, kC{7, 8, 9}, kD{10, 11, 12}, kE{13, 14, 15};

// The body of a record whose text and block lie at the origin.
struct Body {
    int type = 32;
    OdGePoint3d a{}, b{}, c{}, d{}, e{};
    double leaderLength = 0, rotation = 0, oblique = 0;
    std::string block{}, style = "Standard", text = "<>";

    Bytes Record(OdUInt64 handle = 0x100) const
    {
        // The flags stand in the order text, block, style, but the strings at the end come as
        // block, style, text. An empty string has the flag 0 and no bytes at all, not even a
        // length.
        Bytes bytes = Bytes().entity(18, handle).u32(!text.empty(), !block.empty(), !style.empty());
        // The two empty slots are the positions of the text and of the block. Seven points of 24
        // bytes, six doubles and the type word make 218 bytes between the flags and the strings.
        for (const OdGePoint3d& point : {a, {}, {}, b, c, d, e}) bytes.f64(point.x, point.y, point.z);
        // The zeros are the horizontal rotation, the text rotation and the block rotation. Angles
        // are degrees in the record but radians in the dimension.
        bytes.f64(leaderLength, rotation, 0, oblique, 0, 0).u16(type);
        for (const std::string& string : {block, style, text}) {
            if (!string.empty()) bytes.text(string);
        }
        return bytes;
    }
};

class DimensionTest : public AnnotationFixture {
protected:
    // The body is what the dimension is written as, and gives a dimension of its class that is written the same.
    void ExpectDimension(OdDbDimension& dimension, const Body& body)
    {
        ExpectWritten(body.Record(dimension.getDbHandle()));
        const Bytes record = body.Record();
        EXPECT_EQ(Read<OdDbDimension>(record)->isA(), dimension.isA());
        // The class alone would not show a lost point or angle; writing the copy again to the same
        // bytes does.
        EXPECT_EQ(FirstRecords(Save(copy), record.size()), record);
        // Some tests pass several dimensions in turn, and each is expected at the start of the
        // records, so the one that is done must go.
        dimension.erase();
    }
};

} // namespace

TEST_F(DimensionTest, WhatAllKindsShareIsWrittenAndComesBack)
{
    const auto dimension = Add<OdDbRotatedDimension>();
    dimension->setNormal({0, 0, -1});
    dimension->setElevation(0.5);
    dimension->setDimLinePoint(kA);
    dimension->setXLine1Point(kB);
    dimension->setXLine2Point(kC);
    dimension->setTextPosition(kD);
    dimension->useSetTextPosition();
    dimension->setDimBlockPosition(kE);
    dimension->setRotation(OdaPI / 2);
    dimension->setHorizontalRotation(OdaPI);
    dimension->setOblique(OdaPI / 8);
    dimension->setTextRotation(OdaPI / 4);
    dimension->setDimBlockRotation(OdaPI / 16);
    dimension->setDimBlockId(AddBlock(*drawing, L"Picture"));
    dimension->setDimensionStyle(AddDimStyle());
    dimension->setDimensionText(L"<> clear");
    const auto record = [](OdUInt64 handle) {
        // The mask 0x44 announces the elevation (0x4) and the extrusion (0x40). Each extrusion
        // component has a flag byte, with a value only behind a 1, so (0, 0, -1) takes the bytes
        // 0, 0, 1 and a single double.
        Bytes bytes = Bytes().u16(18, 0x44).u64(handle).f64(0.5).u8(0, 0, 1).f64(-1).u32(1, 1, 1);
        // The points are stored as they were set, although the normal points down: they are not
        // converted to object coordinates.
        bytes.f64(1, 2, 3, 10, 11, 12, 13, 14, 15, 4, 5, 6, 7, 8, 9).zeros(48).f64(0, 90, 180, 22.5, 45, 11.25);
        // 160 is 128 for a text position that was set, 32 for a block of the dimension's own, and
        // kind 0 for a rotated one.
        return bytes.u16(160).text("Picture").text("Site").text("<> clear");
    };

    ExpectWritten(record(dimension->getDbHandle()));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        FileImage file = FileWithStyles({record(0x100)}, version);
        file.blocks = Counted({EmptyBlock("Picture")});
        const auto read = First<OdDbRotatedDimension>(Load(file));
        EXPECT_EQ(read->normal(), dimension->normal());
        EXPECT_EQ(read->elevation(), 0.5);
        EXPECT_THAT((std::array{read->dimLinePoint(), read->xLine1Point(), read->xLine2Point(), read->textPosition(),
                                read->dimBlockPosition()}),
                    ElementsAre(kA, kB, kC, kD, kE));
        EXPECT_FALSE(read->isUsingDefaultTextPosition());
        // The last two angles may differ in their last bits after the way through degrees; the
        // others must come back exactly.
        EXPECT_THAT((std::array{read->rotation(), read->oblique(), read->horizontalRotation(), read->textRotation(),
                                read->dimBlockRotation()}),
                    ElementsAre(OdaPI / 2, OdaPI / 8, OdaPI, DoubleEq(OdaPI / 4), DoubleEq(OdaPI / 16)));
        EXPECT_EQ(NameOf(read->dimBlockId()), L"Picture");
        EXPECT_EQ(NameOf(read->dimensionStyle()), L"Site");
        EXPECT_EQ(read->dimensionText(), L"<> clear");
    }
}

TEST_F(DimensionTest, AnAlignedDimensionIsKind1)
{
    const auto dimension = Add<OdDbAlignedDimension>();
    dimension->setDimLinePoint(kA);
    dimension->setXLine1Point(kB);
    dimension->setXLine2Point(kC);
    dimension->setOblique(OdaPI / 4);
    ExpectDimension(*dimension, {.type = 33, .a = kA, .b = kB, .c = kC, .oblique = 45});
}

TEST_F(DimensionTest, AngularDimensionsAreKinds2And5)
{
    const auto ofLines = Add<OdDb2LineAngularDimension>();
    ofLines->setXLine2End(kA);
    ofLines->setXLine1Start(kB);
    ofLines->setXLine1End(kC);
    ofLines->setXLine2Start(kD);
    ofLines->setArcPoint(kE);
    // The second line is split over the slots: its end goes into the first and its start into the
    // fourth, with the first line between them.
    ExpectDimension(*ofLines, {.type = 34, .a = kA, .b = kB, .c = kC, .d = kD, .e = kE});

    const auto ofPoints = Add<OdDb3PointAngularDimension>();
    ofPoints->setArcPoint(kA);
    ofPoints->setXLine1Point(kB);
    ofPoints->setXLine2Point(kC);
    ofPoints->setCenterPoint(kD);
    ExpectDimension(*ofPoints, {.type = 37, .a = kA, .b = kB, .c = kC, .d = kD});
}

TEST_F(DimensionTest, DiametersAndRadiiAreKinds3And4)
{
    const auto diameter = Add<OdDbDiametricDimension>();
    diameter->setFarChordPoint(kA);
    diameter->setChordPoint(kD);
    diameter->setLeaderLength(2.5);
    ExpectDimension(*diameter, {.type = 35, .a = kA, .d = kD, .leaderLength = 2.5});

    const auto radius = Add<OdDbRadialDimension>();
    radius->setCenter(kA);
    radius->setChordPoint(kD);
    radius->setLeaderLength(1.5);
    ExpectDimension(*radius, {.type = 36, .a = kA, .d = kD, .leaderLength = 1.5});
}

TEST_F(DimensionTest, AnOrdinateDimensionIsKind6WithABitForTheXAxis)
{
    // 102 is 64 for the x axis, 32 for the block and kind 6; 38 is the same without the 64.
    for (const int type : {38, 102}) {
        const auto dimension = Add<OdDbOrdinateDimension>();
        dimension->setOrigin(kA);
        dimension->setDefiningPoint(kB);
        dimension->setLeaderEndPoint(kC);
        dimension->setUsingXAxis(type == 102);
        ExpectDimension(*dimension, {.type = type, .a = kA, .b = kB, .c = kC});
    }
}

TEST_F(DimensionTest, ADimensionOfAnotherClassComesBackAsARotatedOneWithoutPoints)
{
    const auto dimension = Add<OdDbLinearDimension>();
    dimension->setDimLinePoint(kA);
    // The body has all points at the origin: the point set above is not written for this class.
    ExpectWritten(Body().Record(dimension->getDbHandle()));
    EXPECT_EQ(First<OdDbDimension>(LossyRoundTrip())->isA(), OdDbRotatedDimension::desc());
}

TEST_F(DimensionTest, AnUnknownKindIsReportedAndTheNextRecordIsRead)
{
    // The bits 8 and 16 are no part of the kind; those of the high byte are.
    copy = Load(FileWithStyles({Body{.type = 7, .block = "Later"}.Record(0x100), Body{.type = 0x101}.Record(0x101),
                                Body{.type = 0x19}.Record(0x102)}));
    // 0x101 has kind 1 in its low byte and is still refused, while 0x19 is 16 + 8 + 1 and reads as
    // aligned. A refused record must be consumed with its strings, or the next would be read from
    // the wrong place.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, eUnknownClass), ObjectError(0x101, eUnknownClass)));
    EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1U);
    EXPECT_EQ(First<OdDbAlignedDimension>(copy)->getDbHandle(), 0x102U);
}

TEST_F(DimensionTest, TheBareMeasurementIsNoTextOfItsOwn)
{
    // A dimension without text of its own is written with "<>", so the reader has to turn that
    // back into an empty text, just as when the flag is 0.
    for (const char* text : {"<>", ""})
        EXPECT_EQ(Read<OdDbDimension>(Body{.text = text}.Record())->dimensionText(), L"");
}

TEST_F(DimensionTest, AnObliquingAngleIsReducedAndOneThatIsRefusedIsIgnored)
{
    // 315 degrees is a full turn more than -45, hence -OdaPI / 4.
    EXPECT_EQ(Read<OdDbRotatedDimension>(Body{.oblique = 315}.Record())->oblique(), -OdaPI / 4);
    EXPECT_EQ(Read<OdDbAlignedDimension>(Body{.type = 1, .oblique = kNan}.Record())->oblique(), 0);
}

TEST_F(DimensionTest, NoStyleNameMeansTheFirstStyleAndAnUnknownOneTheStandard)
{
    EXPECT_EQ(NameOf(Read<OdDbDimension>(Body{.style = ""}.Record())->dimensionStyle()), L"First");
    EXPECT_EQ(NameOf(Read<OdDbDimension>(Body{.style = "Missing"}.Record())->dimensionStyle()), L"Standard");
}

TEST_F(DimensionTest, ABlockCountsAsTheDimensionsOwnUntilItIsInsertedTwice)
{
    const auto dimension = Add<OdDbRotatedDimension>();
    dimension->setDimBlockId(AddBlock(*drawing, L"Picture"));
    // After the first insertion the bit 32 is still set; the second one clears it and leaves the
    // bare kind 0.
    for (const int type : {32, 0}) {
        Add<OdDbBlockReference>()->setBlockTableRecord(dimension->dimBlockId());
        ExpectWritten(Body{.type = type, .block = "Picture"}.Record(dimension->getDbHandle()));
    }
}

TEST_F(DimensionTest, AnAnonymousBlockIsFoundByItsNameInTheFile)
{
    // In the drawing the first of them becomes *D0 or *D1, whatever it was called.
    FileImage file = FileWithStyles(
        {Body{.block = "*D1"}.Record(0x100), Body{.block = "*d7"}.Record(0x101), Body{.block = "*D0"}.Record(0x102)});
    const auto block = [](const char* name, double x) { return Bytes().u32(0x31).u16(1).f64(x).text(name); };
    file.blocks = Counted({block("*D7", 7), block("*D8", 8), block("*D1", 1)});
    copy = Load(file);
    const auto blockOf = [&](int index) {
        return EntityAt<OdDbDimension>(copy->getModelSpaceId(), index)->dimBlockId();
    };
    // The x of each origin tells which block was found. "*d7" finds "*D7", so case does not count.
    // No block of the file is called "*D0", so the last dimension gets none, even if a block bears
    // that name in the drawing.
    EXPECT_EQ(blockOf(0).safeOpenObject<OdDbBlockTableRecord>()->origin().x, 1);
    EXPECT_EQ(blockOf(1).safeOpenObject<OdDbBlockTableRecord>()->origin().x, 7);
    EXPECT_TRUE(blockOf(2).isNull());
}

TEST_F(DimensionTest, ADimensionWhoseBlockIsGoneIsLeftOutAndReported)
{
    const auto dimension = Add<OdDbRadialDimension>();
    dimension->setDimBlockId(AddBlock(*drawing, L"*D"));
    dimension->dimBlockId().safeOpenObject(OdDb::kForWrite)->erase();
    // This line comes after the dimension that is left out, and shows that the rest is still
    // written and read.
    Add<OdDbLine>();

    copy = LossyRoundTrip();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(dimension->getDbHandle(), eMissingReference)));
    EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1U);
    EXPECT_EQ(First<OdDbEntity>(copy)->isA(), OdDbLine::desc());
}

TEST_F(DimensionTest, ABlockNameOfNoOrTooManyBytesFailsTheRead)
{
    EXPECT_TRUE(TryLoad(FileWithStyles({Body{.block = std::string(255, 'B')}.Record()})));
    EXPECT_FALSE(TryLoad(FileWithStyles({Body{.block = std::string(256, 'B')}.Record()})));
    // Record leaves an empty name out, so this record is built by hand: only the block flag is
    // set, 218 zero bytes fill the fixed part, and the name has the length zero.
    EXPECT_FALSE(TryLoad(FileWithStyles({Bytes().entity(18, 0x100).u32(0, 1, 0).zeros(218).text("")})));
}
