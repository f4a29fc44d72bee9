#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <SampleDrawing.h>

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
