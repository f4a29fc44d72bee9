// A record of the dimension style section with a value of its own in each field, and the values that it gives a style.
#pragma once

#include "support/FileImage.h"

#include <database/OdDbSymbolRecords.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using DimValues = std::vector<std::pair<const char*, OdDbVariable>>;

constexpr const char* kDimReals[] = {"DIMSCALE", "DIMASZ",  "DIMEXO", "DIMDLI",  "DIMEXE", "DIMRND",
                                     "DIMDLE",   "DIMTP",   "DIMTM",  "DIMTXT",  "DIMCEN", "DIMTSZ",
                                     "DIMALTF",  "DIMLFAC", "DIMTVP", "DIMTFAC", "DIMGAP"};

// With the place of each among the 17 shorts, and from 17 on among the 21 of version 12.
const std::pair<const char*, int> kDimSwitches[] = {
    {"DIMTOL", 0},   {"DIMLIM", 1},  {"DIMTIH", 2},  {"DIMTOH", 3},   {"DIMSE1", 4},  {"DIMSE2", 5},  {"DIMALT", 8},
    {"DIMTOFL", 10}, {"DIMSAH", 11}, {"DIMTIX", 12}, {"DIMSOXD", 13}, {"DIMSD1", 27}, {"DIMSD2", 28}, {"DIMUPT", 34},
};

// A record of a dimension style as its fields. Every number differs from the others, and every switch is off.
struct DimStyleRecord {
    std::string name = "Standard";
    std::array<std::string, 5> texts;     // DIMPOST, DIMAPOST and the three arrows.
    std::array<std::string, 3> lastTexts; // Two reserved ones and DIMTXSTY.
    std::array<int, 38> shorts{0,  0,  0,  0,  0,  0,  21, 22, 0, 23, 0,  0,  0,  0,  24, 25, 26,  31, 32,
                               33, 34, 35, 36, 37, 38, 39, 40, 0, 0,  41, 42, 43, 44, 45, 0,  ',', -3, 50};

    Bytes In(int version) const
    {
        Bytes record = Bytes().u32(1).u16(0);
        for (const std::string& text : texts) record.u32(!text.empty());
        for (int real = 1; real <= 17; ++real) record.f64(real);
        for (int place = 0; place < 17; ++place) record.u16(shorts[place]);
        for (const std::string& text : lastTexts) record.u32(!text.empty());
        record.zeros(version >= 14 ? 12 : 8);
        if (version >= 12) {
            record.u16(30).f64(0.5);
            for (int place = 17; place < 38; ++place) record.u16(shorts[place]);
        }
        record.text(name);
        const auto addPresent = [&](const auto& list) {
            for (const std::string& text : list) {
                if (!text.empty()) record.text(text);
            }
        };
        addPresent(texts);
        addPresent(lastTexts);
        return record;
    }
};

// What that record holds in every version,
inline DimValues CommonValues()
{
    DimValues values{{"DIMTAD", 21},
                     {"DIMZIN", 22},
                     {"DIMALTD", 23},
                     {"DIMCLRD", OdCmColor(24)},
                     {"DIMCLRE", OdCmColor(25)},
                     {"DIMCLRT", OdCmColor(26)}};
    double real = 0;
    for (const char* name : kDimReals) values.emplace_back(name, ++real);
    for (const auto& [name, place] : kDimSwitches) values.emplace_back(name, false);
    return values;
}

// and from version 12.
inline DimValues NewerValues()
{
    return {{"DIMADEC", 30},  {"DIMALTRND", 0.5}, {"DIMAZIN", 31},  {"DIMALTTD", 32}, {"DIMALTTZ", 33},
            {"DIMALTU", 34},  {"DIMALTZ", 35},    {"DIMAUNIT", 36}, {"DIMDEC", 37},   {"DIMATFIT", 38},
            {"DIMTMOVE", 39}, {"DIMJUST", 40},    {"DIMTDEC", 41},  {"DIMTOLJ", 42},  {"DIMTZIN", 43},
            {"DIMLUNIT", 44}, {"DIMFRAC", 45},    {"DIMDSEP", 44},  {"DIMLWD", -3},   {"DIMLWE", 50}};
}

// and what a file before version 12 gives a new style of a new drawing: the newer half as if stored as 0, which is
// decimal for DIMALTU, but where it follows the drawing's units.
inline DimValues DerivedValues()
{
    return {{"DIMADEC", 0},    {"DIMALTRND", 0.0}, {"DIMAZIN", 0}, {"DIMALTTD", 0}, {"DIMALTTZ", 0}, {"DIMALTU", 2},
            {"DIMALTZ", 0},    {"DIMAUNIT", 0},    {"DIMDEC", 4},  {"DIMATFIT", 0}, {"DIMTMOVE", 0}, {"DIMJUST", 0},
            {"DIMSD1", false}, {"DIMSD2", false},  {"DIMTDEC", 4}, {"DIMTOLJ", 0},  {"DIMTZIN", 0},  {"DIMLUNIT", 2},
            {"DIMFRAC", 0},    {"DIMUPT", false},  {"DIMDSEP", 0}, {"DIMLWD", 0},   {"DIMLWE", 0}};
}
