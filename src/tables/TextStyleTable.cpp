#include "tables/TextStyleTable.h"

namespace {

constexpr int kFirstVersionWithFontFlags = 9;
constexpr std::size_t kMaxTypefaceSize = 31;

enum StyleFlag : unsigned { kShapeFile = 1, kVertical = 4 };
enum GenerationFlag : unsigned { kBackwards = 2, kUpsideDown = 4, kOldBold = 0x1000, kOldItalic = 0x2000 };
// The low byte is the pitch and family, the next one the character set.
enum FontFlag : unsigned {
    kVerticalTypeface = 0x00010000,
    kBold = 0x01000000,
    kItalic = 0x02000000,
    kTypefaceFollows = 0x10000000,
};

// Its field holds 31 bytes: a longer one is cut, and the save says so.
void SetTypeface(TextStyleRecordData& data, const OdString& typeface, const COdVdDatabase& file)
{
    data.typeface = file.FitText(ToString(typeface), kMaxTypefaceSize);
    data.fontFlags |= kTypefaceFollows | BitIf(data.typeface.starts_with('@'), kVerticalTypeface);
}

void GatherFont(TextStyleRecordData& data, const OdDbTextStyleTableRecord& style, const COdVdDatabase& file)
{
    const OdResBufPtr chain = style.xData(L"ACAD");
    for (const OdResBuf* item = chain.get(); item; item = item->next().get()) {
        if (item->restype() == OdResBuf::kDxfXdAsciiString) SetTypeface(data, item->getString(), file);
        if (item->restype() != OdResBuf::kDxfXdInteger32) continue;
        // Extended data have bold and italic the other way round.
        const auto bits = static_cast<OdUInt32>(item->getInt32());
        data.fontFlags |= BitIf(HasBit(bits, kItalic), kBold) | BitIf(HasBit(bits, kBold), kItalic) | (bits & 0xFFFFFF);
    }
    const OdFontDescription& font = style.font();
    if (chain || font.typeface.isEmpty()) return;
    data.fontFlags = BitIf(font.bold, kBold) | BitIf(font.italic, kItalic) | font.charset << 8 | font.pitchAndFamily;
    SetTypeface(data, font.typeface, file);
}

OdString FontNameOf(const std::string& path)
{
    const FileNameParts file(ToWide(path));
    return file.extension.iCompare(L".fsh") == 0 ? file.base : file.base + file.extension;
}

bool IsTrueType(OdString fileName)
{
    const std::wstring& name = fileName.makeUpper().str();
    return name.find(L".TTF") != std::wstring::npos || name.find(L".TTC") != std::wstring::npos;
}

// Older files keep bold and italic among the generation flags, and know a TrueType font only by its file.
void UpgradeOldFont(TextStyleRecordData& data)
{
    data.fontFlags =
        BitIf(HasBit(data.generationFlags, kOldBold), kBold) | BitIf(HasBit(data.generationFlags, kOldItalic), kItalic);
    data.typeface = CutAtCharacter(ToString(FileNameParts(ToWide(data.fontFile)).base), kMaxTypefaceSize);
}

} // namespace

template <class Io> void CVdTextStyleTableRecord::Transfer(Io io)
{
    const bool named = io.Announce(m_name);
    io(m_data.flags, m_data.height, m_data.widthFactor, m_data.obliquingAngle, m_data.generationFlags,
       m_data.lastHeight);
    const bool hasFont = io.Announce(m_data.fontFile);
    const bool hasBigFont = io.Announce(m_data.bigFontFile);
    io.Reserved(4);
    if (io.Version() >= kFirstVersionWithFontFlags) io(m_data.fontFlags);
    if (named) io.Text(m_name);
    if (hasFont) io.Text(m_data.fontFile);
    // The typeface takes the place of the big font, even of one that was announced.
    if (HasBit(m_data.fontFlags, kTypefaceFollows))
        TransferTypeface(io);
    else if (hasBigFont)
        io.Text(m_data.bigFontFile);
}

template <class Io> void CVdTextStyleTableRecord::TransferTypeface(Io io)
{
    if constexpr (Io::kReading) {
        // The stored length decides, whatever the bytes: a typeface ends at its first zero byte, and one too long for
        // its field stands for a font that the file cannot name.
        const auto size = io.template Read<OdUInt16>();
        io.Array(m_data.typeface, size);
        m_data.typeface =
            size > kMaxTypefaceSize ? std::string("ARIAL") : m_data.typeface.substr(0, m_data.typeface.find('\0'));
    } else {
        io.Text(m_data.typeface);
    }
}

bool CVdTextStyleTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const OdDbTextStyleTableRecord& style = DbObject();
    m_hasOwnName = !m_name.empty();
    m_name = m_file->TextStyles().NameInFile(id);
    m_data.flags = GetDependentFlags();
    m_data.generationFlags = static_cast<OdUInt16>(DxfIntegerOf(style, 71));
    m_data.height = style.textSize();
    m_data.widthFactor = style.xScale();
    m_data.obliquingAngle = ToDegrees(style.obliquingAngle());
    m_data.lastHeight = style.priorSize();
    m_data.fontFile = ToString(style.fileName());
    m_data.bigFontFile = ToString(style.bigFontFileName());
    GatherFont(m_data, style, *m_file);
    Transfer(Writer());
    return true;
}

bool CVdTextStyleTableRecord::Import()
{
    Transfer(Reader());
    if (m_file->Version() < kFirstVersionWithFontFlags) UpgradeOldFont(m_data);

    // A style without a name can only be one that the drawing has under the name of its font.
    const OdDbObjectId table = Database().getTextStyleTableId();
    if (m_name.empty() && !AttachExisting(table)) {
        m_file->ReportError(eInvalidInput);
        return false;
    }
    if (HasBit(m_data.flags, kShapeFile) && !AttachExisting(table))
        m_file->TextStyles().NameStyleOfDashes(FontNameOf(m_data.fontFile), m_name);
    AttachOrWait(*this, table);
    if (!m_object) m_file->TextStyles().NoteWaiting(m_name);
    return true;
}

void CVdTextStyleTableRecord::SetProperties()
{
    constexpr double kMetricHeight = 2.5;
    constexpr double kEnglishHeight = 0.2;
    OdDbTextStyleTableRecord& style = DbObject();
    if (HasBit(m_data.flags, kShapeFile)) style.setIsShapeFile(true);
    if (HasBit(m_data.flags, kVertical)) style.setIsVertical(true);
    if (HasBit(m_data.generationFlags, kBackwards)) style.setIsBackwards(true);
    if (HasBit(m_data.generationFlags, kUpsideDown)) style.setIsUpsideDown(true);
    style.setTextSize(m_data.height);
    style.setXScale(m_data.widthFactor);
    style.setObliquingAngle(ToRadians(m_data.obliquingAngle));
    const bool isMetric = Database().get<OdInt32>("MEASUREMENT") == OdDb::kMetric;
    const double usualHeight = isMetric ? kMetricHeight : kEnglishHeight;
    style.setPriorSize(m_data.lastHeight <= 0 ? usualHeight : m_data.lastHeight);

    style.setFileName(FontNameOf(m_data.fontFile));
    if (IsTrueType(style.fileName())) {
        style.setFont({ToWide(m_data.typeface), HasBit(m_data.fontFlags, kBold), HasBit(m_data.fontFlags, kItalic),
                       static_cast<OdUInt8>(m_data.fontFlags >> 8), static_cast<OdUInt8>(m_data.fontFlags)});
    } else if (const OdString bigFont = FontNameOf(m_data.bigFontFile); !bigFont.isEmpty()) {
        style.setBigFontFileName(bigFont);
    }
    ApplyDependence(OnlyDependentResolved(m_data.flags));
}

bool CVdTextStyleTable::Import()
{
    // The section gives the styles other files.
    m_unindexedStyles.reset();
    m_stylesByFile.clear();
    if (!CVdSymbolTable::Import(Section::kTextStyles)) return false;
    // A style that no record names is given a name as a save would give it, so that a copy reads the same.
    for (const OdDbObjectId id : std::exchange(m_stylesOfDashes, {}))
        id.safeOpenObject<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setName(ToWide(MakeStyleName()));
    return true;
}

// The styles of the table are numbered in its order, which is that of the section, whoever asks first. A style that
// is written on demand, outside the table, takes the next number.
std::string CVdTextStyleTable::NameInFile(OdDbObjectId style)
{
    // An erased style, or none, is named by nothing.
    if (std::string name = ToRecordName(style); !name.empty() || !style.openIf<OdDbTextStyleTableRecord>()) return name;
    if (!std::exchange(m_namesMadeUp, true)) {
        for (const OdDbObjectId id : RecordIds()) {
            if (ToRecordName(id).empty()) m_madeUpNames.emplace(id, MakeStyleName());
        }
    }
    const auto [entry, isNew] = m_madeUpNames.try_emplace(style);
    if (isNew) entry->second = MakeStyleName();
    return entry->second;
}

// A drawing that came from a file has styles of such names. A made-up name is none that a style of the drawing has,
// in any case and as the file spells it: the reader would make one style of the two, and the drawing refuses a second
// style of a name.
std::string CVdTextStyleTable::MakeStyleName()
{
    if (!m_heldNames) {
        m_heldNames.emplace();
        for (const OdDbObjectId id : RecordIds()) m_heldNames->insert(FoldCase(ToRecordName(id)));
    }
    while (true) {
        std::string name = "SHAPE" + std::to_string(m_nextMadeUpNumber++);
        if (m_heldNames->insert(FoldCase(name)).second) return name;
    }
}

std::string CVdTextStyleTable::NameOrStandard(OdDbObjectId style) const
{
    const CVdTextStyleTableRecord* record = Lookup(style);
    return record ? record->GetName() : LookupName(Database().getTextStyleStandardId());
}

OdDbSymbolTable& CVdTextStyleTable::DrawingTable() const
{
    m_object->upgradeOpen();
    return *OdSmartPtr<OdDbSymbolTable>(m_object);
}

OdDbObjectId CVdTextStyleTable::FindOrAddStyle(const OdString& name)
{
    if (name.isEmpty()) return Database().getTextStyleStandardId();
    if (DrawingTable().has(name)) return DrawingTable().getAt(name);
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    return DrawingTable().add(style.get());
}

OdDbObjectId CVdTextStyleTable::FindOrAddShapeFile(const OdString& fileName)
{
    if (!m_unindexedStyles) m_unindexedStyles = DrawingTable().newIterator();
    // Only a shape file: a style that a text dash made has no file yet, and would take a shape file's dash of no name.
    for (OdDbObjectIterator& styles = *m_unindexedStyles; !styles.done(); styles.step()) {
        const auto style = styles.objectId().safeOpenObject<OdDbTextStyleTableRecord>();
        if (style->isShapeFile()) m_stylesByFile.emplace(style->fileName().str(), style->objectId());
    }
    if (const auto entry = m_stylesByFile.find(fileName.str()); entry != m_stylesByFile.end()) return entry->second;
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setIsShapeFile(true);
    style->setFileName(fileName);
    return m_stylesOfDashes.emplace_back(DrawingTable().add(style.get()));
}

void CVdTextStyleTable::NameStyleOfDashes(const OdString& fileName, std::string_view name)
{
    // A name that waits for its external reference is no style of this drawing yet.
    if (name.empty() || name.find('|') != std::string_view::npos) return;
    // The dash names the file as the style held it, with its folders, which the style's record gives up.
    const auto made = std::find_if(m_stylesOfDashes.begin(), m_stylesOfDashes.end(), [&](OdDbObjectId id) {
        return FontNameOf(ToString(id.safeOpenObject<OdDbTextStyleTableRecord>()->fileName())).iCompare(fileName) == 0;
    });
    if (made == m_stylesOfDashes.end()) return;
    made->safeOpenObject<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setName(ToWide(std::string(name)));
    m_stylesOfDashes.erase(made);
}
