// Raster images and wipeouts. A plain image of model space travels as an insert of the frame block, which older
// readers can show; any other has a record of its own.
#include "entities/BlockTable.h"
#include "entities/DbEntity.h"
#include "entities/InsertRecordData.h"

#include <entities/OdDbRasterImage.h>
#include <entities/OdDbText.h>

namespace {

using Image = OdDbRasterImage;

constexpr double kMillimetresPerInch = 25.4;
constexpr Image::ImageDisplayOpt kDisplayOptions[] = {Image::kShow, Image::kShowUnAligned, Image::kClip,
                                                      Image::kTransparent};

struct ImageRecordData {
    OdGePoint3d origin;
    OdGeVector2d size; // In pixels.
    OdGeVector3d u, v; // The edges of the whole image.
    OdUInt16 displayOptions = 0, isClipped = 0, clipType = 0;
    OdInt16 brightness = 0, contrast = 0, fade = 0;
    OdDbHandle definition, reactor;
    OdGePoint2dArray clipPoints;
};

template <class Link, class Object> void LinkPicture(Link link, ImageRecordData& data, Object& image)
{
    link(data.brightness, image, &Image::brightness, &Image::setBrightness);
    link(data.contrast, image, &Image::contrast, &Image::setContrast);
    link(data.fade, image, &Image::fade, &Image::setFade);
}

ImageRecordData GatherImage(const Image& image)
{
    ImageRecordData data{.size = image.imageSize(),
                         .isClipped = image.isClipped(),
                         .clipType = image.clipBoundaryType(),
                         .definition = ToFileHandle(image.imageDefId()),
                         .reactor = ToFileHandle(image.reactorId()),
                         .clipPoints = image.clipBoundary()};
    image.getOrientation(data.origin, data.u, data.v);
    LinkPicture(Gather(), data, image);
    for (const auto option : kDisplayOptions) data.displayOptions |= BitIf(image.isSetDisplayOpt(option), option);
    return data;
}

// The record holds the edges of the whole image, and the library takes those of one pixel.
void SetPlace(Image& image, const ImageRecordData& data)
{
    const bool hasSize = data.size.x != 0 && data.size.y != 0;
    image.setImageSize(data.size);
    image.setOrientation(data.origin, hasSize ? data.u / data.size.x : data.u, hasSize ? data.v / data.size.y : data.v);
}

// Sets those that the record holds, on top of the new object's own.
void SetDisplayOptions(Image& image, const ImageRecordData& data)
{
    for (const auto option : kDisplayOptions) {
        if (HasBit(data.displayOptions, option)) image.setDisplayOpt(option, true);
    }
}

template <class Io> void Transfer(Io io, ImageRecordData& data, EntityRecordType type)
{
    io.Reserved(4);
    io(data.origin, data.size, data.u, data.v);
    if (type == kImageRecord) io(data.displayOptions);
    io(data.isClipped, data.brightness, data.contrast, data.fade, data.clipType);
    if (type == kWipeoutRecord) io(data.displayOptions);
    const auto count = io.template Count<OdInt32>(data.clipPoints.size());
    if (count < 0) throw CVdDamagedFile();
    if (type == kWipeoutRecord) io.Fixed(OdUInt32{count > 0});
    io.Reserved(type == kWipeoutRecord ? 8 : 4);
    io(data.definition);
    if (type == kWipeoutRecord) io(data.reactor);
    io.Array(data.clipPoints, count);
}

double PixelsPerInch(const OdDbRasterImageDef& definition)
{
    return kMillimetresPerInch / definition.resolutionMMPerPixel().x;
}

// The insert form knows an image by two lengths, an angle and a path: an upright rectangle in the xy plane.
bool FitsInsertForm(const ImageRecordData& image, const OdDbRasterImageDef& definition)
{
    constexpr double kFlat = 1e-15;
    constexpr double kSquare = 1e-9;
    const OdGeVector3d quarterTurn = OdGeVector3d::kZAxis.crossProduct(image.u.normal());
    return std::abs(image.u.z) < kFlat && std::abs(image.v.z) < kFlat && quarterTurn != OdGeVector3d() &&
           (quarterTurn + image.v.normal() * -1).length() < kSquare && !definition.sourceFileName().isEmpty() &&
           std::isnormal(PixelsPerInch(definition)) && PixelsPerInch(definition) > 0;
}

// The name under which the reader of the insert form looks for the definition.
OdString BareName(const OdString& path)
{
    const OdString base = FileNameParts(path).base;
    return base.isEmpty() ? path : base;
}

// The reader of the insert form takes the definition that stands under that name in the drawing's image dictionary,
// and makes a new one where none does: a definition under any other key, even one that differs only in case, would be
// left behind or renamed, and so would one whose path holds a character that the code page lacks, since the attribute
// holds its escape, under which none stands. A save makes no image dictionary: it would be written with the named
// objects, and might take a handle that the file gives to another.
bool IsFoundByBareName(const OdDbRasterImageDef& definition, OdDbDatabase& database)
{
    const OdString& path = definition.sourceFileName();
    const auto definitions = definition.ownerId().openIf<OdDbDictionary>();
    return definitions && definitions->nameAt(definition.objectId()) == BareName(path) &&
           definition.ownerId() == OdDbRasterImageDef::imageDictionary(&database) && ToWide(ToString(path)) == path;
}

// The definition that the drawing has under the file's bare name, or else a new one.
OdDbObjectId FindOrAddDefinition(OdDbDictionary& definitions, const OdString& path)
{
    const OdString name = BareName(path);
    if (definitions.has(name)) return definitions.getAt(name);
    const auto definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(path);
    return definitions.setAt(name, definition.get());
}

} // namespace

bool CVdDbEntity::ExportImage(const OdDbRasterImage& image)
{
    ImageRecordData data = GatherImage(image);
    const auto definition = image.imageDefId().openIf<OdDbRasterImageDef>();
    // The reader knows the insert of an image by that one application, whose data are the insert's own and which it
    // takes away: the image's own extended data, under any application, would be lost.
    if (image.blockId() == Database().getModelSpaceId() && definition && m_record.xdata.empty() &&
        FitsInsertForm(data, *definition) && IsFoundByBareName(*definition, Database())) {
        ConvertImageToInsert(image, *definition);
        return true;
    }
    if (data.size == OdGeVector2d()) data.size = {1, 1};
    WriteHead(kImageRecord, OdGeVector3d::kZAxis);
    Transfer(Writer(), data, kImageRecord);
    return true;
}

void CVdDbEntity::ConvertImageToInsert(const OdDbRasterImage& image, const OdDbRasterImageDef& definition)
{
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image.getOrientation(origin, u, v);
    InsertRecordData insert{.blockName = m_file->Blocks().GetRasterBlockName(),
                            .position = origin,
                            .scale = {u.length(), v.length(), 0},
                            .rotation = ToDegrees(OdGeVector3d::kXAxis.angleTo(u, OdGeVector3d::kZAxis))};
    UpdateAppXData(m_record.xdata, {{OdResBuf::kDxfRegAppName, std::string(kRasterApplication)},
                                    {OdResBuf::kDxfXdControlString, "{"},
                                    {OdResBuf::kDxfXdDist, image.scale().x},
                                    {OdResBuf::kDxfXdScale, image.scale().y},
                                    {OdResBuf::kDxfXdReal, PixelsPerInch(definition)},
                                    {OdResBuf::kDxfXdControlString, "}"}});

    const auto path = OdDbAttribute::createObject();
    path->setTag(kFileNameTag);
    path->setPosition(origin);
    path->setHeight(1);
    path->setTextString(definition.sourceFileName());
    path->setTextStyle(Database().getTextStyleStandardId());
    path->setInvisible(true);
    path->setXData(OdResBuf::newChain({{OdResBuf::kDxfRegAppName, OdString(kRasterApplication)},
                                       {OdResBuf::kDxfXdControlString, L"{"},
                                       {OdResBuf::kDxfXdInteger16, 1},
                                       {OdResBuf::kDxfXdControlString, L"}"}}));
    // The database's own next handle may have gone to a vertex that exists only in the file.
    const OdDbObjectId pathId = Database().addOdDbObject(path.get(), {}, m_file->GetNewHandle());
    WriteHead(kInsertRecord, OdGeVector3d::kZAxis);
    WriteInsertRecord(insert, {pathId});
}

void CVdDbEntity::BuildImage(const InsertRecordData& insert)
{
    const ItemList items = GetAppXData(std::exchange(m_record.xdata, {}));
    const auto edge = [&](const OdGeVector3d& axis, OdInt16 scaleCode) {
        const double scale = findXDataReal(items, scaleCode);
        const double pixelsPerInch = findXDataReal(items, OdResBuf::kDxfXdReal);
        OdGeVector3d scaled = scale > 0 && pixelsPerInch > 0 ? axis * (scale / pixelsPerInch) : axis;
        return scaled.rotateBy(ToRadians(insert.rotation), OdGeVector3d::kZAxis);
    };
    auto& image = AttachNew<Image>();
    image.setOrientation(insert.position, edge(OdGeVector3d::kXAxis, OdResBuf::kDxfXdDist),
                         edge(OdGeVector3d::kYAxis, OdResBuf::kDxfXdScale));
    image.setDisplayOpt(Image::kShow, true);
    image.setDisplayOpt(Image::kShowUnAligned, true);
    image.setDisplayOpt(Image::kClip, false);

    std::optional<OdString> path;
    ReadAttributes(insert, [&](CVdDbEntity& /*record*/, OdDbAttribute& attribute) {
        if (!path) path = attribute.textString();
    });
    const auto definitions =
        OdDbRasterImageDef::createImageDictionary(&Database()).safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    if (path && !path->isEmpty()) image.setImageDefId(FindOrAddDefinition(*definitions, *path));
}

bool CVdDbEntity::ReadImage()
{
    ImageRecordData data;
    Transfer(Reader(), data, kImageRecord);
    auto& image = AttachNew<Image>();
    SetPlace(image, data);
    LinkPicture(Apply(), data, image);
    image.setClipBoundary(std::move(data.clipPoints));
    SetDisplayOptions(image, data);
    m_record.extra = ImageFixupData{data.definition};
    return true;
}

bool CVdDbEntity::ExportWipeout(const OdDbWipeout& wipeout)
{
    ImageRecordData data = GatherImage(wipeout);
    WriteHead(kWipeoutRecord, kNoExtrusion);
    Transfer(Writer(), data, kWipeoutRecord);
    return true;
}

bool CVdDbEntity::ReadWipeout()
{
    ImageRecordData data;
    Transfer(Reader(), data, kWipeoutRecord);
    auto& wipeout = AttachNew<OdDbWipeout>();
    SetPlace(wipeout, data);
    LinkPicture(Apply(), data, wipeout);
    if (data.isClipped != 0) wipeout.setClipBoundary(std::move(data.clipPoints));
    SetDisplayOptions(wipeout, data);
    // Its definition may come later in the file: it is found as an image's is.
    m_record.extra = ImageFixupData{data.definition};
    return true;
}
