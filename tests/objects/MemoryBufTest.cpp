/*
 * Checks growing, seeking, reading and copying in a memory stream that holds ten digits, each
 * equal to its position.
 */
#include "objects/MemoryBuf.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(MemoryBufTest, GrowsSeeksAndNeverReadsPastItsEnd)
{
    OdRxObjectImpl<CODAMemoryBuf> stream;
    stream.putBytes("012", 3);
    stream.putBytes("3456789", 7);
    EXPECT_EQ(stream.seek(4, OdDb::kSeekFromEnd), 6U);

    std::string bytes = "untouched";
    stream.getBytes(bytes.data(), 5);
    // Only four bytes follow position 6, so a read of five copies nothing and does not move.
    EXPECT_EQ(bytes, "untouched");
    EXPECT_EQ(stream.seek(-1, OdDb::kSeekFromCurrent), 5U);
    stream.getBytes(bytes.data(), 5);
    EXPECT_EQ(bytes, "56789ched");
    EXPECT_TRUE(stream.isEof());
    EXPECT_THROW(stream.getByte(), OdError);
    EXPECT_THROW(stream.seek(11, OdDb::kSeekFromStart), OdError);

    OdRxObjectImpl<CODAMemoryBuf> parts;
    stream.copyDataTo(&parts, 1, 3);
    stream.seek(8, OdDb::kSeekFromStart);
    // With 0 and 0 it copies from position 8 to the end.
    stream.copyDataTo(&parts, 0, 0);
    parts.rewind();
    EXPECT_THAT(parts.getRest(), ElementsAre('1', '2', '8', '9'));
}
