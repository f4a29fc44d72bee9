// The header that opens every file, the sections that it points to, and the limits of the format.
#pragma once

#include <geometry/OdGe.h>

#include <array>
#include <bit>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "Values go to the file as they lie in memory.");

// In the order of their offsets in the header.
enum class Section {
    kVariables,
    kViewports,
    kLinetypes,
    kLayers,
    kTextStyles,
    kViews,
    kUcss,
    kUnused,
    kRegApps,
    kDimStyles,
    kBlocks,
    kEntities,
};

constexpr int kSectionCount = 12;
constexpr OdUInt32 kAbsentSection = 0xFFFFFFFF;
constexpr int kMarkerSize = 9;

constexpr std::string_view MarkerOf(Section section)
{
    constexpr std::array<std::string_view, kSectionCount> kMarkers{
        "#ZV_VariA", "#ZV_VporT", "#ZV_LtypE", "#ZV_LayeR", "#ZV_StylE", "#ZV_VievT",
        "#ZV_Ucs_T", "",          "#ZV_AppiD", "#ZV_DimsT", "#ZV_BlocK", "#ZV_EntI#",
    };
    return kMarkers[static_cast<std::size_t>(section)];
}

struct YdfFileHeader {
    OdUInt8 zero = 0;
    OdInt8 version = 0;
    std::array<char, 14> productTag{};
    OdGePoint3d insertionBase;
    // Each points just past its section's marker.
    std::array<OdUInt32, kSectionCount> offsets{};

    OdUInt32& OffsetOf(Section section) { return offsets[static_cast<std::size_t>(section)]; }
};
static_assert(sizeof(YdfFileHeader) == 88);

// The versions in which the layout of the file as a whole changed.
constexpr int kFirstVersionWithGroups = 3;
constexpr int kFirstVersionWithMarkers = 6;
constexpr int kFirstVersionWithLayouts = 7;
constexpr int kFirstVersionWithLayoutBlocks = 12;
constexpr int kFirstVersionWithWideIndexes = 14;
constexpr int kNewestVersion = 14;

constexpr OdUInt32 kMaxRecordCount = 0x7FFF;
constexpr std::size_t kMaxNameSize = 255;
constexpr std::size_t kMaxTextSize = 0xFFFF;
// Of a text in extended data, which readers keep no more of.
constexpr std::size_t kMaxXDataTextSize = 255;
