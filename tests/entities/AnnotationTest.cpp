// What holds for all entities that carry a text.
#include "entities/AnnotationHelpers.h"

#include <WinApi.h>
#include <database/OdDbObjects.h>

namespace {

// One way to give an entity a text and to read it back. A class with several texts has one entry
// for each, so the text, the tag and the prompt of an attribute definition are tested one by one.
struct Kind {
    OdRxClass* entityClass;
    std::function<OdDbObjectId(OdDbObjectId block, const OdString& text)> add;
    std::function<OdString(OdDbObjectId)> textOf;
};

// Hides the type of the entity behind two functions, so that one loop can serve unlike classes.
// Entity must be named by the caller, while the getter and the setter are deduced; std::invoke
// calls these member pointers on the opened entity.
template <class Entity, class Getter, class Setter> Kind KindOf(Getter getter, Setter setter)
{
    return {Entity::desc(),
            [=](OdDbObjectId block, const OdString& text) {
                const auto entity = AddEntity<Entity>(block);
                std::invoke(setter, *entity, text);
                return entity->objectId();
            },
            [=](OdDbObjectId id) { return OdString(std::invoke(getter, *id.safeOpenObject<Entity>())); }};
}

template <class Dimension> Kind DimensionKind()
{
    return KindOf<Dimension>(&Dimension::dimensionText, &Dimension::setDimensionText);
}

// The order is a rule: AddEachKind adds the entities in it, and the checks pair them up again by
// their index. The list is built anew at each call, so the class descriptors are asked for while a
// test runs and not during static initialization.
std::vector<Kind> Kinds()
{
    using Definition = OdDbAttributeDefinition;
    return {KindOf<OdDbText>(&OdDbText::textString, &OdDbText::setTextString),
            KindOf<Definition>(&Definition::textString, &Definition::setTextString),
            KindOf<Definition>(&Definition::tag, &Definition::setTag),
            KindOf<Definition>(&Definition::prompt, &Definition::setPrompt),
            KindOf<OdDbMText>(&OdDbMText::contents, &OdDbMText::setContents),
            KindOf<RText>(&RText::getStringContents, &RText::setStringContents),
            KindOf<OdDbArcAlignedText>(&OdDbArcAlignedText::textString, &OdDbArcAlignedText::setTextString),
            KindOf<OdDbFcf>(&OdDbFcf::text, &OdDbFcf::setText),
            DimensionKind<OdDbRotatedDimension>(),
            DimensionKind<OdDbAlignedDimension>(),
            DimensionKind<OdDb2LineAngularDimension>(),
            DimensionKind<OdDbDiametricDimension>(),
            DimensionKind<OdDbRadialDimension>(),
            DimensionKind<OdDb3PointAngularDimension>(),
            DimensionKind<OdDbOrdinateDimension>()};
}

void AddEachKind(OdDbObjectId block, const OdString& text)
{
    for (const Kind& kind : Kinds()) kind.add(block, text);
}

// The block may hold nothing besides what one call of AddEachKind put there, or the counts differ.
void ExpectEachKind(OdDbObjectId block, const OdString& text)
{
    const OdDbObjectIdArray ids = EntitiesOf(block);
    const std::vector<Kind> kinds = Kinds();
    // Guards the indexing of kinds below. A failed ASSERT leaves just this function, so the
    // calling test goes on with its next place or version.
    ASSERT_EQ(ids.size(), kinds.size());
    for (std::size_t index = 0; index < ids.size(); ++index) {
        EXPECT_EQ(ids[index].safeOpenObject()->isA(), kinds[index].entityClass) << index;
        EXPECT_EQ(kinds[index].textOf(ids[index]), text) << index;
    }
}

// The drawing needs its block "Detail" before this is called. The order is fixed, model space
// first.
std::array<OdDbObjectId, 3> PlacesOf(const OdDbDatabase& database)
{
    return {database.getModelSpaceId(), database.getPaperSpaceId(), IdNamed(database.getBlockTableId(), L"Detail")};
}

} // namespace

using AnnotationTest = AnnotationFixture;

TEST_F(AnnotationTest, EachKindComesBackFromBothSpacesAndFromABlock)
{
    AddBlock(*drawing, L"Detail");
    // The text is the name of the place, so an entity that ends up in a wrong place is given away
    // by its text.
    for (const OdDbObjectId place : PlacesOf(*drawing)) AddEachKind(place, NameOf(place));
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        copy = RoundTrip(version);
        for (const OdDbObjectId place : PlacesOf(*copy)) ExpectEachKind(place, NameOf(place));
    }
}

TEST_F(AnnotationTest, BlocksAnnotationsAndColumnsAreFoundAgainInBothSpacesAndInABlock)
{
    AddBlock(*drawing, L"Detail");
    for (const OdDbObjectId place : PlacesOf(*drawing)) {
        // The block of the dimension comes after "Detail" in the file.
        const OdDbObjectId picture = AddBlock(*drawing, L"*D");
        AddEntity<OdDbText>(picture)->setTextString(NameOf(place));
        AddEntity<OdDbAlignedDimension>(place)->setDimBlockId(picture);
        // In each place the dimension has index 0, the leader 1 and the note 2, and the checks
        // below rely on it. The leader is added before its note, so its reference points forward.
        const auto leader = AddEntity<OdDbLeader>(place);
        const auto note = AddEntity<OdDbMText>(place);
        note->setColumnType(OdDbMText::kStaticColumns);
        note->setColumnCount(2);
        leader->attachAnnotation(note->objectId(), OdGeVector3d::kXAxis, 1, 1, false);
    }
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        copy = RoundTrip(version);
        for (const OdDbObjectId place : PlacesOf(*copy)) {
            EXPECT_EQ(EntityAt<OdDbText>(EntityAt<OdDbDimension>(place)->dimBlockId())->textString(), NameOf(place));
            const auto note = EntityAt<OdDbMText>(place, 2);
            EXPECT_EQ(EntityAt<OdDbLeader>(place, 1)->annotationObjId(), note->objectId());
            EXPECT_EQ(note->getColumnCount(), 2);
        }
    }
}

TEST_F(AnnotationTest, TextsAndStyleNamesAreInTheCodePageOfTheSystem)
{
    const struct {
        unsigned codePage;
        const wchar_t* text;
        const char* stored;
    } cases[] = {
        {1252, L"K\u00FCche 5\u20AC", "K\xFC\x63he 5\x80"},
        // A second byte that is a backslash, a character of one byte, and one that only Windows has.
        {932, L"\u3042\u8868\uFF71\u2460", "\x82\xA0\x95\x5C\xB1\x87\x40"},
    };
    for (const auto& [codePage, text, stored] : cases) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(SetACP(codePage));
        drawing = host.NewDrawing();
        AddEachKind(drawing->getModelSpaceId(), text);
        const OdDbObjectId paper = drawing->getPaperSpaceId();
        AddEntity<OdDbText>(paper)->setTextStyle(AddTextStyle(text));
        AddEntity<OdDbLeader>(paper)->setDimensionStyle(AddDimStyle(text));

        const Bytes file = Save();
        // The stored bytes are compared as well, because a save and a load that make the same
        // mistake would cancel out in the checks below.
        EXPECT_TRUE(file.contains(Bytes().text(stored).text("Standard")));
        copy = Load(file);
        ExpectEachKind(copy->getModelSpaceId(), text);
        EXPECT_EQ(EntityAt<OdDbText>(copy->getPaperSpaceId())->textStyleName(), text);
        EXPECT_EQ(NameOf(EntityAt<OdDbLeader>(copy->getPaperSpaceId(), 1)->dimensionStyle()), text);
    }
}

TEST_F(AnnotationTest, OnlyTextsAndMultilineTextsGetTheCodeOfTheDiameterSign)
{
    AddEachKind(drawing->getModelSpaceId(), L"\\u+220520 \u220530 \u03A9\\U+220");
    copy = LossyRoundTrip();
    std::size_t index = 0;
    for (const Kind& kind : Kinds()) {
        const bool converts = kind.entityClass == OdDbText::desc() || kind.entityClass == OdDbMText::desc();
        EXPECT_EQ(kind.textOf(EntitiesOf(copy->getModelSpaceId()).at(index++)),
                  converts ? L"%%c20 %%c30 \\U+03A9\\U+220" : L"\\u+220520 \\U+220530 \\U+03A9\\U+220");
    }
}

TEST_F(AnnotationTest, TheSecondByteOfACharacterBeginsNoDiameterSign)
{
    ASSERT_TRUE(SetACP(932));
    // In code page 932 the first character is the bytes 95 5C, and 5C is also the backslash. With
    // U+2205 behind it the bytes look like an escape, which a search byte by byte would turn into
    // %%c. The sign after the second one is real and must still be converted.
    Add<OdDbText>()->setTextString(L"\u8868U+2205 \u8868\u2205");
    EXPECT_EQ(First<OdDbText>(LossyRoundTrip())->textString(), L"\u8868U+2205 \u8868%%c");
}

TEST_F(AnnotationTest, ATextOfEachKindIsCutTo65535BytesAndReported)
{
    std::vector<std::string> expected;
    for (const Kind& kind : Kinds()) {
        // An x takes one byte, so this is one byte above the limit. The reports are expected in
        // the order in which the entities were added.
        const OdDbObjectId id = kind.add(drawing->getModelSpaceId(), std::wstring(65536, L'x'));
        expected.push_back(ObjectError(id.getHandle(), eStringTooLong));
    }
    copy = LossyRoundTrip();
    EXPECT_EQ(host.TakeMessages(), expected);
    ExpectEachKind(copy->getModelSpaceId(), std::wstring(65535, L'x'));
}

TEST_F(AnnotationTest, ACutLeavesNoPartOfACharacter)
{
    ASSERT_TRUE(SetACP(932));
    const auto text = Add<OdDbMText>();
    // Two bytes, an escape, and the two escapes of a surrogate pair: each just fits, and then lacks one byte.
    const std::pair<const wchar_t*, std::size_t> cases[] = {{L"\u3042", 2}, {L"\u00FC", 7}, {L"\U0001F600", 14}};
    for (const auto& [last, size] : cases) {
        SCOPED_TRACE(size);
        // For the escape of 7 bytes the start has 65528 letters, and the text fills the 65535
        // bytes exactly. The y makes it 65536: the escape then goes as a whole, and the y is the
        // last letter left.
        const std::wstring start(65535 - size, L'x');
        text->setContents(start + last);
        EXPECT_EQ(First<OdDbMText>(LossyRoundTrip())->contents().getLengthA(), 65535);
        EXPECT_THAT(host.TakeMessages(), IsEmpty());

        text->setContents(start + L'y' + last);
        EXPECT_EQ(First<OdDbMText>(LossyRoundTrip())->contents().str().substr(start.size()), L"y");
        EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(text->getDbHandle(), eStringTooLong)));
    }
}

TEST_F(AnnotationTest, TheReportOfACutNamesTheTextAndNotAnObjectOfItsExtensionDictionary)
{
    const auto text = Add<OdDbMText>();
    text->setContents(std::wstring(65536, L'x'));
    text->createExtensionDictionary();
    AddEntry<OdDbXrecord>(text->extensionDictionary(), L"Source");
    Save();
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(text->getDbHandle(), eStringTooLong)));
}

TEST_F(AnnotationTest, ARecordThatLacksItsLastByteFailsTheRead)
{
    for (const Kind& kind : Kinds()) {
        drawing = host.NewDrawing();
        const OdDbObjectId id = kind.add(drawing->getModelSpaceId(), L"Text");
        // The head of the point that is added next and takes the handle after that of the text.
        // Where it is found, the record of the text ends.
        const Bytes next = Bytes().u16(1, 0x40).u64(id.getHandle() + 1);
        Add<OdDbPoint>()->setNormal({0, 0, -1});
        const Bytes entities = FileImage::Of(Save()).entities;
        const std::size_t end = entities.str().find(next.str());
        ASSERT_NE(end, std::string::npos);

        FileImage file = FileWithStyles({entities.slice(4, end - 4)});
        file.groups = {};
        // The uncut record loads without the groups, so the failure after the cut comes from the
        // missing byte alone.
        EXPECT_TRUE(TryLoad(file));
        file.entities = file.entities.slice(0, end - 1);
        ExpectUnreadable(file);
    }
}
