// The identity of an object in a database. An id is valid for as long as its database lives.
#pragma once

#include "runtime/OdRxObject.h"
#include "runtime/OdValues.h"

#include <functional>

class OdDbDatabase;
class OdDbObject;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

namespace OdDb {
enum OpenMode { kForRead, kForWrite };
enum ReferenceType : OdInt16 { kSoftPointerRef, kHardPointerRef, kSoftOwnershipRef, kHardOwnershipRef };
} // namespace OdDb

// The place of one handle in a database. It holds a reference on its object, if it has one.
struct OdDbStub {
    OdDbDatabase* database = nullptr;
    OdDbObject* object = nullptr;
    OdDbHandle handle;
};

class OdDbObjectId {
public:
    static const OdDbObjectId kNull;

    constexpr OdDbObjectId() = default;
    explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

    bool isNull() const { return !m_stub; }
    bool isValid() const { return m_stub && m_stub->object; }
    inline bool isErased() const;
    OdDbHandle getHandle() const { return m_stub ? m_stub->handle : OdDbHandle(); }
    OdDbStub* stub() const { return m_stub; }
    bool operator==(const OdDbObjectId&) const = default;

    // Null without an object, and for an erased one unless that is asked for. An object opened for write stays so
    // until the last pointer to it is gone. An object of another class than T raises eNotThatKindOfClass.
    template <class T = OdDbObject>
    OdSmartPtr<T> openObject(OdDb::OpenMode mode = OdDb::kForRead, bool erased = false) const
    {
        // Held before its class is checked, so that an object of another class is closed again.
        return OdDbObjectPtr(open(mode, erased));
    }
    // Raises eNullObjectId where openObject gives null.
    template <class T = OdDbObject> OdSmartPtr<T> safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        OdSmartPtr<T> object = openObject<T>(mode);
        if (!object) throw OdError(eNullObjectId);
        return object;
    }
    // Null for an object of another class as well.
    template <class T> OdSmartPtr<T> openIf(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return T::cast(openObject(mode).get());
    }

private:
    inline OdDbObject* open(OdDb::OpenMode mode, bool erased) const;

    OdDbStub* m_stub = nullptr;
};
inline constexpr OdDbObjectId OdDbObjectId::kNull;

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

template <> struct std::hash<OdDbObjectId> {
    std::size_t operator()(OdDbObjectId id) const noexcept { return std::hash<OdDbStub*>()(id.stub()); }
};

// A reference that knows whether it owns its object.
struct OdTypedId {
    OdDb::ReferenceType type = OdDb::kSoftPointerRef;
    OdDbObjectId id;

    bool operator==(const OdTypedId&) const = default;
};
