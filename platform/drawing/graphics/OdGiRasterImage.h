// Raster images in memory, and their conversion to a palette.
#pragma once

#include "runtime/OdRxObject.h"

#include <array>

class OdGiRasterImage : public OdRxObject {
public:
    enum Units { kNone, kMeter };

    // Where the channels lie in a palette entry. True-colour pixels are always blue, green, red.
    struct PixelFormatInfo {
        OdUInt8 redOffset = 16, numRedBits = 8;
        OdUInt8 greenOffset = 8, numGreenBits = 8;
        OdUInt8 blueOffset = 0, numBlueBits = 8;
        OdUInt8 alphaOffset = 24, numAlphaBits = 8;
        OdUInt8 bitsPerPixel = 32;
    };

    OdUInt32 pixelWidth() const { return m_width; }
    OdUInt32 pixelHeight() const { return m_height; }
    OdUInt32 colorDepth() const { return m_colorDepth; }
    Units defaultResolution(double& xPixelsPerUnit, double& yPixelsPerUnit) const;
    OdUInt32 scanLinesAlignment() const { return m_alignment; }
    OdUInt32 scanLineSize() const;
    const OdBinaryData& paletteData() const { return m_palette; }
    const OdBinaryData& scanLines() const { return m_scanLines; }

    // A true-colour image in the 8-bit form of the descriptor. Only neutral adjustments are supported.
    OdSmartPtr<OdGiRasterImage> convert(bool paletteToRgb,
                                        double brightness,
                                        double contrast,
                                        double fade,
                                        OdUInt32 background,
                                        bool flipX,
                                        bool flipY,
                                        bool rotate90,
                                        const OdGiRasterImage* descriptor,
                                        bool transparency) const;

protected:
    OdUInt8 nearestEntry(const OdUInt8* pixel) const;

    OdUInt32 m_width = 0, m_height = 0, m_colorDepth = 24, m_alignment = 4;
    Units m_units = kNone;
    double m_xResolution = 0, m_yResolution = 0;
    PixelFormatInfo m_format;
    OdBinaryData m_palette, m_scanLines;
};

// An image that can be described and filled.
class OdGiRasterImageDesc : public OdGiRasterImage {
public:
    static OdSmartPtr<OdGiRasterImageDesc>
    createObject(OdUInt32 width, OdUInt32 height, Units units, double xPixelsPerUnit, double yPixelsPerUnit);

    void setPalette(OdUInt32 size, const void* entries);
    PixelFormatInfo& pixelFormat() { return m_format; }
    void setScanLinesAlignment(OdUInt32 alignment) { m_alignment = alignment; }
    void setColorDepth(OdUInt32 depth) { m_colorDepth = depth; }
    // Gives every byte of every row the same value.
    void fill(OdUInt8 value) { m_scanLines.assign(std::size_t{scanLineSize()} * m_height, value); }
};

class OdRxRasterServices : public OdRxModule {
    OD_RX_CLASS(OdRxRasterServices, OdRxModule)
};

// The standard 256 colours, red in the low byte. Entry 0 is the background.
std::array<OdUInt32, 256> odcmAcadPalette(OdUInt32 background);
