/*
 * Checks how a leader is laid out in a drawing file and what comes back when such a file is read.
 * The tests either build a leader in the fixture's drawing and compare the saved bytes with a
 * record written out by hand, or load hand-made records and look at the leader that results. Much
 * turns on the annotation, which a record names only by handle, so the link depends on the other
 * entities of the same file. Loading leaves its result in the fixture's copy, so a test must load
 * before it uses that.
 */
#include "entities/AnnotationHelpers.h"
#include "support/FiledBytes.h"

#include <entities/OdDbBlockReference.h>

namespace {

// Without vertices; its annotation is 2 high and 9 wide.
Bytes Leader(OdUInt64 annotation, int hookOnXDirection = 1, std::string_view style = "")
{
    // The first u32 tells whether a style name follows, the u16 after it is the vertex count. That
    // count starts at byte 16, behind 12 bytes of head and 4 of the flag.
    Bytes record = Bytes().entity(31, 0x100).u32(!style.empty()).u16(0).u32(1).f64(2, 9).u8(0, 0).u16(0);
    // The first three doubles are the direction of the annotation, here y, and the last three its
    // offset. These calls append to record itself, so their result needs no assignment.
    record.u8(hookOnXDirection, 0).u16(0).f64(0, 1, 0, 0, 0, 0, 0.1, 0.2, 0.3).u64(annotation);
    return style.empty() ? record : record.text(style);
}

Bytes MText(OdUInt64 handle)
{
    // 100 bytes make a whole body: 48 for location and direction, 44 up to the line spacing
    // factor, and two flags of 4 bytes. Both flags are 0, so neither contents nor a style name
    // follow.
    return Bytes().entity(29, handle).zeros(100);
}

} // namespace

using LeaderTest = AnnotationFixture;

TEST_F(LeaderTest, ALeaderNamesItsAnnotationByHandleAndIsAttachedWhenThatIsRead)
{
    const auto leader = Add<OdDbLeader>();
    leader->setNormal({0, 0, -1});
    leader->setVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    leader->setHasArrowHead(true);
    leader->setDimensionStyle(AddDimStyle());
    leader->attachAnnotation(Add<OdDbMText>()->objectId(), {0, 1, 0}, 9, 2, true);
    leader->setAnnotationOffset({0.1, 0.2, 0.3});
    const auto record = [](OdUInt64 handle, OdUInt64 annotation) {
        // Height comes before width here (2, 9), while attachAnnotation takes the width first.
        Bytes bytes = MirroredHead(31, handle).u32(1).u16(3).u32(1).f64(2, 9).u8(1, 0).u16(0).u8(1, 1).u16(0);
        return bytes.f64(0, 1, 0, 0, 0, 0, 0.1, 0.2, 0.3).u64(annotation).text("Site").f64(1, 2, 3, 4, 5, 6, 7, 8, 9);
    };

    ExpectWritten(record(leader->getDbHandle(), leader->annotationObjId().getHandle()));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        // The leader stands before its text, so the handle 0x101 names an entity that is not there
        // yet when the leader's record is read.
        const auto read = First<OdDbLeader>(Load(FileWithStyles({record(0x100, 0x101), MText(0x101)}, version)));
        EXPECT_EQ(read->normal(), leader->normal());
        EXPECT_EQ(read->vertices(), leader->vertices());
        EXPECT_TRUE(read->hasArrowHead());
        EXPECT_FALSE(read->isSplined());
        EXPECT_EQ(NameOf(read->dimensionStyle()), L"Site");
        EXPECT_EQ(read->annotationObjId(), EntitiesOf(copy->getModelSpaceId()).at(1));
        EXPECT_EQ(read->annotationXDir(), leader->annotationXDir());
        EXPECT_EQ(read->annoHeight(), 2);
        EXPECT_EQ(read->annoWidth(), 9);
        EXPECT_TRUE(read->isHookLineOnXDir());
        EXPECT_EQ(read->annotationOffset(), leader->annotationOffset());
    }
}

TEST_F(LeaderTest, ALeaderToABlockHasItsColorAndTheOffsetOfTheBlock)
{
    const auto leader = Add<OdDbLeader>();
    const auto reference = Add<OdDbBlockReference>();
    reference->setBlockTableRecord(AddBlock(*drawing, L"Tag"));
    reference->setPosition({1, 1, 1});
    leader->setColorIndex(5);
    leader->setVertices({{4, 5, 6}});
    leader->attachAnnotation(reference->objectId(), {1, 0, 0}, 9, 2, true);

    Bytes record = Bytes().u16(31, 0x10).u64(leader->getDbHandle()).u16(5).u32(1).u16(1).u32(1).f64(2, 9).u8(0, 0);
    // The u16(2) marks a block, where a text has 0 and a missing annotation 3. The second triple
    // is the vertex less the position of the block: (4, 5, 6) - (1, 1, 1) = (3, 4, 5). For a text
    // it stays 0. The expected bytes end at the handle, before the style name.
    ExpectWritten(record.u16(2).u8(1, 0).u16(5).f64(1, 0, 0, 3, 4, 5, 0, 0, 0).u64(reference->getDbHandle()));
    EXPECT_EQ(First<OdDbLeader>(RoundTrip())->annoType(), OdDbLeader::kBlockRef);
}

TEST_F(LeaderTest, ALeaderWithoutALivingAnnotationHasNoHandle)
{
    const auto leader = Add<OdDbLeader>();
    leader->setSplined(true);
    Bytes record = Bytes().entity(31, leader->getDbHandle()).u32(1).u16(0).u32(1).f64(0, 0).u8(0, 1).u16(3).u8(0, 0);
    ExpectWritten(record.u16(0).f64(1, 0, 0).zeros(48).u64(0).text("Standard"));

    const auto text = Add<OdDbMText>();
    leader->attachAnnotation(text->objectId(), {1, 0, 0}, 0, 0, false);
    // An erased annotation must count as none. Width, height and hook line were attached as 0 and
    // false, so the record has to equal the one from before, byte for byte.
    text->erase();
    ExpectWritten(record);
    const auto read = First<OdDbLeader>(LossyRoundTrip());
    EXPECT_TRUE(read->isSplined());
    EXPECT_FALSE(read->hasArrowHead());
    EXPECT_TRUE(read->annotationObjId().isNull());
}

TEST_F(LeaderTest, AnAnnotationThatTheFileLacksIsNotTakenFromTheNewDrawingButItsValuesStay)
{
    // No handle, one that nothing has, and one that exists in a new drawing but belongs to a
    // layer. The last would be found if the handle were looked up in the drawing instead of among
    // the entities of the file.
    for (const OdUInt64 handle : {OdUInt64{0}, OdUInt64{0x999}, OdUInt64{drawing->getLayerZeroId().getHandle()}}) {
        const auto read = Read<OdDbLeader>(Leader(handle));
        EXPECT_TRUE(read->annotationObjId().isNull());
        // The record has the direction y, but without an annotation x comes back. Width, height
        // and offset stay as stored.
        EXPECT_EQ(std::tuple(read->annotationXDir(), read->annoWidth(), read->annoHeight()),
                  std::tuple(OdGeVector3d::kXAxis, 9.0, 2.0));
        EXPECT_EQ(read->annotationOffset(), OdGeVector3d(0.1, 0.2, 0.3));
    }
}

TEST_F(LeaderTest, AFiledLeaderKeepsTheValuesOfItsAnnotationAlsoWithoutTheAnnotation)
{
    // Its data as the leader files them: from the entity, the dimension style and the normal on. The annotation is 9
    // wide and 2 high, in the direction of y, with the hook line on the side of that.
    const auto filed = [](OdUInt64 annotation) {
        using namespace filed;
        Bytes data = String("OdDbLeader").add(Key("BLOCK_RECORD:*MODEL_SPACE")).u32(0).u8(0, 1).u16(256, -1);
        data.add(Key("LAYER:0")).add(Key("LTYPE:BYLAYER")).f64(1).add(Handle(0)).f64(0, 0, 1);
        // Width comes before height in this form (9, 2), the reverse of the leader's own record,
        // and the hook line flag is last.
        data.u32(0).u8(0, 0).f64(0.1, 0.2, 0.3).add(Handle(annotation)).f64(0, 1, 0, 9, 2).u8(1);
        return Record(0x100, "LEADER", data);
    };

    const auto attached = First<OdDbLeader>(Load(FileWithStyles({filed(0x101), MText(0x101)})));
    EXPECT_EQ(attached->annotationObjId(), EntitiesOf(copy->getModelSpaceId()).at(1));
    EXPECT_EQ(std::tuple(attached->annotationXDir(), attached->annoWidth(), attached->annoHeight()),
              std::tuple(OdGeVector3d::kYAxis, 9.0, 2.0));
    EXPECT_TRUE(attached->isHookLineOnXDir());
    EXPECT_EQ(attached->annotationOffset(), OdGeVector3d(0.1, 0.2, 0.3));

    // As a leader without annotation is written and read back.
    for (const OdUInt64 annotation : {OdUInt64{0}, OdUInt64{0x999}}) {
        const auto read = First<OdDbLeader>(Load(FileWithStyles({filed(annotation)})));
        EXPECT_TRUE(read->annotationObjId().isNull());
        EXPECT_EQ(std::tuple(read->annotationXDir(), read->annoWidth(), read->annoHeight()),
                  std::tuple(OdGeVector3d::kXAxis, 9.0, 2.0));
        EXPECT_TRUE(read->isHookLineOnXDir());
        EXPECT_EQ(read->annotationOffset(), OdGeVector3d(0.1, 0.2, 0.3));
    }
}

TEST_F(LeaderTest, ALeaderFollowsAnAnnotationThatIsRenumbered)
{
    // Layer zero of the new drawing already has this handle, so the text gets another one on
    // loading. The leader still names the old handle and must find the text under its new one.
    const OdDbHandle taken = drawing->getLayerZeroId().getHandle();
    const auto read = First<OdDbLeader>(Load(FileWithStyles({Leader(taken), MText(taken)})));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("had to be reset")));
    EXPECT_EQ(read->annotationObjId(), EntitiesOf(copy->getModelSpaceId()).at(1));
}

TEST_F(LeaderTest, TheHookLineIsOnTheSideOfTheDirectionOnlyForOne)
{
    // Only 1 means true; 2 must not pass as any value other than 0.
    for (const int stored : {0, 2})
        EXPECT_FALSE(
            First<OdDbLeader>(Load(FileWithStyles({Leader(0x101, stored), MText(0x101)})))->isHookLineOnXDir());
}

TEST_F(LeaderTest, NoStyleNameMeansTheFirstStyleAndAnUnknownOneTheStandard)
{
    // The two cases differ in the flag: 0 means that no name is stored, 1 that a name follows
    // which no style has.
    EXPECT_EQ(NameOf(Read<OdDbLeader>(Leader(0))->dimensionStyle()), L"First");
    EXPECT_EQ(NameOf(Read<OdDbLeader>(Leader(0, 0, "Missing"))->dimensionStyle()), L"Standard");
}

TEST_F(LeaderTest, MoreVerticesThanTheCountCanHoldFailTheSave)
{
    const auto leader = Add<OdDbLeader>();
    // The vertex count is a u16, so 65535 is the last size that fits. 65536 would be stored as 0,
    // and the save has to fail instead.
    leader->setVertices(OdGePoint3dArray(65535));
    EXPECT_EQ(First<OdDbLeader>(RoundTrip())->vertices().size(), 65535U);

    leader->setVertices(OdGePoint3dArray(65536));
    ExpectSaveFails(eOutOfRange);
}

TEST_F(LeaderTest, MoreVerticesThanTheFileHoldsFailTheRead)
{
    // Byte 16 is the vertex count. It now promises 1000 vertices of 24 bytes each, while the
    // record ends without one.
    ExpectUnreadable(FileWithStyles({Leader(0).patch(16, Bytes().u16(1000))}));
}
