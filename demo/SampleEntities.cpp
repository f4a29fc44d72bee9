/*
 * Adds the sample entities, family by family. Small templates do the shared work: one creates an
 * entity in model space, one builds a polyline from vertices, and one gives a dimension its block.
 * They return a smart pointer to an entity that is already in the drawing, so the callers go on to
 * set its properties in place. One square of four corners serves several families as their shape.
 * Where an entity names another, the other is created first or the id is set afterwards.
 */
#include "SampleEntities.h"

#include "DrawingBuilder.h"

#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbMline.h>
#include <entities/OdDbOpaqueEntities.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbViewport.h>

namespace {

// The corners run counterclockwise and are not repeated at the end. Their number matters: the mesh
// takes them as 2 by 2, the spline has knots for exactly four, and trace, solid and face have four
// corners to set.
const OdGePoint3dArray kSquare{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};

template <class Entity> OdSmartPtr<Entity> Add(OdDbDatabase& drawing)
{
    return AddEntity<Entity>(drawing.getModelSpaceId());
}

// Extended data of a part of a polyline, which names its polyline.
OdResBufPtr CornerMark(const OdDbObject& polyline)
{
    // Reads the handle of the polyline, so the polyline has to be in the drawing by then.
    return OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"},
                               {OdResBuf::kDxfXdAsciiString, L"corner"},
                               {OdResBuf::kDxfXdHandle, polyline.getDbHandle()}});
}

// The first vertex carries extended data, and the second a layer, a linetype and a colour of its own.
template <class Vertex, class Polyline>
OdSmartPtr<Polyline> AddWithVertices(OdDbDatabase& drawing, OdDbObjectId layerOfSecond)
{
    // Added to the drawing before it has vertices, which gives it the handle that CornerMark
    // stores.
    auto polyline = Add<Polyline>(drawing);
    for (const OdGePoint3d& corner : kSquare) {
        const auto vertex = Vertex::createObject();
        vertex->setPosition(corner);
        polyline->appendVertex(vertex.get());
        // Vertices are told apart by position, which works while the corners differ. A fifth
        // corner at the origin, to close the square, would get the mark a second time.
        if (corner == kSquare[0]) vertex->setXData(CornerMark(*polyline));
        if (corner == kSquare[1]) {
            vertex->setLayer(layerOfSecond);
            vertex->setLinetype(drawing.getLinetypeByBlockId());
            vertex->setColorIndex(4);
        }
    }
    return polyline;
}

// A dimension is drawn from a block of its own, so each one gets a block with a line in it.
template <class Dimension> OdSmartPtr<Dimension> AddDimension(OdDbDatabase& drawing)
{
    auto dimension = Add<Dimension>(drawing);
    dimension->setTextPosition({2, 5, 0});
    // The asterisk marks an anonymous block, so the seven dimensions do not compete for one name.
    dimension->setDimBlockId(AddBlock(drawing, L"*D"));
    AddEntity<OdDbLine>(dimension->dimBlockId())->setEndPoint({4, 0, 0});
    return dimension;
}

} // namespace

void AddGeometry(OdDbDatabase& drawing)
{
    Add<OdDbPoint>(drawing)->setPosition({1, 2, 3});
    const auto line = Add<OdDbLine>(drawing);
    line->setEndPoint({10, 5, 0});
    line->setColorIndex(1);
    line->setThickness(0.5);
    line->setLinetypeScale(2);
    const auto circle = Add<OdDbCircle>(drawing);
    // Turns the object's own x axis round, so the centre at 3, 4 in world coordinates is -3, 4 in
    // those of the circle.
    circle->setNormal({0, 0, -1});
    circle->setCenter({3, 4, 0});
    Add<OdDbArc>(drawing)->setEndAngle(OdaPI / 2);
    const auto trace = Add<OdDbTrace>(drawing);
    const auto solid = Add<OdDbSolid>(drawing);
    const auto face = Add<OdDbFace>(drawing);
    for (unsigned corner = 0; corner < kSquare.size(); ++corner) {
        trace->setPointAt(corner, kSquare[corner]);
        solid->setPointAt(corner, kSquare[corner]);
        face->setVertexAt(corner, kSquare[corner]);
    }
    // Edges count from 0, so this is the one from {4, 0, 0} to {4, 4, 0}.
    face->makeEdgeInvisibleAt(1);
    Add<OdDbXline>(drawing)->setUnitDir(OdGeVector3d::kYAxis);
    Add<OdDbRay>(drawing)->setBasePoint({5, 5, 0});
    Add<OdDbShape>(drawing)->setShapeNumber(130);
}

void AddCurves(OdDbDatabase& drawing)
{
    const auto ellipse = Add<OdDbEllipse>(drawing);
    ellipse->setRadiusRatio(0.5);
    // This is a parameter, not an angle. With a ratio of 0.5, the parameter of 45 degrees lies at
    // atan(0.5), about 26.6 degrees seen from the centre.
    ellipse->setEndParam(OdaPI / 4);
    // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. The repeated end knots make the
    // curve start at the first corner and end at the last; the empty list means no weights.
    Add<OdDbSpline>(drawing)->setNurbsData({{3, {0, 0, 0, 0, 1, 1, 1, 1}, kSquare, {}}});
}

void AddPolylines(OdDbDatabase& drawing)
{
    const OdDbObjectId trim = AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), L"Trim")->objectId();
    AddWithVertices<OdDb2dVertex, OdDb2dPolyline>(drawing, trim)->makeClosed();
    AddWithVertices<OdDb3dPolylineVertex, OdDb3dPolyline>(drawing, trim);
    const auto mesh = AddWithVertices<OdDbPolygonMeshVertex, OdDbPolygonMesh>(drawing, trim);
    // The two sizes multiplied have to give the number of vertices: 2 times 2 for the four
    // corners.
    mesh->setMSize(2);
    mesh->setNSize(2);
    const auto face = OdDbFaceRecord::createObject();
    // A face record counts vertices from 1, and 0 stands for none. Corners 0, 1 and 2 get 1, 2 and
    // 3, and the fourth stays unset, which makes a triangle. The cast is needed because the sum is
    // an int.
    for (OdInt16 corner = 0; corner < 3; ++corner) face->setVertexAt(corner, static_cast<OdInt16>(corner + 1));
    const auto polyface = AddWithVertices<OdDbPolyFaceMeshVertex, OdDbPolyFaceMesh>(drawing, trim);
    // The record refers to vertices by number, and AddWithVertices has already appended them.
    polyface->appendFaceRecord(face.get());
    face->setXData(CornerMark(*polyface));
    Add<OdDbPolyline>(drawing)->setVertices({{{0, 0}, 0.1, 0.2, 0}, {{4, 0}, 0, 0, 1}, {{4, 4}}});
}

void AddTexts(OdDbDatabase& drawing)
{
    const auto kitchen = Add<OdDbText>(drawing);
    // The letters outside ASCII are written as escapes, so the encoding of the source does not
    // matter.
    kitchen->setTextString(L"K\u00FCche, 12 m\u00B2");
    kitchen->setAlignmentPoint({1, 1, 0}); // A text aligned at its left has none of its own.
    kitchen->setRotation(0.3);
    kitchen->setHeight(0);
    const auto centred = Add<OdDbText>(drawing);
    centred->setTextString(L"Hall");
    // With a mode other than left, the alignment point places the text, unlike in the one above.
    centred->setHorizontalMode(1);
    centred->setAlignmentPoint({6, 1, 0});
    // Tilted, yet of length 1, as 0.36 + 0.64 = 1.
    centred->setNormal({0, 0.6, 0.8});
    const auto note = Add<OdDbMText>(drawing);
    // The code \P starts a new paragraph, so this note has two.
    note->setContents(L"Check all sizes on site.\\PDo not scale.");
    note->setColumnType(OdDbMText::kDynamicColumns);
    note->setColumnCount(2);
    // Columns count from 0: index 1 is the second of the two set just before.
    note->setColumnHeight(1, 30);
    note->setHeight(12);
    note->setDirection({2, 0, 0});
    const auto stamp = Add<RText>(drawing);
    stamp->setStringContents(L"$(getvar, date)");
    // Marks the contents as an expression to evaluate; without it they would be taken as the name
    // of a file.
    stamp->setToExpression(true);
    const auto bend = Add<OdDbArcAlignedText>(drawing);
    bend->setTextString(L"Round the bend");
    bend->setFont({.typeface = L"Sans", .bold = true, .italic = true, .charset = 204, .pitchAndFamily = 34});
    // Its arc comes after it.
    const auto kerb = Add<OdDbArc>(drawing);
    kerb->setRadius(5);
    kerb->setEndAngle(OdaPI);
    // The id exists only now, so the text is finished last. A reader in drawing order meets the
    // reference before its target.
    bend->setArcId(kerb->objectId());
}

void AddInserts(OdDbDatabase& drawing)
{
    // The block gets its arc and attribute definition first; the insert and the array below share
    // it.
    const OdDbObjectId door = AddBlock(drawing, L"Door");
    AddEntity<OdDbArc>(door)->setEndAngle(OdaPI / 2);
    const auto definition = AddEntity<OdDbAttributeDefinition>(door);
    definition->setTag(L"NUMBER");
    definition->setPrompt(L"Door number");

    const auto reference = Add<OdDbBlockReference>(drawing);
    reference->setBlockTableRecord(door);
    reference->setScaleFactors({2, 2, 2});
    reference->setRotation(OdaPI / 2);
    reference->setNormal({0, 0.6, 0.8}); // Its position is stored in the coordinates of its normal.
    // The axes for that normal are x = {-1, 0, 0} and y = {0, -0.8, 0.6}, so this point is stored
    // as -0.1, 0.02, 0.36. The way there and back may cost a rounding error.
    reference->setPosition({0.1, 0.2, 0.3});
    const auto attribute = OdDbAttribute::createObject();
    // The tag ties the attribute to the definition in the block, so the two have to match.
    attribute->setTag(L"NUMBER");
    attribute->setTextString(L"D-12");
    // The insert owns its attribute, which is therefore not added to model space.
    reference->appendAttribute(attribute.get());

    const auto array = Add<OdDbMInsertBlock>(drawing);
    array->setBlockTableRecord(door);
    array->setColumns(3);
    // Negative spacing runs to the left, and for rows downwards: columns at 0, -1.5 and -3, rows
    // at 0 and -2.5, six doors in all.
    array->setColumnSpacing(-1.5);
    array->setRows(2);
    array->setRowSpacing(-2.5);
}

void AddDimensions(OdDbDatabase& drawing)
{
    const auto rotated = AddDimension<OdDbRotatedDimension>(drawing);
    rotated->setXLine2Point({4, 0, 0});
    // Three angles of 30, 60 and 15 degrees, all different, so mixing up two of them shows.
    rotated->setHorizontalRotation(OdaPI / 6);
    rotated->setTextRotation(OdaPI / 3);
    rotated->setDimBlockRotation(OdaPI / 12);
    // The brackets stand for the measured value: 2.5 would read "2.5 clear".
    AddDimension<OdDbAlignedDimension>(drawing)->setDimensionText(L"<> clear");
    AddDimension<OdDb2LineAngularDimension>(drawing)->setArcPoint({1, 1, 0});
    const auto diametric = AddDimension<OdDbDiametricDimension>(drawing);
    diametric->setChordPoint({2, 0, 0});
    diametric->setDimensionText(L"<>"); // The measurement alone, as an empty text gives it.
    AddDimension<OdDbRadialDimension>(drawing)->setLeaderLength(0.5);
    AddDimension<OdDb3PointAngularDimension>(drawing)->setXLine1Point({0, 3, 0});
    AddDimension<OdDbOrdinateDimension>(drawing)->useXAxis();
}

void AddLeaders(OdDbDatabase& drawing)
{
    const auto leader = Add<OdDbLeader>(drawing);
    const auto tolerance = Add<OdDbFcf>(drawing);
    // Each %%v divides two cells of the frame, which hold j, 0.05 and A.
    tolerance->setText(L"j%%v0.05%%vA");
    leader->setVertices({{0, 0, 0}, {2, 2, 0}, {3, 2, 0}});
    leader->setHasArrowHead(true);
    leader->attachAnnotation(tolerance->objectId(), OdGeVector3d::kXAxis, 3, 0.4, true);
    tolerance->setDimscale(2);
    // Without an annotation, a leader keeps the values for one.
    const auto pointer = Add<OdDbLeader>(drawing);
    pointer->setVertices({{5, 0, 0}, {6, 1, 0}});
    // The empty braces give a null id, which means no annotation.
    pointer->attachAnnotation({}, OdGeVector3d::kYAxis, 2, 0.5, true);
    pointer->setAnnotationOffset({0.5, 0.25, 0});
}

void AddHatches(OdDbDatabase& drawing)
{
    const auto hatch = Add<OdDbHatch>(drawing);
    hatch->setPattern(OdDbHatch::kPreDefined, L"LINES");
    // One family of lines at 45 degrees: a dash of 0.5 and a gap of 0.25, repeated every 0.75.
    hatch->setPatternDefinitions({{OdaPI / 4, {0, 0}, {0, 0.125}, {0.5, -0.25}}});
    hatch->setAssociative(true);
    hatch->setLinetype(drawing.getLinetypeByBlockId());
    hatch->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 5}}));
    // There is one bulge for each vertex, the last for the side that closes the loop. A bulge is
    // the tangent of a quarter of the arc's angle, negative when clockwise: -0.5 sweeps about 106
    // degrees, 0 is straight.
    hatch->appendLoop(
        {.type = OdDbHatchLoop::kPolyline, .vertices = {{-2, -2}, {2, -2}, {0, 3}}, .bulges = {-0.5, 0, -0.25}});
    // The loop is the boundary of a circle that is added on the spot, and the circle's id links
    // the associative hatch to it.
    hatch->appendLoop({.edges = {OdGeCircArc2d()}, .assocObjIds = {Add<OdDbCircle>(drawing)->objectId()}});
    // Clockwise edges, and a spline with weights.
    hatch->appendLoop(
        {.edges = {OdGeEllipArc2d{{5, 5}, {2, 0}, 0.5, 0, OdaPI, true}, OdGeCircArc2d{{5, 5}, 2, 0, OdaPI, true},
                   OdGeSplineEnt2d{2, {0, 0, 0, 1, 1, 1}, {{3, 5}, {5, 8}, {7, 5}}, {1, 0.5, 1}}}});
    hatch->appendSeedPoint({0, 2});
}

void AddImages(OdDbDatabase& drawing)
{
    const auto definition = AddEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(&drawing), L"site");
    definition->setSourceFileName(L"photos\\site.png");
    // Both images name one definition. The u vector points at about 217 degrees, and v is u turned
    // a quarter counterclockwise at the same length of 0.0125, so the image is turned but not
    // mirrored.
    for (const OdDbObjectId space : {drawing.getModelSpaceId(), drawing.getPaperSpaceId()}) {
        const auto image = AddEntity<OdDbRasterImage>(space);
        image->setImageDefId(definition->objectId());
        image->setImageSize({640, 480});
        // Turned by more than half a turn, as an insert keeps it.
        image->setOrientation({1, 1, 0}, {-0.01, -0.0075, 0}, {0.0075, -0.01, 0});
        image->setDisplayOpt(OdDbRasterImage::kShow, true);
        image->setBrightness(70);
        image->setContrast(60);
        image->setFade(10);
        // In pixels: a triangle that covers an eighth of the 640 by 480 image.
        image->setClipBoundary({{0, 0}, {320, 0}, {320, 240}});
    }
    AddEntity<OdDbRasterImage>(drawing.getPaperSpaceId())->setImageDefId(definition->objectId()); // No size in pixels.
    const auto wipeout = Add<OdDbWipeout>(drawing);
    wipeout->setImageSize({64, 48});
    wipeout->setOrientation({2, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}); // A tenth is not a whole number of 48ths.
    wipeout->setClipBoundary({{0, 0}, {1, 0}, {0, 1}});
    wipeout->setDisplayOpt(OdDbRasterImage::kTransparent, true);
}

void AddViewport(OdDbDatabase& drawing)
{
    const auto viewport = AddEntity<OdDbViewport>(drawing.getPaperSpaceId());
    viewport->setCenterPoint({5, 4, 0});
    viewport->setOn();
    viewport->setFastZoomOn(false);
    viewport->setUcsIconVisible(false);
    // The layer is frozen in this viewport alone and stays visible elsewhere.
    viewport->freezeLayersInViewport(
        {AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), L"Notes")->objectId()});
}

void AddMultiline(OdDbDatabase& drawing)
{
    const auto style = AddEntry<OdDbMlineStyle>(drawing.getMLStyleDictionaryId(), L"Wall");
    style->setName(L"Wall");
    // Two lines, 0.15 to either side of the path, make a wall 0.3 thick.
    for (const double offset : {0.15, -0.15}) style->addElement(offset, OdCmColor(3), drawing.getLinetypeByLayerId());
    // Which its record has no place for.
    style->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, L"ACAD"}, {OdResBuf::kDxfXdInteger16, 6}}));
    style->createExtensionDictionary();
    AddEntry<OdDbXrecord>(style->extensionDictionary(), L"Origin")->setValues({{1, L"Standard walls"}});
    style->addPersistentReactor(drawing.getMLStyleDictionaryId());
    const auto wall = Add<OdDbMline>(drawing);
    // Set before the corners, since the style says how many lines run through each of them.
    wall->setStyle(style->objectId());
    for (const OdGePoint3d& corner : kSquare) wall->appendSeg(corner);
    // One entry for each of the two style elements, in the order in which they were added; each
    // starts with the offset of its element.
    wall->setParametersAt(0, {{{0.15, 0}, {}}, {{-0.15, 0}, {}}});
}

void AddOpaqueEntities(OdDbDatabase& drawing)
{
    // The bytes spell words and are no geometry that a modeler could read, so these entities are
    // fit to be carried and compared, not to be measured.
    Add<OdDb3dSolid>(drawing)->setModelerData({'s', 'o', 'l', 'i', 'd'});
    Add<OdDbBody>(drawing)->setModelerData({'b', 'o', 'd', 'y'});
    Add<OdDbRegion>(drawing)->setModelerData({'r', 'e', 'g', 'i', 'o', 'n'});
    const auto frame = Add<OdDbOle2Frame>(drawing);
    // A square turned on the plane z = 5: its sides {4, 1} and {-1, 4} stand at right angles. Two
    // opposite corners alone would not tell the turn.
    frame->setPosition({.upLeft = {-1, 4, 5}, .upRight = {3, 5, 5}, .lowRight = {4, 1, 5}, .lowLeft = {0, 0, 5}});
    frame->setUserType(L"Worksheet");
    frame->unhandled_setUnknown(7, 1, 2); // The record has fields for the last two.
    frame->getItemHandler().data = {0, 1, 2, 3};
}
