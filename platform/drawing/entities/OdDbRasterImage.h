// Raster images, their definitions, and wipeouts. No image file is ever opened.
#pragma once

#include "database/OdDbEntity.h"

class OdDbRasterImageDef : public OdDbObject {
    OD_DB_CLASS(OdDbRasterImageDef,
                OdDbObject,
                Property(OdString, sourceFileName, setSourceFileName),
                Property(OdGeVector2d, resolutionMMPerPixel, setResolutionMMPerPixel, 0.254, 0.254))

    // The dictionary of the drawing's image definitions, made when it is missing.
    static OdDbObjectId createImageDictionary(OdDbDatabase* database);
    // The same, or null when the drawing has none.
    static OdDbObjectId imageDictionary(OdDbDatabase* database);
};

class OdDbRasterImageDefReactor : public OdDbObject {
    OD_DB_CLASS(OdDbRasterImageDefReactor, OdDbObject)
};

// An image keeps its own size in pixels, which is (0, 0) until it is told; it then counts as one pixel.
// setOrientation takes the edges of one pixel, getOrientation gives those of the whole image.
class OdDbRasterImage : public OdDbEntity {
    OD_DB_CLASS(OdDbRasterImage,
                OdDbEntity,
                Value(OdGePoint3d, origin),
                Value(OdGeVector3d, pixelU, 1, 0, 0),
                Value(OdGeVector3d, pixelV, 0, 1, 0),
                Property(OdGeVector2d, imageSize, setImageSize),
                Property(OdDbObjectId, imageDefId, setImageDefId),
                Property(OdDbObjectId, reactorId, setReactorId),
                Property(OdGePoint2dArray, clipBoundary, setClipBoundary),
                Property(OdInt8, brightness, setBrightness, 50),
                Property(OdInt8, contrast, setContrast, 50),
                Property(OdInt8, fade, setFade),
                Value(OdUInt8, displayOptions))

    enum ImageDisplayOpt : OdUInt8 { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
    enum ClipBoundaryType : OdUInt16 { kInvalid, kRect, kPoly };

    void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
    void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
    // The lengths of the whole image's edges, times the pixels per inch of its definition.
    OdGeVector2d scale() const;

    bool isSetDisplayOpt(ImageDisplayOpt option) const { return (m_displayOptions & option) != 0; }
    void setDisplayOpt(ImageDisplayOpt option, bool on);
    bool isClipped() const { return !m_clipBoundary.empty(); }
    ClipBoundaryType clipBoundaryType() const;
};

class OdDbWipeout : public OdDbRasterImage {
    OD_DB_CLASS(OdDbWipeout, OdDbRasterImage)
};
