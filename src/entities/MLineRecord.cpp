// The multiline. Its header carries the index of its style where other entities have that of their linetype.
#include "entities/DbEntity.h"
#include "tables/LinetypeTable.h"
#include "tables/MLineStyleTable.h"

#include <entities/OdDbMline.h>

namespace {

struct MLineVertexData {
    OdGePoint3d point;
    OdGeVector3d direction, miter; // Read and not applied.
    OdMLSegmentArray elements;     // None, or one for each element of the style.
};

struct MLineRecordData {
    double scale = 0;
    OdUInt8 justification = 0, flags = 0;
    OdInt16 elementCount = 0;
    OdArray<MLineVertexData> vertices;
};

template <class Io> void TransferElement(Io io, OdMLSegment& element)
{
    OdUInt32 hasSegment = 1;
    OdUInt32 hasAreaFill = 1;
    io(hasSegment, hasAreaFill);
    const auto transferList = [&](OdGeDoubleArray& list) { io.Array(list, io.template Count<OdInt16>(list.size())); };
    if (hasSegment != 0) transferList(element.segmentParameters);
    if (hasAreaFill != 0) transferList(element.areaFillParameters);
}

template <class Io> void Transfer(Io io, MLineRecordData& data)
{
    constexpr std::size_t kVertexSize = 76;
    io(data.scale, data.justification, data.flags);
    const auto count = io.template Count<OdUInt16>(data.vertices.size());
    io(data.elementCount);
    io.Fixed(data.vertices.empty() ? OdGePoint3d() : data.vertices.front().point);
    io.Fixed(OdUInt32{1});
    io.Resize(data.vertices, count, kVertexSize);
    for (MLineVertexData& vertex : data.vertices) {
        io(vertex.point, vertex.direction, vertex.miter);
        if (io.template Count<OdUInt32>(vertex.elements.size()) == 0) continue;
        io.Resize(vertex.elements, data.elementCount, 2 * sizeof(OdUInt32));
        for (OdMLSegment& element : vertex.elements) TransferElement(io, element);
    }
}

template <class Link, class Mline> void LinkProperties(Link link, MLineRecordData& data, Mline& mline)
{
    link(data.scale, mline, &OdDbMline::scale, &OdDbMline::setScale);
    link.Flag(data.flags, 0x02, mline, &OdDbMline::closedMline, &OdDbMline::setClosedMline);
    link.Flag(data.flags, 0x08, mline, &OdDbMline::supressStartCaps, &OdDbMline::setSupressStartCaps);
    link.Flag(data.flags, 0x80, mline, &OdDbMline::supressEndCaps, &OdDbMline::setSupressEndCaps);
}

} // namespace

bool CVdDbEntity::ExportMLine(const OdDbMline& mline)
{
    // The record names its style by the index that the style section gave it. A style that the drawing has but that
    // travels elsewhere, as one that another dictionary owns or one of a derived class does, has none: the multiline
    // keeps its vertices with the default style, "Standard" (or the first of the section where there is none), and
    // the save says so. Without its style it is left out.
    const auto& styles = m_file->MLineStyles();
    const CVdMLineStyleTableRecord* own = styles.Lookup(mline.style());
    const bool isStyleElsewhere = !own && mline.style().openObject();
    const CVdMLineStyleTableRecord* standard = styles.Lookup(std::string_view("Standard"));
    const CVdMLineStyleTableRecord* style = !isStyleElsewhere ? own : standard ? standard : styles.GetDefaultRecord();
    if (!style) return false;
    MLineRecordData data{.elementCount = CVdRecordWriter::Narrow<OdInt16>(style->DbObject().numElements())};
    LinkProperties(Gather(), data, mline);
    data.justification = mline.justification();
    // The head has one count of element groups for every vertex that has any: that of the style. A vertex with other
    // than that many is cut or filled up with empty ones.
    bool isRefitted = false;
    for (std::size_t index = 0; index < mline.numVertices(); ++index) {
        OdMLSegmentArray elements = mline.getParametersAt(index);
        isRefitted =
            isRefitted || (!elements.empty() && elements.size() != static_cast<std::size_t>(data.elementCount));
        if (!elements.empty()) elements.resize(data.elementCount);
        data.vertices.push_back(
            {mline.vertexAt(index), mline.axisAt(index), mline.miterAt(index), std::move(elements)});
    }
    m_record.linetypeIndex = style->GetFileIndex();
    WriteHead(kMLineRecord, mline.normal() == OdGeVector3d::kZAxis ? kNoExtrusion : mline.normal());
    Transfer(Writer(), data);
    if (isStyleElsewhere) m_file->ReportError(eMissingReference, m_record.handle);
    if (isRefitted) m_file->ReportError(eOutOfRange, m_record.handle);
    return true;
}

bool CVdDbEntity::ReadMLine()
{
    MLineRecordData data;
    Transfer(Reader(), data);
    auto& mline = AttachNew<OdDbMline>();
    mline.setNormal(m_record.extrusion);
    mline.setStyle(m_file->MLineStyles().Indexes().Find(std::exchange(m_record.linetypeIndex, kByLayerIndex)));
    LinkProperties(Apply(), data, mline);
    // Each vertex that is appended changes the one before it; the parameters hold only once all are there.
    for (const MLineVertexData& vertex : data.vertices) mline.appendSeg(vertex.point);
    for (std::size_t index = 0; index < data.vertices.size(); ++index)
        mline.setParametersAt(index, std::move(data.vertices[index].elements));
    mline.setJustification(data.justification);
    return true;
}
