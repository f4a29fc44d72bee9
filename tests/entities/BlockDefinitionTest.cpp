/*
 * Tests the block section of a file: the bytes of a record, which blocks a version has, and how
 * names, references and attached data come through a save and a load. A record opens with a mask
 * whose bits tell which fields follow, and most tests turn on that mask. Some save a drawing and
 * compare the section; others put a section into an otherwise empty file and load it. The fixture
 * has the helpers for both ways.
 */
#include "support/DrawingTest.h"
#include "support/FiledBytes.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbText.h>

using testing::MatchesRegex;

namespace {

class BlockDefinitionTest : public DrawingTest {
protected:
    OdSmartPtr<OdDbBlockTableRecord> NewBlock(const OdString& name)
    {
        return AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), name);
    }

    // Replaces the whole block section of an empty file. Counted puts the number of the records
    // before them, so a test that needs a wrong number writes the section itself.
    FileImage FileWithBlocks(std::initializer_list<Bytes> blocks, int version = 14)
    {
        FileImage file = EmptyFile(version);
        file.blocks = Counted(blocks);
        return file;
    }

    // A block with the flags and one line.
    static Bytes BlockWithLine(std::string_view name, OdUInt64 line, int flags = 0)
    {
        // The mask 0x130 is 0x10 for the flags, 0x20 for the name and 0x100 for the entities.
        return Bytes().u32(0x130).u16(flags).text(name).add(Counted({Line(line)}));
    }

    // Finds the block through an entity in it, because a load may change the name of the block.
    // The result is a string of its own, as callers pass a drawing that lives just until the end
    // of the expression.
    static std::string NameOfOwner(const CVdDatabase& database, OdUInt64 entity)
    {
        const OdDbObjectId owner = database.getOdDbObjectId(entity).safeOpenObject()->ownerId();
        return NameOf(owner).toAnsi();
    }
};

} // namespace

TEST_F(BlockDefinitionTest, ABlockHasItsLayerItsOriginItsNameTwiceAndItsEntities)
{
    const auto block = NewBlock(L"Door");
    block->setOrigin({1.5, 0, 3.5});
    block->openBlockBegin(OdDb::kForWrite)->setLayer(AddLayer(L"Walls")->objectId());
    const OdDbHandle first = AddLine(block->objectId())->getDbHandle();
    // An erased line between two others must leave no gap: the list below counts two entities.
    AddLine(block->objectId())->erase();
    const OdDbHandle second = AddLine(block->objectId())->getDbHandle();

    for (const int version : kWrittenVersions) {
        // The mask 0x17D is 0x01 and 0x04 for the x and z of the origin, 0x08 for the layer, 0x10
        // for the flags, 0x20 and 0x40 for the two names and 0x100 for the entities. The y is
        // zero, so its bit 0x02 and its number are left out. The fields do not follow the order of
        // the bits: layer and flags stand before the origin.
        Bytes record = Bytes().u32(0x17D).add(Index(1, version)).u16(0).f64(1.5, 3.5).text("Door").text("Door");
        const Bytes file = Save(version);
        EXPECT_TRUE(FileImage::Of(file).blocks.contains(record.add(Counted({Line(first), Line(second)})))) << version;

        const auto copy = Load(file);
        const auto read = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Door");
        EXPECT_EQ(read->origin(), block->origin());
        EXPECT_THAT(EntitiesOf(read->objectId()),
                    ElementsAre(copy->getOdDbObjectId(first), copy->getOdDbObjectId(second)));
    }
}

TEST_F(BlockDefinitionTest, TheFlagsTellAnonymousBlocksAndAttributeDefinitions)
{
    // The name is asked for after the block is made, since "*U" is completed with a number.
    const std::string anonymous = NewBlock(L"*U")->getName().toAnsi();
    AddEntity<OdDbAttributeDefinition>(NewBlock(L"Label")->objectId());
    // The section begins with its count of 2. The empty block has the mask 0x78 without the bit
    // 0x100, and no list of entities follows. The comparison stops after the type code of the
    // attribute definition, so the rest of that record does not matter here.
    Bytes section = Bytes().u32(2).u32(0x78).u16(0, 1).text(anonymous).text(anonymous);
    section.u32(0x178).u16(0, 2).text("Label").text("Label").u32(1).u16(11);
    EXPECT_EQ(FileImage::Of(Save(11)).blocks.slice(0, section.size()), section);
}

TEST_F(BlockDefinitionTest, AnExternalReferenceKeepsItsWholePathAndNoEntities)
{
    // With 304 bytes the path is longer than the 255 that a block name may have.
    const std::string path = std::string(300, 'p') + ".ydf";
    const auto block = NewBlock(L"Site");
    block->setPathName(OdString(path));
    block->setIsFromExternalReference(true);
    AddLine(block->objectId());

    for (const bool isOverlay : {false, true}) {
        block->setIsFromOverlayReference(isOverlay);
        const Bytes file = Save(11);
        // The path has the bit 0x80 and stands between the two names. An overlay adds 8 to the
        // flag 4, which gives 12. The block does have a line in the drawing, yet the list of
        // entities is written with the count 0.
        EXPECT_EQ(FileImage::Of(file).blocks,
                  Counted({Bytes().u32(0x1F8).u16(0, isOverlay ? 12 : 4).text("Site").text(path).text("Site").u32(0)}));
        const auto copy = Load(file);
        const auto read = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Site");
        EXPECT_EQ(read->pathName(), block->pathName());
        EXPECT_TRUE(read->isFromExternalReference());
        EXPECT_EQ(read->isFromOverlayReference(), isOverlay);
    }
}

TEST_F(BlockDefinitionTest, AnEntityGetsTheLayerOfAnExternalReferenceThatComesLater)
{
    // The block with the line is made before the reference, so the file has them in this order and
    // the layer "Site|Trees" is needed before the record of "Site" is read.
    const auto line = AddLine(NewBlock(L"Door")->objectId());
    const auto site = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"site.ydf", L"Site", false);
    line->setLayer(OdDbXRefManExt::addNewXRefDependentLayer(site.get(), L"Trees")->objectId());

    const auto copy = RoundTrip();
    EXPECT_EQ(EntityAt<OdDbLine>(IdNamed(copy->getBlockTableId(), L"Door"))->layerId(),
              Named<OdDbLayerTableRecord>(copy->getLayerTableId(), L"Site|Trees")->objectId());
}

TEST_F(BlockDefinitionTest, Version14HasTheLayoutBlocksWithTheEntitiesOfAllButTheTwoSpaces)
{
    AddLine();
    AddLine(drawing->getPaperSpaceId());
    const OdDbHandle line = AddLine(IdNamed(drawing->getBlockTableId(), L"*Paper_Space0"))->getDbHandle();
    // Mask, layer 0 and flag 1 begin such a record. The layer takes 4 bytes here, while in version
    // 11 it takes 2.
    const auto head = [](int mask, const char* name, const char* layout) {
        return Bytes().u32(mask, 0).u16(1).text(name).text(name).text(layout);
    };
    const Bytes file = Save(14);
    // The lines of the model space and the paper space do not appear: their masks are 0x278 with
    // 0x200 for the layout name, and only the third has 0x100 as well.
    EXPECT_EQ(FileImage::Of(file).blocks,
              Counted({head(0x278, "*Model_Space", "Model"), head(0x278, "*Paper_Space", "Sheet1"),
                       head(0x378, "*Paper_Space0", "Sheet2").add(Counted({Line(line)}))}));

    const auto copy = Load(file);
    const auto layouts = copy->getLayoutDictionaryId();
    EXPECT_EQ(Named<OdDbLayout>(layouts, L"Model")->getBlockTableRecordId(), copy->getModelSpaceId());
    EXPECT_EQ(Named<OdDbLayout>(layouts, L"Sheet1")->getBlockTableRecordId(), copy->getPaperSpaceId());
    // Saving the copy again must give the same section, so the load neither adds a layout block
    // nor loses one.
    EXPECT_EQ(FileImage::Of(Save(copy)).blocks, FileImage::Of(file).blocks);
}

TEST_F(BlockDefinitionTest, OlderVersionsHaveNoLayoutBlocksAndTellWhatIsLostWithThem)
{
    // This line must cause no report; the one message below belongs to the line in
    // "*Paper_Space0".
    AddLine(drawing->getPaperSpaceId());
    const OdDbHandle lost = AddLine(IdNamed(drawing->getBlockTableId(), L"*Paper_Space0"))->getDbHandle();
    for (const int version : {9, 11}) {
        EXPECT_EQ(FileImage::Of(Save(version)).blocks, Counted({}));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(lost, eNotApplicable)));
    }
}

TEST_F(BlockDefinitionTest, ANamelessBlockIsWrittenUnderAMadeUpName)
{
    const OdDbHandle line = AddLine(NewBlock(L"")->objectId())->getDbHandle();
    const Bytes file = Save(11);
    // The first 8 bytes are the count and the mask. 0x138 has the bit of the name but not 0x40,
    // the bit of its repetition.
    EXPECT_EQ(FileImage::Of(file).blocks.slice(0, 8), Bytes().u32(1, 0x138));
    EXPECT_THAT(NameOfOwner(*Load(file), line), MatchesRegex("AUDIT_I_[0-9]{4}_[0-9]+_[0-9]+-[0-9]+"));
}

TEST_F(BlockDefinitionTest, TheDrawingGivesAnonymousBlocksNewNumbers)
{
    const struct {
        std::string stored;
        int flags;
        const char* read;
    } cases[] = {
        {"*U120", 1, R"(\*U[0-9])"},
        {"*d120", 0, R"(\*D[0-9])"},
        {"*Model_Space", 1, R"(\*M[0-9])"}, // Without a layout it is not the drawing's.
        {"*P120", 1, R"(\*Paper_Space[0-9])"},
        {"*Zone", 1, R"(\*Z[0-9])"},
        {"*Zone", 0, R"(\*Zone)"},
        {"Door", 1, "Door"},
        {std::string(256, 'n'), 0, "AUDIT_I_.*"},
    };
    for (const auto& [stored, flags, read] : cases)
        EXPECT_THAT(NameOfOwner(*Load(FileWithBlocks({BlockWithLine(stored, 0x100, flags)})), 0x100),
                    MatchesRegex(read));
}

TEST_F(BlockDefinitionTest, ASecondRecordOfTheSameNameAddsToTheFirstBlock)
{
    // The names differ in case alone and still mean one block. The lines need different handles,
    // so that both can be told apart.
    const auto copy = Load(FileWithBlocks({BlockWithLine("Door", 0x100), BlockWithLine("DOOR", 0x101)}));
    EXPECT_EQ(EntitiesOf(IdNamed(copy->getBlockTableId(), L"Door")).size(), 2U);
}

TEST_F(BlockDefinitionTest, ExtendedDataAPreviewAndAnExtensionDictionaryStandBeforeTheEntities)
{
    const auto block = NewBlock(L"Door");
    block->setXData(OdResBuf::newChain(SomeXData()));
    block->setPreviewIcon({7, 8, 9});
    block->createExtensionDictionary();
    const OdDbObjectId dictionary = block->extensionDictionary();
    const auto note = AddEntry<OdDbDictionaryVar>(dictionary, L"Note");
    note->setValue(L"oak");
    const OdDbHandle line = AddLine(block->objectId())->getDbHandle();
    // The dictionary names the block that owns it, as every reference to a block does.
    Bytes entries = filed::String("OdDbDictionary").add(filed::Key("BLOCK_RECORD:DOOR")).u32(0, 1);
    entries.add(filed::String("Note")).u64(note->getDbHandle());
    // The list holds the dictionary and then its entry, and takes its place between the preview
    // and the entities of the block.
    const Bytes list =
        Counted({filed::Listed(dictionary.getHandle(), "DICTIONARY", entries),
                 filed::Listed(note->getDbHandle(), "DICTIONARYVAR", filed::Variable(dictionary.getHandle(), "oak"))});

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        // Version 9 too, whose entities have no place for one.
        Bytes record = Bytes().u32(0x1D78).add(Index(0, version)).u16(0).text("Door");
        // The preview is its size of 3 and then the bytes. Compared with a plain block of mask
        // 0x178, the bits 0x400, 0x800 and 0x1000 are added for the preview, the extended data and
        // the dictionary, which gives 0x1D78.
        record.text("Door").add(SomeXDataBytes()).u32(3).u8(7, 8, 9).add(list);
        const Bytes file = Save(version);
        EXPECT_TRUE(FileImage::Of(file).blocks.contains(record.add(Counted({Line(line)}))));

        const auto copy = Load(file);
        const auto read = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Door");
        EXPECT_EQ(OdResBuf::valuesOf(read->xData()), SomeXData());
        EXPECT_THAT(read->previewIcon(), ElementsAre(7, 8, 9));
        EXPECT_EQ(Named<OdDbDictionaryVar>(read->extensionDictionary(), L"Note")->value(), L"oak");
    }
}

// The block's line comes after them in the file, and takes another handle: the file's is the new drawing's.
TEST_F(BlockDefinitionTest, ExtendedDataThatNameAnEntityOfTheBlockFindItWhereverItIsRead)
{
    // A new drawing has its text style table under this handle, so the line from the file cannot
    // keep it and is renumbered.
    const OdDbHandle taken = drawing->getTextStyleTableId().getHandle();
    // Two values: the name of an application, and a handle written as text under the code 1005.
    Bytes xdata = Bytes().u32(2).u16(1001).text("SAMPLE").u16(1005).text(taken.ascii().toAnsi());
    const Bytes record = Bytes().u32(0x920).text("Door").add(xdata).add(Counted({Line(taken)}));
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = Load(FileWithBlocks({record}, version));
        const auto block = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Door");
        const OdDbObjectId line = EntitiesOf(block->objectId()).at(0);
        EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(taken, line.getHandle())));
        const OdTypedValues values = OdResBuf::valuesOf(block->xData());
        ASSERT_EQ(values.size(), 2U);
        // The reference must have followed the line to its new handle. With the handle of the file
        // it would point to the text style table.
        EXPECT_EQ(OdUInt64{std::get<OdDbHandle>(values[1].value)}, OdUInt64{line.getHandle()});
    }
}

TEST_F(BlockDefinitionTest, TheBlocksOfTheTwoSpacesKeepTheirOwnDataOnlyInVersion14)
{
    for (const OdDbObjectId space : {drawing->getModelSpaceId(), drawing->getPaperSpaceId()}) {
        const auto block = space.safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite);
        block->setXData(OdResBuf::newChain(SomeXData()));
        block->setPreviewIcon({7});
        block->createExtensionDictionary();
    }
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        for (const OdDbObjectId space : {copy->getModelSpaceId(), copy->getPaperSpaceId()}) {
            const auto block = space.safeOpenObject<OdDbBlockTableRecord>();
            // The older versions write no record for these two blocks, so there is nothing that
            // could carry the data.
            EXPECT_EQ(OdResBuf::valuesOf(block->xData()).size(), version == 14 ? 2U : 0U);
            EXPECT_EQ(block->previewIcon().size(), version == 14 ? 1U : 0U);
            EXPECT_EQ(block->extensionDictionary().isNull(), version != 14);
        }
    }
}

TEST_F(BlockDefinitionTest, ExtendedDataAndAPreviewAreReadInEveryVersion)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        // The mask 0x1D6A has of the origin just the bit 0x02, so the single number 2.5 is the y.
        // The flags are missing too. The second name differs from the first, and the block is
        // found under the first. The dictionary list is present but empty.
        Bytes record = Bytes().u32(0x1D6A).add(Index(0, version)).f64(2.5).text("Door").text("Unused");
        record.add(SomeXDataBytes()).u32(3).u8(7, 8, 9).add(Counted({})).add(Counted({Line(0x100)}));

        const auto copy = Load(FileWithBlocks({record}, version));
        const auto block = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Door");
        EXPECT_EQ(block->origin(), (OdGePoint3d{0, 2.5, 0}));
        EXPECT_EQ(OdResBuf::valuesOf(block->xData()), SomeXData());
        EXPECT_THAT(block->previewIcon(), ElementsAre(7, 8, 9));
        EXPECT_EQ(EntityAt<OdDbLine>(block->objectId())->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(BlockDefinitionTest, AnExtensionDictionaryStandsBeforeTheEntitiesInEveryVersion)
{
    // The record of the dictionary has a 0 where a save puts the name of the block. The block
    // becomes its owner all the same, because the list stands in the record of that block.
    const Bytes list = Counted({filed::Listed(0x101, "DICTIONARY", filed::Dictionary(0, {{"Note", 0x102}})),
                                filed::Listed(0x102, "DICTIONARYVAR", filed::Variable(0x101, "oak"))});
    const Bytes record = Bytes().u32(0x1120).text("Door").add(list).add(Counted({Line(0x100)}));
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        const auto copy = Load(FileWithBlocks({record}, version));
        const auto block = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Door");
        EXPECT_EQ(block->extensionDictionary().safeOpenObject()->ownerId(), block->objectId());
        EXPECT_EQ(Named<OdDbDictionaryVar>(block->extensionDictionary(), L"Note")->value(), L"oak");
        EXPECT_EQ(EntityAt<OdDbLine>(block->objectId())->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(BlockDefinitionTest, ARecordThatMakesNoSenseFailsTheRead)
{
    // The mask 0x2020 is a name and the bit 0x2000, which no other record here uses. The mask 0x10
    // has flags but no name. The last section announces 32768 blocks, one above the limit, though
    // a single one follows.
    const std::pair<const char*, Bytes> sections[] = {
        {"unknown bit", Counted({Bytes().u32(0x2020).text("Door")})},
        {"no name", Counted({Bytes().u32(0x10).u16(0)})},
        {"type code 0", Counted({Block("Door", Counted({Bytes().u16(0), Line(0x100)}))})},
        {"too many blocks", Bytes().u32(0x8000).add(BlockWithLine("Door", 0x100))},
    };
    FileImage file = EmptyFile();
    for (const auto& [fault, section] : sections) {
        file.blocks = section;
        EXPECT_FALSE(TryLoad(file)) << fault;
    }
}

TEST_F(BlockDefinitionTest, APreviewLargerThanTheFileFailsTheRead)
{
    // The mask 0x420 is a name and a preview. The size claims almost 4 GiB, and not one byte of it
    // follows.
    ExpectUnreadable(FileWithBlocks({Bytes().u32(0x420).text("Door").u32(0xFFFFFFFF)}));
}

TEST_F(BlockDefinitionTest, ANameAbove255BytesFailsTheSave)
{
    // The limit itself is tested first: 255 bytes must come back whole, and one more fails the
    // save.
    const auto block = NewBlock(std::wstring(255, L'n'));
    const auto copy = RoundTrip();
    EXPECT_FALSE(IdNamed(copy->getBlockTableId(), block->getName()).isNull());

    NewBlock(std::wstring(256, L'n'));
    ExpectSaveFails(eStringTooLong);
}

TEST_F(BlockDefinitionTest, MoreThan32767BlocksFailTheSave)
{
    for (int index = 0; index < 32767; ++index) NewBlock(L"B" + std::to_wstring(index));
    // Version 11 has no layout blocks, so the 32767 blocks just made fill the range exactly.
    EXPECT_TRUE(TrySave(drawing, PathOf(), 11));
    // Here the layout blocks count too.
    ExpectSaveFails(eOutOfRange);
}
