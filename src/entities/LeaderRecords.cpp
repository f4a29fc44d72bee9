// Leaders and geometric tolerances. A leader is attached to its annotation in the finishing pass.
#include "entities/DbEntity.h"
#include "tables/DimStyleTable.h"
#include "tables/TextStyleTable.h"

#include <entities/OdDbDimension.h>

namespace {

// ExportLeader fills this with designated initializers, which C++ wants in the order of
// declaration, so a member moved here must move there too. The order in the record is set by
// Transfer alone.
struct LeaderRecordData {
    std::string styleName;
    LeaderAnnotationData annotation;
    OdUInt8 hasArrowhead = 0, isSplined = 0;
    OdGePoint3dArray vertices;
    // Read and not applied.
    OdUInt16 annotationType = 0;
    OdUInt8 hasHookLine = 0;
    OdUInt16 byBlockColor = 0;
    OdGeVector3d blockOffset;
};

// The style name is announced at the front, but its text follows the fixed fields, and the
// vertices come last although their count stands near the start. Both hasStyle and count must
// therefore be held until the end.
template <class Io> void Transfer(Io io, LeaderRecordData& data)
{
    LeaderAnnotationData& annotation = data.annotation;
    const bool hasStyle = io.Announce(data.styleName);
    // The count travels in 16 bits, so the record has room for at most 65535 vertices.
    const auto count = io.template Count<OdUInt16>(data.vertices.size());
    io.Fixed(OdUInt32{1});
    io(annotation.height, annotation.width, data.hasArrowhead, data.isSplined, data.annotationType);
    io(annotation.hookOnXDirection, data.hasHookLine, data.byBlockColor);
    io(annotation.direction, data.blockOffset, annotation.offset, annotation.handle);
    if (hasStyle) io.Text(data.styleName);
    io.Array(data.vertices, count);
}

// Gets a property through its DXF group, with the caller's fallback where the object yields no
// value for it: a leader without group 211 is written with the X axis as its direction.
OdGeVector3d DxfVectorOf(const OdDbObject& object, int group, const OdGeVector3d& fallback)
{
    const OdResBufPtr value = DxfGroupOf(object, group);
    return value ? value->getPoint3d().asVector() : fallback;
}

// ExportFcf fills this by position. The style name and the text are both strings, so swapping them
// here alone would still compile and would cross their values.
struct ToleranceRecordData {
    OdGePoint3d location;
    OdGeVector3d direction;
    double textHeight = 0;
    std::string styleName, text;
};

template <class Io> void Transfer(Io io, ToleranceRecordData& data)
{
    io(data.location, data.direction);
    // Both strings are announced, with the height in between, before the text of either. One that
    // is not announced has no text in the record and stays empty on reading.
    const bool hasStyle = io.Announce(data.styleName);
    io(data.textHeight);
    const bool hasText = io.Announce(data.text);
    if (hasStyle) io.Text(data.styleName);
    if (hasText) io.Text(data.text);
}

} // namespace

bool CVdDbEntity::ExportLeader(const OdDbLeader& leader)
{
    LeaderRecordData data{.styleName = m_file->DimStyles().LookupName(leader.dimensionStyle()),
                          .annotation = {.height = leader.annoHeight(),
                                         .width = leader.annoWidth(),
                                         .hookOnXDirection = leader.isHookLineOnXDir(),
                                         .direction = DxfVectorOf(leader, 211, OdGeVector3d::kXAxis),
                                         .offset = leader.annotationOffset(),
                                         .handle = ToFileHandle(leader.annotationObjId())},
                          .hasArrowhead = leader.hasArrowHead(),
                          .isSplined = leader.isSplined(),
                          .vertices = leader.vertices(),
                          .annotationType = static_cast<OdUInt16>(leader.annoType()),
                          .hasHookLine = leader.hasHookLine(),
                          .byBlockColor = static_cast<OdUInt16>(DxfIntegerOf(leader, 77)),
                          .blockOffset = DxfVectorOf(leader, 212, {})};
    WriteHead(kLeaderRecord, leader.normal());
    Transfer(Writer(), data);
    return true;
}

bool CVdDbEntity::ReadLeader()
{
    LeaderRecordData data;
    Transfer(Reader(), data);
    auto& leader = AttachNew<OdDbLeader>();
    leader.setNormal(m_record.extrusion);
    leader.setVertices(std::move(data.vertices));
    if (data.hasArrowhead != 0) leader.setHasArrowHead(true);
    if (data.isSplined != 0) leader.setSplined(true);
    leader.setDimensionStyle(m_file->DimStyles().LookupId(data.styleName, Database().getDimStyleStandardId()));
    // The annotation is known here only by its handle in the file, so that handle is kept with the
    // sizes, direction and offset until it can be resolved.
    m_record.extra = data.annotation;
    return true;
}

bool CVdDbEntity::ExportFcf(const OdDbFcf& tolerance)
{
    // The record has a single height, with the scale multiplied in: a dimtxt of 2.5 at a dimscale
    // of 4 is written as 10, and ReadTolerance puts that 10 into dimtxt.
    ToleranceRecordData data{tolerance.location(), tolerance.direction(), tolerance.dimtxt() * tolerance.dimscale(),
                             m_file->DimStyles().LookupName(tolerance.dimensionStyle()), ToString(tolerance.text())};
    WriteHead(kToleranceRecord, tolerance.normal());
    Transfer(Writer(), data);
    return true;
}

bool CVdDbEntity::ReadTolerance()
{
    ToleranceRecordData data;
    Transfer(Reader(), data);
    auto& tolerance = AttachNew<OdDbFcf>();
    tolerance.setLocation(data.location);
    tolerance.setOrientation(m_record.extrusion, data.direction);
    tolerance.setDimtxt(data.textHeight);
    tolerance.setText(ToWide(data.text));

    // The table record itself is needed, not just its id, because the text style is found through
    // it. If the name is not found, the tolerance gets the standard dimension style and no text
    // style is set here.
    const CVdDimStyleTableRecord* style = m_file->DimStyles().Lookup(data.styleName);
    tolerance.setDimensionStyle(style ? style->GetObjectId() : Database().getDimStyleStandardId());
    if (style) {
        const CVdTextStyleTableRecord* textStyle = m_file->TextStyles().Lookup(style->DbObject().dimtxsty());
        tolerance.setDimtxsty(textStyle ? textStyle->GetObjectId() : Database().getTextStyleStandardId());
    }
    return true;
}
