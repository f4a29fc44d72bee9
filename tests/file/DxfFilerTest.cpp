/*
 * Fills a DXF filer with two subclasses and some extended data, then moves its cursor through
 * them. A search or nextItem makes an item current, and the rd methods read that item. The
 * fixture's constructor rewinds the filer after writing, so a test starts before the first group.
 */
#include "support/DrawingTest.h"

#include "objects/DxfFiler.h"

namespace {

class DxfFilerTest : public DrawingTest {
protected:
    DxfFilerTest()
    {
        filer.wrString(100, L"First");
        filer.wrInt16(70, 1);
        filer.wrDouble(40, 2.5);
        filer.wrString(100, L"Second");
        filer.wrInt16(70, 2);
        filer.wrName(1001, L"App");
        filer.wrInt16(1070, 3);
        filer.seek(0, OdDb::kSeekFromStart);
    }

    OdResBufPtr Find(int group)
    {
        OdResBufPtr value;
        if (!filer.GetGroupValue(group, value)) throw std::runtime_error("No such group");
        return value;
    }

    OdRxObjectImpl<CODADXFFiler> filer{drawing.get()};
};

} // namespace

TEST_F(DxfFilerTest, AGroupIsFoundFromTheCursorOnAndThenFromTheStart)
{
    EXPECT_EQ(Find(70)->getInt16(), 1);
    // Finding a group leaves the cursor on it, so the same search gives the same item again. Only
    // after the move to 40 does a search for 70 give the second one.
    EXPECT_EQ(Find(70)->getInt16(), 1);
    OdResBufPtr value = Find(40);
    EXPECT_EQ(Find(70)->getInt16(), 2);
    // No 40 lies ahead any more, so the search goes on from the start.
    EXPECT_EQ(Find(40)->getDouble(), 2.5);

    // A failed search leaves the value as it was and the cursor at the end.
    EXPECT_FALSE(filer.GetGroupValue(71, value));
    EXPECT_EQ(value->getDouble(), 2.5);
    EXPECT_TRUE(filer.atEndOfObject());
}

TEST_F(DxfFilerTest, ASubclassOrExtendedDataEndTheFieldsBeforeTheObjectEnds)
{
    filer.writeRb(OdResBuf::newRb(1, L"ignored").get());
    std::vector<int> groups, ends, extended;
    while (!filer.atEndOfObject()) {
        groups.push_back(filer.nextItem());
        // The subclass markers, the application name and the very last item count as ends, hence
        // 100, 100, 1001 and 1070.
        if (filer.atEOF()) ends.push_back(groups.back());
        if (filer.atExtendedData()) extended.push_back(groups.back());
    }
    EXPECT_THAT(groups, ElementsAre(100, 70, 40, 100, 70, 1001, 1070));
    EXPECT_THAT(ends, ElementsAre(100, 100, 1001, 1070));
    EXPECT_THAT(extended, ElementsAre(1001));
    EXPECT_THROW(filer.nextItem(), OdError);
}

TEST_F(DxfFilerTest, TheCursorGoesToASubclassBackByOneItemOrToTheStart)
{
    ASSERT_TRUE(filer.atSubclassData(L"Second"));
    EXPECT_EQ(filer.nextItem(), 70);
    EXPECT_EQ(filer.rdInt16(), 2);
    filer.pushBackItem();
    filer.seek(1, OdDb::kSeekFromStart);
    EXPECT_EQ(filer.nextItem(), 70);
    EXPECT_FALSE(filer.atSubclassData(L"second"));

    filer.seek(0, OdDb::kSeekFromStart);
    EXPECT_EQ(filer.nextItem(), 100);
    // With a marker current, just that marker is compared; there is no search ahead for the other
    // subclass.
    EXPECT_FALSE(filer.atSubclassData(L"Second"));
    EXPECT_TRUE(filer.atSubclassData(L"First"));
    EXPECT_EQ(filer.nextItem(), 70);
}

TEST_F(DxfFilerTest, AValueCanBeReadAsARelatedKind)
{
    filer.wrUInt16(71, 0xFFFE);
    filer.wrPoint2d(10, {1, 2});
    filer.wrScale3d(11, {3, 4, 5});
    filer.wrHandle(5, drawing->getLayerZeroId().getHandle());
    EXPECT_EQ(Find(71)->getInt16(), -2);
    EXPECT_EQ(filer.rdUInt16(), 0xFFFE);
    EXPECT_EQ(Find(10)->getPoint3d(), (OdGePoint3d{1, 2, 0}));
    Find(11);
    EXPECT_EQ(filer.rdVector3d(), (OdGeVector3d{3, 4, 5}));
    Find(5);
    EXPECT_EQ(filer.rdObjectId(), drawing->getLayerZeroId());
    EXPECT_EQ(Find(100)->restype(), 1);
}

TEST_F(DxfFilerTest, AnObjectGivesItsFlagsAndZeroForAGroupThatItLacks)
{
    const auto layer = AddLayer(L"Walls");
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    // Frozen adds 1 and locked adds 4.
    EXPECT_EQ(DxfIntegerOf(*layer, 70), 5);
    EXPECT_EQ(DxfIntegerOf(*layer, 71), 0);
}
