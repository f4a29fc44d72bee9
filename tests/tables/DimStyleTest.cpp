/*
 * Checks how dimension styles are written and read, with DimStyleRecord as the hand-made
 * counterpart of a record in the file. Writing is tested by comparing saved bytes with such a
 * record, reading by loading a FileImage that holds one and asking the style for its variables.
 * CommonValues are expected of every version that is read, NewerValues from version 12 and
 * DerivedValues before it. Two tests use the host's hook to change the new drawing that a file is
 * loaded into, which shows what comes from the file and what was there already.
 */
#include "support/DimStyleRecord.h"
#include "support/DrawingTest.h"

#include <database/OdDmUtil.h>

namespace {

using DimStyle = OdDbDimStyleTableRecord;
// Gives the Standard style the values of a record left at its defaults. It comes back open for
// writing, so a caller can go on to change single variables.
OdSmartPtr<DimStyle> StandardLikeTheRecord(OdDbDatabase& drawing)
{
    auto style = drawing.getDimStyleStandardId().safeOpenObject<DimStyle>(OdDb::kForWrite);
    for (const DimValues& values : {CommonValues(), NewerValues()}) {
        for (const auto& [name, value] : values) style->setVariable(name, value);
    }
    return style;
}

void ExpectValues(const OdDbDatabase& drawing, const OdString& style, const DimValues& values)
{
    const auto record = Named<DimStyle>(drawing.getDimStyleTableId(), style);
    for (const auto& [name, value] : values) EXPECT_EQ(record->getVariable(name), value) << name;
}

} // namespace

using DimStyleTest = DrawingTest;

TEST_F(DimStyleTest, AStyleIsWrittenWithTheVariablesThatItsVersionHas)
{
    const auto style = StandardLikeTheRecord(*drawing);
    style->setVariable("DIMPOST", OdString(L"mm"));
    style->setVariable("DIMAPOST", OdString(L"in"));
    style->setVariable("DIMBLK", AddBlock(*drawing, L"Tick"));
    style->setVariable("DIMBLK2", AddBlock(*drawing, L"Tip"));
    style->setVariable("DIMDSEP", 0);
    // Places 0 and 1 hold DIMPOST and DIMAPOST, and 2 to 4 the arrows DIMBLK, DIMBLK1 and DIMBLK2;
    // DIMBLK1 was not set and stays empty.
    DimStyleRecord record{.texts = {"mm", "in", "Tick", "", "Tip"}, .lastTexts = {"", "", "Standard"}};
    // A separator of 0 in the style is written as a full stop.
    record.shorts[35] = '.';
    for (const int version : kWrittenVersions) {
        // The count of the multiline styles follows.
        const Bytes expected = Counted({record.In(version)}).u32(1);
        // This member runs on up to the blocks, so just as much as is expected gets compared. The
        // count behind the record shows that it ends where it should.
        EXPECT_EQ(FileImage::Of(Save(version)).dimStyles.slice(0, expected.size()), expected);
    }
}

TEST_F(DimStyleTest, AStyleIsReadInEveryVersionAndTakesWhatThatLacksFromTheUnits)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        FileImage file = EmptyFile(version);
        // "STANDARD" comes second and in capitals, yet has to land on the style that the new
        // drawing has, which keeps its place and spelling.
        file.dimStyles = Counted(
            {DimStyleRecord{"New", {"mm", "in"}, {"one", "two"}}.In(version), DimStyleRecord{"STANDARD"}.In(version)});
        const auto copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getDimStyleTableId()), ElementsAre(L"Standard", L"New"));
        ExpectValues(*copy, L"New", {{"DIMPOST", OdString(L"mm")}, {"DIMAPOST", OdString(L"in")}});
        for (const wchar_t* name : {L"New", L"Standard"}) {
            ExpectValues(*copy, name, CommonValues());
            ExpectValues(*copy, name, version >= 12 ? NewerValues() : DerivedValues());
        }
    }
}

TEST_F(DimStyleTest, EachSwitchHasItsOwnPlace)
{
    for (const auto& [name, place] : kDimSwitches) {
        StandardLikeTheRecord(*drawing)->setVariable(name, true);
        DimStyleRecord record{.lastTexts = {"", "", "Standard"}};
        // Everything but this place stays at the default, so two switches that had changed places
        // would be noticed even if writing and reading agreed with each other.
        record.shorts[place] = 1;
        const Bytes file = Save();
        EXPECT_TRUE(file.contains(record.In(14))) << name;
        ExpectValues(*Load(file), L"Standard", {{name, true}});
    }
}

TEST_F(DimStyleTest, UnusualValuesAreReadByTheRuleOfTheirVariable)
{
    DimStyleRecord record;
    record.shorts[0] = record.shorts[27] = 2;
    // For these places just the low byte counts, so 0x1F0 is read as 0xF0.
    for (const int place : {7, 19, 21, 30, 31}) record.shorts[place] = 0x1F0;
    record.shorts[20] = -1;
    // As a signed 16-bit number this would be -244; the separator has to come back as 0xFF0C,
    // which is 65292.
    record.shorts[35] = 0xFF0C;
    FileImage file = EmptyFile();
    file.dimStyles = Counted({record.In(14)});
    ExpectValues(*Load(file), L"Standard",
                 {{"DIMTOL", false},
                  {"DIMSD1", true},
                  {"DIMZIN", 0xF0},
                  {"DIMALTTZ", 0xF0},
                  {"DIMALTZ", 0xF0},
                  {"DIMTOLJ", 0xF0},
                  {"DIMTZIN", 0xF0},
                  {"DIMALTU", 2},
                  {"DIMDSEP", 0xFF0C}});
}

TEST_F(DimStyleTest, ATextStyleOrArrowThatIsErasedIsLeftOut)
{
    const auto style = StandardLikeTheRecord(*drawing);
    for (const OdString name : {L"Notes", L""}) {
        const auto notes = AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), name);
        style->setVariable("DIMTXSTY", notes->objectId());
        const OdDbObjectId tick = AddBlock(*drawing, OdString(L"Tick") + name);
        style->setVariable("DIMBLK", tick);
        // Erased after the style was pointed at them, so the style still holds their ids when the
        // drawing is saved.
        notes->erase();
        tick.safeOpenObject(OdDb::kForWrite)->erase();
        for (const int version : kWrittenVersions) {
            SCOPED_TRACE(version);
            const Bytes expected = Counted({DimStyleRecord{}.In(version)}).u32(1);
            EXPECT_EQ(FileImage::Of(Save(version)).dimStyles.slice(0, expected.size()), expected);
        }
    }
}

TEST_F(DimStyleTest, TheTextStyleAndTheArrowsAreFoundByName)
{
    AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"Notes");
    AddBlock(*drawing, L"Tick");
    FileImage file = EmptyFile();
    const FileImage saved = FileImage::Of(Save());
    // The records below name a text style and a block, so the file needs the sections that hold
    // them. No block "_Dot" is added here, yet its name must find one too.
    file.textStyles = saved.textStyles;
    file.blocks = saved.blocks;
    file.dimStyles = Counted({DimStyleRecord{"Found", {"", "", "TICK", "_Dot", "Tick"}, {"", "", "NOTES"}}.In(14),
                              DimStyleRecord{"Lost", {"", "", "Tick", "Unknown", "Tick"}, {"", "", "Unknown"}}.In(14)});

    const auto copy = Load(file);
    const auto block = [&](const wchar_t* name) {
        return Named<OdDbBlockTableRecord>(copy->getBlockTableId(), name)->objectId();
    };
    ExpectValues(*copy, L"Found",
                 {{"DIMTXSTY", IdNamed(copy->getTextStyleTableId(), L"Notes")},
                  {"DIMBLK", block(L"Tick")},
                  {"DIMBLK1", block(L"_Dot")},
                  {"DIMBLK2", block(L"Tick")}});
    // An arrow that nobody knows also costs the style those after it.
    ExpectValues(*copy, L"Lost",
                 {{"DIMTXSTY", copy->getTextStyleStandardId()},
                  {"DIMBLK", block(L"Tick")},
                  {"DIMBLK1", OdDbObjectId()},
                  {"DIMBLK2", OdDbObjectId()}});
}

TEST_F(DimStyleTest, BeforeVersion12TheAngularVariablesFollowTheNewDrawingAsItIsWhenTheStylesAreRead)
{
    // Put together before the hook is set, so that nothing it changes can get into the files.
    std::vector<FileImage> files;
    for (const int version : kReadVersions) {
        if (version >= 12) continue;
        files.push_back(EmptyFile(version));
        files.back().dimStyles = Counted({DimStyleRecord{"New"}.In(version)});
    }
    // The files' own variables, which are set only later, hold 0 for both.
    host.prepareNewDrawing = [](OdDbDatabase& made) {
        made.setVariable("AUPREC", 3);
        made.setVariable("AUNITS", 1);
    };
    for (const FileImage& file : files) {
        SCOPED_TRACE(file.version);
        const auto copy = Load(file);
        ExpectValues(*copy, L"New", {{"DIMADEC", 3}, {"DIMAUNIT", 1}});
        // The file's 0 has arrived in the end, so the 3 above must come from the drawing as it was
        // before that.
        EXPECT_EQ(copy->get<OdInt32>("AUPREC"), 0);
    }
}

TEST_F(DimStyleTest, AStyleOfTheNewDrawingKeepsWhatTheRecordDoesNotCarry)
{
    std::vector<FileImage> files;
    for (const int version : kReadVersions) {
        files.push_back(EmptyFile(version));
        files.back().dimStyles = Counted({DimStyleRecord{"Standard", {"mm"}}.In(version)});
    }
    // Filled anew by the hook at each load, because the ids belong to the drawing that it
    // prepares, which is the one that the load returns.
    DimValues arrows;
    host.prepareNewDrawing = [&](OdDbDatabase& made) {
        const auto style = made.getDimStyleStandardId().safeOpenObject<DimStyle>(OdDb::kForWrite);
        arrows.clear();
        for (const auto& [variable, arrow] : {std::pair("DIMBLK", L"_Dot"), std::pair("DIMBLK1", L"_Oblique"),
                                              std::pair("DIMBLK2", L"_Open"), std::pair("DIMLDRBLK", L"_BoxBlank")}) {
            style->setVariable(variable, OdDmUtil::getArrowId(arrow, &made));
            arrows.emplace_back(variable, style->getVariable(variable));
        }
    };
    for (const FileImage& file : files) {
        SCOPED_TRACE(file.version);
        const auto copy = Load(file);
        // No arrow is stored, and the one of leaders is not carried at all.
        ExpectValues(*copy, L"Standard", arrows);
        ExpectValues(*copy, L"Standard", CommonValues());
        ExpectValues(*copy, L"Standard", {{"DIMPOST", OdString(L"mm")}});
    }
}
