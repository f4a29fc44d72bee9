// Small values that drawings are full of: handles, colours and dates.
#pragma once

#include "runtime/OdString.h"
#include "runtime/OdTypes.h"

class OdDbHandle {
public:
    constexpr OdDbHandle(OdUInt64 value = 0) : m_value(value) {}
    // From the hexadecimal digits that the text begins with; null when there are none or too many.
    static OdDbHandle fromAscii(std::string_view text);

    constexpr operator OdUInt64() const { return m_value; }
    bool isNull() const { return m_value == 0; }
    // Hexadecimal, in upper case.
    OdString ascii() const;

private:
    OdUInt64 m_value;
};

class OdCmColor {
public:
    static constexpr OdUInt16 kByBlock = 0;
    static constexpr OdUInt16 kForeground = 7;
    static constexpr OdUInt16 kByLayer = 256;

    constexpr explicit OdCmColor(OdUInt16 index = kByLayer) : m_index(index) {}
    OdUInt16 colorIndex() const { return static_cast<OdUInt16>(m_index); }
    void setColorIndex(OdUInt16 index) { m_index = index; }
    bool operator==(const OdCmColor&) const = default;

private:
    // A colour object is wider than the index that it gives out; its memory is nobody's format.
    OdUInt32 m_index;
};

class OdTimeStamp {
public:
    static OdTimeStamp now();

    double julianFraction() const { return m_julian; }
    void setJulianFraction(double julian) { m_julian = julian; }
    // The Julian day in the high word, the milliseconds of the day in the low word.
    OdUInt64 packedValue() const;
    bool operator==(const OdTimeStamp&) const = default;

private:
    double m_julian = 0;
};

using OdDbDate = OdTimeStamp;
