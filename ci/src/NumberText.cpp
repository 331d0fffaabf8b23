#include "NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace ci
{

namespace
{

// Longer texts are cut in a refusal: a damaged field may be a whole line.
constexpr std::size_t kQuotedLength = 40;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> refuse(std::string& reason, std::string text)
{
    reason = std::move(text);
    return std::nullopt;
}

// The decimal exponent of the leading digit of a number that passed the
// grammar check: positive for numbers of 10 and more, so that a conversion
// out of range tells a number too large from one too small.
long long leadingExponent(std::string_view number)
{
    long long exponent = 0;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    long long integerDigits = 0;
    bool seenDigit = false;
    long long leadingZeros = 0;
    for (; i < number.size() && isDigit(number[i]); ++i)
    {
        if (number[i] != '0' || seenDigit)
        {
            seenDigit = true;
            ++integerDigits;
        }
    }
    if (i < number.size() && (number[i] == '.' || number[i] == ','))
        ++i;
    for (; i < number.size() && isDigit(number[i]); ++i)
    {
        if (seenDigit)
            break;
        if (number[i] != '0')
            seenDigit = true;
        else
            ++leadingZeros;
    }
    while (i < number.size() && isDigit(number[i]))
        ++i;
    long long stated = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        for (; i < number.size(); ++i)
            if (stated < LLONG_MAX / 100)
                stated = stated * 10 + (number[i] - '0');
        if (negative)
            stated = -stated;
    }
    exponent = integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1);
    return exponent + stated;
}

// Whether `number` is a decimal number in the grammar of the header.
bool decimalForm(std::string_view number, bool decimalComma)
{
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < number.size() && isDigit(number[i]); ++i)
        ++digits;
    if (i < number.size() && (number[i] == '.' || (decimalComma && number[i] == ',')))
        for (++i; i < number.size() && isDigit(number[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        for (; i < number.size() && isDigit(number[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == number.size();
}

} // namespace

std::string quotedNumberText(std::string_view text)
{
    std::string shown;
    if (text.size() > kQuotedLength)
    {
        std::size_t cut = kQuotedLength;
        // Not inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        shown = std::string(text.substr(0, cut)) + "...";
    }
    else
        shown = std::string(text);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return '"' + shown + '"';
}

bool isBlankText(std::string_view text)
{
    return trimmed(text).empty();
}

std::optional<double> parseNumberText(std::string_view text, std::string& reason, NumberTextRules rules)
{
    const std::string_view number = trimmed(text);
    if (number.empty())
        return refuse(reason, "the field is empty where a number is required");
    if (!decimalForm(number, rules.decimalComma))
    {
        // "nan", "inf" and "infinity" are words, not numbers, but they say
        // what the writer meant.
        std::string word(number.substr(number.front() == '+' || number.front() == '-' ? 1 : 0));
        for (char& c : word)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (word == "nan" || word.rfind("nan(", 0) == 0 || word == "inf" || word == "infinity")
            return refuse(reason, quotedNumberText(text) + " is not a finite number");
        return refuse(reason, quotedNumberText(text) + " is not a number");
    }

    // from_chars takes neither a plus sign nor a decimal comma.
    std::string plain(number.substr(number.front() == '+' ? 1 : 0));
    if (rules.decimalComma)
        for (char& c : plain)
            if (c == ',')
                c = '.';
    double value = 0.0;
    const auto result =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        if (leadingExponent(number) > 0)
            return refuse(reason, quotedNumberText(text) + " is not a finite number (too large)");
        return plain.front() == '-' ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        return refuse(reason, quotedNumberText(text) + " is not a number");
    if (!std::isfinite(value))
        return refuse(reason, quotedNumberText(text) + " is not a finite number");
    return value;
}

std::optional<long long> parseIntegerText(std::string_view text, std::string& reason, long long lowest,
                                          long long highest)
{
    const std::string_view number = trimmed(text);
    if (number.empty())
    {
        reason = "the field is empty where a whole number is required";
        return std::nullopt;
    }
    std::size_t first = number.front() == '+' || number.front() == '-' ? 1 : 0;
    bool digits = first < number.size();
    for (std::size_t i = first; i < number.size(); ++i)
        digits = digits && isDigit(number[i]);
    if (!digits)
    {
        std::string ignored;
        reason = quotedNumberText(text) +
                 (parseNumberText(text, ignored) ? " is not a whole number" : " is not a number");
        return std::nullopt;
    }
    if (number.front() == '+')
        first = 1;
    else
        first = 0;
    long long value = 0;
    const auto result = std::from_chars(number.data() + first, number.data() + number.size(), value);
    if (result.ec != std::errc() || value < lowest || value > highest)
    {
        reason = quotedNumberText(text) + " is out of range (" + std::to_string(lowest) + " to " +
                 std::to_string(highest) + ")";
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseIntegerText(std::string_view text, std::string& reason)
{
    const auto value = parseIntegerText(text, reason, INT_MIN, INT_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

double readNumberText(std::string_view text, NumberTextRules rules)
{
    std::string reason;
    const auto value = parseNumberText(text, reason, rules);
    if (!value)
        throw NumberTextError(reason);
    return *value;
}

int readIntegerText(std::string_view text)
{
    std::string reason;
    const auto value = parseIntegerText(text, reason);
    if (!value)
        throw NumberTextError(reason);
    return *value;
}

} // namespace ci
