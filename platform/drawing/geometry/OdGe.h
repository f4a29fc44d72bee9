// Points, vectors, the plane of a normal, extents and the global tolerance.
#pragma once

#include "runtime/OdTypes.h"

#include <cmath>
#include <numbers>
#include <tuple>

constexpr double OdaPI = std::numbers::pi;
constexpr double Oda2PI = 2 * OdaPI;

struct OdGeVector2d {
    double x = 0, y = 0;

    static const OdGeVector2d kXAxis;
    double length() const { return std::hypot(x, y); }
    bool operator==(const OdGeVector2d&) const = default;
};
inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1, 0};

struct OdGePoint2d {
    double x = 0, y = 0;

    OdGeVector2d operator-(const OdGePoint2d& other) const { return {x - other.x, y - other.y}; }
    bool operator==(const OdGePoint2d&) const = default;
};

struct OdGeVector3d {
    double x = 0, y = 0, z = 0;

    static const OdGeVector3d kXAxis, kYAxis, kZAxis;

    OdGeVector3d operator+(const OdGeVector3d& other) const { return {x + other.x, y + other.y, z + other.z}; }
    OdGeVector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    OdGeVector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    bool operator==(const OdGeVector3d&) const = default;

    double dotProduct(const OdGeVector3d& other) const { return x * other.x + y * other.y + z * other.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& other) const
    {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    double length() const { return std::sqrt(dotProduct(*this)); }
    // The unit vector of this direction; the zero vector when there is no direction.
    OdGeVector3d normal() const;
    // From 0 to 2 pi, counter-clockwise about the reference.
    double angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const;
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
};
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0, 1, 0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0, 0, 1};

struct OdGePoint3d {
    double x = 0, y = 0, z = 0;

    OdGeVector3d asVector() const { return {x, y, z}; }
    OdGePoint3d operator+(const OdGeVector3d& step) const { return {x + step.x, y + step.y, z + step.z}; }
    OdGeVector3d operator-(const OdGePoint3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
    bool operator==(const OdGePoint3d&) const = default;
};

struct OdGeScale3d {
    double sx = 1, sy = 1, sz = 1;
    bool operator==(const OdGeScale3d&) const = default;
};

using OdGeDoubleArray = OdArray<double>;
using OdGePoint2dArray = OdArray<OdGePoint2d>;
using OdGePoint3dArray = OdArray<OdGePoint3d>;

// A linear map; the identity until it is set.
class OdGeMatrix3d {
public:
    // The plane of a normal has the axes of the arbitrary-axis rule. A normal without direction counts as z.
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal) { return OdGeMatrix3d().setToPlaneToWorld(normal); }
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal) { return OdGeMatrix3d().setToWorldToPlane(normal); }

    OdGeVector3d operator*(const OdGeVector3d& vector) const;
    OdGePoint3d operator*(const OdGePoint3d& point) const { return OdGePoint3d() + *this * point.asVector(); }

private:
    // Where the three axes go.
    OdGeVector3d m_x = OdGeVector3d::kXAxis, m_y = OdGeVector3d::kYAxis, m_z = OdGeVector3d::kZAxis;
};

class OdGeExtents3d {
public:
    void addPoint(const OdGePoint3d& point);
    bool isValidExtents() const { return m_min.x <= m_max.x && std::isfinite((m_max - m_min).length()); }
    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }

private:
    OdGePoint3d m_min{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    OdGePoint3d m_max{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

class OdGeTol {
public:
    constexpr explicit OdGeTol(double equalPoint) : m_equalPoint(equalPoint) {}
    constexpr double equalPoint() const { return m_equalPoint; }

private:
    double m_equalPoint;
};

struct OdGeContext {
    static constexpr OdGeTol gTol{1e-10};
};
