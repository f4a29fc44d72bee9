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

// In the order of the block's entities.
OdArray<OdDbHatchLoop> LoopsOf(const OdDbBlockTableRecord& block)
{
    OdArray<OdDbHatchLoop> loops;
    for (const OdDbObjectId id : block.newIterator()) {
        if (const auto circle = id.openIf<OdDbCircle>()) loops.push_back(LoopOf(*circle));
        if (const auto polyline = id.openIf<OdDbPolyline>())
            if (auto loop = LoopOf(*polyline)) loops.push_back(std::move(*loop));
    }
    return loops;
}

} // namespace

void CVdBlockTable::AddPendingReference(OdDbObject* object, PendingReference::Kind kind, std::string blockName,
                                        OdDbHandle fileHandle)
{
    m_pending.push_back({kind, object, std::move(blockName), fileHandle});
}

// Every hatch of a block gets a copy of the loops that the block makes, and the copies share their curves. The loops
// are made once, for the first hatch, from what the file holds; further copies cost what a loop costs without its
// curves, so many hatches of a block of many loops would still take memory without bounds. Those copies together may
// take 16 bytes for each byte of the file: as a hatch takes about a hundred bytes, any number of hatches may share a
// boundary of 16 loops, and of any number of curves.
void CVdBlockTable::UpdatePendingReferences()
{
    constexpr OdInt64 kCopyBytesPerFileByte = 16;
    OdInt64 copyAllowance = m_file->fileSize() * kCopyBytesPerFileByte;
    std::unordered_map<const CVdBlockTableRecord*, OdArray<OdDbHatchLoop>> loopsOfBlocks;
    for (const auto& [kind, object, blockName, fileHandle] : m_pending) {
        const CVdBlockTableRecord* block = Lookup(blockName);
        if (!block) continue;
        object->upgradeOpen();
        if (kind == PendingReference::kBlockReference) {
            OdSmartPtr<OdDbBlockReference>(object)->setBlockTableRecord(block->GetObjectId());
        } else if (kind == PendingReference::kDimensionBlock) {
            OdSmartPtr<OdDbDimension>(object)->setDimBlockId(block->GetObjectId());
        } else if (const OdSmartPtr<OdDbHatch> hatch = object; hatch->isSolidFill()) {
            const auto [loops, isFirstCopy] = loopsOfBlocks.try_emplace(block);
            if (isFirstCopy) {
                loops->second = LoopsOf(block->DbObject());
            } else {
                const auto cost = static_cast<OdInt64>(loops->second.size() * sizeof(OdDbHatchLoop));
                if (cost > copyAllowance) {
                    m_file->ReportError(eOutOfRange, fileHandle);
                    continue;
                }
                copyAllowance -= cost;
            }
            for (const OdDbHatchLoop& loop : loops->second) hatch->appendLoop(loop);
        }
    }
}
