// Bytes spelled out from the format, without the module's help.
#pragma once

#include <runtime/OdTypes.h>

#include <cstring>
#include <ostream>
#include <string>

// Builds a byte string field by field and gives access to its parts by offset. Every appender ends
// in raw, which returns the object itself, so a whole record can be one chain of calls. slice, at
// and patch throw std::out_of_range where the offset lies beyond the end.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(std::string_view data) : m_data(data) {}

    // Each appends its values, little-endian. Negative ones wrap around.
    template <class... T> Bytes& u8(T... values) { return (Put(static_cast<OdUInt8>(values)), ...); }
    // The fold appends from left to right: u16(1, -3) adds 01 00 FD FF.
    template <class... T> Bytes& u16(T... values) { return (Put(static_cast<OdUInt16>(values)), ...); }
    template <class... T> Bytes& u32(T... values) { return (Put(static_cast<OdUInt32>(values)), ...); }
    template <class... T> Bytes& u64(T... values) { return (Put(static_cast<OdUInt64>(values)), ...); }
    template <class... T> Bytes& f64(T... values) { return (Put(static_cast<double>(values)), ...); }
    Bytes& zeros(std::size_t count) { return raw(std::string(count, '\0')); }
    Bytes& raw(std::string_view data)
    {
        m_data += data;
        return *this;
    }
    Bytes& add(const Bytes& more) { return raw(more.m_data); }
    // A record string: 16 bits of length, then the text.
    Bytes& text(std::string_view text) { return u16(text.size()).raw(text); }
    // The type code and the shortest header of an entity.
    Bytes& entity(int type, OdUInt64 handle) { return u16(type, 0).u64(handle); }

    const std::string& str() const { return m_data; }
    std::size_t size() const { return m_data.size(); }
    Bytes slice(std::size_t offset, std::size_t count = std::string::npos) const
    {
        return Bytes(m_data.substr(offset, count));
    }
    bool contains(const Bytes& part) const { return m_data.find(part.m_data) != std::string::npos; }
    template <class T> T at(std::size_t offset) const
    {
        // Zeroed first, because copy stops at the end of the data: bytes that are not there read
        // as 0.
        T value{};
        m_data.copy(reinterpret_cast<char*>(&value), sizeof value, offset);
        return value;
    }
    // Overwrites.
    Bytes& patch(std::size_t offset, const Bytes& part)
    {
        // Near the end the data grows: four bytes put at offset 2 of four make six.
        m_data.replace(offset, part.size(), part.m_data);
        return *this;
    }

    bool operator==(const Bytes&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Bytes& bytes)
    {
        // Unsigned, since a negative char would give a negative index.
        for (const unsigned char byte : bytes.m_data)
            out << "0123456789ABCDEF"[byte >> 4] << "0123456789ABCDEF"[byte & 15] << ' ';
        return out;
    }

private:
    // Copies the value as memory holds it, so T alone sets the width and the machine the byte
    // order.
    template <class T> Bytes& Put(T value) { return raw({reinterpret_cast<const char*>(&value), sizeof value}); }

    std::string m_data;
};
