// How each type of property is filed, and the definitions that go with OD_DB_CLASS. For source files only.
// Reading never trusts a count: it takes memory only for what the filer has really delivered.
#pragma once

#include "database/OdDbFiler.h"

#include <algorithm>

namespace OdDbFiling {

// These match the exact type only, without const or reference. That suffices for out and in, which
// deduce or are given the bare type. Another container falls through to the last branch of both,
// and there fails to compile unless it has a static fields function.
template <class T> constexpr bool kIsArray = false;
template <class T> constexpr bool kIsArray<OdArray<T>> = true;
template <class T> constexpr bool kIsArray<OdSharedArray<T>> = true;
// True for a std::variant of whatever alternatives; lets out and in file the index of the
// alternative before its value.
template <class T> constexpr bool kIsVariant = false;
template <class... T> constexpr bool kIsVariant<std::variant<T...>> = true;

// The filer is an OdDbDwgFiler, or anything else that has those of its operations which the values need.
template <class Filer, class T> void out(Filer& filer, const T& value)
{
    // An empty alternative files nothing, as the index written for its variant already tells all
    // there is to know.
    if constexpr (std::is_same_v<T, std::monostate>) {
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must be tested before the integral branch: bool is an integral type too, and would
        // otherwise go out through wrInt8 while a filer has a call of its own for it.
        filer.wrBool(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // The width alone picks the call, and signedness is dropped: an OdUInt16 of 65535 goes out
        // as -1, and the cast in in() makes it 65535 again. An enum goes by the width of its
        // underlying type, so a change of that type changes what is filed.
        if constexpr (sizeof(T) == 1) filer.wrInt8(static_cast<OdInt8>(value));
        if constexpr (sizeof(T) == 2) filer.wrInt16(static_cast<OdInt16>(value));
        if constexpr (sizeof(T) == 4) filer.wrInt32(static_cast<OdInt32>(value));
        if constexpr (sizeof(T) == 8) filer.wrInt64(static_cast<OdInt64>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        filer.wrDouble(value);
    } else if constexpr (std::is_same_v<T, OdString>) {
        filer.wrString(value);
    } else if constexpr (std::is_same_v<T, OdGePoint2d>) {
        filer.wrPoint2d(value);
    } else if constexpr (std::is_same_v<T, OdGePoint3d>) {
        filer.wrPoint3d(value);
    } else if constexpr (std::is_same_v<T, OdGeVector2d>) {
        filer.wrVector2d(value);
    } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
        filer.wrVector3d(value);
    } else if constexpr (std::is_same_v<T, OdGeScale3d>) {
        filer.wrScale3d(value);
    } else if constexpr (std::is_same_v<T, OdCmColor>) {
        // Only the index of a colour is filed. Its width must stay that of the OdUInt16 which in()
        // reads back.
        out(filer, value.colorIndex());
    } else if constexpr (std::is_same_v<T, OdDbDate>) {
        // Date and time go out together as one double, the counterpart of setJulianFraction in
        // in().
        filer.wrDouble(value.julianFraction());
    } else if constexpr (std::is_same_v<T, OdDbHandle>) {
        filer.wrDbHandle(value);
    } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
        // A plain id doesn't say what kind of reference it is, so all of them are filed as hard
        // pointers. A property that needs another kind has to be an OdTypedId.
        filer.wrHardPointerId(value);
    } else if constexpr (std::is_same_v<T, OdTypedId>) {
        // The type goes first, because the reader has to know it before it can choose the call
        // that reads the id.
        out(filer, value.type);
        if (value.type == OdDb::kSoftOwnershipRef) return filer.wrSoftOwnershipId(value.id);
        if (value.type == OdDb::kHardOwnershipRef) return filer.wrHardOwnershipId(value.id);
        if (value.type == OdDb::kHardPointerRef) return filer.wrHardPointerId(value.id);
        // Taken for soft pointers and for any type value not tested above. The reader falls back
        // in the same way, so both sides stay in step.
        filer.wrSoftPointerId(value.id);
    } else if constexpr (std::is_same_v<T, OdBinaryData>) {
        // The size is filed as 32 bits, and inBytes reads just that before it asks for any byte.
        out(filer, static_cast<OdUInt32>(value.size()));
        filer.wrBytes(value.data(), static_cast<OdUInt32>(value.size()));
    } else if constexpr (kIsArray<T>) {
        // Each element goes through out again, so arrays of arrays or of structures need no code
        // of their own. An empty array files only its count, 0.
        out(filer, static_cast<OdUInt32>(value.size()));
        for (const auto& element : value) out(filer, element);
    } else if constexpr (kIsVariant<T>) {
        // The index takes one byte, which leaves room for 256 alternatives at most. It is the
        // position in the variant's type list, so data already filed reads wrongly if alternatives
        // are reordered or one is put in before the end.
        out(filer, static_cast<OdUInt8>(value.index()));
        std::visit([&](const auto& alternative) { out(filer, alternative); }, value);
    } else {
        // A structure files its members in the order in which its fields function ties them; the
        // comma fold keeps to that order. An OdDbMlineElement thus gives its offset, its colour
        // index and then its linetype id.
        std::apply([&](const auto&... field) { (out(filer, field), ...); }, T::fields(value));
    }
}

// Declared ahead because inAlternative and inBytes call it before its definition. T stands first
// so that a caller can name it, as in in<OdUInt32>(filer), and leave the filer's type to be
// deduced.
template <class T, class Filer> T in(Filer& filer);

// Turns an index known only at run time into a type known at compile time, by trying the
// alternatives one after another. For index 2 it passes over 0 and 1, then reads the third
// alternative.
template <class Variant, std::size_t Index = 0, class Filer> Variant inAlternative(Filer& filer, std::size_t index)
{
    // No alternative has this index. With three alternatives, a filed 7 passes 0, 1 and 2 and ends
    // here. The test being constexpr also stops the template from instantiating itself without
    // end.
    if constexpr (Index == std::variant_size_v<Variant>) {
        throw OdError(eImproperlyRead);
    } else {
        if (index != Index) return inAlternative<Variant, Index + 1>(filer, index);
        // Built by index rather than from the value, so that the right alternative is set even
        // where two have the same type or convert into each other.
        return Variant(std::in_place_index<Index>, in<std::variant_alternative_t<Index, Variant>>(filer));
    }
}

template <class Filer> OdBinaryData inBytes(Filer& filer)
{
    // The most that the buffer is extended by before the filer has to deliver: 65536 bytes.
    constexpr OdUInt32 kStep = 0x10000;
    OdBinaryData bytes;
    // A size of 150000 is read in steps of 65536, 65536 and 18928. A size of 0 gives empty data
    // without a call to rdBytes.
    for (auto left = in<OdUInt32>(filer); left > 0;) {
        const OdUInt32 step = std::min(left, kStep);
        bytes.resize(bytes.size() + step);
        // The address is taken anew after each resize, which may have moved the bytes. The index
        // is that of the first new byte, and is valid because step is at least 1 here.
        filer.rdBytes(&bytes[bytes.size() - step], step);
        left -= step;
    }
    return bytes;
}

template <class T, class Filer> T in(Filer& filer)
{
    // The branches must stay a mirror of those in out, with the same calls in the same order: a
    // type added or changed in one needs the same in the other.
    if constexpr (std::is_same_v<T, std::monostate>) {
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        return filer.rdBool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if constexpr (sizeof(T) == 1) return static_cast<T>(filer.rdInt8());
        if constexpr (sizeof(T) == 2) return static_cast<T>(filer.rdInt16());
        if constexpr (sizeof(T) == 4) return static_cast<T>(filer.rdInt32());
        if constexpr (sizeof(T) == 8) return static_cast<T>(filer.rdInt64());
    } else if constexpr (std::is_same_v<T, double>) {
        return filer.rdDouble();
    } else if constexpr (std::is_same_v<T, OdString>) {
        return filer.rdString();
    } else if constexpr (std::is_same_v<T, OdGePoint2d>) {
        return filer.rdPoint2d();
    } else if constexpr (std::is_same_v<T, OdGePoint3d>) {
        return filer.rdPoint3d();
    } else if constexpr (std::is_same_v<T, OdGeVector2d>) {
        return filer.rdVector2d();
    } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
        return filer.rdVector3d();
    } else if constexpr (std::is_same_v<T, OdGeScale3d>) {
        return filer.rdScale3d();
    } else if constexpr (std::is_same_v<T, OdCmColor>) {
        // Undoes what out did with colorIndex: only the index comes back, and the colour is built
        // from that.
        return OdCmColor(in<OdUInt16>(filer));
    } else if constexpr (std::is_same_v<T, OdDbDate>) {
        OdDbDate date;
        date.setJulianFraction(filer.rdDouble());
        return date;
    } else if constexpr (std::is_same_v<T, OdDbHandle>) {
        return filer.rdDbHandle();
    } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
        return filer.rdHardPointerId();
    } else if constexpr (std::is_same_v<T, OdTypedId>) {
        // Read in a statement of its own, before the id, since it decides which of the four calls
        // comes next.
        const auto type = in<OdDb::ReferenceType>(filer);
        if (type == OdDb::kSoftOwnershipRef) return {type, filer.rdSoftOwnershipId()};
        if (type == OdDb::kHardOwnershipRef) return {type, filer.rdHardOwnershipId()};
        // The type is kept as it was read even when it is none of those tested, so writing the
        // value again files the same type.
        return {type, type == OdDb::kHardPointerRef ? filer.rdHardPointerId() : filer.rdSoftPointerId()};
    } else if constexpr (std::is_same_v<T, OdBinaryData>) {
        return inBytes(filer);
    } else if constexpr (kIsArray<T>) {
        T array;
        // Elements are appended one at a time and no room is reserved for the count. If the count
        // is too large and the filer raises an error at the end of its data, only the elements
        // read so far have taken memory.
        for (auto left = in<OdUInt32>(filer); left > 0; --left) array.push_back(in<typename T::value_type>(filer));
        return array;
    } else if constexpr (kIsVariant<T>) {
        // Read as unsigned before it widens to the index: a filed byte of -56 becomes 200, not a
        // huge number, and is then refused if the variant has no such alternative.
        return inAlternative<T>(filer, in<OdUInt8>(filer));
    } else {
        // The type has to be default constructible. Called with an object that isn't const, fields
        // ties references through which the members are assigned.
        T value;
        // The fold reads from left to right, the order in which out wrote the fields. Each Field
        // is deduced from the member, so a member's type alone decides how it is read.
        std::apply([&]<class... Field>(Field&... field) { ((field = in<Field>(filer)), ...); }, T::fields(value));
        return value;
    }
}

// Lets the type be deduced from the target; OD_DB_DEFINE needs this, as it has only a pointer to
// the member.
template <class Filer, class T> void into(Filer& filer, T& value)
{
    // The assignment comes after the whole value has been read, so the target keeps its old value
    // if reading raises an error.
    value = in<T>(filer);
}

} // namespace OdDbFiling

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a type
#define OD_DB_DEFINE(Class, dxfName)                                                                                   \
    void Class::dwgOutFields(OdDbDwgFiler& filer) const                                                                \
    {                                                                                                                  \
        Base::dwgOutFields(filer);                                                                                     \
        eachProperty([&](auto member, const char*) { OdDbFiling::out(filer, this->*member); });                        \
    }                                                                                                                  \
    void Class::listFields(OdDbPropertyFiler& filer) const                                                             \
    {                                                                                                                  \
        Base::listFields(filer);                                                                                       \
        eachProperty([&](auto member, const char* name) {                                                              \
            filer.wrPropertyName(name);                                                                                \
            OdDbFiling::out(filer, this->*member);                                                                     \
        });                                                                                                            \
    }                                                                                                                  \
    void Class::dwgInFields(OdDbDwgFiler& filer)                                                                       \
    {                                                                                                                  \
        Base::dwgInFields(filer);                                                                                      \
        eachProperty([&](auto member, const char*) { OdDbFiling::into(filer, this->*member); });                       \
    }                                                                                                                  \
    void Class::copyFields(const OdDbObject& source)                                                                   \
    {                                                                                                                  \
        Base::copyFields(source);                                                                                      \
        eachProperty([&](auto member, const char*) { this->*member = static_cast<const Class&>(source).*member; });    \
    }                                                                                                                  \
    OD_RX_DEFINE(Class, dxfName)
// NOLINTEND(bugprone-macro-parentheses)
