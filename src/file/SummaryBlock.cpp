// The information block behind the header: three summary texts, two dates, and a preview that only others read.
#include "file/RecordIo.h"
#include "file/Strings.h"

#include <VdDbExtension.h>
#include <WinApi.h>

namespace {

constexpr int kPreviewWidth = 150;
constexpr int kPreviewHeight = 100;
constexpr OdUInt32 kWhite = 0xFFFFFF;
constexpr OdUInt32 kPaletteDepth = 8;

using TextField = std::array<char, 32>;

struct InformationBlock {
    OdUInt32 imageOffset = 0;
    OdUInt32 imageSize = 0;
    OdUInt32 created = 0;
    OdInt32 written = 0;
    std::array<char, 72> reserved{};
    TextField title{}, lastSavedBy{}, comments{};
    std::array<char, 64> moreReserved{};
};
static_assert(sizeof(InformationBlock) == 248);

struct BitmapInfoHeader {
    OdUInt32 size = sizeof(BitmapInfoHeader);
    OdUInt32 width = 0, height = 0;
    OdUInt16 planes = 1, bitsPerPixel = 0;
    OdUInt32 compression = 0, imageSize = 0;
    OdInt32 xResolution = 0, yResolution = 0;
    OdUInt32 colorsUsed = 0, colorsImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

TextField ToField(const OdString& text)
{
    TextField field{};
    CutAtCharacter(ToString(text), field.size() - 1).copy(field.data(), field.size());
    return field;
}

OdString FromField(const TextField& field)
{
    const std::string_view text(field.data(), field.size());
    return OdString(text.substr(0, text.find('\0')), CP_SYSTEM_ANSI);
}

OdSmartPtr<OdGiRasterImage> WithPalette(const OdGiRasterImage& image)
{
    double xResolution = 0;
    double yResolution = 0;
    const OdGiRasterImage::Units units = image.defaultResolution(xResolution, yResolution);
    const auto descriptor =
        OdGiRasterImageDesc::createObject(image.pixelWidth(), image.pixelHeight(), units, xResolution, yResolution);
    const auto palette = odcmAcadPalette(kWhite);
    descriptor->setPalette(sizeof palette, palette.data());
    descriptor->pixelFormat() = {.redOffset = 0, .greenOffset = 8, .blueOffset = 16, .alphaOffset = 24};
    descriptor->setScanLinesAlignment(image.scanLinesAlignment());
    descriptor->setColorDepth(kPaletteDepth);

    const OdSmartPtr<OdRxRasterServices> services = odrxDynamicLinker()->loadModule(L"RxRasterServices", true);
    return image.convert(false, 50, 50, 0, kWhite, false, false, false, descriptor.get(), false);
}

} // namespace

void COdVdDatabase::WritePreview()
{
    OdSmartPtr<OdGiRasterImage> image =
        GetVdDbExtension()->CreatePreviewImage(&Database(), kPreviewWidth, kPreviewHeight);
    if (!image) throw CVdSaveError{eMissingReference};
    double xResolution = 0;
    double yResolution = 0;
    image->defaultResolution(xResolution, yResolution);
    BitmapInfoHeader bitmap{.width = image->pixelWidth(),
                            .height = image->pixelHeight(),
                            .xResolution = static_cast<OdInt32>(xResolution),
                            .yResolution = static_cast<OdInt32>(yResolution)};
    if (image->colorDepth() > kPaletteDepth) image = WithPalette(*image);
    bitmap.bitsPerPixel = static_cast<OdUInt16>(image->colorDepth());

    InformationBlock block;
    block.imageOffset = sizeof m_header + sizeof block;
    block.imageSize = static_cast<OdUInt32>(sizeof bitmap + image->paletteData().size() + image->scanLines().size());
    block.created = static_cast<OdUInt32>(m_database->getTDCREATE().packedValue());
    block.written = _time32(nullptr);
    if (const auto summary = oddbGetSummaryInfo(&Database())) {
        block.title = ToField(summary->title);
        block.lastSavedBy = ToField(summary->lastSavedBy);
        block.comments = ToField(summary->comments);
    }

    CVdRecordWriter io(*this);
    io(block, bitmap);
    io.Bytes(image->paletteData());
    io.Bytes(image->scanLines());
}

// The sections are found by their offsets, so a block that is cut short does no harm.
void COdVdDatabase::ReadSummaryInfo()
{
    InformationBlock block;
    fileReadSome(&block, sizeof block);
    if (auto summary = oddbGetSummaryInfo(&Database())) {
        summary->title = FromField(block.title);
        summary->lastSavedBy = FromField(block.lastSavedBy);
        summary->comments = FromField(block.comments);
        oddbPutSummaryInfo(&Database(), summary);
    }
}
