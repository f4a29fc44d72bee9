// Texts of all kinds, and shapes. One that enters a database without a style gets the standard style.
#pragma once

#include "database/OdDbSymbolRecords.h"
#include "entities/OdDbGeometry.h"

class OdDbStyledEntity : public OdDbExtrudedEntity {
    OD_DB_CLASS(OdDbStyledEntity, OdDbExtrudedEntity, Property(OdDbObjectId, textStyle, setTextStyle))

    OdString textStyleName() const;

protected:
    void settleIn() override;
};

// Characters or a shape on a baseline.
class OdDbGlyphEntity : public OdDbStyledEntity {
    OD_DB_CLASS(OdDbGlyphEntity,
                OdDbStyledEntity,
                Property(OdGePoint3d, position, setPosition),
                Property(double, rotation, setRotation),
                Property(double, widthFactor, setWidthFactor, 1.0),
                Value(double, oblique))

    // Raises eInvalidInput for an angle that is not finite.
    void setOblique(double angle);
};

class OdDbShape : public OdDbGlyphEntity {
    OD_DB_CLASS(OdDbShape,
                OdDbGlyphEntity,
                Property(double, size, setSize, 1.0),
                Property(OdUInt16, shapeNumber, setShapeNumber))

    // No shape file is ever read, so a shape goes by the name of its style.
    OdString name() const { return textStyleName(); }
    OdDbObjectId styleId() const { return textStyle(); }
    void setStyleId(OdDbObjectId style) { setTextStyle(style); }
};

class OdDbText : public OdDbGlyphEntity {
    OD_DB_CLASS(OdDbText,
                OdDbGlyphEntity,
                Property(OdString, textString, setTextString),
                Property(OdGePoint3d, alignmentPoint, setAlignmentPoint),
                Property(double, height, setHeight, 0.2),
                Property(OdInt16, horizontalMode, setHorizontalMode),
                Property(OdInt16, verticalMode, setVerticalMode),
                Property(bool, isMirroredInX, mirrorInX),
                Property(bool, isMirroredInY, mirrorInY))
};

// What an attribute has in common with its definition.
class OdDbTaggedText : public OdDbText {
    OD_DB_CLASS(OdDbTaggedText,
                OdDbText,
                Property(OdString, tag, setTag),
                Property(OdUInt16, fieldLength, setFieldLength),
                Property(bool, isInvisible, setInvisible),
                Property(bool, isConstant, setConstant),
                Property(bool, isVerifiable, setVerifiable),
                Property(bool, isPreset, setPreset))
};

class OdDbAttributeDefinition : public OdDbTaggedText {
    OD_DB_CLASS(OdDbAttributeDefinition, OdDbTaggedText, Property(OdString, prompt, setPrompt))

protected:
    void settleIn() override;
};

class OdDbAttribute : public OdDbTaggedText {
    OD_DB_CLASS(OdDbAttribute, OdDbTaggedText)
};

class OdDbMText : public OdDbStyledEntity {
    OD_DB_CLASS(OdDbMText,
                OdDbStyledEntity,
                Property(OdString, contents, setContents),
                Property(OdGePoint3d, location, setLocation),
                Property(OdGeVector3d, direction, setDirection, 1, 0, 0),
                Property(double, textHeight, setTextHeight, 0.2),
                Property(double, width, setWidth),
                Property(double, height, setHeight),
                Property(OdUInt8, attachment, setAttachment, 1),
                Property(OdUInt8, flowDirection, setFlowDirection, 1),
                Property(OdUInt16, lineSpacingStyle, setLineSpacingStyle, 1),
                Property(double, lineSpacingFactor, setLineSpacingFactor, 1.0),
                Property(OdInt16, getColumnType, setColumnType),
                Property(OdInt16, getColumnCount, setColumnCount),
                Property(bool, getColumnAutoHeight, setColumnAutoHeight),
                Property(bool, getColumnFlowReversed, setColumnFlowReversed),
                Property(double, getColumnWidth, setColumnWidth),
                Property(double, getColumnGutterWidth, setColumnGutterWidth),
                Value(OdGeDoubleArray, columnHeights))

    enum ColumnType : OdInt16 { kNoColumns, kStaticColumns, kDynamicColumns };

    double getColumnHeight(std::size_t column) const
    {
        return column < m_columnHeights.size() ? m_columnHeights[column] : 0;
    }
    void setColumnHeight(std::size_t column, double height);
};

// The contents name a file or are an expression; neither is ever opened or evaluated.
class RText : public OdDbStyledEntity {
    OD_DB_CLASS(RText,
                OdDbStyledEntity,
                Property(OdString, getStringContents, setStringContents),
                Property(OdGePoint3d, getPoint, setPoint),
                Property(double, getRotAngle, setRotAngle),
                Property(double, getHeight, setHeight, 0.2),
                Property(bool, isStringExpression, setToExpression),
                Property(bool, enabledMTextSequences, enableMTextSequences))
};

class OdDbArcAlignedText : public OdDbStyledEntity {
    OD_DB_CLASS(OdDbArcAlignedText,
                OdDbStyledEntity,
                Property(OdString, textString, setTextString),
                Property(OdString, fileName, setFileName),
                Property(OdString, bigFontFileName, setBigFontFileName),
                Property(OdFontDescription, font, setFont),
                Property(OdGePoint3d, center, setCenter),
                Property(double, radius, setRadius, 1.0),
                Property(double, xScale, setXScale, 1.0),
                Property(double, textSize, setTextSize, 0.2),
                Property(double, charSpacing, setCharSpacing),
                Property(double, offsetFromArc, setOffsetFromArc),
                Property(double, rightOffset, setRightOffset),
                Property(double, leftOffset, setLeftOffset),
                Property(double, startAngle, setStartAngle),
                Property(double, endAngle, setEndAngle),
                Property(OdUInt16, textDirection, setTextDirection, 1),
                Property(OdUInt16, alignment, setAlignment, 1),
                Property(OdUInt16, textPosition, setTextPosition, 1),
                Property(bool, isReversedCharOrder, reverseCharOrder),
                Property(bool, isUnderlined, setUnderlined),
                Property(bool, wizardFlag, setWizardFlag),
                Property(OdDbObjectId, arcId, setArcId))

    bool isShxFont() const { return m_font.typeface.isEmpty(); }
    void dxfOutFields(OdDbDxfFiler* filer) const override;
};
