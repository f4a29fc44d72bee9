// The fields that entities and vertices have in common. A mask says which of them stand in the file.
#pragma once

#include "entities/EntityRecord.h"
#include "file/Conversions.h"

namespace EntityHeader {

enum Bit : unsigned {
    kLayer = 0x001,
    kLinetype = 0x002,
    kElevation = 0x004,
    kThickness = 0x008,
    kColor = 0x010,
    kPaperSpace = 0x020,
    kExtrusion = 0x040,
    kXData = 0x080,
    // A vertex has none of the following.
    kLinetypeScale = 0x100,
    kLineweight = 0x200,
    kFlags = 0x400,
    kExtensionDictionary = 0x800,
};

inline OdUInt16 MaskOf(const EntityRecord& record)
{
    return static_cast<OdUInt16>(
        BitIf(record.layerIndex != 0, kLayer) | BitIf(record.linetypeIndex != -1, kLinetype) |
        BitIf(record.elevation != 0, kElevation) | BitIf(record.thickness != 0, kThickness) |
        BitIf(record.color != OdCmColor::kByLayer, kColor) | BitIf(record.paperSpace != 0, kPaperSpace) |
        BitIf(record.extrusion != OdGeVector3d::kZAxis, kExtrusion) | BitIf(!record.xdata.empty(), kXData) |
        BitIf(record.linetypeScale != 1, kLinetypeScale) | BitIf(record.lineweight != -1, kLineweight) |
        BitIf(HasBit(record.flags, EntityRecord::kInvisible), kFlags) |
        BitIf(!record.xdictObjects.empty(), kExtensionDictionary));
}

// Each component is a flag, followed by its value unless that is next to nothing (or not a number). Such a value that
// another file stores all the same reads as left out: a normal that is next to nothing is the z axis from the first
// read on, and not only once it has been written.
template <class Io> void TransferExtrusion(Io io, OdGeVector3d& extrusion)
{
    for (double* component : {&extrusion.x, &extrusion.y, &extrusion.z}) {
        bool present = !IsNegligibleComponent(*component);
        io.template As<OdUInt8>(present);
        if (present) io(*component);
        if (Io::kReading && (!present || IsNegligibleComponent(*component))) *component = 0;
    }
    if (Io::kReading && extrusion == OdGeVector3d()) extrusion = OdGeVector3d::kZAxis;
}

// From the mask to the extended data. Gives the mask.
template <class Io> OdUInt16 TransferShared(Io io, EntityRecord& record, const CVdDbObject& codec)
{
    OdUInt16 mask = Io::kReading ? 0 : MaskOf(record);
    io(mask);
    if (HasBit(mask, kLayer)) io.Index(record.layerIndex);
    if (HasBit(mask, kLinetype)) io.Index(record.linetypeIndex);
    io(record.handle);
    if (HasBit(mask, kElevation)) io(record.elevation);
    if (HasBit(mask, kThickness)) io(record.thickness);
    if (HasBit(mask, kColor)) io(record.color);
    if (HasBit(mask, kPaperSpace)) io(record.paperSpace);
    if (HasBit(mask, kExtrusion)) TransferExtrusion(io, record.extrusion);
    if constexpr (Io::kReading) {
        if (static_cast<OdInt16>(record.color) > OdCmColor::kByLayer) record.color = OdCmColor::kByLayer;
        if (HasBit(mask, kXData)) UpdateAppXData(record.xdata, codec.formatReadXData());
    } else if (HasBit(mask, kXData)) {
        codec.formatWriteXData(record.xdata);
    }
    return mask;
}

} // namespace EntityHeader
