/*
 * Checks how a drawing behaves in memory: opening objects, giving out handles, undoing, passing on
 * identities, finding names and keeping extended data. ResultOf turns a thrown error into a code
 * that a test can compare. The last part deals with finding objects by handle: small generators
 * make numberings that are hard for the list and the table behind the lookup, DrawingOf fills a
 * drawing with each, and two tests compare its memory and time with those of handles in one dense
 * row.
 */
#include "support/DrawingTest.h"

#include <database/OdDbObjects.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>

// Supplied by the sanitizer runtime. It counts the bytes allocated at the moment, so memory that
// has been freed drops out of a difference between two calls.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // NOLINT(bugprone-reserved-identifier)

namespace {

// Only OdError becomes a code; any other exception goes on to the test framework and fails the
// test.
template <class Action> OdResult ResultOf(Action action)
{
    try {
        action();
    } catch (const OdError& error) {
        return error.code();
    }
    return eOk;
}

// A chain of two: the application name under 1001, which starts its section of extended data, and
// one text under 1000. The tests therefore reach the text by next().
OdResBufPtr Note(const OdString& application, const OdString& text)
{
    return OdResBuf::newChain({{1001, application}, {1000, text}});
}

class DatabaseTest : public DrawingTest {
protected:
    OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);
    OdDbObjectId layers = drawing->getLayerTableId();
};

} // namespace

TEST_F(DatabaseTest, AnObjectChangesOnlyWhileItIsOpenForWrite)
{
    const OdDbObjectId id = Add<OdDbCircle>()->objectId();
    const auto change = [&](OdDb::OpenMode mode) {
        // The opened object is a temporary that is released at the end of the statement, so each
        // call to change starts with the object closed.
        return ResultOf([&] { id.safeOpenObject<OdDbCircle>(mode)->setRadius(2); });
    };
    EXPECT_EQ(change(OdDb::kForRead), eNotOpenForWrite);
    EXPECT_EQ(id.safeOpenObject<OdDbCircle>()->radius(), 1);
    EXPECT_EQ(change(OdDb::kForWrite), eOk);
    // Reading is tried again after the write, to show that the permission ended with the pointer
    // that had it.
    EXPECT_EQ(change(OdDb::kForRead), eNotOpenForWrite);

    // Opening as a class that does not fit throws. The attempt must not leave the object open for
    // write, which the next line shows.
    EXPECT_EQ(ResultOf([&] { id.openObject<OdDbLine>(OdDb::kForWrite); }), eNotThatKindOfClass);
    EXPECT_EQ(change(OdDb::kForRead), eNotOpenForWrite);

    id.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_FALSE(id.openObject());
    // The second argument asks for erased objects as well. The id itself stays valid, since the
    // object is marked and not removed.
    EXPECT_TRUE(id.openObject(OdDb::kForRead, true));
}

TEST_F(DatabaseTest, AHandleIsGivenOnceAndTheSeedStaysAboveAll)
{
    const auto add = [&](OdDbHandle handle) {
        return drawing->addOdDbObject(OdDbXrecord::createObject().get(), {}, handle);
    };
    // The value needs more than 32 bits, so a handle cut to 32 bits on its way would show.
    const OdDbObjectId high = add(0x123456789);
    add(0x500);
    // A null handle asks for the next free one. That is 0x123456789 + 1, above the highest and not
    // above 0x500, which was added last.
    EXPECT_EQ(add({}).getHandle(), 0x12345678AU);
    EXPECT_EQ(drawing->getOdDbObjectId(0x123456789), high);
    EXPECT_TRUE(drawing->getOdDbObjectId(0x501).isNull());
    EXPECT_EQ(ResultOf([&] { add(0x500); }), eHandleInUse);
}

TEST_F(DatabaseTest, AHandleIsFoundWhateverTheOrderAndSpreadOfTheOthers)
{
    // Handles from another program: runs in turn, far apart, some near the highest one, and more than fit in a
    // few pages of them.
    std::vector<OdUInt64> handles;
    for (OdUInt64 run = 0; run < 40; ++run) {
        // For run 2 the handles are 0x10000 + 2 + 14 and its two counterparts far above. The
        // highest group climbs by 64 + 7 = 71 a run, at most 39 * 71 = 2769, and so stays below
        // the 0x2000 left under the largest number.
        for (const OdUInt64 start : {0x10000 + run, 0x9000000000 + run * 0x100000, ~OdUInt64(0) - 0x2000 + run * 64})
            handles.push_back(start + run * 7);
    }
    // Steps of 3 give 1000 handles with gaps between them, so that the neighbour looked up below
    // is a handle that was never given.
    for (OdUInt64 handle = 0x4000; handle < 0x4000 + 3000; handle += 3) handles.push_back(handle);
    std::map<OdUInt64, OdDbObjectId> ids;
    for (const OdUInt64 handle : handles)
        ids[handle] = drawing->addOdDbObject(OdDbXrecord::createObject().get(), {}, handle);
    for (const auto& [handle, id] : ids) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(drawing->getOdDbObjectId(handle), id);
        EXPECT_EQ(id.getHandle(), handle);
        if (!ids.count(handle + 1)) {
            EXPECT_TRUE(drawing->getOdDbObjectId(handle + 1).isNull());
        }
    }
}

// Pages are found by their number in a list, as long as it pays for the pages that it lists: a page far above the
// others waits in a table until there are enough pages below it.
TEST_F(DatabaseTest, AHandleFarAboveTheOthersIsFoundBeforeAndAfterTheListReachesIt)
{
    // In pages, the far handle is number 70000, the 9000 near ones run from 1000 to 9999, and the
    // last is number 71000. The far one is added first, when hardly any pages exist to pay for a
    // list that long.
    constexpr OdUInt64 kPage = 32, kFar = 70'000 * kPage, kBeyond = 71'000 * kPage, kPages = 9'000;
    const auto add = [&](OdUInt64 handle) {
        return drawing->addOdDbObject(OdDbXrecord::createObject().get(), {}, handle);
    };
    std::map<OdUInt64, OdDbObjectId> ids{{kFar, add(kFar)}};
    for (OdUInt64 page = 1000; page < 1000 + kPages; ++page) ids[page * kPage] = add(page * kPage);
    EXPECT_EQ(drawing->getOdDbObjectId(kFar), ids.at(kFar));
    ids[kBeyond] = add(kBeyond);
    for (const auto& [handle, id] : ids) {
        // ASSERT ends the test at the first miss, where thousands of handles would each report the
        // same failure. The number after a handle falls into the same 32, so it asks for an empty
        // place in a page that does exist.
        ASSERT_EQ(drawing->getOdDbObjectId(handle), id) << handle;
        ASSERT_TRUE(drawing->getOdDbObjectId(handle + 1).isNull()) << handle;
    }
}

TEST_F(DatabaseTest, UndoTakesBackAdditionsChangesAndErasures)
{
    const auto circle = Add<OdDbCircle>();
    circle->setXData(Note(L"ACAD", L"before"));
    const auto layer = AddRecord<OdDbLayerTableRecord>(layers, L"Old");
    const OdDbObjectId entry = AddEntry<OdDbXrecord>(things, L"Entry")->objectId();
    const OdDbHandle seed = drawing->handseed();

    // What stands above this line must survive the undo, and what follows must vanish. The circle
    // stays in a smart pointer throughout, so the checks look at the very object that was changed
    // and erased.
    drawing->startUndoRecord();
    const auto line = Add<OdDbLine>();
    circle->setRadius(5);
    circle->setXData(Note(L"ACAD", L"after"));
    circle->createExtensionDictionary();
    circle->addPersistentReactor(entry);
    circle->erase();
    layer->setName(L"Renamed");
    // The name Old is free because of the renaming just before. Undo has to go backwards: if the
    // first layer got its name back before the new one was gone, two layers would be called Old.
    drawing->setVariable("CLAYER", AddRecord<OdDbLayerTableRecord>(layers, L"Old")->objectId());
    // Keys ignore case, so this takes the place of Entry. Undo has to bring back the former object
    // together with the former spelling.
    AddEntry<OdDbXrecord>(things, L"ENTRY");
    drawing->undo();

    EXPECT_THAT(EntitiesOf(drawing->getModelSpaceId()), ElementsAre(circle->objectId()));
    // The pointer keeps the line alive, but it no longer belongs to the drawing.
    EXPECT_FALSE(line->isDBRO());
    EXPECT_EQ(drawing->handseed(), seed);
    EXPECT_EQ(circle->radius(), 1);
    EXPECT_EQ(circle->xData()->next()->getString(), L"before");
    EXPECT_TRUE(circle->extensionDictionary().isNull());
    EXPECT_THAT(circle->getPersistentReactors(), IsEmpty());
    EXPECT_EQ(IdNamed(layers, L"Old"), layer->objectId());
    EXPECT_TRUE(IdNamed(layers, L"Renamed").isNull());
    EXPECT_EQ(drawing->get<OdDbObjectId>("CLAYER"), drawing->getLayerZeroId());
    EXPECT_EQ(things.safeOpenObject<OdDbDictionary>()->nameAt(entry), L"Entry");
}

// Each undo goes back to the latest start that is still open. The radius runs 1, 2, 3, back to 2,
// then 4, and the second undo returns to 1, since the 4 was set after the inner record was closed
// and so belongs to the outer one.
TEST_F(DatabaseTest, UndoRecordsNest)
{
    const auto circle = Add<OdDbCircle>();
    drawing->startUndoRecord();
    circle->setRadius(2);
    drawing->startUndoRecord();
    circle->setRadius(3);
    drawing->undo();
    EXPECT_EQ(circle->radius(), 2);
    circle->setRadius(4);
    drawing->undo();
    EXPECT_EQ(circle->radius(), 1);
    EXPECT_FALSE(drawing->hasUndo());
}

TEST_F(DatabaseTest, AHandOverPassesTheIdentityOnAndCanBeUndone)
{
    const auto circle = Add<OdDbCircle>();
    const OdDbObjectId id = circle->objectId();
    circle->setXData(Note(L"ACAD", L"note"));
    circle->createExtensionDictionary();
    circle->addPersistentReactor(things);

    // One successor is new, the other leaves a place of its own.
    const OdDbObjectId otherBlock = AddBlock(*drawing, L"B");
    // Both lines are made before the first round begins. The second one is therefore in its block
    // before any undo record starts, and the undo of the first round does not remove it.
    for (const auto& line : {OdDbLine::createObject(), AddEntity<OdDbLine>(otherBlock)}) {
        const OdDbObjectId formerId = line->objectId();
        const bool keepsXData = formerId.isNull();
        drawing->startUndoRecord();
        // The flags decide whether the extended data and the extension dictionary go along. The
        // first round passes on the data alone, the second the dictionary alone, so mixing up the
        // two would fail in either.
        circle->handOverTo(line.get(), keepsXData, !keepsXData);
        EXPECT_EQ(id.openObject().get(), line.get());
        // The circle has left the drawing, and so has the id under which the second line was
        // known: the line now answers to the circle's id.
        EXPECT_FALSE(circle->isDBRO() || formerId.isValid());
        EXPECT_EQ(line->ownerId(), drawing->getModelSpaceId());
        EXPECT_THAT(line->getPersistentReactors(), ElementsAre(things));
        EXPECT_EQ(static_cast<bool>(line->xData()), keepsXData);
        EXPECT_EQ(line->extensionDictionary().isNull(), keepsXData);

        drawing->undo();
        EXPECT_EQ(id.openObject(OdDb::kForWrite).get(), circle.get());
        EXPECT_EQ(line->objectId(), formerId);
    }
    // The second line is back in the block it came from, not just under its former id.
    EXPECT_EQ(EntityAt<OdDbLine>(otherBlock)->ownerId(), otherBlock);
}

TEST_F(DatabaseTest, ASwapExchangesIdsAndOwnersAndCanBeUndone)
{
    const OdDbObjectId groups = drawing->getGroupDictionaryId();
    const auto first = AddEntry<OdDbDictionaryVar>(things, L"First");
    const auto second = AddEntry<OdDbXrecord>(groups, L"Second");
    first->setXData(Note(L"ACAD", L"note"));

    for (const bool swapsXData : {false, true}) {
        drawing->startUndoRecord();
        // The dictionaries keep their entries and the objects change places: the id under Second
        // now belongs to first. Extended data move to the other object only if the flag says so.
        first->swapIdWith(second->objectId(), swapsXData);
        // A change made after the swap, which undo has to assign to the right object although its
        // id is different by then.
        first->setValue(L"changed");
        EXPECT_EQ(IdNamed(groups, L"Second"), first->objectId());
        EXPECT_EQ(IdNamed(things, L"First"), second->objectId());
        EXPECT_EQ(first->ownerId(), groups);
        EXPECT_EQ(static_cast<bool>(second->xData()), swapsXData);

        drawing->undo();
        EXPECT_EQ(IdNamed(things, L"First"), first->objectId());
        EXPECT_EQ(IdNamed(groups, L"Second"), second->objectId());
        EXPECT_EQ(first->ownerId(), things);
        EXPECT_EQ(first->value(), L"");
        EXPECT_TRUE(first->xData() && !second->xData());
    }
}

TEST_F(DatabaseTest, NamesAreFoundWithoutRegardToCaseAndErasedOnesAreFree)
{
    const auto layer = AddRecord<OdDbLayerTableRecord>(layers, L"T\u00FCren");
    // The two spellings differ in a letter outside ASCII, so folding A to Z alone would not find
    // the layer.
    EXPECT_EQ(IdNamed(layers, L"T\u00DCREN"), layer->objectId());
    EXPECT_EQ(ResultOf([&] { AddRecord<OdDbLayerTableRecord>(layers, L"t\u00FCren"); }), eDuplicateKey);
    // Renaming is held to the same rule as adding: the layer 0 that the drawing already has keeps
    // its name.
    EXPECT_EQ(ResultOf([&] { layer->setName(L"0"); }), eDuplicateKey);
    layer->erase();
    const OdDbObjectId successor = AddRecord<OdDbLayerTableRecord>(layers, L"t\u00FCren")->objectId();
    EXPECT_EQ(IdNamed(layers, L"T\u00FCren"), successor);

    for (const wchar_t* name : {L"c", L"B", L"a", L"Erased"}) AddEntry<OdDbXrecord>(things, name);
    IdNamed(things, L"ERASED").safeOpenObject(OdDb::kForWrite)->erase();
    std::wstring names;
    for (const auto& entry : things.safeOpenObject<OdDbDictionary>()->newIterator()) names += entry.name.str();
    // Entries come in order without regard to case, whatever the order of adding. By character
    // code, B would stand before a. The erased entry is skipped.
    EXPECT_EQ(names, L"aBc");
}

TEST_F(DatabaseTest, ExtendedDataAreKeptApplicationByApplication)
{
    const auto line = Add<OdDbLine>();
    line->setXData(Note(L"One", L"old"));
    line->setXData(Note(L"Two", L"other"));
    // Names of applications ignore case, so this replaces the section of One and leaves that of
    // Two alone.
    line->setXData(Note(L"ONE", L"new"));
    EXPECT_EQ(line->xData(L"one")->next()->getString(), L"new");
    // The text alone reaches the limit, and the application name comes on top. The refused call
    // must leave the former section of Two in place, as the last line confirms.
    EXPECT_EQ(ResultOf([&] { line->setXData(Note(L"Two", std::wstring(OdDbObject::kMaxXDataSize, L'x'))); }),
              eXdataSizeExceeded);
    // An application name without values removes the section of that application.
    line->setXData(OdResBuf::newRb(1001, L"One"));
    EXPECT_EQ(OdResBuf::valuesOf(line->xData()), OdResBuf::valuesOf(Note(L"Two", L"other")));
}

namespace {

using Numbering = std::vector<OdUInt64>;

// A table hashed by a multiplication with the golden ratio puts the numbers t * kInverse into its first slot, whatever
// its size, since they multiply back to t.
constexpr OdUInt64 kGoldenRatio = 0x9E3779B97F4A7C15, kInverse = 0xF1DE83E19937733D;
// Unsigned products wrap at 2 to the 64th, so the two constants are inverses in that arithmetic.
// For t = 5 the number 5 * kInverse is hashed to 5, whose leading bits are zero.
static_assert(kGoldenRatio * kInverse == 1);

constexpr OdUInt64 kRun = OdDbDatabase::kPageSize;
// Enough runs of one handle to take the whole of the shortest list.
constexpr OdUInt64 kRunsOfTheShortestList = OdDbDatabase::kListedRunsAtLeast / OdDbDatabase::kListedRunsPerRun;
// Far enough up that the list does not reach it with the numbers of objects used here, so runs
// from here on have to wait in the table.
constexpr OdUInt64 kFarAbove = OdUInt64{1} << 40;

// The dense numbering that the others are measured against: it starts at the second run and fills
// each one before going on to the next.
Numbering OneAfterTheOther(OdUInt64 count)
{
    Numbering handles(count);
    std::iota(handles.begin(), handles.end(), kRun);
    return handles;
}

// Each handle a run of its own, as far apart as the list may be long for them, and this many beyond the shortest list.
Numbering Apart(OdUInt64 beyond, bool belowAFarOne)
{
    Numbering handles;
    // The far handle counts towards the size, so both variants have the same number of handles.
    // With it in front, the first near handle is at 2 * kListedRunsPerRun runs instead of 1 *
    // kListedRunsPerRun.
    if (belowAFarOne) handles.push_back(kFarAbove);
    while (handles.size() < kRunsOfTheShortestList + beyond)
        handles.push_back((handles.size() + 1) * kRun * OdDbDatabase::kListedRunsPerRun);
    return handles;
}

// Far runs of the first slot of the table.
Numbering Flooding(OdUInt64 count)
{
    Numbering handles;
    for (OdUInt64 multiple = 1; handles.size() < count; ++multiple) {
        const OdUInt64 number = multiple * kInverse;
        // Lower numbers could be reached by the list and would never enter the table. Higher ones
        // would overflow when multiplied by kRun, and the handle would land in some other run.
        if (number > kFarAbove / kRun && number < ~OdUInt64{0} / kRun) handles.push_back(number * kRun);
    }
    return handles;
}

// Runs enough to take the shortest list, far runs, and as many runs again, each the first that the list may reach
// with it.
Numbering Lengthening(OdUInt64 far)
{
    Numbering handles;
    for (OdUInt64 run = 1; run <= kRunsOfTheShortestList; ++run) handles.push_back(run * kRun);
    for (OdUInt64 run = 0; run < far; ++run) handles.push_back(kFarAbove + run * kRun);
    // The variable runs is the number of runs once this handle is added, as both grow by one a
    // round. A list of kListedRunsPerRun * runs places ends at that product less one, so each
    // handle makes it grow again. If each growth went through all waiting runs, 2048 of them would
    // cost about 2048 * 2048 = 4 million steps.
    for (OdUInt64 runs = handles.size() + 1; handles.size() < kRunsOfTheShortestList + 2 * far; ++runs)
        handles.push_back((OdDbDatabase::kListedRunsPerRun * runs - 1) * kRun);
    return handles;
}

// A drawing of as many objects as there are handles, each under its own.
template <class Measure> auto DrawingOf(const Numbering& handles, Measure measure)
{
    CVdKernelHost host;
    const OdDbDatabasePtr drawing = host.createDatabase(false, OdDb::kEnglish);
    for (const OdUInt64 handle : handles) drawing->addOdDbObject(OdDbPlaceHolder::createObject().get(), {}, handle);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    for (const OdUInt64 handle : handles) EXPECT_FALSE(drawing->getOdDbObjectId(handle).isNull());
    // The measurement is taken before the local drawing and host are destroyed, so it includes the
    // memory they hold and leaves out the time to free them.
    return measure();
}

} // namespace

TEST_F(DatabaseTest, ObjectsFarApartTakeNoMoreThanAFewTimesTheMemoryOfObjectsOneAfterTheOther)
{
    // The handles are made before the first reading, so their own memory does not count.
    const auto bytesOf = [](const Numbering& handles) {
        const std::size_t before = __sanitizer_get_current_allocated_bytes();
        return DrawingOf(handles, [&] { return __sanitizer_get_current_allocated_bytes() - before; });
    };
    // A few objects more than the shortest list pays for, so that the list has to grow beyond its
    // least length.
    constexpr OdUInt64 kBeyond = 4;
    const std::size_t ordinary = bytesOf(OneAfterTheOther(kRunsOfTheShortestList + kBeyond));
    // A run of its own for each; and a far run that waits for the list, while each object lengthens it.
    for (const bool belowAFarOne : {false, true})
        EXPECT_LT(bytesOf(Apart(kBeyond, belowAFarOne)), 3 * ordinary) << belowAFarOne;
}

TEST_F(DatabaseTest, NoNumberingMakesObjectsSlowerToAddAndFindThanAFewTimesObjectsOneAfterTheOther)
{
    // The best of a few runs, so that a pause of a loaded machine does not count.
    const auto secondsOf = [](const Numbering& handles) {
        double best = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const double seconds = DrawingOf(handles, [&] {
                const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
                return taken.count();
            });
            best = run == 0 ? seconds : std::min(best, seconds);
        }
        return best;
    };
    // Both numberings come to the shortest list's runs and 2 * 2048 = 4096 more, and each is
    // compared with a dense row of the same length.
    constexpr OdUInt64 kFar = 2048;
    const std::pair<const char*, Numbering> numberings[] = {
        {"flooding the table", Flooding(kRunsOfTheShortestList + 2 * kFar)},
        {"lengthening the list", Lengthening(kFar)},
    };
    // The factor leaves room for ordinary differences, and the hundredth of a second for the
    // rounding of very short times. Work that grew with the square of the number of objects would
    // go well beyond both.
    for (const auto& [name, handles] : numberings)
        EXPECT_LT(secondsOf(handles), 4 * secondsOf(OneAfterTheOther(handles.size())) + 0.01) << name;
}
