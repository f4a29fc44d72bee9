/*
 * Finds the objects of a drawing by handle and records its changes for undo. A handle belongs to a
 * run of kPageSize neighbours, and the run leads to the stub that holds the object. Runs with low
 * numbers lie in a directly indexed list, the others in a hash table, from which they move as the
 * list grows. Changes to settings go through change or setVariable, which note the change and,
 * while undo records, keep the value before.
 */
#include "database/OdDbDatabase.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbSymbolRecords.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

OD_RX_DEFINE(OdDbDatabase, "");

namespace {

// The key of the hash of far runs, drawn once a process from the clock and an address, so that the runs that a file
// chooses cannot crowd one stretch of slots.
struct RunHashKey {
    OdUInt64 before, multiplier, after;
};

// Each step can be reversed, the factors being odd, so different values never give the same
// result.
OdUInt64 scrambled(OdUInt64 value)
{
    value = (value ^ (value >> 33)) * 0xFF51AFD7ED558CCDu;
    value = (value ^ (value >> 33)) * 0xC4CEB9FE1A85EC53u;
    return value ^ (value >> 33);
}

const RunHashKey& runHashKey()
{
    static const RunHashKey key = [] {
        static const char anchor = 0;
        const OdUInt64 seed =
            scrambled(static_cast<OdUInt64>(std::chrono::system_clock::now().time_since_epoch().count()) +
                      reinterpret_cast<std::uintptr_t>(&anchor));
        // The lowest bit is set to make both factors odd: an even one would lose the top bit of
        // what it multiplies.
        return RunHashKey{scrambled(seed + 1), scrambled(seed + 2) | 1, scrambled(seed + 3) | 1};
    }();
    return key;
}

// How many stubs ahead the objects are fetched while the drawing frees them.
constexpr std::size_t kPrefetchedAhead = 16;

} // namespace

OdDbDatabase::~OdDbDatabase()
{
    // The entities of the blocks go first, each block's in the order of its list: the order in which they were made,
    // whatever handles a file gave them, and so the order in which they lie in memory.
    if (const auto blocks =
            OdDbBlockTable::cast(m_ids.blockTable.isValid() ? m_ids.blockTable.stub()->object : nullptr)) {
        // The blocks must outlive this loop, as their lists are what it walks; they go in the
        // second loop, which finds the stubs emptied here holding null.
        for (const OdDbObjectId id : blocks->newIterator()) {
            const auto block = OdDbBlockTableRecord::cast(id.stub()->object);
            if (!block) continue;
            for (const OdDbObjectId entity : block->newIterator()) occupy(entity.stub(), nullptr);
        }
    }
    // The other objects go in the order in which their stubs were made, which is near the order in which the objects
    // were, however a file gave the handles; those a little further on are fetched while these are freed.
    for (std::size_t stub = 0; stub < m_stubs.size(); ++stub) {
        // A prefetch is only a hint and does not fault, so a null object needs no test. The 1
        // announces a write.
        if (stub + kPrefetchedAhead < m_stubs.size()) __builtin_prefetch(m_stubs[stub + kPrefetchedAhead].object, 1);
        occupy(&m_stubs[stub], nullptr);
    }
}

// Takes the top bits: 4 slot bits shift by 60 and give 0 to 15. With no slot bits the shift would
// be 64, which is undefined, so callers make sure that the table exists.
std::size_t OdDbDatabase::slotOf(OdUInt64 number) const
{
    const RunHashKey& key = runHashKey();
    const OdUInt64 mixed = scrambled((number + key.before) * key.multiplier) * key.after;
    return static_cast<std::size_t>(mixed >> (64 - m_farRunSlotBits));
}

OdDbDatabase::Run* OdDbDatabase::findRun(OdUInt64 number)
{
    return number < m_listedRuns.size() ? &m_listedRuns[number] : findFarRun(number);
}

OdDbDatabase::Run* OdDbDatabase::findFarRun(OdUInt64 number)
{
    if (m_farRunCount == 0) return nullptr;
    // Neighbouring handles share a run, so the last hit often serves again. Growth may have moved
    // that run, hence the test of the number; the index stays in range because the table never
    // shrinks.
    if (FarRun& last = m_farRunSlots[m_lastFarSlot]; last.number == number && !last.run.empty()) return &last.run;
    const std::size_t mask = m_farRunSlots.size() - 1;
    for (std::size_t slot = slotOf(number);; slot = (slot + 1) & mask) {
        FarRun& far = m_farRunSlots[slot];
        // An empty slot ends the search. One is always met, since at least half of the slots are
        // empty, and none is ever emptied again, which would cut a chain.
        if (far.run.empty()) return nullptr;
        if (far.number == number) {
            m_lastFarSlot = slot;
            return &far.run;
        }
    }
}

// Only for a number that findRun does not find. The run comes back empty and must be filled before
// the next search, as an empty far slot counts as free.
OdDbDatabase::Run& OdDbDatabase::addRun(OdUInt64 number)
{
    if (listRunsUpTo(number)) return m_listedRuns[number];
    m_farRunsToList.push_back(number);
    std::push_heap(m_farRunsToList.begin(), m_farRunsToList.end(), std::greater<>());
    return addFarRun(number);
}

bool OdDbDatabase::listRunsUpTo(OdUInt64 number)
{
    // The list may grow only in proportion to the runs in use, so one huge handle cannot make it
    // huge.
    const std::size_t most = std::max(kListedRunsAtLeast, kListedRunsPerRun * (m_runsInUse + 1));
    if (number >= most) return false;
    // At least doubles the list where the limit allows: from 100 runs, number 120 gives 200, not
    // 121. Repeated growth thus stays cheap.
    const std::size_t length = std::min(most, std::max<std::size_t>(number + 1, 2 * m_listedRuns.size()));
    m_listedRuns.resize(length);
    // The far runs that the list now takes move to it.
    while (!m_farRunsToList.empty() && m_farRunsToList.front() < length) {
        const OdUInt64 listed = m_farRunsToList.front();
        // The copy left in the hash table is not reached again, because findRun asks the list
        // first for such numbers.
        m_listedRuns[listed] = *findFarRun(listed);
        std::pop_heap(m_farRunsToList.begin(), m_farRunsToList.end(), std::greater<>());
        m_farRunsToList.pop_back();
    }
    return true;
}

OdDbDatabase::Run& OdDbDatabase::addFarRun(OdUInt64 number)
{
    // Keeps the table at most half full: 16 slots take 8 runs, and the ninth makes 32. The slots
    // are a power of two, so that the mask can wrap the search.
    if ((m_farRunCount + 1) * 2 > m_farRunSlots.size()) {
        std::vector<FarRun> slots(std::size_t(1) << (m_farRunSlotBits = std::max(m_farRunSlotBits + 1, 4)));
        slots.swap(m_farRunSlots);
        m_farRunCount = 0;
        for (const FarRun& held : slots) {
            // This inner call cannot grow the table again: the old runs fill at most a quarter of
            // the new slots.
            if (!held.run.empty()) addFarRun(held.number) = held.run;
        }
    }
    const std::size_t mask = m_farRunSlots.size() - 1;
    std::size_t slot = slotOf(number);
    while (!m_farRunSlots[slot].run.empty()) slot = (slot + 1) & mask;
    m_farRunSlots[slot].number = number;
    ++m_farRunCount;
    return m_farRunSlots[slot].run;
}

// Gives the handle's stub, making one without an object if need be. Handle 2 * kPageSize + 1
// belongs to run 2, at place 1 of its page. A run with a single handle points straight at the stub
// and spares the page.
OdDbStub& OdDbDatabase::stubOf(OdDbHandle handle)
{
    const OdUInt64 number = handle / kPageSize;
    Run* run = findRun(number);
    if (!run) run = &addRun(number);
    if (OdDbStub* stub = run->stub(handle)) return *stub;
    OdDbStub& stub = m_stubs.add() = {this, nullptr, handle};
    if (run->empty()) {
        *run = Run(&stub);
        ++m_runsInUse;
        return stub;
    }
    // The second handle of a run gives it a page.
    if (OdDbStub* lone = run->lone()) {
        Page& page = m_pages.add();
        page.stubs[lone->handle % kPageSize] = lone;
        *run = Run(&page);
    }
    run->page()->stubs[handle % kPageSize] = &stub;
    return stub;
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const
{
    const Run* run = findRun(handle / kPageSize);
    OdDbStub* stub = run ? run->stub(handle) : nullptr;
    // A stub can exist without an object, so such a handle gives a null id too.
    return stub && stub->object ? OdDbObjectId(stub) : OdDbObjectId();
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId owner, OdDbHandle handle)
{
    if (object->isDBRO()) throw OdError(eAlreadyInDatabase);
    if (handle.isNull()) handle = m_handseed;
    // The seed must stay above every handle, and one more than the largest number would wrap to 0.
    if (handle == std::numeric_limits<OdUInt64>::max()) throw OdError(eOutOfHandles);
    OdDbStub& stub = stubOf(handle);
    if (stub.object) throw OdError(eHandleInUse);

    contentsChanged();
    if (handle >= m_handseed) {
        // An object that undo does not take away keeps the seed above it.
        if (m_undo.isRecording())
            m_undo.add([this, handle, before = m_handseed] {
                // With the seed at 32, adding handle 80 makes it 81, and undo restores 32 only if
                // nothing has raised it further.
                if (m_handseed == handle + 1) m_handseed = before;
            });
        m_handseed = handle + 1;
    }
    object->m_ownerId = owner;
    object->m_undoRecord = m_undo.isRecording() ? m_undo.recordNumber() : 0;
    object->moveInto(&stub);
    object->upgradeOpen();
    // Comes last because it may add further objects that need this one's id as owner; the seed is
    // already past this handle, so they get others.
    object->settleIn();
    return OdDbObjectId(&stub);
}

// The undo step keeps a reference to the member, so the member must live as long as the database's
// undo records.
template <class T> void OdDbDatabase::change(T& member, T value)
{
    contentsChanged();
    if (m_undo.isRecording()) m_undo.add([&member, before = member] { member = before; });
    member = std::move(value);
}

OdDbVariable OdDbDatabase::getVariable(std::string_view name) const
{
    return (m_dimension.has(name) ? m_dimension : m_header).get(name);
}

void OdDbDatabase::setVariable(std::string_view name, OdDbVariable value)
{
    const auto* real = std::get_if<double>(&value);
    // Zero passes; -2.5 is refused before anything has changed.
    if (name == "TEXTSIZE" && real && *real < 0) throw OdError_InvalidSysvarValue();
    if (const auto* id = std::get_if<OdDbObjectId>(&value); id && name == "DIMSTYLE") {
        const auto style = id->openIf<OdDbDimStyleTableRecord>();
        if (!style) throw OdError_InvalidSysvarValue();
        // Replaces the whole set of dimension variables, so the new DIMSTYLE is stored only after
        // it.
        setDimstyleData(style.get());
    }

    OdDbVariables& variables = m_dimension.has(name) ? m_dimension : m_header;
    OdDbVariable before = variables.get(name);
    variables.set(name, std::move(value));
    contentsChanged();
    // Undo sets the value directly: through setVariable it would load a dimension style again and
    // record a step of its own.
    if (m_undo.isRecording())
        m_undo.add([&variables, key = std::string(name), before = std::move(before)] { variables.set(key, before); });
}

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* destination) const
{
    destination->setVariables(m_dimension);
}

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* source)
{
    // Overrides of single dimension variables are lost here, as the style's set takes the place of
    // all of them.
    change(m_dimension, source->variables());
}

void OdDbDatabase::startUndoRecord()
{
    m_undo.startRecord();
}

void OdDbDatabase::undo()
{
    if (!hasUndo()) throw OdError(eNotApplicable);
    m_undo.takeBackRecord();
}

std::optional<OdDbDatabaseSummaryInfo> oddbGetSummaryInfo(const OdDbDatabase* database)
{
    return database->m_summary;
}

void oddbPutSummaryInfo(OdDbDatabase* database, std::optional<OdDbDatabaseSummaryInfo> summary)
{
    database->change(database->m_summary, std::move(summary));
}

void odDbSetDWGCODEPAGE(OdDbDatabase& database, OdCodePageId codePage)
{
    database.change(database.m_codePage, codePage);
}

OdCodePageId odDbGetDWGCODEPAGE(const OdDbDatabase& database)
{
    return database.m_codePage;
}

void odDbAppendClass(OdDbDatabase* database, OdRxClass* proxyClass)
{
    // Unlike the setters around it, this neither notes a change nor leaves an undo step.
    database->m_proxyClasses.emplace_back(proxyClass);
}

// Like the setters below, goes through setVariable, so that it counts as a change and can be
// undone.
void odDbSetTDINDWG(OdDbDatabase& database, OdDbDate time)
{
    database.setVariable("TDINDWG", time);
}

void odDbSetTDUSRTIMER(OdDbDatabase& database, OdDbDate time)
{
    database.setVariable("TDUSRTIMER", time);
}

void odDbSetTDUCREATE(OdDbDatabase& database, OdDbDate date)
{
    database.setVariable("TDUCREATE", date);
}

void odDbSetTDUUPDATE(OdDbDatabase& database, OdDbDate date)
{
    database.setVariable("TDUUPDATE", date);
}

void odDbSetUCSORG(OdDbDatabase& database, OdGePoint3d origin)
{
    database.setVariable("UCSORG", origin);
}

void odDbSetUCSXDIR(OdDbDatabase& database, OdGeVector3d axis)
{
    database.setVariable("UCSXDIR", axis);
}

void odDbSetUCSYDIR(OdDbDatabase& database, OdGeVector3d axis)
{
    database.setVariable("UCSYDIR", axis);
}

void odDbSetPSTYLEMODE(OdDbDatabase& database, bool mode)
{
    database.setVariable("PSTYLEMODE", mode);
}
