/*
 * Checks how polylines, meshes and their vertices are stored and read. In a record of type 13 the
 * vertices and faces follow the body as records with handles and properties of their own, while
 * the lightweight polyline of type 28 holds plain numbers. Most layout tests build a drawing, save
 * it and compare the bytes with a record put together from BodyBytes and VertexBytes, and
 * ExpectPolyline does so for a reloaded copy too. The remaining tests load files made or patched
 * by hand, to fix what happens to handles, bad numbers, foreign vertices and excessive counts.
 */
#include "support/DrawingTest.h"

#include <entities/OdDbPolyline.h>

namespace {

// The numbers of a polyline's body. All default to zero, so a test names just those that it
// expects to differ.
struct Body {
    double elevation = 0;
    int flags = 0;
    double startWidth = 0, endWidth = 0;
    int m = 0, n = 0, mDensity = 0, nDensity = 0, curveType = 0;
};

// With the count of its vertices, if it has any.
Bytes BodyBytes(const Body& body, int vertices)
{
    // The elevation is stored as the z of a point whose x and y are 0.
    Bytes bytes = Bytes().u16(0).f64(0, 0, body.elevation).u16(body.flags).f64(body.startWidth, body.endWidth);
    bytes.u16(body.m, body.n, body.mDensity, body.nDensity, body.curveType);
    // A polyline without vertices ends with a 32-bit 0 and no count; otherwise a 1 announces the
    // count.
    return vertices == 0 ? bytes.u32(0) : bytes.u32(1, vertices);
}

// A vertex record with nothing but its position and its flags.
Bytes VertexBytes(OdUInt64 handle, const OdGePoint3d& at, int flags)
{
    // The 32-bit mask tells which optional fields follow the position: 1 start width, 2 end width,
    // 4 bulge, 8 flags, 16 tangent, and 0x20 to 0x100 the four corners of a face. Here it is 8, so
    // the flags alone follow.
    return Bytes().u16(0).u64(handle).u32(8).f64(at.x, at.y, at.z).u16(flags);
}

// Returns the vertex after it has been appended, so that a test can go on to change or erase it in
// place.
template <class Vertex, class Polyline> OdSmartPtr<Vertex> AddVertex(Polyline& polyline, const OdGePoint3d& position)
{
    const auto vertex = Vertex::createObject();
    vertex->setPosition(position);
    polyline.appendVertex(vertex.get());
    return vertex;
}

// Counts in the order of the iterator, which passes over erased vertices and also yields the faces
// of a polyface mesh.
template <class Vertex> OdSmartPtr<Vertex> VertexAt(const OdDbVertexOwner& polyline, std::size_t index)
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectId id : polyline.vertexIterator()) ids.push_back(id);
    return ids.at(index).safeOpenObject<Vertex>();
}

// Adds to the drawing fixture a check that needs the handles of one polyline and of its vertices.
class PolylineTest : public DrawingTest {
protected:
    using Handles = std::vector<OdUInt64>; // Of a polyline, then of its vertices.

    // The one polyline of the drawing is written as this record, and so is its copy, whose vertices have new handles.
    void ExpectPolyline(const std::function<Bytes(const Handles&, int version)>& recordOf)
    {
        for (const int version : kWrittenVersions) {
            // Saving the reloaded copy as well shows that reading lost nothing that the record
            // holds.
            for (const auto& database : {drawing, RoundTrip(version)}) {
                const auto polyline = EntityAt<OdDbVertexOwner>(database->getModelSpaceId());
                // The handles are taken from the database that is about to be saved, since the
                // expected bytes must contain its own and not those of the other one.
                Handles handles{polyline->getDbHandle()};
                for (const OdDbObjectId id : polyline->vertexIterator()) handles.push_back(id.getHandle());
                // The named objects follow.
                const Bytes record = recordOf(handles, version).u16(100);
                // With the 100 at its end the comparison also fails if a surplus vertex or field
                // is written after the expected record.
                EXPECT_EQ(FirstRecords(Save(database, version), record.size()), record) << version;
            }
        }
    }
};

} // namespace

TEST_F(PolylineTest, A2dVertexHasOnlyTheFieldsThatAreNotZero)
{
    const auto polyline = Add<OdDb2dPolyline>();
    polyline->setThickness(0.5);
    polyline->setNormal({0, 0, -1});
    polyline->setElevation(7);
    polyline->setDefaultStartWidth(8);
    polyline->setDefaultEndWidth(9);
    polyline->makeClosed();
    polyline->setLinetypeGenerationOn(true);
    AddVertex<OdDb2dVertex>(*polyline, {1, 2, 3});
    // The erased vertex must leave no trace: the count below is 4 although five vertices are
    // appended, and handles.at(2) belongs to the third of them.
    AddVertex<OdDb2dVertex>(*polyline, {})->erase();
    const auto full = AddVertex<OdDb2dVertex>(*polyline, {4, 5, 6});
    full->setStartWidth(0.25);
    full->setEndWidth(0.75);
    full->setBulge(-1);
    full->setTangent(OdaPI / 2);
    full->setTangentUsed(true);
    full->setVertexType(OdDb::k2dCurveFitVertex);
    AddVertex<OdDb2dVertex>(*polyline, {1, 0, 0})->setVertexType(OdDb::k2dSplineFitVertex);
    AddVertex<OdDb2dVertex>(*polyline, {2, 0, 0})->setVertexType(OdDb::k2dSplineCtlVertex);

    ExpectPolyline([](const Handles& handles, int) {
        // 0x48 is 8 for the thickness and 0x40 for the normal. Of the normal (0, 0, -1) the bytes
        // 0, 0, 1 mark z as the one coordinate that is stored.
        Bytes record = Bytes().u16(13, 0x48).u64(handles.at(0)).f64(0.5).u8(0, 0, 1).f64(-1);
        // 129 is 1 for closed plus 128 for the linetype generation.
        record.add(BodyBytes({.elevation = 7, .flags = 129, .startWidth = 8, .endWidth = 9}, 4));
        // With a mask of 0 the record stops after the position; even the flags are left out.
        record.u16(0).u64(handles.at(1)).u32(0).f64(1, 2, 3);
        // 0x1F announces all five fields. The flags 3 are 1 for the curve-fit vertex plus 2 for
        // the tangent in use, and the tangent of pi / 2 is stored as 90 degrees.
        record.u16(0).u64(handles.at(2)).u32(0x1F).f64(4, 5, 6, 0.25, 0.75, -1).u16(3).f64(90);
        return record.add(VertexBytes(handles.at(3), {1, 0, 0}, 8)).add(VertexBytes(handles.at(4), {2, 0, 0}, 16));
    });
}

TEST_F(PolylineTest, NothingFollowsTheBodyOfAPolylineWithoutVerticesAndTheBodyHasItsKindOfCurve)
{
    // The expected records pile up in the order in which the entities are added, and one save at
    // the end is compared with all of them.
    Bytes records;
    const auto expect = [&](const OdDbEntity& entity, int flags, int curveType) {
        records.entity(13, entity.getDbHandle()).add(BodyBytes({.flags = flags, .curveType = curveType}, 0));
    };
    // Flag 2 stands for a fitted curve and 4 for a spline. The flags do not tell the quadratic
    // spline from the cubic one; the curve type 5 or 6 does.
    for (const auto& [type, flags, curveType] : {std::tuple{OdDb::k2dSimplePoly, 0, 0},
                                                 {OdDb::k2dFitCurvePoly, 2, 0},
                                                 {OdDb::k2dQuadSplinePoly, 4, 5},
                                                 {OdDb::k2dCubicSplinePoly, 4, 6}}) {
        const auto polyline = Add<OdDb2dPolyline>();
        polyline->setPolyType(type);
        expect(*polyline, flags, curveType);
    }
    // 8 marks the 3d polyline, so a spline has 8 + 4 = 12.
    for (const auto& [type, flags, curveType] :
         {std::tuple{OdDb::k3dSimplePoly, 8, 0}, {OdDb::k3dQuadSplinePoly, 12, 5}, {OdDb::k3dCubicSplinePoly, 12, 6}}) {
        const auto polyline = Add<OdDb3dPolyline>();
        polyline->setPolyType(type);
        expect(*polyline, flags, curveType);
    }
    // 16 marks the mesh and 1 that it is closed in M, hence 17; a smooth surface adds 4, hence 21,
    // and its curve type 5, 6 or 8 tells which.
    for (const auto& [type, flags, curveType] : {std::tuple{OdDb::kSimpleMesh, 17, 0},
                                                 {OdDb::kQuadSurfaceMesh, 21, 5},
                                                 {OdDb::kCubicSurfaceMesh, 21, 6},
                                                 {OdDb::kBezierSurfaceMesh, 21, 8}}) {
        const auto mesh = Add<OdDbPolygonMesh>();
        mesh->setPolyMeshType(type);
        mesh->makeMClosed();
        expect(*mesh, flags, curveType);
    }
    ExpectStoredAs(records);
}

TEST_F(PolylineTest, A3dPolylineHasTheKindOfEachVertex)
{
    const auto polyline = Add<OdDb3dPolyline>();
    polyline->makeClosed();
    AddVertex<OdDb3dPolylineVertex>(*polyline, {1, 2, 3});
    AddVertex<OdDb3dPolylineVertex>(*polyline, {4, 5, 6})->setVertexType(OdDb::k3dControlVertex);
    AddVertex<OdDb3dPolylineVertex>(*polyline, {7, 8, 9})->setVertexType(OdDb::k3dFitVertex);

    ExpectPolyline([](const Handles& handles, int) {
        // 9 is 8 for the 3d polyline plus 1 for closed.
        Bytes record = Bytes().entity(13, handles.at(0)).add(BodyBytes({.flags = 9}, 3));
        // 32 marks a vertex of a 3d polyline. A control vertex adds 16 and has 48, a fit vertex
        // adds 8 and has 40.
        record.add(VertexBytes(handles.at(1), {1, 2, 3}, 32)).add(VertexBytes(handles.at(2), {4, 5, 6}, 48));
        return record.add(VertexBytes(handles.at(3), {7, 8, 9}, 40));
    });
}

TEST_F(PolylineTest, APolygonMeshHasItsSizesItsDensitiesAndTheKindOfEachVertex)
{
    const auto mesh = Add<OdDbPolygonMesh>();
    mesh->setMSize(1);
    mesh->setNSize(3);
    mesh->setMSurfaceDensity(4);
    mesh->setNSurfaceDensity(5);
    mesh->makeNClosed();
    AddVertex<OdDbPolygonMeshVertex>(*mesh, {1, 2, 3});
    AddVertex<OdDbPolygonMeshVertex>(*mesh, {4, 5, 6})->setVertexType(OdDb::k3dControlVertex);
    AddVertex<OdDbPolygonMeshVertex>(*mesh, {7, 8, 9})->setVertexType(OdDb::k3dFitVertex);

    ExpectPolyline([](const Handles& handles, int) {
        Bytes record = Bytes().entity(13, handles.at(0));
        // 48 is 16 for the mesh plus 32 for closed in N. The sizes 1 and 3 agree with the three
        // vertices.
        record.add(BodyBytes({.flags = 48, .m = 1, .n = 3, .mDensity = 4, .nDensity = 5}, 3));
        // 64 marks a mesh vertex; with 16 for a control vertex it is 80, with 8 for a fit vertex
        // 72.
        record.add(VertexBytes(handles.at(1), {1, 2, 3}, 64)).add(VertexBytes(handles.at(2), {4, 5, 6}, 80));
        return record.add(VertexBytes(handles.at(3), {7, 8, 9}, 72));
    });
}

TEST_F(PolylineTest, EachPartOfAPolyfaceMeshHasItsOwnLayerLinetypeAndColor)
{
    const auto mesh = Add<OdDbPolyFaceMesh>();
    mesh->setColorIndex(5);
    mesh->setLayer(AddLayer(L"Roof")->objectId());
    mesh->setLinetype(drawing->getLinetypeByBlockId());
    const auto eaves = AddVertex<OdDbPolyFaceMeshVertex>(*mesh, {1, 2, 3});
    eaves->setColorIndex(3);
    eaves->setLayer(AddLayer(L"Eaves")->objectId());
    eaves->setLinetype(drawing->getLinetypeByLayerId());
    AddVertex<OdDbPolyFaceMeshVertex>(*mesh, {4, 5, 6});
    const auto face = OdDbFaceRecord::createObject();
    // Corners count from 0 and the vertices they name from 1. Corner 2 is left unset on purpose,
    // and the -2 of corner 1 must keep its sign in the file.
    face->setVertexAt(0, 1);
    face->setVertexAt(1, -2);
    face->setVertexAt(3, 2);
    mesh->appendFaceRecord(face.get());
    face->setColorIndex(4);
    face->setLinetype(drawing->getLinetypeByBlockId());

    ExpectPolyline([](const Handles& handles, int version) {
        // The version is handed on because the indexes of layers and linetypes are written by
        // version.
        const Bytes indexes = Index(1, version).add(Index(-2, version));
        // 0x13 is 1 for the layer, 2 for the linetype and 0x10 for the colour. The layer and
        // linetype stand before the handle, the colour after it. Roof has index 1, and -2 means by
        // block.
        Bytes record = Bytes().u16(13, 0x13).add(indexes).u64(handles.at(0)).u16(5);
        // For a polyface mesh the sizes count its two vertices and its one face, while the 3 at
        // the end counts all the records that follow.
        record.add(BodyBytes({.flags = 64, .m = 2, .n = 1}, 3));
        // Eaves has index 2. Its linetype by layer is the default, so neither the bit 2 nor an
        // index is written for it.
        record.u16(0x11).add(Index(2, version)).u64(handles.at(1)).u16(3).u32(8).f64(1, 2, 3).u16(192);
        // The header is 0 although the mesh has a layer, a linetype and a colour: they are not
        // repeated in the record of a vertex that has none of its own.
        record.u16(0).u64(handles.at(2)).u32(8).f64(4, 5, 6).u16(192);
        // 0x168 is 8 for the flags plus 0x20, 0x40 and 0x100 for the corners 0, 1 and 3. The bit
        // 0x80 of the unset corner 2 is missing. A face has no place, so its position is the
        // origin.
        record.u16(0x12).add(Index(-2, version)).u64(handles.at(3)).u16(4).u32(0x168).f64(0, 0, 0);
        // After the flags 128 of a face come the three corners that the mask announces.
        return record.u16(128, 1, -2, 2);
    });
}

TEST_F(PolylineTest, APolyfaceMeshWithMoreVerticesThanItsCountHoldsFailsTheSave)
{
    const auto mesh = Add<OdDbPolyFaceMesh>();
    // The body holds the number of vertices in 16 bits, so 65535 would still fit. One more would
    // be stored as 0, and the save fails instead.
    for (int index = 0; index < 65536; ++index) AddVertex<OdDbPolyFaceMeshVertex>(*mesh, {});
    ExpectSaveFails(eOutOfRange);
}

TEST_F(PolylineTest, AVertexIsWrittenWithItsExtendedDataAndWithZeroForANegativeWidth)
{
    const auto vertex = AddVertex<OdDb2dVertex>(*Add<OdDb2dPolyline>(), {1, 2, 3});
    vertex->setStartWidth(-1);
    vertex->setBulge(0.5);
    vertex->setXData(OdResBuf::newChain(SomeXData()));
    // The mask 5 is 1 for the start width plus 4 for the bulge: the width of -1 still counts as
    // one that is set, but its value goes out as 0. The extended data stand between the handle and
    // the mask.
    EXPECT_TRUE(Save().contains(
        Bytes().u16(0x80).u64(vertex->getDbHandle()).add(SomeXDataBytes()).u32(5).f64(1, 2, 3, 0, 0.5)));
}

// Its layer has no record, and layer "0" stands in.
TEST_F(PolylineTest, A2dVertexIsReadWithItsOwnPropertiesItsExtendedDataAndWithoutWhatIsNoNumber)
{
    for (const int version : kReadVersions) {
        SCOPED_TRACE(version);
        // The polyline has the linetype by block and the colour 5, so values of the vertex that
        // were wrongly taken from it would show below.
        Bytes record = Bytes().u16(13, 0x12).add(Index(-2, version)).u64(0x100).u16(5).add(BodyBytes({}, 1));
        // 0xFF sets all eight header bits, so that each optional part is read once. The layer
        // index 7 is beyond the layers of the file; the linetype index 0 is the first one.
        record.u16(0xFF).add(Index(7, version)).add(Index(0, version)).u64(0x200).f64(8, 9).u16(3, 1);
        // The mask 7 brings both widths and the bulge but no flags. After it come a position whose
        // y is NaN, a width of -1 and two more NaNs.
        record.u8(1).f64(1).u8(0, 0).add(SomeXDataBytes()).u32(7).f64(1, kNan, 3, -1, kNan, kNan);

        // The line behind the polyline shows that the reader used up exactly the bytes of the
        // vertex; one byte more or less would spoil its end point.
        const auto copy = Load(FileWith({record, Line(0x300)}, version));
        const auto vertex = VertexAt<OdDb2dVertex>(*EntityAt<OdDb2dPolyline>(copy->getModelSpaceId()), 0);
        EXPECT_EQ(vertex->position(), (OdGePoint3d{1, 0, 3}));
        EXPECT_THAT((std::array{vertex->startWidth(), vertex->endWidth(), vertex->bulge()}), ElementsAre(0, 0, 0));
        EXPECT_EQ(vertex->colorIndex(), 3);
        EXPECT_EQ(vertex->layerId(), copy->getLayerZeroId());
        EXPECT_EQ(vertex->linetypeId(), IdNamed(copy->getLinetypeTableId(), L"Continuous"));
        EXPECT_EQ(OdResBuf::valuesOf(vertex->xData()), SomeXData());
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

// Each kind of vertex, and a face, with data of its own that name the polyline: that reference is made again. The
// second vertex of each has a layer, a linetype and a colour of its own.
TEST_F(PolylineTest, EveryKindOfVertexAndAFaceComeBackWithTheirOwnPropertiesAndExtendedData)
{
    // 1001 names the application, 1005 holds a handle as a reference and 1000 a string. Since the
    // handle is taken from the object passed in, the same function gives the expected data for a
    // copy.
    const auto xdataNaming = [](const OdDbObject& object) {
        return OdTypedValues{{1001, OdString(L"ACAD")}, {1005, object.getDbHandle()}, {1000, OdString(L"corner")}};
    };
    const OdDbObjectId trim = AddLayer(L"Trim")->objectId();
    // The type_identity arguments carry no data; they let the compiler deduce the two classes,
    // since the template arguments of a lambda are awkward to spell out in a call.
    const auto vertexOf = [&]<class Vertex, class Polyline>(std::type_identity<Vertex>, std::type_identity<Polyline>) {
        const auto polyline = Add<Polyline>();
        AddVertex<Vertex>(*polyline, {1, 2, 3})->setXData(OdResBuf::newChain(xdataNaming(*polyline)));
        const auto own = AddVertex<Vertex>(*polyline, {4, 5, 6});
        own->setColorIndex(4);
        own->setLayer(trim);
        own->setLinetype(drawing->getLinetypeByBlockId());
        return OdDbObjectPtr(polyline);
    };
    vertexOf(std::type_identity<OdDb2dVertex>(), std::type_identity<OdDb2dPolyline>());
    vertexOf(std::type_identity<OdDb3dPolylineVertex>(), std::type_identity<OdDb3dPolyline>());
    vertexOf(std::type_identity<OdDbPolygonMeshVertex>(), std::type_identity<OdDbPolygonMesh>());
    const auto mesh = vertexOf(std::type_identity<OdDbPolyFaceMeshVertex>(), std::type_identity<OdDbPolyFaceMesh>());
    const auto face = OdDbFaceRecord::createObject();
    face->setVertexAt(0, 1);
    face->setXData(OdResBuf::newChain(xdataNaming(*mesh)));
    OdSmartPtr<OdDbPolyFaceMesh>(mesh)->appendFaceRecord(face.get());

    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        const OdDbObjectIdArray polylines = EntitiesOf(copy->getModelSpaceId());
        // The indexes below, 3 for the polyface mesh above all, rely on exactly four entities in
        // the order in which they were added.
        ASSERT_EQ(polylines.size(), 4U);
        for (std::size_t index = 0; index < polylines.size(); ++index) {
            const auto polyline = polylines[index].safeOpenObject<OdDbVertexOwner>();
            const auto vertices = polyline->vertexIterator();
            std::vector<OdTypedValues> xdata;
            for (const OdDbObjectId vertex : vertices)
                xdata.push_back(OdResBuf::valuesOf(vertex.safeOpenObject()->xData()));
            // The handle comes from the polyline that was read, so the reference must name the
            // copy's own polyline. The second vertex has no extended data.
            std::vector<OdTypedValues> expected{xdataNaming(*polyline), {}};
            // The iterator of the polyface mesh yields its face after the two vertices.
            if (index == 3) expected.push_back(xdataNaming(*polyline));
            EXPECT_EQ(xdata, expected) << index;
            const auto own = VertexAt<OdDbEntity>(*polyline, 1);
            EXPECT_EQ(std::tuple(own->colorIndex(), own->layerId(), own->linetypeId()),
                      std::tuple(4, IdNamed(copy->getLayerTableId(), L"Trim"), copy->getLinetypeByBlockId()))
                << index;
        }
    }
}

// A vertex keeps its handle where that is free, and a reference to it follows it where it must take another.
TEST_F(PolylineTest, AReferenceToAVertexFollowsIt)
{
    const auto polyline = Add<OdDb3dPolyline>();
    AddVertex<OdDb3dPolylineVertex>(*polyline, {1, 2, 3});
    const auto named = OdDb3dPolylineVertex::createObject();
    // The vertex joins the database before the polyline does its part, since this is the call that
    // lets the test choose the handle.
    drawing->addOdDbObject(named.get(), {}, 0xABCD);
    polyline->appendVertex(named.get());
    Add<OdDbLine>()->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1005, named->getDbHandle()}}));
    // The handle that the line names, and that of the vertex.
    const auto handlesOf = [](const OdDbDatabasePtr& copy) {
        // Element 1 of the extended data is the reference; element 0 is the name of the
        // application.
        const OdTypedValues xdata = OdResBuf::valuesOf(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->xData());
        const auto vertex = VertexAt<OdDbVertex>(*EntityAt<OdDb3dPolyline>(copy->getModelSpaceId()), 1);
        return std::pair(std::get<OdDbHandle>(xdata.at(1).value), vertex->getDbHandle());
    };
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        EXPECT_EQ(handlesOf(RoundTrip(version)), std::pair(OdDbHandle(0xABCD), OdDbHandle(0xABCD)));

        Bytes file = Save(version);
        // The pattern starts with the empty header of the vertex, so the text of the reference is
        // left alone here. Handle 1 is already in use, as the message below confirms.
        Replace(file, Bytes().u16(0).u64(0xABCD), Bytes().u16(0).u64(1));
        // The reference is stored as text. 0001 is as long as ABCD, so the lengths and offsets in
        // the file still hold.
        const auto copy = Load(Replace(file, Bytes().u16(1005).text("ABCD"), Bytes().u16(1005).text("0001")));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle 1 had to be reset")));
        const auto [reference, vertex] = handlesOf(copy);
        // Both must have moved to the same new handle; a reference still naming handle 1 would now
        // point at another object.
        EXPECT_EQ(reference, vertex);
    }
}

// The polyline is added after its vertices, yet its handle and the references to it stay its own.
TEST_F(PolylineTest, AVertexThatRepeatsItsPolylinesHandleTakesAnother)
{
    const auto polyline = Add<OdDb3dPolyline>();
    const auto vertex = OdDb3dPolylineVertex::createObject();
    // A known handle makes the vertex easy to find in the saved bytes, where it is then replaced.
    drawing->addOdDbObject(vertex.get(), {}, 0xABCD);
    polyline->appendVertex(vertex.get());
    const OdDbHandle own = polyline->getDbHandle();
    Add<OdDbLine>()->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1005, own}}));
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        Bytes file = Save(version);
        // In the file the polyline and its vertex now have the same handle, and the reference of
        // the line could mean either of them.
        const auto copy = Load(Replace(file, Bytes().u16(0).u64(0xABCD), Bytes().u16(0).u64(own)));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle " + own.ascii().toAnsi() + " had to be reset")));
        const auto read = EntityAt<OdDb3dPolyline>(copy->getModelSpaceId());
        EXPECT_EQ(read->getDbHandle(), own);
        EXPECT_NE(VertexAt<OdDbVertex>(*read, 0)->getDbHandle(), own);
        const OdTypedValues xdata = OdResBuf::valuesOf(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->xData());
        EXPECT_EQ(std::get<OdDbHandle>(xdata.at(1).value), own);
    }
}

TEST_F(PolylineTest, TheFlagsOfA2dPolylineCountBeforeItsCurveType)
{
    // With 2 and 4 both set the fitted curve wins over the cubic type 6. A spline flag with the
    // type 8, which a 2d polyline does not know, gives a quadratic spline. Without flags 5 and 6
    // still make a spline, but 8 does not.
    for (const auto& [flags, curveType, type] : {std::tuple{6, 6, OdDb::k2dFitCurvePoly},
                                                 {4, 8, OdDb::k2dQuadSplinePoly},
                                                 {0, 5, OdDb::k2dQuadSplinePoly},
                                                 {0, 6, OdDb::k2dCubicSplinePoly},
                                                 {0, 8, OdDb::k2dSimplePoly}}) {
        const auto copy =
            Load(FileWith({Bytes().entity(13, 0x100).add(BodyBytes({.flags = flags, .curveType = curveType}, 0))}));
        EXPECT_EQ(EntityAt<OdDb2dPolyline>(copy->getModelSpaceId())->polyType(), type) << flags << ' ' << curveType;
    }
}

TEST_F(PolylineTest, A2dVertexInA3dPolylineIsDroppedAndOtherStrangersFailTheRead)
{
    const auto fileWith = [&](const Bytes& vertex) {
        return FileWith({Bytes().entity(13, 0x100).add(BodyBytes({.flags = 8}, 1)).add(vertex)});
    };
    // Flags of 0 mean a 2d vertex, while the polyline with flag 8 wants 3d ones. The file is still
    // read, and the polyline ends up empty.
    const auto copy = Load(fileWith(VertexBytes(0x101, {}, 0)));
    EXPECT_TRUE(EntityAt<OdDb3dPolyline>(copy->getModelSpaceId())->vertexIterator().done());

    // The vertex itself is of the right kind here, but its header has a bit that the reader does
    // not accept.
    EXPECT_FALSE(TryLoad(fileWith(VertexBytes(0x101, {}, 32).patch(0, Bytes().u16(0x8000)))));
    // These flags mark a vertex of a polygon mesh, a face and a vertex of a polyface mesh.
    for (const int flags : {64, 128, 192}) {
        EXPECT_FALSE(TryLoad(fileWith(VertexBytes(0x101, {}, flags))));
        EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr(odResultDescription(eNotThatKindOfClass).toAnsi())));
    }
}

TEST_F(PolylineTest, MoreVerticesThanTheFileHoldsFailTheRead)
{
    // No vertex follows either count, so a reader that believed the count would run past the end
    // of the file.
    for (const Bytes& record : {Bytes().entity(13, 0x100).add(BodyBytes({}, 0x7FFFFFFF)),
                                Bytes().entity(28, 0x100).u32(0x7FFFFFFF).u16(0).f64(0).u32(1, 1)}) {
        ExpectUnreadable(FileWith({record}));
    }
}

TEST_F(PolylineTest, PolylinesComeBackInPaperSpaceAndInBlocks)
{
    for (const OdDbObjectId block : {drawing->getPaperSpaceId(), AddBlock(*drawing, L"Door")}) {
        // The z of each vertex is the place of its polyline in the block, 0 to 3, so the loop
        // below can tell the four kinds apart by position alone.
        AddVertex<OdDb2dVertex>(*AddEntity<OdDb2dPolyline>(block), {1, 2, 0});
        AddVertex<OdDb3dPolylineVertex>(*AddEntity<OdDb3dPolyline>(block), {1, 2, 1});
        AddVertex<OdDbPolyFaceMeshVertex>(*AddEntity<OdDbPolyFaceMesh>(block), {1, 2, 2});
        AddVertex<OdDbPolygonMeshVertex>(*AddEntity<OdDbPolygonMesh>(block), {1, 2, 3});
        AddEntity<OdDbPolyline>(block)->addVertexAt(0, {1, 2});
    }
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        for (const OdDbObjectId block : {copy->getPaperSpaceId(), IdNamed(copy->getBlockTableId(), L"Door")}) {
            for (unsigned index = 0; index < 4; ++index) {
                EXPECT_EQ(VertexAt<OdDbVertex>(*EntityAt<OdDbVertexOwner>(block, index), 0)->position(),
                          (OdGePoint3d{1, 2, 1.0 * index}));
            }
            // The lightweight polyline comes last and is checked on its own because its vertices
            // are not objects with ids.
            EXPECT_THAT(EntityAt<OdDbPolyline>(block, 4)->vertices(), ElementsAre(OdDbPolylineVertex{{1, 2}}));
        }
    }
}

TEST_F(PolylineTest, ALightweightPolylineHasItsPointsAndThenTheirWidthsAndBulges)
{
    const auto varying = Add<OdDbPolyline>();
    varying->setElevation(7);
    varying->setThickness(0.5);
    varying->setNormal({0, 0, -1});
    varying->setConstantWidth(9);
    varying->setClosed(true);
    varying->setVertices({{{1, 2}, 0.25, 0.75, -1}, {{3, 4}}});
    const auto constant = Add<OdDbPolyline>();
    constant->setConstantWidth(2);
    constant->setPlinegen(true);
    constant->addVertexAt(0, {5, 6});

    Bytes records = Bytes().u16(28, 0x4C).u64(varying->getDbHandle()).f64(7, 0.5).u8(0, 0, 1).f64(-1);
    // All the points come first, then a start width, an end width and a bulge for each vertex. The
    // second vertex has none set and still takes three zeros. The constant width 9 is written even
    // though the widths vary.
    records.u32(2).u16(0x230).f64(9).u32(1, 1).f64(1, 2, 3, 4).f64(0.25, 0.75, -1, 0, 0, 0);
    // 0x84 is 4 for a constant width plus 0x80 for the linetype generation. The zeros after the
    // point show that the constant width is not copied into the vertex.
    ExpectStoredAs(records.entity(28, constant->getDbHandle()).u32(1).u16(0x84).f64(2).u32(1, 1).f64(5, 6, 0, 0, 0));
}

TEST_F(PolylineTest, ALightweightPolylineIsReadWithoutWidthsWithBadOnesAndWithANegativeCount)
{
    const auto head = [](OdUInt64 handle, int count, int hasWidths) {
        return Bytes().entity(28, handle).u32(count).u16(0).f64(0).u32(1, hasWidths);
    };
    // The first polyline has the mark 0, so no widths follow its point. The count of -3 counts as
    // none and must take no bytes, or the third record would be read from the wrong place. In the
    // third, a negative width and two NaNs become 0.
    const auto copy =
        Load(FileWith({head(0x100, 1, 0).f64(1, 2), head(0x101, -3, 1), head(0x102, 1, 1).f64(3, 4, -1, kNan, kNan)}));
    const OdDbObjectId space = copy->getModelSpaceId();
    EXPECT_THAT(EntityAt<OdDbPolyline>(space, 0)->vertices(), ElementsAre(OdDbPolylineVertex{{1, 2}}));
    EXPECT_THAT(EntityAt<OdDbPolyline>(space, 1)->vertices(), IsEmpty());
    EXPECT_THAT(EntityAt<OdDbPolyline>(space, 2)->vertices(), ElementsAre(OdDbPolylineVertex{{3, 4}}));
}

TEST_F(PolylineTest, TheHostCanHave2dPolylinesReadAsLightweightOnes)
{
    const auto polyline = Add<OdDb2dPolyline>();
    polyline->setElevation(7);
    polyline->setThickness(0.5);
    polyline->setNormal({0, 0, -1});
    polyline->setDefaultStartWidth(8);
    polyline->setDefaultEndWidth(9);
    polyline->makeClosed();
    polyline->setLinetypeGenerationOn(true);
    polyline->setColorIndex(3);
    polyline->setXData(OdResBuf::newChain(SomeXData()));
    polyline->createExtensionDictionary();
    // The first vertex has no width of its own, so the defaults 8 and 9 apply to it. The second
    // has an end width, and then its missing start width counts as 0, not as 8.
    AddVertex<OdDb2dVertex>(*polyline, {1, 2, 0})->setBulge(-1);
    AddVertex<OdDb2dVertex>(*polyline, {3, 4, 0})->setEndWidth(0.75);
    Add<OdDb2dPolyline>()->setPolyType(OdDb::k2dCubicSplinePoly);
    const Bytes file = Save();

    // With 1 the polyline stays a 2d one; its vertices supply the handles that are looked up in
    // the converted copy at the end.
    host.polylineConversion = 1;
    const auto unconverted = Load(file);
    const auto kept = EntityAt<OdDb2dPolyline>(unconverted->getModelSpaceId());

    host.polylineConversion = 2;
    const auto copy = Load(file);
    const auto read = EntityAt<OdDbPolyline>(copy->getModelSpaceId());
    EXPECT_THAT(read->vertices(),
                ElementsAre(OdDbPolylineVertex{{1, 2}, 8, 9, -1}, OdDbPolylineVertex{{3, 4}, 0, 0.75}));
    EXPECT_EQ(read->getDbHandle(), polyline->getDbHandle());
    EXPECT_EQ(read->elevation(), 7);
    EXPECT_EQ(read->thickness(), 0.5);
    EXPECT_EQ(read->normal(), polyline->normal());
    EXPECT_TRUE(read->isClosed());
    EXPECT_TRUE(read->hasPlinegen());
    EXPECT_EQ(read->colorIndex(), 3);
    EXPECT_EQ(OdResBuf::valuesOf(read->xData()), SomeXData());
    EXPECT_FALSE(read->extensionDictionary().isNull());
    // The vertex objects were read before the conversion, so their handles are known in the copy
    // but lead to erased objects.
    for (const OdDbObjectId vertex : kept->vertexIterator())
        EXPECT_TRUE(copy->getOdDbObjectId(vertex.getHandle()).isErased());
    // A spline-fit one has no lightweight form.
    EXPECT_EQ(EntityAt<OdDbEntity>(copy->getModelSpaceId(), 1)->isA(), OdDb2dPolyline::desc());
}

// The vertex header holds a layer, a linetype and a colour, but no lineweight, linetype scale, visibility or extension
// dictionary: a vertex's own come back as its polyline's, and it has none.
TEST_F(PolylineTest, AVertexTakesThePropertiesThatItsRecordHasNoPlaceForFromItsPolyline)
{
    const auto polyline = Add<OdDb3dPolyline>();
    const auto vertex = AddVertex<OdDb3dPolylineVertex>(*polyline, {1, 2, 3});
    // The false keeps these three calls from reaching the vertex that is already there, so the
    // drawing really holds different values for the two.
    polyline->setLineWeight(OdDb::LineWeight{50}, false);
    polyline->setLinetypeScale(2, false);
    polyline->setVisibility(OdDb::kInvisible, false);
    vertex->setLineWeight(OdDb::LineWeight{25});
    vertex->setLinetypeScale(7);
    // A colour does have a place in the record. It gives the vertex a header that is not empty,
    // and the other properties must come from the polyline all the same.
    vertex->setColorIndex(5);
    vertex->createExtensionDictionary();
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        const auto read = VertexAt<OdDb3dPolylineVertex>(*EntityAt<OdDb3dPolyline>(copy->getModelSpaceId()), 0);
        EXPECT_EQ(std::tuple(read->lineWeight(), read->linetypeScale(), read->visibility()),
                  std::tuple(OdDb::LineWeight{50}, 2.0, OdDb::kInvisible))
            << version;
        EXPECT_TRUE(read->extensionDictionary().isNull()) << version;
    }
}
