/*
 * Checks how a viewport travels through a file, by comparing its record with expected bytes and by
 * loading it again. Some tests fill a viewport through its setters and save the drawing; the
 * others lay out a raw record and only load it. Offsets count from the end of the entity's head,
 * and the part before the layer names takes 244 bytes.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbViewport.h>

using testing::Each;

using ViewportEntityTest = DrawingTest;

TEST_F(ViewportEntityTest, AViewportKeepsItsViewAndItsFrozenLayers)
{
    const OdDbObjectIdArray layers{AddLayer(L"Notes")->objectId(), AddLayer(L"Gone")->objectId(),
                                   AddLayer(L"Walls")->objectId()};
    const auto viewport = AddEntity<OdDbViewport>(drawing->getPaperSpaceId());
    // The list runs against the order of creation and holds a layer that the next line erases. The
    // record keeps the order given and leaves the erased layer out, hence a count of 2, then Walls
    // and Notes.
    viewport->freezeLayersInViewport({layers[2], layers[1], layers[0]});
    layers[1].safeOpenObject(OdDb::kForWrite)->erase();
    viewport->setElevation(0.5);
    viewport->setCenterPoint({1, 2, 3});
    viewport->setWidth(4);
    viewport->setHeight(5);
    viewport->setOn();
    viewport->setNumber(6);
    viewport->setViewTarget({7, 8, 9});
    viewport->setViewDirection({10, 11, 12});
    viewport->setTwistAngle(OdaPI / 2);
    viewport->setViewHeight(13);
    viewport->setViewCenter({14, 15});
    viewport->setLensLength(16);
    viewport->setFrontClipDistance(17);
    viewport->setBackClipDistance(18);
    viewport->setRenderMode(3);
    viewport->setCircleSides(19);
    viewport->setSnapIsoPair(2);
    viewport->setSnapAngle(OdaPI);
    viewport->setSnapBasePoint({20, 21});
    viewport->setSnapIncrement({22, 23});
    viewport->setGridIncrement({24, 25});
    // Lays out the expected record. The status stands before the number, angles are in degrees
    // (OdaPI / 2 gives 90), and the last u32 before the names is the count of layers.
    const auto recordWith = [&](int number) {
        Bytes record = Bytes().u16(26, 0x24).u64(viewport->getDbHandle()).f64(0.5).u16(1);
        record.f64(1, 2, 3, 4, 5).u16(number, number).raw("ACAD").u8(0).raw("MVIEW").zeros(4);
        record.f64(7, 8, 9, 10, 11, 12, 90, 13, 14, 15, 16, 17, 18).u16(3, 19, 1, 1, 0, 0, 0, 2);
        return record.f64(180, 20, 21, 22, 23, 24, 25).u16(0).u32(1, 2).text("Walls").text("Notes");
    };

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, recordWith(6).size()), recordWith(6));
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbViewport>(copy->getPaperSpaceId());
        EXPECT_TRUE(read->isGridAdaptive());
        EXPECT_TRUE(read->isUcsIconAtOrigin());
        // A second save must give the same bytes, the handle included, so loading may not renumber
        // the viewport.
        EXPECT_EQ(FirstRecords(Save(copy, version), recordWith(6).size()), recordWith(6));
    }
}

// The record tells that a viewport is on by its number in the status.
TEST_F(ViewportEntityTest, TheNumberIsKeptAndAViewportOfNumber0ComesBackOff)
{
    const auto first = AddEntity<OdDbViewport>(drawing->getPaperSpaceId());
    first->setNumber(0);
    const auto second = AddEntity<OdDbViewport>(drawing->getPaperSpaceId());
    second->setNumber(0);
    // Switched on, but its status is its number, 0, so the file cannot tell it from one that is
    // off.
    second->setOn();
    AddEntity<OdDbViewport>(drawing->getPaperSpaceId())->setNumber(2);
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        std::vector<std::pair<int, bool>> read;
        for (const OdDbObjectId id : EntitiesOf(copy->getPaperSpaceId())) {
            const auto viewport = id.safeOpenObject<OdDbViewport>();
            read.emplace_back(viewport->number(), viewport->isOn());
        }
        EXPECT_THAT(read, ElementsAre(std::pair(0, false), std::pair(0, false), std::pair(2, false)));
    }
}

TEST_F(ViewportEntityTest, EachSwitchHasItsOwnField)
{
    using V = OdDbViewport;
    // The offsets follow from the record in the first test: 40 bytes of doubles, 18 up to the
    // view, 104 for thirteen doubles and 4 for two 16-bit values give 166 for fast zoom.
    const struct {
        std::size_t offset;
        const bool& (V::*get)() const;
        void (V::*set)(bool);
    } switches[] = {
        {40, &V::isOn, &V::setIsOn},
        {166, &V::isFastZoomOn, &V::setFastZoomOn},
        {168, &V::isUcsIconVisible, &V::setUcsIconVisible},
        {170, &V::isSnapOn, &V::setSnapOn},
        {172, &V::isGridOn, &V::setGridOn},
        {174, &V::isSnapIsometric, &V::setSnapIsometric},
        {234, &V::hiddenLinesRemoved, &V::removeHiddenLines},
    };
    const auto viewport = Add<V>();
    for (const auto& on : switches) {
        // Exactly one switch is on in each pass, so exchanged fields or a setter that touches a
        // neighbour show up.
        for (const auto& each : switches) std::invoke(each.set, *viewport, &each == &on);
        const Bytes file = Save();
        // Skips the 4-byte count of entities and the 12 bytes of type, flags and handle.
        const Bytes body = FileImage::Of(file).entities.slice(4 + 12);
        const auto copy = Load(file);
        for (const auto& each : switches) {
            EXPECT_EQ(body.at<OdUInt16>(each.offset), &each == &on ? 1 : 0) << each.offset;
            EXPECT_EQ(std::invoke(each.get, *EntityAt<V>(copy->getModelSpaceId())), &each == &on) << each.offset;
        }
    }
}

TEST_F(ViewportEntityTest, ASwitchIsReadAsTheFileHoldsIt)
{
    using V = OdDbViewport;
    constexpr std::size_t kFirstSwitch = 166, kHiddenLines = 234;
    const auto fresh = V::createObject();
    // A new viewport has these two on, so the reader must turn them off itself when the file holds
    // 0.
    ASSERT_TRUE(fresh->isFastZoomOn() && fresh->isUcsIconVisible());
    const auto switchesOf = [](const V& viewport) {
        return std::array{viewport.isFastZoomOn(), viewport.isUcsIconVisible(), viewport.isSnapOn(),
                          viewport.isGridOn(),     viewport.isSnapIsometric(),  viewport.hiddenLinesRemoved()};
    };
    for (const int version : kSomeOldVersions) {
        SCOPED_TRACE(version);
        // Every switch off, and no frozen layers.
        Bytes record = Bytes().entity(26, 0x100).zeros(244);
        auto read = EntityAt<V>(Load(FileWith({record}, version))->getModelSpaceId());
        EXPECT_THAT(switchesOf(*read), Each(false));
        EXPECT_FALSE(read->isOn());

        // Any value but 0 is on, as other programs may store it.
        const std::size_t body = record.size() - 244;
        // The five values land on offsets 166 to 174. The low byte of 0x100 is 0, so the whole
        // 16-bit value has to be tested.
        record.patch(body + kFirstSwitch, Bytes().u16(2, 0xFFFF, 1, 3, 0x100))
            .patch(body + kHiddenLines, Bytes().u16(7));
        read = EntityAt<V>(Load(FileWith({record}, version))->getModelSpaceId());
        EXPECT_THAT(switchesOf(*read), Each(true));
    }
}

TEST_F(ViewportEntityTest, UnknownLayersAreDroppedButMissingNamesFailTheRead)
{
    const auto record = [](OdUInt32 count) {
        return Bytes().entity(26, 0x100).zeros(240).u32(count).text("Unknown").text("0");
    };
    for (const int version : kSomeOldVersions) {
        // "Unknown" names no layer and is passed over, while the "0" behind it is still read and
        // resolved.
        FileImage file = FileWith({record(2)}, version);
        const auto copy = Load(file);
        EXPECT_THAT(EntityAt<OdDbViewport>(copy->getModelSpaceId())->getFrozenLayerList(),
                    ElementsAre(copy->getLayerZeroId()));

        // The count promises far more names than the two that follow, so the read runs out of data
        // and must fail as a whole.
        file.entities = Counted({record(0xFFFFFFFF)});
        ExpectUnreadable(file);
    }
}
