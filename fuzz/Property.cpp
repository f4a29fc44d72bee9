#include "Property.h"

#include "support/DrawingDescription.h"
#include "support/FileImage.h"

#include <WinApi.h>
#include <ydfio.h>

#include <QFile>

namespace {

// The first few, one a line.
std::string Joined(const std::vector<std::string>& lines)
{
    constexpr std::size_t kShown = 10;
    std::string joined;
    for (std::size_t index = 0; index < std::min(lines.size(), kShown); ++index) joined += '\n' + lines[index];
    return joined;
}

} // namespace

std::string FuzzHost::Check(Bytes input)
{
    m_choices = input.at<OdUInt8>(0);
    m_messages.clear();
    // Otherwise every mutation that changes a length would only make the offsets wrong.
    if ((m_choices & kKeepOffsets) == 0) PointOffsetsAtMarkers(input);
    SetACP((m_choices & kDoubleByteCodePage) != 0 ? 932 : 1252);
    const std::string violation = Violation(input);
    SetACP(1252);
    return violation.empty() ? violation : violation + ", after these messages:\n" + m_messages.toStdString();
}

std::string FuzzHost::Violation(const Bytes& file)
{
    constexpr int kVersions[] = {14, 11, 9, 14};
    const OdSmartPtr<CVdDatabase> drawing = Load(file);
    if (drawing) {
        const OdDbHandle seed = drawing->handseed();
        const OdUInt64 changes = drawing->GetChangeTracker()->ChangeCount();
        const qsizetype before = m_messages.size();
        const int version = kVersions[m_choices % std::size(kVersions)];
        const Bytes saved = Save(drawing, version, m_choices);
        if (drawing->handseed() != seed || drawing->GetChangeTracker()->ChangeCount() != changes || drawing->hasUndo())
            return "The save changed the drawing";
        if (saved.size() == 0 && !m_messages.contains("Error writing file:")) return "The save failed without a word";
        const qsizetype told = m_messages.size();
        const OdDbDatabasePtr copy = saved.size() > 0 ? Load(saved) : nullptr;
        if (saved.size() > 0 && !copy) return "What was saved does not open";
        // A save that says nothing loses nothing that its version keeps.
        if (copy && told == before) {
            const int versions[] = {version};
            const std::vector<std::string> lost = UnexplainedDifferences(*drawing, *copy, versions);
            if (!lost.empty()) return "The copy differs in version " + std::to_string(version) + ": " + Joined(lost);
        }
    }
    if (m_messages.contains(CVdString(odResultDescription(eUnexpectedError)).toQString()))
        return "An exception that nothing expects reached an entry point";
    return m_isMeterRunning ? "The progress meter still runs" : "";
}

OdDbDatabasePtr FuzzHost::Load(const Bytes& file) const
{
    QFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write " + m_path.toStdString());
    out.write(file.str().data(), static_cast<qint64>(file.size()));
    out.close();
    CVdFileData::YdfVersion version{};
    return YDFIO_READYDFFILE(m_path.utf16(), version);
}

Bytes FuzzHost::Save(OdDbDatabasePtr drawing, int version, unsigned choices)
{
    m_choices = choices;
    if (!YDFIO_WRITEYDFFILE(drawing, m_path.utf16(), static_cast<CVdFileData::YdfVersion>(version))) return {};
    QFile file(m_path);
    file.open(QIODevice::ReadOnly);
    return Bytes(file.readAll().toStdString());
}

// One pixel: the preview is never read, and would be most of every seed.
OdSmartPtr<OdGiRasterImage> FuzzHost::CreatePreviewImage(OdDbDatabase* database, int /*width*/, int /*height*/)
{
    return CVdKernelHost::CreatePreviewImage(database, 1, 1);
}
