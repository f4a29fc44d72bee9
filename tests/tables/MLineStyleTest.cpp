/*
 * Multiline styles are checked here on their way from the drawing's dictionary into file bytes and
 * back. The writing tests fill `drawing`, save it and search the result for records built by hand.
 * The reading tests put such records into the image of an empty file, load it and look at the
 * dictionary that comes out. Both sides share the two record builders, so a change to the record
 * layout has to be made there and in the expectations that spell a record out.
 */
#include "support/DrawingTest.h"

#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbMline.h>

namespace {

using Style = OdDbMlineStyle;

class MLineStyleTest : public DrawingTest {
protected:
    // The dictionary key and the name held by the style itself are set separately, and this keeps
    // the two equal.
    OdSmartPtr<Style> AddStyle(const OdString& name)
    {
        auto style = AddEntry<Style>(drawing->getMLStyleDictionaryId(), name);
        style->setName(name);
        return style;
    }
};

// Without description and elements.
Bytes PlainStyle(const std::string& name, int flags = 0)
{
    // The first 16-bit value is the number of the style, 0 here, so a saved style matches only if
    // its name sorts before "Standard". Angles are in degrees, and the element count after them is
    // 0.
    return Bytes().u32(1).u16(0, flags).u32(0).u16(256).f64(90, 90).u16(0).u32(1).text(name);
}

// Up to its three elements.
Bytes FullHead(const char* name)
{
    // The count of 3 is already in place, so a caller must append exactly three elements, each
    // made of a colour, a linetype index and an offset. The 1 before the fill colour announces the
    // description, which follows the name.
    return Bytes().u32(1).u16(0, 0).u32(1).u16(5).f64(45, 180).u16(3).u32(1).text(name).text("Brick");
}

} // namespace

TEST_F(MLineStyleTest, StylesAreNumberedInTheOrderOfTheirNames)
{
    const auto dashed = AddRecord<OdDbLinetypeTableRecord>(drawing->getLinetypeTableId(), L"Dashed");
    // The elements are added with the offsets -1, 2 and 0, but stand in the file as 2, 0 and -1.
    // Their colours 3, 1 and 2 show which is which.
    const auto style = AddStyle(L"Cavity");
    style->setDescription(L"Brick");
    style->setFillColor(OdCmColor(5));
    style->setStartAngle(OdaPI / 4);
    style->setEndAngle(OdaPI);
    style->addElement(-1, OdCmColor(3), drawing->getLinetypeByBlockId());
    style->addElement(2, OdCmColor(1), dashed->objectId());
    style->addElement(0, OdCmColor(2), drawing->getLinetypeContinuousId());
    // An entry that is no style must be neither written nor counted: the expected section has two
    // records.
    AddEntry<OdDbXrecord>(drawing->getMLStyleDictionaryId(), L"NoStyle");
    Add<OdDbMline>()->setStyle(style->objectId());
    // This multiline gets no style and has to come back with Standard.
    Add<OdDbMline>();

    // Index 1 is Dashed, 0 is Continuous and -2 is ByBlock. ByLayer is -1, as in both elements of
    // Standard below.
    const Bytes cavity = FullHead("Cavity").u16(1, 1).f64(2).u16(2, 0).f64(0).u16(3, -2).f64(-1);
    Bytes standard = Bytes().u32(1).u16(1, 0).u32(0).u16(256).f64(90, 90).u16(2).u32(1).text("Standard");
    standard.u16(256, -1).f64(0.5).u16(256, -1).f64(-0.5);
    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_TRUE(FileImage::Of(file).dimStyles.contains(Counted({cavity, standard}).u32(0, 0)));
        const auto copy = Load(file);
        const OdDbObjectId styles = copy->getMLStyleDictionaryId();
        EXPECT_EQ(EntityAt<OdDbMline>(copy->getModelSpaceId(), 0)->style(), IdNamed(styles, L"Cavity"));
        EXPECT_EQ(EntityAt<OdDbMline>(copy->getModelSpaceId(), 1)->style(), IdNamed(styles, L"Standard"));
    }
}

TEST_F(MLineStyleTest, AStyleOfTheFileReplacesTheDefinitionOfTheSameName)
{
    for (const int version : kReadVersionsFrom7) {
        SCOPED_TRACE(version);
        FileImage file = EmptyFile(version);
        // The name matches in spite of its case, and the entry keeps its own spelling, "Standard".
        file.mlineStyles = Counted({FullHead("STANDARD").u16(1, -1).f64(0).u16(2, 0).f64(0).u16(3, 99).f64(4)});
        const auto copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getMLStyleDictionaryId()), ElementsAre(L"Standard"));
        const auto style = Named<Style>(copy->getMLStyleDictionaryId(), L"Standard");
        EXPECT_EQ(std::tuple(style->description(), style->fillColor(), style->startAngle(), style->endAngle()),
                  std::tuple(OdString(L"Brick"), OdCmColor(5), OdaPI / 4, OdaPI));
        // The highest offset comes first, equal ones keep their order, and no linetype has the index 99: that element
        // takes ByBlock, as an element without a linetype is written.
        const OdArray<OdDbMlineElement> elements{{4, OdCmColor(3), copy->getLinetypeByBlockId()},
                                                 {0, OdCmColor(1), copy->getLinetypeByLayerId()},
                                                 {0, OdCmColor(2), copy->getLinetypeContinuousId()}};
        EXPECT_EQ(style->elements(), elements);
    }
}

TEST_F(MLineStyleTest, AnOffsetThatIsNoNumberReadsAs0AndKeepsItsPlace)
{
    FileImage file = EmptyFile();
    // NaN compares false with every number, so sorting by the raw offset would have no defined
    // order. Taken as 0, it stays ahead of -1 and -2.
    file.mlineStyles = Counted({FullHead("STANDARD").u16(1, -1).f64(kNan).u16(2, -1).f64(-1).u16(3, -1).f64(-2)});
    const auto copy = Load(file);
    const OdArray<OdDbMlineElement> elements{{0, OdCmColor(1), copy->getLinetypeByLayerId()},
                                             {-1, OdCmColor(2), copy->getLinetypeByLayerId()},
                                             {-2, OdCmColor(3), copy->getLinetypeByLayerId()}};
    EXPECT_EQ(Named<Style>(copy->getMLStyleDictionaryId(), L"Standard")->elements(), elements);
}

TEST_F(MLineStyleTest, AnElementWithoutALinetypeIsWrittenAsByBlock)
{
    AddStyle(L"Bare")->addElement(1, OdCmColor(4), {});
    Bytes bare = Bytes().u32(1).u16(0, 0).u32(0).u16(256).f64(90, 90).u16(1).u32(1).text("Bare");
    EXPECT_TRUE(Save().contains(bare.u16(4, -2).f64(1)));
}

TEST_F(MLineStyleTest, EachSwitchHasItsOwnBit)
{
    // The rows stand in the order of the bits, from 1 for `filled` to 128 for `endRoundCap`, so a
    // new row belongs at the end.
    const std::pair<const bool& (Style::*)() const, void (Style::*)(bool)> switches[] = {
        {&Style::filled, &Style::setFilled},
        {&Style::showMiters, &Style::setShowMiters},
        {&Style::startSquareCap, &Style::setStartSquareCap},
        {&Style::startInnerArcs, &Style::setStartInnerArcs},
        {&Style::startRoundCap, &Style::setStartRoundCap},
        {&Style::endSquareCap, &Style::setEndSquareCap},
        {&Style::endInnerArcs, &Style::setEndInnerArcs},
        {&Style::endRoundCap, &Style::setEndRoundCap},
    };
    const auto style = AddStyle(L"A");
    int bit = 1;
    for (const auto& [getter, setter] : switches) {
        std::invoke(setter, *style, true);
        const Bytes file = Save();
        EXPECT_TRUE(file.contains(PlainStyle("A", bit))) << bit;
        const auto copy = Load(file);
        EXPECT_TRUE(std::invoke(getter, *Named<Style>(copy->getMLStyleDictionaryId(), L"A"))) << bit;
        // Clearing the switch leaves one bit set in each round; otherwise the second file would
        // hold 3 instead of 2.
        std::invoke(setter, *style, false);
        bit *= 2;
    }
}

TEST_F(MLineStyleTest, NamesThatTheDrawingRefusesAreRepairedAndThoseOfExternalReferencesLeftOut)
{
    const std::string tooLong(40, 'x');
    FileImage file = EmptyFile();
    file.mlineStyles = Counted({PlainStyle("a b c"), PlainStyle("a_b c"), PlainStyle("a b_c"), PlainStyle("X|Wall"),
                                PlainStyle(tooLong), PlainStyle(tooLong + "y")});
    const auto copy = Load(file);
    // The first three names all become "a_b_c", so the later two get a digit. The long ones are
    // cut to the same 31 characters, and the second gives up its last one for the digit, which
    // keeps it within 31.
    EXPECT_THAT(NamesIn(copy->getMLStyleDictionaryId()),
                ElementsAre(L"a_b_c", L"a_b_c0", L"a_b_c1", L"Standard", std::wstring(30, L'x') + L"0",
                            std::wstring(31, L'x')));
    // The repaired name has to reach the style itself too, not just its key in the dictionary.
    EXPECT_EQ(Named<Style>(copy->getMLStyleDictionaryId(), L"a_b_c1")->name(), L"a_b_c1");
}
