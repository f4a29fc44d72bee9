// Proxy records, and the data that objects file into them, spelled out.
#pragma once

#include "support/Bytes.h"

#include <initializer_list>
#include <utility>

namespace filed {

inline Bytes String(std::string_view text)
{
    return Bytes().u32(text.size()).raw(text);
}

inline Bytes Handle(OdUInt64 handle)
{
    return Bytes().u64(handle);
}

// A reference by name.
inline Bytes Key(std::string_view key)
{
    return Handle(~OdUInt64{0}).add(String(key));
}

// What every object begins with: its class, its owner and no reactors.
inline Bytes Object(std::string_view className, OdUInt64 owner)
{
    return String(className).u64(owner).u32(0);
}

inline Bytes Dictionary(OdUInt64 owner, std::initializer_list<std::pair<std::string_view, OdUInt64>> entries)
{
    Bytes data = Object("OdDbDictionary", owner).u32(entries.size());
    for (const auto& [name, handle] : entries) data.add(String(name)).u64(handle);
    return data;
}

inline Bytes Variable(OdUInt64 owner, std::string_view value)
{
    return Object("OdDbDictionaryVar", owner).add(String(value));
}

// An extended record that holds nothing but references.
inline Bytes Xrecord(OdUInt64 owner, std::initializer_list<Bytes> references)
{
    Bytes data = Object("OdDbXrecord", owner).u32(references.size());
    for (const Bytes& reference : references) data.u32(330).u8(7).add(reference);
    return data;
}

// A light named "Lamp" at (1, 2, 3), of intensity 4 and otherwise as a new one.
inline Bytes Light()
{
    Bytes data = String("OdDbLight").add(Key("BLOCK_RECORD:*MODEL_SPACE")).u32(0).u8(0, 1).u16(256, -1);
    return data.add(Key("LAYER:0")).add(Key("LTYPE:BYLAYER")).f64(1).add(String("Lamp")).f64(1, 2, 3, 4);
}

// What follows the header of a proxy record.
inline Bytes Body(std::string_view name, const Bytes& data, int version = 14)
{
    Bytes body = Bytes().u16(0, 0).u32(data.size(), name.size(), 1, 1, 0).add(data);
    for (int copy = 0; copy < (version <= 9 ? 9 : 1); ++copy) body.raw(name);
    return body;
}

// With the shortest header.
inline Bytes Record(OdUInt64 handle, std::string_view name, const Bytes& data, int version = 14)
{
    return Bytes().entity(100, handle).add(Body(name, data, version));
}

// The record of a non-graphical object as it is written, without a type code.
inline Bytes Listed(OdUInt64 handle, std::string_view name, const Bytes& data)
{
    return Bytes().u16(0x400).u64(handle).u16(0x100).add(Body(name, data));
}

} // namespace filed
