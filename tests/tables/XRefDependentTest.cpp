// Layers, linetypes and text styles named "reference|name": they are made when the block of that reference is read.
#include "support/DrawingTest.h"

#include <entities/OdDbText.h>

namespace {

using Layer = OdDbLayerTableRecord;
using Linetype = OdDbLinetypeTableRecord;
using Style = OdDbTextStyleTableRecord;

class XRefDependentTest : public DrawingTest {
protected:
    OdSmartPtr<OdDbBlockTableRecord> AddReference(const OdString& name)
    {
        return OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), name + L".ydf", name, false);
    }
};

} // namespace

TEST_F(XRefDependentTest, DependentRecordsKeepTheirPropertiesAndAllThatRefersToThem)
{
    const OdDbObjectId earlierBlock = AddBlock(*drawing, L"Earlier");
    const auto site = AddReference(L"Site");
    const auto style = OdDbXRefManExt::addNewXRefDependentTextStyle(site.get(), L"Notes");
    style->setTextSize(3);
    const auto linetype = OdDbXRefManExt::addNewXRefDependentLinetype(site.get(), L"Gas");
    linetype->setDashes({{.length = 1}, {.length = -2}});
    const auto layer = OdDbXRefManExt::addNewXRefDependentLayer(site.get(), L"Pipes");
    layer->setColorIndex(4);
    layer->setLinetypeObjectId(linetype->objectId());
    AddLayer(L"Own")->setLinetypeObjectId(linetype->objectId());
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
        EXPECT_TRUE(FileImage::Of(file).layers.contains(Bytes().u32(1).u16(0x30, 4)));
        const auto copy = Load(file);
        const auto pipes = Named<Layer>(copy->getLayerTableId(), L"Site|Pipes");
        const auto gas = Named<Linetype>(copy->getLinetypeTableId(), L"Site|Gas");
        const auto notes = Named<Style>(copy->getTextStyleTableId(), L"Site|Notes");
        EXPECT_TRUE(pipes->isDependent() && gas->isDependent() && notes->isDependent());
        EXPECT_EQ(pipes->colorIndex(), 4);
        EXPECT_EQ(gas->dashes().size(), 2U);
        EXPECT_EQ(notes->textSize(), 3);
        EXPECT_EQ(pipes->linetypeObjectId(), gas->objectId());
        EXPECT_EQ(Named<Layer>(copy->getLayerTableId(), L"Own")->linetypeObjectId(), gas->objectId());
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
    for (const wchar_t* name : {L"Site|A", L"SITE|B", L"Site|Inner|C", L"Plain"}) AddLayer(name);
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0", L"Site|Inner|C", L"Plain", L"Site|B", L"Site|A"));
    EXPECT_FALSE(Named<Layer>(copy->getLayerTableId(), L"Site|Inner|C")->isDependent());
}

TEST_F(XRefDependentTest, WithoutItsReferenceARecordIsNotMadeAndItsEntitiesFallBack)
{
    AddBlock(*drawing, L"Plain");
    const auto line = Add<OdDbLine>();
    line->setLayer(AddLayer(L"Plain|Pipes")->objectId());
    line->setLinetype(AddRecord<Linetype>(drawing->getLinetypeTableId(), L"Gone|Gas")->objectId());
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(NamesIn(copy->getLayerTableId()), ElementsAre(L"0"));
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->layerId(), copy->getLayerZeroId());
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->linetypeId(), copy->getLinetypeByLayerId());
}
