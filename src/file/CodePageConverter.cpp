/*
 * Converts text through the system's code page functions, with the page that SetCodePage last
 * stored. ToWide and ToMultiByte size a member string for the longest result expected and pass it
 * to the buffer versions, which add the terminator themselves.
 */
#include "file/CodePageConverter.h"

#include <WinApi.h>

#include <cstring>
#include <cwchar>

CVdCodePageConverter& CVdCodePageConverter::Shared()
{
    static CVdCodePageConverter converter;
    return converter;
}

bool CVdCodePageConverter::SetCodePage(OdUInt32 codePage)
{
    if (!IsValidCodePage(codePage)) return false;
    m_codePage = codePage;
    CHARSETINFO info;
    const bool known = TranslateCharsetInfo(codePage, &info, TCI_SRCCODEPAGE);
    m_characterSet = known ? static_cast<OdUInt8>(info.ciCharset) : 0;
    return known;
}

void CVdCodePageConverter::MultiByteToWide(const char* text, wchar_t* buffer, OdUInt32 length) const
{
    const int size = text ? static_cast<int>(std::strlen(text)) : 0;
    // The call returns the number of elements written, and 0 when it fails, so the terminator then
    // lands on the first element.
    buffer[MultiByteToWideChar(m_codePage, MB_PRECOMPOSED, text, size, buffer, static_cast<int>(length))] = L'\0';
}

void CVdCodePageConverter::WideToMultiByte(const wchar_t* text, char* buffer, OdUInt32 length) const
{
    const int size = text ? static_cast<int>(std::wcslen(text)) : 0;
    buffer[WideCharToMultiByte(m_codePage, 0, text, size, buffer, static_cast<int>(length), nullptr, nullptr)] = '\0';
}

const wchar_t* CVdCodePageConverter::ToWide(const char* text)
{
    if (!text) return nullptr;
    m_wide.resize(std::strlen(text));
    MultiByteToWide(text, m_wide.data(), static_cast<OdUInt32>(m_wide.size()));
    return m_wide.c_str();
}

const char* CVdCodePageConverter::ToMultiByte(const wchar_t* text)
{
    // Enough for UTF-8: the euro sign is 1 wide unit and 3 bytes, a surrogate pair 2 units and 4
    // bytes out of the 6 reserved.
    constexpr std::size_t kMostBytesPerCharacter = 3;
    if (!text) return nullptr;
    m_narrow.resize(kMostBytesPerCharacter * std::wcslen(text));
    WideToMultiByte(text, m_narrow.data(), static_cast<OdUInt32>(m_narrow.size()));
    return m_narrow.c_str();
}
