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
// first gives the array elements of its own. An array that has handed out a reference or an iterator through which its
// elements can be changed shares them no more: its copies take elements of their own, so that a change through what
// it handed out reaches no other array.
template <class T> class OdSharedArray {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    OdSharedArray() = default;
    OdSharedArray(std::initializer_list<T> items) : m_items(std::make_shared<Items>(Items{items})) {}
    OdSharedArray(const OdSharedArray& other) : m_items(other.shared()) {}
    OdSharedArray(OdSharedArray&& other) noexcept = default;
    OdSharedArray& operator=(const OdSharedArray& other)
    {
        if (this != &other) m_items = other.shared();
        return *this;
    }
    OdSharedArray& operator=(OdSharedArray&& other) noexcept = default;
    ~OdSharedArray() = default;

    std::size_t size() const { return m_items ? m_items->values.size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return values().begin(); }
    const_iterator end() const { return values().end(); }
    const T& operator[](std::size_t index) const { return values()[index]; }
    const T& at(std::size_t index) const { return values().at(index); }

    iterator begin() { return handOut().begin(); }
    iterator end() { return handOut().end(); }
    T& operator[](std::size_t index) { return handOut()[index]; }
    void push_back(T item) { own().values.push_back(std::move(item)); }
    void resize(std::size_t size) { own().values.resize(size); }
    void clear() { m_items.reset(); }

    bool operator==(const OdSharedArray& other) const { return values() == other.values(); }

private:
    // The mark is kept with the elements, so that a loop of a hatch is no larger for it.
    struct Items {
        std::vector<T> values;
        bool isHandedOut = false;
    };

    const std::vector<T>& values() const
    {
        static const std::vector<T> kNone;
        return m_items ? m_items->values : kNone;
    }
    Items& own()
    {
        if (!m_items) {
            m_items = std::make_shared<Items>();
        } else if (m_items.use_count() > 1) {
            m_items = std::make_shared<Items>(Items{m_items->values});
        }
        return *m_items;
    }
    std::vector<T>& handOut()
    {
        Items& items = own();
        items.isHandedOut = true;
        return items.values;
    }
    // What a copy of this array starts with.
    std::shared_ptr<Items> shared() const
    {
        return m_items && m_items->isHandedOut ? std::make_shared<Items>(Items{m_items->values}) : m_items;
    }

    std::shared_ptr<Items> m_items;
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
