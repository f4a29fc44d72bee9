/*
 * Writes the drawing's variables as one run of values, in the order of the field table that the
 * reader walks as well. For each field, ValueOf fetches the value from the drawing, a host
 * setting, a function or a constant, and WriteVar chooses by the field's type how SectionWriter
 * puts it out. Since the values carry no tags, their order and widths must match what the reader
 * expects. The handle seed goes out empty, and its position is kept in m_handSeedPosition.
 */
#include "file/RecordIo.h"
#include "file/Strings.h"
#include "file/VariableFields.h"
#include "tables/TextStyleTable.h"

#include <database/OdDbMlineStyle.h>
#include <database/OdDbSymbolTable.h>

using namespace VariableFields;

namespace {

// The alternative returned must be the one that WriteVar takes out for the same type, or std::get
// throws.
OdDbVariable ConstantOf(const Field& field)
{
    const OdGePoint3d& value = field.source.constant;
    switch (field.type) {
    case kStamp:
    case kDouble: return value.x;
    case kPoint2d: return OdGePoint2d{value.x, value.y};
    case kPoint3d: return value;
    case kString: return OdString();
    // A null id, which WriteVarRecordName puts out as an empty name.
    case kUcsName: return OdDbObjectId();
    // The table keeps single numbers as doubles, so an x of 1.0 becomes the integer 1.
    default: return static_cast<OdInt32>(value.x);
    }
}

OdDbVariable ValueOf(const Field& field, const COdVdDatabase& file)
{
    switch (field.source.kind) {
    case Source::kVariable: return file.Database().getVariable(field.source.name);
    case Source::kHostSetting: return file.GetHostServices()->GetHostAppServices()->GetSetting(field.source.name);
    case Source::kComputed: return field.source.compute(file.Database());
    default: return ConstantOf(field);
    }
}

// Flags and integers are different alternatives of a variable, so a flag is tried first: true
// gives 1. A value that is neither makes std::get throw.
OdInt32 IntegerOf(const OdDbVariable& value)
{
    const bool* flag = std::get_if<bool>(&value);
    return flag ? OdInt32{*flag} : std::get<OdInt32>(value);
}

// The forms that the values take in the section.
class SectionWriter {
public:
    explicit SectionWriter(COdVdDatabase& file) : m_file(file), m_io(file) {}

    void WriteVarDouble(double value) { m_io(value); }
    // The cast keeps the low 16 bits, so -1 goes out as FF FF, the same bytes as an unsigned
    // 65535.
    void WriteVarInt16(OdInt32 value) { m_io(static_cast<OdInt16>(value)); }
    void WriteVarUInt16(OdInt32 value) { m_io(static_cast<OdUInt16>(value)); }
    void WriteVarBool(bool value) { WriteVarUInt16(value ? 1 : 0); }
    void WriteVarUInt32(OdInt32 value) { m_io(value); }
    void WriteVarPoint2d(const OdGePoint2d& point) { m_io(point); }
    void WriteVarPoint3d(const OdGePoint3d& point) { m_io(point); }
    void WriteVarVector3d(const OdGeVector3d& vector) { m_io(vector); }
    void WriteVarColor(OdCmColor color) { m_io(color.colorIndex()); }
    void WriteVarDate(OdDbDate date) { m_io(date.julianFraction()); }
    void WriteVarHandle(OdDbHandle handle) { m_io(handle); }
    // The terminator is written even for empty text, which thus takes one byte; without it the
    // reader would run on into the next value.
    void WriteVarString(const OdString& text) { m_io.Bytes(ToString(text) + '\0'); }

    // An erased record, or none, is named by nothing, as by a null id.
    void WriteVarRecordName(OdDbObjectId id)
    {
        const auto record = id.openIf<OdDbSymbolTableRecord>();
        WriteVarString(record ? record->getName() : OdString());
    }

    // Needs its own method because a multiline style is a dictionary object, not a symbol table
    // record.
    void WriteVarMLineStyleName(OdDbObjectId id)
    {
        const auto style = id.openIf<OdDbMlineStyle>();
        WriteVarString(style ? style->name() : OdString());
    }

    // A style without a name goes under the one that its section gives it, or the reader would take the standard one.
    void WriteVarTextStyleName(OdDbObjectId id) { m_io.Bytes(m_file.TextStyles().NameInFile(id) + '\0'); }

private:
    COdVdDatabase& m_file;
    CVdRecordWriter m_io;
};

void WriteVar(SectionWriter out, Type type, const OdDbVariable& value)
{
    switch (type) {
    case kStamp:
    case kDouble: return out.WriteVarDouble(std::get<double>(value));
    case kAngle: return out.WriteVarDouble(ToDegrees(std::get<double>(value)));
    case kInt16: return out.WriteVarInt16(IntegerOf(value));
    case kUInt16: return out.WriteVarUInt16(IntegerOf(value));
    // Any number but 0 goes out as 1, where kUInt16 would keep a 2.
    case kBool: return out.WriteVarBool(IntegerOf(value) != 0);
    case kUInt32: return out.WriteVarUInt32(IntegerOf(value));
    case kPoint2d: return out.WriteVarPoint2d(std::get<OdGePoint2d>(value));
    case kPoint3d: return out.WriteVarPoint3d(std::get<OdGePoint3d>(value));
    case kVector3d: return out.WriteVarVector3d(std::get<OdGeVector3d>(value));
    case kColor: return out.WriteVarColor(std::get<OdCmColor>(value));
    case kDate: return out.WriteVarDate(std::get<OdDbDate>(value));
    // The value passed in is not used; an empty handle holds the place.
    case kHandleSeed: return out.WriteVarHandle({});
    case kString: return out.WriteVarString(std::get<OdString>(value));
    case kMLineStyleName: return out.WriteVarMLineStyleName(std::get<OdDbObjectId>(value));
    case kTextStyleName: return out.WriteVarTextStyleName(std::get<OdDbObjectId>(value));
    default: return out.WriteVarRecordName(std::get<OdDbObjectId>(value));
    }
}

} // namespace

void COdVdDatabase::ExportVariables()
{
    for (const Field& field : All()) {
        // Noted before the write, so that it points at the seed's first byte.
        if (field.type == kHandleSeed) m_handSeedPosition = fileTell();
        WriteVar(SectionWriter(*this), field.type, ValueOf(field, *this));
    }
}
