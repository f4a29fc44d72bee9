/*
 * Checks how the variables of a drawing and the settings of the host are written to their section
 * of the file and read back. The text kLayout describes the section; Layout splits it into fields,
 * and Fields cuts the bytes of a real section along them. A test replaces the bytes of some fields
 * by number, and LoadFields joins them into an image and loads it. The section is made of blocks
 * that end after fields 208, 215, 302, 304 and 318, and what happens to a damaged one depends on
 * whether it is the first.
 */
#include "support/DrawingTest.h"

#include <database/OdDbMlineStyle.h>

#include <set>
#include <sstream>

namespace {

// The section, field by field: a type, then ":" and a variable that is read back, "-" and one that is only written,
// or "=" and a constant. The types: double, angle, word, signed integer, bool, long, 2D point, 3D Point, vector, the
// plan (q) of a 3D point, colour, time, handle and string; and the names of a Layer, linetYpe, Text style, Dimension
// style, Ucs, Block and Multiline style.
constexpr const char* kLayout = R"(
    d=2449861.4602 w-HOSTSET002 a:VAR003 b:VAR004 b-HOSTSET005 w:VAR006 b-HOSTSET007 w:AUNITS w:AUPREC b=0 p=0,0
    b-HOSTSET012 c:CECOLOR Y:CELTYPE d:VAR015 d:VAR016 L:CLAYER s-VAR018 w-HOSTSET019 w-VAR020 w-VAR021 w=0 b:DIMALT
    w:DIMALTD d:DIMALTF s:DIMAPOST b:VAR027 d:DIMASZ B:DIMBLK B:DIMBLK1 B:DIMBLK2 d:DIMCEN c:DIMCLRD c:DIMCLRE
    c:DIMCLRT d:DIMDLE d:DIMDLI d:DIMEXE d:DIMEXO d:DIMGAP i=-1 d:DIMLFAC b:DIMLIM w=0 w=0 l=0 s:DIMPOST d:DIMRND
    b:DIMSAH d:DIMSCALE b:DIMSE1 b:DIMSE2 b:VAR053 b:DIMSOXD D:DIMSTYLE w:DIMTAD d:DIMTFAC b:DIMTIH b:DIMTIX d:DIMTM
    s= b:DIMTOFL b:DIMTOH b:DIMTOL d:DIMTP s= T:DIMTXSTY d:DIMTSZ d:DIMTVP d:DIMTXT w:DIMZIN w-HOSTSET072 w=0
    s-VAR074 s-VAR075 w-VAR076 w=1 d-VAR078 P:EXTMIN P:EXTMAX w=0 d:VAR082 b:VAR083 d-VAR084 b-VAR085 p-VAR086
    w-VAR087 a:VAR088 w:VAR089 s:VAR090 l=0 d:VAR092 d:VAR093 d=45.0 P:INSBASE s:VAR096 d-VAR097 w=0 P-VAR099
    b:VAR100 p:LIMMAX p:LIMMIN s:VAR103 d:VAR104 w:LUNITS w:LUPREC w=16 s:VAR108 b:VAR109 b:VAR110 w-HOSTSET111 s=
    w:VAR113 d:VAR114 d:VAR115 P:PEXTMAX P:PEXTMIN b:VAR118 p:PLIMMAX p:PLIMMIN b:VAR121 d:VAR122 s-VAR123 P=0,0,0
    P=1,0,0 P=0,1,0 b:VAR127 U-VAR128 P-VAR129 P-VAR130 P-VAR131 b:VAR132 b:VAR133 s-HOSTSET134 s-HOSTSET135
    w:VAR136 w:VAR137 d:VAR138 b:VAR139 d-VAR140 p-VAR141 w-VAR142 w-VAR143 w-VAR144 p-VAR145 b:VAR146 w:VAR147
    w:VAR148 w:VAR149 w:VAR150 w:VAR151 w:VAR152 w:VAR153 s= P-VAR155 t-TDUCREATE t:TDINDWG t-TDUUPDATE t:TDUSRTIMER
    d:TEXTSIZE T:TEXTSTYLE d:VAR162 b:VAR163 d:VAR164 w-HOSTSET165 l=0 w-VAR167 w-VAR168 U:UCSNAME P:UCSORG
    v:UCSXDIR v:UCSYDIR w:VAR173 w:VAR174 w:VAR175 w:VAR176 w:VAR177 w:VAR178 d:VAR179 d:VAR180 d:VAR181 d:VAR182
    d:VAR183 s:VAR184 s:VAR185 s:VAR186 s:VAR187 s:VAR188 b:VAR189 q-VAR190 P-VAR191 w-VAR192 d-VAR193 d-VAR194
    b:VAR195 w-VAR196 b:VAR197 w-HOSTSET198 U= b-HOSTSET200 w:DIMLUNIT s= s= d-VAR204 d=1.0 P=0,0,0 P=0,0,0 h=
    d=2450501.5281 w=1 w=1 l=0 w=0 w=0 w=0
    d=2451465.5378 d:VAR217 d:VAR218 w-HOSTSET219 w=0 d:VAR221 w:VAR222 M:CMLSTYLE w=0 w=0 w-HOSTSET226 w:DIMADEC
    w:DIMALTTD w:DIMALTTZ w:DIMALTU w:DIMALTZ w:DIMAUNIT w:DIMDEC i:DIMFIT w:DIMJUST b:DIMSD1 b:DIMSD2 w:DIMTDEC
    w:DIMTOLJ w:DIMTZIN i:DIMUNIT b:DIMUPT b:VAR243 d:VAR244 w=0 w:VAR246 d-VAR247 i:MEASUREMENT b:VAR249
    w-HOSTSET250 P:PINSBASE b:VAR252 w:VAR253 w:VAR254 w=0 d-VAR194 w:VAR257 w=5 P=0,0,0 w:VAR260 w=5 i:VAR262
    i:VAR263 w:DIMATFIT w:DIMAZIN w:DIMDSEP w:DIMFRAC i:DIMLWD i:DIMLWE w:DIMTMOVE i:VAR271 i:VAR272 i:VAR273
    b:VAR274 b-PSTYLEMODE w:VAR276 w:VAR277 b:VAR278 b:VAR279 d:DIMALTRND d:VAR281 t:TDUCREATE t:TDUUPDATE
    B:DIMLDRBLK s:VAR285 s:VAR286 U:VAR287 U:VAR288 s:VAR289 s:VAR290 P:VAR291 P:VAR292 P:VAR293 P:VAR294 P:VAR295
    P:VAR296 P:VAR297 P:VAR298 P:VAR299 P:VAR300 P:VAR301 P:VAR302
    d=2453928.3456 w-VAR304
    d=2456892.5896 w:VAR306 w:VAR307 w:VAR308 w:VAR309 b:VAR310 w:VAR311 w:VAR312 w:VAR313 w:VAR314 w:VAR315
    b:VAR316 i:VAR317 l=0
)";

// One word of kLayout, taken apart by position: the sixth word, "w:VAR006", becomes number 6, type
// w, use ":" and name VAR006. For the use "=" the name holds the constant, which may be empty.
struct Field {
    int number;
    char type, use;
    std::string name;
};

std::vector<Field> Layout()
{
    // Numbers start at 1, so field n is at index n - 1. Words are split at any white space, so
    // line breaks in kLayout carry no meaning, but adding or removing a word renumbers the fields
    // after it, and the tests address fields by number.
    std::vector<Field> fields;
    std::istringstream words(kLayout);
    for (std::string word; words >> word;)
        fields.push_back({static_cast<int>(fields.size()) + 1, word[0], word[1], word.substr(2)});
    return fields;
}

// 0 for a text.
std::size_t SizeOf(char type)
{
    // The case of a letter matters: p is a point of two doubles and P one of three, b is a bool
    // and B the name of a block. A q counts as two doubles because its third coordinate is not
    // stored. Letters that are missing here, such as those of the names, fall through to 0.
    const std::pair<std::string_view, std::size_t> sizes[] = {
        {"wibc", 2}, {"l", 4}, {"dath", 8}, {"pq", 16}, {"Pv", 24}};
    for (const auto& [types, size] : sizes) {
        if (types.find(type) != std::string_view::npos) return size;
    }
    return 0;
}

Bytes Terminated(std::string_view text)
{
    return Bytes(text).u8(0);
}

// The bytes of each field, by its number.
struct Fields : std::map<int, Bytes> {
    // Cuts the section from front to back, so a wrong size in one field shifts the fields after
    // it.
    explicit Fields(const Bytes& section)
    {
        std::size_t at = 0;
        for (const Field& field : Layout()) {
            // A text runs up to and including its zero. With "Mine" at offset 100 the zero is
            // found at 104, and 104 + 1 - 100 gives 5 bytes.
            const std::size_t size = SizeOf(field.type) ? SizeOf(field.type) : section.str().find('\0', at) + 1 - at;
            (*this)[field.number] = section.slice(std::exchange(at, at + size), size);
        }
        // The layout has to use up the section exactly; bytes left over mean that it and the
        // writer disagree.
        EXPECT_EQ(at, section.size());
    }

    // Joins the fields from 1 to last, so a test can end the section at a field and append bytes
    // of its own. A replaced field may have another length, as the later ones simply follow it.
    Bytes UpTo(int last) const
    {
        Bytes section;
        for (int number = 1; number <= last; ++number) section.add(at(number));
        return section;
    }
};

Bytes BytesOfConstant(const Field& field)
{
    // The constants of text and name fields in kLayout are empty, so the closing zero is all they
    // store.
    if (SizeOf(field.type) == 0) return Terminated("");
    Bytes bytes;
    // A point is given as numbers between commas: "1,0,0" yields three doubles, 24 bytes. A plain
    // number is the case of a single part.
    for (const QString& number : QString::fromStdString(field.name).split(',')) {
        if (SizeOf(field.type) == 2) bytes.u16(number.toInt());
        if (SizeOf(field.type) == 4) bytes.u32(number.toInt());
        if (SizeOf(field.type) >= 8) bytes.f64(number.toDouble());
    }
    return bytes;
}

std::string NameOrNothing(OdDbObjectId id)
{
    if (id.isNull()) return {};
    // A multiline style is asked for the name it carries itself, which can differ from its key in
    // the dictionary.
    if (const auto style = id.openIf<OdDbMlineStyle>()) return style->name().toAnsi();
    return NameOf(id).toAnsi();
}

// So that the variables of two drawings can be compared.
OdDbVariable WithName(const OdDbVariable& value)
{
    // An id belongs to one drawing, so the ids of equal records in two drawings differ. Values
    // other than ids pass unchanged.
    const auto* id = std::get_if<OdDbObjectId>(&value);
    return id ? OdString(NameOrNothing(*id)) : value;
}

// Adds a record of the kind that the type letter stands for and returns its id. Any letter without
// a case, M among them, gives a multiline style.
OdDbObjectId NewRecord(OdDbDatabase& drawing, char type, const OdString& name)
{
    switch (type) {
    case 'L': return AddRecord<OdDbLayerTableRecord>(drawing.getLayerTableId(), name)->objectId();
    case 'Y': return AddRecord<OdDbLinetypeTableRecord>(drawing.getLinetypeTableId(), name)->objectId();
    case 'T': return AddRecord<OdDbTextStyleTableRecord>(drawing.getTextStyleTableId(), name)->objectId();
    case 'D': return AddRecord<OdDbDimStyleTableRecord>(drawing.getDimStyleTableId(), name)->objectId();
    case 'U': return AddRecord<OdDbUCSTableRecord>(drawing.getUCSTableId(), name)->objectId();
    case 'B': return AddBlock(drawing, name);
    default:
        const auto style = AddEntry<OdDbMlineStyle>(drawing.getMLStyleDictionaryId(), name);
        // The key alone is not enough, since NameOrNothing reads the name set here.
        style->setName(name);
        style->addElement(0, OdCmColor(), drawing.getLinetypeByLayerId());
        return style->objectId();
    }
}

// A value to set in the drawing or the host, and the bytes that the file must then hold for it.
struct Sample {
    OdDbVariable value;
    Bytes bytes;
};

// A value that no other field has. A bool takes one bit of the field's number.
Sample SampleOf(const Field& field, OdDbDatabase& drawing, int bit)
{
    const int n = field.number;
    // Eighths, quarters and halves are exact in binary, so the values can be compared without a
    // tolerance. Field 50 gets 50.125, 50.25 and 50.5.
    const double x = n + 0.125, y = n + 0.25, z = n + 0.5;
    // One pass can give a bool only one of two values, but over nine passes the bits spell the
    // number, as 318 is below 512. Field 5, binary 101, is true in passes 0 and 2 and false in the
    // others, so two bools that are swapped show up in some pass.
    const bool flag = (n >> bit & 1) != 0;
    const std::string text = "N" + std::to_string(n);
    OdDbDate date;
    date.setJulianFraction(2450000 + z);
    // The setting is a number, of which the file keeps only whether it is zero: 7 is stored as 1.
    if (field.name == "HOSTSET200") return {flag ? 7 : 0, Bytes().u16(flag)};
    switch (field.type) {
    case 'd': return {x, Bytes().f64(x)};
    // The drawing has angles in radians and the file in degrees, so half of pi is stored as 90 and
    // minus pi as -180.
    case 'a': return n == 3 ? Sample{OdaPI / 2, Bytes().f64(90)} : Sample{-OdaPI, Bytes().f64(-180)};
    // Above 32767, so that a word read as signed would show: 40006 would come back as -25530.
    case 'w': return {40000 + n, Bytes().u16(40000 + n)};
    // Negative for fields beyond 200, which tests the sign: field 317 gets -117.
    case 'i': return {200 - n, Bytes().u16(200 - n)};
    case 'b': return {flag, Bytes().u16(flag)};
    case 'p': return {OdGePoint2d{x, y}, Bytes().f64(x, y)};
    // The drawing gets all three coordinates, the file only the first two.
    case 'q': return {OdGePoint3d{x, y, z}, Bytes().f64(x, y)};
    case 'P': return {OdGePoint3d{x, y, z}, Bytes().f64(x, y, z)};
    case 'v': return {OdGeVector3d{x, y, z}, Bytes().f64(x, y, z)};
    case 'c': return {OdCmColor(static_cast<OdUInt16>(n)), Bytes().u16(n)};
    case 't': return {date, Bytes().f64(2450000 + z)};
    case 's': return {OdString(text), Terminated(text)};
    // The variable holds the id of a new record, while the file holds that record's name.
    default: return {NewRecord(drawing, field.type, OdString(text)), Terminated(text)};
    }
}

// Keeps one file image and the fields of its variables. A test changes the fields and calls
// LoadFields, or hands a section that is cut or extended to TryLoadWith. Both overwrite
// image.variables, so a change made there directly would be lost.
class VariablesTest : public DrawingTest {
protected:
    OdSmartPtr<CVdDatabase> TryLoadWith(const Bytes& section)
    {
        image.variables = section;
        return TryLoad(image);
    }
    OdSmartPtr<CVdDatabase> LoadFields()
    {
        image.variables = fields.UpTo(318);
        return Load(image);
    }

    FileImage image = EmptyFile();
    // Has to stay below image, since members are initialised in the order of their declaration and
    // this one reads image.
    Fields fields{image.variables};
};

} // namespace

TEST_F(VariablesTest, EachOfThe318FieldsCarriesItsOwnValue)
{
    const std::vector<Field> layout = Layout();
    const auto isSetting = [](const std::string& name) { return name.starts_with("HOSTSET"); };
    // Shows what a variable holds when the reader leaves it alone, which is expected of those that
    // are only written.
    const auto blank = host.NewDrawing();
    for (int bit = 0; bit < 9; ++bit) {
        const auto source = host.NewDrawing();
        std::map<std::string, Sample> samples;
        std::set<std::string> restored;
        for (const Field& field : layout) {
            // Samples go by name, so a variable with two fields gets one value, made for the
            // first: TDUCREATE has fields 156 and 282, and both must store the bytes of the sample
            // for 156.
            if (field.use != '=' && !samples.contains(field.name)) samples[field.name] = SampleOf(field, *source, bit);
            // One field that is read back is enough. TDUCREATE is only written at 156 but read at
            // 282, so the copy must have it.
            if (field.use == ':') restored.insert(field.name);
        }
        // First, because it overwrites the dimension variables.
        source->setVariable("DIMSTYLE", samples["DIMSTYLE"].value);
        for (const auto& [name, sample] : samples) {
            // These fields come from the host and not from the drawing, so they are checked in the
            // bytes only and not in the copy.
            if (isSetting(name)) host.settings.set(name, sample.value);
            if (!isSetting(name) && name != "DIMSTYLE") source->setVariable(name, sample.value);
        }

        // The nine passes go through the first three written versions, three times each.
        const Bytes file = Save(source, kWrittenVersions[bit % 3]);
        const Fields written(FileImage::Of(file).variables);
        const auto copy = Load(file);
        for (const Field& field : layout) {
            SCOPED_TRACE(std::to_string(field.number) + ' ' + field.name);
            // The layout gives no value for the handle, field 208, so its bytes are not compared.
            if (field.type == 'h') continue;
            ASSERT_EQ(written.at(field.number), field.use == '=' ? BytesOfConstant(field) : samples[field.name].bytes);
            if (field.use == '=' || isSetting(field.name)) continue;
            const auto& expected = restored.contains(field.name) ? source : blank;
            // For a variable that is only written, the copy must match the blank drawing: the
            // value in the file has to be ignored.
            ASSERT_EQ(WithName(copy->getVariable(field.name)), WithName(expected->getVariable(field.name)));
        }
    }
}

TEST_F(VariablesTest, TheSectionIsReadToItsEndWithAndWithoutMarkers)
{
    // Next to the last field, so the value comes out right only if the fields before it were
    // stepped over with their proper sizes.
    fields[317] = Bytes().u16(-5);
    for (const int version : {1, 5, 6, 8, 12, 13}) {
        // Only the file around the section changes with the version; LoadFields puts the same
        // fields into each image.
        image = EmptyFile(version);
        EXPECT_EQ(LoadFields()->get<OdInt32>("VAR317"), -5) << version;
    }
}

TEST_F(VariablesTest, StoredValuesAreCleanedBeforeTheyAreSet)
{
    fields[50] = fields[157] = Bytes().f64(kNan);
    // Each coordinate is cleaned by itself: the infinite ones become 0 and the 2 between them
    // stays.
    fields[95] = Bytes().f64(kInfinity, 2, -kInfinity);
    // The low byte is zero, so a reader that looked at one byte only would take these for false.
    fields[62] = fields[252] = Bytes().u16(0x100);
    fields[160] = Bytes().f64(-1); // The drawing refuses it, and the pass goes on.
    // Comes after the refused field 160 and so shows that the later fields are still set.
    fields[162] = Bytes().f64(7);
    fields[201] = fields[275] = Bytes().u16(0);

    const auto copy = LoadFields();
    EXPECT_EQ(copy->get<double>("DIMSCALE"), 0);
    EXPECT_EQ(copy->get<OdDbDate>("TDINDWG").julianFraction(), 0);
    EXPECT_EQ(copy->get<OdGePoint3d>("INSBASE"), (OdGePoint3d{0, 2, 0}));
    EXPECT_TRUE(copy->get<bool>("DIMTOFL"));
    EXPECT_TRUE(copy->get<bool>("VAR252"));
    // The refused -1 leaves the size as it was in the new drawing.
    EXPECT_EQ(copy->get<double>("TEXTSIZE"), 0.2);
    EXPECT_EQ(copy->get<double>("VAR162"), 7);
    // The stored 0 is not taken over: 2 is set in its place.
    EXPECT_EQ(copy->get<OdInt32>("DIMLUNIT"), 2);
    EXPECT_TRUE(copy->get<bool>("PSTYLEMODE"));
}

TEST_F(VariablesTest, ANameFindsItsRecordInAnyCaseOrElseTheDefault)
{
    // What an unknown or empty name leads to depends on the kind: layer 0, linetype ByLayer, the
    // Standard text, dimension or multiline style, and no record at all for a UCS or a block.
    const struct {
        int field;
        const char *stored, *found;
    } cases[] = {
        {17, "mine", "Mine"},
        {17, "", "0"},
        {17, "Other", "0"},
        {14, "MINE", "Mine"},
        {14, "byblock", "ByBlock"},
        {14, "", "ByLayer"},
        {14, "Other", "ByLayer"},
        {161, "", "Standard"},
        {67, "Other", "Standard"},
        {55, "", "Standard"},
        {55, "Other", "Standard"},
        {55, "*unnamed", "Standard"},
        {169, "", ""},
        {169, "Other", ""},
        {29, "", ""},
        {284, "Other", ""},
        {223, "mine", "Mine"},
        {223, "", "Standard"},
        {223, "Other", "Standard"},
    };
    for (const char type : std::string("LYTDUBM")) NewRecord(*drawing, type, L"Mine");
    // With this record in the drawing, the case of "*unnamed" shows that the name leads to
    // Standard even though a style bears it.
    NewRecord(*drawing, 'D', L"*UNNAMED");
    image = FileImage::Of(Save());
    for (const auto& [field, stored, found] : cases) {
        // Starts again from the saved section, so that a case does not see the name stored by the
        // one before.
        fields = Fields(image.variables);
        fields[field] = Terminated(stored);
        const auto copy = LoadFields();
        EXPECT_EQ(NameOrNothing(copy->get<OdDbObjectId>(Layout()[field - 1].name)), found) << field << ' ' << stored;
    }
}

TEST_F(VariablesTest, ATextStyleWithoutANameIsNamedAsInItsSectionByTheVariablesAndTheDimensionStyles)
{
    // Numbered in the order of the table, not in that of the fields.
    const OdDbObjectId first = NewRecord(*drawing, 'T', L"");
    NewRecord(*drawing, 'T', L"Named");
    // Only styles without a name are counted, so this one is number 1 although a named style
    // stands between the two.
    const OdDbObjectId second = NewRecord(*drawing, 'T', L"");
    // The earlier field, 67, gets the later style. Numbering by first use in the section would
    // swap SHAPE0 and SHAPE1.
    drawing->setVariable("DIMTXSTY", second);
    drawing->setVariable("TEXTSTYLE", first);
    AddRecord<OdDbDimStyleTableRecord>(drawing->getDimStyleTableId(), L"Plan")->setVariable("DIMTXSTY", first);
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const Bytes file = Save(version);
        const Fields written(FileImage::Of(file).variables);
        EXPECT_EQ(written.at(67), Terminated("SHAPE1"));
        EXPECT_EQ(written.at(161), Terminated("SHAPE0"));
        const auto copy = Load(file);
        EXPECT_EQ(NameOrNothing(copy->get<OdDbObjectId>("DIMTXSTY")), "SHAPE1");
        EXPECT_EQ(NameOrNothing(copy->get<OdDbObjectId>("TEXTSTYLE")), "SHAPE0");
        EXPECT_EQ(NameOrNothing(Named<OdDbDimStyleTableRecord>(copy->getDimStyleTableId(), L"Plan")->dimtxsty()),
                  "SHAPE0");
    }
}

TEST_F(VariablesTest, AnErasedRecordIsNamedByNothing)
{
    // The fields that hold a name and are read back, whatever the kind of record.
    std::vector<Field> named;
    std::ranges::copy_if(Layout(), std::back_inserter(named), [](const Field& field) {
        return field.use == ':' && std::string_view("LYTDUBM").find(field.type) != std::string_view::npos;
    });
    // The dimension style first, since it overwrites the dimension variables.
    std::ranges::stable_partition(named, [](const Field& field) { return field.type == 'D'; });
    for (const Field& field : named) {
        const OdDbObjectId erased = NewRecord(*drawing, field.type, OdString("Gone" + std::to_string(field.number)));
        drawing->setVariable(field.name, erased);
        // Erased only after the variable points to it, so the drawing is saved with an id whose
        // record is gone. Field 55 must then store an empty name and not "Gone55".
        erased.safeOpenObject(OdDb::kForWrite)->erase();
    }
    for (const int version : kWrittenVersions) {
        SCOPED_TRACE(version);
        const Fields written(FileImage::Of(Save(version)).variables);
        for (const Field& field : named) EXPECT_EQ(written.at(field.number), Terminated("")) << field.name;
    }
}

TEST_F(VariablesTest, TheStandardMultilineStyleIsMadeWhenTheDrawingLacksIt)
{
    // Takes the Standard style out of the new drawing during the load. It needs createDatabase to
    // run before Start, since made is null until then.
    struct Host : RecordingHost {
        OdDbDatabasePtr createDatabase(bool contents, OdDb::MeasurementValue measurement) override
        {
            return made = RecordingHost::createDatabase(contents, measurement);
        }
        void Start(const CVdString& /*text*/) override
        {
            IdNamed(made->getMLStyleDictionaryId(), L"Standard").safeOpenObject(OdDb::kForWrite)->erase();
        }
        OdDbDatabasePtr made;
    } withoutStyle;

    const auto copy = LoadFields();
    const auto style = Named<OdDbMlineStyle>(copy->getMLStyleDictionaryId(), L"Standard");
    EXPECT_EQ(copy->get<OdDbObjectId>("CMLSTYLE"), style->objectId());
    EXPECT_EQ(style->name(), L"Standard");
    // The style made by the reader has two lines, half a unit to either side, with the linetype
    // ByLayer.
    EXPECT_THAT(style->elements(), ElementsAre(OdDbMlineElement{0.5, OdCmColor(), copy->getLinetypeByLayerId()},
                                               OdDbMlineElement{-0.5, OdCmColor(), copy->getLinetypeByLayerId()}));
}

TEST_F(VariablesTest, AnUnknownMultilineStyleNameTakesTheStandardStyleThatTheDrawingHas)
{
    OdDbObjectId standard;
    // Runs for each drawing that a load creates, so standard is the id in the latest one and must
    // be compared before the next load. Mine sorts before Standard, which would expose a reader
    // that takes the first style it finds.
    host.prepareNewDrawing = [&](OdDbDatabase& made) {
        standard = IdNamed(made.getMLStyleDictionaryId(), L"Standard");
        NewRecord(made, 'M', L"Mine");
    };
    for (const char* name : {"", "Other"}) {
        fields[223] = Terminated(name);
        const auto copy = LoadFields();
        EXPECT_EQ(copy->get<OdDbObjectId>("CMLSTYLE"), standard) << name;
        EXPECT_EQ(IdNamed(copy->getMLStyleDictionaryId(), L"Standard"), standard) << name;
        // Two names and no more: the reader used the style that was there and did not add another.
        EXPECT_THAT(NamesIn(copy->getMLStyleDictionaryId()), ElementsAre(L"Mine", L"Standard")) << name;
    }
}

TEST_F(VariablesTest, PlotStylesAreOnWhateverTheFileOrTheNewDrawingHolds)
{
    // Off in the new drawing as well as in the file, so the expected true can only come from the
    // reader setting it.
    host.prepareNewDrawing = [](OdDbDatabase& made) { odDbSetPSTYLEMODE(made, false); };
    fields[275] = Bytes().u16(0);
    EXPECT_TRUE(LoadFields()->get<bool>("PSTYLEMODE"));
}

TEST_F(VariablesTest, TheSectionMayEndAfterAnyBlock)
{
    // Field 50 lies in the first block, 217 in the one that starts at 216, and 306 in the one that
    // starts at 305. Each thus tells whether its block was read.
    fields[50] = fields[217] = Bytes().f64(3);
    fields[306] = Bytes().u16(3);
    for (const int last : {208, 215, 302, 304, 318}) {
        // What follows the last block may be nothing, fewer than the eight bytes of a stamp, or
        // the marker of another section.
        for (const char* rest : {"", "7 bytes", "#zv_vport and more"}) {
            // Directly after field 208 a marker is not accepted as the end; the next test expects
            // a failure there.
            if (last == 208 && rest[0] == '#') continue;
            SCOPED_TRACE(std::to_string(last) + rest);
            const auto copy = TryLoadWith(fields.UpTo(last).raw(rest));
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->get<double>("DIMSCALE"), 3);
            // Without its block the variable stays 0. After field 215 that is the case, after
            // field 302 it is 3.
            EXPECT_EQ(copy->get<double>("VAR217"), last > 217 ? 3 : 0);
            EXPECT_EQ(copy->get<OdInt32>("VAR306"), last > 306 ? 3 : 0);
        }
    }
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(VariablesTest, AWrongStampOrACutInALaterBlockFailsWithAMessageBox)
{
    // The cases are a marker right after field 208, a stamp that is not a number, a marker short
    // of its last letter, the stamp of field 303 where that of 305 belongs, a name without its
    // closing zero, and half of the word in field 317.
    for (const Bytes& section :
         {fields.UpTo(208).raw("#ZV_VporT"), fields.UpTo(215).f64(kNan), fields.UpTo(302).raw("#ZV_Vpor"),
          fields.UpTo(304).f64(2453928.3456), fields.UpTo(222).raw("Stand"), fields.UpTo(316).u8(0)}) {
        EXPECT_FALSE(TryLoadWith(section));
        // Takes the boxes out of the host, so that each section has to produce exactly one of its
        // own.
        EXPECT_THAT(std::exchange(host.boxes, {}),
                    ElementsAre(testing::FieldsAre("Error reading Varia-Section", "", 0x1030)));
    }
}

TEST_F(VariablesTest, WithoutAWholeFirstBlockTheFileCannotBeRead)
{
    const Bytes good = image.Assemble();
    std::vector<Bytes> files;
    // An empty section, a first stamp that is off by 0.0002, a layer name without its closing
    // zero, and a handle of seven bytes instead of eight.
    for (const Bytes& section : {Bytes(), fields.UpTo(318).patch(0, Bytes().f64(2449861.46)),
                                 fields.UpTo(16).raw("Layer"), fields.UpTo(207).zeros(7)}) {
        image.variables = section;
        files.push_back(image.Assemble());
    }
    // The four-byte values at 40 and 44 are replaced one at a time, by zero and by values around
    // the limits of signed and unsigned numbers. Each file starts from a copy of the good one, so
    // it has a single fault.
    for (const int slot : {40, 44}) {
        for (const OdUInt32 offset : {0U, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU})
            files.push_back(Bytes(good).patch(slot, Bytes().u32(offset)));
    }
    for (const Bytes& file : files) ExpectUnreadable(file);
    // Unlike a fault in a later block, one in the first is reported without a message box.
    EXPECT_THAT(host.boxes, IsEmpty());
}

TEST_F(VariablesTest, Field190IsZeroWhenTheDrawingCannotGiveIt)
{
    struct Database : CVdDatabase {
        using CVdDatabase::CVdDatabase;
        OdDbVariable getVariable(std::string_view name) const override
        {
            // The writer has to catch this error and store two zeros, so that the fields after 190
            // keep their places.
            if (name == "VAR190") throw OdError(eNotApplicable);
            return CVdDatabase::getVariable(name);
        }
    };
    const OdDbDatabasePtr database = new Database(&host);
    database->initialize(OdDb::kEnglish, true);
    EXPECT_EQ(Fields(FileImage::Of(Save(database)).variables).at(190), Bytes().f64(0, 0));
}
