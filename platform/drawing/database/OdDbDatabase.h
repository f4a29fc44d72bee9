// A drawing: the owner of all its objects, their handles, its standard records, its variables and its undo.
#pragma once

#include "database/OdDbHostAppServices.h"
#include "database/OdDbObject.h"
#include "database/OdDbUndoLog.h"
#include "database/OdDbVariables.h"

#include <array>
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

    // Handles mostly come in runs, so their stubs lie in pages. The pages of a drawing's handles are found by their
    // number in a list, which takes one step whatever the order in which the handles come; a few handles far above the
    // others would make that list too long for its pages, and their pages are found in a table hashed by the number.
    static constexpr OdUInt64 kPageSize = 32;
    // The list is at most this many times as long as there are pages, or this long.
    static constexpr std::size_t kListedPagesPerPage = 8;
    static constexpr std::size_t kListedPagesAtLeast = 1 << 16;
    // Each stub of a page knows its handle from the start, which tells the page's number.
    struct Page {
        std::array<OdDbStub, kPageSize> stubs;

        OdUInt64 number() const { return stubs[0].handle / kPageSize; }
    };

    Page* findPage(OdUInt64 number) const;
    Page* findFarPage(OdUInt64 number) const;
    Page& addPage(OdUInt64 number);
    // Lengthens the list to take this number, where that pays; false where it does not.
    bool listPagesUpTo(OdUInt64 number);
    void addFarPage(Page* page);
    std::size_t slotOf(OdUInt64 number) const;
    OdDbStub& stubOf(OdDbHandle handle);
    template <class T> void change(T& member, T value);
    void addStandardRecords();
    void addLayouts();
    OdDbObjectId addLayout(const OdString& name, const OdString& blockName);

    OdDbHostAppServices* m_services;
    // In the order in which they were made. The pages own the stubs, whose places the object ids keep.
    std::vector<std::unique_ptr<Page>> m_pages;
    // By number: every page whose number is below the list's length is there.
    std::vector<Page*> m_listedPages;
    // The others: as many slots as a power of two, at least twice as many as there are such pages; those without a
    // page are free.
    std::vector<Page*> m_farPageSlots;
    std::size_t m_farPageCount = 0;
    int m_farPageSlotBits = 0;
    mutable Page* m_lastFarPage = nullptr;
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
