/*
 * Checks how objects are written to a drawing file, and read back, as a record that carries a
 * class name and the data the object files about itself. Some tests build a drawing, save it and
 * compare its bytes with expected ones; others assemble a file image from bytes, load it and look
 * at the drawing that results. The messages collected by the host tell which record was dropped
 * and why. EveryValue is an object whose filing the tests control, while ProxyRecordTest collects
 * a check for each expected class and runs the collection on the copy read back in each written
 * version.
 */
#include "objects/ObjectHelpers.h"

#include <WinApi.h>
#include <database/OdDbFiler.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbProxy.h>
#include <entities/OdDbNewerEntities.h>
#include <entities/OdDbRasterImage.h>

using namespace filed;

namespace {

// Files one value of every kind, and tells whether it got the same ones back.
class EveryValue : public OdDbObject {
    // isIntact stays false until dwgInContents has run and matched every value, so an object that
    // was never read counts as damaged too.
    OD_RX_CLASS(EveryValue, OdDbObject)

    bool isIntact = false;
    // Set once the object is in its dictionary. From then on saving it throws before the first
    // value is written.
    bool refusesToFile = false;

protected:
    void dwgOutContents(OdDbDwgFiler& filer) const override
    {
        if (refusesToFile) throw OdError(eNotApplicable);
        // The numbers differ from one another and the signed integers are negative, so that
        // swapped fields, a lost sign or a value read in another width shows up.
        filer.wrBool(true);
        filer.wrInt8(-2);
        filer.wrUInt8(3);
        filer.wrInt16(-4);
        filer.wrInt32(-5);
        filer.wrInt64(-6);
        filer.wrDouble(7.5);
        filer.wrString(L"\u00E4\u4E2D");
        // An address is not read back by dwgInContents, and the bytes expected in
        // ValuesAreFiledInFixedWidths go straight from the string to the first point. If the filer
        // stored anything here, the points, vectors and scale after it would be read from a
        // shifted place.
        filer.wrAddress(desc());
        filer.wrPoint2d({8, 9});
        filer.wrVector2d({10, 11});
        filer.wrPoint3d({12, 13, 14});
        filer.wrVector3d({15, 16, 17});
        filer.wrScale3d({18, 19, 20});
    }
    void dwgInContents(OdDbDwgFiler& filer) override
    {
        // The operator && works from left to right, so the values are read in the order in which
        // they were written. It also stops at the first value that differs, which leaves the rest
        // unread and isIntact false. A value added to dwgOutContents needs its read at the same
        // position here.
        isIntact = filer.rdBool() && filer.rdInt8() == -2 && filer.rdUInt8() == 3 && filer.rdInt16() == -4 &&
                   filer.rdInt32() == -5 && filer.rdInt64() == -6 && filer.rdDouble() == 7.5 &&
                   filer.rdString() == L"\u00E4\u4E2D" && filer.rdPoint2d() == OdGePoint2d{8, 9} &&
                   filer.rdVector2d() == OdGeVector2d{10, 11} && filer.rdPoint3d() == OdGePoint3d{12, 13, 14} &&
                   filer.rdVector3d() == OdGeVector3d{15, 16, 17} && filer.rdScale3d() == OdGeScale3d{18, 19, 20};
    }
};
// The quoted name is the one under which the record is listed in the file; the data inside it
// begin with the class name EveryValue instead.
OD_RX_DEFINE(EveryValue, "EVERY_VALUE");

// The class description that stands in front of a proxy's own data. Its fixed values repeat those
// that NewProxy passes to OdProxyClass::createObject, so the two have to change together. The
// parent is AcDbEntity for a proxy entity and AcDbObject for a proxy object, where NewProxy passes
// a bool.
Bytes ClassHeader(std::string_view className, std::string_view parent)
{
    return String("WIDGET").add(String(className)).add(String("Widget maker")).u32(0x81).add(String(parent));
}

// Expect takes Owner and Value from the setter and getter, so both may be declared in a base of
// Object. std::type_identity_t keeps the third argument out of the deduction; without it a braced
// list or a string literal could not be converted to Value.
class ProxyRecordTest : public DrawingTest {
protected:
    // Adds an object with the value, and a check that each copy of the drawing has it under the same handle.
    template <class Object, class Owner, class Value>
    void Expect(void (Owner::*set)(Value), const Value& (Owner::*get)() const, std::type_identity_t<Value> value)
    {
        const auto object = Object::createObject();
        (object.get()->*set)(value);
        // An entity goes to model space, anything else into Things under its class name. That name
        // is the key, so a class that is no entity can be expected just once in a drawing.
        if constexpr (std::is_base_of_v<OdDbEntity, Object>)
            AddEntity(drawing->getModelSpaceId(), object);
        else
            AddEntry(things, Object::desc()->name(), object);
        // The check outlives this call and runs on several copies, so it holds the value and the
        // handle by copy. An object id would not do, since it belongs to the drawing it came from;
        // the handle is what the file carries over.
        checks.emplace_back([=, handle = object->getDbHandle()](OdDbDatabase& copy) {
            SCOPED_TRACE(Object::desc()->name().toAnsi());
            const auto read = copy.getOdDbObjectId(handle).template openIf<Object>();
            // openIf would also accept a derived class. Comparing isA() demands exactly the class
            // that was saved.
            ASSERT_TRUE(read && read->isA() == Object::desc());
            EXPECT_TRUE((read.get()->*get)() == value);
            const bool isEntity = read->isKindOf(OdDbEntity::desc());
            EXPECT_EQ(read->ownerId(), isEntity ? copy.getModelSpaceId() : At(copy, {L"Things"}));
            // The owner id and the entry in the dictionary are two separate links, so the entry is
            // followed as well, back to the same object.
            if (!isEntity) {
                EXPECT_EQ(At(copy, {L"Things", Object::desc()->name().c_str()}), read->objectId());
            }
        });
    }

    // Members are initialised after the base class and before SetUp, so DrawingTest must have made
    // the drawing in its constructor.
    OdDbObjectId things = drawing->getNamedDictionaryId(L"Things", true);
    std::vector<std::function<void(OdDbDatabase&)>> checks;
};

} // namespace

TEST_F(ProxyRecordTest, AnEntityWithoutARecordIsStoredAsItsFiledDataAndItsClassName)
{
    const auto light = Add<OdDbLight>();
    light->setName(L"Lamp");
    light->setPosition({1, 2, 3});
    light->setIntensity(4);
    for (const int version : kWrittenVersions) {
        // The u16(100) is what follows the record in the file. Comparing it too shows that the
        // record ends where it should, with no bytes left over.
        const Bytes record = Record(light->getDbHandle(), "LIGHT", Light(), version).u16(100);
        EXPECT_EQ(FirstRecords(Save(version), record.size()), record) << version;
    }
}

TEST_F(ProxyRecordTest, IsReadInEveryVersionAndItsExtraBlockIsSkipped)
{
    // The five numbers are the size of the data, the length of the name, two marks and a mark that
    // an extra block follows. Up to version 9 the name has nine places of 5 characters: 8 * 5 = 40
    // of filler, then the one that is used. The extra block is its length, 3, and three bytes. The
    // line behind it can be found only if the reader skips exactly that much.
    for (const int version : kReadVersions) {
        // Of the nine copies of the name the last counts, in any case.
        Bytes record = Bytes().entity(100, 0x100).u16(0, 0).u32(Light().size(), 5, 1, 1, 1).add(Light());
        record.raw(std::string(version <= 9 ? 40 : 0, 'x')).raw("liGht").u32(3).raw("abc");
        FileImage file = FileWith({record, Line(0x101)}, version);
        const auto copy = Load(file);
        EXPECT_EQ(EntityAt<OdDbLight>(copy->getModelSpaceId())->position(), (OdGePoint3d{1, 2, 3})) << version;
        EXPECT_EQ(EntityAt<OdDbLine>(copy->getModelSpaceId(), 1)->endPoint(), (OdGePoint3d{4, 5, 6}));
    }
}

TEST_F(ProxyRecordTest, ARecordWithoutDataMakesAnObjectAsNew)
{
    // The third number, 0, says that there are no data, so the name follows at once although the
    // size reads 77. A reader that skipped 77 bytes regardless would run past the name.
    FileImage file = FileWith({Bytes().entity(100, 0x100).u16(0, 0).u32(77, 5, 0, 1, 0).raw("TABLE")});
    const auto copy = Load(file);
    EXPECT_EQ(EntityAt<OdDbTable>(copy->getModelSpaceId())->numColumns(), 1U);
}

TEST_F(ProxyRecordTest, ValuesAreFiledInFixedWidths)
{
    const auto object = AddEntry<EveryValue>(things, L"Values");
    // The bytes begin with the class name and the handle of the owner. A bool and both 8-bit
    // integers take one byte each, the others 2, 4 and 8.
    Bytes data = Object("EveryValue", things.getHandle()).u8(1, -2, 3).u16(-4).u32(-5).u64(-6).f64(7.5);
    // The first character is filed as the single byte E4, the second as the seven characters
    // \U+4E2D. The 13 doubles are two pairs and three triples without anything between them: 2 + 2
    // + 3 + 3 + 3.
    data.add(String("\xE4\\U+4E2D")).f64(8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);

    const Bytes file = Save();
    EXPECT_TRUE(file.contains(Bytes().u16(100).add(Listed(object->getDbHandle(), "EVERY_VALUE", data))));
    const auto copy = Load(file);
    EXPECT_TRUE(At(*copy, {L"Things", L"Values"}).safeOpenObject<EveryValue>()->isIntact);
}

TEST_F(ProxyRecordTest, AnObjectThatCannotBeFiledIsReportedAndLeftOut)
{
    const auto object = AddEntry<EveryValue>(things, L"Bad");
    object->refusesToFile = true;
    AddEntry<OdDbXrecord>(things, L"Good");
    const auto copy = LossyRoundTrip();
    // The report comes from saving and names the object by its handle. Its dictionary loses the
    // entry along with the object, so the copy has no key that leads nowhere, and the neighbour is
    // still written.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(object->getDbHandle(), eNotApplicable)));
    EXPECT_TRUE(At(*copy, {L"Things", L"Bad"}).isNull());
    EXPECT_FALSE(At(*copy, {L"Things", L"Good"}).isNull());
}

TEST_F(ProxyRecordTest, EveryClassComesBackWithItsData)
{
    // One value of each of several kinds: text, double, 64-bit integer, point and binary data, so
    // that the group code has to select the right form on the way out and back.
    Expect<OdDbXrecord>(
        &OdDbXrecord::setValues, &OdDbXrecord::values,
        {{1, L"a"}, {40, 2.5}, {90, OdInt64{7}}, {10, OdGePoint3d{1, 2, 3}}, {310, OdBinaryData{0, 1}}});
    Expect<OdDbDictionaryVar>(&OdDbDictionaryVar::setValue, &OdDbDictionaryVar::value, L"on");
    // 70000 bytes are more than a 16-bit length can count (65535), so this fails if the length of
    // the project is ever narrowed.
    Expect<OdDbVbaProject>(&OdDbVbaProject::setProject, &OdDbVbaProject::project, OdBinaryData(70000, 9));
    Expect<OdDbWipeoutVariables>(&OdDbWipeoutVariables::setShowFrame, &OdDbWipeoutVariables::showFrame, true);
    Expect<OdDbRasterVariables>(&OdDbRasterVariables::setImageQuality, &OdDbRasterVariables::imageQuality, 3);
    Expect<OdDbSpatialFilter>(&OdDbSpatialFilter::setBoundary, &OdDbSpatialFilter::boundary, {{1, 2}, {3, 4}});
    Expect<OdDbPlotSettings>(&OdDbPlotSettings::setPlotSettingsName, &OdDbPlotSettings::getPlotSettingsName, L"A3");
    Expect<OdDbField>(&OdDbField::setFieldCode, &OdDbField::fieldCode, L"date");
    Expect<OdDbTableStyle>(&OdDbTableStyle::setTextHeight, &OdDbTableStyle::textHeight, 3.5);
    // Two null ids. They compare equal in any drawing, while ids of real objects would differ
    // between the original and its copy; the check is that both places survive.
    Expect<OdDbDimAssoc>(&OdDbDimAssoc::setGeometryIds, &OdDbDimAssoc::geometryIds, OdDbObjectIdArray(2));
    Expect<OdDbRasterImageDef>(&OdDbRasterImageDef::setSourceFileName, &OdDbRasterImageDef::sourceFileName, L"a.png");
    Expect<CAseDLPNTableRecord>(&CAseDLPNTableRecord::setLinkPathName, &CAseDLPNTableRecord::linkPathName, L"rooms");
    Expect<OdDbMaterial>(&OdDbMaterial::setOpacity, &OdDbMaterial::opacity, 0.25);
    Expect<OdDbColor>(&OdDbColor::setRgb, &OdDbColor::rgb, 0x102030);
    // The empty text in the middle shows that a cell without text keeps its place instead of
    // letting the next one move up.
    Expect<OdDbTable>(&OdDbTable::setCellTexts, &OdDbTable::cellTexts, {L"Door", L"", L"Width"});
    Expect<OdDbLight>(&OdDbLight::setIntensity, &OdDbLight::intensity, 0.5);
    Expect<OdDbMLeader>(&OdDbMLeader::setText, &OdDbMLeader::text, L"Note");
    Expect<OdDbHelix>(&OdDbHelix::setTurns, &OdDbHelix::turns, 7);
    Expect<OdDbPlaneSurface>(&OdDbPlaneSurface::setModelerData, &OdDbPlaneSurface::modelerData, {1, 2, 3});
    Expect<OdDbSubDMesh>(&OdDbSubDMesh::setFaces, &OdDbSubDMesh::faces, {3, 0, 1, 2});
    // The default is an id, which has to lead to the matching object in the copy. Expect compares
    // plain values, so this class is checked by hand below.
    const auto choices = AddEntry<OdDbDictionaryWithDefault>(things, L"Choices");
    choices->setDefaultId(AddEntry<OdDbPlaceHolder>(choices->objectId(), L"Usual")->objectId());

    // The same drawing is saved anew for each version and the same checks run on each copy, so a
    // check must not change what it looks at in a way that matters to the next.
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const auto copy = RoundTrip(version);
        for (const auto& check : checks) check(*copy);
        const auto read = At(*copy, {L"Things", L"Choices"}).safeOpenObject<OdDbDictionaryWithDefault>();
        EXPECT_EQ(read->defaultId(), Named<OdDbPlaceHolder>(read->objectId(), L"Usual")->objectId());
    }
}

TEST_F(ProxyRecordTest, AStringAbove65535BytesIsCutBetweenCharactersAndItsObjectNamed)
{
    // In code page 932 the last character takes two bytes, so the text comes to 65534 + 2 = 65536
    // bytes, one above the limit. A cut at 65535 would keep half of that character. The whole of
    // it has to go, which leaves the 65534 letters.
    ASSERT_TRUE(SetACP(932));
    const auto variable = AddEntry<OdDbDictionaryVar>(things, L"Long");
    const std::wstring start(65534, L'x');
    variable->setValue(start + L"\u3042");
    const Bytes file = Save();
    // The messages are taken before the file is loaded, so the report is known to come from
    // saving.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(variable->getDbHandle(), eStringTooLong)));
    EXPECT_EQ(At(*Load(file), {L"Things", L"Long"}).safeOpenObject<OdDbDictionaryVar>()->value(), start);
}

TEST_F(ProxyRecordTest, NamedRecordsAreReferredToByKeyAndOthersByHandle)
{
    // The reader numbers anonymous blocks anew, so the second of these comes back as the first.
    AddBlock(*drawing, L"*T").safeOpenObject(OdDb::kForWrite)->erase();
    // With the first anonymous block erased this one is number 2, which is why its key below ends
    // in *T2. The copy is then compared through the block of its line and not through the name.
    const OdDbObjectId block = AddBlock(*drawing, L"*T");
    const OdDbObjectId line = AddEntity<OdDbLine>(block)->objectId();
    const auto erased = Add<OdDbLine>();
    erased->erase();
    const auto xrecord = AddEntry<OdDbXrecord>(things, L"References");
    xrecord->setValues(References({AddLayer(L"Walls")->objectId(),
                                   drawing->getLinetypeByBlockId(),
                                   drawing->getTextStyleStandardId(),
                                   drawing->getPaperSpaceId(),
                                   block,
                                   At(*drawing, {L"ACAD_LAYOUT", L"Sheet2"}),
                                   At(*drawing, {L"ACAD_MLINESTYLE", L"Standard"}),
                                   line,
                                   erased->objectId(),
                                   AddEntry<OdDbPlotSettings>(things, L"Plot")->objectId(),
                                   {}}));

    const Bytes file = Save();
    // Keys are a table or dictionary name and the record name in capitals: the layer Walls becomes
    // LAYER:WALLS. The line has no name and goes out by its handle. The erased line, the plot
    // settings and the null id are filed as handle 0, yet keep their places in the list.
    EXPECT_TRUE(file.contains(Xrecord(
        things.getHandle(), {Key("LAYER:WALLS"), Key("LTYPE:BYBLOCK"), Key("STYLE:STANDARD"),
                             Key("BLOCK_RECORD:*PAPER_SPACE"), Key("BLOCK_RECORD:*T2"), Key("LAYOUT:SHEET2"),
                             Key("MLINESTYLE:STANDARD"), Handle(line.getHandle()), Handle(0), Handle(0), Handle(0)})));
    const auto copy = Load(file);
    const auto readLine = copy->getOdDbObjectId(line.getHandle()).safeOpenObject<OdDbLine>();
    const OdDbObjectId none;
    // References to one another have to be rebuilt as ids of the copy, so each expected id is
    // looked up there. The three zero handles come back as null.
    EXPECT_THAT(ReferencesOf(At(*copy, {L"Things", L"References"})),
                ElementsAre(IdNamed(copy->getLayerTableId(), L"Walls"), copy->getLinetypeByBlockId(),
                            copy->getTextStyleStandardId(), copy->getPaperSpaceId(), readLine->blockId(),
                            At(*copy, {L"ACAD_LAYOUT", L"Sheet2"}), At(*copy, {L"ACAD_MLINESTYLE", L"Standard"}),
                            readLine->objectId(), none, none, none));
}

TEST_F(ProxyRecordTest, AnUnknownReferenceIsNullButAnUnknownApplicationIsRegistered)
{
    // Handle 1 is in use in the new drawing, but the file has no object under it.
    FileImage file = FileWith({Record(
        0x100, "XRECORD", Xrecord(0, {Key("APPID:NEW"), Key("APPID:NEW"), Key("LAYER:NONE"), Key("0"), Handle(1)}))});
    // Both uses of APPID:NEW must lead to the one application that the first of them registers. A
    // layer that does not exist, a key without a table name and the handle without an object in
    // the file all turn into null, without failing the read.
    const auto copy = Load(file);
    const OdDbObjectId application = Named<OdDbRegAppTableRecord>(copy->getRegAppTableId(), L"NEW")->objectId();
    const OdDbObjectId none;
    EXPECT_THAT(ReferencesOf(copy->getOdDbObjectId(0x100)), ElementsAre(application, application, none, none, none));
}

TEST_F(ProxyRecordTest, AProxyBeginsWithItsOriginalClassAndKeepsItsDataAndReferences)
{
    const auto entity = AddEntity<OdDbProxyEntity>(drawing->getPaperSpaceId(), NewProxy<OdDbProxyEntity>(L"Shown"));
    entity->setData({1, 2});
    entity->setColorIndex(3);
    const auto object = AddEntry<OdDbProxyObject>(things, L"Widget", NewProxy(L"Hidden"));
    object->setData({4, 5, 6});
    object->setReferences({{OdDb::kHardPointerRef, entity->objectId()}});
    // The two proxies refer to each other, so whichever is read first names one that has not been
    // read yet. References can therefore be resolved only when both objects are there.
    entity->setReferences({{OdDb::kSoftPointerRef, object->objectId()}});
    // A second object of the same unknown class, to show that the class belongs to more than one
    // proxy after reading.
    AddEntry<OdDbProxyObject>(things, L"Another", NewProxy(L"Hidden"));

    Bytes data = ClassHeader("Hidden", "AcDbObject").add(Object("OdDbProxyObject", things.getHandle()));
    // The count 3 and its three bytes, then the count 1 with the kind and handle of the one
    // reference, then the original class name once more.
    data.u32(3).u8(4, 5, 6).u32(1).u16(1).u64(entity->getDbHandle()).add(String("Hidden"));
    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_TRUE(file.contains(Body("ACAD_PROXY_OBJECT", data, version)));
        EXPECT_TRUE(file.contains(ClassHeader("Shown", "AcDbEntity").add(String("OdDbProxyEntity"))));

        const auto copy = Load(file);
        const auto readEntity = EntityAt<OdDbProxyEntity>(copy->getPaperSpaceId());
        const auto readObject = At(*copy, {L"Things", L"Widget"}).safeOpenObject<OdDbProxyObject>();
        EXPECT_EQ(readEntity->originalClassName(), L"Shown");
        EXPECT_EQ(readEntity->data(), entity->data());
        EXPECT_EQ(readEntity->colorIndex(), 3);
        EXPECT_EQ(readEntity->getReferences().at(0).id, readObject->objectId());
        EXPECT_EQ(readObject->getReferences().at(0).id, readEntity->objectId());
        // The copy is saved again, because a proxy that was read must still know its class well
        // enough to write the same description.
        EXPECT_TRUE(Save(copy, version).contains(data.slice(0, ClassHeader("Hidden", "AcDbObject").size())));
        EXPECT_EQ(At(*copy, {L"Things", L"Another"}).safeOpenObject<OdDbProxyObject>()->originalClassName(), L"Hidden");
    }
}

TEST_F(ProxyRecordTest, TheHeaderOfAProxyEntityHoldsOverItsData)
{
    // The 5 in front of the body is the colour in the entity's header. The data carry common
    // entity values of their own after the owner, and these must not replace what the header says.
    Bytes data = ClassHeader("Shown", "AcDbEntity").add(Object("OdDbProxyEntity", 0));
    data.u8(0, 1).u16(1, -1).u64(0, 0).f64(1).u32(0, 0).add(String("Shown"));
    FileImage file = FileWith({Bytes().u16(100, 0x10).u64(0x100).u16(5).add(Body("ACAD_PROXY_ENTITY", data))});
    const auto copy = Load(file);
    EXPECT_EQ(EntityAt<OdDbProxyEntity>(copy->getModelSpaceId())->colorIndex(), 5);
}

// Only a dictionary takes an entity out of the block that its record stands in.
TEST_F(ProxyRecordTest, AnEntityWhoseDataNameNoDictionaryAsItsOwnerStaysInItsBlock)
{
    // Following 0x999 would leave the entity without an owner, and following 0x100 would make it
    // own itself. In both cases it would be missing from model space.
    for (const OdUInt64 owner : {0x999, 0x100}) { // Nothing, and the entity itself.
        Bytes data = ClassHeader("Shown", "AcDbEntity").add(Object("OdDbProxyEntity", owner));
        data.u8(0, 1).u16(1, -1).u64(0, 0).f64(1).u32(0, 0).add(String("Shown"));
        const auto copy =
            Load(FileWith({Bytes().u16(100, 0x10).u64(0x100).u16(5).add(Body("ACAD_PROXY_ENTITY", data))}));
        const OdDbObjectIdArray entities = EntitiesOf(copy->getModelSpaceId());
        ASSERT_EQ(entities.size(), 1U) << owner;
        EXPECT_EQ(entities[0].safeOpenObject<OdDbProxyEntity>()->ownerId(), copy->getModelSpaceId()) << owner;
    }
}

TEST_F(ProxyRecordTest, ARecordThatCannotBeUsedCostsOnlyItsObject)
{
    // Each case gives the name in the record, its data and the expected code. Some names belong to
    // no class; the rest of the data end too early, belong to another class, hold a string one
    // byte above 65535, or give a count of -1, which as an unsigned number is 4294967295 and has
    // to be checked against the bytes that are left.
    const struct {
        const char* name;
        Bytes data;
        OdResult code;
    } cases[] = {
        {"NO_SUCH_CLASS", Light(), eUnknownClass},
        {"AEC_WALL", Light(), eUnknownClass},
        {"", Light(), eUnknownClass},
        {"ACAD_PROXY_ENTITY", {}, eEndOfFile},
        {"ACAD_PROXY_OBJECT", String("WIDGET"), eEndOfFile},
        {"LIGHT", Light().slice(0, Light().size() - 1), eEndOfFile},
        {"LIGHT", Light().slice(0, 15), eEndOfFile},
        {"LIGHT", Variable(0, "of another class"), eImproperlyRead},
        {"LIGHT", Bytes().u32(65536).zeros(65536), eStringTooLong},
        {"XRECORD", Object("OdDbXrecord", 0).u32(-1), eEndOfFile},
        {"VBAPROJECT", Object("OdDbVbaProject", 0).u32(-1).zeros(9), eEndOfFile},
    };
    FileImage file = EmptyFile();
    for (const auto& [name, data, code] : cases) {
        SCOPED_TRACE(name);
        // The same record stands in a block and in model space, with a sound line behind it in
        // both. The line is found only if the reader continues from the size of the record and not
        // from the place where reading its data stopped.
        file.blocks = Counted({Block("B", Counted({Record(0x100, name, data), Line(0x101)}))});
        file.entities = Counted({Record(0x102, name, data), Line(0x103)});
        const auto copy = Load(file);
        // Blocks are read before the entities, which gives the order of the two messages. Exactly
        // these two are expected in each round, so none may be left over from the round before.
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0x100, code), ObjectError(0x102, code)));
        EXPECT_THAT(EntitiesOf(IdNamed(copy->getBlockTableId(), L"B")), ElementsAre(copy->getOdDbObjectId(0x101)));
        EXPECT_THAT(EntitiesOf(copy->getModelSpaceId()), ElementsAre(copy->getOdDbObjectId(0x103)));
        EXPECT_FALSE(copy->getOdDbObjectId(0x102).openObject());
    }
}

TEST_F(ProxyRecordTest, ALengthThatTheFileCannotHoldFailsTheRead)
{
    FileImage file = EmptyFile();
    for (const Bytes& fields :
         {Bytes().u32(-1, 0, 1, 1, 0), Bytes().u32(0, -1, 1, 1, 0), Bytes().u32(0x7FFFFFFF, 0, 1, 1, 0),
          Bytes().u32(0, 0x7FFFFFFF, 1, 1, 0), Bytes().u32(0, 0, 1, 1, 1, -1)}) {
        // The fields are the size of the data, the length of the name, three marks and, in the
        // last case, the length of an extra block. Unlike a bad count inside the data, these
        // lengths decide where the next record begins, so the read as a whole has to fail.
        // 0x7FFFFFFF is positive even as a signed number, so looking for negative lengths is not
        // enough.
        file.entities = Counted({Bytes().entity(100, 0x100).u16(0, 0).add(fields)});
        ExpectUnreadable(file);
    }
}

TEST_F(ProxyRecordTest, OverwritesOnlyAnObjectOfItsOwnClassThatCameFromTheFile)
{
    // The handle is taken from this drawing and used in the file, which relies on the drawing made
    // by Load giving its own layout dictionary the same handle. The comparison near the end
    // confirms it.
    const OdDbHandle standardObject = At(*drawing, {L"ACAD_LAYOUT"}).getHandle();
    FileImage file = EmptyFile();
    // Three collisions: a light on the handle of a line, a variable on that of a variable, and an
    // empty dictionary on one that the new drawing made for itself.
    file.blocks = Counted({Block(
        "B", Counted({Line(0x100), Record(0x100, "LIGHT", Light()), Record(0x101, "DICTIONARYVAR", Variable(0, "old")),
                      Record(0x101, "DICTIONARYVAR", Variable(0, "new")),
                      Record(standardObject, "DICTIONARY", Dictionary(0x100, {}))}))});
    const auto copy = Load(file);

    const OdDbObjectId block = IdNamed(copy->getBlockTableId(), L"B");
    EXPECT_EQ(EntityAt<OdDbLine>(block)->getDbHandle(), 0x100U);
    EXPECT_EQ(EntityAt<OdDbLight>(block, 1)->name(), L"Lamp");
    // Just the light is reported: it is kept under another handle, because the line has 100 and is
    // of another class. The second variable replaces the first, and the standard dictionary keeps
    // its entries, both without a message.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(HasSubstr("handle 100 had to be reset")));
    EXPECT_EQ(copy->getOdDbObjectId(0x101).safeOpenObject<OdDbDictionaryVar>()->value(), L"new");
    EXPECT_EQ(At(*copy, {L"ACAD_LAYOUT"}).getHandle(), standardObject);
    EXPECT_FALSE(At(*copy, {L"ACAD_LAYOUT", L"Model"}).isNull());
}

TEST_F(ProxyRecordTest, ARecordWithoutAHandleIsStillNamedByTheOneThatTheFileGivesIt)
{
    const auto copy = Load(FileWith({Record(0, "NO_SUCH_CLASS", Light()), Line(0x101)}));
    // There is no handle to name, so the message carries the 0 from the file and not a handle
    // given while reading.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(0, eUnknownClass)));
    EXPECT_THAT(EntitiesOf(copy->getModelSpaceId()), ElementsAre(copy->getOdDbObjectId(0x101)));
}
