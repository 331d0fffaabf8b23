#include "wxTorviConstructionMaterials2/FieldNumberText.h"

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

// The length of the plain decimal number at the start of `text`: sign,
// digits, separator and digits, exponent. wcstod alone would also take
// "inf", "nan" and hexadecimal forms, which no user means in a field.
size_t leadingNumberLength(const std::wstring& text, const std::wstring& separator)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (text.compare(i, separator.size(), separator) == 0)
    {
        size_t j = i + separator.size();
        size_t fraction = 0;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++fraction;
        if (digits + fraction > 0)
        {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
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
    return i;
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

} // namespace

std::optional<double> parseFieldNumber(const wxString& text)
{
    std::wstring wide = text.ToStdWstring();
    wide.erase(0, leadingBlanks(wide));
    const size_t length = leadingNumberLength(wide, decimalSeparator());
    if (length == 0)
        return std::nullopt;
    wide.resize(length);
    wchar_t* end = nullptr;
    errno = 0;
    const double value = std::wcstod(wide.c_str(), &end);
    if (end == wide.c_str() || !std::isfinite(value))
        return std::nullopt;
    if (errno == ERANGE && std::fabs(value) > 1.0)
        return std::nullopt; // beyond the double range; an underflow reads as the tiny value it is
    return value;
}

wxString afterFieldNumber(const wxString& text)
{
    if (!parseFieldNumber(text))
        return text;
    const std::wstring wide = text.ToStdWstring();
    const size_t start = leadingBlanks(wide);
    return wxString(wide.substr(start + leadingNumberLength(wide.substr(start), decimalSeparator())));
}

} // namespace TorviKastelworksWidgets
