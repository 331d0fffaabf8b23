#pragma once

// The arithmetic of the time strip of dynamic results: the display unit that
// suits a simulated period, the time texts, and the two mappings between the
// slider's travel and the period's steps. The slider positions, step indices
// and fractions are computed in single precision, as the strip has always
// shown them; every conversion to an integer saturates instead of overflowing.

#include <wx/string.h>

namespace Veltrin::simulation_time
{

// A dynamic result as the strip sees it: the simulated period in seconds and
// the number of kept steps.
struct Period
{
    double start = 0.0;
    double end = 0.0;
    int steps = 0;

    double range() const { return end - start; }
    // A period of positive, finite length: only then can a time be placed on it.
    bool hasLength() const;
};

// The factor from seconds to the display unit of a period of `range`
// seconds (days above 172800 s, hours above 7200 s, minutes above 120 s,
// else seconds), and the unit's text when `unit` is given.
double timeFactor(double range, wxString* unit = nullptr);

// The time in the unit of the range: four significant digits, a blank and
// the unit ("0.5208 d").
wxString formattedTime(double time, double range);

// The slider position of step `current` of `steps`, the steps spread evenly
// over [sliderMin, sliderMax]; sliderMin when there is a single step.
int stepToSlider(int current, int steps, int sliderMin, int sliderMax);

// The step (min(steps - 1, steps * r)) and the time in seconds of the
// slider position, r being the position's fraction of the slider's travel;
// the time is 0 when `period` is null (a result without its times).
double sliderToTime(int position, int sliderMin, int sliderMax, int steps, const Period* period, int& step);

// The slider position and the step of a time in the display unit of the
// period. The position is not limited to the slider's range. A period
// without positive, finite length gives position 0 and step 0.
int timeToSlider(double displayedTime, int sliderMin, int sliderMax, const Period& period, int& step);

// A time typed in the display unit: the text up to its first blank (or, when
// it starts with a blank, all after it), which must be a finite number as the
// current locale writes it; a unit after the number is not read. False, with
// `value` untouched, for anything else.
bool parseDisplayedTime(const wxString& text, double& value);

// The value truncated toward zero, saturated to the int range; 0 for NaN.
int truncatedToInt(float value);

} // namespace Veltrin::simulation_time
