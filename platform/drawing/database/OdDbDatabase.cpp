#include "database/OdDbDatabase.h"

#include "database/OdDbSymbolRecords.h"

#include <limits>

OD_RX_DEFINE(OdDbDatabase, "");

OdDbDatabase::~OdDbDatabase()
{
    for (auto& [number, page] : m_pages) {
        for (OdDbStub& stub : page) occupy(&stub, nullptr);
    }
}

OdDbDatabase::Page* OdDbDatabase::findPage(OdUInt64 number) const
{
    if (!m_lastPage || m_lastPage->first != number) {
        const auto found = m_pages.find(number);
        if (found == m_pages.end()) return nullptr;
        m_lastPage = &*found;
    }
    return &m_lastPage->second;
}

OdDbStub& OdDbDatabase::stubOf(OdDbHandle handle)
{
    Page* page = findPage(handle / kPageSize);
    if (!page) page = &m_pages[handle / kPageSize];
    OdDbStub& stub = (*page)[handle % kPageSize];
    stub.database = this;
    stub.handle = handle;
    return stub;
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(OdDbHandle handle) const
{
    Page* page = findPage(handle / kPageSize);
    OdDbStub* stub = page ? &(*page)[handle % kPageSize] : nullptr;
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
