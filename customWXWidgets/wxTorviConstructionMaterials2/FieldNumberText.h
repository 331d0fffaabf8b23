#pragma once

#include <wx/string.h>

#include <optional>

namespace TorviKastelworksWidgets
{

// The one pair of conversions between a number and the text of a numeric
// field. Both follow the decimal separator of the current C locale
// (LC_NUMERIC), so whatever the interface language a value reads back as it
// is shown.

// `value` written with `format` (one floating conversion, "%.3f" and the
// like); a format that is not of that form writes "%.3f".
wxString formatFieldNumber(const wxString& format, double value);

// The number at the start of `text` after leading white space; anything after
// it is ignored ("12abc" reads 12). Nothing when the text does not begin with
// a number or the number is not a finite double.
std::optional<double> parseFieldNumber(const wxString& text);
// What follows the number that parseFieldNumber reads at the start of
// `text`; the whole text when it reads none.
wxString afterFieldNumber(const wxString& text);

} // namespace TorviKastelworksWidgets
