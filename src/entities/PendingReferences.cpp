// The references by block name that are resolved once all blocks are read.
#include "entities/BlockTable.h"

#include <VdCurvesHelper.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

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

// Every hatch gets a copy of its block's curves, so many hatches of one large block would take memory without bounds.
// The allowance, in curves, is for the whole file; false when it is used up.
bool BuildLoops(OdDbHatch& hatch, const OdDbBlockTableRecord& block, OdInt64& allowance)
{
    for (const OdDbObjectId id : block.newIterator()) {
        const auto polyline = id.openIf<OdDbPolyline>();
        allowance -= 1 + (polyline ? polyline->numVerts() : 0);
        if (allowance < 0) return false;
        if (const auto circle = id.openIf<OdDbCircle>()) hatch.appendLoop(LoopOf(*circle));
        if (auto loop = polyline ? LoopOf(*polyline) : std::nullopt) hatch.appendLoop(std::move(*loop));
    }
    return true;
}

} // namespace

void CVdBlockTable::AddPendingReference(OdDbObject* object, PendingReference::Kind kind, std::string blockName)
{
    m_pending.push_back({kind, object, std::move(blockName)});
}

void CVdBlockTable::UpdatePendingReferences()
{
    OdInt64 curveAllowance = m_file->fileSize() / 2;
    for (const auto& [kind, object, blockName] : m_pending) {
        const CVdBlockTableRecord* block = Lookup(blockName);
        if (!block) continue;
        object->upgradeOpen();
        if (kind == PendingReference::kBlockReference) {
            OdSmartPtr<OdDbBlockReference>(object)->setBlockTableRecord(block->GetObjectId());
        } else if (kind == PendingReference::kDimensionBlock) {
            OdSmartPtr<OdDbDimension>(object)->setDimBlockId(block->GetObjectId());
        } else if (const OdSmartPtr<OdDbHatch> hatch = object; hatch->isSolidFill()) {
            if (!BuildLoops(*hatch, block->DbObject(), curveAllowance))
                m_file->ReportError(eOutOfRange, hatch->getDbHandle());
        }
    }
}
