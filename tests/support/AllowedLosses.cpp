#include "support/AllowedLosses.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fnmatch.h>

namespace {

constexpr const char* kPlotSettings[] = {"getPlotSettingsName",
                                         "getPaperImageOrigin",
                                         "shadePlot",
                                         "shadePlotResLevel",
                                         "plotViewportBorders",
                                         "showPlotStyles",
                                         "plotHidden",
                                         "plotPlotStyles",
                                         "scaleLineweights",
                                         "printLineweights",
                                         "drawViewportsFirst",
                                         "getPlotViewName",
                                         "getPlotCfgName",
                                         "getCanonicalMediaName",
                                         "getCurrentStyleSheet",
                                         "getPaperSize",
                                         "getLeftBottomMargins",
                                         "getRightTopMargins",
                                         "getPlotOrigin",
                                         "getPlotWindowMin",
                                         "getPlotWindowMax",
                                         "getPrintScaleNumerator",
                                         "getPrintScaleDenominator",
                                         "getStdScale",
                                         "plotType",
                                         "plotPaperUnits",
                                         "plotRotation",
                                         "stdScaleType",
                                         "plotCentered",
                                         "useStandardScale"};

// Stored in degrees, and so back in radians within a few units of the last place.
constexpr const char* kAngles[] = {"dimBlockRotation",   "ecsRotation", "endAngle",       "getRotAngle",
                                   "horizontalRotation", "oblique",     "obliquingAngle", "patternAngle",
                                   "rotation",           "snapAngle",   "startAngle",     "tangent",
                                   "textRotation",       "twistAngle",  "viewTwist"};
constexpr double kConverted = 1e-12;

// Of the drawing's variables.
constexpr const char* kNotReadBack[] = {"VAR018", "VAR020", "VAR021", "VAR074", "VAR075", "VAR076", "VAR078", "VAR084",
                                        "VAR085", "VAR086", "VAR087", "VAR097", "VAR099", "VAR123", "VAR128", "VAR129",
                                        "VAR130", "VAR131", "VAR140", "VAR141", "VAR142", "VAR143", "VAR144", "VAR145",
                                        "VAR155", "VAR167", "VAR168", "VAR190", "VAR191", "VAR192", "VAR193", "VAR194",
                                        "VAR196", "VAR204", "VAR247", "VAR304"};

using Values = DescribedObject::Values;

// A component of at most 1e-7 is written as none, and a normal of none reads as the z axis.
Values NormalAsWritten(Values normal)
{
    constexpr double kNegligible = 1e-7;
    bool isNone = true;
    for (auto& component : normal) {
        if (const double* value = std::get_if<double>(&component); value && !(std::abs(*value) > kNegligible))
            component = 0.0;
        isNone = isNone && component == DescribedObject::Value(0.0);
    }
    return isNone && normal.size() == 3 ? Values{0.0, 0.0, 1.0} : normal;
}

// A text's direction is written as a unit vector, and one of no length as the x axis; within the square of the
// library's tolerance of equal points.
Values UnitDirection(Values direction)
{
    constexpr double kTolerance = 1e-20;
    if (direction.size() != 3) return direction;
    const double x = std::get<double>(direction[0]), y = std::get<double>(direction[1]),
                 z = std::get<double>(direction[2]);
    const double squared = x * x + y * y + z * z;
    if (!(std::abs(squared - 1) > kTolerance)) return direction;
    const double length = std::sqrt(squared);
    return length < kTolerance ? Values{1.0, 0.0, 0.0} : Values{x / length, y / length, z / length};
}

// An entity is written as invisible only when it is so, and as visible whatever else it holds.
Values VisibilityAsWritten(Values visibility)
{
    return {OdInt64{visibility == Values{OdInt64{1}}}};
}

// A text's height that is not above 0 is written as 0.18.
Values HeightAsWritten(Values height)
{
    constexpr double kWrittenForNone = 0.18;
    const double* value = height.size() == 1 ? std::get_if<double>(&height[0]) : nullptr;
    return value && !(*value > 0) ? Values{kWrittenForNone} : height;
}

// A font without a typeface is written without its bold, italic, character set and pitch.
Values FontAsWritten(Values font)
{
    if (font.empty() || font[0] != DescribedObject::Value(std::string())) return font;
    for (std::size_t index = 1; index < font.size(); ++index) font[index] = OdInt64{0};
    return font;
}

// In the order of the README's list of what is not kept, which says the same.
const AllowedLoss kAllowedLosses[] = {
    // What the drawing library keeps for itself, or gives every object of a kind.
    {kInAll, "*", "isGraphicsModified", Loss::kLost, 0, "A flag of the library's display, not of the drawing."},
    {kInAll, "OdDbBlockTable", "next*Number", Loss::kLost, 0, "The library's counters for names that it makes up."},
    {kInAll, "*", "reactors", Loss::kLost, 0, "An entry of the named objects has its dictionary among its reactors.",
     "Dictionary *"},
    {kInAll, "OdDbRegAppTableRecord", "", Loss::kAdded, 0,
     "An application that names extended data is registered, also those of the older forms of images and hatches."},

    // What the format converts.
    {kInAll, "OdDbCircle", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbArc", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbTrace", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbSolid", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "*", "position", Loss::kNear, kConverted, "A text's is stored in the object coordinates of its normal."},
    {kInAll, "OdDb*", "normal", Loss::kConverted, 0,
     "A component of a normal of at most 1e-7 is written as none, and a normal of none reads as the z axis.", "*",
     &NormalAsWritten},
    {kInAll, "OdDbMText", "direction", Loss::kConverted, 0,
     "A text's direction is written as a unit vector, and one of no length as the x axis.", "*", &UnitDirection},
    {kInAll, "@(OdDbText|OdDbAttributeDefinition|OdDbAttribute)", "height", Loss::kConverted, 0,
     "A text's height that is not above 0 is written as 0.18.", "*", &HeightAsWritten},
    {kInAll, "OdDbTextStyleTableRecord", "font", Loss::kConverted, 0,
     "A font without a typeface is written without its bold, italic, character set and pitch.", "*", &FontAsWritten},
    {kInAll, "OdDb*", "visibility", Loss::kConverted, 0,
     "An entity is written as invisible only when it is so, and else as visible.", "*", &VisibilityAsWritten},
    {kInAll, "*", "alignmentPoint", Loss::kLost, 0,
     "A text aligned at its left takes its position as its alignment point; the others are converted as the position."},
    {kInAll, "OdDbEllipse", "", Loss::kReplaced, 0, "An ellipse becomes a polyline."},
    {kInAll, "OdDbSpline", "", Loss::kReplaced, 0, "A spline becomes a polyline."},
    {kInAll, "OdDbLinetypeTableRecord", "patternLength", Loss::kLost, 0,
     "The file holds the sum of the dashes' lengths."},
    {kInAll, "OdDbDimStyleTableRecord", "DIMDSEP", Loss::kLost, 0, "A decimal separator of 0 is written as \".\"."},
    {kInAll, "OdDbLayerTableRecord", "plotStyleNameId", Loss::kLost, 0,
     "Layer \"0\" takes the plot style \"Normal\" on reading.", "Layer \"0\""},
    {kInAll, "OdDbViewportTableRecord", "isUcsSavedWithViewport", Loss::kLost, 0,
     "The setting is always off after reading."},
    {kInAll, "OdDbViewport", "isGridAdaptive", Loss::kLost, 0, "A viewport's grid is adaptive after reading."},
    {kInAll, "OdDbViewport", "@(isFastZoomOn|isUcsIconVisible|isSnapOn|isGridOn|isSnapIsometric|hiddenLinesRemoved)",
     Loss::kLost, 0, "A viewport's switch that the file holds off is left as a new viewport has it."},
    {kInAll, "OdDbViewport", "isUcsIconAtOrigin", Loss::kLost, 0,
     "A viewport's UCS icon is at the origin after reading."},
    {kInAll, "OdDbFcf", "dimtxsty", Loss::kLost, 0, "A tolerance's text style is its dimension style's."},
    {kInAll, "@(OdDbPolyFaceMeshVertex|OdDbFaceRecord)", "@(layerId|linetypeId)", Loss::kLost, 0,
     "The parts of a polyface mesh take its layer and linetype."},
    {kInAll, "*", "order", Loss::kLost, 0, "A record of an external reference is made after the reference's block.",
     "* \"*|*\""},
    {kInAll, "*", "", Loss::kLost, 0, "The block of an external reference is written without the entities of its file.",
     "Block \"*\" external #*"},

    // Table records.
    {kInAll, "OdDb*TableRecord", "xdata *", Loss::kLost, 0,
     "No version keeps extended data of table records but blocks.", "!Block \"*\""},
    // Of all tables, only the places of blocks begin with a "B".
    {kInAll, "OdDbDictionary", "", Loss::kLost, 0,
     "No version keeps extension dictionaries of table records but blocks.", "[!B]* \"*\" extension dictionary"},
    {kInAll, "OdDbLayerTableRecord", "isPlottable", Loss::kLost, 0, "No version keeps a layer's plot flag."},
    {kInAll, "OdDbLayerTableRecord", "lineWeight", Loss::kLost, 0, "No version keeps a layer's lineweight."},
    {kInAll, "OdDbLinetypeTableRecord", "dashes", Loss::kLost, 0,
     "No version keeps dashes beyond 16, and version 9 keeps only the lengths of 11."},

    {kInAll, "OdDb*TableRecord", "", Loss::kLost, 0,
     "A record named \"X|name\" is not made where there is no external reference \"X\".", "* \"*|*\""},

    // Entities.
    {kInAll, "@(OdDb*Vertex|OdDbFaceRecord)", "xdata *", Loss::kLost, 0,
     "Vertices, and the faces of a polyface mesh, keep no extended data."},
    {kInAll, "OdDb*Dimension", "dimensionText", Loss::kLost, 0, "Dimensions keep no text of their own."},
    {kInAll, "OdDb*Dimension", "dimBlockRotation", Loss::kLost, 0, "Dimensions keep no rotation of their block."},
    {kInAll, "OdDbMline", "linetypeId", Loss::kLost, 0, "Multilines keep no linetype."},
    {kInAll, "OdDbArcAlignedText", "font", Loss::kLost, 0, "An arc-aligned text keeps no bold and italic."},
    {kInAll, "OdDbArcAlignedText", "arcId", Loss::kLost, 0, "An arc-aligned text keeps no arc."},
    {kInAll, "OdDbFaceRecord", "position", Loss::kLost, 0,
     "A face of a polyface mesh has no position of its own: only the indexes of its corners."},
    {kInAll, "OdDbWipeout", "imageSize", Loss::kLost, 0, "A wipeout's size in pixels is written, not read."},
    {kInAll, "OdDbOle2Frame", "position", Loss::kLost, 0, "An OLE frame keeps no rotation: only its rectangle."},
    {kInAll, "OdDbOle2Frame", "getUserType", Loss::kLost, 0, "An OLE frame's user type is written, not read."},
    {kInAll, "OdDbRasterImage", "imageSize", Loss::kLost, 0,
     "A flat image in model space travels as a block reference, which has no size in pixels."},
    {kInAll, "@(OdDbRasterImage|OdDbWipeout)", "pixel?", Loss::kLost, 0,
     "The same image, and a wipeout: without a size in pixels, their vectors span the whole of them."},
    {kInAll, "OdDbRasterImage", "displayOptions", Loss::kLost, 0, "The same image: it is shown, with its frame."},
    {kInAll, "OdDbRasterImage", "clipBoundary", Loss::kLost, 0, "The same image keeps no clipping."},
    {kInAll, "OdDbRasterImage", "brightness", Loss::kLost, 0, "The same image keeps no brightness."},
    {kInAll, "OdDbRasterImage", "fade", Loss::kLost, 0, "The same image keeps no fade."},
    {kInAll, "OdDbBlockTableRecord", "", Loss::kAdded, 0, "An image's frame block stays, and the next save reuses it.",
     "Block \"\\*U*\""},
    {kInAll, "*", "", Loss::kAdded, 0, "The frame and the attribute definition of an image's frame block.",
     "Block \"\\*U*\" #*"},
    {kInAll, "OdDbHatch", "linetypeId", Loss::kLost, 0, "A hatch that is not decomposed loses its linetype."},
    {kInAll, "OdDbHatch", "xdata ACAD", Loss::kLost, 0,
     "A hatch that is not decomposed loses its own extended data of \"ACAD\"."},
    {kInAll, "OdDbHatch", "loops", Loss::kLost, 0, "The same hatch keeps no weights of its spline edges."},

    // Named objects.
    {kInAll, "*", "", Loss::kLost, 0, "An object that no dictionary or list holds, which only a reference reaches.",
     "* reference"},
    {kInAll, "OdDbLayout", "", Loss::kLost, 0,
     "A layout of the layout dictionary without a block is not written, nor kept where another dictionary lists it.",
     "Dictionary *"},
    {kInAll, "OdDbDictionary*", "xdata *", Loss::kLost, 0, "A standard dictionary keeps no extended data of its own.",
     "Dictionary \"ACAD_*\""},
    {kInAll, "OdDbDictionaryWithDefault", "defaultId", Loss::kLost, 0, "A standard dictionary keeps no default.",
     "Dictionary \"ACAD_*\""},
    {kInAll, "OdDbDictionary", "", Loss::kLost, 0, "A standard dictionary keeps no extension dictionary of its own.",
     "Dictionary \"ACAD_*\" extension dictionary"},

    {kInAll, "*", "*", Loss::kUnlinked, 0, "References to groups are lost.", "Dictionary \"ACAD_GROUP\" *"},

    // Versions 9 and 11.
    {kBefore14, "OdDbBlockTableRecord", "", Loss::kLost, 0,
     "Versions 9 and 11 keep only model space and the current paper space.", "Block \"\\*Paper_Space?*\""},
    {kBefore14, "OdDbBlockTableRecord", "@(xdata *|previewIcon)", Loss::kLost, 0,
     "Versions 9 and 11 write no record of the blocks of model space and paper space.", "Block \"\\*[MP]*_Space\""},
    {kIn11, "OdDbDictionary", "", Loss::kLost, 0,
     "Versions 9 and 11 write no record of the blocks of model space and paper space.",
     "Block \"\\*[MP]*_Space\" extension dictionary"},
    {kBefore14, "OdDbLayout", "getBlockTableRecordId", Loss::kLost, 0,
     "Versions 9 and 11 keep the block of no other layout."},
    {kBefore14, "OdDbLayout", "getTabOrder", Loss::kLost, 0,
     "Versions 9 and 11 put the layout of paper space first among the sheets, alone: by that it is found again."},
    {kBefore14, "OdDbDimStyleTableRecord", "DIM*", Loss::kLost, 0,
     "Versions 9 and 11 keep only the older half of a dimension style."},

    // Version 9.
    {kIn9, "OdDbDictionary", "", Loss::kLost, 0, "Version 9 keeps no extension dictionaries.",
     "* extension dictionary"},
    {kIn9, "OdDbShape", "shapeNumber", Loss::kLost, 0, "Version 9 keeps no shape numbers."},
};

unsigned BitOf(int version)
{
    return version == 9 ? kIn9 : version == 11 ? kIn11 : kIn14;
}

bool Matches(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty()) return pattern == text; // The object itself.
    if (pattern == "*") return true;
    return fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), FNM_EXTMATCH) == 0;
}

// A pattern that begins with '!' stands for the places that the rest does not match.
bool IsIn(std::string_view where, std::string_view place)
{
    const bool isNegated = where.starts_with('!');
    if (isNegated) where.remove_prefix(1);
    return (fnmatch(std::string(where).c_str(), std::string(place).c_str(), 0) == 0) != isNegated;
}

} // namespace

std::span<const AllowedLoss> AllowedLosses()
{
    static const std::vector<AllowedLoss> table = [] {
        std::vector<AllowedLoss> rows(std::begin(kAllowedLosses), std::end(kAllowedLosses));
        for (const char* angle : kAngles)
            rows.push_back({kInAll, "*", angle, Loss::kNear, kConverted, "Stored in degrees."});
        for (const char* records : {"Viewport \"*\"", "Linetype \"*\"", "Layer \"*\"", "TextStyle \"*\"", "View \"*\"",
                                    "UCS \"*\"", "RegApp \"*\"", "DimStyle \"*\"", "Block \"*\""})
            rows.push_back({kInAll, "*", "xdata *", Loss::kUnlinked, 0,
                            "References from extended data to table records are lost.", records});
        for (const char* variable : kNotReadBack)
            rows.push_back({kInAll, "Header", variable, Loss::kLost, 0, "Written, but not read back."});
        for (const char* angle : {"VAR003", "VAR088"})
            rows.push_back({kInAll, "Header", angle, Loss::kNear, kConverted, "Stored in degrees."});
        for (const char* setting : kPlotSettings)
            rows.push_back({kInAll, "OdDbLayout", setting, Loss::kLost, 0,
                            "Every layout is written with the same plot settings."});
        return rows;
    }();
    return table;
}

const AllowedLoss* FindAllowedLoss(std::span<const int> versions, std::string_view place, std::string_view className,
                                   std::string_view property, Loss loss)
{
    unsigned bits = 0;
    for (const int version : versions) bits |= BitOf(version);
    const auto table = AllowedLosses();
    const auto found = std::ranges::find_if(table, [&](const AllowedLoss& allowed) {
        return (allowed.versions & bits) != 0 && allowed.loss == loss && Matches(allowed.className, className) &&
               Matches(allowed.property, property) && IsIn(allowed.where, place);
    });
    return found == table.end() ? nullptr : &*found;
}
