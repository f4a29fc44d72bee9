/*
 * Does in portable code the work of the Windows calls of the same names: converts text between
 * code pages and wide characters, compares and upper-cases it, and tells the date and time.
 * Conversions look up a CodePage in one fixed table, pass ASCII through unchanged and leave the
 * rest to Qt's codec, whose answers the page keeps. SetACP changes the page that CP_ACP stands
 * for, and so affects later calls that use it.
 */
#include "WinApi.h"

#include <QDateTime>
#include <QTextCodec>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr unsigned kFirstNonAscii = 0x80;

// One code page. ASCII is the same in all of them; Qt's codec is asked once for every other character.
class CodePage {
public:
    CodePage(unsigned number, unsigned charset, const char* codecName)
        : number(number), charset(charset), m_codecName(codecName)
    {
    }

    bool isLeadByte(unsigned char byte) const
    {
        // In 932 the gap from 0xA0 to 0xDF belongs to single bytes, the half-width katakana among
        // them.
        if (number == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        return (number == 936 || number == 949 || number == 950) && byte >= 0x81 && byte <= 0xFE;
    }

    wchar_t decode(const std::string& bytes)
    {
        // The replacement goes in first, so a failed sequence is remembered as well and not asked
        // again.
        const auto [entry, isNew] = m_decoded.try_emplace(bytes, kReplacementCharacter);
        if (isNew) {
            const QString text = codec()->toUnicode(bytes.data(), static_cast<int>(bytes.size()));
            // Just one UTF-16 unit outside ASCII counts; a sequence that yields several characters
            // or a surrogate pair stays a replacement.
            if (text.size() == 1 && text[0].unicode() >= kFirstNonAscii) entry->second = text[0].unicode();
        }
        return entry->second;
    }

    // Empty for a character that the page lacks. A look-alike that the codec offers does not count.
    const std::string& encode(wchar_t character)
    {
        const auto [entry, isNew] = m_encoded.try_emplace(character);
        // The replacement character is kept out because decode also returns it for failure, and
        // the round trip below would then take bad bytes for a match.
        if (isNew && character != kReplacementCharacter) {
            const std::string bytes = codec()->fromUnicode(QString::fromWCharArray(&character, 1)).toStdString();
            if (decode(bytes) == character) entry->second = bytes;
        }
        return entry->second;
    }

    QTextCodec* codec()
    {
        if (!m_codec) m_codec = QTextCodec::codecForName(m_codecName);
        return m_codec;
    }

    const unsigned number;
    const unsigned charset;

private:
    const char* m_codecName;
    QTextCodec* m_codec = nullptr;
    std::unordered_map<std::string, wchar_t> m_decoded;
    std::unordered_map<wchar_t, std::string> m_encoded;
};

CodePage* findPage(unsigned number)
{
    static std::array<CodePage, 14> pages{{
        {1252, 0, "windows-1252"},
        {874, 222, "windows-874"},
        {932, 128, "Shift_JIS"},
        {936, 134, "GBK"},
        {949, 129, "windows-949"},
        {950, 136, "Big5"},
        {1250, 238, "windows-1250"},
        {1251, 204, "windows-1251"},
        {1253, 161, "windows-1253"},
        {1254, 162, "windows-1254"},
        {1255, 177, "windows-1255"},
        {1256, 178, "windows-1256"},
        {1257, 186, "windows-1257"},
        {1258, 163, "windows-1258"},
    }};
    if (number == CP_ACP) number = GetACP();
    auto* const found = std::find_if(pages.begin(), pages.end(), [&](auto& page) { return page.number == number; });
    return found == pages.end() ? nullptr : found;
}

// Holds only a page that is in the table, on which IsDBCSLeadByte relies when it uses findPage's
// result untested.
unsigned g_ansiCodePage = 1252;

} // namespace

unsigned GetACP()
{
    return g_ansiCodePage;
}

bool SetACP(unsigned codePage)
{
    if (!IsValidCodePage(codePage)) return false;
    g_ansiCodePage = codePage;
    return true;
}

bool IsValidCodePage(unsigned codePage)
{
    // CP_ACP is refused, so that SetACP cannot make the alias stand for itself.
    CodePage* page = codePage == CP_ACP ? nullptr : findPage(codePage);
    return page && page->codec();
}

bool IsDBCSLeadByte(unsigned char byte)
{
    return byte >= kFirstNonAscii && findPage(CP_ACP)->isLeadByte(byte);
}

bool TranslateCharsetInfo(unsigned source, CHARSETINFO* info, unsigned flags)
{
    if (flags != TCI_SRCCODEPAGE || !IsValidCodePage(source)) return false;
    info->ciCharset = findPage(source)->charset;
    return true;
}

// There is no size query as in Windows: a capacity of 0 gives 0, and so does a length of -1. No
// terminator is added.
int MultiByteToWideChar(unsigned codePage, unsigned /*flags*/, const char* text, int length, wchar_t* buffer,
                        int capacity)
{
    CodePage* page = findPage(codePage);
    if (!page) return 0;
    int produced = 0;
    for (int at = 0; at < length;) {
        if (produced == capacity) return 0;
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool isAscii = byte < kFirstNonAscii;
        // A lead byte that ends the text is decoded alone. In page 932 the bytes 41 82 A0 give
        // U+0041 and U+3042, so 2 is returned.
        const int size = !isAscii && page->isLeadByte(byte) && at + 1 < length ? 2 : 1;
        buffer[produced++] = isAscii ? wchar_t{byte} : page->decode(std::string(text + at, size));
        at += size;
    }
    return produced;
}

int WideCharToMultiByte(unsigned codePage, unsigned /*flags*/, const wchar_t* text, int length, char* buffer,
                        int capacity, const char* defaultChar, bool* usedDefaultChar)
{
    CodePage* page = findPage(codePage);
    if (!page) return 0;
    if (usedDefaultChar) *usedDefaultChar = false;
    int produced = 0;
    for (int at = 0; at < length; ++at) {
        if (static_cast<unsigned>(text[at]) < kFirstNonAscii) {
            if (produced == capacity) return 0;
            buffer[produced++] = static_cast<char>(text[at]);
            continue;
        }
        std::string bytes = page->encode(text[at]);
        if (bytes.empty()) {
            bytes = defaultChar ? defaultChar : "?";
            if (usedDefaultChar) *usedDefaultChar = true;
        }
        // A character goes in whole or not at all; when 0 is returned, the buffer may already hold
        // earlier ones.
        if (static_cast<int>(bytes.size()) > capacity - produced) return 0;
        produced += static_cast<int>(bytes.copy(buffer + produced, bytes.size()));
    }
    return produced;
}

wchar_t CharUpperW(wchar_t character)
{
    // One code point gives one, so a letter whose capital takes two, such as U+00DF, stays as it
    // is.
    if (static_cast<unsigned>(character) >= kFirstNonAscii)
        return static_cast<wchar_t>(QChar::toUpper(static_cast<unsigned>(character)));
    return character >= L'a' && character <= L'z' ? character - L'a' + L'A' : character;
}

// Orders by code point, not by language. For "a" and "B" the answer is CSTR_GREATER_THAN, 97
// against 66, but CSTR_LESS_THAN when case is ignored, 65 against 66.
int CompareStringW(unsigned flags, const wchar_t* left, int leftLength, const wchar_t* right, int rightLength)
{
    const bool ignoreCase = (flags & NORM_IGNORECASE) != 0;
    for (int at = 0; at < leftLength && at < rightLength; ++at) {
        if (left[at] == right[at]) continue;
        const wchar_t a = ignoreCase ? CharUpperW(left[at]) : left[at];
        const wchar_t b = ignoreCase ? CharUpperW(right[at]) : right[at];
        if (a != b) return a < b ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
    }
    // No difference in the common part: the shorter text comes first.
    if (leftLength == rightLength) return CSTR_EQUAL;
    return leftLength < rightLength ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
}

void GetSystemTime(SYSTEMTIME* time)
{
    // The date in UTC, which near midnight can differ from the local one.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    *time = {today.year(), today.month(), today.day()};
}

std::int32_t _time32(std::int32_t* result) // NOLINT(bugprone-reserved-identifier)
{
    const auto now = static_cast<std::int32_t>(QDateTime::currentSecsSinceEpoch());
    if (result) *result = now;
    return now;
}
