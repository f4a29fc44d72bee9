// Parallel lines along a path. One that enters a database without a style gets the current one.
#pragma once

#include "database/OdDbEntity.h"

// Where one element of the style is drawn and filled along one segment.
struct OdMLSegment {
    OdGeDoubleArray segmentParameters, areaFillParameters;

    static auto fields(auto& self) { return std::tie(self.segmentParameters, self.areaFillParameters); }
    bool operator==(const OdMLSegment&) const = default;
};
using OdMLSegmentArray = OdArray<OdMLSegment>;

struct OdMLVertex {
    OdGePoint3d point;
    OdMLSegmentArray parameters;

    static auto fields(auto& self) { return std::tie(self.point, self.parameters); }
    bool operator==(const OdMLVertex&) const = default;
};

class OdDbMline : public OdDbEntity {
    OD_DB_CLASS(OdDbMline,
                OdDbEntity,
                Property(OdDbObjectId, style, setStyle),
                Property(double, scale, setScale, 1.0),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1),
                Property(OdUInt8, justification, setJustification),
                Property(bool, closedMline, setClosedMline),
                Property(bool, supressStartCaps, setSupressStartCaps),
                Property(bool, supressEndCaps, setSupressEndCaps),
                Value(OdArray<OdMLVertex>, vertices))

    std::size_t numVertices() const { return m_vertices.size(); }
    const OdGePoint3d& vertexAt(std::size_t index) const { return m_vertices.at(index).point; }
    // The vertex before becomes a corner, where the elements meet anew: its parameters are made afresh, as those of
    // the new vertex are.
    void appendSeg(const OdGePoint3d& vertex);
    const OdMLSegmentArray& getParametersAt(std::size_t index) const { return m_vertices.at(index).parameters; }
    void setParametersAt(std::size_t index, OdMLSegmentArray parameters);

    // The direction of the segment that starts at the vertex; at an open end, of the one that ends there.
    OdGeVector3d axisAt(std::size_t index) const;
    // The direction along which the elements meet at the vertex.
    OdGeVector3d miterAt(std::size_t index) const;

protected:
    void settleIn() override;
};
