/*
 * Saves drawings with raster images and wipeouts, loads them again, and checks the bytes as well
 * as the objects that come back. An image goes to the file either as an insert of an anonymous
 * frame block, with its path in an attribute, or as a record of its own. The insert form needs an
 * unmirrored rectangle parallel to the XY plane of model space, and a definition that the reader
 * can find again from the path alone. Other tests load records assembled by hand, with the layouts
 * of other writers or with values that do not fit together.
 */
#include "support/DrawingDescription.h"
#include "support/DrawingTest.h"

#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbText.h>

namespace {

using Image = OdDbRasterImage;

// The type code that opens an entity record. 23 is also the code of ordinary block references, so
// the reader needs the extended data to know an image by.
constexpr OdUInt16 kInsertForm = 23;
constexpr OdUInt16 kOwnForm = 40;

// Gives each test a definition listed as "site", the bare name of its path, so that a plain
// AddImage() yields an image that meets the conditions of the insert form.
class ImageTest : public DrawingTest {
protected:
    // The key is chosen apart from the path, so a test can make the two agree or differ.
    // createImageDictionary makes the dictionary if the drawing has none.
    OdSmartPtr<OdDbRasterImageDef> Define(const OdString& name, const OdString& path)
    {
        auto definition = AddEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(drawing.get()), name);
        definition->setSourceFileName(path);
        // The attribute of the insert form carries a path but no resolution, so finding 12.7 after
        // a load shows that the definition itself was kept and not made up from the path.
        definition->setResolutionMMPerPixel({12.7, 12.7});
        return definition;
    }

    // A null block id stands for model space. The definition is whatever site holds at the time of
    // the call, so a test that replaces drawing must replace site before it adds images.
    OdSmartPtr<Image> AddImage(OdDbObjectId block = {})
    {
        auto image = AddEntity<Image>(block.isNull() ? drawing->getModelSpaceId() : block);
        image->setImageDefId(site->objectId());
        return image;
    }

    // Initialized after the base class is constructed, which Define needs because it uses drawing.
    OdSmartPtr<OdDbRasterImageDef> site = Define(L"site", L"photos\\site.png");
};

OdUInt16 FirstTypeCode(const Bytes& file)
{
    // The entities begin with a 32-bit count, so the first record starts at offset 4 with its type
    // code.
    return FileImage::Of(file).entities.at<OdUInt16>(4);
}

// safeOpenObject throws on a null id, so this is for images that have a definition; a lost one is
// checked through imageDefId().
OdString PathShownBy(const Image& image)
{
    return image.imageDefId().safeOpenObject<OdDbRasterImageDef>()->sourceFileName();
}

// getOrientation gives the whole edges, while setOrientation takes the vectors of one pixel, so u
// and v here are the latter times the image size. The origin must match exactly, the edges only
// nearly.
void ExpectPlace(const Image& image, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
    OdGePoint3d actualOrigin;
    OdGeVector3d actualU;
    OdGeVector3d actualV;
    image.getOrientation(actualOrigin, actualU, actualV);
    EXPECT_EQ(actualOrigin, origin);
    EXPECT_THAT(actualU, IsNear(u));
    EXPECT_THAT(actualV, IsNear(v));
}

// Everything but the definition, with edges of (8, 10, 12) and (28, 32, 36).
void Elaborate(Image& image)
{
    image.setImageSize({2, 4});
    // With 2 by 4 pixels the edges are 2 * (4, 5, 6) and 4 * (7, 8, 9). They are neither flat nor
    // perpendicular, so an image set up this way cannot take the insert form.
    image.setOrientation({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    image.setDisplayOpt(Image::kShow, true);
    image.setDisplayOpt(Image::kTransparent, true);
    image.setBrightness(61);
    image.setContrast(62);
    image.setFade(-3);
    image.setClipBoundary({{11, 12}, {13, 14}, {15, 16}});
}

// Holds the same numbers as Elaborate, so the two must change together. The options that Elaborate
// leaves alone, kShowUnAligned and kClip, are expected to be off.
void ExpectElaborate(const Image& image)
{
    ExpectPlace(image, {1, 2, 3}, {8, 10, 12}, {28, 32, 36});
    EXPECT_EQ(std::tuple(image.brightness(), image.contrast(), image.fade()), std::tuple(61, 62, -3));
    EXPECT_EQ(image.clipBoundary(), (OdGePoint2dArray{{11, 12}, {13, 14}, {15, 16}}));
    EXPECT_EQ(std::tuple(image.isSetDisplayOpt(Image::kShow), image.isSetDisplayOpt(Image::kShowUnAligned),
                         image.isSetDisplayOpt(Image::kClip), image.isSetDisplayOpt(Image::kTransparent)),
              std::tuple(true, false, false, true));
}

// Gives the ids in the order of the block table. The block of an external reference can be
// anonymous too, so at(0) is the frame only where no other such block is left.
OdDbObjectIdArray AnonymousBlocks(const OdDbDatabase& database)
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectId id : database.getBlockTableId().safeOpenObject<OdDbBlockTable>()->newIterator()) {
        if (id.safeOpenObject<OdDbBlockTableRecord>()->isAnonymous()) ids.push_back(id);
    }
    return ids;
}

// Makes an empty image dictionary if there is none, hence the database that is not const. It
// cannot serve to check that the dictionary is absent.
std::size_t DefinitionCount(OdDbDatabase& database)
{
    return OdDbRasterImageDef::createImageDictionary(&database).safeOpenObject<OdDbDictionary>()->numEntries();
}

} // namespace

TEST_F(ImageTest, AFlatImageOfModelSpaceIsAnInsertOfTheFrameWithItsPathInAnAttribute)
{
    const auto image = AddImage();
    // The first edge runs along -Y, a rotation of 270 degrees, and the second is a quarter turn
    // counterclockwise from it, so the image is not mirrored. The lengths 10 and 5 become the x
    // and y scales.
    image->setOrientation({1, 2, 3}, {0, -10, 0}, {5, 0, 0});
    Bytes insert = Bytes().u16(23, 0x80).u64(image->getDbHandle()).u32(6).u16(1001).text("RASTER_APP");
    // The extended data hold the edge lengths times a factor, and then the factor: 20 / 2 = 10 and
    // 10 / 2 = 5.
    insert.u16(1002).text("{").u16(1041).f64(20).u16(1042).f64(10).u16(1040).f64(2).u16(1002).text("}");
    // The bits of 0x4FF say which fields follow: the low eight cover those from the u16 to the two
    // zero counts, and 0x400 the number of attributes. The closing 0x80 already belongs to the
    // attribute's header and announces its extended data.
    insert.u32(0x4FF).f64(1, 2, 3).u16(1).text("*U1").f64(10, 5, 0, 0, 270).u16(0, 0).u32(1).u16(0x80);
    Bytes attribute = Bytes().u32(4).u16(1001).text("RASTER_APP").u16(1002).text("{").u16(1070, 1, 1002).text("}");
    attribute.f64(1, 2, 3, 1).u32(1, 1).u16(1, 0).f64(0, 1, 0).u32(1).u16(0, 0, 0).f64(0, 0, 0);
    attribute.text("photos\\site.png").text("FILENAME").text("Standard");

    for (const int version : kWrittenVersions) {
        const Bytes entities = FileImage::Of(Save(version)).entities;
        EXPECT_EQ(entities.slice(4, insert.size()), insert);
        // The save gives the attribute a handle that the test cannot foretell, so its eight bytes
        // are skipped.
        EXPECT_EQ(entities.slice(4 + insert.size() + sizeof(OdUInt64), attribute.size()), attribute);
    }
}

TEST_F(ImageTest, AnImageComesBackInItsPlaceInWhicheverFormHoldsIt)
{
    // The first three pairs are perpendicular, flat and counterclockwise: for (3, 4) and (-8, 6)
    // the cross product is 18 + 32 = 50. The others have a tilted first edge, a tilted second
    // edge, a mirrored pair with 2 * -3 = -6, a skewed pair, and edges without length.
    const struct {
        OdGeVector3d u, v;
        OdUInt16 form;
    } cases[] = {
        {{3, 4, 0}, {-8, 6, 0}, kInsertForm},  {{0, -2, 0}, {3, 0, 0}, kInsertForm},
        {{-2, 0, 0}, {0, -3, 0}, kInsertForm}, {{2, 0, -0.5}, {0, 3, 0}, kOwnForm},
        {{2, 0, 0}, {0, 3, 0.5}, kOwnForm},    {{2, 0, 0}, {0, -3, 0}, kOwnForm},
        {{2, 0, 0}, {1, 3, 0}, kOwnForm},      {{0, 0, 0}, {0, 0, 0}, kOwnForm},
    };
    const auto image = AddImage();
    image->setImageSize({640, 480});
    for (const auto& [u, v, form] : cases) {
        // The table gives whole edges, so they are divided by the size in pixels here and compared
        // undivided after the load.
        image->setOrientation({1, 2, 3}, u / 640, v / 480);
        for (const int version : kWrittenVersions) {
            const Bytes file = Save(version);
            EXPECT_EQ(FirstTypeCode(file), form);
            const auto copy = Load(file);
            const auto read = EntityAt<Image>(copy->getModelSpaceId());
            ExpectPlace(*read, {1, 2, 3}, u, v);
            EXPECT_EQ(PathShownBy(*read), L"photos\\site.png");
            EXPECT_FALSE(read->xData());
        }
    }
}

TEST_F(ImageTest, AnImageThatTheInsertFormWouldSpoilHasItsOwnRecord)
{
    Add<Image>();
    // An insert with data of a second application is not read as an image, so this data alone
    // rules out the insert form.
    AddImage()->setXData(OdResBuf::newChain({{1001, L"APP"}, {1070, 1}}));
    // The bare name of logo.png is "logo", a key that another definition has here. A lookup by
    // that name would show "new logo.png" instead.
    Define(L"logo", L"new logo.png");
    AddImage()->setImageDefId(Define(L"old", L"logo.png")->objectId());
    // Both paths have the bare name "plan", so in the insert form these two images would end up on
    // one definition.
    AddImage()->setImageDefId(Define(L"North", L"north/plan.png")->objectId());
    AddImage()->setImageDefId(Define(L"South", L"south/plan.png")->objectId());
    // The attribute holds the path in the file's code page, which lacks this character.
    AddImage()->setImageDefId(Define(L"\x4E2D", L"photos\\\x4E2D.png")->objectId());
    // The reader would list the definition under the file's spelling.
    AddImage()->setImageDefId(Define(L"site", L"photos/SITE.png")->objectId());

    const auto copy = RoundTrip();
    const OdDbObjectId space = copy->getModelSpaceId();
    // The images come back in the order in which they were added: index 0 has no definition, index
    // 1 has the data of APP, and 2 to 6 have the definitions checked below.
    EXPECT_TRUE(EntityAt<Image>(space)->imageDefId().isNull());
    EXPECT_EQ(EntityAt<Image>(space)->imageSize(), (OdGeVector2d{1, 1}));
    EXPECT_TRUE(EntityAt<Image>(space, 1)->xData(L"APP"));
    EXPECT_EQ(PathShownBy(*EntityAt<Image>(space, 2)), L"logo.png");
    EXPECT_EQ(PathShownBy(*EntityAt<Image>(space, 3)), L"north/plan.png");
    EXPECT_EQ(PathShownBy(*EntityAt<Image>(space, 4)), L"south/plan.png");
    EXPECT_EQ(PathShownBy(*EntityAt<Image>(space, 5)), L"photos\\\x4E2D.png");
    // Each on the definition that it had, not on one made for its bare file name.
    const OdDbObjectId definitions = OdDbRasterImageDef::createImageDictionary(copy.get());
    for (const auto& [index, key] :
         {std::pair(2, L"old"), {3, L"North"}, {4, L"South"}, {5, L"\x4E2D"}, {6, L"site"}}) {
        const auto definition = EntityAt<Image>(space, index)->imageDefId().safeOpenObject<OdDbRasterImageDef>();
        EXPECT_EQ(definitions.safeOpenObject<OdDbDictionary>()->nameAt(definition->objectId()), key) << index;
        EXPECT_EQ(definition->resolutionMMPerPixel(), (OdGeVector2d{12.7, 12.7}));
    }
    EXPECT_TRUE(IdNamed(definitions, L"plan").isNull());
}

// The insert form has data of that application of its own, which the reader takes away. The drawing may spell the
// application otherwise, and its frame block then carries the mark under that spelling.
TEST_F(ImageTest, AnImageWithDataOfTheApplicationOfImagesHasItsOwnRecord)
{
    for (const wchar_t* application : {L"RASTER_APP", L"raster_app"}) {
        SCOPED_TRACE(OdString(application).toAnsi());
        // Each spelling gets a fresh drawing, since a symbol table ignores case and would take
        // both names for one record. The old site belongs to the drawing just replaced, so it is
        // defined again before AddImage uses it.
        drawing = host.NewDrawing();
        site = Define(L"site", L"photos\\site.png");
        AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), application);
        const OdTypedValues own{{1001, application}, {1070, 1}};
        AddImage()->setXData(OdResBuf::newChain(own));
        for (const int version : kWrittenVersions) {
            EXPECT_EQ(FirstTypeCode(Save(version)), kOwnForm);
            EXPECT_EQ(OdResBuf::valuesOf(EntityAt<Image>(RoundTrip(version)->getModelSpaceId())->xData()), own);
        }
    }
}

TEST_F(ImageTest, ADefinitionOutsideTheImageDictionaryStaysTheImagesAndTheSaveMakesNoImageDictionary)
{
    {
        // Takes away both the dictionary that the fixture's definition brought about and its
        // entry. The braces let go of the parent, opened for writing, before the lines below use
        // it again.
        const auto named = drawing->getNamedObjectsDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
        named->getAt(L"ACAD_IMAGE_DICT").safeOpenObject(OdDb::kForWrite)->erase();
        named->remove(L"ACAD_IMAGE_DICT");
    }
    // Under its bare name, where the reader of the insert form would look for it in the image dictionary.
    const auto plan = AddEntry<OdDbRasterImageDef>(drawing->getNamedDictionaryId(L"Pictures", true), L"plan");
    plan->setSourceFileName(L"plan.png");
    plan->setResolutionMMPerPixel({12.7, 12.7});
    // The image is flat, in model space, and its key equals the bare name, so only the dictionary
    // that lists the definition stands against the insert form.
    AddImage()->setImageDefId(plan->objectId());

    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        const OdDbObjectId pictures = IdNamed(copy->getNamedObjectsDictionaryId(), L"Pictures");
        const auto definition = EntityAt<Image>(copy->getModelSpaceId())->imageDefId();
        EXPECT_EQ(definition, IdNamed(pictures, L"plan"));
        EXPECT_EQ(definition.safeOpenObject<OdDbRasterImageDef>()->resolutionMMPerPixel(), (OdGeVector2d{12.7, 12.7}));
        // Looked up by name, because createImageDictionary would make the very dictionary whose
        // absence is checked.
        EXPECT_TRUE(IdNamed(copy->getNamedObjectsDictionaryId(), L"ACAD_IMAGE_DICT").isNull());
    }
}

TEST_F(ImageTest, TheRecordOfAnImageHasItsSettingsAndItsDefinition)
{
    const auto image = AddImage();
    Elaborate(*image);
    // After the origin comes the size in pixels, then the whole edges, already multiplied by that
    // size.
    Bytes record = Bytes().entity(40, image->getDbHandle()).u32(0).f64(1, 2, 3, 2, 4, 8, 10, 12, 28, 32, 36);
    // The 9 joins the two options that Elaborate sets, kShow (1) and kTransparent (8). The 3 is
    // the number of clip points, whose coordinates end the record after the definition's handle.
    record.u16(9, 1, 61, 62, -3, 2).u32(3, 0).u64(site->getDbHandle()).f64(11, 12, 13, 14, 15, 16);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, record.size()), record);
        const auto copy = Load(file);
        const auto read = EntityAt<Image>(copy->getModelSpaceId());
        ExpectElaborate(*read);
        EXPECT_TRUE(read->isSetDisplayOpt(Image::kTransparent));
        EXPECT_FALSE(read->isSetDisplayOpt(Image::kClip));
    }
}

TEST_F(ImageTest, ImagesOfBothFormsShareTheirDefinitionAndNothingGrows)
{
    // Only this image takes the insert form; those in paper space and in the block get records of
    // their own. After two trips there must still be one definition and one frame.
    AddImage();
    AddImage(drawing->getPaperSpaceId());
    AddImage(AddBlock(*drawing, L"Title"));
    for (const int version : kWrittenVersions) {
        const auto copy = Load(Save(RoundTrip(version), version));
        const auto definition =
            Named<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(copy.get()), L"site");
        EXPECT_EQ(definition->resolutionMMPerPixel().x, 12.7);
        for (const OdDbObjectId block :
             {copy->getModelSpaceId(), copy->getPaperSpaceId(), IdNamed(copy->getBlockTableId(), L"Title")})
            EXPECT_EQ(EntityAt<Image>(block)->imageDefId(), definition->objectId());
        EXPECT_EQ(DefinitionCount(*copy), 1U);
        EXPECT_EQ(AnonymousBlocks(*copy).size(), 1U);
    }
}

TEST_F(ImageTest, TheFrameIsMadeForModelSpaceAloneAndOnlyInTheFile)
{
    AddImage(drawing->getPaperSpaceId());
    AddImage(AddBlock(*drawing, L"Title"));
    EXPECT_EQ(AnonymousBlocks(*RoundTrip()).size(), 0U);

    AddImage();
    // Taken after the last object is added, so a difference at the end could only come from the
    // save, which must give back the handles it used for the frame.
    const OdDbHandle seed = drawing->handseed();
    const auto copy = RoundTrip();
    const OdDbObjectId frame = AnonymousBlocks(*copy).at(0);
    const auto square = EntityAt<OdDbPolyline>(frame);
    // The sides are 1 long, so the scales of the insert are the lengths of the image's edges.
    EXPECT_EQ(square->vertices(), (OdArray<OdDbPolylineVertex>{{{0, 0}}, {{0, 1}}, {{1, 1}}, {{1, 0}}}));
    EXPECT_TRUE(square->isClosed());
    const auto name = EntityAt<OdDbAttributeDefinition>(frame, 1);
    EXPECT_EQ(std::tuple(name->tag(), name->prompt(), name->height()), std::tuple(L"FILENAME", L"Filename", 1.0));
    EXPECT_EQ(OdResBuf::valuesOf(name->xData()), (OdTypedValues{{1001, L"RASTER_APP"}, {1002, L"{"}, {1002, L"}"}}));

    EXPECT_EQ(AnonymousBlocks(*drawing).size(), 0U);
    EXPECT_TRUE(IdNamed(drawing->getRegAppTableId(), L"RASTER_APP").isNull());
    EXPECT_EQ(drawing->handseed(), seed);
}

TEST_F(ImageTest, TheInsertsOfOtherWritersAreSizedByTheirExtendedDataAndDefinedByTheBareFileName)
{
    // The mask 0x404 announces an x scale and attributes but no block name, which an insert with
    // this extended data can do without. The attributes take the handles that follow the insert's
    // own.
    const auto insert = [](OdUInt64 handle, std::initializer_list<const char*> paths) {
        Bytes record = Bytes().u16(23, 0x80).u64(handle).u32(4).u16(1001).text("RASTER_APP");
        // The factor is 4, so the first edge is 12 / 4 = 3 long and the scale of 99 has no say. A
        // height of -1 is no usable length, and the second edge comes out 1 long.
        record.u16(1041).f64(12).u16(1042).f64(-1).u16(1040).f64(4);
        record.u32(0x404).f64(1, 2, 3, 99).u32(paths.size());
        // Position and height fill the first 32 bytes. The 1 announces the text, which is the
        // path; zeros in the other 66 bytes leave out the tag and the style.
        for (const char* path : paths) record.u16(0).u64(++handle).zeros(32).u32(1).zeros(66).text(path);
        return record;
    };
    for (const int version : kSomeOldVersions) {
        FileImage file = FileWith(
            {insert(0x100, {"a\\plan.png", "ignored.png"}), insert(0x200, {"b/plan.tif"}), insert(0x300, {})}, version);
        const auto copy = Load(file);
        const OdDbObjectId space = copy->getModelSpaceId();
        const auto image = EntityAt<Image>(space);
        ExpectPlace(*image, {1, 2, 3}, {3, 0, 0}, {0, 1, 0});
        EXPECT_TRUE(image->isSetDisplayOpt(Image::kShow) && image->isSetDisplayOpt(Image::kShowUnAligned));
        // The first attribute gives the path. Its key loses folder and extension, whichever slash
        // is used, so b/plan.tif leads to the definition already made for a\plan.png, and the
        // insert without attributes gets none.
        EXPECT_EQ(PathShownBy(*image), L"a\\plan.png");
        EXPECT_EQ(image->imageDefId(), IdNamed(OdDbRasterImageDef::createImageDictionary(copy.get()), L"plan"));
        EXPECT_EQ(EntityAt<Image>(space, 1)->imageDefId(), image->imageDefId());
        EXPECT_TRUE(EntityAt<Image>(space, 2)->imageDefId().isNull());
        EXPECT_EQ(DefinitionCount(*copy), 1U);
    }
}

TEST_F(ImageTest, AWipeoutHasTheSameValuesInAnotherOrderAndKeepsItsSizeInPixelsAndItsDefinition)
{
    const auto wipeout = Add<OdDbWipeout>();
    Elaborate(*wipeout);
    wipeout->setImageDefId(site->objectId());
    wipeout->setReactorId(drawing->addOdDbObject(OdDbRasterImageDefReactor::createObject().get()));
    Bytes record = Bytes().u16(45, 0x40).u64(wipeout->getDbHandle()).u8(0, 0, 0);
    // Here the 9 of the options comes after the 2 and not ahead of the 1, and the definition's
    // handle stands between a zero and the handle of the reactor.
    record.u32(0).f64(1, 2, 3, 2, 4, 8, 10, 12, 28, 32, 36).u16(1, 61, 62, -3, 2, 9).u32(3, 1);
    record.u64(0, site->getDbHandle(), wipeout->reactorId().getHandle()).f64(11, 12, 13, 14, 15, 16);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, record.size()), record);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbWipeout>(copy->getModelSpaceId());
        ExpectElaborate(*read);
        EXPECT_EQ(read->imageSize(), (OdGeVector2d{2, 4}));
        EXPECT_EQ(read->imageDefId(), IdNamed(OdDbRasterImageDef::imageDictionary(copy.get()), L"site"));
    }
}

TEST_F(ImageTest, AnUnclippedWipeoutDropsItsPointsAndAnImageWithoutASizeKeepsItsEdges)
{
    // The 104 zero bytes reach up to the number of clip points: 4 + 11 * 8 + 6 * 2. The wipeout
    // has a point but settings that do not clip. The image measures 5 by 0 pixels, so its second
    // edge cannot be had from a vector per pixel, and its last field names the wipeout.
    FileImage file =
        FileWith({Bytes().entity(45, 0x100).zeros(104).u32(1, 1).zeros(24).f64(1, 2),
                  Bytes().entity(40, 0x101).u32(0).f64(1, 2, 3, 5, 0, 4, 0, 0, 0, 6, 0).zeros(20).u64(0x100)});
    const auto copy = Load(file);
    EXPECT_FALSE(EntityAt<OdDbWipeout>(copy->getModelSpaceId())->isClipped());
    const auto image = EntityAt<Image>(copy->getModelSpaceId(), 1);
    ExpectPlace(*image, {1, 2, 3}, {4, 0, 0}, {0, 6, 0});
    EXPECT_TRUE(image->imageDefId().isNull()) << "The handle is not that of a definition";
}

TEST_F(ImageTest, AnImpossibleNumberOfClipPointsFailsTheRead)
{
    FileImage file = EmptyFile();
    for (const int type : {40, 45}) {
        for (const int count : {-1, 0x7FFFFFFF}) {
            // Both record types have the count at this offset. 0x7FFFFFFF points of 16 bytes would
            // take over 34 billion bytes, a size that does not fit in 32 bits, while only 28 bytes
            // follow.
            file.entities = Counted({Bytes().entity(type, 0x100).zeros(104).u32(count).zeros(28)});
            ExpectUnreadable(file);
        }
    }
}

TEST_F(ImageTest, TheFrameKeepsItsNameOnTheNextTripBesideTheBlocksOfDecomposedHatches)
{
    AddImage();
    Add<OdDbHatch>()->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = {{0, 0}, {1, 0}, {0, 1}}});
    for (const int version : kWrittenVersions) {
        const auto copy = Load(Save(version));
        const auto again = Load(Save(copy, version));
        const auto nameOfFrame = [](const OdDbDatabase& database) {
            return AnonymousBlocks(database).at(0).safeOpenObject<OdDbBlockTableRecord>()->getName();
        };
        // A single anonymous block means that the hatch has left none behind, so at(0) is the
        // frame.
        EXPECT_EQ(AnonymousBlocks(*again).size(), 1U);
        EXPECT_EQ(nameOfFrame(*again), nameOfFrame(*copy)) << version;
    }
}

// A block of an external reference is written without its entities, so it cannot be the frame, whatever it holds: the
// save makes the frame, under a number below the reference's as a read of a file may leave it, and the copy keeps it.
TEST_F(ImageTest, AFrameOfAnExternalReferenceIsNoFrameOfTheDrawing)
{
    AddImage();
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"RASTER_APP");
    // Hides the fixture's member of the same name; the image above has already taken its
    // definition from that one.
    const auto site = AddRecord<OdDbBlockTableRecord>(drawing->getBlockTableId(), L"*U7");
    site->setPathName(L"site.ydf");
    site->setIsFromExternalReference(true);
    // The block carries the mark of a frame, so a search by the mark alone would pick it.
    AddEntity<OdDbPolyline>(site->objectId())
        ->setXData(OdResBuf::newChain({{1001, L"RASTER_APP"}, {1002, L"{"}, {1002, L"}"}}));
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const int versions[] = {version};
        const auto copy = Load(Save(version));
        const auto frames = AnonymousBlocks(*copy);
        // The reference's block is anonymous too, so counting names is not enough: the frame is
        // the one that is no external reference and has entities.
        EXPECT_EQ(std::ranges::count_if(frames,
                                        [](const OdDbObjectId id) {
                                            const auto block = id.safeOpenObject<OdDbBlockTableRecord>();
                                            return !block->isFromExternalReference() && !block->newIterator().done();
                                        }),
                  1);
        EXPECT_THAT(UnexplainedDifferences(*drawing, *copy, versions), IsEmpty());
        // This trip starts from a drawing that already has a frame, which the save must use again
        // without adding another.
        EXPECT_THAT(UnexplainedDifferences(*copy, *Load(Save(copy, version)), versions), IsEmpty());
    }
}

// The save makes the frame block for the time of writing, at the drawing's seed and above: extended data that name a
// handle there name nothing, and must not come back naming the frame or its block.
TEST_F(ImageTest, DataThatNameAHandleAtTheSeedNameNothingWhateverTheSaveMakesThere)
{
    AddImage();
    AddRecord<OdDbRegAppTableRecord>(drawing->getRegAppTableId(), L"App");
    const auto line = AddLine();
    // No object is added after this, so the block, its square and its attribute definition need
    // handles from here on. Eight in a row are tried.
    const OdUInt64 seed = drawing->handseed();
    OdTypedValues values{{1001, L"App"}};
    for (OdUInt64 handle = seed; handle < seed + 8; ++handle) values.push_back({1005, OdDbHandle(handle)});
    line->setXData(OdResBuf::newChain(values));
    for (const int version : kWrittenVersions) {
        const auto copy = Load(Save(version));
        const OdResBufPtr read = EntitiesOf(copy->getModelSpaceId()).at(1).safeOpenObject()->xData(L"App");
        // Starts behind the 1001 item, which holds a name and no handle. If the reader dropped the
        // data there is nothing to check, and a handle set to zero passes as well, since it leads
        // to no object.
        for (const OdResBuf* item = read ? read->next().get() : nullptr; item; item = item->next().get())
            EXPECT_TRUE(copy->getOdDbObjectId(item->getHandle()).isNull()) << version;
    }
}
