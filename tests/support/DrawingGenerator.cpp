/*
 * Turns a string of bytes into a drawing, by reading numbers from the bytes and letting them
 * decide what is made and with which values. GenerateDrawing runs one Generator, whose Run puts
 * the drawing's standard objects into pools and then calls one family after another until the
 * bytes run out or a limit is met. A family makes an object, pools its id and sets its properties
 * with draws chosen by type; later families pick their references from the pools, so what a step
 * can name depends on the steps before it. A mask of withheld choices narrows the draws, and a
 * withheld choice often spends no bytes, so one input can give quite different drawings under two
 * masks. The bytes are read in sequence: moving, adding or removing a draw changes what the bytes
 * after it mean.
 */
#include "support/DrawingGenerator.h"

#include <DrawingBuilder.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbObjects.h>
#include <database/OdDbProxy.h>
#include <database/OdDmUtil.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbMline.h>
#include <entities/OdDbNewerEntities.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbViewport.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Gives a number from 0 to count - 1, from the next byte or, when count is above 256, from the
// next two. A count of 0 or 1 leaves nothing to choose and spends no byte. Once the bytes have run
// out the answer is 0, so a caller's test for 0 then holds and a test for anything else fails;
// callers need no check of their own for the end of the input.
unsigned ChoiceSource::Below(unsigned count)
{
    if (count <= 1 || IsDry()) return 0;
    // A char may be signed. Without the cast a byte of 0xFF could widen to 4294967295 instead of
    // 255, and the same input would choose differently from one platform to another.
    unsigned value = static_cast<unsigned char>(m_bytes[m_next++]);
    // The first byte is the high one: for a count of 300 the bytes 0x02 0x01 give 513, and the
    // remainder is 213. If only one byte is left it serves alone, and the value stays below 256.
    if (count > 0x100 && !IsDry()) value = value << 8U | static_cast<unsigned char>(m_bytes[m_next++]);
    // The remainder slightly favours low numbers: for a count of 7 the 256 values of a byte make
    // 36 full rounds and 4 over, so 0 to 3 each have 37 values and 4 to 6 have 36.
    return value % count;
}

namespace {

constexpr double kHuge = std::numeric_limits<double>::max();
// The smallest double above 0, a denormal; numeric_limits::min would give the smallest normal one,
// which is far larger.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Most are values that a drawing has; the rest lie at the edges of a double.
constexpr double kPlainReals[] = {0,    1,      -1,        0.5,       2.25,  -7.5,   1e-9,        -1e-9,
                                  1e-7, 123.25, -4096.125, 1e6,       OdaPI, -OdaPI, OdaPI * 1.5, Oda2PI,
                                  3.0,  0.1,    OdaPI / 2, OdaPI / 6, 1e15,  -0.0,   2 * Oda2PI,  65535.5};
// NaN is unequal even to itself, and half of kTiny is 0. Code that only carries such a double
// keeps it, while code that computes with it or compares it may not.
constexpr double kEdgeReals[] = {kTiny, -kTiny, 1e-300,      1e300,     -1e300,
                                 kHuge, -kHuge, kNotANumber, kInfinite, -kInfinite};
// Angles in radians, 180 degrees and more among them.
constexpr double kAngles[] = {0,      OdaPI / 6,  OdaPI / 2, OdaPI, OdaPI * 1.5, Oda2PI - 1e-12,
                              Oda2PI, -OdaPI / 4, 7.0,       -9.5};
// Those within a turn.
constexpr double kTurnAngles[] = {0, OdaPI / 6, OdaPI / 2, OdaPI, OdaPI * 1.5, Oda2PI - 1e-12};
// Of a text's characters, which lean less than a right angle.
constexpr double kObliques[] = {0, 0.2, -0.5, 1.4, -1.4};
// Widths, which are never below 0.
constexpr double kWidths[] = {0, 0.5, 1e-8, 2, 1000};
// Fractions of the screen.
constexpr double kFractions[] = {0, 0.25, 0.5, 1};
// Sizes that drawings have: heights, scales, radii.
constexpr double kSizes[] = {1, 0.2, 2.5, 0.001, 1000, 1e-8, 0, -1, 25.4, 1e8};
// Those above 0, for what has no other.
constexpr double kPositiveSizes[] = {1, 0.2, 2.5, 0.001, 1000, 1e-8, 25.4, 1e8};
// With no folder, which a style does not keep.
const wchar_t* const kFontFiles[] = {L"sans.ttf", L"txt.shx", L"\u00E9crit.ttf", L""};

// Several hold what a reader could take for a code: "\\P", "%%d" and the braces with a font are
// formatting, and "\\U+00FC" is here seven plain characters, not one escaped letter. The bar in
// "x|y" is the character that parts a reference's name from a dependent record's in
// AddExternalReference.
const wchar_t* const kTexts[] = {L"",
                                 L"a",
                                 L"Wall",
                                 L"WALL",
                                 L"K\u00FCche, 12 m\u00B2",
                                 L"\u4E2D\u6587",
                                 L"line\\Pnext",
                                 L"100%%d and %%c",
                                 L"tab\there",
                                 L"\\U+00FC as it is written",
                                 L"{\\fArial|b1;bold}",
                                 L" leading and trailing ",
                                 L"x|y"};
// Names that differ only in case, or need escapes, and names that the format treats apart.
const wchar_t* const kNames[] = {
    L"A",     L"a",      L"Wall",      L"wALL", L"K\u00FCche", L"\u00C9tage 2", L"\u4E2D\u6587", L"1",
    L"Model", L"Sheet1", L"two words", L"$_-",  L"Layout1",    L"Standard",     L"\u00E9"};
// Not "ACAD", whose data say what the drawing library makes of them.
const wchar_t* const kApplications[] = {L"GENERATED", L"generated", L"\u00C9TUDE"};
// Of no length too, and with components of at most 1e-7.
const OdGeVector3d kNormals[] = {
    {0, 0, 1}, {0, 0, -1},   {1, 0, 0},       {0, 0.6, 0.8}, {0.5, 0.5, 0.7071067811865476},
    {0, 0, 0}, {1e-8, 0, 1}, {-1e-7, 1e-7, 1}};
// Drawn from a list rather than from a range, because the values have gaps: 35 is followed by 40,
// and 40 by 50. They are cast to OdDb::LineWeight for entities and layers, and stored as integers
// for DIMLWD and DIMLWE.
constexpr OdInt16 kLineWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                    50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
// Names that AddDimStyle gives to OdDmUtil::getArrowId, which turns each into an id in the
// drawing.
const wchar_t* const kArrows[] = {L"_None", L"_Open", L"_Closed", L"_Oblique", L"_Dot", L"_BoxBlank"};

// The objects made so far, by what others may refer to them as.
struct Pools {
    // An id is added here when its object is made and is not taken out again, not even by Erase,
    // so a picked id may belong to an erased object. Vertices have a pool apart from the entities,
    // so that they are named only where AnyObject allows it. A block is in blocks when references
    // may insert it, and in spaces only when entities may be put into it.
    std::vector<OdDbObjectId> vertices, sheets, layers, linetypes, textStyles, dimStyles, blocks, spaces, entities,
        objects, dictionaries, multilineStyles, imageDefinitions, groups;
};

// The same bytes make the same drawing whichever compiler built the generator, so that what the fuzz target finds
// replays in the tests: no two choices are drawn among the arguments of one call, which a compiler may evaluate in
// any order, but in statements of their own or in a braced list, which is evaluated from left to right.
class Generator {
public:
    // Keeps a reference to the drawing, which must outlive the generator. The pools stay empty
    // until Run fills them, and the families count on some of them not being empty.
    Generator(OdDbDatabase& drawing, std::string_view bytes, std::uint64_t withheld)
        : m_drawing(drawing), m_source(bytes), m_withheld(withheld)
    {
    }

    void Run();

private:
    // One step that Run can take. The method is called on the generator itself and gets no
    // arguments, since it draws what it needs from m_source.
    struct Family {
        void (Generator::*add)();
    };
    static const Family kFamilies[];

    // Values.
    double Real()
    {
        // The mask is tested first, so with kEdgeValues withheld the byte for Below(8) is not
        // spent. Otherwise about one value in eight is an edge value, and after the end of the
        // input each one is, because Below then gives 0.
        const bool isEdge = !Withholds(kEdgeValues) && m_source.Below(8) == 0;
        return isEdge ? m_source.Among(kEdgeReals) : m_source.Among(kPlainReals);
    }
    // For places where a NaN or an infinity must not turn up even when edge values are allowed,
    // such as the weight of a spline edge or the circle in AddSolidOfABlock.
    double Finite() { return m_source.Among(kPlainReals); }
    // With kRotations withheld the result lies from 0 to just below a full turn. Otherwise it may
    // be negative, above a turn or, through Real, not a number at all.
    double Angle() { return Withholds(kRotations) ? m_source.Among(kTurnAngles) : AnyAngle(); }
    double AnyAngle() { return m_source.Below(6) == 0 ? Real() : m_source.Among(kAngles); }
    // May be 0 or negative, and in one draw of six it is any value that Real gives. Where only a
    // size above 0 will do, the callers draw from kPositiveSizes instead.
    double Size() { return m_source.Below(6) == 0 ? Real() : m_source.Among(kSizes); }
    OdString Text();
    // Not unique, and "Wall" and "wALL" differ only in case. Where the name has to be free, the
    // callers add m_made to it; elsewhere a refused name ends the step, and Run goes on with the
    // next.
    OdString Name() { return m_source.Among(kNames); }
    OdGePoint2d Point2d() { return {Real(), Real()}; }
    OdGePoint3d Point() { return {Real(), Real(), Real()}; }
    OdGeVector3d Vector() { return {Real(), Real(), Real()}; }
    OdGeVector3d Normal()
    {
        // The coin is spent before the mask is looked at; only the draw from kNormals is left out
        // when tilted normals are withheld. That list has a vector of no length and some that are
        // not quite of length 1, so the result need not be a unit vector.
        if (m_source.Coin()) return OdGeVector3d::kZAxis;
        if (Withholds(kTiltedNormals)) return OdGeVector3d::kZAxis;
        return m_source.Among(kNormals);
    }
    OdBinaryData Bytes();
    template <class Integer> Integer Integral();
    template <class T> T Draw();
    // The upper bound is included: Count(3) gives 0 to 3. Loops that need at least one round add 1
    // to it.
    unsigned Count(unsigned most) { return m_source.Below(most + 1); }
    // Some of the pool, or none when it is empty.
    OdDbObjectId Pick(const std::vector<OdDbObjectId>& pool)
    {
        // An empty pool gives a null id and spends nothing, and so does a pool of one spend
        // nothing. Callers test for null where the pool may still be empty at that point; the
        // pools that Run fills at the start never are.
        return pool.empty() ? OdDbObjectId() : pool[m_source.Below(static_cast<unsigned>(pool.size()))];
    }
    OdDbObjectId Linetype()
    {
        // The linetype "by layer" is not in the pool, so it is offered here apart. The pool starts
        // with two standard linetypes, which means the result is never null.
        return m_source.Below(4) == 0 ? m_drawing.getLinetypeByLayerId() : Pick(m_pools.linetypes);
    }
    // Never none, since an entity or a style without one takes the standard one.
    OdDbObjectId TextStyle()
    {
        // Picked before the coin is tossed, so its byte is spent even when the standard style is
        // returned in the end.
        const OdDbObjectId style = Pick(m_pools.textStyles);
        const bool isDependent = !style.isNull() && style.safeOpenObject<OdDbSymbolTableRecord>()->isDependent();
        // The standard style takes the place of a style that depends on an external reference when
        // references to such records are withheld, and of a null one as long as no style has been
        // made.
        if (m_source.Coin() || style.isNull() || (isDependent && Withholds(kDependentReferences)))
            return m_drawing.getTextStyleStandardId();
        return style;
    }
    OdDbObjectId DimStyle()
    {
        // Before AddDimStyle has made a style the standard one is the only choice, but the coin is
        // spent all the same.
        return m_source.Coin() || m_pools.dimStyles.empty() ? m_drawing.getDimStyleStandardId()
                                                            : Pick(m_pools.dimStyles);
    }
    OdDbObjectId Space();
    // Never null, because Run puts the named objects dictionary into the pool. Extension
    // dictionaries get into the pool through Attach, so a new entry may land in one of those.
    OdDbObjectId Dictionary() { return Pick(m_pools.dictionaries); }
    OdDbObjectId AnyObject();
    OdTypedValues XRecordValues();
    OdResBufPtr XData();

    // Gives the setter a value of its own type.
    template <class Object, class Owner, class T> void Set(Object& object, void (Owner::*setter)(T))
    {
        (object.*setter)(Draw<std::remove_cvref_t<T>>());
    }
    // Owner is deduced apart from Object, so a setter declared in a base class can be applied to
    // an object of a derived one. The type of the setter's parameter alone decides what is drawn;
    // a setter with two parameters does not fit.
    template <class Object, class Owner, class T, class... More>
    void Set(Object& object, void (Owner::*setter)(T), More... more)
    {
        // One setter is finished before the next draws, so the order of the arguments is the order
        // in which the bytes are spent. Reordering a list of setters changes the drawings that
        // existing inputs make.
        Set(object, setter);
        Set(object, more...);
    }

    // What every entity and every object may have.
    void Dress(OdDbEntity& entity);
    // The object must already be in the drawing, since an extension dictionary and a record in it
    // may be made for it.
    void Attach(OdDbObject& object);
    // A null space means that Space draws one; with a space given, that draw is not made.
    template <class Entity> OdSmartPtr<Entity> NewEntity(OdDbObjectId space = {});
    template <class Object> OdSmartPtr<Object> NewEntry(OdDbObjectId dictionary, const OdString& name = {});

    // The families, one of which each choice adds.
    void AddLayer();
    void AddLinetype();
    void AddTextStyle();
    void AddDimStyle();
    void AddOtherRecords();
    void AddBlock();
    void AddExternalReference();
    void AddLayout();
    void AddGeometry();
    void AddCurves();
    void AddPolyline();
    void AddPolylineWithVertices();
    void AddText();
    void AddMText();
    void AddOtherText();
    void AddInsert();
    void AddDimension();
    void AddLeader();
    void AddHatch();
    void AddSolidOfABlock();
    void AddImage();
    void AddViewport();
    void AddMultiline();
    void AddOpaqueEntity();
    void AddNewerEntity();
    void AddProxies();
    void AddDictionary();
    void AddPlainObject();
    void AddPlotSettings();
    void AddGroup();
    void ListAgain();
    void Erase();
    void FarHandle();

    template <class Vertex, class Polyline> void AddVertices(Polyline& polyline, unsigned count);
    template <class Dimension> void DressDimension(Dimension& dimension);
    template <class Dimension, class... Setters> void AddDimensionOf(Setters... setters);
    void Place(OdDbBlockReference& reference);

    // True as soon as one bit of the choice is set in the mask. In a condition it matters whether
    // this test or the draw comes first, since && and || then decide whether a byte is spent.
    bool Withholds(std::uint64_t choice) const { return (m_withheld & choice) != 0; }

    OdDbDatabase& m_drawing;
    ChoiceSource m_source;
    std::uint64_t m_withheld;
    Pools m_pools;
    // Only goes up, and is shared by all kinds of objects: with a count of 7 "Wall" becomes
    // "Wall7", and no later name gets the 7 again.
    unsigned m_made = 0; // For names that have to be new.
    // Whether it makes what a save reports: texts beyond the limits of the format, and objects that others name
    // erased. It also draws values at the edges of doubles, which a save does not report.
    bool m_isWild = false;
};

// One of each, in this order, when the first choice asks for it.
const Generator::Family Generator::kFamilies[] = {
    {&Generator::AddLayer},
    {&Generator::AddLinetype},
    {&Generator::AddTextStyle},
    {&Generator::AddDimStyle},
    {&Generator::AddOtherRecords},
    {&Generator::AddBlock},
    {&Generator::AddExternalReference},
    {&Generator::AddLayout},
    {&Generator::AddGeometry},
    {&Generator::AddCurves},
    {&Generator::AddPolyline},
    {&Generator::AddPolylineWithVertices},
    {&Generator::AddText},
    {&Generator::AddMText},
    {&Generator::AddOtherText},
    {&Generator::AddInsert},
    {&Generator::AddDimension},
    {&Generator::AddLeader},
    {&Generator::AddHatch},
    {&Generator::AddImage},
    {&Generator::AddViewport},
    {&Generator::AddMultiline},
    {&Generator::AddOpaqueEntity},
    {&Generator::AddNewerEntity},
    {&Generator::AddProxies},
    {&Generator::AddDictionary},
    {&Generator::AddPlainObject},
    {&Generator::AddPlotSettings},
    {&Generator::AddGroup},
    {&Generator::ListAgain},
    {&Generator::Erase},
    {&Generator::FarHandle},
};

// Sets up the pools and one base block, reads the plan and the dates, makes one of each family if
// the plan says so, and then lets a draw choose each family until the input or the limit is used
// up. An empty input still gives a valid run: plan 0, the base block and the dates, and no steps.
void Generator::Run()
{
    // These pools must not be empty when the first family runs: Space, Dictionary, Linetype and
    // Dress pick from them without testing for null.
    m_pools.spaces = {m_drawing.getModelSpaceId(), m_drawing.getPaperSpaceId()};
    m_pools.sheets = {m_drawing.getPaperSpaceId()};
    m_pools.layers = {m_drawing.getLayerZeroId()};
    m_pools.linetypes = {m_drawing.getLinetypeByBlockId(), m_drawing.getLinetypeContinuousId()};
    m_pools.dictionaries = {m_drawing.getNamedObjectsDictionaryId()};
    // A block for every reference to take.
    m_pools.blocks = {::AddBlock(m_drawing, Withholds(kAnonymousBlocks) ? L"Base" : L"*U")};
    // A line, so that the base block is not empty. It is added directly and not through NewEntity,
    // so it spends no bytes and is not offered as a target for references.
    AddEntity<OdDbLine>(m_pools.blocks[0]);
    // A bound on the work of one input, which a fuzzer would otherwise spend on a few huge drawings.
    constexpr unsigned kMostSteps = 300;
    // The round through all families counts too: it takes 32 of the 300 steps and leaves at most
    // 268 to be chosen.
    unsigned steps = 0;
    const auto step = [&](const Family& family) {
        // Counted before the call, so that a refused step also uses up part of the limit.
        ++steps;
        // A refusal ends only this one step. The bytes that it has spent stay spent, and ids that
        // it has pooled remain there for later steps. Errors of other types are not caught and end
        // the run.
        try {
            (this->*family.add)();
        } catch (const OdError&) {
            // A call that a host may see refused, such as a name that is taken: what it made stays.
        }
    };
    // Two independent bits in one draw: 1 asks for the round through all families, 2 for the wild
    // plan, 3 for both, and 0 for neither.
    const unsigned plan = m_source.Below(4);
    m_isWild = (plan & 2U) != 0;
    // Its dates, which would otherwise be those of the clock.
    const auto date = [&] {
        // One call is one draw. The two dates are set in separate statements so that which of them
        // gets the first byte is fixed.
        OdDbDate value;
        value.setJulianFraction(m_source.Among({2451545.0, 2461408.25, 0.0, 2440587.5}));
        return value;
    };
    odDbSetTDUCREATE(m_drawing, date());
    odDbSetTDUUPDATE(m_drawing, date());
    // The families stand in an order in which layers, styles and blocks come before the entities
    // that refer to them, and the objects that name entities come later. The round is completed
    // even if the bytes run out halfway; the remaining families then get 0 from Below.
    if ((plan & 1U) != 0) {
        for (const Family& family : kFamilies) step(family);
    }
    while (!m_source.IsDry() && steps < kMostSteps) step(m_source.Among(kFamilies));
}

OdString Generator::Text()
{
    // Outside the wild plan no byte is spent on the question whether the text is to be long.
    // Inside it about one text in sixteen is, and after the end of the input each one is, since
    // Below(16) is then 0.
    if (!m_isWild || m_source.Below(16) != 0) return m_source.Among(kTexts);
    // Long enough for the limits of names and of texts in extended data.
    return OdString(std::wstring(m_source.Coin() ? 256 : 300, L'x'));
}

OdBinaryData Generator::Bytes()
{
    // From 0 to 6 bytes, or from 1 to 7 when empty chunks are withheld. The parentheses matter:
    // they give the length, where braces could be read as a list of contents.
    OdBinaryData bytes(Count(6) + (Withholds(kEmptyChunks) ? 1 : 0));
    // A count of 256 takes exactly one byte and leaves it as it is, so the input stands in the
    // data unchanged: 0xAB stays 0xAB.
    for (auto& byte : bytes) byte = static_cast<OdUInt8>(m_source.Below(256));
    return bytes;
}

template <class Integer> Integer Generator::Integral()
{
    using Limits = std::numeric_limits<Integer>;
    // The ends of the type's range and a few plain values. For a signed 16-bit type these are 0,
    // 1, 2, 7, 32767, -32768, 32766 and -1; for an unsigned type the minimum is 0 again and -1
    // turns into the maximum.
    const Integer values[] = {
        0, 1, 2, 7, Limits::max(), Limits::min(), static_cast<Integer>(Limits::max() - 1), static_cast<Integer>(-1)};
    return m_source.Among(values);
}

// The type alone selects the branch, at compile time. A setter can be used with Set only if its
// parameter type has a branch here.
template <class T> T Generator::Draw()
{
    // Must come before the test for integral types, which bool also passes: Integral would then
    // convert 2, 7 and the limits to true, and most draws would be true.
    if constexpr (std::is_same_v<T, bool>) {
        return m_source.Coin();
    } else if constexpr (std::is_integral_v<T>) {
        return Integral<T>();
    } else if constexpr (std::is_same_v<T, double>) {
        return Real();
    } else if constexpr (std::is_same_v<T, OdString>) {
        return Text();
    } else if constexpr (std::is_same_v<T, OdGePoint2d>) {
        return Point2d();
    } else if constexpr (std::is_same_v<T, OdGePoint3d>) {
        return Point();
    } else if constexpr (std::is_same_v<T, OdGeVector2d>) {
        return {Real(), Real()};
    } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
        return Vector();
    } else if constexpr (std::is_same_v<T, OdGeScale3d>) {
        return {Real(), Real(), Real()};
    } else if constexpr (std::is_same_v<T, OdCmColor>) {
        // Indices from 0 to 256, both included. With 257 choices Below takes two bytes, unlike
        // most draws.
        return OdCmColor(static_cast<OdUInt16>(m_source.Below(257)));
    } else if constexpr (std::is_same_v<T, OdBinaryData>) {
        return Bytes();
    } else if constexpr (std::is_same_v<T, OdGePoint2dArray> || std::is_same_v<T, OdGePoint3dArray> ||
                         std::is_same_v<T, OdGeDoubleArray>) {
        T values;
        // At most five elements, and possibly none, so setters also meet an empty array. The
        // element type is drawn by this same function.
        for (unsigned left = Count(5); left > 0; --left) values.push_back(Draw<typename T::value_type>());
        return values;
    } else {
        // The condition depends on T, so it is checked only when this branch is instantiated and
        // names the missing type at compile time.
        static_assert(std::is_same_v<T, void>, "no way to draw a value of this type");
    }
}

OdDbObjectId Generator::Space()
{
    // Model space mostly, since that is where most of a drawing is.
    return m_source.Below(4) != 0 ? m_drawing.getModelSpaceId() : Pick(m_pools.spaces);
}

// May be null: the pools of groups, entities and plain objects are empty until a family has filled
// them. A caller that cannot take a null id has to test for it.
OdDbObjectId Generator::AnyObject()
{
    switch (m_source.Below(6)) {
    // With vertex properties withheld no vertex is named and the coin is not tossed.
    case 0: return Withholds(kVertexProperties) || m_source.Coin() ? Pick(m_pools.entities) : Pick(m_pools.vertices);
    case 1: return Pick(m_pools.layers);
    case 2: return Pick(m_pools.blocks);
    case 3: return Pick(m_pools.dictionaries);
    case 4: return Pick(m_pools.groups);
    default: return Pick(m_pools.objects);
    }
}

// From none to four values, each a group code with a value of the type that belongs to that code.
OdTypedValues Generator::XRecordValues()
{
    OdTypedValues values;
    for (unsigned left = Count(4); left > 0; --left) {
        switch (m_source.Below(7)) {
        case 0: values.push_back({1, Text()}); break;
        case 1: values.push_back({10, Point()}); break;
        case 2: values.push_back({40, Real()}); break;
        // The number is passed as 64 bits whatever its width, but is drawn from the range that the
        // code can hold: at most 32767 for 70 and at most 2147483647 for 90.
        case 3: values.push_back({70, OdInt64{Integral<OdInt16>()}}); break;
        case 4: values.push_back({90, OdInt64{Integral<OdInt32>()}}); break;
        case 5: values.push_back({310, Bytes()}); break;
        // One code for a soft pointer and one for a hard pointer. A null id is put in as it is
        // here, whereas XData leaves it out.
        default: values.push_back({m_source.Coin() ? 330 : 340, AnyObject()}); break;
        }
    }
    return values;
}

// Of one application, which is registered as a host registers it; a handle may name any object.
OdResBufPtr Generator::XData()
{
    // Under the name of its record, which may differ from the name asked for in case.
    OdString application = m_source.Among(kApplications);
    // The lookup decides between registering and reusing. If "GENERATED" was registered first and
    // "generated" is drawn now, the record found gives back "GENERATED", and the data are filed
    // under that spelling.
    const OdDbObjectId registered = m_drawing.getRegAppTableId().safeOpenObject<OdDbSymbolTable>()->getAt(application);
    if (registered.isNull())
        AddRecord<OdDbRegAppTableRecord>(m_drawing.getRegAppTableId(), application);
    else
        application = registered.safeOpenObject<OdDbSymbolTableRecord>()->getName();
    // The application's name has to open the chain, since the values after it belong to the
    // application named before them.
    OdTypedValues values{{OdResBuf::kDxfRegAppName, application}};
    // One to four draws. A draw for a handle may add nothing, so the chain can still consist of
    // the application's name alone.
    for (unsigned left = 1 + Count(3); left > 0; --left) {
        switch (m_source.Below(7)) {
        case 0: values.push_back({OdResBuf::kDxfXdAsciiString, Text()}); break;
        case 1: values.push_back({OdResBuf::kDxfXdReal, Real()}); break;
        case 2: values.push_back({OdResBuf::kDxfXdInteger16, OdInt64{Integral<OdInt16>()}}); break;
        case 3: values.push_back({OdResBuf::kDxfXdInteger32, OdInt64{Integral<OdInt32>()}}); break;
        case 4: values.push_back({OdResBuf::kDxfXdXCoord, Point()}); break;
        case 5: values.push_back({OdResBuf::kDxfXdBinaryChunk, Bytes()}); break;
        default: {
            const OdDbObjectId named = AnyObject();
            // A null id has no handle that could be found again, so the value is left out.
            if (!named.isNull()) values.push_back({OdResBuf::kDxfXdHandle, named.getHandle()});
        }
        }
    }
    return OdResBuf::newChain(values);
}

// Gives an object, by chance, extended data and an extension dictionary with one record in it.
// Callers do this after the object has entered the drawing.
void Generator::Attach(OdDbObject& object)
{
    // A host may mark any record resolved, not only one that depends on an external reference.
    const auto table = OdDbSymbolTableRecord::cast(&object);
    // The draw comes last in the condition, so it spends a byte only for a record that could be
    // marked. Records of an external reference are passed over here, since AddExternalReference
    // sets their mark itself.
    if (table && !table->isDependent() && !Withholds(kDependentResolution) && m_source.Below(8) == 0)
        table->setResolved(true);
    if (m_source.Below(3) == 0) object.setXData(XData());
    if (m_source.Below(4) != 0) return;
    object.createExtensionDictionary();
    const OdDbObjectId dictionary = object.extensionDictionary();
    // The count makes the name free even if the object already had an extension dictionary with
    // entries.
    const auto record = AddEntry<OdDbXrecord>(dictionary, Name() + OdString(std::to_wstring(m_made++)));
    record->setValues(XRecordValues());
    // What others may refer to.
    const bool isOfRecord = object.isKindOf(OdDbSymbolTableRecord::desc());
    // The dictionary and its record exist in either case; what is withheld is only that others may
    // name them. For a symbol table record kRecordAttachments is enough for that, for other
    // objects it takes kRenumberedTargets.
    if (Withholds(kRenumberedTargets) || (isOfRecord && Withholds(kRecordAttachments))) return;
    // From here on Dictionary may return this extension dictionary, and objects of other families
    // may be entered in it.
    m_pools.dictionaries.push_back(dictionary);
    m_pools.objects.push_back(record->objectId());
}

void Generator::Dress(OdDbEntity& entity)
{
    // Each mostly, so that every class has each somewhere.
    const auto often = [&] { return m_source.Below(4) != 0; };
    if (often()) entity.setColorIndex(static_cast<OdUInt16>(m_source.Below(257)));
    // The pool always has layer 0 in it, so the id is never null, though the layer may be off,
    // frozen or dependent.
    if (often()) entity.setLayer(Pick(m_pools.layers));
    if (often()) entity.setLinetype(Linetype());
    if (often()) entity.setLineWeight(static_cast<OdDb::LineWeight>(m_source.Among(kLineWeights)));
    if (m_source.Below(4) == 0) entity.setVisibility(OdDb::kInvisible);
    if (often()) entity.setLinetypeScale(Size());
    if (m_source.Below(4) == 0) entity.recordGraphicsModified(false);
    // Comes last, and its draws vary most in number: extended data alone can take many bytes.
    Attach(entity);
}

template <class Entity> OdSmartPtr<Entity> Generator::NewEntity(OdDbObjectId space)
{
    auto entity = AddEntity<Entity>(space.isNull() ? Space() : space);
    // Pooled before it is dressed, so its own extended data may name the entity itself, and it
    // stays available to later steps if a setter refuses a value.
    m_pools.entities.push_back(entity->objectId());
    Dress(*entity);
    return entity;
}

template <class Object> OdSmartPtr<Object> Generator::NewEntry(OdDbObjectId dictionary, const OdString& name)
{
    // Without a name given, the count makes one that is new, so the entry replaces no older one in
    // the dictionary.
    auto object = AddEntry<Object>(dictionary, name.isEmpty() ? Name() + OdString(std::to_wstring(m_made++)) : name);
    // Unlike NewEntity this does not attach anything. The caller fills the object first and calls
    // Attach itself where that is wanted.
    m_pools.objects.push_back(object->objectId());
    return object;
}

// Tables.

void Generator::AddLayer()
{
    // The name is drawn without a count, so a layer that exists already, perhaps in another case,
    // ends the step before anything else is drawn.
    const auto layer = AddRecord<OdDbLayerTableRecord>(m_drawing.getLayerTableId(), Name());
    m_pools.layers.push_back(layer->objectId());
    // Whether it is off is a property of its own.
    layer->setColorIndex(static_cast<OdInt16>(1 + m_source.Below(255)));
    Set(*layer, &OdDbLayerTableRecord::setIsOff, &OdDbLayerTableRecord::setIsFrozen, &OdDbLayerTableRecord::setVPDFLT,
        &OdDbLayerTableRecord::setIsLocked, &OdDbLayerTableRecord::setIsPlottable);
    layer->setLineWeight(static_cast<OdDb::LineWeight>(m_source.Among(kLineWeights)));
    // Taken straight from the pool and not from Linetype, so a layer is never given the linetype
    // "by layer", which would point back at itself.
    layer->setLinetypeObjectId(Pick(m_pools.linetypes));
    if (m_source.Coin()) layer->setPlotStyleName(Name());
    Attach(*layer);
    // The layer is made current whatever its state, so the current one may be off, frozen or
    // locked.
    if (m_source.Below(4) == 0) m_drawing.setVariable("CLAYER", layer->objectId());
}

void Generator::AddLinetype()
{
    const auto linetype = AddRecord<OdDbLinetypeTableRecord>(m_drawing.getLinetypeTableId(), Name());
    // Pooled before its dashes are set. If one of the values below is refused, the linetype stays
    // as a target with what it has by then.
    m_pools.linetypes.push_back(linetype->objectId());
    Set(*linetype, &OdDbLinetypeTableRecord::setComments, &OdDbLinetypeTableRecord::setPatternLength);
    linetype->setIsScaledToFit(!Withholds(kScaledToFit) && m_source.Coin());
    // A coin decides between a short pattern of at most 3 dashes and a long one of up to 18, which
    // is two more than 16. With kManyDashes withheld the long one ends at 11, the number that
    // version 9 keeps too.
    OdArray<OdDbLinetypeDash> dashes;
    // Version 9 keeps 11 dashes, the others 16.
    for (unsigned left = Count(m_source.Coin() ? 3 : Withholds(kManyDashes) ? 11 : 18); left > 0; --left) {
        // Size gives 0 and negative lengths as well, and in a linetype these are dots and gaps
        // rather than mistakes.
        OdDbLinetypeDash dash{.length = Size()};
        // A dash with something on it gets both a shape number and a text, whichever of them is
        // then used. Without the coin these fields keep their defaults.
        if (m_source.Coin()) {
            // When dash styles are withheld the standard style is set without calling TextStyle,
            // so neither of its two draws is made.
            dash.shapeStyle = Withholds(kDashStyles) ? m_drawing.getTextStyleStandardId() : TextStyle();
            dash.shapeNumber = Integral<OdUInt16>();
            dash.text = Text();
            dash.shapeScale = Size();
            dash.shapeRotation = Angle();
            dash.shapeOffset = {Real(), Real()};
        }
        dashes.push_back(dash);
    }
    linetype->setDashes(dashes);
    Attach(*linetype);
}

void Generator::AddTextStyle()
{
    // Known before the record is made, because it decides whether the record may go without a
    // name.
    const bool isShapeFile = m_source.Below(3) == 0;
    // A shape file needs no name.
    const bool isUnnamed = isShapeFile && !Withholds(kTextStyleNames) && m_source.Coin();
    const auto style =
        AddRecord<OdDbTextStyleTableRecord>(m_drawing.getTextStyleTableId(), isUnnamed ? OdString() : Name());
    // Shape files and ordinary styles share the pool, so a text may get a shape file as its style,
    // and a shape an ordinary font.
    m_pools.textStyles.push_back(style->objectId());
    style->setIsShapeFile(isShapeFile);
    Set(*style, &OdDbTextStyleTableRecord::setIsVertical, &OdDbTextStyleTableRecord::setIsBackwards,
        &OdDbTextStyleTableRecord::setIsUpsideDown);
    // With kPriorSize withheld only sizes above 0 are given; otherwise 0, negative sizes and edge
    // values occur too.
    style->setPriorSize(Withholds(kPriorSize) ? m_source.Among(kPositiveSizes) : Size());
    style->setTextSize(Size());
    style->setXScale(Size());
    style->setObliquingAngle(Angle());
    style->setFileName(m_source.Among(kFontFiles));
    // With kTextStyleNames withheld the style keeps the default big font and typeface, and the
    // draws for them are not made.
    if (Withholds(kTextStyleNames)) return Attach(*style);
    style->setBigFontFileName(m_source.Coin() ? OdString() : OdString(L"big.shx"));
    if (m_source.Coin())
        style->setFont({.typeface = Text(),
                        .bold = m_source.Coin(),
                        .italic = m_source.Coin(),
                        .charset = Integral<OdUInt8>(),
                        .pitchAndFamily = Integral<OdUInt8>()});
    Attach(*style);
}

void Generator::AddDimStyle()
{
    const auto style = AddRecord<OdDbDimStyleTableRecord>(m_drawing.getDimStyleTableId(), Name());
    m_pools.dimStyles.push_back(style->objectId());
    // The table of variables drives the loop: each name leads to the place of its initial value,
    // and the type of that value decides what is drawn. The order of the table is thus part of
    // what an input means.
    for (const auto& [name, place] : OdDbVariables::dimension().places) {
        // About a third of the variables keep their initial value. After the end of the input each
        // one does.
        if (m_source.Below(3) == 0) continue;
        // Of each type, the values that the variable takes.
        std::visit(
            [&, &name = name](const auto& initial) {
                using T = std::decay_t<decltype(initial)>;
                // A type without a branch here draws nothing, and its variable keeps the initial
                // value.
                if constexpr (std::is_same_v<T, OdDbObjectId>) {
                    // DIMTXSTY is the one id that gets a text style. Any other id variable is
                    // treated as an arrow block.
                    const bool isTextStyle = name == "DIMTXSTY";
                    style->setVariable(name, isTextStyle ? TextStyle()
                                                         : OdDmUtil::getArrowId(m_source.Among(kArrows), &m_drawing));
                } else if constexpr (std::is_same_v<T, OdInt32>) {
                    // The separator is the code of a character, so it is a comma, which is 44, or
                    // 0, and not a number near the initial value.
                    if (name == "DIMDSEP") return style->setVariable(name, OdInt32{m_source.Coin() ? ',' : 0});
                    if (name == "DIMLWD" || name == "DIMLWE")
                        return style->setVariable(name, OdInt32{m_source.Among(kLineWeights)});
                    // Keeps close to the initial value, so that small enumerations mostly stay in
                    // range: an initial 1 becomes 1, 2 or 3.
                    style->setVariable(name, static_cast<OdInt32>(initial + m_source.Below(3)));
                } else if constexpr (std::is_same_v<T, double>) {
                    style->setVariable(name, Size());
                } else if constexpr (std::is_same_v<T, OdCmColor>) {
                    style->setVariable(name, Draw<OdCmColor>());
                } else if constexpr (std::is_same_v<T, OdString>) {
                    style->setVariable(name, OdString(m_source.Coin() ? L"<> mm" : L""));
                } else if constexpr (std::is_same_v<T, bool>) {
                    style->setVariable(name, m_source.Coin());
                }
            },
            OdDbVariables::dimension().initialValues[place]);
    }
    Attach(*style);
    // The style becomes current only after its variables and attachments have been set.
    if (m_source.Coin()) m_drawing.setVariable("DIMSTYLE", style->objectId());
}

void Generator::AddOtherRecords()
{
    // If the name is taken the step ends here, and no view, viewport or application is made in it.
    const auto ucs = AddRecord<OdDbUCSTableRecord>(m_drawing.getUCSTableId(), Name());
    // The two axes are drawn independently, so they need be neither of length 1 nor at right
    // angles to each other.
    Set(*ucs, &OdDbUCSTableRecord::setOrigin, &OdDbUCSTableRecord::setXAxis, &OdDbUCSTableRecord::setYAxis);
    Attach(*ucs);
    // Views and viewport records share these properties through their base class. The attachments
    // are made in here too, so a caller must not attach them again.
    const auto fillView = [&](OdDbAbstractViewTableRecord& view) {
        using View = OdDbAbstractViewTableRecord;
        view.setHeight(m_source.Among(kPositiveSizes));
        view.setWidth(m_source.Among(kPositiveSizes));
        Set(view, &View::setViewDirection, &View::setLensLength, &View::setFrontClipDistance,
            &View::setBackClipDistance, &View::setViewTwist, &View::setPerspectiveEnabled, &View::setFrontClipEnabled,
            &View::setBackClipEnabled, &View::setUcsFollowMode, &View::setFrontClipAtEye);
        Attach(view);
    };
    const auto view = AddRecord<OdDbViewTableRecord>(m_drawing.getViewTableId(), Name());
    view->setIsPaperspaceView(m_source.Coin());
    Set(*view, &OdDbViewTableRecord::setCenterPoint, &OdDbViewTableRecord::setTarget);
    fillView(*view);
    // Several viewports may share a name, that of the active one too.
    OdString name = m_source.Coin() ? OdString(L"*Active") : Name();
    // With shared names withheld, a name that the table already has gets the count: "*Active" may
    // become "*Active7". Otherwise the record is added under the same name beside the older one.
    if (Withholds(kSharedViewportNames) && m_drawing.getViewportTableId().safeOpenObject<OdDbSymbolTable>()->has(name))
        name = name + OdString(std::to_wstring(m_made++));
    const auto viewport = AddRecord<OdDbViewportTableRecord>(m_drawing.getViewportTableId(), name);
    using Record = OdDbViewportTableRecord;
    if (!Withholds(kViewportRecordView)) {
        // The lower left corner is drawn first, since the upper right one is limited by it.
        const double left = m_source.Among(kFractions), bottom = m_source.Among(kFractions);
        viewport->setLowerLeftCorner({left, bottom});
        // The larger of the two numbers keeps the corners in order: with left at 0.5 and a draw of
        // 0.25 the right side is also 0.5, which gives a viewport of no width but never a reversed
        // one.
        viewport->setUpperRightCorner(
            {std::max(left, m_source.Among(kFractions)), std::max(bottom, m_source.Among(kFractions))});
        Set(*viewport, &Record::setCenterPoint, &Record::setTarget);
    }
    viewport->setSnapIncrements({m_source.Among(kPositiveSizes), m_source.Among(kPositiveSizes)});
    viewport->setGridIncrements({m_source.Among(kPositiveSizes), m_source.Among(kPositiveSizes)});
    Set(*viewport, &Record::setSnapBase, &Record::setFastZoomsEnabled, &Record::setIconEnabled,
        &Record::setIconAtOrigin, &Record::setSnapEnabled, &Record::setGridEnabled, &Record::setIsometricSnapEnabled,
        &Record::setUcsPerViewport);
    viewport->setSnapAngle(Angle());
    // From 1 to 20000; a count this large takes two bytes.
    viewport->setCircleSides(static_cast<OdUInt16>(1 + m_source.Below(20000)));
    viewport->setSnapPair(static_cast<OdInt16>(m_source.Below(3)));
    fillView(*viewport);
    // Has to follow fillView, which sets a drawn height and width and would overwrite these.
    if (Withholds(kViewportRecordView)) {
        viewport->setHeight(1);
        viewport->setWidth(1);
    }
    // The record is held by a temporary pointer, which lasts until the whole statement has ended
    // and so through the call of Attach.
    Attach(*AddRecord<OdDbRegAppTableRecord>(m_drawing.getRegAppTableId(), Name()));
}

void Generator::AddBlock()
{
    // Anonymous ones too, which take a number.
    const bool isAnonymous = m_source.Below(3) == 0;
    // The coin is tossed before the mask is asked, so its byte is spent even when only "*D"
    // remains. The drawing completes such a name with a number, so these do not clash.
    const OdString name =
        isAnonymous ? OdString(m_source.Coin() && !Withholds(kAnonymousBlocks) ? L"*U" : L"*D") : Name();
    const auto block = AddRecord<OdDbBlockTableRecord>(m_drawing.getBlockTableId(), name);
    m_pools.blocks.push_back(block->objectId());
    // Being in spaces as well lets later steps put entities into this block, not only references
    // to it.
    m_pools.spaces.push_back(block->objectId());
    block->setOrigin(Point());
    if (m_source.Coin()) block->setPreviewIcon(Bytes());
    Attach(*block);
    // The entity that opens a block has a layer, colour and linetype of its own, which are lost if
    // only the record's properties are carried over.
    if (m_source.Coin()) Dress(*block->openBlockBegin(OdDb::kForWrite));
    if (m_source.Coin()) {
        // The space is given, so the definition lands in this block. References made later do not
        // get a matching attribute by that; AddText adds attributes on its own.
        const auto definition = NewEntity<OdDbAttributeDefinition>(block->objectId());
        definition->setTag(Name());
        definition->setPrompt(Text());
        definition->setTextString(Text());
    }
    // Whatever the coins say, the block ends up with at least this one line.
    NewEntity<OdDbLine>(block->objectId())->setEndPoint(Point());
}

void Generator::AddExternalReference()
{
    // A path relative to the drawing, such as "..\\Wall.ydf". Nothing here opens it.
    const OdString path = L"..\\" + Name() + L".ydf";
    const OdString name = Name();
    const auto block = OdDbXRefManExt::addNewXRefDefBlock(&m_drawing, path, name, m_source.Coin());
    // Only in blocks and not in spaces: references may insert it, but Space never puts entities
    // into it.
    m_pools.blocks.push_back(block->objectId());
    Attach(*block);
    // The tables for which the platform has no call get their records as a host names them.
    const OdString dependent = block->getName() + L"|" + Name();
    // The name composed above, such as "A|Wall", has already spent a draw. The first three cases
    // do not use it and draw a name of their own.
    OdSmartPtr<OdDbSymbolTableRecord> record;
    // With other dependents withheld only the three kinds remain that the platform has a call for.
    // Only those three are pooled, so dependent records of the other kinds are not named by later
    // steps.
    switch (m_source.Below(Withholds(kOtherDependents) ? 3 : 9)) {
    case 0:
        record = OdDbXRefManExt::addNewXRefDependentLayer(block.get(), Name());
        m_pools.layers.push_back(record->objectId());
        break;
    case 1:
        record = OdDbXRefManExt::addNewXRefDependentLinetype(block.get(), Name());
        m_pools.linetypes.push_back(record->objectId());
        break;
    case 2:
        record = OdDbXRefManExt::addNewXRefDependentTextStyle(block.get(), Name());
        m_pools.textStyles.push_back(record->objectId());
        break;
    case 3: record = AddRecord<OdDbDimStyleTableRecord>(m_drawing.getDimStyleTableId(), dependent); break;
    case 4: record = AddRecord<OdDbRegAppTableRecord>(m_drawing.getRegAppTableId(), dependent); break;
    case 5: record = AddRecord<OdDbUCSTableRecord>(m_drawing.getUCSTableId(), dependent); break;
    case 6: record = AddRecord<OdDbViewTableRecord>(m_drawing.getViewTableId(), dependent); break;
    case 7: record = AddRecord<OdDbViewportTableRecord>(m_drawing.getViewportTableId(), dependent); break;
    default: record = AddRecord<OdDbBlockTableRecord>(m_drawing.getBlockTableId(), dependent);
    }
    // Set for all nine kinds alike, since the records added by name are ordinary ones until then.
    record->setDependent(true);
    if (!Withholds(kDependentResolution)) record->setResolved(m_source.Coin());
    if (m_source.Coin()) {
        // Added with AddEntity rather than NewEntity, because whether others may name an entity
        // inside an external reference depends on the mask, and NewEntity always pools it.
        const auto circle = AddEntity<OdDbCircle>(block->objectId());
        Dress(*circle);
        circle->setRadius(Size());
        if (!Withholds(kExternalEntities)) m_pools.entities.push_back(circle->objectId());
    }
    // A reference, so that the external block is also inserted somewhere. It is not placed: its
    // position, scale and rotation stay at their defaults.
    NewEntity<OdDbBlockReference>()->setBlockTableRecord(block->objectId());
}

// Layouts with and without a block, the model's renamed, and tab orders that tie.
void Generator::AddLayout()
{
    OdSmartPtr<OdDbLayout> layout;
    // One case in four renames the model's layout, one makes a layout without a block, and two
    // make a sheet with a block of its own.
    switch (m_source.Below(4)) {
    case 0:
        // Leaves before a name is drawn, so this step has then spent only the byte of the switch.
        if (Withholds(kModelLayoutName)) return;
        layout = m_drawing.getModelSpaceId()
                     .safeOpenObject<OdDbBlockTableRecord>()
                     ->getLayoutId()
                     .safeOpenObject<OdDbLayout>(OdDb::kForWrite);
        layout->setLayoutName(Name());
        break;
    case 1: layout = NewEntry<OdDbLayout>(m_drawing.getLayoutDictionaryId()); break;
    default: {
        const OdString name = Name();
        // Versions 9 and 11 write the model's layout as Model, and refuse a sheet of that name beside it.
        if (Withholds(kOtherSheets) && name.iCompare(L"Model") == 0) return;
        layout = m_drawing.createLayout(name).safeOpenObject<OdDbLayout>(OdDb::kForWrite);
        // Without entities, whose tab order still decides which sheet is paper space's.
        if (Withholds(kOtherSheets)) break;
        // The sheet's block joins both pools: any entity may go into it, and viewports, which only
        // go on sheets, may too. The break above skips this but not the settings below the switch.
        m_pools.spaces.push_back(layout->getBlockTableRecordId());
        m_pools.sheets.push_back(layout->getBlockTableRecordId());
    }
    }
    using Layout = OdDbLayout;
    // Only four values, so with a few sheets two of them soon have the same one.
    layout->setTabOrder(static_cast<OdInt16>(m_source.Below(4)));
    Set(*layout, &Layout::setLIMMIN, &Layout::setLIMMAX, &Layout::setINSBASE, &Layout::setEXTMIN, &Layout::setEXTMAX,
        &Layout::setPSLTSCALE, &Layout::setLIMCHECK);
    if (!Withholds(kOwnAttachments)) Attach(*layout);
}

// Entities.

void Generator::AddGeometry()
{
    // Thickness and normal for the kinds that have both. Faces and unbounded lines have neither
    // and do not call this.
    const auto extrude = [&](OdDbExtrudedEntity& entity) {
        entity.setThickness(Size());
        entity.setNormal(Normal());
    };
    switch (m_source.Below(7)) {
    case 0: {
        const auto point = NewEntity<OdDbPoint>();
        Set(*point, &OdDbPoint::setPosition);
        point->setEcsRotation(Angle());
        extrude(*point);
        break;
    }
    case 1: {
        const auto line = NewEntity<OdDbLine>();
        Set(*line, &OdDbLine::setStartPoint, &OdDbLine::setEndPoint);
        extrude(*line);
        break;
    }
    case 2: {
        const auto circle = NewEntity<OdDbCircle>();
        Set(*circle, &OdDbCircle::setCenter);
        circle->setRadius(Size());
        extrude(*circle);
        break;
    }
    case 3: {
        const auto arc = NewEntity<OdDbArc>();
        Set(*arc, &OdDbArc::setCenter);
        arc->setRadius(Size());
        arc->setStartAngle(Angle());
        arc->setEndAngle(Angle());
        extrude(*arc);
        break;
    }
    case 4: {
        // Both arms of the conditional are converted to the base class, since a pointer to a trace
        // and one to a solid have no common type of their own. Only the arm that is chosen makes
        // an entity.
        const OdSmartPtr<OdDbFilledQuadrangle> quadrangle =
            m_source.Coin() ? OdSmartPtr<OdDbFilledQuadrangle>(NewEntity<OdDbTrace>())
                            : OdSmartPtr<OdDbFilledQuadrangle>(NewEntity<OdDbSolid>());
        // The corners are drawn one by one, so they need not lie in a plane or form a simple
        // outline.
        for (unsigned corner = 0; corner < 4; ++corner) quadrangle->setPointAt(corner, Point());
        extrude(*quadrangle);
        break;
    }
    case 5: {
        const auto face = NewEntity<OdDbFace>();
        for (unsigned corner = 0; corner < 4; ++corner) {
            face->setVertexAt(corner, Point());
            if (m_source.Coin()) face->makeEdgeInvisibleAt(corner);
        }
        break;
    }
    default: {
        const OdSmartPtr<OdDbUnboundedLine> line = m_source.Coin()
                                                       ? OdSmartPtr<OdDbUnboundedLine>(NewEntity<OdDbXline>())
                                                       : OdSmartPtr<OdDbUnboundedLine>(NewEntity<OdDbRay>());
        Set(*line, &OdDbUnboundedLine::setBasePoint);
        // Takes what Normal gives, so a direction may have no length or be slightly off length 1.
        line->setUnitDir(Normal());
    }
    }
}

void Generator::AddCurves()
{
    if (m_source.Coin()) {
        const auto ellipse = NewEntity<OdDbEllipse>();
        Set(*ellipse, &OdDbEllipse::setCenter);
        ellipse->setNormal(Normal());
        // The axis lies along X or Y and is drawn apart from the normal, so it is not made to fit
        // a tilted one.
        ellipse->setMajorAxis(m_source.Coin() ? OdGeVector3d{Size(), 0, 0} : OdGeVector3d{0, Size(), 0});
        ellipse->setRadiusRatio(m_source.Among({1.0, 0.5, 1e-6, 0.25}));
        ellipse->setStartParam(Angle());
        ellipse->setEndParam(Angle());
        return;
    }
    const OdSmartPtr<OdDbSpline> spline = m_source.Coin() ? OdSmartPtr<OdDbSpline>(NewEntity<OdDbSpline>())
                                                          : OdSmartPtr<OdDbSpline>(NewEntity<OdDbHelix>());
    // A helix is also a spline, so it goes on to get curve data like one; only the turns are its
    // own.
    if (const auto helix = OdDbHelix::cast(spline.get())) helix->setTurns(Size());
    // A curve of its degree with as many knots as that needs, which do not go down.
    OdGeNurbCurve3d curve;
    curve.degree = static_cast<OdInt16>(1 + m_source.Below(3));
    // A curve of degree d needs at least d + 1 control points; up to three more are added. Degree
    // 3 thus has from 4 to 7.
    const unsigned points = static_cast<unsigned>(curve.degree) + 1 + Count(3);
    double knot = 0;
    // Points, degree and one more make the number of knots: 4 points of degree 3 need 8.
    for (unsigned index = 0; index < points + static_cast<unsigned>(curve.degree) + 1; ++index) {
        curve.knots.push_back(knot);
        // Adding 1 or nothing lets knots repeat but never descend. A run of tails can make them
        // all 0.
        knot += m_source.Coin() ? 1 : 0;
    }
    // Decided once for the whole curve, so that there is either a weight for each control point or
    // none at all.
    const bool isRational = m_source.Coin();
    for (unsigned index = 0; index < points; ++index) {
        curve.controlPoints.push_back(Point());
        if (isRational) curve.weights.push_back(m_source.Among({1.0, 0.5, 2.0}));
    }
    spline->setNurbsData(curve);
}

void Generator::AddPolyline()
{
    const auto polyline = NewEntity<OdDbPolyline>();
    OdArray<OdDbPolylineVertex> vertices;
    // The count may be 0, so a polyline without vertices is among the results.
    for (unsigned left = Count(5); left > 0; --left) {
        const bool hasWidth = m_source.Coin();
        const double start = hasWidth ? m_source.Among(kWidths) : 0;
        // Without the coin for widths both ends are 0 and only one byte goes into them; the bulge
        // has a coin of its own.
        vertices.push_back({Point2d(), start, hasWidth ? m_source.Among(kWidths) : 0, m_source.Coin() ? Real() : 0});
    }
    polyline->setVertices(vertices);
    Set(*polyline, &OdDbPolyline::setElevation, &OdDbPolyline::setClosed, &OdDbPolyline::setPlinegen);
    polyline->setConstantWidth(m_source.Among(kWidths));
    polyline->setThickness(Size());
    polyline->setNormal(Normal());
}

// Appends the given number of vertices. What a vertex has beyond its position depends on its class
// and is chosen at compile time.
template <class Vertex, class Polyline> void Generator::AddVertices(Polyline& polyline, unsigned count)
{
    for (unsigned left = count; left > 0; --left) {
        const auto vertex = Vertex::createObject();
        vertex->setPosition(Point());
        if constexpr (std::is_same_v<Vertex, OdDb2dVertex>) {
            vertex->setStartWidth(m_source.Among(kWidths));
            vertex->setEndWidth(m_source.Among(kWidths));
            Set(*vertex, &OdDb2dVertex::setBulge, &OdDb2dVertex::setTangent, &OdDb2dVertex::setTangentUsed);
            vertex->setVertexType(static_cast<OdDb::Vertex2dType>(m_source.Below(4)));
        } else if constexpr (std::is_same_v<Vertex, OdDb3dPolylineVertex>) {
            vertex->setVertexType(static_cast<OdDb::Vertex3dType>(m_source.Below(3)));
        } else if constexpr (std::is_same_v<Vertex, OdDbPolygonMeshVertex>) {
            if (!Withholds(kMeshKinds)) vertex->setVertexType(static_cast<OdDb::Vertex3dType>(m_source.Below(3)));
        }
        // Must come before the vertex is dressed or pooled: only an appended vertex is in the
        // drawing, has an id and can take an extension dictionary.
        polyline.appendVertex(vertex.get());
        // With vertex properties withheld the vertex takes the layer, colour and the like from its
        // polyline, and no bytes are drawn for them.
        if (Withholds(kVertexProperties))
            vertex->setPropertiesFrom(polyline);
        else
            Dress(*vertex);
        m_pools.vertices.push_back(vertex->objectId());
    }
}

void Generator::AddPolylineWithVertices()
{
    switch (m_source.Below(4)) {
    case 0: {
        const auto polyline = NewEntity<OdDb2dPolyline>();
        using Polyline = OdDb2dPolyline;
        Set(*polyline, &Polyline::setElevation, &Polyline::setDefaultStartWidth, &Polyline::setDefaultEndWidth,
            &Polyline::setClosed, &Polyline::setLinetypeGenerationOn);
        polyline->setThickness(Size());
        polyline->setNormal(Normal());
        polyline->setPolyType(static_cast<OdDb::Poly2dType>(m_source.Below(4)));
        AddVertices<OdDb2dVertex>(*polyline, Count(4));
        break;
    }
    case 1: {
        const auto polyline = NewEntity<OdDb3dPolyline>();
        polyline->setClosed(m_source.Coin());
        polyline->setPolyType(static_cast<OdDb::Poly3dType>(m_source.Below(3)));
        AddVertices<OdDb3dPolylineVertex>(*polyline, Count(4));
        break;
    }
    case 2: {
        // As many vertices as its sizes say.
        const auto mesh = NewEntity<OdDbPolygonMesh>();
        // Two or three in each direction. A mesh of 2 by 3 gets 6 vertices below, and the largest
        // has 9.
        const auto m = static_cast<OdUInt16>(2 + m_source.Below(2));
        const auto n = static_cast<OdUInt16>(2 + m_source.Below(2));
        mesh->setMSize(m);
        mesh->setNSize(n);
        mesh->setMSurfaceDensity(static_cast<OdUInt16>(m_source.Below(7)));
        mesh->setNSurfaceDensity(static_cast<OdUInt16>(m_source.Below(7)));
        if (!Withholds(kMeshKinds))
            mesh->setPolyMeshType(m_source.Among(
                {OdDb::kSimpleMesh, OdDb::kQuadSurfaceMesh, OdDb::kCubicSurfaceMesh, OdDb::kBezierSurfaceMesh}));
        Set(*mesh, &OdDbPolygonMesh::setMClosed, &OdDbPolygonMesh::setNClosed);
        AddVertices<OdDbPolygonMeshVertex>(*mesh, static_cast<unsigned>(m) * n);
        break;
    }
    default: {
        // Faces whose corners are among its vertices; a negative one hides the edge that starts there.
        const auto mesh = NewEntity<OdDbPolyFaceMesh>();
        // At least three, so that a face can have three different corners; at most five.
        const unsigned vertices = 3 + Count(2);
        AddVertices<OdDbPolyFaceMeshVertex>(*mesh, vertices);
        for (unsigned left = 1 + Count(2); left > 0; --left) {
            const auto face = OdDbFaceRecord::createObject();
            for (unsigned corner = 0; corner < 4; ++corner) {
                // Counted from 1, since 0 stands for a corner that is not there. Only the last
                // corner may be 0, which makes the face a triangle: with 4 vertices a draw of 2
                // gives 3.
                const auto index =
                    static_cast<OdInt16>(corner == 3 && m_source.Coin() ? 0 : 1 + m_source.Below(vertices));
                // A hidden edge turns 3 into -3. For a missing corner the sign changes nothing, as
                // -0 is 0.
                face->setVertexAt(corner, m_source.Below(4) == 0 ? static_cast<OdInt16>(-index) : index);
            }
            // Appended before it gets its properties, for the same reason as a vertex: until then
            // it is not in the drawing.
            mesh->appendFaceRecord(face.get());
            if (m_source.Coin()) face->setPosition(Point());
            if (Withholds(kVertexProperties))
                face->setPropertiesFrom(*mesh);
            else
                Dress(*face);
        }
    }
    }
}

void Generator::AddText()
{
    OdSmartPtr<OdDbText> text;
    switch (m_source.Below(3)) {
    case 0: text = NewEntity<OdDbText>(); break;
    case 1: {
        // Picks evenly from the pool instead of calling Space, so definitions fall into blocks and
        // sheets more often than other entities do.
        text = NewEntity<OdDbAttributeDefinition>(Pick(m_pools.spaces));
        OdDbAttributeDefinition::cast(text.get())->setPrompt(Text());
        break;
    }
    default: {
        // An attribute of a reference to a block.
        const auto reference = NewEntity<OdDbBlockReference>();
        Place(*reference);
        const auto attribute = OdDbAttribute::createObject();
        // Until it is appended the attribute does not belong to the drawing, and Dress could not
        // attach anything to it.
        reference->appendAttribute(attribute.get());
        Dress(*attribute);
        text = attribute;
    }
    }
    // Attributes and their definitions share this base and are filled here; for a plain text the
    // cast gives null and nothing is drawn.
    if (const auto tagged = OdDbTaggedText::cast(text.get())) {
        tagged->setTag(Name());
        tagged->setFieldLength(Integral<OdUInt16>());
        Set(*tagged, &OdDbTaggedText::setInvisible, &OdDbTaggedText::setConstant, &OdDbTaggedText::setVerifiable,
            &OdDbTaggedText::setPreset);
    }
    text->setTextString(Text());
    Set(*text, &OdDbText::setAlignmentPoint, &OdDbText::mirrorInX, &OdDbText::mirrorInY, &OdDbText::setPosition);
    text->setHeight(Withholds(kLowHeights) ? m_source.Among(kPositiveSizes) : Size());
    // Aligned, middle and fitted texts among them.
    text->setHorizontalMode(static_cast<OdInt16>(m_source.Below(Withholds(kTextAlignment) ? 3 : 6)));
    // Read back from the text rather than kept from the draw. With alignment withheld the
    // horizontal mode is 0 to 2, and a left text also gets vertical mode 0, so it has no alignment
    // beyond its position; otherwise the vertical mode is 0 to 3.
    const bool isLeft = text->horizontalMode() == 0;
    text->setVerticalMode(static_cast<OdInt16>(isLeft && Withholds(kTextAlignment) ? 0 : m_source.Below(4)));
    text->setRotation(Angle());
    text->setWidthFactor(Size());
    text->setOblique(m_source.Among(kObliques));
    text->setTextStyle(TextStyle());
    text->setThickness(Size());
    text->setNormal(Normal());
}

void Generator::AddMText()
{
    const auto text = NewEntity<OdDbMText>();
    using MText = OdDbMText;
    // In the plane of the text.
    const OdGeVector3d kDirections[] = {{1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0.6, 0.8, 0}, {1e-9, 0, 0}};
    // Not all of length 1, and one is only 1e-9 long, so a copy may keep the direction but not the
    // length.
    text->setDirection(m_source.Among(kDirections));
    Set(*text, &MText::setContents, &MText::setLocation, &MText::setWidth, &MText::setHeight,
        &MText::setColumnAutoHeight, &MText::setColumnFlowReversed, &MText::setColumnWidth,
        &MText::setColumnGutterWidth);
    text->setTextHeight(Size());
    text->setAttachment(static_cast<OdUInt8>(1 + m_source.Below(9)));
    text->setFlowDirection(static_cast<OdUInt8>(1 + m_source.Below(5)));
    text->setLineSpacingStyle(static_cast<OdUInt16>(1 + m_source.Below(2)));
    text->setLineSpacingFactor(m_source.Among({1.0, 0.25, 4.0, 2.5}));
    text->setColumnType(static_cast<OdInt16>(m_source.Below(3)));
    text->setColumnCount(static_cast<OdInt16>(m_source.Below(4)));
    // One height for each column, or none.
    if (Withholds(kColumnHeights) || m_source.Coin()) {
        // Reads the count back, so it has to be set before. A count of 3 gives heights for columns
        // 0, 1 and 2; a count of 0 gives none.
        for (OdInt16 column = 0; column < text->getColumnCount(); ++column)
            text->setColumnHeight(static_cast<std::size_t>(column), Size());
    }
    text->setTextStyle(TextStyle());
    text->setThickness(Size());
    text->setNormal(Normal());
}

void Generator::AddOtherText()
{
    switch (m_source.Below(3)) {
    case 0: {
        const auto shape = NewEntity<OdDbShape>();
        shape->setShapeNumber(Integral<OdUInt16>());
        shape->setSize(Size());
        shape->setStyleId(TextStyle());
        shape->setPosition(Point());
        shape->setRotation(Angle());
        shape->setWidthFactor(Size());
        shape->setOblique(m_source.Among(kObliques));
        shape->setThickness(Size());
        shape->setNormal(Normal());
        break;
    }
    case 1: {
        const auto text = NewEntity<RText>();
        Set(*text, &RText::setStringContents, &RText::setPoint, &RText::setToExpression, &RText::enableMTextSequences);
        text->setRotAngle(Angle());
        text->setHeight(Size());
        text->setTextStyle(TextStyle());
        text->setThickness(Size());
        text->setNormal(Normal());
        break;
    }
    default: {
        const auto text = NewEntity<OdDbArcAlignedText>();
        using Arc = OdDbArcAlignedText;
        Set(*text, &Arc::setTextString, &Arc::setCenter, &Arc::setCharSpacing, &Arc::setOffsetFromArc,
            &Arc::setRightOffset, &Arc::setLeftOffset, &Arc::reverseCharOrder, &Arc::setUnderlined,
            &Arc::setWizardFlag);
        text->setFileName(m_source.Coin() ? OdString(L"sans.ttf") : OdString());
        text->setBigFontFileName(m_source.Coin() ? OdString(L"big.shx") : OdString());
        if (m_source.Coin())
            text->setFont({.typeface = Text(),
                           .bold = m_source.Coin(),
                           .italic = m_source.Coin(),
                           .charset = Integral<OdUInt8>(),
                           .pitchAndFamily = Integral<OdUInt8>()});
        text->setRadius(Size());
        text->setXScale(Size());
        text->setTextSize(Size());
        text->setStartAngle(Angle());
        text->setEndAngle(Angle());
        text->setTextDirection(static_cast<OdUInt16>(1 + m_source.Below(2)));
        text->setAlignment(static_cast<OdUInt16>(1 + m_source.Below(4)));
        text->setTextPosition(static_cast<OdUInt16>(1 + m_source.Below(3)));
        text->setTextStyle(TextStyle());
        text->setThickness(Size());
        text->setNormal(Normal());
        // The arc goes into the same block as the text and takes its radius, so that the two fit
        // together. It is a full entity of its own, pooled and dressed, and may be erased while
        // the text still names it.
        const auto arc = NewEntity<OdDbArc>(text->blockId());
        arc->setRadius(text->radius());
        text->setArcId(arc->objectId());
    }
    }
}

void Generator::AddInsert()
{
    const OdSmartPtr<OdDbBlockReference> reference =
        m_source.Coin() ? OdSmartPtr<OdDbBlockReference>(NewEntity<OdDbBlockReference>())
                        : OdSmartPtr<OdDbBlockReference>(NewEntity<OdDbMInsertBlock>());
    Place(*reference);
    if (const auto array = OdDbMInsertBlock::cast(reference.get())) {
        array->setColumns(static_cast<OdUInt16>(1 + m_source.Below(4)));
        // With single arrays withheld one column is combined with 2 to 5 rows, so that the array
        // never comes down to one by one. In the other cases there are 1 to 4 rows.
        array->setRows(
            static_cast<OdUInt16>((Withholds(kSingleArrays) && array->columns() == 1 ? 2 : 1) + m_source.Below(4)));
        array->setColumnSpacing(Real());
        array->setRowSpacing(Real());
    }
}

void Generator::Place(OdDbBlockReference& reference)
{
    // The pool has held the base block since Run began, so the reference always gets a block. It
    // may be an external one or the block of a dimension.
    reference.setBlockTableRecord(Pick(m_pools.blocks));
    reference.setPosition(Point());
    // The three factors may differ, be 0 or be negative, which mirrors the block.
    reference.setScaleFactors(m_source.Coin() ? OdGeScale3d{Size(), Size(), Size()} : OdGeScale3d{1, 1, 1});
    // AnyAngle and not Angle: withholding kRotations does not limit the rotation of references.
    reference.setRotation(AnyAngle());
    reference.setNormal(Normal());
}

template <class Dimension> void Generator::DressDimension(Dimension& dimension)
{
    using Base = OdDbDimension;
    Set(dimension, &Base::setDimensionText, &Base::setTextPosition, &Base::setDimBlockPosition, &Base::setElevation,
        &Base::setUsingDefaultTextPosition);
    dimension.setDimBlockRotation(Angle());
    dimension.setHorizontalRotation(Angle());
    dimension.setTextRotation(Angle());
    dimension.setDimensionStyle(DimStyle());
    dimension.setNormal(Normal());
    // The block that shows it, or one of the others.
    const OdDbObjectId block = m_source.Coin() ? ::AddBlock(m_drawing, L"*D") : Pick(m_pools.blocks);
    // The line is added to an existing block too, so a block that several dimensions share gains
    // one with each of them.
    if (!block.isNull()) AddEntity<OdDbLine>(block)->setEndPoint(Point());
    dimension.setDimBlockId(block);
}

void Generator::AddDimension()
{
    switch (m_source.Below(7)) {
    // Two of seven cases lead here, one for each of the two linear classes, which the coin then
    // tells apart.
    case 0:
    case 1: {
        const OdSmartPtr<OdDbLinearDimension> linear =
            m_source.Coin() ? OdSmartPtr<OdDbLinearDimension>(NewEntity<OdDbRotatedDimension>())
                            : OdSmartPtr<OdDbLinearDimension>(NewEntity<OdDbAlignedDimension>());
        Set(*linear, &OdDbLinearDimension::setDimLinePoint, &OdDbLinearDimension::setXLine1Point,
            &OdDbLinearDimension::setXLine2Point);
        linear->setOblique(m_source.Among(kObliques));
        // Only the rotated kind has an angle of its own; for an aligned dimension nothing is drawn
        // here.
        if (const auto rotated = OdDbRotatedDimension::cast(linear.get())) rotated->setRotation(Angle());
        DressDimension(*linear);
        break;
    }
    case 2:
        return AddDimensionOf<OdDb2LineAngularDimension>(
            &OdDb2LineAngularDimension::setArcPoint, &OdDb2LineAngularDimension::setXLine1Start,
            &OdDb2LineAngularDimension::setXLine1End, &OdDb2LineAngularDimension::setXLine2Start,
            &OdDb2LineAngularDimension::setXLine2End);
    case 3:
        return AddDimensionOf<OdDb3PointAngularDimension>(
            &OdDb3PointAngularDimension::setArcPoint, &OdDb3PointAngularDimension::setXLine1Point,
            &OdDb3PointAngularDimension::setXLine2Point, &OdDb3PointAngularDimension::setCenterPoint);
    case 4:
        return AddDimensionOf<OdDbDiametricDimension>(&OdDbDiametricDimension::setChordPoint,
                                                      &OdDbDiametricDimension::setFarChordPoint,
                                                      &OdDbDiametricDimension::setLeaderLength);
    case 5:
        return AddDimensionOf<OdDbRadialDimension>(&OdDbRadialDimension::setCenter, &OdDbRadialDimension::setChordPoint,
                                                   &OdDbRadialDimension::setLeaderLength);
    default:
        return AddDimensionOf<OdDbOrdinateDimension>(
            &OdDbOrdinateDimension::setOrigin, &OdDbOrdinateDimension::setDefiningPoint,
            &OdDbOrdinateDimension::setLeaderEndPoint, &OdDbOrdinateDimension::setUsingXAxis);
    }
}

// Makes a dimension, sets the points peculiar to its class in the order given, and then adds what
// all dimensions share.
template <class Dimension, class... Setters> void Generator::AddDimensionOf(Setters... setters)
{
    const auto dimension = NewEntity<Dimension>();
    Set(*dimension, setters...);
    DressDimension(*dimension);
}

void Generator::AddLeader()
{
    // Drawn once and used for both the leader and its annotation, so that the two stand in the
    // same space.
    const OdDbObjectId space = Space();
    const auto leader = NewEntity<OdDbLeader>(space);
    OdGePoint3dArray vertices;
    for (unsigned left = 2 + Count(3); left > 0; --left) vertices.push_back(Point());
    leader->setVertices(vertices);
    Set(*leader, &OdDbLeader::setHasArrowHead, &OdDbLeader::setSplined);
    leader->setDimensionStyle(DimStyle());
    leader->setNormal(Normal());
    // A text, a tolerance or a reference beside it, or nothing.
    OdDbObjectId annotation;
    switch (m_source.Below(4)) {
    case 0: {
        const auto tolerance = NewEntity<OdDbFcf>(space);
        Set(*tolerance, &OdDbFcf::setText, &OdDbFcf::setLocation);
        tolerance->setDimtxt(Size());
        tolerance->setDimscale(Size());
        tolerance->setDimtxsty(TextStyle());
        tolerance->setDimensionStyle(DimStyle());
        // Kept in a variable because the coin in the next call is a draw as well, and the order of
        // arguments is not fixed.
        const OdGeVector3d normal = Normal();
        tolerance->setOrientation(normal, m_source.Coin() ? OdGeVector3d::kXAxis : OdGeVector3d::kYAxis);
        annotation = tolerance->objectId();
        break;
    }
    case 1: annotation = NewEntity<OdDbMText>(space)->objectId(); break;
    case 2: {
        const auto reference = NewEntity<OdDbBlockReference>(space);
        Place(*reference);
        annotation = reference->objectId();
        break;
    }
    default: break;
    }
    // With kLonelyAnnotationOffset withheld, a leader without an annotation gets no offset and the
    // three numbers for it are not drawn.
    if (!annotation.isNull() || !Withholds(kLonelyAnnotationOffset)) leader->setAnnotationOffset(Vector());
    if (!annotation.isNull()) {
        const OdGeVector3d direction = m_source.Coin() ? OdGeVector3d::kXAxis : OdGeVector3d::kYAxis;
        // Height and width have statements of their own, so the coin is the only draw left among
        // the arguments of the call below.
        const double height = Size();
        const double width = Size();
        leader->attachAnnotation(annotation, direction, height, width, m_source.Coin());
    }
}

void Generator::AddHatch()
{
    if (m_source.Below(4) == 0) return AddSolidOfABlock();
    const auto hatch = NewEntity<OdDbHatch>();
    switch (m_source.Below(3)) {
    case 0: break; // Solid.
    case 1: hatch->setPattern(OdDbHatch::kUserDefined, L"_USER"); break;
    default: {
        const auto kind = m_source.Coin() ? OdDbHatch::kPreDefined : OdDbHatch::kCustomDefined;
        hatch->setPattern(kind, Name());
    }
    }
    hatch->setPatternScale(Size());
    hatch->setPatternAngle(Angle());
    // Only the lines that a user defines can be doubled.
    hatch->setPatternDouble(hatch->patternType() == OdDbHatch::kUserDefined && m_source.Coin());
    OdArray<OdHatchPatternLine> lines;
    // A solid fill gets no pattern lines. Others get up to two, each with its angle, base point,
    // offset and up to five dash lengths.
    for (unsigned left = hatch->isSolidFill() ? 0 : Count(2); left > 0; --left)
        lines.push_back({Angle(), Point2d(), {Real(), Real()}, Draw<OdGeDoubleArray>()});
    hatch->setPatternDefinitions(lines);
    hatch->setHatchStyle(static_cast<OdInt16>(m_source.Below(3)));
    Set(*hatch, &OdDbHatch::setAssociative, &OdDbHatch::setElevation);
    hatch->setNormal(Normal());
    for (unsigned left = Count(3); left > 0; --left) {
        // The loops of another hatch, which then share their curves, or loops of its own.
        const auto other = OdDbHatch::cast(Pick(m_pools.entities).openObject().get());
        // The hatch is null when the entity picked is of another class. Only then, when it has no
        // loops, or in three cases of four, is a new loop made.
        if (other && other->numLoops() > 0 && m_source.Below(4) == 0) {
            hatch->appendLoop(other->loops()[m_source.Below(static_cast<unsigned>(other->numLoops()))]);
            continue;
        }
        OdDbHatchLoop loop;
        if (m_source.Coin()) {
            loop.type = OdDbHatchLoop::kPolyline;
            for (unsigned vertex = 0, vertices = 2 + Count(3); vertex < vertices; ++vertex) {
                loop.vertices.push_back(Point2d());
                // Bulges are collected without regard to their vertex and the list is then
                // lengthened to match. With 4 vertices and bulges drawn for the second and the
                // fourth, the two values end up at the first and second. The result is either no
                // bulges or as many as vertices.
                if (m_source.Coin()) loop.bulges.push_back(Real());
            }
            if (!loop.bulges.empty()) loop.bulges.resize(loop.vertices.size());
            // With kZeroBulges withheld a list of nothing but zeros is dropped. A negative zero
            // counts as equal to 0.0 here.
            if (Withholds(kZeroBulges) && std::ranges::count(loop.bulges, 0.0) == std::ssize(loop.bulges))
                loop.bulges.clear();
        } else {
            // The edges are drawn independently of one another, so the end of one need not meet
            // the start of the next.
            for (unsigned edge = 0, edges = 1 + Count(3); edge < edges; ++edge) {
                switch (m_source.Below(4)) {
                case 0: loop.edges.push_back(OdGeLineSeg2d{Point2d(), Point2d()}); break;
                case 1:
                    loop.edges.push_back(OdGeCircArc2d{Point2d(), Size(), Angle(), Angle(), m_source.Coin()});
                    break;
                case 2:
                    loop.edges.push_back(
                        OdGeEllipArc2d{Point2d(), {Size(), 0}, 0.5, Angle(), Angle(), m_source.Coin()});
                    break;
                default:
                    // The sizes must agree: three points of degree 2 need six knots. The weights
                    // are either three or none, and the middle one is finite but may be 0 or
                    // negative.
                    loop.edges.push_back(
                        OdGeSplineEnt2d{2,
                                        {0, 0, 0, 1, 1, 1},
                                        {Point2d(), Point2d(), Point2d()},
                                        m_source.Coin() ? OdGeDoubleArray{1, Finite(), 1} : OdGeDoubleArray{}});
                }
            }
        }
        constexpr OdInt32 kKinds[] = {0, OdDbHatchLoop::kExternal, OdDbHatchLoop::kDerived, OdDbHatchLoop::kNotClosed};
        // Added with an or, because the type already says whether the loop is a polyline, and an
        // assignment would lose that.
        loop.type |= m_source.Among(kKinds);
        if (m_source.Coin()) {
            const OdDbObjectId boundary = Pick(m_pools.entities);
            // The boundary is picked even when associations are withheld, so this part of the mask
            // does not shift the bytes that follow.
            if (!boundary.isNull() && !Withholds(kAssociations)) loop.assocObjIds.push_back(boundary);
        }
        hatch->appendLoop(loop);
    }
    for (unsigned left = Count(2); left > 0; --left) hatch->appendSeedPoint(Point2d());
    // Asked only after the loops are in place. With kHatchPixelSize withheld, a pixel size is set
    // only for a hatch that has a derived loop.
    const bool isDerived = std::ranges::any_of(
        hatch->loops(), [](const OdDbHatchLoop& loop) { return (loop.type & OdDbHatchLoop::kDerived) != 0; });
    if (isDerived || !Withholds(kHatchPixelSize)) hatch->setPixelSize(Real());
}

// A solid fill whose loop is that of a block's circle, which a save writes against that block in the short form: then
// an insert's extended data carry its association and seed point.
void Generator::AddSolidOfABlock()
{
    // The name has the count, so the block is always a new one. It does not join spaces, so Space
    // does not put other entities beside the circle.
    const auto block =
        AddRecord<OdDbBlockTableRecord>(m_drawing.getBlockTableId(), Name() + OdString(std::to_wstring(m_made++)));
    m_pools.blocks.push_back(block->objectId());
    // Added directly and not through NewEntity: the circle keeps default properties and is not
    // offered as a target.
    const auto circle = AddEntity<OdDbCircle>(block->objectId());
    // Finite numbers only, since the loop below has to match the circle exactly and a NaN would
    // not even equal itself.
    circle->setCenter({Finite(), Finite(), Finite()});
    circle->setRadius(m_source.Among(kPositiveSizes));
    const auto hatch = NewEntity<OdDbHatch>();
    hatch->setAssociative(m_source.Coin());
    // Centre and radius are read from the circle and the arc runs from 0 to a full turn, so a
    // circle at (1, 0.5) of radius 2.5 gives the very same outline.
    OdDbHatchLoop loop{
        .edges = {OdGeCircArc2d{{circle->center().x, circle->center().y}, circle->radius(), 0, Oda2PI, false}}};
    const OdDbObjectId boundary = Pick(m_pools.entities);
    // The id needs no test for null: the hatch itself has just been pooled, so there is at least
    // one entity, and the hatch may be its own boundary.
    if (hatch->associative() && m_source.Coin() && !Withholds(kAssociations)) loop.assocObjIds.push_back(boundary);
    hatch->appendLoop(loop);
    // A seed point goes only with an associative hatch here, as does the boundary above.
    if (hatch->associative() && m_source.Coin()) hatch->appendSeedPoint(Point2d());
    // Or with a value that the short form has no place for, which the save then writes in the full form.
    switch (m_source.Below(6)) {
    case 0: hatch->setElevation(m_source.Among(kSizes)); break;
    case 1: hatch->setPixelSize(m_source.Among(kPositiveSizes)); break;
    case 2: hatch->setHatchStyle(static_cast<OdInt16>(1 + m_source.Below(2))); break;
    case 3: hatch->setPatternScale(m_source.Among(kPositiveSizes)); break;
    default: break;
    }
}

void Generator::AddImage()
{
    // With kFrameBlocks withheld images go only on sheets, not into model space or a block.
    const OdDbObjectId space = Withholds(kFrameBlocks) ? Pick(m_pools.sheets) : Space();
    const OdSmartPtr<OdDbRasterImage> image = m_source.Below(3) == 0
                                                  ? OdSmartPtr<OdDbRasterImage>(NewEntity<OdDbWipeout>(space))
                                                  : OdSmartPtr<OdDbRasterImage>(NewEntity<OdDbRasterImage>(space));
    // A plain image always gets a definition. A wipeout gets one only in a quarter of the cases,
    // and none when kWipeoutDefinition is withheld.
    if (!OdDbWipeout::cast(image.get()) || (!Withholds(kWipeoutDefinition) && m_source.Below(4) == 0)) {
        OdDbObjectId definition = Pick(m_pools.imageDefinitions);
        // Without a definition to pick one has to be made. Otherwise the coin decides, so several
        // images may share one definition.
        if (definition.isNull() || m_source.Coin()) {
            const auto made = NewEntry<OdDbRasterImageDef>(OdDbRasterImageDef::createImageDictionary(&m_drawing));
            made->setSourceFileName(Text());
            made->setResolutionMMPerPixel({Size(), Size()});
            Attach(*made);
            definition = made->objectId();
            m_pools.imageDefinitions.push_back(definition);
        }
        image->setImageDefId(definition);
        // The reactor by which the definition knows of the image.
        if (!Withholds(kImageReactors) && m_source.Coin()) {
            const auto reactor = OdDbRasterImageDefReactor::createObject();
            // The reactor enters the drawing with the image as its owner. It has no id before
            // that, and the two statements that follow need one.
            m_drawing.addOdDbObject(reactor.get(), image->objectId());
            image->setReactorId(reactor->objectId());
            // The link goes both ways: the image holds the reactor's id, and the definition lists
            // the reactor among those it notifies.
            definition.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(reactor->objectId());
        }
    }
    if (m_source.Coin())
        image->setImageSize({static_cast<double>(1 + m_source.Below(2000)), static_cast<double>(m_source.Below(2000))});
    // Turned, by half a turn and more too: a flat image of square edges in model space travels as an insert, whose
    // rotation gives its edges.
    const OdGePoint3d origin = Point();
    OdGeVector3d u{Size(), 0, 0};
    OdGeVector3d v{0, Size(), 0};
    // Both edges turn by the same angle, so they stay at right angles even if their lengths
    // differ. The angle comes straight from the list, so withholding kRotations does not affect
    // it.
    const double turn = m_source.Among(kTurnAngles);
    image->setOrientation(origin, u.rotateBy(turn, OdGeVector3d::kZAxis), v.rotateBy(turn, OdGeVector3d::kZAxis));
    const bool isWipeout = static_cast<bool>(OdDbWipeout::cast(image.get()));
    for (const auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                              OdDbRasterImage::kTransparent}) {
        // For a wipeout with kWipeoutDisplay withheld the four coins are not tossed and the
        // options keep their defaults.
        if (!isWipeout || !Withholds(kWipeoutDisplay)) image->setDisplayOpt(option, m_source.Coin());
    }
    // Up to five points and possibly none; nothing ties them to the size of the image.
    image->setClipBoundary(Draw<OdGePoint2dArray>());
    image->setBrightness(static_cast<OdInt8>(m_source.Below(101)));
    image->setContrast(static_cast<OdInt8>(m_source.Below(101)));
    image->setFade(static_cast<OdInt8>(m_source.Below(101)));
}

void Generator::AddViewport()
{
    // Only on sheets. The pool has had paper space in it from the start, so the id is never null.
    const auto viewport = NewEntity<OdDbViewport>(Pick(m_pools.sheets));
    using Viewport = OdDbViewport;
    Set(*viewport, &Viewport::setCenterPoint, &Viewport::setElevation, &Viewport::setIsOn, &Viewport::setViewTarget,
        &Viewport::setViewDirection, &Viewport::setViewCenter, &Viewport::setFrontClipDistance,
        &Viewport::setBackClipDistance, &Viewport::setFastZoomOn, &Viewport::setUcsIconVisible,
        &Viewport::setUcsIconAtOrigin, &Viewport::setSnapOn, &Viewport::setGridOn, &Viewport::setGridAdaptive,
        &Viewport::setSnapIsometric, &Viewport::setSnapBasePoint, &Viewport::setSnapIncrement,
        &Viewport::setGridIncrement, &Viewport::removeHiddenLines);
    viewport->setWidth(Size());
    viewport->setHeight(Size());
    if (!Withholds(kViewportNumber)) viewport->setNumber(static_cast<OdUInt16>(m_source.Below(5)));
    viewport->setTwistAngle(Angle());
    viewport->setViewHeight(Size());
    viewport->setLensLength(Size());
    viewport->setRenderMode(static_cast<OdInt16>(m_source.Below(7)));
    viewport->setCircleSides(static_cast<OdUInt16>(1 + m_source.Below(20000)));
    viewport->setSnapIsoPair(static_cast<OdUInt16>(m_source.Below(3)));
    viewport->setSnapAngle(Angle());
    OdDbObjectIdArray frozen;
    // The same layer may be drawn twice, and layer 0 is in the pool as well.
    for (unsigned left = Count(2); left > 0; --left) frozen.push_back(Pick(m_pools.layers));
    viewport->freezeLayersInViewport(frozen);
}

void Generator::AddMultiline()
{
    OdDbObjectId style = Pick(m_pools.multilineStyles);
    if (style.isNull() || m_source.Coin()) {
        // Named before it enters its dictionary, under the same name.
        const auto made = OdDbMlineStyle::createObject();
        // The number is new each time, so the two spellings of the word never meet under one
        // number, and the entry below replaces no other style.
        made->setName(OdString(m_source.Coin() ? L"Style" : L"STYLE") + OdString(std::to_wstring(m_made++)));
        AddEntry(m_drawing.getMLStyleDictionaryId(), made->name(), made);
        // Withholding kStyleReferences only keeps other objects from naming the style. Multilines
        // still find it through the pool of styles.
        if (!Withholds(kStyleReferences)) m_pools.objects.push_back(made->objectId());
        for (unsigned left = Count(4); left > 0; --left) {
            const OdDbObjectId linetype = Linetype();
            const bool isDependent =
                !linetype.isNull() && linetype.safeOpenObject<OdDbSymbolTableRecord>()->isDependent();
            // A statement of its own, since the colour is drawn among the arguments of the next
            // call.
            const double offset = Real();
            made->addElement(offset, Draw<OdCmColor>(),
                             isDependent && Withholds(kDependentReferences) ? m_drawing.getLinetypeByLayerId()
                                                                            : linetype);
        }
        using Style = OdDbMlineStyle;
        Set(*made, &Style::setDescription, &Style::setFilled, &Style::setShowMiters, &Style::setStartSquareCap,
            &Style::setStartInnerArcs, &Style::setStartRoundCap, &Style::setEndSquareCap, &Style::setEndInnerArcs,
            &Style::setEndRoundCap);
        made->setFillColor(Draw<OdCmColor>());
        made->setStartAngle(Angle());
        made->setEndAngle(Angle());
        if (!Withholds(kOwnAttachments)) Attach(*made);
        style = made->objectId();
        // Pooled last, so a style whose making was refused halfway is not picked for later
        // multilines.
        m_pools.multilineStyles.push_back(style);
    }
    const auto line = NewEntity<OdDbMline>();
    line->setStyle(style);
    line->setScale(Size());
    line->setNormal(Normal());
    line->setJustification(static_cast<OdUInt8>(m_source.Below(3)));
    Set(*line, &OdDbMline::setClosedMline, &OdDbMline::setSupressStartCaps, &OdDbMline::setSupressEndCaps);
    // Parameters are given per element, so the number has to come from the style in use, which may
    // have been made by an earlier step. A style may have no elements, and the lists are then
    // empty.
    const auto elements = static_cast<unsigned>(style.safeOpenObject<OdDbMlineStyle>()->numElements());
    for (unsigned vertex = 0, vertices = Count(4); vertex < vertices; ++vertex) {
        line->appendSeg(Point());
        // Some vertices keep the parameters that appending gave them. The vertex must have been
        // appended before its parameters are set by index.
        if (m_source.Coin()) continue;
        OdMLSegmentArray parameters;
        for (unsigned element = 0; element < elements; ++element)
            parameters.push_back({Draw<OdGeDoubleArray>(), Draw<OdGeDoubleArray>()});
        line->setParametersAt(vertex, parameters);
    }
}

void Generator::AddOpaqueEntity()
{
    switch (m_source.Below(5)) {
    // The bytes are arbitrary and not a valid model: they serve only as content that is to be
    // carried along unread.
    case 0: NewEntity<OdDb3dSolid>()->setModelerData(Bytes()); break;
    case 1: NewEntity<OdDbBody>()->setModelerData(Bytes()); break;
    case 2: NewEntity<OdDbRegion>()->setModelerData(Bytes()); break;
    case 3: NewEntity<OdDbPlaneSurface>()->setModelerData(Bytes()); break;
    default: {
        const auto frame = NewEntity<OdDbOle2Frame>();
        frame->setPosition({Point(), Point(), Point(), Point()});
        frame->setUserType(Text());
        frame->getItemHandler().data = Bytes();
        // First, second and width are kept in variables so that each call below has just one draw
        // among its arguments.
        const auto first = Integral<OdUInt32>();
        const auto second = Integral<OdUInt8>();
        frame->unhandled_setUnknown(first, second, Integral<OdUInt8>());
        const auto width = Integral<OdUInt16>();
        frame->unhandled_setHimetricSize(width, Integral<OdUInt16>());
    }
    }
}

void Generator::AddNewerEntity()
{
    switch (m_source.Below(4)) {
    case 0: {
        const auto table = NewEntity<OdDbTable>();
        const auto style = NewEntry<OdDbTableStyle>(m_drawing.getNamedDictionaryId(L"ACAD_TABLESTYLE", true));
        table->setTableStyle(style->objectId());
        // Up to three columns and up to four texts are drawn separately, so the texts need not
        // fill whole rows.
        table->setNumColumns(1 + m_source.Below(3));
        OdArray<OdString> cells;
        for (unsigned left = Count(4); left > 0; --left) cells.push_back(Text());
        table->setCellTexts(cells);
        // A table is placed like a reference to a block, and the block is any from the pool rather
        // than one that shows its cells.
        Place(*table);
        break;
    }
    case 1: Set(*NewEntity<OdDbLight>(), &OdDbLight::setName, &OdDbLight::setPosition, &OdDbLight::setIntensity); break;
    case 2: {
        const auto leader = NewEntity<OdDbMLeader>();
        Set(*leader, &OdDbMLeader::setVertices, &OdDbMLeader::setText);
        leader->setTextStyle(TextStyle());
        break;
    }
    default: {
        const auto mesh = NewEntity<OdDbSubDMesh>();
        mesh->setVertices(Draw<OdGePoint3dArray>());
        OdArray<OdInt32> faces;
        // Numbers from 0 to 4 in any sequence, drawn without regard to how many vertices there
        // are.
        for (unsigned left = Count(6); left > 0; --left) faces.push_back(static_cast<OdInt32>(m_source.Below(5)));
        mesh->setFaces(faces);
    }
    }
}

void Generator::AddProxies()
{
    const OdString name = Name();
    const OdString application = Text();
    // The class description is made from drawn names, and the instance comes from it. The last
    // argument tells that its instances are entities; for the object further down it is false.
    const OdSmartPtr<OdDbProxyEntity> entity =
        OdProxyClass::createObject(name, L"GENERATED_" + name, application, Integral<OdUInt32>(), true)->create();
    entity->setData(Bytes());
    OdArray<OdTypedId> references;
    for (unsigned left = Count(2); left > 0; --left)
        references.push_back({m_source.Among({OdDb::kSoftPointerRef, OdDb::kHardPointerRef, OdDb::kSoftOwnershipRef,
                                              OdDb::kHardOwnershipRef}),
                              AnyObject()});
    entity->setReferences(references);
    // Added by hand, because NewEntity makes its entity by class and this one comes from a class
    // description. Pooling and dressing therefore have to be done here too.
    AddEntity(Space(), entity);
    m_pools.entities.push_back(entity->objectId());
    Dress(*entity);
    const OdString objectApplication = Text();
    // The suffix keeps the name of this class apart from that of the entity's class above.
    const OdSmartPtr<OdDbProxyObject> object =
        OdProxyClass::createObject(name + L"Object", L"GENERATED_OBJECT", objectApplication, Integral<OdUInt32>(),
                                   false)
            ->create();
    object->setData(Bytes());
    // The same list as the entity has, so both name the same objects and no further bytes are
    // drawn for it.
    object->setReferences(references);
    const OdDbObjectId dictionary = Dictionary();
    AddEntry(dictionary, Name() + OdString(std::to_wstring(m_made++)), object);
    m_pools.objects.push_back(object->objectId());
    Attach(*object);
}

void Generator::AddDictionary()
{
    OdSmartPtr<OdDbDictionary> dictionary;
    if (m_source.Coin()) {
        dictionary = NewEntry<OdDbDictionary>(Dictionary());
    } else {
        const auto withDefault = NewEntry<OdDbDictionaryWithDefault>(Dictionary());
        // Made in the dictionary itself, so that the default can be one of its own entries.
        const auto entry = NewEntry<OdDbXrecord>(withDefault->objectId());
        entry->setValues(XRecordValues());
        // The other choice may be an object that the dictionary does not list, or a null id.
        withDefault->setDefaultId(m_source.Coin() ? entry->objectId() : AnyObject());
        dictionary = withDefault;
    }
    // Pooled only after its parent has been chosen, so the dictionary cannot have been entered in
    // itself here.
    m_pools.dictionaries.push_back(dictionary->objectId());
    Attach(*dictionary);
}

void Generator::AddPlainObject()
{
    // Each in a dictionary of its kind among the named objects, or in any.
    const auto in = [&](const wchar_t* name) {
        // On tails the object lands in any dictionary, so a kind may stand where a host would not
        // look for it.
        return m_source.Coin() ? m_drawing.getNamedDictionaryId(name, true) : Dictionary();
    };
    OdDbObjectPtr object;
    switch (m_source.Below(13)) {
    case 0: {
        const auto record = NewEntry<OdDbXrecord>(Dictionary());
        record->setValues(XRecordValues());
        object = record;
        break;
    }
    case 1: {
        const auto variable = NewEntry<OdDbDictionaryVar>(in(L"AcDbVariableDictionary"));
        variable->setValue(Text());
        object = variable;
        break;
    }
    case 2: object = NewEntry<OdDbPlaceHolder>(in(L"ACAD_PLOTSTYLENAME")); break;
    case 3: NewEntry<OdDbVbaProject>(in(L"ACAD_VBA"))->setProject(Bytes()); break;
    case 4: Set(*NewEntry<OdDbWipeoutVariables>(in(L"ACAD_WIPEOUT_VARS")), &OdDbWipeoutVariables::setShowFrame); break;
    case 5: {
        const auto variables = NewEntry<OdDbRasterVariables>(in(L"ACAD_IMAGE_VARS"));
        variables->setShowFrame(m_source.Coin());
        variables->setImageQuality(static_cast<OdInt16>(m_source.Below(2)));
        object = variables;
        break;
    }
    case 6: {
        const auto filter = NewEntry<OdDbSpatialFilter>(Dictionary());
        Set(*filter, &OdDbSpatialFilter::setBoundary, &OdDbSpatialFilter::setEnabled);
        filter->setNormal(Normal());
        object = filter;
        break;
    }
    case 7: {
        const auto field = NewEntry<OdDbField>(Dictionary());
        field->setFieldCode(Text());
        for (unsigned left = Count(2); left > 0; --left) {
            const auto child = OdDbField::createObject();
            // Appended to its field before it gets its code, so the child belongs to the field by
            // the time it is filled.
            field->appendChild(child.get());
            child->setFieldCode(Text());
        }
        object = field;
        break;
    }
    case 8: {
        const auto style = NewEntry<OdDbTableStyle>(in(L"ACAD_TABLESTYLE"));
        style->setDescription(Text());
        style->setTextStyle(TextStyle());
        style->setTextHeight(Size());
        object = style;
        break;
    }
    case 9: {
        const auto association = NewEntry<OdDbDimAssoc>(Dictionary());
        OdDbObjectIdArray geometry;
        // No test for null: while there are no entities the list may hold null ids.
        for (unsigned left = Count(2); left > 0; --left) geometry.push_back(Pick(m_pools.entities));
        association->setGeometryIds(geometry);
        object = association;
        break;
    }
    case 10: {
        const auto material = NewEntry<OdDbMaterial>(in(L"ACAD_MATERIAL"));
        Set(*material, &OdDbMaterial::setName, &OdDbMaterial::setOpacity);
        object = material;
        break;
    }
    case 11: {
        const auto color = NewEntry<OdDbColor>(in(L"ACAD_COLOR"));
        Set(*color, &OdDbColor::setName, &OdDbColor::setRgb);
        object = color;
        break;
    }
    default: Set(*NewEntry<CAseDLPNTableRecord>(Dictionary()), &CAseDLPNTableRecord::setLinkPathName);
    }
    // Left null by the cases that do not set it, the project, the wipeout variables and the
    // default one; those get no attachments.
    if (object) Attach(*object);
}

void Generator::AddPlotSettings()
{
    // Those of a layout, or a set of its own.
    OdSmartPtr<OdDbPlotSettings> settings;
    if (m_source.Coin()) {
        settings = NewEntry<OdDbPlotSettings>(m_drawing.getNamedDictionaryId(L"ACAD_PLOTSETTINGS", true));
    } else {
        const OdDbObjectId space = Pick(m_pools.spaces);
        const OdDbObjectId layout = space.safeOpenObject<OdDbBlockTableRecord>()->getLayoutId();
        // The inside of an ordinary block has no layout, so a step that picks one changes nothing.
        if (layout.isNull()) return;
        // A layout is also a set of plot settings, so it can be opened as one and gets the same
        // values as a set of its own.
        settings = layout.safeOpenObject<OdDbPlotSettings>(OdDb::kForWrite);
    }
    using Settings = OdDbPlotSettings;
    Set(*settings, &Settings::setPlotSettingsName, &Settings::setPaperImageOrigin, &Settings::setPlotViewportBorders,
        &Settings::setShowPlotStyles, &Settings::setPlotHidden, &Settings::setPlotPlotStyles,
        &Settings::setScaleLineweights, &Settings::setPrintLineweights, &Settings::setDrawViewportsFirst);
    settings->setShadePlot(static_cast<OdInt16>(m_source.Below(4)));
    settings->setShadePlotResLevel(static_cast<OdInt16>(m_source.Below(6)));
    // The settings from here on are set through the validator of the drawing's services and not on
    // the object.
    const OdDbPlotSettingsValidator& validator = *m_drawing.appServices()->plotSettingsValidator();
    validator.setPlotViewName(settings.get(), Text());
    // In this and the calls that follow, each draw but the last has a statement of its own, so
    // that one call never has two draws among its arguments.
    const OdString device = Text();
    validator.setPlotCfgName(settings.get(), device, Text());
    validator.setCurrentStyleSheet(settings.get(), Text());
    const double paperWidth = Size();
    validator.setPaperSize(settings.get(), paperWidth, Size());
    const OdGeVector2d lowerLeft{Size(), Size()};
    validator.setPaperMargins(settings.get(), lowerLeft, {Size(), Size()});
    const double originX = Real();
    validator.setPlotOrigin(settings.get(), originX, Real());
    const double windowLeft = Real();
    const double windowBottom = Real();
    const double windowRight = Real();
    validator.setPlotWindowArea(settings.get(), windowLeft, windowBottom, windowRight, Real());
    const double numerator = Size();
    validator.setCustomPrintScale(settings.get(), numerator, Size());
    validator.setStdScale(settings.get(), Size());
    validator.setPlotType(settings.get(), static_cast<OdInt16>(m_source.Below(6)));
    validator.setPlotPaperUnits(settings.get(), static_cast<OdInt16>(m_source.Below(3)));
    validator.setPlotRotation(settings.get(), static_cast<OdInt16>(m_source.Below(4)));
    validator.setStdScaleType(settings.get(), static_cast<OdInt16>(m_source.Below(20)));
    validator.setPlotCentered(settings.get(), m_source.Coin());
    validator.setUseStandardScale(settings.get(), m_source.Coin());
}

void Generator::AddGroup()
{
    const auto group = NewEntry<OdDbGroup>(m_drawing.getGroupDictionaryId());
    m_pools.groups.push_back(group->objectId());
    group->setDescription(Text());
    group->setSelectable(m_source.Coin());
    if (m_source.Coin()) group->setAnonymous();
    for (unsigned left = Count(3); left > 0; --left) {
        const OdDbObjectId member = Pick(m_pools.entities);
        // Tested, because a group may be made before there are entities. One entity may be drawn
        // twice.
        if (!member.isNull()) group->append(member);
    }
    if (!Withholds(kOwnAttachments)) Attach(*group);
}

// An object listed in one more dictionary, which becomes its owner, but for a multiline style outside the wild plan;
// an entity named by a dictionary, which stays its block's; or an object that only a reference reaches.
void Generator::ListAgain()
{
    const OdDbObjectId dictionary = Dictionary();
    // The entry makes the dictionary the object's owner, unless the object keeps its own.
    const auto list = [&](const OdDbObjectId& id, bool keepsItsOwner) {
        const OdDbObjectPtr listed = id.safeOpenObject(OdDb::kForWrite);
        // Read before the entry is made, since that changes the owner and the old one could not be
        // restored afterwards.
        const OdDbObjectId owner = listed->ownerId();
        dictionary.safeOpenObject<OdDbDictionary>(OdDb::kForWrite)
            ->setAt(Name() + OdString(std::to_wstring(m_made++)), listed.get());
        // Sets the owner back: an entity has to stay its block's, even though the dictionary lists
        // it now.
        if (keepsItsOwner) listed->setOwnerId(owner);
    };
    // With double listing withheld only the last case remains, and no byte is spent on choosing
    // it.
    switch (Withholds(kListedTwice) ? 2 : m_source.Below(3)) {
    case 0: {
        const OdDbObjectId object = Pick(m_pools.objects);
        if (object.isNull()) return;
        // A multiline names its style by its place in the style section, where a style that another dictionary owns
        // does not stand, and the save reports the multiline. Every style made here is a multiline's.
        list(object, !m_isWild && object.safeOpenObject()->isKindOf(OdDbMlineStyle::desc()));
        break;
    }
    case 1: {
        const OdDbObjectId entity = Pick(m_pools.entities);
        if (!entity.isNull()) list(entity, true); // Its block still lists it.
        break;
    }
    default: {
        const auto unowned = OdDbXrecord::createObject();
        unowned->setValues(XRecordValues());
        // Added without an owner or a name. The pointer in the next statement is then the only
        // thing that leads to it.
        m_drawing.addOdDbObject(unowned.get());
        NewEntry<OdDbXrecord>(dictionary)->setValues({{340, unowned->objectId()}});
    }
    }
}

// Erased objects, which others may still name.
void Generator::Erase()
{
    // Erasing goes with the edge values: with those withheld nothing is erased and nothing is
    // drawn.
    if (Withholds(kEdgeValues)) return;
    const OdDbObjectId object = m_source.Coin() ? Pick(m_pools.entities) : AnyObject();
    // Layer 0 and the named objects dictionary are pooled from the start, so they can be picked
    // and have to be turned down here.
    const bool isStandard = object == m_drawing.getLayerZeroId() || object == m_drawing.getNamedObjectsDictionaryId();
    if (object.isNull() || isStandard) return;
    // A save refuses an entity whose layer, linetype, block or multiline style is erased, and reports it: a drawing
    // whose save says nothing erases no record, no multiline style, and no dictionary, whose entries would lose their
    // owner.
    const OdDbObjectPtr chosen = object.safeOpenObject();
    const bool isNeeded = chosen->isKindOf(OdDbSymbolTableRecord::desc()) || chosen->isKindOf(OdDbDictionary::desc()) ||
                          chosen->isKindOf(OdDbMlineStyle::desc());
    // Outside the wild plan this leaves entities and plain objects to erase.
    if (!m_isWild && isNeeded) return;
    // The id stays in the pools and in whatever refers to it, so later steps may still name the
    // erased object.
    object.safeOpenObject(OdDb::kForWrite)->erase();
}

// An object whose handle lies far above the others, so that the tables made after it are numbered above it too.
void Generator::FarHandle()
{
    constexpr OdUInt64 kFar[] = {0x10000, 0x7FFFFFFF, 0xFFFFFFFF, 0x123456789ULL, 0x7FFFFFFFFFFFFFF0ULL};
    // Up to 15 above the base. From 0xFFFFFFFF a draw of 1 already gives 0x100000000, which needs
    // more than 32 bits, and the last base plus 15 is 0x7FFFFFFFFFFFFFFF, the largest signed
    // 64-bit number, so the sum does not overflow.
    const OdUInt64 handle = m_source.Among(kFar) + m_source.Below(16);
    // There are only a few possible handles, so the same one may come up again; the step then does
    // nothing.
    if (!m_drawing.getOdDbObjectId(OdDbHandle(handle)).isNull()) return;
    const auto record = OdDbXrecord::createObject();
    record->setValues(XRecordValues());
    const OdDbObjectId dictionary = Dictionary();
    // The handle is fixed as the record enters the drawing. Naming the dictionary as owner does
    // not list the record there, which is what the next statement does.
    m_drawing.addOdDbObject(record.get(), dictionary, OdDbHandle(handle));
    dictionary.safeOpenObject<OdDbDictionary>(OdDb::kForWrite)
        ->setAt(Name() + OdString(std::to_wstring(m_made++)), record.get());
    m_pools.objects.push_back(record->objectId());
}

} // namespace

// Each call has a generator of its own, so pools and counts start afresh, and the same bytes and
// mask give the same result for drawings that start alike. An error outside a step, such as one
// from making the base block, reaches the caller.
void GenerateDrawing(OdDbDatabase& drawing, std::string_view bytes, std::uint64_t withheld)
{
    Generator(drawing, bytes, withheld).Run();
}
