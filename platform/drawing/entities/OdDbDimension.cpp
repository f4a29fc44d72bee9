/*
 * Gives styled entities their standard style as they enter a database, and works out what a leader
 * points to and how it ends. A leader stores its annotation as an id, which annoType(),
 * hasHookLine() and the DXF output open anew when they need it.
 */
#include "entities/OdDbDimension.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"
#include "entities/OdDbBlockReference.h"

OD_DB_DEFINE(OdDbDimStyledEntity, "");
OD_DB_DEFINE(OdDbDimension, "");
OD_DB_DEFINE(OdDbLinearDimension, "");
OD_DB_DEFINE(OdDbRotatedDimension, "DIMENSION");
OD_DB_DEFINE(OdDbAlignedDimension, "DIMENSION");
OD_DB_DEFINE(OdDb2LineAngularDimension, "DIMENSION");
OD_DB_DEFINE(OdDbDiametricDimension, "DIMENSION");
OD_DB_DEFINE(OdDbRadialDimension, "DIMENSION");
OD_DB_DEFINE(OdDb3PointAngularDimension, "DIMENSION");
OD_DB_DEFINE(OdDbOrdinateDimension, "DIMENSION");
OD_DB_DEFINE(OdDbLeader, "LEADER");
OD_DB_DEFINE(OdDbFcf, "TOLERANCE");

void OdDbDimStyledEntity::settleIn()
{
    Base::settleIn();
    // A style that was chosen beforehand is kept.
    if (m_dimensionStyle.isNull()) m_dimensionStyle = database()->getDimStyleStandardId();
}

void OdDbLinearDimension::setOblique(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle)) throw OdError(eInvalidInput);
    m_oblique = angle;
}

OdDbLeader::AnnoType OdDbLeader::annoType() const
{
    if (m_annotationObjId.openIf<OdDbMText>()) return kMText;
    if (m_annotationObjId.openIf<OdDbFcf>()) return kFcf;
    // A null id, or an object of any other kind, counts as no annotation.
    return m_annotationObjId.openIf<OdDbBlockReference>() ? kBlockRef : kNoAnno;
}

bool OdDbLeader::hasHookLine() const
{
    constexpr double kSineOf15Degrees = 0.2588;
    // With fewer than two vertices there is no last segment to measure.
    if (m_isSplined || annoType() != kMText || m_vertices.size() < 2) return false;
    const OdGeVector3d last = m_vertices.back() - m_vertices[m_vertices.size() - 2];
    // The cross product of two unit vectors is as long as the sine of their angle. For text along
    // (1, 0, 0), a last segment of (1, 1, 0) gives 0.71 and a hook, while (10, 1, 0) gives 0.10
    // and none. Opposite directions give the same sine, so the side from which the leader comes
    // does not matter.
    return last.normal().crossProduct(m_annotationXDir.normal()).length() > kSineOf15Degrees;
}

void OdDbLeader::attachAnnotation(
    OdDbObjectId annotation, const OdGeVector3d& xDirection, double width, double height, bool hookLineOnXDir)
{
    assertWriteEnabled();
    m_annotationObjId = annotation;
    m_annotationXDir = xDirection;
    m_annoWidth = width;
    m_annoHeight = height;
    m_isHookLineOnXDir = hookLineOnXDir;
}

void OdDbLeader::dxfOutFields(OdDbDxfFiler* filer) const
{
    if (m_annotationObjId.isNull()) return;
    if (colorIndex() != OdCmColor::kByLayer) filer->wrUInt16(77, colorIndex());
    filer->wrVector3d(211, m_annotationXDir);
    const auto reference = m_annotationObjId.openIf<OdDbBlockReference>();
    // The offset runs from the block's insertion point to the leader's end: (5, 5, 0) and (6, 5,
    // 0) give (-1, 0, 0).
    if (reference && !m_vertices.empty()) filer->wrVector3d(212, m_vertices.back() - reference->position());
}

void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
    setNormal(normal);
    m_direction = direction;
}
