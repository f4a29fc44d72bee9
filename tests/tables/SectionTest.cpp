// What the sections of all tables have in common: counts, names, limits and damage.
#include "support/DrawingTest.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>

namespace {

// The plainest record of a kind in version 14, as what stands around its name.
struct Kind {
    const char* title;
    // A pointer to the member, so that one loop can replace a different section of the image for
    // each kind.
    Bytes FileImage::*section;
    // The table or dictionary that takes the records. Member functions and lambdas both fit in
    // here, as `std::function` passes the database as the object of a member function.
    std::function<OdDbObjectId(OdDbDatabase&)> owner;
    // `before` lies between the leading 32-bit mark and the name, `after` follows the name. Either
    // may be empty.
    Bytes before, after;

    bool IsGroup() const { return section == &FileImage::groups; }
    Bytes Record(const std::string& name) const
    {
        // A group record has no leading mark, so the slice drops those four bytes again.
        return Bytes().u32(1).add(before).text(name).add(after).slice(IsGroup() ? 4 : 0);
    }
    void Put(FileImage& file, const Bytes& countAndRecords) const
    {
        // The whole section is replaced. Only that of the groups has a tag ahead of its count.
        file.*section = (IsGroup() ? GroupTag() : Bytes()).add(countAndRecords);
    }
};

std::vector<Kind> Kinds()
{
    using Db = OdDbDatabase;
    // Sizes must be exact, because a record that is too short or too long shifts the reading of
    // everything behind it. The multiline style announces one element after its 26 zero bytes, and
    // that element is what follows its name.
    return {
        {"viewports", &FileImage::viewports, &Db::getViewportTableId, Bytes().zeros(222)},
        {"layers", &FileImage::layers, &Db::getLayerTableId, Bytes().u16(0, 7).u32(0, 1)},
        {"views", &FileImage::views, &Db::getViewTableId, Bytes().zeros(116)},
        {"UCSs", &FileImage::ucss, &Db::getUCSTableId, Bytes().zeros(74)},
        {"applications", &FileImage::regApps, &Db::getRegAppTableId, Bytes().u16(0), Bytes().u16(0)},
        {"dimension styles", &FileImage::dimStyles, &Db::getDimStyleTableId, Bytes().u16(0).u32(1).zeros(262),
         Bytes().text("mm")},
        {"multiline styles", &FileImage::mlineStyles, [](Db& db) { return db.getMLStyleDictionaryId(); },
         Bytes().zeros(26).u16(1).u32(1), Bytes().u16(1, 0).f64(0.5)},
        {"groups", &FileImage::groups, [](Db& db) { return db.getGroupDictionaryId(); }, Bytes(),
         Bytes().u16(2).text("About").u32(1).u64(0x100)},
    };
}

} // namespace

using SectionTest = DrawingTest;

TEST_F(SectionTest, ARecordWithABadNameIsSteppedOver)
{
    const FileImage empty = EmptyFile();
    // The drawing brings names of its own, such as ACAD or Standard, so the expected names start
    // from what an empty file gives.
    const auto plain = Load(empty);
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.title);
        FileImage file = empty;
        // One name is empty and the other is a byte longer than the 255 allowed. "Good" is found
        // only if the reader has consumed both bad records to their last byte.
        kind.Put(file, Counted({kind.Record(""), kind.Record(std::string(256, 'x')), kind.Record("Good")}));
        const auto copy = Load(file);
        std::vector<std::wstring> expected = NamesIn(kind.owner(*plain));
        expected.push_back(L"Good");
        EXPECT_THAT(NamesIn(kind.owner(*copy)), testing::UnorderedElementsAreArray(expected));
        // Taking the messages also empties the list, so this has to come before the next load,
        // which is expected to add just one.
        EXPECT_THAT(host.TakeMessages(), ElementsAre(SteppedOver(), SteppedOver()));

        if (kind.IsGroup()) continue;
        // A leading mark of 0 says that the record has no name text, so `after` follows `before`
        // directly. Groups have no such mark and are done by now.
        kind.Put(file, Counted({Bytes().u32(0).add(kind.before).add(kind.after), kind.Record("Good")}));
        EXPECT_THAT(NamesIn(kind.owner(*Load(file))), testing::UnorderedElementsAreArray(expected));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(SteppedOver()));
    }
}

TEST_F(SectionTest, ARecordThatRunsPastTheEndOfTheFileFailsTheRead)
{
    const FileImage empty = EmptyFile();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.title);
        FileImage file = empty;
        // The cut falls inside the name: past `before` there remain six bytes, or ten for a group.
        // The announced 5000 must exceed all that follows in the file, or the reader would take
        // the bytes of later sections for the name.
        kind.Put(file, Counted({kind.Record(std::string(5000, 'x')).slice(0, kind.before.size() + 10)}));
        ExpectUnreadable(file);
    }
}

TEST_F(SectionTest, ASymbolTableWithVeryManyRecordsIsReadWithAWarning)
{
    FileImage file = EmptyFile();
    file.regApps = Bytes().u32(0x8000);
    // The loop writes 32767 records and the line after it the last one, which makes up the
    // announced 0x8000. The many records named "A" become a single entry, and "Last" shows that
    // the reader went on to the end.
    for (int record = 1; record < 0x8000; ++record) file.regApps.u32(1).u16(0).text("A").u16(0);
    file.regApps.u32(1).u16(0).text("Last").u16(0);
    EXPECT_THAT(NamesIn(Load(file)->getRegAppTableId()), ElementsAre(L"ACAD", L"A", L"Last"));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kTooManyEntries));

    // This count has no records behind it. The warning is still given before the read fails.
    file.regApps = Bytes().u32(0x80000000);
    EXPECT_FALSE(TryLoad(file));
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kTooManyEntries));
}

TEST_F(SectionTest, TheOtherSectionsRefuseACountAbove32767WithoutAMessage)
{
    for (const auto section :
         {&FileImage::viewports, &FileImage::mlineStyles, &FileImage::layouts, &FileImage::groups}) {
        // The patch overwrites the last four bytes, where an empty section has its count. Measured
        // from the end, the place is right for the groups too, whose tag comes first.
        FileImage file = EmptyFile();
        (file.*section).patch((file.*section).size() - 4, Bytes().u32(0x8000));
        EXPECT_FALSE(TryLoad(file));
    }
}

TEST_F(SectionTest, AnAbsentSectionHasNoRecordsAndWhatFollowsItInSequenceIsFound)
{
    FileImage image = EmptyFile();
    // The 32 zero bytes include an element count of 0, so the name ends the record.
    image.mlineStyles = Counted({Bytes().u32(1).zeros(32).text("Wall")});
    Bytes file = image.Assemble();
    // All ones in a slot mean that the section is absent. The slots are patched in the finished
    // bytes, after `Assemble` has put the image together.
    for (const std::size_t slot : {60, 64, 72, 76}) file.patch(slot, Bytes().u32(0xFFFFFFFF));
    const auto copy = Load(file);
    EXPECT_THAT(NamesIn(copy->getViewTableId()), IsEmpty());
    EXPECT_THAT(NamesIn(copy->getMLStyleDictionaryId()), ElementsAre(L"Standard", L"Wall"));
}

TEST_F(SectionTest, ARecordThatTheDrawingRefusesFailsTheRead)
{
    FileImage file = EmptyFile();
    const Bytes ucs = Bytes().u32(1).zeros(74).text("Twice");
    // The second record of the same name is refused, and that fails the whole read, whereas
    // repeated application names are merged into one.
    file.ucss = Counted({ucs, ucs});
    EXPECT_FALSE(TryLoad(file));
}

TEST_F(SectionTest, NewRecordsGetHandlesAboveThoseOfTheFile)
{
    FileImage file = EmptyFile();
    for (const Kind& kind : Kinds()) kind.Put(file, Counted({kind.Record("New")}));
    const auto copy = Load(file);
    // The test takes 0x1000 as the bound for handles of the file. A new record at or below it
    // could share its handle with an object stored there.
    for (const Kind& kind : Kinds()) EXPECT_GT(IdNamed(kind.owner(*copy), L"New").getHandle(), 0x1000U) << kind.title;
}

TEST_F(SectionTest, ANameOf255BytesTravelsAndALongerOneFailsTheSave)
{
    const std::wstring longest(255, L'n');
    // Each call adds a record with a name of 255 bytes, finds it in a copy, and then lengthens the
    // name by one byte, which must fail the save.
    const auto check = [&](const char* title, OdDbObjectId (OdDbDatabase::*table)() const, auto record) {
        SCOPED_TRACE(title);
        record->setName(longest);
        std::invoke(table, *drawing).safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite)->add(record.get());
        EXPECT_THAT(NamesIn(std::invoke(table, *RoundTrip())), Contains(longest));
        record->setName(longest + L"n");
        ExpectSaveFails(eStringTooLong);
        // Without this the overlong name would stay in `drawing` and fail the saves of all later
        // checks.
        record->erase();
    };
    check("layer", &OdDbDatabase::getLayerTableId, OdDbLayerTableRecord::createObject());
    check("linetype", &OdDbDatabase::getLinetypeTableId, OdDbLinetypeTableRecord::createObject());
    check("view", &OdDbDatabase::getViewTableId, OdDbViewTableRecord::createObject());
    check("viewport", &OdDbDatabase::getViewportTableId, OdDbViewportTableRecord::createObject());
    check("UCS", &OdDbDatabase::getUCSTableId, OdDbUCSTableRecord::createObject());
    check("application", &OdDbDatabase::getRegAppTableId, OdDbRegAppTableRecord::createObject());
    check("dimension style", &OdDbDatabase::getDimStyleTableId, OdDbDimStyleTableRecord::createObject());

    const auto layout = drawing->createLayout(longest).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
    EXPECT_THAT(NamesIn(RoundTrip()->getLayoutDictionaryId()), Contains(longest));
    // A character that the code page lacks takes seven bytes.
    layout->setLayoutName(longest.substr(1) + L"\u03A9");
    // The name has only 255 characters, but 254 letters and seven bytes make 261: the limit counts
    // bytes as written.
    ExpectSaveFails(eStringTooLong);
    // With a short name again, the next failure can come only from the group.
    layout->setLayoutName(L"Short");

    AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), longest + L"n");
    ExpectSaveFails(eStringTooLong);
}

TEST_F(SectionTest, MoreRecordsThanTheReaderTakesFailTheSave)
{
    // 32767 groups are the most that a save accepts, the same limit at which the reader stops. The
    // numbers serve as distinct keys.
    for (int group = 0; group < 0x7FFF; ++group)
        AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), std::to_wstring(group));
    EXPECT_TRUE(TrySave(drawing, PathOf()));
    AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"One more");
    ExpectSaveFails(eOutOfRange);
}

TEST_F(SectionTest, ATextAbove65535BytesIsCutAndItsRecordNamed)
{
    const auto linetype = AddRecord<OdDbLinetypeTableRecord>(drawing->getLinetypeTableId(), L"Wordy");
    // Unlike a name, a long comment does not fail the save. It is cut to 65535 bytes, the most
    // that a 16-bit length can express, and the message gives the handle of the linetype.
    linetype->setComments(std::wstring(70000, L'c'));
    const auto copy = LossyRoundTrip();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(linetype->getDbHandle(), eStringTooLong)));
    EXPECT_EQ(Named<OdDbLinetypeTableRecord>(copy->getLinetypeTableId(), L"Wordy")->comments().getLength(), 65535);
}

TEST_F(SectionTest, AnApplicationHasItsFlagsTwiceAndIsResolvedOnlyIfDependent)
{
    // Resolved without being dependent: the flag is set in memory but must be written as 0.
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"Own")->setResolved(true);
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"Erased")->erase();
    const auto dependent = AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"X|App");
    dependent->setDependent(true);
    dependent->setResolved(true);

    const Bytes file = Save();
    EXPECT_EQ(FileImage::Of(file).regApps,
              Counted({Bytes().u32(1).u16(0).text("ACAD").u16(0), Bytes().u32(1).u16(0).text("Own").u16(0),
                       Bytes().u32(1).u16(0x30).text("X|App").u16(0x30)}));
    EXPECT_THAT(NamesIn(Load(file)->getRegAppTableId()), ElementsAre(L"ACAD", L"Own", L"X|App"));

    // A file's mark of resolved on one that depends on nothing is read as the save would write it.
    FileImage marked = FileImage::Of(file);
    marked.regApps =
        Counted({Bytes().u32(1).u16(0x20).text("Own").u16(0x20), Bytes().u32(1).u16(0x30).text("X|App").u16(0x30)});
    const auto copy = Load(marked.Assemble());
    EXPECT_FALSE(Named<OdDbRegAppTableRecord>(copy->getRegAppTableId(), L"Own")->isResolved());
    EXPECT_TRUE(Named<OdDbRegAppTableRecord>(copy->getRegAppTableId(), L"X|App")->isResolved());
}

// The drawing numbers anonymous blocks anew, so like-named ones stay apart and only the name tells which of them a
// reference means.
TEST_F(SectionTest, ANameFindsTheFirstInByteOrderOfThoseThatDifferInCaseAndTheLatestOfEqualOnes)
{
    // "U" sorts before "u" in byte order, so "*U7" wins over "*u7" even when the reference says
    // "*u7". In the last case two blocks are named "*U7", and the later one, at index 2, is found.
    const struct {
        std::vector<std::string> blocks;
        std::string referred;
        // The index in `blocks` of the one that the reference must lead to.
        std::size_t found;
    } cases[] = {
        {{"*u7", "*U7"}, "*u7", 1},
        {{"*U7", "*u7"}, "*u7", 0},
        {{"*U7", "*U7"}, "*U7", 1},
        {{"*u7", "*U7", "*U7"}, "*u7", 2},
    };
    for (const auto& [blocks, referred, found] : cases) {
        SCOPED_TRACE(referred + " among " + testing::PrintToString(blocks));
        FileImage file = FileWith({Bytes().entity(23, 0x200).u32(2).f64(0, 0, 0).text(referred)});
        file.blocks = Bytes().u32(blocks.size());
        // Each block gets one line whose handle is 0x100 plus the index of the block. The handle
        // survives the load and so identifies the block.
        for (std::size_t block = 0; block < blocks.size(); ++block)
            file.blocks.add(Block(blocks[block], Counted({Line(0x100 + block)})));
        const auto copy = Load(file);
        const auto reference = EntityAt<OdDbBlockReference>(copy->getModelSpaceId());
        EXPECT_EQ(EntityAt<OdDbEntity>(reference->blockTableRecord())->getDbHandle(), OdDbHandle(0x100 + found));
    }
}
