#include "entities/AnnotationFixture.h"

namespace {

using MTextTest = AnnotationFixture;
using RTextTest = AnnotationFixture;
using ArcTextTest = AnnotationFixture;

Bytes Mark(const char* text)
{
    return Bytes().u16(1000).text(text);
}

Bytes Integer(int key, int value)
{
    return Bytes().u16(1070, key, 1070, value);
}

Bytes Real(int key, double value)
{
    return Bytes().u16(1070, key, 1040).f64(value);
}

Bytes Columns(const Bytes& items)
{
    return Mark("ACAD_MTEXT_COLUMN_INFO_BEGIN").add(items).add(Mark("ACAD_MTEXT_COLUMN_INFO_END"));
}

Bytes DefinedHeight(double height)
{
    return Mark("ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").add(Real(46, height)).add(Mark("ACAD_MTEXT_DEFINED_HEIGHT_END"));
}

// A new multiline text with extended data of one application. The count includes the name of that.
Bytes WithItems(OdUInt64 handle, int count, const Bytes& items, const char* application = "ACAD")
{
    Bytes record = Bytes().u16(29, 0x80).u64(handle).u32(count).u16(1001).text(application).add(items);
    return record.f64(0, 0, 0, 1, 0, 0, 0.2, 0).u8(1, 1).zeros(16).u16(1).f64(1).u32(0, 1).text("Standard");
}

void SetColumns(OdDbMText& text, OdDbMText::ColumnType type)
{
    text.setColumnType(type);
    text.setColumnCount(3);
    text.setColumnFlowReversed(true);
    text.setColumnWidth(40);
    text.setColumnGutterWidth(5);
}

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
    const std::pair<OdGeVector3d, OdGeVector3d> cases[] = {
        {{0, 3, 4}, {0, 0.6, 0.8}}, {{0, 0x1p-50, 0}, {0, 1, 0}}, {{0, 1e-30, 0}, {1, 0, 0}}, {{}, {1, 0, 0}}};
    for (const auto& [given, unit] : cases) {
        text->setDirection(given);
        ExpectWritten(Bytes().entity(29, text->getDbHandle()).f64(0, 0, 0, unit.x, unit.y, unit.z));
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

    ExpectWritten(WithItems(text->getDbHandle(), 17, items));
    const auto read = Read<OdDbMText>(WithItems(0x100, 17, items));
    ExpectColumns(*read, OdDbMText::kStaticColumns);
    EXPECT_EQ(read->height(), 12);
    EXPECT_FALSE(read->xData());
}

TEST_F(MTextTest, DynamicColumnsHaveTheirHeightsUnlessThoseAreAutomatic)
{
    const auto text = Add<OdDbMText>();
    SetColumns(*text, OdDbMText::kDynamicColumns);
    for (const int column : {0, 1, 2}) text->setColumnHeight(column, 10 + column);
    Bytes items = Integer(75, 2).add(Integer(79, 0)).add(ColumnItems()).add(Integer(50, 3));
    items.u16(1040).f64(10).u16(1040).f64(11).u16(1040).f64(12);
    ExpectWritten(WithItems(text->getDbHandle(), 20, Columns(items)));
    const auto manual = First<OdDbMText>(RoundTrip());
    ExpectColumns(*manual, OdDbMText::kDynamicColumns);
    EXPECT_FALSE(manual->getColumnAutoHeight());
    EXPECT_THAT(manual->columnHeights(), ElementsAre(10, 11, 12));

    text->setColumnAutoHeight(true);
    ExpectWritten(WithItems(text->getDbHandle(), 15, Columns(Integer(75, 2).add(Integer(79, 1)).add(ColumnItems()))));
    const auto automatic = First<OdDbMText>(RoundTrip());
    ExpectColumns(*automatic, OdDbMText::kDynamicColumns);
    EXPECT_TRUE(automatic->getColumnAutoHeight());
}

TEST_F(MTextTest, ADefinedHeightIsWrittenWithoutColumnsTooUnlessItIsNextToNothing)
{
    const auto text = Add<OdDbMText>();
    text->setHeight(-2);
    ExpectWritten(WithItems(text->getDbHandle(), 5, DefinedHeight(-2)));
    text->setHeight(1e-11);
    ExpectWritten(Bytes().entity(29, text->getDbHandle()));
}

TEST_F(MTextTest, OtherExtendedDataAndColumnsDoNotCostEachOther)
{
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"SURVEY");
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

        EXPECT_EQ(OdResBuf::valuesOf(First<OdDbMText>(RoundTrip())->xData()), xdata);
        const auto read = EntityAt<OdDbMText>(copy->getModelSpaceId(), 1);
        EXPECT_EQ(OdResBuf::valuesOf(read->xData()), xdata);
        ExpectColumns(*read, OdDbMText::kStaticColumns);
        EXPECT_EQ(read->height(), 12);
        plain->erase();
        columned->erase();
    }
}

TEST_F(MTextTest, TheTextsOwnHeightReplacesOneLeftInItsExtendedData)
{
    const auto text = Add<OdDbMText>();
    text->setHeight(12);
    text->setXData(OdResBuf::newChain({{1001, L"acad"},
                                       {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"},
                                       {1070, OdInt64{46}},
                                       {1040, 99.0},
                                       {1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END"}}));
    ExpectWritten(WithItems(text->getDbHandle(), 5, DefinedHeight(12)));
}

TEST_F(MTextTest, TheItemsCountOnlyUnderTheExactNameOfTheApplication)
{
    const auto read = Read<OdDbMText>(WithItems(0x100, 5, DefinedHeight(12), "acad"));
    EXPECT_EQ(read->height(), 0);
    EXPECT_EQ(OdResBuf::valuesOf(read->xData()).size(), 5U);
}

TEST_F(MTextTest, UnknownColumnItemsArePassedAndAMissingOneEndsTheSearch)
{
    // The value of the unknown pair looks like the key of the count.
    const Bytes unknown = Integer(75, 1).add(Mark("new")).add(Integer(99, 76)).add(ColumnItems());
    ExpectColumns(*Read<OdDbMText>(WithItems(0x100, 16, Columns(unknown))), OdDbMText::kStaticColumns);

    const Bytes withoutFlow = Integer(75, 1).add(Integer(76, 3)).add(Real(48, 40));
    const auto read = Read<OdDbMText>(WithItems(0x100, 9, Columns(withoutFlow)));
    EXPECT_EQ(read->getColumnCount(), 3);
    EXPECT_EQ(read->getColumnWidth(), 0);
}

TEST_F(MTextTest, OnlyTheColumnHeightsThatAreThereAreTaken)
{
    const Bytes items = Integer(75, 2).add(Integer(79, 0)).add(ColumnItems()).add(Integer(50, 30000)).u16(1040).f64(10);
    EXPECT_THAT(Read<OdDbMText>(WithItems(0x100, 18, Columns(items)))->columnHeights(), ElementsAre(10));
}

TEST_F(RTextTest, AnRTextHasItsStyleBeforeItsContents)
{
    const auto text = Add<RText>();
    text->setNormal({0, 0, -1});
    text->setPoint({1, 2, 3});
    text->setRotAngle(OdaPI / 2);
    text->setHeight(4);
    text->setToExpression(true);
    text->setStringContents(L"$(date)");
    text->setTextStyle(AddTextStyle());
    const Bytes body = Bytes().f64(1, 2, 3, 90, 4).u32(1).u16(1).u32(0, 0, 1).text("Notes").text("$(date)");

    ExpectWritten(MirroredHead(43, text->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<RText>(MirroredHead(43, 0x100).add(body), version);
        EXPECT_EQ(read->normal(), text->normal());
        EXPECT_EQ(read->getPoint(), text->getPoint());
        EXPECT_EQ(read->getRotAngle(), OdaPI / 2);
        EXPECT_EQ(read->getHeight(), 4);
        EXPECT_TRUE(read->isStringExpression());
        EXPECT_FALSE(read->enabledMTextSequences());
        EXPECT_EQ(read->getStringContents(), L"$(date)");
        EXPECT_EQ(read->textStyleName(), L"Notes");
    }
}

TEST_F(RTextTest, SequencesWinOverAnExpression)
{
    const auto text = Add<RText>();
    const Bytes start = Bytes().entity(43, text->getDbHandle()).f64(0, 0, 0, 0, 0.2).u32(1);
    ExpectWritten(Bytes(start).u16(0).u32(0, 0, 0).text("Standard"));

    text->setToExpression(true);
    text->enableMTextSequences(true);
    ExpectWritten(Bytes(start).u16(2));
    const auto read = First<RText>(RoundTrip());
    EXPECT_TRUE(read->enabledMTextSequences());
    EXPECT_FALSE(read->isStringExpression());
}

TEST_F(ArcTextTest, AllIsWrittenAndAllButTheFontAndTheArcComesBack)
{
    const auto text = Add<OdDbArcAlignedText>();
    text->setNormal({0, 0, -1});
    text->setTextString(L"Bend");
    text->setFileName(L"plain");
    text->setBigFontFileName(L"big");
    text->setTextStyle(AddTextStyle());
    text->setCenter({1, 2, 3});
    text->setRadius(4);
    text->setXScale(5);
    text->setTextSize(6);
    text->setCharSpacing(7);
    text->setOffsetFromArc(8);
    text->setRightOffset(9);
    text->setLeftOffset(10);
    text->setStartAngle(OdaPI / 4);
    text->setEndAngle(OdaPI);
    text->reverseCharOrder(true);
    text->setTextDirection(2);
    text->setAlignment(4);
    text->setTextPosition(3);
    text->setFont({.typeface = L"Sans", .bold = true, .charset = 204, .pitchAndFamily = 34});
    text->setUnderlined(true);
    text->setArcId(Add<OdDbArc>()->objectId());
    Bytes body = Bytes().u32(1, 1, 1, 1).f64(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 45, 180).u16(1, 2, 4, 3);
    body.u16(1, 0, 1, 0, 34, 0).u32(256).u16(0).u32(0, 0).u64(text->arcId().getHandle());
    body.text("Notes").text("Bend").text("plain").text("big");

    ExpectWritten(MirroredHead(44, text->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<OdDbArcAlignedText>(MirroredHead(44, 0x100).add(body), version);
        EXPECT_EQ(read->normal(), text->normal());
        EXPECT_THAT((std::array{read->textStyleName(), read->textString(), read->fileName(), read->bigFontFileName()}),
                    ElementsAre(L"Notes", L"Bend", L"plain", L"big"));
        EXPECT_EQ(read->center(), text->center());
        EXPECT_THAT(
            (std::array{read->radius(), read->xScale(), read->textSize(), read->charSpacing(), read->offsetFromArc(),
                        read->rightOffset(), read->leftOffset(), read->startAngle(), read->endAngle()}),
            ElementsAre(4, 5, 6, 7, 8, 9, 10, OdaPI / 4, OdaPI));
        EXPECT_THAT((std::array{read->textDirection(), read->alignment(), read->textPosition()}), ElementsAre(2, 4, 3));
        EXPECT_TRUE(read->isReversedCharOrder());
        EXPECT_TRUE(read->isUnderlined());
        EXPECT_FALSE(read->wizardFlag());
        EXPECT_FALSE(read->font().bold);
        EXPECT_TRUE(read->arcId().isNull());
    }
}

TEST_F(ArcTextTest, AbsentStringsAndTheOtherSwitchesHaveTheirPlaces)
{
    const auto text = Add<OdDbArcAlignedText>();
    text->setBigFontFileName(L"big");
    text->setFont({.typeface = L"", .italic = true});
    text->setWizardFlag(true);
    Bytes record = Bytes().entity(44, text->getDbHandle()).u32(0, 0, 1, 1).f64(0, 0, 0, 1, 1, 0.2).zeros(48);
    ExpectWritten(record.u16(0, 1, 1, 1, 0, 1, 0, 0, 0, 1).u32(256).u16(1).zeros(16).text("Standard").text("big"));
    EXPECT_TRUE(First<OdDbArcAlignedText>(RoundTrip())->wizardFlag());
}

TEST_F(ArcTextTest, UnderliningAndTheWizardFlagAreOnOnlyForOne)
{
    const auto read = Read<OdDbArcAlignedText>(
        Bytes().entity(44, 0x100).zeros(112).u16(2, 1, 1, 1, 0, 0, 2, 0, 0, 0).u32(0).u16(2).zeros(16));
    EXPECT_TRUE(read->isReversedCharOrder());
    EXPECT_FALSE(read->isUnderlined());
    EXPECT_FALSE(read->wizardFlag());
}
