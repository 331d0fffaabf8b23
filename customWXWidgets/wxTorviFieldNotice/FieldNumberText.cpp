#include "wxTorviFieldNotice/FieldNumberText.h"

#include "CheckedFormat.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

namespace TorviKastelworksWidgets
{

namespace
{

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The decimal separator that printf writes and wcstod reads in the current C locale.
std::wstring decimalSeparator()
{
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    if (point == nullptr || *point == '\0')
        return L".";
    return wxString(point, wxConvLibc).ToStdWstring();
}

// Where the plain decimal number at the start of `text` ends, and where its
// decimal separator stands (npos without one): sign, digits, separator and
// digits, exponent. The separator is the locale's, or a comma with a digit on
// either side. wcstod alone would also take "inf", "nan" and hexadecimal
// forms, which no user means in a field.
struct NumberSpan
{
    size_t length = 0;
    size_t separator = std::wstring::npos;
    size_t separatorLength = 0;
};

NumberSpan leadingNumber(const std::wstring& text, const std::wstring& separator)
{
    NumberSpan span;
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    size_t separatorLength = 0;
    if (text.compare(i, separator.size(), separator) == 0)
        separatorLength = separator.size();
    else if (digits > 0 && i + 1 < text.size() && text[i] == L',' && isDigit(text[i + 1]))
        separatorLength = 1;
    if (separatorLength > 0)
    {
        size_t j = i + separatorLength;
        size_t fraction = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++fraction;
        if (digits + fraction > 0)
        {
            span.separator = i;
            span.separatorLength = separatorLength;
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return {};
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E'))
    {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            ++j;
        if (j < text.size() && isDigit(text[j]))
        {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    span.length = i;
    return span;
}

} // namespace

wxString formatFieldNumber(const wxString& format, double value)
{
    return wxString(ci::formatChecked(format.ToStdWstring(), value, std::wstring(L"%.3f")));
}

namespace
{

size_t leadingBlanks(const std::wstring& text)
{
    size_t start = 0;
    while (start < text.size() && std::iswspace(static_cast<wint_t>(text[start])))
        ++start;
    return start;
}

// The number at the start of `wide` (blanks already skipped) and its length.
std::optional<double> readLeading(const std::wstring& wide, size_t& length)
{
    const std::wstring separator = decimalSeparator();
    const NumberSpan span = leadingNumber(wide, separator);
    if (span.length == 0)
        return std::nullopt;
    std::wstring number = wide.substr(0, span.length);
    // wcstod reads the locale's separator only.
    if (span.separator != std::wstring::npos)
        number.replace(span.separator, span.separatorLength, separator);
    wchar_t* end = nullptr;
    errno = 0;
    const double value = std::wcstod(number.c_str(), &end);
    if (end == number.c_str() || !std::isfinite(value))
        return std::nullopt;
    if (errno == ERANGE && std::fabs(value) > 1.0)
        return std::nullopt; // beyond the double range; an underflow reads as the tiny value it is
    length = span.length;
    return value;
}

} // namespace

std::optional<double> parseFieldNumber(const wxString& text)
{
    std::wstring wide = text.ToStdWstring();
    wide.erase(0, leadingBlanks(wide));
    size_t length = 0;
    return readLeading(wide, length);
}

wxString afterFieldNumber(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const size_t start = leadingBlanks(wide);
    size_t length = 0;
    if (!readLeading(wide.substr(start), length))
        return text;
    return wxString(wide.substr(start + length));
}

std::optional<double> parseWholeFieldNumber(const wxString& text)
{
    const std::optional<double> value = parseFieldNumber(text);
    if (!value)
        return std::nullopt;
    const std::wstring rest = afterFieldNumber(text).ToStdWstring();
    if (leadingBlanks(rest) != rest.size())
        return std::nullopt;
    return value;
}

} // namespace TorviKastelworksWidgets
