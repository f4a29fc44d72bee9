#include "tables/LayerTable.h"

#include "tables/LinetypeTable.h"

namespace {

enum LayerFlag : unsigned { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4 };
constexpr int kLastColor = 255;

} // namespace

template <class Io> void CVdLayerTableRecord::Transfer(Io io)
{
    const bool named = io.Announce(m_name);
    io(m_data.flags, m_data.color);
    io.Index(m_data.linetypeIndex);
    io.Index(m_data.layerIndex);
    if (named) io.Name(m_name);
}

bool CVdLayerTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const OdDbLayerTableRecord& layer = DbObject();
    m_data.flags = GetDependentFlags();
    // A layer's colour 0 is written as 7 before its sign, which alone tells that the layer is off.
    const OdInt16 color = layer.colorIndex() == 0 ? OdInt16{OdCmColor::kForeground} : layer.colorIndex();
    m_data.color = static_cast<OdInt16>(layer.isOff() ? -color : color);

    // A layer whose linetype is gone is still needed by its entities.
    const CVdLinetypeTable& linetypes = m_file->Linetypes();
    const OdInt32 continuous = linetypes.LookupFileIndex(Database().getLinetypeContinuousId()).value_or(kByLayerIndex);
    m_data.linetypeIndex = linetypes.LookupFileIndex(layer.linetypeObjectId()).value_or(continuous);
    m_data.layerIndex = m_name == "0" ? 0 : m_file->Layers().TakeIndex();
    Transfer(Writer());
    return true;
}

bool CVdLayerTableRecord::Import()
{
    Transfer(Reader());
    if (!HasName()) return false;
    m_data.layerIndex = std::max(m_data.layerIndex, 0);
    AttachOrWait(*this, Database().getLayerTableId());
    return true;
}

void CVdLayerTableRecord::SetProperties()
{
    OdDbLayerTableRecord& layer = DbObject();
    int color = std::abs(m_data.color);
    if (color < 1 || color > kLastColor) {
        using Host = OdDbHostAppServices;
        const Host& host = *m_file->GetHostServices()->GetHostAppServices();
        CVdAuditInfo().printError(&layer, host.formatMessage(Host::kColorIndex, color),
                                  host.formatMessage(Host::kValidColorRange),
                                  host.formatMessage(Host::kSetToDefault, OdCmColor::kForeground));
        color = OdCmColor::kForeground;
    }
    layer.setIsOff(m_data.color < 0);
    layer.setColorIndex(static_cast<OdInt16>(color));
    layer.setIsPlottable(true);
    layer.setLineWeight(OdDb::kLnWtByLwDefault);
    if (HasBit(m_data.flags, kFrozen)) layer.setIsFrozen(true);
    if (HasBit(m_data.flags, kFrozenInNewViewports)) layer.setVPDFLT(true);
    if (HasBit(m_data.flags, kLocked)) layer.setIsLocked(true);
    SetLinetype();
    ApplyDependence(OnlyDependentResolved(m_data.flags));
}

void CVdLayerTableRecord::SetLinetype()
{
    const FileIndexMap& linetypes = m_file->Linetypes().Indexes();
    DbObject().setLinetypeObjectId(linetypes.Find(m_data.linetypeIndex, Database().getLinetypeContinuousId()));
}

void CVdLayerTableRecord::UpdateAfterImport()
{
    // The linetypes of external references exist only now.
    SetLinetype();
    FinishTableRecord(*this);
}

// Before version 14 an index has 16 bits: a layer beyond them is written with the index 0, which is layer "0"'s.
bool CVdLayerTable::Export(const OdDbObjectId& table)
{
    if (!CVdSymbolTable::Export(table)) return false;
    const OdInt32 beyond = m_nextIndex - 1 - std::numeric_limits<OdInt16>::max();
    if (m_file->Version() < kFirstVersionWithWideIndexes && beyond > 0) {
        m_file->WriteMessage(
            tr("Warning: %1 layers are beyond what this version can tell apart; their entities are saved on layer "
               "\"0\".\n")
                .arg(beyond));
    }
    return true;
}

bool CVdLayerTable::Import()
{
    if (!CVdSymbolTable::Import(Section::kLayers)) return false;
    // Every layer whose index did not fit claims 0 as well, and an entity's 0 is layer "0".
    m_indexes.Enter(0, Database().getLayerZeroId());
    m_indexes.EnterAll(*this);
    return true;
}

void CVdLayerTable::AddDependent(CVdLayerTableRecord* record)
{
    AddToIndex(record);
    m_indexes.Enter(*record);
}
