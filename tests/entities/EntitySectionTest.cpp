/*
 * Checks how the entities of model space, paper space and blocks are stored one after another, and
 * what the reader does with a list that is not in order. The tests compare the first records of a
 * saved drawing, or load sections put together by hand with doubled handles, odd type codes, cut
 * ends or no section at all. They rely on the count in front of each list and on the order of
 * reading: blocks come before entities, and references between objects are resolved only when
 * their targets have been read. What is left out or renumbered is checked against the messages of
 * the host.
 */
#include "support/DrawingTest.h"

#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbText.h>

using EntitySectionTest = DrawingTest;

TEST_F(EntitySectionTest, ModelSpaceComesFirstThenPaperSpaceThenTheNamedObjects)
{
    // The section starts with its count. It is taken before the lines are added, because an empty
    // drawing may already have records for its named objects.
    const auto recordsOfEmptyDrawing = FileImage::Of(Save()).entities.at<OdUInt32>(0);
    const OdDbHandle onPaper = AddLine(drawing->getPaperSpaceId())->getDbHandle();
    const OdDbHandle inModel = AddLine()->getDbHandle();
    // The line on paper was added first but comes second, with the bit 0x20 and the value 1 in its
    // header. The 100 behind it starts the first proxy record of the named objects.
    ExpectStoredAs(Line(inModel).u16(2, 0x20).u64(onPaper).u16(1).add(LineBody()).u16(100));
    EXPECT_EQ(FileImage::Of(Save()).entities.at<OdUInt32>(0), recordsOfEmptyDrawing + 2);
}

TEST_F(EntitySectionTest, AnEntityThatCannotBeWrittenIsNamedAndLeavesNoBytesBehind)
{
    const auto layer = AddLayer(L"Gone");
    layer->erase();
    std::vector<std::string> messages;
    // The block is listed before model space since its entities are written first, and the
    // messages are compared in that order.
    for (const OdDbObjectId block : {AddBlock(*drawing, L"Door"), drawing->getModelSpaceId()}) {
        const auto stray = AddLine(block);
        stray->setLayer(layer->objectId());
        messages.push_back(ObjectError(stray->getDbHandle(), eMissingReference));

        // This one fails only after its header and its body were written.
        const auto polyline = AddEntity<OdDb3dPolyline>(block);
        const auto vertex = OdDb3dPolylineVertex::createObject();
        // The code 1040 stands for a real number, so a string under it makes the extended data
        // invalid.
        vertex->setXData(OdResBuf::newChain({{1001, OdString(L"ACAD")}, {1040, OdString(L"no number")}}));
        polyline->appendVertex(vertex.get());
        messages.push_back(ObjectError(polyline->getDbHandle(), eInvalidResBuf));
        // A good line behind the two bad entities: any byte left over from them would spoil its
        // record.
        AddLine(block);
    }

    const auto copy = LossyRoundTrip();
    EXPECT_EQ(host.TakeMessages(), messages);
    for (const OdDbObjectId block : {IdNamed(copy->getBlockTableId(), L"Door"), copy->getModelSpaceId()}) {
        EXPECT_EQ(EntitiesOf(block).size(), 1U);
        EXPECT_EQ(EntityAt<OdDbLine>(block)->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(EntitySectionTest, ATypeCodeOfZeroOrBelowIsARecordOfTwoBytes)
{
    // Such a code has no header and no body, but still counts as one of the four records.
    const auto copy = Load(FileWith({Bytes().u16(0), Line(0x100), Bytes().u16(-5), Line(0x101)}));
    EXPECT_THAT(EntitiesOf(copy->getModelSpaceId()),
                ElementsAre(copy->getOdDbObjectId(0x100), copy->getOdDbObjectId(0x101)));
}

TEST_F(EntitySectionTest, AnEntityWhoseHandleIsTakenGetsANewOneAboveTheSeedOfTheFile)
{
    // The first handle belongs to model space, the second to the line before, and the third is far
    // too high to go on counting from. Each of them is replaced.
    for (const OdDbHandle handle :
         {drawing->getModelSpaceId().getHandle(), OdDbHandle(0xABC), OdDbHandle(0xFFFFFFFF00000000)}) {
        for (const bool isInBlock : {false, true}) {
            const Bytes lines = Counted({Line(0xABC), Line(handle)});
            FileImage file = EmptyFile();
            if (isInBlock)
                file.blocks = Counted({Block("Door", lines)});
            else
                file.entities = lines;

            const auto copy = Load(file);
            const OdDbObjectId block = isInBlock ? IdNamed(copy->getBlockTableId(), L"Door") : copy->getModelSpaceId();
            const OdDbHandle given = EntityAt<OdDbLine>(block, 1)->getDbHandle();
            // Of two lines with the same handle, the first keeps it.
            EXPECT_EQ(EntityAt<OdDbLine>(block, 0)->getDbHandle(), OdDbHandle(0xABC));
            EXPECT_GE(OdUInt64{given}, 0x1000U);
            EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(handle, given)));
        }
    }
}

TEST_F(EntitySectionTest, AProxyRecordWhoseHandleIsTakenRepeatsOnlyAnObjectOfItsOwnClass)
{
    // An attribute outside a block reference travels as a proxy record.
    const auto attribute = AddEntity<OdDbAttribute>(AddBlock(*drawing, L"Door"));
    const OdDbHandle handle = attribute->getDbHandle();
    const auto recordWith = [&](const OdString& text) {
        attribute->setTextString(text);
        const Bytes blocks = FileImage::Of(Save(11)).blocks;
        // Cuts the section from the type code 100 and the handle up to its end, which takes in the
        // whole record of the attribute, the only entity in the block.
        return blocks.slice(blocks.str().find(Bytes().entity(100, handle).str()));
    };
    const Bytes first = recordWith(L"first");
    const Bytes second = recordWith(L"second");

    // The entity section drops the second copy.
    auto copy = Load(FileWith({first, second}));
    EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1U);
    EXPECT_EQ(EntityAt<OdDbAttribute>(copy->getModelSpaceId())->textString(), OdString(L"first"));

    // A block files it into the first.
    FileImage file = EmptyFile();
    file.blocks = Counted({Block("Door", Counted({first, second}))});
    copy = Load(file);
    const OdDbObjectId block = IdNamed(copy->getBlockTableId(), L"Door");
    EXPECT_EQ(EntitiesOf(block).size(), 1U);
    EXPECT_EQ(EntityAt<OdDbAttribute>(block)->textString(), OdString(L"second"));

    // Here the handle belongs to a line, not to an attribute, so the record is no repetition and
    // the attribute gets a new handle.
    copy = Load(FileWith({Line(handle), first}));
    const OdDbHandle given = EntityAt<OdDbAttribute>(copy->getModelSpaceId(), 1)->getDbHandle();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(handle, given)));
}

TEST_F(EntitySectionTest, AReferenceFollowsAnEntityThatWasRenumbered)
{
    // The first line refers to the handle 1 in its extended data. The second line is stored with
    // that handle, which is already taken in the new drawing.
    const Bytes reference = Bytes().u32(2).u16(1001).text("ACAD").u16(1005).text("1");
    const auto copy = Load(FileWith({Bytes().u16(2, 0x80).u64(0x100).add(reference).add(LineBody()), Line(1)}));
    const OdDbHandle given = EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->getDbHandle();
    // The reference was read before its target was renumbered, so it can be set right only
    // afterwards. It is the second value, behind the application name.
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->xData()->next()->getHandle(), given);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(1, given)));
}

TEST_F(EntitySectionTest, ASectionThatEndsEarlyFailsTheRead)
{
    const Bytes section = Counted({Line(0x100), Line(0x101)});
    FileImage file = EmptyFile();
    file.groups = {};
    // Between two records, in a header, and in a body.
    for (const std::size_t size : {4 + Line(0).size(), 9 + Line(0).size(), section.size() - 1}) {
        file.entities = section.slice(0, size);
        SCOPED_TRACE(size);
        ExpectUnreadable(file);
    }
}

TEST_F(EntitySectionTest, TheSectionsOfBlocksAndEntitiesMayBeAbsent)
{
    for (const int version : {5, 14}) {
        Bytes file = FileWith({}, version).Assemble();
        // The positions of the blocks and the entities stand at 80 and 84 in the file; 0xFFFFFFFF
        // there means that the section is absent.
        EXPECT_TRUE(TryLoad(file.patch(80, Bytes().u32(0xFFFFFFFF, 0xFFFFFFFF)))) << version;
    }
}

TEST_F(EntitySectionTest, WithoutAnEntitySectionTheBlocksAreStillFinished)
{
    const OdDbObjectId door = AddBlock(*drawing, L"Door");
    const auto line = AddLine(door);
    line->setXData(OdResBuf::newChain(SomeXData()));
    line->createExtensionDictionary();
    AddEntry<OdDbXrecord>(line->extensionDictionary(), L"Note");
    AddEntity<OdDbBlockReference>(door)->setBlockTableRecord(AddBlock(*drawing, L"Window")); // Read after the door.
    FileImage file = FileImage::Of(Save());
    file.entities = Counted({});

    // Only the position of the entities is replaced; the blocks stay. What their entities refer to
    // must be resolved although no entity section follows to be read.
    const auto copy = Load(file.Assemble().patch(84, Bytes().u32(0xFFFFFFFF)));
    const OdDbObjectId block = IdNamed(copy->getBlockTableId(), L"Door");
    const auto read = EntityAt<OdDbLine>(block);
    EXPECT_EQ(OdResBuf::valuesOf(read->xData()), SomeXData());
    EXPECT_FALSE(IdNamed(read->extensionDictionary(), L"Note").isNull());
    EXPECT_EQ(EntityAt<OdDbBlockReference>(block, 1)->blockTableRecord(), IdNamed(copy->getBlockTableId(), L"Window"));
}

TEST_F(EntitySectionTest, TheMeterGoesFrom35Through65To90InWholeSteps)
{
    FileImage file = FileWith({Line(0x100), Line(0x101), Line(0x102)});
    file.blocks = Counted({EmptyBlock("A"), EmptyBlock("B"), EmptyBlock("C"), EmptyBlock("D")});
    Load(file);
    std::erase_if(host.positions, [](double position) { return position < 35 || position > 90; });
    // Four blocks share the 30 from 35 to 65 in steps of 7.5, so 42.5 shows as 42 and 57.5 as 57.
    // Three entities share the 25 up to 90: 73.3 shows as 73 and 81.7 as 81. Fractions are cut
    // off, not rounded.
    EXPECT_THAT(host.positions, ElementsAre(35, 42, 50, 57, 65, 73, 81, 90));
}
