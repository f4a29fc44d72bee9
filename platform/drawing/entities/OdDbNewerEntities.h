// Tables, lights and the other entities that are younger than the simple ones.
#pragma once

#include "entities/OdDbBlockReference.h"
#include "entities/OdDbOpaqueEntities.h"

// Keeps no row count, only the number of columns and a flat list of texts, so the two have to be
// changed together.
class OdDbTable : public OdDbBlockReference {
    OD_DB_CLASS(OdDbTable,
                OdDbBlockReference,
                Property(OdDbObjectId, tableStyle, setTableStyle),
                Property(OdUInt32, numColumns, setNumColumns, 1),
                Property(OdArray<OdString>, cellTexts, setCellTexts))
};

class OdDbLight : public OdDbEntity {
    OD_DB_CLASS(OdDbLight,
                OdDbEntity,
                Property(OdString, name, setName),
                Property(OdGePoint3d, position, setPosition),
                Property(double, intensity, setIntensity, 1.0))
};

class OdDbMLeader : public OdDbEntity {
    OD_DB_CLASS(OdDbMLeader,
                OdDbEntity,
                Property(OdGePoint3dArray, vertices, setVertices),
                Property(OdString, text, setText),
                Property(OdDbObjectId, textStyle, setTextStyle))
};

// The turns are a value beside the inherited NURBS curve. The class declares nothing that derives
// one from the other.
class OdDbHelix : public OdDbSpline {
    OD_DB_CLASS(OdDbHelix, OdDbSpline, Property(double, turns, setTurns, 3.0))
};

// Adds no data: the surface is in the inherited modeler bytes, as with solids and regions.
class OdDbPlaneSurface : public OdDbModelerEntity {
    OD_DB_CLASS(OdDbPlaneSurface, OdDbModelerEntity)
};

// The faces are one flat list of integers, kept apart from the vertices.
class OdDbSubDMesh : public OdDbEntity {
    OD_DB_CLASS(OdDbSubDMesh,
                OdDbEntity,
                Property(OdGePoint3dArray, vertices, setVertices),
                Property(OdArray<OdInt32>, faces, setFaces))
};
