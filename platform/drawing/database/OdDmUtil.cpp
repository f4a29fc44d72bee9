/*
 * Turns the name of a predefined arrowhead into the id of its block. The name is looked up in a
 * fixed list of outlines, and a block that the database already has under it is returned as it is.
 * Otherwise the outline becomes a polyline in a new block, which is added to the block table.
 */
#include "database/OdDmUtil.h"

#include "database/OdDbBlockTable.h"
#include "database/OdDbDatabase.h"
#include "entities/OdDbPolyline.h"

#include <algorithm>

namespace {

struct Arrow {
    const wchar_t* name;
    OdGePoint2dArray outline; // One unit long, its tip at the origin.
    bool closed;
    double bulge;
};

const OdArray<Arrow>& arrows()
{
    const OdGePoint2dArray tip{{-1, 0.25}, {0, 0}, {-1, -0.25}};
    const OdGePoint2dArray stroke{{-0.5, -0.5}, {0.5, 0.5}};
    // Closed and with a bulge of 1, which is a half circle, the two segments between these points
    // form a full circle of diameter 1.
    const OdGePoint2dArray disc{{-0.5, 0}, {0.5, 0}};
    const OdGePoint2dArray box{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    static const OdArray<Arrow> all{
        {L"_None", {}, false, 0},        {L"_Open", tip, false, 0},       {L"_Closed", tip, true, 0},
        {L"_ClosedBlank", tip, true, 0}, {L"_Oblique", stroke, false, 0}, {L"_ArchTick", stroke, false, 0},
        {L"_Dot", disc, true, 1},        {L"_DotBlank", disc, true, 1},   {L"_BoxBlank", box, true, 0},
    };
    return all;
}

} // namespace

OdDbObjectId OdDmUtil::getArrowId(const OdString& name, OdDbDatabase* database)
{
    // So "dot" becomes "_dot", which matches "_Dot" because case is ignored.
    const OdString blockName = name.str().starts_with(L'_') ? name : L"_" + name;
    const auto arrow = std::find_if(arrows().begin(), arrows().end(),
                                    [&](const Arrow& known) { return blockName.iCompare(known.name) == 0; });
    if (arrow == arrows().end()) return {};
    const auto table = database->getBlockTableId().safeOpenObject<OdDbBlockTable>(OdDb::kForWrite);
    if (table->has(blockName)) return table->getAt(blockName);

    const auto block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    // "_None" has no outline, so its block stays empty.
    if (!arrow->outline.empty()) {
        const auto outline = OdDbPolyline::createObject();
        for (const OdGePoint2d& point : arrow->outline) outline->addVertexAt(outline->numVerts(), point, arrow->bulge);
        outline->setClosed(arrow->closed);
        // The arrowhead takes the colour of whatever inserts the block.
        outline->setColorIndex(OdCmColor::kByBlock);
        block->appendOdDbEntity(outline.get());
    }
    return table->add(block.get());
}
