// The lightweight polyline: first all its points, then the widths and the bulge of each.
#include "entities/DbEntity.h"
#include "entities/PolylineRecordData.h"

#include <entities/OdDbPolyline.h>

namespace {

// Only kClosed and kContinuousLinetype are taken back on reading. The widths and bulges come from
// their own fields in the record, whatever the other three bits say.
enum Flag : unsigned {
    kConstantWidth = 4,
    kBulges = 16,
    kVaryingWidths = 32,
    kContinuousLinetype = 128,
    kClosed = 0x200
};

template <class Io, class Polyline, class Vertices>
void Transfer(Io io, Polyline& polyline, OdUInt16& flags, Vertices& vertices)
{
    const auto count = io.template Count<OdInt32>(vertices.size());
    io(flags);
    io.Field(polyline, &OdDbPolyline::getConstantWidth, &OdDbPolyline::setConstantWidth);
    io.Fixed(OdUInt32{1});
    OdUInt32 hasWidthsAndBulges = 1;
    io(hasWidthsAndBulges);
    // On reading, the array is empty until here, so this must come before the loop over the
    // points. A point is the least that a vertex takes, since widths and bulges may be absent.
    io.Resize(vertices, count, sizeof(OdGePoint2d));
    for (auto& vertex : vertices) io(vertex.point);
    // Export always writes 1; a record with 0 ends after its points.
    if (hasWidthsAndBulges == 0) return;
    for (auto& vertex : vertices) io(vertex.startWidth, vertex.endWidth, vertex.bulge);
}

} // namespace

bool CVdDbEntity::ExportPolyline(const OdDbPolyline& polyline)
{
    const bool hasWidths = polyline.hasWidth();
    // The bits for constant and varying widths exclude each other: a closed polyline of constant
    // width 0.5, without bulges or kContinuousLinetype, gets 4 + 512 = 516.
    auto flags =
        static_cast<OdUInt16>(BitIf(polyline.getConstantWidth() > 0 && !hasWidths, kConstantWidth) |
                              BitIf(hasWidths, kVaryingWidths) | BitIf(polyline.hasBulges(), kBulges) |
                              BitIf(polyline.hasPlinegen(), kContinuousLinetype) | BitIf(polyline.isClosed(), kClosed));
    // Transfer does not carry the elevation; it goes through m_record, so it is set before the
    // head is written.
    m_record.elevation = polyline.elevation();
    WriteExtrudedHead(kLWPolylineRecord, polyline);
    Transfer(Writer(), polyline, flags, polyline.vertices());
    return true;
}

bool CVdDbEntity::ReadLWPolyline()
{
    auto& polyline = AttachNewExtruded<OdDbPolyline>();
    OdUInt16 flags = 0;
    OdArray<OdDbPolylineVertex> vertices;
    Transfer(Reader(), polyline, flags, vertices);
    // A bulge that is not a number becomes 0, a straight segment.
    for (OdDbPolylineVertex& vertex : vertices)
        vertex = {vertex.point, CleanWidth(vertex.startWidth), CleanWidth(vertex.endWidth), NanToZero(vertex.bulge)};
    polyline.setVertices(std::move(vertices));
    polyline.setElevation(m_record.elevation);
    polyline.setClosed(HasBit(flags, kClosed));
    polyline.setPlinegen(HasBit(flags, kContinuousLinetype));
    return true;
}
