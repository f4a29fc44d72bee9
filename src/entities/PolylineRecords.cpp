// 2D and 3D polylines, polyface meshes and polygon meshes: one body, then a record for each vertex.
#include "entities/DbEntity.h"
#include "entities/EntityHeader.h"
#include "entities/PolylineRecordData.h"
#include "tables/LayerTable.h"
#include "tables/LinetypeTable.h"

#include <entities/OdDbPolyline.h>

namespace {

using Body = PolylineRecordData;
using Vertex = VertexRecordData;

// Sets the flag and the type together, so that a reader that looks at just one of them still finds
// the spline. A polyline that does not come here keeps kStraight.
void SetCurveType(Body& body, OdUInt16 type)
{
    body.flags |= Body::kSplineFit;
    body.curveType = type;
}

// Joins the bit of the owner's kind with that of the vertex type: a fit vertex of a 3D polyline
// gives 32 | 8 = 40, a control vertex of a mesh 64 | 16 = 80. A type other than the three gives 0,
// without the kind.
unsigned FlagsOf(OdDb::Vertex3dType type, unsigned kind)
{
    switch (type) {
    case OdDb::k3dSimpleVertex: return kind;
    case OdDb::k3dControlVertex: return kind | Vertex::kControlPoint;
    case OdDb::k3dFitVertex: return kind | Vertex::kSplineFit;
    default: return 0;
    }
}

// The way back from FlagsOf. Where both bits are set, the control point wins.
OdDb::Vertex3dType Vertex3dTypeOf(unsigned flags)
{
    if (HasBit(flags, Vertex::kControlPoint)) return OdDb::k3dControlVertex;
    return HasBit(flags, Vertex::kSplineFit) ? OdDb::k3dFitVertex : OdDb::k3dSimpleVertex;
}

// The bits are tested in a fixed order, control point, spline fit, curve fit, so flags with
// several of them still give one type.
OdDb::Vertex2dType Vertex2dTypeOf(unsigned flags)
{
    if (HasBit(flags, Vertex::kControlPoint)) return OdDb::k2dSplineCtlVertex;
    if (HasBit(flags, Vertex::kSplineFit)) return OdDb::k2dSplineFitVertex;
    return HasBit(flags, Vertex::kCurveFit) ? OdDb::k2dCurveFitVertex : OdDb::k2dVertex;
}

// A curve fit goes before any spline. A cubic type counts even without the spline flag, and a
// spline flag without a known type gives a quadratic: flags of 4 with curve type 0 become
// k2dQuadSplinePoly.
OdDb::Poly2dType Poly2dTypeOf(const Body& body)
{
    if (HasBit(body.flags, Body::kCurveFit)) return OdDb::k2dFitCurvePoly;
    if (body.curveType == Body::kCubic) return OdDb::k2dCubicSplinePoly;
    const bool isSpline = HasBit(body.flags, Body::kSplineFit) || body.curveType == Body::kQuadratic;
    return isSpline ? OdDb::k2dQuadSplinePoly : OdDb::k2dSimplePoly;
}

// Takes an int since it is asked about the mesh's own type on saving and about the stored number
// on reading. The two share their values, and a number other than 5, 6 and 8 leaves the mesh
// without a surface type.
bool IsSurface(int type)
{
    return type == Body::kQuadratic || type == Body::kCubic || type == Body::kBezier;
}

// Used with Gather to fill the body from the polyline and with Apply for the way back. The type of
// the polyline is not among the pairs, as it depends on a flag and the curve type together; the
// callers handle it.
template <class Link, class Data, class Polyline> void Link2dPolyline(Link link, Data& body, Polyline& polyline)
{
    using P = OdDb2dPolyline;
    link(body.elevation, polyline, &P::elevation, &P::setElevation);
    link(body.startWidth, polyline, &P::defaultStartWidth, &P::setDefaultStartWidth);
    link(body.endWidth, polyline, &P::defaultEndWidth, &P::setDefaultEndWidth);
    link.Flag(body.flags, Body::kClosed, polyline, &P::isClosed, &P::setClosed);
    link.Flag(body.flags, Body::kContinuousLinetype, polyline, &P::isLinetypeGenerationOn, &P::setLinetypeGenerationOn);
}

// The closed flag of the other polylines means closed in M here, and closed in N has a bit of its
// own.
template <class Link, class Data, class Mesh> void LinkPolygonMesh(Link link, Data& body, Mesh& mesh)
{
    using M = OdDbPolygonMesh;
    link(body.mCount, mesh, &M::mSize, &M::setMSize);
    link(body.nCount, mesh, &M::nSize, &M::setNSize);
    link(body.mDensity, mesh, &M::mSurfaceDensity, &M::setMSurfaceDensity);
    link(body.nDensity, mesh, &M::nSurfaceDensity, &M::setNSurfaceDensity);
    link.Flag(body.flags, Body::kClosed, mesh, &M::isMClosed, &M::setMClosed);
    link.Flag(body.flags, Body::kClosedInN, mesh, &M::isNClosed, &M::setNClosed);
}

template <class Link, class Data, class Object> void Link2dVertex(Link link, Data& data, Object& vertex)
{
    using V = OdDb2dVertex;
    link(data.startWidth, vertex, &V::startWidth, &V::setStartWidth);
    link(data.endWidth, vertex, &V::endWidth, &V::setEndWidth);
    link(data.bulge, vertex, &V::bulge, &V::setBulge);
    link.Angle(data.tangent, vertex, &V::tangent, &V::setTangent);
    link.Flag(data.flags, Vertex::kTangentUsed, vertex, &V::isTangentUsed, &V::setTangentUsed);
}

// Tries the vertex classes in turn. What none of the casts accepts is written as a vertex of a
// polyface mesh, so a new vertex class needs a branch before the last.
Vertex GatherVertex(OdDbVertex& source)
{
    Vertex data{.position = source.position()};
    if (const auto planar = OdDb2dVertex::cast(&source)) {
        const OdDb::Vertex2dType type = planar->vertexType();
        data.flags = BitIf(type == OdDb::k2dSplineCtlVertex, Vertex::kControlPoint) |
                     BitIf(type == OdDb::k2dSplineFitVertex, Vertex::kSplineFit) |
                     BitIf(type == OdDb::k2dCurveFitVertex, Vertex::kCurveFit);
        // The flags already hold the bit for the vertex type, and this call adds the one for the
        // tangent. An assignment to the flags after it would lose that bit.
        Link2dVertex(Gather(), data, *planar);
    } else if (const auto spatial = OdDb3dPolylineVertex::cast(&source)) {
        data.flags = FlagsOf(spatial->vertexType(), Vertex::k3d);
    } else if (const auto ofMesh = OdDbPolygonMeshVertex::cast(&source)) {
        data.flags = FlagsOf(ofMesh->vertexType(), Vertex::kOfMesh);
    } else if (const auto face = OdDbFaceRecord::cast(&source)) {
        // Replaces the whole struct, the position too: a face is written with a zero position, and
        // what it says is in its corner indexes.
        data = {.flags = Vertex::kOfPolyFace};
        for (unsigned corner = 0; corner < data.faceIndexes.size(); ++corner)
            data.faceIndexes[corner] = face->getVertexAt(corner);
    } else {
        data.flags = Vertex::kOfPolyFace | Vertex::kOfMesh;
    }
    return data;
}

// Appends the vertex that the flags ask for. One of a mesh or a 3D polyline under another owner raises
// eNotThatKindOfClass; a 2D vertex under another owner is dropped, and gives null.
OdSmartPtr<OdDbVertex> AppendVertex(const OdDbObjectPtr& owner, const Body& body, const Vertex& data)
{
    // The vertex of a polyface mesh has both bits, 128 + 64 = 192, and would also pass either of
    // the next two tests. It must therefore be tested first.
    if (HasBit(data.flags, Vertex::kOfPolyFace) && HasBit(data.flags, Vertex::kOfMesh)) {
        const auto vertex = OdDbPolyFaceMeshVertex::createObject();
        OdSmartPtr<OdDbPolyFaceMesh>(owner)->appendVertex(vertex.get());
        return vertex;
    }
    if (HasBit(data.flags, Vertex::kOfPolyFace)) {
        const auto face = OdDbFaceRecord::createObject();
        for (unsigned corner = 0; corner < data.faceIndexes.size(); ++corner)
            face->setVertexAt(corner, data.faceIndexes[corner]);
        OdSmartPtr<OdDbPolyFaceMesh>(owner)->appendFaceRecord(face.get());
        return face;
    }
    if (HasBit(data.flags, Vertex::kOfMesh)) {
        const auto vertex = OdDbPolygonMeshVertex::createObject();
        vertex->setVertexType(Vertex3dTypeOf(data.flags));
        // The mesh is told apart from the vertex type whether this is a control vertex, so both
        // arguments derive from the same bit.
        OdSmartPtr<OdDbPolygonMesh>(owner)->appendVertex(vertex.get(), HasBit(data.flags, Vertex::kControlPoint));
        return vertex;
    }
    // Both the vertex and the polyline must be marked as 3D. A vertex with the 3D bit in a 2D
    // polyline goes on below and becomes a 2D vertex.
    if (HasBit(data.flags, Vertex::k3d) && HasBit(body.flags, Body::k3d)) {
        const auto vertex = OdDb3dPolylineVertex::createObject();
        vertex->setVertexType(Vertex3dTypeOf(data.flags));
        OdSmartPtr<OdDb3dPolyline>(owner)->appendVertex(vertex.get());
        return vertex;
    }
    const auto polyline = OdDb2dPolyline::cast(owner.get());
    if (!polyline) return nullptr;
    const auto vertex = OdDb2dVertex::createObject();
    Link2dVertex(Apply(), data, *vertex);
    vertex->setVertexType(Vertex2dTypeOf(data.flags));
    polyline->appendVertex(vertex.get());
    return vertex;
}

} // namespace

bool CVdDbEntity::Export2dPolyline(const OdDb2dPolyline& polyline)
{
    Body body;
    Link2dPolyline(Gather(), body, polyline);
    // A curve fit has a flag but no curve type of its own: curveType stays 0, and Poly2dTypeOf
    // finds the fit by the flag.
    if (polyline.polyType() == OdDb::k2dFitCurvePoly) body.flags |= Body::kCurveFit;
    if (polyline.polyType() == OdDb::k2dQuadSplinePoly) SetCurveType(body, Body::kQuadratic);
    if (polyline.polyType() == OdDb::k2dCubicSplinePoly) SetCurveType(body, Body::kCubic);
    WriteExtrudedHead(kPolylineRecord, polyline);
    WritePolylineRecord(body, polyline);
    return true;
}

bool CVdDbEntity::Export3dPolyline(const OdDb3dPolyline& polyline)
{
    // A closed 3D polyline starts with 8 | 1 = 9. The spline flag is added to these, so it must
    // not be assigned over them.
    Body body{.flags = Body::k3d | BitIf(polyline.isClosed(), Body::kClosed)};
    if (polyline.polyType() == OdDb::k3dQuadSplinePoly) SetCurveType(body, Body::kQuadratic);
    if (polyline.polyType() == OdDb::k3dCubicSplinePoly) SetCurveType(body, Body::kCubic);
    WriteHead(kPolylineRecord, OdGeVector3d::kZAxis);
    WritePolylineRecord(body, polyline);
    return true;
}

bool CVdDbEntity::ExportPolyFaceMesh(const OdDbPolyFaceMesh& mesh)
{
    // For this kind the two counts are those of vertices and faces, where a polygon mesh has its
    // sizes in M and N. Narrow brings them to the 16 bits that the record has.
    const Body body{.flags = Body::kPolyFaceMesh,
                    .mCount = CVdRecordWriter::Narrow<OdUInt16>(mesh.numVertices()),
                    .nCount = CVdRecordWriter::Narrow<OdUInt16>(mesh.numFaces())};
    WriteHead(kPolylineRecord, OdGeVector3d::kZAxis);
    WritePolylineRecord(body, mesh);
    return true;
}

bool CVdDbEntity::ExportPolygonMesh(const OdDbPolygonMesh& mesh)
{
    Body body{.flags = Body::kPolygonMesh};
    LinkPolygonMesh(Gather(), body, mesh);
    // A simple mesh keeps curve type 0 and gets no spline flag.
    if (IsSurface(mesh.polyMeshType())) SetCurveType(body, mesh.polyMeshType());
    WriteHead(kPolylineRecord, OdGeVector3d::kZAxis);
    WritePolylineRecord(body, mesh);
    return true;
}

// A vertex that cannot be written fails the whole polyline, so the count always holds.
void CVdDbEntity::WritePolylineRecord(PolylineRecordData body, const OdDbVertexOwner& polyline)
{
    // The flag in the body says whether a count follows. With no vertices the record ends after
    // the body, and ReadPolyline stops at the same place. The body is taken by value because the
    // flag is set here for each of the callers.
    const std::size_t count = polyline.vertexIterator().count();
    body.hasVertices = count > 0 ? 1 : 0;
    body.Transfer(Writer());
    if (count == 0) return;
    Writer().Count<OdUInt32>(count);
    for (const OdDbObjectId id : polyline.vertexIterator()) ExportVertex(id);
}

// A vertex whose layer or linetype has no record fails its polyline, as an entity would fail.
void CVdDbEntity::ExportVertex(OdDbObjectId id)
{
    const auto vertex = id.safeOpenObject<OdDbVertex>();
    const std::optional<OdInt32> layer = m_file->Layers().LookupFileIndex(vertex->layerId());
    const std::optional<OdInt32> linetype = m_file->Linetypes().LookupFileIndex(vertex->linetypeId());
    // Tested before any byte of this vertex is written. The records of the polyline's head and of
    // earlier vertices are already out by then, so the exception has to reach whoever handles the
    // polyline as a whole.
    if (!layer || !linetype) throw OdError(eMissingReference);
    EntityRecord header{.color = vertex->colorIndex(),
                        .layerIndex = *layer,
                        .linetypeIndex = *linetype,
                        .handle = vertex->getDbHandle()};
    CollectXData(*vertex, header.xdata);
    formatWriteVertexRecord(std::move(header), GatherVertex(*vertex));
}

// Both arguments are copies, as the transfers work on objects they may change: that of the vertex
// raises a negative width to 0 before it is written.
void CVdDbEntity::formatWriteVertexRecord(EntityRecord header, VertexRecordData vertex)
{
    EntityHeader::TransferShared(Writer(), header, *this);
    vertex.Transfer(Writer());
}

bool CVdDbEntity::ReadPolyline()
{
    Body body;
    body.Transfer(Reader());
    // The polyline must be attached before the first vertex is read, since ReadVertex appends to
    // m_object.
    AttachPolyline(body);
    if (body.hasVertices == 0) return true;
    // The first vertex that cannot be read ends the loop and fails the polyline, as the place of
    // the next one is then unknown.
    for (auto left = Reader().Read<OdUInt32>(); left > 0; --left) {
        if (!ReadVertex(body)) return false;
    }
    return true;
}

// The kinds are tested in the order 3D, polyface mesh, polygon mesh, and the first bit that is set
// decides. A body with none of them is a 2D polyline.
void CVdDbEntity::AttachPolyline(const PolylineRecordData& body)
{
    if (HasBit(body.flags, Body::k3d)) {
        auto& polyline = AttachNew<OdDb3dPolyline>();
        if (HasBit(body.flags, Body::kClosed)) polyline.makeClosed();
        // A 3D polyline goes by the curve type alone. The spline flag without a type leaves it
        // simple, where Poly2dTypeOf would make a 2D one quadratic.
        if (body.curveType == Body::kQuadratic) polyline.setPolyType(OdDb::k3dQuadSplinePoly);
        if (body.curveType == Body::kCubic) polyline.setPolyType(OdDb::k3dCubicSplinePoly);
    } else if (HasBit(body.flags, Body::kPolyFaceMesh)) {
        // The stored counts are not applied: the mesh grows by the vertex and face records that
        // follow.
        AttachNew<OdDbPolyFaceMesh>();
    } else if (HasBit(body.flags, Body::kPolygonMesh)) {
        auto& mesh = AttachNew<OdDbPolygonMesh>();
        LinkPolygonMesh(Apply(), body, mesh);
        // The test comes first because the cast would accept any number. After it 5, 6 or 8 is
        // left.
        if (IsSurface(body.curveType)) mesh.setPolyMeshType(static_cast<OdDb::PolyMeshType>(body.curveType));
    } else {
        auto& polyline = AttachNewExtruded<OdDb2dPolyline>();
        Link2dPolyline(Apply(), body, polyline);
        polyline.setPolyType(Poly2dTypeOf(body));
    }
}

// A vertex keeps what its header holds. The polyline passes its layer and linetype on to its vertices when it takes
// them, so a vertex with others of its own takes those in the finishing pass.
bool CVdDbEntity::ReadVertex(const PolylineRecordData& body)
{
    constexpr unsigned kInvalidMask = 0x8000;
    EntityRecord header;
    // A shared header whose mask has this bit ends the reading before the body of the vertex is
    // touched.
    if (HasBit(EntityHeader::TransferShared(Reader(), header, *this), kInvalidMask)) return false;
    Vertex data;
    data.Transfer(Reader());
    // Cleaned before the vertex is made, so that it is not given such values: a width of -2 or one
    // that is no number becomes 0. A negative bulge has a meaning and stays.
    data.startWidth = CleanWidth(data.startWidth);
    data.endWidth = CleanWidth(data.endWidth);
    data.bulge = NanToZero(data.bulge);

    const OdSmartPtr<OdDbVertex> vertex = AppendVertex(m_object, body, data);
    // A dropped vertex is no failure. Its bytes have been read in full, so the file stands at the
    // next one.
    if (!vertex) return true;
    vertex->setPosition(NanToZero(data.position));
    vertex->setColorIndex(header.color);
    // The fixup is created with the first vertex and then shared by the rest. Calling emplace
    // again would throw away the vertices collected so far.
    auto* fixup = std::get_if<PolylineFixupData>(&m_record.extra);
    if (!fixup) fixup = &m_record.extra.emplace<PolylineFixupData>();
    // Each vertex that was appended waits here with its file handle until AddVerticesToDatabase.
    // The second list below holds those that need more than that: another layer or linetype, or
    // extended data.
    fixup->waiting.push_back({vertex, header.handle});
    const bool isOfItsPolyline =
        header.layerIndex == m_record.layerIndex && header.linetypeIndex == m_record.linetypeIndex;
    if (!isOfItsPolyline || !header.xdata.empty())
        fixup->vertices.push_back({vertex, header.layerIndex, header.linetypeIndex, std::move(header.xdata)});
    return true;
}

// Before their polyline, which would give them new handles: a vertex keeps its own unless that is taken, by the
// polyline too. A reference to the polyline's file handle names the polyline, even where a vertex repeats it.
void CVdDbEntity::AddVerticesToDatabase(PolylineFixupData& polyline, OdDbHandle polylineHandle) const
{
    // The list is emptied as it is taken, so a second call would not add the same vertices again.
    for (const auto& [vertex, fileHandle] : std::exchange(polyline.waiting, {})) {
        OdDbHandle handle = fileHandle;
        // With file handle 2A for the polyline, kept as its own, a vertex with 2B keeps that if it
        // is free, while one that repeats 2A gets a new handle. The polyline's handle is compared
        // by itself, since the polyline joins the database after its vertices.
        if (handle.isNull() || handle == polylineHandle || m_file->IsHandleTaken(handle)) {
            handle = m_file->GetNewHandle();
            // A vertex that had no handle in the file gets one without a report, as nothing was
            // replaced.
            if (!fileHandle.isNull()) m_file->ReportNewHandle(fileHandle, handle);
        }
        // The handle that the database gives back is the one recorded for later references, not
        // the one that was asked for.
        handle = Database().addOdDbObject(vertex.get(), {}, handle).getHandle();
        if (fileHandle != m_record.handle) m_file->AddReadHandle(fileHandle, handle);
    }
}

// Runs after AddVerticesToDatabase, because the vertices are opened by the object ids that they
// get there.
void CVdDbEntity::FinishVertices(const PolylineFixupData& polyline)
{
    for (const auto& [vertex, layerIndex, linetypeIndex, xdata] : polyline.vertices) {
        // A temporary entity stands in for each vertex, so that ImportXData works on the vertex
        // and not on the polyline that this object holds.
        CVdDbEntity record(m_file, {});
        record.m_object = vertex->objectId().openObject(OdDb::kForWrite);
        if (!record.m_object) continue;
        SetLayerAndLinetype(static_cast<OdDbEntity&>(*record.m_object), layerIndex, linetypeIndex);
        record.ImportXData(GetAppXData(xdata));
    }
}
