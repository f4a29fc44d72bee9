// The versions that the module reads but does not write have no round trip: a file of each, spelled out from the
// format, is compared whole with the drawing that its bytes describe.
#include "support/AllowedLosses.h"
#include "support/DimStyleRecord.h"
#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>

namespace {

OdSmartPtr<OdDbLayout> LayoutOf(OdDbDatabase& drawing, const OdString& name)
{
    return IdNamed(drawing.getLayoutDictionaryId(), name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
}

// The frame that LayoutBytes spells out, and the switches of its flags 2: LIMCHECK alone.
void SetFrame(OdDbLayout& layout, OdInt16 tabOrder)
{
    layout.setTabOrder(tabOrder);
    layout.setLIMMIN({1, 2});
    layout.setLIMMAX({3, 4});
    layout.setINSBASE({5, 6, 7});
    layout.setEXTMIN({8, 9, 10});
    layout.setEXTMAX({11, 12, 13});
    layout.setLIMCHECK(true);
    layout.setPSLTSCALE(false);
}

using ReadVersionTest = DrawingTest;

// The file holds a dimension style, a line in model space, a group of it, the model's layout and two sheets: paper
// space's, and another whose block holds a line. Versions before 3 have no groups, versions before 7 no layouts, and
// versions before 12 no blocks of sheets but paper space's, whose layout their reader finds as the first sheet in tab
// order.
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
        if (version >= 7) {
            SetFrame(*LayoutOf(*drawing, L"Model"), 0);
            const auto plan = LayoutOf(*drawing, L"Sheet1");
            plan->setLayoutName(L"Plan");
            SetFrame(*plan, 1);
            file.layouts = Counted({LayoutBytes(version, "Model", "*Model_Space", 2, false, 0),
                                    LayoutBytes(version, "Plan", "*Paper_Space", 2, false, 1),
                                    LayoutBytes(version, "Detail", "*Paper_Space0", 2, false, 2)});
        }
        if (version >= 12) {
            const auto detail = LayoutOf(*drawing, L"Sheet2");
            detail->setLayoutName(L"Detail");
            SetFrame(*detail, 2);
            AddLine(detail->getBlockTableRecordId());
            // The sheet's block is anonymous, names its layout and holds entities.
            Bytes block = Bytes().u32(0x330).u16(1).text("*Paper_Space0").text("Detail");
            file.blocks = Counted({block.add(Counted({Line(0x100)}))});
        } else {
            drawing->DeleteLayout(QStringLiteral("Sheet2"));
            if (version >= 7) {
                const auto detail = AddEntry<OdDbLayout>(drawing->getLayoutDictionaryId(), L"Detail");
                detail->setLayoutName(L"Detail");
                SetFrame(*detail, 2);
            }
        }
        // Versions before 12 hold the older half of a dimension style's variables, and the new drawing's units give
        // the others.
        const auto style = AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), L"Notes");
        for (const DimValues& values : {CommonValues(), version >= 12 ? NewerValues() : DerivedValues()})
            for (const auto& [name, value] : values) style->setVariable(name, value);
        file.dimStyles = Counted({DimStyleRecord{"Notes"}.In(version)});
        const OdDbObjectId line = AddLine()->objectId();
        file.entities = Counted({Line(0x101)});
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
