// The parts of a file that tests of several areas spell out, and ways to look into a written one.
#pragma once

#include "support/FileImage.h"

#include <database/OdDbLayout.h>

// A text in a field of fixed size.
inline Bytes Padded(std::string_view text, std::size_t size)
{
    return Bytes(text).zeros(size - text.size());
}

// The index of a layer or a linetype.
inline Bytes Index(int index, int version)
{
    return version >= 14 ? Bytes().u32(index) : Bytes().u16(index);
}

inline Bytes LineBody()
{
    return Bytes().f64(1, 2, 3, 4, 5, 6);
}

inline Bytes Line(OdUInt64 handle)
{
    return Bytes().entity(2, handle).add(LineBody());
}

inline Bytes EmptyBlock(std::string_view name)
{
    return Bytes().u32(0x20).text(name);
}

// The entities come with their count.
inline Bytes Block(std::string_view name, const Bytes& entities)
{
    return Bytes().u32(0x120).text(name).add(entities);
}

// A layout's record with the frame that SetFrame spells out. Versions from 12 name the layout's block.
inline Bytes LayoutBytes(int version, const std::string& name, const std::string& block, int flags = 2,
                         bool extra = false, int tabOrder = 7)
{
    const std::size_t field = version < 10 ? 256 : 255;
    Bytes record = Padded(name, field).u16(flags, tabOrder);
    if (version < 12) record.u32(extra);
    record.f64(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13).zeros(84 + field);
    return version >= 12 ? record.text(block) : record.raw(std::string(extra ? 1422 : 0, '\xEE'));
}

// The frame that LayoutBytes spells out, and the tab order.
inline void SetFrame(OdDbLayout& layout, OdInt16 tabOrder = 7)
{
    layout.setTabOrder(tabOrder);
    layout.setLIMMIN({1, 2});
    layout.setLIMMAX({3, 4});
    layout.setINSBASE({5, 6, 7});
    layout.setEXTMIN({8, 9, 10});
    layout.setEXTMAX({11, 12, 13});
}

// The record of a block that belongs to a layout.
inline Bytes LayoutBlockBytes(const std::string& name, const std::string& layout)
{
    return Bytes().u32(0x230).u16(1).text(name).text(layout);
}

// What stands before the count of the groups.
inline Bytes GroupTag()
{
    return Padded("GroupDic", 15);
}

// The first bytes behind the count of the entity section.
inline Bytes FirstRecords(const Bytes& file, std::size_t size)
{
    return FileImage::Of(file).entities.slice(4, size);
}

inline OdUInt64 SeedOf(const FileImage& file)
{
    return file.variables.at<OdUInt64>(HandleSeedOffset(file.variables));
}

inline void SetSeed(FileImage& file, OdUInt64 seed)
{
    file.variables.patch(HandleSeedOffset(file.variables), Bytes().u64(seed));
}

// Overwrites every occurrence.
inline Bytes& Replace(Bytes& file, const Bytes& from, const Bytes& to)
{
    for (std::size_t at = 0; (at = file.str().find(from.str(), at)) != std::string::npos; at += to.size())
        file.patch(at, to);
    return file;
}
