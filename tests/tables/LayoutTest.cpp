#include "support/DrawingTest.h"

#include <database/OdDbLayout.h>

namespace {

Bytes LayoutBytes(int version, const std::string& name, const std::string& block, int flags = 2, bool extra = false)
{
    const std::size_t field = version < 10 ? 256 : 255;
    Bytes record = Padded(name, field).u16(flags, 7);
    if (version < 12) record.u32(extra);
    record.f64(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13).zeros(84 + field);
    return version >= 12 ? record.text(block) : record.raw(std::string(extra ? 1422 : 0, '\xEE'));
}

OdSmartPtr<OdDbLayout> LayoutOf(OdDbDatabase& drawing, const OdString& name)
{
    return IdNamed(drawing.getLayoutDictionaryId(), name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
}

} // namespace

using LayoutTest = DrawingTest;

TEST_F(LayoutTest, LayoutsWithABlockAreWrittenInTheOrderOfTheirNames)
{
    LayoutOf(*drawing, L"Sheet1")->setLayoutName(L"A4");
    drawing->DeleteLayout(QStringLiteral("Sheet2"));
    AddEntry<OdDbLayout>(drawing->getLayoutDictionaryId(), L"Blockless")->setLayoutName(L"Blockless");
    for (const auto& layout : {LayoutOf(*drawing, L"A4"), LayoutOf(*drawing, L"Model")}) {
        layout->setTabOrder(7);
        layout->setLIMMIN({1, 2});
        layout->setLIMMAX({3, 4});
        layout->setINSBASE({5, 6, 7});
        layout->setEXTMIN({8, 9, 10});
        layout->setEXTMAX({11, 12, 13});
    }
    LayoutOf(*drawing, L"A4")->setPSLTSCALE(false);
    LayoutOf(*drawing, L"A4")->setLIMCHECK(true);

    for (const int v : kWrittenVersions) {
        const Bytes expected =
            Counted({LayoutBytes(v, "A4", "*Paper_Space"), LayoutBytes(v, "Model", "*Model_Space", 1)}).zeros(20);
        const Bytes sections = FileImage::Of(Save(v)).dimStyles;
        EXPECT_EQ(sections.slice(sections.size() - expected.size()), expected);
    }
}

TEST_F(LayoutTest, LayoutsAreReadFromVersion7AndFindTheirBlockFromVersion12)
{
    for (const int v : kReadVersionsFrom7) {
        SCOPED_TRACE(v);
        FileImage file = EmptyFile(v);
        file.layouts = Counted({LayoutBytes(v, "A4", "*PAPER_SPACE", 2, true), LayoutBytes(v, "MODEL", "", 1)});
        const auto copy = Load(file);
        std::vector<std::wstring> names{L"A4", L"Model"};
        if (v < 12) names.push_back(L"Sheet1");
        EXPECT_EQ(NamesIn(copy->getLayoutDictionaryId()), names);

        const auto sheet = LayoutOf(*copy, L"A4"), model = LayoutOf(*copy, L"Model");
        EXPECT_EQ(sheet->getBlockTableRecordId(), v >= 12 ? copy->getPaperSpaceId() : OdDbObjectId());
        EXPECT_EQ(std::tuple(sheet->getPSLTSCALE(), sheet->getLIMCHECK(), model->getPSLTSCALE(), model->getLIMCHECK()),
                  std::tuple(false, true, true, false));
        EXPECT_EQ(std::tuple(model->getTabOrder(), model->getLIMMIN(), model->getLIMMAX()),
                  std::tuple(7, OdGePoint2d{1, 2}, OdGePoint2d{3, 4}));
        EXPECT_EQ(std::tuple(model->getINSBASE(), model->getEXTMIN(), model->getEXTMAX()),
                  std::tuple(OdGePoint3d{5, 6, 7}, OdGePoint3d{8, 9, 10}, OdGePoint3d{11, 12, 13}));
    }
}

TEST_F(LayoutTest, EveryLayoutKeepsItsBlockWhenAnotherHasTheNameOfTheNewDrawings)
{
    for (const wchar_t* name : {L"A4", L"Wide"}) {
        drawing = host.NewDrawing();
        LayoutOf(*drawing, L"Sheet1")->setLayoutName(name);
        LayoutOf(*drawing, L"Sheet2")->setLayoutName(L"Sheet1");
        const auto copy = RoundTrip();

        EXPECT_EQ(NamesIn(copy->getLayoutDictionaryId()), NamesIn(drawing->getLayoutDictionaryId()));
        EXPECT_EQ(LayoutOf(*copy, name)->getBlockTableRecordId(), copy->getPaperSpaceId());
        for (const std::wstring& each : NamesIn(copy->getLayoutDictionaryId())) {
            const auto layout = LayoutOf(*copy, each);
            EXPECT_EQ(layout->getBlockTableRecordId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId(),
                      layout->objectId());
        }
    }
}

TEST_F(LayoutTest, EveryLayoutGetsTheSamePlotSettings)
{
    const auto copy = RoundTrip();
    for (const auto& [name, plotType] : {std::pair(L"Model", 0), std::pair(L"Sheet1", 5), std::pair(L"Sheet2", 5)}) {
        const auto layout = LayoutOf(*copy, name);
        EXPECT_EQ(layout->plotType(), plotType);
        EXPECT_EQ(layout->getPlotCfgName(), L"None");
        EXPECT_EQ(layout->getCurrentStyleSheet(), L"");
        EXPECT_EQ(layout->getPaperSize(), OdGeVector2d());
        EXPECT_EQ(layout->stdScaleType(), 16);
        EXPECT_EQ(layout->shadePlotResLevel(), 2);
        EXPECT_TRUE(layout->useStandardScale() && layout->plotPlotStyles() && layout->printLineweights() &&
                    layout->drawViewportsFirst());
        EXPECT_FALSE(layout->plotViewportBorders() || layout->showPlotStyles() || layout->plotCentered() ||
                     layout->plotHidden() || layout->scaleLineweights());
    }
}

TEST_F(LayoutTest, BadNamesAreRepairedOrMadeUpAndAnOverlongBlockNameIsSteppedOver)
{
    FileImage file = EmptyFile();
    file.layouts = Counted({LayoutBytes(14, "Long", std::string(300, 'b')), LayoutBytes(14, "", ""),
                            LayoutBytes(14, "Plan_A_", ""), LayoutBytes(14, "Plan A ", "*Paper_Space")});
    const auto copy = Load(file);
    EXPECT_THAT(NamesIn(copy->getLayoutDictionaryId()),
                ElementsAre(testing::StartsWith(L"AUDIT_I_"), L"Long", L"Model", L"Plan_A_", L"Plan_A_0"));
    EXPECT_EQ(LayoutOf(*copy, L"Plan_A_0")->getBlockTableRecordId(), copy->getPaperSpaceId());
}

TEST_F(LayoutTest, ALayoutWithoutANameGetsOneInTheFileOnly)
{
    const auto layout = AddEntry<OdDbLayout>(drawing->getLayoutDictionaryId(), L"Nameless");
    layout->setBlockTableRecordId(AddBlock(*drawing, L"Block"));
    EXPECT_TRUE(FileImage::Of(Save()).dimStyles.contains(Bytes("AUDIT_I_")));
    EXPECT_EQ(layout->getLayoutName(), L"");
}

TEST_F(LayoutTest, FilledReservedListsAroundTheLayoutsAreSteppedOver)
{
    FileImage file = EmptyFile();
    file.listsAfterMLineStyles = Counted({Bytes().zeros(56), Bytes().zeros(19).u8(1).zeros(36).text("one")});
    file.listsAfterMLineStyles.add(Counted({Bytes().u16(9).u64(1, 0, 1).zeros(6).text("two").text("three")}));
    file.layouts = Counted({LayoutBytes(14, "A4", "*Paper_Space")});
    file.listsAfterLayouts = Bytes().u32(2).u16(1, 2).u32(1).u16(3).u32(1, 2).raw("ab").u32(1, 1).raw("c");
    file.listsAfterLayouts.u32(1).u32(0xFFFF, 3, 0xFFFF, 0xFFFF, 0xFFFF).raw("def");
    EXPECT_THAT(NamesIn(Load(file)->getLayoutDictionaryId()), ElementsAre(L"A4", L"Model"));
}
