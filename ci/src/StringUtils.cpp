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
    const std::wstring scalar = withScalarValuesOnly(text);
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

void UTF8ToWStringReplacing(const std::string& text, std::wstring& out)
{
    std::wstring decoded;
    decoded.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
        {
            decoded += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // The well-formed sequences of the Unicode standard (its table 3-7):
        // the first continuation byte's range depends on the lead byte, so
        // that overlong forms, surrogates and numbers above U+10FFFF never
        // decode.
        int continuations = 0;
        std::uint32_t code = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            continuations = 1;
            code = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            continuations = 2;
            code = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            continuations = 3;
            code = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
        {
            decoded += stringUtilsReplacement;
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < continuations; ++k, ++next)
        {
            const auto byte = next < n ? static_cast<unsigned char>(text[next]) : 0;
            if (next >= n || byte < low || byte > high)
            {
                complete = false;
                break;
            }
            code = (code << 6) | (byte & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        // An incomplete sequence is one replacement; decoding goes on at the
        // byte that broke it.
        decoded += complete ? static_cast<wchar_t>(code) : stringUtilsReplacement;
        i = next;
    }
    out.swap(decoded);
}

std::wstring withScalarValuesOnly(const std::wstring& text)
{
    std::wstring scalar(text);
    for (wchar_t& wc : scalar)
        if (!stringUtilsIsScalar(wc))
            wc = stringUtilsReplacement;
    return scalar;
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
