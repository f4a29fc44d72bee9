// Block references and arrays with their attributes, and the choice of what else an insert record may stand for.
#include "entities/BlockTable.h"
#include "entities/DbEntity.h"
#include "entities/HatchDefinition.h"
#include "entities/InsertRecordData.h"

#include <entities/OdDbBlockReference.h>

namespace {

constexpr const char* kEntityContext = "CVdDbEntity";

enum MaskBit : unsigned {
    kAttributesFlag = 0x001,
    kBlockName = 0x002,
    kScaleX = 0x004,
    kScaleY = 0x008,
    kScaleZ = 0x010,
    kRotation = 0x020,
    kColumns = 0x040,
    kRows = 0x080,
    kColumnSpacing = 0x100,
    kRowSpacing = 0x200,
    kAttributes = 0x400,
};

OdUInt32 MaskOf(const InsertRecordData& insert)
{
    return BitIf(insert.hasAttributes != 0, kAttributesFlag | kAttributes) |
           BitIf(!insert.blockName.empty(), kBlockName) | BitIf(insert.scale.sx != 1, kScaleX) |
           BitIf(insert.scale.sy != 1, kScaleY) | BitIf(insert.scale.sz != 1, kScaleZ) |
           BitIf(insert.rotation != 0, kRotation) | BitIf(insert.columns != 1, kColumns) |
           BitIf(insert.rows != 1, kRows) | BitIf(insert.columnSpacing != 0, kColumnSpacing) |
           BitIf(insert.rowSpacing != 0, kRowSpacing);
}

// Up to the attributes.
template <class Io> void Transfer(Io io, InsertRecordData& insert)
{
    OdUInt32 mask = MaskOf(insert);
    io(mask, insert.position);
    if (HasBit(mask, kAttributesFlag)) io(insert.hasAttributes);
    if (HasBit(mask, kBlockName)) io.Name(insert.blockName);
    if (HasBit(mask, kScaleX)) io(insert.scale.sx);
    if (HasBit(mask, kScaleY)) io(insert.scale.sy);
    if (HasBit(mask, kScaleZ)) io(insert.scale.sz, insert.scale.sz); // Stored twice; readers keep the second copy.
    if (HasBit(mask, kRotation)) io(insert.rotation);
    if (HasBit(mask, kColumns)) io(insert.columns);
    if (HasBit(mask, kRows)) io(insert.rows);
    if (HasBit(mask, kColumnSpacing)) io(insert.columnSpacing);
    if (HasBit(mask, kRowSpacing)) io(insert.rowSpacing);
    if (HasBit(mask, kAttributes)) insert.hasAttributes = 1;
}

// Readers take a single insert whose only extended data are of that application for the insert form of an image.
bool IsImageForm(const InsertRecordData& insert, const XDataMap& xdata)
{
    return !insert.IsArray() && HasOnlyApp(xdata, kRasterApplication);
}

// With the values that the mask leaves out.
InsertRecordData PlainInsert()
{
    return {.scale = {1, 1, 1}, .columns = 1, .rows = 1};
}

} // namespace

bool CVdDbEntity::ExportInsert(const OdDbBlockReference& reference)
{
    InsertRecordData insert = PlainInsert();
    if (!reference.blockTableRecord().isNull())
        insert.blockName = m_file->Blocks().LookupName(reference.blockTableRecord());
    if (insert.blockName.empty()) return false;
    insert.position = WcsToStoredOcs(reference.position(), reference.normal());
    insert.scale = reference.scaleFactors();
    insert.rotation = ToDegrees(reference.rotation());
    if (const auto array = OdDbMInsertBlock::cast(m_object.get())) {
        insert.columns = static_cast<OdInt16>(array->columns());
        insert.rows = static_cast<OdInt16>(array->rows());
        // Readers compare the counts as signed, and would take this for a single reference.
        if (!insert.IsArray() && (insert.columns < 0 || insert.rows < 0)) throw CVdSaveError{eOutOfRange};
        insert.columnSpacing = array->columnSpacing();
        insert.rowSpacing = array->rowSpacing();
    }
    // Read as an image, the reference would lose its block, scales and attributes; it loses those data instead.
    if (IsImageForm(insert, m_record.xdata)) {
        RemoveAppXData(m_record.xdata, kRasterApplication);
        m_file->ReportError(eNotApplicable, m_record.handle);
    }
    OdDbObjectIdArray attributes;
    for (const OdDbObjectId id : reference.attributeIterator()) attributes.push_back(id);
    WriteHead(kInsertRecord, reference.normal());
    WriteInsertRecord(insert, attributes);
    return true;
}

void CVdDbEntity::WriteInsertRecord(InsertRecordData& insert, const OdDbObjectIdArray& attributes)
{
    insert.hasAttributes = attributes.empty() ? 0 : 1;
    Transfer(Writer(), insert);
    if (attributes.empty()) return;
    Writer().Counted([&] {
        std::size_t written = 0;
        for (const OdDbObjectId id : attributes) written += CVdDbEntity(m_owner, m_file).ExportSubrecord(id) ? 1 : 0;
        return written;
    });
}

bool CVdDbEntity::ReadInsert()
{
    InsertRecordData insert = PlainInsert();
    Transfer(Reader(), insert);
    insert.position = NanToZero(insert.position);
    insert.rotation = std::fmod(insert.rotation, 360.0);

    if (IsImageForm(insert, m_record.xdata)) {
        BuildImage(insert);
    } else if (!insert.IsArray() && BuildHatch(insert)) {
        ReadAttributes(insert, [](CVdDbEntity& /*record*/, OdDbAttribute& /*attribute*/) {});
    } else if (!insert.blockName.empty()) {
        BuildBlockReference(insert);
    } else {
        return false;
    }
    return true;
}

// The short form has its boundary in the block that it names; the full form names none.
bool CVdDbEntity::BuildHatch(const InsertRecordData& insert)
{
    if (!HasOnlyApp(m_record.xdata, kShortHatchApplication))
        return insert.blockName.empty() && BuildHatchFromFullForm();
    if (!BuildHatchFromXData(GetAppXData(m_record.xdata))) return false;
    if (!insert.blockName.empty())
        m_file->Blocks().AddPendingReference(m_object.get(), PendingReference::kHatchBoundary, insert.blockName,
                                             m_record.handle);
    return true;
}

void CVdDbEntity::BuildBlockReference(const InsertRecordData& insert)
{
    if (insert.IsArray()) {
        auto& array = AttachNew<OdDbMInsertBlock>();
        array.setColumns(insert.columns);
        array.setRows(insert.rows);
        array.setColumnSpacing(insert.columnSpacing);
        array.setRowSpacing(insert.rowSpacing);
    } else {
        AttachNew<OdDbBlockReference>();
    }
    auto& reference = static_cast<OdDbBlockReference&>(*m_object);
    reference.setNormal(m_record.extrusion);
    reference.setPosition(OcsToWcs(insert.position, reference.normal()));
    reference.setScaleFactors(insert.scale);
    reference.setRotation(ToRadians(insert.rotation));
    reference.setBlockTableRecord(m_file->Blocks().LookupId(insert.blockName));
    if (reference.blockTableRecord().isNull())
        m_file->Blocks().AddPendingReference(&reference, PendingReference::kBlockReference, insert.blockName,
                                             m_record.handle);

    // The reference is not in the database yet; the finishing pass gives it its attributes.
    InsertFixupData fixup;
    ReadAttributes(insert, [&](CVdDbEntity& record, OdDbAttribute& /*attribute*/) {
        fixup.attributes.push_back(record.AddAttributeToDatabase());
        std::move(record).KeepForFinishing();
    });
    m_record.extra = std::move(fixup);
}

void CVdDbEntity::ReadAttributes(const InsertRecordData& insert,
                                 const std::function<void(CVdDbEntity&, OdDbAttribute&)>& take)
{
    if (insert.hasAttributes == 0) return;
    for (auto left = Reader().Read<OdUInt32>(); left > 0; --left) {
        CVdDbEntity record(m_owner, m_file);
        take(record, record.ReadAttribute());
    }
}

OdDbHandle CVdDbEntity::AddAttributeToDatabase()
{
    const auto ascii = [](OdDbHandle handle) { return CVdString(handle.ascii()).toQString(); };
    OdDbHandle handle = m_record.handle;
    if (m_file->IsHandleTaken(handle)) {
        // Above the new drawing's own handles, only an object read before from the file can hold it. A handle that the
        // new drawing holds, or that no object may have, is given up as that of any entity.
        const bool isDuplicate =
            m_record.handle > m_file->GetTopReservedHandle() && !Database().getOdDbObjectId(m_record.handle).isNull();
        handle = m_file->GetNewHandle();
        if (isDuplicate) {
            // The owner has no handle before it is in the database.
            m_file->WriteMessage(
                tr("Duplicate Attribute handles. Attribute %1 (Owner %2) is already used. Handle set to %3",
                   kEntityContext)
                    .arg(ascii(m_record.handle), ascii({}), ascii(handle)));
        } else {
            m_file->ReportNewHandle(m_record.handle, handle, kEntityContext);
        }
    }
    handle = Database().addOdDbObject(m_object.get(), {}, handle).getHandle();
    m_file->AddReadHandle(m_record.handle, handle);
    return handle;
}
