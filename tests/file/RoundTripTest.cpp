/*
 * Sends drawings through a save and a load and compares the copy with the original by
 * UnexplainedDifferences, which returns as text the differences that the allowances for the given
 * versions do not cover. The first suites do so for the sample, topic by topic and version by
 * version, with hatches decomposed or saved whole. AllowedLossTest then turns the check on the
 * table itself, looking for rows that nothing in the sample needs. The ComparisonTest cases check
 * the comparison: most show first that an honest copy raises nothing, then spoil the copy by hand
 * and expect exactly that damage to be named. That order matters, since a difference left from the
 * first step would show up in the second.
 */
#include "support/AllowedLosses.h"
#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <SampleDrawing.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbText.h>

#include <map>

namespace {

// The parameter of one round trip. It holds the topic by value, so a case does not depend on where
// the list of topics is stored, and googletest finds PrintTo for it because both stand in the same
// namespace.
struct TopicInVersion {
    SampleTopic topic;
    int version;
};

// What a failure names, in place of the bytes of the object.
void PrintTo(const TopicInVersion& topicInVersion, std::ostream* out)
{
    *out << topicInVersion.topic.name << " in version " << topicInVersion.version;
}

// DrawingTest is already a fixture of googletest, so the parameter is mixed in by
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class RoundTripTest : public DrawingTest, public testing::WithParamInterface<TopicInVersion> {};

// The product of topics and written versions, topic by topic: two topics and three versions would
// give six cases, the first three of them for the first topic. A new topic or a new written
// version is thus tested without a change here. googletest asks for the list while it registers
// the tests, before a fixture exists, so nothing in here may rely on one.
std::vector<TopicInVersion> EachTopicInEachVersion()
{
    std::vector<TopicInVersion> cases;
    for (const SampleTopic& topic : SampleTopics()) {
        for (const int version : kWrittenVersions) cases.push_back({topic, version});
    }
    return cases;
}

TEST_P(RoundTripTest, ADrawingComesBackAsItWasWrittenButForWhatTheVersionCannotKeep)
{
    const auto [topic, version] = GetParam();
    // Versions below 14 do not keep the second sheet's block. The sheet is taken out of the
    // original before anything is written, so that its loss does not mix with what the topic is
    // meant to show; CopiesOfTheSample covers the case where it stays in.
    if (version < 14) drawing->DeleteLayout(QStringLiteral("Sheet2"));
    topic.addTo(*drawing);
    // The comparison takes a list of versions, as the versions decide which allowances apply. Here
    // the list holds just the version that wrote the copy: a loss allowed in version 9 alone must
    // still fail a copy written in version 14.
    const int versions[] = {version};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *RoundTrip(version), versions), IsEmpty());
}

// The names of googletest's cases may hold only letters, digits and underscores, so a dash in a
// topic's name is replaced: a topic "a-b" in version 14 runs as "a_b_in_14". Names must also be
// distinct within the suite, which rules out two topics that differ only by a dash against an
// underscore.
INSTANTIATE_TEST_SUITE_P(, RoundTripTest, testing::ValuesIn(EachTopicInEachVersion()), [](const auto& info) {
    std::string name = info.param.topic.name;
    std::ranges::replace(name, '-', '_');
    return name + "_in_" + std::to_string(info.param.version);
});

// Finds the topic by its name, so renaming "hatches" in the sample breaks the lookup here. The
// function returns void because ASSERT_NE needs that; when the assertion fails it leaves this
// function alone, and the calling test runs on with a drawing without hatches, though already
// marked as failed.
void AddSampleHatches(OdDbDatabase& drawing)
{
    const auto topic = std::ranges::find(SampleTopics(), std::string_view("hatches"), &SampleTopic::name);
    ASSERT_NE(topic, SampleTopics().end());
    topic->addTo(drawing);
}

class WholeHatchRoundTripTest : public DrawingTest, public testing::WithParamInterface<int> {};

// A host that does not decompose hatches has them saved whole, in a form that keeps less.
TEST_P(WholeHatchRoundTripTest, AHatchSavedWholeComesBackButForWhatItsFormCannotKeep)
{
    // The switch belongs to the host and is read when the file is written, so it has to be set
    // before RoundTrip saves the drawing.
    host.decomposes = false;
    AddSampleHatches(*drawing);
    const int versions[] = {GetParam()};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *RoundTrip(GetParam()), versions), IsEmpty());
}

// The version is the whole parameter here, and it gets a prefix for a readable name, such as
// "in_14".
INSTANTIATE_TEST_SUITE_P(, WholeHatchRoundTripTest, testing::ValuesIn(kWrittenVersions),
                         [](const auto& info) { return "in_" + std::to_string(info.param); });

using FarHandleRoundTripTest = DrawingTest;

// A reader keeps the handles of a file far above the others apart until enough entities lie below them, and lists them
// with those once a handle further up lengthens the list: a reference read after that still finds the far entity. The
// entities below are spread thin, 64 handles apart, as a program that numbers its objects in steps files them.
TEST_F(FarHandleRoundTripTest, EntitiesFarAboveTheOthersKeepTheReferencesToThem)
{
    const OdDbObjectId model = drawing->getModelSpaceId();
    // Adds a line under a handle of the caller's choice and then appends it to model space, so the
    // order of the calls is the order of the entities in the block, whatever their handles. The
    // end point's x is the handle itself, so that the lines differ from one another and one taken
    // for another shows in its geometry.
    const auto add = [&](OdUInt64 handle) {
        const auto line = OdDbLine::createObject();
        line->setEndPoint({static_cast<double>(handle), 1, 0});
        drawing->addOdDbObject(line.get(), model, OdDbHandle(handle));
        return model.safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(line.get());
    };
    // Read first, and far above all that the list of pages takes at the start.
    const OdDbObjectId far = add(0x300000);
    // Runs from 0x10000 to 0x10000 + 64 * 7999 = 0x8CFC0, well below the far line at 0x300000. The
    // 256 handles added next, 0x9000 to 0x90FF, lie below this range, so no handle is asked for
    // twice and none has to be replaced.
    for (OdUInt64 index = 0; index < 8000; ++index) add(0x10000 + 64 * index);
    // And enough besides for the reader to give the page further up a place in the list, not keep its handle apart.
    for (OdUInt64 handle = 0x9000; handle < 0x9100; ++handle) add(handle);
    // Its page falls within the list only once the list is longer, which takes the far page along.
    add(0x380000);
    // The record holds the far line's id under group code 340, a reference to an object. It is
    // this reference that must still lead to the line at 0x300000 after the handles below and
    // above it have been read.
    AddEntry<OdDbXrecord>(drawing->getNamedDictionaryId(L"Things", true), L"Far")->setValues({{340, far}});
    for (const int version : kWrittenVersions) RoundTrip(version);
}

// Each kind of loss that the table allows, that is each reason, is one that the sample needs: without its rows, the
// comparison of the sample with one of its copies fails. So a loss that no row names shows in the round trips.
class AllowedLossTest : public DrawingTest {
protected:
    // One round trip, kept as two descriptions and not as two databases. A description is a
    // snapshot that later changes to the drawing do not touch, which is what lets
    // CopiesOfTheSample replace the fixture's drawing for the next copy while the earlier ones
    // wait to be compared.
    struct Copy {
        std::vector<int> versions;
        DrawingDescription original, copy;
    };

    // The sample through each version, with its hatches decomposed and saved whole, with one sheet and with both,
    // which the older versions do not keep.
    std::vector<Copy> CopiesOfTheSample()
    {
        // Yields four copies for each written version: hatches decomposed or whole, times one
        // sheet or both. Unlike the round trips by topic, the second sheet also goes through the
        // older versions here, so the rows that allow its loss find a use.
        std::vector<Copy> copies;
        for (const bool decomposes : {true, false}) {
            host.decomposes = decomposes;
            for (const bool hasBothSheets : {false, true}) {
                for (const int version : kWrittenVersions) {
                    // A new drawing for each copy, since writing can change the drawing it saves:
                    // the block of a hatch moves the handle seed on. For the same reason the
                    // original is described before Save runs, an order that the braces below
                    // guarantee, as their elements are evaluated from left to right.
                    drawing = host.NewDrawing();
                    if (!hasBothSheets) drawing->DeleteLayout(QStringLiteral("Sheet2"));
                    AddSample(*drawing);
                    copies.push_back(
                        {{version}, DrawingDescription(*drawing), DrawingDescription(*Load(Save(version)))});
                }
            }
        }
        return copies;
    }
};

// The losses that the sample does not show: the tests of each kind hold a drawing of their own for them. The sample
// leaves out the objects that are not written, which the demo would find missing.
const char* const kNotInTheSample[] = {
    "A layout of the layout dictionary without a block is not written, nor kept where another dictionary lists it.",
    "A layer, linetype or text style named \"X|name\" is not made where there is no external reference \"X\".",
    "A block's flags have no bit for depending on an external reference.",
    "A block's flags have no bit for its external reference's being resolved: it reads as not resolved.",
    "The block of an external reference is written without the entities of its file.",
    "A group loses its erased members, those among the entities of an external reference's block and those that only "
    "a reference reaches, which are not written.",
    "A layer, linetype or text style named \"X|name\" where there is an external reference \"X\" is made by it, and "
    "depends on it.",
    "A component of a normal of at most 1e-7 is written as none, and a normal of none reads as the z axis.",
    "A text's diameter sign is written as \"%%c\".",
    "A face of a polyface mesh has no position of its own: only the indexes of its corners.",
    "A vertex's record has no place for its lineweight, linetype scale and visibility: it takes its polyline's.",
    "A vertex's record has no place for an extension dictionary.",
    "A text style's last height that is not above 0 reads as 2.5 in a metric drawing, and as 0.2 in any other.",
    "A text's is stored in the object coordinates of its normal.",
    "Those of a hatch saved whole are stored in the object coordinates of its normal.",
    "An RText's record holds one kind: one with MText sequences is no expression.",
    "A block reference whose only extended data are those of \"VOMA\" that mark a hatch is read as the hatch: so a "
    "file holds one.",
    "An entity's colour above 256 reads as ByLayer.",
    "A tolerance in a block takes \"Standard\" where its dimension style's text style depends on an external "
    "reference, whose block may be read after it.",
    "The heights of a text's columns are written one for each column, and 0 for a column without one.",
    "A hatch without a loop derived from a boundary is written without its pixel size, which reads as 0.",
    "An object whose owner is erased or none, which one dictionary lists, is owned by that dictionary after reading.",
    "An array of at most one column and one row is read as a block reference: so a file holds one.",
    "A hatch loop loses its associations with erased objects, with the entities of an external reference's block and "
    "with objects that only a reference reaches, which are not written.",
    "A text's columns and defined height are written from its own values, in place of those in its extended data.",
    "A text keeps only the column values that its kind of columns uses: none without columns, an automatic height only "
    "with dynamic columns, and the heights of dynamic columns only where they are not automatic.",
    "The records of multiline texts, RTexts and arc-aligned texts hold no thickness.",
    "An entity is written as invisible only when it is so, and else as visible.",
    "A block reference's rotation is read less than a turn, with its sign.",
    "An object that no dictionary or list holds, which only a reference reaches.",
    "Multilines keep no linetype.",
    "A viewport of number 0 is off after reading: its record tells that it is on by its number.",
    "A viewport table record's width is stored as its ratio to its height, and reads as that ratio times the height.",
    "A vertex with fewer sets of parameters than the style has elements, but some, gains empty ones.",
    "Versions 9 and 11 keep the block of no other layout.",
    "References to plot settings that are not a layout's are lost, in whichever dictionary they stand: the file "
    "carries references to plot settings only where they are a layout's.",
    "An image definition loses the reactors by which it knows its images, which no dictionary holds.",
    "An ellipse whose points all lie in the plane z = 0 becomes a 2D polyline, whose normal is the z axis.",
    "A text style's typeface, with its bold, italic, character set and pitch, is read only beside a TrueType font "
    "file.",
    "A text style's font file and big font file come back without their drive and folders, and one of the extension "
    "\".fsh\" without it.",
    "A text style's typeface takes the place of its big font file in the file, and a TrueType font is read without "
    "one.",
    "A dimension style, layer, linetype, application or text style that depends on no external reference is written "
    "as not resolved.",
    "A text style without a name is written as \"SHAPE\" and a number that no style of the drawing has, and comes back "
    "so named.",
    "A text style that a dash names, or of the shape file that it names, is made as its linetype is read, before the "
    "section of text styles: it comes earlier in its table.",
    "A coordinate that is no number reads as 0: the reader's guard against files that hold one.",
    "A width or bulge of a polyline's vertex that is no number reads as 0, and so does a width below 0.",
    "A multiline style's element offset that is no number reads as 0, and its elements take their places by offset "
    "again.",
    "A text's defined height is written only where it lies further than 1e-10 from 0, and reads as 0 else.",
    "Where a point stored in the object coordinates of its normal holds a coordinate that is infinite or no number, "
    "the conversion makes each coordinate that the plane mixes with it infinite or no number; in a block reference or "
    "a plain text, one that is no number in the plane reads as 0.",
};

// Works by leaving out: for each reason it builds the table without that reason's rows and looks
// for a copy that then no longer passes. A reason whose absence no copy notices is reported,
// unless kNotInTheSample lists it. A new reason in the table therefore needs either something in
// the sample that shows it or an entry in that list.
TEST_F(AllowedLossTest, TheSampleNeedsEachKindOfLossThatTheTableAllows)
{
    // Made once and used for every reduced table, since saving and loading the sample again for
    // each reason would repeat the costly part with the same result.
    const auto copies = CopiesOfTheSample();
    // The rest of the test rests on this check. If the full table left a difference in some copy,
    // the reduced tables would leave it too, and every reason would look needed.
    for (const Copy& copy : copies)
        EXPECT_THAT(UnexplainedDifferences(copy.original, copy.copy, copy.versions), IsEmpty());
    std::map<std::string, std::vector<AllowedLoss>> others; // By reason: the table without the rows of that reason.
    // Several rows may share a reason. This pass only collects the distinct reasons with empty
    // tables, as try_emplace does nothing for a reason that is already there; the next pass fills
    // them. With rows of the reasons A, A and B, the table of A ends up with the row of B, and the
    // table of B with both rows of A.
    for (const AllowedLoss& row : AllowedLosses()) others.try_emplace(row.reason);
    for (auto& [reason, table] : others) {
        for (const AllowedLoss& row : AllowedLosses())
            if (row.reason != reason) table.push_back(row);
    }
    std::vector<std::string> unneeded;
    for (const auto& [reason, table] : others) {
        // A reason is needed as soon as one copy fails without it, and any_of stops there. The
        // table is captured through a named reference because it comes from a structured binding,
        // which a lambda can capture directly only from C++20 on.
        const bool isNeeded = std::ranges::any_of(copies, [&, &table = table](const Copy& copy) {
            // The fourth argument takes the place of the full table that the calls with three
            // arguments use.
            return !UnexplainedDifferences(copy.original, copy.copy, copy.versions, table).empty();
        });
        // The list is searched for the reason's whole text, so a reason reworded in the table has
        // to be reworded in kNotInTheSample as well, or it turns up here as unneeded.
        if (!isNeeded && std::ranges::find(kNotInTheSample, reason) == std::end(kNotInTheSample))
            unneeded.push_back(reason);
    }
    EXPECT_THAT(unneeded, IsEmpty());
}

} // namespace

namespace {

using ComparisonTest = DrawingTest;

// The allowances applied to copies made by Save() without a version. An array of one, since the
// comparison takes a list of versions.
const int kVersion14[] = {14};

// Opens the first entity of the copy's model space for writing; the change itself is up to the
// caller. Tests that use it must put the entity they mean to spoil into model space first, and one
// that wants another entity goes through EntitiesOf with its index.
template <class Entity> OdSmartPtr<Entity> Changed(const OdDbDatabasePtr& copy)
{
    return EntitiesOf(copy->getModelSpaceId()).at(0).safeOpenObject<Entity>(OdDb::kForWrite);
}

TEST_F(ComparisonTest, AChangedPropertyAMissingAndANewObjectAreEachNamed)
{
    Add<OdDbCircle>()->setRadius(2);
    AddLayer(L"Wall");
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Three kinds of damage at once: a changed value, an erased record and an added entity. The
    // differences come in the order of the description, not in that of the changes, so the layer
    // is named before the circle. Entities are counted from 0 within their block, which makes the
    // added line #1.
    Changed<OdDbCircle>(copy)->setRadius(3);
    IdNamed(copy->getLayerTableId(), L"Wall").safeOpenObject(OdDb::kForWrite)->erase();
    AddLine(copy->getModelSpaceId());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Layer \"Wall\" (OdDbLayerTableRecord) is missing",
                            "Block \"*Model_Space\" #0 (OdDbCircle) radius: [2] became [3]",
                            "Block \"*Model_Space\" #1 (OdDbLine) is new"));
}

TEST_F(ComparisonTest, AReferenceIsToldByWhatItPointsAtAndALossOnlyWhereTheTableAllowsIt)
{
    const auto style = AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"Labels");
    const auto shape = Add<OdDbShape>();
    shape->setTextStyle(style->objectId());
    shape->setShapeNumber(130);
    const auto copy = Load(Save());

    // The same damage is judged by two versions: the allowances of version 9 cover a shape number
    // that comes back as 0, those of version 14 do not.
    Changed<OdDbShape>(copy)->setShapeNumber(0);
    const int version9[] = {9};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, version9), IsEmpty());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbShape) shapeNumber: [130] became [0]"));
    // Both styles exist in the copy, so this is no lost reference but one to another target. It is
    // told by the target's kind and name, not by its handle. The shape number is still 0 here and
    // stays unmentioned, as version 9 allows it: one excused loss does not hide another difference
    // of the same object.
    Changed<OdDbShape>(copy)->setTextStyle(copy->getTextStyleStandardId());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, version9),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbShape) textStyle: [\"-> TextStyle \"Labels\"\"] became "
                            "[\"-> TextStyle \"Standard\"\"]"));
}

TEST_F(ComparisonTest, ReferencesFromExtendedDataMayBeLostToTableRecordsAloneAndNotToWhatStandsBelowThem)
{
    // The line's extended data point at two objects: a block, which is a table record, and an
    // xrecord two steps below it, in the extension dictionary of the block's line. The second
    // shows that the allowance for a record does not spread to what the record contains.
    const OdDbObjectId block = AddBlock(*drawing, L"B");
    const auto inBlock = AddLine(block);
    inBlock->createExtensionDictionary();
    const auto entry = AddEntry<OdDbXrecord>(inBlock->extensionDictionary(), L"Entry");
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"App");
    AddLine()->setXData(OdResBuf::newChain({{1001, L"App"}, {1005, block.getHandle()}, {1005, entry->getDbHandle()}}));
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Both references are cleared, yet only one is at fault. In the expected text the original's
    // first reference already reads "null", because an allowed loss is taken out of the original
    // before the two sides are printed; what remains is the reference to the entry.
    Changed<OdDbLine>(copy)->setXData(OdResBuf::newChain({{1001, L"App"}, {1005, OdDbHandle()}, {1005, OdDbHandle()}}));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbLine) xdata App: [1005 \"null\" 1005 \"-> Block \"B\" "
                            "#0 extension dictionary \"Entry\"\"] became [1005 \"null\" 1005 \"null\"]"));
}

TEST_F(ComparisonTest, ReferencesToPlotSettingsMayBeLostInAnyDictionaryAndNotToWhatStandsBelowOrBesideThem)
{
    // Four targets around one allowance. "Setup" and "Other" are plot settings in two different
    // dictionaries and may be lost. "Entry" stands below plot settings and "Note" beside them in
    // the same dictionary, and neither is plot settings itself, so references to these two must
    // survive.
    const OdDbObjectId ofPlotSettings = drawing->getNamedDictionaryId(L"ACAD_PLOTSETTINGS", true);
    const auto settings = AddEntry<OdDbPlotSettings>(ofPlotSettings, L"Setup");
    settings->createExtensionDictionary();
    const auto entry = AddEntry<OdDbXrecord>(settings->extensionDictionary(), L"Entry");
    const auto note = AddEntry<OdDbXrecord>(ofPlotSettings, L"Note");
    // A dictionary that the description reaches first gives these settings their place.
    const auto elsewhere = AddEntry<OdDbPlotSettings>(drawing->getNamedDictionaryId(L"$Setups", true), L"Other");
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"App");
    AddLine()->setXData(OdResBuf::newChain({{1001, L"App"},
                                            {1005, settings->getDbHandle()},
                                            {1005, elsewhere->getDbHandle()},
                                            {1005, entry->getDbHandle()},
                                            {1005, note->getDbHandle()}}));
    // Listed by the dictionary, owned by a line's extension dictionary, where it is described.
    const auto held = AddEntry<OdDbPlotSettings>(ofPlotSettings, L"Held");
    // Setting the entry makes the line's extension dictionary the owner of the plot settings,
    // while the dictionary they were created in still lists them. The reference to them is on a
    // second line, #1, which the changes to the copy below leave alone.
    const auto holder = AddLine();
    holder->createExtensionDictionary();
    holder->extensionDictionary().safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->setAt(L"Held", held.get());
    holder->setXData(OdResBuf::newChain({{1001, L"App"}, {1005, held->getDbHandle()}}));
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Clears all four references of the first line. The expected text shows the first two as
    // "null" on both sides, as allowed, and names only the entry below the settings and the note
    // beside them.
    Changed<OdDbLine>(copy)->setXData(OdResBuf::newChain(
        {{1001, L"App"}, {1005, OdDbHandle()}, {1005, OdDbHandle()}, {1005, OdDbHandle()}, {1005, OdDbHandle()}}));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbLine) xdata App: [1005 \"null\" 1005 \"null\" 1005 \"-> "
                            "Dictionary \"ACAD_PLOTSETTINGS\" \"Setup\" extension dictionary \"Entry\"\" 1005 \"-> "
                            "Dictionary \"ACAD_PLOTSETTINGS\" \"Note\"\"] became [1005 \"null\" 1005 \"null\" 1005 "
                            "\"null\" 1005 \"null\"]"));
}

// The file knows them by name, and a place in another dictionary does not change that; one that another dictionary owns
// goes by its handle.
TEST_F(ComparisonTest, ReferencesFromExtendedDataMayBeLostToLayoutsAndStylesThatTheirOwnDictionariesOwnAndList)
{
    // Listed also in a dictionary that the description reaches before their own.
    const OdDbObjectId elsewhere = drawing->getNamedDictionaryId(L"a15", true);
    // Listing an object in a dictionary also makes that dictionary its owner. The owner is
    // therefore noted first and put back afterwards, so that the object gains a listing and
    // nothing else. Without this the sheet and the style would no longer belong to their own
    // dictionaries, which is what the allowance depends on.
    const auto list = [&](const wchar_t* name, OdDbObjectId id) {
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId owner = object->ownerId();
        AddEntry(elsewhere, name, object)->setOwnerId(owner);
    };
    const OdDbObjectId sheet = IdNamed(drawing->getLayoutDictionaryId(), L"Sheet1");
    list(L"Sheet", sheet);
    const OdDbObjectId style = IdNamed(drawing->getMLStyleDictionaryId(), L"Standard");
    list(L"Style", style);
    // Owned by another dictionary, before and after their own kind's in the description's order, and listed in both.
    const auto owned = [&](OdDbObjectId owner, const wchar_t* name) {
        const auto apart = AddEntry<OdDbMlineStyle>(owner, name);
        apart->setName(name);
        AddEntry(drawing->getMLStyleDictionaryId(), name, apart)->setOwnerId(owner);
        return apart->getDbHandle();
    };
    const OdDbHandle first = owned(elsewhere, L"First");
    const OdDbHandle last = owned(drawing->getNamedDictionaryId(L"Things", true), L"Last");
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"App");
    AddLine()->setXData(OdResBuf::newChain(
        {{1001, L"App"}, {1005, sheet.getHandle()}, {1005, style.getHandle()}, {1005, first}, {1005, last}}));
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // All four references are cleared. Those to the sheet and to the standard style are excused,
    // while "First" and "Last" are named under the dictionaries that own them.
    Changed<OdDbLine>(copy)->setXData(OdResBuf::newChain(
        {{1001, L"App"}, {1005, OdDbHandle()}, {1005, OdDbHandle()}, {1005, OdDbHandle()}, {1005, OdDbHandle()}}));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbLine) xdata App: [1005 \"null\" 1005 \"null\" 1005 \"-> "
                            "Dictionary \"a15\" \"First\"\" 1005 \"-> Dictionary \"Things\" \"Last\"\"] became "
                            "[1005 \"null\" 1005 \"null\" 1005 \"null\" 1005 \"null\"]"));
}

TEST_F(ComparisonTest, ViewportRecordsThatShareANameMayEachLoseTheirExtendedDataAndExtensionDictionaries)
{
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"App");
    // Three records under one name, which a viewport table permits. The number in the extended
    // data, 0 to 2, makes them differ, so the name alone cannot tell which record of the copy
    // answers to which original, and the allowance has to hold for the second and third as well as
    // for the first.
    for (int record = 0; record < 3; ++record) {
        const auto viewport = AddRecord<OdDbViewportTableRecord>(drawing->getViewportTableId(), L"Split");
        viewport->setXData(OdResBuf::newChain({{1001, L"App"}, {1070, record}}));
        viewport->createExtensionDictionary();
        AddEntry<OdDbXrecord>(viewport->extensionDictionary(), L"Entry");
    }
    EXPECT_THAT(UnexplainedDifferences(*drawing, *Load(Save()), kVersion14), IsEmpty());
}

TEST_F(ComparisonTest, ALossThatOnlySomeObjectsMayHaveIsExcusedForThoseAlone)
{
    // This text keeps its default alignment, the other is given horizontal mode 1. The allowance
    // for the alignment point covers the first kind only.
    const auto left = Add<OdDbText>();
    left->setAlignmentPoint({1, 1, 0});
    const auto centred = Add<OdDbText>();
    centred->setHorizontalMode(1);
    centred->setAlignmentPoint({6, 1, 0});
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Both texts lose their alignment point in the same way: it is set to the position, which is
    // the origin as nothing has moved the texts. The first is excused, the second is named with [6
    // 1 0] became [0 0 0].
    for (const OdDbObjectId text : EntitiesOf(copy->getModelSpaceId())) {
        const auto read = text.safeOpenObject<OdDbText>(OdDb::kForWrite);
        read->setAlignmentPoint(read->position());
    }
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #1 (OdDbText) alignmentPoint: [6 1 0] became [0 0 0]"));
}

TEST_F(ComparisonTest, OnlyTheBlockOfAnExternalReferenceMayComeBackWithoutItsEntities)
{
    const auto site = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    // Two blocks with a line each, one the block of an external reference and one ordinary. The
    // copy's "Site" comes back empty without complaint; the same loss, made by hand in "Door"
    // below, has to be reported.
    AddLine(site->objectId());
    AddLine(AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"Door")->objectId());
    const auto copy = Load(Save());
    EXPECT_THAT(EntitiesOf(IdNamed(copy->getBlockTableId(), L"Site")), IsEmpty());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    EntitiesOf(IdNamed(copy->getBlockTableId(), L"Door")).at(0).safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"Door\" #0 (OdDbLine) is missing"));
}

// What a hatch saved whole loses and what any hatch loses, at once.
TEST_F(ComparisonTest, AHatchSavedWholeMayLoseItsZeroBulgesAndItsAssociationsWithWhatIsNotWritten)
{
    host.decomposes = false;
    const auto site = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    const auto erased = AddLine();
    const auto hatch = AddEntity<OdDbHatch>(drawing->getModelSpaceId());
    hatch->setAssociative(true);
    // The loop combines two losses that separate rows allow: bulges that are all 0, and
    // associations with objects that are not written. The latter are of two kinds, a line in an
    // external reference's block and an erased line, which is listed twice so that a repeated id
    // is covered too.
    hatch->appendLoop({.type = OdDbHatchLoop::kPolyline,
                       .vertices = {{0, 0}, {1, 0}, {1, 1}},
                       .bulges = {0, 0, 0},
                       .assocObjIds = {AddLine(site->objectId())->objectId(), erased->objectId(), erased->objectId()}});
    // Erased only after the loop has taken its id, so that the loop is left pointing at an erased
    // object.
    erased->erase();
    for (const int version : kWrittenVersions) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;
    }
}

// The block of an external reference makes the records named for it, as depending on it; only the others are lost.
TEST_F(ComparisonTest, ARecordNamedForAnExternalReferenceDependsOnItAndIsLostOnlyWithoutIt)
{
    OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    // Two layers with names of the same form. The block "Site" exists, so its layer comes back and
    // depends on it; there is no block "Gone", so that layer is not made at all, and this is
    // allowed. Erasing the first from the copy below is then a loss that no row covers.
    AddLayer(L"Site|Walls");
    AddLayer(L"Gone|Walls");
    const auto copy = Load(Save());
    EXPECT_TRUE(Named<OdDbLayerTableRecord>(copy->getLayerTableId(), L"Site|Walls")->isDependent());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    IdNamed(copy->getLayerTableId(), L"Site|Walls").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Layer \"Site|Walls\" (OdDbLayerTableRecord) is missing"));
}

// Its section holds its name, under which it comes back; the comparison finds it there.
TEST_F(ComparisonTest, AMultilineStyleUnderAKeyOtherThanItsNameComesBackUnderItsName)
{
    // Named before it is listed, as renaming it would rename its entry too.
    OdSmartPtr<OdDbMlineStyle> style = OdDbMlineStyle::createObject();
    style->setName(L"Wall");
    style->setDescription(L"walls");
    AddEntry(drawing->getMLStyleDictionaryId(), L"Other", style);
    // Makes sure that listing the style under "Other" has not changed the key to its name.
    // Otherwise key and name would agree and the rest of the test would prove nothing.
    ASSERT_EQ(IdNamed(drawing->getMLStyleDictionaryId(), L"Wall"), OdDbObjectId());
    for (const int version : kWrittenVersions) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;

        // The change is reported under "Wall", although the original lists the style as "Other":
        // the comparison pairs the two by the style's name and goes on to compare their
        // properties.
        IdNamed(copy->getMLStyleDictionaryId(), L"Wall")
            .safeOpenObject<OdDbMlineStyle>(OdDb::kForWrite)
            ->setDescription(L"changed");
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(R"(Dictionary "ACAD_MLINESTYLE" "Wall" (OdDbMlineStyle) description: ["walls"] )"
                                R"(became ["changed"])"))
            << version;
    }
}

// Tied tab orders are moved apart in the order of the layout dictionary, which folds the case of every letter.
TEST_F(ComparisonTest, TiedTabOrdersMayBeMovedApartInTheOrderOfTheLayoutDictionary)
{
    // The names are chosen so that folding case changes their order. Folded, the single letter
    // comes before the longer name that begins with it. Compared by code, U+00C9 comes before
    // U+00E9 and the longer name would be first. All three share tab order 1, so the order in
    // which they are moved apart depends on this.
    for (const wchar_t* name : {L"\u00C9tage 2", L"\u00E9", L"Plan"})
        drawing->createLayout(name).safeOpenObject<OdDbLayout>(OdDb::kForWrite)->setTabOrder(1);
    for (const int version : {9, 11}) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;

        // Tab order 9 is not what moving the tied layouts apart gives, so it has to be named even
        // though this layout's order is allowed to change.
        IdNamed(copy->getLayoutDictionaryId(), L"\u00E9").safeOpenObject<OdDbLayout>(OdDb::kForWrite)->setTabOrder(9);
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(testing::HasSubstr("(OdDbLayout) getTabOrder: [1] became [9]")))
            << version;
    }
}

// The reader takes a font by its file's name alone.
TEST_F(ComparisonTest, AFontFileMayLoseOnlyItsFoldersAndTheExtensionOfABigFont)
{
    const auto style = AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"Plans");
    // The two paths use both kinds of slash, and the big font's extension is in capitals:
    // "C:\fonts\plan.shx" comes back as "plan.shx" and "D:/big/wide.FSH" as "wide". The allowance
    // for a dropped extension belongs to the big font, so "plan" in place of "plan.shx" is a
    // difference.
    style->setFileName(L"C:\\fonts\\plan.shx");
    style->setBigFontFileName(L"D:/big/wide.FSH");
    const auto copy = Load(Save());
    const auto read = Named<OdDbTextStyleTableRecord>(copy->getTextStyleTableId(), L"Plans");
    EXPECT_EQ(std::pair(read->fileName(), read->bigFontFileName()),
              std::pair(OdString(L"plan.shx"), OdString(L"wide")));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    IdNamed(copy->getTextStyleTableId(), L"Plans")
        .safeOpenObject<OdDbTextStyleTableRecord>(OdDb::kForWrite)
        ->setFileName(L"plan");
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre(R"(TextStyle "Plans" (OdDbTextStyleTableRecord) fileName: ["C:\fonts\plan.shx"] became )"
                            R"(["plan"])"));
}

// One counter numbers the anonymous blocks of every kind, and a read numbers them anew: a number that the drawing
// left unused moves those after it.
TEST_F(ComparisonTest, AnonymousBlocksAreKnownByTheirRankWhateverNumbersTheDrawingGaveThem)
{
    // Uses up the number 1 and is erased again, which leaves a gap: the next block is "*U2", as
    // the assertion below confirms. The read numbers from 1 again, so the same block is "*U1" in
    // the copy and can be matched only by its rank among the anonymous blocks.
    AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"*U")->erase();
    const auto block = AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"*U");
    AddLine(block->objectId());
    AddEntity<OdDbBlockReference>(drawing->getModelSpaceId())->setBlockTableRecord(block->objectId());
    ASSERT_EQ(block->getName(), L"*U2");
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // The expected text calls the block "*U1", its name by rank, not "*U2" as in the original. The
    // added line is #1, after the line that the block already held.
    AddLine(IdNamed(copy->getBlockTableId(), L"*U1"));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre(R"(Block "*U1" #1 (OdDbLine) is new)"));
}

TEST_F(ComparisonTest, AGroupMayLoseOnlyTheMembersThatAreNotWritten)
{
    const auto site = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Trees");
    // Five members, of which one can come back: a line in an external reference's block, a line in
    // model space, an erased line, and two lines that no block holds. The copy's group is left
    // with the model space line alone.
    group->append(AddLine(site->objectId())->objectId());
    group->append(AddLine()->objectId());
    const auto erased = AddLine();
    group->append(erased->objectId());
    erased->erase();
    // In no block: only the group's reference reaches them, and the second stands at the place of the first as its
    // twin.
    for (int loose = 0; loose < 2; ++loose) {
        const OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        drawing->addOdDbObject(line.get());
        group->append(line->objectId());
    }
    const auto copy = Load(Save());
    const auto read = IdNamed(copy->getGroupDictionaryId(), L"Trees").safeOpenObject<OdDbGroup>(OdDb::kForWrite);
    EXPECT_EQ(read->memberIds(), EntitiesOf(copy->getModelSpaceId()));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Adds the surviving member a second time, which no allowance explains. The whole list is then
    // printed, led by its length: 5 members became 2. The erased line reads "null", and the two
    // loose lines are named by the group through which they are reached, the second marked with
    // (2).
    read->append(read->memberIds().at(0));
    EXPECT_THAT(
        UnexplainedDifferences(*drawing, *copy, kVersion14),
        ElementsAre("Dictionary \"ACAD_GROUP\" \"Trees\" (OdDbGroup) memberIds: [5 \"-> Block \"Site\" external #0\" "
                    "\"-> Block \"*Model_Space\" #0\" \"null\" \"-> Dictionary \"ACAD_GROUP\" \"Trees\" reference\" "
                    "\"-> Dictionary \"ACAD_GROUP\" \"Trees\" reference (2)\"] became [2 \"-> Block \"*Model_Space\" "
                    "#0\" \"-> Block "
                    "\"*Model_Space\" #0\"]"));
}

// A layout goes with its block: the model's, which versions 9 and 11 give back as Model, is compared under that name,
// and a reference to it that comes back as none is named.
TEST_F(ComparisonTest, ALayoutThatComesBackUnderAnotherNameIsComparedWhereItsBlockHasIt)
{
    // Reaches the layout through its block and not by name, as the names differ: the drawing calls
    // it "Main", while the copy from version 11 has it as "Model".
    const auto layoutOf = [](const OdDbDatabasePtr& of) {
        return of->getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().safeOpenObject<OdDbLayout>(
            OdDb::kForWrite);
    };
    layoutOf(drawing)->setLayoutName(L"Main");
    AddEntry<OdDbXrecord>(drawing->getNamedDictionaryId(L"Project", true), L"Cover")
        ->setValues({{340, layoutOf(drawing)->objectId()}});
    const int versions[] = {11};
    const auto copy = Load(Save(11));
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());

    // Two changes in the copy. The limits are reported under "Model", the name the layout has
    // after reading, which shows that the renamed layout was matched and compared. The cleared
    // reference in "Cover" is reported as well, since the layout it pointed to does exist in the
    // copy.
    layoutOf(copy)->setLIMMAX({7, 8});
    IdNamed(IdNamed(copy->getNamedObjectsDictionaryId(), L"Project"), L"Cover")
        .safeOpenObject<OdDbXrecord>(OdDb::kForWrite)
        ->setValues({{340, OdDbObjectId()}});
    EXPECT_THAT(
        UnexplainedDifferences(*drawing, *copy, versions),
        ElementsAre(HasSubstr("\"Model\" (OdDbLayout) getLIMMAX"), HasSubstr("\"Cover\" (OdDbXrecord) values")));
}

// No version has a place for a layout's plot settings: they may come back only as every layout reads them, where the
// plot type tells the record named "Model", which in 9 and 11 is the model's layout whatever its name.
TEST_F(ComparisonTest, ALayoutsPlotSettingsMayComeBackOnlyAsEveryLayoutReadsThem)
{
    const auto layoutOf = [](const OdDbObjectId& block) {
        return block.safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().safeOpenObject<OdDbLayout>(OdDb::kForWrite);
    };
    layoutOf(drawing->getModelSpaceId())->setLayoutName(L"Main");
    const auto sheet = layoutOf(drawing->getPaperSpaceId());
    const OdDbPlotSettingsValidator& validator = *drawing->appServices()->plotSettingsValidator();
    // Gives the sheet settings that differ from those of a new layout, so that the first
    // comparison has losses to excuse.
    validator.setPlotCfgName(sheet.get(), L"Plotter", L"A3");
    validator.setPlotCentered(sheet.get(), true);
    validator.setStdScaleType(sheet.get(), 3);
    sheet->setShadePlotResLevel(4);
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());

        layoutOf(copy->getPaperSpaceId())->setShadePlotResLevel(3);
        const auto model = layoutOf(copy->getModelSpaceId());
        const OdInt16 plotType = model->plotType();
        // Swaps the two plot types that reading can give, as 5 - 5 = 0 and 5 - 0 = 5. The model's
        // layout is called "Main", so version 14 reads it as 5, and versions 9 and 11 as 0. The
        // copy is thereby given the value that would be right for the other versions, and it still
        // has to be named.
        copy->appServices()->plotSettingsValidator()->setPlotType(model.get(), static_cast<OdInt16>(5 - plotType));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(HasSubstr("(OdDbLayout) plotType: [1] became [" + std::to_string(5 - plotType) + "]"),
                                HasSubstr("\"Sheet1\" (OdDbLayout) shadePlotResLevel: [4] became [3]")));
        EXPECT_EQ(plotType, version == 14 ? 5 : 0);
    }
}

// The reader registers the applications of the data that it reads, and those of the older forms of images and
// hatches, whose data it takes off again: no other application may be new.
TEST_F(ComparisonTest, OnlyAnApplicationThatNamesDataOrIsOfAnOlderFormMayBeNew)
{
    // The application is never registered in the drawing; it appears in the copy because the
    // extended data name it, and is no difference there.
    AddLine()->setXData(OdResBuf::newChain({{1001, L"Survey"}, {1000, L"station"}}));
    const auto copy = Load(Save());
    const auto applications = copy->getRegAppTableId().safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite);
    EXPECT_TRUE(applications->has(L"Survey"));
    // Two of the names belong to the older forms of images and hatches and may be new even though
    // no data in the copy carry them. "Stray" has no such reason and is the only one reported.
    for (const wchar_t* name : {L"RASTER_APP", L"VOMA", L"Stray"}) {
        const auto application = OdDbRegAppTableRecord::createObject();
        application->setName(name);
        applications->add(application.get());
    }
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("RegApp \"Stray\" (OdDbRegAppTableRecord) is new"));
}

TEST_F(ComparisonTest, ABlockComesBackAsNotResolved)
{
    const auto block = AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"Site|Door");
    // Neither flag has a bit in a block's record, so both are set here to have something to lose.
    // The name alone, with its bar, does not bring the resolved state back.
    block->setDependent(true);
    block->setResolved(true);
    const auto copy = Load(Save());
    EXPECT_FALSE(Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Site|Door")->isResolved());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());
}

TEST_F(ComparisonTest, OnlyALayerLinetypeOrTextStyleNamedForAMissingReferenceMayBeMissing)
{
    // The drawing has no external reference "X". A layer named for it is not made by the reader,
    // which is allowed, but a dimension style with a name of the same form is kept. When the style
    // is missing from the copy, the bar in its name is therefore no excuse.
    AddLayer(L"X|Wall");
    AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), L"X|Dims");
    const auto copy = Load(Save());
    EXPECT_TRUE(IdNamed(copy->getLayerTableId(), L"X|Wall").isNull());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    IdNamed(copy->getDimStyleTableId(), L"X|Dims").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("DimStyle \"X|Dims\" (OdDbDimStyleTableRecord) is missing"));
}

TEST_F(ComparisonTest, OnlyADiameterSignMayComeBackInTheFormatsCode)
{
    Add<OdDbText>()->setTextString(L"\u2205 20");
    const auto copy = Load(Save());
    EXPECT_EQ(Changed<OdDbText>(copy)->textString(), L"%%c 20");
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // The sign's code is still right, but the number after it has changed. The allowance covers
    // the sign and not the text as a whole, so the difference is named, with the original's own
    // sign in it.
    Changed<OdDbText>(copy)->setTextString(L"%%c 21");
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbText) textString: [\"\\U+2205 20\"] became [\"%%c 21\"]"));
}

// 1 / 49 * 49 is a unit of the last place below 1.
TEST_F(ComparisonTest, OnlyAViewportsWidthMayComeBackAsItsStoredRatioTimesItsHeight)
{
    const auto active = [](const OdDbDatabasePtr& of) {
        return IdNamed(of->getViewportTableId(), L"*Active").safeOpenObject<OdDbViewportTableRecord>(OdDb::kForWrite);
    };
    active(drawing)->setHeight(49);
    active(drawing)->setWidth(1);
    const auto copy = Load(Save());
    EXPECT_EQ(active(copy)->width(), 0.99999999999999989);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // One step of the last place further down than the stored ratio gives. The comparison works
    // out the value that the ratio leads to and accepts that one alone; it does not allow a margin
    // around the original width.
    active(copy)->setWidth(0.99999999999999978);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Viewport \"*Active\" (OdDbViewportTableRecord) width: [1] became [0.99999999999999978]"));
}

TEST_F(ComparisonTest, OnlyAPolylineLoopOfAHatchSavedWholeMayLoseBulgesThatAreAll0)
{
    host.decomposes = false;
    const OdGePoint2dArray triangle{{1, 2}, {3, 4}, {5, 0}};
    // Builds the same two loops in any drawing and leaves the bulges of the second to the caller.
    // The first loop's bulges include -0.0, which has to count as 0 for the loop to be allowed to
    // come back without them.
    const auto loopsWith = [&](const OdDbDatabasePtr& database, const OdGeDoubleArray& second) {
        const auto hatch = AddEntity<OdDbHatch>(database->getModelSpaceId());
        hatch->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = triangle, .bulges = {0, -0.0, 0}});
        hatch->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = triangle, .bulges = second});
    };
    loopsWith(drawing, {0, 0.5, 0});
    const auto copy = Load(Save());
    EXPECT_TRUE(EntityAt<OdDbHatch>(copy->getModelSpaceId())->loops().at(0).bulges.empty());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    const auto other = host.NewDrawing();
    // In this drawing the second loop has no bulges at all, where the original has one of 0.5.
    // Losing that one changes the shape of the boundary, so the loops have to be named.
    loopsWith(other, {});
    // A drawing of its own, which differs in its times as well.
    EXPECT_THAT(UnexplainedDifferences(*drawing, *other, kVersion14),
                Contains(HasSubstr("Block \"*Model_Space\" #0 (OdDbHatch) loops:")));
}

TEST_F(ComparisonTest, OnlyAnArrayOfAtMostOneColumnAndOneRowMayComeBackAsABlockReference)
{
    const OdDbObjectId door = AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"Door")->objectId();
    // Arrays of one column and of none, with the number of rows left as created. Both come back as
    // plain block references and lose their column spacing with the class.
    for (const OdUInt16 columns : {1, 0}) {
        const auto array = Add<OdDbMInsertBlock>();
        array->setBlockTableRecord(door);
        array->setColumns(columns);
        array->setColumnSpacing(2);
    }
    const auto copy = Load(Save());
    for (const OdDbObjectId read : EntitiesOf(copy->getModelSpaceId()))
        EXPECT_EQ(read.safeOpenObject()->isA(), OdDbBlockReference::desc());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Here the original is changed and not the copy: with two rows the first array no longer falls
    // under the allowance, so the class it came back with is named. The second array still does
    // and stays unmentioned.
    EntitiesOf(drawing->getModelSpaceId()).at(0).safeOpenObject<OdDbMInsertBlock>(OdDb::kForWrite)->setRows(2);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbMInsertBlock) became OdDbBlockReference"));
}

TEST_F(ComparisonTest, OnlyAHatchWithoutADerivedLoopMayLoseItsPixelSize)
{
    host.decomposes = false;
    // The first hatch has no derived loop and loses its pixel size in the file. The second has one
    // and keeps it, so setting its pixel size to 0 by hand below is a loss to be named.
    for (const OdInt32 derived : {OdInt32{0}, OdInt32{OdDbHatchLoop::kDerived}}) {
        const auto hatch = Add<OdDbHatch>();
        hatch->appendLoop({.type = OdDbHatchLoop::kPolyline | derived, .vertices = {{1, 2}, {3, 4}, {5, 0}}});
        hatch->setPixelSize(0.5);
    }
    const auto copy = Load(Save());
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->pixelSize(), 0);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    EntitiesOf(copy->getModelSpaceId()).at(1).safeOpenObject<OdDbHatch>(OdDb::kForWrite)->setPixelSize(0);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #1 (OdDbHatch) pixelSize: [0.5] became [0]"));
}

TEST_F(ComparisonTest, OnlyAColumnWithoutAHeightMayComeBackWithTheHeight0)
{
    const auto text = Add<OdDbMText>();
    text->setColumnType(2);
    text->setColumnCount(3);
    // Three columns, but a height for the first alone. The lists are printed with their length in
    // front: the original is [1 4], and the copy would be [3 4 0 0], which is allowed as the added
    // heights are 0. The 5 set below stands for a column that had no height, and so it is named.
    text->setColumnHeight(0, 4);
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    Changed<OdDbMText>(copy)->setColumnHeight(1, 5);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbMText) columnHeights: [1 4] became [3 4 5 0]"));
}

TEST_F(ComparisonTest, AnObjectThatChangesOwnerIsListedTwiceOrLosesAnEntryIsNamed)
{
    const OdDbObjectId root = drawing->getNamedObjectsDictionaryId();
    const OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);
    // Adds a second listing under the named objects and gives the object back to "Things", as
    // listing it makes the new dictionary its owner.
    const auto list = [&](const wchar_t* name, OdDbObjectId id) {
        AddEntry(root, name, id.safeOpenObject(OdDb::kForWrite))->setOwnerId(things);
    };
    const OdDbObjectId moved = AddEntry<OdDbXrecord>(things, L"Moved")->objectId();
    const OdDbObjectId shared = AddEntry<OdDbXrecord>(things, L"Shared")->objectId();
    const OdDbObjectId twice = AddEntry<OdDbXrecord>(things, L"Twice")->objectId();
    list(L"View", shared);
    // Nothing is saved in this test: the same drawing is described before and after the changes,
    // which works because a description does not follow the drawing.
    const DrawingDescription before(*drawing);

    // Three separate faults. "Moved" gets another owner while its entry stays, "Shared" loses its
    // second listing, and "Twice" gains one. Each is reported at its place in "Things", the first
    // as a change of owner and the others as changes of their entries.
    moved.safeOpenObject(OdDb::kForWrite)->setOwnerId(root);
    root.safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->remove(L"View");
    list(L"Zed", twice);
    EXPECT_THAT(UnexplainedDifferences(before, DrawingDescription(*drawing), kVersion14),
                ElementsAre(R"(Dictionary "Things" "Moved" (OdDbXrecord) owner: ["-> Dictionary "Things""] became )"
                            R"(["-> Dictionary"])",
                            R"(Dictionary "Things" "Shared" (OdDbXrecord) entries: ["Dictionary "Things" "Shared"" )"
                            R"("Dictionary "View""] became ["Dictionary "Things" "Shared""])",
                            R"(Dictionary "Things" "Twice" (OdDbXrecord) entries: ["Dictionary "Things" "Twice""] )"
                            R"(became ["Dictionary "Things" "Twice"" "Dictionary "Zed""])"));
}

TEST_F(ComparisonTest, ADictionaryThatMayBeLostTakesItsEntriesWithItAndNoOthers)
{
    // Only the extended data of a line reach the dictionary, which lists what the named objects hold.
    const auto lone = OdDbDictionary::createObject();
    drawing->addOdDbObject(lone.get());
    const OdDbObjectId root = drawing->getNamedObjectsDictionaryId();
    const auto note = AddEntry<OdDbXrecord>(root, L"Note");
    // The lone dictionary lists the note, whose owner is then set back to the named objects. When
    // the dictionary is lost, the note has to survive and lose merely this one listing.
    lone->setAt(L"Note", note.get());
    note->setOwnerId(root);
    AddLine()->setXData(OdResBuf::newChain({{1001, L"App"}, {1005, lone->getDbHandle()}}));
    for (const int version : kWrittenVersions) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        // Objects keep their handles from file to file, so looking up the old handle in the copy
        // shows that the dictionary was not written.
        EXPECT_TRUE(copy->getOdDbObjectId(lone->getDbHandle()).isNull());
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;

        // The note gets a new listing in a new dictionary, and both are reported. The original's
        // entries in the expected text leave out the lone dictionary, as its loss is allowed; the
        // listing gained is not excused by the one lost.
        const OdDbObjectId things = copy->getNamedDictionaryId(L"Things", true);
        AddEntry(things, L"Note", IdNamed(copy->getNamedObjectsDictionaryId(), L"Note").safeOpenObject(OdDb::kForWrite))
            ->setOwnerId(copy->getNamedObjectsDictionaryId());
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(R"(Dictionary "Note" (OdDbXrecord) entries: ["Dictionary "Note""] became )"
                                R"(["Dictionary "Note"" "Dictionary "Things" "Note""])",
                                R"(Dictionary "Things" (OdDbDictionary) is new)"))
            << version;
    }
}

TEST_F(ComparisonTest, OnlyAnImageThatTravelsAsAnInsertMayLoseWhatTheInsertCannotHoldAndItKeepsItsDirection)
{
    const auto definition =
        AddEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(drawing.get()), L"a");
    definition->setSourceFileName(L"a.png");
    // Turned in the xy plane, and tilted below it by a little more than the writer takes for flat.
    for (const double tilt : {0.0, -1e-12}) {
        const auto image = Add<OdDbRasterImage>();
        image->setImageDefId(definition->objectId());
        image->setImageSize({4, 2});
        // The two directions are at right angles, as 1.5 * -2 + 2 * 1.5 = 0. The flat image
        // travels as an insert and loses its brightness and contrast; the tilted one does not, and
        // keeps them.
        image->setOrientation({1, 1, 0}, {1.5, 2, tilt}, {-2, 1.5, 0});
        image->setBrightness(70);
        image->setContrast(60);
    }
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    const auto flat = EntitiesOf(copy->getModelSpaceId()).at(0).safeOpenObject<OdDbRasterImage>(OdDb::kForWrite);
    // The flat image is turned parallel to the axes. An insert can hold a direction, so this is
    // named even for the image that may lose other properties, while contrast is named for the
    // tilted image alone.
    flat->setOrientation({1, 1, 0}, {4, 0, 0}, {0, 2, 0});
    EntitiesOf(copy->getModelSpaceId()).at(1).safeOpenObject<OdDbRasterImage>(OdDb::kForWrite)->setContrast(50);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbRasterImage) pixelU: [1.5 2 0] became [4 0 0]",
                            "Block \"*Model_Space\" #0 (OdDbRasterImage) pixelV: [-2 1.5 0] became [0 2 0]",
                            "Block \"*Model_Space\" #1 (OdDbRasterImage) contrast: [60] became [50]"));
}

TEST_F(ComparisonTest, AnImageDefinitionMayLoseOnlyTheReactorsOfItsImages)
{
    const auto definition =
        AddEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(drawing.get()), L"a");
    const auto image = Add<OdDbRasterImage>();
    image->setImageDefId(definition->objectId());
    const auto reactor = OdDbRasterImageDefReactor::createObject();
    // The reactor is owned by the image and stands in no dictionary, so the definition may lose
    // it. The record "Watcher" below is a reactor of the same definition, but one that the named
    // objects hold, and it has to come back.
    drawing->addOdDbObject(reactor.get(), image->objectId());
    image->setReactorId(reactor->objectId());
    definition->addPersistentReactor(reactor->objectId());
    const auto watcher = AddEntry<OdDbXrecord>(drawing->getNamedObjectsDictionaryId(), L"Watcher");
    definition->addPersistentReactor(watcher->objectId());
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    const auto read = IdNamed(OdDbRasterImageDef::imageDictionary(copy.get()), L"a")
                          .safeOpenObject<OdDbRasterImageDef>(OdDb::kForWrite);
    // Takes away all the reactors that the definition still has, and with them the one that had to
    // survive.
    for (const OdDbObjectId kept : read->getPersistentReactors()) read->removePersistentReactor(kept);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre(HasSubstr("(OdDbRasterImageDef) reactors:")));
}

TEST_F(ComparisonTest, OnlyTheFrameBlockOfImagesMayBeNewWithItsFrameAndAttributeDefinition)
{
    AddLine(AddBlock(*drawing, L"*U"));
    const auto copy = Load(Save());
    // The two changes are each one half of what an image's frame brings along: a new anonymous
    // block without a marked frame, and a marked polyline in a block that is not new. Neither half
    // is enough to be excused. The application registered below is, and does not appear among the
    // differences.
    AddRecord<OdDbBlockTableRecord>(copy->getBlockTableId(), L"*U");
    AddRecord<OdDbRegAppTableRecord>(copy->getRegAppTableId(), L"RASTER_APP");
    const auto marked = AddEntity<OdDbPolyline>(IdNamed(copy->getBlockTableId(), L"*U1"));
    marked->setXData(OdResBuf::newChain({{1001, L"RASTER_APP"}, {1002, L"{"}, {1002, L"}"}}));
    EXPECT_THAT(
        UnexplainedDifferences(*drawing, *copy, kVersion14),
        UnorderedElementsAre(HasSubstr("(OdDbBlockTableRecord) is new"), "Block \"*U1\" #1 (OdDbPolyline) is new"));
}

TEST_F(ComparisonTest, OfTheEntriesOfTheGroupDictionaryOnlyAGroupMayLoseItsExtensionDictionary)
{
    // A record and a group in the same dictionary, both with an extension dictionary. The group's
    // may be lost, the record's may not. When it is erased below, it is reported as missing once,
    // without a line of its own for the entry "Inner" inside it.
    const auto record = AddEntry<OdDbXrecord>(drawing->getGroupDictionaryId(), L"Note");
    record->createExtensionDictionary();
    AddEntry<OdDbXrecord>(record->extensionDictionary(), L"Inner")->setValues({{1, L"inner"}});
    const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Column");
    group->append(AddLine(drawing->getModelSpaceId())->objectId());
    group->createExtensionDictionary();
    for (const int version : {11, 14}) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());

        const auto read = Named<OdDbXrecord>(copy->getGroupDictionaryId(), L"Note");
        read->extensionDictionary().safeOpenObject(OdDb::kForWrite)->erase();
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre("Dictionary \"ACAD_GROUP\" \"Note\" extension dictionary (OdDbDictionary) is missing"));
    }
}

TEST_F(ComparisonTest, AReferenceToAPartThatAReplacementLosesAsAllowedMayComeBackAsNone)
{
    const auto ellipse = Add<OdDbEllipse>();
    ellipse->setRadiusRatio(0.5);
    ellipse->createExtensionDictionary();
    const auto record = AddEntry<OdDbXrecord>(drawing->getNamedObjectsDictionaryId(), L"Note");
    record->setValues({{330, ellipse->extensionDictionary()}});
    // Version 9 replaces the ellipse and loses its extension dictionary, so the record's reference
    // comes back as none. The same copy is then judged by the allowances of version 14, where that
    // loss is not covered and the reference is named.
    const auto copy = Load(Save(9));
    const int versions[] = {9};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());

    // Where no row allows the loss, the reference names it.
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                Contains(HasSubstr("Dictionary \"Note\" (OdDbXrecord) values")));
}

TEST_F(ComparisonTest, AReplacementKeepsWhatItsClassAndTheOriginalsHaveInCommon)
{
    const auto ellipse = Add<OdDbEllipse>();
    ellipse->setCenter({1, 2, 0});
    ellipse->setRadiusRatio(0.5);
    ellipse->setColorIndex(3);
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    // Opened as a plain entity because the copy holds another class in place of the ellipse.
    // Colour is a property that both classes have, so it is still compared, and the difference is
    // reported under the original's class.
    EntitiesOf(copy->getModelSpaceId()).at(0).safeOpenObject<OdDbEntity>(OdDb::kForWrite)->setColorIndex(4);
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbEllipse) colorIndex: [3] became [4]"));
}

// A listing that a version loses does not move what the copy still holds elsewhere: an entity that a record's
// extension dictionary lists stays its block's, and a group that an extension dictionary owns comes back held by the
// dictionary of groups, which lists it too.
TEST_F(ComparisonTest, AnObjectIsComparedWhereTheCopyHoldsItWhenAListingOrItsOwnerIsLostAsAllowed)
{
    const auto line = AddLine(drawing->getModelSpaceId());
    const auto layer = drawing->getLayerZeroId().safeOpenObject<OdDbLayerTableRecord>(OdDb::kForWrite);
    layer->createExtensionDictionary();
    // Listing the line makes the extension dictionary its owner, so model space is set as the
    // owner again. For the group "Kept" further down the owner is left changed on purpose: there
    // the extension dictionary owns the group, and the dictionary of groups only lists it.
    layer->extensionDictionary().safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->setAt(L"Line", line.get());
    line->setOwnerId(drawing->getModelSpaceId());
    const auto holder = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Holder");
    holder->createExtensionDictionary();
    const auto kept = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Kept");
    kept->setDescription(L"held");
    holder->extensionDictionary().safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->setAt(L"Inner", kept.get());
    for (const int version : kWrittenVersions) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;
        // The reactor that the group gains from the dictionary that takes it over has no place in its section.
        EXPECT_THAT(UnexplainedDifferences(*copy, *Load(Save(copy, version)), versions), IsEmpty()) << version;

        // The change is reported under the dictionary of groups, where the copy holds the group,
        // and not under the extension dictionary that owned it in the original.
        IdNamed(copy->getGroupDictionaryId(), L"Kept")
            .safeOpenObject<OdDbGroup>(OdDb::kForWrite)
            ->setDescription(L"moved");
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(R"(Dictionary "ACAD_GROUP" "Kept" (OdDbGroup) description: ["held"] became ["moved"])"))
            << version;
    }
}

// An object whose owner is erased is written where a dictionary lists it, which owns it after reading.
TEST_F(ComparisonTest, AnObjectOfAnErasedOwnerMayComeBackOwnedByTheOneDictionaryThatListsIt)
{
    const auto gone = AddEntry<OdDbDictionary>(drawing->getNamedObjectsDictionaryId(), L"Gone");
    const auto record = AddEntry<OdDbXrecord>(gone->objectId(), L"Record");
    record->setValues({{1, L"held"}});
    AddEntry(drawing->getNamedDictionaryId(L"Kept", true), L"Record", record)->setOwnerId(gone->objectId());
    // Taken out of its dictionary before that is erased, while the record's owner still names the
    // erased dictionary. What is left is an object without a living owner that "Kept" alone lists.
    gone->remove(record->objectId());
    gone->erase();
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());

        const OdDbObjectId kept = copy->getNamedDictionaryId(L"Kept", false);
        // Given to the named objects in place of "Kept", which lists it. The allowance covers the
        // listing dictionary alone as the new owner, so this is named; the erased owner of the
        // original reads "null".
        IdNamed(kept, L"Record").safeOpenObject(OdDb::kForWrite)->setOwnerId(copy->getNamedObjectsDictionaryId());
        EXPECT_THAT(
            UnexplainedDifferences(*drawing, *copy, versions),
            ElementsAre(R"(Dictionary "Kept" "Record" (OdDbXrecord) owner: ["null"] became ["-> Dictionary"])"));
    }
}

// A survivor may stand in a dictionary that survives at another of its listings too: it is found there once that
// dictionary is.
TEST_F(ComparisonTest, AnObjectIsComparedWhereTheCopyHoldsItInADictionaryThatMovedToo)
{
    const auto groupOf = [&](const wchar_t* name) {
        const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), name);
        group->createExtensionDictionary();
        return group->extensionDictionary();
    };
    const OdDbObjectId first = groupOf(L"First"), second = groupOf(L"Second");
    // Both owners are extension dictionaries of groups and are lost. "Holder" survives through its
    // listing in "Kept", and "Record" only through its listing in "Holder". The record's new place
    // can thus be worked out only after that of the dictionary that lists it, one step for each
    // level.
    const auto holder = AddEntry<OdDbDictionary>(second, L"Holder");
    AddEntry(drawing->getNamedDictionaryId(L"Kept", true), L"Holder", holder)->setOwnerId(second);
    const auto record = AddEntry<OdDbXrecord>(first, L"Record");
    record->setValues({{1, L"held"}});
    AddEntry(holder->objectId(), L"Record", record)->setOwnerId(first);
    for (const int version : {11, 14}) {
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty()) << version;

        const OdDbObjectId kept = IdNamed(copy->getNamedDictionaryId(L"Kept", false), L"Holder");
        // The value is reported by the path "Kept", "Holder", "Record", which in the original is
        // merely a second way to reach the record.
        IdNamed(kept, L"Record").safeOpenObject<OdDbXrecord>(OdDb::kForWrite)->setValues({{1, L"moved"}});
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions),
                    ElementsAre(R"(Dictionary "Kept" "Holder" "Record" (OdDbXrecord) values: [1 1 3 "held"] became )"
                                R"([1 1 3 "moved"])"))
            << version;
    }
}

// A dictionary that a lost extension dictionary owns comes back owned by another that lists it: what it lists is listed
// under its new place, which may sort otherwise among an object's entries.
TEST_F(ComparisonTest, TheEntriesOfAnObjectAreComparedInTheirOrderWhereADictionaryThatListsItMoves)
{
    const auto holder = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Holder");
    holder->createExtensionDictionary();
    const auto moving = AddEntry<OdDbDictionary>(holder->extensionDictionary(), L"Moving");
    const OdDbObjectId extension = holder->extensionDictionary();
    // In the original "Moving" is described below "ACAD_GROUP", which sorts before "Middle"; in
    // the copy it stands below "Zeta", which sorts after it. The two entries of "Listed" therefore
    // change places, though both are still there, and they have to be put in order again by their
    // new names before they are compared.
    AddEntry(drawing->getNamedDictionaryId(L"Zeta", true), L"Moving", moving)->setOwnerId(extension);
    const OdDbObjectId middle = drawing->getNamedDictionaryId(L"Middle", true);
    const auto listed = AddEntry<OdDbXrecord>(middle, L"Listed");
    AddEntry(moving->objectId(), L"Listed", listed)->setOwnerId(middle);
    for (const int version : {11, 14}) {
        const int versions[] = {version};
        EXPECT_THAT(UnexplainedDifferences(*drawing, *Load(Save(version)), versions), IsEmpty()) << version;
    }
}

} // namespace
