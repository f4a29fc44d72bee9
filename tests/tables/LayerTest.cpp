/*
 * Checks the layer section in both directions, and how entities are tied to layers by index.
 * LayerBytes spells out one record; saved sections are compared with such records, and others are
 * put into a FileImage and loaded. Layers are numbered from 0 in the order of their table, and an
 * index takes 16 bits before version 14 and 32 from then on. The last tests are about indexes that
 * are doubled, negative or too large for their field.
 */
#include "support/DrawingTest.h"

namespace {

using Layer = OdDbLayerTableRecord;

// A negative color means that the layer is off. The flags are 1 for frozen, 2 for VPDFLT and 4 for
// locked, and the linetype is an index too, with 0 for Continuous, -1 for ByLayer and -2 for
// ByBlock.
Bytes LayerBytes(int version, const char* name, int flags, int color, int linetype, int index)
{
    return Bytes().u32(1).u16(flags, color).add(Index(linetype, version)).add(Index(index, version)).text(name);
}

} // namespace

using LayerTest = DrawingTest;

TEST_F(LayerTest, LayersAreNumberedInTheOrderOfTheirTable)
{
    const auto walls = AddLayer(L"Walls");
    walls->setColorIndex(3);
    walls->setIsOff(true);
    walls->setIsFrozen(true);
    walls->setLinetypeObjectId(AddRecord<OdDbLinetypeTableRecord>(drawing->getLinetypeTableId(), L"Dash")->objectId());
    // An erased layer takes no index, so Doors gets 2, right after Walls.
    AddLayer(L"Erased")->erase();
    const auto doors = AddLayer(L"Doors");
    doors->setColorIndex(0);
    doors->setVPDFLT(true);
    doors->setResolved(true);
    doors->setLinetypeObjectId(drawing->getLinetypeByBlockId());
    const auto axes = AddLayer(L"Axes");
    axes->setColorIndex(255);
    axes->setIsLocked(true);
    axes->setLinetypeObjectId(drawing->getLinetypeByLayerId());
    const auto unseen = AddLayer(L"Unseen");
    // Color 0 is written as 7, and a layer that is off still gets its minus: Unseen becomes -7,
    // Doors 7.
    unseen->setColorIndex(0);
    unseen->setIsOff(true);

    for (const int v : kWrittenVersions) {
        EXPECT_EQ(FileImage::Of(Save(v)).layers,
                  Counted({LayerBytes(v, "0", 0, 7, 0, 0), LayerBytes(v, "Walls", 1, -3, 1, 1),
                           LayerBytes(v, "Doors", 2, 7, -2, 2), LayerBytes(v, "Axes", 4, 255, -1, 3),
                           LayerBytes(v, "Unseen", 0, -7, 0, 4)}));
    }
}

TEST_F(LayerTest, LayersAreReadInEveryVersion)
{
    for (const int v : kReadVersions) {
        SCOPED_TRACE(v);
        FileImage file = EmptyFile(v);
        // Layer 0 stands second here but has its place in the new drawing already, so it stays
        // first in the table.
        file.layers = Counted({LayerBytes(v, "Off", 1, -3, -2, 1), LayerBytes(v, "0", 2, 5, -1, 0),
                               LayerBytes(v, "Locked", 4, 255, 99, 2)});
        const auto copy = Load(file);
        const auto stateOf = [&](const wchar_t* name) {
            const auto layer = Named<Layer>(copy->getLayerTableId(), name);
            return std::tuple(int{layer->colorIndex()}, layer->isOff(), layer->isFrozen(), layer->VPDFLT(),
                              layer->isLocked(), layer->linetypeObjectId());
        };
        EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0", L"Off", L"Locked"));
        EXPECT_EQ(stateOf(L"Off"), std::tuple(3, true, true, false, false, copy->getLinetypeByBlockId()));
        EXPECT_EQ(stateOf(L"0"), std::tuple(5, false, false, true, false, copy->getLinetypeByLayerId()));
        // No linetype has the index 99.
        EXPECT_EQ(stateOf(L"Locked"), std::tuple(255, false, false, false, true, copy->getLinetypeContinuousId()));
    }
}

TEST_F(LayerTest, AColorOutOfRangeIsReportedAndBecomesSeven)
{
    FileImage file = EmptyFile();
    // The sign is taken off first: -256 means off and color 256, which is out of range and becomes
    // 7 while the layer stays off.
    file.layers = Counted({LayerBytes(14, "High", 0, -256, 0, 1), LayerBytes(14, "None", 0, 0, 0, 2)});
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre("LAYER High: Color index 256. Must be from 1 to 255. Set to 7.\n",
                                                 HasSubstr("None: Color index 0.")));
    const auto high = Named<Layer>(copy->getLayerTableId(), L"High");
    EXPECT_EQ(high->colorIndex(), 7);
    EXPECT_TRUE(high->isOff());
}

TEST_F(LayerTest, ALayerWhoseLinetypeIsErasedIsWrittenWithContinuous)
{
    const auto linetype = AddRecord<OdDbLinetypeTableRecord>(drawing->getLinetypeTableId(), L"Gone");
    AddLayer(L"Walls")->setLinetypeObjectId(linetype->objectId());
    // Leaves the layer with the id of an erased linetype; it is written with index 0, that of
    // Continuous.
    linetype->erase();
    EXPECT_EQ(FileImage::Of(Save()).layers,
              Counted({LayerBytes(14, "0", 0, 7, 0, 0), LayerBytes(14, "Walls", 0, 7, 0, 1)}));
}

TEST_F(LayerTest, AnEntityGetsTheFirstLayerByNameThatHasItsIndex)
{
    Add<OdDbLine>()->setLayer(AddLayer(L"Walls")->objectId());
    Add<OdDbLine>();
    FileImage file = FileImage::Of(Save());
    // Exchanges the layers alone; the two lines keep the indexes 1 and 0 that they were saved
    // with.
    const auto layersOfLines = [&](const Bytes& layers) {
        file.layers = layers;
        const auto copy = Load(file);
        std::vector<std::wstring> names;
        for (const OdDbObjectId id : EntitiesOf(copy->getModelSpaceId()))
            names.push_back(NameOf(id.safeOpenObject<OdDbEntity>()->layerId()).str());
        return names;
    };
    EXPECT_THAT(layersOfLines(Counted({LayerBytes(14, "B", 0, 7, 0, 1), LayerBytes(14, "A", 0, 7, 0, 1)})),
                ElementsAre(L"A", L"0"));
    // A negative index counts as 0, which stays layer 0's, and one that no layer has gives layer 0.
    EXPECT_THAT(layersOfLines(Counted({LayerBytes(14, "Negative", 0, 7, 0, -5)})), ElementsAre(L"0", L"0"));
}

TEST_F(LayerTest, LayerZeroKeepsItsIndexHoweverManyRecordsClaimIt)
{
    // Records whose index did not fit: one as a wrapped 32768, one as the 0 that stands for it.
    for (const int v : kWrittenVersions) {
        SCOPED_TRACE(v);
        FileImage file = FileWith({Line(0x100)}, v);
        // "!" sorts before "0", so a search by name for the first layer with index 0 would find
        // these two before layer 0.
        file.layers = Counted({LayerBytes(v, "!Wall", 0, 7, 0, -32768), LayerBytes(v, "!Zero", 0, 7, 0, 0),
                               LayerBytes(v, "0", 0, 7, 0, 0)});
        const auto copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0", L"!Wall", L"!Zero"));
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->layerId(), copy->getLayerZeroId());
    }
}

TEST_F(LayerTest, ALayerBeyondTheIndexesOfItsVersionTakesNoOtherLayersEntities)
{
    // With layer 0 these fill the indexes from 0 to 32767, the largest that a signed 16-bit number
    // can hold.
    for (int index = 1; index < 32768; ++index) AddLayer(L"L" + std::to_wstring(index));
    // They sort before "0", and have the indexes 32768 and 32769.
    AddLayer(L"!Door");
    const auto beyond = AddLayer(L"!Wall");
    AddLine();
    AddLine()->setLayer(beyond->objectId());
    AddLine()->setLayer(IdNamed(drawing->getLayerTableId(), L"L32767"));

    // Version 9 takes the same way, and says so; version 14 has the room.
    Save(9);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(LayersBeyondIndexes(2)));
    Save(14);
    EXPECT_THAT(host.TakeMessages(), IsEmpty());
    const Bytes file = Save(11);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(LayersBeyondIndexes(2)));
    const Bytes layers = FileImage::Of(file).layers;
    // The layer has its record all the same, with index 0 in place of 32769.
    const Bytes last = LayerBytes(11, "!Wall", 0, 7, 0, 0);
    EXPECT_EQ(layers.slice(layers.size() - last.size()), last);

    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kTooManyEntries));
    std::vector<std::wstring> layersOfLines;
    for (const OdDbObjectId id : EntitiesOf(copy->getModelSpaceId()))
        layersOfLines.push_back(NameOf(id.safeOpenObject<OdDbEntity>()->layerId()).str());
    // The second line has lost "!Wall" to layer 0, while the third shows that the last index that
    // fits still works.
    EXPECT_THAT(layersOfLines, ElementsAre(L"0", L"0", L"L32767"));
}
