// The fuzzer's property, on its seeds and on what it has found.
#include "support/DrawingTest.h"

#include <Seeds.h>

#include <QDirIterator>

using FuzzReplayTest = DrawingTest;

TEST_F(FuzzReplayTest, ThePropertyHoldsForEverySeedAndEveryFinding)
{
    FuzzHost fuzzHost;
    for (const auto& [name, seed] : MakeSeeds(fuzzHost)) {
        EXPECT_TRUE(TryLoad(seed)) << name << " would lead the fuzzer nowhere";
        EXPECT_EQ(fuzzHost.Check(seed), "") << name;
    }
    for (QDirIterator findings(REGRESSIONS_FOLDER, QDir::Files); findings.hasNext();)
        EXPECT_EQ(fuzzHost.Check(ContentsOf(findings.next())), "") << findings.fileName().toStdString();
}
