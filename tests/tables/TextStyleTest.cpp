/*
 * Text styles are checked here in both directions, with most attention on how a font shares the
 * record with the font files. For writing, a test changes the styles of `drawing` and compares the
 * saved section byte for byte. For reading, it builds a single record, loads it in the wanted
 * version and examines the style that results. Several tests add styles without a name, for which
 * the save has to make one up.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbText.h>

namespace {

using Style = OdDbTextStyleTableRecord;

class TextStyleTest : public DrawingTest {
protected:
    // Opened for writing, as the tests change the style in place and then save `drawing`.
    OdSmartPtr<Style> Standard() { return drawing->getTextStyleStandardId().safeOpenObject<Style>(OdDb::kForWrite); }

    // The style "S" of a file with this one record.
    OdSmartPtr<Style> Read(const Bytes& record, int version = 14)
    {
        FileImage file = EmptyFile(version);
        // The record replaces the whole section, so it must name its style "S" to be found below.
        file.textStyles = Counted({record});
        m_copies.push_back(Load(file));
        return Named<Style>(m_copies.back()->getTextStyleTableId(), L"S");
    }

private:
    // Keeps every loaded database alive until the test ends, because `Read` hands out a style that
    // belongs to one of them.
    std::vector<OdDbDatabasePtr> m_copies;
};

// A style of plain sizes that announces a font file, up to its font flags.
Bytes PlainHead(bool named = true, bool hasBigFont = false, int generationFlags = 0)
{
    // In order: the mark for a name, the style flags, text size, width factor and slant, the
    // generation flags, the prior size, and the marks for the two font files. The font flags come
    // next, but only from version 9 on, so a record for an older version goes straight to its
    // texts.
    return Bytes().u32(named).u16(0).f64(0, 1, 0).u16(generationFlags).f64(0.2).u32(1, hasBigFont, 0);
}

} // namespace

TEST_F(TextStyleTest, AStyleIsWrittenWithItsSizesFlagsAndFiles)
{
    const auto style = Standard();
    style->setIsVertical(true);
    style->setIsBackwards(true);
    style->setTextSize(2);
    style->setXScale(3);
    style->setObliquingAngle(OdaPI / 4);
    style->setPriorSize(5);
    style->setFileName(L"C:\\X\\a.shx");
    style->setBigFontFileName(L"big.shx");
    // Style flag 4 is vertical and generation flag 2 is backwards. The angle of a quarter of pi is
    // written as 45 degrees.
    const Bytes head = Bytes().u32(1).u16(4).f64(2, 3, 45).u16(2).f64(5).u32(1, 1, 0, 0);
    for (const int version : kWrittenVersions) {
        // The save keeps the folders of the font file; it is the reader that drops them.
        EXPECT_EQ(FileImage::Of(Save(version)).textStyles,
                  Counted({Bytes(head).text("Standard").text("C:\\X\\a.shx").text("big.shx")}));
    }
}

TEST_F(TextStyleTest, AStyleIsReadInEveryVersionWithoutTheFoldersOfItsFiles)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        // Odd and even versions take opposite flags, so each flag is seen both set and clear: 1
        // and 4 give a shape file that is upside down, 4 and 2 a vertical style that is backwards.
        // A prior size of 0, used for the even versions, must be read as 0.2.
        const bool odd = version % 2 != 0;
        Bytes record = Bytes().u32(1).u16(odd ? 1 : 4).f64(2, 3, 45).u16(odd ? 4 : 2).f64(odd ? 5 : 0).u32(1, 1, 77);
        // The four zero bytes are the font flags, which versions before 9 do not have.
        record.zeros(version >= 9 ? 4 : 0).text("S").text("C:\\X\\txt.shx").text("D:/B/big.FSH");
        const auto style = Read(record, version);
        EXPECT_EQ(std::tuple(style->isShapeFile(), style->isVertical(), style->isUpsideDown(), style->isBackwards()),
                  std::tuple(odd, !odd, odd, !odd));
        EXPECT_EQ(std::tuple(style->textSize(), style->xScale(), style->obliquingAngle(), style->priorSize()),
                  std::tuple(2, 3, OdaPI / 4, odd ? 5 : 0.2));
        EXPECT_EQ(style->fileName(), L"txt.shx");
        // The big font loses its extension along with its folders, while the font file above keeps
        // "shx".
        EXPECT_EQ(style->bigFontFileName(), L"big");
    }
}

// A character that the code page lacks is written as an escape, whose backslash is no folder's.
TEST_F(TextStyleTest, TheFoldersOfAFontFileEndBeforeAnEscape)
{
    // An escape needs four hexadecimal digits after "U+". In the second path the first of the two
    // backslashes ends the folder and the other begins the escape. In the last one "00Ex" is no
    // such number, so the backslash is an ordinary separator and is dropped.
    for (const auto& [path, name] :
         {std::pair("\\U+00E9crit.ttf", L"\\U+00E9crit.ttf"), std::pair("C:\\X\\\\U+00E9crit.ttf", L"\\U+00E9crit.ttf"),
          std::pair("C:\\\\U+00C9\\txt.shx", L"txt.shx"), std::pair("C:\\U+00Ex.shx", L"U+00Ex.shx")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Read(PlainHead().u32(0).text("S").text(path))->fileName(), name);
    }
}

TEST_F(TextStyleTest, ATypefaceTakesThePlaceOfTheBigFont)
{
    const auto style = Standard();
    style->setFileName(L"a.ttf");
    style->setBigFontFileName(L"big.shx");
    // The typeface is expected where the big font would stand, with the mark for a big font still
    // set.
    const auto expectFont = [&](OdUInt32 flags, const std::string& typeface) {
        EXPECT_EQ(FileImage::Of(Save()).textStyles,
                  Counted({PlainHead(true, true).u32(flags).text("Standard").text("a.ttf").text(typeface)}));
    };
    // The flags add up from 0x10000000 for a typeface, 0x01000000 for bold, 0x86 shifted up by
    // eight bits and 0x22. Italic is 0x02000000, and a name that starts with "@" adds 0x00010000,
    // which gives the 0x12010000 further down.
    style->setFont({L"Serif", true, false, 0x86, 0x22});
    expectFont(0x11008622, "Serif");
    // Its field holds 31 bytes: the save cuts a longer one, and says so.
    style->setFont({L"@" + std::wstring(30, L'f'), false, true});
    expectFont(0x12010000, "@" + std::string(30, 'f'));
    style->setFont({L"@" + std::wstring(39, L'f'), false, true});
    expectFont(0x12010000, "@" + std::string(30, 'f'));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(style->getDbHandle(), eStringTooLong)));

    // Extended data hold over the style's own description, and have bold and italic the other way round.
    for (const auto& [bits, flags] : {std::pair(0x02000122, 0x11000122), std::pair(0x01000000, 0x12000000)}) {
        // In the first pair 0x02000000 means bold and becomes 0x01000000. The low bits 0x0122 pass
        // unchanged, and the mark of a typeface is added: 0x11000122.
        style->setXData(
            OdResBuf::newChain({{1001, OdString(L"ACAD")}, {1000, OdString(L"Sans")}, {1071, OdInt64{bits}}}));
        expectFont(flags, "Sans");
    }
}

TEST_F(TextStyleTest, ATypefaceIsAppliedOnlyToATrueTypeFile)
{
    const auto fontOf = [&](const char* file, OdUInt32 flags, const std::string& typeface) {
        const auto style = Read(PlainHead(true, true).u32(flags).text("S").text(file).text(typeface));
        // No case may leave a big font behind, not even the one with a shape font, whose second
        // text is dropped altogether.
        EXPECT_EQ(style->bigFontFileName(), L"");
        return style->font();
    };
    EXPECT_EQ(fontOf("a.ttf", 0x11018622, "@Serif"), (OdFontDescription{L"@Serif", true, false, 0x86, 0x22}));
    EXPECT_EQ(fontOf("a.TTC", 0x12000000, std::string(31, 'f')),
              (OdFontDescription{std::wstring(31, L'f'), false, true}));
    // A typeface of 31 bytes is accepted. One of 32 is not cut but replaced by ARIAL.
    EXPECT_EQ(fontOf("a.ttf", 0x10000000, std::string(32, 'f')), OdFontDescription{L"ARIAL"});
    // A zero byte ends a typeface, but not the bytes that its length announces.
    const std::string serif("Serif\0", 6);
    // Six bytes and 25 make 31, so the name is taken up to its zero byte. One more byte exceeds
    // the limit, although the visible name is the same.
    EXPECT_EQ(fontOf("a.ttf", 0x10000000, serif + std::string(25, 'f')), OdFontDescription{L"Serif"});
    EXPECT_EQ(fontOf("a.ttf", 0x10000000, serif + std::string(26, 'f')), OdFontDescription{L"ARIAL"});
    EXPECT_EQ(fontOf("a.shx", 0x11000000, "Serif"), OdFontDescription());
}

TEST_F(TextStyleTest, BeforeVersion9TheFontComesFromTheFileNameAndTheGenerationFlags)
{
    // 0x1004 combines bold, 0x1000, with upside down, 4. Italic is 0x2000. The typeface is the
    // file name without folder and extension.
    const auto bold = Read(PlainHead(true, false, 0x1004).text("S").text("C:\\Fonts\\Serif.ttf"), 8);
    EXPECT_EQ(bold->fileName(), L"Serif.ttf");
    EXPECT_EQ(bold->font(), (OdFontDescription{L"Serif", true, false}));
    EXPECT_TRUE(bold->isUpsideDown());
    EXPECT_EQ(Read(PlainHead(true, false, 0x2000).text("S").text("Sans.TTC"), 1)->font(),
              (OdFontDescription{L"Sans", false, true}));
}

TEST_F(TextStyleTest, StylesWithoutANameAreNumberedAnewInEveryFile)
{
    // The numbers start from 0 again with each save, so all versions give the same two names.
    for (int style = 0; style < 2; ++style) AddRecord<Style>(drawing->getTextStyleTableId(), L"");
    for (const int version : kWrittenVersions)
        EXPECT_THAT(NamesIn(LossyRoundTrip(version)->getTextStyleTableId()),
                    ElementsAre(L"Standard", L"SHAPE0", L"SHAPE1"));
}

// Not even one of the same font: the reader would make one style of the two.
TEST_F(TextStyleTest, AMadeUpNameIsNoneThatAStyleHasInAnyCase)
{
    const OdDbObjectId table = drawing->getTextStyleTableId();
    AddRecord<Style>(table, L"SHAPE0")->setFileName(L"pipes.shx");
    AddRecord<Style>(table, L"shape1")->setFileName(L"trees.shx");
    // SHAPE0 is taken, and so is SHAPE1, because "shape1" counts as the same name. The first free
    // one is SHAPE2.
    AddRecord<Style>(table, L"")->setFileName(L"TREES.SHX");
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = LossyRoundTrip(version);
        const OdDbObjectId copied = copy->getTextStyleTableId();
        EXPECT_THAT(NamesIn(copied), ElementsAre(L"Standard", L"SHAPE0", L"shape1", L"SHAPE2"));
        EXPECT_EQ(Named<Style>(copied, L"SHAPE0")->fileName(), L"pipes.shx");
        EXPECT_EQ(Named<Style>(copied, L"shape1")->fileName(), L"trees.shx");
        EXPECT_EQ(Named<Style>(copied, L"SHAPE2")->fileName(), L"TREES.SHX");
    }
}

TEST_F(TextStyleTest, ARecordWithoutANameIsTheStyleNamedLikeItsFontOrIsSteppedOver)
{
    FileImage file = EmptyFile();
    // Neither record has a name text; the font file follows the flags directly. No style is called
    // "unknown.shx", so that record is stepped over, but "standard" matches Standard regardless of
    // case and sets its font file.
    file.textStyles = Counted({PlainHead(false).u32(0).text("unknown.shx"), PlainHead(false).u32(0).text("standard")});
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(SteppedOver()));
    EXPECT_THAT(NamesIn(copy->getTextStyleTableId()), ElementsAre(L"Standard"));
    EXPECT_EQ(copy->getTextStyleStandardId().safeOpenObject<Style>()->fileName(), L"standard");
}

// What the rows of the table allow for these styles is all that a copy loses of them.
TEST_F(TextStyleTest, AFontKeepsWhatItsFileHasAPlaceForAndAStyleWithoutANameIsNamed)
{
    const OdDbObjectId table = drawing->getTextStyleTableId();
    const auto trueType = AddRecord<Style>(table, L"T");
    trueType->setFileName(L"sans.ttf");
    // A TrueType file leaves no place for a big font, so this name is lost in the copy.
    trueType->setBigFontFileName(L"big.shx");
    const auto shapes = AddRecord<Style>(table, L"");
    shapes->setIsShapeFile(true);
    shapes->setFileName(L"shapes.shx");
    shapes->setBigFontFileName(L"big.shx");
    // A typeface belongs only to a TrueType file, so a style with a shape file comes back with the
    // default font.
    shapes->setFont({L"Serif", true});
    AddEntity<OdDbText>(drawing->getModelSpaceId())->setTextStyle(shapes->objectId());
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        const OdDbObjectId copied = copy->getTextStyleTableId();
        EXPECT_EQ(Named<Style>(copied, L"T")->bigFontFileName(), L"");
        EXPECT_EQ(Named<Style>(copied, L"SHAPE0")->font(), OdFontDescription());
        EXPECT_EQ(Named<Style>(copied, L"SHAPE0")->bigFontFileName(), L"");
    }
}
