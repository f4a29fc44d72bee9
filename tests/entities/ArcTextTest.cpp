/*
 * Checks the record of a text along an arc, field by field. Expected records are put together by
 * hand and either compared with what a save writes or handed to Read, so a field that is misplaced
 * in the same way on both sides is still noticed. References to the arc and single switches are
 * also followed through a whole round trip.
 */
#include "entities/AnnotationHelpers.h"

using ArcTextTest = AnnotationFixture;

TEST_F(ArcTextTest, AllIsWrittenAndAllButTheTypefaceAndTheCharacterSetComesBack)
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
    // The setters above use different numbers from 1 to 10, so two swapped fields would show. The
    // angles are written in degrees: a quarter of pi becomes 45 and pi becomes 180. The character
    // set 204 and the typeface "Sans" appear nowhere in the body, which is why the read gives 0
    // and an empty string for them.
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
        const OdFontDescription font = read->font();
        EXPECT_EQ(std::tuple(font.typeface, font.bold, font.italic, int{font.charset}, int{font.pitchAndFamily}),
                  std::tuple(OdString(), true, false, 0, 34));
    }
}

// The text comes before its arc in the file, or after it; a handle that no record of the file has names no arc.
TEST_F(ArcTextTest, TheTextFollowsItsArcWhereverTheArcIsRead)
{
    // The order of these three calls gives the indices 0, 1 and 2 that are used after the round
    // trip.
    const auto before = Add<OdDbArcAlignedText>();
    const auto arc = Add<OdDbArc>();
    const auto after = Add<OdDbArcAlignedText>();
    before->setArcId(arc->objectId());
    after->setArcId(arc->objectId());
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        const OdDbObjectIdArray read = EntitiesOf(copy->getModelSpaceId());
        EXPECT_EQ(read.at(0).safeOpenObject<OdDbArcAlignedText>()->arcId(), read.at(1));
        EXPECT_EQ(read.at(2).safeOpenObject<OdDbArcAlignedText>()->arcId(), read.at(1));
    }
    // The 112 zeros stand for the four switches of 4 bytes and the twelve numbers of 8 bytes that
    // begin the body. The handle 0x999 follows at the end.
    Bytes unknown = Bytes().entity(44, 0x100).zeros(112).u16(0, 0, 0, 0, 0, 0, 0, 0, 0, 0).u32(0).u16(0);
    EXPECT_TRUE(Read<OdDbArcAlignedText>(unknown.zeros(8).u64(0x999))->arcId().isNull());
}

TEST_F(ArcTextTest, AbsentStringsAndTheOtherSwitchesHaveTheirPlaces)
{
    const auto text = Add<OdDbArcAlignedText>();
    text->setBigFontFileName(L"big");
    text->setFont({.typeface = L"", .italic = true});
    text->setWizardFlag(true);
    // The two leading zeros mark the text and the file name as absent, and their strings are then
    // left out. The switches do not have the order of the strings, where the name of the style
    // comes first.
    Bytes record = Bytes().entity(44, text->getDbHandle()).u32(0, 0, 1, 1).f64(0, 0, 0, 1, 1, 0.2).zeros(48);
    ExpectWritten(record.u16(0, 1, 1, 1, 0, 1, 0, 0, 0, 1).u32(256).u16(1).zeros(16).text("Standard").text("big"));
    const auto read = First<OdDbArcAlignedText>(RoundTrip());
    EXPECT_TRUE(read->wizardFlag());
    EXPECT_TRUE(read->font().italic);
}

TEST_F(ArcTextTest, UnderliningAndTheWizardFlagAreOnOnlyForOne)
{
    const auto read = Read<OdDbArcAlignedText>(
        Bytes().entity(44, 0x100).zeros(112).u16(2, 1, 1, 1, 0, 0, 2, 0, 0, 0).u32(0).u16(2).zeros(16));
    EXPECT_TRUE(read->isReversedCharOrder());
    EXPECT_FALSE(read->isUnderlined());
    EXPECT_FALSE(read->wizardFlag());
}
