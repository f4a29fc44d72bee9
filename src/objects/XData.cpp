// Extended data between the file, the module's item lists and the drawing library's chains.
#include "entities/BlockTable.h"
#include "objects/DictionaryTable.h"
#include "tables/RegAppTable.h"

namespace {

// Sixteen hexadecimal digits spell a whole 64-bit handle; a longer text is cut to that length on
// writing.
constexpr std::size_t kMaxHandleTextSize = 16;

// One body serves both directions, which keeps the two layouts alike. The code travels first
// because, on reading, it alone tells which type the value has and so how to take it from the
// file.
template <class Io> void Transfer(Io io, XDataItem& item)
{
    io(item.code);
    if constexpr (Io::kReading) {
        // Codes -5 to -1 may stand without a value. Any other code for which EmptyItem has no type
        // ends the read, since the size of what follows it is unknown and the next item could not
        // be found.
        const bool hasNoValue = item.code >= -5 && item.code <= -1;
        item = EmptyItem(item.code);
        if (std::holds_alternative<std::monostate>(item.value) && !hasNoValue) throw CVdDamagedFile();
    }
    const auto transferValue = [&]<class Value>(Value& value) {
        if constexpr (std::is_same_v<Value, std::string>) {
            if (item.code != OdResBuf::kDxfXdBinaryChunk) return io.Text(value);
            // A binary chunk shares the string alternative with the texts, but travels as a 16-bit
            // count and then its bytes.
            io.Array(value, io.template Count<OdUInt16>(value.size()));
        } else if constexpr (!std::is_same_v<Value, std::monostate>) {
            io(value);
        }
    };
    std::visit(transferValue, item.value);
}

// Follows the overrides of a dimension style: "ACAD", "DSTYLE", "{", then pairs of a variable's code and its value.
// Where the value is an arrow block, it travels as the block's name and not as a handle.
class DimStyleOverrides {
public:
    void Follow(const XDataItem& item)
    {
        // Only the item right after the variable's code is its block.
        m_expectsBlock = false;
        if (item.code == OdResBuf::kDxfRegAppName) m_isAcad = item.Text() == "ACAD";
        if (!m_isAcad) return;
        if (item.IsText(OdResBuf::kDxfXdAsciiString, "DSTYLE")) m_hasBegun = true;
        if (!m_hasBegun) return;
        if (item.code == OdResBuf::kDxfXdControlString) m_depth += item.Text() == "{" ? 1 : -1;
        // After 1070 with 343 the next item is an arrow block. A plain value of 5 to 8, as in 1070
        // 271, 1070 5, raises the flag too, but the item behind it is another code or the closing
        // brace, and Follow lowers the flag again.
        if (item.code == OdResBuf::kDxfXdInteger16 && m_depth >= 1) {
            const OdInt16 variable = std::get<OdInt16>(item.value);
            m_expectsBlock = (variable >= 341 && variable <= 344) || (variable >= 5 && variable <= 8);
        }
    }

    // Each is true once, for the item that stands for the block.
    bool TakeBlockHandle() { return std::exchange(m_expectsBlock, false); }
    bool TakeBlockName(const XDataItem& item)
    {
        // The flag is taken last, so an item that cannot be a block's name leaves it as it is, for
        // Follow to lower.
        return m_isAcad && item.code == OdResBuf::kDxfXdAsciiString && item.Text() != "DSTYLE" && TakeBlockHandle();
    }

private:
    bool m_isAcad = false;
    bool m_hasBegun = false;
    bool m_expectsBlock = false;
    int m_depth = 0;
};

// EmptyItem picks the alternative from the code and the visitor fills just that one; an item
// without a value matches no branch and stays empty.
XDataItem ToItem(const OdResBuf& buffer)
{
    XDataItem item = EmptyItem(buffer.restype());
    const auto fill = [&]<class Value>(Value& value) {
        if constexpr (std::is_same_v<Value, std::string>) {
            if (item.code == OdResBuf::kDxfXdBinaryChunk)
                value.assign(buffer.getBinaryChunk().begin(), buffer.getBinaryChunk().end());
            else
                value = ToString(buffer.getString());
        }
        if constexpr (std::is_same_v<Value, OdGePoint3d>) value = buffer.getPoint3d();
        if constexpr (std::is_same_v<Value, double>) value = buffer.getDouble();
        if constexpr (std::is_integral_v<Value>) value = static_cast<Value>(buffer.getInt32());
    };
    std::visit(fill, item.value);
    return item;
}

OdTypedValue ToTypedValue(const XDataItem& item)
{
    const auto convert = [&]<class Value>(const Value& value) -> OdTypedValue::Value {
        if constexpr (std::is_same_v<Value, std::string>) {
            if (item.code == OdResBuf::kDxfXdBinaryChunk) return OdBinaryData(value.begin(), value.end());
            // Only plain strings are cut to the limit; the other texts go over whole.
            const bool isCut = item.code == OdResBuf::kDxfXdAsciiString;
            return OdString(isCut ? CutAtCharacter(value, kMaxXDataTextSize) : value, CP_SYSTEM_ANSI);
        } else if constexpr (std::is_integral_v<Value>) {
            return OdInt64{value};
        } else {
            return value;
        }
    };
    return {item.code, std::visit(convert, item.value)};
}

} // namespace

void CVdDbObject::formatWriteXData(const XDataMap& map) const
{
    ItemList items = GetAppXData(map);
    // The count can go ahead of the loop because the loop shortens texts but drops no item.
    Writer().Count<OdUInt32>(items.size());
    for (XDataItem& item : items) {
        if (item.code == OdResBuf::kDxfXdHandle) item.value = item.Text().substr(0, kMaxHandleTextSize);
        if (item.code == OdResBuf::kDxfXdAsciiString)
            item.value = std::string(m_file->FitText(item.Text(), kMaxXDataTextSize));
        Transfer(Writer(), item);
    }
}

ItemList CVdDbObject::formatReadXData() const
{
    ItemList items;
    for (auto left = Reader().Read<OdUInt32>(); left > 0; --left) Transfer(Reader(), items.emplace_back());
    return items;
}

// Handles are translated on the way. One that follows an arrow variable becomes a string with the
// block's name: 1070 343 and a 1005 handle come out as 1070 343 and 1000 with the name. A null
// chain gives an empty list.
ItemList CVdDbObject::MakeXDataList(const OdResBufPtr& chain) const
{
    ItemList items;
    DimStyleOverrides overrides;
    for (const OdResBuf* buffer = chain.get(); buffer; buffer = buffer->next().get()) {
        if (buffer->restype() != OdResBuf::kDxfXdHandle) {
            overrides.Follow(items.emplace_back(ToItem(*buffer)));
            continue;
        }
        std::string key;
        const OdDbHandle handle = m_file->OutputHandle(buffer->getHandle(), key);
        // A handle does not go through Follow here, so taking the flag is also what lowers it.
        if (!overrides.TakeBlockHandle())
            items.push_back({OdResBuf::kDxfXdHandle, ToString(handle.ascii())});
        else
            items.push_back({OdResBuf::kDxfXdAsciiString,
                             key.substr(key.starts_with(kBlockKeyPrefix) ? kBlockKeyPrefix.size() : 0)});
    }
    return items;
}

// A text with the block prefix gives a value even where no such block is found, so the caller's
// fallback to the converted handle is left for texts of neither kind.
std::optional<OdDbHandle> CVdDbObject::HandleOfKey(const std::string& text) const
{
    OdDbHandle handle;
    if (m_file->FromKeyName(text, handle)) return handle;
    if (!text.starts_with(kBlockKeyPrefix)) return std::nullopt;
    return m_file->Blocks().LookupId(text.substr(kBlockKeyPrefix.size())).getHandle();
}

// Sets the data one application at a time. When an error or an empty handle ends the work with
// false, the applications already set stay on the object.
bool CVdDbObject::ImportXData(const ItemList& items)
try {
    OdTypedValues values; // Of one application.
    const auto flush = [&] {
        m_object->upgradeOpen();
        // The exchange leaves the list empty for the next application. At the first application
        // name there is nothing gathered yet, and nothing is set.
        if (!values.empty()) m_object->setXData(OdResBuf::newChain(std::exchange(values, {})));
    };
    DimStyleOverrides overrides;
    for (const XDataItem& item : items) {
        if (item.code == OdResBuf::kDxfRegAppName) {
            flush();
            const OdString application = m_file->RegApps().Register(item.Text());
            values.push_back({item.code, application});
            // The data stand under the drawing's spelling, by which a save tells the overrides of a dimension style.
            overrides.Follow({item.code, ToString(application)});
            continue;
        }
        if (overrides.TakeBlockName(item)) {
            // Without its block the override goes as a whole, with the code that announced it.
            const OdDbObjectId block = item.Text().empty() ? OdDbObjectId() : m_file->Blocks().LookupId(item.Text());
            if (!block.isNull()) values.push_back({OdResBuf::kDxfXdHandle, block.getHandle()});
            // With 1001, 1000 "DSTYLE", 1002 "{" and 1070 343 gathered, an unknown block takes the
            // 1070 343 away again. The size test keeps the application's name, which has to head
            // the chain.
            if (block.isNull() && values.size() > 1) values.pop_back();
        } else if (item.code == OdResBuf::kDxfXdHandle) {
            if (item.Text().empty()) return false;
            OdDbHandle handle = OdDbHandle::fromAscii(item.Text());
            // This needs the handle as the file spells it, so it comes before the call that may
            // replace it.
            m_file->Dictionaries().NoteReference(GetObjectId(), m_file->FromFileHandle(handle));
            m_file->FromRecordHandle(handle, handle);
            values.push_back({item.code, HandleOfKey(item.Text()).value_or(handle)});
        } else {
            values.push_back(ToTypedValue(item));
        }
        // Follow runs only after the item has been judged: the flag raised by the item before
        // decides about this one, and Follow begins by lowering it.
        overrides.Follow(item);
    }
    // The last application has no name behind it that would set it.
    flush();
    return true;
} catch (const OdError_XdataSizeExceeded&) {
    m_file->WriteMessage(tr("DWGDirect:Error exporting file.\n Object exceeded Max XData Size.\n "));
    return false;
} catch (const OdError& error) {
    m_file->WriteMessage(tr("DWGDirect:Error exporting file.\n Error code is %1: %2\n")
                             .arg(QString::number(error.code()), CVdString(error.description()).toQString()));
    return false;
}
