/*
 * Builds two sets of variables, one for the header and one for dimensions, where the initial value
 * of a variable also fixes its type. Each set becomes a Definitions object, which maps a name to a
 * place and holds the initial values by place. An OdDbVariables object points to one of the sets
 * and keeps an array of its own values, empty until the first set(). Both get() and set() turn the
 * name into a place first and then work on the value there.
 */
#include "database/OdDbVariables.h"

namespace {

using InitialValues = OdDbVariables::InitialValues;

// The type of the initial value counts as much as the value: false makes a bool, 0 an OdInt32 and
// 0.0 a double. A name that is already in the map keeps its first value, because emplace does not
// overwrite.
void define(InitialValues& all, const OdDbVariable& initial, std::initializer_list<const char*> names)
{
    for (const char* name : names) all.emplace(name, initial);
}

// Variables that have no meaning for the library are known by number: VAR003, VAR004 and so on.
void defineNumbered(InitialValues& all, const OdDbVariable& initial, std::initializer_list<int> numbers)
{
    // Adding 1000 and cutting off the first digit pads the number to three digits: 4 becomes
    // "1004", then "004", and gives VAR004. This works for numbers from 0 to 999.
    for (const int number : numbers) all.emplace("VAR" + std::to_string(1000 + number).substr(1), initial);
}

InitialValues headerVariables()
{
    InitialValues all;
    define(all, OdCmColor(), {"CECOLOR"});
    define(all, OdDbObjectId(), {"CELTYPE", "CLAYER", "CMLSTYLE", "DIMSTYLE", "TEXTSTYLE", "UCSNAME"});
    define(all, OdGePoint3d(), {"INSBASE", "PINSBASE", "UCSORG", "EXTMIN", "EXTMAX", "PEXTMIN", "PEXTMAX"});
    define(all, OdGePoint2d(), {"LIMMIN", "PLIMMIN"});
    define(all, OdGePoint2d{12, 9}, {"LIMMAX", "PLIMMAX"});
    define(all, OdGeVector3d::kXAxis, {"UCSXDIR"});
    define(all, OdGeVector3d::kYAxis, {"UCSYDIR"});
    define(all, OdDbDate(), {"TDINDWG", "TDUSRTIMER", "TDUCREATE", "TDUUPDATE"});
    define(all, 0.2, {"TEXTSIZE"});
    define(all, true, {"PSTYLEMODE"});
    define(all, 0, {"MEASUREMENT", "AUNITS", "AUPREC"});
    define(all, 2, {"LUNITS", "DIMUNIT"});
    define(all, 3, {"DIMFIT"});
    define(all, 4, {"LUPREC"});

    defineNumbered(all, false, {4,   27,  53,  83,  85,  100, 109, 110, 118, 121, 127, 132, 133, 139,
                                146, 163, 189, 195, 197, 243, 249, 252, 274, 278, 279, 310, 316});
    defineNumbered(all, 0, {6,   20,  21,  76,  87,  89,  113, 136, 137, 142, 143, 144, 147, 148, 149, 150, 151, 152,
                            153, 167, 168, 173, 174, 175, 176, 177, 178, 192, 196, 222, 246, 253, 254, 257, 260, 262,
                            263, 271, 272, 273, 276, 277, 304, 306, 307, 308, 309, 311, 312, 313, 314, 315, 317});
    defineNumbered(all, 0.0, {3,   15,  16,  78,  82,  84,  88,  92,  93,  97,  104, 114, 115, 122, 138, 140,
                              162, 164, 179, 180, 181, 182, 183, 193, 194, 204, 217, 218, 221, 244, 247, 281});
    defineNumbered(all, OdString(), {18, 74, 75, 90, 96, 103, 108, 123, 184, 185, 186, 187, 188, 285, 286, 289, 290});
    defineNumbered(all, OdGePoint2d(), {86, 141, 145});
    defineNumbered(all, OdGePoint3d(),
                   {99, 129, 130, 131, 155, 190, 191, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302});
    defineNumbered(all, OdDbObjectId(), {128, 287, 288});
    return all;
}

InitialValues dimensionVariables()
{
    constexpr int kLineWeightByBlock = -2;
    InitialValues all;
    define(all, false,
           {"DIMALT", "DIMLIM", "DIMSAH", "DIMSD1", "DIMSD2", "DIMSE1", "DIMSE2", "DIMSOXD", "DIMTIX", "DIMTOFL",
            "DIMTOL", "DIMUPT"});
    define(all, true, {"DIMTIH", "DIMTOH"});
    define(all, 0,
           {"DIMADEC", "DIMALTTZ", "DIMALTZ", "DIMAUNIT", "DIMAZIN", "DIMFRAC", "DIMJUST", "DIMTAD", "DIMTMOVE",
            "DIMTZIN", "DIMZIN"});
    define(all, 1, {"DIMTOLJ"});
    define(all, 2, {"DIMALTD", "DIMALTTD", "DIMALTU", "DIMLUNIT"});
    define(all, 3, {"DIMATFIT"});
    define(all, 4, {"DIMDEC", "DIMTDEC"});
    // Stored as the character's code, 46 for a full stop, so the variable is an OdInt32 and not a
    // string.
    define(all, OdInt32{'.'}, {"DIMDSEP"});
    define(all, kLineWeightByBlock, {"DIMLWD", "DIMLWE"});
    define(all, 0.0, {"DIMALTRND", "DIMDLE", "DIMRND", "DIMTM", "DIMTP", "DIMTSZ", "DIMTVP"});
    define(all, 0.1, {"DIMCEN", "DIMEXO", "DIMGAP"});
    define(all, 0.2, {"DIMASZ", "DIMEXE", "DIMTXT"});
    define(all, 0.4, {"DIMDLI"});
    define(all, 1.0, {"DIMLFAC", "DIMSCALE", "DIMTFAC"});
    define(all, 25.4, {"DIMALTF"});
    define(all, OdString(), {"DIMAPOST", "DIMPOST"});
    define(all, OdCmColor(OdCmColor::kByBlock), {"DIMCLRD", "DIMCLRE", "DIMCLRT"});
    define(all, OdDbObjectId(), {"DIMBLK", "DIMBLK1", "DIMBLK2", "DIMLDRBLK", "DIMTXSTY"});
    return all;
}

} // namespace

OdDbVariables::Definitions::Definitions(const InitialValues& variables)
{
    // The map is walked in the order of its names, so DIMADEC gets place 0, DIMALT 1 and DIMALTD
    // 2. A new name shifts the places of those that sort after it, and arrays of values that were
    // filed earlier go by the old places.
    for (const auto& [name, value] : variables) {
        // The size is read before the value is appended, which makes it the index that the value
        // is about to get.
        places.emplace(name, initialValues.size());
        initialValues.push_back(value);
    }
}

const OdDbVariables::Definitions& OdDbVariables::header()
{
    // Built on the first call and kept until the program ends, so the pointer that each
    // OdDbVariables holds stays valid.
    static const Definitions all(headerVariables());
    return all;
}

const OdDbVariables::Definitions& OdDbVariables::dimension()
{
    static const Definitions all(dimensionVariables());
    return all;
}

std::size_t OdDbVariables::placeOf(std::string_view name) const
{
    const auto entry = m_definitions->places.find(name);
    if (entry == m_definitions->places.end()) throw OdError(eKeyNotFound);
    return entry->second;
}

// The result refers to this object's array or to the shared initial values, so it should not be
// kept across a set(), which may replace the array.
const OdDbVariable& OdDbVariables::get(std::string_view name) const
{
    const std::size_t place = placeOf(name);
    const OdDbVariable& initial = m_definitions->initialValues[place];
    // Filed data can hold any number of values, of any types.
    return place < m_values.size() && m_values[place].index() == initial.index() ? m_values[place] : initial;
}

void OdDbVariables::set(std::string_view name, OdDbVariable value)
{
    const std::size_t place = placeOf(name);
    const OdArray<OdDbVariable>& initial = m_definitions->initialValues;
    // The types must match exactly: DIMTXT takes 1.0 but refuses the integer 1. The test comes
    // before any change, so a refused value leaves the object as it was.
    if (value.index() != initial[place].index()) throw OdError_InvalidSysvarValue();
    // An array of another length, such as the empty one at the start, is replaced by all the
    // initial values, so that the place below is in range.
    if (m_values.size() != initial.size()) m_values = initial;
    m_values[place] = std::move(value);
}
