/*
 * Converts handles to and from hexadecimal text, and takes the current UTC time as a Julian date
 * that packs into 64 bits.
 */
#include "runtime/OdValues.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <limits>

namespace {
constexpr double kMillisecondsPerDay = 86400000;
constexpr double kJulianDayOf1970 = 2440588;
} // namespace

OdDbHandle OdDbHandle::fromAscii(std::string_view text)
{
    OdUInt64 value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

OdString OdDbHandle::ascii() const
{
    return QString::number(static_cast<qulonglong>(m_value), 16).toUpper().toStdWString();
}

OdTimeStamp OdTimeStamp::now()
{
    OdTimeStamp stamp;
    stamp.m_julian = kJulianDayOf1970 + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / kMillisecondsPerDay;
    return stamp;
}

OdUInt64 OdTimeStamp::packedValue() const
{
    // The range test is negated so that NaN, which fails both comparisons, gives 0 too.
    if (!(m_julian >= 0 && m_julian < std::numeric_limits<OdUInt32>::max())) return 0;
    const double day = std::floor(m_julian);
    // A date of 2440588.25 gives day 2440588 and 21600000 milliseconds.
    return static_cast<OdUInt64>(day) << 32 | static_cast<OdUInt64>((m_julian - day) * kMillisecondsPerDay);
}
