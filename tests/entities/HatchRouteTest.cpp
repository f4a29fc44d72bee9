// What holds for a hatch in whichever form it is saved.
#include "entities/HatchHelpers.h"

#include <WinApi.h>
#include <database/OdDbObjects.h>

namespace {

// Saved as a block reference, or whole.
class HatchRouteTest : public HatchFixture, public testing::WithParamInterface<bool> {
protected:
    // Set before the body of a test runs, so its saves follow the parameter: true gives the block
    // reference, false the whole form.
    HatchRouteTest() { host.decomposes = GetParam(); }
};

auto DefinitionOf(const OdDbHatch& hatch)
{
    // A copy, so the hatch itself keeps its associations. They are left out because object ids
    // belong to one drawing; the tests compare them by position instead.
    OdArray<OdDbHatchLoop> shapes = hatch.loops();
    for (OdDbHatchLoop& loop : shapes) loop.assocObjIds.clear();
    return std::tuple(hatch.patternName(), hatch.patternType(), hatch.patternScale(), hatch.patternAngle(),
                      hatch.patternDouble(), hatch.patternDefinitions(), hatch.hatchStyle(), hatch.associative(),
                      hatch.elevation(), hatch.normal(), hatch.pixelSize(), hatch.seedPoints(), shapes);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(, HatchRouteTest, testing::Bool(),
                         [](const auto& route) { return route.param ? "Decomposed" : "Whole"; });

TEST_P(HatchRouteTest, AHatchComesBackWhereverItStands)
{
    // The three hatches are alike, so this one stands for the others in the comparison.
    const auto hatch = AddElaborateHatch(drawing->getModelSpaceId());
    AddElaborateHatch(drawing->getPaperSpaceId());
    AddElaborateHatch(AddBlock(*drawing, L"Wall"));
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        for (const OdDbObjectId block :
             {copy->getModelSpaceId(), copy->getPaperSpaceId(), IdNamed(copy->getBlockTableId(), L"Wall")}) {
            const auto read = EntityAt<OdDbHatch>(block);
            EXPECT_EQ(DefinitionOf(*read), DefinitionOf(*hatch));
            EXPECT_THAT(read->loops().at(0).assocObjIds, ElementsAre(EntitiesOf(block).at(1)));
            EXPECT_THAT(read->loops().at(1).assocObjIds, ElementsAre(EntitiesOf(block).at(2)));
            // Data that the reader rebuilds the hatch from must not stay behind on it.
            EXPECT_FALSE(read->xData());
        }
        // An empty drawing saved in the same version gives the base count. A block written for a
        // hatch and kept after the read would show up as an extra one.
        EXPECT_EQ(BlockCount(*copy), BlockCount(*Load(Save(host.NewDrawing(), version))) + 1) << "Only the wall is new";
    }
}

TEST_P(HatchRouteTest, AHatchKeepsItsPropertiesAndAttachments)
{
    const auto hatch = AddTriangle();
    hatch->setColorIndex(4);
    hatch->setLayer(AddLayer(L"Fills")->objectId());
    hatch->setLinetype(drawing->getLinetypeByBlockId());
    // The mark of the short form begins with these two items, but without the brace behind them
    // they are ordinary data and have to survive.
    const OdTypedValues foreign{{1001, L"VOMA"}, {1000, L"HATCH"}};
    hatch->setXData(OdResBuf::newChain(foreign));
    hatch->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1070, 5}}));
    hatch->createExtensionDictionary();
    AddEntry<OdDbDictionaryVar>(hatch->extensionDictionary(), L"Note")->setValue(L"tiles");

    const auto copy = RoundTrip();
    const auto read = EntityAt<OdDbHatch>(copy->getModelSpaceId());
    EXPECT_EQ(read->getDbHandle(), hatch->getDbHandle());
    EXPECT_EQ(read->colorIndex(), 4);
    EXPECT_EQ(read->layerId(), IdNamed(copy->getLayerTableId(), L"Fills"));
    EXPECT_EQ(read->linetypeId(), copy->getLinetypeByBlockId());
    EXPECT_EQ(OdResBuf::valuesOf(read->xData(L"VOMA")), foreign);
    EXPECT_EQ(Named<OdDbDictionaryVar>(read->extensionDictionary(), L"Note")->value(), L"tiles");
    // The whole form has no place for it.
    EXPECT_EQ(OdResBuf::valuesOf(read->xData(L"ACAD")).size(), GetParam() ? 2U : 0U);
}

TEST_P(HatchRouteTest, AnAssociationFollowsARenumberedBoundaryAndDropsAnErasedOne)
{
    const auto hatch = AddTriangle();
    const auto erased = Add<OdDbCircle>();
    const auto circle = OdDbCircle::createObject();
    // The handle is chosen before the circle joins the model space, so that its bytes can be found
    // in the file.
    drawing->addOdDbObject(circle.get(), {}, 0xABCD);
    AddEntity(drawing->getModelSpaceId(), circle);
    hatch->setAssociative(true);
    hatch->setAssocObjIdsAt(0, {erased->objectId(), circle->objectId()});
    erased->erase();

    Bytes file = Save();
    // Handle 1 already belongs to the new drawing, so the reader has to renumber the circle. The
    // reference to it is changed as well, at the same length of four characters, and must lead to
    // the circle under its new handle.
    Replace(file, Bytes().entity(3, 0xABCD), Bytes().entity(3, 1));
    const auto copy = Load(Replace(file, Bytes().u16(1005).text("ABCD"), Bytes().u16(1005).text("0001")));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle 1 had to be reset")));
    EXPECT_THAT(EntityAt<OdDbHatch>(copy->getModelSpaceId())->loops().at(0).assocObjIds,
                ElementsAre(EntitiesOf(copy->getModelSpaceId()).at(1)));
}

TEST_P(HatchRouteTest, APatternNameAbove255BytesIsCutBetweenCharactersWhenSavedAndReported)
{
    ASSERT_TRUE(SetACP(932));
    const auto hatch = AddTriangle();
    const std::wstring start(254, L'x');
    // U+3042 takes two bytes in code page 932, which makes 254 + 2 = 256. A cut at 255 would leave
    // half a character, so both bytes go and 254 remain.
    hatch->setPattern(OdDbHatch::kPreDefined, start + L"\u3042");
    const auto copy = LossyRoundTrip();
    EXPECT_EQ(EntityAt<OdDbHatch>(copy->getModelSpaceId())->patternName(), start);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(hatch->getDbHandle(), eStringTooLong)));
}
