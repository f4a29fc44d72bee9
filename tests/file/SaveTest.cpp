#include "support/DrawingTest.h"

#include <entities/OdDbPolyline.h>

bool Upgrade(const unsigned short* from, const unsigned short* to);

using SaveTest = DrawingTest;

TEST_F(SaveTest, TheExampleOfTheReadmeUpgradesAFile)
{
    Add<OdDbLine>();
    Save(9);
    ASSERT_TRUE(Upgrade(PathOf().utf16(), PathOf("new.ydf").utf16()));
    EXPECT_EQ(EntitiesOf(Load(ContentsOf(PathOf("new.ydf")))->getModelSpaceId()).size(), 1);
    EXPECT_EQ(versionRead, 14);
}

TEST_F(SaveTest, ARecordThatFailsIsTakenBackEvenFromTheDisk)
{
    Add<OdDbLine>();
    const auto polyline = Add<OdDb2dPolyline>();
    OdSmartPtr<OdDb2dVertex> last;
    for (int vertex = 0; vertex < 20000; ++vertex) polyline->appendVertex((last = OdDb2dVertex::createObject()).get());
    last->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1040, L"no number"}}));
    Add<OdDbCircle>();

    const Bytes sections = FileImage::Of(Save()).entities;
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(polyline->getDbHandle(), eInvalidResBuf)));
    polyline->erase();
    EXPECT_EQ(sections, FileImage::Of(Save()).entities);
}

TEST_F(SaveTest, TwoNamesThatTheFileCannotTellApartFailIt)
{
    AddBlock(*drawing, L"\u4E2D");
    AddBlock(*drawing, L"\\U+4E2D");
    EXPECT_FALSE(TrySave(drawing, PathOf()));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("The name is in use")));
}
