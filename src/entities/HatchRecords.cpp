// Hatches have no record of their own. Most are decomposed into block references before the file is written; the
// others travel as an insert whose extended data define them, in the full form or, from other writers, the short one.
#include "entities/BlockTable.h"
#include "entities/DbEntity.h"
#include "entities/HatchDefinition.h"
#include "entities/InsertRecordData.h"

namespace {

template <class Link, class Hatch> void LinkProperties(Link link, HatchDefinition& data, Hatch& hatch)
{
    link(data.isAssociative, hatch, &OdDbHatch::associative, &OdDbHatch::setAssociative);
    link(data.isDouble, hatch, &OdDbHatch::patternDouble, &OdDbHatch::setPatternDouble);
    link(data.scale, hatch, &OdDbHatch::patternScale, &OdDbHatch::setPatternScale);
    link(data.angle, hatch, &OdDbHatch::patternAngle, &OdDbHatch::setPatternAngle);
    link(data.elevation, hatch, &OdDbHatch::elevation, &OdDbHatch::setElevation);
    link(data.pixelSize, hatch, &OdDbHatch::pixelSize, &OdDbHatch::setPixelSize);
    link(data.normal, hatch, &OdDbHatch::normal, &OdDbHatch::setNormal);
    link(data.style, hatch, &OdDbHatch::hatchStyle, &OdDbHatch::setHatchStyle);
    link(data.patternLines, hatch, &OdDbHatch::patternDefinitions, &OdDbHatch::setPatternDefinitions);
}

// The values between the opening brace and the associated objects of the short form.
std::optional<HatchPatternData> TakePattern(ItemCursor& cursor, OdInt16 kind)
{
    const auto* name = cursor.Take<std::string>(OdResBuf::kDxfXdAsciiString);
    const auto* isDouble = cursor.Take<OdInt16>(OdResBuf::kDxfXdInteger16);
    if (isDouble && kind != 0) cursor.Take<std::string>(OdResBuf::kDxfXdAsciiString);
    const auto* scale = cursor.Take<double>(OdResBuf::kDxfXdReal);
    const auto* angle = cursor.Take<double>(OdResBuf::kDxfXdReal);
    if (!name || !scale || !angle) return std::nullopt;
    return HatchPatternData{*scale, *angle, isDouble && *isDouble != 0, *name};
}

} // namespace

bool CVdDbEntity::ExportHatch(const OdDbHatch& hatch)
{
    const CVdBlockTable& blocks = m_file->Blocks();
    if (const std::string boundary = blocks.LookupName(blocks.BoundaryOf(hatch.objectId())); !boundary.empty())
        return ExportHatchAgainst(boundary, hatch);
    HatchDefinition data{.handle = ToString(hatch.getDbHandle().ascii()),
                         // Cut here, where it is one text: the extended data hold it twice.
                         .patternName = std::string(m_file->FitText(ToString(hatch.patternName()), kMaxXDataTextSize)),
                         .isSolid = hatch.isSolidFill(),
                         .patternType = hatch.patternType()};
    LinkProperties(Gather(), data, hatch);
    for (const OdDbHatchLoop& shape : hatch.loops()) {
        HatchDefinition::Loop& loop = data.loops.emplace_back(HatchDefinition::Loop{shape, {}});
        for (const OdDbObjectId id : shape.assocObjIds) loop.associated.push_back(ToString(ToFileHandle(id).ascii()));
    }
    for (const OdGePoint2d& seed : hatch.seedPoints())
        data.seedPoints.push_back(WcsToOcs({seed.x, seed.y, 0}, hatch.normal()));
    UpdateAppXData(m_record.xdata, data.ToItems());

    m_record.elevation = hatch.elevation();
    InsertRecordData insert{.position = {0, 0, hatch.elevation()}};
    WriteHead(kInsertRecord, hatch.normal());
    WriteInsertRecord(insert, {});
    return true;
}

// The short form of a solid fill, whose loops the reader takes from the block again.
bool CVdDbEntity::ExportHatchAgainst(const std::string& blockName, const OdDbHatch& hatch)
{
    ItemList items{{OdResBuf::kDxfRegAppName, std::string(kShortHatchApplication)},
                   {OdResBuf::kDxfXdAsciiString, std::string(kHatchMark)},
                   {OdResBuf::kDxfXdControlString, std::string("{")},
                   {OdResBuf::kDxfXdInteger16, hatch.associative() ? kAssociativeHatch : kPlainHatch},
                   {OdResBuf::kDxfXdAsciiString, ToString(hatch.patternName())},
                   {OdResBuf::kDxfXdReal, hatch.patternScale()},
                   {OdResBuf::kDxfXdReal, hatch.patternAngle()}};
    // Those of the first loop; a reader takes a seed point only after them, and an associative hatch without them for
    // one that is not, unless a null object stands in their place.
    OdDbObjectIdArray associated = hatch.loops().front().assocObjIds;
    if (hatch.associative() && associated.empty()) associated.push_back({});
    for (const OdDbObjectId id : associated)
        items.push_back({OdResBuf::kDxfXdHandle, ToString(ToFileHandle(id).ascii())});
    for (const OdGePoint2d& seed : hatch.seedPoints())
        items.push_back({OdResBuf::kDxfXdWorldXCoord, OdGePoint3d{seed.x, seed.y, 0}});
    items.push_back({OdResBuf::kDxfXdControlString, std::string("}")});
    UpdateAppXData(m_record.xdata, std::move(items));
    InsertRecordData insert{.blockName = blockName, .scale = {1, 1, 1}, .columns = 1, .rows = 1};
    WriteHead(kInsertRecord, hatch.normal());
    WriteInsertRecord(insert, {});
    return true;
}

OdDbHandle CVdDbEntity::AssociatedHandle(const std::string& text) const
{
    return HandleOfKey(text).value_or(OdDbHandle::fromAscii(text));
}

bool CVdDbEntity::BuildHatchFromFullForm()
{
    std::optional<HatchDefinition> data =
        HatchDefinition::FromItems(GetAppXData(m_record.xdata, HatchDefinition::kApplication));
    if (!data) return false;
    auto& hatch = AttachNew<OdDbHatch>();
    hatch.setPattern(data->patternType, ToWide(data->patternName));
    LinkProperties(Apply(), *data, hatch);
    HatchFixupData fixup;
    for (HatchDefinition::Loop& loop : data->loops) {
        hatch.appendLoop(std::move(loop.shape));
        OdArray<OdDbHandle>& handles = fixup.associations.emplace_back();
        for (const std::string& text : loop.associated) handles.push_back(AssociatedHandle(text));
    }
    for (const OdGePoint3d& stored : data->seedPoints) {
        const OdGePoint3d seed = OcsToWcs(stored, hatch.normal());
        hatch.appendSeedPoint({seed.x, seed.y});
    }
    m_record.extra = std::move(fixup);
    RemoveAppXData(m_record.xdata, HatchDefinition::kApplication);
    return true;
}

bool CVdDbEntity::BuildHatchFromXData(const ItemList& items)
{
    ItemCursor cursor(findXDataString(items, kHatchMark), items.end());
    if (!cursor.Take() || !cursor.Take<std::string>(OdResBuf::kDxfXdControlString)) return false;
    const auto* kind = cursor.Take<OdInt16>(OdResBuf::kDxfXdInteger16);
    HatchFixupData fixup{kind ? TakePattern(cursor, *kind) : std::nullopt, {}};
    if (!fixup.pattern) return false;

    auto& hatch = AttachNew<OdDbHatch>();
    // Set now already, since only a solid fill takes its boundary from the block.
    hatch.setPattern(OdDbHatch::kPreDefined, ToWide(fixup.pattern->name));
    if (*kind == kAssociativeHatch) {
        hatch.setAssociative(cursor.IsAt(OdResBuf::kDxfXdHandle));
        OdArray<OdDbHandle>& handles = fixup.associations.emplace_back();
        while (const auto* text = cursor.Take<std::string>(OdResBuf::kDxfXdHandle))
            handles.push_back(AssociatedHandle(*text));
        if (const auto* seed = cursor.Take<OdGePoint3d>(OdResBuf::kDxfXdWorldXCoord))
            hatch.appendSeedPoint({seed->x, seed->y});
    }
    cursor.Take<OdGePoint3d>(OdResBuf::kDxfXdWorldXCoord);
    if (!cursor.IsAt(OdResBuf::kDxfXdControlString)) return false;
    m_record.extra = std::move(fixup);
    m_record.xdata.clear();
    return true;
}
