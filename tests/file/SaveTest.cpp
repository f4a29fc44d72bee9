/*
 * Saves drawings to disk and checks what the file holds when part of a drawing cannot be written.
 * An entity that fails costs a message and is left out while the save goes on, but two names that
 * become one in the file make the whole save fail. Messages gather in the host, so a test takes
 * them after the step that causes them.
 */
#include "support/DrawingTest.h"

#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbPolyline.h>

#include <functional>

bool Upgrade(const unsigned short* from, const unsigned short* to);

using SaveTest = DrawingTest;

TEST_F(SaveTest, TheExampleOfTheReadmeUpgradesAFile)
{
    Add<OdDbLine>();
    Save(9);
    ASSERT_TRUE(Upgrade(PathOf().utf16(), PathOf("new.ydf").utf16()));
    EXPECT_EQ(EntitiesOf(Load(ContentsOf(PathOf("new.ydf")))->getModelSpaceId()).size(), 1);
    // Saved as 9 and read back as 14, so the upgrade wrote the drawing anew and did not just copy
    // the file.
    EXPECT_EQ(versionRead, 14);
}

TEST_F(SaveTest, ARecordThatFailsIsTakenBackEvenFromTheDisk)
{
    Add<OdDbLine>();
    const auto polyline = Add<OdDb2dPolyline>();
    OdSmartPtr<OdDb2dVertex> last;
    for (int vertex = 0; vertex < 20000; ++vertex) polyline->appendVertex((last = OdDb2dVertex::createObject()).get());
    // Group 1040 holds a real number, so this text makes the last of the 20000 vertices fail,
    // after the others have had their turn.
    last->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1040, L"no number"}}));
    Add<OdDbCircle>();

    const Bytes sections = FileImage::Of(Save()).entities;
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(polyline->getDbHandle(), eInvalidResBuf)));
    polyline->erase();
    // With the polyline erased the same bytes must come out: nothing of its vertices stays behind,
    // and the circle after it is kept.
    EXPECT_EQ(sections, FileImage::Of(Save()).entities);
}

TEST_F(SaveTest, TwoNamesThatTheFileCannotTellApartFailIt)
{
    AddBlock(*drawing, L"\u4E2D");
    // Seven plain characters, which differ from the single character above in the drawing only.
    AddBlock(*drawing, L"\\U+4E2D");
    EXPECT_FALSE(TrySave(drawing, PathOf()));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("The name is in use")));
}

TEST_F(SaveTest, NoKindOfRecordMayHaveTwoNamesThatAreOneInTheFile)
{
    using AddNamed = std::function<void(OdDbDatabase&, const OdString&)>;
    const std::pair<const char*, AddNamed> kinds[] = {
        {"layer",
         [](OdDbDatabase& d, const OdString& name) { AddRecord<OdDbLayerTableRecord>(d.getLayerTableId(), name); }},
        {"multiline style",
         [](OdDbDatabase& d, const OdString& name) {
             AddEntry<OdDbMlineStyle>(d.getMLStyleDictionaryId(), name)->setName(name);
         }},
        {"layout",
         [](OdDbDatabase& d, const OdString& name) {
             const auto layout = AddEntry<OdDbLayout>(d.getLayoutDictionaryId(), name);
             layout->setLayoutName(name);
             // Each layout gets its own block, A or B, so that the message can only come from the
             // layout names.
             layout->setBlockTableRecordId(AddBlock(d, name == L"\u4E2D" ? L"A" : L"B"));
         }},
        {"group", [](OdDbDatabase& d, const OdString& name) { AddEntry<OdDbGroup>(d.getGroupDictionaryId(), name); }},
        {"text style",
         [](OdDbDatabase& d, const OdString& name) {
             AddRecord<OdDbTextStyleTableRecord>(d.getTextStyleTableId(), name);
         }},
    };
    for (const auto& [kind, add] : kinds) {
        SCOPED_TRACE(kind);
        const auto fresh = host.NewDrawing();
        add(*fresh, L"\u4E2D");
        add(*fresh, L"\\U+4E2D");
        EXPECT_FALSE(TrySave(fresh, PathOf()));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("The name is in use")));
    }
}

// The reader steps over a record without a name and says so, which the writer leaves to it.
TEST_F(SaveTest, RecordsWithoutANameAreNotTakenForOne)
{
    // After the standard style, which the look-up of an empty name gives.
    for (const wchar_t* key : {L"X", L"Y"}) AddEntry<OdDbMlineStyle>(drawing->getMLStyleDictionaryId(), key);
    const auto copy = LossyRoundTrip();
    // One message each for X and Y, which have a key but were given no name by setName.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(SteppedOver(), SteppedOver()));
    EXPECT_THAT(NamesIn(copy->getMLStyleDictionaryId()), ElementsAre(L"Standard"));
}
