#include "support/DrawingTest.h"

#include <database/OdDmUtil.h>

namespace {

using DimStyle = OdDbDimStyleTableRecord;
using Values = std::vector<std::pair<const char*, OdDbVariable>>;

constexpr const char* kReals[] = {"DIMSCALE", "DIMASZ",  "DIMEXO", "DIMDLI",  "DIMEXE", "DIMRND",
                                  "DIMDLE",   "DIMTP",   "DIMTM",  "DIMTXT",  "DIMCEN", "DIMTSZ",
                                  "DIMALTF",  "DIMLFAC", "DIMTVP", "DIMTFAC", "DIMGAP"};

// With the place of each among the 17 shorts, and from 17 on among the 21 of version 12.
const std::pair<const char*, int> kSwitches[] = {
    {"DIMTOL", 0},   {"DIMLIM", 1},  {"DIMTIH", 2},  {"DIMTOH", 3},   {"DIMSE1", 4},  {"DIMSE2", 5},  {"DIMALT", 8},
    {"DIMTOFL", 10}, {"DIMSAH", 11}, {"DIMTIX", 12}, {"DIMSOXD", 13}, {"DIMSD1", 27}, {"DIMSD2", 28}, {"DIMUPT", 34},
};

// A record as its fields. Every number differs from the others, and every switch is off.
struct Record {
    std::string name = "Standard";
    std::array<std::string, 5> texts;     // DIMPOST, DIMAPOST and the three arrows.
    std::array<std::string, 3> lastTexts; // Two reserved ones and DIMTXSTY.
    std::array<int, 38> shorts{0,  0,  0,  0,  0,  0,  21, 22, 0, 23, 0,  0,  0,  0,  24, 25, 26,  31, 32,
                               33, 34, 35, 36, 37, 38, 39, 40, 0, 0,  41, 42, 43, 44, 45, 0,  ',', -3, 50};

    Bytes In(int version) const
    {
        Bytes record = Bytes().u32(1).u16(0);
        for (const std::string& text : texts) record.u32(!text.empty());
        for (int real = 1; real <= 17; ++real) record.f64(real);
        for (int place = 0; place < 17; ++place) record.u16(shorts[place]);
        for (const std::string& text : lastTexts) record.u32(!text.empty());
        record.zeros(version >= 14 ? 12 : 8);
        if (version >= 12) {
            record.u16(30).f64(0.5);
            for (int place = 17; place < 38; ++place) record.u16(shorts[place]);
        }
        record.text(name);
        const auto addPresent = [&](const auto& list) {
            for (const std::string& text : list) {
                if (!text.empty()) record.text(text);
            }
        };
        addPresent(texts);
        addPresent(lastTexts);
        return record;
    }
};

// What that record holds in every version,
Values CommonValues()
{
    Values values{{"DIMTAD", 21},
                  {"DIMZIN", 22},
                  {"DIMALTD", 23},
                  {"DIMCLRD", OdCmColor(24)},
                  {"DIMCLRE", OdCmColor(25)},
                  {"DIMCLRT", OdCmColor(26)}};
    double real = 0;
    for (const char* name : kReals) values.emplace_back(name, ++real);
    for (const auto& [name, place] : kSwitches) values.emplace_back(name, false);
    return values;
}

// and from version 12.
Values NewerValues()
{
    return {{"DIMADEC", 30},  {"DIMALTRND", 0.5}, {"DIMAZIN", 31},  {"DIMALTTD", 32}, {"DIMALTTZ", 33},
            {"DIMALTU", 34},  {"DIMALTZ", 35},    {"DIMAUNIT", 36}, {"DIMDEC", 37},   {"DIMATFIT", 38},
            {"DIMTMOVE", 39}, {"DIMJUST", 40},    {"DIMTDEC", 41},  {"DIMTOLJ", 42},  {"DIMTZIN", 43},
            {"DIMLUNIT", 44}, {"DIMFRAC", 45},    {"DIMDSEP", 44},  {"DIMLWD", -3},   {"DIMLWE", 50}};
}

OdSmartPtr<DimStyle> StandardLikeTheRecord(OdDbDatabase& drawing)
{
    auto style = drawing.getDimStyleStandardId().safeOpenObject<DimStyle>(OdDb::kForWrite);
    for (const Values& values : {CommonValues(), NewerValues()}) {
        for (const auto& [name, value] : values) style->setVariable(name, value);
    }
    return style;
}

void ExpectValues(const OdDbDatabase& drawing, const OdString& style, const Values& values)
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
    Record record{.texts = {"mm", "in", "Tick", "", "Tip"}, .lastTexts = {"", "", "Standard"}};
    record.shorts[35] = '.';
    for (const int version : kWrittenVersions) {
        // The count of the multiline styles follows.
        const Bytes expected = Counted({record.In(version)}).u32(1);
        EXPECT_EQ(FileImage::Of(Save(version)).dimStyles.slice(0, expected.size()), expected);
    }
}

TEST_F(DimStyleTest, AStyleIsReadInEveryVersionAndTakesWhatThatLacksFromTheUnits)
{
    const Values derived{{"DIMADEC", 0}, {"DIMDEC", 4},   {"DIMTDEC", 4}, {"DIMLUNIT", 2}, {"DIMAUNIT", 0},
                         {"DIMALTU", 2}, {"DIMATFIT", 0}, {"DIMDSEP", 0}, {"DIMLWD", 0},   {"DIMALTRND", 0.0}};
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        FileImage file = EmptyFile(version);
        file.dimStyles =
            Counted({Record{"New", {"mm", "in"}, {"one", "two"}}.In(version), Record{"STANDARD"}.In(version)});
        const auto copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getDimStyleTableId()), ElementsAre(L"Standard", L"New"));
        ExpectValues(*copy, L"New", {{"DIMPOST", OdString(L"mm")}, {"DIMAPOST", OdString(L"in")}});
        for (const wchar_t* name : {L"New", L"Standard"}) {
            ExpectValues(*copy, name, CommonValues());
            ExpectValues(*copy, name, version >= 12 ? NewerValues() : derived);
        }
    }
}

TEST_F(DimStyleTest, EachSwitchHasItsOwnPlace)
{
    for (const auto& [name, place] : kSwitches) {
        StandardLikeTheRecord(*drawing)->setVariable(name, true);
        Record record{.lastTexts = {"", "", "Standard"}};
        record.shorts[place] = 1;
        const Bytes file = Save();
        EXPECT_TRUE(file.contains(record.In(14))) << name;
        ExpectValues(*Load(file), L"Standard", {{name, true}});
    }
}

TEST_F(DimStyleTest, UnusualValuesAreReadByTheRuleOfTheirVariable)
{
    Record record;
    record.shorts[0] = record.shorts[27] = 2;
    for (const int place : {7, 19, 21, 30, 31}) record.shorts[place] = 0x1F0;
    record.shorts[20] = -1;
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
        notes->erase();
        tick.safeOpenObject(OdDb::kForWrite)->erase();
        for (const int version : kWrittenVersions) {
            SCOPED_TRACE(version);
            const Bytes expected = Counted({Record{}.In(version)}).u32(1);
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
    file.textStyles = saved.textStyles;
    file.blocks = saved.blocks;
    file.dimStyles = Counted({Record{"Found", {"", "", "TICK", "_Dot", "Tick"}, {"", "", "NOTES"}}.In(14),
                              Record{"Lost", {"", "", "Tick", "Unknown", "Tick"}, {"", "", "Unknown"}}.In(14)});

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
    std::vector<FileImage> files;
    for (const int version : kReadVersions) {
        if (version >= 12) continue;
        files.push_back(EmptyFile(version));
        files.back().dimStyles = Counted({Record{"New"}.In(version)});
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
        EXPECT_EQ(copy->get<OdInt32>("AUPREC"), 0);
    }
}

TEST_F(DimStyleTest, AStyleOfTheNewDrawingKeepsWhatTheRecordDoesNotCarry)
{
    std::vector<FileImage> files;
    for (const int version : kReadVersions) {
        files.push_back(EmptyFile(version));
        files.back().dimStyles = Counted({Record{"Standard", {"mm"}}.In(version)});
    }
    Values arrows;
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
