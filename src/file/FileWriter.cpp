// The order in which a file is written, and the undo record around it.
#include "entities/BlockTable.h"
#include "file/RecordIo.h"
#include "tables/Tables.h"

#include <QSaveFile>

namespace {

struct Product {
    OdInt8 version;
    std::string_view ydfTag, yrdTag;
};

Product ProductOf(int requestedVersion)
{
    // Any request other than 9 or 11 is written as version 14, so a request for 12 also gives 14.
    switch (requestedVersion) {
    case 9: return {9, "VOMA 2000", "VOMB 2000"};
    case 11: return {11, "VOMC 2002", "VOMB 2002"};
    default: return {14, "VOMC 2007", "VOMB 2007"};
    }
}

// What the writer changes and takes back is no change to the host.
class ChangeTrackerPause {
public:
    // The earlier state is noted before tracking goes off, so a pause within another leaves
    // tracking off when it ends.
    explicit ChangeTrackerPause(CVdChangeTracker& tracker) : m_tracker(tracker), m_wasEnabled(tracker.IsEnabled())
    {
        tracker.SetEnabled(false);
    }
    ChangeTrackerPause(const ChangeTrackerPause&) = delete;
    ChangeTrackerPause& operator=(const ChangeTrackerPause&) = delete;
    ~ChangeTrackerPause() { m_tracker.SetEnabled(m_wasEnabled); }

private:
    CVdChangeTracker& m_tracker;
    bool m_wasEnabled;
};

} // namespace

// Writing may change the drawing, so it runs inside an undo record that is taken back whether
// Export succeeds or throws. The pause is declared outside the try block and so covers the undo as
// well.
void COdVdDatabase::ExportWithUndo(int version)
{
    auto* file = qobject_cast<QSaveFile*>(m_file);
    if (!file || !file->isOpen()) throw CVdSaveError{eCantOpenFile};
    m_isWriting = true;

    const ChangeTrackerPause pause(*m_database->GetChangeTracker());
    m_database->disableUndoRecording(false);
    m_database->startUndoRecord();
    try {
        Export(version);
    } catch (const OdError& earlier) {
        try {
            UndoExport();
        } catch (OdError& later) {
            // The second error is the one that goes on, with the first attached. It is caught by a
            // reference that is not const, so that the attachment travels with the rethrow.
            later.attachPreviousError(earlier);
            throw;
        }
        throw;
    } catch (...) {
        // CVdSaveError arrives here, as it is no OdError. If the undo throws too, its exception
        // takes the place of the first.
        UndoExport();
        throw;
    }
    UndoExport();
    // QSaveFile replaces the target only on commit, so a failure in the export or in the undo
    // leaves the former file as it was.
    if (!file->commit()) throw CVdSaveError{eFileWriteError};
}

void COdVdDatabase::UndoExport()
{
    if (!m_database->hasUndo()) return;
    // Recording is off while undo() runs, so that its own changes are not recorded, and it comes
    // back on even if undo() throws.
    m_database->disableUndoRecording(true);
    try {
        m_database->undo();
    } catch (...) {
        m_database->disableUndoRecording(false);
        throw;
    }
    m_database->disableUndoRecording(false);
}

void COdVdDatabase::Export(int version)
{
    AttachTables();
    const Product product = ProductOf(version);
    const std::string_view tag = IsYrdFile() ? product.yrdTag : product.ydfTag;
    m_header.version = product.version;
    // The tags have 9 characters, and copy() adds no terminator: the other 5 bytes of the field
    // stay as they are.
    tag.copy(m_header.productTag.data(), tag.size());
    m_header.insertionBase = m_database->get<OdGePoint3d>("INSBASE");
    m_header.offsets.fill(kAbsentSection);
    m_nextHandle = m_database->handseed() + 1;
    m_seedAtStart = m_database->handseed();

    StartProgress("Save Drawing");
    // This first copy only takes up the 88 bytes. The offsets become known as the markers are
    // written, and the header is then patched at position 0; kUnused alone stays absent.
    fileWrite(&m_header, sizeof m_header);
    SetProgress(3);
    WritePreview();
    SetProgress(6);
    WriteSectionMarker(Section::kVariables);
    ExportVariables();
    SetProgress(8);
    ExportTables();
    WriteSectionMarker(Section::kEntities);
    Blocks().ExportEntities();
    StopProgress();
    Groups().Export(m_database->getGroupDictionaryId());

    filePatch(0, m_header);
    // With a database seed of 256 and a last new handle of 303 the file gets 304; a higher seed in
    // the database wins.
    filePatch(m_handSeedPosition, std::max<OdUInt64>(m_database->handseed(), m_lastNewHandle + 1));
    m_output.Flush();
}

void COdVdDatabase::ExportTables()
{
    const struct {
        double progress;
        Section section;
        CVdDbObject& table;
    } steps[] = {
        {10, Section::kViewports, Viewports()}, {15, Section::kLinetypes, Linetypes()},
        {19, Section::kLayers, Layers()},       {22, Section::kTextStyles, TextStyles()},
        {24, Section::kViews, Views()},         {26, Section::kUcss, Ucss()},
        {28, Section::kRegApps, RegApps()},     {30, Section::kDimStyles, DimStyles()},
    };
    for (const auto& [progress, section, table] : steps) {
        SetProgress(progress);
        WriteSectionMarker(section);
        table.Export(table.GetObjectId());
    }

    // Each of these two is followed by reserved lists, which are written empty.
    CVdRecordWriter io(*this);
    // Neither table has a section in the header, so both must stand here, in the order in which
    // ImportTables reads them.
    MLineStyles().Export(m_database->getMLStyleDictionaryId());
    io.Reserved(2 * sizeof(OdUInt32));
    SetProgress(32);
    Layouts().Export(m_database->getLayoutDictionaryId());
    // Five zero counts, one for each list that SkipListsAfterLayouts steps over.
    io.Reserved(5 * sizeof(OdUInt32));

    SetProgress(35);
    WriteSectionMarker(Section::kBlocks);
    Blocks().ConvertForExport();
    Blocks().Export(m_database->getBlockTableId());
}

// The section must have a marker of 9 characters, which kUnused has not. An offset above
// 0x7FFFFFFF ends the export with eOutOfRange.
void COdVdDatabase::WriteSectionMarker(Section section)
{
    fileWrite(MarkerOf(section).data(), kMarkerSize);
    // Readers take the offset as signed.
    m_header.OffsetOf(section) = CVdRecordWriter::Narrow<OdInt32>(fileTell());
}
