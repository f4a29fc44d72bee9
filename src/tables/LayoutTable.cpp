#include "tables/LayoutTable.h"

#include "file/CodePageConverter.h"

#include <VdDbExtension.h>
#include <database/OdDbBlockTable.h>

#include <unordered_set>

namespace {

constexpr int kFirstVersionWithoutTerminators = 10;
constexpr std::size_t kMaxBlockNameSize = 254;
constexpr std::size_t kExtraBlockSize = 1422;

enum LayoutFlag : unsigned { kPsLtScale = 1, kLimCheck = 2 };

constexpr const char* kModelLayoutName = "Model";

OdSmartPtr<OdDbLayout> PaperSpaceLayoutOf(const OdDbDatabase& database)
{
    return database.getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId().openObject<OdDbLayout>(
        OdDb::kForWrite);
}

template <class Link, class Data, class Layout> void LinkProperties(Link link, Data& data, Layout& layout)
{
    link(data.tabOrder, layout, &OdDbLayout::getTabOrder, &OdDbLayout::setTabOrder);
    link(data.limitsMin, layout, &OdDbLayout::getLIMMIN, &OdDbLayout::setLIMMIN);
    link(data.limitsMax, layout, &OdDbLayout::getLIMMAX, &OdDbLayout::setLIMMAX);
    link(data.insertionBase, layout, &OdDbLayout::getINSBASE, &OdDbLayout::setINSBASE);
    link(data.extentsMin, layout, &OdDbLayout::getEXTMIN, &OdDbLayout::setEXTMIN);
    link(data.extentsMax, layout, &OdDbLayout::getEXTMAX, &OdDbLayout::setEXTMAX);
}

// A text in a field of 255 bytes, which older versions follow with a terminator.
template <class Io> void TransferPadded(Io io, std::string& text)
{
    if (text.size() > kMaxNameSize) throw CVdSaveError{eStringTooLong};
    text.resize(kMaxNameSize);
    io.Array(text, kMaxNameSize);
    text.resize(std::strlen(text.c_str()));
    if (io.Version() < kFirstVersionWithoutTerminators) io.Reserved(1);
}

} // namespace

LayoutRecordData LayoutRecordData::Of(const OdDbLayout& layout)
{
    LayoutRecordData data;
    LinkProperties(Gather(), data, layout);
    data.flags =
        static_cast<OdUInt16>(BitIf(layout.getPSLTSCALE(), kPsLtScale) | BitIf(layout.getLIMCHECK(), kLimCheck));
    return data;
}

void LayoutRecordData::ApplyTo(OdDbLayout& layout) const
{
    LinkProperties(Apply(), *this, layout);
    layout.setLIMCHECK(HasBit(flags, kLimCheck));
    layout.setPSLTSCALE(HasBit(flags, kPsLtScale));
}

template <class Io> void CVdLayoutTableRecord::Transfer(Io io, LayoutRecordData& data)
{
    const bool namesItsBlock = io.Version() >= kFirstVersionWithLayoutBlocks;
    OdUInt32 hasExtraBlock = 0;
    std::string reserved;
    TransferPadded(io, m_name);
    io(data.flags, data.tabOrder);
    if (!namesItsBlock) io(hasExtraBlock);
    io(data.limitsMin, data.limitsMax, data.insertionBase, data.extentsMin, data.extentsMax);
    io.Reserved(10 * sizeof(double) + 2 * sizeof(OdUInt16));
    TransferPadded(io, reserved);
    if (namesItsBlock) io.Text(data.blockName);
    if (hasExtraBlock != 0) io.Reserved(kExtraBlockSize);
}

bool CVdLayoutTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const auto block = DbObject().getBlockTableRecordId().openIf<OdDbBlockTableRecord>();
    if (!block) return false;
    m_name = m_file->Layouts().WrittenName(DbObject());
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();
    LayoutRecordData data = LayoutRecordData::Of(DbObject());
    data.tabOrder = m_file->Layouts().WrittenTabOrder(DbObject());
    data.blockName =
        CutAtCharacter(CVdCodePageConverter::Shared().ToMultiByte(block->getName().c_str()), kMaxBlockNameSize);
    Transfer(Writer(), data);
    return true;
}

LayoutRecordData CVdLayoutTableRecord::Read()
{
    LayoutRecordData data;
    Transfer(Reader(), data);
    if (data.blockName.size() > kMaxBlockNameSize) data.blockName.clear();
    return data;
}

bool CVdLayoutTableRecord::Import()
{
    CVdLayoutTable& table = m_file->Layouts();
    const bool takesPaperSpace = table.IsPaperSpaceRecord(m_file->fileTell());
    const LayoutRecordData data = Read();
    if (takesPaperSpace) {
        // The table has given it the record's name already.
        SetDbObject(PaperSpaceLayoutOf(Database()).get());
        m_name = ToString(DbObject().getLayoutName());
    }
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();
    if (!GetDbObject() && !SetDbObject(table.Dictionary()->getAt(ToWide(m_name)).openObject(OdDb::kForWrite).get())) {
        if (!AttachLayoutOfBlock(data.blockName)) return false;
        m_name = table.SetRepairedName(m_name, [&](const OdString& name) { DbObject().setLayoutName(name); });
    }
    constexpr OdInt16 kNormalResolution = 2;
    OdDbLayout& layout = DbObject();
    data.ApplyTo(layout);
    layout.setPaperImageOrigin({});
    layout.setShadePlot(0);
    layout.setShadePlotResLevel(kNormalResolution);
    layout.setPlotSettingsName({});
    return true;
}

// The new drawing's layout of that block, or else a new layout, which the block's own record will link.
bool CVdLayoutTableRecord::AttachLayoutOfBlock(const std::string& blockName)
{
    const auto blocks = Database().getBlockTableId().safeOpenObject<OdDbSymbolTable>();
    const auto block = blocks->getAt(ToWide(blockName)).openObject<OdDbBlockTableRecord>();
    if (block && block->getLayoutId().isNull()) return false;
    // An earlier record may have taken the block's layout by its name.
    if (block && !m_file->Layouts().Lookup(block->getLayoutId()))
        return SetDbObject(block->getLayoutId().openObject(OdDb::kForWrite).get());
    AttachNew();
    return true;
}

void CVdLayoutTableRecord::UpdateAfterImport()
{
    constexpr OdInt16 kPlotDisplay = 0;
    constexpr OdInt16 kPlotLayout = 5;
    constexpr OdInt16 kOneToOne = 16;
    OdDbPlotSettingsValidator* validator = m_file->GetHostServices()->GetHostAppServices()->plotSettingsValidator();
    OdDbLayout* layout = &DbObject();
    validator->setPlotViewName(layout, {});
    validator->setPlotCfgName(layout, L"None", {});
    GetVdDbExtension()->SetPaperMargins(validator, layout, 0, 0, 0, 0);
    GetVdDbExtension()->SetPaperSize(validator, layout, 0, 0);
    validator->setPlotOrigin(layout, 0, 0);
    validator->setPlotWindowArea(layout, 0, 0, 0, 0);
    validator->setCustomPrintScale(layout, 1, 1);
    validator->setPlotType(layout, m_name == kModelLayoutName ? kPlotDisplay : kPlotLayout);
    layout->setPlotViewportBorders(false);
    layout->setShowPlotStyles(false);
    validator->setPlotCentered(layout, false);
    layout->setPlotHidden(false);
    validator->setUseStandardScale(layout, true);
    layout->setPlotPlotStyles(true);
    layout->setScaleLineweights(false);
    layout->setPrintLineweights(true);
    layout->setDrawViewportsFirst(true);
    validator->setCurrentStyleSheet(layout, {});
    validator->setPlotPaperUnits(layout, 0);
    validator->setPlotRotation(layout, 0);
    validator->setStdScaleType(layout, kOneToOne);
    validator->setStdScale(layout, 1);
    FinishTableRecord(*this);
}

bool CVdLayoutTable::Export(const OdDbObjectId& dictionary)
{
    m_writtenTabOrders.clear();
    if (m_file->Version() < kFirstVersionWithLayoutBlocks) PutPaperSpaceFirst();
    return CVdDictionarySection::Export(dictionary);
}

// Versions that name no blocks know the model's layout by its name alone.
std::string CVdLayoutTable::WrittenName(const OdDbLayout& layout) const
{
    if (m_file->Version() < kFirstVersionWithLayoutBlocks &&
        layout.getBlockTableRecordId() == Database().getModelSpaceId())
        return kModelLayoutName;
    return ToString(layout.getLayoutName());
}

OdInt16 CVdLayoutTable::WrittenTabOrder(const OdDbLayout& layout) const
{
    const auto entry = m_writtenTabOrders.find(layout.objectId());
    return entry == m_writtenTabOrders.end() ? layout.getTabOrder() : entry->second;
}

// The layouts of paper space blocks keep their tab orders among them, in their order, but for the current one, which
// comes first. Tab orders that they share are moved apart, as little as the range allows: the reader finds paper
// space's layout as the one that comes first alone.
void CVdLayoutTable::PutPaperSpaceFirst()
{
    const OdDbObjectId paperSpaces = Database().getPaperSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId();
    std::vector<OdSmartPtr<OdDbLayout>> sheets;
    for (const auto& entry : Dictionary()->newIterator()) {
        auto layout = entry.id.openObject<OdDbLayout>();
        const OdDbObjectId block = layout ? layout->getBlockTableRecordId() : OdDbObjectId();
        if (!block.isNull() && block != Database().getModelSpaceId()) sheets.push_back(layout);
    }
    const auto byTab = [](const auto& one, const auto& other) { return one->getTabOrder() < other->getTabOrder(); };
    std::stable_sort(sheets.begin(), sheets.end(), byTab);
    const auto current = std::find_if(sheets.begin(), sheets.end(),
                                      [&](const auto& layout) { return layout->objectId() == paperSpaces; });
    if (current == sheets.end()) return;
    std::vector<int> tabOrders;
    tabOrders.reserve(sheets.size());
    for (const auto& layout : sheets) tabOrders.push_back(layout->getTabOrder());
    for (std::size_t i = 1; i < tabOrders.size(); ++i) tabOrders[i] = std::max(tabOrders[i], tabOrders[i - 1] + 1);
    for (std::size_t i = tabOrders.size(); i-- > 0;) {
        const int next = i + 1 < tabOrders.size() ? tabOrders[i + 1] : std::numeric_limits<OdInt16>::max() + 1;
        tabOrders[i] = std::min(tabOrders[i], next - 1);
    }
    std::rotate(sheets.begin(), current, current + 1);
    for (std::size_t i = 0; i < sheets.size(); ++i)
        m_writtenTabOrders.emplace(sheets[i]->objectId(), static_cast<OdInt16>(tabOrders[i]));
}

std::string CVdLayoutTable::KeyOf(const CVdLayoutTableRecord& record) const
{
    std::string key;
    return FormatKeyName(*record.GetDbObject(), key) ? KeyOfName(*record.GetDbObject(), record.GetName()) : key;
}

bool CVdLayoutTable::Import()
{
    m_paperSpaceRecord = -1;
    if (m_file->Version() < kFirstVersionWithLayoutBlocks) FindPaperSpaceRecord();
    return ImportInSequence();
}

// The record first in tab order after those of the model's layout. It gives its name to paper space's layout now, so
// that no record before it finds that layout by the name that it has yet. Where two share the first place, the file
// cannot tell, and paper space keeps the new drawing's layout.
void CVdLayoutTable::FindPaperSpaceRecord()
{
    const OdInt64 start = m_file->fileTell();
    const auto count = Reader().Read<OdUInt32>();
    const OdDbObjectId models = Database().getModelSpaceId().safeOpenObject<OdDbBlockTableRecord>()->getLayoutId();
    struct Candidate {
        OdInt64 position;
        std::string name;
        OdInt16 tabOrder;
    };
    std::vector<Candidate> sheets;
    // The section reader refuses too many.
    for (OdUInt32 i = 0; count <= MaxCount() && i < count; ++i) {
        const OdInt64 position = m_file->fileTell();
        CVdLayoutTableRecord record(m_file);
        const OdInt16 tabOrder = record.Read().tabOrder;
        if (Dictionary()->getAt(ToWide(record.GetName())) != models)
            sheets.push_back({position, record.GetName(), tabOrder});
    }
    m_file->fileSeek(static_cast<OdInt32>(start));

    const auto byTab = [](const Candidate& one, const Candidate& other) { return one.tabOrder < other.tabOrder; };
    std::stable_sort(sheets.begin(), sheets.end(), byTab);
    if (sheets.empty() || (sheets.size() > 1 && sheets[1].tabOrder == sheets[0].tabOrder)) return;
    const auto layout = PaperSpaceLayoutOf(Database());
    std::string name = sheets[0].name.empty() ? MakeBlockOrLayoutName() : sheets[0].name;
    const OdDbObjectId holder = Dictionary()->getAt(ToWide(name));
    if (!layout || (!holder.isNull() && holder != layout->objectId())) return;
    SetRepairedName(name, [&](const OdString& repaired) { layout->setLayoutName(repaired); });
    m_paperSpaceRecord = sheets[0].position;
}

// The file can give one layout to two blocks, or name for a block a layout that another block keeps. Model space and
// paper space choose first, then the other blocks in their order; a block whose layout is taken has none, and a layout
// whose block chose another has none either, which no host could make otherwise.
void CVdLayoutTable::PairWithBlocks()
{
    const auto blocks = Database().getBlockTableId().safeOpenObject<OdDbSymbolTable>();
    std::vector<OdDbObjectId> order = {Database().getModelSpaceId(), Database().getPaperSpaceId()};
    for (const OdDbObjectId id : blocks->newIterator()) {
        if (id != order[0] && id != order[1]) order.push_back(id);
    }
    std::unordered_set<OdDbObjectId> taken;
    for (const OdDbObjectId id : order) {
        const auto block = id.openObject<OdDbBlockTableRecord>(OdDb::kForWrite);
        if (!block || block->getLayoutId().isNull()) continue;
        const auto layout = block->getLayoutId().openObject<OdDbLayout>(OdDb::kForWrite);
        if (!layout || !taken.insert(layout->objectId()).second) {
            block->setLayoutId({});
            continue;
        }
        layout->setBlockTableRecordId(id);
    }
    for (const auto& entry : Dictionary()->newIterator()) {
        const auto layout = entry.id.openObject<OdDbLayout>(OdDb::kForWrite);
        if (layout && !layout->getBlockTableRecordId().isNull() && !taken.contains(layout->objectId()))
            layout->setBlockTableRecordId({});
    }
    // Such a layout goes by its block alone, which it gets where the block has none.
    for (const OdDbObjectId id : m_layoutsElsewhere) {
        const auto layout = id.openObject<OdDbLayout>();
        const auto block = layout ? layout->getBlockTableRecordId().openObject<OdDbBlockTableRecord>(OdDb::kForWrite)
                                  : OdSmartPtr<OdDbBlockTableRecord>();
        if (block && block->getLayoutId().isNull() && taken.insert(id).second) block->setLayoutId(id);
    }
}
