// What all entity records share: the dispatch by class and by type code, the header, and the common properties.
#include "entities/DbEntity.h"

#include "entities/BlockTable.h"
#include "entities/EntityHeader.h"
#include "tables/LayerTable.h"
#include "tables/LinetypeTable.h"
#include "tables/TextStyleTable.h"

#include <database/OdDbProxy.h>
#include <entities/OdDbBlockReference.h>
#include <entities/OdDbDimension.h>
#include <entities/OdDbHatch.h>
#include <entities/OdDbMline.h>
#include <entities/OdDbOpaqueEntities.h>
#include <entities/OdDbPolyline.h>
#include <entities/OdDbRasterImage.h>
#include <entities/OdDbViewport.h>

// Nested in the record class, so that its tables can name the private writers and readers.
struct CVdDbEntity::Dispatch {
    struct Writer {
        OdRxClass* exactClass;
        bool (*write)(CVdDbEntity& record, const OdDbEntity& entity);
    };

    // The method is a template argument, so the lambda captures nothing and converts to the plain
    // function pointer that Writer holds. The cast inside is valid only because Write compares the
    // exact class before it calls.
    template <class Entity, auto Export> static Writer For()
    {
        return {Entity::desc(), [](CVdDbEntity& record, const OdDbEntity& entity) {
                    return (record.*Export)(static_cast<const Entity&>(entity));
                }};
    }

    // Only the exact class has the record; one derived from it may have more to keep, and travels as a proxy record.
    static bool Write(CVdDbEntity& record, const OdDbEntity& entity)
    {
        using E = CVdDbEntity;
        // Built at the first call. The order of the rows has no effect, since at most one class
        // can match: OdDbMInsertBlock derives from OdDbBlockReference, but is found by its own row
        // although both use ExportInsert.
        static const Writer kWriters[] = {
            For<OdDbLine, &E::ExportLine>(),
            For<OdDbPolyline, &E::ExportPolyline>(),
            For<OdDbArc, &E::ExportArc>(),
            For<OdDbCircle, &E::ExportCircle>(),
            For<OdDbText, &E::ExportText>(),
            For<OdDbBlockReference, &E::ExportInsert>(),
            For<OdDbMInsertBlock, &E::ExportInsert>(),
            For<OdDbMText, &E::ExportMText>(),
            For<OdDbAttributeDefinition, &E::ExportAttributeDefinition>(),
            For<OdDb2dPolyline, &E::Export2dPolyline>(),
            For<OdDb3dPolyline, &E::Export3dPolyline>(),
            For<OdDbPolyFaceMesh, &E::ExportPolyFaceMesh>(),
            For<OdDbPolygonMesh, &E::ExportPolygonMesh>(),
            For<OdDbSpline, &E::ExportSpline>(),
            For<OdDbEllipse, &E::ExportEllipse>(),
            For<OdDbHatch, &E::ExportHatch>(),
            For<OdDbPoint, &E::ExportPoint>(),
            For<OdDbTrace, &E::ExportTrace>(),
            For<OdDbSolid, &E::ExportSolid>(),
            For<OdDbFace, &E::ExportFace>(),
            For<OdDbShape, &E::ExportShape>(),
            For<OdDbRay, &E::ExportRay>(),
            For<OdDbXline, &E::ExportXline>(),
            For<OdDbViewport, &E::ExportViewport>(),
            For<OdDbLeader, &E::ExportLeader>(),
            For<OdDbFcf, &E::ExportFcf>(),
            For<OdDbOle2Frame, &E::ExportOle2Frame>(),
            For<OdDbRasterImage, &E::ExportImage>(),
            For<OdDbWipeout, &E::ExportWipeout>(),
            For<OdDb3dSolid, &E::Export3dSolid>(),
            For<OdDbBody, &E::ExportBody>(),
            For<OdDbRegion, &E::ExportRegion>(),
            For<OdDbMline, &E::ExportMLine>(),
            For<RText, &E::ExportRText>(),
            For<OdDbArcAlignedText, &E::ExportArcAlignedText>(),
        };
        const OdRxClass* exactClass = entity.isA();
        for (const Writer& writer : kWriters) {
            // A false result is passed on and does not fall through to the proxy record;
            // ExportGuarded then drops what was written.
            if (writer.exactClass == exactClass) return writer.write(record, entity);
        }
        // Dimensions are matched by their base class, because each kind of dimension has a class
        // of its own and one writer serves them all.
        if (entity.isKindOf(OdDbDimension::desc()))
            return record.ExportDimension(static_cast<const OdDbDimension&>(entity));
        // An attribute outside a block reference comes here too: its own record has no type code.
        return record.ExportProxy();
    }

    using Reader = bool (CVdDbEntity::*)();

    // Null for a code without a reader. The length of such a record is unknown, so Import gives
    // false and the read of the block ends.
    static Reader ReaderOf(EntityRecordType type)
    {
        using E = CVdDbEntity;
        switch (type) {
        case kPointRecord: return &E::ReadPoint;
        case kLineRecord: return &E::ReadLine;
        case kCircleRecord: return &E::ReadCircle;
        case kArcRecord: return &E::ReadArc;
        case kTraceRecord: return &E::ReadTrace;
        case kSolidRecord: return &E::ReadSolid;
        case kTextRecord: return &E::ReadText;
        case kShapeRecord: return &E::ReadShape;
        case kAttributeDefinitionRecord: return &E::ReadAttributeDefinition;
        case kPolylineRecord: return &E::ReadPolyline;
        case kFaceRecord: return &E::ReadFace;
        case kDimensionRecord: return &E::ReadDimension;
        case kInsertRecord: return &E::ReadInsert;
        case kViewportRecord: return &E::ReadViewport;
        case kLWPolylineRecord: return &E::ReadLWPolyline;
        case kMTextRecord: return &E::ReadMText;
        case kXlineRecord: return &E::ReadXline;
        case kLeaderRecord: return &E::ReadLeader;
        case kToleranceRecord: return &E::ReadTolerance;
        case kMLineRecord: return &E::ReadMLine;
        case kRegionRecord: return &E::ReadRegion;
        case kBodyRecord: return &E::ReadBody;
        case k3dSolidRecord: return &E::Read3dSolid;
        case kRayRecord: return &E::ReadRay;
        case kImageRecord: return &E::ReadImage;
        case kOleFrameRecord: return &E::ReadOle2Frame;
        case kRTextRecord: return &E::ReadRText;
        case kArcAlignedTextRecord: return &E::ReadArcAlignedText;
        case kWipeoutRecord: return &E::ReadWipeout;
        case kProxyRecord: return &E::ReadProxy;
        default: return nullptr;
        }
    }
};

// One template for both directions keeps the field order the same in them. The mask comes from
// TransferShared, and a field whose bit is clear leaves m_record as it was.
template <class Io> void CVdDbEntity::TransferHeader(Io io)
{
    using namespace EntityHeader;
    const OdUInt16 mask = TransferShared(io, m_record, *this);
    if (HasBit(mask, kLinetypeScale)) io(m_record.linetypeScale);
    if (HasBit(mask, kLineweight)) io(m_record.lineweight);
    if (HasBit(mask, kFlags)) io(m_record.flags);
    // The dictionary is the last part of the header, so returning here skips nothing else.
    if (!HasBit(mask, kExtensionDictionary)) return;
    // Reading files the objects with the owner, which a record made for writing need not have;
    // writing moves them out of the record, so the header can be written only once.
    if constexpr (Io::kReading)
        formatReadExtensionDictionary(*m_owner);
    else
        formatWriteExtensionDictionary(std::move(m_record.xdictObjects));
}

void CVdDbEntity::formatWriteHeader()
{
    TransferHeader(Writer());
    // The body belongs to this object again, not to the last one of its extension dictionary.
    m_file->SetCurrentObject(m_record.handle);
}

void CVdDbEntity::formatReadHeader()
{
    TransferHeader(Reader());
}

// GatherProperties or the maker of the record has to fill m_record first; only type, extrusion and
// thickness are set here, and they have to be in place before the header goes out.
void CVdDbEntity::WriteHead(EntityRecordType type, const OdGeVector3d& extrusion, double thickness)
{
    m_record.type = type;
    m_record.extrusion = extrusion;
    m_record.thickness = thickness;
    if (type != kAttributeRecord) Writer()(type);
    formatWriteHeader();
}

bool CVdDbEntity::GatherProperties(const OdDbEntity& entity)
{
    const std::optional<OdInt32> layer = m_file->Layers().LookupFileIndex(entity.layerId());
    const std::optional<OdInt32> linetype = m_file->Linetypes().LookupFileIndex(entity.linetypeId());
    // The record can name layer and linetype only by their index in the file. Without one of them
    // the entity cannot be written, and ExportGuarded reports the missing reference.
    if (!layer || !linetype) return false;
    m_record.layerIndex = *layer;
    m_record.linetypeIndex = *linetype;
    m_record.handle = entity.getDbHandle();
    m_record.color = entity.colorIndex();
    m_record.linetypeScale = entity.linetypeScale();
    m_record.lineweight = entity.lineWeight();
    m_record.flags = entity.visibility() == OdDb::kInvisible ? EntityRecord::kInvisible : 0;
    // Taken from the block being written at the moment, not from the entity. ImportEntity uses the
    // value to choose between paper space and the attached block.
    m_record.paperSpace = m_file->Blocks().IsModelSpace() ? 0 : 1;
    CollectXData(entity, m_record.xdata);
    const OdDbObjectId dictionary = entity.extensionDictionary();
    // In a version without these dictionaries xdictObjects stays empty.
    if (!dictionary.isNull() && HasExtensionDictionaries(m_file->Version()))
        m_record.xdictObjects = ExportExtensionDictionary(dictionary);
    m_file->SetCurrentObject(m_record.handle);
    return true;
}

// Runs one export so that it either succeeds or leaves the file as long as it was. The callers can
// therefore count the successes and go on with the next entity after a failure.
template <class Write> bool CVdDbEntity::ExportGuarded(OdDbObjectId id, Write write)
{
    const OdInt64 start = m_file->fileTell();
    // Stands when GatherProperties or the writer returns false; a thrown error replaces it with
    // its own code.
    OdResult reason = eMissingReference;
    try {
        // Throws if the object cannot be opened or is no entity, which ends in the handler below
        // like any other failure.
        const OdDbEntityPtr entity = id.safeOpenObject<OdDbEntity>();
        m_object = entity;
        if (GatherProperties(*entity) && write(*entity)) return true;
    } catch (const OdError& error) {
        reason = error.code();
    }
    // Everything since the start goes, type code and header included, so that the next record
    // begins where this one did.
    m_file->fileTakeBack(start);
    m_file->ReportError(reason, id.getHandle());
    return false;
}

bool CVdDbEntity::Export(const OdDbObjectId& id)
{
    return ExportGuarded(id, [this](const OdDbEntity& entity) { return Dispatch::Write(*this, entity); });
}

// An attribute has a guard of its own: when it fails, only its bytes are taken back, not those of
// the block reference around it.
bool CVdDbEntity::ExportSubrecord(OdDbObjectId attribute)
{
    return ExportGuarded(attribute,
                         [this](OdDbEntity& entity) { return ExportAttribute(*OdSmartPtr<OdDbAttribute>(&entity)); });
}

bool CVdDbEntity::Import()
{
    // The type has to be set before, since it selects the reader; the header is read only when
    // there is one.
    const Dispatch::Reader read = Dispatch::ReaderOf(m_record.type);
    if (!read) return false;
    formatReadHeader();
    if (!(this->*read)()) return false;
    // A proxy entity gets them after its data.
    if (m_object && m_object->isKindOf(OdDbEntity::desc()) && m_object->isA() != OdDbProxyEntity::desc())
        SetEntityProperties();
    return true;
}

// Without an object Import sets no properties and ImportEntity adds nothing, while reading goes on
// behind the record.
void CVdDbEntity::PassOver(OdResult reason)
{
    m_object = nullptr;
    m_file->ReportError(reason, m_record.handle);
}

void CVdDbEntity::SetEntityProperties()
{
    constexpr double kLargestWhole = std::numeric_limits<OdInt32>::max();
    // Import has checked the class before, so the cast holds.
    auto& entity = static_cast<OdDbEntity&>(*m_object);
    entity.setColorIndex(m_record.color, false);
    entity.setLinetypeScale(m_record.linetypeScale);
    // Converting a double outside the range of the integer is undefined, so such a weight becomes
    // 0. A NaN fails the comparison and becomes 0 as well.
    const double weight = std::abs(m_record.lineweight) <= kLargestWhole ? m_record.lineweight : 0;
    // The step through 16 bits brings back negative values that were stored unsigned: 65535
    // becomes -1, which is ByLayer, while 25 stays 25.
    entity.setLineWeight(static_cast<OdDb::LineWeight>(static_cast<OdInt16>(static_cast<OdInt32>(weight))));
    if (HasBit(m_record.flags, EntityRecord::kInvisible)) entity.setVisibility(OdDb::kInvisible);

    // Remembered for the finishing, when a layer or linetype that is still absent may have
    // arrived.
    m_lacksProperties = !SetLayerAndLinetype(entity, m_record.layerIndex, m_record.linetypeIndex);
}

OdDbObjectId CVdDbEntity::TextStyleNamed(const std::string& name)
{
    const CVdTextStyleTable& styles = m_file->TextStyles();
    // Known by name but without a record yet means that the style is still to come. The name is
    // kept for later, and the entity gets the standard style until then.
    if (!styles.Lookup(name) && styles.Has(name)) m_waitingTextStyle = name;
    return styles.IdOrStandard(name);
}

// Where the file has no record for an index, layer "0" and ByLayer stand in. False then.
bool CVdDbEntity::SetLayerAndLinetype(OdDbEntity& entity, OdInt32 layerIndex, OdInt32 linetypeIndex) const
{
    const OdDbObjectId layer = m_file->Layers().Indexes().Find(layerIndex);
    const OdDbObjectId linetype = m_file->Linetypes().Indexes().Find(linetypeIndex);
    entity.setLayer(layer.isNull() ? Database().getLayerZeroId() : layer);
    entity.setLinetype(linetype.isNull() ? Database().getLinetypeByLayerId() : linetype);
    return !layer.isNull() && !linetype.isNull();
}

// Settles the handle first, then adds the vertices of a polyline, then the object itself. The
// handle from the file is kept if it is free; if it is taken, the record is either a repeat of an
// earlier object or gets a new handle.
bool CVdDbEntity::AddToDatabase(OdDbObjectId owner, Place place)
{
    m_mayBeRoot = place != kExtensionDictionaryList;
    OdDbHandle handle = m_record.handle;
    if (m_file->IsHandleTaken(handle)) {
        const bool isProxyRecord = m_record.type == kProxyRecord;
        const bool isReserved = handle <= m_file->GetTopReservedHandle();

        // A proxy record may repeat an object of the same class that the file gave earlier under this handle.
        const OdDbObjectPtr earlier = m_file->FromFileHandle(handle).openObject(OdDb::kForWrite);
        // The handle is compared again because the file's handle may have been mapped to an object
        // that bears another one in the drawing; such an object is no repeat.
        if (isProxyRecord && earlier && earlier->getDbHandle() == handle && earlier->isA() == m_object->isA()) {
            // In a block definition the record goes on with the earlier object, so that it can
            // still be finished; elsewhere false makes the caller drop it.
            if (place == kBlockDefinition) m_object = earlier;
            return place == kBlockDefinition;
        }
        handle = m_file->GetNewHandle();
        // The standard dictionaries of a file always meet those of the new drawing, which is no news.
        if (!isProxyRecord || !isReserved || place == kExtensionDictionaryList)
            m_file->ReportNewHandle(m_record.handle, handle);
    }
    // Has to follow the choice above, as the vertices are given the polyline's final handle.
    if (auto* polyline = std::get_if<PolylineFixupData>(&m_record.extra)) AddVerticesToDatabase(*polyline, handle);
    // Maps the file's handle to the one in the drawing. If 2F was taken and the object got 1A4, a
    // later reference to 2F in the file still leads to it.
    m_file->AddReadHandle(m_record.handle, Database().addOdDbObject(m_object.get(), owner, handle).getHandle());
    return true;
}

double CVdDbEntity::findXDataReal(const ItemList& items, OdInt16 code)
{
    // Gives 0.0 when no item has the code, which a caller cannot tell from a stored zero. The code
    // has to be one whose value is a real, as std::get throws for any other type.
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const XDataItem& other) { return other.code == code; });
    return item == items.end() ? 0.0 : std::get<double>(item->value);
}

ItemList::const_iterator CVdDbEntity::findXDataString(const ItemList& items, std::string_view text)
{
    // Type and text both have to match, so a layer name or handle with the same characters is not
    // found. The result is end() without a match; otherwise a caller can step on from it to the
    // items that follow.
    return std::find_if(items.begin(), items.end(),
                        [&](const XDataItem& item) { return item.IsText(OdResBuf::kDxfXdAsciiString, text); });
}
