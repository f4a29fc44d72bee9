/*
 * Pins the header that stands in front of an entity's body: a type code, a mask, the handle and
 * one field for each bit set in the mask. The tests write lines with known properties and compare
 * the bytes, or load a line from a handmade header through ReadLine and look at the property it
 * gives. Others cover what depends on the version, such as the width of indexes and the extension
 * dictionary, and how a normal is cleaned of components next to nothing. The last ones deal with
 * the type code itself.
 */
#include "support/DrawingTest.h"

#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbText.h>

namespace {

// Adds nothing to the line, so only its class can be lost when it is stored.
class MarkedLine : public OdDbLine {
    OD_RX_CLASS(MarkedLine, OdDbLine)
};
OD_RX_DEFINE(MarkedLine, "MARKEDLINE");

class EntityHeaderTest : public DrawingTest {
protected:
    // The line whose header has the mask, and these fields behind the handle.
    OdSmartPtr<OdDbLine> ReadLine(int mask, const Bytes& fields)
    {
        // The indexes of the layer and the linetype (bits 1 and 2) stand before the handle, so
        // they cannot be passed as fields here.
        m_copy = Load(FileWith({Bytes().u16(2, mask).u64(0x100).add(fields).add(LineBody())}));
        return EntityAt<OdDbLine>(m_copy->getModelSpaceId());
    }

private:
    // Keeps the database of the line that was returned last; the next call of ReadLine replaces
    // it.
    OdSmartPtr<CVdDatabase> m_copy;
};

} // namespace

TEST_F(EntityHeaderTest, AnEntityWithNothingButDefaultsHasOnlyItsHandle)
{
    // No bit is set in the mask, so the body follows the handle directly.
    ExpectStoredAs(Line(AddLine()->getDbHandle()));
}

TEST_F(EntityHeaderTest, EveryPropertyHasItsBitAndItsPlace)
{
    const auto line = AddLine(drawing->getPaperSpaceId());
    line->setLayer(AddLayer(L"Walls")->objectId());
    line->setLinetype(drawing->getLinetypeByBlockId());
    line->setThickness(1.5);
    line->setColorIndex(3);
    line->setNormal({0.6, 0, -0.8});
    line->setXData(OdResBuf::newChain(SomeXData()));
    line->setLinetypeScale(2.5);
    line->setLineWeight(static_cast<OdDb::LineWeight>(35));
    line->setVisibility(OdDb::kInvisible);

    for (const int version : kWrittenVersions) {
        // 0x7FB is each bit up to 0x400 except 0x4, the elevation. The ByBlock linetype has the
        // index -2, and both indexes come before the handle.
        Bytes record = Bytes().u16(2, 0x7FB).add(Index(1, version)).add(Index(-2, version)).u64(line->getDbHandle());
        // In the order of their bits: thickness, color 3, the 1 for paper space, extrusion,
        // extended data, linetype scale, line weight and visibility. The line weight is a double,
        // and invisible is 0x100.
        record.f64(1.5).u16(3, 1).u8(1).f64(0.6).u8(0, 1).f64(-0.8).add(SomeXDataBytes()).f64(2.5, 35).u16(0x100);
        ExpectStoredAs(record.add(LineBody()), version);
    }
}

TEST_F(EntityHeaderTest, IndexesAreNarrowBeforeVersion14AndTheLaterFieldsAreReadInEveryVersion)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        // 0x707 includes 0x4, so the 9 is an elevation. It must be consumed, and it leaves the end
        // point of the line as it is.
        Bytes record = Bytes().u16(2, 0x707).add(Index(5, version)).add(Index(0, version)).u64(0x100);
        FileImage file = FileWith({record.f64(9, 2.5, 35.9).u16(0x100).add(LineBody())}, version);
        // The only layer carries the number 5 at its end, and that is what the line refers to, not
        // its place in the list.
        file.layers = Counted({Bytes().u32(1).u16(0, 7).add(Index(0, version)).add(Index(5, version)).text("Walls")});

        const auto copy = Load(file);
        const auto line = EntityAt<OdDbLine>(copy->getModelSpaceId());
        EXPECT_EQ(line->layerId(), IdNamed(copy->getLayerTableId(), L"Walls"));
        EXPECT_EQ(line->linetypeId(), copy->getLinetypeContinuousId());
        EXPECT_EQ(line->linetypeScale(), 2.5);
        // The stored 35.9 loses its fraction and is not rounded up to 36.
        EXPECT_EQ(line->lineWeight(), 35);
        EXPECT_EQ(line->visibility(), OdDb::kInvisible);
        EXPECT_EQ(line->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(EntityHeaderTest, AnIndexBeyond16BitsIsWrittenAsZeroBeforeVersion14)
{
    OdDbObjectId last;
    // The last layer gets the index 32768, one more than a signed 16-bit number can hold.
    for (int index = 1; index <= 32768; ++index) last = AddLayer(L"L" + std::to_wstring(index))->objectId();
    const auto line = AddLine();
    line->setLayer(last);
    // The bit for the layer stays set and the index is 0, in 2 + 2 + 2 + 8 = 14 bytes. The wide
    // index of version 14 makes it 16.
    EXPECT_EQ(FirstRecords(Save(11), 14), Bytes().u16(2, 1, 0).u64(line->getDbHandle()));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(LayersBeyondIndexes(1)));
    EXPECT_EQ(FirstRecords(Save(14), 16), Bytes().u16(2, 1).u32(32768).u64(line->getDbHandle()));
}

TEST_F(EntityHeaderTest, UnknownIndexesGiveLayerZeroAndByLayer)
{
    const auto copy = Load(FileWith({Bytes().u16(2, 3).u32(77, 88).u64(0x100).add(LineBody())}));
    const auto line = EntityAt<OdDbLine>(copy->getModelSpaceId());
    EXPECT_EQ(line->layerId(), copy->getLayerZeroId());
    EXPECT_EQ(line->linetypeId(), copy->getLinetypeByLayerId());
}

TEST_F(EntityHeaderTest, AColorAbove256ReadsAsByLayer)
{
    for (const auto& [stored, read] : {std::pair{0, 0}, {255, 255}, {257, 256}, {300, 256}})
        EXPECT_EQ(ReadLine(0x10, Bytes().u16(stored))->colorIndex(), read);
}

TEST_F(EntityHeaderTest, ATinyExtrusionComponentIsLeftOutAndAnEmptyExtrusionReadsAsTheZAxis)
{
    const auto line = AddLine();
    line->setNormal({1e-7, -2e-7, 1});
    // 1e-7 is left out and -2e-7 is kept, so the limit lies between them and applies to the
    // magnitude.
    ExpectStoredAs(Bytes().u16(2, 0x40).u64(line->getDbHandle()).u8(0, 1).f64(-2e-7).u8(1).f64(1).add(LineBody()));
    EXPECT_EQ(ReadLine(0x40, Bytes().u8(0, 0, 0))->normal(), OdGeVector3d::kZAxis);
}

// Another file may store what the writer leaves out: it reads as left out, so that the first read already gives what
// every copy gives.
TEST_F(EntityHeaderTest, AStoredExtrusionComponentNextToNothingReadsAsLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<OdGeVector3d, OdGeVector3d> cases[] = {
        {{1.35e-312, 0, 0}, OdGeVector3d::kZAxis},
        {{-3.6e-132, -3.6e-132, -3.6e-132}, OdGeVector3d::kZAxis},
        {{5e-8, nan, -1}, {0, 0, -1}},
        {{2e-7, 0, 1}, {2e-7, 0, 1}},
    };
    for (const auto& [stored, read] : cases) {
        Bytes extrusion;
        // Each flag is 1, even for a component of 0 or NaN, so leaving it out is up to the reader
        // alone.
        for (const double component : {stored.x, stored.y, stored.z}) extrusion.u8(1).f64(component);
        // When nothing is left, the z axis takes over. What remains is not scaled to unit length:
        // (2e-7, 0, 1) comes back as it is.
        EXPECT_EQ(ReadLine(0x40, extrusion)->normal(), read) << stored.x << " " << stored.y << " " << stored.z;
    }
}

// A reader converts a point of object coordinates back with the normal that the header keeps, and so the writer
// converts it with that normal too: with the entity's own, the point would move by its distance times what is left out.
TEST_F(EntityHeaderTest, APointOfObjectCoordinatesStaysWhereItIsWhenTheNormalLosesAComponent)
{
    // The x component is below the limit and is lost. With the x of 1e5 in the point, that would
    // shift it by about 1e5 * 5e-8 = 0.005 along the normal.
    const OdGeVector3d normal{5e-8, 0.6, 0.8};
    const OdGePoint3d place{1e5, -2e5, 3};
    const auto placed = [&](auto entity) {
        entity->setNormal(normal);
        return entity;
    };
    placed(Add<OdDbCircle>())->setCenter(place);
    placed(Add<OdDbSolid>())->setPointAt(0, place);
    placed(Add<OdDbText>())->setPosition(place);
    const auto reference = placed(Add<OdDbBlockReference>());
    reference->setBlockTableRecord(AddBlock(*drawing, L"Door"));
    reference->setPosition(place);

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = LossyRoundTrip(version);
        const OdDbObjectId model = copy->getModelSpaceId();
        // The entities come back in the order in which they were added, which the indexes 0 to 3
        // rely on.
        EXPECT_THAT(EntityAt<OdDbCircle>(model, 0)->center(), IsNear(place));
        EXPECT_THAT(EntityAt<OdDbSolid>(model, 1)->getPointAt(0), IsNear(place));
        EXPECT_THAT(EntityAt<OdDbText>(model, 2)->position(), IsNear(place));
        EXPECT_THAT(EntityAt<OdDbBlockReference>(model, 3)->position(), IsNear(place));
    }
}

TEST_F(EntityHeaderTest, TheExtensionDictionaryIsLeftOutOnlyInVersion9)
{
    const auto line = AddLine();
    line->createExtensionDictionary();
    AddEntry<OdDbXrecord>(line->extensionDictionary(), L"Note");

    ExpectStoredAs(Line(line->getDbHandle()), 9);
    for (const int version : {11, 14}) {
        const Bytes file = Save(version);
        // The bit 0x800 puts a four-byte number behind the handle; version 9 has neither the bit
        // nor the number.
        EXPECT_EQ(FirstRecords(file, 16), Bytes().u16(2, 0x800).u64(line->getDbHandle()).u32(2));
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbLine>(copy->getModelSpaceId());
        EXPECT_EQ(read->endPoint(), line->endPoint());
        EXPECT_TRUE(IdNamed(read->extensionDictionary(), L"Note").openIf<OdDbXrecord>());
    }
}

TEST_F(EntityHeaderTest, AClassDerivedFromOneThatHasARecordTravelsAsAProxyRecord)
{
    Add<MarkedLine>()->setEndPoint({4, 5, 6});
    const Bytes file = Save();
    // 100 marks a proxy record. As a plain line, type 2, it would come back without its class.
    EXPECT_EQ(FirstRecords(file, 2), Bytes().u16(100));
    const auto copy = Load(file);
    EXPECT_EQ(EntityAt<MarkedLine>(copy->getModelSpaceId())->endPoint(), (OdGePoint3d{4, 5, 6}));
}

TEST_F(EntityHeaderTest, ATypeCodeWithoutAReaderFailsTheRead)
{
    FileImage file = EmptyFile();
    for (const int type : {9, 10, 12, 14, 15, 16, 19, 22, 24, 25, 27, 34, 35, 42, 46, 99, 101, 0x7FFF}) {
        // The zeros give a body plenty of bytes, so that the read does not fail merely for want of
        // data.
        file.entities = Counted({Bytes().entity(type, 0x100).zeros(400)});
        EXPECT_FALSE(TryLoad(file)) << type;
    }
}
