// Conversions between the plain values of records and those of the drawing.
#pragma once

#include <geometry/OdGe.h>
#include <runtime/OdError.h>

#include <functional>

constexpr double ToDegrees(double radians)
{
    return radians * 57.29577951308232;
}

constexpr double ToRadians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

inline double NanToZero(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

inline OdGePoint3d NanToZero(const OdGePoint3d& point)
{
    return {NanToZero(point.x), NanToZero(point.y), NanToZero(point.z)};
}

inline double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// A point turned by a matrix between coordinate systems. A coordinate adds nothing to a component that its axis does
// not reach: multiplied by that 0, an infinite coordinate would make the component no number, so that a normal along
// an axis of the world, which only turns the point, would lose its other coordinates.
inline OdGePoint3d Turned(const OdGeMatrix3d& matrix, const OdGePoint3d& point)
{
    const OdGeVector3d axes[] = {matrix * OdGeVector3d::kXAxis, matrix * OdGeVector3d::kYAxis,
                                 matrix * OdGeVector3d::kZAxis};
    const double coordinates[] = {point.x, point.y, point.z};
    OdGePoint3d turned;
    for (int index = 0; index < 3; ++index) {
        const OdGeVector3d& axis = axes[index];
        const double coordinate = coordinates[index];
        if (axis.x != 0) turned.x += axis.x * coordinate;
        if (axis.y != 0) turned.y += axis.y * coordinate;
        if (axis.z != 0) turned.z += axis.z * coordinate;
    }
    return turned;
}

// Between the world and the object coordinate system of a normal.
inline OdGePoint3d OcsToWcs(const OdGePoint3d& point, const OdGeVector3d& normal)
{
    return normal == OdGeVector3d::kZAxis ? point : Turned(OdGeMatrix3d::planeToWorld(normal), point);
}

inline OdGePoint3d WcsToOcs(const OdGePoint3d& point, const OdGeVector3d& normal)
{
    return normal == OdGeVector3d::kZAxis ? point : Turned(OdGeMatrix3d::worldToPlane(normal), point);
}

// A record's header stores a component of a normal that is not above this as none.
constexpr double kNegligibleComponent = 1e-7;

inline bool IsNegligibleComponent(double value)
{
    return !(std::abs(value) > kNegligibleComponent);
}

// The normal that a reader takes from a record's header: without its negligible components, and the z axis for none.
inline OdGeVector3d StoredNormal(const OdGeVector3d& normal)
{
    const auto kept = [](double value) { return IsNegligibleComponent(value) ? 0.0 : value; };
    const OdGeVector3d stored{kept(normal.x), kept(normal.y), kept(normal.z)};
    return stored == OdGeVector3d() ? OdGeVector3d::kZAxis : stored;
}

// Into the object coordinates of the normal that the record's header stores, with which a reader converts back: those
// of the entity's own normal would move the point by as much as the header leaves out.
inline OdGePoint3d WcsToStoredOcs(const OdGePoint3d& point, const OdGeVector3d& normal)
{
    return WcsToOcs(point, StoredNormal(normal));
}

// Sets a stored obliquing angle. An entity that refuses the angle keeps the one it has.
template <class Entity> void SetObliqueDegrees(Entity& entity, double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    while (reduced > 90.0) reduced -= 180.0;
    try {
        entity.setOblique(ToRadians(reduced));
    } catch (const OdError&) {
    }
}

constexpr unsigned BitIf(bool condition, unsigned bit)
{
    return condition ? bit : 0;
}

constexpr bool HasBit(unsigned bits, unsigned bit)
{
    return (bits & bit) != 0;
}

// The two directions of a list that pairs a record's values with an object's properties, so that it is written once:
//     link(data.radius, circle, &OdDbCircle::radius, &OdDbCircle::setRadius);
struct Gather {
    template <class Value, class Object, class Getter, class Setter>
    void operator()(Value& value, const Object& object, Getter getter, Setter /*setter*/) const
    {
        value = static_cast<Value>(std::invoke(getter, object));
    }

    template <class Object, class Getter, class Setter>
    void Angle(double& degrees, const Object& object, Getter getter, Setter /*setter*/) const
    {
        degrees = ToDegrees(std::invoke(getter, object));
    }

    template <class Bits, class Object, class Getter, class Setter>
    void Flag(Bits& bits, unsigned bit, const Object& object, Getter getter, Setter /*setter*/) const
    {
        bits = static_cast<Bits>(bits | BitIf(std::invoke(getter, object), bit));
    }
};

struct Apply {
    template <class Value, class Object, class Getter, class Setter>
    void operator()(const Value& value, Object& object, Getter getter, Setter setter) const
    {
        using Property = std::decay_t<decltype(std::invoke(getter, object))>;
        std::invoke(setter, object, static_cast<Property>(value));
    }

    template <class Object, class Getter, class Setter>
    void Angle(double degrees, Object& object, Getter /*getter*/, Setter setter) const
    {
        std::invoke(setter, object, ToRadians(degrees));
    }

    // A bit that is clear leaves the object as it is.
    template <class Object, class Getter, class Setter>
    void Flag(unsigned bits, unsigned bit, Object& object, Getter /*getter*/, Setter setter) const
    {
        if (HasBit(bits, bit)) std::invoke(setter, object, true);
    }
};
