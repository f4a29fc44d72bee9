#include "entities/OdDbRasterImage.h"

#include "database/OdDbDatabase.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbRasterImageDef, "IMAGEDEF");
OD_DB_DEFINE(OdDbRasterImageDefReactor, "IMAGEDEF_REACTOR");
OD_DB_DEFINE(OdDbRasterImage, "IMAGE");
OD_DB_DEFINE(OdDbWipeout, "WIPEOUT");

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* database)
{
    return database->getNamedDictionaryId(L"ACAD_IMAGE_DICT", true);
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* database)
{
    return database->getNamedDictionaryId(L"ACAD_IMAGE_DICT", false);
}

void OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
    assertWriteEnabled();
    m_origin = origin;
    m_pixelU = u;
    m_pixelV = v;
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
    const bool hasSize = m_imageSize.x != 0 && m_imageSize.y != 0;
    origin = m_origin;
    u = hasSize ? m_pixelU * m_imageSize.x : m_pixelU;
    v = hasSize ? m_pixelV * m_imageSize.y : m_pixelV;
}

OdGeVector2d OdDbRasterImage::scale() const
{
    constexpr double kMillimetresPerInch = 25.4;
    const auto definition = m_imageDefId.openIf<OdDbRasterImageDef>();
    const double pixelsPerInch = definition ? kMillimetresPerInch / definition->resolutionMMPerPixel().x : 1;
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    getOrientation(origin, u, v);
    return {u.length() * pixelsPerInch, v.length() * pixelsPerInch};
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on)
{
    assertWriteEnabled();
    m_displayOptions = static_cast<OdUInt8>(on ? m_displayOptions | option : m_displayOptions & ~option);
}

OdDbRasterImage::ClipBoundaryType OdDbRasterImage::clipBoundaryType() const
{
    if (m_clipBoundary.empty()) return kInvalid;
    return m_clipBoundary.size() == 2 ? kRect : kPoly;
}
