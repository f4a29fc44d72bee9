// Views, viewports and user coordinate systems. Their records are the same in every version.
#include "support/DrawingTest.h"

namespace {

using View = OdDbViewTableRecord;
using Viewport = OdDbViewportTableRecord;

// Mirrors the order in which a view's fields are written: height 2, width, centre 4, 5, direction
// 6, 7, 8, target 9, 10, 11, lens length 12, clip distances 13 and 14, then the twist. Apart from
// the centre, the fixed numbers are those that Aim sets, so the two must change together.
Bytes ViewBytes(const char* name, int flags, double width, int mode)
{
    return Bytes().u32(1).u16(flags).f64(2, width, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1.5).u16(mode).text(name);
}

// Byte offsets into the record that ViewportBytes builds, counted from its own start. The u32 and
// the u16 put the corners at 4 + 2 = 6, and eight doubles later the snap increments begin at 6 +
// 64 = 70. A field added or resized there shifts the offsets behind it.
constexpr std::size_t kCorners = 6, kSnapIncrements = 70, kTarget = 126, kHeight = 150, kViewMode = 210;

// The record expected for a viewport aimed by Aim and set up as in the writing test below. Instead
// of a width it holds the aspect ratio, 3 / 2 = 1.5, after the height.
Bytes ViewportBytes()
{
    Bytes record = Bytes().u32(1).u16(0).f64(0.1, 0.2, 0.7, 0.8, 14, 16, 21, 22, 23, 24, 25, 26, 6, 7, 8, 0, 0, 0);
    return record.f64(2, 1.5, 12, 13, 14, 45, 90).u16(0, 0, 8, 500, 0, 2, 1, 0, 1, 2).text("*Active");
}

void Aim(OdDbAbstractViewTableRecord& view)
{
    view.setHeight(2);
    view.setWidth(3);
    view.setCenterPoint({5, 6});
    view.setViewDirection({6, 7, 8});
    view.setTarget({9, 10, 11});
    view.setLensLength(12);
    view.setFrontClipDistance(13);
    view.setBackClipDistance(14);
}

// Leaves out the centre and the target, because views and viewports store these differently; each
// test compares them itself.
void ExpectAimed(const OdDbAbstractViewTableRecord& view)
{
    EXPECT_EQ(std::tuple(view.height(), view.width(), view.lensLength()), std::tuple(2, 3, 12));
    EXPECT_EQ(std::tuple(view.frontClipDistance(), view.backClipDistance()), std::tuple(13, 14));
    EXPECT_EQ(view.viewDirection(), (OdGeVector3d{6, 7, 8}));
}

// Lists the switches in the order of their bits in the mode word: 1, 2, 4, 8 and 0x10. The last is
// negated because bit 0x10 means that the front clip is not at the eye.
auto ModeOf(const OdDbAbstractViewTableRecord& view)
{
    return std::tuple(view.perspectiveEnabled(), view.frontClipEnabled(), view.backClipEnabled(), view.ucsFollowMode(),
                      !view.frontClipAtEye());
}

// Opened for writing, since tests also change the viewport through the pointer they get here.
OdSmartPtr<Viewport> ActiveOf(const OdDbDatabase& drawing)
{
    return IdNamed(drawing.getViewportTableId(), L"*Active").safeOpenObject<Viewport>(OdDb::kForWrite);
}

} // namespace

using ViewTest = DrawingTest;

TEST_F(ViewTest, AUcsTravelsWithItsFlagsAsTheyAre)
{
    const auto ucs = AddRecord<OdDbUCSTableRecord>(drawing->getUCSTableId(), L"Roof");
    ucs->setOrigin({1, 2, 3});
    // The axes are neither of unit length nor perpendicular, so the comparisons below would show
    // any normalising on the way.
    ucs->setXAxis({4, 5, 6});
    ucs->setYAxis({7, 8, 9});
    ucs->setResolved(true);
    const Bytes file = Save();
    // Flag 0x20 is the resolved mark, which is written here although the record isn't dependent.
    EXPECT_EQ(FileImage::Of(file).ucss,
              Counted({Bytes().u32(1).u16(0x20).f64(1, 2, 3, 4, 5, 6, 7, 8, 9).text("Roof")}));

    const auto copy = Load(file);
    const auto read = Named<OdDbUCSTableRecord>(copy->getUCSTableId(), L"Roof");
    EXPECT_EQ(std::tuple(read->origin(), read->xAxis(), read->yAxis()),
              std::tuple(ucs->origin(), ucs->xAxis(), ucs->yAxis()));
}

TEST_F(ViewTest, AViewTravelsWithItsTwistInRadians)
{
    const auto view = AddRecord<View>(drawing->getViewTableId(), L"Front");
    Aim(*view);
    // Replaces the centre 5, 6 from Aim with the 4, 5 that ViewBytes holds.
    view->setCenterPoint({4, 5});
    view->setViewTwist(1.5);
    view->setIsPaperspaceView(true);
    view->setPerspectiveEnabled(true);
    view->setBackClipEnabled(true);
    view->setFrontClipAtEye(false);
    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        // Flag 1 stands for paper space. Mode 0x15 is 1 + 4 + 0x10: perspective, back clip, and
        // front clip not at the eye. The twist stays 1.5, whereas a viewport's is converted to
        // degrees.
        EXPECT_EQ(FileImage::Of(file).views, Counted({ViewBytes("Front", 1, 3, 0x15)}));
        const auto copy = Load(file);
        const auto read = Named<View>(copy->getViewTableId(), L"Front");
        ExpectAimed(*read);
        EXPECT_EQ(std::tuple(read->centerPoint(), read->target(), read->viewTwist(), read->isPaperspaceView()),
                  std::tuple(view->centerPoint(), view->target(), 1.5, true));
    }
}

TEST_F(ViewTest, AViewTakesEveryModeAndItsHeightForAMissingWidth)
{
    FileImage file = EmptyFile();
    // One bit at a time, so that a bit read into the wrong switch makes two values of the tuple
    // differ.
    for (const int mode : {1, 2, 4, 8, 0x10}) {
        file.views = Counted({ViewBytes("V", 0, 1e-10, mode)});
        const auto copy = Load(file);
        const auto view = Named<View>(copy->getViewTableId(), L"V");
        EXPECT_EQ(ModeOf(*view), std::tuple(mode == 1, mode == 2, mode == 4, mode == 8, mode == 0x10));
        EXPECT_FALSE(view->isPaperspaceView());
        // A width of 1e-10 counts as missing, and the height of 2 takes its place.
        EXPECT_EQ(view->width(), 2);
    }
}

TEST_F(ViewTest, AViewportIsWrittenWithItsTargetInItsCentreAndItsAnglesInDegrees)
{
    const auto viewport = ActiveOf(*drawing);
    Aim(*viewport);
    viewport->setLowerLeftCorner({0.1, 0.2});
    viewport->setUpperRightCorner({0.7, 0.8});
    viewport->setSnapBase({21, 22});
    viewport->setSnapIncrements({23, 24});
    viewport->setGridIncrements({25, 26});
    viewport->setSnapAngle(OdaPI / 4);
    viewport->setViewTwist(OdaPI / 2);
    viewport->setUcsFollowMode(true);
    viewport->setCircleSides(500);
    viewport->setFastZoomsEnabled(false);
    viewport->setIconEnabled(false);
    viewport->setSnapEnabled(true);
    viewport->setIsometricSnapEnabled(true);
    viewport->setSnapPair(2);
    // The target is folded into the centre: 5 + 9 = 14 and 6 + 10 = 16, with zeros left in the
    // target's own place. The angles of a quarter and half of pi become 45 and 90.
    for (const int version : kWrittenVersions)
        EXPECT_EQ(FileImage::Of(Save(version)).viewports, Counted({ViewportBytes()}));

    viewport->setFastZoomsEnabled(true);
    viewport->setIconEnabled(true);
    viewport->setIconAtOrigin(false);
    viewport->setGridEnabled(true);
    viewport->setIsometricSnapEnabled(false);
    // Seven words are replaced, from the mode to the isometric snap, and the snap pair behind them
    // stays 2. The icon word has bit 1 for enabled and bit 2 for at the origin, so it goes from 2
    // to 1.
    EXPECT_EQ(FileImage::Of(Save()).viewports,
              Counted({ViewportBytes().patch(kViewMode, Bytes().u16(8, 500, 1, 1, 1, 1, 0))}));
}

TEST_F(ViewTest, AViewportIsReadInEveryVersionWithoutItsTarget)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const bool odd = version % 2 != 0;
        // A target other than zero, to show that reading drops it and leaves the centre at 14, 16.
        Bytes record = ViewportBytes().patch(kTarget, Bytes().f64(1, 2, 3));
        // Even versions get the mode bits that the base record lacks: 0x17 is 0x1F without 8. The
        // value 2 turns fast zooms on but leaves the snap off, so the two words are not read by
        // the same rule.
        if (!odd) record.patch(kViewMode, Bytes().u16(0x17, 500, 2, 1, 2, 1, 0));
        FileImage file = EmptyFile(version);
        file.viewports = Counted({record});
        const auto copy = Load(file);

        const auto read = ActiveOf(*copy);
        ExpectAimed(*read);
        const std::vector<OdGePoint2d> points{{0.1, 0.2}, {0.7, 0.8}, {14, 16}, {21, 22}, {23, 24}, {25, 26}};
        EXPECT_EQ((std::vector{read->lowerLeftCorner(), read->upperRightCorner(), read->centerPoint(), read->snapBase(),
                               read->snapIncrements(), read->gridIncrements()}),
                  points);
        EXPECT_EQ(read->target(), OdGePoint3d());
        EXPECT_EQ(std::tuple(read->snapAngle(), read->viewTwist(), read->circleSides(), read->snapPair()),
                  std::tuple(OdaPI / 4, OdaPI / 2, 500, 2));
        EXPECT_EQ(ModeOf(*read), std::tuple(!odd, !odd, !odd, odd, !odd));
        EXPECT_EQ(std::tuple(read->fastZoomsEnabled(), read->iconEnabled(), read->iconAtOrigin(), read->snapEnabled(),
                             read->gridEnabled(), read->isometricSnapEnabled(), read->isUcsSavedWithViewport()),
                  std::tuple(!odd, !odd, odd, odd, !odd, odd, false));
    }
}

TEST_F(ViewTest, AViewportStaysOnTheScreenAndTakesNoSnapIncrementOfZero)
{
    FileImage file = EmptyFile();
    // Corners are clamped to the range 0 to 1, so -0.2 becomes 0 and 1.5 becomes 1. A zero in one
    // snap increment resets both: 5, 0 is read as 1, 1.
    file.viewports = Counted(
        {ViewportBytes().patch(kCorners, Bytes().f64(-0.2, 0.5, 1.5, 0.75)).patch(kSnapIncrements, Bytes().f64(5, 0))});
    const auto copy = Load(file);
    EXPECT_EQ(ActiveOf(*copy)->lowerLeftCorner(), (OdGePoint2d{0, 0.5}));
    EXPECT_EQ(ActiveOf(*copy)->upperRightCorner(), (OdGePoint2d{1, 0.75}));
    EXPECT_EQ(ActiveOf(*copy)->snapIncrements(), (OdGePoint2d{1, 1}));
}

TEST_F(ViewTest, TheViewportsOfTheFileReplaceThatOfTheNewDrawing)
{
    FileImage file = EmptyFile();
    // Even a file without viewports removes the one that a new drawing starts with.
    EXPECT_THAT(NamesIn(Load(file)->getViewportTableId()), IsEmpty());
    // Both records share a name and both must survive, so reading can't look a viewport up by name
    // and overwrite it.
    file.viewports = Counted({ViewportBytes(), ViewportBytes()});
    EXPECT_THAT(NamesIn(Load(file)->getViewportTableId()), ElementsAre(L"*Active", L"*Active"));
}

TEST_F(ViewTest, AViewportOfHeightZeroBringsOnlyFiniteNumbers)
{
    ActiveOf(*drawing)->setHeight(0);
    // The 4 skips the count in front of the first record, and 16 bytes cover height and aspect
    // ratio. With a height of zero the ratio can't be computed by division, so 1 is written.
    EXPECT_EQ(FileImage::Of(Save()).viewports.slice(4 + kHeight, 16), Bytes().f64(0, 1));

    FileImage file = EmptyFile();
    for (const double aspectRatio : {kInfinity, kNan}) {
        file.viewports = Counted({ViewportBytes().patch(kHeight, Bytes().f64(0, aspectRatio))});
        const auto copy = Load(file);
        // Height times ratio would give NaN here, since zero times infinity is NaN too; the width
        // must come out as 0 instead.
        EXPECT_EQ(ActiveOf(*copy)->width(), 0);
    }
}
