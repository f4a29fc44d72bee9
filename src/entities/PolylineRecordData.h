// The body of a polyline record and that of its vertex records. Ellipses and splines are written with them too.
#pragma once

#include "file/RecordIo.h"

struct PolylineRecordData {
    enum Flag : unsigned {
        kClosed = 1, // Of a mesh: in M.
        kCurveFit = 2,
        kSplineFit = 4,
        k3d = 8,
        kPolygonMesh = 16,
        kClosedInN = 32,
        kPolyFaceMesh = 64,
        kContinuousLinetype = 128,
    };
    enum CurveType : OdUInt16 { kStraight = 0, kQuadratic = 5, kCubic = 6, kBezier = 8 };

    OdUInt16 isApproximation = 0;
    double elevation = 0;
    unsigned flags = 0;
    double startWidth = 0, endWidth = 0;
    OdUInt16 mCount = 0, nCount = 0; // Of a polyface mesh: its vertices and its faces.
    OdUInt16 mDensity = 0, nDensity = 0;
    OdUInt16 curveType = kStraight;
    OdUInt32 hasVertices = 0;

    template <class Io> void Transfer(Io io)
    {
        io(isApproximation);
        io.Reserved(2 * sizeof(double));
        io(elevation);
        io.template As<OdUInt16>(flags);
        io(startWidth, endWidth, mCount, nCount, mDensity, nDensity, curveType, hasVertices);
    }
};

struct VertexRecordData {
    enum Flag : unsigned {
        kCurveFit = 1,
        kTangentUsed = 2,
        kSplineFit = 8,
        kControlPoint = 16,
        k3d = 32,
        kOfMesh = 64,
        kOfPolyFace = 128, // A face, or with kOfMesh a vertex.
    };

    enum MaskBit : unsigned {
        kHasStartWidth = 1,
        kHasEndWidth = 2,
        kHasBulge = 4,
        kHasFlags = 8,
        kHasTangent = 0x10,
        kHasFirstIndex = 0x20, // And the next three bits for the others.
    };

    OdGePoint3d position;
    unsigned flags = 0;
    double startWidth = 0, endWidth = 0, bulge = 0;
    double tangent = 0; // Degrees.
    std::array<OdInt16, 4> faceIndexes{};

    // A field is present when it is not zero, and a negative width counts as 0 only after that test.
    template <class Io> void Transfer(Io io)
    {
        OdUInt32 mask = BitIf(startWidth != 0, kHasStartWidth) | BitIf(endWidth != 0, kHasEndWidth) |
                        BitIf(bulge != 0, kHasBulge) | BitIf(flags != 0, kHasFlags) | BitIf(tangent != 0, kHasTangent);
        for (unsigned corner = 0; corner < faceIndexes.size(); ++corner)
            mask |= BitIf(faceIndexes[corner] != 0, kHasFirstIndex << corner);
        startWidth = std::max(startWidth, 0.0);
        endWidth = std::max(endWidth, 0.0);

        io(mask, position);
        if (HasBit(mask, kHasStartWidth)) io(startWidth);
        if (HasBit(mask, kHasEndWidth)) io(endWidth);
        if (HasBit(mask, kHasBulge)) io(bulge);
        if (HasBit(mask, kHasFlags)) io.template As<OdUInt16>(flags);
        if (HasBit(mask, kHasTangent)) io(tangent);
        for (unsigned corner = 0; corner < faceIndexes.size(); ++corner) {
            if (HasBit(mask, kHasFirstIndex << corner)) io(faceIndexes[corner]);
        }
    }
};

// A width as it is read.
inline double CleanWidth(double width)
{
    return width < 0 ? 0.0 : NanToZero(width);
}
