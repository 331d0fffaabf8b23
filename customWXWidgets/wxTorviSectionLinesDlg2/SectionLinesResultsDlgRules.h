#pragma once

// What the section-lines results dialog shows for a record, and how its time
// slider maps a position to a simulation step and a time. Plain functions, so
// that the window code only applies them.

#include <cstddef>
#include <string>

namespace ci::heat_conduction_2d
{
class SectionElementResultsInput;
}

namespace TorviKastelworksWidgets
{

struct SectionLinesDialogControls
{
    bool month = false;      // month label and choice
    bool widthType = false;  // width-type label and choice
    bool labelType = false;  // label-type label and choice
    bool timeSlider = false; // slider row with start and end times, time label
};

// Month and label type for a monthly (EN ISO 13788) record; the width type for
// either Glaser kind; the slider for a simulation record of two steps or more.
// A sample profile, a base record or none shows nothing but the chart.
SectionLinesDialogControls
sectionLinesDialogControls(ci::heat_conduction_2d::SectionElementResultsInput* record);

// The slider position as a fraction of its range: 0 at the minimum's end, 1
// at the maximum; 0 for an empty range.
double sliderFraction(int position, int minimum, int maximum);

// The step a fraction of the time range shows among `steps`: steps × f in
// single precision, rounded to the nearest step with an exact half going
// down, and never past the last step. 0 without steps.
int sliderStep(double fraction, std::size_t steps);

// The time at a fraction of [start, end].
double sliderTime(double fraction, double start, double end);

// A time as the dialog writes it ("%.2f" in the unit that `span` calls for;
// span 0 chooses by the time itself).
std::wstring sectionLinesTimeText(double time, double span);

} // namespace TorviKastelworksWidgets
