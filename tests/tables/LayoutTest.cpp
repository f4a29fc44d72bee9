/*
 * Checks what a file keeps of layouts and how the reader joins them to their blocks. Tests save
 * drawings and compare the bytes before the blocks with LayoutBytes, or load files put together by
 * hand and look at names, frames and links. From version 12 a record names its block; before that
 * the name Model and the tab orders have to tell which layout is the model's and which is paper
 * space's. A link has two ends, the layout's block and the block's layout, and several tests look
 * at both.
 */
#include "support/DrawingTest.h"
#include "support/FiledBytes.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>

namespace {

// Finds the layout by its entry in the dictionary, which follows setLayoutName, so after a rename
// it has to be looked up by the new name. It is opened for writing even where a test just reads
// it.
OdSmartPtr<OdDbLayout> LayoutOf(OdDbDatabase& drawing, const OdString& name)
{
    return IdNamed(drawing.getLayoutDictionaryId(), name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
}

OdString NameOfLayout(OdDbObjectId layout)
{
    // A null id cannot be opened, and as "none" it still compares and prints like a name.
    return layout.isNull() ? OdString(L"none") : layout.safeOpenObject<OdDbLayout>()->getLayoutName();
}

} // namespace

using LayoutTest = DrawingTest;

TEST_F(LayoutTest, LayoutsWithABlockAreWrittenInTheOrderOfTheirNames)
{
    // Sheet1 is paper space's layout, so A4 is expected with the block *Paper_Space.
    LayoutOf(*drawing, L"Sheet1")->setLayoutName(L"A4");
    drawing->DeleteLayout(QStringLiteral("Sheet2"));
    // It has no block, so it must be missing from the records expected below.
    AddEntry<OdDbLayout>(drawing->getLayoutDictionaryId(), L"Blockless")->setLayoutName(L"Blockless");
    for (const auto& layout : {LayoutOf(*drawing, L"A4"), LayoutOf(*drawing, L"Model")}) {
        // These are the values that LayoutBytes writes: tab order 7, and 1 to 13 for the frame.
        layout->setTabOrder(7);
        layout->setLIMMIN({1, 2});
        layout->setLIMMAX({3, 4});
        layout->setINSBASE({5, 6, 7});
        layout->setEXTMIN({8, 9, 10});
        layout->setEXTMAX({11, 12, 13});
    }
    // Flag 1 stands for PSLTSCALE and 2 for LIMCHECK, so A4 gets 2, and Model, left as it was,
    // gets 1.
    LayoutOf(*drawing, L"A4")->setPSLTSCALE(false);
    LayoutOf(*drawing, L"A4")->setLIMCHECK(true);

    for (const int v : kWrittenVersions) {
        const Bytes expected =
            Counted({LayoutBytes(v, "A4", "*Paper_Space"), LayoutBytes(v, "Model", "*Model_Space", 1)}).zeros(20);
        const Bytes sections = FileImage::Of(Save(v)).dimStyles;
        // The layouts and the 20 bytes of empty lists behind them come last before the blocks, so
        // they are compared from the end.
        EXPECT_EQ(sections.slice(sections.size() - expected.size()), expected);
    }
}

// Older versions know the model's layout by the name Model alone, and version 14 holds its own. A reference finds it
// by the name that the file holds.
TEST_F(LayoutTest, TheModelsLayoutKeepsTheNameThatTheFileHoldsAndReferencesFindIt)
{
    const auto model = LayoutOf(*drawing, L"Model");
    model->setLayoutName(L"Plan");
    // A reference from outside the dictionary of layouts, to see that it still finds the layout
    // where its name changes.
    AddEntry<OdDbXrecord>(drawing->getNamedDictionaryId(L"Project", true), L"Sheet")
        ->setValues({{340, model->objectId()}});
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        // Taken from the block of model space, since the name differs between versions.
        const OdDbObjectId layout = copy->getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId();
        EXPECT_EQ(layout.safeOpenObject<OdDbLayout>()->getLayoutName(), OdString(version == 14 ? L"Plan" : L"Model"));
        const auto sheet = Named<OdDbXrecord>(IdNamed(copy->getNamedObjectsDictionaryId(), L"Project"), L"Sheet");
        ASSERT_EQ(sheet->values().size(), 1U);
        EXPECT_EQ(NameOfLayout(std::get<OdDbObjectId>(sheet->values()[0].value)), NameOfLayout(layout));
    }
}

// Such a layout has no record in the section of layouts, which the blocks find theirs by. Its name may be none, or
// that of paper space's.
TEST_F(LayoutTest, ALayoutThatAnotherDictionaryHoldsKeepsItsBlock)
{
    for (const wchar_t* name : {L"", L"Extra", L"Sheet1"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        drawing = host.NewDrawing();
        const auto block = AddBlock(*drawing, L"Extra").safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite);
        // A layout's entry takes its name.
        const auto layout = AddEntry<OdDbLayout>(drawing->getNamedDictionaryId(L"Things", true), L"Unnamed");
        if (*name != L'\0') layout->setLayoutName(name);
        layout->setBlockTableRecordId(block->objectId());
        // Layout and block name each other before the save, just as they have to after the load.
        block->setLayoutId(layout->objectId());
        const auto copy = RoundTrip();
        const OdDbObjectId read =
            IdNamed(IdNamed(copy->getNamedObjectsDictionaryId(), L"Things"), *name != L'\0' ? name : L"Unnamed");
        EXPECT_EQ(Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"Extra")->getLayoutId(), read);
        // Even an outside layout called Sheet1 must not take paper space from the one in the
        // dictionary.
        EXPECT_EQ(LayoutOf(*copy, L"Sheet1")->getBlockTableRecordId(), copy->getPaperSpaceId());
    }
}

TEST_F(LayoutTest, LayoutsAreReadFromVersion7AndFindTheirBlock)
{
    for (const int v : kReadVersionsFrom7) {
        SCOPED_TRACE(v);
        FileImage file = EmptyFile(v);
        // Both names come in another case than the drawing's. Before version 12 the record has no
        // block name, so A4 gets paper space as the one sheet, and the extra 1422 bytes behind it
        // must be stepped over to reach the second record.
        file.layouts = Counted({LayoutBytes(v, "A4", "*PAPER_SPACE", 2, true), LayoutBytes(v, "MODEL", "", 1)});
        const auto copy = Load(file);
        EXPECT_THAT(NamesIn(copy->getLayoutDictionaryId()), ElementsAre(L"A4", L"Model"));

        const auto sheet = LayoutOf(*copy, L"A4"), model = LayoutOf(*copy, L"Model");
        EXPECT_EQ(sheet->getBlockTableRecordId(), copy->getPaperSpaceId());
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
    // Layouts are written in the order of their names, and "A4" stands before "Sheet1" while
    // "Wide" stands after it, so the renamed sheet is read once before and once after the one that
    // took its old name.
    for (const wchar_t* name : {L"A4", L"Wide"}) {
        drawing = host.NewDrawing();
        // Renamed first, because the name Sheet1 has to be free for the next line.
        LayoutOf(*drawing, L"Sheet1")->setLayoutName(name);
        LayoutOf(*drawing, L"Sheet2")->setLayoutName(L"Sheet1");
        const auto copy = RoundTrip();

        EXPECT_EQ(NamesIn(copy->getLayoutDictionaryId()), NamesIn(drawing->getLayoutDictionaryId()));
        EXPECT_EQ(LayoutOf(*copy, name)->getBlockTableRecordId(), copy->getPaperSpaceId());
        // From each layout to its block and back, the way must end where it began.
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

TEST_F(LayoutTest, OlderVersionsPutThePaperSpacesLayoutFirstAndReadItBackOnPaperSpace)
{
    const auto plan = LayoutOf(*drawing, L"Sheet1"), other = LayoutOf(*drawing, L"Sheet2");
    plan->setLayoutName(L"Plan");
    // Of the two sheets, paper space's layout has the later tab order at first, 2 against 1.
    SetFrame(*LayoutOf(*drawing, L"Model"), 0);
    SetFrame(*plan, 2);
    SetFrame(*other, 1);
    plan->setLIMCHECK(true);

    const auto expectWritten = [&](int v, std::initializer_list<Bytes> records) {
        const Bytes expected = Counted(records).zeros(20);
        const Bytes sections = FileImage::Of(Save(v)).dimStyles;
        EXPECT_EQ(sections.slice(sections.size() - expected.size()), expected);
    };
    // Version 14 names the blocks, so the tab orders are written as they are. Plan has flags 3,
    // both PSLTSCALE and LIMCHECK.
    expectWritten(14, {LayoutBytes(14, "Model", "*Model_Space", 1, false, 0),
                       LayoutBytes(14, "Plan", "*Paper_Space", 3, false, 2),
                       LayoutBytes(14, "Sheet2", "*Paper_Space0", 1, false, 1)});
    for (const int v : {9, 11}) {
        SCOPED_TRACE(v);
        // Without the block's name the tab orders must say it: Plan takes 1 and Sheet2 moves to 2.
        expectWritten(v, {LayoutBytes(v, "Model", "", 1, false, 0), LayoutBytes(v, "Plan", "", 3, false, 1),
                          LayoutBytes(v, "Sheet2", "", 1, false, 2)});
        const auto copy = RoundTrip(v);
        EXPECT_THAT(NamesIn(copy->getLayoutDictionaryId()), ElementsAre(L"Model", L"Plan", L"Sheet2"));
        const auto read = LayoutOf(*copy, L"Plan");
        EXPECT_EQ(copy->getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId(), read->objectId());
        EXPECT_EQ(read->getBlockTableRecordId(), copy->getPaperSpaceId());
        EXPECT_EQ(std::tuple(read->getTabOrder(), read->getLIMMAX(), read->getLIMCHECK()),
                  std::tuple(1, OdGePoint2d{3, 4}, true));
        // The records do not tell which block Sheet2 had, so it comes back without one.
        EXPECT_EQ(LayoutOf(*copy, L"Sheet2")->getBlockTableRecordId(), OdDbObjectId());
    }
}

// Whatever the drawing calls the model's layout and whichever tab orders its sheets share, the file leaves no doubt
// which record is the model's and which paper space's.
TEST_F(LayoutTest, OlderVersionsWriteTheModelsLayoutAsModelAndPaperSpacesFirstAmongDistinctTabOrders)
{
    // The tab orders in turn: 1 and 2 differ already and stay; of 5 and 5, Plan keeps 5 and the
    // other moves up to 6; of 32767 twice, the largest signed 16-bit value, there is no room
    // above, so Plan moves down to 32766.
    const struct {
        const char* drawing;
        const wchar_t* model;
        OdInt16 plan, other; // Tab orders. Plan is paper space's layout.
        int writtenPlan, writtenOther;
    } cases[] = {
        {"the model's layout renamed", L"Main", 1, 2, 1, 2},
        {"paper space's after another of its tab order", L"Model", 5, 5, 5, 6},
        {"two sheets of the last tab order", L"Model", 32767, 32767, 32766, 32767},
    };
    for (const auto& [what, model, plan, other, writtenPlan, writtenOther] : cases) {
        drawing = host.NewDrawing();
        // The frame is set before the rename, as LayoutOf needs the name that the layout has at
        // the time.
        SetFrame(*LayoutOf(*drawing, L"Model"), 0);
        LayoutOf(*drawing, L"Model")->setLayoutName(model);
        // Sheet2 comes before Plan in the order of names, and of tab orders where they are equal.
        LayoutOf(*drawing, L"Sheet1")->setLayoutName(L"Plan");
        SetFrame(*LayoutOf(*drawing, L"Plan"), plan);
        SetFrame(*LayoutOf(*drawing, L"Sheet2"), other);
        LayoutOf(*drawing, L"Sheet2")->setLayoutName(L"Other");
        for (const int v : {9, 11}) {
            SCOPED_TRACE(testing::Message() << what << " " << v);
            const Bytes expected =
                Counted({LayoutBytes(v, "Model", "", 1, false, 0), LayoutBytes(v, "Other", "", 1, false, writtenOther),
                         LayoutBytes(v, "Plan", "", 1, false, writtenPlan)})
                    .zeros(20);
            const Bytes file = Save(v);
            const Bytes sections = FileImage::Of(file).dimStyles;
            EXPECT_EQ(sections.slice(sections.size() - expected.size()), expected);

            const auto copy = Load(file);
            EXPECT_THAT(NamesIn(copy->getLayoutDictionaryId()), ElementsAre(L"Model", L"Other", L"Plan"));
            const auto read = LayoutOf(*copy, L"Plan");
            EXPECT_EQ(copy->getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId(), read->objectId());
            EXPECT_EQ(std::tuple(read->getTabOrder(), read->getLIMMAX()), std::tuple(writtenPlan, OdGePoint2d{3, 4}));
            EXPECT_EQ(LayoutOf(*copy, L"Model")->getTabOrder(), 0);
            EXPECT_EQ(LayoutOf(*copy, L"Other")->getTabOrder(), writtenOther);
        }
    }
}

// There the name is the model's, and the reader would take the sheet for the model.
TEST_F(LayoutTest, OlderVersionsCannotKeepASheetCalledModelBesideAModelsLayoutOfAnotherName)
{
    LayoutOf(*drawing, L"Model")->setLayoutName(L"Main");
    // The rename above has left the name free in the drawing. For an older version the model's
    // layout would again be written as Model, and names are compared without regard to case, so
    // the two collide.
    LayoutOf(*drawing, L"Sheet2")->setLayoutName(L"MODEL");
    for (const int v : {9, 11}) {
        EXPECT_FALSE(TrySave(drawing, PathOf(), v));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("The name is in use")));
    }
    // Here both names are written as they are, and the model's layout is known by its block.
    EXPECT_TRUE(TrySave(drawing, PathOf(), 14));
}

TEST_F(LayoutTest, OlderVersionsGivePaperSpaceTheFirstLayoutInTabOrderWhenOnlyOneIsFirst)
{
    // In the first case Plan, with 1, comes before Sheet1, with 2, and gets paper space. In the
    // second the one sheet gets it under its repaired name. In the third A and B share the tab
    // order 1, so neither gets it, and the Sheet1 of the new drawing keeps it.
    const struct {
        std::vector<std::pair<std::string, int>> records; // Names and tab orders.
        std::vector<std::wstring> names;
        const wchar_t* paperSpaces;
    } cases[] = {
        // The record named like the new drawing's layout of paper space does not take that layout.
        {{{"Sheet1", 2}, {"Model", 0}, {"Plan", 1}}, {L"Model", L"Plan", L"Sheet1"}, L"Plan"},
        {{{"Plan A ", 1}}, {L"Model", L"Plan_A_"}, L"Plan_A_"},
        {{{"Model", 0}, {"A", 1}, {"B", 1}}, {L"A", L"B", L"Model", L"Sheet1"}, L"Sheet1"},
    };
    for (const int v : {9, 11}) {
        for (const auto& [records, names, paperSpaces] : cases) {
            SCOPED_TRACE(testing::Message() << v << " " << paperSpaces);
            FileImage file = EmptyFile(v);
            // The count is written by hand because Counted takes a list that is spelled out in the
            // code, not a vector.
            file.layouts = Bytes().u32(records.size());
            for (const auto& [name, tabOrder] : records) file.layouts.add(LayoutBytes(v, name, "", 2, false, tabOrder));
            const auto copy = Load(file);
            EXPECT_EQ(NamesIn(copy->getLayoutDictionaryId()), names);
            EXPECT_EQ(LayoutOf(*copy, paperSpaces)->getBlockTableRecordId(), copy->getPaperSpaceId());
            for (const std::wstring& name : names) {
                if (name == L"Model" || name == paperSpaces) continue;
                EXPECT_EQ(LayoutOf(*copy, name)->getBlockTableRecordId(), OdDbObjectId())
                    << testing::PrintToString(name);
            }
        }
    }
}

TEST_F(LayoutTest, EveryLayoutReadLosesThePlotSettingsOfTheNewDrawing)
{
    using Validator = const OdDbPlotSettingsValidator;
    // Each: a change away from what every layout read gets, and whether a layout has that.
    const struct {
        const char* settings;
        // Most settings are changed through the validator; the last three cases use the layout's
        // own methods and leave it aside.
        std::function<void(OdDbLayout&, Validator&)> change;
        std::function<bool(const OdDbLayout&)> isAsRead;
    } cases[] = {
        {"view name", [](auto& layout, auto& v) { v.setPlotViewName(&layout, L"Front"); },
         [](const auto& layout) { return layout.getPlotViewName().isEmpty(); }},
        {"device", [](auto& layout, auto& v) { v.setPlotCfgName(&layout, L"Plotter", L"A3"); },
         [](const auto& layout) {
             return layout.getPlotCfgName() == L"None" && layout.getCanonicalMediaName().isEmpty();
         }},
        {"margins",
         [](auto& layout, auto& v) {
             v.setPaperMargins(&layout, {1, 2}, {3, 4});
         },
         [](const auto& layout) {
             return layout.getLeftBottomMargins() == OdGeVector2d() && layout.getRightTopMargins() == OdGeVector2d();
         }},
        {"origin", [](auto& layout, auto& v) { v.setPlotOrigin(&layout, 1, 2); },
         [](const auto& layout) { return layout.getPlotOrigin() == OdGePoint2d(); }},
        {"window", [](auto& layout, auto& v) { v.setPlotWindowArea(&layout, 1, 2, 3, 4); },
         [](const auto& layout) {
             return layout.getPlotWindowMin() == OdGePoint2d() && layout.getPlotWindowMax() == OdGePoint2d();
         }},
        {"custom scale", [](auto& layout, auto& v) { v.setCustomPrintScale(&layout, 1, 50); },
         [](const auto& layout) {
             return layout.getPrintScaleNumerator() == 1 && layout.getPrintScaleDenominator() == 1;
         }},
        {"standard scale",
         [](auto& layout, auto& v) {
             v.setStdScale(&layout, 2);
             v.setStdScaleType(&layout, 3);
             v.setUseStandardScale(&layout, false);
         },
         [](const auto& layout) {
             return layout.getStdScale() == 1 && layout.stdScaleType() == 16 && layout.useStandardScale();
         }},
        {"style sheet", [](auto& layout, auto& v) { v.setCurrentStyleSheet(&layout, L"mono.ctb"); },
         [](const auto& layout) { return layout.getCurrentStyleSheet().isEmpty(); }},
        {"paper units", [](auto& layout, auto& v) { v.setPlotPaperUnits(&layout, 1); },
         [](const auto& layout) { return layout.plotPaperUnits() == 0; }},
        {"rotation", [](auto& layout, auto& v) { v.setPlotRotation(&layout, 2); },
         [](const auto& layout) { return layout.plotRotation() == 0; }},
        {"image origin",
         [](auto& layout, auto&) {
             layout.setPaperImageOrigin({1, 2});
         },
         [](const auto& layout) { return layout.getPaperImageOrigin() == OdGePoint2d(); }},
        {"shade plot",
         [](auto& layout, auto&) {
             layout.setShadePlot(3);
             layout.setShadePlotResLevel(4);
         },
         [](const auto& layout) { return layout.shadePlot() == 0 && layout.shadePlotResLevel() == 2; }},
        {"name", [](auto& layout, auto&) { layout.setPlotSettingsName(L"Mine"); },
         [](const auto& layout) { return layout.getPlotSettingsName().isEmpty(); }},
    };
    // Runs on the drawing that the file is loaded into, so the layouts already there get all these
    // changes before the reader comes to them. The drawing that is saved was made before and is
    // untouched.
    host.prepareNewDrawing = [&](OdDbDatabase& fresh) {
        for (const std::wstring& name : NamesIn(fresh.getLayoutDictionaryId())) {
            for (const auto& each : cases) each.change(*LayoutOf(fresh, name), *host.plotSettingsValidator());
        }
    };
    const auto copy = RoundTrip();
    for (const wchar_t* name : {L"Model", L"Sheet1"}) {
        for (const auto& [settings, change, isAsRead] : cases)
            EXPECT_TRUE(isAsRead(*LayoutOf(*copy, name))) << testing::PrintToString(name) << " " << settings;
    }
}

TEST_F(LayoutTest, ABlockNameTooLongForItsFieldFindsNoBlock)
{
    const std::string longest(255, 'b');
    // A block of exactly this name exists, so if the layout finds none, the reason is the length
    // and not a missing block.
    host.prepareNewDrawing = [&](OdDbDatabase& fresh) { AddBlock(fresh, OdString(std::wstring(255, L'b'))); };
    FileImage file = EmptyFile();
    file.layouts = Counted({LayoutBytes(14, "Plan", longest)});
    const auto copy = Load(file);
    const OdDbObjectId plan = IdNamed(copy->getLayoutDictionaryId(), L"Plan");
    ASSERT_FALSE(plan.isNull());
    EXPECT_EQ(plan.safeOpenObject<OdDbLayout>()->getBlockTableRecordId(), OdDbObjectId());
}

TEST_F(LayoutTest, BadNamesAreRepairedOrMadeUpAndAnOverlongBlockNameIsSteppedOver)
{
    FileImage file = EmptyFile();
    // The last name is repaired to "Plan_A_", which the record before it has taken, so it becomes
    // "Plan_A_0". The 300 characters must be stepped over in full, or the records behind them
    // would be read from the wrong place.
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
    // A layout without a block would not be written at all.
    layout->setBlockTableRecordId(AddBlock(*drawing, L"Block"));
    EXPECT_TRUE(FileImage::Of(Save()).dimStyles.contains(Bytes("AUDIT_I_")));
    // Saving must not put the made-up name into the drawing.
    EXPECT_EQ(layout->getLayoutName(), L"");
}

TEST_F(LayoutTest, FilledReservedListsAroundTheLayoutsAreSteppedOver)
{
    FileImage file = EmptyFile();
    // Both records start with 56 bytes, the second as 19 + 1 + 36. The byte that is set to 1 goes
    // with the text behind them, which the first record lacks.
    file.listsAfterMLineStyles = Counted({Bytes().zeros(56), Bytes().zeros(19).u8(1).zeros(36).text("one")});
    file.listsAfterMLineStyles.add(Counted({Bytes().u16(9).u64(1, 0, 1).zeros(6).text("two").text("three")}));
    file.layouts = Counted({LayoutBytes(14, "A4", "*Paper_Space")});
    // Five lists in place of five zero counts: two 16-bit numbers, one 16-bit number, a record of
    // 2 bytes with its size before it, one of 1 byte, and a record of five numbers, whose second
    // gives the 3 bytes at the end.
    file.listsAfterLayouts = Bytes().u32(2).u16(1, 2).u32(1).u16(3).u32(1, 2).raw("ab").u32(1, 1).raw("c");
    file.listsAfterLayouts.u32(1).u32(0xFFFF, 3, 0xFFFF, 0xFFFF, 0xFFFF).raw("def");
    EXPECT_THAT(NamesIn(Load(file)->getLayoutDictionaryId()), ElementsAre(L"A4", L"Model"));
}

// The named objects list the layouts again, and may do so under other names: the section of layouts names them.
TEST_F(LayoutTest, TheNamedObjectsGiveNoLayoutASecondName)
{
    using namespace filed;
    // Spelled out here because Dictionary writes its entries as plain handles, while these refer
    // to a layout by name. The entries call the same layout Model and Other, and neither is its
    // name.
    Bytes layouts = Object("OdDbDictionary", 0x100).u32(2).add(String("Model")).add(Key("LAYOUT:PLAN"));
    layouts.add(String("Other")).add(Key("LAYOUT:PLAN"));
    FileImage file = FileWith(
        {Record(0x100, "DICTIONARY", Dictionary(0, {{"ACAD_LAYOUT", 0x101}})), Record(0x101, "DICTIONARY", layouts)});
    file.layouts = Counted({LayoutBytes(14, "Plan", "*Paper_Space")});
    const auto copy = Load(file);
    EXPECT_THAT(NamesIn(copy->getLayoutDictionaryId()), ElementsAre(L"Model", L"Plan"));
    for (const auto& [name, block] :
         {std::pair(L"Model", copy->getModelSpaceId()), std::pair(L"Plan", copy->getPaperSpaceId())}) {
        const auto layout = LayoutOf(*copy, name);
        EXPECT_EQ(layout->getLayoutName(), name);
        EXPECT_EQ(layout->getBlockTableRecordId(), block);
        EXPECT_EQ(block.safeOpenObject<OdDbBlockTableRecord>()->getLayoutId(), layout->objectId());
    }
}

// Where the file gives one layout to two blocks, or names for a block a layout that another keeps, the drawing read
// still pairs each layout with the block that names it.
TEST_F(LayoutTest, ALayoutAndItsBlockNameEachOtherWhateverTheFileSays)
{
    // The last case also uses Sheet1, which no record of the file's layouts has but the new
    // drawing does.
    const struct {
        const char* fault;
        std::vector<std::pair<std::string, std::string>> layouts, blocks; // Each name with that of its partner.
    } cases[] = {
        {"two blocks name one layout",
         {{"Plan", "*Paper_Space"}},
         {{"*Paper_Space", "Plan"}, {"*Paper_Space0", "Plan"}}},
        {"two layouts name one block",
         {{"Plan", "*Paper_Space"}, {"Other", "*Paper_Space"}},
         {{"*Paper_Space", "Plan"}}},
        {"a block names a layout that names another block",
         {{"Plan", "*Paper_Space"}, {"Other", "*Paper_Space0"}},
         {{"*Paper_Space", "Other"}, {"*Paper_Space0", "Other"}}},
        {"two layouts of one name",
         {{"Plan", "*Paper_Space"}, {"Plan", "*Paper_Space0"}},
         {{"*Paper_Space", "Sheet1"}, {"*Paper_Space0", "Plan"}}},
    };
    for (const auto& [fault, layouts, blocks] : cases) {
        SCOPED_TRACE(fault);
        FileImage file = EmptyFile();
        file.layouts = Bytes().u32(layouts.size());
        for (const auto& [name, block] : layouts) file.layouts.add(LayoutBytes(14, name, block));
        file.blocks = Bytes().u32(blocks.size());
        for (const auto& [name, layout] : blocks) file.blocks.add(LayoutBlockBytes(name, layout));
        const auto copy = Load(file);

        const auto table = copy->getBlockTableId();
        // The loops below skip what has no partner, so without this check a drawing that had lost
        // all its links would pass.
        EXPECT_FALSE(copy->getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().isNull());
        // Catches two layouts on one block: if Plan and Other both named *Paper_Space, whose
        // layout is Plan, the way from Other would come back to Plan.
        for (const std::wstring& name : NamesIn(copy->getLayoutDictionaryId())) {
            const OdDbObjectId block = LayoutOf(*copy, name)->getBlockTableRecordId();
            if (!block.isNull()) {
                EXPECT_EQ(block.safeOpenObject<OdDbBlockTableRecord>()->getLayoutId(),
                          IdNamed(copy->getLayoutDictionaryId(), name.c_str()))
                    << testing::PrintToString(name);
            }
        }
        // The other direction catches two blocks on one layout: if *Paper_Space0 also named Plan,
        // the way back would lead to *Paper_Space. The loop above would not see it, as it starts
        // from layouts alone.
        for (const std::wstring& name : NamesIn(table)) {
            const OdDbObjectId layout = Named<OdDbBlockTableRecord>(table, name.c_str())->getLayoutId();
            if (!layout.isNull()) {
                EXPECT_EQ(layout.safeOpenObject<OdDbLayout>()->getBlockTableRecordId(), IdNamed(table, name.c_str()))
                    << testing::PrintToString(name);
            }
        }
    }
}
