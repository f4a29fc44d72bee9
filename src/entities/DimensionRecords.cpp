// The seven kinds of dimension share one record: five points and a few values, which each kind uses in its own way.
#include "entities/BlockTable.h"
#include "entities/DbEntity.h"
#include "tables/DimStyleTable.h"

#include <entities/OdDbDimension.h>

namespace {

// The text that stands for the measurement alone.
constexpr std::string_view kMeasuredText = "<>";

// The low three bits give the kind, 0 to 6, and the high byte belongs to the mask so that a value
// with bits there matches no kind instead of a wrong one. Bits 8 and 16 are left out of the mask
// and ignored. A type of 164 is 128 + 32 + 4: a radial dimension with a block of its own and moved
// text.
enum TypeBit : unsigned { kKindBits = 0xFF07, kOwnBlock = 32, kOnXAxis = 64, kTextMoved = 128 };

// The kinds, each at the index of its number.
using Kinds = std::tuple<OdDbRotatedDimension, OdDbAlignedDimension, OdDb2LineAngularDimension, OdDbDiametricDimension,
                         OdDbRadialDimension, OdDb3PointAngularDimension, OdDbOrdinateDimension>;

// Calls the action with the number of each kind, and its class as the template argument.
template <std::size_t Kind = 0, class Action> void ForEachKind(Action action)
{
    // Ends the recursion at index 7. It has to be decided at compile time, because a tuple element
    // past the last kind would not compile.
    if constexpr (Kind < std::tuple_size_v<Kinds>) {
        action.template operator()<std::tuple_element_t<Kind, Kinds>>(Kind);
        ForEachKind<Kind + 1>(action);
    }
}

// Serves both directions. Fields that a kind does not link keep their initial values, and are
// transferred all the same.
struct DimensionRecordData {
    OdGePoint3d a, textPosition, blockPosition, b, c, d, e;
    double leaderLength = 0;
    double rotation = 0, horizontalRotation = 0, oblique = 0, textRotation = 0, blockRotation = 0; // Degrees.
    OdUInt16 type = 0;
    std::string blockName, styleName, text;
};

// False when a block name was announced that cannot be one.
template <class Io> bool Transfer(Io io, DimensionRecordData& data)
{
    // The three strings are announced ahead of the fixed fields, text first, but their contents
    // follow at the end, text last. Reading and writing share this one sequence, so a change of
    // order here changes the file format.
    const bool hasText = io.Announce(data.text);
    const bool hasBlock = io.Announce(data.blockName);
    const bool hasStyle = io.Announce(data.styleName);
    io(data.a, data.textPosition, data.blockPosition, data.b, data.c, data.d, data.e, data.leaderLength);
    io(data.rotation, data.horizontalRotation, data.oblique, data.textRotation, data.blockRotation, data.type);
    if (hasBlock) io.Name(data.blockName);
    if (hasStyle) io.Text(data.styleName);
    if (hasText) io.Text(data.text);
    // Announced but still empty gives true != true, so the record fails; neither announced nor
    // filled gives false != true, so a dimension without a block passes.
    return hasBlock != data.blockName.empty();
}

// The link decides the direction: Gather fills the data from a const dimension, Apply sets a new
// dimension from the data. Const is stripped for D so that the class comparisons hold in both
// cases.
template <class Link, class Dimension> void LinkKind(Link link, DimensionRecordData& data, Dimension& dimension)
{
    using D = std::remove_const_t<Dimension>;
    // Testing for the base class lets rotated and aligned dimensions share this branch; just the
    // rotated one adds an angle.
    if constexpr (std::is_base_of_v<OdDbLinearDimension, D>) {
        link(data.a, dimension, &D::dimLinePoint, &D::setDimLinePoint);
        link(data.b, dimension, &D::xLine1Point, &D::setXLine1Point);
        link(data.c, dimension, &D::xLine2Point, &D::setXLine2Point);
        link(
            data.oblique, dimension, [](const D& linear) { return ToDegrees(linear.oblique()); }, SetObliqueDegrees<D>);
        if constexpr (std::is_same_v<D, OdDbRotatedDimension>)
            link.Angle(data.rotation, dimension, &D::rotation, &D::setRotation);
    } else if constexpr (std::is_same_v<D, OdDb2LineAngularDimension>) {
        // The points do not run in order: the first line takes b and c, while the second starts at
        // d and ends at a.
        link(data.a, dimension, &D::xLine2End, &D::setXLine2End);
        link(data.b, dimension, &D::xLine1Start, &D::setXLine1Start);
        link(data.c, dimension, &D::xLine1End, &D::setXLine1End);
        link(data.d, dimension, &D::xLine2Start, &D::setXLine2Start);
        link(data.e, dimension, &D::arcPoint, &D::setArcPoint);
    } else if constexpr (std::is_same_v<D, OdDbDiametricDimension>) {
        link(data.a, dimension, &D::farChordPoint, &D::setFarChordPoint);
        link(data.d, dimension, &D::chordPoint, &D::setChordPoint);
        link(data.leaderLength, dimension, &D::leaderLength, &D::setLeaderLength);
    } else if constexpr (std::is_same_v<D, OdDbRadialDimension>) {
        link(data.a, dimension, &D::center, &D::setCenter);
        link(data.d, dimension, &D::chordPoint, &D::setChordPoint);
        link(data.leaderLength, dimension, &D::leaderLength, &D::setLeaderLength);
    } else if constexpr (std::is_same_v<D, OdDb3PointAngularDimension>) {
        link(data.a, dimension, &D::arcPoint, &D::setArcPoint);
        link(data.b, dimension, &D::xLine1Point, &D::setXLine1Point);
        link(data.c, dimension, &D::xLine2Point, &D::setXLine2Point);
        link(data.d, dimension, &D::centerPoint, &D::setCenterPoint);
    } else {
        link(data.a, dimension, &D::origin, &D::setOrigin);
        link(data.b, dimension, &D::definingPoint, &D::setDefiningPoint);
        link(data.c, dimension, &D::leaderEndPoint, &D::setLeaderEndPoint);
        // This flag lives in the type itself, so an export must have set the other bits before it
        // links the kind.
        link.Flag(data.type, kOnXAxis, dimension, &D::isUsingXAxis, &D::setUsingXAxis);
    }
}

} // namespace

bool CVdDbEntity::ExportDimension(const OdDbDimension& dimension)
{
    DimensionRecordData data{.textPosition = dimension.textPosition(),
                             .blockPosition = dimension.dimBlockPosition(),
                             .horizontalRotation = ToDegrees(dimension.horizontalRotation()),
                             .textRotation = ToDegrees(dimension.textRotation()),
                             .blockRotation = ToDegrees(dimension.dimBlockRotation()),
                             .styleName = m_file->DimStyles().LookupName(dimension.dimensionStyle()),
                             .text = ToString(dimension.dimensionText())};
    if (data.text.empty()) data.text = kMeasuredText;

    // A null id is a dimension without a block and goes on with an empty name. An id that does not
    // open as a block record fails here, before anything is written.
    const auto block = dimension.dimBlockId().openIf<OdDbBlockTableRecord>();
    if (!block && !dimension.dimBlockId().isNull()) return false;
    // By name, since a dimension inside a block is written before the blocks that follow have their records.
    if (block) data.blockName = m_file->Blocks().LookupName(block->objectId());
    const bool sharesBlock = block && m_file->Blocks().ReferenceCount(*block) > 1;
    // Without a block the own-block bit is set too, since nothing is shared. The kind is still 0
    // here and is added by the loop below.
    data.type = static_cast<OdUInt16>(BitIf(!sharesBlock, kOwnBlock) |
                                      BitIf(!dimension.isUsingDefaultTextPosition(), kTextMoved));
    ForEachKind([&]<class Dimension>(std::size_t kind) {
        if (!dimension.isKindOf(Dimension::desc())) return;
        data.type |= kind;
        LinkKind(Gather(), data, static_cast<const Dimension&>(dimension));
    });

    // Must precede the head, whose mask depends on whether the elevation is 0.
    m_record.elevation = dimension.elevation();
    WriteHead(kDimensionRecord, dimension.normal());
    return Transfer(Writer(), data);
}

bool CVdDbEntity::ReadDimension()
{
    DimensionRecordData data;
    // The whole record is read before its kind is looked at, so one of an unknown kind can be
    // passed over without losing the place in the file.
    if (!Transfer(Reader(), data)) return false;
    ForEachKind([&]<class Dimension>(std::size_t kind) {
        // At most one kind matches. For a type such as 7 none does, and m_object stays null.
        if (kind == (data.type & kKindBits)) LinkKind(Apply(), data, AttachNew<Dimension>());
    });
    if (!m_object) {
        PassOver(eUnknownClass);
        return true;
    }

    auto& dimension = static_cast<OdDbDimension&>(*m_object);
    dimension.setNormal(m_record.extrusion);
    dimension.setElevation(m_record.elevation);
    dimension.setHorizontalRotation(ToRadians(data.horizontalRotation));
    dimension.setTextRotation(ToRadians(data.textRotation));
    dimension.setDimBlockRotation(ToRadians(data.blockRotation));
    // The mark written for an empty text is not stored, so the new dimension keeps the text it was
    // created with.
    if (data.text != kMeasuredText) dimension.setDimensionText(ToWide(data.text));
    if (data.blockPosition != OdGePoint3d()) dimension.setDimBlockPosition(data.blockPosition);
    dimension.setTextPosition(data.textPosition);
    // Applied after the position is set, so that the bit has the last word on whether that
    // position counts.
    if (HasBit(data.type, kTextMoved))
        dimension.useSetTextPosition();
    else
        dimension.useDefaultTextPosition();
    if (!data.blockName.empty()) {
        // The name may belong to a block that comes later in the file. The id is then null, and
        // the reference is left pending under that name.
        dimension.setDimBlockId(m_file->Blocks().LookupId(data.blockName));
        if (dimension.dimBlockId().isNull())
            m_file->Blocks().AddPendingReference(&dimension, PendingReference::kDimensionBlock, data.blockName,
                                                 m_record.handle);
    }
    dimension.setDimensionStyle(m_file->DimStyles().LookupId(data.styleName, dimension.dimensionStyle()));
    // Stays behind the setters, which mark the graphics as modified: with the mark cleared, the
    // dimension keeps the block from the file instead of having it made anew.
    dimension.recordGraphicsModified(false);
    return true;
}
