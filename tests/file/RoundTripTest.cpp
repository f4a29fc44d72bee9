#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <SampleDrawing.h>
#include <entities/OdDbText.h>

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
