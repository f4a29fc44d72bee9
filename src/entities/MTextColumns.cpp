#include "entities/MTextColumns.h"

#include "entities/DbEntity.h"

#include <entities/OdDbText.h>

#include <optional>

namespace {

constexpr OdInt16 kInteger = OdResBuf::kDxfXdInteger16;
constexpr OdInt16 kReal = OdResBuf::kDxfXdReal;
constexpr const char* kApplication = "ACAD";

struct Run {
    const char* begin;
    const char* end;
};
constexpr Run kColumnRun{"ACAD_MTEXT_COLUMN_INFO_BEGIN", "ACAD_MTEXT_COLUMN_INFO_END"};
constexpr Run kHeightRun{"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN", "ACAD_MTEXT_DEFINED_HEIGHT_END"};

// Each value follows an integer item with its key.
enum Key : OdInt16 {
    kDefinedHeight = 46,
    kWidth = 48,
    kGutter = 49,
    kHeights = 50,
    kType = 75,
    kCount = 76,
    kFlowReversed = 78,
    kAutoHeight = 79,
};

bool HasColumnHeights(const OdDbMText& text)
{
    return text.getColumnType() == OdDbMText::kDynamicColumns && !text.getColumnAutoHeight();
}

void AddMark(ItemList& items, const char* mark)
{
    items.push_back({OdResBuf::kDxfXdAsciiString, mark});
}

template <class Value> void AddPair(ItemList& items, Key key, Value value)
{
    items.push_back({kInteger, OdInt16{key}});
    if constexpr (std::is_same_v<Value, double>)
        items.push_back({kReal, value});
    else
        items.push_back({kInteger, OdInt16{value}});
}

void AddColumns(ItemList& items, const OdDbMText& text)
{
    AddMark(items, kColumnRun.begin);
    AddPair(items, kType, text.getColumnType());
    if (text.getColumnType() == OdDbMText::kDynamicColumns) AddPair(items, kAutoHeight, text.getColumnAutoHeight());
    AddPair(items, kCount, text.getColumnCount());
    AddPair(items, kFlowReversed, text.getColumnFlowReversed());
    AddPair(items, kWidth, text.getColumnWidth());
    AddPair(items, kGutter, text.getColumnGutterWidth());
    if (HasColumnHeights(text) && text.getColumnCount() != 0) {
        AddPair(items, kHeights, text.getColumnCount());
        for (int column = 0; column < text.getColumnCount(); ++column)
            items.push_back({kReal, text.getColumnHeight(column)});
    }
    AddMark(items, kColumnRun.end);
}

// Removes the first run from the list and gives what stood between its marks; nothing when there is none. Without its
// end mark it goes to the list's end.
std::optional<ItemList> TakeRun(ItemList& items, const Run& run)
{
    const auto first = CVdDbEntity::findXDataString(items, run.begin);
    if (first == items.end()) return std::nullopt;
    const auto isEnd = [&](const XDataItem& item) { return item.IsText(OdResBuf::kDxfXdAsciiString, run.end); };
    const auto last = std::find_if(first, items.cend(), isEnd);
    ItemList contents(first + 1, last);
    items.erase(first, last == items.end() ? last : last + 1);
    return contents;
}

// Removes every run, and gives what the first held. Readers apply the first run they find: one left over would stand
// ahead of the text's own.
ItemList TakeRuns(ItemList& items, const Run& run)
{
    std::optional<ItemList> first = TakeRun(items, run);
    if (first) {
        while (TakeRun(items, run)) {
        }
    }
    return std::move(first).value_or(ItemList());
}

// Goes on to the pair with the key. Null, with the cursor at the end, when there is none.
template <class Value> const Value* FindPair(ItemCursor& cursor, Key key)
{
    while (const XDataItem* item = cursor.Take()) {
        if (item->code != kInteger) continue;
        const XDataItem* value = cursor.Take();
        if (value && std::get<OdInt16>(item->value) == key) return std::get_if<Value>(&value->value);
    }
    return nullptr;
}

void ApplyColumns(const ItemList& items, OdDbMText& text)
{
    ItemCursor cursor(items.begin(), items.end());
    if (const auto* type = FindPair<OdInt16>(cursor, kType)) text.setColumnType(*type);
    if (text.getColumnType() == OdDbMText::kDynamicColumns) {
        if (const auto* automatic = FindPair<OdInt16>(cursor, kAutoHeight)) text.setColumnAutoHeight(*automatic != 0);
    }
    if (const auto* count = FindPair<OdInt16>(cursor, kCount)) text.setColumnCount(*count);
    if (const auto* reversed = FindPair<OdInt16>(cursor, kFlowReversed)) text.setColumnFlowReversed(*reversed != 0);
    if (const auto* width = FindPair<double>(cursor, kWidth)) text.setColumnWidth(*width);
    if (const auto* gutter = FindPair<double>(cursor, kGutter)) text.setColumnGutterWidth(*gutter);
    if (!HasColumnHeights(text)) return;
    // Each column gets a height and no other does, as the writer gives them back: 0 where the file has none.
    const auto* heights = FindPair<OdInt16>(cursor, kHeights);
    for (int column = 0; column < text.getColumnCount(); ++column) {
        const bool isStored = heights && column < *heights && cursor.IsAt(kReal);
        text.setColumnHeight(column, isStored ? *cursor.Take<double>(kReal) : 0);
    }
}

} // namespace

void AddColumnItems(const OdDbMText& text, XDataMap& xdata)
{
    constexpr double kLeastHeight = 1e-10;
    const bool hasColumns = text.getColumnType() != OdDbMText::kNoColumns;
    const bool hasHeight = std::abs(text.height()) > kLeastHeight;
    ItemList items = GetAppXData(xdata, kApplication);
    // The text's own values count, not those that may have stayed in its extended data: readers would apply them.
    const std::size_t count = items.size();
    TakeRuns(items, kColumnRun);
    TakeRuns(items, kHeightRun);
    if (!hasColumns && !hasHeight) {
        if (items.size() != count) UpdateAppXData(xdata, std::move(items));
        return;
    }

    if (items.empty()) items.emplace_back();
    items.front() = {OdResBuf::kDxfRegAppName, kApplication}; // Readers know only this spelling.
    if (hasColumns) AddColumns(items, text);
    if (hasHeight) {
        AddMark(items, kHeightRun.begin);
        AddPair(items, kDefinedHeight, text.height());
        AddMark(items, kHeightRun.end);
    }
    UpdateAppXData(xdata, std::move(items));
}

void TakeColumnItems(XDataMap& xdata, OdDbMText& text)
{
    ItemList items = GetAppXData(xdata, kApplication);
    if (items.empty() || items.front().Text() != kApplication) return;
    const ItemList height = TakeRuns(items, kHeightRun);
    ItemCursor cursor(height.begin(), height.end());
    if (cursor.Take<OdInt16>(kInteger) && cursor.IsAt(kReal)) text.setHeight(*cursor.Take<double>(kReal));
    ApplyColumns(TakeRuns(items, kColumnRun), text);
    UpdateAppXData(xdata, std::move(items));
}
