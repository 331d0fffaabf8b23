#pragma once

#include <wx/string.h>

#include <optional>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

// Drawing units to metres when the field gives no usable scale: millimetres.
constexpr double kDefaultImportScale = 0.001;
// Metres under which imported points are merged when the field gives none.
constexpr double kDefaultWeldSize = 5e-5;

// The number in `text` (the whole text, current locale) when it is positive
// and finite; nothing otherwise, "nan", "inf", "0" and "-2" included.
std::optional<double> positiveNumber(const wxString& text);

// The scale an import uses: the typed number, or the default.
double importScale(const wxString& text);
// The weld size in metres: the typed number in the display unit of lengths
// ("mm" in the units manager), converted back; the default when it is not a
// positive finite number before or after the conversion.
double importWeldSize(const wxString& text, const ci::UnitsManager* units);

// The English text (a translation key) of what keeps OK from closing the
// dialog: a field that is neither empty nor a positive finite number. Null
// when both fields may be used (an empty or blank field means the default).
const char* importFieldProblem(const wxString& scale, const wxString& weld);

} // namespace TorviKastelworksWidgets
