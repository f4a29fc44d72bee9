// Records that depend on an external reference. Layers, linetypes and text styles named "reference|name" are made when
// the block of that reference is read; the other tables' records carry the mark in their flags.
#include "support/DrawingTest.h"

#include <database/OdDbMlineStyle.h>
#include <entities/OdDbText.h>

namespace {

using Layer = OdDbLayerTableRecord;
using Linetype = OdDbLinetypeTableRecord;
using Style = OdDbTextStyleTableRecord;

class XRefDependentTest : public DrawingTest {
protected:
    // Makes the block that defines the reference, with a path formed from its name; the final
    // false makes it an attachment, not an overlay. Where a test calls this relative to AddBlock
    // matters, because it settles which block comes first in the file.
    OdSmartPtr<OdDbBlockTableRecord> AddReference(const OdString& name)
    {
        return OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), name + L".ydf", name, false);
    }

    // A record "Site|Marked" that depends on the reference "Site", which is resolved, and one "Site|Plain" that does
    // not.
    template <class Record> void AddMarkedAndPlain(OdDbObjectId table)
    {
        // Both names carry the same prefix, so only the flags can tell the two records apart after
        // loading.
        const auto marked = AddRecord<Record>(table, L"Site|Marked");
        marked->setDependent(true);
        marked->setResolved(true);
        AddRecord<Record>(table, L"Site|Plain");
    }
};

} // namespace

TEST_F(XRefDependentTest, DependentRecordsKeepTheirPropertiesAndAllThatRefersToThem)
{
    // Made before the reference, so its text is read while the dependent layer, linetype and style
    // don't exist yet. The text in model space is there for comparison.
    const OdDbObjectId earlierBlock = AddBlock(*drawing, L"Earlier");
    const auto site = AddReference(L"Site");
    const auto style = OdDbXRefManExt::addNewXRefDependentTextStyle(site.get(), L"Notes");
    style->setTextSize(3);
    // The style alone is left unresolved, which shows that the resolved mark is kept for each
    // record and isn't derived from the dependent one.
    style->setResolved(false);
    const auto linetype = OdDbXRefManExt::addNewXRefDependentLinetype(site.get(), L"Gas");
    linetype->setDashes({{.length = 1}, {.length = -2}});
    const auto layer = OdDbXRefManExt::addNewXRefDependentLayer(site.get(), L"Pipes");
    layer->setColorIndex(4);
    // A dependent layer that refers to a dependent linetype: both are made late, and the link
    // between them has to hold as well.
    layer->setLinetypeObjectId(linetype->objectId());
    // An ordinary layer doesn't wait for the reference, so its linetype can only be filled in once
    // "Site|Gas" has been made.
    AddLayer(L"Own")->setLinetypeObjectId(linetype->objectId());
    // Dimension styles and multiline styles come before the blocks in the file.
    AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), L"Levels")
        ->setVariable("DIMTXSTY", style->objectId());
    const auto mains = AddEntry<OdDbMlineStyle>(drawing->getMLStyleDictionaryId(), L"Mains");
    mains->setName(L"Mains");
    // The linetype is held by an element inside the style, not by the style itself, so it needs
    // its own check after loading.
    mains->addElement(1, OdCmColor(1), linetype->objectId());
    for (const OdDbObjectId block : {earlierBlock, drawing->getModelSpaceId()}) {
        const auto text = AddEntity<OdDbText>(block);
        text->setTextString(L"Gas");
        text->setLayer(layer->objectId());
        text->setLinetype(linetype->objectId());
        text->setTextStyle(style->objectId());
    }

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const Bytes file = Save(version);
        // Flags 0x30 combine the dependent mark 0x10 with the resolved mark 0x20, and the 4 after
        // them is the colour index of "Pipes".
        EXPECT_TRUE(FileImage::Of(file).layers.contains(Bytes().u32(1).u16(0x30, 4)));
        const auto copy = Load(file);
        const auto pipes = Named<Layer>(copy->getLayerTableId(), L"Site|Pipes");
        const auto gas = Named<Linetype>(copy->getLinetypeTableId(), L"Site|Gas");
        const auto notes = Named<Style>(copy->getTextStyleTableId(), L"Site|Notes");
        // The marks are compared first, then the records' own properties, then the ids. The ids
        // must be those of the copy's records, as an id from the source drawing would belong to
        // another database.
        EXPECT_TRUE(pipes->isDependent() && gas->isDependent() && notes->isDependent());
        EXPECT_TRUE(pipes->isResolved() && gas->isResolved());
        EXPECT_FALSE(notes->isResolved());
        EXPECT_EQ(pipes->colorIndex(), 4);
        EXPECT_EQ(gas->dashes().size(), 2U);
        EXPECT_EQ(notes->textSize(), 3);
        EXPECT_EQ(pipes->linetypeObjectId(), gas->objectId());
        EXPECT_EQ(Named<Layer>(copy->getLayerTableId(), L"Own")->linetypeObjectId(), gas->objectId());
        EXPECT_EQ(Named<OdDbDimStyleTableRecord>(copy->getDimStyleTableId(), L"Levels")->dimtxsty(), notes->objectId());
        EXPECT_EQ(Named<OdDbMlineStyle>(copy->getMLStyleDictionaryId(), L"Mains")->elements().at(0).linetypeId,
                  gas->objectId());
        // Layer and linetype are compared in both blocks. The text style is compared below for
        // model space only; the last test of this file covers it for an earlier block.
        for (const OdDbObjectId block : {IdNamed(copy->getBlockTableId(), L"Earlier"), copy->getModelSpaceId()}) {
            EXPECT_EQ(EntityAt<OdDbText>(block)->layerId(), pipes->objectId());
            EXPECT_EQ(EntityAt<OdDbText>(block)->linetypeId(), gas->objectId());
        }
        EXPECT_EQ(EntityAt<OdDbText>(copy->getModelSpaceId())->textStyle(), notes->objectId());
    }
}

TEST_F(XRefDependentTest, OnlyNamesWithOneBarWaitAndTheLastIsMadeFirst)
{
    AddReference(L"Site");
    // Plain layers without any dependent mark, so the bar in the name is all that reading can go
    // by.
    for (const wchar_t* name : {L"Site|A", L"SITE|B", L"Site|Inner|C", L"Plain"}) AddLayer(name);
    const auto copy = LossyRoundTrip();
    // "Site|Inner|C" has two bars and is made at once, like "Plain". The two names with one bar
    // wait for the block and are then made in reverse, B before A. "SITE|B" finds its reference
    // regardless of case and takes over the spelling of the block's name.
    EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0", L"Site|Inner|C", L"Plain", L"Site|B", L"Site|A"));
    EXPECT_FALSE(Named<Layer>(copy->getLayerTableId(), L"Site|Inner|C")->isDependent());
}

TEST_F(XRefDependentTest, WithoutItsReferenceARecordIsNotMadeAndItsEntitiesFallBack)
{
    // A block named "Plain" exists but isn't a reference, so "Plain|Pipes" must not be made on its
    // account. For "Gone|Gas" there is no block at all.
    AddBlock(*drawing, L"Plain");
    const auto line = Add<OdDbLine>();
    line->setLayer(AddLayer(L"Plain|Pipes")->objectId());
    line->setLinetype(AddRecord<Linetype>(drawing->getLinetypeTableId(), L"Gone|Gas")->objectId());
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0"));
    // The fallbacks are layer 0 and the linetype ByLayer, both taken from the copy, so the line
    // never keeps an id without a record.
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->layerId(), copy->getLayerZeroId());
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->linetypeId(), copy->getLinetypeByLayerId());
}

// The other tables' records carry the mark in their flags, and keep it by that alone: not by their names.
TEST_F(XRefDependentTest, RecordsOfTheOtherTablesKeepTheMarkThatTheirFlagsCarry)
{
    using TableOf = OdDbObjectId (OdDbDatabase::*)() const;
    // Pairs each table's getter with a label for the trace, so that one loop can check the five
    // tables. A table added here also needs its AddMarkedAndPlain call below, or the lookups find
    // no records.
    const std::pair<const char*, TableOf> kTables[] = {{"dimension styles", &OdDbDatabase::getDimStyleTableId},
                                                       {"applications", &OdDbDatabase::getRegAppTableId},
                                                       {"UCSs", &OdDbDatabase::getUCSTableId},
                                                       {"views", &OdDbDatabase::getViewTableId},
                                                       {"viewports", &OdDbDatabase::getViewportTableId}};
    // With the reference present, "Site|Plain" has a name that would fit it, and must still come
    // back unmarked.
    AddReference(L"Site");
    AddMarkedAndPlain<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId());
    AddMarkedAndPlain<OdDbRegAppTableRecord>(drawing->getRegAppTableId());
    AddMarkedAndPlain<OdDbUCSTableRecord>(drawing->getUCSTableId());
    AddMarkedAndPlain<OdDbViewTableRecord>(drawing->getViewTableId());
    AddMarkedAndPlain<OdDbViewportTableRecord>(drawing->getViewportTableId());

    for (const int version : kWrittenVersions) {
        const auto copy = Load(Save(version));
        for (const auto& [kind, table] : kTables) {
            SCOPED_TRACE(std::to_string(version) + ", " + kind);
            // Opened as the common base class, which is enough for both marks and spares a case
            // for each record type. The smart pointer is dereferenced first because the getter is
            // called through a member pointer on the database itself.
            const auto marked = Named<OdDbSymbolTableRecord>(((*copy).*table)(), L"Site|Marked");
            const auto plain = Named<OdDbSymbolTableRecord>(((*copy).*table)(), L"Site|Plain");
            EXPECT_TRUE(marked->isDependent() && marked->isResolved());
            EXPECT_FALSE(plain->isDependent() || plain->isResolved());
        }
    }
}

// A block that comes before the reference in the file has its entities read before the reference's styles are made.
TEST_F(XRefDependentTest, TextsOfAnEarlierBlockGetTheTextStyleOfTheReference)
{
    // Must stay ahead of AddReference: with the order reversed, the style would exist before these
    // entities are read and the test would no longer cover the late assignment.
    const OdDbObjectId door = AddBlock(*drawing, L"Door");
    const auto site = AddReference(L"Site");
    const auto style = OdDbXRefManExt::addNewXRefDependentTextStyle(site.get(), L"Notes");
    // Four kinds of entity that each hold a text style of their own, so each has to be given the
    // style once the reference has been read.
    AddEntity<OdDbText>(door)->setTextStyle(style->objectId());
    AddEntity<OdDbAttributeDefinition>(door)->setTextStyle(style->objectId());
    AddEntity<OdDbShape>(door)->setTextStyle(style->objectId());
    AddEntity<OdDbMText>(door)->setTextStyle(style->objectId());

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = Load(Save(version));
        // Looked up once for each copy, as the id differs from that of the style in the source
        // drawing.
        const OdDbObjectId notes = IdNamed(copy->getTextStyleTableId(), L"Site|Notes");
        // The entities are compared through their shared base class, and the class name is printed
        // on failure to tell which of the four kinds missed its style.
        for (const OdDbObjectId text : EntitiesOf(IdNamed(copy->getBlockTableId(), L"Door")))
            EXPECT_EQ(text.safeOpenObject<OdDbStyledEntity>()->textStyle(), notes)
                << text.openObject()->isA()->name().toAnsi();
    }
}
