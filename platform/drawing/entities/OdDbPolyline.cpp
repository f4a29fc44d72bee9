/*
 * Registers the polyline classes and holds the methods that work on their vertices. The older
 * kinds reach their vertices as objects through ids, whereas OdDbPolyline keeps them in an array
 * of its own; convertFrom goes from the first form to the second. Several classes share the names
 * VERTEX and POLYLINE, so the name alone does not tell the class.
 */
#include "entities/OdDbPolyline.h"

#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbVertex, "");
OD_DB_DEFINE(OdDb2dVertex, "VERTEX");
OD_DB_DEFINE(OdDb3dPolylineVertex, "VERTEX");
OD_DB_DEFINE(OdDbPolygonMeshVertex, "VERTEX");
OD_DB_DEFINE(OdDbPolyFaceMeshVertex, "VERTEX");
OD_DB_DEFINE(OdDbFaceRecord, "VERTEX");
OD_DB_DEFINE(OdDbVertexOwner, "");
OD_DB_DEFINE(OdDb2dPolyline, "POLYLINE");
OD_DB_DEFINE(OdDb3dPolyline, "POLYLINE");
OD_DB_DEFINE(OdDbPolyFaceMesh, "POLYLINE");
OD_DB_DEFINE(OdDbPolygonMesh, "POLYLINE");
OD_DB_DEFINE(OdDbPolyline, "LWPOLYLINE");

void OdDbFaceRecord::setVertexAt(unsigned corner, OdInt16 index)
{
    assertWriteEnabled();
    m_corners.indexes.at(corner) = index;
}

std::size_t OdDbPolyFaceMesh::numFaces() const
{
    std::size_t faces = 0;
    // Face records stand in the same list as the other vertices, so each id is opened to see which
    // it is. Every call costs a pass over the whole list.
    for (const OdDbObjectId id : vertexIterator()) faces += id.openIf<OdDbFaceRecord>() ? 1 : 0;
    return faces;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* vertex, bool asControlVertex)
{
    // Without the flag the vertex keeps the type it came with.
    if (asControlVertex) vertex->setVertexType(OdDb::k3dControlVertex);
    return m_parts.append(*this, vertex);
}

void OdDbPolyline::addVertexAt(
    unsigned index, const OdGePoint2d& point, double bulge, double startWidth, double endWidth)
{
    assertWriteEnabled();
    // An index equal to numVerts() is allowed and appends.
    if (index > numVerts()) throw OdError(eInvalidIndex);
    // Negative widths are stored as 0.
    m_vertices.insert(m_vertices.begin() + index, {point, std::max(startWidth, 0.0), std::max(endWidth, 0.0), bulge});
}

bool OdDbPolyline::hasWidth() const
{
    return std::any_of(m_vertices.begin(), m_vertices.end(),
                       [](const auto& vertex) { return vertex.startWidth != 0 || vertex.endWidth != 0; });
}

bool OdDbPolyline::hasBulges() const
{
    return std::any_of(m_vertices.begin(), m_vertices.end(), [](const auto& vertex) { return vertex.bulge != 0; });
}

OdResult OdDbPolyline::convertFrom(OdDb2dPolyline* source, bool transferId)
{
    // Other kinds are refused before anything is changed, so this polyline stays as it was.
    if (source->polyType() != OdDb::k2dSimplePoly && source->polyType() != OdDb::k2dFitCurvePoly) return eNotApplicable;
    setPropertiesFrom(*source);
    m_thickness = source->thickness();
    m_normal = source->normal();
    m_elevation = source->elevation();
    m_isClosed = source->isClosed();
    m_hasPlinegen = source->isLinetypeGenerationOn();
    m_vertices.clear();
    for (const OdDbObjectId id : source->vertexIterator()) {
        const auto vertex = id.safeOpenObject<OdDb2dVertex>();
        // A vertex with either width set keeps both: 0 and 2 stay 0 and 2 whatever the defaults
        // are. The defaults of the source apply only when both are 0.
        const bool hasOwnWidth = vertex->startWidth() != 0 || vertex->endWidth() != 0;
        // The z is dropped, since the height is kept once in m_elevation.
        m_vertices.push_back({{vertex->position().x, vertex->position().y},
                              hasOwnWidth ? vertex->startWidth() : source->defaultStartWidth(),
                              hasOwnWidth ? vertex->endWidth() : source->defaultEndWidth(),
                              vertex->bulge()});
    }
    // Comes last, because everything above still reads from the source.
    if (transferId) source->handOverTo(this, true, true);
    return eOk;
}
