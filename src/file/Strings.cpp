#include "file/Strings.h"

#include "file/CodePageConverter.h"

#include <WinApi.h>
#include <database/OdDbLayout.h>
#include <database/OdDbMlineStyle.h>
#include <database/OdDbSymbolTable.h>

#include <QString>

#include <algorithm>
#include <cwctype>

namespace {

// A character above U+FFFF takes two escapes, of which the first lies between D800 and DBFF.
std::size_t SizeOfFirstCharacter(std::string_view text)
{
    if (!text.starts_with("\\U+")) return IsLeadByte(text.front()) ? 2 : 1;
    return text >= "\\U+D8" && text < "\\U+DC" ? 2 * kEscapeSize : kEscapeSize;
}

// \U+ and four hexadecimal digits.
bool IsEscape(std::wstring_view text)
{
    return text.size() >= kEscapeSize && text.starts_with(L"\\U+") &&
           std::all_of(text.begin() + 3, text.begin() + kEscapeSize, [](wchar_t c) { return std::iswxdigit(c); });
}

} // namespace

OdString ToWide(const std::string& text)
{
    return CVdCodePageConverter::Shared().ToWide(text.c_str());
}

std::string ToRecordName(OdDbObjectId id)
{
    if (const auto record = id.openIf<OdDbSymbolTableRecord>()) return ToString(record->getName());
    if (const auto style = id.openIf<OdDbMlineStyle>()) return ToString(style->name());
    if (const auto layout = id.openIf<OdDbLayout>()) return ToString(layout->getLayoutName());
    return {};
}

bool IsLeadByte(char byte)
{
    return (byte & 0x80) != 0 && IsDBCSLeadByte(static_cast<unsigned char>(byte));
}

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (std::size_t at = 0; at < folded.size(); ++at) {
        char& byte = folded[at];
        if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
        if (IsLeadByte(byte)) ++at;
    }
    return folded;
}

bool EqualsNoCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && FoldCase(left) == FoldCase(right);
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxSize)
{
    if (text.size() <= maxSize) return text;
    for (std::size_t size = 0;;) {
        const std::size_t next = SizeOfFirstCharacter(text.substr(size));
        if (size + next > maxSize) return text.substr(0, size);
        size += next;
    }
}

FileNameParts::FileNameParts(const OdString& path)
{
    // The backslash of an escape, which stands for a character that the code page lacks, parts no folders.
    const std::wstring_view whole = path.str();
    const auto isSeparator = [whole](std::size_t at) {
        return whole[at] == L'/' || whole[at] == L':' || (whole[at] == L'\\' && !IsEscape(whole.substr(at)));
    };
    std::size_t start = whole.size();
    while (start > 0 && !isSeparator(start - 1)) --start;
    const std::wstring name(whole.substr(start));
    const std::size_t dot = std::min(name.rfind(L'.'), name.size());
    base = name.substr(0, dot);
    extension = name.substr(dot);
}

std::string MakeAuditName(unsigned& counter)
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    const auto number = static_cast<int>(counter++);
    return QString::asprintf("AUDIT_I_%d_%d_%d-%d", now.wYear, now.wMonth, now.wDay, number).toStdString();
}

std::string MakeBlockOrLayoutName()
{
    static unsigned counter = 0;
    return MakeAuditName(counter);
}
