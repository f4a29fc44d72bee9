/*
 * Fills a drawing with sample content, one topic at a time. Each topic is a function that takes
 * the drawing and returns nothing, so what it makes is found again through the drawing. A table
 * pairs these functions with names, for callers that add topics singly, and the whole sample is
 * that table run from top to bottom. Within a topic the order of steps matters: an object has to
 * be in the drawing before another one can hold its id or handle.
 */
#include "SampleDrawing.h"

#include "DrawingBuilder.h"
#include "SampleEntities.h"

#include <database/OdDbLayout.h>
#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>
#include <database/OdDmUtil.h>
#include <entities/OdDbNewerEntities.h>

#include <limits>

namespace {

// Records are built from the bottom up: text styles, then the linetype whose dashes name them,
// then the layer that names the linetype, then the line and the current layer setting that name
// the layer.
void AddTables(OdDbDatabase& drawing)
{
    oddbPutSummaryInfo(&drawing, OdDbDatabaseSummaryInfo{L"Sample", L"ydf-demo", L"One of everything"});
    const auto labels = AddRecord<OdDbTextStyleTableRecord>(drawing.getTextStyleTableId(), L"Labels");
    labels->setFileName(L"sans.ttf");
    labels->setFont({.typeface = L"Sans", .bold = true});

    const auto gas = AddRecord<OdDbLinetypeTableRecord>(drawing.getLinetypeTableId(), L"Gas");
    gas->setComments(L"--- GAS --- GAS ---");
    const auto symbols = AddRecord<OdDbTextStyleTableRecord>(drawing.getTextStyleTableId(), L"Symbols");
    // This flag decides what a dash with this style keeps. Of the dashes below, the one with
    // Symbols keeps 132 and loses VALVE, and the one with Labels keeps GAS and loses 7.
    symbols->setIsShapeFile(true);
    symbols->setFileName(L"symbols.shx");
    // A dash keeps the shape number of a shape file's, or else the text: the others are not written.
    gas->setDashes({{.length = 0.5},
                    {.length = -0.25, .shapeStyle = labels->objectId(), .shapeNumber = 7, .text = L"GAS"},
                    {.length = -0.25, .shapeStyle = symbols->objectId(), .shapeNumber = 132, .text = L"VALVE"}});
    // One dash, which a file does not keep, and one more than it keeps.
    AddRecord<OdDbLinetypeTableRecord>(drawing.getLinetypeTableId(), L"Dot")->setDashes({{.length = 0.25}});
    OdArray<OdDbLinetypeDash> borderDashes;
    // Seventeen different lengths, so a dropped or shifted one shows. Even steps give dashes of
    // 0.5, 2.5 and so on up to 16.5, odd steps gaps from -0.125 to -1.875.
    for (int dash = 0; dash < 17; ++dash)
        borderDashes.push_back({.length = dash % 2 == 0 ? 0.5 + dash : -0.125 * dash});
    const auto border = AddRecord<OdDbLinetypeTableRecord>(drawing.getLinetypeTableId(), L"Border");
    border->setDashes(borderDashes);
    border->setIsScaledToFit(true);
    const auto pipes = AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), L"Pipes");
    pipes->setColorIndex(2);
    pipes->setLinetypeObjectId(gas->objectId());
    pipes->setPlotStyleName(L"Thick");
    pipes->setLineWeight(static_cast<OdDb::LineWeight>(50));
    pipes->setIsPlottable(false);
    // Extended data has to open with the name of a registered application; the values after it
    // belong to that application.
    pipes->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 1}}));
    // An object has no extension dictionary at first, so this has to come before its id is asked
    // for.
    pipes->createExtensionDictionary();
    AddEntry<OdDbXrecord>(pipes->extensionDictionary(), L"Owner")->setValues({{1, L"Services"}});
    // Colour 0 has no meaning for a layer: a file holds 7, and the layer stays off.
    const auto hidden = AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), L"Hidden");
    hidden->setColorIndex(0);
    hidden->setIsOff(true);
    const auto plotStyles =
        drawing.getPlotStyleNameDictionaryId().safeOpenObject<OdDbDictionaryWithDefault>(OdDb::kForWrite);
    // The id comes from Pipes, so the plot style name of that layer has to be set before this
    // line.
    plotStyles->setDefaultId(pipes->plotStyleNameId());
    plotStyles->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 2}}));
    plotStyles->createExtensionDictionary();
    AddEntry<OdDbXrecord>(plotStyles->extensionDictionary(), L"Origin")->setValues({{1, L"Office"}});
    const auto plain = AddRecord<OdDbTextStyleTableRecord>(drawing.getTextStyleTableId(), L"Plain");
    plain->setFileName(L"plain.shx");
    plain->setFont({.bold = true, .italic = true});
    AddEntity<OdDbLine>(drawing.getModelSpaceId())->setLayer(pipes->objectId());
    drawing.setVariable("CLAYER", pipes->objectId());

    const auto entrance = AddRecord<OdDbViewTableRecord>(drawing.getViewTableId(), L"Entrance");
    entrance->setCenterPoint({4, 2});
    entrance->setUcsFollowMode(true);
    const auto detail = AddRecord<OdDbViewportTableRecord>(drawing.getViewportTableId(), L"Detail");
    detail->setCenterPoint({4, 5});
    detail->setTarget({1, 2, 3}); // Stored in the centre.
    detail->setPerspectiveEnabled(true);
    detail->setFrontClipEnabled(true);
    // Clip distances count from the target along the line of sight, positive towards the viewer: 2
    // and -8 leave a slice 10 units deep.
    detail->setFrontClipDistance(2);
    detail->setBackClipEnabled(true);
    detail->setBackClipDistance(-8);
    // With the front plane at the eye, the distance of 2 would not count.
    detail->setFrontClipAtEye(false);
    AddRecord<OdDbUCSTableRecord>(drawing.getUCSTableId(), L"Roof")->setOrigin({0, 0, 6});
    const auto plan = AddRecord<OdDbDimStyleTableRecord>(drawing.getDimStyleTableId(), L"Plan");
    plan->setVariable("DIMSCALE", 50.0);
    // Arrowheads are blocks, and the style holds their ids, which belong to one drawing: hence the
    // second argument.
    plan->setVariable("DIMBLK", OdDmUtil::getArrowId(L"_Oblique", &drawing));
    plan->setVariable("DIMLDRBLK", OdDmUtil::getArrowId(L"_Dot", &drawing));
    plan->setVariable("DIMDSEP", OdInt32{0});
    odDbSetPSTYLEMODE(drawing, false);
    drawing.setVariable("VAR018", OdString(L"written, not read back"));
    // Fields of 16 bits, and one that holds no number.
    drawing.setVariable("VAR006", OdInt32{-3});
    // Too large for a signed field: the 16 bits of 40000 read back as -25536, just as those of -3
    // read as 65533 in an unsigned one.
    drawing.setVariable("VAR262", OdInt32{40000});
    drawing.setVariable("DIMLUNIT", OdInt32{0});
    // Not a number is unequal even to itself, so a plain == finds a difference here even when the
    // value came back.
    drawing.setVariable("VAR015", std::numeric_limits<double>::quiet_NaN());
}

// The dependent records are made from the block of the reference, so that block comes first, and
// the linetype comes before the layer that takes its id. The insert at the end places the block in
// model space.
void AddExternalReference(OdDbDatabase& drawing)
{
    const auto survey = OdDbXRefManExt::addNewXRefDefBlock(&drawing, L"..\\survey.ydf", L"Survey", false);
    const auto fence = OdDbXRefManExt::addNewXRefDependentLinetype(survey.get(), L"Fence");
    OdDbXRefManExt::addNewXRefDependentLayer(survey.get(), L"Boundary")->setLinetypeObjectId(fence->objectId());
    OdDbXRefManExt::addNewXRefDependentTextStyle(survey.get(), L"Levels");
    AddEntity<OdDbBlockReference>(drawing.getModelSpaceId())->setBlockTableRecord(survey->objectId());
}

void AddAttachments(OdDbDatabase& drawing)
{
    const auto column = AddEntity<OdDbCircle>(drawing.getModelSpaceId());
    const auto mark = AddEntity<OdDbPoint>(drawing.getModelSpaceId());
    // Unlike ACAD, this name is not registered in a new drawing, so it needs a record before
    // extended data can use it.
    AddRecord<OdDbRegAppTableRecord>(drawing.getRegAppTableId(), L"SAMPLE");
    column->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"SAMPLE"},
                                         {OdResBuf::kDxfXdAsciiString, L"C-3"},
                                         {OdResBuf::kDxfXdReal, 2.75},
                                         {OdResBuf::kDxfXdBinaryChunk, OdBinaryData{1, 0, 2}},
                                         {OdResBuf::kDxfXdHandle, mark->getDbHandle()},
                                         {OdResBuf::kDxfXdHandle, drawing.getLayerZeroId().getHandle()}}));
    column->createExtensionDictionary();
    // Extended data points by handle and an Xrecord by id: here both lead to the same point. Code
    // 40 holds a real number, 330 a soft pointer.
    AddEntry<OdDbXrecord>(column->extensionDictionary(), L"Load")->setValues({{40, 120.5}, {330, mark->objectId()}});

    // A block's own, which its record carries before its entities.
    // They may name one of its entities, which comes after them.
    const auto footing = AddRecord<OdDbBlockTableRecord>(drawing.getBlockTableId(), L"Footing");
    // Made before the extended data of its block, which takes its handle.
    const auto pad = AddEntity<OdDbCircle>(footing->objectId());
    pad->setRadius(0.6);
    footing->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"SAMPLE"},
                                          {OdResBuf::kDxfXdAsciiString, L"F-3"},
                                          {OdResBuf::kDxfXdInteger16, OdInt64{2}},
                                          {OdResBuf::kDxfXdHandle, pad->getDbHandle()}}));
    // The zero is part of the data: five bytes go in, and a copy that stopped at the zero would
    // hold two.
    footing->setPreviewIcon({'B', 'M', 0, 1, 2});
    footing->createExtensionDictionary();
    AddEntry<OdDbXrecord>(footing->extensionDictionary(), L"Depth")->setValues({{40, 1.2}});

    // Only version 14 writes a record of the block of model space.
    drawing.getModelSpaceId()
        .safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite)
        ->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"SAMPLE"}, {OdResBuf::kDxfXdAsciiString, L"Site"}}));

    const auto group = AddEntry<OdDbGroup>(drawing.getGroupDictionaryId(), L"Column");
    group->append(column->objectId());
    group->append(mark->objectId());
    group->createExtensionDictionary();
    group->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 7}}));
    AddEntry<OdDbXrecord>(group->extensionDictionary(), L"Phase")->setValues({{70, OdInt32{2}}});
    // Closes a ring: the group lists the column, and the column's dictionary leads back to the
    // group. Whichever is read first refers to one that is not there yet.
    AddEntry<OdDbXrecord>(column->extensionDictionary(), L"Member")->setValues({{330, group->objectId()}});
    const auto sheet =
        drawing.getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().safeOpenObject<OdDbLayout>(
            OdDb::kForWrite);
    sheet->createExtensionDictionary();
    sheet->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 8}}));
    AddEntry<OdDbXrecord>(sheet->extensionDictionary(), L"Stamp")->setValues({{1, L"Approved"}});
    // Sheets that share a tab, which older versions move apart.
    const OdDbObjectId second = drawing.getLayoutDictionaryId().safeOpenObject<OdDbDictionary>()->getAt(L"Sheet2");
    // Sheet2 may be gone, as RunSample deletes it before it adds the sample. openObject then gives
    // null and the step is skipped, where safeOpenObject would throw.
    if (const auto layout = second.openObject<OdDbLayout>(OdDb::kForWrite)) layout->setTabOrder(sheet->getTabOrder());
}

void AddNamedObjects(OdDbDatabase& drawing)
{
    const OdDbObjectId project = drawing.getNamedDictionaryId(L"Project", true);
    // Code 340 is a hard pointer, which keeps its target from being purged.
    AddEntry<OdDbXrecord>(project, L"Client")->setValues({{1, L"A. N. Other"}, {340, drawing.getLayerZeroId()}});
    const auto total = AddEntry<OdDbField>(project, L"Total");
    total->setFieldCode(L"sum");
    total->appendChild(OdDbField::createObject().get());
    AddEntry<OdDbMaterial>(drawing.getNamedDictionaryId(L"ACAD_MATERIAL", true), L"Brick")->setName(L"Brick");
    // Only version 14 holds a name of the model's layout other than Model, and references find it by either.
    const auto model =
        drawing.getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().safeOpenObject(OdDb::kForWrite);
    // The layout was opened as a plain object, so it is cast before it can be named. Its id stays
    // the same under the new name.
    OdSmartPtr<OdDbLayout>(model)->setLayoutName(L"Main");
    AddEntry<OdDbXrecord>(project, L"Cover")->setValues({{1, L"Plans"}, {340, model->objectId()}});
    // Where applications keep their settings.
    AddEntry<OdDbXrecord>(drawing.getNamedObjectsDictionaryId(), L"Survey")->setValues({{1, L"metres"}, {40, 0.5}});

    const auto table = AddEntity<OdDbTable>(drawing.getModelSpaceId());
    table->setTableStyle(AddEntry<OdDbTableStyle>(project, L"Schedule")->objectId());
    table->setCellTexts({L"Door", L"Width"});
}

// Proxies stand for objects of classes that the program has no code for. Each class is described
// at run time, and an object is then made from the description.
void AddProxies(OdDbDatabase& drawing)
{
    const OdSmartPtr<OdDbProxyEntity> stair =
        OdProxyClass::createObject(L"Stair", L"STAIR", L"Stair builder", 1, true)->create();
    stair->setData({14, 18});
    // Gives the stair its id, which the rules refer to below.
    AddEntity(drawing.getModelSpaceId(), stair);
    const OdSmartPtr<OdDbProxyObject> rules =
        OdProxyClass::createObject(L"StairRules", L"STAIRRULES", L"Stair builder", 0, false)->create();
    rules->setReferences({{OdDb::kHardPointerRef, stair->objectId()}});
    AddEntry(drawing.getNamedDictionaryId(L"Stairs", true), L"Rules", rules);
}

// AddSample runs the rows from the top, so a new topic joins the sample once it has a row here.
constexpr SampleTopic kTopics[] = {
    {"tables", AddTables},           {"external-reference", AddExternalReference},
    {"geometry", AddGeometry},       {"curves", AddCurves},
    {"polylines", AddPolylines},     {"texts", AddTexts},
    {"inserts", AddInserts},         {"dimensions", AddDimensions},
    {"leaders", AddLeaders},         {"hatches", AddHatches},
    {"images", AddImages},           {"viewport", AddViewport},
    {"multiline", AddMultiline},     {"opaque", AddOpaqueEntities},
    {"attachments", AddAttachments}, {"named-objects", AddNamedObjects},
    {"proxies", AddProxies},
};

} // namespace

// The span points into a constant table with static lifetime, so callers may keep it.
std::span<const SampleTopic> SampleTopics()
{
    return kTopics;
}

void AddSample(OdDbDatabase& drawing)
{
    for (const SampleTopic& topic : kTopics) topic.addTo(drawing);
}
