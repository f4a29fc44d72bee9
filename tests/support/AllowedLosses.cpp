#include "support/AllowedLosses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <database/OdDbHostAppServices.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbRasterImage.h>
#include <fnmatch.h>

#include <QString>

namespace {

// Stored in degrees, and so back in radians within a few units of the last place.
constexpr const char* kAngles[] = {"dimBlockRotation",   "ecsRotation", "endAngle",       "getRotAngle",
                                   "horizontalRotation", "oblique",     "obliquingAngle", "patternAngle",
                                   "rotation",           "snapAngle",   "startAngle",     "tangent",
                                   "textRotation",       "twistAngle",  "viewTwist"};
constexpr double kConverted = 1e-12;

// Of the drawing's variables.
constexpr const char* kNotReadBack[] = {"VAR018", "VAR020", "VAR021", "VAR074", "VAR075", "VAR076", "VAR078", "VAR084",
                                        "VAR085", "VAR086", "VAR087", "VAR097", "VAR099", "VAR123", "VAR128", "VAR129",
                                        "VAR130", "VAR131", "VAR140", "VAR141", "VAR142", "VAR143", "VAR144", "VAR145",
                                        "VAR155", "VAR167", "VAR168", "VAR190", "VAR191", "VAR192", "VAR193", "VAR194",
                                        "VAR196", "VAR204", "VAR247", "VAR304"};

// Of the drawing's variables, those that a field of 16 bits without a sign holds.
constexpr const char* kUnsigned16[] = {
    "VAR006",  "AUNITS",   "AUPREC",   "DIMALTD", "DIMTAD",  "DIMZIN",  "VAR089",   "LUNITS",   "LUPREC",   "VAR113",
    "VAR136",  "VAR137",   "VAR147",   "VAR148",  "VAR149",  "VAR150",  "VAR151",   "VAR152",   "VAR153",   "VAR173",
    "VAR174",  "VAR175",   "VAR176",   "VAR177",  "VAR178",  "VAR222",  "DIMADEC",  "DIMALTTD", "DIMALTTZ", "DIMALTU",
    "DIMALTZ", "DIMAUNIT", "DIMDEC",   "DIMJUST", "DIMTDEC", "DIMTOLJ", "DIMTZIN",  "VAR246",   "VAR253",   "VAR254",
    "VAR257",  "VAR260",   "DIMATFIT", "DIMAZIN", "DIMDSEP", "DIMFRAC", "DIMTMOVE", "VAR276",   "VAR277",   "VAR306",
    "VAR307",  "VAR308",   "VAR309",   "VAR311",  "VAR312",  "VAR313",  "VAR314",   "VAR315"};
// And those that a field of 16 bits with a sign holds.
constexpr const char* kSigned16[] = {"DIMFIT", "DIMUNIT", "MEASUREMENT", "VAR262", "VAR263", "DIMLWD",
                                     "DIMLWE", "VAR271",  "VAR272",      "VAR273", "VAR317"};

using Values = DescribedObject::Values;

template <class Field> Values Low16Bits(Values value)
{
    OdInt64* number = value.size() == 1 ? std::get_if<OdInt64>(&value[0]) : nullptr;
    if (number) *number = static_cast<Field>(*number);
    return value;
}

// The linear units of dimensions are not read where the file holds 0: the new drawing's decimal units stay.
Values DimensionUnitsAsRead(Values units)
{
    constexpr OdInt64 kDecimal = 2;
    units = Low16Bits<OdUInt16>(std::move(units));
    return units == Values{OdInt64{0}} ? Values{kDecimal} : units;
}

// A double that is no finite number is read as 0.
Values FiniteOrZero(Values value)
{
    for (auto& component : value) {
        if (const double* number = std::get_if<double>(&component); number && !std::isfinite(*number)) component = 0.0;
    }
    return value;
}

// A coordinate that is no number is read as 0, as the readers guard themselves against files that hold one.
Values NumbersOrZero(Values value)
{
    for (auto& component : value) {
        if (const double* number = std::get_if<double>(&component); number && std::isnan(*number)) component = 0.0;
    }
    return value;
}

// A width that is no number, or below 0, is read as 0.
Values WidthAsRead(Values width)
{
    const double* value = width.size() == 1 ? std::get_if<double>(&width[0]) : nullptr;
    return value && !(*value >= 0) ? Values{0.0} : width;
}

// A lightweight polyline's vertices, each its x, y, start width, end width and bulge after their count: a width or
// bulge that is no number is read as 0, and so is a width below 0.
Values WidthsAndBulgesAsRead(Values vertices)
{
    constexpr std::size_t kPerVertex = 5, kStartWidth = 2, kBulge = 4;
    for (std::size_t index = 1; index < vertices.size(); ++index) {
        const std::size_t field = (index - 1) % kPerVertex;
        double* number = std::get_if<double>(&vertices[index]);
        if (number && field >= kStartWidth && (std::isnan(*number) || (field < kBulge && *number < 0))) *number = 0;
    }
    return vertices;
}

// A multiline style's elements, each its offset, colour and linetype after their count. An offset that is no number
// is read as 0, and the reader adds the elements from the last to the first, each before the first one of an offset
// not above its own, as the style keeps them.
Values ElementsAsRead(Values elements)
{
    constexpr std::size_t kPerElement = 3;
    if (elements.empty() || (elements.size() - 1) % kPerElement != 0) return elements;
    std::vector<Values> added;
    for (std::size_t left = (elements.size() - 1) / kPerElement; left > 0; --left) {
        const std::size_t first = 1 + (left - 1) * kPerElement;
        Values element = NumbersOrZero({elements.begin() + static_cast<std::ptrdiff_t>(first),
                                        elements.begin() + static_cast<std::ptrdiff_t>(first + kPerElement)});
        const double* offset = std::get_if<double>(&element[0]);
        const auto place = std::ranges::find_if(added, [&](const Values& other) {
            const double* its = std::get_if<double>(&other[0]);
            return !offset || !its || *its <= *offset;
        });
        added.insert(place, std::move(element));
    }
    Values read{elements[0]};
    for (const Values& element : added) read.insert(read.end(), element.begin(), element.end());
    return read;
}

// A multiline text's defined height is written only where it lies further than 1e-10 from 0, and reads as 0 else.
Values DefinedHeightAsWritten(Values height)
{
    constexpr double kLeastWritten = 1e-10;
    const double* value = height.size() == 1 ? std::get_if<double>(&height[0]) : nullptr;
    return value && !(std::abs(*value) > kLeastWritten) ? Values{0.0} : height;
}

// A component of at most 1e-7 is written as none, and a normal of none reads as the z axis.
Values NormalAsWritten(Values normal)
{
    constexpr double kNegligible = 1e-7;
    bool isNone = true;
    for (auto& component : normal) {
        if (const double* value = std::get_if<double>(&component); value && !(std::abs(*value) > kNegligible))
            component = 0.0;
        isNone = isNone && component == DescribedObject::Value(0.0);
    }
    return isNone && normal.size() == 3 ? Values{0.0, 0.0, 1.0} : normal;
}

// The normal of the polyline that stands for a curve whose points all lie in the plane z = 0.
Values TheZAxis(Values /*normal*/)
{
    return {0.0, 0.0, 1.0};
}

// A text's direction is written as a unit vector, and one of no length as the x axis; within the square of the
// library's tolerance of equal points.
Values UnitDirection(Values direction)
{
    constexpr double kTolerance = 1e-20;
    if (direction.size() != 3) return direction;
    const double x = std::get<double>(direction[0]), y = std::get<double>(direction[1]),
                 z = std::get<double>(direction[2]);
    const double squared = x * x + y * y + z * z;
    if (!(std::abs(squared - 1) > kTolerance)) return direction;
    const double length = std::sqrt(squared);
    return length < kTolerance ? Values{1.0, 0.0, 0.0} : Values{x / length, y / length, z / length};
}

// A colour above 256, as a signed value, reads as ByLayer.
Values ColorAsRead(Values color)
{
    constexpr OdInt64 kByLayer = 256;
    const OdInt64* index = color.size() == 1 ? std::get_if<OdInt64>(&color[0]) : nullptr;
    return index && static_cast<OdInt16>(*index) > kByLayer ? Values{kByLayer} : color;
}

// An entity is written as invisible only when it is so, and as visible whatever else it holds.
Values VisibilityAsWritten(Values visibility)
{
    return {OdInt64{visibility == Values{OdInt64{1}}}};
}

constexpr double kHeightForNone = 0.18;
// A block reference's rotation is read less than a turn: the remainder of its degrees by 360, with their sign.
Values WithinATurn(Values rotation)
{
    constexpr double kDegreesPerRadian = 57.29577951308232;
    if (const double* radians = rotation.empty() ? nullptr : std::get_if<double>(&rotation[0]))
        return {std::fmod(*radians * kDegreesPerRadian, 360.0) * 3.141592653589793 / 180};
    return rotation;
}

// A text's height that is not above 0 is written as 0.18.
Values HeightAsWritten(Values height)
{
    const double* value = height.size() == 1 ? std::get_if<double>(&height[0]) : nullptr;
    return value && !(*value > 0) ? Values{kHeightForNone} : height;
}

// An attribute's height that is no positive number of full precision is read as 0.18.
Values HeightAsRead(Values height)
{
    const double* value = height.size() == 1 ? std::get_if<double>(&height[0]) : nullptr;
    return value && !(std::isnormal(*value) && *value > 0) ? Values{kHeightForNone} : height;
}

const Values* Find(const DescribedObject& object, const char* property);
bool IsSameName(std::string_view one, std::string_view other);

// The object that a reference names, or null where it names none that the drawing holds.
const DescribedObject* Referred(const DescribedObject& object, const char* property, const DrawingDescription& drawing)
{
    const Values* reference = Find(object, property);
    const auto* target = reference && reference->size() == 1 ? std::get_if<std::string>(&reference->front()) : nullptr;
    if (!target || !target->starts_with("-> ")) return nullptr;
    const auto found = drawing.Objects().find(target->substr(3));
    return found == drawing.Objects().end() ? nullptr : &found->second;
}

// The double of a property that holds one; null for any other.
const double* SingleDouble(const Values* values)
{
    return values && values->size() == 1 ? std::get_if<double>(&values->front()) : nullptr;
}

// An attribute definition's height that is no positive number of full precision is read as its text style's size
// where that is above 0, else as the drawing's height of new texts, and as 0.18 where that is within 1e-7 of 0.
Values DefinitionHeightAsRead(const DescribedObject& definition, std::string_view /*place*/,
                              const DrawingDescription& drawing)
{
    constexpr double kLeastHeight = 1e-7;
    const Values* height = Find(definition, "height");
    const double* own = SingleDouble(height);
    if (!own || (std::isnormal(*own) && *own > 0)) return height ? *height : Values();
    const DescribedObject* style = Referred(definition, "textStyle", drawing);
    const double* styleSize = style ? SingleDouble(Find(*style, "textSize")) : nullptr;
    const auto header = drawing.Objects().find("Header");
    const double* newTexts =
        header == drawing.Objects().end() ? nullptr : SingleDouble(Find(header->second, "TEXTSIZE"));
    // The drawing variable reads as 0 where it is no finite number.
    double read = newTexts && std::isfinite(*newTexts) ? *newTexts : 0;
    if (styleSize && *styleSize > 0) read = *styleSize;
    return {std::abs(read) > kLeastHeight ? read : kHeightForNone};
}

// A text's height is written as 0.18 where it is not above 0, and read as an attribute definition's is.
Values TextHeightAsRead(const DescribedObject& text, std::string_view place, const DrawingDescription& drawing)
{
    DescribedObject written = text;
    if (const Values* height = Find(text, "height")) written.properties["height"] = HeightAsWritten(*height);
    return DefinitionHeightAsRead(written, place, drawing);
}

// A font file's name without its drive and folders, which an escape's backslash does not part, and without the
// extension ".fsh".
Values FontFileAsRead(Values file)
{
    auto* name = file.size() == 1 ? std::get_if<std::string>(&file[0]) : nullptr;
    if (!name) return file;
    const auto isEscapeAt = [&](std::size_t at) {
        return name->compare(at, 3, "\\U+") == 0 && at + 7 <= name->size() &&
               std::all_of(name->begin() + static_cast<std::ptrdiff_t>(at + 3),
                           name->begin() + static_cast<std::ptrdiff_t>(at + 7),
                           [](unsigned char digit) { return std::isxdigit(digit) != 0; });
    };
    std::size_t start = name->size();
    while (start > 0 && !((*name)[start - 1] == '/' || (*name)[start - 1] == ':' ||
                          ((*name)[start - 1] == '\\' && !isEscapeAt(start - 1))))
        --start;
    std::string bare = name->substr(start);
    const std::size_t dot = bare.rfind('.');
    if (dot != std::string::npos && bare.size() - dot == 4 && std::toupper(bare[dot + 1]) == 'F' &&
        std::toupper(bare[dot + 2]) == 'S' && std::toupper(bare[dot + 3]) == 'H')
        bare.resize(dot);
    *name = bare;
    return file;
}

// A text style's last height that is not above 0 reads as 2.5 in a metric drawing, and as 0.2 in any other.
Values PriorSizeAsRead(Values size, const DrawingDescription& drawing)
{
    constexpr double kMetricSize = 2.5, kEnglishSize = 0.2;
    const double* value = SingleDouble(&size);
    if (!value || *value > 0 || std::isnan(*value)) return size;
    const auto header = drawing.Objects().find("Header");
    const Values* measurement = header == drawing.Objects().end() ? nullptr : Find(header->second, "MEASUREMENT");
    const auto* units = measurement && measurement->size() == 1 ? std::get_if<OdInt64>(&measurement->front()) : nullptr;
    // The variable keeps the low 16 bits of its value, with their sign.
    return {units && static_cast<OdInt16>(*units) == OdDb::kMetric ? kMetricSize : kEnglishSize};
}

// A text's diameter sign, which the code page lacks, is written in the format's own code for it.
Values DiameterAsWritten(Values text)
{
    std::string* string = text.size() == 1 ? std::get_if<std::string>(&text[0]) : nullptr;
    if (!string) return text;
    for (const char* escape : {"\\U+2205", "\\u+2205"}) {
        for (std::size_t at = string->find(escape); at != std::string::npos; at = string->find(escape, at))
            string->replace(at, std::string_view(escape).size(), "%%c");
    }
    return text;
}

// A dimension's text "<>", its measurement alone, is written as an empty one is.
Values MeasurementAsRead(Values text)
{
    return text == Values{std::string("<>")} ? Values{std::string()} : text;
}

// The plot style dictionary of a new drawing has its default, which stays.
Values NewDrawingsDefault(Values /*fileDefault*/)
{
    return {"-> Dictionary \"ACAD_PLOTSTYLENAME\" \"Normal\""};
}

// A font without a typeface is written without its bold, italic, character set and pitch.
Values FontAsWritten(Values font)
{
    if (font.empty() || font[0] != DescribedObject::Value(std::string())) return font;
    for (std::size_t index = 1; index < font.size(); ++index) font[index] = OdInt64{0};
    return font;
}

// A typeface, and its bold, italic, character set and pitch, are read only beside a TrueType font file.
Values NoFont(Values /*font*/)
{
    return {std::string(), OdInt64{0}, OdInt64{0}, OdInt64{0}, OdInt64{0}};
}

bool HasTrueTypeFile(const DescribedObject& style)
{
    const Values* file = Find(style, "fileName");
    const auto* name = file && file->size() == 1 ? std::get_if<std::string>(&file->front()) : nullptr;
    if (!name) return false;
    std::string upper = *name;
    for (char& character : upper) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return upper.find(".TTF") != std::string::npos || upper.find(".TTC") != std::string::npos;
}

bool HasTypeface(const DescribedObject& style)
{
    const Values* font = Find(style, "font");
    return font && !font->empty() && font->front() != DescribedObject::Value(std::string());
}

bool HasTypefaceButNoTrueTypeFile(const DescribedObject& style)
{
    return HasTypeface(style) && !HasTrueTypeFile(style);
}

// The typeface takes the place of the big font in the file, and a TrueType font is read without one.
bool HasTypefaceOrTrueTypeFile(const DescribedObject& style)
{
    return HasTypeface(style) || HasTrueTypeFile(style);
}

// An arc-aligned text's font is stored without its typeface and character set.
Values ArcFontAsWritten(Values font)
{
    if (font.size() != 5) return font;
    font[0] = std::string();
    font[3] = OdInt64{0};
    return font;
}

const Values* Find(const DescribedObject& object, const char* property)
{
    const auto found = object.properties.find(property);
    return found == object.properties.end() ? nullptr : &found->second;
}

bool Is(const DescribedObject& object, const char* property, const Values& value)
{
    const Values* found = Find(object, property);
    return found && *found == value;
}

bool IsDependent(const DescribedObject& record)
{
    return Is(record, "isDependent", {OdInt64{1}});
}

bool IsIndependent(const DescribedObject& record)
{
    return !IsDependent(record);
}

bool HasMTextSequences(const DescribedObject& text)
{
    return Is(text, "enabledMTextSequences", {OdInt64{1}});
}

// The place of the dictionary that lists an object under the key at the end of the place; empty where there is none.
std::string_view DictionaryOfEntry(std::string_view place)
{
    const std::size_t key = place.rfind(" \"");
    return key == std::string_view::npos ? std::string_view() : place.substr(0, key);
}

// An entry of a dictionary of the named objects gains the dictionary that owns it among its reactors, unless it has it
// already: that of its place, or of an object that more than one dictionary lists, its owner, wherever it is described.
Values WithItsDictionary(const DescribedObject& entry, std::string_view place, const DrawingDescription& /*drawing*/)
{
    Values reactors = Find(entry, "reactors") ? *Find(entry, "reactors") : Values();
    const Values* owner = Find(entry, "owner");
    const std::string* ownerPlace = owner && owner->size() == 1 ? std::get_if<std::string>(&owner->front()) : nullptr;
    const std::string_view listing = DictionaryOfEntry(place);
    if (listing.empty()) return reactors;
    const DescribedObject::Value dictionary =
        ownerPlace && ownerPlace->starts_with("-> Dictionary") ? *ownerPlace : "-> " + std::string(listing);
    if (std::ranges::find(reactors, dictionary) == reactors.end()) reactors.push_back(dictionary);
    return reactors;
}

// A dash as the platform lists it: its length, shape style, shape number, text, shape scale, rotation and offset.
constexpr std::size_t kValuesOfADash = 8;

std::size_t DashCount(const Values& dashes)
{
    return dashes.empty() ? 0 : static_cast<std::size_t>(std::get<OdInt64>(dashes[0]));
}

bool HasOneDash(const DescribedObject& linetype)
{
    const Values* dashes = Find(linetype, "dashes");
    return dashes && DashCount(*dashes) == 1;
}

// The first dashes, as many as the record holds.
Values FirstDashes(Values dashes, std::size_t kept)
{
    const std::size_t count = std::min(DashCount(dashes), kept);
    dashes.resize(1 + count * kValuesOfADash);
    if (!dashes.empty()) dashes[0] = OdInt64(count);
    return dashes;
}

bool HasNoName(const DescribedObject& record)
{
    return Is(record, "getName", {std::string()});
}

// The text styles of the drawing by their order in the table, with their places.
std::map<OdInt64, std::pair<std::string, const DescribedObject*>> TextStylesInOrder(const DrawingDescription& drawing)
{
    const std::string styles = "TextStyle ";
    std::map<OdInt64, std::pair<std::string, const DescribedObject*>> inOrder;
    const auto& objects = drawing.Objects();
    for (auto entry = objects.lower_bound(styles); entry != objects.end() && entry->first.starts_with(styles);
         ++entry) {
        const Values* order = Find(entry->second, "order");
        if (order && order->size() == 1 && Find(entry->second, "getName"))
            inOrder.emplace(std::get<OdInt64>(order->front()), std::pair(entry->first, &entry->second));
    }
    return inOrder;
}

std::string TextOf(const DescribedObject& object, const char* property)
{
    const Values* values = Find(object, property);
    const auto* text = values && values->size() == 1 ? std::get_if<std::string>(&values->front()) : nullptr;
    return text ? *text : std::string();
}

// A text style without a name is written as "SHAPE" and a number, the styles in the order of their table, each with the
// next number that makes a name which no style of the drawing has in any case; a reference to one names it so.
Values ToMadeUpStyleNames(Values values, const DrawingDescription& drawing)
{
    const auto inOrder = TextStylesInOrder(drawing);
    std::set<std::string> held;
    for (const auto& [order, style] : inOrder) {
        std::string name = TextOf(*style.second, "getName");
        for (char& character : name) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        if (!name.empty()) held.insert(name);
    }
    int number = 0;
    for (const auto& [order, style] : inOrder) {
        if (!HasNoName(*style.second)) continue;
        std::string name;
        do name = "SHAPE" + std::to_string(number++);
        while (!held.insert(name).second);
        for (auto& value : values) {
            if (value == DescribedObject::Value("-> " + style.first)) value = "-> TextStyle \"" + name + '"';
        }
    }
    return values;
}

// A dash of a shape file names the file alone: it comes back with the first style of that file that the reader makes
// from a record, one that a new drawing does not have and that waits for no external reference.
std::string ShapeStyleAsRead(const DescribedObject& style, const DrawingDescription& drawing)
{
    const std::string file = TextOf(style, "fileName");
    for (const auto& [order, other] : TextStylesInOrder(drawing)) {
        const std::string name = TextOf(*other.second, "getName");
        if (Is(*other.second, "isShapeFile", {OdInt64{1}}) && IsSameName(TextOf(*other.second, "fileName"), file) &&
            !IsSameName(name, "Standard") && name.find('|') == std::string::npos)
            return "-> " + other.first;
    }
    return {};
}

// The first 16 dashes as the record holds them: a dash of a shape file with its shape number and without its text, one
// of another style with its text and without its shape number, and one without a style with neither.
Values DashesAsWritten(const DescribedObject& linetype, std::string_view /*place*/, const DrawingDescription& drawing)
{
    constexpr std::size_t kKept = 16;
    Values dashes = FirstDashes(Find(linetype, "dashes") ? *Find(linetype, "dashes") : Values(), kKept);
    const auto styleOf = [&](const DescribedObject::Value& reference) -> const DescribedObject* {
        const auto* target = std::get_if<std::string>(&reference);
        if (!target || !target->starts_with("-> ")) return nullptr;
        const auto style = drawing.Objects().find(target->substr(3));
        return style == drawing.Objects().end() ? nullptr : &style->second;
    };
    for (std::size_t dash = 0; dash < DashCount(dashes); ++dash) {
        const auto first = dashes.begin() + static_cast<std::ptrdiff_t>(1 + dash * kValuesOfADash);
        const DescribedObject* style = styleOf(first[1]);
        const bool isShape = style && Is(*style, "isShapeFile", {OdInt64{1}});
        if (!isShape) first[2] = OdInt64{0};
        if (isShape || first[1] == DescribedObject::Value("null")) first[3] = std::string();
        if (const std::string taker = isShape ? ShapeStyleAsRead(*style, drawing) : std::string(); !taker.empty())
            first[1] = taker;
    }
    return ToMadeUpStyleNames(std::move(dashes), drawing);
}

// A style that a dash written names, or one of the shape file of such a dash's style, may be made as the linetype is
// read.
bool IsNamedByADash(const DescribedObject& style, std::string_view place, const DrawingDescription& drawing)
{
    constexpr std::size_t kWritten = 16;
    const std::string linetypes = "Linetype ";
    const auto& objects = drawing.Objects();
    const bool isShapeFile = Is(style, "isShapeFile", {OdInt64{1}});
    for (auto entry = objects.lower_bound(linetypes); entry != objects.end() && entry->first.starts_with(linetypes);
         ++entry) {
        const Values* dashes = Find(entry->second, "dashes");
        // A single dash is written as none.
        const std::size_t written = dashes && DashCount(*dashes) > 1 ? std::min(DashCount(*dashes), kWritten) : 0;
        for (std::size_t dash = 0; dash < written; ++dash) {
            const auto* target = std::get_if<std::string>(&dashes->at(2 + dash * kValuesOfADash));
            if (!target || !target->starts_with("-> ")) continue;
            if (target->substr(3) == place) return true;
            const auto other = objects.find(target->substr(3));
            if (isShapeFile && other != objects.end() && Is(other->second, "isShapeFile", {OdInt64{1}}) &&
                IsSameName(TextOf(other->second, "fileName"), TextOf(style, "fileName")))
                return true;
        }
    }
    return false;
}

// Version 9 keeps only the lengths of 11 dashes.
Values Lengths11(Values dashes)
{
    constexpr std::size_t kKept = 11;
    dashes = FirstDashes(std::move(dashes), kKept);
    for (std::size_t dash = 0; dash < DashCount(dashes); ++dash) {
        const auto first = dashes.begin() + static_cast<std::ptrdiff_t>(1 + dash * kValuesOfADash);
        std::copy_n(Values{std::string("null"), OdInt64{0}, std::string(), 0.0, 0.0, 0.0, 0.0}.begin(),
                    kValuesOfADash - 1, first + 1);
    }
    return dashes;
}

Values NoDashes(Values /*dashes*/)
{
    return {OdInt64{0}};
}

// The pattern length as the file holds it: the sum of the absolute lengths of the dashes written, of which there are
// none for a single dash.
template <std::size_t kKept>
Values LengthOfDashesWritten(const DescribedObject& linetype, std::string_view /*place*/,
                             const DrawingDescription& /*drawing*/)
{
    const Values* all = Find(linetype, "dashes");
    const Values dashes = all && DashCount(*all) > 1 ? FirstDashes(*all, kKept) : Values();
    double length = 0;
    for (std::size_t dash = 0; dash < DashCount(dashes); ++dash)
        length += std::abs(std::get<double>(dashes[1 + dash * kValuesOfADash]));
    return {length};
}

// A multiline text's extended data of "ACAD" without the runs of its columns and defined height, marks and all: the
// writer writes them from the text's own values, and the reader takes them out. A run without its end mark goes to the
// end.
Values WithoutColumnRuns(const DescribedObject& text, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    Values items = Find(text, "xdata ACAD") ? *Find(text, "xdata ACAD") : Values();
    const auto markFrom = [&](Values::iterator from, const char* mark) {
        const DescribedObject::Value code = OdInt64{OdResBuf::kDxfXdAsciiString};
        for (auto item = from; item != items.end() && item + 1 != items.end(); ++item) {
            if (*item == code && item[1] == DescribedObject::Value(mark)) return item;
        }
        return items.end();
    };
    for (const auto& [begin, end] : {std::pair("ACAD_MTEXT_COLUMN_INFO_BEGIN", "ACAD_MTEXT_COLUMN_INFO_END"),
                                     std::pair("ACAD_MTEXT_DEFINED_HEIGHT_BEGIN", "ACAD_MTEXT_DEFINED_HEIGHT_END")}) {
        for (auto first = markFrom(items.begin(), begin); first != items.end();
             first = markFrom(items.begin(), begin)) {
            const auto last = markFrom(first, end);
            items.erase(first, last == items.end() ? last : last + 2);
        }
    }
    return items;
}

bool HasNoColumns(const DescribedObject& text)
{
    return Is(text, "getColumnType", {OdInt64{0}});
}

bool HasNoDynamicColumns(const DescribedObject& text)
{
    return !Is(text, "getColumnType", {OdInt64{2}});
}

// Dynamic columns whose heights are set by hand.
bool HasNoColumnHeights(const DescribedObject& text)
{
    return HasNoDynamicColumns(text) || Is(text, "getColumnAutoHeight", {OdInt64{1}});
}

// Those heights are written one for each column, up to the count taken with a sign, and 0 for a column without one.
Values HeightOfEachColumn(const DescribedObject& text, std::string_view /*place*/,
                          const DrawingDescription& /*drawing*/)
{
    const Values* heights = Find(text, "columnHeights");
    const Values* count = Find(text, "getColumnCount");
    const OdInt64* columns = count && count->size() == 1 ? std::get_if<OdInt64>(&count->front()) : nullptr;
    if (!heights || !columns) return heights ? *heights : Values();
    const auto written = static_cast<std::size_t>(std::max(0, int{static_cast<OdInt16>(*columns)}));
    Values read{OdInt64(written)};
    for (std::size_t column = 1; column <= written; ++column)
        read.push_back(column < heights->size() ? (*heights)[column] : DescribedObject::Value(0.0));
    return read;
}

constexpr std::string_view kXDataPrefix = "xdata ";

// Whether the property holds the extended data of an application.
bool IsXData(const std::pair<const std::string, Values>& property)
{
    return property.first.starts_with(kXDataPrefix);
}

// The short form of a hatch: an insert whose only extended data are of that application, with its mark.
bool IsHatchForm(const DescribedObject& reference)
{
    const Values* items = Find(reference, "xdata VOMA");
    if (!items || std::count_if(reference.properties.begin(), reference.properties.end(), IsXData) != 1) return false;
    const Values mark{OdInt64{OdResBuf::kDxfXdAsciiString}, std::string("HATCH")};
    return std::search(items->begin(), items->end(), mark.begin(), mark.end()) != items->end();
}

// An array that the reader takes for a block reference: its counts of columns and rows are at most 1. Counts of 1 are
// the defaults that the record leaves out, so that one of one row and one column has a block reference's record.
bool IsSingleArray(const DescribedObject& array)
{
    const auto isAtMost1 = [&](const char* count) {
        const Values* value = Find(array, count);
        const OdInt64* number = value && value->size() == 1 ? std::get_if<OdInt64>(&value->front()) : nullptr;
        return number && *number <= 1;
    };
    return isAtMost1("columns") && isAtMost1("rows");
}

// A vector of three doubles, or none.
std::optional<OdGeVector3d> VectorOf(const Values* values)
{
    if (!values || values->size() != 3 ||
        !std::ranges::all_of(*values, [](const auto& value) { return std::holds_alternative<double>(value); }))
        return std::nullopt;
    return OdGeVector3d{std::get<double>((*values)[0]), std::get<double>((*values)[1]), std::get<double>((*values)[2])};
}

bool IsSavedWhole(const DescribedObject& hatch)
{
    return Is(hatch, "savedWhole", {OdInt64{1}});
}

// A point turned into or out of a plane: a coordinate adds nothing to a component that its axis does not reach, so that
// one that is infinite or no number reaches only the components that the plane mixes it into. Computed apart from the
// module's own conversion, so that a fault there shows.
OdGePoint3d TurnedBy(const OdGeMatrix3d& matrix, const OdGePoint3d& point)
{
    const OdGeVector3d axes[] = {matrix * OdGeVector3d::kXAxis, matrix * OdGeVector3d::kYAxis,
                                 matrix * OdGeVector3d::kZAxis};
    const double coordinates[] = {point.x, point.y, point.z};
    OdGePoint3d turned;
    for (int index = 0; index < 3; ++index) {
        if (axes[index].x != 0) turned.x += axes[index].x * coordinates[index];
        if (axes[index].y != 0) turned.y += axes[index].y * coordinates[index];
        if (axes[index].z != 0) turned.z += axes[index].z * coordinates[index];
    }
    return turned;
}

// Its seed points, each taken for a point of the world into the object coordinates of its normal and back.
Values SeedsThroughItsPlane(const DescribedObject& hatch, std::string_view /*place*/,
                            const DrawingDescription& /*drawing*/)
{
    const Values* seeds = Find(hatch, "seedPoints");
    const auto normal = VectorOf(Find(hatch, "normal"));
    if (!seeds || !normal || *normal == OdGeVector3d::kZAxis) return seeds ? *seeds : Values();
    Values converted = *seeds;
    for (std::size_t x = 1; x + 1 < converted.size(); x += 2) {
        const double* seedX = std::get_if<double>(&converted[x]);
        const double* seedY = std::get_if<double>(&converted[x + 1]);
        if (!seedX || !seedY) continue;
        const OdGePoint3d stored = TurnedBy(OdGeMatrix3d::worldToPlane(*normal), {*seedX, *seedY, 0});
        const OdGePoint3d seed = TurnedBy(OdGeMatrix3d::planeToWorld(*normal), stored);
        converted[x] = seed.x;
        converted[x + 1] = seed.y;
    }
    return converted;
}

// Reads the loops of a hatch as the platform lists them, and gives them as a hatch saved whole keeps them.
class LoopReader {
public:
    explicit LoopReader(Values& loops) : m_values(loops) {}

    // As a hatch saved whole keeps them: each weight of a spline edge 1, and no bulges where all are 0. Or takes out
    // the associated objects for which the test holds.
    void Loops(bool isSavedWhole, bool (*isDropped)(const DescribedObject::Value& associated) = nullptr)
    {
        m_isSavedWhole = isSavedWhole;
        for (auto loops = Count(); loops > 0; --loops) {
            m_types |= std::get<OdInt64>(m_values.at(m_next++));
            for (auto edges = Count(); edges > 0; --edges) Edge();
            Skip(2 * Count()); // The vertices,
            Bulges();
            Associated(isDropped);
        }
    }

    // The bits of the loops' types, any of them.
    OdInt64 Types() const { return m_types; }

private:
    void Edge()
    {
        constexpr std::size_t kOfLine = 4, kOfArc = 6, kOfEllipse = 8;
        switch (Count()) {
        case 0: return Skip(kOfLine);
        case 1: return Skip(kOfArc);
        case 2: return Skip(kOfEllipse);
        default:
            Skip(1);           // The degree.
            Skip(Count());     // The knots.
            Skip(2 * Count()); // The control points.
            for (auto weights = Count(); weights > 0; --weights) {
                if (m_isSavedWhole) m_values.at(m_next) = 1.0;
                ++m_next;
            }
        }
    }

    // The file tells by one flag whether a loop has bulges, which it sets when one of them is not 0.
    void Bulges()
    {
        const std::size_t countAt = m_next;
        const std::size_t count = Count();
        const auto first = m_values.begin() + static_cast<std::ptrdiff_t>(m_next);
        const auto last = first + static_cast<std::ptrdiff_t>(count);
        if (m_isSavedWhole &&
            std::all_of(first, last, [](const auto& bulge) { return std::get<double>(bulge) == 0; })) {
            m_values.erase(first, last);
            m_values.at(countAt) = OdInt64{0};
            return;
        }
        Skip(count);
    }

    void Associated(bool (*isDropped)(const DescribedObject::Value& associated))
    {
        const std::size_t countAt = m_next;
        const std::size_t count = Count();
        if (!isDropped) return Skip(count);
        const auto first = m_values.begin() + static_cast<std::ptrdiff_t>(m_next);
        const auto kept = std::remove_if(first, first + static_cast<std::ptrdiff_t>(count), isDropped);
        const auto left = static_cast<std::size_t>(kept - first);
        m_values.erase(kept, first + static_cast<std::ptrdiff_t>(count));
        m_values.at(countAt) = OdInt64(left);
        Skip(left);
    }

    std::size_t Count() { return static_cast<std::size_t>(std::get<OdInt64>(m_values.at(m_next++))); }
    void Skip(std::size_t values) { m_next += values; }

    Values& m_values;
    std::size_t m_next = 0;
    bool m_isSavedWhole = false;
    OdInt64 m_types = 0;
};

Values LoopsRead(Values loops, bool isSavedWhole, bool (*isDropped)(const DescribedObject::Value& associated) = nullptr)
{
    try {
        LoopReader(loops).Loops(isSavedWhole, isDropped);
    } catch (const std::exception&) { // Not the platform's loops: left as they are, to be shown as they differ.
    }
    return loops;
}

// The file holds a hatch's pixel size only beside its loops derived from a boundary.
bool HasNoDerivedLoop(const DescribedObject& hatch)
{
    const Values* loops = Find(hatch, "loops");
    if (!loops) return false;
    Values read = *loops;
    LoopReader reader(read);
    try {
        reader.Loops(false);
    } catch (const std::exception&) { // Not the platform's loops: shown as they differ.
        return false;
    }
    return (reader.Types() & OdDbHatchLoop::kDerived) == 0;
}

bool IsAny(const DescribedObject::Value& /*associated*/)
{
    return true;
}

// An erased object, which is not written, and so not named by what is.
bool IsErased(const DescribedObject::Value& associated)
{
    return associated == DescribedObject::Value("null");
}

bool IsOfExternalReference(const DescribedObject::Value& associated)
{
    const auto* place = std::get_if<std::string>(&associated);
    return place && fnmatch("-> Block \"*\" external #*", place->c_str(), 0) == 0;
}

// An object whose owner is erased or none, which one dictionary lists, is owned by that dictionary after reading.
Values OwnedByItsOneListing(const DescribedObject& object, std::string_view /*place*/,
                            const DrawingDescription& /*drawing*/)
{
    const Values* owner = Find(object, "owner");
    const Values* entries = Find(object, "entries");
    if (!owner || *owner != Values{std::string("null")} || !entries || entries->size() != 1)
        return owner ? *owner : Values();
    const std::string_view dictionary = DictionaryOfEntry(std::get<std::string>(entries->front()));
    return dictionary.empty() ? *owner : Values{"-> " + std::string(dictionary)};
}

// The places of an object that only a reference reaches: that of the reference, or of a twin of another there.
constexpr const char* kOnlyReferred = "* reference?( [(]+([0-9])[)])";

// What is not written: an erased object, an entity of an external reference's block, or an object that only a reference
// reaches.
bool IsNotWritten(const DescribedObject::Value& associated)
{
    const auto* place = std::get_if<std::string>(&associated);
    const bool isOnlyReferred =
        place && place->starts_with("-> ") && fnmatch(kOnlyReferred, place->c_str(), FNM_EXTMATCH) == 0;
    return IsErased(associated) || IsOfExternalReference(associated) || isOnlyReferred;
}

// The file lists a loop's associated objects only for an associative hatch; of another, it only counts them.
Values LoopsSavedWhole(const DescribedObject& hatch, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Values* loops = Find(hatch, "loops");
    if (!loops) return {};
    return LoopsRead(*loops, true, Is(hatch, "associative", {OdInt64{0}}) ? &IsAny : &IsNotWritten);
}

Values WithoutUnwrittenAssociations(Values loops)
{
    return LoopsRead(std::move(loops), false, &IsNotWritten);
}

// A group's members after their count, without those that are not written.
Values WithoutUnwrittenMembers(Values members)
{
    if (members.empty() || !std::holds_alternative<OdInt64>(members.front())) return members;
    std::erase_if(members, &IsNotWritten);
    members.front() = OdInt64(members.size() - 1);
    return members;
}

// The text classes whose alignment mode and alignment point the file holds.
bool IsAlignedAtItsLeft(const DescribedObject& text)
{
    return Is(text, "horizontalMode", {OdInt64{0}}) && Is(text, "verticalMode", {OdInt64{0}});
}

constexpr char kCenter[] = "center", kOutline[] = "outline", kPosition[] = "position", kAlignment[] = "alignmentPoint";

bool HoldsNoFiniteNumber(const Values* points)
{
    return points && std::ranges::any_of(*points, [](const DescribedObject::Value& value) {
               const double* number = std::get_if<double>(&value);
               return number && !std::isfinite(*number);
           });
}

// The points, each taken into the object coordinates of the object's normal as written and, with isBack, back; with
// isGuarded, a coordinate that is no number in the plane reads as 0, as the readers of block references and plain
// texts guard themselves.
Values InItsPlane(const Values& points, const DescribedObject& object, bool isGuarded, bool isBack)
{
    const Values written = NormalAsWritten(Find(object, "normal") ? *Find(object, "normal") : Values());
    const auto normal = VectorOf(&written);
    if (!normal || points.size() % 3 != 0) return points;
    const bool isTurned = *normal != OdGeVector3d::kZAxis;
    const auto inPlane = [&](double value) { return isGuarded && std::isnan(value) ? 0.0 : value; };
    Values converted = points;
    for (std::size_t first = 0; first < converted.size(); first += 3) {
        const auto begin = converted.begin() + static_cast<std::ptrdiff_t>(first);
        const Values values(begin, begin + 3);
        const auto point = VectorOf(&values);
        if (!point) continue;
        OdGePoint3d stored{point->x, point->y, point->z};
        if (isTurned) stored = TurnedBy(OdGeMatrix3d::worldToPlane(*normal), stored);
        stored = {inPlane(stored.x), inPlane(stored.y), inPlane(stored.z)};
        if (isTurned && isBack) stored = TurnedBy(OdGeMatrix3d::planeToWorld(*normal), stored);
        converted[first] = stored.x;
        converted[first + 1] = stored.y;
        converted[first + 2] = stored.z;
    }
    return converted;
}

// The points of the property through the object's plane and back, where one of them holds a coordinate that is
// infinite or no number; points without one come back within the rounding that the kNear rows allow.
template <const char* kProperty, bool isGuarded>
Values ThroughItsPlane(const DescribedObject& object, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Values* points = Find(object, kProperty);
    if (!points || !HoldsNoFiniteNumber(points)) return points ? *points : Values();
    return InItsPlane(*points, object, isGuarded, true);
}

// The position as stored: an attribute's is converted back from the object coordinates of its normal, while a plain
// text takes it as it stands in those of the normal as written, where a coordinate that is no number reads as 0.
Values ItsPosition(const DescribedObject& text, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Values* position = Find(text, "position");
    const bool isPlain = text.className == "OdDbText";
    return position ? InItsPlane(*position, text, isPlain, !isPlain) : Values();
}

bool IsBlockOfALayout(const DescribedObject& block)
{
    return !Is(block, "getLayoutId", {std::string("null")});
}

bool IsTheModelsLayout(const DescribedObject& layout)
{
    return Is(layout, "getBlockTableRecordId", {std::string("-> Block \"*Model_Space\"")});
}

Values ToModel(Values /*name*/)
{
    return {std::string("Model")};
}

// The layouts of other blocks than model space and paper space.
bool IsOfAnotherBlock(const DescribedObject& layout)
{
    return !Is(layout, "getBlockTableRecordId", {std::string("-> Block \"*Model_Space\"")}) &&
           !Is(layout, "getBlockTableRecordId", {std::string("-> Block \"*Paper_Space\"")});
}

// A key of a description as a dictionary of the drawing orders it: by its characters, each in upper case, and
// then by its length. The description spells a character that the code page lacks as its escape.
std::u32string InDictionaryOrder(const std::string& key)
{
    const QString text = QString::fromUtf8(key.data(), static_cast<int>(key.size()));
    std::u32string characters;
    for (int at = 0; at < text.size(); ++at) {
        char32_t code = text[at].unicode();
        bool isEscape = false;
        if (text.mid(at, 3) == QLatin1String("\\U+") && at + 7 <= text.size()) {
            const unsigned escaped = text.mid(at + 3, 4).toUInt(&isEscape, 16);
            if (isEscape) code = escaped;
        }
        if (isEscape) at += 6;
        characters.push_back(code);
    }
    std::u32string upper;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        char32_t code = characters[at];
        if (QChar::isHighSurrogate(code) && at + 1 < characters.size() && QChar::isLowSurrogate(characters[at + 1]))
            code = QChar::surrogateToUcs4(static_cast<char16_t>(code), static_cast<char16_t>(characters[++at]));
        upper.push_back(code < 0x80 ? static_cast<char32_t>(std::toupper(static_cast<int>(code)))
                                    : QChar::toUpper(code));
    }
    return upper;
}

// Versions 9 and 11 put the layout of paper space first among the layouts of the other blocks but model space, in their
// order of tabs and then of names, and move apart the tab orders that they share, as little as the range allows.
Values TabOrderAsWritten(const DescribedObject& layout, std::string_view /*place*/, const DrawingDescription& drawing)
{
    constexpr std::string_view kLayouts = "Dictionary \"ACAD_LAYOUT\" ";
    const DescribedObject::Value ofModelSpace = std::string("-> Block \"*Model_Space\"");
    const DescribedObject::Value ofPaperSpace = std::string("-> Block \"*Paper_Space\"");
    const auto tabOf = [](const DescribedObject& sheet) {
        const Values* tab = Find(sheet, "getTabOrder");
        return tab && tab->size() == 1 ? std::get<OdInt64>(tab->at(0)) : OdInt64{0};
    };
    struct Sheet {
        std::string name;
        const DescribedObject* layout;
    };
    std::vector<Sheet> sheets;
    for (const auto& [where, object] : drawing.Objects()) {
        const Values* block = Find(object, "getBlockTableRecordId");
        if (object.className == "OdDbLayout" && where.starts_with(kLayouts) && block && block->size() == 1 &&
            block->at(0) != DescribedObject::Value("null") && block->at(0) != ofModelSpace)
            sheets.push_back({where.substr(kLayouts.size()), &object});
    }
    std::ranges::sort(sheets, {}, [&](const Sheet& sheet) {
        return InDictionaryOrder(sheet.name.substr(1, sheet.name.size() - std::min<std::size_t>(sheet.name.size(), 2)));
    });
    std::ranges::stable_sort(sheets, {}, [&](const Sheet& sheet) { return tabOf(*sheet.layout); });
    const auto current = std::ranges::find_if(sheets, [&](const Sheet& sheet) {
        return Find(*sheet.layout, "getBlockTableRecordId")->at(0) == ofPaperSpace;
    });
    const auto own = Values{tabOf(layout)};
    if (current == sheets.end()) return own;
    std::vector<OdInt64> tabs;
    for (const Sheet& sheet : sheets) tabs.push_back(tabOf(*sheet.layout));
    for (std::size_t i = 1; i < tabs.size(); ++i) tabs[i] = std::max(tabs[i], tabs[i - 1] + 1);
    for (std::size_t i = tabs.size(); i-- > 0;) {
        const OdInt64 next = i + 1 < tabs.size() ? tabs[i + 1] : OdInt64{std::numeric_limits<OdInt16>::max()} + 1;
        tabs[i] = std::min(tabs[i], next - 1);
    }
    std::rotate(sheets.begin(), current, current + 1);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].layout == &layout) return {tabs[i]};
    }
    return own;
}

// A record named "X|name" waits for the block of the external reference "X", in any case, which makes it as it is read.
bool HasNoExternalReference(const DescribedObject& record, std::string_view /*place*/,
                            const DrawingDescription& drawing)
{
    const std::string name = TextOf(record, "getName");
    const std::string reference = name.substr(0, name.find('|'));
    return std::ranges::none_of(drawing.Objects(), [&](const auto& entry) {
        const DescribedObject& block = entry.second;
        return block.className == "OdDbBlockTableRecord" && IsSameName(TextOf(block, "getName"), reference) &&
               Is(block, "isFromExternalReference", {OdInt64{1}});
    });
}

bool HasItsExternalReference(const DescribedObject& record, std::string_view place, const DrawingDescription& drawing)
{
    return !HasNoExternalReference(record, place, drawing);
}

// The extension dictionary of a group, a layout or a multiline style, not of another object of their dictionaries.
bool IsOfItsKind(const DescribedObject& /*dictionary*/, std::string_view place, const DrawingDescription& drawing)
{
    constexpr std::string_view kOfIt = " extension dictionary";
    if (!place.ends_with(kOfIt)) return false;
    const auto owner = drawing.Objects().find(std::string(place.substr(0, place.size() - kOfIt.size())));
    return owner != drawing.Objects().end() &&
           (owner->second.className == "OdDbGroup" || owner->second.className == "OdDbLayout" ||
            owner->second.className == "OdDbMlineStyle");
}

constexpr char kLineWeight[] = "lineWeight", kLinetypeScale[] = "linetypeScale", kVisibility[] = "visibility";

// A vertex's property that its record has no place for, as its polyline passes its own on to it after reading.
template <const char* kProperty>
Values PolylinesAsRead(const DescribedObject& vertex, std::string_view place, const DrawingDescription& drawing)
{
    const std::size_t ofPolyline = place.rfind(" vertex #");
    const auto polyline = ofPolyline == std::string_view::npos
                              ? drawing.Objects().end()
                              : drawing.Objects().find(std::string(place.substr(0, ofPolyline)));
    const Values* own = Find(vertex, kProperty);
    if (polyline == drawing.Objects().end()) return own ? *own : Values();
    const Values* its = Find(polyline->second, kProperty);
    if (!its) return {};
    return kProperty == kVisibility ? VisibilityAsWritten(*its) : *its;
}

// Of a reference: what it points at is a group, which its section writes, not another object that stands in the
// dictionary of groups and travels with the named objects.
bool IsToAGroup(const DescribedObject& /*referrer*/, std::string_view place, const DrawingDescription& drawing)
{
    const auto target = drawing.Objects().find(std::string(place));
    return target != drawing.Objects().end() && target->second.className == "OdDbGroup";
}

bool HasNoBlock(const DescribedObject& layout)
{
    return Is(layout, "getBlockTableRecordId", {std::string("null")});
}

// Of a reference: what it points at is a set of plot settings of its own, not a layout, wherever a dictionary holds it.
bool IsToPlotSettings(const DescribedObject& /*referrer*/, std::string_view place, const DrawingDescription& drawing)
{
    const auto target = drawing.Objects().find(std::string(place));
    return target != drawing.Objects().end() && target->second.className == "OdDbPlotSettings";
}

// Of a reference: what it points at is a layout or a multiline style of exactly its class that its own dictionary owns
// and lists, which a save knows by its name alone, whichever other dictionary lists it too and gives it its place.
bool IsToOneNamedByItsDictionary(const DescribedObject& /*referrer*/, std::string_view place,
                                 const DrawingDescription& drawing)
{
    const auto target = drawing.Objects().find(std::string(place));
    if (target == drawing.Objects().end()) return false;
    const std::string& className = target->second.className;
    const std::string dictionary = className == "OdDbLayout"       ? "Dictionary \"ACAD_LAYOUT\""
                                   : className == "OdDbMlineStyle" ? "Dictionary \"ACAD_MLINESTYLE\""
                                                                   : "";
    const Values* entries = Find(target->second, "entries");
    const auto isItsEntry = [&](const DescribedObject::Value& entry) {
        const auto* listed = std::get_if<std::string>(&entry);
        return listed && listed->starts_with(dictionary + " \"") &&
               listed->find("\" \"", dictionary.size()) == std::string::npos;
    };
    return !dictionary.empty() && Is(target->second, "owner", {"-> " + dictionary}) && entries &&
           std::ranges::any_of(*entries, isItsEntry);
}

using Vector = std::array<double, 3>;

// An edge of the whole image, which the platform lists as that of one pixel: an image without a size counts as one.
Vector WholeEdge(const DescribedObject& image, const char* edge, std::size_t ofSize)
{
    const Values *pixel = Find(image, edge), *size = Find(image, "imageSize");
    if (!pixel || pixel->size() != 3 || !size || size->size() != 2) return {};
    const double x = std::get<double>(size->at(0)), y = std::get<double>(size->at(1));
    const double times = x != 0 && y != 0 ? std::get<double>(size->at(ofSize)) : 1;
    return {std::get<double>(pixel->at(0)) * times, std::get<double>(pixel->at(1)) * times,
            std::get<double>(pixel->at(2)) * times};
}

double Length(const Vector& vector)
{
    return std::hypot(vector[0], vector[1], vector[2]);
}

// The unit vector a quarter turn to the left of the edge in the xy plane.
Vector QuarterTurn(const Vector& edge)
{
    const double length = Length(edge);
    return length > 0 ? Vector{-edge[1] / length, edge[0] / length, 0} : Vector{};
}

// The name of an image's file without its folder and extension, by which the reader of the insert form finds its
// definition.
std::string BareName(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of("\\/:") + 1);
    const std::string base = name.substr(0, name.rfind('.'));
    return base.empty() ? path : base;
}

bool IsSameName(std::string_view one, std::string_view other)
{
    const auto folded = [](char character) { return std::toupper(static_cast<unsigned char>(character)); };
    return std::ranges::equal(one, other, {}, folded, folded);
}

// The definition is one of the image dictionary, under the bare name of its file as it is spelt, and has a resolution;
// its path has no character that the code page lacks, which the description spells as its escape.
bool IsFoundByBareName(const Values* reference, const DrawingDescription& drawing)
{
    constexpr double kMillimetresPerInch = 25.4;
    constexpr std::string_view kImages = "-> Dictionary \"ACAD_IMAGE_DICT\" \"";
    const auto* place = reference && reference->size() == 1 ? std::get_if<std::string>(&reference->at(0)) : nullptr;
    if (!place || !place->starts_with(kImages) || !place->ends_with('"')) return false;
    const auto definition = drawing.Objects().find(place->substr(3));
    if (definition == drawing.Objects().end()) return false;
    const Values *path = Find(definition->second, "sourceFileName"),
                 *resolution = Find(definition->second, "resolutionMMPerPixel");
    if (!path || path->size() != 1 || !resolution || resolution->empty()) return false;
    const std::string& file = std::get<std::string>(path->at(0));
    const double pixelsPerInch = kMillimetresPerInch / std::get<double>(resolution->at(0));
    const std::string_view key = std::string_view(*place).substr(kImages.size(), place->size() - kImages.size() - 1);
    return !file.empty() && file.find("\\U+") == std::string::npos && std::isnormal(pixelsPerInch) &&
           pixelsPerInch > 0 && key == BareName(file);
}

// The writer's form of an image in model space, where its rows stand, that is an upright rectangle in the xy plane,
// whose definition the reader finds by its file's name and which has no extended data: an insert of the frame block.
bool IsInsertForm(const DescribedObject& image, std::string_view /*place*/, const DrawingDescription& drawing)
{
    constexpr double kFlat = 1e-15, kSquare = 1e-9;
    const Vector u = WholeEdge(image, "pixelU", 0), v = WholeEdge(image, "pixelV", 1);
    // With the drawing library's unit vectors, of which an edge too short for its length to be a normal number has
    // none.
    const OdGeVector3d turn = OdGeVector3d::kZAxis.crossProduct(OdGeVector3d{u[0], u[1], u[2]}.normal());
    const bool isSquare = (turn + OdGeVector3d{v[0], v[1], v[2]}.normal() * -1).length() < kSquare;
    return std::abs(u[2]) < kFlat && std::abs(v[2]) < kFlat && turn != OdGeVector3d() && isSquare &&
           std::ranges::none_of(image.properties, IsXData) && IsFoundByBareName(Find(image, "imageDefId"), drawing);
}

bool IsNotInsertForm(const DescribedObject& image, std::string_view place, const DrawingDescription& drawing)
{
    return !IsInsertForm(image, place, drawing);
}

// The insert keeps the whole image's edges, in its scales and rotation.
Values InsertU(const DescribedObject& image, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Vector u = WholeEdge(image, "pixelU", 0);
    return {u[0], u[1], u[2]};
}

Values InsertV(const DescribedObject& image, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Vector turn = QuarterTurn(WholeEdge(image, "pixelU", 0));
    const double length = Length(WholeEdge(image, "pixelV", 1));
    return {turn[0] * length, turn[1] * length, 0.0};
}

// A size or a point of the plane that the file has no place for.
Values NoPoint2d(Values /*point*/)
{
    return {0.0, 0.0};
}

Values NoClipping(Values /*boundary*/)
{
    return {OdInt64{0}};
}

// A definition knows its images by reactors that each image owns and no dictionary lists: the file holds none, and
// references to them are written as none. Its other reactors stay.
Values WithoutImageReactors(Values reactors, const DrawingDescription& drawing)
{
    std::erase_if(reactors, [&](const DescribedObject::Value& reactor) {
        const auto* target = std::get_if<std::string>(&reactor);
        if (!target || !target->starts_with("-> ")) return false;
        const auto object = drawing.Objects().find(target->substr(3));
        return object != drawing.Objects().end() && object->second.className == "OdDbRasterImageDefReactor";
    });
    return reactors;
}

Values ImageReactorsLost(const DescribedObject& definition, std::string_view /*place*/,
                         const DrawingDescription& drawing)
{
    return WithoutImageReactors(Find(definition, "reactors") ? *Find(definition, "reactors") : Values(), drawing);
}

// The same for a definition that also gains the dictionary that owns it.
Values ImageReactorsLostWithItsDictionary(const DescribedObject& definition, std::string_view place,
                                          const DrawingDescription& drawing)
{
    return WithoutImageReactors(WithItsDictionary(definition, place, drawing), drawing);
}

// The entities of an image's frame block carry the mark of that application, under the drawing's spelling of it.
bool IsOfTheFrameBlock(const DescribedObject& entity)
{
    return std::ranges::any_of(entity.properties, [](const auto& property) {
        return IsXData(property) &&
               IsSameName(std::string_view(property.first).substr(kXDataPrefix.size()), "RASTER_APP");
    });
}

// The block whose first entity is the frame.
bool IsTheFrameBlock(const DescribedObject& /*block*/, std::string_view place, const DrawingDescription& drawing)
{
    const auto first = drawing.Objects().find(std::string(place) + " #0");
    return first != drawing.Objects().end() && first->second.className == "OdDbPolyline" &&
           IsOfTheFrameBlock(first->second);
}

// An entity of that mark in that block.
bool IsInTheFrameBlock(const DescribedObject& entity, std::string_view place, const DrawingDescription& drawing)
{
    const std::size_t number = place.rfind(" #");
    return number != std::string_view::npos && IsOfTheFrameBlock(entity) &&
           IsTheFrameBlock(entity, place.substr(0, number), drawing);
}

// An application that the copy gained: one that names its extended data, or one of the older forms of images and
// hatches, whose data the reader takes off again.
bool NamesDataOrIsOfAnOlderForm(const DescribedObject& /*application*/, std::string_view place,
                                const DrawingDescription& copy)
{
    constexpr std::string_view kRecord = "RegApp \"";
    if (!place.starts_with(kRecord) || !place.ends_with('"')) return false;
    const std::string name(place.substr(kRecord.size(), place.size() - kRecord.size() - 1));
    if (name == "RASTER_APP" || name == "VOMA") return true;
    const std::string data = "xdata " + name;
    return std::ranges::any_of(copy.Objects(),
                               [&](const auto& entry) { return entry.second.properties.contains(data); });
}

// A size in pixels of 0 by 0 is written as 1 by 1.
Values SizeAsWritten(Values size)
{
    return size == Values{0.0, 0.0} ? Values{1.0, 1.0} : size;
}

// The property comes back with this one value, whatever the drawing held.
template <auto kValue> Values Becomes(Values /*value*/)
{
    return {kValue};
}

// A decimal separator of 0 is written as a full stop.
Values SeparatorAsWritten(Values separator)
{
    return separator == Values{OdInt64{0}} ? Values{OdInt64{'.'}} : separator;
}

Values NormalPlotStyle(Values /*style*/)
{
    return {std::string("-> Dictionary \"ACAD_PLOTSTYLENAME\" \"Normal\"")};
}

// A layer's colour 0 is written as 7, and one above 255 is read as 7: the reader takes no other for a layer.
Values LayerColorAsWritten(Values color)
{
    constexpr OdInt64 kWrittenForNone = 7, kLast = 255;
    const OdInt64* index = color.size() == 1 ? std::get_if<OdInt64>(&color[0]) : nullptr;
    return index && (*index == 0 || *index > kLast) ? Values{kWrittenForNone} : color;
}

Values Origin(Values /*point*/)
{
    return {0.0, 0.0, 0.0};
}

Values XAxis(Values /*vector*/)
{
    return {1.0, 0.0, 0.0};
}

// A viewport table record's centre holds the x and y of its target.
Values CentreWithTarget(const DescribedObject& viewport, std::string_view /*place*/,
                        const DrawingDescription& /*drawing*/)
{
    const Values *centre = Find(viewport, "centerPoint"), *target = Find(viewport, "target");
    if (!centre || !target || centre->size() != 2 || target->size() != 3) return {};
    return {std::get<double>(centre->at(0)) + std::get<double>(target->at(0)),
            std::get<double>(centre->at(1)) + std::get<double>(target->at(1))};
}

// A viewport table record's width is stored as its ratio to the height, 1 where that is no finite number, and read as
// that ratio times the height, which is 0 where it is no finite number: within a unit of the last place of the width.
Values WidthByRatio(const DescribedObject& viewport, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    const Values *width = Find(viewport, "width"), *height = Find(viewport, "height");
    if (!width || !height || width->size() != 1 || height->size() != 1) return {};
    const double stored = std::get<double>(height->at(0)), ratio = std::get<double>(width->at(0)) / stored;
    const double read = std::isfinite(stored) ? stored : 0.0;
    const double widthRead = (std::isfinite(ratio) ? ratio : 1.0) * read;
    return {std::isfinite(widthRead) ? widthRead : read};
}

bool HasNoAnnotation(const DescribedObject& leader)
{
    return Is(leader, "annotationObjId", {std::string("null")});
}

bool IsOnWithNumber0(const DescribedObject& viewport)
{
    return Is(viewport, "isOn", {OdInt64{1}}) && Is(viewport, "number", {OdInt64{0}});
}

constexpr const char kNone[] = "null", kNoText[] = "", kNoDevice[] = "None";
// The record of a multiline holds its style where another entity's holds its linetype.
constexpr const char kByLayerLinetype[] = "-> Linetype \"ByLayer\"";
constexpr const char kStandardStyle[] = "-> TextStyle \"Standard\"";

// The record of a tolerance names only its dimension style, whose text style it takes, or "Standard" where that names
// none; without a dimension style it keeps none.
Values TextStyleOfItsDimensionStyle(const DescribedObject& tolerance, std::string_view /*place*/,
                                    const DrawingDescription& drawing)
{
    const DescribedObject* style = Referred(tolerance, "dimensionStyle", drawing);
    if (!style) return {std::string("null")};
    if (!Referred(*style, "DIMTXSTY", drawing)) return {std::string(kStandardStyle)};
    return ToMadeUpStyleNames(*Find(*style, "DIMTXSTY"), drawing);
}

// A block's entities are read with it, and the text styles of an external reference are made only with its block.
bool HasADependentTextStyle(const DescribedObject& tolerance, std::string_view /*place*/,
                            const DrawingDescription& drawing)
{
    const DescribedObject* style = Referred(tolerance, "dimensionStyle", drawing);
    const DescribedObject* textStyle = style ? Referred(*style, "DIMTXSTY", drawing) : nullptr;
    return textStyle && IsDependent(*textStyle);
}

Values UnitScale(Values /*scale*/)
{
    return {1.0};
}

Values NoPixelSize(Values /*size*/)
{
    return {0.0};
}

// The tolerance's height is stored times its scale.
Values HeightTimesScale(const DescribedObject& tolerance, std::string_view /*place*/,
                        const DrawingDescription& /*drawing*/)
{
    const Values *height = Find(tolerance, "dimtxt"), *scale = Find(tolerance, "dimscale");
    if (!height || !scale || height->size() != 1 || scale->size() != 1) return {};
    return {std::get<double>(height->at(0)) * std::get<double>(scale->at(0))};
}

// The elements of the multiline's style; none where it has no style.
std::size_t ElementsOfItsStyle(const DescribedObject& mline, const DrawingDescription& drawing)
{
    const Values* style = Find(mline, "style");
    const auto* target = style && style->size() == 1 ? std::get_if<std::string>(&style->front()) : nullptr;
    if (!target || !target->starts_with("-> ")) return 0;
    const auto found = drawing.Objects().find(target->substr(3));
    const Values* elements = found == drawing.Objects().end() ? nullptr : Find(found->second, "elements");
    return elements && !elements->empty() ? static_cast<std::size_t>(std::get<OdInt64>(elements->front())) : 0;
}

// A multiline's vertices, each of which has as many sets of parameters as its style has elements, empty ones added,
// where it has fewer but some: the record has one count of sets for all vertices.
Values SetsFilledUp(const DescribedObject& mline, std::string_view /*place*/, const DrawingDescription& drawing)
{
    constexpr std::size_t kOfAPoint = 3;
    const Values* vertices = Find(mline, "vertices");
    if (!vertices || vertices->empty()) return {};
    const std::size_t elements = ElementsOfItsStyle(mline, drawing);
    Values filled;
    std::size_t next = 0;
    const auto count = [&] { return static_cast<std::size_t>(std::get<OdInt64>(vertices->at(next))); };
    const auto copy = [&](std::size_t values) {
        if (values > vertices->size() - next) throw std::out_of_range("vertices");
        const auto first = vertices->begin() + static_cast<std::ptrdiff_t>(next);
        filled.insert(filled.end(), first, first + static_cast<std::ptrdiff_t>(values));
        next += values;
    };
    try {
        const std::size_t vertexCount = count();
        copy(1);
        for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
            copy(kOfAPoint);
            const std::size_t sets = count();
            const bool isShort = sets > 0 && sets < elements;
            copy(1);
            if (isShort) filled.back() = OdInt64(elements);
            for (std::size_t list = 0; list < 2 * sets; ++list) copy(1 + count()); // Segment and area fill.
            if (isShort) filled.insert(filled.end(), 2 * (elements - sets), OdInt64{0});
        }
    } catch (const std::exception&) { // Not the platform's vertices: left as they are, to be shown as they differ.
        return *vertices;
    }
    return filled;
}

constexpr const char* kColumnValuesOfItsKind =
    "A text keeps only the column values that its kind of columns uses: none without columns, an automatic height only "
    "with dynamic columns, and the heights of dynamic columns only where they are not automatic.";
constexpr const char* kNumbersOrZero =
    "A coordinate that is no number reads as 0: the reader's guard against files that hold one.";
constexpr const char* kWidthsAndBulges =
    "A width or bulge of a polyline's vertex that is no number reads as 0, and so does a width below 0.";
constexpr const char* kNoFiniteNumberInThePlane =
    "Where a point stored in the object coordinates of its normal holds a coordinate that is infinite or no number, "
    "the conversion makes each coordinate that the plane mixes with it infinite or no number; in a block reference or "
    "a plain text, one that is no number in the plane reads as 0.";
constexpr const char* kHeightOfNone =
    "A text's height that is not above 0 is written as 0.18, and an attribute's that is no positive number of full "
    "precision is read as 0.18; a text's or an attribute definition's is read as its text style's size where that is "
    "above 0, else as the drawing's height of new texts, and 0.18 in place of a height within 1e-7 of 0.";
constexpr const char* kVertexOfItsPolyline =
    "A vertex's record has no place for its lineweight, linetype scale and visibility: it takes its polyline's.";
constexpr const char* kVariableFields =
    "A drawing variable keeps what its field holds: the low 16 bits of an integer, with a sign or without as the field "
    "has it, and 0 for a double that is no finite number; the linear units of dimensions at 0 are not read, and stay "
    "decimal.";
constexpr const char* kMadeUpStyleNames =
    "A text style without a name is written as \"SHAPE\" and a number that no style of the drawing has, and comes back "
    "so named.";
constexpr const char* kTargetInCentre =
    "A viewport table record's target is stored in its centre, which gains the target's x and y: it reads as the "
    "origin.";
// The records of the tables but blocks, by their names alone, and their extension dictionaries; viewport records that
// share a name are numbered.
constexpr const char* kTableRecords =
    "@(Viewport|Linetype|Layer|TextStyle|View|UCS|RegApp|DimStyle) \"*([!\"])\"?( [(]+([0-9])[)])";
constexpr const char* kTableRecordDictionaries =
    "@(Viewport|Linetype|Layer|TextStyle|View|UCS|RegApp|DimStyle) \"*([!\"])\"?( [(]+([0-9])[)]) extension "
    "dictionary";
constexpr const char* kModelSpace = "Block \"\\*Model_Space\" #*";
constexpr const char* kNotModelSpace = "!Block \"\\*Model_Space\" #*";
constexpr const char* kWholeEdges =
    "A wipeout's edges, and those of an image with a record of its own, are stored as "
    "those of the whole of it: one pixel's come back within a few units of the last place.";
constexpr const char* kWholeEdgesOfInsert =
    "The same image: without a size in pixels, its vectors span the whole of it, in the direction of its edges.";
constexpr const char* kImageReactors =
    "An image definition loses the reactors by which it knows its images, which no dictionary holds.";
constexpr const char* kOwnRecord =
    "Any other image has a record of its own, where a size in pixels of 0 by 0 is written as 1 by 1.";
constexpr const char* kModelLayoutByName =
    "Versions 9 and 11 know the model's layout by the name Model alone, under which it is written and read back; "
    "references to it follow it.";
constexpr const char* kKnownByName =
    "References from extended data to table records, and to the layouts and multiline styles that their own "
    "dictionaries own and list, wherever else they are listed, are lost: the file knows these by name.";
// What the records of versions 9 and 11 have no field for.
constexpr const char* kNewerHalf =
    "@(DIMADEC|DIMALTRND|DIMAZIN|DIMALTTD|DIMALTTZ|DIMALTU|DIMALTZ|DIMAUNIT|DIMDEC|DIMATFIT|"
    "DIMTMOVE|DIMJUST|DIMSD1|DIMSD2|DIMTDEC|DIMTOLJ|DIMTZIN|DIMLUNIT|DIMFRAC|DIMUPT|"
    "DIMDSEP|DIMLWD|DIMLWE)";

// In the order of the README's list of what is not kept, which says the same.
const AllowedLoss kAllowedLosses[] = {
    // What the drawing library keeps for itself, or gives every object of a kind.
    {kInAll, "*", "isGraphicsModified", Loss::kLost, 0, "A flag of the library's display, not of the drawing."},
    {kInAll, "OdDbBlockTable", "next*Number", Loss::kLost, 0, "The library's counters for names that it makes up."},
    {kInAll, "*", "reactors", Loss::kConverted, 0,
     "An entry of the named objects gains the dictionary that owns it as one more reactor.", "Dictionary *", nullptr,
     nullptr, &WithItsDictionary},
    {kInAll, "OdDbRegAppTableRecord", "", Loss::kAdded, 0,
     "An application that names extended data is registered, also those of the older forms of images and hatches.", "*",
     nullptr, nullptr, nullptr, &NamesDataOrIsOfAnOlderForm},

    // What the format converts.
    {kInAll, "OdDbCircle", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbArc", "center", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbTrace", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "OdDbSolid", "outline", Loss::kNear, kConverted, "Stored in the object coordinates of its normal."},
    {kInAll, "@(OdDbBlockReference|OdDbMInsertBlock)", "position", Loss::kNear, kConverted,
     "Stored in the object coordinates of its normal."},
    {kInAll, "@(OdDbText|OdDbAttributeDefinition|OdDbAttribute)", "@(position|alignmentPoint)", Loss::kNear, kConverted,
     "A text's is stored in the object coordinates of its normal."},
    {kInAll, "@(OdDbCircle|OdDbArc)", "center", Loss::kConverted, 0, kNoFiniteNumberInThePlane, "*", nullptr, nullptr,
     &ThroughItsPlane<kCenter, false>},
    {kInAll, "@(OdDbTrace|OdDbSolid)", "outline", Loss::kConverted, 0, kNoFiniteNumberInThePlane, "*", nullptr, nullptr,
     &ThroughItsPlane<kOutline, false>},
    {kInAll, "@(OdDbBlockReference|OdDbMInsertBlock|OdDbText)", "position", Loss::kConverted, 0,
     kNoFiniteNumberInThePlane, "*", nullptr, nullptr, &ThroughItsPlane<kPosition, true>},
    {kInAll, "@(OdDbAttributeDefinition|OdDbAttribute)", "position", Loss::kConverted, 0, kNoFiniteNumberInThePlane,
     "*", nullptr, nullptr, &ThroughItsPlane<kPosition, false>},
    {kInAll, "@(OdDbAttributeDefinition|OdDbAttribute)", "alignmentPoint", Loss::kConverted, 0,
     kNoFiniteNumberInThePlane, "*", nullptr, nullptr, &ThroughItsPlane<kAlignment, false>},
    {kInAll, "OdDbHatch", "seedPoints", Loss::kConverted, 0,
     "Those of a hatch saved whole are stored in the object coordinates of its normal.", "*", nullptr, &IsSavedWhole,
     &SeedsThroughItsPlane},
    {kInAll, "@(OdDb*|RText)", "normal", Loss::kConverted, 0,
     "A component of a normal of at most 1e-7 is written as none, and a normal of none reads as the z axis.", "*",
     &NormalAsWritten},
    {kInAll, "OdDbMText", "direction", Loss::kConverted, 0,
     "A text's direction is written as a unit vector, and one of no length as the x axis.", "*", &UnitDirection},
    {kInAll, "OdDbMText", "xdata ACAD", Loss::kConverted, 0,
     "A text's columns and defined height are written from its own values, in place of those in its extended data.",
     "*", nullptr, nullptr, &WithoutColumnRuns},
    {kInAll, "OdDbMText", "@(getColumnCount|getColumnFlowReversed|getColumnWidth|getColumnGutterWidth)", Loss::kLost, 0,
     kColumnValuesOfItsKind, "*", nullptr, &HasNoColumns},
    {kInAll, "OdDbMText", "getColumnAutoHeight", Loss::kLost, 0, kColumnValuesOfItsKind, "*", nullptr,
     &HasNoDynamicColumns},
    {kInAll, "OdDbMText", "columnHeights", Loss::kLost, 0, kColumnValuesOfItsKind, "*", nullptr, &HasNoColumnHeights},
    {kInAll, "OdDbMText", "columnHeights", Loss::kConverted, 0,
     "The heights of a text's columns are written one for each column, and 0 for a column without one.", "*", nullptr,
     nullptr, &HeightOfEachColumn},
    {kInAll, "OdDbMText", "height", Loss::kConverted, 0,
     "A text's defined height is written only where it lies further than 1e-10 from 0, and reads as 0 else.", "*",
     &DefinedHeightAsWritten},
    {kInAll, "@(OdDbMText|RText|OdDbArcAlignedText)", "thickness", Loss::kLost, 0,
     "The records of multiline texts, RTexts and arc-aligned texts hold no thickness."},
    {kInAll, "OdDbText", "height", Loss::kConverted, 0, kHeightOfNone, "*", nullptr, nullptr, &TextHeightAsRead},
    {kInAll, "OdDbAttribute", "height", Loss::kConverted, 0, kHeightOfNone, "*", &HeightAsRead},
    {kInAll, "OdDbAttributeDefinition", "height", Loss::kConverted, 0, kHeightOfNone, "*", nullptr, nullptr,
     &DefinitionHeightAsRead},
    {kInAll, "OdDbText", "textString", Loss::kConverted, 0, "A text's diameter sign is written as \"%%c\".", "*",
     &DiameterAsWritten},
    {kInAll, "@(OdDb2dVertex|OdDb3dPolylineVertex|OdDbPolygonMeshVertex|OdDbPolyFaceMeshVertex)", "position",
     Loss::kConverted, 0, kNumbersOrZero, "*", &NumbersOrZero},
    {kInAll, "@(OdDbBlockReference|OdDbMInsertBlock)", "position", Loss::kConverted, 0, kNumbersOrZero, "*",
     &NumbersOrZero},
    {kInAll, "OdDbText", "@(position|alignmentPoint)", Loss::kConverted, 0, kNumbersOrZero, "*", &NumbersOrZero},
    {kInAll, "OdDbFace", "outline", Loss::kConverted, 0, kNumbersOrZero, "*", &NumbersOrZero},
    {kInAll, "OdDbPolyline", "vertices", Loss::kConverted, 0, kWidthsAndBulges, "*", &WidthsAndBulgesAsRead},
    {kInAll, "OdDb2dVertex", "bulge", Loss::kConverted, 0, kWidthsAndBulges, "*", &NumbersOrZero},
    {kInAll, "OdDb2dVertex", "@(startWidth|endWidth)", Loss::kConverted, 0, kWidthsAndBulges, "*", &WidthAsRead},
    {kInAll, "OdDbMlineStyle", "elements", Loss::kConverted, 0,
     "A multiline style's element offset that is no number reads as 0, and its elements take their places by offset "
     "again.",
     "*", &ElementsAsRead},
    {kInAll, "OdDb*Dimension", "dimensionText", Loss::kConverted, 0,
     "A dimension's text \"<>\", its measurement alone, is written as an empty one is, and reads as empty.", "*",
     &MeasurementAsRead},
    {kInAll, "OdDbTextStyleTableRecord", "font", Loss::kConverted, 0,
     "A font without a typeface is written without its bold, italic, character set and pitch.", "*", &FontAsWritten},
    {kInAll, "OdDbTextStyleTableRecord", "priorSize", Loss::kConverted, 0,
     "A text style's last height that is not above 0 reads as 2.5 in a metric drawing, and as 0.2 in any other.", "*",
     nullptr, nullptr, nullptr, nullptr, &PriorSizeAsRead},
    {kInAll, "OdDbTextStyleTableRecord", "font", Loss::kConverted, 0,
     "A text style's typeface, with its bold, italic, character set and pitch, is read only beside a TrueType font "
     "file.",
     "*", &NoFont, &HasTypefaceButNoTrueTypeFile},
    {kInAll, "OdDbTextStyleTableRecord", "@(fileName|bigFontFileName)", Loss::kConverted, 0,
     "A text style's font file and big font file come back without their drive and folders, and one of the extension "
     "\".fsh\" without it.",
     "*", &FontFileAsRead},
    {kInAll, "OdDbTextStyleTableRecord", "bigFontFileName", Loss::kConverted, 0,
     "A text style's typeface takes the place of its big font file in the file, and a TrueType font is read without "
     "one.",
     "*", &Becomes<kNoText>, &HasTypefaceOrTrueTypeFile},
    {kInAll, "OdDbTextStyleTableRecord", "", Loss::kLost, 0, kMadeUpStyleNames, "TextStyle \"\"?( [(]+([0-9])[)])",
     nullptr, &HasNoName},
    {kInAll, "OdDbTextStyleTableRecord", "", Loss::kAdded, 0, kMadeUpStyleNames, "TextStyle \"SHAPE+([0-9])\""},
    {kInAll, "*", "*", Loss::kConverted, 0, kMadeUpStyleNames, "*", nullptr, nullptr, nullptr, nullptr,
     &ToMadeUpStyleNames},
    {kInAll, "!(OdDbLayerTableRecord)", "colorIndex", Loss::kConverted, 0,
     "An entity's colour above 256 reads as ByLayer.", "*", &ColorAsRead},
    {kInAll, "OdDbLayerTableRecord", "colorIndex", Loss::kConverted, 0,
     "A layer's colour 0 is written as 7, and one above 255 reads as 7.", "*", &LayerColorAsWritten},
    {kInAll, "@(OdDbBlockReference|OdDbMInsertBlock)", "rotation", Loss::kConverted, kConverted,
     "A block reference's rotation is read less than a turn, with its sign.", "*", &WithinATurn},
    {kInAll, "OdDb*", "visibility", Loss::kConverted, 0,
     "An entity is written as invisible only when it is so, and else as visible.", "*", &VisibilityAsWritten},
    {kInAll, "@(OdDbText|OdDbAttributeDefinition|OdDbAttribute)", "alignmentPoint", Loss::kConverted, kConverted,
     "A text aligned at its left takes its position as its alignment point, a plain text's as it is stored, in the "
     "object coordinates of its normal as written.",
     "*", nullptr, &IsAlignedAtItsLeft, &ItsPosition},
    {kInAll, "OdDbEllipse", "", Loss::kReplaced, 0, "An ellipse becomes a polyline."},
    {kInAll, "OdDbEllipse", "normal", Loss::kConverted, 0,
     "An ellipse whose points all lie in the plane z = 0 becomes a 2D polyline, whose normal is the z axis.", "*",
     &TheZAxis},
    {kInAll, "OdDbSpline", "", Loss::kReplaced, 0, "A spline becomes a polyline."},
    {kIn9, "OdDbLinetypeTableRecord", "patternLength", Loss::kConverted, 0,
     "A pattern length is written as the sum of the absolute lengths of the dashes written.", "*", nullptr, nullptr,
     &LengthOfDashesWritten<11>},
    {kIn11 | kIn14, "OdDbLinetypeTableRecord", "patternLength", Loss::kConverted, 0,
     "A pattern length is written as the sum of the absolute lengths of the dashes written.", "*", nullptr, nullptr,
     &LengthOfDashesWritten<16>},
    {kInAll, "OdDbDimStyleTableRecord", "DIMDSEP", Loss::kConverted, 0, "A decimal separator of 0 is written as \".\".",
     "*", &SeparatorAsWritten},
    {kInAll, "OdDbLayerTableRecord", "plotStyleNameId", Loss::kConverted, 0,
     "Layer \"0\" takes the plot style \"Normal\" on reading.", "Layer \"0\"", &NormalPlotStyle},
    {kInAll, "Header", "PSTYLEMODE", Loss::kConverted, 0, "The plot style mode is on after reading.", "*",
     &Becomes<OdInt64{1}>},
    {kInAll, "Header", "*", Loss::kConverted, 0, kVariableFields, "*", &FiniteOrZero},
    {kInAll, "Header", "DIMLUNIT", Loss::kConverted, 0, kVariableFields, "*", &DimensionUnitsAsRead},
    {kInAll, "OdDbViewportTableRecord", "target", Loss::kConverted, 0, kTargetInCentre, "*", &Origin},
    {kInAll, "OdDbViewportTableRecord", "centerPoint", Loss::kConverted, 0, kTargetInCentre, "*", nullptr, nullptr,
     &CentreWithTarget},
    {kInAll, "OdDbViewportTableRecord", "width", Loss::kConverted, 0,
     "A viewport table record's width is stored as its ratio to its height, and reads as that ratio times the height.",
     "*", nullptr, nullptr, &WidthByRatio},
    {kInAll, "OdDbViewportTableRecord", "isUcsSavedWithViewport", Loss::kConverted, 0,
     "The setting is always off after reading.", "*", &Becomes<OdInt64{0}>},
    {kInAll, "OdDbViewport", "isGridAdaptive", Loss::kConverted, 0, "A viewport's grid is adaptive after reading.", "*",
     &Becomes<OdInt64{1}>},
    {kInAll, "OdDbViewport", "isUcsIconAtOrigin", Loss::kConverted, 0,
     "A viewport's UCS icon is at the origin after reading.", "*", &Becomes<OdInt64{1}>},
    {kInAll, "OdDbViewport", "isOn", Loss::kConverted, 0,
     "A viewport of number 0 is off after reading: its record tells that it is on by its number.", "*",
     &Becomes<OdInt64{0}>, &IsOnWithNumber0},
    {kInAll, "OdDbLeader", "annotationXDir", Loss::kConverted, 0,
     "A leader without an annotation files the x axis as the direction of one.", "*", &XAxis, &HasNoAnnotation},
    {kInAll, "OdDbFcf", "dimtxsty", Loss::kConverted, 0, "A tolerance's text style is its dimension style's.", "*",
     nullptr, nullptr, &TextStyleOfItsDimensionStyle},
    {kInAll, "OdDbFcf", "dimtxsty", Loss::kConverted, 0,
     "A tolerance in a block takes \"Standard\" where its dimension style's text style depends on an external "
     "reference, whose block may be read after it.",
     "!Block \"\\*@(Model|Paper)_Space\" #*", &Becomes<kStandardStyle>, nullptr, nullptr, &HasADependentTextStyle},
    {kInAll, "OdDbFcf", "dimtxt", Loss::kConverted, kConverted, "A tolerance's height is stored times its scale.", "*",
     nullptr, nullptr, &HeightTimesScale},
    {kInAll, "OdDbFcf", "dimscale", Loss::kConverted, 0, "The same tolerance reads back with the scale 1.", "*",
     &UnitScale},
    {kInAll, "@(OdDbLayerTableRecord|OdDbLinetypeTableRecord|OdDbTextStyleTableRecord)", "order", Loss::kLost, 0,
     "A record of an external reference is made after the reference's block.", "* \"*|*\""},
    {kInAll, "*", "", Loss::kLost, 0, "The block of an external reference is written without the entities of its file.",
     "Block \"*\" external #*"},
    {kInAll, "OdDbGroup", "memberIds", Loss::kConverted, 0,
     "A group loses its erased members, those among the entities of an external reference's block and those that only "
     "a reference reaches, which are not written.",
     "*", &WithoutUnwrittenMembers},

    // Table records.
    {kInAll, "OdDb*TableRecord", "xdata *", Loss::kLost, 0,
     "No version keeps extended data of table records but blocks.", kTableRecords},
    {kInAll, "OdDbDictionary", "", Loss::kLost, 0,
     "No version keeps extension dictionaries of table records but blocks.", kTableRecordDictionaries},
    {kInAll, "OdDbLayerTableRecord", "isPlottable", Loss::kConverted, 0,
     "No version keeps a layer's plot flag: it is on after reading.", "*", &Becomes<OdInt64{1}>},
    {kInAll, "OdDbLayerTableRecord", "lineWeight", Loss::kConverted, 0,
     "No version keeps a layer's lineweight: it is the default after reading.", "*",
     &Becomes<OdInt64{OdDb::kLnWtByLwDefault}>},
    {kInAll, "OdDbLayerTableRecord", "plotStyleNameId", Loss::kConverted, 0,
     "No version keeps the plot style of a layer other than \"0\": it has none after reading.", "!Layer \"0\"",
     &Becomes<kNone>},
    {kInAll, "OdDbDimStyleTableRecord", "DIMLDRBLK", Loss::kLost, 0,
     "No version keeps the arrow block of a dimension style's leaders."},
    {kInAll, "OdDbBlockTableRecord", "isDependent", Loss::kConverted, 0,
     "A block's flags have no bit for depending on an external reference.", "*", &Becomes<OdInt64{0}>, &IsDependent},
    {kInAll, "OdDbBlockTableRecord", "isResolved", Loss::kConverted, 0,
     "A block's flags have no bit for its external reference's being resolved: it reads as not resolved.", "*",
     &Becomes<OdInt64{0}>},
    {kInAll,
     "@(OdDbDimStyleTableRecord|OdDbLayerTableRecord|OdDbLinetypeTableRecord|OdDbRegAppTableRecord|"
     "OdDbTextStyleTableRecord)",
     "isResolved", Loss::kConverted, 0,
     "A dimension style, layer, linetype, application or text style that depends on no external reference is written "
     "as not resolved.",
     "*", &Becomes<OdInt64{0}>, &IsIndependent},
    {kInAll, "OdDbLinetypeTableRecord", "dashes", Loss::kConverted, 0,
     "No version keeps a single dash: a linetype of one dash comes back with none.", "*", &NoDashes, &HasOneDash},
    {kIn9, "OdDbLinetypeTableRecord", "dashes", Loss::kConverted, 0, "Version 9 keeps only the lengths of 11 dashes.",
     "*", &Lengths11},
    {kIn11 | kIn14, "OdDbLinetypeTableRecord", "dashes", Loss::kConverted, kConverted,
     "No version keeps dashes beyond 16, the text of a dash of a shape file, the shape number of a dash of another "
     "style, nor either of a dash without a style; a dash of a shape file names only the file, and takes the first "
     "style of that file.",
     "*", nullptr, nullptr, &DashesAsWritten},
    {kIn11 | kIn14, "OdDbTextStyleTableRecord", "order", Loss::kLost, 0,
     "A text style that a dash names, or of the shape file that it names, is made as its linetype is read, before the "
     "section of text styles: it comes earlier in its table.",
     "*", nullptr, nullptr, nullptr, &IsNamedByADash},

    {kInAll, "@(OdDbLayerTableRecord|OdDbLinetypeTableRecord|OdDbTextStyleTableRecord)", "", Loss::kLost, 0,
     "A layer, linetype or text style named \"X|name\" is not made where there is no external reference \"X\".",
     "* \"+([!|])|+([!|])\"", nullptr, nullptr, nullptr, &HasNoExternalReference},
    {kInAll, "@(OdDbLayerTableRecord|OdDbLinetypeTableRecord|OdDbTextStyleTableRecord)", "isDependent",
     Loss::kConverted, 0,
     "A layer, linetype or text style named \"X|name\" where there is an external reference \"X\" is made by it, and "
     "depends on it.",
     "* \"+([!|])|+([!|])\"", &Becomes<OdInt64{1}>, nullptr, nullptr, &HasItsExternalReference},

    // Entities.
    {kInAll, "OdDbMline", "linetypeId", Loss::kConverted, 0, "Multilines keep no linetype.", "*",
     &Becomes<kByLayerLinetype>},
    {kInAll, "OdDbMline", "vertices", Loss::kConverted, 0,
     "A vertex with fewer sets of parameters than the style has elements, but some, gains empty ones.", "*", nullptr,
     nullptr, &SetsFilledUp},
    {kInAll, "OdDbArcAlignedText", "font", Loss::kConverted, 0,
     "An arc-aligned text keeps of its font only bold, italic and pitch.", "*", &ArcFontAsWritten},
    {kInAll, "RText", "isStringExpression", Loss::kConverted, 0,
     "An RText's record holds one kind: one with MText sequences is no expression.", "*", &Becomes<OdInt64{0}>,
     &HasMTextSequences},
    {kInAll, "OdDbFaceRecord", "position", Loss::kLost, 0,
     "A face of a polyface mesh has no position of its own: only the indexes of its corners."},
    {kInAll, "@(OdDb*Vertex|OdDbFaceRecord)", "lineWeight", Loss::kConverted, 0, kVertexOfItsPolyline, "* vertex #*",
     nullptr, nullptr, &PolylinesAsRead<kLineWeight>},
    {kInAll, "@(OdDb*Vertex|OdDbFaceRecord)", "linetypeScale", Loss::kConverted, 0, kVertexOfItsPolyline, "* vertex #*",
     nullptr, nullptr, &PolylinesAsRead<kLinetypeScale>},
    {kInAll, "@(OdDb*Vertex|OdDbFaceRecord)", "visibility", Loss::kConverted, 0, kVertexOfItsPolyline, "* vertex #*",
     nullptr, nullptr, &PolylinesAsRead<kVisibility>},
    {kInAll, "OdDbDictionary", "", Loss::kLost, 0, "A vertex's record has no place for an extension dictionary.",
     "* vertex #+([0-9]) extension dictionary"},
    {kInAll, "OdDbWipeout", "pixel?", Loss::kNear, kConverted, kWholeEdges},
    {kInAll, "OdDbRasterImage", "pixel?", Loss::kNear, kConverted, kWholeEdges, kModelSpace, nullptr, nullptr, nullptr,
     &IsNotInsertForm},
    {kInAll, "OdDbRasterImage", "pixel?", Loss::kNear, kConverted, kWholeEdges, kNotModelSpace},
    {kInAll, "OdDbOle2Frame", "unhandled_unknown0", Loss::kConverted, 0,
     "An OLE frame's first unknown value has no field, and reads as 0.", "*", &Becomes<OdInt64{0}>},
    {kInAll, "OdDbRasterImage", "imageSize", Loss::kConverted, 0,
     "A flat image in model space travels as a block reference, which has no size in pixels.", kModelSpace, &NoPoint2d,
     nullptr, nullptr, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "pixelU", Loss::kConverted, kConverted, kWholeEdgesOfInsert, kModelSpace, nullptr,
     nullptr, &InsertU, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "pixelV", Loss::kConverted, kConverted, kWholeEdgesOfInsert, kModelSpace, nullptr,
     nullptr, &InsertV, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "displayOptions", Loss::kConverted, 0, "The same image: it is shown, with its frame.",
     kModelSpace, &Becomes<OdInt64{OdDbRasterImage::kShow | OdDbRasterImage::kShowUnAligned}>, nullptr, nullptr,
     &IsInsertForm},
    {kInAll, "OdDbRasterImage", "clipBoundary", Loss::kConverted, 0, "The same image keeps no clipping.", kModelSpace,
     &NoClipping, nullptr, nullptr, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "@(brightness|contrast)", Loss::kConverted, 0,
     "The same image keeps no brightness or contrast: they are 50.", kModelSpace, &Becomes<OdInt64{50}>, nullptr,
     nullptr, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "fade", Loss::kConverted, 0, "The same image keeps no fade.", kModelSpace,
     &Becomes<OdInt64{0}>, nullptr, nullptr, &IsInsertForm},
    {kInAll, "OdDbRasterImage", "imageSize", Loss::kConverted, 0, kOwnRecord, kModelSpace, &SizeAsWritten, nullptr,
     nullptr, &IsNotInsertForm},
    {kInAll, "OdDbRasterImage", "imageSize", Loss::kConverted, 0, kOwnRecord, kNotModelSpace, &SizeAsWritten},
    {kInAll, "OdDbRasterImageDef", "reactors", Loss::kConverted, 0, kImageReactors, "*", nullptr, nullptr,
     &ImageReactorsLost},
    {kInAll, "OdDbRasterImageDef", "reactors", Loss::kConverted, 0, kImageReactors, "Dictionary *", nullptr, nullptr,
     &ImageReactorsLostWithItsDictionary},
    {kInAll, "OdDbBlockTableRecord", "", Loss::kAdded, 0, "An image's frame block stays, and the next save reuses it.",
     "Block \"\\*U*\"", nullptr, nullptr, nullptr, &IsTheFrameBlock},
    {kInAll, "@(OdDbPolyline|OdDbAttributeDefinition)", "", Loss::kAdded, 0,
     "The frame and the attribute definition of an image's frame block.", "Block \"\\*U*\" #*", nullptr, nullptr,
     nullptr, &IsInTheFrameBlock},
    {kInAll, "OdDbHatch", "xdata ACAD", Loss::kLost, 0,
     "A hatch that is not decomposed loses its own extended data of \"ACAD\".", "*", nullptr, &IsSavedWhole},
    {kInAll, "OdDbHatch", "loops", Loss::kConverted, 0,
     "The weights of the same hatch's spline edges become 1, a polyline loop whose bulges are all 0 has none, and the "
     "loops of one that is not associative lose their associated objects, which the file only counts, and those of "
     "another those that are not written.",
     "*", nullptr, &IsSavedWhole, &LoopsSavedWhole},
    {kInAll, "OdDbHatch", "pixelSize", Loss::kConverted, 0,
     "A hatch without a loop derived from a boundary is written without its pixel size, which reads as 0.", "*",
     &NoPixelSize, &HasNoDerivedLoop},
    {kInAll, "OdDbHatch", "loops", Loss::kConverted, 0,
     "A hatch loop loses its associations with erased objects, with the entities of an external reference's block and "
     "with objects that only a reference reaches, which are not written.",
     "*", &WithoutUnwrittenAssociations},
    {kInAll, "OdDbBlockReference", "", Loss::kReplaced, 0,
     "A block reference whose only extended data are those of \"VOMA\" that mark a hatch is read as the hatch: so a "
     "file holds one.",
     "*", nullptr, &IsHatchForm},
    {kInAll, "OdDbMInsertBlock", "", Loss::kReplaced, 0,
     "An array of at most one column and one row is read as a block reference: so a file holds one.", "*", nullptr,
     &IsSingleArray},

    // Named objects.
    {kInAll, "*", "", Loss::kLost, 0, "An object that no dictionary or list holds, which only a reference reaches.",
     kOnlyReferred},
    {kInAll, "*", "owner", Loss::kConverted, 0,
     "An object whose owner is erased or none, which one dictionary lists, is owned by that dictionary after reading.",
     "*", nullptr, nullptr, &OwnedByItsOneListing},
    {kInAll, "OdDbLayout", "", Loss::kLost, 0,
     "A layout of the layout dictionary without a block is not written, nor kept where another dictionary lists it.",
     "Dictionary *", nullptr, &HasNoBlock},
    {kInAll, "OdDbDictionaryWithDefault", "defaultId", Loss::kConverted, 0,
     "The plot style dictionary, which a new drawing has with a default, keeps that default.",
     "Dictionary \"ACAD_PLOTSTYLENAME\"", &NewDrawingsDefault},

    {kInAll, "@(OdDbGroup|OdDbLayout|OdDbMlineStyle)", "xdata *", Loss::kLost, 0,
     "Groups, layouts and multiline styles keep no extended data.",
     "Dictionary \"@(ACAD_GROUP|ACAD_LAYOUT|ACAD_MLINESTYLE)\" \"*([!\"])\""},
    {kInAll, "OdDbDictionary", "", Loss::kLost, 0,
     "Groups, layouts and multiline styles keep no extension dictionaries.",
     "Dictionary \"@(ACAD_GROUP|ACAD_LAYOUT|ACAD_MLINESTYLE)\" \"*([!\"])\" extension dictionary", nullptr, nullptr,
     nullptr, &IsOfItsKind},
    {kInAll, "@(OdDbGroup|OdDbMlineStyle)", "reactors", Loss::kLost, 0, "Groups and multiline styles keep no reactors.",
     "Dictionary \"@(ACAD_GROUP|ACAD_MLINESTYLE)\" \"*([!\"])\""},

    {kInAll, "*", "*", Loss::kUnlinked, 0, "References to groups are lost.", "Dictionary \"ACAD_GROUP\" *", nullptr,
     nullptr, nullptr, &IsToAGroup},
    {kInAll, "*", "*", Loss::kUnlinked, 0,
     "References to plot settings that are not a layout's are lost, in whichever dictionary they stand: the file "
     "carries references to plot settings only where they are a layout's.",
     "*", nullptr, nullptr, nullptr, &IsToPlotSettings},

    // Versions 9 and 11.
    {kBefore14, "OdDbBlockTableRecord", "", Loss::kLost, 0,
     "Versions 9 and 11 keep only model space and the current paper space.", "!Block \"\\*@(Model|Paper)_Space\"",
     nullptr, &IsBlockOfALayout},
    {kBefore14, "OdDbBlockTableRecord", "@(xdata *|previewIcon)", Loss::kLost, 0,
     "Versions 9 and 11 write no record of the blocks of model space and paper space.",
     "Block \"\\*@(Model|Paper)_Space\""},
    {kBefore14, "OdDbDictionary", "", Loss::kLost, 0,
     "Versions 9 and 11 write no record of the blocks of model space and paper space.",
     "Block \"\\*@(Model|Paper)_Space\" extension dictionary"},
    {kBefore14, "OdDbLayout", "getBlockTableRecordId", Loss::kConverted, 0,
     "Versions 9 and 11 keep the block of no other layout.", "*", &Becomes<kNone>, &IsOfAnotherBlock},
    {kBefore14, "OdDbLayout", "getLayoutName", Loss::kConverted, 0, kModelLayoutByName, "*", &ToModel,
     &IsTheModelsLayout},
    {kBefore14, "OdDbLayout", "getTabOrder", Loss::kConverted, 0,
     "Versions 9 and 11 put the layout of paper space first among the sheets, alone: by that it is found again.", "*",
     nullptr, nullptr, &TabOrderAsWritten},
    {kBefore14, "OdDbDimStyleTableRecord", kNewerHalf, Loss::kLost, 0,
     "Versions 9 and 11 keep only the older half of a dimension style."},

    // Version 9.
    {kIn9, "OdDbDictionary", "", Loss::kLost, 0,
     "Version 9 keeps no extension dictionaries of entities and of the objects of dictionaries.",
     "@(Block \"*\" #*|Dictionary *) extension dictionary"},
    {kIn9, "OdDbShape", "shapeNumber", Loss::kConverted, 0, "Version 9 keeps no shape numbers: they read as 0.", "*",
     &Becomes<OdInt64{0}>},
};

unsigned BitOf(int version)
{
    return version == 9 ? kIn9 : version == 11 ? kIn11 : kIn14;
}

// The plot type of a layout read is 0 where its record's name is "Model", else 5.
template <bool kNamesBlocks>
Values PlotTypeAsRead(const DescribedObject& layout, std::string_view /*place*/, const DrawingDescription& /*drawing*/)
{
    // Versions that name no blocks write the model's layout under that name.
    const bool isWrittenAsModel = kNamesBlocks
                                      ? TextOf(layout, "getLayoutName") == "Model"
                                      : IsTheModelsLayout(layout) || TextOf(layout, "getLayoutName") == "Model";
    return {OdInt64{isWrittenAsModel ? 0 : 5}};
}

// No version has a place for a layout's plot settings: every layout reads them as these.
const std::pair<const char*, Values (*)(Values)> kPlotSettingsAsRead[] = {
    {"getPlotSettingsName", &Becomes<kNoText>},
    {"getPlotViewName", &Becomes<kNoText>},
    {"getPlotCfgName", &Becomes<kNoDevice>},
    {"getCanonicalMediaName", &Becomes<kNoText>},
    {"getCurrentStyleSheet", &Becomes<kNoText>},
    {"getPaperImageOrigin", &NoPoint2d},
    {"getPaperSize", &NoPoint2d},
    {"getLeftBottomMargins", &NoPoint2d},
    {"getRightTopMargins", &NoPoint2d},
    {"getPlotOrigin", &NoPoint2d},
    {"getPlotWindowMin", &NoPoint2d},
    {"getPlotWindowMax", &NoPoint2d},
    {"getPrintScaleNumerator", &UnitScale},
    {"getPrintScaleDenominator", &UnitScale},
    {"getStdScale", &UnitScale},
    {"stdScaleType", &Becomes<OdInt64{16}>},
    {"plotPaperUnits", &Becomes<OdInt64{0}>},
    {"plotRotation", &Becomes<OdInt64{0}>},
    {"shadePlot", &Becomes<OdInt64{0}>},
    {"shadePlotResLevel", &Becomes<OdInt64{2}>},
    {"useStandardScale", &Becomes<OdInt64{1}>},
    {"plotPlotStyles", &Becomes<OdInt64{1}>},
    {"printLineweights", &Becomes<OdInt64{1}>},
    {"drawViewportsFirst", &Becomes<OdInt64{1}>},
    {"plotViewportBorders", &Becomes<OdInt64{0}>},
    {"showPlotStyles", &Becomes<OdInt64{0}>},
    {"plotCentered", &Becomes<OdInt64{0}>},
    {"plotHidden", &Becomes<OdInt64{0}>},
    {"scaleLineweights", &Becomes<OdInt64{0}>},
};
constexpr const char* kPlotSettingsWritten = "No version has a place for a layout's plot settings: every layout reads "
                                             "them as the same.";

bool Matches(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty()) return pattern == text; // The object itself.
    if (pattern == "*") return true;
    return fnmatch(std::string(pattern).c_str(), std::string(text).c_str(), FNM_EXTMATCH) == 0;
}

// A pattern that begins with '!' stands for the places that the rest does not match.
bool IsIn(std::string_view where, std::string_view place)
{
    const bool isNegated = where.starts_with('!');
    if (isNegated) where.remove_prefix(1);
    return (fnmatch(std::string(where).c_str(), std::string(place).c_str(), FNM_EXTMATCH) == 0) != isNegated;
}

} // namespace

std::span<const AllowedLoss> AllowedLosses()
{
    static const std::vector<AllowedLoss> table = [] {
        std::vector<AllowedLoss> rows(std::begin(kAllowedLosses), std::end(kAllowedLosses));
        for (const char* angle : kAngles)
            rows.push_back({kInAll, "*", angle, Loss::kNear, kConverted, "Stored in degrees."});
        // The records themselves, by a name with no part after it, and not what stands at places below them.
        for (const char* records : {"Viewport \"!(*\" *)\"", "Linetype \"!(*\" *)\"", "Layer \"!(*\" *)\"",
                                    "TextStyle \"!(*\" *)\"", "View \"!(*\" *)\"", "UCS \"!(*\" *)\"",
                                    "RegApp \"!(*\" *)\"", "DimStyle \"!(*\" *)\"", "Block \"!(*\" *)\""})
            rows.push_back({kInAll, "*", "xdata *", Loss::kUnlinked, 0, kKnownByName, records});
        rows.push_back({kInAll, "*", "xdata *", Loss::kUnlinked, 0, kKnownByName, "*", nullptr, nullptr, nullptr,
                        &IsToOneNamedByItsDictionary});
        for (const char* variable : kNotReadBack)
            rows.push_back({kInAll, "Header", variable, Loss::kLost, 0, "Written, but not read back."});
        for (const char* variable : kUnsigned16)
            rows.push_back(
                {kInAll, "Header", variable, Loss::kConverted, 0, kVariableFields, "*", &Low16Bits<OdUInt16>});
        for (const char* variable : kSigned16)
            rows.push_back(
                {kInAll, "Header", variable, Loss::kConverted, 0, kVariableFields, "*", &Low16Bits<OdInt16>});
        for (const char* angle : {"VAR003", "VAR088"})
            rows.push_back({kInAll, "Header", angle, Loss::kNear, kConverted, "Stored in degrees."});
        for (const auto& [setting, asRead] : kPlotSettingsAsRead)
            rows.push_back({kInAll, "OdDbLayout", setting, Loss::kConverted, 0, kPlotSettingsWritten, "*", asRead});
        rows.push_back({kIn14, "OdDbLayout", "plotType", Loss::kConverted, 0, kPlotSettingsWritten, "*", nullptr,
                        nullptr, &PlotTypeAsRead<true>});
        rows.push_back({kBefore14, "OdDbLayout", "plotType", Loss::kConverted, 0, kPlotSettingsWritten, "*", nullptr,
                        nullptr, &PlotTypeAsRead<false>});
        return rows;
    }();
    return table;
}

std::span<const AllowedLoss> LossesOfReading()
{
    static const std::vector<AllowedLoss> table = [] {
        std::vector<AllowedLoss> rows;
        for (AllowedLoss row : AllowedLosses()) {
            // A file spelled out by hand gives each layout the name of its record, which its plot type follows in every
            // version.
            if (row.convertedFrom == &PlotTypeAsRead<true>) row.versions = kInAll;
            if (row.versions == kInAll) rows.push_back(row);
        }
        return rows;
    }();
    return table;
}

std::vector<const AllowedLoss*> FindAllowedLosses(std::span<const AllowedLoss> table, std::span<const int> versions,
                                                  std::string_view place, const DescribedObject& object,
                                                  std::string_view property, Loss loss,
                                                  const DrawingDescription& drawing)
{
    unsigned bits = 0;
    for (const int version : versions) bits |= BitOf(version);
    std::vector<const AllowedLoss*> found;
    for (const AllowedLoss& allowed : table) {
        if ((allowed.versions & bits) != 0 && allowed.loss == loss && Matches(allowed.className, object.className) &&
            Matches(allowed.property, property) && IsIn(allowed.where, place) &&
            (!allowed.isFor || allowed.isFor(object)) && (!allowed.isForIn || allowed.isForIn(object, place, drawing)))
            found.push_back(&allowed);
    }
    return found;
}

const AllowedLoss* FindAllowedLoss(std::span<const AllowedLoss> table, std::span<const int> versions,
                                   std::string_view place, const DescribedObject& object, std::string_view property,
                                   Loss loss, const DrawingDescription& drawing)
{
    const auto found = FindAllowedLosses(table, versions, place, object, property, loss, drawing);
    return found.empty() ? nullptr : found.front();
}

Values Converted(const AllowedLoss& allowed, const DescribedObject& object, std::string_view place,
                 const DrawingDescription& drawing, const Values& value)
{
    if (allowed.convertedFrom) return allowed.convertedFrom(object, place, drawing);
    return allowed.convertedIn ? allowed.convertedIn(value, drawing) : allowed.conversion(value);
}
