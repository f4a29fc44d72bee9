// The order in which a file is read.
#include "entities/BlockTable.h"
#include "file/CodePageConverter.h"
#include "file/RecordIo.h"
#include "objects/DictionaryTable.h"
#include "tables/Tables.h"

#include <database/OdDbDictionary.h>

namespace {

// Steps over a reserved list; false when it is longer than any writer made it.
template <class SkipItem> bool SkipList(CVdRecordReader io, SkipItem skipItem, OdUInt32 maxCount = kMaxRecordCount)
{
    // The count is read before it is checked, so a refused list leaves the position just past
    // those 4 bytes; SkipListsAfterLayouts relies on that.
    const auto count = io.Read<OdUInt32>();
    if (count > maxCount) return false;
    for (OdUInt32 index = 0; index < count; ++index) skipItem();
    return true;
}

// A record of fixed size, then a string for each of its 8-byte fields at these offsets that is not zero.
void SkipRecordWithStrings(CVdRecordReader io, std::size_t size, std::initializer_list<std::size_t> stringFields)
{
    // The strings stand behind the whole record, so the record is read in one piece first. With
    // size 56 and field 12, bytes 12 to 19 decide whether one string follows, as a 16-bit length
    // and then that many bytes.
    std::string record;
    io.Array(record, static_cast<OdInt64>(size));
    for (const std::size_t offset : stringFields) {
        if (record.compare(offset, 8, std::string(8, '\0')) != 0) io.Reserved(io.Read<OdUInt16>());
    }
}

} // namespace

// A false from a step is passed on without a message from here, while a CVdDamagedFile from any
// depth is reported and becomes false. Other exceptions go through to the caller.
bool COdVdDatabase::Import()
{
    AttachTables();
    StartProgress(IsYrdFile() ? "Reading YRD file..." : "Reading YDF file...");
    // The database and the shared converter get the same code page, that of the system. Nothing of
    // the file has been read yet, so the file has no say in it.
    const OdCodePageId codePage = odSystemServices()->systemCodePage();
    odDbSetDWGCODEPAGE(*m_database, codePage);
    CVdCodePageConverter::Shared().SetCodePage(OdCharMapper::acadCpToAnsiCp(codePage));
    try {
        return ReadHeader() && ImportSections();
    } catch (const CVdDamagedFile&) {
        WriteMessage(tr("Cannot read file."));
        return false;
    }
}

bool COdVdDatabase::ReadHeader()
{
    constexpr int kUnreadableVersion = 10;
    m_header = CVdRecordReader(*this).Read<YdfFileHeader>();
    // The header holds the version as a signed byte, hence the test for negative values. Versions
    // 0 to 14 pass, except 10.
    if (Version() >= 0 && Version() <= kNewestVersion && Version() != kUnreadableVersion) return true;
    WriteMessage(tr("Invalid file revision."));
    return false;
}

bool COdVdDatabase::ImportSections()
{
    ReadSummaryInfo();
    PrepareNewDrawing();
    if (!UpdateHandSeed()) throw CVdDamagedFile();
    // Taken after UpdateHandSeed, so that it is the seed as that call left it.
    m_seedAtStart = m_database->handseed();

    SetProgress(5);
    if (!ImportTables()) return false;
    UpdateTables();
    if (!Blocks().ImportEntities()) return false;
    if (Version() >= kFirstVersionWithGroups) {
        SetProgress(90);
        if (!Groups().Import()) return false;
        UpdateRecords(Groups());
    }
    // The variables are read last, although Export writes them ahead of the tables: by now the
    // tables, entities and groups are in the database.
    if (!ImportVariables()) return false;

    SetProgress(92);
    Dictionaries().Import();
    Layouts().PairWithBlocks();
    SetPlotStyleOfLayerZero();
    SetProgress(100);
    return true;
}

void COdVdDatabase::PrepareNewDrawing()
{
    const auto named = m_database->getNamedObjectsDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    // An entry that is there already is replaced by a new, empty dictionary.
    for (const wchar_t* name : {L"ACAD_COLOR", L"ACAD_MATERIAL", L"AcDbVariableDictionary"})
        named->setAt(name, OdDbDictionary::createObject().get());
    const CVdString spareLayout = QStringLiteral("Sheet2");
    if (!m_database->FindLayoutNamed(spareLayout).isNull()) m_database->DeleteLayout(spareLayout);
}

bool COdVdDatabase::ImportTables()
{
    const auto import = [this](double progress, auto& table) {
        SetProgress(progress);
        return table.Import();
    };
    if (!(import(10, Viewports()) && import(12, Linetypes()) && import(15, Layers()) && import(20, TextStyles()) &&
          import(22, Views()) && import(24, Ucss()) && import(26, RegApps()) && import(28, DimStyles())))
        return false;
    // The reserved lists have no marker of their own, so they must be stepped over right behind
    // the table that they follow. Files before version 7 have none of this and go on with the
    // blocks.
    if (Version() >= kFirstVersionWithLayouts &&
        !(import(30, MLineStyles()) && SkipListsAfterMLineStyles() && import(32, Layouts()) && SkipListsAfterLayouts()))
        return false;
    return import(35, Blocks());
}

bool COdVdDatabase::SkipListsAfterMLineStyles()
{
    const CVdRecordReader io(*this);
    // When both lists are empty, they are two zero counts, the 8 bytes that ExportTables writes
    // here.
    return SkipList(io, [&] { SkipRecordWithStrings(io, 56, {12}); }) && SkipList(io, [&] {
               SkipRecordWithStrings(io, 32, {2, 10, 18});
           });
}

bool COdVdDatabase::SkipListsAfterLayouts()
{
    CVdRecordReader io(*this);
    const auto skipWord = [&] { io.Reserved(sizeof(OdUInt16)); };
    const auto skipBytes = [&] { io.Reserved(io.Read<OdUInt32>()); };
    // Five 32-bit words, of which the second is the number of bytes that follow them.
    const auto skipRecordAndBytes = [&] { io.Reserved(io.Read<std::array<OdUInt32, 5>>()[1]); };
    for (int list = 0; list < 2; ++list) {
        if (!SkipList(io, skipWord)) return false;
    }
    // Some files end the lists here, with a count that is none.
    if (!SkipList(io, skipBytes)) return fileTell() == m_header.OffsetOf(Section::kBlocks);
    // The last list may have any 32-bit count. Each of its items reads at least 20 bytes, so a
    // count too large for the file ends in CVdDamagedFile.
    return SkipList(io, skipBytes) && SkipList(io, skipRecordAndBytes, std::numeric_limits<OdUInt32>::max());
}

// Layers were read before the layouts but are updated after them. Before version 7 no multiline
// styles or layouts come from the file, but their records are updated all the same.
void COdVdDatabase::UpdateTables()
{
    UpdateRecords(Viewports());
    UpdateRecords(DimStyles());
    UpdateRecords(MLineStyles());
    UpdateRecords(Layouts());
    UpdateRecords(Layers());
    UpdateRecords(Views());
}

void COdVdDatabase::SetPlotStyleOfLayerZero()
{
    const auto layer = m_database->getLayerZeroId().safeOpenObject<OdDbLayerTableRecord>(OdDb::kForWrite);
    if (layer->plotStyleNameId().isNull()) {
        layer->setPlotStyleName(plotStyleNormalNameStr);
    } else if (layer->plotStyleName() != plotStyleNormalNameStr) {
        // With false the dictionary is not created when the drawing has none; the layer then keeps
        // the style it has.
        const auto names = m_database->getPlotStyleNameDictionaryId(false).openObject<OdDbDictionaryWithDefault>();
        if (names) layer->setPlotStyleNameId(names->defaultId());
    }
}
