#pragma once

// What the gauge shows for a value and range, apart from any window.

#include <wx/gdicmn.h>
#include <wx/string.h>

namespace TorviKastelworksWidgets
{

// The share of the range reached, value / range; 0 for a range of 0 or less
// (nothing is shown then).
float gaugeFraction(int value, int range);
// The bar's length in a rectangle `width` pixels wide: width times the
// fraction rounded half up, limited to [0, width].
int gaugeBarLength(int width, int value, int range);
// The percentage text, the fraction times 100 truncated: "42%"; negative for
// a negative value. Empty for a range of 0 or less.
wxString gaugePercentText(int value, int range);
// Whether the percentage text is drawn: below 100 %, and the text fits the
// bar's length and the client height.
bool gaugeShowsText(int value, int range, const wxSize& text, int barLength, int clientHeight);

} // namespace TorviKastelworksWidgets
