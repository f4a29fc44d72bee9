#include "geometry/OdGe.h"

#include <algorithm>

OdGeVector3d OdGeVector3d::normal() const
{
    const double size = length();
    return std::isnormal(size) ? *this / size : OdGeVector3d();
}

double OdGeVector3d::angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const
{
    const OdGeVector3d axis = crossProduct(other);
    const double angle = std::atan2(axis.length(), dotProduct(other));
    return axis.dotProduct(reference) < 0 ? Oda2PI - angle : angle;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
    const OdGeVector3d unit = axis.normal();
    const double cosine = std::cos(angle);
    *this =
        *this * cosine + unit.crossProduct(*this) * std::sin(angle) + unit * (unit.dotProduct(*this) * (1 - cosine));
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
    constexpr double kNearPole = 1.0 / 64;
    m_z = normal.normal();
    if (m_z == OdGeVector3d()) m_z = OdGeVector3d::kZAxis;
    const bool nearPole = std::abs(m_z.x) < kNearPole && std::abs(m_z.y) < kNearPole;
    m_x = (nearPole ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis).crossProduct(m_z).normal();
    m_y = m_z.crossProduct(m_x);
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
    const OdGeMatrix3d plane = planeToWorld(normal);
    m_x = {plane.m_x.x, plane.m_y.x, plane.m_z.x};
    m_y = {plane.m_x.y, plane.m_y.y, plane.m_z.y};
    m_z = {plane.m_x.z, plane.m_y.z, plane.m_z.z};
    return *this;
}

OdGeVector3d OdGeMatrix3d::operator*(const OdGeVector3d& vector) const
{
    return m_x * vector.x + m_y * vector.y + m_z * vector.z;
}

void OdGeExtents3d::addPoint(const OdGePoint3d& point)
{
    m_min = {std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z)};
    m_max = {std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z)};
}
