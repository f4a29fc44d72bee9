/*
 * Loads drawing files that are put together byte by byte, or saved from a drawing, and checks what
 * the reader has settled by the end of a load: which block and dictionary a layout belongs to,
 * which reactors stay, and whether an old polyline becomes a lightweight one. LayoutData gives the
 * fields of a layout, and LayoutRecord puts a fixed handle and an extension dictionary around
 * them. A test that needs another handle or owner passes LayoutData to Record itself. Errors of a
 * load reach the tests as messages of the host.
 */
#include "objects/ObjectHelpers.h"

#include <database/OdDbLayout.h>
#include <entities/OdDbPolyline.h>

using namespace filed;

namespace {

// A layout with tab order 7, limits from (1, 2) to (3, 4) and its two flags reversed.
Bytes LayoutData(std::string_view name, const Bytes& block, OdUInt64 owner = 0,
                 std::initializer_list<OdUInt64> reactors = {})
{
    // The plot settings stand before the layout's own fields and are all zero here. Another size
    // would shift the name, the block and each field after them.
    constexpr std::size_t kPlotSettingsSize = 177;
    // The number of reactors comes before their handles, so the two must agree: two reactors give
    // the count 2 and then 16 bytes.
    Bytes data = String("OdDbLayout").u64(owner).u32(reactors.size());
    for (const OdUInt64 reactor : reactors) data.u64(reactor);
    data.zeros(kPlotSettingsSize).add(String(name)).add(block).u16(7);
    // The last two bytes are read back as LIMCHECK on and PSLTSCALE off. The 72 zero bytes before
    // them hold the place of nine numbers that no test here looks at.
    return data.f64(1, 2, 3, 4).zeros(9 * sizeof(double)).u8(0, 1);
}

// The same with an extension dictionary.
Bytes LayoutRecord(std::string_view name, const Bytes& block, std::initializer_list<OdUInt64> reactors = {})
{
    // Handle 0 as the owner leaves it to the reader to find the dictionary that the layout belongs
    // to.
    const Bytes data = LayoutData(name, block, 0, reactors);
    // The handles form a chain: the layout 0x100 owns the dictionary 0x101, whose entry "Note" is
    // 0x102. A file that uses this record must give its other objects handles from 0x103 on.
    const Bytes list = Counted({Listed(0x101, "DICTIONARY", Dictionary(0x100, {{"Note", 0x102}})),
                                Listed(0x102, "DICTIONARYVAR", Variable(0x101, "text"))});
    // The extension dictionary and its entry stand between the layout's handle and its body.
    return Bytes().u16(100, 0x800).u64(0x100).add(list).add(Body("LAYOUT", data));
}

} // namespace

using FinishingTest = DrawingTest;

// The first two cases name blocks that already have a layout in the new drawing, so the record
// joins that layout and the count stays at 2. Block B comes from the file and has none, so a third
// layout appears.
TEST_F(FinishingTest, ALayoutInAProxyRecordIsLinkedToItsBlock)
{
    const struct {
        const char* name;
        const char* block;
        std::size_t layoutCount;
        OdGePoint2d limitsMax;
    } cases[] = {
        {"Model", "*MODEL_SPACE", 2, drawing->get<OdGePoint2d>("LIMMAX")}, // Passes some of its values on.
        {"Renamed", "*PAPER_SPACE", 2, {3, 4}},                            // Passes on its name and all of them.
        {"Added", "B", 3, {3, 4}},
    };
    FileImage file = EmptyFile();
    file.blocks = Counted({Block("B", Counted({}))});
    for (const auto& [name, blockName, layoutCount, limitsMax] : cases) {
        SCOPED_TRACE(name);
        file.entities = Counted({LayoutRecord(name, Key(std::string("BLOCK_RECORD:") + blockName))});
        const auto copy = Load(file);
        const auto layout = Named<OdDbLayout>(copy->getLayoutDictionaryId(), OdString(name));
        const auto block = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), OdString(blockName));
        EXPECT_EQ(copy->getLayoutDictionaryId().safeOpenObject<OdDbDictionary>()->numEntries(), layoutCount);
        EXPECT_EQ(layout->ownerId(), copy->getLayoutDictionaryId());
        // The link is kept on both sides, and one can be right while the other is not, so both are
        // compared.
        EXPECT_EQ(layout->getBlockTableRecordId(), block->objectId());
        EXPECT_EQ(block->getLayoutId(), layout->objectId());
        EXPECT_EQ(layout->getTabOrder(), 7);
        EXPECT_EQ(layout->getLIMMAX(), limitsMax);
        EXPECT_TRUE(layout->getLIMCHECK() && !layout->getPSLTSCALE());
        // Where the record joins a layout that is already there, its extension dictionary has to
        // move to that one too.
        EXPECT_EQ(Named<OdDbDictionaryVar>(layout->extensionDictionary(), L"Note")->value(), L"text");
    }
}

// Another program may give the layouts as proxy records in the file's dictionary of layouts. One that another
// dictionary holds stays there, and still belongs to its block.
TEST_F(FinishingTest, OnlyALayoutOfTheFilesLayoutDictionaryJoinsTheLayouts)
{
    FileImage file = EmptyFile();
    file.blocks = Counted({Block("B", Counted({})), Block("C", Counted({}))});
    // Both layouts name the dictionary that holds them as their owner and are built alike. What
    // differs is that 0x101 is listed as "ACAD_LAYOUT" and 0x102 is an ordinary dictionary.
    file.entities = Counted({Record(0x100, "DICTIONARY", Dictionary(0, {{"ACAD_LAYOUT", 0x101}, {"Things", 0x102}})),
                             Record(0x101, "DICTIONARY", Dictionary(0x100, {{"Added", 0x103}})),
                             Record(0x102, "DICTIONARY", Dictionary(0x100, {{"Kept", 0x104}})),
                             Record(0x103, "LAYOUT", LayoutData("Added", Key("BLOCK_RECORD:B"), 0x101)),
                             Record(0x104, "LAYOUT", LayoutData("Kept", Key("BLOCK_RECORD:C"), 0x102))});
    const auto copy = Load(file);
    const auto blocks = copy->getBlockTableId();
    EXPECT_EQ(Named<OdDbBlockTableRecord>(blocks, L"B")->getLayoutId(),
              IdNamed(copy->getLayoutDictionaryId(), L"Added"));
    EXPECT_TRUE(IdNamed(copy->getLayoutDictionaryId(), L"Kept").isNull());
    EXPECT_EQ(At(*copy, {L"Things", L"Kept"}).safeOpenObject<OdDbLayout>()->ownerId(), At(*copy, {L"Things"}));
    EXPECT_EQ(Named<OdDbBlockTableRecord>(blocks, L"C")->getLayoutId(), At(*copy, {L"Things", L"Kept"}));
}

// Handle 0 names no object, and the key leads to a layer instead of a block. In both cases the
// layout must not show up among the drawing's layouts.
TEST_F(FinishingTest, ALayoutWithoutAUsableBlockJoinsNothing)
{
    FileImage file = EmptyFile();
    for (const Bytes& block : {Handle(0), Key("LAYER:0")}) {
        file.entities = Counted({LayoutRecord("Odd", block)});
        const auto copy = Load(file);
        EXPECT_TRUE(At(*copy, {L"ACAD_LAYOUT", L"Odd"}).isNull());
    }
    // The messages of both loads are taken together, and there is just one. Its error, a wrong
    // class, fits the layer; a layout without a block is passed over silently.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, eNotThatKindOfClass)));
}

// The layout goes in with the reactors 0x103 and 0x104 and comes out with 0x104 alone. The match
// is exact, so the dictionary of layouts does not become a reactor either.
TEST_F(FinishingTest, ALayoutThatJoinsTheLayoutsLosesTheReactorsThatAreGone)
{
    FileImage file = EmptyFile();
    file.blocks = Counted({Block("B", Counted({}))});
    // The extended record cannot be filed in, and is not kept.
    file.entities = Counted({Record(0x103, "XRECORD", Bytes().u8(1)), Line(0x104),
                             LayoutRecord("Added", Key("BLOCK_RECORD:B"), {0x103, 0x104})});
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x103, eEndOfFile)));
    EXPECT_THAT(Named<OdDbLayout>(copy->getLayoutDictionaryId(), L"Added")->getPersistentReactors(),
                ElementsAre(copy->getOdDbObjectId(0x104)));
}

TEST_F(FinishingTest, AnImageDefinitionLosesTheReactorsThatAreGone)
{
    // Of the three reactors, 0x100 is a record that cannot be read, 0x101 is a line, and 0x999 is
    // not in the file. Only the line may remain, and only the unreadable record causes a message.
    const Bytes definition = String("OdDbRasterImageDef").u64(0).u32(3).u64(0x100, 0x101, 0x999).u32(0).f64(1, 1);
    FileImage file =
        FileWith({Record(0x100, "XRECORD", Bytes().u8(1)), Line(0x101), Record(0x102, "IMAGEDEF", definition)});
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, eEndOfFile)));
    EXPECT_THAT(copy->getOdDbObjectId(0x102).safeOpenObject()->getPersistentReactors(),
                ElementsAre(copy->getOdDbObjectId(0x101)));
}

// Reads the same bytes under two settings of the host. With 1 the first polyline keeps its old
// class, and with 2 it is replaced along with all that hangs on it.
TEST_F(FinishingTest, APolylineBecomesALightweightOneOnlyWhenTheHostAsksForIt)
{
    const auto polyline = Add<OdDb2dPolyline>();
    const auto vertex = OdDb2dVertex::createObject();
    vertex->setPosition({1, 2, 0});
    polyline->appendVertex(vertex.get());
    polyline->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1000, L"kept"}}));
    // The entry refers to the polyline that owns it, so a conversion must both carry over the
    // extension dictionary and turn the reference to the new object.
    AddEntry<OdDbXrecord>(NewExtensionDictionary(*polyline), L"Entry")->setValues(References({polyline->objectId()}));
    // A spline has no lightweight form, so this second polyline must stay as it is even when the
    // host asks for conversion.
    Add<OdDb2dPolyline>()->setPolyType(OdDb::k2dCubicSplinePoly);
    const Bytes file = Save();

    host.polylineConversion = 1;
    auto copy = Load(file);
    // Taken from the unconverted copy, because the converted one has no vertex objects to ask. It
    // fits the second copy as both are read from the same bytes.
    const OdDbHandle vertexHandle =
        EntityAt<OdDb2dPolyline>(copy->getModelSpaceId())->vertexIterator().objectId().getHandle();

    host.polylineConversion = 2;
    copy = Load(file);
    const auto converted = EntityAt<OdDbPolyline>(copy->getModelSpaceId());
    EXPECT_EQ(converted->vertices().at(0).point, (OdGePoint2d{1, 2}));
    // The first item of the chain is the application's name, and the text is the one after it.
    EXPECT_EQ(converted->xData()->next()->getString(), L"kept");
    EXPECT_THAT(ReferencesOf(IdNamed(converted->extensionDictionary(), L"Entry")), ElementsAre(converted->objectId()));
    EXPECT_TRUE(copy->getOdDbObjectId(vertexHandle).isErased());
    EXPECT_TRUE(EntitiesOf(copy->getModelSpaceId()).at(1).openIf<OdDb2dPolyline>());
}
