#pragma once

// Numbers read from files. Every reader of outside text (THERM details, DXF
// drawings, Edilclima files, library and curve files, climatic data) turns a
// numeric field into a number here, so that a damaged field is refused with
// the same words wherever it stands, never read as 0 or as part of its text.
//
// A number is the whole field: blanks around it, an optional sign, decimal
// digits with at most one decimal point (also a comma where the reader's
// files write decimal commas), an optional exponent; it must be finite.
// Refused: text ("abc"), a number with text after it ("12abc", "7 m"),
// "nan", "inf", hexadecimal, a value beyond the range of a double ("1e999"),
// and an empty or blank field. A value too small for a double ("1e-400")
// reads as 0. The reason of a refusal names the field's text; the reader
// adds the file and the element or line.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ci
{

struct NumberTextRules
{
    // "0,5" reads as 0.5 (one separator, "." or ",").
    bool decimalComma = false;
};

// The number of the whole `text`; no value when refused, then `reason` says
// why, with the text in double quotes.
std::optional<double> parseNumberText(std::string_view text, std::string& reason, NumberTextRules rules = {});

// A whole number between `lowest` and `highest` (blanks and a sign as above,
// no decimal point, no exponent).
std::optional<long long> parseIntegerText(std::string_view text, std::string& reason, long long lowest,
                                          long long highest);
std::optional<int> parseIntegerText(std::string_view text, std::string& reason);

// Whether the text holds nothing but blanks: readers whose fields may be
// left empty keep their default then.
bool isBlankText(std::string_view text);

// The refusal of a field, thrown by the forms below: what() is the reason.
class NumberTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The same, throwing NumberTextError on a refusal.
double readNumberText(std::string_view text, NumberTextRules rules = {});
int readIntegerText(std::string_view text);

// The text as a refusal quotes it: in double quotes, long texts cut short.
std::string quotedNumberText(std::string_view text);

} // namespace ci
