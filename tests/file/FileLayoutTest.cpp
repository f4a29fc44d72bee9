// The file as a whole: its header, its versions, the order of its sections, and what the user sees meanwhile.
// A line in a file is found only by a reader that gets past all the tables.
#include "support/DrawingTest.h"

#include <database/OdDbObjects.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileLayoutTest : public DrawingTest {
protected:
    OdDbDatabasePtr Open(const QString& path) { return YDFIO_READYDFFILE(path.utf16(), versionRead); }
};

// A list of count items filled with zeros. Zero lengths inside an item mean that nothing follows
// it, so it takes just itemSize bytes.
Bytes Repeated(std::size_t count, std::size_t itemSize)
{
    return Bytes().u32(count).zeros(count * itemSize);
}

} // namespace

TEST_F(FileLayoutTest, TheHeaderNamesTheVersionAndTheKindOfFile)
{
    // The last extension decides the kind, whatever its case: a.ydf.yrd gets VOMB, but yrd without
    // a dot does not. Versions 9, 11 and 14 are written as requested; 0, 10 and 12 become 14.
    const struct {
        int requested;
        const char* name;
        int written;
        const char* tag;
    } cases[] = {
        {9, "a.ydf", 9, "VOMA 2000"},       {9, "a.YRD", 9, "VOMB 2000"},   {11, "a.yrd.ydf", 11, "VOMC 2002"},
        {11, "a.ydf.yrd", 11, "VOMB 2002"}, {14, "yrd", 14, "VOMC 2007"},   {14, "a.yRd", 14, "VOMB 2007"},
        {0, "a.ydf", 14, "VOMC 2007"},      {10, "a.ydf", 14, "VOMC 2007"}, {12, "ä図.ydf", 14, "VOMC 2007"},
    };
    drawing->setVariable("INSBASE", OdGePoint3d{1.5, -2, 3});
    for (const auto& [requested, name, written, tag] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(TrySave(drawing, PathOf(name), requested));
        // A zero byte, the version, 9 bytes of tag and 5 zeros make 16 bytes; the three doubles of
        // INSBASE bring the header to 40, where the offsets begin.
        EXPECT_EQ(ContentsOf(PathOf(name)).slice(0, 40), Bytes().u8(0, written).raw(tag).zeros(5).f64(1.5, -2, 3));
        EXPECT_TRUE(Open(PathOf(name)));
        EXPECT_EQ(versionRead, written);
    }
}

TEST_F(FileLayoutTest, EachOffsetPointsJustPastTheMarkerOfItsSection)
{
    const std::pair<int, const char*> sections[] = {
        {40, "#ZV_VariA"}, {44, "#ZV_VporT"}, {48, "#ZV_LtypE"}, {52, "#ZV_LayeR"},
        {56, "#ZV_StylE"}, {60, "#ZV_VievT"}, {64, "#ZV_Ucs_T"}, {72, "#ZV_AppiD"},
        {76, "#ZV_DimsT"}, {80, "#ZV_BlocK"}, {84, "#ZV_EntI#"},
    };
    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        OdUInt32 previous = 0;
        for (const auto& [slot, marker] : sections) {
            const auto offset = file.at<OdUInt32>(slot);
            EXPECT_EQ(file.slice(offset - 9, 9).str(), marker);
            // exchange hands back the offset of the section before, so the sections must lie in
            // the order of their slots.
            EXPECT_GT(offset, std::exchange(previous, offset));
        }
        // Slot 68 points to no section and holds all ones. The groups are not among the slots:
        // they close the file with a tag of 15 bytes and a count of 4.
        EXPECT_EQ(file.at<OdUInt32>(68), 0xFFFFFFFF);
        EXPECT_EQ(file.slice(file.size() - 19), GroupTag().u32(0));
    }
}

TEST_F(FileLayoutTest, AFileOfManyBuffersComesBackWhole)
{
    constexpr int kLines = 12000;
    // The x of each end point is its index, so lines that are lost, doubled or out of order show
    // up.
    for (int index = 0; index < kLines; ++index) Add<OdDbLine>()->setEndPoint({1.0 * index, 1, 2});
    const auto copy = RoundTrip();
    const OdDbObjectIdArray lines = EntitiesOf(copy->getModelSpaceId());
    ASSERT_EQ(lines.size(), kLines);
    for (int index = 0; index < kLines; ++index)
        ASSERT_EQ(lines[index].safeOpenObject<OdDbLine>()->endPoint(), (OdGePoint3d{1.0 * index, 1, 2}));
}

TEST_F(FileLayoutTest, AnUnknownVersionIsRefused)
{
    Bytes file = Save();
    // The byte is taken as signed: -1 is stored as 0xFF and must come back as -1. 10 is refused
    // here, although a save accepts it as a request and writes 14.
    for (const int version : {10, 15, 127, -128, -1}) {
        EXPECT_FALSE(TryLoad(file.patch(1, Bytes().u8(version))));
        EXPECT_EQ(versionRead, version);
        EXPECT_THAT(host.TakeMessages(), ElementsAre("Invalid file revision."));
    }
}

TEST_F(FileLayoutTest, WhatIsNoFileCannotBeRead)
{
    for (const QString& path : {QString(), PathOf("missing.ydf"), PathOf(".")}) {
        versionRead = CVdFileData::kVersion9;
        EXPECT_FALSE(Open(path));
        EXPECT_EQ(versionRead, 0);
        EXPECT_THAT(host.TakeMessages(), ElementsAre(kCannotRead));
    }
}

TEST_F(FileLayoutTest, APipeIsNotWaitedFor)
{
    // Opening a pipe waits for a writer, and reading it for data: either would keep the host for ever.
    const QString path = PathOf("pipe");
    ASSERT_EQ(mkfifo(qPrintable(path), 0600), 0);
    // The read runs on its own thread so that the test can give up after three seconds. The
    // future's destructor waits for that thread, so a stuck read has to be released; opening and
    // closing a writer does that by ending the pipe's data.
    auto read = std::async(std::launch::async, [&] { return Open(path); });
    if (read.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) {
        ADD_FAILURE() << "The read waits on the pipe";
        // A writer that comes and goes lets it end.
        close(open(qPrintable(path), O_WRONLY));
    }
    EXPECT_FALSE(read.get());
    EXPECT_THAT(host.TakeMessages(), ElementsAre(kCannotRead));
}

TEST_F(FileLayoutTest, GroupsAreReadFromVersion3)
{
    for (const int version : {0, 2, 3}) {
        FileImage file = FileWith({Line(0x100)}, version);
        file.groups = {};
        // The group is added to the entities, so its bytes are in the file at each version. Below
        // 3 the reader leaves them alone and still succeeds.
        file.entities.add(GroupTag()).u32(1).text("Pair").u16(2).text("").u32(1).u64(0x100);
        const auto copy = Load(file);
        EXPECT_EQ(IdNamed(copy->getGroupDictionaryId(), L"Pair").isNull(), version < 3);
    }
}

TEST_F(FileLayoutTest, TheMeterOfASaveFollowsTheSections)
{
    Save();
    EXPECT_EQ(host.task, "Save Drawing");
    EXPECT_THAT(host.positions, ElementsAre(3, 6, 8, 10, 15, 19, 22, 24, 26, 28, 30, 32, 35));
}

TEST_F(FileLayoutTest, TheMeterOfAReadFollowsTheSectionsThatTheVersionHas)
{
    Load(FileWith({Line(0x100)}, 7));
    EXPECT_EQ(host.task, "Reading YDF file...");
    EXPECT_THAT(host.positions, ElementsAre(5, 10, 12, 15, 20, 22, 24, 26, 28, 30, 32, 35, 65, 90, 92, 100));

    // Version 6 goes without the positions 30 and 32, and version 2 also without 90. The task
    // follows the extension in any case of letters.
    EXPECT_TRUE(TryLoad(FileWith({Line(0x100)}, 6).Assemble(), "drawing.Yrd"));
    EXPECT_EQ(host.task, "Reading YRD file...");
    EXPECT_THAT(host.positions, ElementsAre(5, 10, 12, 15, 20, 22, 24, 26, 28, 35, 65, 90, 92, 100));

    Load(FileWith({Line(0x100)}, 2));
    EXPECT_THAT(host.positions, ElementsAre(5, 10, 12, 15, 20, 22, 24, 26, 28, 35, 65, 92, 100));
}

TEST_F(FileLayoutTest, TextsAreTranslatedButForTheErrorOfAWholeCall)
{
    struct Translator : QTranslator {
        QString translate(const char* context, const char* text, const char* /*hint*/, int /*n*/) const override
        {
            return QString(context) + '/' + text;
        }
    } translator;
    // The order of these locals matters: the application refers to argumentCount and to the
    // installed translator while it lives, so both are declared before it and outlive it.
    int argumentCount = 0;
    const QCoreApplication application(argumentCount, nullptr);
    QCoreApplication::installTranslator(&translator);

    EXPECT_FALSE(TryLoad(Bytes()));
    EXPECT_EQ(host.task, "CVdYDFIO/Reading YDF file...");
    EXPECT_FALSE(TrySave(drawing, {}));
    EXPECT_THAT(host.TakeMessages(), ElementsAre("CVdYDFIO/Cannot read file.",
                                                 "Error writing file:!\n Error code is 70: Cannot open the file\n"));
}

TEST_F(FileLayoutTest, TheReservedListsAreWrittenEmpty)
{
    // With these entries gone, the last "Standard" in the part checked below is the dimension
    // style's. A multiline style of that name would come after it, and rfind would stop there
    // instead.
    for (const OdDbObjectId id : {drawing->getMLStyleDictionaryId(), drawing->getLayoutDictionaryId()}) {
        const auto dictionary = id.safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
        for (const wchar_t* name : {L"Standard", L"Model", L"Sheet1", L"Sheet2"}) {
            if (dictionary->has(name)) dictionary->remove(dictionary->getAt(name));
        }
    }
    // After the last text of the dimension style: no multiline styles and two lists, no layouts and five lists.
    const Bytes sections = FileImage::Of(Save()).dimStyles;
    EXPECT_EQ(sections.slice(sections.str().rfind("Standard")), Bytes("Standard").u32(0, 0, 0).u32(0, 0, 0, 0, 0, 0));
}

TEST_F(FileLayoutTest, FilledReservedListsAreSteppedOver)
{
    // A reader that loses its place meets these bytes as a count that is far too large.
    const auto filler = [](std::size_t size) { return Bytes(std::string(size, '\xEE')); };
    const Bytes none = Bytes().u64(0);
    const std::string text = filler(5).str();
    for (const int version : {7, 14}) {
        FileImage file = FileWith({Line(0x100)}, version);
        // A 56-byte item tells by two 32-bit fields at 12 whether texts follow: 0 and 0 for none,
        // 0 and 1 for one. A 32-byte item has 8-byte fields at 2, 10 and 18, and a zero field
        // takes its text away, so the three items have 3, 2 and 1 texts.
        file.listsAfterMLineStyles =
            Counted({filler(56).patch(12, none), filler(56).patch(12, Bytes().u32(0, 1)).text(text)})
                .add(
                    Counted({filler(32).text(text).text("").text(text), filler(32).patch(2, none).text(text).text(text),
                             filler(32).patch(10, none).patch(18, none).text(text)}));
        // The items of these five lists are 2 bytes, 2 bytes, a length with its bytes, the same
        // again, and 20 bytes that hold such a length at 4. After a length of 0 no bytes follow.
        file.listsAfterLayouts =
            Counted({filler(2), filler(2), filler(2)})
                .add(Counted({filler(2)}))
                .add(Counted({Bytes().u32(5).raw(text), Bytes().u32(0)}))
                .add(Counted({Bytes().u32(5).raw(text)}))
                .add(Counted({filler(20).patch(4, Bytes().u32(5)).raw(text), filler(20).patch(4, Bytes().u32(0))}));
        const auto copy = Load(file);
        EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1);
    }
}

TEST_F(FileLayoutTest, AReservedListHoldsAtMost32767ItemsButForTheLast)
{
    // Two lists follow the multiline styles and five the layouts. One at a time is filled while
    // the others stay empty: 32767 items load and 32768 fail, except in the last list, index 6,
    // which takes both.
    constexpr std::size_t kItemSizes[] = {56, 32, 2, 2, 4, 4, 20};
    FileImage file = FileWith({Line(0x100)});
    for (std::size_t full = 0; full < 7; ++full) {
        for (const std::size_t count : {0x7FFF, 0x8000}) {
            file.listsAfterMLineStyles = file.listsAfterLayouts = {};
            for (std::size_t list = 0; list < 7; ++list) {
                (list < 2 ? file.listsAfterMLineStyles : file.listsAfterLayouts)
                    .add(Repeated(list == full ? count : 0, kItemSizes[list]));
            }
            EXPECT_EQ(static_cast<bool>(TryLoad(file)), count == 0x7FFF || full == 6) << full << ' ' << count;
        }
    }
}

TEST_F(FileLayoutTest, TheListsMayEndWithTheFifthWhenTheBlocksFollowAtOnce)
{
    // The last four bytes of the blocks' marker stand where the count of the fifth list would.
    FileImage image = FileWith({Line(0x100)});
    image.listsAfterLayouts = Bytes().u32(0, 0);
    Bytes file = image.Assemble();
    const auto blocks = file.at<OdUInt32>(80);
    // Here the fifth count is read from the first letters of the marker, and the blocks begin 5
    // bytes after it, not at once.
    EXPECT_FALSE(TryLoad(file));

    // Moves the start of the blocks back by 5. The 4 bytes before it now hold 0x8000, one more
    // than a list may have, but since the blocks begin right behind them the reader takes this as
    // the end of the lists. The blocks then begin with the zero.
    file.patch(blocks - 9, Bytes().u32(0x8000, 0)).patch(80, Bytes().u32(blocks - 5));
    const auto copy = Load(file);
    EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1);
}

TEST_F(FileLayoutTest, AReservedItemThatRunsPastTheEndIsRefused)
{
    FileImage file = FileWith({Line(0x100)});
    // The cases are a length far beyond the end, a length of -4 that would step back onto itself,
    // a length of -20 that would return to the start of its 20-byte item, and a count of
    // 0xFFFFFFFF in the last list, which the limit of 32767 does not stop.
    for (const Bytes& lists : {Bytes().u32(0, 0, 1, 0x7FFFFFFF), Bytes().u32(0, 0, 0, 1, -4),
                               Bytes().u32(0, 0, 0, 0, 1, 0, -20, 0, 0, 0), Bytes().u32(0, 0, 0, 0, 0xFFFFFFFF)}) {
        file.listsAfterLayouts = lists;
        ExpectUnreadable(file);
    }
}

TEST_F(FileLayoutTest, ADrawingThatWasReadHasTheStandardObjectsButNoSpareLayout)
{
    const auto bare = Load(EmptyFile());
    for (const wchar_t* name : {L"ACAD_COLOR", L"ACAD_MATERIAL", L"AcDbVariableDictionary"})
        EXPECT_EQ(Named<OdDbDictionary>(bare->getNamedObjectsDictionaryId(), name)->numEntries(), 0);
    EXPECT_TRUE(IdNamed(bare->getLayoutDictionaryId(), L"Sheet2").isNull());
    EXPECT_EQ(bare->getLayerZeroId().safeOpenObject<OdDbLayerTableRecord>()->plotStyleName(), L"Normal");

    const auto copy = RoundTrip();
    EXPECT_FALSE(IdNamed(copy->getLayoutDictionaryId(), L"Sheet2").isNull());
    EXPECT_EQ(copy->getLayerZeroId().safeOpenObject<OdDbLayerTableRecord>()->plotStyleName(), L"Normal");
}

TEST_F(FileLayoutTest, AFileThatIsCutAnywhereIsRefusedUnlessOnlyItsGroupsAreMissing)
{
    // A view, a UCS, a block with an entity, extended data and a group are added so that cuts fall
    // inside these records too.
    AddRecord<OdDbViewTableRecord>(drawing->getViewTableId(), L"V");
    AddRecord<OdDbUCSTableRecord>(drawing->getUCSTableId(), L"U");
    AddEntity<OdDbPoint>(AddBlock(*drawing, L"B"));
    const auto line = Add<OdDbLine>();
    line->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1000, L"x"}}));
    AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"G")->append(line->objectId());
    // The file is read once for each of its bytes, so it does without what only repeats a kind of record.
    drawing->DeleteLayout(QString("Sheet2"));
    for (const wchar_t* name : {L"ACAD_COLOR", L"ACAD_MATERIAL", L"AcDbVariableDictionary"})
        drawing->getNamedDictionaryId(name, false).safeOpenObject(OdDb::kForWrite)->erase();
    FileImage image = FileImage::Of(Save());
    image.information = {};
    image.variables = image.variables.slice(0, HandleSeedOffset(image.variables) + 8);
    const Bytes file = image.Assemble();
    const std::size_t groups = file.str().rfind("GroupDic");
    ASSERT_TRUE(TryLoad(file));

    // Counts down from one byte less than the whole file to 0. Each pass shortens the file left by
    // the pass before, so it need not be written anew.
    for (std::size_t size = file.size(); size-- > 0;) {
        ASSERT_TRUE(QFile::resize(PathOf(), static_cast<qint64>(size)));
        const OdDbDatabasePtr copy = Open(PathOf());
        ASSERT_FALSE(host.isMeterRunning) << size;
        // Seven letters make the tag.
        if (size >= groups && size < groups + 7) {
            // With 0 to 6 letters of the tag left, the groups count as absent and the rest of the
            // drawing is kept. From the seventh letter on they have begun, and a cut inside them
            // is an error.
            ASSERT_TRUE(copy) << size;
            EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 1);
            EXPECT_TRUE(IdNamed(copy->getGroupDictionaryId(), L"G").isNull());
        } else {
            ASSERT_FALSE(copy) << size;
            ASSERT_THAT(host.TakeMessages(), ElementsAre(kCannotRead)) << size;
        }
    }
}
