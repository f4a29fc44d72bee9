// The few operating-system functions that the module and the drawing library need: code pages,
// string comparison and the clock. A wchar_t holds one whole code point here.
#pragma once

#include <cstdint>

constexpr unsigned CP_ACP = 0; // Stands for the system's ANSI code page.
constexpr unsigned MB_PRECOMPOSED = 1;
constexpr unsigned TCI_SRCCODEPAGE = 2;
constexpr unsigned NORM_IGNORECASE = 1;
constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;

struct CHARSETINFO {
    unsigned ciCharset = 0;
};

struct SYSTEMTIME {
    int wYear = 0;
    int wMonth = 0;
    int wDay = 0;
};

unsigned GetACP();
// Chooses the system's ANSI code page, which is 1252 until a host sets another. False for an unknown page.
bool SetACP(unsigned codePage);
bool IsValidCodePage(unsigned codePage);
bool IsDBCSLeadByte(unsigned char byte);
bool TranslateCharsetInfo(unsigned source, CHARSETINFO* info, unsigned flags);

// Both give the number of elements produced; 0 for an unknown page or a buffer that is too small.
int MultiByteToWideChar(unsigned codePage, unsigned flags, const char* text, int length, wchar_t* buffer, int capacity);
int WideCharToMultiByte(unsigned codePage, unsigned flags, const wchar_t* text, int length, char* buffer, int capacity,
                        const char* defaultChar, bool* usedDefaultChar);

wchar_t CharUpperW(wchar_t character);
int CompareStringW(unsigned flags, const wchar_t* left, int leftLength, const wchar_t* right, int rightLength);

void GetSystemTime(SYSTEMTIME* time);
std::int32_t _time32(std::int32_t* result); // NOLINT(bugprone-reserved-identifier): the runtime's own name
