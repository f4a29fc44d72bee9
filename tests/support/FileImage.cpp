/*
 * Cuts a file into its sections and puts sections together into a file again, both by one table
 * that gives their order and the header slot that holds the offset of each. An offset points just
 * past the section's marker, and is worked out anew when a file is assembled.
 */
#include "support/FileImage.h"

namespace {

constexpr std::size_t kHeaderSize = 88;
constexpr std::size_t kMarkerSize = 9;

struct SectionPlace {
    Bytes FileImage::*section;
    std::size_t slot;
    const char* marker;
};

// In the order of the file, which both directions rely on. No section uses slot 68, so Assemble
// leaves it at 0xFFFFFFFF.
constexpr SectionPlace kPlaces[] = {
    {&FileImage::variables, 40, "#ZV_VariA"},  {&FileImage::viewports, 44, "#ZV_VporT"},
    {&FileImage::linetypes, 48, "#ZV_LtypE"},  {&FileImage::layers, 52, "#ZV_LayeR"},
    {&FileImage::textStyles, 56, "#ZV_StylE"}, {&FileImage::views, 60, "#ZV_VievT"},
    {&FileImage::ucss, 64, "#ZV_Ucs_T"},       {&FileImage::regApps, 72, "#ZV_AppiD"},
    {&FileImage::dimStyles, 76, "#ZV_DimsT"},  {&FileImage::blocks, 80, "#ZV_BlocK"},
    {&FileImage::entities, 84, "#ZV_EntI#"},
};

} // namespace

Bytes Counted(std::initializer_list<Bytes> records)
{
    Bytes bytes = Bytes().u32(records.size());
    for (const Bytes& record : records) bytes.add(record);
    return bytes;
}

FileImage FileImage::Of(const Bytes& file)
{
    FileImage image{.version = file.at<OdUInt8>(1)};
    // These have no slot of their own: in a file that is cut up they stay at the end of the
    // dimension styles and of the entities, and Assemble would add any defaults kept here once
    // more.
    image.mlineStyles = image.listsAfterMLineStyles = image.layouts = image.listsAfterLayouts = image.groups = {};
    Bytes* open = &image.information;
    std::size_t start = kHeaderSize;
    for (const SectionPlace& place : kPlaces) {
        const auto offset = file.at<OdUInt32>(place.slot);
        *open = file.slice(start, offset - kMarkerSize - start);
        open = &(image.*place.section);
        start = offset;
    }
    *open = file.slice(start);
    return image;
}

Bytes FileImage::StandardTextStyle(int version)
{
    return Counted({Bytes().u32(1).u16(0).f64(0, 1, 0).u16(0).f64(0.2).zeros(version >= 9 ? 16 : 12).text("Standard")});
}

Bytes FileImage::Assemble() const
{
    Bytes file = Bytes().u8(0, version).zeros(38).raw(std::string(48, '\xFF')).add(information);
    for (const SectionPlace& place : kPlaces) {
        if (place.section == &FileImage::blocks && version >= 7)
            file.add(mlineStyles).add(listsAfterMLineStyles).add(layouts).add(listsAfterLayouts);
        if (version >= 6) file.raw(place.marker);
        // With no information the first marker starts at 88 and the variables at 88 + 9 = 97;
        // before version 6, without markers, at 88.
        file.patch(place.slot, Bytes().u32(file.size()));
        file.add(this->*place.section);
    }
    if (version >= 3) file.add(groups);
    return file;
}

// It ends the first block, right before the stamp of the second.
std::size_t HandleSeedOffset(const Bytes& variables)
{
    return variables.str().find(Bytes().f64(2450501.5281).str()) - sizeof(OdUInt64);
}

void PointOffsetsAtMarkers(Bytes& file)
{
    for (const SectionPlace& place : kPlaces) {
        const std::size_t found = file.str().find(place.marker, kHeaderSize);
        // A marker that is not found leaves its slot as it was.
        if (found != std::string::npos) file.patch(place.slot, Bytes().u32(found + kMarkerSize));
    }
}
