/*
 * Wraps a QString and converts it to and from UTF-16 and the drawing library's wide strings, with
 * a small formatter.
 */
#include <VdString.h>

#include <cstdarg>

CVdString::CVdString(const unsigned short* text)
    : m_text(reinterpret_cast<const QChar*>(text)) // Not fromUtf16, which would drop a leading U+FEFF.
{
}

CVdString::CVdString(QString text) : m_text(std::move(text)) {}

CVdString::CVdString(const OdString& text) : m_text(QString::fromStdWString(text.str())) {}

const unsigned short* CVdString::utf16() const
{
    // The pointer goes into m_text and holds only until the string changes or is destroyed.
    return m_text.utf16();
}

const QString& CVdString::toQString() const
{
    return m_text;
}

OdString CVdString::toOdString() const
{
    return m_text.toStdWString();
}

CVdString& CVdString::format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    m_text.clear();
    for (std::string_view rest = pattern; !rest.empty(); rest.remove_prefix(1)) {
        // Only %ls and %d take an argument; other characters, a lone % included, are copied, so
        // "%d of %ls" with 3 and L"A" gives "3 of A".
        if (rest.starts_with("%ls")) {
            m_text += QString::fromWCharArray(va_arg(arguments, const wchar_t*));
            rest.remove_prefix(2);
        } else if (rest.starts_with("%d")) {
            m_text += QString::number(va_arg(arguments, int));
            rest.remove_prefix(1);
        } else {
            m_text += QLatin1Char(rest.front());
        }
    }
    va_end(arguments);
    return *this;
}

CVdString& CVdString::makeUpper()
{
    m_text = m_text.toUpper();
    return *this;
}

int CVdString::compare(const CVdString& other) const
{
    return m_text.compare(other.m_text);
}
