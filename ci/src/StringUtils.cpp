#include "StringUtils.h"

#include <wx/strconv.h>

#include <cstdint>

namespace ci
{

namespace
{
constexpr wchar_t stringUtilsReplacement = 0xFFFD;

bool stringUtilsIsScalar(wchar_t wc)
{
    const auto c = static_cast<std::uint32_t>(wc);
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}
} // namespace

void WStringToUTF8(const wchar_t* text, std::string& out)
{
    out.clear();
    if (!text || !*text)
        return;
    // A lone surrogate or a number above U+10FFFF is no character: it is
    // written as U+FFFD, so that the result is always UTF-8 (the toolkit would
    // encode a surrogate as it stands, and assert on the other).
    std::wstring scalar(text);
    for (wchar_t& wc : scalar)
    {
        if (!stringUtilsIsScalar(wc))
            wc = stringUtilsReplacement;
    }
    wxMBConvUTF8 conv;
    const wxCharBuffer buffer = conv.cWC2MB(scalar.c_str());
    if (buffer.data())
        out.assign(buffer.data(), buffer.length());
}

void WStringToUTF8(const std::wstring& text, std::string& out)
{
    WStringToUTF8(text.c_str(), out);
}

void stdStringToUTF8(const std::wstring& text, std::string& out)
{
    WStringToUTF8(text.c_str(), out);
}

void UTF8ToWString(const char* text, std::wstring& out)
{
    out.clear();
    if (!text || !*text)
        return;
    wxMBConvUTF8 conv;
    const wxWCharBuffer buffer = conv.cMB2WC(text);
    if (buffer.data())
        out.assign(buffer.data(), buffer.length());
}

void UTF8ToWString(const std::string& text, std::wstring& out)
{
    UTF8ToWString(text.c_str(), out);
}

void UTF8ToStdString(const char* text, std::wstring& out)
{
    UTF8ToWString(text, out);
}

void UTF8ToStdString(std::string text, std::wstring& out)
{
    UTF8ToWString(text.c_str(), out);
}

std::wstring UTF8ToString(const char* text)
{
    std::wstring out;
    UTF8ToWString(text, out);
    return out;
}

void stdString_to_UTF8(const std::wstring& text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (const wchar_t wc : text)
    {
        if (!stringUtilsIsScalar(wc))
            continue;
        const auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

std::wstring toStdString(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

void stdStringToUnicode(const std::wstring& text, std::wstring& out)
{
    out = text;
}

void unicodeToMultiByte(const wchar_t* text, std::string& out)
{
    WStringToUTF8(text, out);
}

void stdStringToMultiByte(const std::wstring& text, std::string& out)
{
    WStringToUTF8(text.c_str(), out);
}

void multiByteToUnicode(const char* text, std::wstring& out)
{
    UTF8ToWString(text, out);
}

std::wstring toStdString(const char* text)
{
    std::wstring out;
    multiByteToUnicode(text, out);
    return out;
}

} // namespace ci
