// Structure that no honest writer makes, and that changing bytes at random seldom reaches.
#include "support/DrawingTest.h"
#include "support/FiledBytes.h"

#include <SampleDrawing.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

// Comes from the sanitizer's runtime, so this links only in a build with one. It gives the bytes
// now allocated on the heap, which the last two tests compare before and after their work.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // NOLINT(bugprone-reserved-identifier)

namespace {

constexpr OdUInt64 kAllOnes = ~OdUInt64{0};
// More items than any file here has bytes for, and still positive where a reader takes the count
// as a signed number.
constexpr OdUInt32 kHuge = 0x7FFFFFFF;

// The block is referred to by name, so a record may name the block that holds it, or one that
// comes later.
Bytes Insert(OdUInt64 handle, std::string_view block)
{
    return Bytes().entity(23, handle).u32(2).f64(0, 0, 0).text(block);
}

// With one entry.
Bytes DictionaryRecord(OdUInt64 handle, OdUInt64 owner, OdUInt64 entry)
{
    // The key is the same in each record, so a test follows a chain by looking up "Next" again and
    // again.
    return filed::Record(handle, "DICTIONARY", filed::Dictionary(owner, {{"Next", entry}}));
}

class HostileFileTest : public DrawingTest {
protected:
    // What was read is saved in every version, and each of these files opens.
    OdSmartPtr<CVdDatabase> LoadAndResave(const FileImage& file)
    {
        // Returns the drawing as first read. The copies only have to open and are dropped, so a
        // test that wants to look at a saved copy saves and loads once more.
        auto read = Load(file);
        for (const int version : kWrittenVersions) Load(Save(read, version));
        return read;
    }
};

} // namespace

TEST_F(HostileFileTest, BlocksMayInsertThemselvesAndEachOther)
{
    FileImage file = EmptyFile();
    // A inserts itself and B, whose record follows A's, and B inserts A: the names cannot all be
    // resolved in the order of reading, and a walk that followed each insert would never end.
    file.blocks = Counted(
        {Block("A", Counted({Insert(0x100, "A"), Insert(0x101, "B")})), Block("B", Counted({Insert(0x102, "A")}))});
    const auto read = LoadAndResave(file);
    const OdDbObjectId a = IdNamed(read->getBlockTableId(), L"A");
    EXPECT_EQ(EntityAt<OdDbBlockReference>(a)->blockTableRecord(), a);
}

TEST_F(HostileFileTest, DictionariesThatOwnEachOtherAreWrittenOnce)
{
    // 0x100 leads to 0x101, which leads to 0x102, which leads back to 0x101, and these last two
    // name each other as owner. From the first "Next", two more steps must therefore return to the
    // same dictionary.
    FileImage file = FileWith({DictionaryRecord(0x100, 0, 0x101), DictionaryRecord(0x101, 0x102, 0x102),
                               DictionaryRecord(0x102, 0x101, 0x101)});
    const auto read = LoadAndResave(file);
    const auto again = Load(Save(read));
    const OdDbObjectId first = IdNamed(again->getNamedObjectsDictionaryId(), L"Next");
    EXPECT_EQ(IdNamed(IdNamed(first, L"Next"), L"Next"), first);
}

TEST_F(HostileFileTest, ADictionaryTreeMayBeOfAnyDepth)
{
    // Deep enough that a reader or writer that called itself once for each level would run out of
    // stack.
    constexpr OdUInt64 kDepth = 200000;
    constexpr OdUInt64 kFirst = 0x2000;
    FileImage file = EmptyFile();
    // The handles run from kFirst to kFirst + kDepth - 1, so the seed is the first one free after
    // them.
    SetSeed(file, kFirst + kDepth);
    file.entities = Bytes().u32(kDepth);
    for (OdUInt64 level = 0; level < kDepth; ++level)
        file.entities.add(DictionaryRecord(kFirst + level, level == 0 ? 0 : kFirst + level - 1,
                                           level + 1 < kDepth ? kFirst + level + 1 : 0));
    // The section starts with its count, which must exceed the depth: the chain is there in full,
    // beside the dictionaries that the drawing has anyway.
    EXPECT_GT(FileImage::Of(Save(Load(file))).entities.at<OdUInt32>(0), kDepth);
}

TEST_F(HostileFileTest, ListsNestedWithoutEndAreRefused)
{
    FileImage file = EmptyFile();
    file.entities = Bytes().u32(1).u16(2);
    // Each level announces one item, which is the next level. The records of the dictionary tree
    // above stand side by side and name each other by handle, while these lie inside one another,
    // and such a file is refused, not followed to its end.
    for (int level = 0; level < 200000; ++level) file.entities.u16(0x800).u64(0x100).u32(1);
    ExpectUnreadable(file);
}

TEST_F(HostileFileTest, NoCountIsBelievedBeyondTheEndOfTheFile)
{
    // Each row fills the fields before a count and then gives the count as huge. The number of
    // zeros follows the layout of the record: with another number the huge value would land in a
    // different field, and the row would no longer test its count.
    const Bytes entities[] = {
        Bytes().u16(2, 0x80).u64(0x100).u32(kHuge),                          // Items of extended data.
        Bytes().u16(2, 0x800).u64(0x100).u32(kHuge),                         // Objects of an extension dictionary.
        Bytes().entity(13, 0x100).zeros(54).u32(1, kHuge),                   // Vertices.
        Bytes().entity(28, 0x100).u32(kHuge).zeros(18),                      // Points of a lightweight polyline.
        Bytes().entity(23, 0x100).u32(0x402).zeros(24).text("A").u32(kHuge), // Attributes.
        Bytes().entity(26, 0x100).zeros(240).u32(kHuge),                     // Frozen layers.
        Bytes().entity(38, 0x100).zeros(26).u32(kHuge, 1),                   // Modeler data.
        Bytes().entity(40, 0x100).zeros(104).u32(kHuge).zeros(12),           // Clip points.
        Bytes().entity(41, 0x100).zeros(78).u32(kHuge, 1).zeros(106),        // OLE data.
        Bytes().entity(100, 0x100).u32(0, kHuge, 0, 1, 0, 0),                // Filed data.
        Bytes().entity(100, 0x100).u32(0, 0, kHuge, 0, 1, 0),                // A class name.
        Bytes().entity(100, 0x100).u32(0, 0, 0, 0, 0, 1, kHuge),             // An extra block.
    };
    const FileImage empty = EmptyFile();
    const auto expectUnreadable = [&](Bytes FileImage::*section, const Bytes& contents) {
        SCOPED_TRACE(contents);
        FileImage file = empty;
        // Emptied before the section is set, because the section may be the groups themselves, as
        // in the last call.
        file.groups = {};
        file.*section = contents;
        ExpectUnreadable(file);
    };
    for (const Bytes& entity : entities) expectUnreadable(&FileImage::entities, Counted({entity}));
    expectUnreadable(&FileImage::entities, Bytes().u32(kHuge));
    expectUnreadable(&FileImage::blocks, Counted({Bytes().u32(0x420).text("A").u32(kHuge)}));
    expectUnreadable(&FileImage::listsAfterLayouts, Bytes().u32(0, 0, 0, 0, kHuge));
    expectUnreadable(&FileImage::groups, GroupTag().u32(1).text("A").u16(0, 0).u32(kHuge));

    FileImage file = empty;
    file.groups = {};
    file.regApps = Bytes().u32(kHuge);
    // Here the messages matter too, and their order: first the one about the entries, then the one
    // about the file.
    EXPECT_FALSE(TryLoad(file));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kTooManyEntries, kCannotRead));
}

TEST_F(HostileFileTest, EveryEntityKeepsItsPlaceWhateverTheHandlesAndTheSeed)
{
    // Handles that are zero, given twice, next to each other, or at the top of the range, against
    // seeds from which counting on soon overflows. Some entities must get other handles, but none
    // may be lost.
    const OdUInt64 handles[] = {0, 0, 1, 0x30, 0x30, 0x31, kAllOnes, kAllOnes, kAllOnes - 1, OdUInt64{1} << 63};
    for (const OdUInt64 seed : {OdUInt64{0}, OdUInt64{0x1000}, OdUInt64{0xFFFFFFFEFFFFFFFF}, kAllOnes - 1, kAllOnes}) {
        SCOPED_TRACE(seed);
        FileImage file = EmptyFile();
        SetSeed(file, seed);
        file.entities = Bytes().u32(std::size(handles));
        // The x of the start point is the index, which shows after two rounds of saving whether
        // the lines kept their order.
        for (std::size_t index = 0; index < std::size(handles); ++index)
            file.entities.entity(2, handles[index]).f64(index, 0, 0, 1, 1, 0);

        const auto again = Load(Save(LoadAndResave(file)));
        for (std::size_t index = 0; index < std::size(handles); ++index)
            EXPECT_EQ(EntityAt<OdDbLine>(again->getModelSpaceId(), index)->startPoint().x, index);
        // Each also holds for an empty list, so a seed may pass without a message.
        EXPECT_THAT(host.TakeMessages(), testing::Each(testing::StartsWith("Info: The entity with handle")));
    }
}

TEST_F(HostileFileTest, NanAndInfinityInAnyGeometryDoNoHarm)
{
    AddSample(*drawing);
    const FileImage sample = FileImage::Of(Save());
    for (const double poison : {kNan, kInfinity, -kInfinity}) {
        FileImage file = sample;
        // The sample is made of these numbers.
        for (Bytes* section : {&file.viewports, &file.blocks, &file.entities}) {
            // Replaces the eight bytes of a number wherever they occur in the section, so no
            // knowledge of the records is needed to reach their fields.
            for (const double number : {1.0, -1.0, 3.0, 4.0, 0.5, 0.2, 90.0})
                Replace(*section, Bytes().f64(number), Bytes().f64(poison));
        }
        // An entity with such numbers must be kept, not dropped, so the count is that of the
        // drawing before saving.
        EXPECT_EQ(EntitiesOf(LoadAndResave(file)->getModelSpaceId()).size(),
                  EntitiesOf(drawing->getModelSpaceId()).size());
    }
}

TEST_F(HostileFileTest, ManyHatchesOfOneLargeBlockDoNotMultiplyItsCurves)
{
    constexpr int kHatches = 500;
    constexpr int kVertices = 500;
    const OdDbObjectId boundary = AddBlock(*drawing, L"Boundary");
    const auto polyline = AddEntity<OdDbPolyline>(boundary);
    for (int vertex = 0; vertex < kVertices; ++vertex) polyline->addVertexAt(vertex, {vertex * 1.0, 0});
    for (int hatch = 0; hatch < kHatches; ++hatch) {
        const auto insert = Add<OdDbBlockReference>();
        insert->setBlockTableRecord(boundary);
        // With this mark as its only extended data, the insert is read back as a hatch bounded by
        // the curves of its block, so all 500 hatches draw on the one polyline.
        insert->setXData(OdResBuf::newChain({{1001, L"VOMA"},
                                             {1000, L"HATCH"},
                                             {1002, L"{"},
                                             {1070, 16},
                                             {1000, L"SOLID"},
                                             {1040, 1.0},
                                             {1040, 0.0},
                                             {1002, L"}"}}));
    }
    const Bytes file = Save();
    // Taken after saving, so that the difference is what loading allocates and the drawing read
    // still holds.
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    const auto read = Load(file);
    // Copies of the curves would take more than twice this, and every hatch has them.
    EXPECT_LT(__sanitizer_get_current_allocated_bytes() - before, kHatches * kVertices * sizeof(OdGeEntity2d) / 2);
    for (const OdDbObjectId id : EntitiesOf(read->getModelSpaceId())) {
        const auto hatch = id.safeOpenObject<OdDbHatch>();
        ASSERT_EQ(hatch->numLoops(), 1U);
        // 500 vertices of an open polyline make 499 edges. Without this check, hatches that had
        // lost their curves would pass the memory limit too.
        ASSERT_EQ(hatch->loops().front().edges.size(), kVertices - 1U);
    }
}

TEST_F(HostileFileTest, ReadingAndWritingAgainAndAgainTakesNoMoreMemory)
{
    AddSample(*drawing);
    const Bytes file = Save();
    const auto work = [&] {
        for (std::size_t round = 1; round <= 10; ++round) {
            Save();
            Save(Load(file), 9);
            // Cuts off 1000 to 10000 bytes, so that reading fails at a different point each round
            // and must free what it had built. The sample's file has to be longer than that, or
            // the unsigned subtraction would wrap.
            EXPECT_FALSE(TryLoad(file.slice(0, file.size() - round * 1000)));
            EXPECT_FALSE(TrySave(drawing, PathOf("missing/drawing.ydf")));
            // Messages left with the host would pile up from round to round and count as memory.
            host.TakeMessages();
        }
        return __sanitizer_get_current_allocated_bytes();
    };
    // The first run pays for what is allocated once and kept, such as caches. Only the second is
    // held to the limit, so any growth in it comes from repeating the work.
    const std::size_t afterWarmingUp = work();
    EXPECT_LE(work(), afterWarmingUp);
}
