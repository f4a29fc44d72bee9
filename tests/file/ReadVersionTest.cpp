// The versions that the module reads but does not write have no round trip: a file of each, spelled out from the
// format, is compared whole with the drawing that its bytes describe.
#include "support/AllowedLosses.h"
#include "support/DimStyleRecord.h"
#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbOpaqueEntities.h>

namespace {

OdSmartPtr<OdDbLayout> LayoutOf(OdDbDatabase& drawing, const OdString& name)
{
    return IdNamed(drawing.getLayoutDictionaryId(), name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
}

// What LayoutBytes spells out with the flags 2: the frame, the tab order, and LIMCHECK alone of the switches.
void SetAsSpelledOut(OdDbLayout& layout, OdInt16 tabOrder)
{
    SetFrame(layout, tabOrder);
    layout.setLIMCHECK(true);
    layout.setPSLTSCALE(false);
}

class ReadVersionTest : public DrawingTest {
protected:
    void AddLayouts(FileImage& file);
};

// The model's layout and two sheets: paper space's, and another whose block holds a line. Versions before 7 have no
// layouts, and versions before 12 no blocks of sheets but paper space's, whose layout their reader finds as the first
// sheet in tab order.
void ReadVersionTest::AddLayouts(FileImage& file)
{
    if (file.version >= 7) {
        SetAsSpelledOut(*LayoutOf(*drawing, L"Model"), 0);
        const auto plan = LayoutOf(*drawing, L"Sheet1");
        plan->setLayoutName(L"Plan");
        SetAsSpelledOut(*plan, 1);
        file.layouts = Counted({LayoutBytes(file.version, "Model", "*Model_Space", 2, false, 0),
                                LayoutBytes(file.version, "Plan", "*Paper_Space", 2, false, 1),
                                LayoutBytes(file.version, "Detail", "*Paper_Space0", 2, false, 2)});
    }
    if (file.version >= 12) {
        const auto detail = LayoutOf(*drawing, L"Sheet2");
        detail->setLayoutName(L"Detail");
        SetAsSpelledOut(*detail, 2);
        AddLine(detail->getBlockTableRecordId());
        // The sheet's block is anonymous, names its layout and holds entities.
        Bytes block = Bytes().u32(0x330).u16(1).text("*Paper_Space0").text("Detail");
        file.blocks = Counted({block.add(Counted({Line(0x100)}))});
    } else {
        drawing->DeleteLayout(QStringLiteral("Sheet2"));
        if (file.version >= 7) {
            const auto detail = AddEntry<OdDbLayout>(drawing->getLayoutDictionaryId(), L"Detail");
            detail->setLayoutName(L"Detail");
            SetAsSpelledOut(*detail, 2);
        }
    }
}

// The file holds layouts, a dimension style, a line and a solid in model space, and a group of the line, which versions
// before 3 do not have.
TEST_F(ReadVersionTest, AFileOfEachVersionReadsAsTheDrawingThatItsBytesDescribe)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        drawing = host.NewDrawing();
        // The file's "Standard" names no font file, and the file has no viewport records.
        IdNamed(drawing->getTextStyleTableId(), L"Standard")
            .safeOpenObject<OdDbTextStyleTableRecord>(OdDb::kForWrite)
            ->setFileName(L"");
        IdNamed(drawing->getViewportTableId(), L"*Active").safeOpenObject(OdDb::kForWrite)->erase();
        FileImage file = EmptyFile(version);
        AddLayouts(file);
        // Versions before 12 hold the older half of a dimension style's variables, and the new drawing's units give
        // the others.
        const auto style = AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), L"Notes");
        for (const DimValues& values : {CommonValues(), version >= 12 ? NewerValues() : DerivedValues()})
            for (const auto& [name, value] : values) style->setVariable(name, value);
        file.dimStyles = Counted({DimStyleRecord{"Notes"}.In(version)});
        const OdDbObjectId line = AddLine()->objectId();
        // Version 12 alone has 24 more bytes before the head of a solid's data.
        Add<OdDb3dSolid>()->setModelerData(OdBinaryData{7, 8});
        const Bytes solid = Bytes().entity(38, 0x102).zeros(version == 12 ? 24 : 0).zeros(26).u32(2, 1).u8(7, 8);
        file.entities = Counted({Line(0x101), solid});
        if (version >= 3) {
            const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Pair");
            group->setDescription(L"Lines");
            group->append(line);
            file.groups = GroupTag().u32(1).text("Pair").u16(2).text("Lines").u32(1).u64(0x101);
        }
        file.variables = FileImage::Of(Save()).variables;
        SetSeed(file, 0x1000);
        const int versions[] = {version};
        EXPECT_THAT(UnexplainedDifferences(DrawingDescription(*drawing), DrawingDescription(*Load(file)), versions,
                                           LossesOfReading()),
                    IsEmpty());
    }
}

} // namespace
