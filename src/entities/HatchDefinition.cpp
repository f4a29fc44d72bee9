/*
 * Turns a hatch definition into a flat list of typed extended data items and back. One set of
 * Transfer templates fixes the order of the items and runs either with a writer, which appends to
 * a list, or with a reader, which takes from a cursor; both get their number and count helpers
 * from ItemIo. A change to the order of the calls thus changes what is written and what is
 * accepted at once. The reader throws at the first item that does not fit, and FromItems turns
 * this into an empty result, so a half-filled definition is never handed out.
 */
#include "entities/HatchDefinition.h"

#include "file/RecordIo.h"

namespace {

constexpr OdInt16 kText = OdResBuf::kDxfXdAsciiString;
constexpr OdInt16 kBrace = OdResBuf::kDxfXdControlString;

// The two directions of the form, item by item, as CVdRecordWriter and CVdRecordReader are for bytes.
template <class Io> struct ItemIo {
    template <class... T> void Reals(T&... values) { (Self().Item(OdResBuf::kDxfXdReal, values), ...); }
    void Point(OdGePoint2d& point) { Reals(point.x, point.y); }

    // Stored sets both the item code and the width. The value is copied back after the call, which
    // is how a read number reaches the caller; on writing it makes the same round trip, so it has
    // to fit Stored.
    template <class Stored, class T> void Integer(T& value)
    {
        auto stored = static_cast<Stored>(value);
        Self().Item(sizeof(Stored) == sizeof(OdInt16) ? OdResBuf::kDxfXdInteger16 : OdResBuf::kDxfXdInteger32, stored);
        value = static_cast<T>(stored);
    }
    template <class T> void Short(T& value) { Integer<OdInt16>(value); }

    // What is written as given, and stepped over when read.
    template <class T> void Fixed(OdInt16 code, T value) { Self().Item(code, value); }
    // The parameter is a copy, so a number read into it is dropped, but a 16-bit item must still
    // be there.
    void FixedShort(int value) { Short(value); }

    // The size of a list whose elements follow.
    template <class Stored, class List> void Count(List& list)
    {
        // On writing this is the size that goes out. On reading it is only a start value that
        // Integer replaces: a stored 3 resizes the list to three elements, which the caller's loop
        // then fills.
        auto count = CVdRecordWriter::Narrow<Stored>(list.size());
        Integer<Stored>(count);
        Self().Resize(list, count);
    }

    Io& Self() { return static_cast<Io&>(*this); }
};

struct ItemWriter : ItemIo<ItemWriter> {
    template <class T> void Item(OdInt16 code, const T& value) { items.push_back({code, value}); }
    void Mark(OdInt16 code, std::string_view text) { Item(code, std::string(text)); }
    template <class List> void Resize(List& /*list*/, OdInt32 /*count*/) {}

    ItemList items;
};

// Raises eInvalidResBuf where the items are not what the form asks for.
struct ItemReader : ItemIo<ItemReader> {
    template <class T> void Item(OdInt16 code, T& value)
    {
        const T* found = cursor.Take<T>(code);
        if (!found) throw OdError(eInvalidResBuf);
        value = *found;
    }
    void Mark(OdInt16 code, std::string_view text)
    {
        const XDataItem* item = cursor.Take();
        if (!item || !item->IsText(code, text)) throw OdError(eInvalidResBuf);
    }
    template <class List> void Resize(List& list, OdInt32 count)
    {
        // Every element takes at least one item, so a count above what is left cannot be met: with
        // 10 items left, 1000 raises the error before any room is made for it.
        if (count < 0 || static_cast<std::size_t>(count) > cursor.Remaining()) throw OdError(eInvalidResBuf);
        list.resize(count);
    }

    ItemCursor cursor;
};

template <class Io> void TransferDirection(Io& io, bool& isClockWise)
{
    // The form stores the opposite sense: a clockwise arc is written as 0, and 0 is read as
    // clockwise.
    bool counterClockwise = !isClockWise;
    io.Short(counterClockwise);
    isClockWise = !counterClockwise;
}

template <class Io> void TransferEdge(Io& io, OdGeLineSeg2d& line)
{
    io.Point(line.startPoint);
    io.Point(line.endPoint);
}

template <class Io> void TransferEdge(Io& io, OdGeCircArc2d& arc)
{
    io.Point(arc.center);
    io.Reals(arc.radius, arc.startAngle, arc.endAngle);
    TransferDirection(io, arc.isClockWise);
}

template <class Io> void TransferEdge(Io& io, OdGeEllipArc2d& arc)
{
    io.Point(arc.center);
    io.Reals(arc.majorAxis.x, arc.majorAxis.y, arc.radiusRatio, arc.startAngle, arc.endAngle);
    TransferDirection(io, arc.isClockWise);
}

// The form says whether a spline is rational, but has no place for its weights.
template <class Io> void TransferEdge(Io& io, OdGeSplineEnt2d& spline)
{
    constexpr std::size_t kMostValues = 10000;
    // Bites on writing only, since a spline being read is still empty here; 10000 knots pass,
    // 10001 do not. On reading, Resize limits the counts.
    if (spline.knots.size() > kMostValues || spline.controlPoints.size() > kMostValues) throw OdError(eOutOfRange);
    bool isRational = spline.isRational();
    io.Short(spline.degree);
    io.Short(isRational);
    io.FixedShort(0);
    io.template Count<OdInt32>(spline.knots);
    io.template Count<OdInt32>(spline.controlPoints);
    for (double& knot : spline.knots) io.Reals(knot);
    for (OdGePoint2d& point : spline.controlPoints) io.Point(point);
    // Gives a spline read as rational one weight of 1.0 for each control point, so that the two
    // lists match in length. Weights already there keep their values.
    if (isRational) spline.weights.resize(spline.controlPoints.size(), 1.0);
}

template <class Io> void TransferEdges(Io& io, OdGeEntity2dArray& edges)
{
    // The kinds count from 1.
    const OdGeEntity2d kinds[] = {OdGeLineSeg2d(), OdGeCircArc2d(), OdGeEllipArc2d(), OdGeSplineEnt2d()};
    io.template Count<OdInt32>(edges);
    for (OdGeEntity2d& edge : edges) {
        // A line is 1, an arc 2, an elliptical arc 3 and a spline 4; the table above must keep the
        // order of the variant's alternatives.
        std::size_t kind = edge.index() + 1;
        io.Short(kind);
        // A negative number read from the items has become a huge unsigned one, which the upper
        // limit catches.
        if (kind < 1 || kind > std::size(kinds)) throw OdError(eInvalidResBuf);
        // Never true on writing. On reading, the edge changes to the announced type before the
        // visit picks the overload that fills it.
        if (kind != edge.index() + 1) edge = kinds[kind - 1];
        std::visit([&](auto& curve) { TransferEdge(io, curve); }, edge);
    }
}

template <class Io> void TransferVertices(Io& io, OdDbHatchLoop& loop)
{
    bool hasBulges = std::any_of(loop.bulges.begin(), loop.bulges.end(), [](double bulge) { return bulge != 0; });
    io.Short(hasBulges);
    io.FixedShort(HasBit(loop.type, OdDbHatchLoop::kNotClosed) ? 0 : 1);
    io.template Count<OdInt32>(loop.vertices);
    // Drops bulges that are all 0 and otherwise brings the list to one bulge per vertex, so that
    // the loop below can index it. This also happens to the definition being written.
    loop.bulges.resize(hasBulges ? loop.vertices.size() : 0);
    for (std::size_t index = 0; index < loop.vertices.size(); ++index) {
        io.Point(loop.vertices[index]);
        if (hasBulges) io.Reals(loop.bulges[index]);
    }
}

template <class Io> void TransferHandles(Io& io, OdArray<std::string>& handles)
{
    for (std::string& handle : handles) io.Item(OdResBuf::kDxfXdHandle, handle);
}

bool IsDerived(const HatchDefinition::Loop& loop)
{
    return HasBit(loop.shape.type, OdDbHatchLoop::kDerived);
}

// What older readers look at. All of it comes again in the definition proper.
template <class Io> void TransferSummary(Io& io, HatchDefinition& hatch)
{
    OdInt16 kind = hatch.isAssociative ? kAssociativeHatch : kPlainHatch;
    io.Short(kind);
    io.Item(kText, hatch.patternName);
    io.Reals(hatch.scale, hatch.angle);
    // Decided by the number just transferred, not by isAssociative, which a reader does not know
    // until later; a number other than 19 means that no loops follow here.
    if (kind == kAssociativeHatch) {
        io.Mark(kText, "ASC_BOUNDS");
        io.template Count<OdInt16>(hatch.loops);
        for (HatchDefinition::Loop& loop : hatch.loops) {
            io.FixedShort(IsDerived(loop) ? 1 : 2);
            io.template Count<OdInt16>(loop.associated);
            TransferHandles(io, loop.associated);
        }
    }
    io.Mark(kText, "ASC_SEEDPOINT");
    io.Fixed(OdResBuf::kDxfXdWorldXCoord, hatch.seedPoints.empty() ? OdGePoint3d() : hatch.seedPoints.front());
}

template <class Io> void TransferLoop(Io& io, HatchDefinition::Loop& loop, bool isAssociative)
{
    io.template Integer<OdInt32>(loop.shape.type);
    if (HasBit(loop.shape.type, OdDbHatchLoop::kPolyline))
        TransferVertices(io, loop.shape);
    else
        TransferEdges(io, loop.shape.edges);
    // Counted even where they do not follow.
    if (!isAssociative) return io.Fixed(OdResBuf::kDxfXdInteger32, static_cast<OdInt32>(loop.associated.size()));
    // For an associative hatch this overwrites the handles that the summary already brought.
    io.template Count<OdInt32>(loop.associated);
    TransferHandles(io, loop.associated);
}

template <class Io> void TransferPattern(Io& io, HatchDefinition& hatch)
{
    // Angle before scale, the reverse of the summary. A solid hatch skips this part and keeps the
    // values read there.
    io.Reals(hatch.angle, hatch.scale);
    io.Short(hatch.isDouble);
    io.template Count<OdInt16>(hatch.patternLines);
    for (OdHatchPatternLine& line : hatch.patternLines) {
        io.Reals(line.angle, line.basePoint.x, line.basePoint.y, line.offset.x, line.offset.y);
        io.template Count<OdInt16>(line.dashes);
        for (double& dash : line.dashes) io.Reals(dash);
    }
}

template <class Io> void Transfer(Io& io, HatchDefinition& hatch)
{
    // The reader steps over the name without comparing it, so the caller must pass the items of
    // the right application.
    io.Fixed(OdResBuf::kDxfRegAppName, std::string(HatchDefinition::kApplication));
    io.Mark(kText, kHatchMark);
    io.Mark(kBrace, "{");
    TransferSummary(io, hatch);
    io.Mark(kText, "R14_HATCH_DATA");
    io.Item(kText, hatch.handle);
    for (const OdGePoint3d axis : {OdGePoint3d{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
        io.Fixed(OdResBuf::kDxfXdWorldXCoord, axis);
    io.Reals(hatch.elevation);
    OdGePoint3d normal{hatch.normal.x, hatch.normal.y, hatch.normal.z};
    io.Item(OdResBuf::kDxfXdXCoord, normal);
    hatch.normal = normal.asVector();
    io.Item(kText, hatch.patternName);
    io.Short(hatch.isSolid);
    // Has to precede the loops, since it decides whether their handles follow.
    io.Short(hatch.isAssociative);
    io.template Count<OdInt32>(hatch.loops);
    for (HatchDefinition::Loop& loop : hatch.loops) TransferLoop(io, loop, hatch.isAssociative);
    io.Short(hatch.style);
    io.Short(hatch.patternType);
    if (!hatch.isSolid) TransferPattern(io, hatch);
    // The reader can make the same choice because the loop types have been read by now.
    if (std::any_of(hatch.loops.begin(), hatch.loops.end(), IsDerived)) io.Reals(hatch.pixelSize);
    io.template Count<OdInt32>(hatch.seedPoints);
    for (OdGePoint3d& seed : hatch.seedPoints) io.Reals(seed.x, seed.y, seed.z);
    io.Mark(kBrace, "}");
}

} // namespace

ItemList HatchDefinition::ToItems()
{
    ItemWriter io;
    Transfer(io, *this);
    return std::move(io.items);
}

std::optional<HatchDefinition> HatchDefinition::FromItems(const ItemList& items)
try {
    ItemReader io{{}, {items.begin(), items.end()}};
    HatchDefinition hatch;
    Transfer(io, hatch);
    return hatch;
} catch (const OdError&) {
    return std::nullopt;
}
