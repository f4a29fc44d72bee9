#include "Property.h"

#include "support/DrawingDescription.h"
#include "support/DrawingGenerator.h"
#include "support/FileImage.h"

#include <WinApi.h>
#include <ydfio.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>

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

int EndOnViolation(const std::string& violation)
{
    if (violation.empty()) return 0;
    std::fprintf(stderr, "%s\n", violation.c_str());
    std::abort();
}

std::string FuzzHost::Check(Bytes input)
{
    m_choices = input.at<OdUInt8>(0);
    // Otherwise every mutation that changes a length would only make the offsets wrong.
    if ((m_choices & kKeepOffsets) == 0) PointOffsetsAtMarkers(input);
    return Checked([&] { return Violation(input); });
}

std::string FuzzHost::CheckGenerated(const Bytes& input)
{
    // A host that has its 2D polylines made lightweight on reading gets what it asked for, which no comparison with
    // the drawing that it saved can allow: generated drawings are read without that setting.
    m_choices = (input.size() > 0 ? input.at<OdUInt8>(0) : 0) & ~unsigned{kConvertPolylines};
    return Checked([&] {
        const OdSmartPtr<CVdDatabase> drawing = NewDrawing();
        const bool isOlder = Version() < 14;
        GenerateDrawing(*drawing, std::string_view(input.str()).substr(input.size() > 0 ? 1 : 0),
                        kAwaitingMends | (isOlder ? kOtherSheets : 0));
        return SaveViolation(drawing);
    });
}

std::string FuzzHost::Checked(const std::function<std::string()>& violation)
{
    m_messages.clear();
    SetACP((m_choices & kDoubleByteCodePage) != 0 ? 932 : 1252);
    std::string found = violation();
    if (found.empty() && m_messages.contains(CVdString(odResultDescription(eUnexpectedError)).toQString()))
        found = "An exception that nothing expects reached an entry point";
    if (found.empty() && m_isMeterRunning) found = "The progress meter still runs";
    SetACP(1252);
    return found.empty() ? found : found + ", after these messages:\n" + m_messages.toStdString();
}

std::string FuzzHost::Violation(const Bytes& file)
{
    const OdSmartPtr<CVdDatabase> drawing = Load(file);
    return drawing ? SaveViolation(drawing) : "";
}

std::string FuzzHost::SaveViolation(const OdSmartPtr<CVdDatabase>& drawing)
{
    const OdDbHandle seed = drawing->handseed();
    const OdUInt64 changes = drawing->GetChangeTracker()->ChangeCount();
    const qsizetype before = m_messages.size();
    const int version = Version();
    const Bytes saved = Save(drawing, version, m_choices);
    if (drawing->handseed() != seed || drawing->GetChangeTracker()->ChangeCount() != changes || drawing->hasUndo())
        return "The save changed the drawing";
    if (saved.size() == 0 && !m_messages.contains("Error writing file:")) return "The save failed without a word";
    const qsizetype told = m_messages.size();
    const OdDbDatabasePtr copy = saved.size() > 0 ? Load(saved) : nullptr;
    if (saved.size() > 0 && !copy) return "What was saved does not open";
    // A save that says nothing loses nothing that its version keeps, and neither does the copy's own save: a copy
    // through a file is a fixed point, but for what its version converts anew.
    if (copy && told == before) {
        ++comparedCopies;
        const int versions[] = {version};
        const std::vector<std::string> lost = UnexplainedDifferences(*drawing, *copy, versions);
        if (!lost.empty()) return "The copy differs in version " + std::to_string(version) + ": " + Joined(lost);
        const Bytes again = Save(copy, version, m_choices);
        const OdDbDatabasePtr second = again.size() > 0 ? Load(again) : nullptr;
        if (!second) return "The copy does not save and open again";
        const std::vector<std::string> changed = UnexplainedDifferences(*copy, *second, versions);
        if (!changed.empty())
            return "The copy changes on its next trip in version " + std::to_string(version) + ": " + Joined(changed);
    }
    return "";
}

int FuzzHost::Version() const
{
    constexpr int kVersions[] = {14, 11, 9, 14};
    return kVersions[m_choices % std::size(kVersions)];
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
