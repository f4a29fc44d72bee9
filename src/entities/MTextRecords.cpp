// Multiline texts, RTexts and arc-aligned texts. Their points are world coordinates.
#include "entities/DbEntity.h"
#include "entities/MTextColumns.h"
#include "tables/TextStyleTable.h"

#include <entities/OdDbText.h>

namespace {

// Strings travel apart from the numeric fields: a record announces each one at a fixed place and
// holds its characters further on. An export fills this struct before the transfer. A read has the
// transfer fill it, and hands the strings to the entity afterwards, converted to wide characters
// or looked up as a text style. The exports fill it by position, so the order of the members
// matters.
struct TextStrings {
    std::string contents, styleName;
    std::string fontFile, bigFontFile; // Only of an arc-aligned text.
};

// Scales a direction to length 1: (3, 4, 0) has a squared length of 25 and becomes (0.6, 0.8, 0).
// One that is already a unit vector within the tolerance comes back bit for bit, so it does not
// drift over repeated saves. One of no length gives the X axis, as dividing by its length would
// give no number.
OdGeVector3d UnitDirection(const OdGeVector3d& direction)
{
    constexpr double kTolerance = OdGeContext::gTol.equalPoint() * OdGeContext::gTol.equalPoint();
    // The test is negated so that a direction with a coordinate that is no number is returned as
    // it is, since a comparison with NaN is false.
    if (!(std::abs(direction.dotProduct(direction) - 1) > kTolerance)) return direction;
    return direction.length() < kTolerance ? OdGeVector3d::kXAxis : direction / direction.length();
}

// One template serves both directions, so the order of the calls is the layout of the record.
// Moving or retyping a call changes what is written and what is expected on reading alike.
template <class Io, class Text> void TransferMText(Io io, Text& text, TextStrings& strings)
{
    using MText = OdDbMText;
    io.Field(text, &MText::location, &MText::setLocation);
    // Scaled both ways: the file gets a unit vector, and a file that holds another length still
    // gives the text a unit direction.
    io.Field(
        text, [](const MText& source) { return UnitDirection(source.direction()); },
        [](MText& target, const OdGeVector3d& direction) { target.setDirection(UnitDirection(direction)); });
    io.Field(text, &MText::textHeight, &MText::setTextHeight);
    io.Field(text, &MText::width, &MText::setWidth);
    io.template Field<OdUInt8>(text, &MText::attachment, &MText::setAttachment);
    io.template Field<OdUInt8>(text, &MText::flowDirection, &MText::setFlowDirection);
    io.Reserved(2 * sizeof(double));
    io.template Field<OdUInt16>(text, &MText::lineSpacingStyle, &MText::setLineSpacingStyle);
    io.Field(text, &MText::lineSpacingFactor, &MText::setLineSpacingFactor);
    // Both strings are announced before the characters of either, and the characters follow in the
    // order of the announcements.
    const bool hasContents = io.Announce(strings.contents);
    const bool hasStyle = io.Announce(strings.styleName);
    if (hasContents) io.Text(strings.contents);
    if (hasStyle) io.Text(strings.styleName);
}

// The values go into the file as 0, 1 and 2, so the order of the names must stay.
enum RTextKind : OdUInt16 { kPlainText, kExpression, kWithMTextSequences };

// One number stands for two properties of the text. The sequences are tested first, so a text that
// has both is stored as 2.
RTextKind KindOf(const RText& text)
{
    if (text.enabledMTextSequences()) return kWithMTextSequences;
    return text.isStringExpression() ? kExpression : kPlainText;
}

// Switches on and never off: 0, or a number that has no name here, leaves the new text as it was
// created.
void SetKind(RText& text, RTextKind kind)
{
    if (kind == kExpression) text.setToExpression(true);
    if (kind == kWithMTextSequences) text.enableMTextSequences(true);
}

// Here the style is announced first and the contents after the kind and the reserved bytes. The
// characters keep that order, which is the reverse of that in a multiline text.
template <class Io, class Text> void TransferRText(Io io, Text& text, TextStrings& strings)
{
    io.Field(text, &RText::getPoint, &RText::setPoint);
    io.Angle(text, &RText::getRotAngle, &RText::setRotAngle);
    io.Field(text, &RText::getHeight, &RText::setHeight);
    const bool hasStyle = io.Announce(strings.styleName);
    io.Field(text, KindOf, SetKind);
    io.Reserved(8);
    const bool hasContents = io.Announce(strings.contents);
    if (hasStyle) io.Text(strings.styleName);
    if (hasContents) io.Text(strings.contents);
}

// Of the font only bold, italic and pitch have fields. The colour is written for other readers; this one does not
// apply it. The arc may come later in the file.
template <class Io, class Text> void TransferArcText(Io io, Text& text, TextStrings& strings, OdDbHandle& arc)
{
    using ArcText = OdDbArcAlignedText;
    // When read, 1 alone means on: a stored 2 gives false here, while it would make a font bold
    // through ofFont.
    const auto onIfOne = [&](auto getter, auto setter) {
        io.Field(
            text, [=](const ArcText& source) { return OdUInt16{(source.*getter)()}; },
            [=](ArcText& target, OdUInt16 stored) { (target.*setter)(stored == 1); });
    };
    // Bold and italic are on for any value but 0; the pitch and family is one byte.
    const auto ofFont = [&](auto member) {
        io.Field(
            text, [=](const ArcText& source) { return OdUInt16{source.font().*member}; },
            [=](ArcText& target, OdUInt16 stored) {
                // The font is set as a whole, but its members arrive one at a time. Each read
                // therefore starts from the font that the text has by now and changes one member,
                // which keeps those read before.
                OdFontDescription font = target.font();
                // The type of the member access is a reference, which must be removed before the
                // cast. For a bool member the cast turns 2 into true; for a member of one byte it
                // keeps the low byte, so 0x0122 becomes 0x22.
                font.*member = static_cast<std::remove_reference_t<decltype(font.*member)>>(stored);
                target.setFont(font);
            });
    };
    // The four announcements come in another order than the characters at the end of the record,
    // which start with the style. Each flag must stay with its own string.
    const bool hasContents = io.Announce(strings.contents);
    const bool hasFont = io.Announce(strings.fontFile);
    const bool hasBigFont = io.Announce(strings.bigFontFile);
    const bool hasStyle = io.Announce(strings.styleName);
    io.Field(text, &ArcText::center, &ArcText::setCenter);
    io.Field(text, &ArcText::radius, &ArcText::setRadius);
    io.Field(text, &ArcText::xScale, &ArcText::setXScale);
    io.Field(text, &ArcText::textSize, &ArcText::setTextSize);
    io.Field(text, &ArcText::charSpacing, &ArcText::setCharSpacing);
    io.Field(text, &ArcText::offsetFromArc, &ArcText::setOffsetFromArc);
    io.Field(text, &ArcText::rightOffset, &ArcText::setRightOffset);
    io.Field(text, &ArcText::leftOffset, &ArcText::setLeftOffset);
    io.Angle(text, &ArcText::startAngle, &ArcText::setStartAngle);
    io.Angle(text, &ArcText::endAngle, &ArcText::setEndAngle);
    io.template Field<OdUInt16>(text, &ArcText::isReversedCharOrder, &ArcText::reverseCharOrder);
    io.template Field<OdUInt16>(text, &ArcText::textDirection, &ArcText::setTextDirection);
    io.template Field<OdUInt16>(text, &ArcText::alignment, &ArcText::setAlignment);
    io.template Field<OdUInt16>(text, &ArcText::textPosition, &ArcText::setTextPosition);
    ofFont(&OdFontDescription::bold);
    ofFont(&OdFontDescription::italic);
    onIfOne(&ArcText::isUnderlined, &ArcText::setUnderlined);
    io.Reserved(2);
    ofFont(&OdFontDescription::pitchAndFamily);
    // The value is passed as a temporary and without a setter, so what the file holds here does
    // not reach the text.
    io.Fixed(OdUInt16{text.isShxFont()});
    io.Fixed(DxfIntegerOf(text, 90));
    onIfOne(&ArcText::wizardFlag, &ArcText::setWizardFlag);
    io.Reserved(8);
    io(arc);
    if (hasStyle) io.Text(strings.styleName);
    if (hasContents) io.Text(strings.contents);
    if (hasFont) io.Text(strings.fontFile);
    if (hasBigFont) io.Text(strings.bigFontFile);
}

} // namespace

bool CVdDbEntity::ExportMText(const OdDbMText& text)
{
    TextStrings strings{ConvertDiameterSign(ToString(text.contents())),
                        m_file->TextStyles().NameOrStandard(text.textStyle())};
    // Changes the extended data of the record, so it has to come before the head, with which the
    // writing begins.
    AddColumnItems(text, m_record.xdata);
    WriteHead(kMTextRecord, text.normal());
    TransferMText(Writer(), text, strings);
    return true;
}

bool CVdDbEntity::ReadMText()
{
    auto& text = AttachNew<OdDbMText>();
    TextStrings strings;
    TransferMText(Reader(), text, strings);
    text.setNormal(m_record.extrusion);
    text.setContents(ToWide(strings.contents));
    text.setTextStyle(TextStyleNamed(strings.styleName));
    // Also takes the column runs out of the record's extended data, so that they do not stay there
    // as a second copy of what the text now holds itself.
    TakeColumnItems(m_record.xdata, text);
    return true;
}

bool CVdDbEntity::ExportRText(const RText& text)
{
    TextStrings strings{ToString(text.getStringContents()), m_file->TextStyles().NameOrStandard(text.textStyle())};
    WriteHead(kRTextRecord, text.normal());
    TransferRText(Writer(), text, strings);
    return true;
}

bool CVdDbEntity::ReadRText()
{
    auto& text = AttachNew<RText>();
    TextStrings strings;
    TransferRText(Reader(), text, strings);
    text.setNormal(m_record.extrusion);
    text.setStringContents(ToWide(strings.contents));
    text.setTextStyle(TextStyleNamed(strings.styleName));
    return true;
}

bool CVdDbEntity::ExportArcAlignedText(const OdDbArcAlignedText& text)
{
    TextStrings strings{ToString(text.textString()), m_file->TextStyles().NameOrStandard(text.textStyle()),
                        ToString(text.fileName()), ToString(text.bigFontFileName())};
    // A variable of its own, because the shared template takes the handle by reference to be able
    // to read into it.
    OdDbHandle arc = ToFileHandle(text.arcId());
    WriteHead(kArcAlignedTextRecord, text.normal());
    TransferArcText(Writer(), text, strings, arc);
    return true;
}

bool CVdDbEntity::ReadArcAlignedText()
{
    auto& text = AttachNew<OdDbArcAlignedText>();
    TextStrings strings;
    OdDbHandle arc;
    TransferArcText(Reader(), text, strings, arc);
    // The handle waits in the record until the arc can be looked up. A null handle means no arc,
    // and leaves no fixup behind.
    if (!arc.isNull()) m_record.extra = ArcTextFixupData{arc};
    text.setNormal(m_record.extrusion);
    text.setTextString(ToWide(strings.contents));
    text.setFileName(ToWide(strings.fontFile));
    text.setBigFontFileName(ToWide(strings.bigFontFile));
    text.setTextStyle(TextStyleNamed(strings.styleName));
    return true;
}
