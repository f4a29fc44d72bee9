/*
 * Checks how a multiline text is stored and read back, with most of the cases on its columns and
 * its defined height. The record has no fields for those two; they travel as marked runs of items
 * in the extended data of the application ACAD, next to items that belong to others. A save
 * replaces runs left in the extended data by the text's own values, and a load takes the runs out
 * and turns them into properties. The helpers build such runs item by item, and the item count
 * that a test passes to WithItems must match them.
 */
#include "entities/AnnotationHelpers.h"

namespace {

// An item is a u16 type code and its value. This is one item, of type 1000 for a string.
Bytes Mark(const char* text)
{
    return Bytes().u16(1000).text(text);
}

// A key and its value are two separate items, so this adds 2 to the count. Both have type 1070,
// which means that only the position tells a key from a value.
Bytes Integer(int key, int value)
{
    return Bytes().u16(1070, key, 1070, value);
}

// Two items as well: the key stays an integer of type 1070, only the value is a double of type
// 1040.
Bytes Real(int key, double value)
{
    return Bytes().u16(1070, key, 1040).f64(value);
}

// Adds one mark at each end, so the run counts two items more than it is given.
Bytes Columns(const Bytes& items)
{
    return Mark("ACAD_MTEXT_COLUMN_INFO_BEGIN").add(items).add(Mark("ACAD_MTEXT_COLUMN_INFO_END"));
}

// Four items: two marks around the key 46 and its value.
Bytes DefinedHeight(double height)
{
    return Mark("ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").add(Real(46, height)).add(Mark("ACAD_MTEXT_DEFINED_HEIGHT_END"));
}

// A new multiline text with extended data of one application. The count includes the name of that.
Bytes WithItems(OdUInt64 handle, int count, const Bytes& items, const char* application = "ACAD")
{
    // The 0x80 in the head announces extended data, which stands between the handle and the body
    // of the text.
    Bytes record = Bytes().u16(29, 0x80).u64(handle).u32(count).u16(1001).text(application).add(items);
    // The body is that of a text with default values: direction x, height 0.2, no contents (flag
    // 0) and the style name Standard (flag 1).
    return record.f64(0, 0, 0, 1, 0, 0, 0.2, 0).u8(1, 1).zeros(16).u16(1).f64(1).u32(0, 1).text("Standard");
}

// Gives the values that ColumnItems stores and ExpectColumns looks for; the three must change
// together.
void SetColumns(OdDbMText& text, OdDbMText::ColumnType type)
{
    text.setColumnType(type);
    text.setColumnCount(3);
    text.setColumnFlowReversed(true);
    text.setColumnWidth(40);
    text.setColumnGutterWidth(5);
}

// Eight items, in the order in which they are written. The kind of columns under key 75, and for
// dynamic columns the automatic height under key 79, come before them and are added by the tests.
Bytes ColumnItems()
{
    return Integer(76, 3).add(Integer(78, 1)).add(Real(48, 40)).add(Real(49, 5));
}

void ExpectColumns(const OdDbMText& text, OdDbMText::ColumnType type)
{
    EXPECT_EQ(text.getColumnType(), type);
    EXPECT_EQ(text.getColumnCount(), 3);
    EXPECT_TRUE(text.getColumnFlowReversed());
    EXPECT_EQ(text.getColumnWidth(), 40);
    EXPECT_EQ(text.getColumnGutterWidth(), 5);
}

} // namespace

using MTextTest = AnnotationFixture;

TEST_F(MTextTest, AMultilineTextIsStoredInWorldCoordinates)
{
    const auto text = Add<OdDbMText>();
    text->setNormal({0, 0, -1});
    text->setLocation({1, 2, 3});
    text->setDirection({0, 1, 0});
    text->setTextHeight(4);
    text->setWidth(50);
    text->setAttachment(7);
    text->setFlowDirection(3);
    text->setLineSpacingStyle(2);
    text->setLineSpacingFactor(1.5);
    text->setContents(L"One\\PTwo");
    text->setTextStyle(AddTextStyle());
    // Direction and location stay in world coordinates although the normal points down. The two
    // u32 flags say that contents and a style name follow, in that order.
    Bytes body = Bytes().f64(1, 2, 3, 0, 1, 0, 4, 50).u8(7, 3).f64(0, 0).u16(2).f64(1.5).u32(1, 1);
    body.text("One\\PTwo").text("Notes");

    ExpectWritten(MirroredHead(29, text->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<OdDbMText>(MirroredHead(29, 0x100).add(body), version);
        EXPECT_EQ(read->normal(), text->normal());
        EXPECT_EQ(read->location(), text->location());
        EXPECT_EQ(read->direction(), text->direction());
        EXPECT_EQ(read->textHeight(), 4);
        EXPECT_EQ(read->width(), 50);
        EXPECT_EQ(read->attachment(), 7);
        EXPECT_EQ(read->flowDirection(), 3);
        EXPECT_EQ(read->lineSpacingStyle(), 2);
        EXPECT_EQ(read->lineSpacingFactor(), 1.5);
        EXPECT_EQ(read->contents(), text->contents());
        EXPECT_EQ(read->textStyleName(), L"Notes");
    }
}

TEST_F(MTextTest, TheDirectionBecomesAUnitVectorBothWays)
{
    const auto text = Add<OdDbMText>();
    // Lengths that must be divided out, among them a very short one: 2^-50 still gives y. A length
    // of 1e-30 counts as no direction, like the zero vector, and becomes x.
    const std::pair<OdGeVector3d, OdGeVector3d> cases[] = {
        {{0, 3, 4}, {0, 0.6, 0.8}}, {{0, 0x1p-50, 0}, {0, 1, 0}}, {{0, 1e-30, 0}, {1, 0, 0}}, {{}, {1, 0, 0}}};
    for (const auto& [given, unit] : cases) {
        text->setDirection(given);
        // Only the head, the location and the direction are compared; the rest of the record is
        // left open.
        ExpectWritten(Bytes().entity(29, text->getDbHandle()).f64(0, 0, 0, unit.x, unit.y, unit.z));
        // The 52 zero bytes complete the body behind the direction: 44 up to the line spacing
        // factor and 8 for two flags, so no string follows.
        const Bytes record = Bytes().entity(29, 0x100).f64(0, 0, 0, given.x, given.y, given.z).zeros(52);
        EXPECT_EQ(Read<OdDbMText>(record)->direction(), unit);
    }
}

TEST_F(MTextTest, StaticColumnsAndTheDefinedHeightTravelAsExtendedData)
{
    const auto text = Add<OdDbMText>();
    SetColumns(*text, OdDbMText::kStaticColumns);
    text->setHeight(12);
    const Bytes items = Columns(Integer(75, 1).add(ColumnItems())).add(DefinedHeight(12));

    // 17 items: the application name, 12 for the columns (two marks, two for the kind, eight from
    // ColumnItems) and 4 for the height.
    ExpectWritten(WithItems(text->getDbHandle(), 17, items));
    const auto read = Read<OdDbMText>(WithItems(0x100, 17, items));
    ExpectColumns(*read, OdDbMText::kStaticColumns);
    EXPECT_EQ(read->height(), 12);
    // Once both runs are taken out only the application name would be left, and that goes as well.
    EXPECT_FALSE(read->xData());
}

TEST_F(MTextTest, DynamicColumnsHaveTheirHeightsUnlessThoseAreAutomatic)
{
    const auto text = Add<OdDbMText>();
    SetColumns(*text, OdDbMText::kDynamicColumns);
    for (const int column : {0, 1, 2}) text->setColumnHeight(column, 10 + column);
    Bytes items = Integer(75, 2).add(Integer(79, 0)).add(ColumnItems()).add(Integer(50, 3));
    // Key 50 holds the number of heights, and the heights follow as bare doubles without keys.
    // That makes 20 items: 1 + 2 + 2 + 2 + 8 + 2 + 3.
    items.u16(1040).f64(10).u16(1040).f64(11).u16(1040).f64(12);
    ExpectWritten(WithItems(text->getDbHandle(), 20, Columns(items)));
    const auto manual = First<OdDbMText>(LossyRoundTrip());
    ExpectColumns(*manual, OdDbMText::kDynamicColumns);
    EXPECT_FALSE(manual->getColumnAutoHeight());
    EXPECT_THAT(manual->columnHeights(), ElementsAre(10, 11, 12));

    // The three heights are still set on the text, but the file must leave them out along with key
    // 50: 20 - 5 = 15 items.
    text->setColumnAutoHeight(true);
    ExpectWritten(WithItems(text->getDbHandle(), 15, Columns(Integer(75, 2).add(Integer(79, 1)).add(ColumnItems()))));
    const auto automatic = First<OdDbMText>(LossyRoundTrip());
    ExpectColumns(*automatic, OdDbMText::kDynamicColumns);
    EXPECT_TRUE(automatic->getColumnAutoHeight());
}

// A text from a proxy record may hold any of these.
TEST_F(MTextTest, OnlyTheColumnValuesThatItsKindOfColumnsUsesAreKept)
{
    // The texts stay in the drawing in this order, so the index below is also the kind: 0 none, 1
    // static, 2 dynamic.
    for (const auto type : {OdDbMText::kNoColumns, OdDbMText::kStaticColumns, OdDbMText::kDynamicColumns}) {
        const auto text = Add<OdDbMText>();
        SetColumns(*text, type);
        text->setColumnAutoHeight(true);
        text->setColumnHeight(0, 10);
        text->setThickness(2);
    }
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        const auto textAt = [&](int index) { return EntityAt<OdDbMText>(copy->getModelSpaceId(), index); };
        const auto none = textAt(0);
        EXPECT_EQ(std::tuple(none->getColumnCount(), none->getColumnWidth(), none->getColumnAutoHeight()),
                  std::tuple(0, 0.0, false));
        ExpectColumns(*textAt(1), OdDbMText::kStaticColumns);
        EXPECT_FALSE(textAt(1)->getColumnAutoHeight());
        ExpectColumns(*textAt(2), OdDbMText::kDynamicColumns);
        EXPECT_TRUE(textAt(2)->getColumnAutoHeight());
        for (const int index : {0, 1, 2}) {
            // Even the dynamic columns lose the height 10 here, because their height is automatic.
            EXPECT_THAT(textAt(index)->columnHeights(), IsEmpty());
            EXPECT_EQ(textAt(index)->thickness(), 0);
        }
    }
}

TEST_F(MTextTest, ADefinedHeightIsWrittenWithoutColumnsTooUnlessItIsNextToNothing)
{
    const auto text = Add<OdDbMText>();
    text->setHeight(-2);
    // A negative height is written too; what counts is how far it is from 0. With 1e-11 the record
    // has a plain head, without extended data.
    ExpectWritten(WithItems(text->getDbHandle(), 5, DefinedHeight(-2)));
    text->setHeight(1e-11);
    ExpectWritten(Bytes().entity(29, text->getDbHandle()));
}

TEST_F(MTextTest, OtherExtendedDataAndColumnsDoNotCostEachOther)
{
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"SURVEY");
    // The integer 75 equals the key for the kind of columns. Outside the marks it is an ordinary
    // value and must stay.
    const OdTypedValues own{{1001, L"ACAD"}, {1000, L"kept"}, {1070, OdInt64{75}}};
    const OdTypedValues foreign{{1001, L"SURVEY"}, {1040, 2.5}};
    OdTypedValues both = own;
    both.insert(both.end(), foreign.begin(), foreign.end());

    for (const OdTypedValues& xdata : {own, foreign, both}) {
        const auto plain = Add<OdDbMText>();
        const auto columned = Add<OdDbMText>();
        plain->setXData(OdResBuf::newChain(xdata));
        columned->setXData(OdResBuf::newChain(xdata));
        SetColumns(*columned, OdDbMText::kStaticColumns);
        columned->setHeight(12);

        // RoundTrip fills copy, which the lines below read from. The plain text comes first in it
        // and the one with columns second.
        EXPECT_EQ(OdResBuf::valuesOf(First<OdDbMText>(RoundTrip())->xData()), xdata);
        const auto read = EntityAt<OdDbMText>(copy->getModelSpaceId(), 1);
        EXPECT_EQ(OdResBuf::valuesOf(read->xData()), xdata);
        ExpectColumns(*read, OdDbMText::kStaticColumns);
        EXPECT_EQ(read->height(), 12);
        // Without this the texts of one pass would still come first in the next, and the indices 0
        // and 1 would find the wrong ones.
        plain->erase();
        columned->erase();
    }
}

TEST_F(MTextTest, TheTextsOwnHeightReplacesOneLeftInItsExtendedData)
{
    const auto text = Add<OdDbMText>();
    text->setHeight(12);
    // The name is in small letters, yet the save finds the run under it, drops the 99 and writes
    // 12 under ACAD. Reading is stricter and wants the exact name.
    text->setXData(OdResBuf::newChain({{1001, L"acad"},
                                       {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"},
                                       {1070, OdInt64{46}},
                                       {1040, 99.0},
                                       {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END"}}));
    ExpectWritten(WithItems(text->getDbHandle(), 5, DefinedHeight(12)));
}

TEST_F(MTextTest, ATextWithoutColumnsOrHeightDropsTheRunsLeftInItsExtendedData)
{
    const OdTypedValues runs{{1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN"},
                             {1070, OdInt64{75}},
                             {1070, OdInt64{1}},
                             {1070, OdInt64{76}},
                             {1070, OdInt64{3}},
                             {1000, L"ACAD_MTEXT_COLUMN_INFO_END"},
                             {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"},
                             {1070, OdInt64{46}},
                             {1040, 99.0},
                             {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END"}};
    const auto kept = Add<OdDbMText>();
    OdTypedValues xdata{{1001, L"ACAD"}, {1000, L"kept"}};
    xdata.insert(xdata.end(), runs.begin(), runs.end());
    kept->setXData(OdResBuf::newChain(xdata));
    const auto emptied = Add<OdDbMText>();
    // Takes out "kept", so that the second text has nothing but the application name and the runs.
    xdata.erase(xdata.begin() + 1);
    emptied->setXData(OdResBuf::newChain(xdata));

    // Of the first text the name and "kept" remain, 2 items. The second has a plain head, since a
    // name without items is not written. As its head follows directly, the whole record of the
    // first is compared too.
    ExpectWritten(WithItems(kept->getDbHandle(), 2, Mark("kept")).add(Bytes().entity(29, emptied->getDbHandle())));
    const auto copy = LossyRoundTrip();
    for (const OdDbObjectId id : EntitiesOf(copy->getModelSpaceId())) {
        const auto read = id.safeOpenObject<OdDbMText>();
        EXPECT_EQ(std::tuple(read->getColumnType(), read->getColumnCount(), read->height()),
                  std::tuple(OdDbMText::kNoColumns, 0, 0.0));
    }
    EXPECT_EQ(OdResBuf::valuesOf(First<OdDbMText>(copy)->xData()), (OdTypedValues{{1001, L"ACAD"}, {1000, L"kept"}}));
}

TEST_F(MTextTest, EveryColumnRunIsTakenOutAndOnlyTheTextsOwnColumnsCount)
{
    const Bytes three = Columns(Integer(75, 1).add(ColumnItems()));
    // Has only the kind and the count, 6 items with its marks. A reader that took this run would
    // find 9 columns instead of 3.
    const Bytes nine = Columns(Integer(75, 1).add(Integer(76, 9)));

    // Two runs that a file of another program left in the text's extended data.
    const auto text = Add<OdDbMText>();
    SetColumns(*text, OdDbMText::kStaticColumns);
    OdTypedValues xdata{{1001, L"ACAD"}};
    for (int run = 0; run < 2; ++run) {
        const OdTypedValues stale{{1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN"},
                                  {1070, OdInt64{75}},
                                  {1070, OdInt64{1}},
                                  {1070, OdInt64{76}},
                                  {1070, OdInt64{9}},
                                  {1000, L"ACAD_MTEXT_COLUMN_INFO_END"}};
        xdata.insert(xdata.end(), stale.begin(), stale.end());
    }
    text->setXData(OdResBuf::newChain(xdata));
    ExpectWritten(WithItems(text->getDbHandle(), 13, three));
    ExpectColumns(*First<OdDbMText>(LossyRoundTrip()), OdDbMText::kStaticColumns);

    // A file that carries two runs: the first one counts, and neither stays.
    const auto read = Read<OdDbMText>(WithItems(0x100, 19, Bytes(three).add(nine)));
    ExpectColumns(*read, OdDbMText::kStaticColumns);
    EXPECT_FALSE(read->xData());
}

TEST_F(MTextTest, TheItemsCountOnlyUnderTheExactNameOfTheApplication)
{
    // Under "acad" the run is ordinary extended data: the height stays 0 and all 5 items are kept,
    // the name included.
    const auto read = Read<OdDbMText>(WithItems(0x100, 5, DefinedHeight(12), "acad"));
    EXPECT_EQ(read->height(), 0);
    EXPECT_EQ(OdResBuf::valuesOf(read->xData()).size(), 5U);
    // The run stays in the text's extended data, until a save writes the text's own values in its place.
    drawing = copy;
    // The text's own height is 0, so the save removes the old run and puts nothing in its place,
    // which leaves no extended data.
    for (const int version : kWrittenVersions) EXPECT_FALSE(First<OdDbMText>(RoundTrip(version))->xData());
}

TEST_F(MTextTest, UnknownColumnItemsArePassedAndAMissingOneEndsTheSearch)
{
    // The value of the unknown pair looks like the key of the count.
    const Bytes unknown = Integer(75, 1).add(Mark("new")).add(Integer(99, 76)).add(ColumnItems());
    ExpectColumns(*Read<OdDbMText>(WithItems(0x100, 16, Columns(unknown))), OdDbMText::kStaticColumns);

    // Key 78 is missing between 76 and 48. The search for it runs to the end of the run, past the
    // width, so the width stays 0 although 40 is stored.
    const Bytes withoutFlow = Integer(75, 1).add(Integer(76, 3)).add(Real(48, 40));
    const auto read = Read<OdDbMText>(WithItems(0x100, 9, Columns(withoutFlow)));
    EXPECT_EQ(read->getColumnCount(), 3);
    EXPECT_EQ(read->getColumnWidth(), 0);
}

TEST_F(MTextTest, EachColumnTakesTheHeightThatIsThereAndAColumnWithoutOneHasNone)
{
    // As the writer gives them back: one height for each column, 0 where the file has none.
    const struct {
        int columns;
        Bytes heights;
        // How many items the heights add to the 15 that each case has in common: 2 for key 50 with
        // its number, 1 for each height.
        int items;
        std::vector<double> read;
    } cases[] = {
        {3, Integer(50, 30000).u16(1040).f64(10), 3, {10, 0, 0}},
        {2, {}, 0, {0, 0}},
        {2, Integer(50, 0), 2, {0, 0}},
        {1, Integer(50, 3).u16(1040).f64(10).u16(1040).f64(11).u16(1040).f64(12), 5, {10}},
        {-1, Integer(50, -1), 2, {}},
    };
    // The result follows the number of columns, not the number under key 50: 30000 announced
    // heights with only one present give 10, 0, 0 for three columns, and three heights for one
    // column give just the first. Negative numbers give an empty list.
    for (const auto& [columns, heights, items, read] : cases) {
        SCOPED_TRACE(columns);
        Bytes stored = Integer(75, 2).add(Integer(79, 0)).add(Integer(76, columns)).add(Integer(78, 1));
        stored.add(Real(48, 40)).add(Real(49, 5)).add(heights);
        EXPECT_THAT(Read<OdDbMText>(WithItems(0x100, 15 + items, Columns(stored)))->columnHeights(),
                    testing::ElementsAreArray(read));
    }
}
