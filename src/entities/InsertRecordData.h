// The body of an insert record. Block references use it, and so do the hatches and images that travel as inserts.
#pragma once

#include <geometry/OdGe.h>

#include <string>

// All zero at first. Hatches and images leave the scales and counts that they have no use for at 0, not at 1.
struct InsertRecordData {
    OdUInt16 hasAttributes = 0;
    std::string blockName;
    OdGePoint3d position; // In the object coordinate system.
    OdGeScale3d scale{0, 0, 0};
    double rotation = 0; // Degrees.
    OdInt16 columns = 0, rows = 0;
    double columnSpacing = 0, rowSpacing = 0;

    bool IsArray() const { return columns > 1 || rows > 1; }
};
