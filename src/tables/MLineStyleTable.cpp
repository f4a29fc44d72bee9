/*
 * Moves multiline styles between the drawing and the file's records. Transfer sets the order of
 * the fields in the file and LinkProperties pairs them with the style's properties, each for both
 * directions. Export gathers the fields and then writes them; Import reads the whole record before
 * it looks for a style to put it in. Elements name their linetypes by file index, so the linetype
 * table must have its indexes first, and the elements are set again once late linetypes exist.
 */
#include "tables/MLineStyleTable.h"

#include "tables/LinetypeTable.h"

template <class Io> void CVdMLineStyleTableRecord::Transfer(Io io)
{
    // Bytes of one element in the file: 2 for the colour, 2 for the linetype index, 8 for the
    // offset.
    constexpr std::size_t kElementSize = 12;
    // Whether there is a name or description is settled among the fixed fields, but the texts come
    // after them, so both answers are kept until then.
    const bool named = io.Announce(m_name);
    io.template As<OdInt16>(m_index);
    io(m_flags);
    const bool described = io.Announce(m_description);
    io(m_fillColor, m_startAngle, m_endAngle);
    const auto count = io.template Count<OdUInt16>(m_elements.size());
    io.Fixed(OdUInt32{1});
    if (named) io.Name(m_name);
    if (described) io.Text(m_description);
    io.Resize(m_elements, count, kElementSize);
    for (MLineStyleElement& element : m_elements) io(element.color, element.linetypeIndex, element.offset);
}

// Needs an attached style, as DbObject() is used at once.
template <class Link> void CVdMLineStyleTableRecord::LinkProperties(Link link)
{
    using Style = OdDbMlineStyle;
    Style& style = DbObject();
    link(
        m_fillColor, style, [](const Style& from) { return from.fillColor().colorIndex(); },
        [](Style& to, OdUInt16 index) { to.setFillColor(OdCmColor(index)); });
    link.Angle(m_startAngle, style, &Style::startAngle, &Style::setStartAngle);
    link.Angle(m_endAngle, style, &Style::endAngle, &Style::setEndAngle);
    // A filled style with square caps at both ends and nothing else has 0x01 + 0x04 + 0x20 = 0x25.
    link.Flag(m_flags, 0x01, style, &Style::filled, &Style::setFilled);
    link.Flag(m_flags, 0x02, style, &Style::showMiters, &Style::setShowMiters);
    link.Flag(m_flags, 0x04, style, &Style::startSquareCap, &Style::setStartSquareCap);
    link.Flag(m_flags, 0x08, style, &Style::startInnerArcs, &Style::setStartInnerArcs);
    link.Flag(m_flags, 0x10, style, &Style::startRoundCap, &Style::setStartRoundCap);
    link.Flag(m_flags, 0x20, style, &Style::endSquareCap, &Style::setEndSquareCap);
    link.Flag(m_flags, 0x40, style, &Style::endInnerArcs, &Style::setEndInnerArcs);
    link.Flag(m_flags, 0x80, style, &Style::endRoundCap, &Style::setEndRoundCap);
}

bool CVdMLineStyleTableRecord::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    m_description = ToString(DbObject().description());
    // Taken after Open, so that a style that cannot be opened uses up no index.
    m_index = m_file->MLineStyles().TakeIndex();
    LinkProperties(Gather());
    for (const OdDbMlineElement& element : DbObject().elements()) {
        const OdInt32 linetype = m_file->Linetypes().LookupFileIndex(element.linetypeId).value_or(0);
        // Linetype indexes fit 16 bits already: TakeIndex of their table gives 32768 out as
        // -32768.
        m_elements.push_back({element.color.colorIndex(), static_cast<OdInt16>(linetype), element.offset});
    }
    Transfer(Writer());
    return true;
}

bool CVdMLineStyleTableRecord::Import()
{
    Transfer(Reader());
    if (!HasName()) return false;
    CVdMLineStyleTable& table = m_file->MLineStyles();
    const OdString name = ToWide(m_name);
    // A style that the dictionary has under this name is reused and overwritten.
    if (!SetDbObject(table.Dictionary()->getAt(name).openObject(OdDb::kForWrite).get())) {
        // The styles of external references are not taken over.
        if (name.str().find(L'|') != std::wstring::npos) return false;
        OdDbMlineStyle& style = AttachNew();
        m_name = table.SetRepairedName(m_name, [&](const OdString& candidate) { style.setName(candidate); });
    }
    SetProperties();
    return true;
}

void CVdMLineStyleTableRecord::SetProperties()
{
    OdDbMlineStyle& style = DbObject();
    style.setDescription(ToWide(m_description));
    LinkProperties(Apply());
    SetElements();
}

// Runs twice in an import, so it empties the style first; m_elements must stay intact until the
// second run.
void CVdMLineStyleTableRecord::SetElements()
{
    OdDbMlineStyle& style = DbObject();
    while (style.numElements() > 0) style.removeElementAt(0);
    // The elements are kept in the order of their offsets, which an offset that is no number would upset.
    // An index without a linetype takes ByBlock, the linetype that an element without one is written with: else the
    // element would lack a linetype only until the style is saved again.
    const FileIndexMap& linetypes = m_file->Linetypes().Indexes();
    const OdDbObjectId byBlock = Database().getLinetypeByBlockId();
    for (auto element = m_elements.rbegin(); element != m_elements.rend(); ++element)
        style.addElement(NanToZero(element->offset), OdCmColor(element->color),
                         linetypes.Find(element->linetypeIndex, byBlock));
}

void CVdMLineStyleTableRecord::UpdateAfterImport()
{
    // The linetypes of external references exist only now.
    SetElements();
}

bool CVdMLineStyleTable::Import()
{
    if (!ImportInSequence()) return false;
    // Only after the whole section is read; if that fails, no style is entered.
    m_indexes.EnterAll(*this);
    return true;
}
