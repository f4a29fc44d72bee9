// The variables are read twice: before the tables for the handle seed alone, and in full once the records that they
// name exist.
#include "entities/BlockTable.h"
#include "file/RecordIo.h"
#include "file/VariableFields.h"
#include "tables/Tables.h"

using namespace VariableFields;

namespace {

// Gives the width in bytes of a value in the file, so that ReadVarSkip can step over it without
// decoding it. The default covers stamps, doubles, angles, dates and the handle seed. Text types
// must not come here, since only their terminator tells where they end. A wrong width would shift
// the values after it, because nothing in the section marks where a value begins.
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
    // The cursor only views the section, so the string that holds it must outlive the cursor.
    explicit SectionCursor(std::string_view section) : m_rest(section) {}

    std::string_view Rest() const { return m_rest; }

    // Copies the bytes instead of casting the pointer, since the values follow one another without
    // padding and may lie at an address that does not suit T.
    template <class T> T Read()
    {
        if (m_rest.size() < sizeof(T)) throw OdError(eEndOfFile);
        T value{};
        std::memcpy(&value, m_rest.data(), sizeof value);
        m_rest.remove_prefix(sizeof value);
        return value;
    }

    double ReadVarDouble() { return FiniteOrZero(Read<double>()); }
    // The signed and the unsigned read differ only in how they widen: the bytes FF FF give -1 here
    // and 65535 from ReadVarUInt16.
    OdInt32 ReadVarInt16() { return Read<OdInt16>(); }
    OdInt32 ReadVarUInt16() { return Read<OdUInt16>(); }
    // The braces matter: they fix the evaluation from left to right, so x is read before y. In a
    // call with parentheses the order would be left to the compiler.
    OdGePoint2d ReadVarPoint2d() { return {ReadVarDouble(), ReadVarDouble()}; }
    OdGePoint3d ReadVarPoint3d() { return {ReadVarDouble(), ReadVarDouble(), ReadVarDouble()}; }
    OdGeVector3d ReadVarVector3d() { return ReadVarPoint3d().asVector(); }
    OdCmColor ReadVarColor() { return OdCmColor(Read<OdUInt16>()); }
    OdDbHandle ReadVarHandle() { return Read<OdUInt64>(); }

    OdDbDate ReadVarDate()
    {
        OdDbDate date;
        date.setJulianFraction(ReadVarDouble());
        return date;
    }

    // Steps past the terminator as well: from "AB", a zero byte and "C" it returns "AB" and leaves
    // "C". Text that never ends raises eEndOfFile.
    std::string ReadVarString()
    {
        const std::size_t size = m_rest.find('\0');
        if (size == std::string_view::npos) throw OdError(eEndOfFile);
        std::string text(m_rest.substr(0, size));
        m_rest.remove_prefix(size + 1);
        return text;
    }

    void ReadVarSkip(Type type)
    {
        // Relies on the order of Type, where everything from kString on is text. A fixed width is
        // cut to what is left, because remove_prefix must not go beyond the end: with 3 bytes
        // left, skipping a double leaves an empty rest.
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

OdDbObjectId ReadVarLayerId(const COdVdDatabase& file, SectionCursor& cursor)
{
    return Resolve(file.Layers(), cursor.ReadVarString(), file.Database().getLayerZeroId(), {"0"});
}

OdDbObjectId ReadVarLinetypeId(const COdVdDatabase& file, SectionCursor& cursor)
{
    const std::string name = cursor.ReadVarString();
    // By block needs a test of its own, because Resolve knows a single fallback and that one is by
    // layer.
    if (EqualsNoCase(name, kByBlockName)) return file.Database().getLinetypeByBlockId();
    return Resolve(file.Linetypes(), name, file.Database().getLinetypeByLayerId(), {kByLayerName});
}

OdDbObjectId ReadVarTextStyleId(const COdVdDatabase& file, SectionCursor& cursor)
{
    return Resolve(file.TextStyles(), cursor.ReadVarString(), file.Database().getTextStyleStandardId(), {"STANDARD"});
}

OdDbObjectId ReadVarDimStyleId(const COdVdDatabase& file, SectionCursor& cursor)
{
    return Resolve(file.DimStyles(), cursor.ReadVarString(), file.Database().getDimStyleStandardId(),
                   {"STANDARD", "*UNNAMED"});
}

// There is no fallback, so an empty name gives a null id. This mirrors the writer, which puts out
// an empty name for a null id.
OdDbObjectId ReadVarUcsId(const COdVdDatabase& file, SectionCursor& cursor)
{
    return Resolve(file.Ucss(), cursor.ReadVarString(), {});
}

OdDbObjectId ReadVarBlockId(const COdVdDatabase& file, SectionCursor& cursor)
{
    return Resolve(file.Blocks(), cursor.ReadVarString(), {});
}

// Falls back on the drawing's Standard style when the file's table yields no id, and creates that
// style if the dictionary lacks it.
OdDbObjectId ReadVarMLineStyleId(const COdVdDatabase& file, SectionCursor& cursor)
{
    const OdDbObjectId found = Resolve(file.MLineStyles(), cursor.ReadVarString(), {});
    if (!found.isNull()) return found;

    const OdString standard = L"Standard";
    // Opened for writing because the style may have to be added below.
    const auto styles = file.Database().getMLStyleDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    if (styles->has(standard)) return styles->getAt(standard);
    const auto style = OdDbMlineStyle::createObject();
    style->setName(standard);
    // The two lines lie at 0.5 and -0.5, which is a distance of 1 between them.
    for (const double offset : {0.5, -0.5})
        style->addElement(offset, OdCmColor(), file.Database().getLinetypeByLayerId());
    return styles->setAt(standard, style.get());
}

// Integers arrive as OdInt32 whatever their width in the file, and kBool too is still a number
// here; kSetAsBool makes it a flag later. Names become object ids, which is why the tables must be
// loaded before this runs.
OdDbVariable ReadVar(const COdVdDatabase& file, SectionCursor& cursor, Type type)
{
    switch (type) {
    case kDouble: return cursor.ReadVarDouble();
    case kAngle: return ToRadians(cursor.ReadVarDouble());
    case kInt16: return cursor.ReadVarInt16();
    case kUInt16:
    case kBool: return cursor.ReadVarUInt16();
    case kPoint2d: return cursor.ReadVarPoint2d();
    case kPoint3d: return cursor.ReadVarPoint3d();
    case kVector3d: return cursor.ReadVarVector3d();
    case kColor: return cursor.ReadVarColor();
    case kDate: return cursor.ReadVarDate();
    case kLayerName: return ReadVarLayerId(file, cursor);
    case kLinetypeName: return ReadVarLinetypeId(file, cursor);
    case kTextStyleName: return ReadVarTextStyleId(file, cursor);
    case kDimStyleName: return ReadVarDimStyleId(file, cursor);
    case kUcsName: return ReadVarUcsId(file, cursor);
    case kBlockName: return ReadVarBlockId(file, cursor);
    case kMLineStyleName: return ReadVarMLineStyleId(file, cursor);
    default: return OdString(cursor.ReadVarString());
    }
}

// A value that the drawing refuses leaves its variable as it is.
void SetVariable(OdDbDatabase& database, std::string_view name, const OdDbVariable& value)
{
    // Only a refused value is swallowed. Another OdError goes up through ParseVariables and makes
    // ImportVariables report a failed read.
    try {
        database.setVariable(name, value);
    } catch (const OdError_InvalidSysvarValue&) {
    }
}

// A setter takes precedence, and the treatment is then not looked at. Otherwise kSetAsBool turns
// an integer 2 into true, and kSetUnlessZero lets an integer 0 leave the drawing's value alone.
void SetField(OdDbDatabase& database, const Field& field, const OdDbVariable& value)
{
    const bool isZero = value == OdDbVariable(0);
    if (field.setter)
        field.setter(database, value);
    else if (field.treatment == kSetAsBool)
        SetVariable(database, field.source.name, !isZero);
    else if (field.treatment != kSetUnlessZero || !isZero)
        SetVariable(database, field.source.name, value);
}

// Making a style current replaces the dimension variables with its own, but the file's must stay in force.
void SetDimStyleKeepingVariables(OdDbDatabase& database, const OdDbVariable& style)
{
    const auto variables = OdDbDimStyleTableRecord::createObject();
    // The scratch record must be filled before DIMSTYLE is set; taken afterwards, it would hold
    // the new style's values and there would be nothing to restore.
    database.getDimstyleData(variables.get());
    SetVariable(database, "DIMSTYLE", style);
    database.setDimstyleData(variables.get());
}

} // namespace

// The section has no length of its own: it ends where the viewport section begins.
std::optional<std::string> COdVdDatabase::LoadVariables()
{
    // The offsets are taken as signed 32-bit numbers, so one of 2^31 or more turns negative and is
    // refused below. The size is worked out in 64 bits to keep the subtraction from overflowing.
    // Offsets 4096 and 9000 give 4904 bytes, less the marker in versions that have one.
    const auto offset = static_cast<OdInt32>(m_header.OffsetOf(Section::kVariables));
    const OdInt64 size = OdInt64{static_cast<OdInt32>(m_header.OffsetOf(Section::kViewports))} - offset -
                         (Version() >= kFirstVersionWithMarkers ? kMarkerSize : 0);
    // Checked before the string is allocated, so a damaged header cannot ask for more bytes than
    // the file has.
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
    // A seed out of range counts as none: m_nextHandle becomes 0 and the call still succeeds. When
    // it returns false, m_nextHandle keeps its old value.
    m_nextHandle = seed < kFirstUnusableHandle ? OdUInt64{seed} : 0;
    return true;
}

// Checks the first stamp, then skips to the seed without resolving a name, so it needs no tables.
// The kHandleSeed row is the loop's only stop, and the field table must keep it. In a section that
// is too short, reading the seed raises eEndOfFile.
bool COdVdDatabase::ReadHandSeed(std::string_view section, OdDbHandle& seed)
{
    SectionCursor cursor(section);
    auto field = All().begin();
    if (cursor.ReadVarDouble() != field->source.constant.x) return false;
    for (++field; field->type != kHandleSeed; ++field) cursor.ReadVarSkip(field->type);
    seed = cursor.ReadVarHandle();
    return true;
}

// Fields are applied while they are parsed, so a failure midway leaves the earlier ones set in the
// drawing.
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
    for (const Field& field : All()) {
        if (field.type == kStamp) {
            // An older writer knew fewer blocks.
            const std::string_view rest = cursor.Rest();
            // Too few bytes for another stamp end the section normally, but not at the first
            // block, where the read raises eEndOfFile.
            if (++block > 1 && rest.size() < sizeof(double)) break;
            if (cursor.ReadVarDouble() == field.source.constant.x) continue;
            // The section may also run into the viewport section's marker. The test uses the rest
            // saved before the stamp was read, as the cursor is already eight bytes further on. In
            // blocks 1 and 2 a wrong stamp always fails.
            if (block >= kFirstBlockThatMayBeTheMarker &&
                EqualsNoCase(rest.substr(0, kMarkerSize), MarkerOf(Section::kViewports)))
                break;
            return false;
        }
        if (field.treatment == kIgnore)
            cursor.ReadVarSkip(field.type);
        else if (field.treatment == kSetLast)
            dimStyle = ReadVar(*this, cursor, field.type);
        else
            SetField(Database(), field, ReadVar(*this, cursor, field.type));
    }
    // Both breaks above lead here too, so a section with fewer blocks also gets this last step.
    SetDimStyleKeepingVariables(Database(), dimStyle);
    return true;
}
