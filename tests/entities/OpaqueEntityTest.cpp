/*
 * Checks that modeler entities and OLE frames carry their data through a file unchanged. Expected
 * records are built by hand; a save is compared with them byte by byte, then loaded again and
 * compared with the drawing. Other tests load hand-made records to pin down an old layout,
 * conflicting corners and impossible lengths.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbOpaqueEntities.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Zero bytes, a carriage return and a line feed are what string handling or text-mode output would
// cut off or change.
const OdBinaryData kData{0, 0xFF, '\r', '\n', 0};

Bytes ModelerBody(OdUInt32 size)
{
    // A 32-bit 1 stands between the length and the data, which the caller appends itself.
    return Bytes().zeros(26).u32(size, 1);
}

// Without a user type, and up to the data of the item.
Bytes OleRecord(OdUInt32 blockSize)
{
    // blockSize counts the fixed 106 bytes plus the data: two single bytes, twelve doubles, two
    // 16-bit numbers and a 32-bit one make 2 + 96 + 4 + 4.
    return Bytes().entity(41, 0x100).u32(0).f64(9, 9, 9, 1, 2, 3, 4, 5, 6).u16(2).u32(blockSize, 1).zeros(106);
}

} // namespace

using OpaqueEntityTest = DrawingTest;

TEST_F(OpaqueEntityTest, ModelerDataComeBackByteForByte)
{
    const OdSmartPtr<OdDbModelerEntity> entities[] = {Add<OdDbRegion>(), Add<OdDbBody>(), Add<OdDb3dSolid>()};
    entities[0]->setModelerData(kData);
    entities[2]->setModelerData({7});
    const auto head = [&](int index) {
        // Types 36, 37 and 38 follow the order of the array. The 0x40 bit brings one byte for each
        // coordinate of the normal, and a double follows just for those that are not zero: here
        // none.
        return Bytes().u16(36 + index, 0x40).u64(entities[index]->getDbHandle()).u8(0, 0, 0);
    };
    Bytes records = head(0).add(ModelerBody(5)).u8(0, 0xFF, '\r', '\n', 0);
    // The body never got data, so its length is 0 and the next head follows at once.
    records.add(head(1)).add(ModelerBody(0)).add(head(2)).add(ModelerBody(1)).u8(7);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, records.size()), records);
        const auto copy = Load(file);
        for (std::size_t index = 0; index < std::size(entities); ++index) {
            const auto read = EntityAt<OdDbModelerEntity>(copy->getModelSpaceId(), index);
            EXPECT_EQ(read->isA(), entities[index]->isA());
            EXPECT_EQ(read->modelerData(), entities[index]->modelerData());
        }
    }
}

TEST_F(OpaqueEntityTest, OnlyVersion12HasMoreBytesBeforeTheModelerHead)
{
    for (const int version : kSomeOldVersions) {
        // In version 12 the length thus comes after 24 + 26 = 50 zero bytes.
        FileImage file =
            FileWith({Bytes().entity(38, 0x100).zeros(version == 12 ? 24 : 0).add(ModelerBody(2)).u8(7, 8)}, version);
        const auto copy = Load(file);
        EXPECT_THAT(EntityAt<OdDb3dSolid>(copy->getModelSpaceId())->modelerData(), ElementsAre(7, 8));
    }
}

TEST_F(OpaqueEntityTest, AnOleFrameKeepsItsItemItsCornersAndItsUserType)
{
    const auto frame = Add<OdDbOle2Frame>();
    frame->setPosition({.upLeft = {1, 2, 3}, .upRight = {4, 5, 6}, .lowRight = {7, 8, 9}, .lowLeft = {10, 11, 12}});
    frame->setUserType(L"Sheet");
    frame->unhandled_setUnknown(0, 21, 22);
    frame->unhandled_setHimetricSize(23, 24);
    frame->getItemHandler().data = kData;
    const auto blank = AddEntity<OdDbOle2Frame>(drawing->getPaperSpaceId());
    Bytes records = Bytes().entity(41, frame->getDbHandle()).u32(1).f64(10, 11, 12, 10, 11, 12, 4, 5, 6);
    // 111 is 106 plus the five bytes of kData. The user type stands between the length and the
    // block and is not counted.
    records.u16(2).u32(111, 1).text("Sheet").u8(21, 22).f64(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12).u16(23, 24).u32(1);
    records.u8(0, 0xFF, '\r', '\n', 0);
    // The 76 zero bytes are the 32-bit mark for no user type and nine doubles: 4 + 72.
    records.u16(41, 0x20).u64(blank->getDbHandle()).u16(1).zeros(76).u16(2).u32(106, 1).zeros(106);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, records.size()), records);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbOle2Frame>(copy->getModelSpaceId());
        EXPECT_EQ(read->position(), frame->position());
        EXPECT_EQ(read->getUserType(), L"Sheet");
        EXPECT_EQ(read->itemHandler().data, kData);
        EXPECT_EQ(std::tuple(read->unhandled_unknown1(), read->unhandled_unknown2(), read->unhandled_himetricWidth(),
                             read->unhandled_himetricHeight()),
                  std::tuple(21, 22, 23, 24));
        EXPECT_THAT(EntityAt<OdDbOle2Frame>(copy->getPaperSpaceId())->itemHandler().data, IsEmpty());
    }
}

TEST_F(OpaqueEntityTest, AnOleFrameKeepsCornersThatAreNoNumberOrInfinite)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInfinite = HUGE_VAL;
    const auto frame = Add<OdDbOle2Frame>();
    frame->setPosition(
        {.upLeft = {1, kNaN, 3}, .upRight = {-kInfinite, 5, 6}, .lowRight = {7, 8, 9}, .lowLeft = {10, 11, kNaN}});
    // A NaN is unequal even to itself, so the corners are compared as bit patterns.
    const auto bitsOf = [](const OdRectangle3d& corners) {
        std::array<OdUInt64, sizeof(corners) / sizeof(OdUInt64)> bits{};
        std::memcpy(bits.data(), &corners, sizeof(corners));
        return bits;
    };
    for (const int version : kWrittenVersions)
        EXPECT_EQ(bitsOf(EntityAt<OdDbOle2Frame>(RoundTrip(version)->getModelSpaceId())->position()),
                  bitsOf(frame->position()));
}

// Where the corners of the block are not those of the head, its second lower corner and its upper one count.
TEST_F(OpaqueEntityTest, TheSecondCopyOfTheLowerCornerCounts)
{
    FileImage file = FileWith({OleRecord(106)}, 8);
    const auto copy = Load(file);
    // The upper left corner takes x = 1 from the lower corner and y = 5 from the upper one, the
    // lower right x = 4 and y = 2. The first copy, 9, 9, 9, leaves no trace.
    EXPECT_EQ(EntityAt<OdDbOle2Frame>(copy->getModelSpaceId())->position(),
              (OdRectangle3d{{1, 5, 0}, {4, 5, 6}, {4, 2, 0}, {1, 2, 3}}));
}

TEST_F(OpaqueEntityTest, AnImpossibleLengthFailsTheRead)
{
    FileImage file = EmptyFile();
    // 105 is one byte less than the fixed part of the block; the other two lengths reach far past
    // the end of the file.
    for (const Bytes& record :
         {OleRecord(105), OleRecord(0xFFFFFFFF), Bytes().entity(36, 0x100).add(ModelerBody(0xFFFFFFFF))}) {
        file.entities = Counted({record});
        ExpectUnreadable(file);
    }
}
