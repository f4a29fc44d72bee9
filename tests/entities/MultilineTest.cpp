/*
 * Checks how a multiline is stored with its style, its vertices and the parameter sets that each
 * vertex has for the elements of that style. The fixture sets up a style of two elements and a
 * multiline of two vertices, which the tests then change, save and load or compare with records
 * laid out by hand. The style and the sets depend on each other: a record has one element count
 * for all its vertices, so a save adjusts vertices that do not match and reports it. Other cases
 * have a style that is erased or owned elsewhere, or too many vertices.
 */
#include "support/DrawingTest.h"

#include <database/OdDbMlineStyle.h>
#include <entities/OdDbMline.h>

namespace {

// The style and the multiline are created by the initializers of the members, which run before the
// body of the constructor, so the body can already use both.
class MultilineTest : public DrawingTest {
protected:
    MultilineTest()
    {
        style->setName(L"Wall");
        // Two elements, so two parameter sets are what the file expects for each vertex that has
        // any.
        for (const double offset : {1, -1}) style->addElement(offset, OdCmColor(), drawing->getLinetypeByLayerId());
        wall->setStyle(style->objectId());
        wall->appendSeg({1, 2, 3});
        wall->appendSeg({5, 2, 3});
    }

    // The second style, after "Standard".
    OdSmartPtr<OdDbMlineStyle> style = AddEntry<OdDbMlineStyle>(drawing->getMLStyleDictionaryId(), L"Wall");
    OdSmartPtr<OdDbMline> wall = Add<OdDbMline>();
};

} // namespace

TEST_F(MultilineTest, TheStyleStandsWhereOtherEntitiesHaveTheirLinetype)
{
    // Has the same index as the style.
    AddRecord<OdDbLinetypeTableRecord>(drawing->getLinetypeTableId(), L"Dashed");
    // This linetype does not survive: its place in the head goes to the style, and the multiline
    // comes back with the linetype of its layer.
    wall->setLinetype(drawing->getLinetypeByBlockId());
    wall->setScale(2.5);
    wall->setJustification(1);
    wall->setSupressEndCaps(true);
    wall->setParametersAt(0, {{{11, 12}, {13}}, {{}, {}}});

    for (const int version : kWrittenVersions) {
        // Index 1 is the style "Wall", after "Standard" at 0. How the index is stored depends on
        // the version.
        Bytes record = Bytes().u16(33, 0x42).add(Index(1, version)).u64(wall->getDbHandle()).u8(0, 0, 0);
        // After the scale come the justification and the flags, where 0x80 means no end caps, then
        // 2 vertices and 2 elements.
        record.f64(2.5).u8(1, 0x80).u16(2, 2).f64(1, 2, 3).u32(1);
        record.f64(1, 2, 3, 1, 0, 0, 0, 1, 0).u32(2);
        // Each set starts with two flags, one for each of its lists, then come the lists with
        // their counts: 11 and 12, then 13. The second set has both lists, but empty. The next
        // vertex has no sets at all, which is allowed.
        record.u32(1, 1).u16(2).f64(11, 12).u16(1).f64(13).u32(1, 1).u16(0, 0);
        record.f64(5, 2, 3, 1, 0, 0, 0, 1, 0).u32(0);
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, record.size()), record);

        const auto copy = Load(file);
        const auto read = EntityAt<OdDbMline>(copy->getModelSpaceId());
        EXPECT_EQ(read->style(), IdNamed(copy->getMLStyleDictionaryId(), L"Wall"));
        EXPECT_EQ(read->linetypeId(), copy->getLinetypeByLayerId());
        EXPECT_EQ(read->vertices(), wall->vertices());
        EXPECT_EQ(std::tuple(read->scale(), read->justification(), read->normal()),
                  std::tuple(2.5, 1, OdGeVector3d::kZAxis));
        EXPECT_EQ(std::tuple(read->closedMline(), read->supressStartCaps(), read->supressEndCaps()),
                  std::tuple(false, false, true));
    }
}

// The file has one count of sets for all vertices that have any.
TEST_F(MultilineTest, TheNormalIsKeptAndAVertexWithFewerSetsThanTheStyleHasElementsIsFilledUpAndReported)
{
    wall->setNormal({0, 1, 0});
    wall->setParametersAt(0, {{{1}, {}}});
    // Two sets here against one at the first vertex, which is therefore filled up with an empty
    // set. Only that is reported, once for each save.
    wall->setParametersAt(1, {{{2}, {}}, {{3}, {}}});
    Add<OdDbMline>();

    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        const auto read = EntityAt<OdDbMline>(copy->getModelSpaceId());
        EXPECT_EQ(read->normal(), OdGeVector3d::kYAxis);
        EXPECT_EQ(read->getParametersAt(0), (OdMLSegmentArray{{{1}, {}}, {{}, {}}}));
        EXPECT_EQ(read->getParametersAt(1), wall->getParametersAt(1));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(wall->getDbHandle(), eOutOfRange)));
        EXPECT_EQ(EntityAt<OdDbMline>(copy->getModelSpaceId(), 1)->numVertices(), 0U);
    }
}

TEST_F(MultilineTest, TheHeadSaysHowManyElementsFollowAndEachListMayBeAbsent)
{
    const auto record = [](OdUInt64 handle, int flags, int elements) {
        // The last u32 claims 9 sets, but the element count in the head decides how many are read.
        // The 28 zero bytes are the start point and a u32.
        return Bytes().entity(33, handle).f64(1).u8(0, flags).u16(1, elements).zeros(28).f64(1, 2, 3).zeros(48).u32(9);
    };
    for (const int version : {1, 6, 7, 12, 13}) {
        // The first record lacks the first list of one set and the second list of the other, and a
        // list count of -1 gives an empty list. In the second record the element count -1 means no
        // sets. The flag 0x02 closes the multiline, 0x08 drops the start caps.
        FileImage file = FileWith(
            {record(0x100, 0x02, 2).u32(0, 1).u16(1).f64(7).u32(1, 0).u16(-1), record(0x101, 0x08, -1)}, version);
        const auto copy = Load(file);
        const auto closed = EntityAt<OdDbMline>(copy->getModelSpaceId());
        EXPECT_EQ(closed->getParametersAt(0), (OdMLSegmentArray{{{}, {7}}, {{}, {}}}));
        EXPECT_TRUE(closed->closedMline() && !closed->supressStartCaps());
        const auto open = EntityAt<OdDbMline>(copy->getModelSpaceId(), 1);
        EXPECT_THAT(open->getParametersAt(0), IsEmpty());
        EXPECT_TRUE(!open->closedMline() && open->supressStartCaps());
    }
}

TEST_F(MultilineTest, ParameterSetsBeyondTheElementsOfItsStyleAreCutAndReported)
{
    // Each vertex has that many groups of one segment parameter.
    const auto record = [](const Bytes& header, int elements, const Bytes& vectors) {
        Bytes record = Bytes(header).f64(1).u8(0, 0).u16(2, elements).f64(1, 2, 3).u32(1);
        for (const double x : {1, 5}) {
            record.f64(x, 2, 3).add(vectors).u32(elements);
            // The values tell vertex and element apart: with three elements the first vertex has
            // 1, 2, 3 and the second 5, 6, 7. Cut to two, 3 and 7 are gone.
            for (int element = 0; element < elements; ++element) record.u32(1, 1).u16(1).f64(x + element).u16(0);
        }
        return record;
    };
    // Version 5 has no multiline styles: the multiline takes the drawing's current one, of two elements.
    const auto copy = Load(FileWith({record(Bytes().entity(33, 0x100), 3, Bytes().zeros(48))}, 5));
    // Loading keeps the third set; it is cut only when the drawing is saved.
    ASSERT_EQ(EntityAt<OdDbMline>(copy->getModelSpaceId())->getParametersAt(0).size(), 3U);

    for (const int version : kWrittenVersions) {
        const Bytes header = Bytes().u16(33, 0x42).add(Index(0, version)).u64(0x100).u8(0, 0, 0);
        // The vectors were zero in the file that was read, but are written as the directions x and
        // y.
        const Bytes written = record(header, 2, Bytes().f64(1, 0, 0, 0, 1, 0));
        EXPECT_EQ(FirstRecords(Save(copy, version), written.size()), written) << version;
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, eOutOfRange)));
    }
}

TEST_F(MultilineTest, AMultilineWithoutItsStyleIsLeftOutAndReported)
{
    // An erased style leaves nothing to refer to, so the whole multiline is dropped, unlike one
    // whose style still exists in another dictionary.
    style->erase();
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(EntitiesOf(copy->getModelSpaceId()), IsEmpty());
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(wall->getDbHandle(), eMissingReference)));
}

// Its record can name only a style of the style section, which leaves out a style that another dictionary owns.
TEST_F(MultilineTest, AMultilineWhoseStyleTravelsElsewhereTakesTheDefaultStyleAndIsReported)
{
    const OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);
    things.safeOpenObject<OdDbDictionary>(OdDb::kForWrite)->setAt(L"Wall", style.get());
    // Before "Standard" in the section.
    AddEntry<OdDbMlineStyle>(drawing->getMLStyleDictionaryId(), L"Alpha")->setName(L"Alpha");
    // With "Alpha" in front, index 0 is no longer "Standard". The default style has to be found as
    // such and not taken from the first place.
    for (const int version : kWrittenVersions) {
        const auto copy = LossyRoundTrip(version);
        const auto entities = EntitiesOf(copy->getModelSpaceId());
        ASSERT_EQ(entities.size(), 1U) << version;
        const auto read = entities[0].safeOpenObject<OdDbMline>();
        EXPECT_EQ(read->style(), IdNamed(copy->getMLStyleDictionaryId(), L"Standard")) << version;
        // Only the style is replaced; the vertices stay.
        EXPECT_EQ(read->numVertices(), 2U) << version;
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(wall->getDbHandle(), eMissingReference))) << version;
    }
}

TEST_F(MultilineTest, MoreVerticesThanTheHeadCanCountFailTheSave)
{
    while (wall->numVertices() <= 0xFFFF) wall->appendSeg({});
    // The loop stops at 65536 vertices, one more than the u16 in the head can count.
    ExpectSaveFails(eOutOfRange);
}
