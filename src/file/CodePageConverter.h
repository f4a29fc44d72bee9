// Converts between the 8-bit text of a file and the wide text of the drawing library, in one code page.
#pragma once

#include <runtime/OdTypes.h>

#include <string>

// A conversion that the system refuses gives an empty string. Until it is set, the page is the system's own.
class CVdCodePageConverter {
public:
    // The converter of all records; it keeps its code page from one call of the module to the next.
    static CVdCodePageConverter& Shared();

    // False, with nothing changed, for a page that the system does not know.
    bool SetCodePage(OdUInt32 codePage);
    OdUInt32 CodePage() const { return m_codePage; }
    OdUInt8 CharacterSet() const { return m_characterSet; }

    // The buffer has room for length elements and a terminator.
    void MultiByteToWide(const char* text, wchar_t* buffer, OdUInt32 length) const;
    void WideToMultiByte(const wchar_t* text, char* buffer, OdUInt32 length) const;

    // Null for null. The result is valid until the same operation is called again.
    const wchar_t* ToWide(const char* text);
    const char* ToMultiByte(const wchar_t* text);

private:
    OdUInt32 m_codePage = 0;
    OdUInt8 m_characterSet = 0;
    std::wstring m_wide;
    std::string m_narrow;
};
