#include "Seeds.h"

#include "support/FileImage.h"

#include <DrawingBuilder.h>
#include <SampleDrawing.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>

namespace {

// A version that is only read, from the nearest one that is written. The tables whose layout differs are replaced.
FileImage InReadOnlyVersion(FileImage image, int version)
{
    image.version = version;
    if (version < 9) image.textStyles = FileImage::StandardTextStyle(version);
    if (version > 11) image.dimStyles = Bytes().zeros(40); // No styles and no layouts, with all their lists.
    return image;
}

// Into a block of its own, unless it is given one.
void AddShortFormHatch(OdDbDatabase& drawing, OdDbObjectId boundary = {})
{
    if (boundary.isNull()) boundary = AddBlock(drawing, L"*X");
    AddEntity<OdDbPolyline>(boundary)->setVertices({{{0, 0}, 0, 0, 1}, {{1, 0}}, {{0, 1}}});
    const auto insert = AddEntity<OdDbBlockReference>(drawing.getModelSpaceId());
    insert->setBlockTableRecord(boundary);
    insert->setXData(OdResBuf::newChain({{1001, L"VOMA"},
                                         {1000, L"HATCH"},
                                         {1002, L"{"},
                                         {1070, 19},
                                         {1000, L"SOLID"},
                                         {1040, 1.0},
                                         {1040, 0.0},
                                         {1005, AddEntity<OdDbCircle>(boundary)->getDbHandle()},
                                         {1011, OdGePoint3d()},
                                         {1002, L"}"}}));
}

// Layouts, groups and multiline styles of their own dictionaries are written as proxy records only when they seem to be
// of another class.
template <class Object> class Disguised : public Object {
public:
    OdRxClass* isA() const override
    {
        static OdStaticRxObject<OdRxClass> twin(Object::desc()->name(), Object::desc()->dxfName(), OdDbObject::desc(),
                                                nullptr);
        return &twin;
    }
};

// A file can ask for any class by its name, also for those that no writer puts into a proxy record.
OdArray<OdDbObjectPtr> OneObjectOfEachClass(const OdDbDatabase& drawing)
{
    const OdSmartPtr<OdDbLayout> layout = new Disguised<OdDbLayout>;
    layout->setLayoutName(L"Plan");
    layout->setBlockTableRecordId(drawing.getPaperSpaceId());
    OdArray<OdDbObjectPtr> objects{layout, new Disguised<OdDbGroup>, new Disguised<OdDbMlineStyle>};
    for (const OdRxClass* known : *odrxClassDictionary()) {
        if (!known->dxfName().isEmpty()) objects.emplace_back(known->create());
    }
    return objects;
}

void AddTopicSeeds(FuzzHost& host, Seeds& seeds)
{
    for (const SampleTopic& topic : SampleTopics()) {
        const auto drawing = host.NewDrawing();
        topic.addTo(*drawing);
        std::map<int, FileImage> images;
        for (const int version : {9, 11, 14}) {
            images[version] = FileImage::Of(host.Save(drawing, version));
            images[version].information = {};
        }
        for (const int version : {1, 2, 3, 4, 5, 6, 7, 8, 12, 13})
            images[version] = InReadOnlyVersion(images[version < 9 ? 9 : 11], version);
        for (const auto& [version, image] : images)
            seeds[topic.name + ('-' + std::to_string(version))] = image.Assemble();
        // Saved whole, the sample's hatches give the reader negative bulges and clockwise edges in that form too.
        if (topic.name == std::string_view("hatches")) {
            for (const int version : {9, 11, 14})
                seeds["hatches-whole-" + std::to_string(version)] = host.Save(drawing, version, FuzzHost::kKeepHatches);
        }
    }
}

void AddClassSeeds(FuzzHost& host, Seeds& seeds)
{
    for (std::size_t index = 0;; ++index) {
        const auto drawing = host.NewDrawing();
        const OdArray<OdDbObjectPtr> objects = OneObjectOfEachClass(*drawing);
        if (index == objects.size()) break;
        AddEntry(drawing->getNamedDictionaryId(L"Any", true), L"One", objects[index]);
        seeds["class-" + std::to_string(index)] = host.Save(drawing, 14);
    }
}

// The two forms of a hatch that the sample does not take.
void AddHatchSeed(FuzzHost& host, Seeds& seeds)
{
    const auto drawing = host.NewDrawing();
    const auto hatch = AddEntity<OdDbHatch>(drawing->getModelSpaceId());
    hatch->setPattern(OdDbHatch::kUserDefined, L"_U");
    hatch->setPatternDefinitions({{.dashes = {1, -1}}});
    hatch->setAssociative(true);
    hatch->appendLoop({.edges = {OdGeLineSeg2d(), OdGeCircArc2d(), OdGeEllipArc2d(),
                                 OdGeSplineEnt2d{1, {0, 0, 1, 1}, {{0, 0}, {1, 1}}, {}}},
                       .assocObjIds = {hatch->objectId()}});
    hatch->appendLoop({.type = OdDbHatchLoop::kPolyline, .vertices = {{0, 0}, {1, 1}}, .bulges = {1, 1}});
    AddShortFormHatch(*drawing);
    seeds["other-hatches"] = host.Save(drawing, 14, FuzzHost::kKeepHatches);
}

// Files that are legal but unusual, where a reader and a writer are most likely to lose something together.
void AddUnusualSeeds(FuzzHost& host, Seeds& seeds)
{
    const OdString longest(std::wstring(255, L'n'));
    const auto drawing = host.NewDrawing();
    const OdDbObjectId block = AddBlock(*drawing, L"Door");
    const auto line = AddEntity<OdDbLine>(block);
    line->setXData(OdResBuf::newChain({{1001, L"ACAD"},
                                       {1000, L"DSTYLE"},
                                       {1002, L"{"},
                                       {1070, 342},
                                       {1000, L"x"},
                                       {1002, L"}"},
                                       {1001, L"OTHER"},
                                       {1005, line->getDbHandle()}}));
    line->createExtensionDictionary();
    AddRecord<OdDbLayerTableRecord>(drawing->getLayerTableId(), longest);
    AddRecord<OdDbTextStyleTableRecord>(drawing->getTextStyleTableId(), L"");
    AddEntity<OdDbBlockReference>(drawing->getModelSpaceId())->setBlockTableRecord(block);
    seeds["unusual-14"] = host.Save(drawing, 14);
    FileImage withoutEntities = FileImage::Of(host.Save(drawing, 11));
    withoutEntities.entities = Counted({});
    seeds["no-entity-section-11"] = withoutEntities.Assemble().patch(84, Bytes().u32(0xFFFFFFFF));

    const auto layers = host.NewDrawing();
    for (int index = 0; index < 300; ++index)
        AddRecord<OdDbLayerTableRecord>(layers->getLayerTableId(), OdString(L"L" + std::to_wstring(index)));
    seeds["many-layers-9"] = host.Save(layers, 9);

    const auto hatches = host.NewDrawing();
    const OdDbObjectId boundary = AddBlock(*hatches, L"*X");
    AddEntity<OdDbPolyline>(boundary)->setVertices({{{0, 0}, 0, 0, 1}, {{1, 0}}, {{0, 1}}});
    for (int index = 0; index < 20; ++index) AddShortFormHatch(*hatches, boundary);
    seeds["shared-hatch-blocks-14"] = host.Save(hatches, 14);

    const auto images = host.NewDrawing();
    const auto definition =
        AddEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(images.get()), L"North");
    definition->setSourceFileName(L"north\\plan.png");
    definition->setResolutionMMPerPixel({12.7, 12.7});
    AddEntity<OdDbRasterImage>(images->getModelSpaceId())->setImageDefId(definition->objectId());
    seeds["image-under-another-key-14"] = host.Save(images, 14);
}

// Objects that one dictionary owns and others list, and standard dictionaries with more than entries.
void AddOwnerSeeds(FuzzHost& host, Seeds& seeds)
{
    const auto drawing = host.NewDrawing();
    const OdDbObjectId root = drawing->getNamedObjectsDictionaryId();
    const OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);
    const auto list = [](OdDbObjectId dictionary, const wchar_t* name, const OdDbObjectPtr& object) {
        const OdDbObjectId owner = object->ownerId();
        AddEntry(dictionary, name, object)->setOwnerId(owner);
    };
    list(root, L"Alias", AddEntry<OdDbXrecord>(things, L"Record"));
    list(root, L"Line", AddEntity<OdDbLine>(drawing->getModelSpaceId()));
    const auto style = AddEntry<OdDbMlineStyle>(things, L"Apart");
    style->setName(L"Apart");
    list(drawing->getMLStyleDictionaryId(), L"Apart", style);
    list(drawing->getNamedDictionaryId(L"ACAD_COLOR", true), L"Style",
         drawing->getMLStyleDictionaryId()
             .safeOpenObject<OdDbDictionary>()
             ->getAt(L"Standard")
             .safeOpenObject(OdDb::kForWrite));
    AddEntry<OdDbLine>(things, L"Held");
    const auto variables =
        drawing->getNamedDictionaryId(L"AcDbVariableDictionary", true).safeOpenObject(OdDb::kForWrite);
    variables->setXData(OdResBuf::newChain({{1001, L"ACAD"}, {1000, L"kept"}}));
    variables->createExtensionDictionary();
    AddEntry<OdDbXrecord>(variables->extensionDictionary(), L"Attached");
    for (const int version : {9, 11, 14})
        seeds["shared-owners-" + std::to_string(version)] = host.Save(drawing, version);
}

} // namespace

Seeds MakeSeeds(FuzzHost& host)
{
    Seeds seeds;
    AddTopicSeeds(host, seeds);
    AddClassSeeds(host, seeds);
    AddHatchSeed(host, seeds);
    AddUnusualSeeds(host, seeds);
    AddOwnerSeeds(host, seeds);
    return seeds;
}

Seeds GeneratorSeeds()
{
    constexpr int kSeeds = 32;
    constexpr std::size_t kLength = 12000;
    Seeds seeds;
    // The same bytes on every build: a linear congruential generator, which needs no library.
    std::uint32_t state = 0x2545F491;
    for (int seed = 0; seed < kSeeds; ++seed) {
        // A whole drawing first, the hatches of a host that does not decompose them in one of four, and a host of a
        // double-byte code page in another. The first half makes drawings that a save keeps without a word, the
        // others what a save reports too.
        const int choices = seed % 4 == 3   ? int{FuzzHost::kKeepHatches}
                            : seed % 4 == 1 ? int{FuzzHost::kDoubleByteCodePage}
                                            : 0;
        std::string bytes{static_cast<char>(choices), static_cast<char>(seed < kSeeds / 2 ? 1 : 3)};
        for (std::size_t index = 0; index < kLength; ++index) {
            state = state * 1664525 + 1013904223;
            bytes += static_cast<char>(state >> 24);
        }
        seeds["generated-" + std::to_string(seed)] = Bytes(bytes);
    }
    return seeds;
}
