// The boundary that a hatch of the short form takes from the block that it names: the loops of the block's polylines
// and circles. On reading, every hatch of a block gets a copy of these loops; on saving, a hatch whose loops a block
// gives again is written in the short form against that block, so that a boundary shared by many hatches takes the
// file no more room, and the save no more memory, than it took at reading.
#pragma once

#include <database/OdDbBlockTable.h>
#include <entities/OdDbHatch.h>

#include <map>
#include <string>
#include <vector>

// In the order of the block's entities.
OdArray<OdDbHatchLoop> BoundaryLoopsOf(const OdDbBlockTableRecord& block);
// What a hatch's copy of the block's loops costs: the loops without their curves, and, where a save cannot write the
// hatch against the block, the entities of the block of its own that the save gives it, one for each curve.
OdInt64 CopyCostOf(const OdDbBlockTableRecord& block, const OdArray<OdDbHatchLoop>& loops);

// Finds, among the blocks that a save writes with their entities, the one whose loops a hatch has.
class CVdHatchBoundaries {
public:
    explicit CVdHatchBoundaries(OdDbObjectIdArray blocks) : m_blocks(std::move(blocks)) {}

    // The block from which a reader of the short form gives the hatch all that it has; null when there is none.
    OdDbObjectId BoundaryOf(const OdSmartPtr<OdDbHatch>& hatch);

private:
    // The first hatch with the curves is held, so that they stay where they are while the others are asked about.
    struct Curves {
        OdDbObjectId block;
        OdSmartPtr<OdDbHatch> holder;
    };

    void IndexBlocks();

    OdDbObjectIdArray m_blocks;
    bool m_isIndexed = false;
    // By the bytes of their loops; the first of blocks with the same loops.
    std::map<std::string, OdDbObjectId> m_blocksByLoops;
    // Hatches read from one block share the curves of their loops, so that each set of curves is looked up once.
    std::map<std::vector<const OdGeEntity2d*>, Curves> m_blocksByCurves;
};
