/*
 * Checks how the tree of named dictionaries is written to a file, and how a read merges it into
 * the tree that a new drawing already has. Some tests build a drawing, save it and look for
 * records in the bytes with PlacesOf; others put records together by hand and load them. A read
 * can move objects to other ids, so most results are looked up by name in the copy and not by the
 * id they had before. ExpectFixedPoint goes one round further and compares the copy with a copy of
 * itself. Saves and loads leave their messages with the host, so a test that checks messages has
 * to take them at the right moment.
 */
#include "objects/ObjectHelpers.h"
#include "support/DrawingDescription.h"

#include <Inventory.h>
#include <SampleDrawing.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbProxy.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbPolyline.h>

using namespace filed;

namespace {

constexpr const wchar_t* kPlotStyles = L"ACAD_PLOTSTYLENAME";

// Where the records of non-graphical objects begin with this handle.
std::vector<std::size_t> PlacesOf(const Bytes& file, OdDbObjectId id)
{
    // The handle alone also occurs in references, so the two values that stand before it at the
    // start of a record are part of the search. An empty result means that the object has no such
    // record, and two places mean that it was written twice.
    const std::string head = Bytes().u16(100, 0x400).u64(id.getHandle()).str();
    std::vector<std::size_t> places;
    for (auto at = file.str().find(head); at != std::string::npos; at = file.str().find(head, at + 1))
        places.push_back(at);
    return places;
}

// Every object by its handle, with what ties it to others.
auto StateOf(const OdDbDatabase& drawing)
{
    // The tuples hold bare pointers, so an object that was replaced by an equal one under the same
    // handle still counts as a change. They are compared only while the drawing is alive.
    std::vector<std::tuple<const OdDbObject*, bool, OdDbObjectIdArray, OdTypedValues>> state;
    // Goes 100 handles past the seed, so that an object left behind is found even if the seed has
    // been set back.
    for (OdUInt64 handle = 1; handle < drawing.handseed() + 100; ++handle) {
        // Erased objects are opened as well, since whether an object is erased is part of the
        // state.
        const OdDbObjectPtr object = drawing.getOdDbObjectId(handle).openObject(OdDb::kForRead, true);
        if (!object) continue;
        OdDbObjectIdArray ties = object->getPersistentReactors();
        // The ties go into one list in a fixed order: reactors, then the object itself, its owner
        // and its extension dictionary, then a dictionary's entries. Reactors in another order
        // therefore count as a difference.
        ties.insert(ties.end(), {object->objectId(), object->ownerId(), object->extensionDictionary()});
        if (const auto dictionary = OdDbDictionary::cast(object.get())) {
            for (const auto& entry : dictionary->newIterator()) ties.push_back(entry.id);
        }
        state.emplace_back(object.get(), object->isErased(), ties, OdResBuf::valuesOf(object->xData()));
    }
    return state;
}

// The id below belongs to the drawing that the base class sets up. A test that puts another
// drawing in its place can no longer use it for that one.
class NamedObjectsTest : public DrawingTest {
protected:
    OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);

    // Lists the object in the dictionary and gives it back to its owner.
    static void List(OdDbObjectId dictionary, const wchar_t* name, OdDbObjectId id)
    {
        // Must be read before the entry is added, because it is what setOwnerId puts back
        // afterwards.
        const OdDbObjectId owner = id.safeOpenObject()->ownerId();
        AddEntry(dictionary, name, id.safeOpenObject(OdDb::kForWrite))->setOwnerId(owner);
    }

    // The copy lost nothing but what the version cannot keep, and saving and reading it again changes nothing.
    OdSmartPtr<CVdDatabase> ExpectFixedPoint(int version)
    {
        SCOPED_TRACE(version);
        auto copy = RoundTrip(version);
        const int versions[] = {version};
        // The second copy is compared with the first and not with the drawing, so a difference
        // here comes from the second save or read alone. The version is passed on so that what it
        // cannot keep is excused.
        EXPECT_THAT(UnexplainedDifferences(*copy, *Load(Save(copy, version)), versions), IsEmpty());
        return copy;
    }
};

// Their records have the fields of the class that they derive from, and no section of their own.
class NotedLayout : public OdDbLayout {
    // Stands for a class of another application: an object of it is a layout to a cast, but not to
    // a test for the exact class.
    OD_RX_CLASS(NotedLayout, OdDbLayout)
};
OD_RX_DEFINE(NotedLayout, "NOTEDLAYOUT");

class NotedMlineStyle : public OdDbMlineStyle {
    OD_RX_CLASS(NotedMlineStyle, OdDbMlineStyle)
};
OD_RX_DEFINE(NotedMlineStyle, "NOTEDMLINESTYLE");

} // namespace

// The expected order is Things, a, Z, B: the entries of "a" come right after it and before its
// neighbour "B". Case does not count in the order, for by character codes "B" would come before
// "a".
TEST_F(NamedObjectsTest, ADictionaryIsWrittenBeforeItsEntriesAndTheseInTheOrderOfTheirNames)
{
    const OdDbHandle top = things.getHandle();
    // Made before "a", so that an order by handle or by creation would give a different result.
    const OdDbHandle b = AddEntry<OdDbDictionaryVar>(things, L"B")->getDbHandle();
    const auto a = AddEntry<OdDbDictionary>(things, L"a");
    const OdDbHandle z = AddEntry<OdDbDictionaryVar>(a->objectId(), L"Z")->getDbHandle();

    const OdDbHandle root = drawing->getNamedObjectsDictionaryId().getHandle();
    Bytes records =
        Bytes().u16(100).add(Listed(top, "DICTIONARY", Dictionary(root, {{"a", a->getDbHandle()}, {"B", b}})));
    records.u16(100).add(Listed(a->getDbHandle(), "DICTIONARY", Dictionary(top, {{"Z", z}})));
    records.u16(100).add(Listed(z, "DICTIONARYVAR", Variable(a->getDbHandle(), "")));
    records.u16(100).add(Listed(b, "DICTIONARYVAR", Variable(top, "")));
    // The text that follows the records is part of the search, so nothing may stand between the
    // last of them and the next part of the file.
    EXPECT_TRUE(Save().contains(records.raw("GroupDic")));
}

TEST_F(NamedObjectsTest, WhatHasItsOwnSectionOrNoOwnerGetsNoRecord)
{
    const OdDbObjectId line = Add<OdDbLine>()->objectId();
    // Groups of this dictionary have a section of their own, so the group must be kept without
    // getting a record.
    const auto group = AddEntry<OdDbGroup>(drawing->getGroupDictionaryId(), L"Group");
    group->append(line);
    const auto ownerless = AddEntry<OdDbXrecord>(things, L"Ownerless");
    ownerless->setOwnerId({});
    const auto erased = AddEntry<OdDbXrecord>(things, L"Erased");
    erased->erase();
    // A vertex is written with its polyline, which is written with its block.
    const auto polyline = Add<OdDb3dPolyline>();
    const auto vertex = OdDb3dPolylineVertex::createObject();
    polyline->appendVertex(vertex.get());
    // The proxy claims to own the line and the vertex, but both are already written with the
    // drawing's entities. The claim must not give them a second place, though the references
    // themselves have to survive.
    AddEntry(things, L"Owner", NewProxy())
        ->setReferences({{OdDb::kHardOwnershipRef, line}, {OdDb::kHardOwnershipRef, vertex->objectId()}});

    const Bytes file = Save();
    for (const OdDbObjectId id :
         {line, vertex->objectId(), group->objectId(), ownerless->objectId(), erased->objectId(),
          At(*drawing, {L"ACAD_LAYOUT", L"Model"}), At(*drawing, {L"ACAD_MLINESTYLE", L"Standard"})})
        EXPECT_THAT(PlacesOf(file, id), IsEmpty());
    // Drops what the save reported, so that the check after the load covers the load alone.
    host.TakeMessages();
    const auto copy = Load(file);
    EXPECT_THAT(host.TakeMessages(), IsEmpty());
    // Of the three entries only "Owner" is left; the ownerless and the erased one are gone.
    EXPECT_EQ(At(*copy, {L"Things"}).safeOpenObject<OdDbDictionary>()->numEntries(), 1U);
    EXPECT_EQ(At(*copy, {L"ACAD_GROUP", L"Group"}).safeOpenObject<OdDbGroup>()->newIterator().count(), 1U);
    const auto owner = At(*copy, {L"Things", L"Owner"}).safeOpenObject<OdDbProxyObject>();
    // The line was added first, so the polyline is the entity at position 1.
    const auto copiedPolyline = EntityAt<OdDb3dPolyline>(copy->getModelSpaceId(), 1);
    // The vertex has no record, yet the proxy's second reference must lead to the vertex that was
    // read with the polyline.
    EXPECT_EQ(owner->getReferences().at(1).id, *copiedPolyline->vertexIterator().begin());
}

TEST_F(NamedObjectsTest, AGroupOutsideTheGroupDictionaryIsAnObjectLikeAnyOther)
{
    // "Things" owns this group, so it cannot go into the section for groups and needs a record.
    AddEntry<OdDbGroup>(things, L"Group")->append(Add<OdDbLine>()->objectId());
    const auto copy = RoundTrip();
    EXPECT_EQ(At(*copy, {L"Things", L"Group"}).safeOpenObject<OdDbGroup>()->newIterator().count(), 1U);
}

// Named like a style and a layout of their own dictionaries: by the name alone the reader would find those instead.
// Versions 9 and 11 do not keep the layout's block.
TEST_F(NamedObjectsTest, AMultilineStyleOrALayoutOutsideItsDictionaryIsAnObjectLikeAnyOther)
{
    const auto style = AddEntry<OdDbMlineStyle>(things, L"Standard");
    style->setName(L"Standard");
    style->setDescription(L"Apart");
    const auto layout = AddEntry<OdDbLayout>(things, L"Sheet2");
    layout->setLayoutName(L"Sheet2");
    layout->setTabOrder(9);
    const OdDbObjectId sheet = At(*drawing, {L"ACAD_LAYOUT", L"Sheet2"});
    // Shares the block of the real "Sheet2", so the name and the block both point to the wrong
    // layout if the reader goes by either of them.
    layout->setBlockTableRecordId(sheet.safeOpenObject<OdDbLayout>()->getBlockTableRecordId());

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        // Called after each save, and RoundTrip saves once more. Versions before 14 report the
        // layout whose block they cannot keep, and later ones report nothing.
        const auto expectReported = [&] {
            const std::vector<std::string> reported = {ObjectError(layout->getDbHandle(), eNotApplicable)};
            EXPECT_EQ(host.TakeMessages(), version < 14 ? reported : std::vector<std::string>());
        };
        const Bytes file = Save(version);
        expectReported();
        // One place means that the object is written, and not a second time through the dictionary
        // of its kind.
        for (const OdDbObjectId id : {style->objectId(), layout->objectId()}) EXPECT_EQ(PlacesOf(file, id).size(), 1U);
        const auto copy = RoundTrip(version);
        expectReported();
        const auto readStyle = At(*copy, {L"Things", L"Standard"}).safeOpenObject<OdDbMlineStyle>();
        EXPECT_EQ(readStyle->description(), L"Apart");
        EXPECT_NE(readStyle->objectId(), At(*copy, {L"ACAD_MLINESTYLE", L"Standard"}));
        const auto readLayout = At(*copy, {L"Things", L"Sheet2"}).safeOpenObject<OdDbLayout>();
        // The tab order 9 was set on the layout in "Things" only, so it shows that the right one
        // was read.
        EXPECT_EQ(std::tuple(readLayout->ownerId(), readLayout->getTabOrder()), std::tuple(At(*copy, {L"Things"}), 9));
        const OdDbObjectId readSheet = At(*copy, {L"ACAD_LAYOUT", L"Sheet2"});
        EXPECT_NE(readLayout->objectId(), readSheet);
        // Versions 9 and 11 give a null id here, and version 14 the block that the copy's own
        // "Sheet2" uses.
        EXPECT_EQ(readLayout->getBlockTableRecordId(),
                  version < 14 ? OdDbObjectId() : readSheet.safeOpenObject<OdDbLayout>()->getBlockTableRecordId());
    }
}

TEST_F(NamedObjectsTest, AnEntryOfAnObjectThatAnotherOwnsLeavesItWithItsOwner)
{
    // Versions 9 and 11 cannot keep a second sheet's block, and that loss would get in the way of
    // the comparison.
    drawing->DeleteLayout(QStringLiteral("Sheet2"));
    const OdDbObjectId root = drawing->getNamedObjectsDictionaryId();
    // The root lists four objects that belong to others: a record of "Things", a multiline style,
    // a layout and an entity. Each has to come back under both names with its old owner.
    List(root, L"Alias", AddEntry<OdDbXrecord>(things, L"Record")->objectId());
    List(root, L"Style", At(*drawing, {L"ACAD_MLINESTYLE", L"Standard"}));
    List(root, L"Sheet", At(*drawing, {L"ACAD_LAYOUT", L"Sheet1"}));
    List(root, L"Line", AddLine()->objectId());
    // A standard dictionary that the read joins with the new drawing's own.
    List(drawing->getNamedDictionaryId(L"ACAD_COLOR", true), L"Alias", At(*drawing, {L"Things", L"Record"}));
    // Has to run before the extension dictionary below is made, as this version would lose it.
    ExpectFixedPoint(9);
    // Version 9 keeps no extension dictionaries of entities.
    const OdDbObjectId attached = NewExtensionDictionary(*AddLine());
    List(root, L"Attached", AddEntry<OdDbXrecord>(attached, L"Record")->objectId());
    for (const int version : {11, 14}) ExpectFixedPoint(version);
}

// An extended record of "Things" that the root lists as well, as another program may write it.
TEST_F(NamedObjectsTest, TheMergeMovesOnlyWhatTheFilesDictionariesOwn)
{
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        // Three dictionaries list the record 0x102, but its own data name 0x101 as the owner. The
        // entries of the root and of "ACAD_COLOR" are moved into the new drawing's dictionaries,
        // and neither move may take the record away from "Things".
        FileImage file = FileWith(
            {
                Record(0x100, "DICTIONARY", Dictionary(0, {{"Alias", 0x102}, {"ACAD_COLOR", 0x103}, {"Things", 0x101}}),
                       version),
                Record(0x101, "DICTIONARY", Dictionary(0x100, {{"Record", 0x102}}), version),
                Record(0x102, "XRECORD", Xrecord(0x101, {}), version),
                Record(0x103, "DICTIONARY", Dictionary(0x100, {{"Alias", 0x102}}), version),
            },
            version);
        const auto copy = Load(file);
        const OdDbObjectId record = At(*copy, {L"Things", L"Record"});
        EXPECT_EQ(record.safeOpenObject()->ownerId(), At(*copy, {L"Things"}));
        EXPECT_EQ(At(*copy, {L"Alias"}), record);
        EXPECT_EQ(At(*copy, {L"ACAD_COLOR", L"Alias"}), record);
    }
}

// A save writes only the entries that their dictionary owns, so an entry whose own data name an owner that the file
// lacks, cannot read, or none, is owned by the dictionary that holds it.
TEST_F(NamedObjectsTest, AnEntryWhoseOwnerIsNotThereBelongsToItsDictionary)
{
    // The three owners are a record that cannot be read, a handle that is not in the file, and
    // none at all.
    for (const OdUInt64 owner : {0x101, 0x1F0, 0x0}) {
        SCOPED_TRACE(owner);
        FileImage file = FileWith({
            Record(0x100, "DICTIONARY", Dictionary(0, {{"Note", 0x102}})),
            Record(0x101, "XRECORD", Object("OdDbXrecord", 0x100)), // Cut short before its values.
            Record(0x102, "DICTIONARYVAR", Variable(owner, "text")),
        });
        // The loaded drawing takes the place of the test's own, so that RoundTrip below saves this
        // one.
        drawing = Load(file);
        // The broken record is in the file for all three owners, so its message comes each time,
        // even when nothing refers to it.
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x101, eEndOfFile)));
        EXPECT_EQ(At(*drawing, {L"Note"}).safeOpenObject()->ownerId(), drawing->getNamedObjectsDictionaryId());
        // The right owner in memory is only half of it: the entry must also get through a save,
        // which leaves out what its dictionary does not own.
        const auto copy = RoundTrip();
        EXPECT_EQ(Named<OdDbDictionaryVar>(copy->getNamedObjectsDictionaryId(), L"Note")->value(), L"text");
    }
}

// Each is written once, in its section or as an object like any other, and every dictionary keeps its entry.
TEST_F(NamedObjectsTest, AMultilineStyleOrLayoutIsInItsSectionOnlyWhenItsOwnDictionaryOwnsItAndItIsOfExactlyItsClass)
{
    drawing->DeleteLayout(QStringLiteral("Sheet2"));
    const OdDbObjectId styles = drawing->getMLStyleDictionaryId();
    const OdDbObjectId layouts = drawing->getLayoutDictionaryId();
    // "Apart" and "Extra" are listed in the dictionary of their kind but owned by "Things".
    // "Noted" and "Notes" are owned by the right dictionary but are of a derived class. All four
    // are therefore written as ordinary records.
    const auto apart = AddEntry<OdDbMlineStyle>(things, L"Apart");
    apart->setName(L"Apart");
    List(styles, L"Apart", apart->objectId());
    const auto extra = AddEntry<OdDbLayout>(things, L"Extra");
    extra->setLayoutName(L"Extra");
    List(layouts, L"Extra", extra->objectId());
    const auto noted = AddEntry(styles, L"Noted", NotedMlineStyle::createObject());
    noted->setName(L"Noted");
    noted->setDescription(L"Derived");
    AddEntry(layouts, L"Notes", NotedLayout::createObject())->setLayoutName(L"Notes");

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        // Exactly one record for each: none would lose the object, and two would double it on the
        // next read.
        for (const OdDbObjectId id : {apart->objectId(), extra->objectId(), noted->objectId()})
            EXPECT_EQ(PlacesOf(file, id).size(), 1U) << version;
        // The comparison excuses a layout without a block that is not kept.
        const auto copy = ExpectFixedPoint(version);
        // Looked up by both paths, which must end at one object and not at two equal ones.
        const OdDbObjectId readExtra = At(*copy, {L"Things", L"Extra"});
        EXPECT_TRUE(readExtra.openIf<OdDbLayout>());
        EXPECT_EQ(At(*copy, {L"ACAD_LAYOUT", L"Extra"}), readExtra);
    }
}

// Where the new drawing's dictionary has none of its own, it takes the file's.
TEST_F(NamedObjectsTest, AStandardDictionaryThatTheReadJoinsKeepsItsExtendedDataAndExtensionDictionary)
{
    const auto variables =
        drawing->getNamedDictionaryId(L"AcDbVariableDictionary", true).safeOpenObject(OdDb::kForWrite);
    variables->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1000, L"kept"}}));
    AddEntry<OdDbXrecord>(NewExtensionDictionary(*variables), L"Attached");
    // The read opens this one as a dictionary with a default entry, so the second case covers
    // another class. It gets no extended data, only an extension dictionary.
    const auto styles = drawing->getPlotStyleNameDictionaryId().safeOpenObject(OdDb::kForWrite);
    AddEntry<OdDbXrecord>(NewExtensionDictionary(*styles), L"Attached");
    for (const int version : kWrittenVersions) ExpectFixedPoint(version);
}

// A drawing must not gain a visible entity.
TEST_F(NamedObjectsTest, AnEntityThatADictionaryHoldsStaysThere)
{
    // The two dictionaries differ in how they come about only by name; the end point makes this
    // line unlike the one below, so a mix-up shows as a difference.
    AddEntry<OdDbLine>(drawing->getNamedDictionaryId(L"Mine", true), L"Line")->setEndPoint({1, 2, 3});
    AddEntry<OdDbLine>(things, L"Line");
    for (const int version : kWrittenVersions) {
        ExpectFixedPoint(version);
        // Model space was empty before the save, so a single entity here would be a line that left
        // its dictionary.
        EXPECT_THAT(EntitiesOf(Load(Save(version))->getModelSpaceId()), IsEmpty());
    }
}

// The proxy refers to four objects in different ways, and ownership runs in circles twice: the
// proxy owns the dictionary that holds it, and the two fields own each other. The writer must
// neither go round for ever nor write an object twice.
TEST_F(NamedObjectsTest, OwnedObjectsFollowTheirOwnerOnceEvenWhenTheyOwnEachOther)
{
    const auto proxy = AddEntry(things, L"Proxy", NewProxy());
    const auto add = [&](const OdDbObjectPtr& object) {
        return drawing->addOdDbObject(object.get(), proxy->objectId());
    };
    const auto field = OdDbField::createObject();
    // No dictionary lists this record and the proxy only points at it, so nothing leads the writer
    // to it, although the proxy is set as its owner.
    const OdDbObjectId pointedAt = add(OdDbXrecord::createObject());
    const OdDbObjectId xrecord = add(OdDbXrecord::createObject());
    // The record was added to the drawing before the field, but the reference to the field comes
    // first. The order in the file must follow the references.
    proxy->setReferences({{OdDb::kHardOwnershipRef, add(field)},
                          {OdDb::kHardPointerRef, pointedAt},
                          {OdDb::kSoftOwnershipRef, xrecord},
                          {OdDb::kHardOwnershipRef, things}});
    const auto child = OdDbField::createObject();
    field->appendChild(child.get());
    child->setFieldCode(L"child");
    // Closes the circle: the child now has its own parent as a child.
    child->appendChild(field.get());

    const Bytes file = Save();
    std::vector<std::size_t> places;
    // Listed in the order expected in the file. The child comes directly after its field and
    // before the record, so each object is followed by what it owns before its neighbours get
    // their turn.
    for (const OdDbObjectId id : {things, proxy->objectId(), field->objectId(), child->objectId(), xrecord}) {
        // Has to stop the test on failure, because the next line takes the first place without
        // looking whether there is one.
        ASSERT_EQ(PlacesOf(file, id).size(), 1U);
        places.push_back(PlacesOf(file, id)[0]);
    }
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));

    const auto copy = Load(file);
    const auto references = At(*copy, {L"Things", L"Proxy"}).safeOpenObject<OdDbProxyObject>()->getReferences();
    const OdSmartPtr<OdDbField> readChild = references.at(0).id.safeOpenObject<OdDbField>()->getChild(0);
    EXPECT_EQ(readChild->fieldCode(), L"child");
    // The child also lists the field as its child, yet the owner must remain the field that it was
    // appended to.
    EXPECT_EQ(readChild->ownerId(), references.at(0).id);
    // The pointed-at record was not written, so the reference stays in its position but leads
    // nowhere.
    EXPECT_TRUE(references.at(1).id.isNull());
    EXPECT_EQ(references.at(2).id.safeOpenObject()->ownerId(), At(*copy, {L"Things", L"Proxy"}));
}

TEST_F(NamedObjectsTest, DictionariesNestToAnyDepth)
{
    // The chain is built and counted in loops, so the depth puts a load on the save and the read
    // and not on the test itself.
    constexpr int kDepth = 3000;
    OdDbObjectId id = things;
    for (int level = 0; level < kDepth; ++level) id = AddEntry<OdDbDictionary>(id, L"Next")->objectId();
    const auto copy = RoundTrip();
    int depth = 0;
    // The innermost dictionary has no entry "Next" and gives a null id, which ends the count. The
    // one directly in "Things" counts as 1, so the last is 3000.
    for (id = At(*copy, {L"Things", L"Next"}); !id.isNull(); id = IdNamed(id, L"Next")) ++depth;
    EXPECT_EQ(depth, kDepth);
}

// "New" is unknown to the new drawing and moves in whole. The dictionary of plot styles is there
// already, so its entries are merged one by one; its name is in lower case here to show that case
// does not matter.
TEST_F(NamedObjectsTest, TheFilesTreeIsMergedIntoThatOfTheNewDrawing)
{
    FileImage file = FileWith({
        Record(0x100, "DICTIONARY", Dictionary(0, {{"New", 0x101}, {"acad_plotstylename", 0x102}})),
        Record(0x101, "DICTIONARY", Dictionary(0x100, {})),
        Record(0x102, "DICTIONARY", Dictionary(0x100, {{"Normal", 0x103}, {"Other", 0x104}})),
        Record(0x103, "DICTIONARYVAR", Variable(0x102, "from the file")),
        Record(0x104, "DICTIONARYVAR", Variable(0x102, "added")),
    });
    const auto copy = Load(file);

    const auto added = At(*copy, {L"New"}).safeOpenObject();
    // The handle 0x101 is free in the new drawing, so the object keeps it.
    EXPECT_EQ(added->getDbHandle(), 0x101U);
    EXPECT_EQ(added->ownerId(), copy->getNamedObjectsDictionaryId());
    // Only the new root may be a reactor; the root of the file must not remain as one.
    EXPECT_THAT(added->getPersistentReactors(), ElementsAre(copy->getNamedObjectsDictionaryId()));
    // Once its entries have moved, the file's root has no further use and must not stay in the
    // drawing as a second one.
    EXPECT_TRUE(copy->getOdDbObjectId(0x100).isErased());

    // An entry that both have is the file's object under the drawing's id.
    const auto styles = At(*copy, {kPlotStyles}).safeOpenObject<OdDbDictionaryWithDefault>();
    // The default is held as an id beside the entries, so replacing "Normal" must not leave it
    // pointing at the object that went.
    EXPECT_EQ(styles->defaultId(), styles->getAt(L"Normal"));
    EXPECT_EQ(styles->defaultId().safeOpenObject<OdDbDictionaryVar>()->value(), L"from the file");
    // "Normal" replaces an entry and "Other" is new. Both must end with the drawing's dictionary
    // as owner and sole reactor.
    for (const wchar_t* name : {L"Normal", L"Other"}) {
        const auto entry = Named<OdDbDictionaryVar>(styles->objectId(), name);
        EXPECT_EQ(entry->ownerId(), styles->objectId());
        EXPECT_THAT(entry->getPersistentReactors(), ElementsAre(styles->objectId()));
    }
}

TEST_F(NamedObjectsTest, ReferencesFollowTheObjectsThatTheMergeMoves)
{
    // An empty path gives the root itself. All three objects exist in any new drawing, so the read
    // brings in a second one of each and has to settle on one.
    const auto movedIn = [](const OdDbDatabase& database) -> OdDbObjectIdArray {
        return {At(database, {}), At(database, {L"ACAD_MATERIAL"}), At(database, {kPlotStyles, L"Normal"})};
    };
    // The same list serves for the original and for the copy. Handles may differ between the two,
    // so the expected values are worked out from the drawing at hand.
    const auto handlesIn = [&](const OdDbDatabase& database) {
        OdTypedValues items{{OdResBuf::kDxfRegAppName, L"ACAD"}};
        for (const OdDbObjectId id : movedIn(database)) items.push_back({OdResBuf::kDxfXdHandle, id.getHandle()});
        return items;
    };
    AddEntry<OdDbXrecord>(things, L"References")->setValues(References(movedIn(*drawing)));
    Add<OdDbLine>()->setXData(OdResBuf::newChain(handlesIn(*drawing)));
    // The last of the three is "Normal". What hangs on it must move along when its content goes
    // under another id.
    NewExtensionDictionary(*movedIn(*drawing).back().safeOpenObject(OdDb::kForWrite));

    const auto copy = RoundTrip();
    // The first check follows ids in the values of a record, the second plain handles in extended
    // data, which have to be translated separately.
    EXPECT_EQ(ReferencesOf(At(*copy, {L"Things", L"References"})), movedIn(*copy));
    EXPECT_EQ(OdResBuf::valuesOf(EntityAt<OdDbLine>(copy->getModelSpaceId())->xData()), handlesIn(*copy));
    const OdDbObjectId normal = movedIn(*copy).back();
    // The owner has to be the id that "Normal" has now, and not the one it was read under.
    EXPECT_EQ(normal.safeOpenObject()->extensionDictionary().safeOpenObject()->ownerId(), normal);
}

TEST_F(NamedObjectsTest, EntriesThatBelongElsewhereAreDropped)
{
    // The dictionary announces three entries: a record that it owns, a layer and a handle that is
    // not in the file. Only the first may remain.
    Bytes inner = Object("OdDbDictionary", 0x100).u32(3).add(String("Kept")).u64(0x103);
    inner.add(String("Layer")).add(Key("LAYER:0")).add(String("Missing")).u64(0x999);
    FileImage file = FileWith({
        Line(0x200),
        Record(0x100, "DICTIONARY", Dictionary(0, {{"Inner", 0x101}, {"ACAD_COLOR", 0x102}, {"Itself", 0x100}})),
        Record(0x101, "DICTIONARY", inner),
        Record(0x102, "XRECORD", Xrecord(0x100, {})),
        Record(0x103, "XRECORD", Xrecord(0x101, {})),
    });
    const auto copy = Load(file);
    // The drawing's own dictionary of that name stays.
    EXPECT_TRUE(At(*copy, {L"ACAD_COLOR"}).openIf<OdDbDictionary>());
    // An entry of the root that leads back to the root would make the tree a circle.
    EXPECT_TRUE(At(*copy, {L"Itself"}).isNull());
    EXPECT_EQ(At(*copy, {L"Inner"}).safeOpenObject<OdDbDictionary>()->numEntries(), 1U);
    EXPECT_EQ(At(*copy, {L"Inner", L"Kept"}).getHandle(), 0x103U);
    // The line is in the file beside these dictionaries and must be untouched by what is dropped
    // from them.
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->ownerId(), copy->getModelSpaceId());
}

TEST_F(NamedObjectsTest, AnEntryKeepsAnEntityOfABlock)
{
    // The dictionary lists a line of model space and a line inside block B. Both are read in other
    // parts of the file, and the entries must lead to those very objects.
    FileImage file = FileWith({
        Line(0x200),
        Record(0x100, "DICTIONARY", Dictionary(0, {{"Inner", 0x101}})),
        Record(0x101, "DICTIONARY",
               Object("OdDbDictionary", 0x100).u32(2).add(String("Line")).u64(0x200).add(String("InBlock")).u64(0x300)),
    });
    file.blocks = Counted({Block("B", Counted({Line(0x300)}))});
    const auto copy = Load(file);
    EXPECT_EQ(At(*copy, {L"Inner", L"Line"}), EntitiesOf(copy->getModelSpaceId()).at(0));
    EXPECT_EQ(At(*copy, {L"Inner", L"InBlock"}), EntitiesOf(IdNamed(copy->getBlockTableId(), L"B")).at(0));
    // Being listed does not make the dictionary the owner.
    EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId())->ownerId(), copy->getModelSpaceId());
}

TEST_F(NamedObjectsTest, NoEntryThatTheMergeTakesOverMakesAnEntityChangeItsOwner)
{
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        // The root's entries, and those of a dictionary that the new drawing has too, move into the drawing's.
        FileImage file = FileWith(
            {
                Line(0x200),
                Record(0x100, "DICTIONARY", Dictionary(0, {{"Line", 0x200}, {"ACAD_COLOR", 0x101}, {"Own", 0x102}}),
                       version),
                Record(0x101, "DICTIONARY", Dictionary(0x100, {{"Line", 0x200}}), version),
                Record(0x102, "DICTIONARY", Dictionary(0x100, {{"Line", 0x200}}), version),
            },
            version);
        // The same line is listed in the root, in "ACAD_COLOR" and in "Own". The first two lists
        // are merged and the third is taken over whole, so both ways are covered.
        const auto copy = Load(file);
        const OdDbObjectId line = EntitiesOf(copy->getModelSpaceId()).at(0);
        EXPECT_EQ(line.safeOpenObject()->ownerId(), copy->getModelSpaceId());
        // Each entry still names it.
        EXPECT_EQ(At(*copy, {L"Line"}), line);
        EXPECT_EQ(At(*copy, {L"ACAD_COLOR", L"Line"}), line);
        EXPECT_EQ(At(*copy, {L"Own", L"Line"}), line);

        const Bytes saved = Save(copy, version);
        // An entity that a dictionary owned would be written as an object of the dictionary. This
        // one belongs to model space and must have its place there alone.
        EXPECT_THAT(PlacesOf(saved, line), IsEmpty());
        // One entity after another round: the line is neither lost nor doubled by its three
        // entries.
        EXPECT_EQ(EntitiesOf(Load(saved)->getModelSpaceId()).size(), 1U);
    }
}

TEST_F(NamedObjectsTest, TheRootKeepsEveryEntryThatIsNoTableOrRecord)
{
    // Applications keep their settings there.
    Bytes root = Object("OdDbDictionary", 0).u32(3).add(String("Settings")).u64(0x101);
    root.add(String("Variable")).u64(0x102).add(String("Layer")).add(Key("LAYER:0"));
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        FileImage file = FileWith({Record(0x100, "DICTIONARY", root, version),
                                   Record(0x101, "XRECORD", Xrecord(0x100, {Key("LAYER:0")}), version),
                                   Record(0x102, "DICTIONARYVAR", Variable(0x100, "on"), version)},
                                  version);
        const auto copy = Load(file);
        const auto settings = At(*copy, {L"Settings"}).safeOpenObject<OdDbXrecord>();
        EXPECT_EQ(settings->ownerId(), copy->getNamedObjectsDictionaryId());
        // The key in the record must lead to the drawing's own layer 0.
        EXPECT_THAT(ReferencesOf(settings->objectId()), ElementsAre(copy->getLayerZeroId()));
        EXPECT_EQ(At(*copy, {L"Variable"}).safeOpenObject<OdDbDictionaryVar>()->value(), L"on");
        EXPECT_TRUE(At(*copy, {L"Layer"}).isNull());
    }
}

TEST_F(NamedObjectsTest, ReferencesReachObjectsThatHadToBeRenumbered)
{
    // The standard objects of this drawing lie high, so that the others can have the handles of the reader's own.
    drawing = host.createDatabase(false, OdDb::kEnglish);
    // Has to come before the call of initialize, so that the standard objects get handles after
    // 0x500 and the low ones stay free.
    drawing->addOdDbObject(OdDbPlaceHolder::createObject().get(), {}, 0x500);
    drawing->initialize(OdDb::kEnglish, true);
    // Gives out the handles 1, 2, 3 and so on in the order of the calls: insert 1, attribute 2,
    // attached record 3, folder 4, proxy 5. The messages expected at the end depend on this order.
    auto low = [&, handle = OdUInt64{0}](auto object) mutable {
        drawing->addOdDbObject(object.get(), {}, ++handle);
        return object;
    };
    const auto insert = AddEntity(drawing->getModelSpaceId(), low(OdDbBlockReference::createObject()));
    insert->setBlockTableRecord(AddBlock(*drawing, L"B"));
    const auto attribute = low(OdDbAttribute::createObject());
    attribute->setTag(L"TAG");
    insert->appendAttribute(attribute.get());
    const auto attached = AddEntry(NewExtensionDictionary(*attribute), L"Attached", low(OdDbXrecord::createObject()));
    // The folder goes into the root of this drawing, since the fixture's "Things" belongs to the
    // one that was replaced.
    const auto folder = AddEntry(At(*drawing, {}), L"Folder", low(OdDbDictionary::createObject()));
    const auto proxy = AddEntry(folder->objectId(), L"Proxy", low(NewProxy()));
    // The proxy and the attached record refer to each other, so whichever is read first names an
    // object that is not there yet.
    proxy->setReferences({{OdDb::kSoftPointerRef, attached->objectId()}});
    attached->setValues(References({insert->objectId(), attribute->objectId(), proxy->objectId()}));
    // A handle in extended data is a mere number. If it were not translated, it would name
    // whatever has handle 1 in the copy.
    proxy->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1005, insert->getDbHandle()}}));

    const auto copy = RoundTrip();
    const auto readInsert = EntityAt<OdDbBlockReference>(copy->getModelSpaceId());
    // Stops the test if the attribute is missing, as the next line takes the first one.
    ASSERT_EQ(readInsert->attributeIterator().count(), 1U);
    const OdDbObjectId readAttribute = readInsert->attributeIterator().objectId();
    const OdDbObjectId readAttached = IdNamed(readAttribute.safeOpenObject()->extensionDictionary(), L"Attached");
    const auto readProxy = At(*copy, {L"Folder", L"Proxy"}).safeOpenObject<OdDbProxyObject>();
    EXPECT_THAT(ReferencesOf(readAttached), ElementsAre(readInsert->objectId(), readAttribute, readProxy->objectId()));
    EXPECT_EQ(readProxy->getReferences().at(0).id, readAttached);
    EXPECT_EQ(readProxy->xData()->next()->getHandle(), readInsert->getDbHandle());

    // The new handles are taken from the copy, so the test does not fix which ones the reader
    // chooses. It does fix the order of the messages: 3, 2, 1.
    EXPECT_THAT(host.TakeMessages(),
                ElementsAre(Renumbered(3, readAttached.getHandle()), Renumbered(2, readAttribute.getHandle()),
                            Renumbered(1, readInsert->getDbHandle())));
}

TEST_F(NamedObjectsTest, ReadingAndWritingAgainAndAgainNeitherLosesNorGrows)
{
    // Versions 9 and 11 have no place for the block of a second sheet.
    drawing->DeleteLayout(QStringLiteral("Sheet2"));
    AddSample(*drawing);
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        // The first reading gives the entries that it merges a reactor.
        auto copy = RoundTrip(version);
        // The size to hold is that of the second save, because the first one lacks the reactors
        // that the reading adds.
        const Bytes settled = Save(copy, version);
        Bytes file = settled;
        for (int generation = 0; generation < 3; ++generation) {
            copy = Load(file);
            file = Save(copy, version);
            EXPECT_EQ(file.size(), settled.size());
            // Compared with the original drawing and not with the copy before, so that small
            // losses cannot add up unseen over the rounds.
            EXPECT_THAT(InventoryOf(*copy), testing::ContainerEq(InventoryOf(*drawing)));
        }
    }
}

TEST_F(NamedObjectsTest, ASaveLeavesTheCallersDatabaseAsItWas)
{
    // While it writes, the module replaces hatches, adds a block for images, drops this entry and makes a dictionary.
    AddSample(*drawing);
    AddEntry<OdDbXrecord>(things, L"Ownerless")->setOwnerId({});
    // Without its dictionary of groups the drawing makes the writer provide one for the time of
    // the save, which must then be gone again.
    drawing->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite)->erase();
    // Taken once, before the first save, and not renewed in the loop. A change that one version
    // leaves behind therefore fails the checks of the later ones too.
    const auto state = StateOf(*drawing);
    const auto inventory = InventoryOf(*drawing);
    const DrawingDescription description(*drawing);
    const OdDbHandle seed = drawing->handseed();

    for (const int version : kWrittenVersions) {
        Save(version);
        // The state covers identity, erasure and ties between objects, which the comparison of
        // properties below may not tell apart.
        EXPECT_TRUE(StateOf(*drawing) == state) << version;
        // Every property of every object, with no loss allowed.
        EXPECT_THAT(UnexplainedDifferences(description, DrawingDescription(*drawing), {}), IsEmpty()) << version;
        EXPECT_EQ(InventoryOf(*drawing), inventory);
        // Objects made for the save use up handles, so the seed has to be put back, or each save
        // would change the numbers of later objects.
        EXPECT_EQ(drawing->handseed(), seed);
        // If the writer takes its changes back by undo, the recording must be off and empty
        // afterwards, as it was before.
        EXPECT_FALSE(drawing->hasUndo());
    }
}
