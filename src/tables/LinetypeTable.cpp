#include "tables/LinetypeTable.h"

#include "tables/TextStyleTable.h"

namespace {

// Before it, a dash is only its length.
constexpr int kFirstVersionWithLongForm = 10;
constexpr OdInt16 kMaxDashes = 16;
constexpr OdInt16 kMaxDashesOfShortForm = 11;
// The alignment of a pattern along its curve.
constexpr OdUInt16 kAligned = 'A', kScaledToFit = 'S';
// How many linetypes have an index of their own: every 16-bit value but those of ByBlock and ByLayer.
constexpr OdInt32 kIndexSpan = (1 << 16) + kByBlockIndex;

template <class Io> void TransferDash(Io io, LinetypeDash& dash)
{
    io(dash.length);
    if (io.Version() < kFirstVersionWithLongForm) return;
    io(dash.shapeFlags, dash.shapeNumber, dash.scale, dash.rotation, dash.offset);
    io(dash.offset.y); // Stored twice; readers keep the second copy.
    io.Text(dash.styleName);
    io.Text(dash.text);
}

LinetypeDash ToRecordDash(const OdDbLinetypeDash& source)
{
    LinetypeDash dash{.length = source.length,
                      .scale = source.shapeScale,
                      .rotation = ToDegrees(source.shapeRotation),
                      .offset = source.shapeOffset};
    const auto style = source.shapeStyle.openIf<OdDbTextStyleTableRecord>();
    if (!style) return dash;
    dash.styleName = ToString(style->getName());
    if (!dash.styleName.empty()) {
        dash.shapeFlags = LinetypeDash::kText;
        dash.text = ToString(source.text);
    }
    if (style->isShapeFile()) {
        dash.shapeFlags = LinetypeDash::kShape;
        dash.shapeNumber = source.shapeNumber;
        dash.styleName = ToString(style->fileName());
    }
    return dash;
}

OdDbLinetypeDash ToDrawingDash(const LinetypeDash& source, CVdTextStyleTable& styles)
{
    OdDbLinetypeDash dash{.length = source.length,
                          .shapeScale = source.scale,
                          .shapeRotation = ToRadians(source.rotation),
                          .shapeOffset = source.offset};
    const bool isShape = HasBit(source.shapeFlags, LinetypeDash::kShape);
    if (HasBit(source.shapeFlags, LinetypeDash::kText)) {
        dash.text = ToWide(source.text);
        // A dash that is a shape too takes the style of its shape file: one found or made for its text would be a
        // style that nothing names.
        if (!isShape) dash.shapeStyle = styles.FindOrAddStyle(ToWide(source.styleName));
    }
    if (isShape) {
        dash.shapeNumber = source.shapeNumber;
        dash.shapeStyle = styles.FindOrAddShapeFile(ToWide(FoldCase(source.styleName)));
    }
    return dash;
}

void ValidateName(std::string& name)
{
    static unsigned counter = 0;
    if (name.empty()) name = MakeAuditName(counter);
}

} // namespace

template <class Io> void CVdLinetypeTableRecord::Transfer(Io io)
{
    const bool named = io.Announce(m_name);
    io(m_data.flags);
    const bool hasComments = io.Announce(m_data.comments);
    io(m_data.alignment);
    const auto dashCount = io.template Count<OdInt16>(m_data.dashes.size());
    io(m_data.patternLength);
    io.Reserved(4);
    io.template As<OdInt16>(m_data.index);
    if (io.Version() >= kFirstVersionWithLongForm) io.Reserved(64);
    if (named) io.Name(m_name);
    if (hasComments) io.Text(m_data.comments);
    // Dashes beyond the limit are read all the same, or the next record would begin among them.
    io.Resize(m_data.dashes, dashCount, sizeof(double));
    for (LinetypeDash& dash : m_data.dashes) TransferDash(io, dash);
}

bool CVdLinetypeTableRecord::TakeFixedIndex()
{
    const bool isByLayer = EqualsNoCase(m_name, kByLayerName);
    if (!isByLayer && !EqualsNoCase(m_name, kByBlockName)) return false;
    m_data.index = isByLayer ? kByLayerIndex : kByBlockIndex;
    return true;
}

void CVdLinetypeTableRecord::DropDashesBeyondLimit()
{
    const std::size_t limit = m_file->Version() >= kFirstVersionWithLongForm ? kMaxDashes : kMaxDashesOfShortForm;
    m_data.dashes.resize(std::min(m_data.dashes.size(), limit));
}

bool CVdLinetypeTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    if (TakeFixedIndex()) return true;
    const OdDbLinetypeTableRecord& linetype = DbObject();
    m_data.index = m_file->Linetypes().TakeIndex();
    m_data.comments = ToString(linetype.comments());
    m_data.flags = GetDependentFlags();
    m_data.alignment = linetype.isScaledToFit() ? kScaledToFit : kAligned;
    // A single dash is a solid line.
    if (linetype.dashes().size() > 1) {
        for (const OdDbLinetypeDash& dash : linetype.dashes()) m_data.dashes.push_back(ToRecordDash(dash));
    }
    DropDashesBeyondLimit();
    // Of the dashes written, so that a file read and saved again says the same.
    for (const LinetypeDash& dash : m_data.dashes) m_data.patternLength += std::abs(dash.length);
    Transfer(Writer());
    return true;
}

bool CVdLinetypeTableRecord::Import()
{
    Transfer(Reader());
    ValidateName(m_name);
    TakeFixedIndex();
    DropDashesBeyondLimit();
    const auto isOfUnknownKind = [](const LinetypeDash& dash) { return dash.shapeFlags > LinetypeDash::kShape; };
    if (std::any_of(m_data.dashes.begin(), m_data.dashes.end(), isOfUnknownKind)) {
        m_file->ReportError(eInvalidInput);
        return false;
    }
    AttachOrWait(*this, Database().getLinetypeTableId());
    return true;
}

void CVdLinetypeTableRecord::SetProperties()
{
    const bool isSolid = m_data.dashes.size() == 1;
    OdArray<OdDbLinetypeDash> dashes;
    if (!isSolid) {
        for (const LinetypeDash& dash : m_data.dashes) dashes.push_back(ToDrawingDash(dash, m_file->TextStyles()));
    }
    DbObject().setComments(ToWide(m_data.comments));
    DbObject().setIsScaledToFit(m_data.alignment == kScaledToFit);
    DbObject().setPatternLength(isSolid ? 0 : m_data.patternLength);
    DbObject().setDashes(std::move(dashes));
    ApplyDependence(OnlyDependentResolved(m_data.flags));
}

bool CVdLinetypeTable::Import()
{
    if (!CVdSymbolTable::Import(Section::kLinetypes)) return false;
    // First, so that no record takes their indexes: neither a linetype without an index of its own, which stands as
    // ByLayer, nor one whose index an older file wrapped around onto theirs.
    m_indexes.Enter(kByLayerIndex, Database().getLinetypeByLayerId());
    m_indexes.Enter(kByBlockIndex, Database().getLinetypeByBlockId());
    m_indexes.EnterAll(*this);
    return true;
}

void CVdLinetypeTable::AddDependent(CVdLinetypeTableRecord* record)
{
    AddToIndex(record);
    m_indexes.Enter(*record);
}

bool CVdLinetypeTable::Export(const OdDbObjectId& table)
{
    if (!CVdSymbolTable::Export(table)) return false;
    const OdInt32 beyond = m_nextIndex - kIndexSpan;
    if (beyond > 0) {
        m_file->WriteMessage(
            tr("Warning: %1 linetypes are beyond what the format can tell apart; the entities and layers that have "
               "them are saved as ByLayer.\n")
                .arg(beyond));
    }
    return true;
}

// The record has 16 bits for its index in every version, read back with their sign, and entities must meet it there.
// Past 32767 the indexes go on below those of ByBlock and ByLayer; past those a linetype has no index of its own and
// is referred to as ByLayer, whose index no record can take.
OdInt32 CVdLinetypeTable::TakeIndex()
{
    constexpr OdInt32 kSpan = 1 << 16;
    const OdInt32 index = m_nextIndex++;
    if (index <= std::numeric_limits<OdInt16>::max()) return index;
    return index < kIndexSpan ? index - kSpan : kByLayerIndex;
}
