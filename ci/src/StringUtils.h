#pragma once

#include <string>

namespace ci
{

// Conversions between wide strings (UTF-32 on this platform) and UTF-8.
// The toolkit-based forms encode the text up to its first NUL, each lone
// surrogate and each number above U+10FFFF as U+FFFD, and give the empty
// string when the converter refuses the text.

void WStringToUTF8(const wchar_t* text, std::string& out);
void WStringToUTF8(const std::wstring& text, std::string& out);
void stdStringToUTF8(const std::wstring& text, std::string& out);

// Decodes UTF-8; text that is not valid UTF-8 gives the empty string.
void UTF8ToWString(const char* text, std::wstring& out);
void UTF8ToWString(const std::string& text, std::wstring& out);
void UTF8ToStdString(const char* text, std::wstring& out);
void UTF8ToStdString(std::string text, std::wstring& out);
std::wstring UTF8ToString(const char* text);

// Decodes UTF-8 whatever the bytes hold, as Unicode recommends for text from
// outside: each maximal part of an ill-formed sequence becomes one U+FFFD
// (the rule of Python's "replace" and of web browsers), so the same bytes
// always give the same text. NUL bytes are kept as characters.
void UTF8ToWStringReplacing(const std::string& text, std::wstring& out);
// Every character that is not a Unicode scalar value (a surrogate or a number
// above U+10FFFF) replaced by U+FFFD.
std::wstring withScalarValuesOnly(const std::wstring& text);

// Encodes without the toolkit, skipping every character that is not a Unicode
// scalar value (above U+10FFFF or a surrogate).
void stdString_to_UTF8(const std::wstring& text, std::string& out);

// A copy of the text up to its first NUL (a null pointer gives the empty text).
std::wstring toStdString(const wchar_t* text);
void stdStringToUnicode(const std::wstring& text, std::wstring& out);

// The platform's narrow multibyte encoding, which is UTF-8 on the systems the
// program runs on (whatever the process locale says): the same rules as the
// UTF-8 forms above (U+FFFD for non-characters when encoding; invalid bytes
// give the empty string when decoding; null pointers count as empty text).
void unicodeToMultiByte(const wchar_t* text, std::string& out);
void stdStringToMultiByte(const std::wstring& text, std::string& out);
void multiByteToUnicode(const char* text, std::wstring& out);
std::wstring toStdString(const char* text);

} // namespace ci
