/*
 * Moves dimension styles between a drawing and the records of the file. One Transfer walks the
 * record in both directions, and two tables of variables give it the order and the stored form of
 * the values. Export collects the texts and the names of the referenced records before it writes.
 * Import reads into a scratch style and copies the variables to the style that the name selects.
 * UpdateAfterImport then resolves arrow blocks and text styles by name, so it has to run after the
 * blocks are read.
 */
#include "tables/DimStyleTable.h"

#include "entities/BlockTable.h"
#include "tables/TextStyleTable.h"

#include <database/OdDmUtil.h>

#include <span>

namespace {

constexpr int kFirstVersionWithAllVariables = 12;

// All but the first are stored in 16 bits.
enum Form {
    kReal,
    kInteger,
    // Only reading drops the high byte: a stored 0x0108 is read as 8.
    kLowByte,
    // A stored 2 is off in this form and on in the next one.
    kOnIfOne,
    kOnIfNotZero,
    kColor,
    kUnitFormat, // Read as 2 unless it is above 0.
    kSeparator,  // A character, so without a sign; written as a full stop when it is 0.
};

struct Variable {
    std::string_view name;
    Form form;
};

// The order of the entries is the order of the values in the file, so moving, adding or removing
// one shifts everything behind it. The same holds for the newer variables.
constexpr Variable kVariables[] = {
    {"DIMSCALE", kReal},   {"DIMASZ", kReal},     {"DIMEXO", kReal},     {"DIMDLI", kReal},    {"DIMEXE", kReal},
    {"DIMRND", kReal},     {"DIMDLE", kReal},     {"DIMTP", kReal},      {"DIMTM", kReal},     {"DIMTXT", kReal},
    {"DIMCEN", kReal},     {"DIMTSZ", kReal},     {"DIMALTF", kReal},    {"DIMLFAC", kReal},   {"DIMTVP", kReal},
    {"DIMTFAC", kReal},    {"DIMGAP", kReal},     {"DIMTOL", kOnIfOne},  {"DIMLIM", kOnIfOne}, {"DIMTIH", kOnIfOne},
    {"DIMTOH", kOnIfOne},  {"DIMSE1", kOnIfOne},  {"DIMSE2", kOnIfOne},  {"DIMTAD", kInteger}, {"DIMZIN", kLowByte},
    {"DIMALT", kOnIfOne},  {"DIMALTD", kInteger}, {"DIMTOFL", kOnIfOne}, {"DIMSAH", kOnIfOne}, {"DIMTIX", kOnIfOne},
    {"DIMSOXD", kOnIfOne}, {"DIMCLRD", kColor},   {"DIMCLRE", kColor},   {"DIMCLRT", kColor},
};

constexpr Variable kNewerVariables[] = {
    {"DIMADEC", kInteger},    {"DIMALTRND", kReal},     {"DIMAZIN", kInteger},  {"DIMALTTD", kInteger},
    {"DIMALTTZ", kLowByte},   {"DIMALTU", kUnitFormat}, {"DIMALTZ", kLowByte},  {"DIMAUNIT", kInteger},
    {"DIMDEC", kInteger},     {"DIMATFIT", kInteger},   {"DIMTMOVE", kInteger}, {"DIMJUST", kInteger},
    {"DIMSD1", kOnIfNotZero}, {"DIMSD2", kOnIfNotZero}, {"DIMTDEC", kInteger},  {"DIMTOLJ", kLowByte},
    {"DIMTZIN", kLowByte},    {"DIMLUNIT", kInteger},   {"DIMFRAC", kInteger},  {"DIMUPT", kOnIfNotZero},
    {"DIMDSEP", kSeparator},  {"DIMLWD", kInteger},     {"DIMLWE", kInteger},
};

// In the order of m_arrows: Export and UpdateAfterImport use one index for both.
constexpr std::array<std::string_view, 3> kArrowVariables{"DIMBLK", "DIMBLK1", "DIMBLK2"};

// The form has to match the type that the drawing library gives the variable, or std::get throws.
// Reals do not come here; TransferVariables writes them itself.
OdInt32 ToStored(const OdDbVariable& value, Form form)
{
    if (form == kOnIfOne || form == kOnIfNotZero) return std::get<bool>(value) ? 1 : 0;
    if (form == kColor) return std::get<OdCmColor>(value).colorIndex();
    const auto number = std::get<OdInt32>(value);
    return form == kSeparator && number == 0 ? '.' : number;
}

OdDbVariable FromStored(OdInt16 stored, Form form)
{
    constexpr OdInt32 kDecimalUnits = 2;
    switch (form) {
    // Reached only when the variables of an older file are derived, where DIMALTRND becomes 0.0;
    // reals in the file are read as doubles.
    case kReal: return static_cast<double>(stored);
    case kLowByte: return stored & 0xFF;
    case kOnIfOne: return stored == 1;
    case kOnIfNotZero: return stored != 0;
    case kColor: return OdCmColor(static_cast<OdUInt16>(stored));
    case kUnitFormat: return stored > 0 ? stored : kDecimalUnits;
    // The cast through 16 unsigned bits keeps high characters positive: 0xFF0C arrives as -244 and
    // becomes 65292.
    case kSeparator: return OdInt32{static_cast<OdUInt16>(stored)};
    default: return OdInt32{stored};
    }
}

void TransferVariables(CVdRecordWriter io, const OdDbDimStyleTableRecord& style, std::span<const Variable> variables)
{
    for (const auto& [name, form] : variables) {
        if (form == kReal)
            io(style.get<double>(name));
        else
            io(static_cast<OdInt16>(ToStored(style.getVariable(name), form)));
    }
}

// Has to take from the file just what the writing overload puts there: a double for a real, 16
// bits for any other form.
void TransferVariables(CVdRecordReader io, OdDbDimStyleTableRecord& style, std::span<const Variable> variables)
{
    for (const auto& [name, form] : variables)
        style.setVariable(name, form == kReal ? OdDbVariable(io.Read<double>()) : FromStored(io.Read<OdInt16>(), form));
}

// What a record gives its style: a style that the drawing already has keeps the rest, its arrows among them, which
// are set after the blocks only where a name is stored.
void SetCarriedVariables(const OdDbDimStyleTableRecord& read, OdDbDimStyleTableRecord& style)
{
    constexpr std::string_view kTexts[] = {"DIMPOST", "DIMAPOST", "DIMTXSTY"};
    for (const auto& [name, form] : kVariables) style.setVariable(name, read.getVariable(name));
    // For a file older than version 12 these are the derived values, and they too replace those of
    // a style that the drawing already has.
    for (const auto& [name, form] : kNewerVariables) style.setVariable(name, read.getVariable(name));
    for (const std::string_view name : kTexts) style.setVariable(name, read.getVariable(name));
}

} // namespace

template <class Io> void CVdDimStyleTableRecord::Transfer(Io io, OdUInt16& flags, OdDbDimStyleTableRecord& style)
{
    // Two places between the variables and the text style. They are empty on writing, but a text
    // that a file announces there must be read, or the text style behind it would be taken from
    // the wrong position.
    std::array<std::string, 2> reserved;
    OdArray<std::string*> announced;
    const auto announce = [&](std::initializer_list<std::string*> texts) {
        // An announcement stands in the fixed part and its text at the end of the record, so the
        // announced texts are remembered in order and transferred in that order below.
        for (std::string* text : texts) {
            if (io.Announce(*text)) announced.push_back(text);
        }
    };

    // The name is announced first, yet it follows all the variables and comes before the other
    // texts.
    const bool named = io.Announce(m_name);
    io(flags);
    announce({&m_post, &m_alternatePost, &m_arrows[0], &m_arrows[1], &m_arrows[2]});
    TransferVariables(io, style, kVariables);
    announce({&reserved[0], &reserved[1], &m_textStyle});
    io.Reserved(io.Version() >= kFirstVersionWithWideIndexes ? 12 : 8);
    if (io.Version() >= kFirstVersionWithAllVariables) TransferVariables(io, style, kNewerVariables);
    if (named) io.Name(m_name);
    for (std::string* text : announced) io.Text(*text);
}

bool CVdDimStyleTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    OdDbDimStyleTableRecord& style = DbObject();
    m_post = ToString(style.get<OdString>("DIMPOST"));
    m_alternatePost = ToString(style.get<OdString>("DIMAPOST"));
    for (std::size_t arrow = 0; arrow < m_arrows.size(); ++arrow)
        m_arrows[arrow] = m_file->Blocks().LookupName(style.get<OdDbObjectId>(kArrowVariables[arrow]));
    m_textStyle = m_file->TextStyles().NameInFile(style.dimtxsty());
    OdUInt16 flags = GetDependentFlags();
    Transfer(Writer(), flags, style);
    return true;
}

bool CVdDimStyleTableRecord::Import()
{
    // The name comes last, and only the name says which of the drawing's styles gets the variables.
    const auto read = OdDbDimStyleTableRecord::createObject();
    // Transfer leaves these variables alone for such a version, so what is derived here survives
    // the read.
    if (m_file->Version() < kFirstVersionWithAllVariables) DeriveNewerVariables(*read);
    OdUInt16 flags = 0;
    Transfer(Reader(), flags, *read);
    // The record has been read to its end by now, so passing it over leaves the file at the next
    // one.
    if (!HasName()) return false;

    read->setVariable("DIMPOST", ToWide(m_post));
    read->setVariable("DIMAPOST", ToWide(m_alternatePost));
    read->setVariable("DIMTXSTY", TextStyleId());
    AttachExistingOrNew(Database().getDimStyleTableId());
    SetCarriedVariables(*read, DbObject());
    ApplyDependence(OnlyDependentResolved(flags));
    return true;
}

// An older file has none of them: some follow the drawing's units, and the others count as stored with 0.
void CVdDimStyleTableRecord::DeriveNewerVariables(OdDbDimStyleTableRecord& style) const
{
    constexpr std::pair<std::string_view, std::string_view> kFromUnits[] = {
        {"DIMADEC", "AUPREC"},  {"DIMDEC", "LUPREC"},   {"DIMTDEC", "LUPREC"},
        {"DIMLUNIT", "LUNITS"}, {"DIMAUNIT", "AUNITS"},
    };
    // This loop sets every newer variable, so the units have to come after it: DIMDEC gets 0 and
    // then LUPREC, while DIMALTU keeps the 2 that its form makes of 0.
    for (const auto& [name, form] : kNewerVariables) style.setVariable(name, FromStored(0, form));
    for (const auto& [name, units] : kFromUnits) style.setVariable(name, Database().getVariable(units));
}

// Although const, this can change the drawing: a TEXTSTYLE that does not open as a text style is
// set to the standard one first, so that its name can be read for a record that names no style.
OdDbObjectId CVdDimStyleTableRecord::TextStyleId() const
{
    if (!Database().get<OdDbObjectId>("TEXTSTYLE").openIf<OdDbTextStyleTableRecord>())
        Database().setVariable("TEXTSTYLE", Database().getTextStyleStandardId());
    const bool isNamed = !m_textStyle.empty();
    return m_file->TextStyles().IdOrStandard(isNamed ? m_textStyle
                                                     : ToRecordName(Database().get<OdDbObjectId>("TEXTSTYLE")));
}

void CVdDimStyleTableRecord::UpdateAfterImport()
{
    // The text styles of external references exist only now.
    if (!m_textStyle.empty()) DbObject().setVariable("DIMTXSTY", TextStyleId());
    for (std::size_t arrow = 0; arrow < m_arrows.size(); ++arrow) {
        const std::string& name = m_arrows[arrow];
        if (name.empty()) continue;
        OdDbObjectId block = m_file->Blocks().LookupId(name);
        // The file's own blocks go first; a name that is not among them is tried as one of the
        // library's arrows.
        if (block.isNull()) block = OdDmUtil::getArrowId(OdString(name, CP_SYSTEM_ANSI), &Database());
        if (block.isNull()) return;
        DbObject().setVariable(kArrowVariables[arrow], block);
    }
}
