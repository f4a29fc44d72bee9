/*
 * Checks how linetypes are written to a drawing file and read back, from the dash records to the
 * indexes by which entities and layers refer to them. Expected or hand-made records are built as
 * bytes from Head and PlainDashes, then either compared with the linetype section of a saved file
 * or put into a file image and loaded. Other tests build a drawing, save and load it, and look at
 * the copy. Shape dashes tie the linetype table to the text style table, so many tests check the
 * names and the order of the styles as well.
 */
#include "support/DrawingTest.h"

#include <QDateTime>

namespace {

using Linetype = OdDbLinetypeTableRecord;
using Style = OdDbTextStyleTableRecord;

class LinetypeTest : public DrawingTest {
protected:
    // Takes the dashes as they are, even more than a file can hold, since the limit is applied
    // only on saving. The record is returned so that a test can go on to set comments or scaling
    // on it.
    OdSmartPtr<Linetype> AddLinetype(const OdString& name, const OdArray<OdDbLinetypeDash>& dashes)
    {
        auto linetype = AddRecord<Linetype>(drawing->getLinetypeTableId(), name);
        linetype->setDashes(dashes);
        return linetype;
    }
};

// The part of a linetype's record that comes before its dashes. The defaults describe a linetype
// without comments or dashes at index 0, which is why Head{"Continuous"} alone is the whole record
// of that linetype.
struct Head {
    std::string name, comments;
    char alignment = 'A';
    int dashCount = 0;
    // Nothing ties this to the dashes, so a test must give the sum of their absolute lengths when
    // it expects a saved record: 0.5, -0.25 and 0 make 0.75.
    double length = 0;
    // Written as 16 bits, so a negative index stands for the top of the range: -1 becomes 0xFFFF
    // and -2 becomes 0xFFFE.
    int index = 0;

    Bytes In(int version) const
    {
        // The third field says whether comments follow the name. It must agree with the return
        // below, which adds the text only when there is one.
        Bytes head = Bytes().u32(1).u16(0).u32(!comments.empty()).u16(alignment, dashCount).f64(length).u32(0);
        // From version 10 on, 64 more bytes stand between the index and the name, which brings the
        // fixed part from 28 bytes to 92.
        head.u16(index).zeros(version >= 10 ? 64 : 0).text(name);
        return comments.empty() ? head : head.text(comments);
    }
};

// Gives dashes with neither text nor shape. Below version 10 a dash is its length alone; from
// version 10 on it also has a kind and a shape number of 0, five numbers of which the first, the
// scale, is 1, and two empty texts.
Bytes PlainDashes(int version, int count, double length)
{
    Bytes dashes;
    for (; count > 0; --count) {
        dashes.f64(length);
        if (version >= 10) dashes.u16(0, 0).f64(1, 0, 0, 0, 0).text("").text("");
    }
    return dashes;
}

} // namespace

TEST_F(LinetypeTest, DashesCarryTheirTextsAndShapesFromVersion10)
{
    const auto shapes = AddRecord<Style>(drawing->getTextStyleTableId(), L"");
    shapes->setIsShapeFile(true);
    shapes->setFileName(L"shapes.shx");
    // The text dash has a shape number, 9, and the shape dash has a text, "Unused". Neither
    // belongs to its kind, so the records below expect 0 and an empty text in their places.
    const auto gas = AddLinetype(L"Gas", {{.length = 0.5},
                                          {-0.25, drawing->getTextStyleStandardId(), 9, L"HW", 2, OdaPI / 2, {3, 4}},
                                          {0, shapes->objectId(), 131, L"Unused", 5, OdaPI, {6, 7}}});
    gas->setComments(L"Gas line");
    gas->setIsScaledToFit(true);

    for (const int version : kWrittenVersions) {
        Bytes record = Head{"Gas", "Gas line", 'S', 3, 0.75, 1}.In(version).add(PlainDashes(version, 1, 0.5));
        if (version >= 10) {
            // Kind 2 is a text dash, which names its style. The rotation is in degrees, so OdaPI /
            // 2 becomes 90, and the second offset, 4, is written twice.
            record.f64(-0.25).u16(2, 0).f64(2, 90, 3, 4, 4).text("Standard").text("HW");
            // Kind 4 is a shape dash: it names the file of its style, not the style, which has no
            // name here.
            record.f64(0).u16(4, 131).f64(5, 180, 6, 7, 7).text("shapes.shx").text("");
        } else {
            // Versions below 10 have no place for texts and shapes, so just the lengths of these
            // two dashes remain.
            record.f64(-0.25, 0);
        }
        EXPECT_EQ(FileImage::Of(Save(version)).linetypes, Counted({Head{"Continuous"}.In(version), record}));
    }
}

TEST_F(LinetypeTest, TheStylesOfDashesAreFoundOrMade)
{
    FileImage file = EmptyFile();
    // The length of 9.5 is deliberately not the sum of the dashes, 0.5 + 1 + 2 + 3 = 6.5. The
    // check of patternLength below thus shows that the file's value is taken as it stands.
    Bytes record = Head{"Gas", "Gas line", 'S', 4, 9.5, 1}.In(14);
    // The -1 differs from the 4 after it to show which of the two is read: the expected offset is
    // {3, 4}, so the last one counts. The shape number 9 is dropped from a text dash.
    record.f64(0.5).u16(2, 9).f64(2, 90, 3, -1, 4).text("STANDARD").text("HW");
    record.f64(-1).u16(2, 0).f64(1, 0, 0, 0, 0).text("Notes").text("N");
    record.f64(-2).u16(4, 131).f64(5, 0, 6, 7, 7).text("shapes.shx").text("Unused");
    // Differs from the file of the dash before only in case, so both dashes must share one style.
    record.f64(-3).u16(4, 132).f64(1, 0, 0, 0, 0).text("Shapes.shx").text("");
    file.linetypes = Counted({record});

    const auto copy = Load(file);
    // "STANDARD" finds the existing style whatever its case, "Notes" is made for the text dash,
    // and the two shape dashes together add only SHAPE0.
    EXPECT_THAT(NamesIn(copy->getTextStyleTableId()), ElementsAre(L"Standard", L"Notes", L"SHAPE0"));
    const auto gas = Named<Linetype>(copy->getLinetypeTableId(), L"Gas");
    EXPECT_EQ(gas->comments(), L"Gas line");
    EXPECT_EQ(gas->patternLength(), 9.5);
    const auto shapes = gas->dashes().at(2).shapeStyle.safeOpenObject<Style>();
    EXPECT_TRUE(shapes->isShapeFile());
    EXPECT_EQ(shapes->fileName(), L"SHAPES.SHX");
    const OdArray<OdDbLinetypeDash> expected{{0.5, copy->getTextStyleStandardId(), 0, L"HW", 2, OdaPI / 2, {3, 4}},
                                             {-1, IdNamed(copy->getTextStyleTableId(), L"Notes"), 0, L"N"},
                                             {-2, shapes->objectId(), 131, L"", 5, 0, {6, 7}},
                                             {-3, shapes->objectId(), 132}};
    EXPECT_EQ(gas->dashes(), expected);
}

// The linetypes are read before the styles, so a dash's shape file gets a style of its own until the style section
// names the one that the file means: the style of that shape file, or else the name that a save will give it.
TEST_F(LinetypeTest, AShapeDashKeepsTheStyleOfItsShapeFile)
{
    const OdDbObjectId styles = drawing->getTextStyleTableId();
    const auto pipes = AddRecord<Style>(styles, L"Pipes");
    pipes->setIsShapeFile(true);
    pipes->setFileName(L"pipes.shx");
    const auto trees = AddRecord<Style>(styles, L"");
    trees->setIsShapeFile(true);
    trees->setFileName(L"trees.shx");
    AddLinetype(L"Gas", {{0.5, pipes->objectId(), 131}, {-0.5, trees->objectId(), 132}});
    // Versions below 10 are left out because their dashes have no style to come back.
    for (const int version : {11, 14}) {
        const auto copy = LossyRoundTrip(version);
        EXPECT_THAT(NamesIn(copy->getTextStyleTableId()), ElementsAre(L"Standard", L"Pipes", L"SHAPE0"));
        const auto dashes = Named<Linetype>(copy->getLinetypeTableId(), L"Gas")->dashes();
        EXPECT_EQ(dashes.at(0).shapeStyle, IdNamed(copy->getTextStyleTableId(), L"Pipes"));
        EXPECT_EQ(dashes.at(1).shapeStyle, IdNamed(copy->getTextStyleTableId(), L"SHAPE0"));
    }

    FileImage file = EmptyFile();
    // No text style record names pipes.shx here, so the style made for the dash keeps its made-up
    // name, SHAPE0. Such a drawing must then survive a round trip of its own.
    Bytes record = Head{"Gas", "", 'A', 2, 1.5, 1}.In(14).add(PlainDashes(14, 1, 0.5));
    file.linetypes = Counted({record.f64(-1).u16(4, 131).f64(1, 0, 0, 0, 0).text("pipes.shx").text("")});
    const auto read = Load(file);
    EXPECT_THAT(NamesIn(read->getTextStyleTableId()), ElementsAre(L"Standard", L"SHAPE0"));
    drawing = read;
    RoundTrip();
}

// What the rows of the table allow for these styles is all that a copy loses of them: the styles that the dashes name
// are made first, and a shape file's dash takes the first style of its file.
TEST_F(LinetypeTest, TheStylesThatDashesNameComeFirst)
{
    const OdDbObjectId styles = drawing->getTextStyleTableId();
    AddRecord<Style>(styles, L"Plain");
    const auto notes = AddRecord<Style>(styles, L"Notes");
    for (const wchar_t* name : {L"Pipes", L"Other pipes"}) {
        const auto pipes = AddRecord<Style>(styles, name);
        pipes->setIsShapeFile(true);
        pipes->setFileName(L"pipes.shx");
    }
    AddLinetype(L"Gas", {{0.5, notes->objectId(), 0, L"N"}, {-0.5, IdNamed(styles, L"Other pipes"), 131}});
    for (const int version : {11, 14}) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        const OdDbObjectId copied = copy->getTextStyleTableId();
        // Notes and the style for pipes.shx are made while the linetypes are read. The first
        // record with that file, Pipes, gives its name to the latter, so Plain and Other pipes
        // come after them.
        EXPECT_THAT(NamesIn(copied), ElementsAre(L"Standard", L"Notes", L"Pipes", L"Plain", L"Other pipes"));
        // The dash had Other pipes, but the file holds only "pipes.shx" for it, which cannot tell
        // the two styles apart.
        EXPECT_EQ(Named<Linetype>(copy->getLinetypeTableId(), L"Gas")->dashes().at(1).shapeStyle,
                  IdNamed(copied, L"Pipes"));
    }
}

// A style that a text dash made has no file yet: a shape dash of a file without a name is not its.
TEST_F(LinetypeTest, AShapeDashOfNoFileTakesAShapeFileStyle)
{
    FileImage file = EmptyFile();
    Bytes record = Head{"Gas", "", 'A', 2, 2, 1}.In(14);
    record.f64(-1).u16(2, 0).f64(1, 0, 0, 0, 0).text("Notes").text("N");
    // The empty file name would equal the empty file of the style just made for "Notes" if names
    // alone were compared. The style must also be a shape file.
    file.linetypes = Counted({record.f64(1).u16(4, 131).f64(1, 0, 0, 0, 0).text("").text("")});
    const auto copy = Load(file);
    const auto dashes = Named<Linetype>(copy->getLinetypeTableId(), L"Gas")->dashes();
    EXPECT_EQ(dashes.at(0).shapeStyle, IdNamed(copy->getTextStyleTableId(), L"Notes"));
    EXPECT_NE(dashes.at(1).shapeStyle, dashes.at(0).shapeStyle);
    EXPECT_TRUE(dashes.at(1).shapeStyle.safeOpenObject<Style>()->isShapeFile());
}

// Flags that are negative are no unknown kind: their bits make the dash a text and a shape at once. The file can hold
// only one of the two, and the shape wins.
TEST_F(LinetypeTest, ADashThatIsATextAndAShapeTakesOnlyTheStyleOfItsShapeFile)
{
    const auto style = [](const char* name) {
        return Bytes().u32(1).u16(0).f64(0, 1, 0).u16(0).f64(0.2).u32(1, 0, 0, 0).text(name).text("txt");
    };
    FileImage file = EmptyFile();
    Bytes record = Head{"Gas", "", 'A', 2, 1.5, 1}.In(14).add(PlainDashes(14, 1, 0.5));
    // 0xFFFE is -2 in 16 bits: the bits for text, 2, and shape, 4, are both set. "Notes" therefore
    // counts as the name of a shape file, although a text style of that name follows in the style
    // section.
    file.linetypes = Counted({record.f64(-1).u16(0xFFFE, 131).f64(1, 0, 0, 0, 0).text("Notes").text("N")});
    file.textStyles = Counted({style("Standard"), style("Alpha"), style("Notes")});
    drawing = Load(file);

    // No style is made for the text, ahead of the section's own.
    EXPECT_THAT(NamesIn(drawing->getTextStyleTableId()), ElementsAre(L"Standard", L"SHAPE0", L"Alpha", L"Notes"));
    const OdDbLinetypeDash dash = Named<Linetype>(drawing->getLinetypeTableId(), L"Gas")->dashes().at(1);
    // The text and the shape number both stay in the dash; only the style has to be one or the
    // other.
    EXPECT_EQ(std::tuple(dash.text, dash.shapeNumber, NameOf(dash.shapeStyle)),
              std::tuple(OdString(L"N"), OdUInt16{131}, OdString(L"SHAPE0")));
    for (const int version : kWrittenVersions) RoundTrip(version);
}

// A style that is no shape file may have the font of a shape file and the name that would be made up for it.
TEST_F(LinetypeTest, TheStyleOfAShapeDashGetsANameThatNoOtherStyleHas)
{
    const OdDbObjectId styles = drawing->getTextStyleTableId();
    AddRecord<Style>(styles, L"SHAPE0")->setFileName(L"ltypeshp.shx");
    const auto shapes = AddRecord<Style>(styles, L"");
    shapes->setIsShapeFile(true);
    shapes->setFileName(L"ltypeshp.shx");
    AddLinetype(L"Gas", {{.length = 0.5}, {-0.5, shapes->objectId(), 131}});
    // Every style keeps its font, and the dash the style of its shape file.
    const auto expectStyles = [](const OdDbDatabasePtr& copy, const OdString& shapeFile) {
        const OdDbObjectId copied = copy->getTextStyleTableId();
        // The order is left open because it depends on the case: a style made for the dash may
        // come before those of the style section.
        EXPECT_THAT(NamesIn(copied), testing::UnorderedElementsAre(L"Standard", L"SHAPE0", L"SHAPE1"));
        EXPECT_EQ(Named<Style>(copied, L"SHAPE0")->fileName(), L"ltypeshp.shx");
        const auto dashes = Named<Linetype>(copy->getLinetypeTableId(), L"Gas")->dashes();
        const auto shape = dashes.at(1).shapeStyle.safeOpenObject<Style>();
        EXPECT_EQ(std::tuple(shape->getName(), shape->isShapeFile(), shape->fileName()),
                  std::tuple(OdString(L"SHAPE1"), true, shapeFile));
    };
    for (const int version : {11, 14}) {
        SCOPED_TRACE(version);
        const auto copy = LossyRoundTrip(version);
        expectStyles(copy, L"ltypeshp.shx");
        EXPECT_FALSE(Named<Style>(copy->getTextStyleTableId(), L"SHAPE0")->isShapeFile());
    }

    // Another writer may name no style of the shape file, or give the other style's name to that of the shape file
    // too, which makes one style of the two records.
    const auto style = [](OdUInt16 flags) {
        Bytes style = Bytes().u32(1).u16(flags).f64(0, 1, 0).u16(0).f64(0.2).u32(1, 0, 0, 0);
        return style.text("SHAPE0").text("ltypeshp.shx");
    };
    Bytes record = Head{"Gas", "", 'A', 2, 1, 1}.In(14).add(PlainDashes(14, 1, 0.5));
    record.f64(-0.5).u16(4, 131).f64(1, 0, 0, 0, 0).text("ltypeshp.shx").text("");
    for (const auto& records : {Counted({style(0)}), Counted({style(0), style(1)})}) {
        FileImage file = EmptyFile();
        file.linetypes = Counted({record});
        file.textStyles = records;
        // The shape file's style comes from the dash alone in both cases, so its file name is in
        // capitals, while SHAPE0 keeps the spelling of its own record.
        expectStyles(Load(file), L"LTYPESHP.SHX");
    }
}

// The pattern length is that of the dashes written, so that a copy saved again says the same.
TEST_F(LinetypeTest, OneDashIsWrittenAsNoneAndManyAreCutToTheLimitOfTheVersion)
{
    AddLinetype(L"One", {{.length = 2}});
    AddLinetype(L"Many", OdArray<OdDbLinetypeDash>(20, {.length = -1}))->setIsScaledToFit(true);
    for (const int v : kWrittenVersions) {
        // The 20 dashes of length -1 are cut to 16 or 11, and the pattern length with them: 16 or
        // 11, not 20.
        const int limit = v >= 10 ? 16 : 11;
        const Bytes linetypes =
            Counted({Head{"Continuous"}.In(v), Head{.name = "One", .index = 1}.In(v),
                     Head{"Many", "", 'S', limit, double(limit), 2}.In(v).add(PlainDashes(v, limit, -1))});
        EXPECT_EQ(FileImage::Of(Save(v)).linetypes, linetypes);
        const auto copy = RoundTrip(v);
        EXPECT_TRUE(Named<Linetype>(copy->getLinetypeTableId(), L"Many")->isScaledToFit());
        // A second save would differ if the first had written the length of all 20 dashes, or had
        // left a count of 1 for "One".
        EXPECT_EQ(FileImage::Of(Save(copy, v)).linetypes, linetypes);
    }
}

TEST_F(LinetypeTest, DashCountsAreBoundedInEveryVersion)
{
    for (const int v : kReadVersions) {
        SCOPED_TRACE(v);
        FileImage file = EmptyFile(v);
        // The first 16 dashes are 0.5 long and the last four 9, so a last dash of 0.5 shows that
        // the cut keeps the start of the list. The two linetypes after it must still be found.
        const Bytes dashes = PlainDashes(v, 16, 0.5).add(PlainDashes(v, 4, 9));
        file.linetypes = Counted({Head{"Many", "", 'A', 20, 8, 1}.In(v).add(dashes),
                                  Head{"One", "", 'A', 1, 2, 2}.In(v).add(PlainDashes(v, 1, 2)),
                                  Head{"Negative", "", 'A', -3, 0, 3}.In(v)});
        const auto copy = Load(file);
        const auto named = [&](const wchar_t* name) { return Named<Linetype>(copy->getLinetypeTableId(), name); };
        ASSERT_EQ(named(L"Many")->dashes().size(), v >= 10 ? 16U : 11U);
        EXPECT_EQ(named(L"Many")->dashes().back().length, 0.5);
        EXPECT_THAT(named(L"One")->dashes(), IsEmpty());
        // The file says 2, but a single dash is dropped on reading and its length goes with it.
        EXPECT_EQ(named(L"One")->patternLength(), 0);
        EXPECT_THAT(named(L"Negative")->dashes(), IsEmpty());
    }
}

TEST_F(LinetypeTest, ALinetypeWithADashOfUnknownKindIsSteppedOver)
{
    FileImage file = EmptyFile();
    // Kind 5 has the shape bit, 4, together with 1, which no known kind has. The whole linetype is
    // left out, not just this dash, and the next one is still read.
    const Bytes oddDash = Bytes().f64(1).u16(5, 0).f64(1, 0, 0, 0, 0).text("Style").text("Text");
    file.linetypes =
        Counted({Head{"Odd", "", 'A', 2}.In(14).add(oddDash).add(PlainDashes(14, 1, 1)), Head{"Good"}.In(14)});
    EXPECT_THAT(NamesIn(Load(file)->getLinetypeTableId()), ElementsAre(L"ByBlock", L"ByLayer", L"Continuous", L"Good"));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(SteppedOver()));
}

TEST_F(LinetypeTest, LinetypesWithoutAUsableNameGetTheDateAndARunningNumber)
{
    // The quotes keep the letters of the prefix from being taken as parts of the date format.
    const auto today = [] { return QDateTime::currentDateTimeUtc().toString("'AUDIT_I_'yyyy_M_d-").toStdWString(); };
    FileImage file = EmptyFile();
    // The 92 zero bytes are the fixed part of a version 14 record with no name after it. The other
    // name is unusable for its 256 characters, but the rest of that record must be kept.
    file.linetypes = Counted({Bytes().zeros(92), Head{std::string(256, 'x'), "Kept"}.In(14)});
    const std::wstring before = today();
    const auto copy = Load(file);

    const std::vector<std::wstring> names = NamesIn(copy->getLinetypeTableId());
    ASSERT_EQ(names.size(), 5U);
    const auto numberOf = [](const std::wstring& name) { return std::stoi(name.substr(name.find(L'-') + 1)); };
    // Midnight may pass between taking the date and loading, so the date after the load is
    // accepted too.
    EXPECT_TRUE(names[3].starts_with(before) || names[3].starts_with(today()));
    EXPECT_EQ(numberOf(names[4]), numberOf(names[3]) + 1);
    EXPECT_EQ(Named<Linetype>(copy->getLinetypeTableId(), names[4])->comments(), L"Kept");
}

TEST_F(LinetypeTest, LinetypesBeyond32767GoOnBelowByBlockInEveryVersion)
{
    // "Continuous" has the index 0; "ByLayer" and "ByBlock" take none.
    for (int index = 1; index <= 32768; ++index) AddLinetype(std::to_wstring(index), {});
    const OdDbObjectId last = IdNamed(drawing->getLinetypeTableId(), L"32768");
    const auto line = AddLine();
    line->setLinetype(last);
    AddLine()->setLinetype(drawing->getLinetypeByBlockId());
    AddLayer(L"Walls")->setLinetypeObjectId(last);

    // Version 14 has the room in its entities, but not in the linetype's record.
    EXPECT_EQ(FirstRecords(Save(14), 16), Bytes().u16(2, 2).u32(-32768).u64(line->getDbHandle()));
    const Bytes file = Save(11);
    EXPECT_EQ(FirstRecords(file, 14), Bytes().u16(2, 2, 0x8000).u64(line->getDbHandle()));

    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kTooManyEntries));
    EXPECT_EQ(NameOf(EntityAt<OdDbLine>(copy->getModelSpaceId(), 0)->linetypeId()), L"32768");
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->linetypeId(), copy->getLinetypeByBlockId());
    EXPECT_EQ(NameOf(Named<OdDbLayerTableRecord>(copy->getLayerTableId(), L"Walls")->linetypeObjectId()), L"32768");
}

TEST_F(LinetypeTest, LinetypesBeyondTheLast16BitIndexStandAsByLayer)
{
    // Index 65533, or 0xFFFD, is the last one free, since 0xFFFE is ByBlock and 0xFFFF is ByLayer.
    // Just one linetype, "65534", is left without an index.
    for (int index = 1; index <= 65534; ++index) AddLinetype(std::to_wstring(index), {});
    const auto onLinetype = [&](const wchar_t* name) {
        const auto line = AddLine();
        line->setLinetype(IdNamed(drawing->getLinetypeTableId(), name));
        return line->getDbHandle();
    };
    const OdUInt64 lowest = onLinetype(L"65533");
    const OdUInt64 beyond = onLinetype(L"65534");

    // Not 0xFFFE, which is ByBlock's; the reader gives ByLayer its index before any record.
    const Bytes file = Save(11);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(LinetypesBeyondIndexes(1)));
    Save(14);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(LinetypesBeyondIndexes(1)));
    const Bytes linetypes = FileImage::Of(file).linetypes;
    // The linetype without an index is still written, with -1 in its record.
    const Bytes last = Head{.name = "65534", .index = -1}.In(11);
    EXPECT_EQ(linetypes.slice(linetypes.size() - last.size()), last);
    // The line on "65533" has its index, while the line on "65534" is written like one that has no
    // linetype of its own.
    const Bytes lines = Bytes().u16(2, 2, 0xFFFD).u64(lowest).add(LineBody()).add(Line(beyond));
    EXPECT_EQ(FirstRecords(file, lines.size()), lines);
}

TEST_F(LinetypeTest, ByLayerAndByBlockKeepTheirIndexesWhateverElseClaimsThem)
{
    // As a file that wrapped the indexes 65534 and 65535 around has them.
    for (const int v : kWrittenVersions) {
        SCOPED_TRACE(v);
        // The first line names index -2, which "A" claims as well; the second has no index, which
        // means ByLayer, though "B" claims -1.
        FileImage file = FileWith({Bytes().u16(2, 2).add(Index(-2, v)).u64(0x100).add(LineBody()), Line(0x101)}, v);
        file.linetypes = Counted(
            {Head{"Continuous"}.In(v), Head{.name = "A", .index = -2}.In(v), Head{.name = "B", .index = -1}.In(v)});
        const auto copy = Load(file);
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId(), 0)->linetypeId(), copy->getLinetypeByBlockId());
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->linetypeId(), copy->getLinetypeByLayerId());
        EXPECT_FALSE(IdNamed(copy->getLinetypeTableId(), L"B").isNull());
    }
}

// The dash names its shape file with the folders that the style's record gives up: it still finds that style.
TEST_F(LinetypeTest, AShapeDashFindsItsStyleWhoseFileHasFolders)
{
    const auto style = AddRecord<Style>(drawing->getTextStyleTableId(), L"Symbols");
    style->setIsShapeFile(true);
    style->setFileName(L"C:\\fonts\\sym.shx");
    AddRecord<Linetype>(drawing->getLinetypeTableId(), L"Marks")
        ->setDashes({{.length = 1, .shapeStyle = style->objectId(), .shapeNumber = 3}, {.length = -1}});
    // Version 9 keeps only the lengths of dashes.
    for (const int version : {11, 14}) {
        const auto copy = Load(Save(version));
        const OdDbObjectId styles = copy->getTextStyleTableId();
        EXPECT_EQ(Named<Linetype>(copy->getLinetypeTableId(), L"Marks")->dashes().at(0).shapeStyle,
                  IdNamed(styles, L"Symbols"))
            << version;
        // A SHAPE0 here would mean that the style made for the dash was not matched with the
        // record of Symbols.
        EXPECT_TRUE(IdNamed(styles, L"SHAPE0").isNull()) << version;
    }
}
