#include "database/OdDbDatabase.h"

#include "database/OdDbSymbolRecords.h"

#include <algorithm>
#include <limits>

OD_RX_DEFINE(OdDbDatabase, "");

OdDbDatabase::~OdDbDatabase()
{
    // The objects go page by page in the order in which the pages were made, which is near the order in which the
    // objects were, however a file gave the handles; those of the next page are fetched while this one's are freed.
    for (Page* page = m_firstMade; page; page = page->next) {
        if (page->next) {
            for (const OdDbStub& stub : page->next->stubs) __builtin_prefetch(stub.object, 1);
        }
        for (OdDbStub& stub : page->stubs) occupy(&stub, nullptr);
    }
}

std::size_t OdDbDatabase::slotOf(OdUInt64 number) const
{
    // Pages of neighbouring numbers fall far apart, so that a run of them does not crowd one stretch of slots.
    return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15u) >> (64 - m_pageSlotBits));
}

OdDbDatabase::Page* OdDbDatabase::findPage(OdUInt64 number) const
{
    if (m_lastPage && m_lastPage->number() == number) return m_lastPage;
    if (m_pageSlots.empty()) return nullptr;
    const std::size_t mask = m_pageSlots.size() - 1;
    for (std::size_t slot = slotOf(number);; slot = (slot + 1) & mask) {
        Page* page = m_pageSlots[slot].get();
        if (!page) return nullptr;
        if (page->number() == number) return m_lastPage = page;
    }
}

std::unique_ptr<OdDbDatabase::Page>& OdDbDatabase::freeSlotFor(OdUInt64 number)
{
    const std::size_t mask = m_pageSlots.size() - 1;
    std::size_t slot = slotOf(number);
    while (m_pageSlots[slot]) slot = (slot + 1) & mask;
    return m_pageSlots[slot];
}

OdDbDatabase::Page& OdDbDatabase::addPage(OdUInt64 number)
{
    if ((m_pageCount + 1) * 2 > m_pageSlots.size()) {
        std::vector<std::unique_ptr<Page>> pages(std::size_t(1) << (m_pageSlotBits = std::max(m_pageSlotBits + 1, 6)));
        pages.swap(m_pageSlots);
        for (auto& page : pages) {
            if (page) freeSlotFor(page->number()) = std::move(page);
        }
    }
    Page* page = (freeSlotFor(number) = std::make_unique<Page>()).get();
    ++m_pageCount;
    for (OdUInt64 place = 0; place < kPageSize; ++place)
        page->stubs[place] = {this, nullptr, number * kPageSize + place};
    (m_lastMade ? m_lastMade->next : m_firstMade) = page;
    m_lastMade = page;
    return *(m_lastPage = page);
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
