/*
 * Checks how texts and attribute definitions are written and read, and what replaces values that
 * cannot be used. Fill and ExpectFilled serve both classes, so that the differences lie in the
 * expected bytes. Sketch builds records for the reading tests, where a single field is varied at a
 * time. Where a height or style is missing, the tests show the order in which the style, the
 * drawing and a fixed value stand in.
 */
#include "entities/AnnotationHelpers.h"

namespace {

// Takes the base class, so an attribute definition can be filled too. Each value differs from its
// default, which makes a lost field show.
void Fill(OdDbText& text, OdDbObjectId style)
{
    text.setNormal({0, 0, -1});
    text.setThickness(0.5);
    text.setPosition({1, 2, 3});
    text.setHeight(4);
    text.setRotation(OdaPI / 2);
    text.setWidthFactor(0.8);
    text.setOblique(OdaPI / 8);
    text.mirrorInY(true);
    text.setHorizontalMode(2);
    text.setVerticalMode(3);
    text.setAlignmentPoint({5, 6, 7});
    text.setTextString(L"Hall");
    text.setTextStyle(style);
}

void ExpectFilled(const OdDbText& text)
{
    EXPECT_EQ(text.normal(), (OdGeVector3d{0, 0, -1}));
    EXPECT_EQ(text.thickness(), 0.5);
    EXPECT_EQ(text.position(), (OdGePoint3d{1, 2, 3}));
    EXPECT_EQ(text.height(), 4);
    EXPECT_EQ(text.rotation(), OdaPI / 2);
    EXPECT_EQ(text.widthFactor(), 0.8);
    EXPECT_EQ(text.oblique(), OdaPI / 8);
    EXPECT_FALSE(text.isMirroredInX());
    EXPECT_TRUE(text.isMirroredInY());
    EXPECT_EQ(text.horizontalMode(), 2);
    EXPECT_EQ(text.verticalMode(), 3);
    EXPECT_EQ(text.alignmentPoint(), (OdGePoint3d{5, 6, 7}));
    EXPECT_EQ(text.textString(), L"Hall");
    EXPECT_EQ(text.textStyleName(), L"Notes");
}

Bytes FilledHead(int type, OdUInt64 handle)
{
    // 0x48 announces the thickness and the normal, of which z alone is stored.
    return Bytes().u16(type, 0x48).u64(handle).f64(0.5).u8(0, 0, 1).f64(-1);
}

// A record without a text, in the plane whose normal is (0, 0, -1).
struct Sketch {
    OdGePoint3d position{1, 2, 3};
    double height = 1, oblique = 0;
    int attributeFlags = 0, generationFlags = 0, horizontalMode = 0, verticalMode = 0;
    OdGePoint3d alignment{4, 5, 6};
    std::string style{};

    // The 0 says that there is no string. A definition has three such marks, for its text, its
    // prompt and its tag, and then its flags and field length.
    Bytes Text() const { return Start(7).u32(0).add(Rest()); }
    Bytes Definition() const { return Start(11).u32(0, 0, 0).u16(attributeFlags, 0).add(Rest()); }

    Bytes Start(int type) const
    {
        return Bytes().u16(type, 0x40).u64(0x100).u8(0, 0, 1).f64(-1, position.x, position.y, position.z, height);
    }
    Bytes Rest() const
    {
        // The mark for the style stands here, but the name itself closes the record. The alignment
        // point is written even if both modes are 0.
        Bytes rest = Bytes().f64(0, 1, oblique).u32(!style.empty()).u16(generationFlags, horizontalMode, verticalMode);
        rest.f64(alignment.x, alignment.y, alignment.z);
        return style.empty() ? rest : rest.text(style);
    }
};

} // namespace

using TextTest = AnnotationFixture;

TEST_F(TextTest, ATextHasItsPositionInItsOwnPlaneAndItsAlignmentPointInTheWorld)
{
    const auto text = Add<OdDbText>();
    Fill(*text, AddTextStyle());
    // For the normal (0, 0, -1) the x axis of the plane points backwards, so (1, 2, 3) becomes
    // (-1, 2, -3). The alignment point 5, 6, 7 stays as it is. The angles are in degrees: pi / 8
    // is 22.5.
    Bytes body = Bytes().f64(-1, 2, -3, 4).u32(1).f64(90, 0.8, 22.5).u32(1).u16(4, 2, 3).f64(5, 6, 7);
    body.text("Hall").text("Notes");

    ExpectWritten(FilledHead(7, text->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        ExpectFilled(*Read<OdDbText>(FilledHead(7, 0x100).add(body), version));
    }
}

TEST_F(TextTest, AnAttributeDefinitionHasBothPointsInItsOwnPlane)
{
    const auto definition = Add<OdDbAttributeDefinition>();
    Fill(*definition, AddTextStyle());
    definition->setTag(L"ROOM");
    definition->setPrompt(L"Which room?");
    definition->setConstant(true);
    definition->setFieldLength(17);
    Bytes body = Bytes().f64(-1, 2, -3, 4).u32(1, 1, 1).u16(2, 17).f64(90, 0.8, 22.5).u32(1).u16(4, 2, 3);
    // Unlike that of a text, the alignment point is turned into the plane: (5, 6, 7) is stored as
    // (-5, 6, -7). The strings have the tag before the prompt, the reverse of their marks.
    body.f64(-5, 6, -7).text("Hall").text("ROOM").text("Which room?").text("Notes");

    ExpectWritten(FilledHead(11, definition->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<OdDbAttributeDefinition>(FilledHead(11, 0x100).add(body), version);
        ExpectFilled(*read);
        EXPECT_EQ(read->tag(), L"ROOM");
        EXPECT_EQ(read->prompt(), L"Which room?");
        EXPECT_EQ(read->fieldLength(), 17);
    }
}

TEST_F(TextTest, ThePromptIsAnnouncedBeforeTheTag)
{
    const auto definition = Add<OdDbAttributeDefinition>();
    definition->setTag(L"ROOM");
    // Only the third mark is set, although the tag is the second of the strings. A reader that
    // paired them in order would take ROOM for the prompt.
    Bytes record = Bytes().entity(11, definition->getDbHandle()).f64(0, 0, 0, 0.2).u32(0, 0, 1).u16(0, 0);
    ExpectWritten(record.f64(0, 1, 0).u32(1).zeros(30).text("ROOM").text("Standard"));

    const auto read = First<OdDbAttributeDefinition>(RoundTrip());
    EXPECT_EQ(read->tag(), L"ROOM");
    EXPECT_EQ(read->prompt(), L"");
}

TEST_F(TextTest, EachFlagHasItsOwnBit)
{
    for (const int bit : {1, 2, 4, 8}) {
        // The same bit goes into both fields. In the generation flags 2 and 4 alone have a
        // meaning, so 1 and 8 must mirror nothing.
        const auto read =
            Read<OdDbAttributeDefinition>(Sketch{.attributeFlags = bit, .generationFlags = bit}.Definition());
        EXPECT_THAT((std::array{read->isInvisible(), read->isConstant(), read->isVerifiable(), read->isPreset(),
                                read->isMirroredInX(), read->isMirroredInY()}),
                    ElementsAre(bit == 1, bit == 2, bit == 4, bit == 8, bit == 2, bit == 4));
    }
}

TEST_F(TextTest, OnlyATextIsWrittenWithAnotherHeightWhenItHasNone)
{
    const auto text = Add<OdDbText>();
    for (const double height : {0.0, -2.0, kNan}) {
        text->setHeight(height);
        ExpectWritten(Bytes().entity(7, text->getDbHandle()).f64(0, 0, 0, 0.18));
    }
    // ExpectWritten compares from the first entity on, so the text has to go before the definition
    // is checked.
    text->erase();
    const auto definition = Add<OdDbAttributeDefinition>();
    definition->setHeight(-2);
    ExpectWritten(Bytes().entity(11, definition->getDbHandle()).f64(0, 0, 0, -2));
}

TEST_F(TextTest, AHeightThatIsOfNoUseComesFromTheStyleOrElseFromTheDrawing)
{
    const double ofDrawing = drawing->get<double>("TEXTSIZE");
    const struct {
        double stored;
        const char* style;
        double expected;
    } cases[] = {{0, "Notes", 3},      {-1, "Notes", 3}, {kNan, "Notes", 3},         {kInfinity, "Notes", 3},
                 {1e-310, "Notes", 3}, {0, "", 7},       {0, "Standard", ofDrawing}, {1e-9, "Notes", 1e-9}};
    // A height of 0, a negative, infinite or denormal one such as 1e-310 gives way to the style's
    // 3, yet 1e-9 is kept. Without a name the first style counts, with its 7. Standard sets no
    // height, which leaves the drawing's.
    for (const auto& [stored, style, expected] : cases) {
        const Sketch sketch{.height = stored, .style = style};
        EXPECT_EQ(Read<OdDbText>(sketch.Text())->height(), expected) << stored << style;
        EXPECT_EQ(Read<OdDbText>(sketch.Definition())->height(), expected) << stored << style;
    }

    FileImage tinyStyle = FileWithStyles({Sketch{.height = 0}.Text()});
    // As a height of the style 1e-8 is too small, though a text may have 1e-9 itself. The result
    // is the fixed 0.18.
    tinyStyle.textStyles.patch(10, Bytes().f64(1e-8));
    EXPECT_EQ(First<OdDbText>(Load(tinyStyle))->height(), 0.18);
}

TEST_F(TextTest, WithNeitherAHeightNorAKnownStyleATextIsReadAndAnAttributeDefinitionIsNot)
{
    const Sketch sketch{.height = 0, .style = "Missing"};
    // The unknown style alone does no harm to either class, as the next test shows with a height
    // of 1. Together with a height of 0 it makes the definition fail.
    EXPECT_EQ(Read<OdDbText>(sketch.Text())->height(), drawing->get<double>("TEXTSIZE"));
    EXPECT_FALSE(TryLoad(FileWithStyles({sketch.Definition()})));
}

TEST_F(TextTest, AStyleIsFoundWithoutRegardToCaseAndNoNameMeansTheFirst)
{
    for (const auto& [stored, expected] : {std::pair{"NOTES", L"Notes"}, {"", L"First"}, {"Missing", L"Standard"}}) {
        EXPECT_EQ(Read<OdDbText>(Sketch{.style = stored}.Text())->textStyleName(), expected);
        EXPECT_EQ(Read<OdDbText>(Sketch{.style = stored}.Definition())->textStyleName(), expected);
    }
}

TEST_F(TextTest, ATextWhoseStyleIsGoneIsWrittenWithTheStandardStyle)
{
    const auto text = Add<OdDbText>();
    text->setTextStyle(AddTextStyle());
    text->textStyle().safeOpenObject(OdDb::kForWrite)->erase();
    ExpectWritten(
        Bytes().entity(7, text->getDbHandle()).f64(0, 0, 0, 0.2).u32(0).f64(0, 1, 0).u32(1).zeros(30).text("Standard"));
}

TEST_F(TextTest, WithoutAnAlignmentTheAlignmentPointIsThePosition)
{
    // With both modes 0 the stored 4, 5, 6 is passed over. A text takes the stored numbers of its
    // position as they stand, a definition takes them out of its plane. One mode other than 0 is
    // enough to make the stored point count.
    EXPECT_EQ(Read<OdDbText>(Sketch().Text())->alignmentPoint(), (OdGePoint3d{1, 2, 3}));
    EXPECT_EQ(Read<OdDbText>(Sketch().Definition())->alignmentPoint(), (OdGePoint3d{-1, 2, -3}));
    EXPECT_EQ(Read<OdDbText>(Sketch{.horizontalMode = 1}.Text())->alignmentPoint(), (OdGePoint3d{4, 5, 6}));
    EXPECT_EQ(Read<OdDbText>(Sketch{.verticalMode = 1}.Text())->alignmentPoint(), (OdGePoint3d{4, 5, 6}));
}

TEST_F(TextTest, ACoordinateThatIsNoNumberReadsAsZero)
{
    const auto text =
        Read<OdDbText>(Sketch{.position = {1, kNan, 3}, .horizontalMode = 1, .alignment = {kNan, 5, kNan}}.Text());
    // The NaN becomes 0 before the position leaves its plane, so x and z still change their sign.
    // The alignment point of a text is not turned.
    EXPECT_EQ(text->position(), (OdGePoint3d{-1, 0, -3}));
    EXPECT_EQ(text->alignmentPoint(), (OdGePoint3d{0, 5, 0}));
}

TEST_F(TextTest, AnObliquingAngleIsReducedAndOneThatIsRefusedIsIgnored)
{
    // 350 loses one full turn and 735 two, while 90 and -100 stay as they are. Infinity is refused
    // and leaves the angle at 0.
    const std::pair<double, double> cases[] = {{350, -10}, {90, 90}, {735, 15}, {-100, -100}, {kInfinity, 0}};
    for (const auto& [stored, degrees] : cases)
        EXPECT_NEAR(Read<OdDbText>(Sketch{.oblique = stored}.Text())->oblique(), degrees * OdaPI / 180, 1e-12);
}
