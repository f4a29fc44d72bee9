// Hatches that share one boundary, as a file of the short form gives them: each copy of the loops shares its curves.
#include "Workloads.h"

#include <DrawingBuilder.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbPolyline.h>
#include <ydfio.h>

#include <QString>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int kBoundaryVertices = 100;

// References to one block of one closed polyline, which mark themselves as solid fills of the short form.
void ShortForms(OdDbDatabase& drawing, int hatches)
{
    const OdDbObjectId boundary = AddBlock(drawing, L"*X");
    const auto polyline = AddEntity<OdDbPolyline>(boundary);
    for (int vertex = 0; vertex < kBoundaryVertices; ++vertex)
        polyline->addVertexAt(vertex, {std::cos(vertex * 0.0628), std::sin(vertex * 0.0628)});
    polyline->setClosed(true);
    const OdResBufPtr mark = OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"VOMA"},
                                                 {OdResBuf::kDxfXdAsciiString, L"HATCH"},
                                                 {OdResBuf::kDxfXdControlString, L"{"},
                                                 {OdResBuf::kDxfXdInteger16, 16},
                                                 {OdResBuf::kDxfXdAsciiString, L"SOLID"},
                                                 {OdResBuf::kDxfXdReal, 1.0},
                                                 {OdResBuf::kDxfXdReal, 0.0},
                                                 {OdResBuf::kDxfXdControlString, L"}"}});
    for (int number = 0; number < hatches; ++number) {
        const auto reference = AddEntity<OdDbBlockReference>(drawing.getModelSpaceId());
        reference->setBlockTableRecord(boundary);
        reference->setXData(mark);
    }
}

} // namespace

OdDbDatabasePtr HatchesSharingABoundary(CVdKernelHost& host, int hatches)
{
    const QString path = QStringLiteral("short-forms-%1.ydf").arg(hatches);
    OdDbDatabasePtr written = host.NewDrawing();
    ShortForms(*written, hatches);
    CVdFileData::YdfVersion version{};
    OdDbDatabasePtr read;
    if (YDFIO_WRITEYDFFILE(written, path.utf16(), CVdFileData::kVersion14))
        read = YDFIO_READYDFFILE(path.utf16(), version);
    if (!read) throw std::runtime_error("The hatches sharing a boundary were not read");
    return read;
}

void AsRead(OdDbDatabase& /*drawing*/, int /*count*/) {}
