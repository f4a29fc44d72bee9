#include "support/DrawingTest.h"

#include <entities/OdDbText.h>

using GeometryTest = DrawingTest;

TEST_F(GeometryTest, AnArcIsStoredInItsOwnPlaneAndInDegrees)
{
    const auto arc = Add<OdDbArc>();
    arc->setNormal({0, 0, -1});
    arc->setCenter({1, 2, 3});
    arc->setRadius(4);
    arc->setStartAngle(OdaPI / 2);
    arc->setEndAngle(OdaPI);
    const Bytes record = Bytes().u16(4, 0x40).u64(arc->getDbHandle()).u8(0, 0, 1).f64(-1).f64(-1, 2, -3, 4, 90, 180);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FileImage::Of(file).entities.slice(4, record.size()), record);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbArc>(copy->getModelSpaceId());
        EXPECT_EQ(read->center(), arc->center());
        EXPECT_EQ(read->normal(), arc->normal());
        EXPECT_EQ(read->startAngle(), OdaPI / 2);
        EXPECT_EQ(read->endAngle(), OdaPI);
    }
}

TEST_F(GeometryTest, ALineIsReadInEveryVersion)
{
    for (const int version : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) {
        FileImage file = EmptyFile(version);
        file.entities = Counted({Bytes().entity(2, 0x100).f64(1, 2, 3, 4, 5, 6)});
        const auto copy = Load(file);
        EXPECT_EQ(versionRead, version);
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}
