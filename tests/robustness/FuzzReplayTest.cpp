// The fuzzer's property, on its seeds and on what it has found.
#include "support/DrawingTest.h"

#include <Seeds.h>

#include <QDirIterator>

using FuzzReplayTest = DrawingTest;

TEST_F(FuzzReplayTest, EverySeedOpensAndSurvivesASave)
{
    std::map<std::string, Bytes> seeds;
    {
        FuzzHost fuzzHost;
        seeds = MakeSeeds(fuzzHost);
        for (const auto& [name, seed] : seeds) EXPECT_EQ(fuzzHost.Check(seed), "") << name;
    }
    // A seed that is refused would lead the fuzzer nowhere. That of the modeler records lacks their longer head.
    for (const auto& [name, seed] : seeds) EXPECT_EQ(static_cast<bool>(TryLoad(seed)), name != "opaque-12") << name;
    host.TakeMessages();
}

TEST_F(FuzzReplayTest, NoFindingComesBack)
{
    FuzzHost fuzzHost;
    QDirIterator cases(REGRESSIONS_FOLDER, QDir::Files);
    ASSERT_TRUE(cases.hasNext());
    while (cases.hasNext()) EXPECT_EQ(fuzzHost.Check(ContentsOf(cases.next())), "") << cases.fileName().toStdString();
}
