#pragma once

#include <wx/string.h>

#include <optional>

namespace TorviKastelworksWidgets
{

// The one reading of a typed number and the one writing of a field's value,
// for every number field, cell and dialog. Both follow the decimal separator
// of the current C locale (LC_NUMERIC), so whatever the interface language a
// value reads back as it is shown. A comma between two digits is read as the
// decimal separator too, in any locale: "0,035" is 0.035 as many users write
// it, not 0 followed by text. Files never pass through here; they keep the
// point.

// `value` written with `format` (one floating conversion, "%.3f" and the
// like); a format that is not of that form writes "%.3f".
wxString formatFieldNumber(const wxString& format, double value);

// The number at the start of `text` after leading white space; anything after
// it is ignored ("12abc" reads 12). Nothing when the text does not begin with
// a number or the number is not a finite double ("inf", "nan" and
// hexadecimal forms are no numbers here).
std::optional<double> parseFieldNumber(const wxString& text);
// What follows the number that parseFieldNumber reads at the start of
// `text`; the whole text when it reads none.
wxString afterFieldNumber(const wxString& text);
// The text read whole as one number, blanks around it allowed; nothing when
// anything else stands before or after it ("12abc", "" and "1,5,3" are none).
std::optional<double> parseWholeFieldNumber(const wxString& text);

} // namespace TorviKastelworksWidgets
