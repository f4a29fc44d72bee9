// Points, lines, circles, arcs, traces, solids, faces, construction lines, rays and shapes.
#include "entities/DbEntity.h"
#include "tables/TextStyleTable.h"

#include <entities/OdDbText.h>

namespace {

constexpr unsigned kCorners = 4;
constexpr int kFirstVersionWithShapeNumber = 10;

// Each Transfer template serves saving and loading alike: Writer() comes with a const entity and
// uses the getter, Reader() with a newly attached one and uses the setter. The order of the calls
// is therefore the order of the record in both directions, and moving one changes how existing
// files are read.
template <class Io, class Point> void TransferPoint(Io io, Point& point)
{
    io.Field(point, &OdDbPoint::position, &OdDbPoint::setPosition);
    io.Angle(point, &OdDbPoint::ecsRotation, &OdDbPoint::setEcsRotation);
}

template <class Io, class Line> void TransferLine(Io io, Line& line)
{
    io.Field(line, &OdDbLine::startPoint, &OdDbLine::setStartPoint);
    io.Field(line, &OdDbLine::endPoint, &OdDbLine::setEndPoint);
}

// Of a circle or an arc. The centre is stored in the object coordinate system.
template <class Io, class Round> void TransferCircle(Io io, Round& round)
{
    using Class = std::remove_const_t<Round>;
    // Both conversions depend on the normal, so on reading it must be on the entity before the
    // centre is set. Const is stripped from the class because the setter has to compile even when
    // the entity is const for writing.
    io.Field(
        round, [](const Class& curve) { return WcsToStoredOcs(curve.center(), curve.normal()); },
        [](Class& curve, const OdGePoint3d& center) { curve.setCenter(OcsToWcs(center, curve.normal())); });
    io.Field(round, &Class::radius, &Class::setRadius);
}

template <class Io, class Arc> void TransferArc(Io io, Arc& arc)
{
    // The arc goes in as its own type, so the member pointers in TransferCircle resolve to
    // OdDbArc; centre and radius come before both angles.
    TransferCircle(io, arc);
    io.Angle(arc, &OdDbArc::startAngle, &OdDbArc::setStartAngle);
    io.Angle(arc, &OdDbArc::endAngle, &OdDbArc::setEndAngle);
}

// Of a trace or a solid, in the object coordinate system.
template <class Io, class Quadrangle> void TransferCorners(Io io, Quadrangle& quadrangle)
{
    for (unsigned corner = 0; corner < kCorners; ++corner) {
        // Each corner is converted by itself with the shape's normal, which, as for a circle, must
        // be set before the first corner is read.
        io.Field(
            quadrangle, [=](const auto& shape) { return WcsToStoredOcs(shape.getPointAt(corner), shape.normal()); },
            [=](auto& shape, const OdGePoint3d& point) { shape.setPointAt(corner, OcsToWcs(point, shape.normal())); });
    }
}

// Of a construction line or a ray.
template <class Io, class Line> void TransferUnbounded(Io io, Line& line)
{
    io.Field(line, &OdDbUnboundedLine::basePoint, &OdDbUnboundedLine::setBasePoint);
    io.Field(line, &OdDbUnboundedLine::unitDir, &OdDbUnboundedLine::setUnitDir);
}

template <class Io, class Shape> void TransferShape(Io io, Shape& shape, std::string& styleName)
{
    io.Field(shape, &OdDbShape::position, &OdDbShape::setPosition);
    io.Field(shape, &OdDbShape::size, &OdDbShape::setSize);
    // Only tells whether a name goes with the shape; the text itself comes at the very end, so the
    // answer is kept until then.
    const bool hasStyle = io.Announce(styleName);
    // Versions below 10 go straight from here to the rotation; a shape read from version 9 keeps
    // the number that a new shape has.
    if (io.Version() >= kFirstVersionWithShapeNumber)
        io.Field(shape, &OdDbShape::shapeNumber, &OdDbShape::setShapeNumber);
    io.Angle(shape, &OdDbShape::rotation, &OdDbShape::setRotation);
    io.Field(shape, &OdDbShape::widthFactor, &OdDbShape::setWidthFactor);
    io.Field(
        shape, [](const OdDbShape& glyph) { return ToDegrees(glyph.oblique()); }, SetObliqueDegrees<OdDbShape>);
    if (hasStyle) io.Text(styleName);
}

} // namespace

bool CVdDbEntity::ExportPoint(const OdDbPoint& point)
{
    WriteExtrudedHead(kPointRecord, point);
    TransferPoint(Writer(), point);
    return true;
}

bool CVdDbEntity::ReadPoint()
{
    TransferPoint(Reader(), AttachNewExtruded<OdDbPoint>());
    return true;
}

bool CVdDbEntity::ExportLine(const OdDbLine& line)
{
    WriteExtrudedHead(kLineRecord, line);
    TransferLine(Writer(), line);
    return true;
}

bool CVdDbEntity::ReadLine()
{
    TransferLine(Reader(), AttachNewExtruded<OdDbLine>());
    return true;
}

bool CVdDbEntity::ExportCircle(const OdDbCircle& circle)
{
    WriteExtrudedHead(kCircleRecord, circle);
    TransferCircle(Writer(), circle);
    return true;
}

bool CVdDbEntity::ReadCircle()
{
    TransferCircle(Reader(), AttachNewExtruded<OdDbCircle>());
    return true;
}

bool CVdDbEntity::ExportArc(const OdDbArc& arc)
{
    WriteExtrudedHead(kArcRecord, arc);
    TransferArc(Writer(), arc);
    return true;
}

bool CVdDbEntity::ReadArc()
{
    TransferArc(Reader(), AttachNewExtruded<OdDbArc>());
    return true;
}

bool CVdDbEntity::ExportTrace(const OdDbTrace& trace)
{
    WriteExtrudedHead(kTraceRecord, trace);
    TransferCorners(Writer(), trace);
    return true;
}

bool CVdDbEntity::ReadTrace()
{
    TransferCorners(Reader(), AttachNewExtruded<OdDbTrace>());
    return true;
}

bool CVdDbEntity::ExportSolid(const OdDbSolid& solid)
{
    WriteExtrudedHead(kSolidRecord, solid);
    TransferCorners(Writer(), solid);
    return true;
}

bool CVdDbEntity::ReadSolid()
{
    TransferCorners(Reader(), AttachNewExtruded<OdDbSolid>());
    return true;
}

bool CVdDbEntity::ExportXline(const OdDbXline& xline)
{
    // No normal is taken from the entity: the head gets the z axis, and the reader uses AttachNew
    // instead of AttachNewExtruded.
    WriteHead(kXlineRecord, OdGeVector3d::kZAxis);
    TransferUnbounded(Writer(), xline);
    return true;
}

bool CVdDbEntity::ReadXline()
{
    TransferUnbounded(Reader(), AttachNew<OdDbXline>());
    return true;
}

bool CVdDbEntity::ExportRay(const OdDbRay& ray)
{
    WriteHead(kRayRecord, OdGeVector3d::kZAxis);
    TransferUnbounded(Writer(), ray);
    return true;
}

bool CVdDbEntity::ReadRay()
{
    TransferUnbounded(Reader(), AttachNew<OdDbRay>());
    return true;
}

// The corners in world coordinates, then a bit for each edge that is invisible.
bool CVdDbEntity::ExportFace(const OdDbFace& face)
{
    WriteHead(kFaceRecord, kNoExtrusion);
    unsigned invisibleEdges = 0;
    for (unsigned corner = 0; corner < kCorners; ++corner) {
        Writer()(face.getVertexAt(corner));
        // Bit n stands for edge n: with edges 0 and 2 hidden the bits are 1 and 4, and 5 is
        // written; 0 means that all four show.
        invisibleEdges |= BitIf(!face.isEdgeVisibleAt(corner), 1U << corner);
    }
    Writer()(static_cast<OdUInt16>(invisibleEdges));
    return true;
}

bool CVdDbEntity::ReadFace()
{
    auto& face = AttachNew<OdDbFace>();
    // A coordinate that is not a number becomes 0 instead of reaching the face.
    for (unsigned corner = 0; corner < kCorners; ++corner)
        face.setVertexAt(corner, NanToZero(Reader().Read<OdGePoint3d>()));
    const auto invisibleEdges = Reader().Read<OdUInt16>();
    for (unsigned edge = 0; edge < kCorners; ++edge) {
        // Only the lowest four bits count, so 21 hides edges 0 and 2 just as 5 does; a clear bit
        // leaves the edge as a new face has it.
        if (HasBit(invisibleEdges, 1U << edge)) face.makeEdgeInvisibleAt(edge);
    }
    return true;
}

bool CVdDbEntity::ExportShape(const OdDbShape& shape)
{
    // The style of a shape file often has no name until the file gives it one.
    const CVdTextStyleTable& styles = m_file->TextStyles();
    const CVdTextStyleTableRecord* style =
        shape.name().isEmpty() ? styles.Lookup(shape.styleId()) : styles.Lookup(ToString(shape.name()));
    // Given up before the head is written, so that no record is left without its body.
    if (!style) return false;
    std::string styleName = style->GetName();
    WriteExtrudedHead(kShapeRecord, shape);
    TransferShape(Writer(), shape, styleName);
    return true;
}

bool CVdDbEntity::ReadShape()
{
    auto& shape = AttachNewExtruded<OdDbShape>();
    std::string styleName;
    TransferShape(Reader(), shape, styleName);
    shape.setStyleId(TextStyleNamed(styleName));
    // The shape is attached and filled by now; false reports that the table has no style of the
    // name that was read.
    return m_file->TextStyles().Has(styleName);
}
