/*
 * Builds one tolerance, compares the record it is saved as with bytes laid out by hand, then gives
 * those bytes to the reader at each version in kReadVersions.
 */
#include "entities/AnnotationHelpers.h"

using ToleranceTest = AnnotationFixture;

TEST_F(ToleranceTest, AToleranceHasItsScaledHeightAndTakesTheTextStyleOfItsDimensionStyle)
{
    const auto tolerance = Add<OdDbFcf>();
    tolerance->setLocation({1, 2, 3});
    tolerance->setOrientation({0, 0, -1}, {0, 1, 0});
    // The scale is folded into the height: 2.5 * 10 is stored as 25, and the entity read back has
    // 25 as its own dimtxt.
    tolerance->setDimtxt(2.5);
    tolerance->setDimscale(10);
    tolerance->setDimensionStyle(AddDimStyle());
    tolerance->setText(L"j%%v0.05\nA");
    const Bytes body = Bytes().f64(1, 2, 3, 0, 1, 0).u32(1).f64(25).u32(1).text("Site").text("j%%v0.05\nA");

    ExpectWritten(MirroredHead(32, tolerance->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<OdDbFcf>(MirroredHead(32, 0x100).add(body), version);
        EXPECT_EQ(read->location(), tolerance->location());
        EXPECT_EQ(read->normal(), tolerance->normal());
        EXPECT_EQ(read->direction(), tolerance->direction());
        EXPECT_EQ(read->dimtxt(), 25);
        EXPECT_EQ(read->text(), tolerance->text());
        EXPECT_EQ(NameOf(read->dimensionStyle()), L"Site");
        EXPECT_EQ(NameOf(read->dimtxsty()), L"Notes");
    }
}

TEST_F(ToleranceTest, AnUnknownStyleGivesTheStandardStyleAndNoTextStyle)
{
    // The 48 zero bytes are the six doubles of location and direction; "Missing" names no style of
    // the drawing.
    const auto read = Read<OdDbFcf>(Bytes().entity(32, 0x100).zeros(48).u32(1).f64(1).u32(0).text("Missing"));
    EXPECT_EQ(read->dimensionStyle(), copy->getDimStyleStandardId());
    EXPECT_TRUE(read->dimtxsty().isNull());
}
