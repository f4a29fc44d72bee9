// Hatches, and their older form: a reference to an anonymous block of the boundary curves, which carries the
// hatch's definition as extended data.
#pragma once

#include "database/OdDbEntity.h"

class OdDbBlockReference;

// In the plane of the hatch: vertices with bulges when the type has kPolyline, edges otherwise.
struct OdDbHatchLoop {
    enum Type : OdInt32 { kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kNotClosed = 0x20 };

    OdInt32 type = kDefault;
    OdGeEntity2dArray edges;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges; // One for each vertex, or none.
    OdDbObjectIdArray assocObjIds;

    double bulgeAt(std::size_t index) const { return index < bulges.size() ? bulges[index] : 0; }
    static auto fields(auto& self)
    {
        return std::tie(self.type, self.edges, self.vertices, self.bulges, self.assocObjIds);
    }
    bool operator==(const OdDbHatchLoop&) const = default;
};

struct OdHatchPatternLine {
    double angle = 0;
    OdGePoint2d basePoint;
    OdGeVector2d offset;
    OdGeDoubleArray dashes;

    static auto fields(auto& self) { return std::tie(self.angle, self.basePoint, self.offset, self.dashes); }
    bool operator==(const OdHatchPatternLine&) const = default;
};

class OdDbHatch : public OdDbEntity {
    OD_DB_CLASS(OdDbHatch,
                OdDbEntity,
                Value(OdString, patternName, L"SOLID"),
                Value(OdInt16, patternType, 1),
                Property(double, patternScale, setPatternScale, 1.0),
                Property(double, patternAngle, setPatternAngle),
                Property(bool, patternDouble, setPatternDouble),
                Property(OdArray<OdHatchPatternLine>, patternDefinitions, setPatternDefinitions),
                Property(OdInt16, hatchStyle, setHatchStyle),
                Property(bool, associative, setAssociative),
                Property(double, elevation, setElevation),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1),
                Property(double, pixelSize, setPixelSize),
                Value(OdArray<OdDbHatchLoop>, loops),
                Value(OdGePoint2dArray, seedPoints))

    enum HatchPatternType : OdInt16 { kUserDefined, kPreDefined, kCustomDefined };

    // There is no pattern file: the lines of a pattern are only what setPatternDefinitions was given.
    void setPattern(OdInt16 type, const OdString& name);
    bool isSolidFill() const { return m_patternName.iCompare(L"SOLID") == 0; }

    std::size_t numLoops() const { return m_loops.size(); }
    void appendLoop(OdDbHatchLoop loop);
    void setAssocObjIdsAt(std::size_t loop, OdDbObjectIdArray ids);
    void appendSeedPoint(const OdGePoint2d& point);

    // Adds the block of the older form to the database and gives the reference, which has the hatch's own extended
    // data and extension dictionary already. Gives nothing when the hatch has no loops, when its definition does not
    // fit into extended data, or when the application does not decompose hatches.
    OdDbObjectPtr decomposeForSave(int version, OdDbObjectId& replacementId, bool& exchangeXData);
    // The way back; null for a reference that decomposeForSave did not make.
    static OdSmartPtr<OdDbHatch> composeFrom(const OdDbBlockReference& reference);
};
