/*
 * Reduces true-colour images to 8-bit palette indexes and builds the images and the palette for
 * that. A conversion takes depth, alignment, entry layout and palette from a descriptor image,
 * allocates the rows of a new image and then looks up the nearest palette entry for each source
 * pixel. Rows are addressed through scanLineSize(), so depth and alignment must be set before the
 * rows are filled.
 */
#include "graphics/OdGiRasterImage.h"

#include <cstring>
#include <limits>

OD_RX_DEFINE(OdRxRasterServices, "");

OdGiRasterImage::Units OdGiRasterImage::defaultResolution(double& xPixelsPerUnit, double& yPixelsPerUnit) const
{
    xPixelsPerUnit = m_xResolution;
    yPixelsPerUnit = m_yResolution;
    return m_units;
}

OdUInt32 OdGiRasterImage::scanLineSize() const
{
    // Bits are rounded up to whole bytes, then bytes to a multiple of the alignment, which must
    // not be zero. Five pixels of 24 bits take 15 bytes and, aligned to 4, a row of 16.
    const OdUInt32 bytes = (m_width * m_colorDepth + 7) / 8;
    return (bytes + m_alignment - 1) / m_alignment * m_alignment;
}

OdUInt8 OdGiRasterImage::nearestEntry(const OdUInt8* pixel) const
{
    // Sizes and offsets are kept in bits: a 32-bit entry takes 4 bytes, and red at bit 16 is its
    // third byte.
    const std::size_t entrySize = m_format.bitsPerPixel / 8;
    std::size_t nearest = 0;
    int least = std::numeric_limits<int>::max();
    // The search stops at an exact match. Among equally near entries the first wins, and an empty
    // palette yields 0.
    for (std::size_t index = 0; index < m_palette.size() / entrySize && least > 0; ++index) {
        const OdUInt8* entry = &m_palette[index * entrySize];
        const int blue = pixel[0] - entry[m_format.blueOffset / 8];
        const int green = pixel[1] - entry[m_format.greenOffset / 8];
        const int red = pixel[2] - entry[m_format.redOffset / 8];
        const int distance = blue * blue + green * green + red * red;
        if (distance < least) {
            least = distance;
            nearest = index;
        }
    }
    return static_cast<OdUInt8>(nearest);
}

OdSmartPtr<OdGiRasterImage> OdGiRasterImage::convert(bool paletteToRgb,
                                                     double brightness,
                                                     double contrast,
                                                     double fade,
                                                     OdUInt32 /*background*/,
                                                     bool flipX,
                                                     bool flipY,
                                                     bool rotate90,
                                                     const OdGiRasterImage* descriptor,
                                                     bool transparency) const
{
    const bool neutral = brightness == 50 && contrast == 50 && fade == 0 &&
                         !(paletteToRgb || flipX || flipY || rotate90 || transparency);
    // The loop below writes one byte a pixel, hence the 8-bit descriptor, and reads three
    // channels, hence at least 24 bits in the source.
    if (!neutral || m_colorDepth < 24 || descriptor->m_colorDepth != 8) throw OdError(eNotApplicable);

    const auto result = OdGiRasterImageDesc::createObject(m_width, m_height, m_units, m_xResolution, m_yResolution);
    result->m_colorDepth = descriptor->m_colorDepth;
    result->m_alignment = descriptor->m_alignment;
    result->m_format = descriptor->m_format;
    result->m_palette = descriptor->m_palette;
    // The buffer size depends on the depth and alignment set above, so this cannot come earlier.
    // It also leaves the padding at the row ends zero.
    result->fill(0);
    for (std::size_t row = 0; row < m_height; ++row) {
        const OdUInt8* from = &m_scanLines[row * scanLineSize()];
        OdUInt8* to = &result->m_scanLines[row * result->scanLineSize()];
        // A 32-bit source advances 4 bytes a pixel, and its fourth byte is ignored.
        for (OdUInt32 column = 0; column < m_width; ++column, from += m_colorDepth / 8)
            to[column] = result->nearestEntry(from);
    }
    return result;
}

OdSmartPtr<OdGiRasterImageDesc> OdGiRasterImageDesc::createObject(
    OdUInt32 width, OdUInt32 height, Units units, double xPixelsPerUnit, double yPixelsPerUnit)
{
    OdSmartPtr<OdGiRasterImageDesc> image = new OdGiRasterImageDesc;
    image->m_width = width;
    image->m_height = height;
    image->m_units = units;
    image->m_xResolution = xPixelsPerUnit;
    image->m_yResolution = yPixelsPerUnit;
    return image;
}

void OdGiRasterImageDesc::setPalette(OdUInt32 size, const void* entries)
{
    // The size counts bytes, not entries: 256 entries of 32 bits need 1024.
    m_palette.resize(size);
    std::memcpy(m_palette.data(), entries, size);
}

// The background, a cube of six steps a channel, and greys for the rest.
std::array<OdUInt32, 256> odcmAcadPalette(OdUInt32 background)
{
    constexpr OdUInt32 kCube = 6 * 6 * 6;
    constexpr OdUInt32 kStep = 51;
    std::array<OdUInt32, 256> palette{background};
    // Red changes fastest and blue slowest. For i = 7 red and green are both 51, so entry 8 is
    // 0x003333; the last, entry 216, is 0xFFFFFF.
    for (OdUInt32 i = 0; i < kCube; ++i)
        palette[1 + i] = i % 6 * kStep | (i / 6 % 6 * kStep) << 8 | (i / 36 * kStep) << 16;
    // The multiplication copies one grey level into three bytes. Levels run from 6 at entry 217 to
    // 234 at entry 255, so no byte carries into the next.
    for (OdUInt32 i = kCube + 1; i < palette.size(); ++i) palette[i] = (i - kCube) * 6 * 0x010101;
    return palette;
}
