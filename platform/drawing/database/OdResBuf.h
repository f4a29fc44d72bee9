// Result buffers: chains of values, each with a DXF group code.
#pragma once

#include "database/OdDbObjectId.h"
#include "geometry/OdGe.h"

#include <variant>

// The initial value is std::monostate, which means that there is none.
struct OdTypedValue {
    using Value =
        std::variant<std::monostate, OdInt64, double, OdString, OdGePoint3d, OdBinaryData, OdDbHandle, OdDbObjectId>;

    OdInt32 restype = 0;
    Value value;

    static auto fields(auto& self) { return std::tie(self.restype, self.value); }
    // The kinds must agree as well as the values: an integer 1 and a double 1.0 under the same
    // code are different.
    bool operator==(const OdTypedValue&) const = default;
};
using OdTypedValues = OdArray<OdTypedValue>;

// Declared early because the class below uses OdResBufPtr in its own members.
class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

// A getter raises eInvalidResBuf when the buffer holds a value of another kind.
class OdResBuf : public OdRxObject {
public:
    enum GroupCode : OdInt16 {
        kDxfXdAsciiString = 1000,
        kDxfRegAppName = 1001,
        kDxfXdControlString = 1002,
        kDxfXdLayerName = 1003,
        kDxfXdBinaryChunk = 1004,
        kDxfXdHandle = 1005,
        kDxfXdXCoord = 1010,
        kDxfXdWorldXCoord = 1011,
        kDxfXdReal = 1040,
        kDxfXdDist = 1041,
        kDxfXdScale = 1042,
        kDxfXdInteger16 = 1070,
        kDxfXdInteger32 = 1071,
    };

    ~OdResBuf() override;

    // Left without a value, the buffer carries just its code, and a getter called on it raises
    // eInvalidResBuf.
    static OdResBufPtr newRb(int restype, OdTypedValue::Value value = {});
    // Null for no values.
    static OdResBufPtr newChain(const OdTypedValues& values);
    // The values of a chain; none for null.
    static OdTypedValues valuesOf(const OdResBufPtr& chain);

    int restype() const { return m_item.restype; }
    // Null at the end of the chain.
    const OdResBufPtr& next() const { return m_next; }

    bool getBool() const { return getInt64() != 0; }
    // The narrow getters cut off the high bits without an error: a stored 300 comes back as 44
    // here.
    OdInt8 getInt8() const { return static_cast<OdInt8>(getInt64()); }
    OdInt16 getInt16() const { return static_cast<OdInt16>(getInt64()); }
    OdInt32 getInt32() const { return static_cast<OdInt32>(getInt64()); }
    OdInt64 getInt64() const { return get<OdInt64>(); }
    double getDouble() const { return get<double>(); }
    const OdString& getString() const { return get<OdString>(); }
    const OdGePoint3d& getPoint3d() const { return get<OdGePoint3d>(); }
    const OdBinaryData& getBinaryChunk() const { return get<OdBinaryData>(); }
    // Both take a handle as well as an id.
    OdDbHandle getHandle() const;
    OdDbObjectId getObjectId(const OdDbDatabase* database) const;

private:
    // T has to be the very type that is stored, so getDouble() does not accept an integer. The
    // reference points into the buffer and is valid no longer than the buffer's value.
    template <class T> const T& get() const
    {
        const T* value = std::get_if<T>(&m_item.value);
        if (!value) throw OdError(eInvalidResBuf);
        return *value;
    }

    OdTypedValue m_item;
    // Each buffer holds a counted reference to the next, so keeping the head keeps the whole
    // chain.
    OdResBufPtr m_next;
};
