/*
 * Moves one block definition between the drawing database and the file, with a bit mask in front
 * that tells which fields follow. Export fills a Data from the block, derives the mask from what
 * it found, and writes mask, fields, attachments and entities in that order. Import reads the
 * fields back through the same Transfer, then attaches a block and fills it. Extended data that
 * were read wait in m_xdata, so Finish has to follow Import.
 */
#include "entities/BlockTableRecord.h"

#include "tables/LayerTable.h"
#include "tables/LayoutTable.h"

namespace {

// The values do not give the order in the file: Transfer handles kLayer and kFlags ahead of the
// origin bits.
enum MaskBit : unsigned {
    kOriginX = 0x001,
    kOriginY = 0x002,
    kOriginZ = 0x004,
    kLayer = 0x008,
    kFlags = 0x010,
    kName = 0x020,
    kSecondName = 0x040,
    kPath = 0x080,
    kEntities = 0x100,
    kLayoutName = 0x200,
    kPreview = 0x400,
    kXData = 0x800,
    kExtensionDictionary = 0x1000,
};
// All thirteen bits together: 0x1000 + 0x0FFF.
constexpr OdInt32 kLargestMask = 0x1FFF;

enum BlockFlag : unsigned { kAnonymous = 1, kHasAttributes = 2, kExternal = 4, kOverlay = 8 };

bool IsSpace(const OdDbBlockTableRecord& block)
{
    const OdDbDatabase& database = *block.database();
    return block.objectId() == database.getModelSpaceId() || block.objectId() == database.getPaperSpaceId();
}

} // namespace

// The fields behind the mask, up to the names. Extended data, preview and extension dictionary follow in forms of their
// own.
template <class Io> void CVdBlockTableRecord::Transfer(Io io, Data& data)
{
    const auto has = [&](MaskBit bit) { return HasBit(data.mask, bit); };
    // Reading and writing share these lines, so a change of their order changes the format for
    // both. A field whose bit is clear keeps its default from Data.
    if (has(kLayer)) io.Index(data.layerIndex);
    if (has(kFlags)) io(data.flags);
    if (has(kOriginX)) io(data.origin.x);
    if (has(kOriginY)) io(data.origin.y);
    if (has(kOriginZ)) io(data.origin.z);
    // Needs no test: Export always sets kName, and Import refuses a mask without it.
    io.Name(m_name);
    if (has(kPath)) io.Text(data.path);
    if (has(kSecondName)) io.Name(data.secondName);
    if (has(kLayoutName)) io.Name(data.layoutName);
}

bool CVdBlockTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const OdDbBlockTableRecord& block = DbObject();
    if (block.isLayout() && m_file->Version() < kFirstVersionWithLayoutBlocks) {
        // Nothing of the record is written yet, so returning false here leaves no half block
        // behind.
        if (!IsSpace(block)) ReportEntitiesLeftOut();
        return false;
    }

    // The second name is taken before the next line can replace an empty m_name, so a block
    // without a name gets no kSecondName bit.
    Data data{.origin = block.origin(), .path = ToString(block.pathName()), .secondName = m_name};
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();
    if (const auto layout = block.getLayoutId().openObject<OdDbLayout>())
        data.layoutName = ToString(layout->getLayoutName());
    const OdDbEntityPtr begin = block.openBlockBegin();
    // A block has no layer itself; that of its begin entity stands for it. Without one, kLayer
    // stays clear and no index is written.
    const CVdLayerTableRecord* layer = begin ? m_file->Layers().Lookup(begin->layerId()) : nullptr;
    if (layer) data.layerIndex = layer->GetFileIndex();
    data.flags = static_cast<OdUInt16>(BitIf(block.isAnonymous() || block.isLayout(), kAnonymous) |
                                       BitIf(block.hasAttributeDefinitions(), kHasAttributes) |
                                       BitIf(block.isFromExternalReference(), kExternal) |
                                       BitIf(block.isFromOverlayReference(), kOverlay));
    // GatherAttachments runs inside this expression, so Data is complete before the first byte
    // goes out. A block on a known layer with origin (5, 0, 0), a name and entities, but no path,
    // layout or attachments, gets 0x10 + 0x20 + 0x08 + 0x01 + 0x40 + 0x100 = 0x179.
    data.mask = kFlags | kName | BitIf(layer != nullptr, kLayer) | BitIf(data.origin.x != 0, kOriginX) |
                BitIf(data.origin.y != 0, kOriginY) | BitIf(data.origin.z != 0, kOriginZ) |
                BitIf(!data.path.empty(), kPath) | BitIf(!data.secondName.empty(), kSecondName) |
                BitIf(!data.layoutName.empty(), kLayoutName) | GatherAttachments(block, data) |
                BitIf(!IsSpace(block) && !block.newIterator().done(), kEntities);

    Writer()(data.mask);
    Transfer(Writer(), data);
    WriteAttachments(data);
    // The entities of an external reference are those of its own file.
    if (HasBit(data.mask, kEntities))
        Writer().Counted([&] { return HasBit(data.flags, kExternal) ? 0 : ExportEntities(); });
    return true;
}

// Gives the bits of those that the block has.
unsigned CVdBlockTableRecord::GatherAttachments(const OdDbBlockTableRecord& block, Data& data) const
{
    CollectXData(block, data.xdata);
    data.preview = block.previewIcon();
    // Unlike an entity's header, the record has a place for it in every version.
    data.dictionary = ExportExtensionDictionary(block.extensionDictionary());
    // A text cut in the extended data belongs to the block, not to the last object of its dictionary.
    m_file->SetCurrentObject(block.getDbHandle());
    // An empty part leaves its bit clear, and then not even a length is written for it.
    return BitIf(!data.xdata.empty(), kXData) | BitIf(!data.preview.empty(), kPreview) |
           BitIf(!data.dictionary.empty(), kExtensionDictionary);
}

void CVdBlockTableRecord::WriteAttachments(Data& data) const
{
    if (HasBit(data.mask, kXData)) formatWriteXData(data.xdata);
    if (HasBit(data.mask, kPreview)) Writer().Array(data.preview, Writer().Count<OdUInt32>(data.preview.size()));
    if (HasBit(data.mask, kExtensionDictionary)) formatWriteExtensionDictionary(std::move(data.dictionary));
}

void CVdBlockTableRecord::ReportEntitiesLeftOut() const
{
    for (const OdDbObjectId id : DbObject().newIterator()) m_file->ReportError(eNotApplicable, id.getHandle());
}

// Counts only the records that stay in the file. With five entities of which one fails, the result
// is 4, and ImportEntities reads exactly four.
std::size_t CVdBlockTableRecord::ExportEntities()
{
    std::size_t written = 0;
    for (const OdDbObjectId id : DbObject().newIterator()) {
        if (CVdDbEntity(this, m_file).Export(id)) ++written;
    }
    return written;
}

bool CVdBlockTableRecord::Import()
{
    CVdRecordReader io = Reader();
    Data data;
    io(data.mask);
    // A mask of 0x2000 is above the limit and ends the read here, before any field is taken.
    if (static_cast<OdInt32>(data.mask) > kLargestMask || !HasBit(data.mask, kName)) return false;
    Transfer(io, data);
    if (HasBit(data.mask, kXData)) UpdateAppXData(m_xdata, formatReadXData());
    if (HasBit(data.mask, kPreview)) io.Array(data.preview, io.Read<OdUInt32>());
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();

    // DbObject() is the block that this call attaches, so the call has to come first.
    AttachBlock(data);
    OdDbBlockTableRecord& block = DbObject();
    if (HasBit(data.mask, kExtensionDictionary)) formatReadExtensionDictionary(*this);
    block.setOrigin(data.origin);
    // A block that was just made is not in the database yet. It has to get its id here, because
    // LinkLayout stores that id and the entities take it as their owner.
    if (!block.isDBRO()) {
        const auto table = Database().getBlockTableId().safeOpenObject<OdDbBlockTable>(OdDb::kForWrite);
        Database().addOdDbObject(&block, table->objectId(), m_file->GetNewHandle());
        table->add(&block);
    }
    if (!data.layoutName.empty()) LinkLayout(data.layoutName);
    block.setPreviewIcon(std::move(data.preview));
    // With the bit clear there is no count in the file, so none may be read.
    return !HasBit(data.mask, kEntities) || ImportEntities();
}

void CVdBlockTableRecord::AttachBlock(const Data& data)
{
    const OdString name = ToWide(m_name);
    // A plain name reuses the drawing's block of that name. A name with an asterisk is never
    // looked up: with a layout name it may be one of the two spaces, otherwise a new block is
    // made.
    if (!m_name.starts_with('*')) {
        if (AttachExisting(Database().getBlockTableId())) return;
    } else if (!data.layoutName.empty()) {
        if (name.iCompare(paperSpaceStr) == 0)
            SetDbObject(Database().getPaperSpaceId().openObject(OdDb::kForWrite).get());
        if (name.iCompare(modelSpaceStr) == 0)
            SetDbObject(Database().getModelSpaceId().openObject(OdDb::kForWrite).get());
        if (m_object) return;
    }
    if (HasBit(data.flags, kExternal)) {
        SetDbObject(OdDbXRefManExt::addNewXRefDefBlock(&Database(), ToWide(data.path), name,
                                                       HasBit(data.flags, kOverlay), m_file->GetNewHandle())
                        .get());
        m_file->AddXRefDependents(DbObject());
    } else {
        AttachNew().setName(NameOfNewBlock(data));
    }
}

// An anonymous block keeps only its prefix; the drawing's table gives it a number of its own.
OdString CVdBlockTableRecord::NameOfNewBlock(const Data& data) const
{
    constexpr std::wstring_view kAnonymousKinds = L"XUDETMBHGSO";
    OdString name = ToWide(m_name);
    // The length test also makes the access to the second character below valid.
    if (!m_name.starts_with('*') || name.getLength() < 2) return name;
    OdString prefix = name.str().substr(0, 2);
    // Only the comparison ignores case at first: "*u12" has the kind U and becomes "*U", while a
    // kind P gives the paper space name whatever follows it.
    const wchar_t kind = OdString(prefix).makeUpper().str()[1];
    if (kind == L'P') return paperSpaceStr;
    if (kAnonymousKinds.find(kind) != std::wstring_view::npos) return prefix.makeUpper();
    // For a kind not in the list the flag decides: "*q7" becomes "*q" when marked anonymous and
    // otherwise stays "*q7".
    return HasBit(data.flags, kAnonymous) ? prefix : name;
}

void CVdBlockTableRecord::LinkLayout(const std::string& layoutName)
{
    const auto layout = m_file->Layouts().LookupId(layoutName).openObject<OdDbLayout>(OdDb::kForWrite);
    // A layout that is not found leaves the block unlinked, and the import goes on.
    if (!layout) return;
    // Block and layout name each other, so both sides are set.
    DbObject().setLayoutId(layout->objectId());
    layout->setBlockTableRecordId(GetObjectId());
}

void CVdBlockTableRecord::Finish()
{
    // A block that is erased or not in the database gets no extended data, but its entities are
    // finished all the same.
    if (!m_xdata.empty() && m_object->isDBRO() && !m_object->isErased()) ImportXData(GetAppXData(m_xdata));
    FinishEntities(*m_file);
}

bool CVdBlockTableRecord::ImportEntities()
{
    for (auto left = Reader().Read<OdUInt32>(); left > 0; --left) {
        if (!ImportEntity(Reader().Read<OdInt16>())) return false;
    }
    return true;
}

bool CVdBlockTableRecord::ImportEntity(OdInt16 type, OdDbBlockTableRecord* paperSpace)
{
    CVdDbEntity record(this, m_file);
    record.SetType(type);
    if (!record.Import()) return false;
    // No object means that the record was passed over. Its bytes are consumed, so the next record
    // can still be read.
    const OdDbObjectPtr made = record.GetDbObject();
    if (!made) return true;

    OdDbBlockTableRecord& block = paperSpace && record.IsInPaperSpace() ? *paperSpace : DbObject();
    // Its owner comes with its data.
    const bool isHeldElsewhere = record.IsHeldOutsideBlocks();
    const bool isEntity = made->isKindOf(OdDbEntity::desc());
    // An entity that no dictionary turns out to hold falls back to its block; any other object to its dictionary.
    if (isHeldElsewhere && isEntity) record.SetBlockUnlessHeld(block.objectId());
    // With a null owner the object enters the database without a place in a block; its owner is
    // settled in the finishing.
    if (!record.AddToDatabase(isHeldElsewhere ? OdDbObjectId() : block.objectId(),
                              paperSpace ? CVdDbEntity::kEntitySection : CVdDbEntity::kBlockDefinition))
        return true;
    // It is not in the database when the record turned out to repeat an earlier object.
    if (made->isDBRO() && isEntity && !isHeldElsewhere) block.appendOdDbEntity(static_cast<OdDbEntity*>(made.get()));
    std::move(record).KeepForFinishing();
    return true;
}
