// The full form of a hatch: its whole definition as extended data of the application "ACAD".
#pragma once

#include "file/ItemList.h"

#include <entities/OdDbHatch.h>

#include <optional>

constexpr std::string_view kHatchMark = "HATCH";
// The application of the short form, which takes its loops from the block that its insert names.
constexpr std::string_view kShortHatchApplication = "VOMA";
// The number that follows the mark and its brace.
constexpr OdInt16 kPlainHatch = 16;
constexpr OdInt16 kAssociativeHatch = 19;

struct HatchDefinition {
    static constexpr const char* kApplication = "ACAD";

    struct Loop {
        OdDbHatchLoop shape;             // Without its associated objects.
        OdArray<std::string> associated; // Their handles, as text.
    };

    std::string handle, patternName;
    bool isAssociative = false, isSolid = false, isDouble = false;
    double scale = 1, angle = 0, elevation = 0, pixelSize = 0;
    OdGeVector3d normal;
    OdInt16 style = 0, patternType = 0;
    OdArray<Loop> loops;
    OdArray<OdHatchPatternLine> patternLines;
    OdGePoint3dArray seedPoints;

    // Raises eOutOfRange for a spline edge that is too large for the form.
    ItemList ToItems();
    // Nothing for items that are not of this form.
    static std::optional<HatchDefinition> FromItems(const ItemList& items);
};
