#include "support/DrawingTest.h"

#include "file/FileContext.h"

#include <SampleDrawing.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <tuple>

namespace {

class HandlesTest : public DrawingTest {
protected:
    FileImage FileWithLines(OdUInt64 seed, std::initializer_list<OdUInt64> handles)
    {
        FileImage file = EmptyFile();
        SetSeed(file, seed);
        file.entities = Bytes().u32(handles.size());
        for (const OdUInt64 handle : handles) file.entities.add(Line(handle));
        return file;
    }
};

std::vector<OdUInt64> HandlesIn(OdDbObjectId block)
{
    std::vector<OdUInt64> handles;
    for (const OdDbObjectId id : EntitiesOf(block)) handles.push_back(id.getHandle());
    return handles;
}

} // namespace

TEST_F(HandlesTest, EntitiesKeepTheirHandlesFromFileToFile)
{
    AddSample(*drawing);
    const auto copy = RoundTrip();
    EXPECT_EQ(HandlesIn(copy->getModelSpaceId()), HandlesIn(drawing->getModelSpaceId()));
    const auto second = Load(Save(copy));
    EXPECT_EQ(HandlesIn(second->getModelSpaceId()), HandlesIn(drawing->getModelSpaceId()));
}

TEST_F(HandlesTest, AHandleHas64Bits)
{
    const auto copy = Load(FileWithLines(0x180000001, {0x80000000, 0x100001234}));
    EXPECT_THAT(HandlesIn(copy->getModelSpaceId()), ElementsAre(0x80000000, 0x100001234));
    const FileImage file = FileImage::Of(Save(copy));
    EXPECT_TRUE(file.entities.contains(Bytes().u16(2, 0).u8(0x34, 0x12, 0, 0, 1, 0, 0, 0)));
    EXPECT_EQ(SeedOf(file), copy->handseed());
}

TEST_F(HandlesTest, HandlesThatTheWriterMakesUpAreDistinctAndBelowTheSeed)
{
    // From here on no handle looks like any other bytes of the file.
    drawing->addOdDbObject(OdDbXrecord::createObject().get(), {}, 0x12345600);
    Add<OdDbEllipse>();
    Add<OdDbEllipse>();
    // The block of a hatch moves the drawing's own seed on while it is written.
    for (const bool withHatch : {false, true}) {
        if (withHatch) {
            const auto hatch = Add<OdDbHatch>();
            hatch->setPattern(OdDbHatch::kPreDefined, L"LINES");
            hatch->setPatternDefinitions({{0, {0, 0}, {0, 0.25}, {}}});
            hatch->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = {{-2, -2}, {2, -2}, {0, 3}}});
        }
        const Bytes file = Save();
        const auto copy = Load(file);
        const std::size_t vertices = 2 * EntityAt<OdDb2dPolyline>(copy->getModelSpaceId())->vertexIterator().count();
        const FileImage image = FileImage::Of(file);
        ASSERT_GE(SeedOf(image), drawing->handseed() + vertices);
        for (OdUInt64 handle = SeedOf(image) - vertices; handle < SeedOf(image); ++handle) {
            EXPECT_TRUE(image.entities.contains(Bytes().u64(handle))) << handle;
            EXPECT_FALSE(image.blocks.contains(Bytes().u64(handle))) << handle;
        }
    }
}

TEST_F(HandlesTest, AHandleThatIsTakenIsReplacedByOneAboveTheSeedAndReferencesFollow)
{
    FileImage file = FileWithLines(0x80000000, {1, 0x100, 0x100, 0xFFFFFFFFFFFFFFFF});
    file.groups = GroupTag().u32(1).text("G").u16(2).text("").u32(3).u64(0x100, 0x999, 1);
    const auto copy = Load(file);
    EXPECT_THAT(HandlesIn(copy->getModelSpaceId()), ElementsAre(0x80000001, 0x100, 0x80000002, 0x80000003));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(0x1, 0x80000001), Renumbered(0x100, 0x80000002),
                                                 Renumbered(0xFFFFFFFFFFFFFFFF, 0x80000003)));
    std::vector<OdUInt64> members;
    for (const OdDbObjectId id : Named<OdDbGroup>(copy->getGroupDictionaryId(), L"G")->newIterator())
        members.push_back(id.getHandle());
    EXPECT_THAT(members, ElementsAre(0x100, 0x80000001));
}

TEST_F(HandlesTest, ASeedThatIsTooLowOrTooHighDoesNoHarm)
{
    for (const OdUInt64 seed : {OdUInt64{0}, OdUInt64{0x100}, ~OdUInt64{1}, ~OdUInt64{0}}) {
        const auto copy = Load(FileWithLines(seed, {0x200, 0x200}));
        EXPECT_THAT(HandlesIn(copy->getModelSpaceId()), ElementsAre(0x200, 0x201));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(0x200, 0x201)));
    }
}

TEST_F(HandlesTest, TheMapOfReadHandlesKeepsTheFirstEntryInAnyOrder)
{
    const std::pair<int, int> entries[] = {{5, 5}, {6, 6},  {7, 20}, {8, 21},  {2, 2},   {6, 30},
                                           {4, 4}, {8, 31}, {9, 22}, {12, 25}, {10, 23}, {10, 32}};
    CVdHandleMap map;
    for (const auto& [from, to] : entries) map.Add(from, to);
    std::vector<OdUInt64> found;
    for (OdUInt64 handle = 1; handle <= 13; ++handle) found.push_back(map.Find(handle).value_or(0));
    EXPECT_THAT(found, ElementsAre(0, 2, 0, 4, 5, 6, 20, 21, 22, 23, 0, 25, 0));
}

TEST_F(HandlesTest, TheMapOfReadHandlesFindsEachObjectBothWaysWhateverTheNumbering)
{
    // Gaps, an order of its own, a handle that had to move, one that comes twice, and handles so far apart that each
    // would have a page of its own.
    std::vector<std::pair<OdUInt64, OdUInt64>> entries = {{0x300, 0x300},  {0x10, 0x10}, {0x302, 0x302},
                                                          {1, 0x80000001}, {0x10, 0x11}, {~OdUInt64{0}, ~OdUInt64{0}}};
    for (OdUInt64 far = 200; far > 0; --far) entries.emplace_back(far << 40, far << 40);
    CVdHandleMap map;
    for (const auto& [file, db] : entries) map.Add(file, db);

    for (const auto& [file, db] : entries) {
        if (file == 0x10 && db == 0x11) continue;
        EXPECT_EQ(map.Find(file), db) << std::hex << file;
        EXPECT_EQ(map.FindFileHandle(db), file) << std::hex << db;
    }
    for (const OdUInt64 file : {0x301U, 0x2U, 0x80000001U, 0x11U}) EXPECT_EQ(map.Find(file), std::nullopt) << file;
    // Neither the handle that the moved object gave up nor the one that a second entry asked for names an object.
    for (const OdUInt64 db : {0x1U, 0x11U, 0x301U}) EXPECT_EQ(map.FindFileHandle(db), std::nullopt) << db;
}

// Pages are found by their number in a list, as long as it pays for the pages that it lists: a page far above the
// others waits in a table until there are enough pages below it.
TEST_F(HandlesTest, AHandleFarAboveTheOthersIsFoundBeforeAndAfterTheListReachesIt)
{
    constexpr OdUInt64 kFar = 3'000'000, kBeyond = 3'100'000, kDense = 400'000;
    CVdHandleMap map;
    map.Add(kFar, kFar);
    for (OdUInt64 handle = 1; handle <= kDense; ++handle) {
        map.Add(handle, handle);
        if (handle == kDense / 2) {
            EXPECT_EQ(map.Find(kFar), kFar);
        }
    }
    map.Add(kBeyond, kBeyond);
    for (const OdUInt64 handle : {kFar, kBeyond, OdUInt64{1}, kDense}) EXPECT_EQ(map.FindFileHandle(handle), handle);
    for (const OdUInt64 handle : {kFar + 1, kBeyond - 1, kDense + 1}) EXPECT_EQ(map.Find(handle), std::nullopt);
}

TEST(HandleMapTest, AnObjectIsNamedByItsHandleInTheFileAsFastWithGapsBetweenHandlesAsWithout)
{
    // A refused object is named by its handle in the file. With gaps every object stood apart in the map, and finding
    // one took a walk through all of them.
    constexpr OdUInt64 kObjects = 40000;
    constexpr OdUInt64 kNamed = 8000;
    const auto secondsToName = [&](OdUInt64 step) {
        CVdHandleMap map;
        for (OdUInt64 object = 0; object < kObjects; ++object) map.Add(0x1000 + object * step, 0x1000 + object * step);
        const auto start = std::chrono::steady_clock::now();
        for (OdUInt64 object = kObjects - kNamed; object < kObjects; ++object)
            EXPECT_EQ(map.FindFileHandle(0x1000 + object * step), 0x1000 + object * step);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        return seconds.count();
    };
    const double withoutGaps = secondsToName(1);
    const double withGaps = secondsToName(3);
    EXPECT_LT(withGaps, 3 * withoutGaps + 0.05);
}

namespace {

using Numbering = std::vector<OdUInt64>;

constexpr OdUInt64 kFarAbove = OdUInt64{1} << 40;

// Handles that a table hashed by a multiplication with the golden ratio puts into its first slot, whatever its size,
// since they multiply back to small numbers; each too far from the others to pay for a page.
Numbering Flooding(std::size_t count)
{
    constexpr OdUInt64 kInverseOfTheGoldenRatio = 0xF1DE83E19937733D;
    Numbering handles;
    for (OdUInt64 multiple = 1; handles.size() < count; ++multiple) {
        if (const OdUInt64 handle = multiple * kInverseOfTheGoldenRatio; handle > kFarAbove) handles.push_back(handle);
    }
    return handles;
}

// Far pages, then as many pages whose numbers are each the first that the list may reach with them; as many handles
// to a page as make it pay for itself.
Numbering Lengthening(OdUInt64 far)
{
    constexpr OdUInt64 kPage = CVdHandleMap::kHandlesAPage, kHandles = CVdHandleMap::kHandlesToPayForAPage;
    Numbering handles;
    const auto addPage = [&](OdUInt64 number) {
        for (OdUInt64 handle = 0; handle < kHandles; ++handle) handles.push_back(number * kPage + handle);
    };
    for (OdUInt64 page = 0; page < far; ++page) addPage(kFarAbove / kPage + page);
    for (OdUInt64 pages = far + 1; pages <= 2 * far; ++pages) addPage(CVdHandleMap::kListedPlacesPerPage * pages - 1);
    return handles;
}

// As many handles scattered at random as far apart: what a numbering chosen against the hash must not cost more than.
Numbering Scattered(std::size_t count)
{
    Numbering handles;
    for (OdUInt64 state = 0x2545F4914F6CDD1D; handles.size() < count;) {
        state = state * 6364136223846793005 + 1442695040888963407;
        if (state > kFarAbove) handles.push_back(state);
    }
    return handles;
}

Numbering OneAfterTheOther(std::size_t count)
{
    Numbering handles(count);
    std::iota(handles.begin(), handles.end(), 1);
    return handles;
}

} // namespace

TEST(HandleMapTest, NoNumberingMakesHandlesSlowerToAddAndFindThanAFewTimesHandlesOneAfterTheOther)
{
    // The best of a few runs, so that a pause of a loaded machine does not count.
    const auto secondsOf = [](const Numbering& handles) {
        double best = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            CVdHandleMap map;
            for (const OdUInt64 handle : handles) map.Add(handle, handle);
            for (const OdUInt64 handle : handles) EXPECT_EQ(map.Find(handle), handle);
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            best = run == 0 ? seconds.count() : std::min(best, seconds.count());
        }
        return best;
    };
    // Enough far pages that the shortest list would not reach the pages after them.
    constexpr OdUInt64 kFar = 2 * CVdHandleMap::kListedPlacesAtLeast / CVdHandleMap::kListedPlacesPerPage;
    const Numbering lengthening = Lengthening(kFar);
    // Handles too far apart for pages go to a hash table however they are chosen: a flood is set beside as many at
    // random, lengthening beside handles one after the other.
    const std::tuple<const char*, Numbering, Numbering> numberings[] = {
        {"flooding the tables", Flooding(20000), Scattered(20000)},
        {"lengthening the list", lengthening, OneAfterTheOther(lengthening.size())},
    };
    for (const auto& [name, handles, ordinary] : numberings)
        EXPECT_LT(secondsOf(handles), 4 * secondsOf(ordinary) + 0.01) << name;
}

TEST_F(HandlesTest, AReferenceToANamedRecordIsAKeyOfClassAndName)
{
    const auto shapes = OdDbTextStyleTableRecord::createObject();
    shapes->setFileName(L"txt.shx");
    drawing->getTextStyleTableId().safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite)->add(shapes.get());
    const OdDbObjectId viewport = IdNamed(drawing->getViewportTableId(), L"*Active");
    const std::pair<OdDbObjectId, std::string> cases[] = {
        {AddLayer(L"Walls")->objectId(), "LAYER:WALLS"},
        {shapes->objectId(), "STYLE:TXT.SHX"},
        {viewport, "VPORT:*ACTIVE" + viewport.getHandle().ascii().toAnsi()},
        {IdNamed(drawing->getMLStyleDictionaryId(), L"Standard"), "MLINESTYLE:STANDARD"},
        {IdNamed(drawing->getLayoutDictionaryId(), L"Sheet1"), "LAYOUT:SHEET1"},
    };
    for (const auto& [id, expected] : cases) {
        std::string key;
        EXPECT_TRUE(FormatKeyName(*id.safeOpenObject(), key));
        EXPECT_EQ(key, expected);
    }
}

TEST_F(HandlesTest, RecordsOfAnExternalReferenceAreMadeWithItsBlockTheLastFirst)
{
    const auto reference = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"x.ydf", L"Site", false);
    for (const wchar_t* name : {L"A", L"B"}) OdDbXRefManExt::addNewXRefDependentLayer(reference.get(), name);
    Bytes file = Save();
    file.patch(file.str().find("Site|A"), Bytes("sITE"));

    const auto copy = Load(file);
    EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0", L"Site|B", L"Site|A"));
}
