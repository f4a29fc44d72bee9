// The 8-bit strings of records. An empty one stands for a string that is absent.
#pragma once

#include <database/OdDbObjectId.h>

#include <string>

inline std::string ToString(const OdString& text)
{
    return text.toAnsi();
}

// Through the shared converter.
OdString ToWide(const std::string& text);

// The name of a table record, a multiline style or a layout; empty for anything else.
std::string ToRecordName(OdDbObjectId id);

// Of \U+XXXX, which stands for a character that the code page lacks.
constexpr std::size_t kEscapeSize = 7;

// Whether the byte opens a double-byte character of the system's code page.
bool IsLeadByte(char byte);

// With a to z in upper case. The second byte of a double-byte character is no letter, whatever its value.
std::string FoldCase(std::string_view text);
bool EqualsNoCase(std::string_view left, std::string_view right);

// The longest start of the text that fits, without half a character or half a \U+XXXX escape at its end.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxSize);

// The parts of a path of any system, without its drive and folders.
struct FileNameParts {
    explicit FileNameParts(const OdString& path);

    OdString base;
    OdString extension; // With its dot.
};

// A name for a record that has none, from today's date and a counter that the caller keeps.
std::string MakeAuditName(unsigned& counter);
// With the one counter of blocks and layouts.
std::string MakeBlockOrLayoutName();
