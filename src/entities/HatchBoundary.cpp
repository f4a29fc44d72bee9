#include "entities/HatchBoundary.h"

#include <VdCurvesHelper.h>
#include <entities/OdDbPolyline.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

std::optional<OdDbHatchLoop> LoopOf(const OdDbPolyline& polyline)
{
    using namespace VdCurvesHelper;
    constexpr int kExplodeOptions = 55;
    OdGeExtents3d extents;
    if (!GetDbObjectExtents(polyline, extents)) return std::nullopt;
    OdArray<GePolylineSegment2d> segments;
    ExplodePolylineToGeCurves(polyline, segments, NormalizeGeometricTolerance(OdGeContext::gTol, extents),
                              kExplodeOptions);
    OdDbHatchLoop loop;
    for (const auto& [type, line, arc] : segments)
        loop.edges.push_back(type == GePolylineSegment2d::kLine ? OdGeEntity2d(line) : OdGeEntity2d(arc));
    return loop;
}

OdDbHatchLoop LoopOf(const OdDbCircle& circle)
{
    OdGeCircArc3d arc;
    VdCurvesHelper::ConvertToGeObject(circle, arc);
    return {.edges = {OdGeCircArc2d{{arc.center.x, arc.center.y}, arc.radius, arc.startAngle, arc.endAngle, false}}};
}

// Whether the entity, written and read, gives the block the same loop, or again none. Only the z axis leaves the
// centre of a circle and the extents of a polyline untouched, and a bulge that is no number is read as 0; a circle or
// polyline of a derived class travels as a proxy.
bool MakesItsLoopAgain(OdDbObjectId entity)
{
    if (const auto circle = entity.openIf<OdDbCircle>())
        return circle->isA() == OdDbCircle::desc() && circle->normal() == OdGeVector3d::kZAxis;
    const auto polyline = entity.openIf<OdDbPolyline>();
    if (!polyline) return true;
    const auto isNumber = [](const OdDbPolylineVertex& vertex) { return !std::isnan(vertex.bulge); };
    return polyline->isA() == OdDbPolyline::desc() && polyline->normal() == OdGeVector3d::kZAxis &&
           std::all_of(polyline->vertices().begin(), polyline->vertices().end(), isNumber);
}

// A block that a save writes with all its entities, and that a reader finds by its name.
bool IsBoundaryOnFile(const OdDbBlockTableRecord& block)
{
    if (block.isLayout() || block.isFromExternalReference() || block.isDependent()) return false;
    for (const OdDbObjectId id : block.newIterator()) {
        if (!MakesItsLoopAgain(id)) return false;
    }
    return true;
}

// The short form gives a solid fill its loops from the block and everything else as a new hatch has it, but for the
// objects of its first loop and one seed point, which only an associative hatch keeps.
bool HasOnlyWhatTheShortFormKeeps(const OdDbHatch& hatch)
{
    if (hatch.isA() != OdDbHatch::desc() || hatch.numLoops() == 0 || hatch.xData()) return false;
    const OdArray<OdDbHatchLoop>& loops = hatch.loops();
    const auto hasObjects = [](const OdDbHatchLoop& loop) { return !loop.assocObjIds.empty(); };
    const bool keepsAssociation =
        hatch.associative() ? hatch.seedPoints().size() <= 1 : !hasObjects(loops.front()) && hatch.seedPoints().empty();
    return keepsAssociation && std::none_of(loops.begin() + 1, loops.end(), hasObjects) && hatch.isSolidFill() &&
           hatch.patternType() == OdDbHatch::kPreDefined && hatch.patternScale() == 1 && hatch.patternAngle() == 0 &&
           !hatch.patternDouble() && hatch.patternDefinitions().empty() && hatch.hatchStyle() == 0 &&
           hatch.elevation() == 0 && hatch.normal() == OdGeVector3d::kZAxis && hatch.pixelSize() == 0;
}

// What a block's polylines and circles make: edges without vertices.
bool IsLoopOfABlock(const OdDbHatchLoop& loop)
{
    return loop.type == OdDbHatchLoop::kDefault && loop.vertices.empty() && loop.bulges.empty();
}

template <class... T> void AppendBytes(std::string& bytes, const T&... values)
{
    const auto append = [&](const auto& value) {
        char copy[sizeof(value)];
        std::memcpy(copy, &value, sizeof(value));
        bytes.append(copy, sizeof(value));
    };
    (append(values), ...);
}

// The loops byte for byte, so that two keys are the same only for curves that are the same; none for curves that no
// block makes.
std::optional<std::string> KeyOf(const OdArray<OdDbHatchLoop>& loops)
{
    std::string key;
    for (const OdDbHatchLoop& loop : loops) {
        AppendBytes(key, OdUInt64{loop.edges.size()});
        for (const OdGeEntity2d& edge : loop.edges) {
            if (const auto* line = std::get_if<OdGeLineSeg2d>(&edge)) {
                AppendBytes(key, char{'L'}, line->startPoint.x, line->startPoint.y, line->endPoint.x, line->endPoint.y);
            } else if (const auto* arc = std::get_if<OdGeCircArc2d>(&edge)) {
                AppendBytes(key, char{'A'}, arc->center.x, arc->center.y, arc->radius, arc->startAngle, arc->endAngle,
                            arc->isClockWise);
            } else {
                return std::nullopt;
            }
        }
    }
    return key;
}

} // namespace

OdArray<OdDbHatchLoop> BoundaryLoopsOf(const OdDbBlockTableRecord& block)
{
    OdArray<OdDbHatchLoop> loops;
    for (const OdDbObjectId id : block.newIterator()) {
        if (const auto circle = id.openIf<OdDbCircle>()) loops.push_back(LoopOf(*circle));
        if (const auto polyline = id.openIf<OdDbPolyline>())
            if (auto loop = LoopOf(*polyline)) loops.push_back(std::move(*loop));
    }
    return loops;
}

OdInt64 CopyCostOf(const OdDbBlockTableRecord& block, const OdArray<OdDbHatchLoop>& loops)
{
    // About what a line or an arc of the decomposed hatch takes while the save runs.
    constexpr std::size_t kDecomposedCurveBytes = 512;
    std::size_t cost = loops.size() * sizeof(OdDbHatchLoop);
    if (IsBoundaryOnFile(block)) return static_cast<OdInt64>(cost);
    for (const OdDbHatchLoop& loop : loops) cost += loop.edges.size() * kDecomposedCurveBytes;
    return static_cast<OdInt64>(cost);
}

OdDbObjectId CVdHatchBoundaries::BoundaryOf(const OdSmartPtr<OdDbHatch>& hatch)
{
    if (!HasOnlyWhatTheShortFormKeeps(*hatch)) return {};
    std::vector<const OdGeEntity2d*> curves;
    for (const OdDbHatchLoop& loop : hatch->loops()) {
        if (!IsLoopOfABlock(loop)) return {};
        curves.push_back(loop.edges.empty() ? nullptr : &loop.edges[0]);
    }
    const auto [known, isNew] = m_blocksByCurves.try_emplace(std::move(curves));
    if (!isNew) return known->second.block;
    known->second.holder = hatch;
    IndexBlocks();
    if (const std::optional<std::string> key = KeyOf(hatch->loops())) {
        if (const auto block = m_blocksByLoops.find(*key); block != m_blocksByLoops.end())
            known->second.block = block->second;
    }
    return known->second.block;
}

void CVdHatchBoundaries::IndexBlocks()
{
    if (std::exchange(m_isIndexed, true)) return;
    for (const OdDbObjectId id : m_blocks) {
        const auto block = id.safeOpenObject<OdDbBlockTableRecord>();
        if (!IsBoundaryOnFile(*block)) continue;
        const OdArray<OdDbHatchLoop> loops = BoundaryLoopsOf(*block);
        if (!loops.empty()) m_blocksByLoops.try_emplace(*KeyOf(loops), id);
    }
}
