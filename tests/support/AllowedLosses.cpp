#include "support/AllowedLosses.h"

#include <algorithm>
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
                                   "textRotation",       "twistAngle",  "viewTwist",      "dashes"};
constexpr double kConverted = 1e-12;

const AllowedLoss kAllowedLosses[] = {
    // What the drawing library keeps for itself.
    {kInAll, "*", "isGraphicsModified", Loss::kLost, 0, "A flag of the library's display, not of the drawing."},
    {kInAll, "OdDbBlockTable", "next*Number", Loss::kLost, 0, "The library's counters for names that it makes up."},
    {kInAll, "*", "reactors", Loss::kLost, 0, "An entry of the named objects has its dictionary among its reactors.",
     "Dictionary *"},

    // Tables.
    {kInAll, "OdDbLayerTableRecord", "plotStyleNameId", Loss::kLost, 0,
     "Layer \"0\" takes the plot style \"Normal\" on reading.", "Layer \"0\""},
    {kInAll, "OdDbLinetypeTableRecord", "patternLength", Loss::kLost, 0,
     "The file holds the sum of the dashes' lengths."},
    {kIn9, "OdDbLinetypeTableRecord", "dashes", Loss::kLost, 0, "Version 9 keeps only the lengths of 11 dashes."},
    {kInAll, "OdDbDimStyleTableRecord", "DIMDSEP", Loss::kLost, 0, "A decimal separator of 0 is written as \".\"."},
    {kInAll, "OdDbViewportTableRecord", "isUcsSavedWithViewport", Loss::kLost, 0,
     "The setting is always off after reading."},
    {kInAll, "*", "order", Loss::kLost, 0, "A record of an external reference is made after the reference's block.",
     "* \"*|*\""},
    {kBefore14, "OdDbDimStyleTableRecord", "DIM*", Loss::kLost, 0,
     "Versions 9 and 11 keep only the older half of a dimension style."},

    // Entities.
    {kInAll, "OdDbCircle", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbArc", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbTrace", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbSolid", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "*", "position", Loss::kNear, kConverted, "A text's is stored in the object coordinates of its normal."},
    {kInAll, "*", "alignmentPoint", Loss::kNear, kConverted,
     "A text's is stored in the object coordinates of its normal."},
    {kInAll, "*", "alignmentPoint", Loss::kLost, 0,
     "A text aligned at its left takes its position as its alignment point."},
    {kInAll, "OdDbEllipse", "", Loss::kReplaced, 0, "An ellipse becomes a polyline."},
    {kInAll, "OdDbSpline", "", Loss::kReplaced, 0, "A spline becomes a polyline."},
    {kIn9, "OdDbShape", "shapeNumber", Loss::kLost, 0, "Version 9 keeps no shape numbers."},
    {kInAll, "OdDbFcf", "dimtxsty", Loss::kLost, 0, "A tolerance's text style is its dimension style's."},
    {kInAll, "OdDbViewport", "isGridAdaptive", Loss::kLost, 0, "A viewport's grid is adaptive after reading."},
    {kInAll, "OdDbViewport", "isUcsIconAtOrigin", Loss::kLost, 0,
     "A viewport's UCS icon is at the origin after reading."},
    {kInAll, "OdDbOle2Frame", "getUserType", Loss::kLost, 0, "An OLE frame's user type is written, not read."},
    {kInAll, "OdDbRasterImage", "imageSize", Loss::kLost, 0,
     "A flat image in model space travels as a block reference, which has no size in pixels."},
    {kInAll, "OdDbRasterImage", "pixel?", Loss::kLost, 0,
     "The same image: without pixels, its vectors span the whole image."},
    {kInAll, "OdDbRasterImage", "displayOptions", Loss::kLost, 0, "The same image: it is shown, with its frame."},
    {kInAll, "OdDbBlockTableRecord", "", Loss::kAdded, 0, "An image's frame block stays.", "Block \"\\*U*\""},
    {kInAll, "*", "", Loss::kAdded, 0, "An image's frame block stays.", "Block \"\\*U*\" #*"},

    {kInAll, "OdDbPolyFaceMeshVertex", "l*Id", Loss::kLost, 0,
     "The parts of a polyface mesh take its layer and linetype."},
    {kInAll, "OdDbFaceRecord", "l*Id", Loss::kLost, 0, "The parts of a polyface mesh take its layer and linetype."},
    {kInAll, "OdDbHatch", "linetypeId", Loss::kLost, 0, "A hatch too large to be decomposed loses its linetype."},
    {kInAll, "OdDbHatch", "xdata ACAD", Loss::kLost, 0,
     "A hatch too large to be decomposed loses its own extended data of \"ACAD\"."},
    {kInAll, "OdDbArcAlignedText", "font", Loss::kLost, 0, "An arc-aligned text keeps no bold and italic."},
    {kInAll, "OdDbArcAlignedText", "arcId", Loss::kLost, 0, "An arc-aligned text keeps no arc."},

    {kInAll, "OdDbRegAppTableRecord", "", Loss::kAdded, 0,
     "An application that names extended data is registered: also those of the older forms of images and hatches."},

    // Layouts.
    {kBefore14, "OdDbBlockTableRecord", "", Loss::kLost, 0,
     "Versions 9 and 11 keep only model space and the current paper space.", "Block \"\\*Paper_Space?*\""},
    {kBefore14, "OdDbLayout", "getBlockTableRecordId", Loss::kLost, 0,
     "Versions 9 and 11 keep the block of no other layout."},
    {kInAll, "OdDbLayout", "", Loss::kLost, 0,
     "A layout without a block is not written: one that versions 9 and 11 brought back so.",
     "Dictionary \"ACAD_LAYOUT\" *"},
    {kInAll, "OdDbLayout", "", Loss::kLost, 0,
     "Layouts have a section of their own, which holds only those of the layout dictionary.", "Dictionary *"},
    {kInAll, "OdDbMlineStyle", "", Loss::kLost, 0,
     "Multiline styles have a section of their own, which holds only those of their dictionary.", "Dictionary *"},
    {kBefore14, "OdDbLayout", "getTabOrder", Loss::kLost, 0,
     "Versions 9 and 11 put the layout of paper space first among the sheets: by that it is found again."},

    // Objects.
    {kIn9, "OdDbDictionary", "", Loss::kLost, 0, "Version 9 keeps no extension dictionaries.",
     "* extension dictionary"},
};

unsigned BitOf(int version)
{
    return version == 9 ? kIn9 : version == 11 ? kIn11 : kIn14;
}

bool Matches(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty()) return pattern == text; // The object itself.
    if (pattern == "*") return true;
    return fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), 0) == 0;
}

} // namespace

std::span<const AllowedLoss> AllowedLosses()
{
    static const std::vector<AllowedLoss> table = [] {
        std::vector<AllowedLoss> rows(std::begin(kAllowedLosses), std::end(kAllowedLosses));
        for (const char* angle : kAngles)
            rows.push_back({kInAll, "*", angle, Loss::kNear, kConverted, "Stored in degrees."});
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
               Matches(allowed.property, property) && fnmatch(allowed.where, std::string(place).c_str(), 0) == 0;
    });
    return found == table.end() ? nullptr : &*found;
}
