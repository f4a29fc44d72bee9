// The style of a multiline: its parallel elements, caps and fill.
#pragma once

#include "database/OdDbObject.h"

struct OdDbMlineElement {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetypeId;

    static auto fields(auto& self) { return std::tie(self.offset, self.color, self.linetypeId); }
    bool operator==(const OdDbMlineElement&) const = default;
};

class OdDbMlineStyle : public OdDbObject {
    OD_DB_CLASS(OdDbMlineStyle,
                OdDbObject,
                Value(OdString, name),
                Value(OdArray<OdDbMlineElement>, elements),
                Property(OdString, description, setDescription),
                Property(OdCmColor, fillColor, setFillColor),
                Property(double, startAngle, setStartAngle, OdaPI / 2),
                Property(double, endAngle, setEndAngle, OdaPI / 2),
                Property(bool, filled, setFilled),
                Property(bool, showMiters, setShowMiters),
                Property(bool, startSquareCap, setStartSquareCap),
                Property(bool, startInnerArcs, setStartInnerArcs),
                Property(bool, startRoundCap, setStartRoundCap),
                Property(bool, endSquareCap, setEndSquareCap),
                Property(bool, endInnerArcs, setEndInnerArcs),
                Property(bool, endRoundCap, setEndRoundCap))

    static constexpr int kMaxElements = 1024;

    // Renames the style's dictionary entry too. Raises eInvalidInput for a name that is empty, longer than 31
    // characters, or has a blank.
    void setName(const OdString& name);

    int numElements() const { return static_cast<int>(m_elements.size()); }
    // The elements stay in descending order of offset; a new one goes before those of the same offset.
    void addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId);
    void removeElementAt(int index);

protected:
    void dwgInContents(OdDbDwgFiler& filer) override;
};
