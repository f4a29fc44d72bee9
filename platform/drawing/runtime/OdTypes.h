// The library's integers, arrays and allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using OdInt8 = std::int8_t;
using OdUInt8 = std::uint8_t;
using OdInt16 = std::int16_t;
using OdUInt16 = std::uint16_t;
using OdInt32 = std::int32_t;
using OdUInt32 = std::uint32_t;
using OdInt64 = std::int64_t;
using OdUInt64 = std::uint64_t;

template <class T> using OdArray = std::vector<T>;
using OdBinaryData = OdArray<OdUInt8>;

// Null when there is no memory.
inline void* odrxAlloc(std::size_t size)
{
    return std::malloc(size);
}

inline void* odrxRealloc(void* memory, std::size_t size)
{
    return std::realloc(memory, size);
}

inline void odrxFree(void* memory)
{
    std::free(memory);
}

// Lets a std::unique_ptr own memory of the library's allocator.
struct OdrxDeleter {
    void operator()(void* memory) const { odrxFree(memory); }
};
