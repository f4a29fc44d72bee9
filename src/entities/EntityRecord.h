// One entity, or one object that travels as a proxy record, in memory: the fields of the common header, and what a
// reader leaves for the finishing pass.
#pragma once

#include "objects/DbObject.h"

enum EntityRecordType : OdInt16 {
    kPointRecord = 1,
    kLineRecord = 2,
    kCircleRecord = 3,
    kArcRecord = 4,
    kTraceRecord = 5,
    kSolidRecord = 6,
    kTextRecord = 7,
    kShapeRecord = 8,
    kAttributeDefinitionRecord = 11,
    kAttributeRecord = 12, // Only inside an insert, and without its code.
    kPolylineRecord = 13,
    kFaceRecord = 17,
    kDimensionRecord = 18,
    kInsertRecord = 23,
    kViewportRecord = 26,
    kLWPolylineRecord = 28,
    kMTextRecord = 29,
    kXlineRecord = 30,
    kLeaderRecord = 31,
    kToleranceRecord = 32,
    kMLineRecord = 33,
    kRegionRecord = 36,
    kBodyRecord = 37,
    k3dSolidRecord = 38,
    kRayRecord = 39,
    kImageRecord = 40,
    kOleFrameRecord = 41,
    kRTextRecord = 43,
    kArcAlignedTextRecord = 44,
    kWipeoutRecord = 45,
    kProxyRecord = 100,
};

struct ProxyRecordData {
    OdBinaryData data;     // What the object filed.
    std::string className; // Its DXF name.
};

struct LeaderAnnotationData {
    double height = 0, width = 0;
    OdUInt8 hookOnXDirection = 0;
    OdGeVector3d direction, offset;
    OdDbHandle handle;
};

struct HatchPatternData {
    double scale = 1, angle = 0;
    bool isDouble = false;
    std::string name;
};

struct HatchFixupData {
    std::optional<HatchPatternData> pattern;
    OdArray<OdArray<OdDbHandle>> associations; // Loop by loop.
};

struct ViewportFixupData {
    OdArray<std::string> frozenLayers;
};

struct ImageFixupData {
    OdDbHandle definition;
};

struct ArcTextFixupData {
    OdDbHandle arc;
};

// What a polyline's vertices and faces take once all is read: their own layers and linetypes, which the polyline's
// overrode, and their extended data, which may name objects that come later in the file.
struct PolylineFixupData {
    // One whose layer or linetype is not that of its polyline, or that has extended data.
    struct Vertex {
        OdDbObjectPtr vertex;
        OdInt32 layerIndex, linetypeIndex;
        XDataMap xdata;
    };
    OdArray<Vertex> vertices;
    // All vertices with their file handles, until the polyline enters the database.
    OdArray<std::pair<OdDbObjectPtr, OdDbHandle>> waiting;
};

struct InsertFixupData {
    OdArray<OdDbHandle> attributes; // Database handles.
};

// Every field starts with the value that the header leaves out.
struct EntityRecord {
    static constexpr OdUInt16 kInvisible = 0x100;

    EntityRecordType type{};
    OdUInt16 color = OdCmColor::kByLayer;
    OdUInt16 flags = 0;
    OdUInt16 paperSpace = 0;
    OdInt32 layerIndex = 0;
    OdInt32 linetypeIndex = -1;
    OdDbHandle handle;
    double elevation = 0, thickness = 0;
    double linetypeScale = 1;
    double lineweight = -1;
    OdGeVector3d extrusion = OdGeVector3d::kZAxis;
    XDataMap xdata;
    ObjectList xdictObjects; // Only while writing.
    std::variant<std::monostate, ProxyRecordData, LeaderAnnotationData, HatchFixupData, ViewportFixupData,
                 ImageFixupData, InsertFixupData, PolylineFixupData, ArcTextFixupData>
        extra;
};

// Of the versions that are written, only 9 has no place for them in the header of an entity or an object.
constexpr bool HasExtensionDictionaries(int version)
{
    return version > 9;
}
