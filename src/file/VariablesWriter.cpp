#include "file/RecordIo.h"
#include "file/Strings.h"
#include "file/VariableFields.h"

#include <database/OdDbMlineStyle.h>
#include <database/OdDbSymbolTable.h>

using namespace VariableFields;

namespace {

OdDbVariable ConstantOf(const Field& field)
{
    const OdGePoint3d& value = field.source.constant;
    switch (field.type) {
    case kStamp:
    case kDouble: return value.x;
    case kPoint2d: return OdGePoint2d{value.x, value.y};
    case kPoint3d: return value;
    case kString: return OdString();
    case kUcsName: return OdDbObjectId();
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

OdInt32 IntegerOf(const OdDbVariable& value)
{
    const bool* flag = std::get_if<bool>(&value);
    return flag ? OdInt32{*flag} : std::get<OdInt32>(value);
}

void WriteVarString(CVdRecordWriter io, const OdString& text)
{
    io.Bytes(ToString(text));
    io('\0');
}

void WriteVarRecordName(CVdRecordWriter io, OdDbObjectId id)
{
    WriteVarString(io, id.isNull() ? OdString() : id.safeOpenObject<OdDbSymbolTableRecord>()->getName());
}

void WriteVarMLineStyleName(CVdRecordWriter io, OdDbObjectId id)
{
    WriteVarString(io, id.isNull() ? OdString() : id.safeOpenObject<OdDbMlineStyle>()->name());
}

void WriteVar(CVdRecordWriter io, Type type, const OdDbVariable& value)
{
    switch (type) {
    case kStamp:
    case kDouble: return io(std::get<double>(value));
    case kAngle: return io(ToDegrees(std::get<double>(value)));
    case kInt16:
    case kUInt16: return io(static_cast<OdUInt16>(IntegerOf(value)));
    case kBool: return io(static_cast<OdUInt16>(IntegerOf(value) != 0));
    case kUInt32: return io(IntegerOf(value));
    case kPoint2d: return io(std::get<OdGePoint2d>(value));
    case kPoint3d: return io(std::get<OdGePoint3d>(value));
    case kVector3d: return io(std::get<OdGeVector3d>(value));
    case kColor: return io(std::get<OdCmColor>(value).colorIndex());
    case kDate: return io(std::get<OdDbDate>(value).julianFraction());
    case kHandleSeed: return io(OdDbHandle());
    case kString: return WriteVarString(io, std::get<OdString>(value));
    case kMLineStyleName: return WriteVarMLineStyleName(io, std::get<OdDbObjectId>(value));
    default: return WriteVarRecordName(io, std::get<OdDbObjectId>(value));
    }
}

} // namespace

void COdVdDatabase::ExportVariables()
{
    for (const Field& field : All()) {
        if (field.type == kHandleSeed) m_handSeedPosition = fileTell();
        WriteVar(CVdRecordWriter(*this), field.type, ValueOf(field, *this));
    }
}
