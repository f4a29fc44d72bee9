#include "database/OdDbDatabase.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbSymbolRecords.h"

#include <algorithm>
#include <limits>

OD_RX_DEFINE(OdDbDatabase, "");

OdDbDatabase::~OdDbDatabase()
{
    // The entities of the blocks go first, each block's in the order of its list: the order in which they were made,
    // whatever handles a file gave them, and so the order in which they lie in memory.
    if (const auto blocks =
            OdDbBlockTable::cast(m_ids.blockTable.isValid() ? m_ids.blockTable.stub()->object : nullptr)) {
        for (const OdDbObjectId id : blocks->newIterator()) {
            const auto block = OdDbBlockTableRecord::cast(id.stub()->object);
            if (!block) continue;
            for (const OdDbObjectId entity : block->newIterator()) occupy(entity.stub(), nullptr);
        }
    }
    // The other objects go page by page in the order in which the pages were made, which is near the order in which the
    // objects were, however a file gave the handles; those of the next page are fetched while this one's are freed.
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page + 1 < m_pages.size()) {
            for (const OdDbStub& stub : m_pages[page + 1]->stubs) __builtin_prefetch(stub.object, 1);
        }
        for (OdDbStub& stub : m_pages[page]->stubs) occupy(&stub, nullptr);
    }
}

std::size_t OdDbDatabase::slotOf(OdUInt64 number) const
{
    // Pages of neighbouring numbers fall far apart, so that a run of them does not crowd one stretch of slots.
    return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15u) >> (64 - m_farPageSlotBits));
}

OdDbDatabase::Page* OdDbDatabase::findPage(OdUInt64 number) const
{
    return number < m_listedPages.size() ? m_listedPages[number] : findFarPage(number);
}

OdDbDatabase::Page* OdDbDatabase::findFarPage(OdUInt64 number) const
{
    if (m_lastFarPage && m_lastFarPage->number() == number) return m_lastFarPage;
    if (m_farPageCount == 0) return nullptr;
    const std::size_t mask = m_farPageSlots.size() - 1;
    for (std::size_t slot = slotOf(number);; slot = (slot + 1) & mask) {
        Page* page = m_farPageSlots[slot];
        if (!page) return nullptr;
        if (page->number() == number) return m_lastFarPage = page;
    }
}

bool OdDbDatabase::listPagesUpTo(OdUInt64 number)
{
    const std::size_t most = std::max(kListedPagesAtLeast, kListedPagesPerPage * (m_pages.size() + 1));
    if (number >= most) return false;
    const std::size_t length = std::min(most, std::max<std::size_t>(number + 1, 2 * m_listedPages.size()));
    m_listedPages.resize(length, nullptr);
    // The far pages that the list now takes move to it.
    if (m_farPageCount != 0) {
        std::vector<Page*> far = std::exchange(m_farPageSlots, {});
        m_farPageCount = 0;
        m_lastFarPage = nullptr;
        for (Page* page : far) {
            if (page && page->number() < length) {
                m_listedPages[page->number()] = page;
            } else if (page) {
                addFarPage(page);
            }
        }
    }
    return true;
}

void OdDbDatabase::addFarPage(Page* page)
{
    if ((m_farPageCount + 1) * 2 > m_farPageSlots.size()) {
        std::vector<Page*> slots(std::size_t(1) << (m_farPageSlotBits = std::max(m_farPageSlotBits + 1, 4)));
        slots.swap(m_farPageSlots);
        m_farPageCount = 0;
        for (Page* held : slots) {
            if (held) addFarPage(held);
        }
    }
    const std::size_t mask = m_farPageSlots.size() - 1;
    std::size_t slot = slotOf(page->number());
    while (m_farPageSlots[slot]) slot = (slot + 1) & mask;
    m_farPageSlots[slot] = page;
    ++m_farPageCount;
}

OdDbDatabase::Page& OdDbDatabase::addPage(OdUInt64 number)
{
    Page* page = m_pages.emplace_back(std::make_unique<Page>()).get();
    for (OdUInt64 place = 0; place < kPageSize; ++place)
        page->stubs[place] = {this, nullptr, number * kPageSize + place};
    if (number < m_listedPages.size() || listPagesUpTo(number)) {
        m_listedPages[number] = page;
    } else {
        addFarPage(page);
    }
    return *page;
}

OdDbStub& OdDbDatabase::stubOf(OdDbHandle handle)
{
    Page* page = findPage(handle / kPageSize);
    if (!page) page = &addPage(handle / kPageSize);
    return page->stubs[handle % kPageSize];
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const
{
    Page* page = findPage(handle / kPageSize);
    OdDbStub* stub = page ? &page->stubs[handle % kPageSize] : nullptr;
    return stub && stub->object ? OdDbObjectId(stub) : OdDbObjectId();
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId owner, OdDbHandle handle)
{
    if (object->isDBRO()) throw OdError(eAlreadyInDatabase);
    if (handle.isNull()) handle = m_handseed;
    if (handle == std::numeric_limits<OdUInt64>::max()) throw OdError(eOutOfHandles);
    OdDbStub& stub = stubOf(handle);
    if (stub.object) throw OdError(eHandleInUse);

    contentsChanged();
    if (handle >= m_handseed) {
        // An object that undo does not take away keeps the seed above it.
        if (m_undo.isRecording())
            m_undo.add([this, handle, before = m_handseed] {
                if (m_handseed == handle + 1) m_handseed = before;
            });
        m_handseed = handle + 1;
    }
    object->m_ownerId = owner;
    object->m_undoRecord = m_undo.isRecording() ? m_undo.recordNumber() : 0;
    object->moveInto(&stub);
    object->upgradeOpen();
    object->settleIn();
    return OdDbObjectId(&stub);
}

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
    if (name == "TEXTSIZE" && real && *real < 0) throw OdError_InvalidSysvarValue();
    if (const auto* id = std::get_if<OdDbObjectId>(&value); id && name == "DIMSTYLE") {
        const auto style = id->openIf<OdDbDimStyleTableRecord>();
        if (!style) throw OdError_InvalidSysvarValue();
        setDimstyleData(style.get());
    }

    OdDbVariables& variables = m_dimension.has(name) ? m_dimension : m_header;
    OdDbVariable before = variables.get(name);
    variables.set(name, std::move(value));
    contentsChanged();
    if (m_undo.isRecording())
        m_undo.add([&variables, key = std::string(name), before = std::move(before)] { variables.set(key, before); });
}

void OdDbDatabase::getDimstyleData(OdDbDimStyleTableRecord* destination) const
{
    destination->setVariables(m_dimension);
}

void OdDbDatabase::setDimstyleData(const OdDbDimStyleTableRecord* source)
{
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
    database->m_proxyClasses.emplace_back(proxyClass);
}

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
