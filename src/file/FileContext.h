// The file context: all that one read or one write knows. Tables and records reach the file, the drawing, the host
// and each other only through it.
#pragma once

#include "file/FileBuffers.h"
#include "file/FileHeader.h"
#include "file/HandleMap.h"

#include <VdDatabase.h>
#include <VdSystemServices.h>

#include <memory>
#include <unordered_map>

class QFileDevice;
class OdDbBlockTableRecord;
class CVdBlockTable;
class CVdDictionaryTable;
class CVdDimStyleTable;
class CVdGroupTable;
class CVdLayerTable;
class CVdLayerTableRecord;
class CVdLayoutTable;
class CVdLinetypeTable;
class CVdLinetypeTableRecord;
class CVdMLineStyleTable;
class CVdRegAppTable;
class CVdTextStyleTable;
class CVdTextStyleTableRecord;
class CVdUCSTable;
class CVdViewTable;
class CVdViewportTable;

// The flags of the host's message boxes.
constexpr unsigned kErrorBox = 0x10;
constexpr unsigned kModalWarningBox = 0x1030;

constexpr const char* kTranslationContext = "CVdYDFIO";
// A text for the user, in the user's language.
QString tr(const char* text, const char* context = kTranslationContext);

class COdVdDatabase {
public:
    // The file is open for reading, or is a QSaveFile that is open for writing, or could not be opened.
    COdVdDatabase(CVdSystemServices* host, QFileDevice* file);
    COdVdDatabase(const COdVdDatabase&) = delete;
    COdVdDatabase& operator=(const COdVdDatabase&) = delete;
    virtual ~COdVdDatabase();

    // Raises an error for a database that is not of the host's class.
    void AttachDatabase(const OdDbDatabasePtr& database);
    // Reads the whole file into the database.
    bool Import();
    // Writes the whole file, takes back what that changed in the database, and only then replaces the old file.
    // Every failure is an exception.
    void ExportWithUndo(int version);

    CVdSystemServices* GetHostServices() const { return m_host; }
    CVdDatabase& Database() const { return *m_database; }
    int Version() const { return m_header.version; }

    CVdLayerTable& Layers() const { return *m_layers; }
    CVdLinetypeTable& Linetypes() const { return *m_linetypes; }
    CVdDimStyleTable& DimStyles() const { return *m_dimStyles; }
    CVdRegAppTable& RegApps() const { return *m_regApps; }
    CVdTextStyleTable& TextStyles() const { return *m_textStyles; }
    CVdUCSTable& Ucss() const { return *m_ucss; }
    CVdViewTable& Views() const { return *m_views; }
    CVdViewportTable& Viewports() const { return *m_viewports; }
    CVdBlockTable& Blocks() const { return *m_blocks; }
    CVdGroupTable& Groups() const { return *m_groups; }
    CVdMLineStyleTable& MLineStyles() const { return *m_mlineStyles; }
    CVdLayoutTable& Layouts() const { return *m_layouts; }
    CVdDictionaryTable& Dictionaries() const { return *m_dictionaries; }

    // --- The file. Records use it through CVdRecordReader and CVdRecordWriter.

    // Raises CVdDamagedFile unless all the bytes are there.
    void fileRead(void* buffer, std::size_t size) { m_input.Read(buffer, size); }
    // For the few places where the file may end.
    std::size_t fileReadSome(void* buffer, std::size_t size) { return m_input.ReadSome(buffer, size); }
    // Raises CVdDamagedFile unless so many bytes remain.
    void fileExpect(OdUInt64 size) const
    {
        if (size > static_cast<OdUInt64>(std::max<OdInt64>(fileSize() - m_input.Position(), 0))) throw CVdDamagedFile();
    }
    void fileSkip(OdUInt64 size);
    bool fileSeek(OdInt32 position);
    OdInt64 fileSize() const { return m_input.Size(); }
    OdInt64 fileTell() const { return m_isWriting ? m_output.Position() : m_input.Position(); }
    // Up to its first zero byte. With checkLength, one that is not 1 to 255 bytes long is stepped over: the result is
    // false and the string empty.
    bool fileReadString(std::string& text, bool checkLength);
    // Goes to the count of a section; false when the file has no such section.
    bool SeekSection(Section section);

    void fileWrite(const void* buffer, std::size_t size) { m_output.Write(buffer, size); }
    // A text that is too long is cut, and the user is told.
    void fileWriteString(std::string_view text);
    template <class T> void filePatch(OdInt64 position, const T& value)
    {
        m_output.Patch(position, &value, sizeof value);
    }
    // Takes back a record that failed.
    void fileTakeBack(OdInt64 position) { m_output.TakeBack(position); }
    // Cut where a character ends, so that it keeps no more than the reader does, and the user is told.
    std::string_view FitText(std::string_view text, std::size_t maxSize = kMaxTextSize) const;

    // While it lives, the file has the newest version: the one in which lists inside records are always stored.
    // Such lists nest, and this is what limits their depth.
    class NestedList {
    public:
        explicit NestedList(COdVdDatabase& file);
        NestedList(const NestedList&) = delete;
        NestedList& operator=(const NestedList&) = delete;
        ~NestedList();

    private:
        COdVdDatabase& m_file;
        OdInt8 m_outerVersion;
    };

    // --- The user.

    void WriteMessage(const CVdString& text) const { m_host->PrintMessage(text, 0); }
    // Tells of one object that is left out or not complete, by its handle, which may be 0.
    void ReportError(OdResult code, OdDbHandle handle, const char* pattern = kObjectErrorText) const;
    // The same for what has no handle to name.
    void ReportError(OdResult code) const;
    // The object that a message about a cut text names.
    void SetCurrentObject(OdDbHandle handle) { m_currentObject = handle; }
    void SetProgress(double position)
    {
        if (position != m_progress) ProgressMeter().SetPosition(m_progress = position);
    }
    void StopProgress();

    static constexpr const char* kObjectErrorText = "Error importing object %1.\n Error code is %2: %3\n";

    // --- Handles and names.

    // Above all handles of the file and of the database, and never the same twice.
    OdDbHandle GetNewHandle();
    // The highest handle that the new database's own objects may hold.
    OdDbHandle GetTopReservedHandle() const { return m_seedAtStart - 1; }
    // Whether an object of the file must do without this handle.
    bool IsHandleTaken(OdDbHandle handle) const
    {
        return handle >= kFirstUnusableHandle || !m_database->getOdDbObjectId(handle).isNull();
    }
    void ReportNewHandle(OdDbHandle fileHandle, OdDbHandle newHandle, const char* context = kTranslationContext) const;

    void AddReadHandle(OdDbHandle fileHandle, OdDbHandle dbHandle)
    {
        if (!fileHandle.isNull()) m_readHandles.Add(fileHandle, dbHandle);
    }
    // True for the null handle too, which leaves the result as it is.
    bool FromRecordHandle(OdDbHandle fileHandle, OdDbHandle& dbHandle) const;
    // The object that was read under the file handle; null when there is none.
    OdDbObjectId FromFileHandle(OdDbHandle fileHandle) const;

    void AddNamedHandle(std::string_view key, OdDbHandle handle);
    // True for the key "0" too, which leaves the result as it is.
    bool FromKeyName(std::string_view key, OdDbHandle& handle) const;
    // How a reference is stored: as 0, as itself, or as kNamedHandle and the key of the object.
    OdDbHandle OutputHandle(OdDbHandle reference, std::string& key) const;

    static constexpr OdDbHandle kNamedHandle = ~OdUInt64{0};

    // --- Records that wait for the block of their external reference. Their tables own them.

    void KeepXRefDependent(const CVdString& referenceName, CVdLayerTableRecord* record);
    void KeepXRefDependent(const CVdString& referenceName, CVdLinetypeTableRecord* record);
    void KeepXRefDependent(const CVdString& referenceName, CVdTextStyleTableRecord* record);
    void AddXRefDependents(const OdDbBlockTableRecord& block);

    // The classes made for proxies while reading, by name.
    std::map<CVdString, OdRxClass*>& ProxyClasses() { return m_proxyClasses; }

private:
    // From here on too few handles would be left for the objects that follow.
    static constexpr OdUInt64 kFirstUnusableHandle = 0xFFFFFFFF00000000;

    template <class Record> using WaitingRecords = std::map<CVdString, OdArray<Record*>>;

    void AttachTables();
    bool IsYrdFile() const;
    CVdProgressMeter& ProgressMeter() const { return *m_host->GetUserInterface()->GetProgressMeter(); }
    void StartProgress(const char* text);

    // FileWriter.cpp
    void Export(int version);
    void ExportTables();
    void WriteSectionMarker(Section section);
    void UndoExport();

    // FileReader.cpp
    bool ImportSections();
    bool ReadHeader();
    void PrepareNewDrawing();
    bool ImportTables();
    bool SkipListsAfterMLineStyles();
    bool SkipListsAfterLayouts();
    void UpdateTables();
    void SetPlotStyleOfLayerZero();

    // SummaryBlock.cpp
    void WritePreview();
    void ReadSummaryInfo();

    // VariablesWriter.cpp and VariablesReader.cpp
    void ExportVariables();
    std::optional<std::string> LoadVariables();
    bool UpdateHandSeed();
    bool ImportVariables();
    static bool ReadHandSeed(std::string_view section, OdDbHandle& seed);
    bool ParseVariables(std::string_view section);

    YdfFileHeader m_header;
    OdSmartPtr<CVdDatabase> m_database;
    std::unique_ptr<CVdLayerTable> m_layers;
    std::unique_ptr<CVdLinetypeTable> m_linetypes;
    std::unique_ptr<CVdDimStyleTable> m_dimStyles;
    std::unique_ptr<CVdRegAppTable> m_regApps;
    std::unique_ptr<CVdTextStyleTable> m_textStyles;
    std::unique_ptr<CVdUCSTable> m_ucss;
    std::unique_ptr<CVdViewTable> m_views;
    std::unique_ptr<CVdViewportTable> m_viewports;
    std::unique_ptr<CVdBlockTable> m_blocks;
    std::unique_ptr<CVdGroupTable> m_groups;
    std::unique_ptr<CVdMLineStyleTable> m_mlineStyles;
    std::unique_ptr<CVdLayoutTable> m_layouts;
    std::unique_ptr<CVdDictionaryTable> m_dictionaries;

    CVdSystemServices* m_host;
    QFileDevice* m_file;
    CVdInputBuffer m_input;
    CVdOutputBuffer m_output;
    bool m_isWriting = false;
    int m_listDepth = 0;

    bool m_showsProgress = false;
    double m_progress = -1;
    OdDbHandle m_currentObject;

    CVdHandleMap m_readHandles;
    std::unordered_map<std::string, OdDbHandle> m_namedHandles; // By the key in upper case.
    OdUInt64 m_nextHandle = 0;
    OdUInt64 m_lastNewHandle = 0;
    OdUInt64 m_seedAtStart = 0; // Of the drawing, as the read or the save began.
    OdInt64 m_handSeedPosition = 0;

    WaitingRecords<CVdLayerTableRecord> m_waitingLayers;
    WaitingRecords<CVdLinetypeTableRecord> m_waitingLinetypes;
    WaitingRecords<CVdTextStyleTableRecord> m_waitingTextStyles;
    std::map<CVdString, OdRxClass*> m_proxyClasses;
};

// The handle under which an object stands in the file; 0 for one that does not open.
OdDbHandle ToFileHandle(OdDbObjectId id);
// Groups, multiline styles and layouts of exactly their classes, which the dictionaries of their kinds own and list,
// have sections of their own; any other is an object like any other. The sections and the named objects ask this
// alike, so that each is written once.
bool StandsInItsSection(const OdDbObject& object);
// Multiline styles and layouts of their sections, which name them.
bool IsNamedByItsDictionary(const OdDbObject& object);
// "CLASS:NAME" for a table record, or a multiline style or layout that its dictionary names. For any other object the
// result is false and the key is its handle.
bool FormatKeyName(const OdDbObject& object, std::string& key);
// The key of such an object under a name that the file gives it.
std::string KeyOfName(const OdDbObject& object, std::string_view name);
constexpr std::string_view kBlockKeyPrefix = "BLOCK_RECORD:";
