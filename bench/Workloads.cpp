/*
 * Fills drawings with the entities, records and dictionaries whose save and read are timed. The
 * mixed workloads all go through Mixed and differ in their count of layers and in the handles that
 * NumberingOf works out beforehand. Those with chosen handles need a drawing from
 * DrawingNumberedElsewhere, made for the same count, because TopOfNumbering bounds the handles by
 * that count. The other workloads each repeat one structure in a loop and leave the numbering to
 * the database.
 */
#include "Workloads.h"

#include <DrawingBuilder.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

#include <algorithm>
#include <numeric>

namespace {

OdString Numbered(const wchar_t* prefix, int number)
{
    return prefix + std::to_wstring(number);
}

// Points along one slope, so that neighbours differ: number 4 gives (2, 1, 0).
OdGePoint3d PointOf(int number)
{
    return {number * 0.5, number * 0.25, 0};
}

// The last digit of the number chooses the kind, so the same number gives the same entity in every
// mixed workload: 18 is the text "Room number 18" at (9, 4.5). The entity belongs to no drawing
// yet; Mixed adds it.
OdDbEntityPtr MixedEntity(int number)
{
    constexpr int kVertices = 8;
    const OdGePoint3d point = PointOf(number);
    switch (number % 10) {
    case 6: {
        const auto circle = OdDbCircle::createObject();
        circle->setCenter(point);
        return circle;
    }
    case 7: {
        const auto arc = OdDbArc::createObject();
        arc->setCenter(point);
        arc->setEndAngle(1);
        return arc;
    }
    case 8: {
        const auto text = OdDbText::createObject();
        text->setPosition(point);
        text->setTextString(Numbered(L"Room number ", number));
        return text;
    }
    case 9: {
        const auto polyline = OdDbPolyline::createObject();
        // One point serves for all eight vertices.
        polyline->setVertices(OdArray<OdDbPolylineVertex>(kVertices, {{point.x, point.y}}));
        return polyline;
    }
    default: {
        const auto line = OdDbLine::createObject();
        line->setEndPoint(point);
        return line;
    }
    }
}

// The handles that another program gives to the entities, in the order of the entities; none gives the database's
// own numbering.
using Numbering = std::vector<OdUInt64>;

// Needs at least one layer, and either no handles or one for each entity. Layers are dealt out in
// turn: with 100 of them, entities 7, 107 and 207 lie on Layer7. As both layer counts in use are
// multiples of ten, each layer holds a single kind of entity, here arcs.
void Mixed(OdDbDatabase& drawing, int entities, int layerCount, const Numbering& handles = {})
{
    OdDbObjectIdArray layers;
    for (int number = 0; number < layerCount; ++number)
        layers.push_back(
            AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), Numbered(L"Layer", number))->objectId());
    for (int number = 0; number < entities; ++number) {
        const OdDbEntityPtr entity = MixedEntity(number);
        // The entity enters the database under its chosen handle first, since AddEntity has no way
        // to pass one.
        if (!handles.empty()) drawing.addOdDbObject(entity.get(), drawing.getModelSpaceId(), handles[number]);
        AddEntity(drawing.getModelSpaceId(), entity)->setLayer(layers[number % layerCount]);
    }
}

constexpr int kLayers = 100;
constexpr OdUInt64 kFirstFreeHandle = 0x1000;
constexpr int kHandlesAGap = 8;

// Above the highest handle of any numbering below.
OdUInt64 TopOfNumbering(int entities)
{
    // Leaving out one handle in eight stretches n entities over about n * 8 / 7 handles. For 8
    // entities this gives 0x1000 + 9 + 1 = 4106, while the highest handle with gaps is 4105.
    // Numberings that start at 1 or have no gaps end lower.
    return kFirstFreeHandle + OdUInt64(entities) * kHandlesAGap / (kHandlesAGap - 1) + 1;
}

// Gives the handle of each entity, indexed by its place in the drawing order.
Numbering NumberingOf(int entities, OdUInt64 first, bool withGaps, bool outOfOrder)
{
    Numbering handles(entities);
    OdUInt64 handle = first;
    for (OdUInt64& entity : handles) {
        // Leaves out the multiples of eight: from 1 on, the handles run 1 to 7, then 9 to 15. One
        // step is enough, as the next handle is never a multiple itself.
        if (withGaps && handle % kHandlesAGap == 0) ++handle;
        entity = handle++;
    }
    if (!outOfOrder) return handles;
    // Numbered layer by layer, and written in the order drawn, which goes round the layers.
    std::vector<int> byLayer(entities);
    std::iota(byLayer.begin(), byLayer.end(), 0);
    // Stable, so that entities of one layer keep the order drawn. For 200 entities the result
    // begins 0, 100, 1, 101. It goes by kLayers, so Mixed must get the same count of layers.
    std::stable_sort(byLayer.begin(), byLayer.end(), [](int a, int b) { return a % kLayers < b % kLayers; });
    Numbering inOrderDrawn(entities);
    // Turns the list round, from the entity at each place to the handle of each entity: in the
    // example, entity 0 gets the first handle, entity 100 the second and entity 1 the third.
    for (int place = 0; place < entities; ++place) inOrderDrawn[byLayer[place]] = handles[place];
    return inOrderDrawn;
}

} // namespace

void MixedOn100Layers(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, 100);
}

// All 10000 layers are made however few the entities; with --small the least size puts 1000
// entities on them.
void MixedOn10000Layers(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, 10000);
}

OdDbDatabasePtr DrawingNumberedElsewhere(CVdKernelHost& host, int entities)
{
    OdDbDatabasePtr drawing = host.createDatabase(false, OdDb::kEnglish);
    // Must come before initialize: the drawing's own objects are then numbered from above this
    // placeholder, and the handles below it stay free for the entities.
    drawing->addOdDbObject(OdDbPlaceHolder::createObject().get(), {}, TopOfNumbering(entities));
    drawing->initialize(OdDb::kEnglish, true);
    return drawing;
}

void MixedWithGaps(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, kLayers, NumberingOf(entities, kFirstFreeHandle, true, false));
}

void MixedOutOfOrder(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, kLayers, NumberingOf(entities, kFirstFreeHandle, false, true));
}

void MixedOnTakenHandles(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, kLayers, NumberingOf(entities, 1, false, false));
}

void MixedNumberedElsewhere(OdDbDatabase& drawing, int entities)
{
    Mixed(drawing, entities, kLayers, NumberingOf(entities, 1, true, true));
}

// Each text gets a style and a layer of its own. The two may share a name because they stand in
// different tables.
void NamedRecords(OdDbDatabase& drawing, int stylesAndLayers)
{
    for (int number = 0; number < stylesAndLayers; ++number) {
        const auto text = AddEntity<OdDbText>(drawing.getModelSpaceId());
        const OdString name = Numbered(L"Name", number);
        text->setTextStyle(AddRecord<OdDbTextStyleTableRecord>(drawing.getTextStyleTableId(), name)->objectId());
        text->setLayer(AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), name)->objectId());
    }
}

void BlocksWithInserts(OdDbDatabase& drawing, int blocks)
{
    for (int number = 0; number < blocks; ++number) {
        const OdDbObjectId block = AddBlock(drawing, Numbered(L"Block", number));
        AddEntity<OdDbLine>(block);
        AddEntity<OdDbBlockReference>(drawing.getModelSpaceId())->setBlockTableRecord(block);
    }
}

void DimensionsWithBlocks(OdDbDatabase& drawing, int dimensions)
{
    for (int number = 0; number < dimensions; ++number) {
        // The same name serves for each block; the dimension refers to its block by id, not by
        // name.
        const OdDbObjectId block = AddBlock(drawing, L"*D");
        AddEntity<OdDbLine>(block);
        AddEntity<OdDbAlignedDimension>(drawing.getModelSpaceId())->setDimBlockId(block);
    }
}

void ExtensionDictionaries(OdDbDatabase& drawing, int entities)
{
    for (int number = 0; number < entities; ++number) {
        const auto line = AddEntity<OdDbLine>(drawing.getModelSpaceId());
        // Must come before the next line, which opens the dictionary by its id.
        line->createExtensionDictionary();
        AddEntry<OdDbXrecord>(line->extensionDictionary(), L"Data")->setValues({{90, number}});
    }
}

void Hatches(OdDbDatabase& drawing, int hatches)
{
    for (int number = 0; number < hatches; ++number) {
        // A triangle whose third corner rises with the number, so no two hatches have the same
        // boundary: (0, 1) for the first, (0, 2) for the second.
        AddEntity<OdDbHatch>(drawing.getModelSpaceId())
            ->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = {{0, 0}, {1, 0}, {0, number + 1.0}}});
    }
}

void OneDictionary(OdDbDatabase& drawing, int entries)
{
    const OdDbObjectId dictionary = drawing.getNamedDictionaryId(L"Entries", true);
    for (int number = 0; number < entries; ++number)
        AddEntry<OdDbXrecord>(dictionary, Numbered(L"Entry", number))->setValues({{90, number}});
}

// Each vertex is a database object of its own here, while OneLightweightPolyline keeps them all as
// values within one entity.
void OnePolyline(OdDbDatabase& drawing, int vertices)
{
    const auto polyline = AddEntity<OdDb2dPolyline>(drawing.getModelSpaceId());
    for (int number = 0; number < vertices; ++number) {
        const auto vertex = OdDb2dVertex::createObject();
        vertex->setPosition(PointOf(number));
        polyline->appendVertex(vertex.get());
    }
}

void OneLightweightPolyline(OdDbDatabase& drawing, int vertices)
{
    AddEntity<OdDbPolyline>(drawing.getModelSpaceId())->setVertices(OdArray<OdDbPolylineVertex>(vertices));
}
