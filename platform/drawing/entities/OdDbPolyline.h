// Polylines and meshes: those whose vertices are entities of their own, and the lightweight one.
#pragma once

#include "entities/OdDbGeometry.h"

namespace OdDb {
enum Vertex2dType : OdInt16 { k2dVertex, k2dSplineCtlVertex, k2dSplineFitVertex, k2dCurveFitVertex };
enum Vertex3dType : OdInt16 { k3dSimpleVertex, k3dControlVertex, k3dFitVertex };
enum Poly2dType : OdInt16 { k2dSimplePoly, k2dFitCurvePoly, k2dQuadSplinePoly, k2dCubicSplinePoly };
enum Poly3dType : OdInt16 { k3dSimplePoly, k3dQuadSplinePoly, k3dCubicSplinePoly };
enum PolyMeshType : OdInt16 { kSimpleMesh = 0, kQuadSurfaceMesh = 5, kCubicSurfaceMesh = 6, kBezierSurfaceMesh = 8 };
} // namespace OdDb

class OdDbVertex : public OdDbEntity {
    OD_DB_CLASS(OdDbVertex, OdDbEntity, Property(OdGePoint3d, position, setPosition))
};

class OdDb2dVertex : public OdDbVertex {
    OD_DB_CLASS(OdDb2dVertex,
                OdDbVertex,
                Property(double, startWidth, setStartWidth),
                Property(double, endWidth, setEndWidth),
                Property(double, bulge, setBulge),
                Property(double, tangent, setTangent),
                Property(OdDb::Vertex2dType, vertexType, setVertexType),
                Property(bool, isTangentUsed, setTangentUsed))
};

class OdDb3dPolylineVertex : public OdDbVertex {
    OD_DB_CLASS(OdDb3dPolylineVertex, OdDbVertex, Property(OdDb::Vertex3dType, vertexType, setVertexType))
};

class OdDbPolygonMeshVertex : public OdDbVertex {
    OD_DB_CLASS(OdDbPolygonMeshVertex, OdDbVertex, Property(OdDb::Vertex3dType, vertexType, setVertexType))
};

class OdDbPolyFaceMeshVertex : public OdDbVertex {
    OD_DB_CLASS(OdDbPolyFaceMeshVertex, OdDbVertex)
};

struct OdDbFaceCorners {
    std::array<OdInt16, 4> indexes{};

    static auto fields(auto& self)
    {
        return std::tie(self.indexes[0], self.indexes[1], self.indexes[2], self.indexes[3]);
    }
};

class OdDbFaceRecord : public OdDbVertex {
    OD_DB_CLASS(OdDbFaceRecord, OdDbVertex, Value(OdDbFaceCorners, corners))

    OdInt16 getVertexAt(unsigned corner) const { return m_corners.indexes.at(corner); }
    void setVertexAt(unsigned corner, OdInt16 index);
};

class OdDbVertexOwner : public OdDbComplexEntity {
    OD_DB_CLASS(OdDbVertexOwner, OdDbComplexEntity)

    // Of an entity that is in a database.
    OdDbObjectIterator vertexIterator() const { return m_parts.iterator(*this); }
};

class OdDb2dPolyline : public OdDbVertexOwner {
    OD_DB_CLASS(OdDb2dPolyline,
                OdDbVertexOwner,
                Property(double, thickness, setThickness),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1),
                Property(double, elevation, setElevation),
                Property(double, defaultStartWidth, setDefaultStartWidth),
                Property(double, defaultEndWidth, setDefaultEndWidth),
                Property(OdDb::Poly2dType, polyType, setPolyType),
                Property(bool, isClosed, setClosed),
                Property(bool, isLinetypeGenerationOn, setLinetypeGenerationOn))

    void makeClosed() { setClosed(true); }
    OdDbObjectId appendVertex(OdDb2dVertex* vertex) { return m_parts.append(*this, vertex); }
};

class OdDb3dPolyline : public OdDbVertexOwner {
    OD_DB_CLASS(OdDb3dPolyline,
                OdDbVertexOwner,
                Property(OdDb::Poly3dType, polyType, setPolyType),
                Property(bool, isClosed, setClosed))

    void makeClosed() { setClosed(true); }
    OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex) { return m_parts.append(*this, vertex); }
};

class OdDbPolyFaceMesh : public OdDbVertexOwner {
    OD_DB_CLASS(OdDbPolyFaceMesh, OdDbVertexOwner)

    std::size_t numVertices() const { return vertexIterator().count() - numFaces(); }
    std::size_t numFaces() const;
    OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex) { return m_parts.append(*this, vertex); }
    OdDbObjectId appendFaceRecord(OdDbFaceRecord* face) { return m_parts.append(*this, face); }
};

class OdDbPolygonMesh : public OdDbVertexOwner {
    OD_DB_CLASS(OdDbPolygonMesh,
                OdDbVertexOwner,
                Property(OdUInt16, mSize, setMSize),
                Property(OdUInt16, nSize, setNSize),
                Property(OdUInt16, mSurfaceDensity, setMSurfaceDensity),
                Property(OdUInt16, nSurfaceDensity, setNSurfaceDensity),
                Property(OdDb::PolyMeshType, polyMeshType, setPolyMeshType),
                Property(bool, isMClosed, setMClosed),
                Property(bool, isNClosed, setNClosed))

    void makeMClosed() { setMClosed(true); }
    void makeNClosed() { setNClosed(true); }
    OdDbObjectId appendVertex(OdDbPolygonMeshVertex* vertex, bool asControlVertex = false);
};

struct OdDbPolylineVertex {
    OdGePoint2d point;
    double startWidth = 0, endWidth = 0, bulge = 0;

    static auto fields(auto& self) { return std::tie(self.point, self.startWidth, self.endWidth, self.bulge); }
    bool operator==(const OdDbPolylineVertex&) const = default;
};

// The constant width holds for as long as no vertex has a width of its own.
class OdDbPolyline : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbPolyline,
                OdDbExtrudedEntity,
                Property(OdArray<OdDbPolylineVertex>, vertices, setVertices),
                Property(double, elevation, setElevation),
                Property(double, getConstantWidth, setConstantWidth),
                Property(bool, isClosed, setClosed),
                Property(bool, hasPlinegen, setPlinegen))

    unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
    // A negative width stands for none.
    void addVertexAt(
        unsigned index, const OdGePoint2d& point, double bulge = 0, double startWidth = -1, double endWidth = -1);
    bool hasWidth() const;
    bool hasBulges() const;

    // Takes the shape of a 2D polyline that is not spline-fit, and on request its place in the database.
    OdResult convertFrom(OdDb2dPolyline* source, bool transferId);
};
