// What is done for a record once every object of the file exists.
#include "entities/BlockTable.h"
#include "entities/DbEntity.h"
#include "objects/DictionaryTable.h"
#include "objects/DwgFiler.h"
#include "tables/LayerTable.h"
#include "tables/LayoutTable.h"
#include "tables/TextStyleTable.h"

#include <VdDbExtension.h>
#include <database/OdDbBlockTable.h>
#include <database/OdDbProxy.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbText.h>
#include <entities/OdDbViewport.h>

namespace {

void RemoveDeadReactors(OdDbObject& object)
{
    for (const OdDbObjectId reactor : object.getPersistentReactors()) {
        if (!reactor.openObject()) object.removePersistentReactor(reactor);
    }
}

void TransferExtensionDictionary(const OdDbLayout& from, OdDbLayout& to)
{
    if (from.extensionDictionary().isNull()) return;
    to.createExtensionDictionary();
    from.extensionDictionary()
        .safeOpenObject<OdDbDictionary>(OdDb::kForWrite)
        ->swapIdWith(to.extensionDictionary(), true, true);
}

// The layout of model space or paper space has the limits and extents of the drawing's variables; any other its own.
LayoutRecordData FrameOf(const OdDbLayout& layout, OdDbObjectId block)
{
    const OdDbDatabase& database = *layout.database();
    LayoutRecordData frame = LayoutRecordData::Of(layout);
    if (block != database.getModelSpaceId() && block != database.getPaperSpaceId()) return frame;
    const std::string space = block == database.getPaperSpaceId() ? "P" : "";
    frame.limitsMin = database.get<OdGePoint2d>(space + "LIMMIN");
    frame.limitsMax = database.get<OdGePoint2d>(space + "LIMMAX");
    frame.insertionBase = database.get<OdGePoint3d>(space + "INSBASE");
    frame.extentsMin = database.get<OdGePoint3d>(space + "EXTMIN");
    frame.extentsMax = database.get<OdGePoint3d>(space + "EXTMAX");
    return frame;
}

// One that no dictionary holds, or the file's dictionary of layouts; one that another dictionary holds stays there. A
// dictionary that is not filed in yet has no dictionary as its owner, and so has the root of the file's tree.
bool IsAmongTheLayouts(const OdDbLayout& layout)
{
    const auto dictionary = layout.ownerId().openIf<OdDbDictionary>();
    if (!dictionary || dictionary->objectId() == layout.database()->getLayoutDictionaryId(false)) return true;
    const auto holder = dictionary->ownerId().openIf<OdDbDictionary>();
    return !holder ||
           (!holder->ownerId().openIf<OdDbDictionary>() && holder->nameAt(layout.ownerId()) == L"ACAD_LAYOUT");
}

} // namespace

void CVdDbEntity::KeepForFinishing() &&
{
    const OdDbHandle handle = m_object->getDbHandle();
    if (const auto* insert = std::get_if<InsertFixupData>(&m_record.extra)) {
        for (const OdDbHandle attribute : insert->attributes) m_owner->AddAttribute(handle, attribute);
    }
    if (auto* hatch = std::get_if<HatchFixupData>(&m_record.extra)) {
        for (std::size_t loop = 0; loop < hatch->associations.size(); ++loop)
            m_owner->AddHatchAssociation(handle, loop, std::move(hatch->associations[loop]));
    }
    // The host has a say on inserts and polylines.
    const bool isDone = std::holds_alternative<std::monostate>(m_record.extra) && m_record.xdata.empty() &&
                        GetXDictHandle().isNull() && !m_lacksProperties && m_waitingTextStyle.empty() &&
                        m_record.type != kInsertRecord && m_record.type != kPolylineRecord;
    if (!isDone) m_owner->AppendEntity(std::move(*this));
}

template <class Object> void CVdDbEntity::FinishIfExactly()
{
    if (m_object->isA() == Object::desc()) Finish(static_cast<Object&>(*m_object));
}

void CVdDbEntity::UpdateAfterImport()
{
    // The record of an extension dictionary whose owner was passed over has no place in the drawing.
    if (!m_object->isDBRO() || m_object->isErased()) return;
    m_object->upgradeOpen();
    // An external reference that came later in the file may have brought them.
    if (m_lacksProperties && m_object->isKindOf(OdDbEntity::desc())) SetEntityProperties();
    if (!m_waitingTextStyle.empty())
        static_cast<OdDbStyledEntity&>(*m_object).setTextStyle(m_file->TextStyles().IdOrStandard(m_waitingTextStyle));
    ImportXData(GetAppXData(m_record.xdata));
    if (const auto* polyline = std::get_if<PolylineFixupData>(&m_record.extra)) FinishVertices(*polyline);
    const bool wasFiledIn = FileIn();
    if (!m_blockUnlessHeld.isNull()) JoinBlockUnlessHeld();

    const OdRxClass* exactClass = m_object->isA();
    FinishIfExactly<OdDbBlockReference>();
    FinishIfExactly<OdDbLeader>();
    FinishIfExactly<OdDbArcAlignedText>();
    FinishIfExactly<OdDbHatch>();
    FinishIfExactly<OdDbViewport>();
    FinishIfExactly<OdDbRasterImage>();
    FinishIfExactly<OdDbWipeout>();
    FinishIfExactly<OdDb2dPolyline>();
    FinishIfExactly<OdDbLayout>();
    if (exactClass == OdDbRasterImageDef::desc()) RemoveDeadReactors(*m_object);
    if (exactClass == OdDbProxyEntity::desc()) SetEntityProperties();
    if (wasFiledIn && m_object->isKindOf(OdDbDictionary::desc())) Finish(static_cast<OdDbDictionary&>(*m_object));
    m_record.extra = {};
}

// Data that the object cannot read cost that object: half of one is worse than none.
bool CVdDbEntity::FileIn()
{
    const auto* proxy = std::get_if<ProxyRecordData>(&m_record.extra);
    if (!proxy || proxy->data.empty()) return false;
    OdRxObjectImpl<CODADWGFiler> filer(*this, proxy->data);
    if (m_mayBeRoot) filer.LookForRootDictionary();
    try {
        if (IsProxy(*m_object)) filer.rdClassHeader();
        m_object->dwgIn(&filer);
    } catch (const OdError&) {
        m_object->erase();
        throw;
    }
    return true;
}

// An owner that names no dictionary, or none that the file has, must not cost the drawing the entity.
void CVdDbEntity::JoinBlockUnlessHeld()
{
    if (m_object->ownerId().openIf<OdDbDictionary>()) return;
    const auto block = m_blockUnlessHeld.safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite);
    block->appendOdDbEntity(static_cast<OdDbEntity*>(m_object.get()));
}

// A hatch that was decomposed for saving becomes a hatch again.
void CVdDbEntity::Finish(OdDbBlockReference& reference)
{
    const OdSmartPtr<OdDbHatch> hatch = GetVdDbExtension()->CreateHatchFromBlkRef(&reference);
    if (!hatch) return;
    for (std::size_t loop = 0; loop < hatch->numLoops(); ++loop)
        hatch->setAssocObjIdsAt(loop, CVdContainer::BoundaryEntities(hatch->loops()[loop].assocObjIds));
    const auto block = reference.blockTableRecord().openIf<OdDbBlockTableRecord>(OdDb::kForWrite);
    if (block && !block->isLayout() && m_file->Blocks().ReferenceCount(*block)-- <= 1) block->erase();
    reference.handOverTo(hatch.get(), false, true);
}

void CVdDbEntity::Finish(OdDbLeader& leader)
{
    const auto* data = std::get_if<LeaderAnnotationData>(&m_record.extra);
    const OdDbObjectId annotation = data ? m_file->FromFileHandle(data->handle) : leader.annotationObjId();
    // The record and the filed leader keep the values of the annotation also without one, but for its direction,
    // which a leader without an annotation does not file: only an annotation that the file lacks is not attached.
    const OdDbObjectId attached = annotation.openObject() ? annotation : OdDbObjectId();
    const auto direction = [&](const OdGeVector3d& filed) { return attached.isNull() ? OdGeVector3d::kXAxis : filed; };
    if (data) {
        leader.attachAnnotation(attached, direction(data->direction), data->width, data->height,
                                data->hookOnXDirection == 1);
        leader.setAnnotationOffset(data->offset);
    } else if (attached.isNull()) {
        leader.attachAnnotation({}, OdGeVector3d::kXAxis, leader.annoWidth(), leader.annoHeight(),
                                leader.isHookLineOnXDir());
    }
}

void CVdDbEntity::Finish(OdDbArcAlignedText& text)
{
    const auto* data = std::get_if<ArcTextFixupData>(&m_record.extra);
    // A handle that no record of the file had names nothing.
    const OdDbObjectId arc = data ? m_file->FromFileHandle(data->arc) : OdDbObjectId();
    if (arc.openObject()) text.setArcId(arc);
}

void CVdDbEntity::Finish(OdDbHatch& hatch)
{
    const auto* data = std::get_if<HatchFixupData>(&m_record.extra);
    if (!data || !data->pattern) return;
    const HatchPatternData& pattern = *data->pattern;
    try {
        hatch.setPattern(pattern.name == "_U" ? OdDbHatch::kUserDefined : OdDbHatch::kPreDefined, ToWide(pattern.name));
        if (hatch.patternType() == OdDbHatch::kUserDefined) hatch.setPatternDouble(pattern.isDouble);
        if (hatch.isSolidFill()) return;
        hatch.setPatternScale(pattern.scale);
        hatch.setPatternAngle(pattern.angle);
    } catch (const OdError&) {
        // A pattern that this installation lacks leaves the hatch as it is.
    }
}

void CVdDbEntity::Finish(OdDbViewport& viewport)
{
    const auto* data = std::get_if<ViewportFixupData>(&m_record.extra);
    if (!data) return;
    OdDbObjectIdArray layers;
    for (const std::string& name : data->frozenLayers) layers.push_back(m_file->Layers().LookupId(name));
    std::erase(layers, OdDbObjectId::kNull);
    viewport.freezeLayersInViewport(layers);
}

void CVdDbEntity::Finish(OdDbRasterImage& image)
{
    const auto* data = std::get_if<ImageFixupData>(&m_record.extra);
    const auto definition = data ? m_file->FromFileHandle(data->definition).openIf<OdDbRasterImageDef>() : nullptr;
    if (!definition) return;
    image.setImageDefId(definition->objectId());
    m_file->Dictionaries().NoteReference(image.objectId(), definition->objectId());
}

void CVdDbEntity::Finish(OdDb2dPolyline& polyline)
{
    constexpr OdInt16 kConvertWhenRead = 2;
    if (m_file->GetHostServices()->GetHostAppServices()->PolylineConversionSetting() != kConvertWhenRead) return;
    if (OdDbPolyline::createObject()->convertFrom(&polyline, true) != eOk) return;
    for (const OdDbObjectId vertex : polyline.vertexIterator()) vertex.safeOpenObject(OdDb::kForWrite)->erase();
}

// Tables and their records belong to the drawing's own. Anything else may stand in any dictionary, the root too:
// applications keep their settings there, and an entry may name an entity of a block, or one that a dictionary holds,
// which is filed in later than its dictionary.
void CVdDbEntity::Finish(OdDbDictionary& dictionary)
{
    for (const auto& [name, id] : dictionary.newIterator()) {
        if (id.openIf<OdDbSymbolTable>() || id.openIf<OdDbSymbolTableRecord>()) dictionary.remove(id);
    }
}

// A layout that came as a proxy record joins the drawing's layouts, or passes its values on to one of them.
void CVdDbEntity::Finish(OdDbLayout& layout)
{
    const auto layouts = Database().getLayoutDictionaryId().safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
    const OdDbObjectId blockId = layout.getBlockTableRecordId();
    if (blockId.isNull()) return;
    if (!IsAmongTheLayouts(layout)) {
        m_file->Layouts().AddLayoutElsewhere(layout.objectId());
        return;
    }
    const auto block = blockId.safeOpenObject<OdDbBlockTableRecord>(OdDb::kForWrite);
    const LayoutRecordData read = LayoutRecordData::Of(layout);

    auto linked = layouts->getAt(layout.getLayoutName()).openObject<OdDbLayout>(OdDb::kForWrite);
    if (linked) {
        LayoutRecordData frame = FrameOf(*linked, blockId);
        frame.tabOrder = read.tabOrder;
        frame.flags = read.flags;
        frame.ApplyTo(*linked);
        linked->setBlockTableRecordId(blockId);
    } else if (blockId == Database().getPaperSpaceId()) {
        linked = block->getLayoutId().safeOpenObject<OdDbLayout>(OdDb::kForWrite);
        linked->setLayoutName(layout.getLayoutName());
        read.ApplyTo(*linked);
    } else {
        linked = &layout;
        layouts->setAt(layout.getLayoutName(), &layout);
        RemoveDeadReactors(layout);
    }
    if (linked.get() != &layout) TransferExtensionDictionary(layout, *linked);
    block->setLayoutId(linked->objectId());
}
