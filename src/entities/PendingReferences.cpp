// The references by block name that are resolved once all blocks are read.
#include "entities/BlockTable.h"
#include "entities/HatchBoundary.h"

#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>

#include <unordered_map>

void CVdBlockTable::AddPendingReference(OdDbObject* object, PendingReference::Kind kind, std::string blockName,
                                        OdDbHandle fileHandle)
{
    m_pending.push_back({kind, object, std::move(blockName), fileHandle});
}

// Every hatch of a block gets a copy of the loops that the block makes, and the copies share their curves. The loops
// are made once, for the first hatch, from what the file holds; further copies cost what a loop costs without its
// curves, so many hatches of a block of many loops would still take memory without bounds, and so would their save
// where it cannot write them against the block. Those copies together may take 16 bytes for each byte of the file: as a
// hatch takes about a hundred bytes, any number of hatches may share a boundary of 16 loops, and of any number of
// curves that the save writes against the block.
void CVdBlockTable::UpdatePendingReferences()
{
    struct Boundary {
        OdArray<OdDbHatchLoop> loops;
        OdInt64 copyCost = 0;
    };
    constexpr OdInt64 kCopyBytesPerFileByte = 16;
    OdInt64 copyAllowance = m_file->fileSize() * kCopyBytesPerFileByte;
    std::unordered_map<const CVdBlockTableRecord*, Boundary> boundaries;
    for (const auto& [kind, object, blockName, fileHandle] : m_pending) {
        const CVdBlockTableRecord* block = Lookup(blockName);
        if (!block) continue;
        object->upgradeOpen();
        if (kind == PendingReference::kBlockReference) {
            OdSmartPtr<OdDbBlockReference>(object)->setBlockTableRecord(block->GetObjectId());
        } else if (kind == PendingReference::kDimensionBlock) {
            OdSmartPtr<OdDbDimension>(object)->setDimBlockId(block->GetObjectId());
        } else if (const OdSmartPtr<OdDbHatch> hatch = object; hatch->isSolidFill()) {
            auto [boundary, isFirstCopy] = boundaries.try_emplace(block);
            Boundary& shared = boundary->second;
            if (isFirstCopy) {
                shared.loops = BoundaryLoopsOf(block->DbObject());
                shared.copyCost = CopyCostOf(block->DbObject(), shared.loops);
            } else {
                if (shared.copyCost > copyAllowance) {
                    m_file->ReportError(eOutOfRange, fileHandle);
                    continue;
                }
                copyAllowance -= shared.copyCost;
            }
            for (const OdDbHatchLoop& loop : shared.loops) hatch->appendLoop(loop);
        }
    }
}
