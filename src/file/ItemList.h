// Extended data in the module's own form: a list of items, and the map that keeps them by application.
#pragma once

#include <database/OdResBuf.h>

#include <map>
#include <string>
#include <variant>

struct XDataItem {
    // 8-bit text and binary chunks are both held as strings.
    using Value = std::variant<std::monostate, std::string, OdGePoint3d, double, OdInt16, OdInt32>;

    OdInt16 code = 0;
    Value value;

    const std::string& Text() const { return std::get<std::string>(value); }
    bool IsText(OdInt16 textCode, std::string_view text) const { return code == textCode && Text() == text; }
    bool operator==(const XDataItem&) const = default;
};

// For each application a 1001 item with its name, then its items.
using ItemList = OdArray<XDataItem>;

// An item of the group code with a value of the right kind, still zero. A code that extended data do not have gets
// no value.
XDataItem EmptyItem(int code);

// Goes through a list and takes the items that are expected.
class ItemCursor {
public:
    ItemCursor(ItemList::const_iterator first, ItemList::const_iterator last) : m_next(first), m_last(last) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(m_last - m_next); }
    bool IsAt(OdInt16 code) const { return m_next != m_last && m_next->code == code; }
    // Null at the end.
    const XDataItem* Take() { return m_next == m_last ? nullptr : &*m_next++; }
    // Null, without moving, when the next item has another code.
    template <class T> const T* Take(OdInt16 code) { return IsAt(code) ? &std::get<T>(Take()->value) : nullptr; }

private:
    ItemList::const_iterator m_next, m_last;
};

// By the application's name in upper case; each list begins with the name as it was given.
using XDataMap = std::map<std::string, ItemList>;

// The items of one application, whose name is compared without regard to case.
ItemList GetAppXData(const XDataMap& map, std::string_view application);
// Those of all applications, in the byte order of their names.
ItemList GetAppXData(const XDataMap& map);
// Replaces the data of every application in the list; a name with nothing behind it removes them.
// Items without a value and empty binary chunks are not kept.
void UpdateAppXData(XDataMap& map, ItemList list);
void RemoveAppXData(XDataMap& map, std::string_view application);
// Whether the map holds nothing but the application of exactly this name.
bool HasOnlyApp(const XDataMap& map, std::string_view application);
