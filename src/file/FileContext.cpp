/*
 * Holds the state of one read or one write together: the drawing, its tables, the two buffers and
 * the header. AttachDatabase has to come before AttachTables, which gives each table its object in
 * the drawing. The file functions below it check lengths and positions taken from the file before
 * relying on them, and the rest builds messages and runs the progress meter.
 */
#include "file/FileContext.h"

#include "entities/BlockTable.h"
#include "objects/DictionaryTable.h"
#include "tables/Tables.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>

QString tr(const char* text, const char* context)
{
    return QCoreApplication::translate(context, text);
}

// Members are built in the order of their declaration, so the tables receive this while the host,
// the file and the buffers do not exist yet. A table's constructor may keep the pointer but must
// not read through it.
COdVdDatabase::COdVdDatabase(CVdSystemServices* host, QFileDevice* file)
    : m_layers(std::make_unique<CVdLayerTable>(this)), m_linetypes(std::make_unique<CVdLinetypeTable>(this)),
      m_dimStyles(std::make_unique<CVdDimStyleTable>(this)), m_regApps(std::make_unique<CVdRegAppTable>(this)),
      m_textStyles(std::make_unique<CVdTextStyleTable>(this)), m_ucss(std::make_unique<CVdUCSTable>(this)),
      m_views(std::make_unique<CVdViewTable>(this)), m_viewports(std::make_unique<CVdViewportTable>(this)),
      m_blocks(std::make_unique<CVdBlockTable>(this)), m_groups(std::make_unique<CVdGroupTable>(this)),
      m_mlineStyles(std::make_unique<CVdMLineStyleTable>(this)), m_layouts(std::make_unique<CVdLayoutTable>(this)),
      m_dictionaries(std::make_unique<CVdDictionaryTable>(this)), m_host(host), m_file(file), m_input(file),
      m_output(file)
{
}

// Defined here because the header only declares the table classes, and unique_ptr needs them
// complete to delete them.
COdVdDatabase::~COdVdDatabase() = default;

void COdVdDatabase::AttachDatabase(const OdDbDatabasePtr& database)
{
    if (!database) throw OdError(eNoDatabase);
    m_database = database;
}

// Apart from AttachDatabase, so that a dictionary which the writer has to create is undone with the rest.
void COdVdDatabase::AttachTables()
{
    // The true arguments have a missing dictionary created, so this can change the drawing.
    const std::pair<CVdDbObject*, OdDbObjectId> tables[] = {
        {m_textStyles.get(), m_database->getTextStyleTableId()},
        {m_linetypes.get(), m_database->getLinetypeTableId()},
        {m_layers.get(), m_database->getLayerTableId()},
        {m_regApps.get(), m_database->getRegAppTableId()},
        {m_ucss.get(), m_database->getUCSTableId()},
        {m_views.get(), m_database->getViewTableId()},
        {m_viewports.get(), m_database->getViewportTableId()},
        {m_blocks.get(), m_database->getBlockTableId()},
        {m_dimStyles.get(), m_database->getDimStyleTableId()},
        {m_groups.get(), m_database->getGroupDictionaryId(true)},
        {m_mlineStyles.get(), m_database->getMLStyleDictionaryId(true)},
        {m_layouts.get(), m_database->getLayoutDictionaryId(true)},
        {m_dictionaries.get(), m_database->getNamedObjectsDictionaryId()},
    };
    for (const auto& [table, id] : tables) table->SetDbObject(id.safeOpenObject().get());
}

bool COdVdDatabase::IsYrdFile() const
{
    // Only what follows the last dot counts, in either case: "plan.v2.yrd" qualifies.
    return QFileInfo(m_file->fileName()).suffix().toUpper() == QLatin1String("YRD");
}

void COdVdDatabase::fileSkip(OdUInt64 size)
{
    // Seek accepts any position, so the check comes first; it also ensures that the size fits the
    // signed type below.
    fileExpect(size);
    m_input.Seek(m_input.Position() + static_cast<OdInt64>(size));
}

bool COdVdDatabase::fileSeek(OdInt32 position)
{
    if (position >= 0) m_input.Seek(position);
    return position >= 0;
}

bool COdVdDatabase::fileReadString(std::string& text, bool checkLength)
{
    OdUInt16 size = 0;
    fileRead(&size, sizeof size);
    if (checkLength && (size == 0 || size > kMaxNameSize)) {
        text.clear();
        // The bytes are still consumed, so that the next field is read from its own start.
        fileSkip(size);
        return false;
    }
    text.resize(size);
    fileRead(text.data(), size);
    // A stored size of 10 holding "WALL" and six zeros gives "WALL", with all 10 bytes consumed.
    text.resize(std::strlen(text.c_str()));
    return true;
}

bool COdVdDatabase::SeekSection(Section section)
{
    const OdUInt32 offset = m_header.OffsetOf(section);
    if (offset == kAbsentSection) {
        // Its marker and an empty count stand here all the same, before whatever is read in sequence.
        const OdInt64 marker = Version() >= kFirstVersionWithMarkers ? kMarkerSize : 0;
        // The step starts from the current position, so the caller must already stand where the
        // absent section would begin.
        m_input.Seek(m_input.Position() + marker + OdInt64{sizeof(OdUInt32)});
        return false;
    }
    // An offset of 0x80000000 or more turns negative in the cast, is refused by fileSeek and
    // counts as damage.
    if (!fileSeek(static_cast<OdInt32>(offset))) throw CVdDamagedFile();
    return true;
}

std::string_view COdVdDatabase::FitText(std::string_view text, std::size_t maxSize) const
{
    if (text.size() <= maxSize) return text;
    // Not every text that is written belongs to an object, and every object of the drawing has a handle.
    if (m_currentObject.isNull())
        ReportError(eStringTooLong);
    else
        ReportError(eStringTooLong, m_currentObject);
    return CutAtCharacter(text, maxSize);
}

void COdVdDatabase::fileWriteString(std::string_view text)
{
    // The cut must precede the narrowing to 16 bits: a size of 65540 would be stored as 4, and a
    // reader would take the remaining text for the fields that follow.
    text = FitText(text);
    const auto size = static_cast<OdUInt16>(text.size());
    fileWrite(&size, sizeof size);
    if (size > 0) fileWrite(text.data(), size);
}

COdVdDatabase::NestedList::NestedList(COdVdDatabase& file) : m_file(file), m_outerVersion(file.m_header.version)
{
    constexpr int kMaxListDepth = 100;
    // With 100 lists alive the next one is refused. The check precedes both changes because no
    // destructor runs after a constructor that throws, so nothing would restore the depth or the
    // version.
    if (file.m_listDepth == kMaxListDepth) {
        if (file.m_isWriting) throw CVdSaveError{eOutOfRange};
        throw CVdDamagedFile();
    }
    ++file.m_listDepth;
    file.m_header.version = kNewestVersion;
}

COdVdDatabase::NestedList::~NestedList()
{
    --m_file.m_listDepth;
    // Inner lists restore the newest version and the outermost one the file's own, which relies on
    // their ending in reverse order.
    m_file.m_header.version = m_outerVersion;
}

namespace {

QString DescriptionOf(CVdSystemServices& host, OdResult code)
{
    return CVdString(host.GetHostAppServices()->getErrorDescription(code)).toQString();
}

} // namespace

void COdVdDatabase::ReportError(OdResult code, OdDbHandle handle, const char* pattern) const
{
    // The pattern's %1 is the handle in hexadecimal, %2 the code and %3 its description. All three
    // are filled in one pass, so a percent sign inside the description is left alone.
    WriteMessage(
        tr(pattern).arg(QString::number(qulonglong{handle}, 16), QString::number(code), DescriptionOf(*m_host, code)));
}

void COdVdDatabase::ReportError(OdResult code) const
{
    WriteMessage(tr("Error importing object.\n Error code is %1: %2\n")
                     .arg(QString::number(code), DescriptionOf(*m_host, code)));
}

void COdVdDatabase::ReportNewHandle(OdDbHandle fileHandle, OdDbHandle newHandle, const char* context) const
{
    WriteMessage(tr("Info: The entity with handle %1 had to be reset to %2.\n", context)
                     .arg(QString::number(qulonglong{fileHandle}, 16), QString::number(qulonglong{newHandle}, 16)));
}

void COdVdDatabase::StartProgress(const char* text)
{
    // Set before the meter starts, so that StopProgress still stops it if starting raises an
    // exception.
    m_showsProgress = true;
    ProgressMeter().Start(tr(text));
}

void COdVdDatabase::StopProgress()
{
    // Clearing the flag in the same step makes a repeated call, or one before any start, do
    // nothing; ReadFile calls this whatever happened.
    if (std::exchange(m_showsProgress, false)) ProgressMeter().Stop();
}
