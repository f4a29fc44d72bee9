// Texts, attribute definitions, and the attributes inside an insert. The three share one body, of which a text
// leaves out the most.
#include "entities/DbEntity.h"
#include "tables/TextStyleTable.h"

#include <entities/OdDbText.h>

namespace {

constexpr double kFallbackHeight = 0.18;

struct TextRecordData {
    OdGePoint3d position; // In the object coordinate system.
    double height = 0;
    OdUInt16 attributeFlags = 0, fieldLength = 0;
    double rotation = 0, widthFactor = 0, oblique = 0; // The angles in degrees.
    OdUInt16 generationFlags = 0;
    OdInt16 horizontalMode = 0, verticalMode = 0;
    OdGePoint3d alignmentPoint; // Of a text in world coordinates, of the other two like the position.
    std::string text, tag, prompt, styleName;
};

template <class Io> void Transfer(Io io, TextRecordData& data, EntityRecordType type)
{
    const bool isTagged = type != kTextRecord;
    io(data.position, data.height);
    const bool hasText = io.Announce(data.text);
    const bool hasPrompt = type == kAttributeDefinitionRecord && io.Announce(data.prompt);
    const bool hasTag = isTagged && io.Announce(data.tag);
    if (isTagged) io(data.attributeFlags, data.fieldLength);
    io(data.rotation, data.widthFactor, data.oblique);
    const bool hasStyle = io.Announce(data.styleName);
    io(data.generationFlags, data.horizontalMode, data.verticalMode, data.alignmentPoint);
    if (hasText) io.Text(data.text);
    if (hasTag) io.Text(data.tag); // Before the prompt, though announced after it.
    if (hasPrompt) io.Text(data.prompt);
    if (hasStyle) io.Text(data.styleName);
}

template <class Link, class Text> void LinkText(Link link, TextRecordData& data, Text& text)
{
    link(data.height, text, &OdDbText::height, &OdDbText::setHeight);
    link.Angle(data.rotation, text, &OdDbText::rotation, &OdDbText::setRotation);
    link(data.widthFactor, text, &OdDbText::widthFactor, &OdDbText::setWidthFactor);
    link(data.horizontalMode, text, &OdDbText::horizontalMode, &OdDbText::setHorizontalMode);
    link(data.verticalMode, text, &OdDbText::verticalMode, &OdDbText::setVerticalMode);
    link.Flag(data.generationFlags, 2, text, &OdDbText::isMirroredInX, &OdDbText::mirrorInX);
    link.Flag(data.generationFlags, 4, text, &OdDbText::isMirroredInY, &OdDbText::mirrorInY);
}

template <class Link, class Text> void LinkTagged(Link link, TextRecordData& data, Text& text)
{
    using Tagged = OdDbTaggedText;
    link(data.fieldLength, text, &Tagged::fieldLength, &Tagged::setFieldLength);
    link.Flag(data.attributeFlags, 1, text, &Tagged::isInvisible, &Tagged::setInvisible);
    link.Flag(data.attributeFlags, 2, text, &Tagged::isConstant, &Tagged::setConstant);
    link.Flag(data.attributeFlags, 4, text, &Tagged::isVerifiable, &Tagged::setVerifiable);
    link.Flag(data.attributeFlags, 8, text, &Tagged::isPreset, &Tagged::setPreset);
}

TextRecordData GatherText(const OdDbText& text, const CVdTextStyleTable& styles)
{
    TextRecordData data{.position = WcsToStoredOcs(text.position(), text.normal()),
                        .oblique = ToDegrees(text.oblique()),
                        .alignmentPoint = text.alignmentPoint(),
                        .text = ToString(text.textString()),
                        .styleName = styles.NameOrStandard(text.textStyle())};
    LinkText(Gather(), data, text);
    return data;
}

TextRecordData GatherTagged(const OdDbTaggedText& text, const CVdTextStyleTable& styles)
{
    TextRecordData data = GatherText(text, styles);
    data.alignmentPoint = WcsToStoredOcs(data.alignmentPoint, text.normal());
    data.tag = ToString(text.tag());
    LinkTagged(Gather(), data, text);
    return data;
}

// A text that is aligned in neither direction has no alignment point of its own.
const OdGePoint3d& AlignmentPointOf(const TextRecordData& data)
{
    return data.horizontalMode == 0 && data.verticalMode == 0 ? data.position : data.alignmentPoint;
}

void ApplyText(TextRecordData& data, OdDbText& text, OdDbObjectId style)
{
    LinkText(Apply(), data, text);
    text.setPosition(OcsToWcs(data.position, text.normal()));
    text.setAlignmentPoint(AlignmentPointOf(data));
    text.setTextString(ToWide(data.text));
    SetObliqueDegrees(text, data.oblique);
    text.setTextStyle(style);
    text.recordGraphicsModified(false);
}

void ApplyTagged(TextRecordData& data, OdDbTaggedText& text, OdDbObjectId style)
{
    ApplyText(data, text, style);
    text.setAlignmentPoint(OcsToWcs(AlignmentPointOf(data), text.normal()));
    text.setTag(ToWide(data.tag));
    LinkTagged(Apply(), data, text);
}

bool IsUsableHeight(double height)
{
    return std::isnormal(height) && height > 0;
}

// For a text without a usable height: that of its style, or else the drawing's.
double DefaultHeight(const COdVdDatabase& file, const std::string& styleName)
{
    constexpr double kLeastHeight = 1e-7;
    const CVdTextStyleTableRecord* style = file.TextStyles().Lookup(styleName);
    const bool styleHasHeight = style && style->DbObject().textSize() > 0;
    const double height = styleHasHeight ? style->DbObject().textSize() : file.Database().get<double>("TEXTSIZE");
    return std::abs(height) > kLeastHeight ? height : kFallbackHeight;
}

} // namespace

std::string CVdDbEntity::ConvertDiameterSign(std::string text)
{
    if (text.find('\\') == std::string::npos) return text;
    std::string result;
    std::size_t copied = 0;
    // The second byte of a double-byte character may have the value of a backslash.
    for (std::size_t at = 0; at < text.size(); at += IsLeadByte(text[at]) ? 2 : 1) {
        const std::string_view escape = std::string_view(text).substr(at, kEscapeSize);
        if (escape != "\\U+2205" && escape != "\\u+2205") continue;
        result.append(text, copied, at - copied).append("%%c");
        copied = at + kEscapeSize;
    }
    return result.append(text, copied);
}

bool CVdDbEntity::ExportText(const OdDbText& text)
{
    TextRecordData data = GatherText(text, m_file->TextStyles());
    data.text = ConvertDiameterSign(std::move(data.text));
    if (!(data.height > 0)) data.height = kFallbackHeight;
    WriteExtrudedHead(kTextRecord, text);
    Transfer(Writer(), data, kTextRecord);
    return true;
}

bool CVdDbEntity::ExportAttributeDefinition(const OdDbAttributeDefinition& definition)
{
    TextRecordData data = GatherTagged(definition, m_file->TextStyles());
    data.prompt = ToString(definition.prompt());
    WriteExtrudedHead(kAttributeDefinitionRecord, definition);
    Transfer(Writer(), data, kAttributeDefinitionRecord);
    return true;
}

bool CVdDbEntity::ExportAttribute(const OdDbAttribute& attribute)
{
    TextRecordData data = GatherTagged(attribute, m_file->TextStyles());
    WriteExtrudedHead(kAttributeRecord, attribute);
    Transfer(Writer(), data, kAttributeRecord);
    return true;
}

bool CVdDbEntity::ReadText()
{
    TextRecordData data;
    Transfer(Reader(), data, kTextRecord);
    data.position = NanToZero(data.position);
    data.alignmentPoint = NanToZero(data.alignmentPoint);
    if (!IsUsableHeight(data.height)) data.height = DefaultHeight(*m_file, data.styleName);
    ApplyText(data, AttachNewExtruded<OdDbText>(), TextStyleNamed(data.styleName));
    return true;
}

bool CVdDbEntity::ReadAttributeDefinition()
{
    TextRecordData data;
    Transfer(Reader(), data, kAttributeDefinitionRecord);
    if (!IsUsableHeight(data.height)) {
        if (!m_file->TextStyles().Has(data.styleName)) return false;
        data.height = DefaultHeight(*m_file, data.styleName);
    }
    auto& definition = AttachNewExtruded<OdDbAttributeDefinition>();
    ApplyTagged(data, definition, TextStyleNamed(data.styleName));
    definition.setPrompt(ToWide(data.prompt));
    return true;
}

OdDbAttribute& CVdDbEntity::ReadAttribute()
{
    m_record.type = kAttributeRecord;
    formatReadHeader();
    TextRecordData data;
    Transfer(Reader(), data, kAttributeRecord);
    if (!IsUsableHeight(data.height)) data.height = kFallbackHeight;
    auto& attribute = AttachNewExtruded<OdDbAttribute>();
    ApplyTagged(data, attribute, TextStyleNamed(data.styleName));
    SetEntityProperties();
    return attribute;
}
