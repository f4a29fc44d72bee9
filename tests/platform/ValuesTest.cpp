/*
 * Checks three kinds of values: text converted between wide characters and a code page, the
 * matrices that carry points between a normal's plane and the world, and the curves that a hatch
 * keeps of a loop. The first two tests run tables of cases through both directions of a
 * conversion, so that what one direction does the other must undo. The last adds hatches to the
 * fixture's drawing and then changes the loop they were given.
 */
#include "support/DrawingTest.h"

#include <WinApi.h>
#include <entities/OdDbHatch.h>

using ValuesTest = DrawingTest;

TEST_F(ValuesTest, ACharacterThatTheCodePageLacksTravelsAsAnEscape)
{
    const struct {
        unsigned codePage;
        const wchar_t* wide;
        const char* narrow;
    } cases[] = {
        {1252, L"\u00E4\u20AC\u8868", "\xE4\x80\\U+8868"},
        {1252, L"\U0001F600", "\\U+D83D\\U+DE00"},
        {1252, L"\\U+00E4 \\U+12 \\U+D83D", "\\U+00E4 \\U+12 \\U+D83D"}, // Text that only looks like one stays.
        {932, L"\u00E4\u8868", "\\U+00E4\x95\x5C"},
        {932, L"\u8868U+00E4", "\x95\x5CU+00E4"}, // The second byte of a character is no backslash.
    };
    for (const auto& [codePage, wide, narrow] : cases) {
        // Which escapes are decoded depends on the code page: "\U+00E4" stays text under 1252,
        // which has that character, but is read as it under 932, which lacks it. The page must
        // therefore be set before either conversion.
        SetACP(codePage);
        EXPECT_EQ(OdString(wide).toAnsi(), narrow);
        EXPECT_EQ(OdString(narrow), wide);
    }
}

TEST_F(ValuesTest, ThePlaneOfANormalFollowsTheArbitraryAxisRule)
{
    // The rule changes where x or y of the unit normal reaches 1/64.
    const auto tilted = [](double x) { return OdGeVector3d{x, 0, std::sqrt(1 - x * x)}; };
    // 1/64 is 0.015625, so 0.0156 lies just below the change, where the x axis is the world's y
    // axis crossed with the normal, and 0.0157 just above, where it is the world's z axis crossed
    // with it. {3, 4, 0} has the unit normal {0.6, 0.8, 0}, and z crossed with that gives {-0.8,
    // 0.6, 0}.
    const struct {
        OdGeVector3d normal, xAxis;
    } cases[] = {
        {{0, 0, 5}, {1, 0, 0}},
        {{0, 0, -1}, {-1, 0, 0}},
        {{0, 2, 0}, {-1, 0, 0}},
        {{3, 4, 0}, {-0.8, 0.6, 0}},
        {tilted(0.0156), {tilted(0.0156).z, 0, -0.0156}},
        {tilted(0.0157), {0, 1, 0}},
    };
    for (const auto& [normal, xAxis] : cases) {
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
        EXPECT_THAT(toWorld * OdGeVector3d::kXAxis, IsNear(xAxis));
        EXPECT_THAT(toWorld * OdGeVector3d::kYAxis, IsNear(normal.normal().crossProduct(xAxis)));
        const OdGePoint3d point{1, 2, 3};
        EXPECT_THAT(OdGeMatrix3d::worldToPlane(normal) * (toWorld * point), IsNear(point));
    }
    // A normal without length has no direction to derive axes from: the x axis must come out
    // unchanged, not as NaN.
    EXPECT_EQ(OdGeMatrix3d::planeToWorld({}) * OdGeVector3d::kXAxis, OdGeVector3d::kXAxis);
}

// A host may keep a reference into a loop that it gave a hatch, or give the same loop to two hatches.
TEST_F(ValuesTest, AHatchLoopKeepsItsCurvesWhateverIsDoneWithTheLoopItWasGiven)
{
    const OdGeEntity2d given = OdGeLineSeg2d{{0, 0}, {1, 0}}, later = OdGeLineSeg2d{{5, 5}, {6, 6}};
    const struct {
        const char* way;
        OdGeEntity2d& (*take)(OdDbHatchLoop& loop);
    } ways[] = {
        {"index", [](OdDbHatchLoop& loop) -> OdGeEntity2d& { return loop.edges[0]; }},
        {"iterator", [](OdDbHatchLoop& loop) -> OdGeEntity2d& { return *loop.edges.begin(); }},
    };
    for (const auto& [way, take] : ways) {
        OdDbHatchLoop loop{.edges = {given}};
        // The reference is taken before the loop is appended and written through only after both
        // appends, so a hatch that shared the loop's storage would show the later curve.
        OdGeEntity2d& edge = take(loop);
        const auto first = Add<OdDbHatch>();
        first->appendLoop(loop);
        const auto second = Add<OdDbHatch>();
        second->appendLoop(loop);
        edge = later;
        EXPECT_EQ(first->loops().at(0).edges[0], given) << way;
        EXPECT_EQ(second->loops().at(0).edges[0], given) << way;
        EXPECT_EQ(loop.edges[0], later) << way;
    }
}
