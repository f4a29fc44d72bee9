/*
 * Checks the block of the file that holds the summary dates, the summary texts and the preview
 * bitmap, both as bytes and as read back by TextsOf. The dates and texts take the first 248 bytes
 * and the preview the rest, so the tests slice at 248.
 */
#include "support/DrawingTest.h"

#include <ctime>

namespace {

class PreviewHost : public RecordingHost {
public:
    OdSmartPtr<OdGiRasterImage> CreatePreviewImage(OdDbDatabase* /*database*/, int width, int height) override
    {
        const auto image = OdGiRasterImageDesc::createObject(width, height, OdGiRasterImage::kMeter, 2835.9, 3780.2);
        image->setColorDepth(depth);
        // Two palette entries of four bytes, as many as one bit per pixel can choose from.
        if (depth <= 8) image->setPalette(8, "abcdefgh");
        image->fill(0x33);
        return image;
    }

    OdUInt32 depth = 1;
};

Bytes BitmapHeader(int depth)
{
    // The resolutions 2835.9 and 3780.2 of the image lose their fractions here.
    return Bytes().u32(40, 150, 100).u16(1, depth).u32(0, 0, 2835, 3780, 0, 0);
}

auto TextsOf(const OdDbDatabasePtr& drawing)
{
    const OdDbDatabaseSummaryInfo summary = oddbGetSummaryInfo(drawing.get()).value();
    return std::vector{summary.title.toAnsi(), summary.lastSavedBy.toAnsi(), summary.comments.toAnsi()};
}

} // namespace

using SummaryTest = DrawingTest;

TEST_F(SummaryTest, TheBlockHoldsTwoDatesAndThreeTextsOf31Bytes)
{
    const std::string title(31, 't'), comments(31, 'c');
    oddbPutSummaryInfo(drawing.get(), {{OdString(title + "too long"), L"J\u00F6rg", OdString(comments)}});
    OdDbDate noon;
    noon.setJulianFraction(2460000.5);
    drawing->setVariable("TDUCREATE", noon);

    const std::time_t before = std::time(nullptr);
    const Bytes file = Save();
    const Bytes block = FileImage::Of(file).information;
    // The block starts at byte 88, so the preview starts at 88 + 248 = 336. Half a day is 43200000
    // milliseconds.
    EXPECT_EQ(block.slice(0, 12), Bytes().u32(336, block.size() - 248, 12 * 3600 * 1000));
    EXPECT_NEAR(block.at<OdUInt32>(12), before, 60);
    EXPECT_EQ(block.slice(16, 232),
              Bytes().zeros(72).add(Padded(title, 32)).add(Padded("J\xF6rg", 32)).add(Padded(comments, 32)).zeros(64));
    EXPECT_THAT(TextsOf(Load(file)), ElementsAre(title, "J\xF6rg", comments));
}

TEST_F(SummaryTest, ADrawingWithoutASummaryGetsEmptyTexts)
{
    oddbPutSummaryInfo(drawing.get(), std::nullopt);
    const Bytes file = Save();
    EXPECT_EQ(file.slice(88 + 16, 232), Bytes().zeros(232));
    EXPECT_THAT(TextsOf(Load(file)), ElementsAre("", "", ""));
}

TEST_F(SummaryTest, ATextEndsAtItsFirstZeroOrWithItsField)
{
    const std::string full(32, 'f');
    FileImage file = EmptyFile();
    // The first and third texts fill their 32 bytes without a zero; the x bytes would show if
    // reading ran on past the third.
    file.information = Bytes().zeros(88).raw(full).add(Padded({"a\0b", 3}, 32)).raw(full).raw(std::string(64, 'x'));
    EXPECT_THAT(TextsOf(Load(file)), ElementsAre(full, "a", full));
}

TEST_F(SummaryTest, APreviewWithAPaletteIsStoredAsItComes)
{
    // Nothing below names this host: the test relies on its construction alone to put it in use.
    const PreviewHost monochrome;
    EXPECT_EQ(FileImage::Of(Save()).information.slice(248),
              BitmapHeader(1).raw("abcdefgh").raw(std::string(20 * 100, 0x33)));
}

TEST_F(SummaryTest, ATrueColourPreviewIsStoredWith256Colours)
{
    PreviewHost trueColour;
    for (const OdUInt32 depth : {24, 32}) {
        trueColour.depth = depth;
        const Bytes image = FileImage::Of(Save()).information.slice(248);
        ASSERT_EQ(image.size(), 40 + 1024 + 152 * 100);
        EXPECT_EQ(image.slice(0, 44), BitmapHeader(8).u32(0xFFFFFF));
        // A row is 150 pixels and two bytes of padding, so the last pixel is third from the end.
        const auto lastPixel = image.at<OdUInt8>(image.size() - 3);
        EXPECT_EQ(image.at<OdUInt32>(40 + 4 * lastPixel), 0x333333);
    }
}
