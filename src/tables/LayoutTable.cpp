#include "tables/LayoutTable.h"

#include "file/CodePageConverter.h"

#include <VdDbExtension.h>
#include <database/OdDbBlockTable.h>

namespace {

constexpr int kFirstVersionWithoutTerminators = 10;
constexpr std::size_t kMaxBlockNameSize = 254;
constexpr std::size_t kExtraBlockSize = 1422;

enum LayoutFlag : unsigned { kPsLtScale = 1, kLimCheck = 2 };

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
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();
    LayoutRecordData data = LayoutRecordData::Of(DbObject());
    data.blockName =
        CutAtCharacter(CVdCodePageConverter::Shared().ToMultiByte(block->getName().c_str()), kMaxBlockNameSize);
    Transfer(Writer(), data);
    return true;
}

bool CVdLayoutTableRecord::Import()
{
    LayoutRecordData data;
    Transfer(Reader(), data);
    if (data.blockName.size() > kMaxBlockNameSize) data.blockName.clear();
    if (m_name.empty()) m_name = MakeBlockOrLayoutName();

    CVdLayoutTable& table = m_file->Layouts();
    if (!SetDbObject(table.Dictionary()->getAt(ToWide(m_name)).openObject(OdDb::kForWrite).get())) {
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
    validator->setPlotType(layout, m_name == "Model" ? kPlotDisplay : kPlotLayout);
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
