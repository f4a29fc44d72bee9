/*
 * Checks the record of an RText in both directions: what a drawing is written as, and what the
 * same bytes are read as in each version. The tests set properties, compare the written bytes with
 * a body built by hand and load that body again.
 */
#include "entities/AnnotationHelpers.h"

using RTextTest = AnnotationFixture;

TEST_F(RTextTest, AnRTextHasItsStyleBeforeItsContents)
{
    const auto text = Add<RText>();
    text->setNormal({0, 0, -1});
    text->setPoint({1, 2, 3});
    text->setRotAngle(OdaPI / 2);
    text->setHeight(4);
    text->setToExpression(true);
    text->setStringContents(L"$(date)");
    text->setTextStyle(AddTextStyle());
    // The point is stored as it is, though the normal is mirrored, and the angle in degrees. The
    // last 1 before the strings announces the contents; without contents it is 0 and the style
    // alone follows.
    const Bytes body = Bytes().f64(1, 2, 3, 90, 4).u32(1).u16(1).u32(0, 0, 1).text("Notes").text("$(date)");

    ExpectWritten(MirroredHead(43, text->getDbHandle()).add(body));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto read = Read<RText>(MirroredHead(43, 0x100).add(body), version);
        EXPECT_EQ(read->normal(), text->normal());
        EXPECT_EQ(read->getPoint(), text->getPoint());
        EXPECT_EQ(read->getRotAngle(), OdaPI / 2);
        EXPECT_EQ(read->getHeight(), 4);
        EXPECT_TRUE(read->isStringExpression());
        EXPECT_FALSE(read->enabledMTextSequences());
        EXPECT_EQ(read->getStringContents(), L"$(date)");
        EXPECT_EQ(read->textStyleName(), L"Notes");
    }
}

TEST_F(RTextTest, SequencesWinOverAnExpression)
{
    const auto text = Add<RText>();
    const Bytes start = Bytes().entity(43, text->getDbHandle()).f64(0, 0, 0, 0, 0.2).u32(1);
    ExpectWritten(Bytes(start).u16(0).u32(0, 0, 0).text("Standard"));

    text->setToExpression(true);
    text->enableMTextSequences(true);
    // 1 would mean an expression and 2 means sequences. They are not added up to 3, so the
    // expression is lost on reading.
    ExpectWritten(Bytes(start).u16(2));
    const auto read = First<RText>(LossyRoundTrip());
    EXPECT_TRUE(read->enabledMTextSequences());
    EXPECT_FALSE(read->isStringExpression());
}
