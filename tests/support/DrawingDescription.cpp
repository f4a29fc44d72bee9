#include "support/DrawingDescription.h"

#include "support/AllowedLosses.h"

#include <database/OdDbBlockTable.h>
#include <database/OdDbDictionary.h>
#include <database/OdDbFiler.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>

#include <WinApi.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

void AppendUtf8(std::string& bytes, char32_t code)
{
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    } else if (code < 0x10000) {
        bytes += {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (code & 0x3F))};
    } else {
        bytes += {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                  static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
    }
}

bool IsInCodePage(wchar_t character)
{
    char bytes[4];
    bool isReplaced = false;
    return WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, sizeof bytes, nullptr, &isReplaced) > 0 && !isReplaced;
}

// A file holds text in the system's code page, and a character that the page lacks as its escape: so the escape is
// what the character is, here too.
std::string Utf8(const OdString& text)
{
    std::string bytes;
    bytes.reserve(text.str().size());
    for (const wchar_t wide : text.str()) {
        const auto code = static_cast<char32_t>(wide);
        if (code < 0x80 || IsInCodePage(wide)) {
            AppendUtf8(bytes, code);
        } else if (code < 0x10000) {
            bytes += QStringLiteral("\\U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper().toStdString();
        } else {
            const char32_t offset = code - 0x10000;
            for (const char32_t half : {0xD800 + (offset >> 10), 0xDC00 + (offset & 0x3FF)})
                bytes += QStringLiteral("\\U+%1").arg(half, 4, 16).toUpper().toStdString();
        }
    }
    return bytes;
}

std::string Quoted(const OdString& text)
{
    return '"' + Utf8(text) + '"';
}

// The symbol tables, by the names that their places take.
const std::pair<const char*, OdDbObjectId (OdDbDatabase::*)() const> kTables[] = {
    {"Viewport", &OdDbDatabase::getViewportTableId}, {"Linetype", &OdDbDatabase::getLinetypeTableId},
    {"Layer", &OdDbDatabase::getLayerTableId},       {"TextStyle", &OdDbDatabase::getTextStyleTableId},
    {"View", &OdDbDatabase::getViewTableId},         {"UCS", &OdDbDatabase::getUCSTableId},
    {"RegApp", &OdDbDatabase::getRegAppTableId},     {"DimStyle", &OdDbDatabase::getDimStyleTableId},
    {"Block", &OdDbDatabase::getBlockTableId},
};

} // namespace

// First gives every object that the drawing's structure reaches its place, then describes them; an object that only a
// reference reaches takes its place from the first one that refers to it. An object that a dictionary lists without
// owning it takes its place from its owner, so that a listing that the copy loses does not move it: only one that
// nothing owns takes it from the first such listing.
class DrawingDescription::Describer final : public OdDbPropertyFiler {
public:
    Describer(const OdDbDatabase& drawing, std::map<std::string, DescribedObject>& objects)
        : m_drawing(drawing), m_objects(objects)
    {
    }

    void Run()
    {
        for (const auto& [kind, table] : kTables) PlaceTable(kind, (m_drawing.*table)());
        Place(m_drawing.getNamedObjectsDictionaryId(), "Dictionary");
        PlaceListedAndDescribe();
        DescribeVariables();
        PlaceListedAndDescribe(); // A variable may name an object that nothing else reaches.
        DescribeListings();
    }

    // A dictionary that only a reference reaches may list what it does not own too.
    void PlaceListedAndDescribe()
    {
        do {
            while (!m_listedOnly.empty()) {
                for (const auto& [id, place] : std::exchange(m_listedOnly, {})) Place(id, place);
            }
            DescribePlaced();
        } while (!m_listedOnly.empty());
    }

    // The filer.
    void wrPropertyName(const char* name) override { m_values = &m_object->properties[name]; }
    void wrBool(bool value) override { Add(OdInt64{value}); }
    void wrString(const OdString& value) override { Add(Utf8(value)); }
    void wrBytes(const void* buffer, OdUInt32 size) override
    {
        Add(std::string(static_cast<const char*>(buffer), size));
    }
    void wrInt8(OdInt8 value) override { Add(OdInt64{value}); }
    void wrUInt8(OdUInt8 value) override { Add(OdInt64{value}); }
    void wrInt16(OdInt16 value) override { Add(OdInt64{value}); }
    void wrInt32(OdInt32 value) override { Add(OdInt64{value}); }
    void wrInt64(OdInt64 value) override { Add(value); }
    void wrAddress(const OdRxClass* value) override { Add(value ? Utf8(value->name()) : "null"); }
    void wrDouble(double value) override { Add(value); }
    void wrDbHandle(OdDbHandle value) override
    {
        const OdDbObjectId id = m_drawing.getOdDbObjectId(value);
        Add(PlaceOf(id)); // A handle of no object is as good as none.
    }
    void wrSoftOwnershipId(OdDbObjectId value) override { Add(PlaceOf(value)); }
    void wrHardOwnershipId(OdDbObjectId value) override { Add(PlaceOf(value)); }
    void wrSoftPointerId(OdDbObjectId value) override { Add(PlaceOf(value)); }
    void wrHardPointerId(OdDbObjectId value) override { Add(PlaceOf(value)); }
    void wrPoint2d(const OdGePoint2d& value) override { Add(value.x, value.y); }
    void wrPoint3d(const OdGePoint3d& value) override { Add(value.x, value.y, value.z); }
    void wrVector2d(const OdGeVector2d& value) override { Add(value.x, value.y); }
    void wrVector3d(const OdGeVector3d& value) override { Add(value.x, value.y, value.z); }
    void wrScale3d(const OdGeScale3d& value) override { Add(value.sx, value.sy, value.sz); }

    // Nothing is read.
    int dwgVersion(int* /*maintenanceRelease*/) const override { return 0; }
    bool rdBool() override { throw OdError(eNotApplicable); }
    OdString rdString() override { throw OdError(eNotApplicable); }
    void rdBytes(void* /*buffer*/, OdUInt32 /*size*/) override { throw OdError(eNotApplicable); }
    OdInt8 rdInt8() override { throw OdError(eNotApplicable); }
    OdUInt8 rdUInt8() override { throw OdError(eNotApplicable); }
    OdInt16 rdInt16() override { throw OdError(eNotApplicable); }
    OdInt32 rdInt32() override { throw OdError(eNotApplicable); }
    OdInt64 rdInt64() override { throw OdError(eNotApplicable); }
    OdRxClass* rdAddress() override { throw OdError(eNotApplicable); }
    double rdDouble() override { throw OdError(eNotApplicable); }
    OdDbHandle rdDbHandle() override { throw OdError(eNotApplicable); }
    OdDbObjectId rdSoftOwnershipId() override { throw OdError(eNotApplicable); }
    OdDbObjectId rdHardOwnershipId() override { throw OdError(eNotApplicable); }
    OdDbObjectId rdHardPointerId() override { throw OdError(eNotApplicable); }
    OdDbObjectId rdSoftPointerId() override { throw OdError(eNotApplicable); }
    OdGePoint2d rdPoint2d() override { throw OdError(eNotApplicable); }
    OdGePoint3d rdPoint3d() override { throw OdError(eNotApplicable); }
    OdGeVector2d rdVector2d() override { throw OdError(eNotApplicable); }
    OdGeVector3d rdVector3d() override { throw OdError(eNotApplicable); }
    OdGeScale3d rdScale3d() override { throw OdError(eNotApplicable); }
    FilerType filerType() const override { return kCopyFiler; }
    OdDbDatabase* database() const override { return const_cast<OdDbDatabase*>(&m_drawing); }
    void seek(OdInt64 /*offset*/, OdDb::FilerSeekType /*from*/) override { throw OdError(eNotApplicable); }
    OdUInt64 tell() const override { return 0; }

private:
    template <class... T> void Add(T... values) { (m_values->emplace_back(values), ...); }

    // Gives the object a place unless it has one; a second object with the same place is told apart by a number.
    void Place(OdDbObjectId id, std::string place)
    {
        if (id.isNull() || m_places.contains(id)) return;
        std::string unique = place;
        for (int twin = 2; m_taken.contains(unique); ++twin) unique = place + " (" + std::to_string(twin) + ')';
        place = unique;
        m_taken.insert(place);
        m_places.emplace(id, place);
        m_queue.push_back(id);
        const auto object = id.openObject(OdDb::kForRead, true);
        if (!object) return;
        // Those of an external reference are told apart, since its own file keeps them and this one does not.
        if (const auto block = OdDbBlockTableRecord::cast(object.get()))
            PlaceList(place, block->isFromExternalReference() ? " external" : "", block->newIterator());
        if (const auto insert = OdDbBlockReference::cast(object.get()))
            PlaceList(place, " attribute", insert->attributeIterator());
        if (const auto owner = OdDbVertexOwner::cast(object.get()))
            PlaceList(place, " vertex", owner->vertexIterator());
        if (const auto dictionary = OdDbDictionary::cast(object.get())) {
            for (const auto& entry : dictionary->newIterator()) {
                m_listings[entry.id].push_back(place + ' ' + Quoted(entry.name));
                const auto listed = entry.id.openObject(OdDb::kForRead, true);
                if (listed && listed->ownerId() != id && !listed->ownerId().isNull() && !listed->ownerId().isErased())
                    m_listedOnly.emplace_back(entry.id, place + ' ' + Quoted(entry.name));
                else
                    Place(entry.id, place + ' ' + Quoted(entry.name));
            }
        }
        Place(object->extensionDictionary(), place + " extension dictionary");
    }

    void PlaceList(const std::string& place, const char* kind, OdDbObjectIterator entities)
    {
        std::size_t index = 0;
        for (const OdDbObjectId entity : entities) Place(entity, place + kind + " #" + std::to_string(index++));
    }

    void PlaceTable(const char* kind, OdDbObjectId tableId)
    {
        Place(tableId, std::string(kind) + " table");
        if (tableId == m_drawing.getBlockTableId()) NumberAnonymousBlocks(tableId);
        OdInt64 order = 0;
        for (const OdDbObjectId record : tableId.safeOpenObject<OdDbSymbolTable>()->newIterator()) {
            const OdString name = record.safeOpenObject<OdDbSymbolTableRecord>()->getName();
            const auto anonymous = m_anonymousNames.find(record);
            Place(record, std::string(kind) + ' ' +
                              (anonymous != m_anonymousNames.end() ? '"' + anonymous->second + '"' : Quoted(name)));
            m_order[record] = order++;
        }
    }

    // A drawing gives anonymous blocks ("*U2", "*D7") their numbers from one counter, and a read numbers them anew in
    // the order of the file, so they are known by their rank among the drawing's anonymous blocks, by number. A save
    // may make the frame of images under any number that is free, as the writer knows it: frames rank after the others.
    void NumberAnonymousBlocks(OdDbObjectId tableId)
    {
        struct Numbered {
            bool isFrame;
            unsigned long number;
            OdDbObjectId record;
            wchar_t kind; // The letter of the name.
        };
        std::vector<Numbered> numbered;
        for (const OdDbObjectId record : tableId.safeOpenObject<OdDbSymbolTable>()->newIterator()) {
            const auto block = record.safeOpenObject<OdDbBlockTableRecord>();
            const std::wstring& name = block->getName().str();
            const bool isAnonymous =
                name.size() > 2 && name[0] == L'*' && std::iswalpha(name[1]) &&
                std::all_of(name.begin() + 2, name.end(), [](wchar_t c) { return std::iswdigit(c); });
            const OdDbObjectIterator first = block->newIterator();
            const bool isFrame = !block->isFromExternalReference() && !first.done() &&
                                 first.objectId().safeOpenObject()->xData(L"RASTER_APP");
            if (isAnonymous && name.size() < 12)
                numbered.push_back({isFrame, std::stoul(name.substr(2)), record, name[1]});
        }
        std::ranges::stable_sort(numbered, {},
                                 [](const Numbered& block) { return std::pair(block.isFrame, block.number); });
        for (std::size_t rank = 0; rank < numbered.size(); ++rank) {
            const Numbered& block = numbered[rank];
            m_anonymousNames[block.record] =
                '*' + Utf8(OdString(std::wstring(1, block.kind))) + std::to_string(rank + 1);
        }
    }

    std::string PlaceOf(OdDbObjectId id)
    {
        // An erased object is as good as none.
        if (id.isNull() || id.isErased()) return "null";
        if (!m_places.contains(id)) Place(id, m_describing + " reference");
        return "-> " + m_places.at(id);
    }

    void Describe(OdDbObjectId id)
    {
        const auto object = id.openObject(OdDb::kForRead, true);
        m_describing = m_places.at(id);
        m_object = &m_objects[m_describing];
        if (!object || object->isErased()) {
            m_object->className = "erased";
            return;
        }
        m_object->className = Utf8(object->isA()->name());
        object->listFields(*this);
        if (const auto anonymous = m_anonymousNames.find(id); anonymous != m_anonymousNames.end())
            m_object->properties["getName"] = {anonymous->second};
        m_values = &m_object->properties["owner"];
        Add(PlaceOf(object->ownerId()));
        if (const auto style = OdDbDimStyleTableRecord::cast(object.get())) DescribeByName(style->variables());
        // The file keeps less of a hatch that is saved whole than of one that the host decomposes for saving.
        if (const auto hatch = OdDbHatch::cast(object.get()))
            m_object->properties["savedWhole"] = {
                OdInt64{hatch->numLoops() == 0 || !m_drawing.appServices()->decomposesHatches()}};
        if (const auto order = m_order.find(id); order != m_order.end())
            m_object->properties["order"] = {order->second};
        m_values = &m_object->properties["reactors"];
        for (const OdDbObjectId reactor : object->getPersistentReactors()) Add(PlaceOf(reactor));
        if (m_values->empty()) m_object->properties.erase("reactors");
        DescribeXData(OdResBuf::valuesOf(object->xData()));
    }

    void DescribeXData(const OdTypedValues& items)
    {
        for (const OdTypedValue& item : items) {
            if (item.restype == OdResBuf::kDxfRegAppName) {
                m_values = &m_object->properties["xdata " + Utf8(std::get<OdString>(item.value))];
                continue;
            }
            Add(OdInt64{item.restype});
            std::visit([this](const auto& value) { AddValue(value); }, item.value);
        }
    }

    void AddValue(std::monostate /*none*/) {}
    void AddValue(OdInt64 value) { Add(value); }
    void AddValue(double value) { Add(value); }
    void AddValue(bool value) { Add(OdInt64{value}); }
    void AddValue(OdInt32 value) { Add(OdInt64{value}); }
    void AddValue(const OdString& value) { Add(Utf8(value)); }
    void AddValue(const OdGePoint2d& value) { wrPoint2d(value); }
    void AddValue(const OdGePoint3d& value) { wrPoint3d(value); }
    void AddValue(const OdGeVector3d& value) { wrVector3d(value); }
    void AddValue(const OdCmColor& value) { Add(OdInt64{value.colorIndex()}); }
    void AddValue(const OdDbDate& value) { Add(value.julianFraction()); }
    void AddValue(const OdBinaryData& value) { wrBytes(value.data(), static_cast<OdUInt32>(value.size())); }
    void AddValue(OdDbHandle value) { wrDbHandle(value); }
    void AddValue(OdDbObjectId value) { Add(PlaceOf(value)); }

    // In place of the list of their values.
    void DescribeByName(const OdDbVariables& variables)
    {
        m_object->properties.erase("variables");
        for (const auto& [name, place] : OdDbVariables::dimension().places) {
            m_values = &m_object->properties[name];
            std::visit([this](const auto& value) { AddValue(value); }, variables.get(name));
        }
    }

    void DescribeVariables()
    {
        m_describing = "Header";
        m_object = &m_objects[m_describing];
        m_object->className = "Header";
        for (const auto* variables : {&OdDbVariables::header(), &OdDbVariables::dimension()}) {
            for (const auto& [name, place] : variables->places) {
                m_values = &m_object->properties[name];
                std::visit([this](const auto& value) { AddValue(value); }, m_drawing.getVariable(name));
            }
        }
    }

    // Known only once every dictionary is placed: an object that a dictionary lists without owning it, or that two
    // list, has each of its entries.
    void DescribeListings()
    {
        for (auto& [id, entries] : m_listings) {
            std::ranges::sort(entries);
            auto& values = m_objects[m_places.at(id)].properties["entries"];
            values.assign(entries.begin(), entries.end());
        }
    }

    void DescribePlaced()
    {
        while (!m_queue.empty()) {
            const OdDbObjectId id = m_queue.front();
            m_queue.pop_front();
            Describe(id);
        }
    }

    const OdDbDatabase& m_drawing;
    std::map<std::string, DescribedObject>& m_objects;
    std::unordered_map<OdDbObjectId, std::string> m_places;
    std::set<std::string> m_taken;
    std::unordered_map<OdDbObjectId, OdInt64> m_order;                     // Of a table's records.
    std::unordered_map<OdDbObjectId, std::string> m_anonymousNames;        // Of anonymous blocks, by their rank.
    std::unordered_map<OdDbObjectId, std::vector<std::string>> m_listings; // Each dictionary's place and entry name.
    std::deque<OdDbObjectId> m_queue;                                      // Placed, not yet described.
    std::vector<std::pair<OdDbObjectId, std::string>> m_listedOnly; // Entries of dictionaries that do not own them.
    std::string m_describing;
    DescribedObject* m_object = nullptr;
    DescribedObject::Values* m_values = nullptr;
};

DrawingDescription::DrawingDescription(const OdDbDatabase& drawing)
{
    Describer(drawing, m_objects).Run();
}

namespace {

std::string Shown(const DescribedObject::Values& values)
{
    std::string shown;
    for (const auto& value : values) {
        if (!shown.empty()) shown += ' ';
        if (const auto* number = std::get_if<double>(&value)) {
            shown += QString::number(*number, 'g', 17).toStdString();
        } else if (const auto* integer = std::get_if<OdInt64>(&value)) {
            shown += std::to_string(*integer);
        } else {
            const auto& text = std::get<std::string>(value);
            std::string printable;
            for (const char byte : text.substr(0, 80)) {
                const auto code = static_cast<unsigned char>(byte);
                printable += code >= 0x20 && code != 0x7F
                                 ? std::string(1, byte)
                                 : QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0')).toStdString();
            }
            shown += '"' + printable + '"';
            if (text.size() > 80) shown += "... (" + std::to_string(text.size()) + " bytes)";
        }
    }
    return '[' + shown + ']';
}

// Within the tolerance of the larger number, or of the scale where that is larger.
bool Same(const DescribedObject::Value& one, const DescribedObject::Value& other, double tolerance, double scale = 1)
{
    const auto* number = std::get_if<double>(&one);
    const auto* otherNumber = std::get_if<double>(&other);
    if (!number || !otherNumber) return one == other;
    if (std::isnan(*number) || std::isnan(*otherNumber)) return std::isnan(*number) && std::isnan(*otherNumber);
    scale = std::max({scale, std::abs(*number), std::abs(*otherNumber)});
    return *number == *otherNumber || std::abs(*number - *otherNumber) <= tolerance * scale;
}

bool Same(const DescribedObject::Values& one, const DescribedObject::Values& other, double tolerance = 0)
{
    return std::ranges::equal(one, other, [&](const auto& a, const auto& b) { return Same(a, b, tolerance); });
}

// Within the tolerance. A conversion of coordinates spreads a coordinate that is no number to the others of its point,
// so where a point of the drawing has one, those of its copy may be none; and it spreads the rounding of its largest
// coordinate to the others, so that each is within the tolerance of that.
bool SameAsConverted(const DescribedObject::Values& one, const DescribedObject::Values& other, double tolerance)
{
    constexpr std::size_t kOfAPoint = 3;
    if (one.size() != other.size()) return false;
    const auto isNan = [](const DescribedObject::Value& value) {
        const auto* number = std::get_if<double>(&value);
        return number && std::isnan(*number);
    };
    const auto largest = [](std::span<const DescribedObject::Value> point) {
        double size = 1;
        for (const auto& value : point) {
            if (const auto* number = std::get_if<double>(&value); number && std::isfinite(*number))
                size = std::max(size, std::abs(*number));
        }
        return size;
    };
    const bool arePoints = one.size() % kOfAPoint == 0;
    for (std::size_t first = 0; first < one.size(); first += kOfAPoint) {
        const std::size_t end = std::min(first + kOfAPoint, one.size());
        const auto point = std::span(one).subspan(first, end - first);
        const bool hasNan = arePoints && std::ranges::any_of(point, isNan);
        const double scale = arePoints ? largest(point) : 1;
        for (std::size_t index = first; index < end; ++index) {
            if (!Same(one[index], other[index], tolerance, scale) && !(hasNan && isNan(other[index]))) return false;
        }
    }
    return true;
}

// Each part of an object that is lost or replaced goes with it.
bool IsPartOfAny(const std::string& place, const std::set<std::string>& gone)
{
    for (std::size_t end = place.find(' '); end != std::string::npos; end = place.find(' ', end + 1)) {
        if (gone.contains(place.substr(0, end))) return true;
    }
    return false;
}

// The place that stands for this one, or for the object of which it is a part; empty where none does.
std::string Renamed(const std::string& place, const std::map<std::string, std::string>& renames)
{
    for (std::size_t end = place.size(); end != std::string::npos && end > 0; end = place.rfind(' ', end - 1)) {
        if (const auto found = renames.find(place.substr(0, end)); found != renames.end())
            return found->second + place.substr(end);
    }
    return {};
}

// The place in its own dictionary under its name of a multiline style that stands there under another key; empty for
// any other object.
std::string PlaceOfItsName(const std::string& place, const DescribedObject& object)
{
    const std::string dictionary = "Dictionary \"ACAD_MLINESTYLE\" \"";
    const auto name = object.properties.find("name");
    if (object.className != "OdDbMlineStyle" || !place.starts_with(dictionary) ||
        place.find('"', dictionary.size()) != place.size() - 1 || name == object.properties.end() ||
        name->second.size() != 1)
        return {};
    const auto* text = std::get_if<std::string>(&name->second.front());
    return text ? dictionary + *text + '"' : std::string();
}

// An object that the drawing holds at a place that the copy loses, such as an entry of an extension dictionary that a
// version has no place for, may come back at another of the entries that list it, which then holds it. The drawing is
// described as if it stood there, with its parts and every reference to them, so that it is compared where it is.
std::optional<DrawingDescription> WithSurvivorsMoved(const DrawingDescription& original, const DrawingDescription& copy)
{
    const auto& objects = original.Objects();
    const auto& copies = copy.Objects();
    std::map<std::string, std::string> renames;
    std::set<std::string> renamedEntries; // Of renamed places: an entry under such a place is renamed whole.
    // A listing may stand in a dictionary that itself comes back at another of its listings: then the object does too,
    // and is found once that dictionary is. A pass finds what the ones before it let it find.
    constexpr int kMostPasses = 16;
    for (int pass = 0, found = 1; pass < kMostPasses && found > 0; ++pass) {
        found = 0;
        for (const auto& [place, object] : objects) {
            const auto entries = object.properties.find("entries");
            if (copies.contains(place) || renames.contains(place) || entries == object.properties.end()) continue;
            for (const auto& entry : entries->second) {
                const std::string renamed = Renamed(std::get<std::string>(entry), renames);
                const std::string& listing = renamed.empty() ? std::get<std::string>(entry) : renamed;
                const auto other = copies.find(listing);
                if (listing != place && !objects.contains(listing) && other != copies.end() &&
                    other->second.className == object.className) {
                    renames.emplace(place, listing);
                    ++found;
                    break;
                }
            }
        }
    }
    // The file knows a multiline style of its own dictionary by its name alone, under which it comes back.
    for (const auto& [place, object] : objects) {
        const std::string named = PlaceOfItsName(place, object);
        const auto other = copies.find(named);
        if (!named.empty() && !copies.contains(place) && !objects.contains(named) && other != copies.end() &&
            other->second.className == object.className) {
            renames.emplace(place, named);
            renamedEntries.insert(place);
        }
    }
    // A layout goes with its block: where the copy's block has in place of one that the copy lacks a layout that the
    // drawing lacks, that is the block's layout, come back under another name.
    for (const auto& [place, object] : objects) {
        const auto copied = copies.find(place);
        const auto layout = object.properties.find("getLayoutId");
        if (copied == copies.end() || layout == object.properties.end()) continue;
        const auto other = copied->second.properties.find("getLayoutId");
        if (other == copied->second.properties.end() || layout->second.size() != 1 || other->second.size() != 1)
            continue;
        const auto* was = std::get_if<std::string>(&layout->second.front());
        const auto* is = std::get_if<std::string>(&other->second.front());
        if (!was || !is || !was->starts_with("-> ") || !is->starts_with("-> ")) continue;
        const std::string from = was->substr(3), to = is->substr(3);
        if (from != to && objects.contains(from) && !copies.contains(from) && copies.contains(to) &&
            !objects.contains(to)) {
            renames.emplace(from, to);
            // Its entry too is under the name that it comes back with.
            renamedEntries.insert(from);
        }
    }
    if (renames.empty()) return std::nullopt;
    const auto moved = [&](const std::string& place) {
        std::string renamed = Renamed(place, renames);
        return renamed.empty() ? place : renamed;
    };
    std::map<std::string, DescribedObject> described;
    for (const auto& [place, object] : objects) {
        DescribedObject& copied = described[moved(place)] = object;
        for (auto& [name, values] : copied.properties) {
            for (auto& value : values) {
                auto* text = std::get_if<std::string>(&value);
                if (!text) continue;
                if (text->starts_with("-> ")) {
                    *text = "-> " + moved(text->substr(3));
                } else if (name == "entries" && renamedEntries.contains(*text)) {
                    *text = renames.at(*text);
                } else if (name == "entries") {
                    // An entry is the place of the dictionary that lists the object, and the name.
                    const std::size_t key = text->rfind(" \"");
                    if (key != std::string::npos) *text = moved(text->substr(0, key)) + text->substr(key);
                }
            }
        }
        // In the order that a description gives them.
        if (const auto entries = copied.properties.find("entries"); entries != copied.properties.end())
            std::ranges::sort(entries->second);
    }
    return DrawingDescription(std::move(described));
}

// The owner of an object that the copy still holds, lost as a row allows: the dictionary that lists it takes it over
// and gives it its reactor, as it lists it. The owner and the reactors of the drawing's object are then as the copy's.
void TakeOver(DescribedObject::Values& before, const DescribedObject::Values& after, const DescribedObject& object,
              const DescribedObject& copied, const std::set<std::string>& lostAsAllowed)
{
    const auto only = [](const DescribedObject& described) -> std::string {
        const auto owner = described.properties.find("owner");
        if (owner == described.properties.end() || owner->second.size() != 1) return {};
        const auto* place = std::get_if<std::string>(&owner->second.front());
        return place && place->starts_with("-> ") ? place->substr(3) : std::string();
    };
    const std::string lost = only(object);
    const std::string taker = only(copied);
    const auto entries = object.properties.find("entries");
    if (lost.empty() || taker.empty() || entries == object.properties.end() ||
        !(lostAsAllowed.contains(lost) || IsPartOfAny(lost, lostAsAllowed)))
        return;
    const auto isListedByTaker = [&](const DescribedObject::Value& entry) {
        return std::get<std::string>(entry).starts_with(taker + " \"");
    };
    if (!std::ranges::any_of(entries->second, isListedByTaker)) return;
    const DescribedObject::Value lostOne = "-> " + lost;
    const DescribedObject::Value takerOne = "-> " + taker;
    std::erase(before, lostOne);
    const auto given = std::ranges::find(after, takerOne);
    if (given != after.end() && std::ranges::find(before, takerOne) == before.end())
        before.insert(before.begin() + std::min(before.size(), static_cast<std::size_t>(given - after.begin())),
                      takerOne);
}

using Order = std::vector<std::string>;

// Of each table, the places of the records that both drawings have, in the order of the drawing and of the copy.
// Records whose place may change, as the drawing's records tell, are left out of both.
std::map<std::string, std::pair<Order, Order>> OrderOfRecords(const DrawingDescription& original,
                                                              const DrawingDescription& copy,
                                                              std::span<const int> versions,
                                                              std::span<const AllowedLoss> table)
{
    const auto mayMove = [&](const std::string& place) {
        return FindAllowedLoss(table, versions, place, original.Objects().at(place), "order", Loss::kLost, original);
    };
    std::map<std::string, std::pair<Order, Order>> tables;
    for (const auto* description : {&original, &copy}) {
        std::map<std::string, std::map<OdInt64, std::string>> sorted;
        for (const auto& [place, object] : description->Objects()) {
            const auto order = object.properties.find("order");
            if (order == object.properties.end() || !original.Objects().contains(place) ||
                !copy.Objects().contains(place) || mayMove(place))
                continue;
            sorted[place.substr(0, place.find(' ')) + " table"][std::get<OdInt64>(order->second.at(0))] = place;
        }
        for (const auto& [table, places] : sorted) {
            Order& order = description == &original ? tables[table].first : tables[table].second;
            for (const auto& entry : places) order.push_back(entry.second);
        }
    }
    return tables;
}

} // namespace

std::vector<std::string> UnexplainedDifferences(const DrawingDescription& original, const DrawingDescription& copy,
                                                std::span<const int> versions)
{
    return UnexplainedDifferences(original, copy, versions, AllowedLosses());
}

std::vector<std::string> UnexplainedDifferences(const DrawingDescription& drawing, const DrawingDescription& copy,
                                                std::span<const int> versions, std::span<const AllowedLoss> table)
{
    const std::optional<DrawingDescription> moved = WithSurvivorsMoved(drawing, copy);
    const DrawingDescription& original = moved ? *moved : drawing;
    std::vector<std::string> differences;
    std::set<std::string> gone;          // With their parts, which go with them.
    std::set<std::string> lostAsAllowed; // Missing as allowed: a reference to one of these may come back as none.
    std::set<std::string> replacedAsAllowed;
    std::string place;
    const auto allowed = [&](const DescribedObject& object, const std::string& property, Loss loss,
                             const DrawingDescription& drawing) {
        return FindAllowedLoss(table, versions, place, object, property, loss, drawing) != nullptr;
    };
    const auto& copies = copy.Objects();
    for (const auto& [where, object] : original.Objects()) {
        place = where;
        if (IsPartOfAny(place, lostAsAllowed)) lostAsAllowed.insert(place);
        if (IsPartOfAny(place, gone)) {
            // A part of a replacement, which the copy lacks as a row allows, takes the references to it along.
            if (IsPartOfAny(place, replacedAsAllowed) && !copies.contains(place) &&
                allowed(object, "", Loss::kLost, original))
                lostAsAllowed.insert(place);
            continue;
        }
        const auto found = copies.find(place);
        const bool isMissing = found == copies.end();
        if (!isMissing && found->second.className == object.className) continue;
        gone.insert(place);
        if (allowed(object, "", isMissing ? Loss::kLost : Loss::kReplaced, original)) {
            (isMissing ? lostAsAllowed : replacedAsAllowed).insert(place);
        } else {
            differences.push_back(place + " (" + object.className + ") " +
                                  (isMissing ? std::string("is missing") : "became " + found->second.className));
        }
    }
    for (const auto& [where, object] : original.Objects()) {
        place = where;
        const auto found = copies.find(place);
        if (IsPartOfAny(place, gone) || found == copies.end()) continue;
        // A replacement that a row allows keeps what the two classes have in common.
        const bool isReplaced = replacedAsAllowed.contains(place);
        if (gone.contains(place) && !isReplaced) continue;
        const DescribedObject& other = found->second;
        std::set<std::string> names;
        for (const auto* properties : {&object.properties, &other.properties}) {
            for (const auto& entry : *properties) {
                if (!isReplaced || (object.properties.contains(entry.first) && other.properties.contains(entry.first)))
                    names.insert(entry.first);
            }
        }
        names.erase("order"); // Compared table by table below, among the records that both have.
        for (const std::string& name : names) {
            const auto one = object.properties.find(name);
            const auto two = other.properties.find(name);
            DescribedObject::Values before = one == object.properties.end() ? DescribedObject::Values() : one->second;
            const auto& after = two == other.properties.end() ? DescribedObject::Values() : two->second;
            // An entry of a dictionary that may be lost goes with it.
            if (name == "entries") {
                std::erase_if(before, [&](const DescribedObject::Value& entry) {
                    return IsPartOfAny(std::get<std::string>(entry), lostAsAllowed);
                });
            }
            if (name == "owner" || name == "reactors") TakeOver(before, after, object, other, lostAsAllowed);
            for (std::size_t index = 0; index < before.size() && before.size() == after.size(); ++index) {
                const auto* target = std::get_if<std::string>(&before[index]);
                if (!target || !target->starts_with("-> ") || after[index] != DescribedObject::Value("null")) continue;
                const std::string targetPlace = target->substr(3);
                if (lostAsAllowed.contains(targetPlace) ||
                    FindAllowedLoss(table, versions, targetPlace, object, name, Loss::kUnlinked, original))
                    before[index] = "null";
            }
            if (Same(before, after) || allowed(object, name, Loss::kLost, original)) continue;
            const AllowedLoss* near = FindAllowedLoss(table, versions, place, object, name, Loss::kNear, original);
            if (near && SameAsConverted(before, after, near->tolerance)) continue;
            const auto conversions =
                FindAllowedLosses(table, versions, place, object, name, Loss::kConverted, original);
            const auto isConverted = [&, &object = object](const AllowedLoss* converted) {
                return Same(Converted(*converted, object, place, original, before), after, converted->tolerance);
            };
            if (std::ranges::any_of(conversions, isConverted)) continue;
            // Where the version converts the value in more than one way, each conversion takes what the one before
            // it made.
            if (conversions.size() > 1) {
                DescribedObject::Values converted = before;
                for (const AllowedLoss* conversion : conversions)
                    converted = Converted(*conversion, object, place, original, converted);
                if (Same(converted, after, conversions.back()->tolerance)) continue;
            }
            differences.push_back(place + " (" + object.className + ") " + name + ": " + Shown(before) + " became " +
                                  Shown(after));
        }
    }
    for (const auto& [records, order] : OrderOfRecords(original, copy, versions, table)) {
        const auto shown = [](const Order& places) {
            std::string text;
            for (const std::string& place : places)
                text += (text.empty() ? "" : ", ") + place.substr(place.find(' ') + 1);
            return text;
        };
        if (order.first != order.second)
            differences.push_back(records + ": " + shown(order.first) + " became " + shown(order.second));
    }
    for (const auto& [where, object] : copies) {
        place = where;
        if (original.Objects().contains(place) || IsPartOfAny(place, gone)) continue;
        if (!allowed(object, "", Loss::kAdded, copy))
            differences.push_back(place + " (" + object.className + ") is new");
    }
    return differences;
}

std::vector<std::string> UnexplainedDifferences(const OdDbDatabase& original, const OdDbDatabase& copy,
                                                std::span<const int> versions)
{
    return UnexplainedDifferences(DrawingDescription(original), DrawingDescription(copy), versions);
}
