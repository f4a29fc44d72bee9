// The references by block name that are resolved once all blocks are read.
#include "entities/BlockTable.h"

#include <VdCurvesHelper.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

#include <unordered_map>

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

// The curves that the loops of a hatch take from the block.
OdInt64 CurveCount(const OdDbBlockTableRecord& block)
{
    OdInt64 count = 0;
    for (const OdDbObjectId id : block.newIterator()) {
        const auto polyline = id.openIf<OdDbPolyline>();
        count += 1 + (polyline ? polyline->numVerts() : 0);
    }
    return count;
}

void BuildLoops(OdDbHatch& hatch, const OdDbBlockTableRecord& block)
{
    for (const OdDbObjectId id : block.newIterator()) {
        if (const auto circle = id.openIf<OdDbCircle>()) hatch.appendLoop(LoopOf(*circle));
        if (const auto polyline = id.openIf<OdDbPolyline>())
            if (auto loop = LoopOf(*polyline)) hatch.appendLoop(std::move(*loop));
    }
}

} // namespace

void CVdBlockTable::AddPendingReference(OdDbObject* object, PendingReference::Kind kind, std::string blockName)
{
    m_pending.push_back({kind, object, std::move(blockName)});
}

// Every hatch gets a copy of its block's curves. The first copy of a block is bounded by the file, which holds those
// curves; it is further copies that multiply them, so many hatches of one large block would take memory without
// bounds. Those copies together may take one curve for each byte of the file; as a hatch takes more than a hundred
// bytes, any number of hatches may share a boundary of a hundred curves.
void CVdBlockTable::UpdatePendingReferences()
{
    OdInt64 copyAllowance = m_file->fileSize();
    std::unordered_map<const CVdBlockTableRecord*, OdInt64> curveCounts;
    for (const auto& [kind, object, blockName] : m_pending) {
        const CVdBlockTableRecord* block = Lookup(blockName);
        if (!block) continue;
        object->upgradeOpen();
        if (kind == PendingReference::kBlockReference) {
            OdSmartPtr<OdDbBlockReference>(object)->setBlockTableRecord(block->GetObjectId());
        } else if (kind == PendingReference::kDimensionBlock) {
            OdSmartPtr<OdDbDimension>(object)->setDimBlockId(block->GetObjectId());
        } else if (const OdSmartPtr<OdDbHatch> hatch = object; hatch->isSolidFill()) {
            const auto [curves, isFirstCopy] = curveCounts.try_emplace(block, 0);
            if (isFirstCopy) {
                curves->second = CurveCount(block->DbObject());
            } else if (curves->second > copyAllowance) {
                m_file->ReportError(eOutOfRange, hatch->getDbHandle());
                continue;
            } else {
                copyAllowance -= curves->second;
            }
            BuildLoops(*hatch, block->DbObject());
        }
    }
}
