/*
 * Checks block references, single or as arrays, together with their attributes: the bytes that a
 * save writes, what a load makes of sound and odd records, and which messages appear. A record has
 * a header, a mask of the fields present, the position and then those fields, so a plain reference
 * needs little more than a name. The attributes come last, with their number ahead of them. Tests
 * either build references in the drawing and send them through Save and Load, or assemble records
 * by hand and put them in a file that defines the block they name.
 */
#include "support/DrawingTest.h"

#include <database/OdDbObjects.h>
#include <entities/OdDbBlockReference.h>

namespace {

class InsertTest : public DrawingTest {
protected:
    template <class Reference = OdDbBlockReference> OdSmartPtr<Reference> Insert(OdDbObjectId into = {})
    {
        auto reference = AddEntity<Reference>(into.isNull() ? drawing->getModelSpaceId() : into);
        // Uses the block that door holds at the time of the call, so a test can point door
        // elsewhere first.
        reference->setBlockTableRecord(door);
        return reference;
    }

    // With the empty block "Door".
    FileImage FileWithDoor(std::initializer_list<Bytes> records, int version = 14)
    {
        FileImage file = FileWith(records, version);
        // Without this block in the file, a reference to "Door" would load with a null block.
        file.blocks = Counted({EmptyBlock("Door")});
        return file;
    }

    OdDbObjectId door = AddBlock(*drawing, L"Door");
};

// The attribute is handed back after it has been appended, so a test can go on setting the
// properties of the one that the reference owns.
OdSmartPtr<OdDbAttribute> AddAttribute(OdDbBlockReference& reference, const OdString& text)
{
    auto attribute = OdDbAttribute::createObject();
    attribute->setTag(L"NO");
    attribute->setTextString(text);
    reference.appendAttribute(attribute.get());
    return attribute;
}

std::vector<OdSmartPtr<OdDbAttribute>> AttributesOf(const OdDbBlockReference& reference)
{
    std::vector<OdSmartPtr<OdDbAttribute>> attributes;
    for (const OdDbObjectId id : reference.attributeIterator())
        attributes.push_back(id.safeOpenObject<OdDbAttribute>());
    return attributes;
}

// At (1, 2, 3), not aligned, and without strings.
Bytes AttributeRecord(OdUInt64 handle, double height = 1, double oblique = 0)
{
    // The zeros leave out the text, the tag and the style. The last point is the alignment point,
    // which differs from the position so that a test can tell which of the two was used.
    return Bytes().u16(0).u64(handle).f64(1, 2, 3, height).zeros(12).f64(0, 1, oblique).zeros(10).f64(7, 8, 9);
}

Bytes DoorRecord(OdUInt64 handle, std::initializer_list<Bytes> attributes)
{
    // 0x402 joins 0x002 for the block name and 0x400 for the attributes, whose number Counted puts
    // ahead of them.
    return Bytes().entity(23, handle).u32(0x402).f64(0, 0, 0).text("Door").add(Counted(attributes));
}

} // namespace

TEST_F(InsertTest, APlainReferenceIsAPointAndAName)
{
    const auto reference = Insert();
    reference->setPosition({1, 2, 3});
    // An array of one column and one row has nothing that a single reference lacks, so it is
    // written in the same way and comes back as one.
    const auto single = Insert<OdDbMInsertBlock>();
    const Bytes records = Bytes()
                              .add(Bytes().entity(23, reference->getDbHandle()).u32(2).f64(1, 2, 3).text("Door"))
                              .add(Bytes().entity(23, single->getDbHandle()).u32(2).f64(0, 0, 0).text("Door"));
    const Bytes file = Save();
    EXPECT_EQ(FirstRecords(file, records.size()), records);

    const auto copy = Load(file);
    EXPECT_EQ(EntityAt<OdDbBlockReference>(copy->getModelSpaceId())->scaleFactors(), (OdGeScale3d{1, 1, 1}));
    // isA() gives the exact class. Opening the entity as OdDbBlockReference would prove less,
    // since that also accepts an array.
    EXPECT_EQ(EntityAt<OdDbEntity>(copy->getModelSpaceId(), 1)->isA(), OdDbBlockReference::desc());
}

TEST_F(InsertTest, AnArrayWithAnAttributeHasEveryField)
{
    const auto array = Insert<OdDbMInsertBlock>();
    array->setNormal({0, 0, -1});
    array->setPosition({1, 2, 3});
    array->setScaleFactors({4, 5, 6});
    array->setRotation(OdaPI / 2);
    array->setColumns(7);
    array->setRows(8);
    array->setColumnSpacing(9);
    array->setRowSpacing(10);
    const auto attribute = AddAttribute(*array, L"D-12");
    attribute->setPosition({11, 12, 13});
    attribute->setHeight(14);
    attribute->setColorIndex(15);
    Bytes record = Bytes().u16(23, 0x40).u64(array->getDbHandle()).u8(0, 0, 1).f64(-1);
    // 0x7FF announces all eleven fields. With a normal of -Z the X axis of the reference's plane
    // is reversed, so (1, 2, 3) is written as (-1, 2, -3). The z scale is one field that holds its
    // value twice, and the angle goes out in degrees.
    record.u32(0x7FF).f64(-1, 2, -3).u16(1).text("Door").f64(4, 5, 6, 6, 90).u16(7, 8).f64(9, 10).u32(1);
    // The 0x10 in the header announces the colour, 15, after the handle. The attribute has a
    // normal of its own, so its position is written unchanged. Its strings come last: text, tag
    // and text style.
    record.u16(0x10).u64(attribute->getDbHandle()).u16(15).f64(11, 12, 13, 14).u32(1, 1).u16(0, 0).f64(0, 1, 0);
    record.u32(1).u16(0, 0, 0).f64(0, 0, 0).text("D-12").text("NO").text("Standard");

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_EQ(FirstRecords(file, record.size()), record);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbMInsertBlock>(copy->getModelSpaceId());
        EXPECT_EQ(read->blockTableRecord(), IdNamed(copy->getBlockTableId(), L"Door"));
        EXPECT_EQ(read->position(), array->position());
        EXPECT_EQ(read->normal(), array->normal());
        EXPECT_EQ(read->scaleFactors(), array->scaleFactors());
        EXPECT_EQ(read->rotation(), OdaPI / 2);
        EXPECT_EQ(std::tuple(read->columns(), read->rows(), read->columnSpacing(), read->rowSpacing()),
                  std::tuple(7, 8, 9.0, 10.0));
        EXPECT_EQ(AttributesOf(*read).at(0)->textString(), L"D-12");
    }
}

TEST_F(InsertTest, OddValuesAreTamedInEveryVersion)
{
    for (const int version : kReadVersions) {
        // 0x0F2 stands for the name, the pair of the z scale, the rotation, the columns and the
        // rows; 0x062 for the name, the rotation and the columns.
        const auto copy = Load(FileWithDoor(
            {Bytes().entity(23, 0x100).u32(0x0F2).f64(kNan, 2, kNan).text("DOOR").f64(3, 4, 450).u16(0, -5),
             Bytes().entity(23, 0x101).u32(0x062).f64(0, 0, 0).text("Door").f64(-30).u16(3)},
            version));
        // Counts of 0 and -5 are taken as 1, which leaves a single reference. The name is matched
        // without regard to case, a NaN coordinate becomes 0, the second value of the pair is the
        // z scale, and 450 degrees come back as 90.
        const auto single = EntityAt<OdDbBlockReference>(copy->getModelSpaceId());
        EXPECT_EQ(single->isA(), OdDbBlockReference::desc());
        EXPECT_EQ(single->blockTableRecord(), IdNamed(copy->getBlockTableId(), L"Door"));
        EXPECT_EQ(single->position(), (OdGePoint3d{0, 2, 0}));
        EXPECT_EQ(single->scaleFactors(), (OdGeScale3d{1, 1, 4}));
        EXPECT_DOUBLE_EQ(single->rotation(), OdaPI / 2);
        const auto row = EntityAt<OdDbMInsertBlock>(copy->getModelSpaceId(), 1);
        EXPECT_DOUBLE_EQ(row->rotation(), -OdaPI / 6);
        // The record has no field for the rows, so their number is 1; three columns are enough to
        // make it an array.
        EXPECT_EQ(std::pair(int{row->columns()}, int{row->rows()}), std::pair(3, 1));
    }
}

TEST_F(InsertTest, AHugeArrayIsSavedUnlessItWouldBeReadAsOneReference)
{
    const auto array = Insert<OdDbMInsertBlock>();
    // The file holds a count in sixteen bits, where 40000 looks the same as -25536. With a single
    // row the reader would take that for one reference, as it does with -5 above, so the save
    // refuses.
    array->setColumns(40000);
    ExpectSaveFails(eOutOfRange);

    // The second row shows the reader that this is an array, and the columns then come back as
    // 40000.
    array->setRows(2);
    const auto copy = RoundTrip();
    EXPECT_EQ(EntityAt<OdDbMInsertBlock>(copy->getModelSpaceId())->columns(), 40000);
}

TEST_F(InsertTest, ReferencesKeepTheirBlockAndAttributesWhereverTheyStand)
{
    // House stands ahead of Later in the block table, so the reference inside it names a block
    // that comes after its own.
    const OdDbObjectId earlier = AddBlock(*drawing, L"House");
    door = AddBlock(*drawing, L"Later");
    for (const OdDbObjectId block : {drawing->getModelSpaceId(), drawing->getPaperSpaceId(), earlier}) {
        const auto reference = Insert(block);
        reference->setColorIndex(1);
        AddAttribute(*reference, L"first");
        AddAttribute(*reference, L"second");
    }
    for (const int version : kWrittenVersions) {
        const auto copy = RoundTrip(version);
        for (const OdDbObjectId block :
             {copy->getModelSpaceId(), copy->getPaperSpaceId(), IdNamed(copy->getBlockTableId(), L"House")}) {
            EXPECT_EQ(EntitiesOf(block).size(), 1U);
            const auto reference = EntityAt<OdDbBlockReference>(block);
            EXPECT_EQ(reference->blockTableRecord(), IdNamed(copy->getBlockTableId(), L"Later"));
            const auto attributes = AttributesOf(*reference);
            ASSERT_EQ(attributes.size(), 2U);
            EXPECT_EQ(attributes[1]->textString(), L"second");
            EXPECT_EQ(attributes[1]->ownerId(), reference->objectId());
            // The attribute was given no colour, so the 1 of its reference must not rub off on it.
            EXPECT_EQ(attributes[1]->colorIndex(), OdCmColor::kByLayer);
        }
    }
}

TEST_F(InsertTest, AnAttributeKeepsItsOwnPropertiesAndAttachments)
{
    const auto attribute = AddAttribute(*Insert(), L"D-12");
    // None of the values set here is given to the reference, so one found after the trip must have
    // come from the attribute itself.
    attribute->setLayer(AddLayer(L"Numbers")->objectId());
    attribute->setLinetype(drawing->getLinetypeByBlockId());
    attribute->setLinetypeScale(2);
    attribute->setLineWeight(OdDb::kLnWtByBlock);
    attribute->setVisibility(OdDb::kInvisible);
    const OdTypedValues xdata{{1001, L"APP"}, {1070, 5}};
    attribute->setXData(OdResBuf::newChain(xdata));
    attribute->createExtensionDictionary();
    // This dictionary belongs to the attribute and not to the reference, so the link must survive
    // for an object nested in another one's record.
    AddEntry<OdDbDictionaryVar>(attribute->extensionDictionary(), L"Note")->setValue(L"oak");

    const auto copy = RoundTrip();
    const auto read = AttributesOf(*EntityAt<OdDbBlockReference>(copy->getModelSpaceId())).at(0);
    EXPECT_EQ(read->layerId(), IdNamed(copy->getLayerTableId(), L"Numbers"));
    EXPECT_EQ(read->linetypeId(), copy->getLinetypeByBlockId());
    EXPECT_EQ(read->linetypeScale(), 2);
    EXPECT_EQ(read->lineWeight(), OdDb::kLnWtByBlock);
    EXPECT_EQ(read->visibility(), OdDb::kInvisible);
    EXPECT_EQ(OdResBuf::valuesOf(read->xData()), xdata);
    EXPECT_EQ(Named<OdDbDictionaryVar>(read->extensionDictionary(), L"Note")->value(), L"oak");
}

TEST_F(InsertTest, AttributesGetAUsableHeightAndAnObliquingAngleOfTheirOwn)
{
    const auto copy = Load(FileWithDoor(
        {DoorRecord(0x100, {AttributeRecord(0x101, 0, 100), AttributeRecord(0x102, -1, kInfinity),
                            AttributeRecord(0x103, kNan, 270), AttributeRecord(0x104, kInfinity, -100)})}));
    const auto attributes = AttributesOf(*EntityAt<OdDbBlockReference>(copy->getModelSpaceId()));
    // An angle that is too large loses 180 degrees: 100 - 180 = -80 and 270 - 180 = 90. The -100
    // stays as it is, and an infinite angle becomes 0. A height that is zero, negative or not
    // finite becomes 0.18.
    const double degrees[] = {-80, 0, 90, -100};
    for (std::size_t index = 0; index < std::size(degrees); ++index) {
        EXPECT_EQ(attributes.at(index)->height(), 0.18);
        EXPECT_DOUBLE_EQ(attributes[index]->oblique(), degrees[index] * OdaPI / 180);
        // The text is not aligned, so the (7, 8, 9) of the record gives way to the position.
        EXPECT_EQ(attributes[index]->alignmentPoint(), (OdGePoint3d{1, 2, 3}));
    }
}

TEST_F(InsertTest, AttributesStayWithTheirReferenceWhenHandlesCollide)
{
    // The heights 1, 2 and 3 tell the attributes apart, as their handles cannot: both references
    // claim 0x100, and one attribute of each claims 0x1AB.
    const auto copy = Load(FileWithDoor({DoorRecord(0x100, {AttributeRecord(0x1AB, 1)}),
                                         DoorRecord(0x100, {AttributeRecord(0x1AB, 2), AttributeRecord(1, 3)})}));
    const auto second = EntityAt<OdDbBlockReference>(copy->getModelSpaceId(), 1);
    const auto attributes = AttributesOf(*second);
    ASSERT_EQ(attributes.size(), 2U);
    EXPECT_EQ(attributes[0]->height(), 2);
    EXPECT_EQ(AttributesOf(*EntityAt<OdDbBlockReference>(copy->getModelSpaceId())).size(), 1U);

    // Attributes are dealt with ahead of the reference that owns them, so the second 0x100 is
    // reported last. A repeated attribute handle has a message of its own; the other two get the
    // one for entities.
    EXPECT_THAT(host.TakeMessages(),
                ElementsAre("Duplicate Attribute handles. Attribute 1AB (Owner 0) is already used. Handle set to " +
                                attributes[0]->getDbHandle().ascii().toAnsi(),
                            Renumbered(0x1, attributes[1]->getDbHandle()), Renumbered(0x100, second->getDbHandle())));
}

TEST_F(InsertTest, AnAttributeWhoseHandleNoObjectMayHaveIsRenumberedAsAnyEntityIs)
{
    // The two values differ, so this is no collision between attributes, and the message is the
    // general one.
    const OdUInt64 handles[] = {0xFFFFFFFF00000000, 0xFFFFFFFFFFFFFFFE};
    const auto copy =
        Load(FileWithDoor({DoorRecord(0x100, {AttributeRecord(handles[0]), AttributeRecord(handles[1])})}));
    const auto attributes = AttributesOf(*EntityAt<OdDbBlockReference>(copy->getModelSpaceId()));
    ASSERT_EQ(attributes.size(), 2U);
    EXPECT_THAT(host.TakeMessages(), ElementsAre(Renumbered(handles[0], attributes[0]->getDbHandle()),
                                                 Renumbered(handles[1], attributes[1]->getDbHandle())));
}

TEST_F(InsertTest, WhatCannotBeWrittenIsReportedAndNotCounted)
{
    const auto blockless = Add<OdDbBlockReference>();
    const auto reference = Insert();
    const auto layerless = AddAttribute(*reference, L"lost");
    const auto layer = AddLayer(L"Gone");
    // The layer is erased only after the attribute refers to it, which leaves the attribute with a
    // layer that the save cannot name.
    layerless->setLayer(layer->objectId());
    layer->erase();
    AddAttribute(*reference, L"kept");

    const auto copy = LossyRoundTrip();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(blockless->getDbHandle(), eMissingReference),
                                                 ObjectError(layerless->getDbHandle(), eMissingReference)));
    // Index 0 is the second reference added, because the one without a block was left out. An
    // attribute left out must be missing from the number ahead of the records too, or the reader
    // would take the bytes that follow for it.
    const auto attributes = AttributesOf(*EntityAt<OdDbBlockReference>(copy->getModelSpaceId()));
    ASSERT_EQ(attributes.size(), 1U);
    EXPECT_EQ(attributes[0]->textString(), L"kept");
}

TEST_F(InsertTest, AReferenceToAnUnknownBlockHasNone)
{
    // A name that matches no block does not fail the load: the reference is kept, with a null
    // block.
    const auto copy = Load(FileWithDoor({Bytes().entity(23, 0x100).u32(2).f64(0, 0, 0).text("Window")}));
    EXPECT_TRUE(EntityAt<OdDbBlockReference>(copy->getModelSpaceId())->blockTableRecord().isNull());
}

TEST_F(InsertTest, AReferenceWithoutAUsableNameOrWithTooFewAttributesFailsTheRead)
{
    // The cases below are a mask without the bit for the name, an empty name, and a name of 256
    // characters, which is too long. Each fails without a message.
    const auto record = [](OdUInt32 mask) { return Bytes().entity(23, 0x100).u32(mask).f64(0, 0, 0); };
    for (const Bytes& nameless : {record(0), record(2).text(""), record(2).text(std::string(256, 'x'))})
        EXPECT_FALSE(TryLoad(FileWithDoor({nameless})));
    EXPECT_THAT(host.TakeMessages(), IsEmpty());

    // The number of attributes is far beyond the one record that follows.
    ExpectUnreadable(FileWithDoor({record(0x402).text("Door").u32(0xFFFFFFFF).add(AttributeRecord(0x101))}));
}

TEST_F(InsertTest, OnlyTheExactApplicationAloneMakesAnImageOfASingleReference)
{
    // The three references each miss one condition for an image: the exact spelling, a single
    // application, and a single column and row.
    Insert()->setXData(OdResBuf::newChain({{1001, L"raster_app"}, {1070, 1}}));
    Insert()->setXData(OdResBuf::newChain({{1001, L"RASTER_APP"}, {1070, 1}, {1001, L"OTHER"}, {1070, 1}}));
    const auto array = Insert<OdDbMInsertBlock>();
    array->setRows(2);
    array->setXData(OdResBuf::newChain({{1001, L"RASTER_APP"}, {1070, 1}}));

    const auto copy = LossyRoundTrip();
    // The lookup ignores case, so it also finds the data that the first reference has under
    // "raster_app".
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_TRUE(EntityAt<OdDbBlockReference>(copy->getModelSpaceId(), index)->xData(L"RASTER_APP"));
}

TEST_F(InsertTest, AReferenceThatWouldBeReadAsAnImageIsWrittenWithoutItsOnlyApplicationAndReported)
{
    const auto reference = Insert();
    reference->setScaleFactors({2, 1, 1});
    reference->setXData(OdResBuf::newChain({{1001, L"RASTER_APP"}, {1070, 1}}));
    AddAttribute(*reference, L"kept");
    // 0x407 stands for the u16, the name, the x scale and the attributes; the y and z scales of 1
    // are left out. The header announces no extended data, since the save has dropped them.
    const Bytes head = Bytes().entity(23, reference->getDbHandle()).u32(0x407).f64(0, 0, 0).u16(1).text("Door").f64(2);

    for (const int version : kWrittenVersions) {
        const Bytes file = Save(version);
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(reference->getDbHandle(), eNotApplicable)));
        EXPECT_EQ(FirstRecords(file, head.size()), head);
        const auto copy = Load(file);
        const auto read = EntityAt<OdDbBlockReference>(copy->getModelSpaceId());
        EXPECT_EQ(std::tuple(NameOf(read->blockTableRecord()), read->scaleFactors()),
                  std::tuple(OdString(L"Door"), OdGeScale3d{2, 1, 1}));
        ASSERT_EQ(AttributesOf(*read).size(), 1U);
        EXPECT_EQ(AttributesOf(*read)[0]->textString(), L"kept");
    }
    // Only the file goes without the data. The drawing keeps them, which is why each save in the
    // loop reports the reference again.
    EXPECT_TRUE(reference->xData(L"RASTER_APP"));
}
