// The variables are read twice: before the tables for the handle seed alone, and in full once the records that they
// name exist.
#include "entities/BlockTable.h"
#include "file/RecordIo.h"
#include "file/VariableFields.h"
#include "tables/Tables.h"

using namespace VariableFields;

namespace {

std::size_t FixedSize(Type type)
{
    switch (type) {
    case kInt16:
    case kUInt16:
    case kBool:
    case kColor: return 2;
    case kUInt32: return 4;
    case kPoint2d: return 16;
    case kPoint3d:
    case kVector3d: return 24;
    default: return 8;
    }
}

// A place in the loaded section. Reading past its end raises eEndOfFile; stepping past it does not, since nothing
// may follow.
class SectionCursor {
public:
    explicit SectionCursor(std::string_view section) : m_rest(section) {}

    std::string_view Rest() const { return m_rest; }

    template <class T> T Read()
    {
        if (m_rest.size() < sizeof(T)) throw OdError(eEndOfFile);
        T value{};
        std::memcpy(&value, m_rest.data(), sizeof value);
        m_rest.remove_prefix(sizeof value);
        return value;
    }

    double ReadVarDouble() { return FiniteOrZero(Read<double>()); }
    OdGePoint2d ReadVarPoint2d() { return {ReadVarDouble(), ReadVarDouble()}; }
    OdGePoint3d ReadVarPoint3d() { return {ReadVarDouble(), ReadVarDouble(), ReadVarDouble()}; }

    OdDbDate ReadVarDate()
    {
        OdDbDate date;
        date.setJulianFraction(ReadVarDouble());
        return date;
    }

    std::string ReadVarString()
    {
        const std::size_t size = m_rest.find('\0');
        if (size == std::string_view::npos) throw OdError(eEndOfFile);
        std::string text(m_rest.substr(0, size));
        m_rest.remove_prefix(size + 1);
        return text;
    }

    void Skip(Type type)
    {
        if (type >= kString)
            ReadVarString();
        else
            m_rest.remove_prefix(std::min(FixedSize(type), m_rest.size()));
    }

private:
    std::string_view m_rest;
};

// The record of the file that has the name, unless the name is empty or one of those that stand for the fallback.
template <class Table>
OdDbObjectId Resolve(const Table& table, const std::string& name, OdDbObjectId fallback,
                     std::initializer_list<std::string_view> fallbackNames = {})
{
    const auto isName = [&](std::string_view other) { return EqualsNoCase(name, other); };
    if (name.empty() || std::any_of(fallbackNames.begin(), fallbackNames.end(), isName)) return fallback;
    return table.LookupId(name, fallback);
}

OdDbObjectId ResolveMLineStyle(const COdVdDatabase& file, const std::string& name)
{
    const OdDbObjectId found = Resolve(file.MLineStyles(), name, {});
    if (!found.isNull()) return found;

    const OdString standard = L"Standard";
    const auto styles = file.Database().getMLStyleDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    if (styles->has(standard)) return styles->getAt(standard);
    const auto style = OdDbMlineStyle::createObject();
    style->setName(standard);
    for (const double offset : {0.5, -0.5})
        style->addElement(offset, OdCmColor(), file.Database().getLinetypeByLayerId());
    return styles->setAt(standard, style.get());
}

OdDbObjectId ResolveName(const COdVdDatabase& file, Type type, const std::string& name)
{
    const OdDbDatabase& database = file.Database();
    switch (type) {
    case kLayerName: return Resolve(file.Layers(), name, database.getLayerZeroId(), {"0"});
    case kLinetypeName:
        if (EqualsNoCase(name, kByBlockName)) return database.getLinetypeByBlockId();
        return Resolve(file.Linetypes(), name, database.getLinetypeByLayerId(), {kByLayerName});
    case kTextStyleName: return Resolve(file.TextStyles(), name, database.getTextStyleStandardId(), {"STANDARD"});
    case kDimStyleName:
        return Resolve(file.DimStyles(), name, database.getDimStyleStandardId(), {"STANDARD", "*UNNAMED"});
    case kUcsName: return Resolve(file.Ucss(), name, {});
    case kBlockName: return Resolve(file.Blocks(), name, {});
    default: return ResolveMLineStyle(file, name);
    }
}

OdDbVariable ReadVar(const COdVdDatabase& file, SectionCursor& cursor, Type type)
{
    switch (type) {
    case kDouble: return cursor.ReadVarDouble();
    case kAngle: return ToRadians(cursor.ReadVarDouble());
    case kInt16: return OdInt32{cursor.Read<OdInt16>()};
    case kUInt16:
    case kBool: return OdInt32{cursor.Read<OdUInt16>()};
    case kPoint2d: return cursor.ReadVarPoint2d();
    case kPoint3d: return cursor.ReadVarPoint3d();
    case kVector3d: return cursor.ReadVarPoint3d().asVector();
    case kColor: return OdCmColor(cursor.Read<OdUInt16>());
    case kDate: return cursor.ReadVarDate();
    case kString: return OdString(cursor.ReadVarString());
    default: return ResolveName(file, type, cursor.ReadVarString());
    }
}

// A value that the drawing refuses leaves its variable as it is.
void SetVariable(OdDbDatabase& database, std::string_view name, const OdDbVariable& value)
{
    try {
        database.setVariable(name, value);
    } catch (const OdError_InvalidSysvarValue&) {
    }
}

// Making a style current replaces the dimension variables with its own, but the file's must stay in force.
void SetDimStyleKeepingVariables(OdDbDatabase& database, const OdDbVariable& style)
{
    const auto variables = OdDbDimStyleTableRecord::createObject();
    database.getDimstyleData(variables.get());
    SetVariable(database, "DIMSTYLE", style);
    database.setDimstyleData(variables.get());
}

} // namespace

// The section has no length of its own: it ends where the viewport section begins.
std::optional<std::string> COdVdDatabase::LoadVariables()
{
    const auto offset = static_cast<OdInt32>(m_header.OffsetOf(Section::kVariables));
    const OdInt64 size = OdInt64{static_cast<OdInt32>(m_header.OffsetOf(Section::kViewports))} - offset -
                         (Version() >= kFirstVersionWithMarkers ? kMarkerSize : 0);
    if (offset < 1 || size < 1 || offset + size > fileSize()) return std::nullopt;
    std::string section(static_cast<std::size_t>(size), '\0');
    fileSeek(offset);
    if (fileReadSome(section.data(), section.size()) != section.size()) return std::nullopt;
    return section;
}

bool COdVdDatabase::UpdateHandSeed()
{
    const std::optional<std::string> section = LoadVariables();
    OdDbHandle seed;
    try {
        if (!section || !ReadHandSeed(*section, seed)) return false;
    } catch (const OdError&) {
        return false;
    }
    m_nextHandle = seed < kFirstUnusableHandle ? OdUInt64{seed} : 0;
    return true;
}

bool COdVdDatabase::ReadHandSeed(std::string_view section, OdDbHandle& seed)
{
    SectionCursor cursor(section);
    auto field = All().begin();
    if (cursor.ReadVarDouble() != field->source.constant.x) return false;
    for (++field; field->type != kHandleSeed; ++field) cursor.Skip(field->type);
    seed = cursor.Read<OdUInt64>();
    return true;
}

bool COdVdDatabase::ImportVariables()
{
    const auto fail = [this](const char* text, const CVdString& caption, unsigned flags) {
        m_host->ShowMessageBox(tr(text), caption, flags);
        return false;
    };
    std::optional<std::string> section;
    try {
        section = LoadVariables();
    } catch (const std::bad_alloc&) {
        return fail("Not enough memory", {}, kModalWarningBox);
    }
    if (!section) return fail("Cannot read file.", tr("Open Drawing"), kErrorBox);
    try {
        if (ParseVariables(*section)) return true;
    } catch (const OdError&) {
    }
    return fail("Error reading Varia-Section", {}, kModalWarningBox);
}

bool COdVdDatabase::ParseVariables(std::string_view section)
{
    constexpr int kFirstBlockThatMayBeTheMarker = 3;
    SectionCursor cursor(section);
    OdDbVariable dimStyle;
    int block = 0;
    for (const auto& [type, source, treatment] : All()) {
        if (type == kStamp) {
            // An older writer knew fewer blocks.
            const std::string_view rest = cursor.Rest();
            if (++block > 1 && rest.size() < sizeof(double)) break;
            if (cursor.ReadVarDouble() == source.constant.x) continue;
            if (block >= kFirstBlockThatMayBeTheMarker &&
                EqualsNoCase(rest.substr(0, kMarkerSize), MarkerOf(Section::kViewports)))
                break;
            return false;
        }
        if (treatment == kIgnore) {
            cursor.Skip(type);
            continue;
        }
        const OdDbVariable value = ReadVar(*this, cursor, type);
        const bool isZero = value == OdDbVariable(0);
        if (treatment == kSetLast) dimStyle = value;
        if (treatment == kSet || (treatment == kSetUnlessZero && !isZero)) SetVariable(Database(), source.name, value);
        if (treatment == kSetAsBool) SetVariable(Database(), source.name, !isZero);
        if (treatment == kSetToTrue) SetVariable(Database(), source.name, true);
    }
    SetDimStyleKeepingVariables(Database(), dimStyle);
    return true;
}
