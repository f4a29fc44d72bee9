/*
 * Makes single items of extended data, and reads and changes the map that holds them by
 * application. Keys go through FoldCase, so they match in any case, while sorting and HasOnlyApp
 * use the name as given. That name is the first item of each list, and both call front()
 * unchecked, so no list in the map may be empty.
 */
#include "file/ItemList.h"

#include "file/Strings.h"

#include <algorithm>

XDataItem EmptyItem(int code)
{
    const auto isIn = [code](int first, int last) { return code >= first && code <= last; };
    XDataItem item{static_cast<OdInt16>(code), {}};
    if (isIn(OdResBuf::kDxfXdAsciiString, OdResBuf::kDxfXdHandle)) item.value = std::string();
    if (isIn(OdResBuf::kDxfXdXCoord, OdResBuf::kDxfXdXCoord + 3)) item.value = OdGePoint3d();
    if (isIn(OdResBuf::kDxfXdReal, OdResBuf::kDxfXdScale)) item.value = 0.0;
    if (code == OdResBuf::kDxfXdInteger16) item.value = OdInt16{0};
    if (code == OdResBuf::kDxfXdInteger32) item.value = OdInt32{0};
    return item;
}

ItemList GetAppXData(const XDataMap& map, std::string_view application)
{
    const auto entry = map.find(FoldCase(application));
    return entry == map.end() ? ItemList() : entry->second;
}

ItemList GetAppXData(const XDataMap& map)
{
    OdArray<const ItemList*> applications;
    for (const auto& [key, items] : map) applications.push_back(&items);
    // The map's own order is that of the folded keys and can differ: "B" comes before "a" here,
    // but after it there.
    std::sort(applications.begin(), applications.end(),
              [](const ItemList* left, const ItemList* right) { return left->front().Text() < right->front().Text(); });
    ItemList all;
    for (const ItemList* items : applications) all.insert(all.end(), items->begin(), items->end());
    return all;
}

void UpdateAppXData(XDataMap& map, ItemList list)
{
    const auto isName = [](const XDataItem& item) { return item.code == OdResBuf::kDxfRegAppName; };
    // A binary chunk of no bytes is a value: a file holds it as its code and the length 0.
    const auto isVoid = [](const XDataItem& item) { return std::holds_alternative<std::monostate>(item.value); };
    // Each round takes one name and what follows up to the next name. Items ahead of the first
    // name are ignored, and a later group of the same application replaces an earlier one.
    for (auto first = std::find_if(list.begin(), list.end(), isName); first != list.end();) {
        const auto last = std::find_if(first + 1, list.end(), isName);
        if (last == first + 1) {
            RemoveAppXData(map, first->Text());
        } else {
            ItemList& items = map[FoldCase(first->Text())];
            items.assign(std::make_move_iterator(first), std::make_move_iterator(last));
            // The name item holds a text and so stays, even when all others go.
            std::erase_if(items, isVoid);
        }
        first = last;
    }
}

void RemoveAppXData(XDataMap& map, std::string_view application)
{
    map.erase(FoldCase(application));
}

bool HasOnlyApp(const XDataMap& map, std::string_view application)
{
    return map.size() == 1 && map.begin()->second.front().Text() == application;
}
