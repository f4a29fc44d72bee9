// Every 8-bit string of a file is in the system's code page.
#include "support/DrawingTest.h"

#include "file/CodePageConverter.h"

#include <WinApi.h>
#include <entities/OdDbText.h>

using CodePageTest = DrawingTest;

TEST_F(CodePageTest, RecordsAndVariablesSpellANameAlike)
{
    const struct {
        unsigned page;
        const wchar_t* name;
        const char* stored;
    } cases[] = {
        {1252, L"T\u00FCr \u20AC", "T\xFCr \x80"},
        {932, L"\u3042\u30DD\u30BD", "\x82\xA0\x83\x7C\x83\x5C"}, // With the bytes of '|' and '\' in second place.
        {1251, L"\u0416", "\xC6"},
    };
    for (const auto& [page, name, stored] : cases) {
        ASSERT_TRUE(SetACP(page));
        const auto source = host.NewDrawing();
        source->setVariable("CLAYER", AddRecord<OdDbLayerTableRecord>(source->getLayerTableId(), name)->objectId());
        source->setVariable("DIMPOST", OdString(name));
        const Bytes file = Save(source);
        // The variables end a name with a zero byte and the records use the form of text(), yet
        // the bytes of the name itself agree.
        EXPECT_TRUE(FileImage::Of(file).layers.contains(Bytes().text(stored)));
        EXPECT_TRUE(FileImage::Of(file).variables.contains(Bytes(stored).u8(0)));

        const auto copy = Load(file);
        EXPECT_EQ(odDbGetDWGCODEPAGE(*copy), page);
        EXPECT_EQ(NameOf(copy->get<OdDbObjectId>("CLAYER")), name);
        EXPECT_EQ(copy->get<OdString>("DIMPOST"), name);
    }
}

TEST_F(CodePageTest, TheSecondByteOfACharacterHasNoCase)
{
    SetACP(932);
    const wchar_t* names[] = {L"\u30A2", L"\u30C2"}; // 83 41 and 83 61
    // Taken as single letters, the second bytes 41 and 61 are 'A' and 'a', and without regard to
    // case the two names would be one. Each layer is made current in turn, so a lookup that mixes
    // them up is wrong for at least one.
    for (const wchar_t* name : names) AddLayer(name);
    for (const wchar_t* name : names) {
        drawing->setVariable("CLAYER", IdNamed(drawing->getLayerTableId(), name));
        const auto copy = RoundTrip();
        EXPECT_EQ(NameOf(copy->get<OdDbObjectId>("CLAYER")), name);
    }
}

TEST_F(CodePageTest, ACharacterThatThePageLacksTravelsAsAnEscape)
{
    // The last character lies beyond 16 bits and travels as its two surrogates, D83D and DE00,
    // with one escape each; the reader has to join them again. The bar after X is stored as it is.
    const OdString text = L"a\u0416\U0001F600";
    drawing->setVariable("DIMPOST", text);
    const auto reference = OdDbXRefManExt::addNewXRefDefBlock(drawing.get(), L"x.ydf", L"X", false);
    drawing->setVariable("CLAYER", OdDbXRefManExt::addNewXRefDependentLayer(reference.get(), text)->objectId());

    const Bytes file = Save();
    EXPECT_TRUE(FileImage::Of(file).layers.contains(Bytes().text("X|a\\U+0416\\U+D83D\\U+DE00")));
    const auto copy = Load(file);
    EXPECT_EQ(copy->get<OdString>("DIMPOST"), text);
    EXPECT_EQ(NameOf(copy->get<OdDbObjectId>("CLAYER")), L"X|" + text);
}

TEST_F(CodePageTest, ATextIsCutBetweenCharacters)
{
    SetACP(932);
    // A title has room for 31 bytes. A character of the page takes 2 here (29 + 2 fits, 30 + 2
    // does not), an escape takes 7 (24 + 7 fits) and a surrogate pair 14 (17 + 14 fits). Each is
    // kept whole or dropped whole.
    const struct {
        std::size_t before;
        const wchar_t* last;
        bool fits;
    } cases[] = {
        {29, L"\u3042", true},  {30, L"\u3042", false},    {24, L"\u00E9", true},
        {25, L"\u00E9", false}, {17, L"\U0001F600", true}, {18, L"\U0001F600", false},
    };
    for (const auto& [before, last, fits] : cases) {
        const std::wstring start(before, L'x');
        // The extra character makes every title too long. Behind 18 letters and a pair that does
        // not fit, it would still have room itself, but the text ends at the first character that
        // is dropped.
        oddbPutSummaryInfo(drawing.get(), {{.title = start + last + L"\u3042"}});
        EXPECT_EQ(oddbGetSummaryInfo(RoundTrip().get())->title, OdString(fits ? start + last : start));
    }
}

TEST_F(CodePageTest, ATextAbove65535BytesIsCutAndReported)
{
    SetACP(932);
    const auto text = Add<OdDbText>();
    // 1 + 2 * 32767 is 65535 bytes and just fits. One x more makes 65536, and the cut before the
    // last character leaves 65534 bytes, which are 32768 characters. Only that second save may
    // report an error.
    const std::wstring longest = L'x' + std::wstring(32767, L'\u3042');
    for (const std::wstring& contents : {longest, L'x' + longest}) {
        text->setTextString(contents);
        const auto copy = LossyRoundTrip();
        EXPECT_TRUE(EntityAt<OdDbText>(copy->getModelSpaceId())->textString().str() == contents.substr(0, 32768));
    }
    EXPECT_THAT(host.TakeMessages(), ElementsAre(ObjectError(text->getDbHandle(), eStringTooLong)));
}

TEST_F(CodePageTest, AConverterKeepsItsPageWhenGivenOneThatIsUnknown)
{
    CVdCodePageConverter converter;
    EXPECT_STREQ(converter.ToWide("\xE9"), L"\u00E9");
    EXPECT_TRUE(converter.SetCodePage(932));
    // A refused page must leave the converter usable: the calls below still convert in 932.
    EXPECT_FALSE(converter.SetCodePage(12345));
    EXPECT_EQ(converter.CodePage(), 932);
    EXPECT_EQ(converter.CharacterSet(), 128);
    EXPECT_STREQ(converter.ToWide("\x82\xA0z"), L"\u3042z");
    EXPECT_STREQ(converter.ToMultiByte(L"\u3042z"), "\x82\xA0z");
    EXPECT_STREQ(converter.ToWide(""), L"");
    EXPECT_EQ(converter.ToWide(nullptr), nullptr);
}
