// What the block table changes in the database before it is written.
#include "entities/BlockTable.h"
#include "entities/HatchBoundary.h"
#include "entities/HatchDefinition.h"
#include "tables/RegAppTable.h"

#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbText.h>

namespace {

// The drawing library's newest version that has no hatches.
constexpr int kVersionWithoutHatches = 19;

// False when the hatch stays as it is.
bool Decompose(OdDbHatch& hatch)
{
    hatch.upgradeOpen();
    OdDbObjectId replacementId;
    bool keepXData = false;
    OdDbObjectPtr replacement = hatch.decomposeForSave(kVersionWithoutHatches, replacementId, keepXData);
    if (!replacement) replacement = replacementId.openObject(OdDb::kForWrite);
    if (replacement) hatch.handOverTo(replacement.get(), keepXData, false);
    return replacement.get() != nullptr;
}

// The block of an external reference is written without its entities, and so cannot be the frame.
bool IsFrameBlock(const OdDbBlockTableRecord& block)
{
    const OdDbObjectIterator first = block.newIterator();
    return block.isAnonymous() && !block.isFromExternalReference() && !first.done() &&
           first.objectId().safeOpenObject()->xData(OdString(kRasterApplication));
}

} // namespace

void CVdBlockTable::ConvertForExport()
{
    const OdDbObjectIdArray blockIds = RecordIds();
    // The frame goes before the blocks of decomposed hatches, which each save makes anew: a drawing read from the file
    // then has it where its own save writes it, and the reader, which numbers anonymous blocks in the order of the
    // file, gives it the same name again.
    bool modelSpaceHasImage = false;
    for (const OdDbObjectId id : Database().getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->newIterator()) {
        modelSpaceHasImage = id.openObject()->isKindOf(OdDbRasterImage::desc());
        if (modelSpaceHasImage) break;
    }
    for (const OdDbObjectId blockId : blockIds) {
        if (!m_rasterBlockName.empty()) break;
        const auto block = blockId.safeOpenObject<OdDbBlockTableRecord>();
        if (IsFrameBlock(*block)) m_rasterBlockName = ToString(block->getName());
    }
    if (modelSpaceHasImage && m_rasterBlockName.empty()) MakeRasterBlock();

    CVdHatchBoundaries boundaries(blockIds);
    // Each decomposed hatch takes a block, and so may the frame. The hatches that find no room are written whole.
    std::size_t blockCount = blockIds.size() + 1;
    for (const OdDbObjectId blockId : blockIds) {
        for (const OdDbObjectId id : blockId.safeOpenObject<OdDbBlockTableRecord>()->newIterator()) {
            const OdDbObjectPtr entity = id.openObject();
            if (!entity->isKindOf(OdDbHatch::desc())) continue;
            // Those that a block of the drawing gives their loops keep sharing them.
            const OdSmartPtr<OdDbHatch> hatch = entity;
            if (const OdDbObjectId boundary = boundaries.BoundaryOf(hatch); !boundary.isNull())
                m_hatchBoundaries.emplace(id, boundary);
            else if (blockCount < MaxCount() && Decompose(*hatch))
                ++blockCount;
        }
    }
    if (!m_hatchBoundaries.empty()) m_file->RegApps().FindOrAdd(OdString(kShortHatchApplication));
}

OdDbObjectId CVdBlockTable::BoundaryOf(OdDbObjectId hatch) const
{
    const auto boundary = m_hatchBoundaries.find(hatch);
    return boundary == m_hatchBoundaries.end() ? OdDbObjectId() : boundary->second;
}

// A unit square and an attribute for the name of the file: what a reader without images shows in their place.
void CVdBlockTable::MakeRasterBlock()
{
    const OdString application(kRasterApplication);
    m_file->RegApps().FindOrAdd(application);
    const OdResBufPtr mark = OdResBuf::newChain({{OdResBuf::kDxfRegAppName, application},
                                                 {OdResBuf::kDxfXdControlString, L"{"},
                                                 {OdResBuf::kDxfXdControlString, L"}"}});
    const auto square = OdDbPolyline::createObject();
    for (const OdGePoint2d corner : {OdGePoint2d{0, 0}, {0, 1}, {1, 1}, {1, 0}})
        square->addVertexAt(square->numVerts(), corner);
    square->setClosed(true);
    square->setXData(mark);

    const auto fileName = OdDbAttributeDefinition::createObject();
    fileName->setPrompt(L"Filename");
    fileName->setTag(kFileNameTag);
    fileName->setHeight(1);
    fileName->setXData(mark);

    const auto block = OdDbBlockTableRecord::createObject();
    block->setName(L"*U");
    block->appendOdDbEntity(square.get());
    block->appendOdDbEntity(fileName.get());
    GetObjectId().safeOpenObject<OdDbBlockTable>(OdDb::kForWrite)->add(block.get());
    m_rasterBlockName = ToString(block->getName());
}
