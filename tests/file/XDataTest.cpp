/*
 * Checks how extended data, the lists of coded values that applications hang on an entity, travel
 * between a drawing and the bytes of its file. Expected bytes are built by hand, item by item, and
 * compared with what a save writes, and hand-made files are loaded to see what the reader makes of
 * them. ExpectStored covers both directions, setting the data on the fixture's line, saving,
 * comparing and loading again, while FileWithXData starts at the bytes and so reaches input that
 * the writer would not produce. The tests share the fixture's drawing, its line and the messages
 * collected by the host.
 */
#include "support/DrawingTest.h"

#include <WinApi.h>

namespace {

Bytes Item(int code, std::string_view text)
{
    return Bytes().u16(code).text(text);
}

// The flag 0x80 goes with the list, which stands between the handle and the body. The six zeros
// are both end points of a line that was never given any, so ExpectStored matches only while the
// fixture's line keeps its default position.
Bytes LineWith(OdUInt64 handle, const Bytes& list)
{
    return Bytes().u16(2, 0x80).u64(handle).add(list).f64(0, 0, 0, 0, 0, 0);
}

OdTypedValues XDataOf(const OdDbDatabasePtr& drawing)
{
    return OdResBuf::valuesOf(EntityAt<OdDbLine>(drawing->getModelSpaceId())->xData());
}

// Gives every integer one 64-bit type, though the file holds 16 bits under 1070 and 32 bits under
// 1071. Expected and read values can then be compared directly.
OdTypedValue Integer(int code, OdInt64 value)
{
    return {code, value};
}

class XDataTest : public DrawingTest {
protected:
    // Saves the line with the values, compares their list in the file, and gives the drawing that is read from it.
    OdDbDatabasePtr ExpectStored(const OdTypedValues& values, const Bytes& list, int version = 14)
    {
        // The data replace what an earlier call left under the same application, so a test may
        // call this in a loop over versions or cases.
        line->setXData(OdResBuf::newChain(values));
        const Bytes file = Save(version);
        const Bytes record = LineWith(line->getDbHandle(), list);
        // Takes as many bytes as the expected record has. A list with an item too many still shows
        // up, because its count differs and the coordinates behind it shift. This has to be
        // EXPECT, since the ASSERT macros return without a value and do not compile in a function
        // that returns one.
        EXPECT_EQ(FirstRecords(file, record.size()), record);
        return Load(file);
    }

    FileImage FileWithXData(const Bytes& list, int version = 14) { return FileWith({LineWith(0x100, list)}, version); }

    // Initialized after the base class, so the drawing already exists, and before the test body,
    // so the line comes ahead of anything a test adds. When a test assigns another drawing, this
    // pointer stays with the object of the former one.
    OdSmartPtr<OdDbLine> line = Add<OdDbLine>();
};

} // namespace

TEST_F(XDataTest, EachKindOfItemHasItsOwnForm)
{
    // Added after the line, whose record must stay the first in the file for ExpectStored to find
    // it.
    const OdDbHandle other = Add<OdDbPoint>()->getDbHandle();
    const OdTypedValues values{
        {1001, L"App"},
        {1000, L"caf\u00E9"},
        {1000, L""},
        {1002, L"{"},
        {1003, L"Walls"},
        {1004, OdBinaryData{1, 0, 255}},
        {1005, other},
        {1010, OdGePoint3d{1, 2, 3}},
        {1013, OdGePoint3d{4, 5, 6}},
        {1040, 1.5},
        {1042, 2.5},
        Integer(1070, -5),
        Integer(1071, -70000),
    };
    // Texts and handles are stored as text, a chunk as a 16-bit length and its bytes, points as
    // three doubles. Negative integers are cut to their width: -5 becomes FFFB in 16 bits and
    // -70000 becomes FFFEEE90 in 32.
    const Bytes list =
        Counted({Item(1001, "App"), Item(1000, "caf\xE9"), Item(1000, ""), Item(1002, "{"), Item(1003, "Walls"),
                 Bytes().u16(1004, 3).u8(1, 0, 255), Item(1005, other.ascii().toAnsi()), Bytes().u16(1010).f64(1, 2, 3),
                 Bytes().u16(1013).f64(4, 5, 6), Bytes().u16(1040).f64(1.5), Bytes().u16(1042).f64(2.5),
                 Bytes().u16(1070, -5), Bytes().u16(1071).u32(-70000)});
    for (const int version : kWrittenVersions) EXPECT_EQ(XDataOf(ExpectStored(values, list, version)), values);
    // These files list the line but not the point, so its handle comes back as a number without an
    // object behind it.
    for (const int version : {1, 8, 13}) EXPECT_EQ(XDataOf(Load(FileWithXData(list, version))), values);
}

TEST_F(XDataTest, ApplicationsAreStoredInByteOrderAndWithoutWhatHasNoValue)
{
    // By bytes, B (0x42) comes before a (0x61), while an order that ignores case would give a
    // first. The item 1006 is left out of the file and out of the count, but the chunk of no bytes
    // is written with the length 0.
    const auto copy = ExpectStored(
        {{1001, L"a"}, Integer(1070, 1), {1006, L"?"}, {1004, OdBinaryData()}, {1001, L"B"}, Integer(1070, 2)},
        Counted({Item(1001, "B"), Bytes().u16(1070, 2), Item(1001, "a"), Bytes().u16(1070, 1), Bytes().u16(1004, 0)}));
    // A chunk of no bytes is a value, and applications that read their items by position count it.
    EXPECT_EQ(XDataOf(copy),
              (OdTypedValues{{1001, L"B"}, Integer(1070, 2), {1001, L"a"}, Integer(1070, 1), {1004, OdBinaryData()}}));
}

TEST_F(XDataTest, TheLastListOfAnApplicationCountsUnderItsRegisteredName)
{
    // The text before the first 1001 belongs to no application and is dropped. The list under
    // "acad" replaces the one under "ACAD", and the bare codes -5 and -1 are passed over. "GONE"
    // has no items, so it removes what "Gone" held. The 300 letters under "New" are cut to 255.
    const auto copy = Load(FileWithXData(
        Counted({Item(1000, "of no one"), Item(1001, "ACAD"), Item(1000, "first"), Item(1001, "Gone"), Item(1000, "x"),
                 Item(1001, "acad"), Bytes().u16(-5), Item(1000, "last"), Bytes().u16(-1), Item(1001, "GONE"),
                 Item(1001, "New"), Item(1000, std::string(300, 'x'))})));
    EXPECT_EQ(XDataOf(copy),
              (OdTypedValues{{1001, L"New"}, {1000, std::wstring(255, L'x')}, {1001, L"ACAD"}, {1000, L"last"}}));
    // Reading data of an application that the drawing does not know registers it.
    EXPECT_FALSE(IdNamed(copy->getRegAppTableId(), L"New").isNull());
}

// The drawing takes a record of the file for the application that it holds under another spelling, and the next save
// writes the drawing's spelling: data under the file's would move to another name on every trip.
TEST_F(XDataTest, DataStandUnderTheSpellingOfTheDrawingsApplication)
{
    const auto application = [](const char* name) { return Bytes().u32(1).u16(0).text(name).u16(0); };
    // The match ignores case. In the first case the drawing's own ACAD wins over the file's record
    // "ACaD"; in the second the first record, "App", wins over "APP", and the data stored under
    // "app" follow it.
    const struct {
        Bytes applications;
        const char* stored;
        const wchar_t* kept;
    } cases[] = {
        {Counted({application("ACaD")}), "ACAD", L"ACAD"},
        {Counted({application("App"), application("APP")}), "app", L"App"},
    };
    for (const auto& [applications, stored, kept] : cases) {
        SCOPED_TRACE(stored);
        FileImage file = FileWithXData(Counted({Item(1001, stored), Item(1000, "corner")}));
        file.regApps = applications;
        // RoundTrip works on the fixture's drawing, so the one just read has to take its place
        // before it can be saved again.
        drawing = Load(file);
        EXPECT_EQ(XDataOf(drawing), (OdTypedValues{{1001, kept}, {1000, L"corner"}}));
        for (const int version : kWrittenVersions) RoundTrip(version);
    }
}

TEST_F(XDataTest, ATextAbove255BytesIsCutBetweenCharactersWhenSavedAndReported)
{
    // The reader keeps no more of a text, so the writer cuts it where the user is told.
    ASSERT_TRUE(SetACP(932));
    // With 253 letters, the two bytes of the last character end exactly at 255 and everything
    // stays. With 254 they would end at 256, and since half a character cannot be kept, the whole
    // character goes and 254 bytes remain.
    const std::wstring start(253, L'x');
    const struct {
        std::wstring text, kept;
        std::string stored;
        bool isCut;
    } cases[] = {
        {start + L"\u3042", start + L"\u3042", std::string(253, 'x') + "\x82\xA0", false},
        {start + L"x\u3042", start + L"x", std::string(254, 'x'), true},
    };
    for (const auto& [text, kept, stored, isCut] : cases) {
        const auto copy =
            ExpectStored({{1001, L"App"}, {1000, text}}, Counted({Item(1001, "App"), Item(1000, stored)}));
        EXPECT_EQ(XDataOf(copy), (OdTypedValues{{1001, L"App"}, {1000, kept}}));
        const std::vector<std::string> reports{ObjectError(line->getDbHandle(), eStringTooLong)};
        // The expected list is empty for the text that fits, so a needless report fails the test
        // as much as a lost one.
        EXPECT_EQ(host.TakeMessages(), isCut ? reports : std::vector<std::string>());
    }
}

TEST_F(XDataTest, AChunkMayFillItsLengthButNotExceedIt)
{
    // The length of a chunk has 16 bits, so 65535 is the largest that fits. At 65536 those bits
    // would all be zero and the bytes behind them would be read as items, which is why the save
    // has to fail instead.
    const OdTypedValues longest{{1001, L"App"}, {1004, OdBinaryData(65535, 7)}};
    line->setXData(OdResBuf::newChain(longest));
    EXPECT_TRUE(XDataOf(RoundTrip()) == longest);

    line->setXData(OdResBuf::newChain({{1001, L"App"}, {1004, OdBinaryData(65536, 7)}}));
    ExpectSaveFails(eOutOfRange);
}

TEST_F(XDataTest, AnArrowBlockOfADimensionOverrideTravelsByName)
{
    const OdDbHandle arrow = AddBlock(*drawing, L"Arrow").getHandle();
    const auto overrides = [](int variable, OdDbHandle block) {
        return OdTypedValues{{1001, L"ACAD"},         {1000, L"DSTYLE"}, {1002, L"{"},
                             Integer(1070, variable), {1005, block},     {1002, L"}"}};
    };
    // The lowest and highest codes of two ranges. Their neighbours 4, 9, 340 and 345 are tested
    // below as codes whose handle is written as it is.
    for (const int variable : {5, 8, 341, 344}) {
        const auto copy = ExpectStored(overrides(variable, arrow),
                                       Counted({Item(1001, "ACAD"), Item(1000, "DSTYLE"), Item(1002, "{"),
                                                Bytes().u16(1070, variable), Item(1000, "ARROW"), Item(1002, "}")}));
        // The block is looked up in the copy because the file carries its name, not its handle, so
        // the number may differ there.
        EXPECT_EQ(XDataOf(copy), overrides(variable, IdNamed(copy->getBlockTableId(), L"Arrow").getHandle()));
    }
}

// A save tells the overrides by the name under which the drawing holds the data, and so must the read: an arrow's
// name read as a text would turn into its block only on the next trip.
TEST_F(XDataTest, AnOverrideUnderAnotherSpellingOfTheApplicationIsReadAsTheDrawingsOwn)
{
    const auto overrides = [](OdDbHandle block) {
        return OdTypedValues{{1001, L"ACAD"},    {1000, L"DSTYLE"}, {1002, L"{"},
                             Integer(1070, 342), {1005, block},     {1002, L"}"}};
    };
    line->setXData(OdResBuf::newChain(overrides(AddBlock(*drawing, L"Arrow").getHandle())));
    Bytes file = Save();
    // Searching for both items together finds the override's "ACAD" and not another one in the
    // file. The replacement has the same length, so the patch moves nothing behind it.
    const Bytes stored = Item(1001, "ACAD").add(Item(1000, "DSTYLE"));
    ASSERT_TRUE(file.contains(stored));
    file.patch(file.str().find(stored.str()), Item(1001, "acad"));

    drawing = Load(file);
    EXPECT_EQ(XDataOf(drawing), overrides(IdNamed(drawing->getBlockTableId(), L"Arrow").getHandle()));
    for (const int version : kWrittenVersions) RoundTrip(version);
}

TEST_F(XDataTest, AnywhereElseAHandleStaysAHandle)
{
    // Each row breaks the pattern of an arrow override in one place: the code lies just outside
    // its range, the brace closes instead of opening, or the tag or the application is in small
    // letters. The comparison of tag and application is therefore exact when saving.
    const struct {
        const char *application, *tag, *brace;
        int variable;
    } cases[] = {
        {"ACAD", "DSTYLE", "{", 4},   {"ACAD", "DSTYLE", "{", 9},   {"ACAD", "DSTYLE", "{", 340},
        {"ACAD", "DSTYLE", "{", 345}, {"ACAD", "DSTYLE", "}", 342}, {"ACAD", "dstyle", "{", 342},
        {"acad", "DSTYLE", "{", 342},
    };
    for (const auto& [application, tag, brace, variable] : cases) {
        ExpectStored({{1001, OdString(application)},
                      {1000, OdString(tag)},
                      {1002, OdString(brace)},
                      Integer(1070, variable),
                      {1005, line->getDbHandle()}},
                     Counted({Item(1001, application), Item(1000, tag), Item(1002, brace), Bytes().u16(1070, variable),
                              Item(1005, line->getDbHandle().ascii().toAnsi())}));
    }
}

TEST_F(XDataTest, AnOverrideWhoseBlockIsMissingGoesAsAWhole)
{
    // The codes 342 and 343 go together with their values. If the values alone were dropped, 342
    // would be followed by 343 and the pairs of code and value would no longer line up. The code 3
    // is no arrow, so its text stays without a block of that name.
    const auto copy = Load(FileWithXData(Counted(
        {Item(1001, "ACAD"), Item(1000, "DSTYLE"), Item(1002, "{"), Bytes().u16(1070, 342), Item(1000, "Missing"),
         Bytes().u16(1070, 343), Item(1000, ""), Bytes().u16(1070, 3), Item(1000, "mm"), Item(1002, "}")})));
    EXPECT_EQ(XDataOf(copy),
              (OdTypedValues{
                  {1001, L"ACAD"}, {1000, L"DSTYLE"}, {1002, L"{"}, Integer(1070, 3), {1000, L"mm"}, {1002, L"}"}}));
}

TEST_F(XDataTest, OnlyTheItemRightAfterTheCodeOfAnArrowStandsForItsBlock)
{
    AddBlock(*drawing, L"Arrow");
    const OdDbHandle other = Add<OdDbPoint>()->getDbHandle();
    const std::string hex = other.ascii().toAnsi();
    // The real number uses up the place after 342. The handle behind it therefore stays a handle,
    // and the text "Arrow" stays a text although a block of that name exists.
    const OdTypedValues apart{{1001, L"ACAD"}, {1000, L"DSTYLE"}, {1002, L"{"},     Integer(1070, 342),
                              {1040, 1.5},     {1005, other},     {1000, L"Arrow"}, {1002, L"}"}};
    EXPECT_EQ(XDataOf(ExpectStored(
                  apart, Counted({Item(1001, "ACAD"), Item(1000, "DSTYLE"), Item(1002, "{"), Bytes().u16(1070, 342),
                                  Bytes().u16(1040).f64(1.5), Item(1005, hex), Item(1000, "Arrow"), Item(1002, "}")}))),
              apart);

    // An override that is not one, and another application after it.
    const auto copy =
        ExpectStored({{1001, L"ACAD"},
                      {1000, L"DSTYLE"},
                      {1002, L"{"},
                      Integer(1070, 342),
                      {1000, L"x"},
                      {1002, L"}"},
                      {1001, L"App"},
                      {1005, other}},
                     Counted({Item(1001, "ACAD"), Item(1000, "DSTYLE"), Item(1002, "{"), Bytes().u16(1070, 342),
                              Item(1000, "x"), Item(1002, "}"), Item(1001, "App"), Item(1005, hex)}));
    // Looks at App alone: a code 342 in the data of ACAD must not reach into the next application
    // and change its handle.
    EXPECT_EQ(OdResBuf::valuesOf(EntityAt<OdDbLine>(copy->getModelSpaceId())->xData(L"App")),
              (OdTypedValues{{1001, L"App"}, {1005, other}}));
}

TEST_F(XDataTest, TheHandleOfANamedRecordIsWrittenAsAllOnesAndADeadOneAsZero)
{
    // The layer exists but is a named record, and 0x999 belongs to no object. The two are told
    // apart in the file, as sixteen digits F and as 0.
    ExpectStored({{1001, L"App"}, {1005, drawing->getLayerZeroId().getHandle()}, {1005, OdDbHandle(0x999)}},
                 Counted({Item(1001, "App"), Item(1005, "FFFFFFFFFFFFFFFF"), Item(1005, "0")}));
}

TEST_F(XDataTest, AHandleIsReadAsAKeyOrAsANumberThatFollowsItsObject)
{
    // A key gives the handle of the record it names, or null if there is none. Hexadecimal digits
    // may be of either case and need no object, as aBc shows, while 200 digits overflow 64 bits
    // and give null. The line's own handle 1 is taken in the new drawing, so the line becomes 1001
    // and the item that refers to it follows.
    FileImage file = FileWith({LineWith(
        1, Counted({Item(1001, "App"), Item(1005, "layer:0"), Item(1005, "BLOCK_RECORD:Missing"), Item(1005, "0"),
                    Item(1005, "aBc"), Item(1005, std::string(200, 'F')), Item(1005, "1")}))});
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle 1 had to be reset to 1001")));
    EXPECT_EQ(XDataOf(copy), (OdTypedValues{{1001, L"App"},
                                            {1005, copy->getLayerZeroId().getHandle()},
                                            {1005, OdDbHandle()},
                                            {1005, OdDbHandle()},
                                            {1005, OdDbHandle(0xABC)},
                                            {1005, OdDbHandle()},
                                            {1005, OdDbHandle(0x1001)}}));
}

TEST_F(XDataTest, WhatTheDrawingCannotTakeCostsThatApplicationAndThoseAfterIt)
{
    // A text and a chunk share one form, a 16-bit length and the bytes, so Item can build the
    // chunk.
    const Bytes chunk = Item(1004, std::string(65535, 'x'));
    const auto between = [](int count, const Bytes& items) {
        const Bytes value = Bytes().u16(1070, 1);
        // The count is written by hand because the items arrive already joined. The 5 stands for
        // the name and value of A, the name of B, and the name and value of C.
        return Bytes()
            .u32(count + 5)
            .add(Item(1001, "A"))
            .add(value)
            .add(Item(1001, "B"))
            .add(items)
            .add(Item(1001, "C").add(value));
    };
    const OdTypedValues first{{1001, L"A"}, Integer(1070, 1)};
    EXPECT_EQ(XDataOf(Load(FileWithXData(between(1, Item(1005, ""))))), first);
    // Four chunks hold 262140 bytes, which exceeds what one object may carry. C is lost with B
    // although its own data are in order, and A stays because it was complete before.
    EXPECT_EQ(XDataOf(Load(FileWithXData(between(4, Bytes(chunk).add(chunk).add(chunk).add(chunk))))), first);
    // Taken after both loads, so the single message also shows that the bad handle was dropped
    // without one.
    EXPECT_THAT(host.TakeMessages(),
                ElementsAre("DWGDirect:Error exporting file.\n Object exceeded Max XData Size.\n "));
}

TEST_F(XDataTest, AnApplicationThatCannotBeRegisteredIsReported)
{
    EXPECT_THAT(XDataOf(Load(FileWithXData(Counted({Item(1001, ""), Item(1000, "x")})))), IsEmpty());
    EXPECT_THAT(host.TakeMessages(), ElementsAre("DWGDirect:Error exporting file.\n Error code is 5: Invalid input\n"));
}

TEST_F(XDataTest, AnUnknownGroupCodeOrAFalseCountFailsTheRead)
{
    // Both lengths promise far more than follows: four billion items, and a chunk of 65535 bytes.
    std::vector<Bytes> lists{Bytes().u32(0xFFFFFFFF), Counted({Bytes().u16(1004, 0xFFFF)})};
    // Most of these lie right beside a code that is accepted, such as 999 before 1000 or 1072
    // after 1071. An item does not tell its own length, so the reader cannot step over a code it
    // does not know.
    for (const int code : {-6, 0, 999, 1006, 1014, 1020, 1043, 1072})
        lists.push_back(Counted({Item(1001, "App"), Bytes().u16(code)}));
    for (const Bytes& list : lists) {
        SCOPED_TRACE(list);
        ExpectUnreadable(FileWithXData(list));
    }
}
