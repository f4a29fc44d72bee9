// A drawing: the owner of all its objects, their handles, its standard records, its variables and its undo.
#pragma once

#include "database/OdDbHostAppServices.h"
#include "database/OdDbObject.h"
#include "database/OdDbUndoLog.h"
#include "database/OdDbVariables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class OdDbDimStyleTableRecord;

inline constexpr const wchar_t* modelSpaceStr = L"*Model_Space";
inline constexpr const wchar_t* paperSpaceStr = L"*Paper_Space";
inline constexpr const wchar_t* viewportActiveNameStr = L"*Active";
inline constexpr const wchar_t* plotStyleNormalNameStr = L"Normal";

struct OdDbDatabaseSummaryInfo {
    OdString title, lastSavedBy, comments;
};

class OdDbDatabase : public OdDbObject {
    OD_RX_CLASS(OdDbDatabase, OdDbObject)

    explicit OdDbDatabase(OdDbHostAppServices* services) : m_services(services) {}
    ~OdDbDatabase() override;

    // Adds the tables, dictionaries and records that every drawing has; the optional dictionaries on request.
    void initialize(OdDb::MeasurementValue measurement, bool optionalDictionaries);
    OdDbHostAppServices* appServices() const { return m_services; }

    // Above every handle in use.
    OdDbHandle handseed() const { return m_handseed; }
    // Under the next handle when none is given. A handle in use raises eHandleInUse.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId owner = {}, OdDbHandle handle = {});
    // Null when no object, erased or not, has the handle.
    OdDbObjectId getOdDbObjectId(OdDbHandle handle) const;
    OdString classDxfName(const OdRxClass* objectClass) const { return objectClass->dxfName(); }

    OdDbObjectId getBlockTableId() const { return m_ids.blockTable; }
    OdDbObjectId getLayerTableId() const { return m_ids.layerTable; }
    OdDbObjectId getTextStyleTableId() const { return m_ids.textStyleTable; }
    OdDbObjectId getLinetypeTableId() const { return m_ids.linetypeTable; }
    OdDbObjectId getViewTableId() const { return m_ids.viewTable; }
    OdDbObjectId getUCSTableId() const { return m_ids.ucsTable; }
    OdDbObjectId getViewportTableId() const { return m_ids.viewportTable; }
    OdDbObjectId getRegAppTableId() const { return m_ids.regAppTable; }
    OdDbObjectId getDimStyleTableId() const { return m_ids.dimStyleTable; }
    OdDbObjectId getNamedObjectsDictionaryId() const { return m_ids.namedObjects; }
    OdDbObjectId getModelSpaceId() const { return m_ids.modelSpace; }
    OdDbObjectId getPaperSpaceId() const { return m_ids.paperSpace; }
    OdDbObjectId getLayerZeroId() const { return m_ids.layerZero; }
    OdDbObjectId getLinetypeByLayerId() const { return m_ids.byLayer; }
    OdDbObjectId getLinetypeByBlockId() const { return m_ids.byBlock; }
    OdDbObjectId getLinetypeContinuousId() const { return m_ids.continuous; }
    OdDbObjectId getTextStyleStandardId() const { return m_ids.standardTextStyle; }
    OdDbObjectId getDimStyleStandardId() const { return m_ids.standardDimStyle; }

    // A dictionary among the named objects; null when it is missing and not to be created.
    OdDbObjectId getNamedDictionaryId(const OdString& name, bool create);
    OdDbObjectId getGroupDictionaryId(bool create = true) { return getNamedDictionaryId(L"ACAD_GROUP", create); }
    OdDbObjectId getMLStyleDictionaryId(bool create = true) { return getNamedDictionaryId(L"ACAD_MLINESTYLE", create); }
    OdDbObjectId getLayoutDictionaryId(bool create = true) { return getNamedDictionaryId(L"ACAD_LAYOUT", create); }
    OdDbObjectId getPlotStyleNameDictionaryId(bool create = true);

    // A new paper-space layout with its block.
    OdDbObjectId createLayout(const OdString& name);

    // Header and dimension variables by name. A value that the variable cannot take raises eInvalidSysvarValue.
    // Setting DIMSTYLE also gives the dimension variables the values of that style.
    virtual OdDbVariable getVariable(std::string_view name) const;
    void setVariable(std::string_view name, OdDbVariable value);
    template <class T> T get(std::string_view name) const { return std::get<T>(getVariable(name)); }

    // The local dates; the library keeps no time zone, so they equal the universal ones.
    OdDbDate getTDCREATE() const { return get<OdDbDate>("TDUCREATE"); }
    OdDbDate getTDUPDATE() const { return get<OdDbDate>("TDUUPDATE"); }
    void getDimstyleData(OdDbDimStyleTableRecord* destination) const;
    void setDimstyleData(const OdDbDimStyleTableRecord* source);

    // Records nest; undo takes back the newest one.
    void startUndoRecord();
    bool hasUndo() const { return m_undo.hasRecord(); }
    void undo();
    void disableUndoRecording(bool disable) { m_undo.disable(disable); }

protected:
    // Told of every change to the drawing, other than by undo.
    virtual void contentsChanged() {}

private:
    friend class OdDbObject;
    friend std::optional<OdDbDatabaseSummaryInfo> oddbGetSummaryInfo(const OdDbDatabase* database);
    friend void oddbPutSummaryInfo(OdDbDatabase* database, std::optional<OdDbDatabaseSummaryInfo> summary);
    friend void odDbSetDWGCODEPAGE(OdDbDatabase& database, OdCodePageId codePage);
    friend OdCodePageId odDbGetDWGCODEPAGE(const OdDbDatabase& database);
    friend void odDbAppendClass(OdDbDatabase* database, OdRxClass* proxyClass);

public:
    // The shape of the runs of handles and of their list, so that tests can craft numberings against it.
    static constexpr OdUInt64 kPageSize = 32;
    // The list is at most this many times as long as there are runs in use, or this long.
    static constexpr std::size_t kListedRunsPerRun = 8;
    static constexpr std::size_t kListedRunsAtLeast = 1 << 16;

private:
    // Handles mostly come in runs, but a file may scatter them. The stubs lie in blocks in the order in which they were
    // made; for each run of kPageSize handles, a page of places points to those in use, and a run with only one handle
    // in use, as a file that scatters its handles gives each, has its stub alone. The runs are found by their number
    // in a list, which takes one step whatever the order in which the handles come; a few handles far above the others
    // would make that list too long for its runs, and theirs are found in a table hashed by the number, with a hash
    // keyed anew in each process.
    struct Page {
        std::array<OdDbStub*, kPageSize> stubs{};
    };
    // Nothing, the one stub in use of a run, or the run's page. Pages and stubs lie at even places, so the byte after
    // a stub's first marks it as the run's only one.
    class Run {
    public:
        Run() = default;
        explicit Run(Page* page) : m_place(reinterpret_cast<char*>(page)) {}
        explicit Run(OdDbStub* lone) : m_place(reinterpret_cast<char*>(lone) + 1) {}
        bool empty() const { return m_place == nullptr; }
        Page* page() const { return isLone() ? nullptr : reinterpret_cast<Page*>(m_place); }
        OdDbStub* lone() const { return isLone() ? reinterpret_cast<OdDbStub*>(m_place - 1) : nullptr; }
        // Null when the run has none for the handle.
        OdDbStub* stub(OdDbHandle handle) const
        {
            if (const Page* held = page()) return held->stubs[handle % kPageSize];
            OdDbStub* one = lone();
            return one && one->handle == handle ? one : nullptr;
        }

    private:
        bool isLone() const { return (reinterpret_cast<std::uintptr_t>(m_place) & 1) != 0; }

        char* m_place = nullptr;
    };
    // A far run by its number.
    struct FarRun {
        OdUInt64 number = 0;
        Run run;
    };
    // Things that keep their places, made in blocks, in order.
    template <class T, std::size_t kABlock> class Blocks {
    public:
        T& add()
        {
            if (m_count % kABlock == 0) m_blocks.push_back(std::make_unique<T[]>(kABlock));
            return m_blocks.back()[m_count++ % kABlock];
        }
        std::size_t size() const { return m_count; }
        T& operator[](std::size_t place) { return m_blocks[place / kABlock][place % kABlock]; }

    private:
        std::vector<std::unique_ptr<T[]>> m_blocks;
        std::size_t m_count = 0;
    };

    // In the list, empty or not, or in the table; null for a far number that has none.
    Run* findRun(OdUInt64 number);
    const Run* findRun(OdUInt64 number) const { return const_cast<OdDbDatabase*>(this)->findRun(number); }
    Run* findFarRun(OdUInt64 number);
    // An empty run for a number that has none.
    Run& addRun(OdUInt64 number);
    // Lengthens the list to take this number, where that pays; false where it does not.
    bool listRunsUpTo(OdUInt64 number);
    Run& addFarRun(OdUInt64 number);
    std::size_t slotOf(OdUInt64 number) const;
    OdDbStub& stubOf(OdDbHandle handle);
    template <class T> void change(T& member, T value);
    void addStandardRecords();
    void addLayouts();
    OdDbObjectId addLayout(const OdString& name, const OdString& blockName);

    OdDbHostAppServices* m_services;
    // In the order in which they were made; the object ids keep the places of the stubs.
    Blocks<OdDbStub, 1024> m_stubs;
    Blocks<Page, 64> m_pages;
    std::size_t m_runsInUse = 0;
    // By number: every run whose number is below the list's length is there.
    std::vector<Run> m_listedRuns;
    // The others: as many slots as a power of two, at least twice as many as there are such runs; the empty ones are
    // free. A far run that the list has taken since stays in its slot, where it is no longer looked for.
    std::vector<FarRun> m_farRunSlots;
    std::size_t m_farRunCount = 0;
    int m_farRunSlotBits = 0;
    // The slot of the far run found last: handles mostly come near each other.
    std::size_t m_lastFarSlot = 0;
    // The numbers of the far runs that the list has not taken yet, in a heap whose top is the lowest: a lengthening of
    // the list moves those that it reaches and looks at no other.
    std::vector<OdUInt64> m_farRunsToList;
    OdUInt64 m_handseed = 1;
    struct {
        OdDbObjectId blockTable, layerTable, textStyleTable, linetypeTable, viewTable, ucsTable, viewportTable,
            regAppTable, dimStyleTable, namedObjects, modelSpace, paperSpace, layerZero, byLayer, byBlock, continuous,
            standardTextStyle, standardDimStyle;
    } m_ids;
    OdDbVariables m_header{OdDbVariables::header()};
    OdDbVariables m_dimension;
    std::optional<OdDbDatabaseSummaryInfo> m_summary = OdDbDatabaseSummaryInfo();
    OdCodePageId m_codePage = CP_SYSTEM_ANSI;
    OdArray<OdSmartPtr<OdRxClass>> m_proxyClasses;
    OdDbUndoLog m_undo;
};

std::optional<OdDbDatabaseSummaryInfo> oddbGetSummaryInfo(const OdDbDatabase* database);
void oddbPutSummaryInfo(OdDbDatabase* database, std::optional<OdDbDatabaseSummaryInfo> summary);
void odDbSetDWGCODEPAGE(OdDbDatabase& database, OdCodePageId codePage);
OdCodePageId odDbGetDWGCODEPAGE(const OdDbDatabase& database);
// Keeps the class for as long as the database lives.
void odDbAppendClass(OdDbDatabase* database, OdRxClass* proxyClass);

// The variables that an application does not set through its own database class.
void odDbSetTDINDWG(OdDbDatabase& database, OdDbDate time);
void odDbSetTDUSRTIMER(OdDbDatabase& database, OdDbDate time);
void odDbSetTDUCREATE(OdDbDatabase& database, OdDbDate date);
void odDbSetTDUUPDATE(OdDbDatabase& database, OdDbDate date);
void odDbSetUCSORG(OdDbDatabase& database, OdGePoint3d origin);
void odDbSetUCSXDIR(OdDbDatabase& database, OdGeVector3d axis);
void odDbSetUCSYDIR(OdDbDatabase& database, OdGeVector3d axis);
void odDbSetPSTYLEMODE(OdDbDatabase& database, bool mode);
