#pragma once

// printf-style number formats that come from descriptors, settings, result
// data and scripts. Such a text is outside input: handed to printf as it
// stands, "%s" or "%n" would read or write memory that was never passed and
// "%.200f" would ask for a text longer than any buffer meant for one number.
// A format is therefore used only when it holds exactly one conversion of the
// argument's kind:
//
//   literal text and "%%" around  % [1$] [flags -+ #0] [width: 1-2 digits]
//   [. precision: 0-2 digits] [l, floating only] conversion
//
// where the conversion is d or i for an int, and f, F, e, E, g or G for a
// floating value. Anything else falls back to the caller's default format.
// Formatting follows the decimal separator of the current C locale
// (LC_NUMERIC), like printf itself. A floating value that shows as zero in
// the format's precision (-0.0, -0.001 with "%.2f") is written as +0.0 is:
// "0.00", never "-0.00".

#include <string>

namespace ci
{

enum class FormatArgument
{
    integer,
    floating
};

// Whether `format` may be applied to one argument of the given kind.
bool isCheckedFormat(const std::string& format, FormatArgument argument);
bool isCheckedFormat(const std::wstring& format, FormatArgument argument);

// The value written with `format`, or with `fallback` when `format` is refused
// (and with "%.2f" or "%i" when the fallback is refused too).
std::string formatChecked(const std::string& format, double value, const std::string& fallback);
std::string formatChecked(const std::string& format, int value, const std::string& fallback);
std::wstring formatChecked(const std::wstring& format, double value, const std::wstring& fallback);
std::wstring formatChecked(const std::wstring& format, int value, const std::wstring& fallback);

} // namespace ci
