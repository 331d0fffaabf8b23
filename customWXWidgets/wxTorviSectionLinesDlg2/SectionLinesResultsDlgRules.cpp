/*
 * Derives from a record which dialog controls apply, and turns a slider position into a fraction
 * from which step and time are computed separately.
 */
#include "wxTorviSectionLinesDlg2/SectionLinesResultsDlgRules.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

using namespace ci::heat_conduction_2d;

SectionLinesDialogControls sectionLinesDialogControls(SectionElementResultsInput* record)
{
    SectionLinesDialogControls controls;
    if (!record)
        return controls;
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    SectionElementResultsInputGlaserSimulation* simulation = nullptr;
    const bool isMonthly = record->query_interface(iid_seri_glaser_13788, &monthly);
    // Asked only when the record is not monthly, so the two kinds exclude each other, and
    // `simulation` is read below only after a successful query.
    const bool isSimulation = !isMonthly && record->query_interface(iid_seri_glaser_simulation, &simulation);
    controls.month = isMonthly;
    controls.labelType = isMonthly;
    controls.widthType = isMonthly || isSimulation;
    controls.timeSlider = isSimulation && simulation->temperatures.size() >= 2;
    return controls;
}

double sliderFraction(int position, int minimum, int maximum)
{
    const int range = maximum - minimum;
    if (range == 0)
        return 0.0;
    return static_cast<double>(position) / static_cast<double>(range);
}

int sliderStep(double fraction, std::size_t steps)
{
    if (steps == 0)
        return 0;
    const float v = static_cast<float>(static_cast<double>(steps) * fraction);
    // Negated so that a NaN goes to step 0 along with zero and negative values.
    if (!(v > 0.0f))
        return 0;
    const float whole = std::floor(v);
    // Capped before the cast, which is undefined for a float too large for the type. With 5 steps,
    // 0.5 gives 2.5 and step 2, 0.55 gives 2.75 and step 3, and 1.0 gives 5, cut to 4 below.
    std::size_t step = static_cast<std::size_t>(std::min(whole, static_cast<float>(steps)));
    if (v - whole > 0.5f)
        ++step;
    return static_cast<int>(std::min(step, steps - 1));
}

double sliderTime(double fraction, double start, double end)
{
    return start + fraction * (end - start);
}

std::wstring sectionLinesTimeText(double time, double span)
{
    std::wstring text;
    ci::UnitsManager::formatTime(time, text, span, L"%.2f");
    return text;
}

} // namespace TorviKastelworksWidgets
