/*
 * Converts strings between wide characters and 8-bit code pages without losing characters that a
 * page lacks. Writing replaces such a character by an escape of its UTF-16 units; reading decodes
 * the bytes and then turns back just the escapes that writing could have produced. Both directions
 * use the same test for whether a page has a character, so they must change together.
 */
#include "runtime/OdString.h"

#include <WinApi.h>

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwctype>

namespace {

constexpr std::wstring_view kEscapePrefix = L"\\U+";
// Three characters of prefix and four hexadecimal digits.
constexpr std::size_t kEscapeLength = 7;

bool isAscii(wchar_t character)
{
    return static_cast<unsigned>(character) < 0x80;
}

// False, with nothing appended, when the code page lacks the character.
bool appendEncoded(std::string& text, wchar_t character, unsigned codePage)
{
    std::array<char, 2> bytes{};
    bool lacking = false;
    const int size = WideCharToMultiByte(codePage, 0, &character, 1, bytes.data(), bytes.size(), nullptr, &lacking);
    // A conversion that yields no bytes and one that falls back on a default character both count
    // as lacking.
    if (size == 0 || lacking) return false;
    text.append(bytes.data(), size);
    return true;
}

void appendEscape(std::string& text, unsigned unit)
{
    std::array<char, kEscapeLength + 1> escape{};
    // The mask keeps the number to four digits, which with the terminator exactly fill the buffer.
    std::snprintf(escape.data(), escape.size(), "\\U+%04X", unit & 0xFFFFU);
    text += escape.data();
}

// The UTF-16 unit of the escape at the start of the text; 0 when there is none.
unsigned escapedUnit(std::wstring_view text)
{
    if (text.size() < kEscapeLength || !text.starts_with(kEscapePrefix)) return 0;
    const std::wstring digits(text.substr(kEscapePrefix.size(), 4));
    // Checked first because stoul would throw on text without digits and stop early at a stray
    // character.
    if (!std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return std::iswxdigit(c); })) return 0;
    return static_cast<unsigned>(std::stoul(digits, nullptr, 16));
}

std::wstring withoutEscapes(std::wstring_view text, unsigned codePage)
{
    std::wstring result;
    while (!text.empty()) {
        unsigned character = escapedUnit(text);
        std::size_t length = kEscapeLength;
        // A high surrogate counts only with a low one in the escape right behind it:
        // \U+D83D\U+DE00 becomes the single character U+1F600 and uses up 14 characters. Otherwise
        // the 0 leaves the text as it stands.
        if (QChar::isHighSurrogate(character)) {
            const unsigned low = escapedUnit(text.substr(kEscapeLength));
            character = QChar::isLowSurrogate(low) ? QChar::surrogateToUcs4(character, low) : 0;
            length += kEscapeLength;
        }
        std::string unused;
        // An escape for a character that the page does have was ordinary text, since toAnsi()
        // would not have written it. So \U+0041 stays as it is on a page with the letter A.
        const bool decode = character != 0 && !appendEncoded(unused, static_cast<wchar_t>(character), codePage);
        result += decode ? static_cast<wchar_t>(character) : text.front();
        // Without decoding, one character is copied and the scan goes on behind it, so each round
        // shortens the text.
        text.remove_prefix(decode ? length : 1);
    }
    return result;
}

} // namespace

unsigned OdCharMapper::acadCpToAnsiCp(OdCodePageId codePage)
{
    // Maps the one identifier that is not a Windows number to the current system page; the rest
    // pass through.
    return codePage == CP_SYSTEM_ANSI ? GetACP() : codePage;
}

OdCodePageId OdRxSystemServices::systemCodePage() const
{
    return static_cast<OdCodePageId>(GetACP());
}

const OdRxSystemServices* odSystemServices()
{
    static const OdRxSystemServices services;
    return &services;
}

OdString::OdString(std::string_view text, OdCodePageId codePage) : m_text(text.size(), L'\0')
{
    const unsigned page = OdCharMapper::acadCpToAnsiCp(codePage);
    const int size = static_cast<int>(text.size());
    // The buffer starts with one character per byte and is cut to the count actually written.
    m_text.resize(MultiByteToWideChar(page, MB_PRECOMPOSED, text.data(), size, m_text.data(), size));
    if (m_text.find(kEscapePrefix) != std::wstring::npos) m_text = withoutEscapes(m_text, page);
}

OdAnsiString OdString::toAnsi() const
{
    OdAnsiString text;
    text.reserve(m_text.size());
    for (const wchar_t character : m_text) {
        const auto code = static_cast<unsigned>(character);
        // The result ends at the first null character, even if the string goes on behind it.
        if (character == L'\0') break;
        if (isAscii(character)) {
            text += static_cast<char>(character);
        } else if (QChar::requiresSurrogates(code)) {
            // A character above 0xFFFF does not fit in four digits, so it is written as two
            // escapes, high unit first, the order that reading expects.
            appendEscape(text, QChar::highSurrogate(code));
            appendEscape(text, QChar::lowSurrogate(code));
        } else if (!appendEncoded(text, character, CP_ACP)) {
            appendEscape(text, code);
        }
    }
    return text;
}

int OdString::iCompare(const OdString& other) const
{
    // CompareStringW reports less, equal and greater as 1, 2 and 3; subtracting CSTR_EQUAL gives
    // -1, 0 and 1.
    return CompareStringW(NORM_IGNORECASE, c_str(), getLength(), other.c_str(), other.getLength()) - CSTR_EQUAL;
}

OdString& OdString::makeUpper()
{
    // Works in place, one character for one, so the length stays the same.
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), CharUpperW);
    return *this;
}
