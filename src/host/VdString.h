// The host kernel's string.
#pragma once

#include <runtime/OdString.h>

#include <QString>

class CVdString {
public:
    CVdString() = default;
    // UTF-16, up to its terminator; null gives the empty string.
    explicit CVdString(const unsigned short* text);
    CVdString(QString text);
    CVdString(const OdString& text);

    const unsigned short* utf16() const;
    const QString& toQString() const;
    OdString toOdString() const;

    // Like printf, with %d for an int and %ls for a const wchar_t*.
    CVdString& format(const char* pattern, ...);
    CVdString& makeUpper();
    // 0 when equal.
    int compare(const CVdString& other) const;
    bool operator<(const CVdString& other) const { return compare(other) < 0; }

private:
    QString m_text;
};
