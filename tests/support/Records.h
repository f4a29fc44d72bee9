// The parts of a file that tests of several areas spell out, and ways to look into a written one.
#pragma once

#include "support/FileImage.h"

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
