/*
 * Covers the forms in which a hatch is stored: whole, with its definition in extended data under
 * "ACAD", or as a reference to a block that holds its boundary, where the short form has a few
 * items under "VOMA". Saves decompose hatches into blocks unless a test clears host.decomposes
 * first. Items builds extended data byte by byte for expected records and for files made by hand,
 * while AddShortForm puts such references into a drawing, to become hatches when the saved file is
 * loaded. Further tests deal with many hatches that share one block, on reading and on saving
 * again.
 */
#include "entities/HatchHelpers.h"

#include <entities/OdDbBlockReference.h>
#include <entities/OdDbPolyline.h>

namespace {

// Extended data as they stand in a file.
struct Items {
    // An item is a group code of two bytes and its value. The functions that take several values
    // repeat the code for each: Reals(1, 0) adds two items of code 1040.
    Items& Text(int code, std::string_view text) { return Add(Bytes().u16(code).text(text)); }
    Items& Point(int code, double x, double y, double z) { return Add(Bytes().u16(code).f64(x, y, z)); }
    template <class... T> Items& Reals(T... values) { return (Add(Bytes().u16(1040).f64(values)), ...); }
    template <class... T> Items& Shorts(T... values) { return (Add(Bytes().u16(1070, values)), ...); }
    template <class... T> Items& Longs(T... values) { return (Add(Bytes().u16(1071).u32(values)), ...); }
    Items& Add(const Bytes& item)
    {
        // The number of items stands in the first four bytes and is renewed with each one, so the
        // bytes are complete after every call.
        bytes.add(item).patch(0, Bytes().u32(++count));
        return *this;
    }

    // From the seed point of the summary up to the elevation.
    Items& Middle(const OdGePoint2d& seed, const OdDbHatch& hatch)
    {
        Text(1000, "ASC_SEEDPOINT").Point(1011, seed.x, seed.y, 0);
        Text(1000, "R14_HATCH_DATA").Text(1000, hatch.getDbHandle().ascii().toAnsi());
        return Point(1011, 1, 0, 0).Point(1011, 0, 1, 0).Point(1011, 0, 0, 1);
    }

    Bytes bytes = Bytes().u32(0);
    int count = 0;
};

class HatchTest : public HatchFixture {
protected:
    // An insert of the boundary block, with these items behind the mark and its brace.
    void AddShortForm(OdTypedValues items)
    {
        // The closing brace is left to the caller, so that a test can omit it. The items are a
        // copy, and the caller's list keeps its size.
        items.insert(items.begin(), {{1001, L"VOMA"}, {1000, L"HATCH"}, {1002, L"{"}});
        if (boundary.isNull()) boundary = AddBlock(*drawing, L"*X");
        const auto reference = Add<OdDbBlockReference>();
        reference->setBlockTableRecord(boundary);
        reference->setXData(OdResBuf::newChain(items));
    }

    // The file of so many solid fills of the short form, whose boundary is a closed polyline of 100 vertices.
    Bytes HatchesOfAPolyline(int hatches)
    {
        // At least one hatch is needed, since the first creates the block. Closing the polyline
        // makes 100 edges of its 100 vertices instead of 99.
        for (int count = 0; count < hatches; ++count)
            AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
        const auto polyline = AddEntity<OdDbPolyline>(boundary);
        for (int vertex = 0; vertex < 100; ++vertex)
            polyline->addVertexAt(vertex, {std::cos(vertex), std::sin(vertex)});
        polyline->setClosed(true);
        return Save();
    }

    // Null until the first AddShortForm and shared by the later ones, so entities of the boundary
    // are added after that call.
    OdDbObjectId boundary;
};

} // namespace

TEST_F(HatchTest, SavingLeavesTheHatchInTheDrawing)
{
    const auto hatch = AddElaborateHatch(drawing->getModelSpaceId());
    // The seed shows whether blocks made for the save have used up handles of the drawing.
    const auto before = std::tuple(BlockCount(*drawing), OdUInt64{drawing->handseed()}, hatch->loops());
    const FileImage file = FileImage::Of(Save());
    EXPECT_TRUE(file.blocks.contains(Bytes().text("*X1")));
    EXPECT_TRUE(file.entities.contains(Bytes().text("*X1")));

    EXPECT_EQ(EntityAt<OdDbHatch>(drawing->getModelSpaceId()).get(), hatch.get());
    EXPECT_EQ(std::tuple(BlockCount(*drawing), OdUInt64{drawing->handseed()}, hatch->loops()), before);
    EXPECT_FALSE(hatch->xData());
    // A second save has to give the same bytes, including the names and handles of those blocks.
    EXPECT_EQ(FileImage::Of(Save()).blocks, file.blocks);
}

TEST_F(HatchTest, TheBlockOfADecomposedHatchStaysWhileAnotherReferenceNeedsIt)
{
    AddTriangle();
    Add<OdDbBlockReference>()->setBlockTableRecord(AddBlock(*drawing, L"ABC"));
    FileImage file = FileImage::Of(Save());
    // Both names have three characters, so the record keeps its length while the reference now
    // leads to the triangle's block. The reader otherwise drops such a block once it has the
    // hatch.
    Replace(file.entities, Bytes().text("ABC"), Bytes().text("*X1"));

    const auto copy = Load(file);
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->numLoops(), 1U);
    const OdDbObjectId block = EntityAt<OdDbBlockReference>(copy->getModelSpaceId(), 1)->blockTableRecord();
    EXPECT_EQ(EntityAt<OdDbPolyline>(block)->numVerts(), 3U);
}

TEST_F(HatchTest, HatchesThatCannotBeDecomposedAreWrittenWhole)
{
    // A hatch without loops, and below it one whose second loop has 40000 vertices: though
    // decomposing is on, both must come back with what they had.
    Add<OdDbHatch>();
    AddTriangle()->appendLoop({.type = Loop::kPolyline, .vertices = OdGePoint2dArray(40000)});
    const auto copy = RoundTrip();
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->numLoops(), 0U);
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId(), 1)->loops().at(1).vertices.size(), 40000U);
}

TEST_F(HatchTest, HatchesDoNotPushADrawingOverTheLimitOfBlocks)
{
    // A block for each of the three hatches would make 32765 + 3 = 32768 records. The save has to
    // succeed all the same, with each hatch keeping its loop.
    for (std::size_t count = BlockCount(*drawing); count < 32765; ++count) AddBlock(*drawing, L"*U");
    for (int count = 0; count < 3; ++count) AddTriangle();
    const auto copy = RoundTrip();
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId(), index)->numLoops(), 1U);
}

// Nor the handles of the objects of a hatch that is not associative, which it counts.
TEST_F(HatchTest, TheWholeFormOfASolidFillHasNeitherBoundsNorPattern)
{
    host.decomposes = false;
    const auto hatch = AddTriangle();
    hatch->setAssocObjIdsAt(0, {Add<OdDbCircle>()->objectId()});
    Items items;
    items.Text(1001, "ACAD").Text(1000, "HATCH").Text(1002, "{").Shorts(16).Text(1000, "SOLID").Reals(1, 0);
    // Without a seed point, (0, 0) is written. Behind the second name come 1 for solid, 0 for not
    // associative and the number of loops.
    items.Middle({0, 0}, *hatch).Reals(0).Point(1010, 0, 0, 1).Text(1000, "SOLID").Shorts(1, 0).Longs(1);
    // Loop type 2, no bulges, closed, and three vertices of two numbers each. The last 1 counts
    // the circle, but no handle follows it.
    items.Longs(2).Shorts(0, 1).Longs(3).Reals(1, 2, 3, 4, 5, 0).Longs(1);
    items.Shorts(0, 1).Longs(0).Text(1002, "}");
    const Bytes record =
        Bytes().u16(23, 0x80).u64(hatch->getDbHandle()).add(items.bytes).u32(0xDC).f64(0, 0, 0, 0, 0, 0, 0).u16(0, 0);
    EXPECT_EQ(FirstRecords(Save(), record.size()), record);
}

TEST_F(HatchTest, TheWholeFormListsEveryEdgeAndEachAssociationTwice)
{
    host.decomposes = false;
    const auto hatch = AddElaborateHatch(drawing->getModelSpaceId());
    const auto handleOf = [&](int loop) { return hatch->loops()[loop].assocObjIds[0].getHandle().ascii().toAnsi(); };
    Items items;
    items.Text(1001, "ACAD").Text(1000, "HATCH").Text(1002, "{").Shorts(19).Text(1000, "BRICK").Reals(2, 0.5);
    // Here the associations stand for the first time; each comes again at the end of its loop.
    items.Text(1000, "ASC_BOUNDS").Shorts(2).Shorts(2, 1).Text(1005, handleOf(0)).Shorts(1, 1).Text(1005, handleOf(1));
    // The normal (0, 0, -1) mirrors the seed point (31, 32), here and in the list at the end of
    // the data. The loops keep their coordinates.
    items.Middle({-31, 32}, *hatch).Reals(7).Point(1010, 0, 0, -1).Text(1000, "BRICK").Shorts(0, 1).Longs(2);
    items.Longs(1, 4).Shorts(1).Reals(1, 2, 3, 4);
    // The clockwise flag is stored the other way round: true for the arc becomes 0, and false for
    // the ellipse becomes 1.
    items.Shorts(2).Reals(5, 6, 7, 0.1, 0.2).Shorts(0);
    items.Shorts(3).Reals(8, 9, 10, 11, 0.3, 0.4, 0.6).Shorts(1);
    // The spline has its degree, 1, and the numbers of its knots and control points, 4 and 2, in
    // front of their values.
    items.Shorts(4, 1, 0, 0).Longs(4, 2).Reals(0, 0, 1, 1, 12, 13, 14, 15).Longs(1).Text(1005, handleOf(0));
    // 0x26 joins the three type flags. The 1 and 0 behind it say that there are bulges and that
    // the loop is open, so each vertex has its bulge as a third number.
    items.Longs(0x26).Shorts(1, 0).Longs(2).Reals(21, 22, 0, 23, 24, 0.75).Longs(1).Text(1005, handleOf(1));
    // The angle comes before the scale here, while the head of the data has the scale first.
    items.Shorts(3, 2).Reals(0.5, 2).Shorts(1, 1).Reals(41, 42, 43, 44, 45).Shorts(2).Reals(46, -47);
    items.Reals(0.25).Longs(2).Reals(-31, 32, 0, -33, 34, 0).Text(1002, "}");
    Bytes record = Bytes().u16(23, 0xC4).u64(hatch->getDbHandle()).f64(7).u8(0, 0, 1).f64(-1);
    // The elevation 7 is written three times: behind the handle, among the items and as the third
    // of these last numbers.
    record.add(items.bytes).u32(0xDC).f64(0, 0, 7, 0, 0, 0, 0).u16(0, 0);
    ExpectWritten(record);
}

TEST_F(HatchTest, ADamagedWholeFormFailsTheRead)
{
    host.decomposes = false;
    AddElaborateHatch(drawing->getModelSpaceId());
    const Bytes file = Save();
    // The start of the first loop: its type, the number of its edges and the kind of the first.
    // Without the leading count of items, these bytes can be found inside a file.
    const auto loop = [](int edges, int firstKind) { return Items().Longs(1, edges).Shorts(firstKind).bytes.slice(4); };
    // The loop has 4 edges, and the kinds run from 1 to 4. The cases are a negative count, a huge
    // one, one edge too few, and a kind on either side of the range. Replace changes what it is
    // given, so each case starts from a new copy of the file.
    for (const Bytes& damaged : {loop(-1, 1), loop(0x7FFFFFFF, 1), loop(3, 1), loop(4, 0), loop(4, 5)})
        EXPECT_FALSE(TryLoad(Replace(Bytes().add(file), loop(4, 1), damaged)));
}

TEST_F(HatchTest, AHatchWithAnOversizedSplineIsLeftOutAndReported)
{
    host.decomposes = false;
    const auto hatch = AddTriangle();
    // The save goes on without this hatch instead of failing, and the line added next is the one
    // entity that comes back.
    hatch->appendLoop({.edges = {OdGeSplineEnt2d{3, OdGeDoubleArray(10001), {}, {}}}});
    Add<OdDbLine>();
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(hatch->getDbHandle(), eOutOfRange)));
    EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1U);
}

TEST_F(HatchTest, ASolidFillOfTheShortFormTakesItsLoopsFromTheBlock)
{
    AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 2.0}, {1040, 3.0}, {1011, OdGePoint3d{4, 5, 0}}, {1002, L"}"}});
    AddShortForm({{1070, 16}, {1000, L"BRICK"}, {1040, 2.0}, {1040, 3.0}, {1002, L"}"}});
    const auto polyline = AddEntity<OdDbPolyline>(boundary);
    // The bulges 1 and -1 make half circles of radius 1. The repeated (2, 2) gives an edge without
    // length, which is dropped, so five vertices make four edges.
    polyline->setVertices({{{0, 0}}, {{2, 0}, 0, 0, 1}, {{2, 2}}, {{2, 2}}, {{0, 2}, 0, 0, -1}});
    polyline->setClosed(true);
    AddEntity<OdDbLine>(boundary);
    AddEntity<OdDbPolyline>(boundary);
    const auto circle = AddEntity<OdDbCircle>(boundary);
    circle->setCenter({6, 7, 8});
    circle->setRadius(9);

    for (const int version : kWrittenVersions) {
        const auto copy = LossyRoundTrip(version);
        const auto solid = EntityAt<OdDbHatch>(copy->getModelSpaceId());
        // The arc from (2, 0) to (2, 2) turns around (2, 1) from 270 to 450 degrees. The one from
        // (0, 2) to (0, 0) is clockwise and has its angles measured clockwise too, so that its 270
        // is the direction of 90, where (0, 2) lies.
        const OdArray<Loop> loops{
            {.edges = {OdGeLineSeg2d{{0, 0}, {2, 0}}, OdGeCircArc2d{{2, 1}, 1, 1.5 * OdaPI, 2.5 * OdaPI, false},
                       OdGeLineSeg2d{{2, 2}, {0, 2}}, OdGeCircArc2d{{0, 1}, 1, 1.5 * OdaPI, 2.5 * OdaPI, true}}},
            {.edges = {OdGeCircArc2d{{6, 7}, 9, 0, Oda2PI, false}}}};
        EXPECT_EQ(solid->loops(), loops);
        // A solid fill does not take over the scale 2 of its items, nor the seed point when it is
        // not associative.
        EXPECT_EQ(solid->patternScale(), 1);
        EXPECT_THAT(solid->seedPoints(), IsEmpty());
        EXPECT_FALSE(solid->xData());
        EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId(), 1)->numLoops(), 0U);
    }
}

TEST_F(HatchTest, OnlyAUserDefinedPatternOfTheShortFormIsDoubled)
{
    // The case of the name matters: the number 1 behind "_U" is read as doubling, while "_u" is an
    // ordinary predefined pattern. The text that follows is passed over in both.
    for (const wchar_t* name : {L"_U", L"_u"})
        AddShortForm({{1070, 16}, {1000, name}, {1070, 1}, {1000, L"skipped"}, {1040, 2.0}, {1040, 3.0}, {1002, L"}"}});
    const auto copy = LossyRoundTrip();
    const auto patternAt = [&](std::size_t index) {
        const auto hatch = EntityAt<OdDbHatch>(copy->getModelSpaceId(), index);
        return std::tuple(hatch->patternName(), hatch->patternType(), hatch->patternDouble(), hatch->patternScale(),
                          hatch->patternAngle());
    };
    EXPECT_EQ(patternAt(0), std::tuple(OdString(L"_U"), OdDbHatch::kUserDefined, true, 2.0, 3.0));
    EXPECT_EQ(patternAt(1), std::tuple(OdString(L"_u"), OdDbHatch::kPreDefined, false, 2.0, 3.0));
}

TEST_F(HatchTest, TheShortFormIsAssociativeOnlyWithHandles)
{
    const auto hatchRecord = [](OdUInt64 handle, std::initializer_list<const char*> associated) {
        Items items;
        items.Text(1001, "VOMA").Text(1000, "HATCH").Text(1002, "{").Shorts(19).Text(1000, "SOLID").Reals(1, 0);
        for (const char* text : associated) items.Text(1005, text);
        items.Point(1011, 4, 5, 6).Text(1002, "}");
        return Bytes().u16(23, 0x80).u64(handle).add(items.bytes).u32(2).f64(0, 0, 0).text("*X7");
    };
    const auto circleRecord = [](OdUInt64 handle) { return Bytes().entity(3, handle).f64(0, 0, 0, 1); };
    for (const int version : {1, 5, 8, 12, 13}) {
        FileImage file = EmptyFile(version);
        file.blocks = Counted({Block("*X7", Counted({circleRecord(0x200)}))});
        // "FFE" names no object, the second text is no handle, and "1a0" is the circle in lower
        // case. The circle stands behind the hatches, so its handle cannot be resolved until the
        // later entities are read.
        file.entities = Counted(
            {hatchRecord(0x100, {"FFE", "BLOCK_RECORD:None", "1a0"}), hatchRecord(0x101, {}), circleRecord(0x1A0)});
        const auto copy = Load(file);
        const auto hatch = EntityAt<OdDbHatch>(copy->getModelSpaceId());
        EXPECT_TRUE(hatch->associative());
        EXPECT_THAT(hatch->loops().at(0).assocObjIds, ElementsAre(EntitiesOf(copy->getModelSpaceId()).at(2)));
        EXPECT_THAT(hatch->seedPoints(), ElementsAre(OdGePoint2d{4, 5}));
        EXPECT_FALSE(EntityAt<OdDbHatch>(copy->getModelSpaceId(), 1)->associative());
    }
}

TEST_F(HatchTest, ABrokenShortFormIsABlockReference)
{
    // In order: no items, no leading number, one real too few, no closing brace, and an item too
    // many in front of the brace.
    const OdTypedValues broken[] = {
        {},
        {{1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}},
        {{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1002, L"}"}},
        {{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}},
        {{1070, 19}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1070, 1}, {1002, L"}"}},
    };
    for (const OdTypedValues& items : broken) AddShortForm(items);
    const auto copy = RoundTrip();
    for (std::size_t index = 0; index < std::size(broken); ++index) {
        const auto reference = EntityAt<OdDbBlockReference>(copy->getModelSpaceId(), index);
        // The three extra values are the application, the mark and the brace from AddShortForm: a
        // form that is not recognised keeps its data in full.
        EXPECT_EQ(OdResBuf::valuesOf(reference->xData()).size(), 3 + broken[index].size());
    }
}

// A file that spells the application otherwise gives such a reference, since the reader takes only "VOMA" for the
// mark and registers the other spelling as that name.
TEST_F(HatchTest, ABlockReferenceWithTheShortFormIsReadAsTheHatch)
{
    AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->patternName(), L"SOLID");
    }
}

TEST_F(HatchTest, ALoopLosesItsAssociationWithAnEntityOfAnExternalReference)
{
    const auto site = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    const auto circle = AddEntity<OdDbCircle>(site->objectId());
    circle->setRadius(1);
    const auto hatch = Add<OdDbHatch>();
    hatch->setAssociative(true);
    hatch->appendLoop(
        {.type = Loop::kExternal, .edges = {OdGeCircArc2d{{0, 0}, 1}}, .assocObjIds = {circle->objectId()}});
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        // The circle belongs to the block of the external drawing. The loop still comes back, but
        // without an object.
        EXPECT_THAT(EntityAt<OdDbHatch>(copy->getModelSpaceId())->loops().at(0).assocObjIds, IsEmpty());
    }
}

TEST_F(HatchTest, HatchesSharingAnOrdinaryBlockAllKeepTheirLoops)
{
    constexpr int kHatches = 1000;
    const auto copy = Load(HatchesOfAPolyline(kHatches));
    const OdDbObjectIdArray hatches = EntitiesOf(copy->getModelSpaceId());
    ASSERT_EQ(hatches.size(), kHatches);
    for (const OdDbObjectId id : hatches) ASSERT_EQ(id.safeOpenObject<OdDbHatch>()->loops().at(0).edges.size(), 100U);
}

TEST_F(HatchTest, ManyHatchesOfOneLargeBlockCannotExhaustTheMemory)
{
    // Each copy takes the block's loops, though not their curves.
    constexpr std::size_t kLoops = 2000;
    for (int count = 0; count < 100; ++count)
        AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    // For 100 hatches this would come to 200000 loops. The limit counts over the whole read, so
    // the first hatch is complete and the last one is left empty.
    for (std::size_t loop = 0; loop < kLoops; ++loop) AddEntity<OdDbCircle>(boundary);
    const auto copy = LossyRoundTrip();
    const auto last = EntityAt<OdDbHatch>(copy->getModelSpaceId(), 99);
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->numLoops(), kLoops);
    EXPECT_EQ(last->numLoops(), 0U);
    EXPECT_THAT(host.TakeMessages(), Contains(ObjectError(last->getDbHandle(), eOutOfRange)));
}

// The save gives each hatch of such a block a block of its own, with an entity for each curve.
TEST_F(HatchTest, ManyHatchesOfABlockThatTheSaveDecomposesCannotExhaustTheMemory)
{
    for (int count = 0; count < 100; ++count)
        AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    const auto circle = AddEntity<OdDbCircle>(boundary);
    // The tilted plane keeps the save from writing the hatches against the shared block, since the
    // centre may come back slightly changed.
    circle->setNormal(OdGeVector3d(1, 2, 3).normal());
    const auto polyline = AddEntity<OdDbPolyline>(boundary);
    for (int vertex = 0; vertex < 2000; ++vertex) polyline->addVertexAt(vertex, {std::cos(vertex), std::sin(vertex)});
    const auto copy = LossyRoundTrip();
    const auto last = EntityAt<OdDbHatch>(copy->getModelSpaceId(), 99);
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->numLoops(), 2U);
    EXPECT_EQ(last->numLoops(), 0U);
    EXPECT_THAT(host.TakeMessages(), Contains(ObjectError(last->getDbHandle(), eOutOfRange)));
}

TEST_F(HatchTest, AHatchLeftWithoutLoopsIsNamedByItsHandleInTheFile)
{
    // The last hatch is renumbered: handle 1 is the new drawing's own, and 0x800 the first hatch's.
    constexpr int kLoops = 1000, kHatches = 20;
    Bytes circles = Bytes().u32(kLoops);
    // These handles run from 0x100 to 0x4E7 and stay clear of the hatches, which begin at 0x800.
    for (int loop = 0; loop < kLoops; ++loop) circles.add(Bytes().entity(3, 0x100 + loop).f64(0, 0, 0, 1));
    for (const OdUInt64 lastHandle : {0x1, 0x800}) {
        Bytes hatches = Bytes().u32(kHatches);
        for (int hatch = 0; hatch < kHatches; ++hatch) {
            Items items;
            items.Text(1001, "VOMA").Text(1000, "HATCH").Text(1002, "{").Shorts(16).Text(1000, "SOLID").Reals(1, 0);
            items.Text(1002, "}");
            // The first 19 hatches have 0x800 to 0x812, and the last takes the handle that is
            // already in use.
            const OdUInt64 handle = hatch + 1 < kHatches ? 0x800 + hatch : lastHandle;
            hatches.add(Bytes().u16(23, 0x80).u64(handle).add(items.bytes).u32(2).f64(0, 0, 0).text("*X7"));
        }
        FileImage file = EmptyFile(14);
        file.blocks = Counted({Block("*X7", circles)});
        file.entities = hatches;
        const auto copy = Load(file);
        const auto last = EntityAt<OdDbHatch>(copy->getModelSpaceId(), kHatches - 1);
        // Without a new handle, the message below would not show which of the two it names.
        ASSERT_NE(OdUInt64{last->getDbHandle()}, lastHandle);
        EXPECT_EQ(last->numLoops(), 0U);
        EXPECT_THAT(host.TakeMessages(), Contains(ObjectError(lastHandle, eOutOfRange))) << std::hex << lastHandle;
    }
}

// Read from a file, many hatches share the curves of one block: saved each with a block of its own, they would take
// memory and room as if each had its own boundary.
TEST_F(HatchTest, HatchesThatShareABlocksLoopsAreSavedInTheShortFormAgainstIt)
{
    const Bytes file = HatchesOfAPolyline(500);
    // Reading is what makes the hatches share the curves of the block, so the drawing is loaded
    // before the save that is tested.
    drawing = Load(file);

    Items items;
    items.Text(1001, "VOMA").Text(1000, "HATCH").Text(1002, "{").Shorts(16).Text(1000, "SOLID").Reals(1, 0);
    items.Text(1002, "}");
    const OdUInt64 handle = EntityAt<OdDbHatch>(drawing->getModelSpaceId())->getDbHandle();
    ExpectWritten(Bytes().u16(23, 0x80).u64(handle).add(items.bytes).u32(2).f64(0, 0, 0).text("*X1"));
    for (const int version : kWrittenVersions) {
        // A boundary of 100 vertices for each of the 500 hatches would go far beyond this extra
        // tenth.
        EXPECT_LT(Save(version).size(), file.size() * 11 / 10) << "version " << version;
        RoundTrip(version);
    }
}

TEST_F(HatchTest, AHatchThatTheShortFormWouldChangeIsSavedAsBefore)
{
    // Each change gives the hatch something that the short form has no place for or would read
    // back differently. RoundTrip then has to return it as changed.
    const std::function<void(OdDbHatch&)> changes[] = {
        [](OdDbHatch& hatch) { hatch.setPatternScale(2); },
        [](OdDbHatch& hatch) { hatch.setPatternAngle(1); },
        [](OdDbHatch& hatch) { hatch.setHatchStyle(1); },
        [](OdDbHatch& hatch) { hatch.setElevation(3); },
        [](OdDbHatch& hatch) {
            hatch.setNormal({0, 0, -1});
        },
        [](OdDbHatch& hatch) { hatch.setPixelSize(0.5); },
        [](OdDbHatch& hatch) { hatch.setPatternDefinitions({{}}); },
        [](OdDbHatch& hatch) {
            // The hatch is not associative, and the short form then loses its seed point.
            hatch.appendSeedPoint({1, 2});
        },
        [](OdDbHatch& hatch) {
            hatch.setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1070, 5}}));
        },
        [](OdDbHatch& hatch) { hatch.setPattern(OdDbHatch::kCustomDefined, L"SOLID"); },
        [](OdDbHatch& hatch) {
            hatch.appendLoop({.edges = {OdGeLineSeg2d{{0, 0}, {1, 1}}}});
        },
        [](OdDbHatch& hatch) { hatch.setAssocObjIdsAt(0, {EntitiesOf(hatch.ownerId()).at(0)}); },
        [](OdDbHatch& hatch) {
            hatch.setAssociative(true);
            hatch.setAssocObjIdsAt(0, {EntitiesOf(hatch.ownerId()).at(0)});
            // One seed point would still fit the short form, the second does not.
            hatch.appendSeedPoint({1, 2});
            hatch.appendSeedPoint({3, 4});
        },
    };
    for (int count = 0; count < 2; ++count)
        AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    const auto circle = AddEntity<OdDbCircle>(boundary);
    circle->setRadius(2);
    const Bytes file = Save();
    for (const auto& change : changes) {
        // Loading anew keeps the changes apart. The first hatch stays as it was read, so a changed
        // and an unchanged hatch share the block.
        drawing = Load(file);
        change(*EntitiesOf(drawing->getModelSpaceId()).at(1).safeOpenObject<OdDbHatch>(OdDb::kForWrite));
        RoundTrip();
    }
}

TEST_F(HatchTest, AnAssociativeHatchKeepsTheObjectsOfItsFirstLoopAndASeedPointInTheShortForm)
{
    AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    AddEntity<OdDbCircle>(boundary)->setRadius(2);
    AddLine();
    // After this load the reference is a hatch, at 0 in the model space, and the line is at 1.
    drawing = Load(Save());
    const auto hatch = EntitiesOf(drawing->getModelSpaceId()).at(0).safeOpenObject<OdDbHatch>(OdDb::kForWrite);
    const OdDbObjectId line = EntitiesOf(drawing->getModelSpaceId()).at(1);
    hatch->setAssociative(true);
    hatch->appendSeedPoint({1, 2});
    const auto expectShortForm = [&](const std::string& associated) {
        Items items;
        items.Text(1001, "VOMA").Text(1000, "HATCH").Text(1002, "{").Shorts(19).Text(1000, "SOLID").Reals(1, 0);
        items.Text(1005, associated).Point(1011, 1, 2, 0).Text(1002, "}");
        ExpectWritten(Bytes().u16(23, 0x80).u64(hatch->getDbHandle()).add(items.bytes).u32(2).f64(0, 0, 0).text("*X1"));
        for (const int version : kWrittenVersions) RoundTrip(version);
    };
    // Without objects, it is told from a hatch that is not associative by a null one.
    expectShortForm("0");
    hatch->setAssocObjIdsAt(0, {line});
    expectShortForm(line.getHandle().ascii().toAnsi());
}

// A circle of the block in another plane comes back with its centre a little elsewhere, and its loop with it.
TEST_F(HatchTest, HatchesOfABlockThatTheFileWouldChangeAreSavedAsBefore)
{
    AddShortForm({{1070, 16}, {1000, L"SOLID"}, {1040, 1.0}, {1040, 0.0}, {1002, L"}"}});
    const auto circle = AddEntity<OdDbCircle>(boundary);
    circle->setNormal(OdGeVector3d(1, 2, 3).normal());
    circle->setCenter({0.3, 0.7, 0.3});
    // This turns the reference into a hatch with the loops of the block. The next round trip has
    // to return those loops exactly, although the way into the tilted plane and back rounds the
    // centre.
    drawing = Load(Save());
    RoundTrip();
}
