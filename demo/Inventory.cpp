/*
 * Puts a drawing into words: CountsOf gives one sentence of totals, InventoryOf a sorted multiset
 * with a line for each record, entity and dictionary entry. Describe and DetailOf build the text
 * of a single object, and ListEntities and ListEntries walk the blocks and the nested
 * dictionaries. Lines carry names and contents but no handles, and they level out some things that
 * change between reads or versions, such as the numbers of anonymous blocks. As a multiset keeps
 * duplicates, two equal entities give two lines.
 */
#include "Inventory.h"

#include <database/OdDbBlockTable.h>
#include <database/OdDbDictionary.h>
#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbOpaqueEntities.h>
#include <entities/OdDbRasterImage.h>

#include <QString>

namespace {

using Inventory = std::multiset<std::string>;

OdDbObjectIterator RecordsOf(OdDbObjectId table)
{
    return table.safeOpenObject<OdDbSymbolTable>()->newIterator();
}

std::size_t EntityCount(OdDbObjectId block)
{
    return block.safeOpenObject<OdDbBlockTableRecord>()->newIterator().count();
}

// An anonymous block gets a new number with every read.
std::string NameOf(OdDbObjectId id)
{
    // Null for records other than blocks, whose names are kept whole. An anonymous block keeps two
    // characters, so *D12 and *D57 both become *D.
    const auto block = id.openIf<OdDbBlockTableRecord>();
    const std::string name = id.safeOpenObject<OdDbSymbolTableRecord>()->getName().toAnsi();
    return block && block->isAnonymous() ? name.substr(0, 2) : name;
}

// "1 layer", "2 layers".
std::string Counted(std::size_t count, const std::string& one, const std::string& many = {})
{
    // Only 1 takes the singular, so zero gives "0 layers". Plurals that don't just add an s are
    // passed in, as for "entities".
    if (count == 1) return "1 " + one;
    return std::to_string(count) + ' ' + (many.empty() ? one + 's' : many);
}

std::string TextOf(const OdGePoint3d& point)
{
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0. The
    // format keeps six significant digits, so 0.1234567 becomes 0.123457 and smaller differences
    // vanish.
    return QString::asprintf("(%g, %g, %g)", point.x + 0.0, point.y + 0.0, point.z + 0.0).toStdString();
}

// The first class that fits decides the text. A kind without a case here, such as an arc, gives an
// empty string and is listed by its class name alone.
std::string DetailOf(OdDbObjectId id)
{
    if (const auto line = id.openIf<OdDbLine>()) return TextOf(line->startPoint()) + TextOf(line->endPoint());
    if (const auto circle = id.openIf<OdDbCircle>()) return TextOf(circle->center());
    if (const auto text = id.openIf<OdDbText>()) return text->textString().toAnsi();
    if (const auto text = id.openIf<OdDbMText>()) return text->contents().toAnsi();
    if (const auto hatch = id.openIf<OdDbHatch>())
        return hatch->patternName().toAnsi() + std::to_string(hatch->numLoops());
    if (const auto body = id.openIf<OdDbModelerEntity>())
        return {body->modelerData().begin(), body->modelerData().end()};
    if (const auto proxy = id.openIf<OdDbProxyEntity>()) return proxy->originalClassName().toAnsi();
    if (const auto group = id.openIf<OdDbGroup>()) return std::to_string(group->newIterator().count());
    if (const auto record = id.openIf<OdDbXrecord>()) return std::to_string(record->values().size());
    // An image without a definition fails this test and goes on to the later ones, rather than
    // opening a null id. The block reference below is guarded in the same way.
    if (const auto image = id.openIf<OdDbRasterImage>(); image && !image->imageDefId().isNull())
        return image->imageDefId().safeOpenObject<OdDbRasterImageDef>()->sourceFileName().toAnsi();
    if (const auto insert = id.openIf<OdDbBlockReference>(); insert && !insert->blockTableRecord().isNull())
        return NameOf(insert->blockTableRecord()) + std::to_string(insert->attributeIterator().count());
    return {};
}

// Ellipses and splines go under the name of a polyline, and DetailOf adds nothing for any of the
// three, so a curve and a polyline that replaces it give the same words.
std::string Describe(OdDbObjectId id)
{
    const bool isCurve = id.openIf<OdDbEllipse>() || id.openIf<OdDbSpline>();
    return (isCurve ? "OdDb2dPolyline" : id.safeOpenObject()->isA()->name().toAnsi()) + ' ' + DetailOf(id);
}

void ListEntities(const OdDbBlockTableRecord& block, Inventory& lines)
{
    for (const OdDbObjectId id : block.newIterator()) {
        const auto entity = id.safeOpenObject<OdDbEntity>();
        // A line in a block named Door may read "Door: OdDbLine (0, 0, 0)(1, 1, 0) on Walls in
        // colour 256". Extended data is marked as present, without its contents.
        lines.insert(NameOf(block.objectId()) + ": " + Describe(id) + " on " + NameOf(entity->layerId()) +
                     " in colour " + std::to_string(entity->colorIndex()) +
                     (entity->xData() ? " with extended data" : ""));
    }
}

// The path is empty at the root and otherwise ends in a slash, so a group of three may be listed
// as "ACAD_GROUP/Walls: OdDbGroup 3".
void ListEntries(OdDbObjectId dictionary, const std::string& path, Inventory& lines)
{
    const auto opened = dictionary.safeOpenObject<OdDbDictionary>();
    // Older versions know the model's layout by no name of its own.
    const OdDbObjectId model =
        opened->database()->getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId();
    for (const auto& [name, id] : opened->newIterator()) {
        lines.insert(path + (id == model ? std::string("(the model's layout)") : name.toAnsi()) + ": " + Describe(id));
        // A nested dictionary has its own line above and then one for each entry. The recursion
        // ends only where dictionaries don't contain one another in a circle.
        if (id.openIf<OdDbDictionary>()) ListEntries(id, path + name.toAnsi() + '/', lines);
    }
}

// The frame block of images, and its application, are the file's own.
bool IsOfImageFrame(OdDbObjectId id)
{
    const auto block = id.openIf<OdDbBlockTableRecord>();
    // Everything but a block with entities is judged by its name, which finds the application. The
    // test for an empty block also has to come before the next line, which opens the first entity.
    if (!block || block->newIterator().done()) return NameOf(id) == "RASTER_APP";
    // The frame block is known by its first entity, which carries extended data of that
    // application, whatever the block is called.
    return static_cast<bool>(block->newIterator().objectId().safeOpenObject()->xData(L"RASTER_APP"));
}

} // namespace

std::string CountsOf(OdDbDatabase& drawing)
{
    const auto entries = [](OdDbObjectId id) { return id.safeOpenObject<OdDbDictionary>()->numEntries(); };
    std::size_t blocks = 0;
    std::size_t inBlocks = 0;
    for (const OdDbObjectId id : RecordsOf(drawing.getBlockTableId())) {
        // Model and paper space are records of the block table too, but have their own totals in
        // the sentence.
        if (id == drawing.getModelSpaceId() || id == drawing.getPaperSpaceId()) continue;
        ++blocks;
        inBlocks += EntityCount(id);
    }
    // Reads, for example, "5 entities in model space, 0 in paper space, 4 in 2 blocks". Unlike
    // InventoryOf, this counts the frame block of images as well.
    const std::string entities = Counted(EntityCount(drawing.getModelSpaceId()), "entity", "entities") +
                                 " in model space, " + std::to_string(EntityCount(drawing.getPaperSpaceId())) +
                                 " in paper space, " + std::to_string(inBlocks) + " in " + Counted(blocks, "block");
    const std::string records = Counted(RecordsOf(drawing.getLayerTableId()).count(), "layer") + ", " +
                                Counted(RecordsOf(drawing.getLinetypeTableId()).count(), "linetype") + ", " +
                                Counted(RecordsOf(drawing.getTextStyleTableId()).count(), "text style") + ", " +
                                Counted(RecordsOf(drawing.getDimStyleTableId()).count(), "dimension style") + ", " +
                                Counted(entries(drawing.getLayoutDictionaryId()), "layout") + ", " +
                                Counted(entries(drawing.getGroupDictionaryId()), "group");
    return entities + "; " + records;
}

Inventory InventoryOf(OdDbDatabase& drawing)
{
    Inventory lines;
    for (const OdDbObjectId table :
         {drawing.getViewportTableId(), drawing.getLinetypeTableId(), drawing.getLayerTableId(),
          drawing.getTextStyleTableId(), drawing.getViewTableId(), drawing.getUCSTableId(), drawing.getRegAppTableId(),
          drawing.getDimStyleTableId(), drawing.getBlockTableId()}) {
        for (const OdDbObjectId id : RecordsOf(table)) {
            // Skips the record together with its entities, as ListEntities comes after this.
            if (IsOfImageFrame(id)) continue;
            // Describe ends in a space when there is no detail, which parts the class from the
            // name: "OdDbLayerTableRecord Walls".
            lines.insert(Describe(id) + NameOf(id));
            // Model and paper space come through here as well, so their entities need no pass of
            // their own.
            if (const auto block = id.openIf<OdDbBlockTableRecord>()) ListEntities(*block, lines);
        }
    }
    ListEntries(drawing.getNamedObjectsDictionaryId(), "", lines);
    return lines;
}
