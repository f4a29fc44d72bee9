// The drawing-variables section: 318 values without tags or lengths, in five blocks. One table gives each field's
// type, where the writer takes it from, and what the reader does with it.
#pragma once

#include <database/OdDbDatabase.h>

#include <span>

namespace VariableFields {

enum Type {
    kStamp, // The double that opens a block.
    kDouble,
    kAngle, // Degrees in the file, radians in the drawing.
    kInt16,
    kUInt16,
    kBool,
    kUInt32,
    kPoint2d,
    kPoint3d,
    kVector3d,
    kColor,
    kDate,
    kHandleSeed,
    // From here on: text with a terminator.
    kString,
    kRecordName,
    kLayerName,
    kLinetypeName,
    kTextStyleName,
    kDimStyleName,
    kUcsName,
    kBlockName,
    kMLineStyleName,
};

struct Source {
    enum Kind { kVariable, kHostSetting, kConstant, kComputed };

    Kind kind;
    std::string_view name;
    OdGePoint3d constant; // A single number is its x; a constant text or name is empty.
    OdDbVariable (*compute)(const OdDbDatabase& database);
};

enum Treatment {
    kIgnore,
    kSet,
    kSetAsBool,
    kSetUnlessZero,
    kSetLast,
};

struct Field {
    Type type;
    Source source;
    Treatment treatment;
    // Where the drawing library has a setter of its own. An error that this raises fails the read.
    void (*setter)(OdDbDatabase& database, const OdDbVariable& value) = nullptr;
};

std::span<const Field> All();

} // namespace VariableFields
