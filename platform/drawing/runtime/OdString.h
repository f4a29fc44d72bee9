// The library's strings and their conversion to and from 8-bit text.
#pragma once

#include <string>
#include <string_view>
#include <utility>

using OdAnsiString = std::string;

// Every identifier but this one is the number of the Windows code page itself.
enum OdCodePageId : unsigned { CP_SYSTEM_ANSI = 45 };

struct OdCharMapper {
    static unsigned acadCpToAnsiCp(OdCodePageId codePage);
};

struct OdRxSystemServices {
    OdCodePageId systemCodePage() const;
};
const OdRxSystemServices* odSystemServices();

class OdString {
public:
    OdString() = default;
    OdString(const wchar_t* text) : m_text(text ? text : L"") {}
    OdString(std::wstring text) : m_text(std::move(text)) {}
    // Undoes toAnsi(): an escape becomes its character again where the code page lacks that character.
    explicit OdString(std::string_view text, OdCodePageId codePage = CP_SYSTEM_ANSI);

    // The text in the system's code page; a character that the page lacks is written as \U+XXXX.
    OdAnsiString toAnsi() const;
    int getLengthA() const { return static_cast<int>(toAnsi().size()); }

    const std::wstring& str() const { return m_text; }
    const wchar_t* c_str() const { return m_text.c_str(); }
    int getLength() const { return static_cast<int>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }

    // Negative, zero or positive, without regard to case.
    int iCompare(const OdString& other) const;
    OdString& makeUpper();

    bool operator==(const OdString& other) const = default;
    friend OdString operator+(const OdString& left, const OdString& right) { return left.m_text + right.m_text; }

    struct LessNoCase {
        bool operator()(const OdString& left, const OdString& right) const { return left.iCompare(right) < 0; }
    };

private:
    std::wstring m_text;
};

// A name seen as whole characters, so that cutting it never splits one.
class OdNameIterator {
public:
    OdNameIterator(const OdString& name, OdCodePageId /*codePage*/) : m_name(name) {}
    int length() const { return m_name.getLength(); }
    OdString left(int count) const { return m_name.str().substr(0, count); }

private:
    OdString m_name;
};
