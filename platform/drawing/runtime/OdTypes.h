// The library's integers, arrays and allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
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

// An array whose copies share their elements until one of them is changed: a change through any non-const member
// first gives the array elements of its own.
template <class T> class OdSharedArray {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    OdSharedArray() = default;
    OdSharedArray(std::initializer_list<T> items) : m_items(std::make_shared<std::vector<T>>(items)) {}

    std::size_t size() const { return m_items ? m_items->size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    const T& operator[](std::size_t index) const { return items()[index]; }
    const T& at(std::size_t index) const { return items().at(index); }

    iterator begin() { return own().begin(); }
    iterator end() { return own().end(); }
    T& operator[](std::size_t index) { return own()[index]; }
    void push_back(T item) { own().push_back(std::move(item)); }
    void resize(std::size_t size) { own().resize(size); }
    void clear() { m_items.reset(); }

    bool operator==(const OdSharedArray& other) const { return items() == other.items(); }

private:
    const std::vector<T>& items() const
    {
        static const std::vector<T> kNone;
        return m_items ? *m_items : kNone;
    }
    std::vector<T>& own()
    {
        if (!m_items) {
            m_items = std::make_shared<std::vector<T>>();
        } else if (m_items.use_count() > 1) {
            m_items = std::make_shared<std::vector<T>>(*m_items);
        }
        return *m_items;
    }

    std::shared_ptr<std::vector<T>> m_items;
};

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
