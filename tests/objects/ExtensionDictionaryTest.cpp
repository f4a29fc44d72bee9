/*
 * Checks the extension dictionaries that hang on entities, blocks and other objects, and the
 * objects inside them. In the file they form a counted list within the record of their owner,
 * ahead of its body, and a listed object may carry such a list itself. Some tests build objects in
 * the drawing and send them through a save and a load, others load bytes made by hand to reach
 * states that a save would not write. Much of the checking is about ownership and handles: who
 * owns an entry after the read, and which object a reference reaches.
 */
#include "objects/ObjectHelpers.h"

using namespace filed;

namespace {

// The flag 0x800 goes with the list. Dictionaries in the lists name their owner by handle, so the
// 0x100 they give has to agree with the default here.
Bytes LineWith(const Bytes& list, OdUInt64 handle = 0x100)
{
    return Bytes().u16(2, 0x800).u64(handle).add(list).add(LineBody());
}

// Gives a null id when the line has no dictionary, which some tests expect.
OdDbObjectId DictionaryOfLine(const OdDbDatabase& drawing)
{
    return EntityAt<OdDbLine>(drawing.getModelSpaceId())->extensionDictionary();
}

} // namespace

using ExtensionDictionaryTest = DrawingTest;

TEST_F(ExtensionDictionaryTest, EndsTheHeaderOfItsOwnerExceptInVersion9)
{
    const auto line = AddLine();
    const OdDbObjectId dictionary = NewExtensionDictionary(*line);
    const auto entry = AddEntry<OdDbDictionaryVar>(dictionary, L"Note");
    entry->setValue(L"text");
    const Bytes list = Counted({
        Listed(dictionary.getHandle(), "DICTIONARY", Dictionary(line->getDbHandle(), {{"Note", entry->getDbHandle()}})),
        Listed(entry->getDbHandle(), "DICTIONARYVAR", Variable(dictionary.getHandle(), "text")),
    });
    for (const int version : kWrittenVersions) {
        // Version 9 has no place for the list when written, so the line is expected as if it had
        // no dictionary.
        const Bytes record = version == 9 ? Line(line->getDbHandle()) : LineWith(list, line->getDbHandle());
        EXPECT_EQ(FirstRecords(Save(version), record.size()), record) << version;
    }
}

TEST_F(ExtensionDictionaryTest, HasItsNewestFormInEveryVersion)
{
    // A layer index of 32 bits and one copy of the name, while the record behind it has the file's own form.
    const Bytes list = Counted({
        Listed(0x101, "DICTIONARY", Dictionary(0x100, {{"Note", 0x102}})),
        Bytes().u16(1).u32(0).u64(0x102).add(Body("DICTIONARYVAR", Variable(0x101, "text"))),
    });
    for (const int version : {1, 8, 9, 11, 12, 13, 14}) {
        // The light behind the line is read in the form of the file's version. If the newest form,
        // which applies inside the list, stayed in force after it, the light would be misread and
        // the count of two entities below would fail. Version 9 is included because its reader
        // takes the list even though a save leaves it out.
        FileImage file = FileWith({LineWith(list), Record(0x103, "LIGHT", Light(), version)}, version);
        const auto copy = Load(file);
        const auto entry = Named<OdDbDictionaryVar>(DictionaryOfLine(*copy), L"Note");
        EXPECT_EQ(entry->value(), L"text");
        EXPECT_EQ(entry->ownerId(), DictionaryOfLine(*copy));
        EXPECT_EQ(EntitiesOf(copy->getModelSpaceId()).size(), 2U);
        EXPECT_EQ(versionRead, version);
    }
}

TEST_F(ExtensionDictionaryTest, ListsNestAndReferToEachOtherAcrossBlocks)
{
    const OdDbObjectId outer = NewExtensionDictionary(*Add<OdDbLine>());
    const auto folder = AddEntry<OdDbDictionary>(outer, L"Folder");
    const auto entry = AddEntry<OdDbXrecord>(folder->objectId(), L"Entry");
    const OdDbObjectId inner = NewExtensionDictionary(*entry);
    const OdDbObjectId inBlock = NewExtensionDictionary(*AddEntity<OdDbLine>(AddBlock(*drawing, L"B")));
    // The references run from the list of a line in the block B to lists that belong to the model
    // space, one of them nested in the other, so they can be resolved only once all of these have
    // been read.
    AddEntry<OdDbXrecord>(inBlock, L"Entry")->setValues(References({outer, inner}));

    const auto copy = RoundTrip(11);
    const OdDbObjectId readOuter = DictionaryOfLine(*copy);
    const auto readEntry = Named<OdDbXrecord>(IdNamed(readOuter, L"Folder"), L"Entry");
    // The inner dictionary must hang on the entry itself, not on the folder or the line around it.
    EXPECT_EQ(readEntry->extensionDictionary().safeOpenObject()->ownerId(), readEntry->objectId());
    const auto blockLine = EntityAt<OdDbLine>(IdNamed(copy->getBlockTableId(), L"B"));
    EXPECT_THAT(ReferencesOf(IdNamed(blockLine->extensionDictionary(), L"Entry")),
                ElementsAre(readOuter, readEntry->extensionDictionary()));
}

TEST_F(ExtensionDictionaryTest, ABlockGetsItsDictionaryWhichNeverBecomesTheRoot)
{
    // A block has no handle in the file, so its dictionary names no owner.
    FileImage file = EmptyFile();
    file.blocks = Counted({Bytes().u32(0x1020).text("B").add(Counted({
        Listed(0x100, "DICTIONARY", Dictionary(0, {{"Note", 0x101}})),
        Listed(0x101, "DICTIONARYVAR", Variable(0x100, "text")),
    }))});
    // This dictionary also names no owner, and it is the one that has to become the root. The
    // block's dictionary comes earlier with the same owner 0, so a reader that took the first such
    // dictionary would not find "Things" in the root.
    file.entities = Counted({Record(0x102, "DICTIONARY", Dictionary(0, {{"Things", 0x103}})),
                             Record(0x103, "DICTIONARY", Dictionary(0x102, {}))});
    const auto copy = Load(file);
    const auto block = Named<OdDbBlockTableRecord>(copy->getBlockTableId(), L"B");
    EXPECT_EQ(Named<OdDbDictionaryVar>(block->extensionDictionary(), L"Note")->value(), L"text");
    EXPECT_EQ(At(*copy, {L"Things"}).getHandle(), 0x103U);
}

TEST_F(ExtensionDictionaryTest, AnObjectOfAnUnknownClassCostsOnlyItself)
{
    const Bytes note = Listed(0x103, "DICTIONARYVAR", Variable(0x101, "text"));
    const Bytes entries = Dictionary(0x100, {{"Odd", 0x102}, {"Note", 0x103}});
    // The unknown object stands between the dictionary and the note, so the note can be read only
    // if exactly the bytes of the unknown one are passed over. Its entry "Odd" disappears too,
    // which leaves one.
    FileImage file =
        FileWith({LineWith(Counted({Listed(0x101, "DICTIONARY", entries), Listed(0x102, "ODD", Light()), note}))});
    auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x102, eUnknownClass)));
    EXPECT_EQ(DictionaryOfLine(*copy).safeOpenObject<OdDbDictionary>()->numEntries(), 1U);
    EXPECT_EQ(Named<OdDbDictionaryVar>(DictionaryOfLine(*copy), L"Note")->value(), L"text");

    // Nor does an owner that is passed over leave its dictionary anywhere.
    const Bytes list = Counted({Listed(0x101, "DICTIONARY", entries), note});
    // Now the owner itself is of an unknown class. Its list is dropped with it, under a single
    // message for the owner, and the plain line behind it becomes the first entity.
    file.entities = Counted({Bytes().u16(100, 0x800).u64(0x100).add(list).add(Body("ODD", Light())), Line(0x104)});
    copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, eUnknownClass)));
    // The dictionary must attach neither to the next entity nor to the root of the drawing.
    EXPECT_TRUE(DictionaryOfLine(*copy).isNull());
    EXPECT_TRUE(At(*copy, {L"Note"}).isNull());
}

// A save writes only the entries that their dictionary owns, so an entry whose own data name an owner that the file
// lacks, or none, is owned by the dictionary that holds it.
TEST_F(ExtensionDictionaryTest, AnEntryWhoseOwnerIsNotThereBelongsToItsDictionary)
{
    // The file has no object 0x1F0, and 0 names no owner at all.
    for (const OdUInt64 owner : {0x1F0, 0x0}) {
        SCOPED_TRACE(owner);
        const Bytes list = Counted({Listed(0x101, "DICTIONARY", Dictionary(0x100, {{"Note", 0x102}})),
                                    Listed(0x102, "DICTIONARYVAR", Variable(owner, "text"))});
        drawing = Load(FileWith({LineWith(list)}));
        EXPECT_EQ(Named<OdDbDictionaryVar>(DictionaryOfLine(*drawing), L"Note")->ownerId(), DictionaryOfLine(*drawing));
        const auto copy = RoundTrip();
        EXPECT_EQ(Named<OdDbDictionaryVar>(DictionaryOfLine(*copy), L"Note")->value(), L"text");
    }
}

TEST_F(ExtensionDictionaryTest, WriterAndReaderStopAtTheSameDepth)
{
    constexpr int kDeepest = 100;
    OdDbObjectPtr last = Add<OdDbLine>();
    // Each dictionary hangs on the one before, so after the loop the last is the hundredth below
    // the line. It stays open for writing because the next step, and the extra one below, attach
    // to it.
    for (int level = 0; level < kDeepest; ++level) last = NewExtensionDictionary(*last).openObject(OdDb::kForWrite);
    const auto copy = RoundTrip();
    int depth = 0;
    for (auto id = DictionaryOfLine(*copy); !id.isNull(); id = id.safeOpenObject()->extensionDictionary()) ++depth;
    EXPECT_EQ(depth, kDeepest);

    // The hundred and first level, which the writer refuses.
    NewExtensionDictionary(*last);
    ExpectSaveFails(eOutOfRange);

    // Built from the inside out, since a record contains the finished bytes of its list. One
    // dictionary and a hundred wrapped around it make 101 levels, one more than the reader
    // accepts, and each has a handle of its own.
    Bytes list = Counted({Listed(0x101, "DICTIONARY", {})});
    for (int level = 0; level < kDeepest; ++level)
        list = Counted({Bytes().u16(0x800).u64(0x102 + level).add(list).add(Body("DICTIONARY", {}))});
    FileImage file = FileWith({LineWith(list)});
    ExpectUnreadable(file);
}

TEST_F(ExtensionDictionaryTest, StaysWithItsOwnerWhenAProxyClaimsIt)
{
    const auto owner = AddLine();
    const OdDbObjectId dictionary = NewExtensionDictionary(*owner);
    AddEntry<OdDbXrecord>(dictionary, L"Entry")->setValues({{1, L"kept"}});
    // Written before the line's list and the named objects, the proxy's list would take the dictionary and the root.
    const auto proxy = NewProxy();
    proxy->setReferences(
        {{OdDb::kSoftOwnershipRef, dictionary}, {OdDb::kHardOwnershipRef, drawing->getNamedObjectsDictionaryId()}});
    const OdDbObjectId holder = NewExtensionDictionary(*AddEntity<OdDbLine>(AddBlock(*drawing, L"B")));
    AddEntry(holder, L"Proxy", proxy);

    const auto copy = RoundTrip(14);
    const OdDbObjectId read = DictionaryOfLine(*copy);
    // Had the proxy taken the dictionary over, the line would have come back without it or its
    // entry.
    EXPECT_THAT(NamesIn(read), ElementsAre(L"Entry"));
    const auto blockLine = EntityAt<OdDbLine>(IdNamed(copy->getBlockTableId(), L"B"));
    const auto readProxy = Named<OdDbProxyObject>(blockLine->extensionDictionary(), L"Proxy");
    // The proxy loses the ownership but not the reference, which still reaches the same objects.
    EXPECT_EQ(readProxy->getReferences().at(0).id, read);
    EXPECT_EQ(readProxy->getReferences().at(1).id, copy->getNamedObjectsDictionaryId());
}

TEST_F(ExtensionDictionaryTest, AnObjectRenumberedForATakenHandleIsWhatReferencesToThatHandleReach)
{
    // A new drawing gives this handle to its group dictionary, so a file that uses it for another
    // object forces the reader to renumber that object.
    const OdUInt64 taken = drawing->getGroupDictionaryId().getHandle();
    const Bytes owner = LineWith(Counted({
        Listed(0x101, "DICTIONARY", Dictionary(0x100, {{"Note", taken}})),
        Listed(taken, "DICTIONARYVAR", Variable(0x101, "text")),
    }));
    const Bytes referrer = LineWith(Counted({
                                        Listed(0x104, "DICTIONARY", Dictionary(0x103, {{"Refs", 0x105}})),
                                        Listed(0x105, "XRECORD", Xrecord(0x104, {Handle(taken)})),
                                    }),
                                    0x103);
    // With the referrer first, the reference is read before the object it means has been
    // renumbered, so the reader cannot settle it on the spot. With the owner first, the new handle
    // is already known.
    for (const bool isReferrerFirst : {false, true}) {
        const auto copy = Load(FileWith(isReferrerFirst ? std::initializer_list<Bytes>{referrer, owner}
                                                        : std::initializer_list<Bytes>{owner, referrer}));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("had to be reset")));
        const OdDbObjectIdArray lines = EntitiesOf(copy->getModelSpaceId());
        const OdDbObjectId note =
            IdNamed(lines.at(isReferrerFirst ? 1 : 0).safeOpenObject()->extensionDictionary(), L"Note");
        EXPECT_EQ(note.safeOpenObject<OdDbDictionaryVar>()->value(), L"text");
        const OdDbObjectId refs =
            IdNamed(lines.at(isReferrerFirst ? 0 : 1).safeOpenObject()->extensionDictionary(), L"Refs");
        // The number in the file now belongs to the group dictionary, yet the reference has to
        // reach the note, because within the file the number meant the note.
        EXPECT_THAT(ReferencesOf(refs), ElementsAre(note)) << isReferrerFirst;
        EXPECT_EQ(copy->getGroupDictionaryId().getHandle(), taken);
    }
}
