#include "CheckedFormat.h"

#include <cstdio>
#include <cwchar>
#include <type_traits>
#include <vector>

namespace ci
{

namespace
{

// A format split around its one conversion. Only `conversion`, rebuilt from
// the characters that passed the check, ever reaches printf; the literal text
// is copied around its result.
template <class Char> struct SplitFormat
{
    std::basic_string<Char> prefix;
    std::string conversion;
    std::basic_string<Char> suffix;
};

template <class Char> bool isDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template <class Char> bool isFlag(Char c)
{
    return c == Char('-') || c == Char('+') || c == Char(' ') || c == Char('#') || c == Char('0');
}

template <class Char> bool isConversion(Char c, FormatArgument argument)
{
    if (argument == FormatArgument::integer)
        return c == Char('d') || c == Char('i');
    return c == Char('f') || c == Char('F') || c == Char('e') || c == Char('E') || c == Char('g') ||
           c == Char('G');
}

// Appends up to two digits from format[i]; false when a third follows.
template <class Char>
bool takeDigits(const std::basic_string<Char>& format, std::size_t& i, std::string& conversion)
{
    int digits = 0;
    while (i < format.size() && isDigit(format[i]))
    {
        if (++digits > 2)
            return false;
        conversion.push_back(static_cast<char>(format[i++]));
    }
    return true;
}

// Reads the conversion that starts after the '%' at format[i - 1].
template <class Char>
bool takeConversion(const std::basic_string<Char>& format, std::size_t& i, FormatArgument argument,
                    std::string& conversion)
{
    const std::size_t n = format.size();
    conversion = "%";

    // A position names the argument; there is only the first.
    std::size_t end = i;
    while (end < n && isDigit(format[end]))
        ++end;
    if (end < n && format[end] == Char('$'))
    {
        if (end != i + 1 || format[i] != Char('1'))
            return false;
        i = end + 1;
    }

    while (i < n && isFlag(format[i]))
    {
        // '#' is undefined for d and i; glibc ignores it, so leaving it out
        // changes nothing but keeps the call defined.
        if (!(argument == FormatArgument::integer && format[i] == Char('#')))
            conversion.push_back(static_cast<char>(format[i]));
        ++i;
    }
    if (!takeDigits(format, i, conversion))
        return false;
    if (i < n && format[i] == Char('.'))
    {
        conversion.push_back('.');
        ++i;
        if (!takeDigits(format, i, conversion))
            return false;
    }
    // "%lf" means the same as "%f" for printf.
    if (argument == FormatArgument::floating && i < n && format[i] == Char('l'))
        ++i;
    if (i >= n || !isConversion(format[i], argument))
        return false;
    conversion.push_back(static_cast<char>(format[i++]));
    return true;
}

template <class Char>
bool split(const std::basic_string<Char>& format, FormatArgument argument, SplitFormat<Char>& out)
{
    bool converted = false;
    std::size_t i = 0;
    while (i < format.size())
    {
        std::basic_string<Char>& literal = converted ? out.suffix : out.prefix;
        if (format[i] != Char('%'))
        {
            literal.push_back(format[i++]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == Char('%'))
        {
            literal.push_back(Char('%'));
            i += 2;
            continue;
        }
        if (converted)
            return false;
        ++i;
        if (!takeConversion(format, i, argument, out.conversion))
            return false;
        converted = true;
    }
    return converted;
}

// The longest result of a checked conversion is a %f of the largest double:
// a sign, 309 digits, the separator and 99 decimals. A locale's separator
// may take a few bytes; the loop covers any surprise.
constexpr std::size_t initialBuffer = 512;
constexpr std::size_t largestBuffer = 1 << 16;

template <class Value> std::string printNarrow(const std::string& conversion, Value value)
{
    std::vector<char> buffer(initialBuffer);
    const int length = std::snprintf(buffer.data(), buffer.size(), conversion.c_str(), value);
    if (length < 0)
        return std::string();
    if (static_cast<std::size_t>(length) >= buffer.size())
    {
        buffer.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(buffer.data(), buffer.size(), conversion.c_str(), value);
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

template <class Value> std::wstring printWide(const std::string& conversion, Value value)
{
    const std::wstring wideConversion(conversion.begin(), conversion.end());
    // swprintf reports a short buffer only as a failure, without the length.
    for (std::size_t size = initialBuffer; size <= largestBuffer; size *= 4)
    {
        std::vector<wchar_t> buffer(size);
        const int length = std::swprintf(buffer.data(), buffer.size(), wideConversion.c_str(), value);
        if (length >= 0)
            return std::wstring(buffer.data(), static_cast<std::size_t>(length));
    }
    return std::wstring();
}

template <class Char, class Value>
std::basic_string<Char> printTyped(const std::string& conversion, Value value)
{
    if constexpr (std::is_same_v<Char, char>)
        return printNarrow(conversion, value);
    else
        return printWide(conversion, value);
}

template <class Char> std::basic_string<Char> builtInDefault(FormatArgument argument)
{
    const char* text = argument == FormatArgument::integer ? "%i" : "%.2f";
    return std::basic_string<Char>(text, text + std::char_traits<char>::length(text));
}

// Whether a printed number is a zero with a minus sign ("-0.00", "-0e+00"):
// a sign and digits that are all zeros. NaN and infinities have no digits.
template <class Char> bool isNegativeZero(const std::basic_string<Char>& text)
{
    bool minus = false;
    bool digit = false;
    for (Char c : text)
    {
        if (c == Char('-'))
            minus = true;
        else if (isDigit(c))
        {
            if (c != Char('0'))
                return false;
            digit = true;
        }
    }
    return minus && digit;
}

template <class Char, class Value>
std::basic_string<Char> format(const std::basic_string<Char>& format, Value value,
                               const std::basic_string<Char>& fallback)
{
    constexpr FormatArgument argument =
        std::is_integral_v<Value> ? FormatArgument::integer : FormatArgument::floating;
    SplitFormat<Char> parts;
    if (!split(format, argument, parts))
    {
        parts = SplitFormat<Char>();
        if (!split(fallback, argument, parts))
        {
            parts = SplitFormat<Char>();
            split(builtInDefault<Char>(argument), argument, parts);
        }
    }
    std::basic_string<Char> number = printTyped<Char>(parts.conversion, value);
    // A value that rounds to zero from below (or is -0.0) reads as 0 in the
    // shown precision; "-0.00" would say it is negative.
    if constexpr (!std::is_integral_v<Value>)
        if (isNegativeZero(number))
            number = printTyped<Char>(parts.conversion, Value(0));
    return parts.prefix + number + parts.suffix;
}

} // namespace

bool isCheckedFormat(const std::string& format, FormatArgument argument)
{
    SplitFormat<char> parts;
    return split(format, argument, parts);
}

bool isCheckedFormat(const std::wstring& format, FormatArgument argument)
{
    SplitFormat<wchar_t> parts;
    return split(format, argument, parts);
}

std::string formatChecked(const std::string& text, double value, const std::string& fallback)
{
    return format(text, value, fallback);
}

std::string formatChecked(const std::string& text, int value, const std::string& fallback)
{
    return format(text, value, fallback);
}

std::wstring formatChecked(const std::wstring& text, double value, const std::wstring& fallback)
{
    return format(text, value, fallback);
}

std::wstring formatChecked(const std::wstring& text, int value, const std::wstring& fallback)
{
    return format(text, value, fallback);
}

} // namespace ci
