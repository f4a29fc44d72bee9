#include "support/AllowedLosses.h"
#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <SampleDrawing.h>
#include <entities/OdDbText.h>

#include <map>

namespace {

struct TopicInVersion {
    SampleTopic topic;
    int version;
};

class RoundTripTest : public DrawingTest, public testing::WithParamInterface<TopicInVersion> {};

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
    if (version < 14) drawing->DeleteLayout(QStringLiteral("Sheet2"));
    topic.addTo(*drawing);
    const int versions[] = {version};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *RoundTrip(version), versions), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RoundTripTest, testing::ValuesIn(EachTopicInEachVersion()), [](const auto& info) {
    std::string name = info.param.topic.name;
    std::ranges::replace(name, '-', '_');
    return name + "_in_" + std::to_string(info.param.version);
});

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
    host.decomposes = false;
    AddSampleHatches(*drawing);
    const int versions[] = {GetParam()};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *RoundTrip(GetParam()), versions), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, WholeHatchRoundTripTest, testing::ValuesIn(kWrittenVersions),
                         [](const auto& info) { return "in_" + std::to_string(info.param); });

// Each kind of loss that the table allows, that is each reason, is one that the sample needs: without its rows, the
// comparison of the sample with one of its copies fails. So a loss that no row names shows in the round trips.
class AllowedLossTest : public DrawingTest {
protected:
    struct Copy {
        std::vector<int> versions;
        DrawingDescription original, copy;
    };

    // The sample through each version, with its hatches decomposed and saved whole, with one sheet and with both,
    // which the older versions do not keep.
    std::vector<Copy> CopiesOfTheSample()
    {
        std::vector<Copy> copies;
        for (const bool decomposes : {true, false}) {
            host.decomposes = decomposes;
            for (const bool hasBothSheets : {false, true}) {
                for (const int version : kWrittenVersions) {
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
    "A record named \"X|name\" is not made where there is no external reference \"X\".",
    "The block of an external reference is written without the entities of its file.",
    "A component of a normal of at most 1e-7 is written as none, and a normal of none reads as the z axis.",
    "A face of a polyface mesh has no position of its own: only the indexes of its corners.",
    "A text's is stored in the object coordinates of its normal.",
    "An OLE frame keeps no rotation: only its rectangle.",
    "An arc-aligned text keeps no arc.",
    "An RText's record holds one kind: one with MText sequences is no expression.",
    "A block reference whose only extended data are those of \"VOMA\" that mark a hatch is read as the hatch: so a "
    "file holds one.",
    "A reference to a vertex or a face of a polyline is lost: the vertex takes a new handle on reading.",
    "A colour above 256 reads as ByLayer.",
    "A hatch loop loses its associations with the entities of an external reference's block, which is written without "
    "them.",
    "A text's columns and defined height are written from its own values, in place of those in its extended data.",
    "A text keeps only the column values that its kind of columns uses: none without columns, an automatic height only "
    "with dynamic columns, and the heights of dynamic columns only where they are not automatic.",
    "The records of multiline texts, RTexts and arc-aligned texts hold no thickness.",
    "An entity is written as invisible only when it is so, and else as visible.",
    "A block reference's rotation is read less than a turn, with its sign.",
    "An object that no dictionary or list holds, which only a reference reaches.",
    "Multilines keep no linetype.",
    "Stored in the object coordinates of its normal.",
    "The parts of a polyface mesh take its layer and linetype.",
    "Versions 9 and 11 keep the block of no other layout.",
    "Versions 9 and 11 put the layout of paper space first among the sheets, alone: by that it is found again.",
};

TEST_F(AllowedLossTest, TheSampleNeedsEachKindOfLossThatTheTableAllows)
{
    const auto copies = CopiesOfTheSample();
    for (const Copy& copy : copies)
        EXPECT_THAT(UnexplainedDifferences(copy.original, copy.copy, copy.versions), IsEmpty());
    std::map<std::string, std::vector<AllowedLoss>> others; // By reason: the table without the rows of that reason.
    for (const AllowedLoss& row : AllowedLosses()) others.try_emplace(row.reason);
    for (auto& [reason, table] : others) {
        for (const AllowedLoss& row : AllowedLosses())
            if (row.reason != reason) table.push_back(row);
    }
    std::vector<std::string> unneeded;
    for (const auto& [reason, table] : others) {
        const bool isNeeded = std::ranges::any_of(copies, [&, &table = table](const Copy& copy) {
            return !UnexplainedDifferences(copy.original, copy.copy, copy.versions, table).empty();
        });
        if (!isNeeded && std::ranges::find(kNotInTheSample, reason) == std::end(kNotInTheSample))
            unneeded.push_back(reason);
    }
    EXPECT_THAT(unneeded, IsEmpty());
}

} // namespace

namespace {

using ComparisonTest = DrawingTest;

const int kVersion14[] = {14};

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

    Changed<OdDbShape>(copy)->setShapeNumber(0);
    const int version9[] = {9};
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, version9), IsEmpty());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbShape) shapeNumber: [130] became [0]"));
    Changed<OdDbShape>(copy)->setTextStyle(copy->getTextStyleStandardId());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, version9),
                ElementsAre("Block \"*Model_Space\" #0 (OdDbShape) textStyle: [\"-> TextStyle \"Labels\"\"] became "
                            "[\"-> TextStyle \"Standard\"\"]"));
}

TEST_F(ComparisonTest, ALossThatOnlySomeObjectsMayHaveIsExcusedForThoseAlone)
{
    const auto left = Add<OdDbText>();
    left->setAlignmentPoint({1, 1, 0});
    const auto centred = Add<OdDbText>();
    centred->setHorizontalMode(1);
    centred->setAlignmentPoint({6, 1, 0});
    const auto copy = Load(Save());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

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
    AddLine(site->objectId());
    AddLine(AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"Door")->objectId());
    const auto copy = Load(Save());
    EXPECT_THAT(EntitiesOf(IdNamed(copy->getBlockTableId(), L"Site")), IsEmpty());
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14), IsEmpty());

    EntitiesOf(IdNamed(copy->getBlockTableId(), L"Door")).at(0).safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, kVersion14),
                ElementsAre("Block \"Door\" #0 (OdDbLine) is missing"));
}

} // namespace
