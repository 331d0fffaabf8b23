#include "SimulationTimeScale.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin::simulation_time
{

namespace
{

struct TimeUnit
{
    double aboveSeconds;
    double factor;
    const char* text;
};

// From the largest unit down; a range takes the first unit it exceeds.
constexpr TimeUnit timeUnits[] = {
    {172800.0, 1.0 / 86400.0, "d"},
    {7200.0, 1.0 / 3600.0, "h"},
    {120.0, 1.0 / 60.0, "min"},
};
constexpr TimeUnit seconds{0.0, 1.0, "s"};

const TimeUnit& unitOf(double range)
{
    for (const TimeUnit& unit : timeUnits)
        if (range > unit.aboveSeconds)
            return unit;
    return seconds;
}

// Narrowing a finite double beyond the float range is undefined; such a
// fraction is far off the slider anyway.
float narrowed(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::isfinite(value) ? std::clamp(value, -largest, largest) : value);
}

} // namespace

bool Period::hasLength() const
{
    return std::isfinite(start) && std::isfinite(end) && range() > 0.0 && std::isfinite(range());
}

double timeFactor(double range, wxString* unit)
{
    const TimeUnit& chosen = unitOf(range);
    if (unit != nullptr)
        *unit = chosen.text;
    return chosen.factor;
}

wxString formattedTime(double time, double range)
{
    wxString unit;
    const double factor = timeFactor(range, &unit);
    return wxString::Format("%.4g ", factor * time) + unit;
}

bool parseDisplayedTime(const wxString& text, double& value)
{
    const int blank = text.Find(' ');
    const wxString number =
        blank == wxNOT_FOUND ? text : (blank == 0 ? text.Mid(1) : text.Left(static_cast<size_t>(blank)));
    const std::optional<double> parsed = TorviKastelworksWidgets::parseWholeFieldNumber(number);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

int truncatedToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exactly representable; every float below it converts.
    constexpr float limit = 2147483648.0f;
    if (value >= limit)
        return std::numeric_limits<int>::max();
    if (value <= -limit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int stepToSlider(int current, int steps, int sliderMin, int sliderMax)
{
    if (steps <= 1)
        return sliderMin;
    const float fraction = static_cast<float>(current) / static_cast<float>(steps - 1);
    return truncatedToInt(static_cast<float>(sliderMax - sliderMin) * fraction);
}

double sliderToTime(int position, int sliderMin, int sliderMax, int steps, const Period* period, int& step)
{
    const float r = static_cast<float>(position) / static_cast<float>(sliderMax - sliderMin);
    step = std::min(steps - 1, truncatedToInt(static_cast<float>(steps) * r));
    if (period == nullptr)
        return 0.0;
    return period->start + static_cast<double>(r) * period->range();
}

int timeToSlider(double displayedTime, int sliderMin, int sliderMax, const Period& period, int& step)
{
    if (!period.hasLength())
    {
        step = 0;
        return 0;
    }
    const double range = period.range();
    const float r = narrowed((displayedTime / timeFactor(range) - period.start) / range);
    step = std::min(period.steps - 1, truncatedToInt(static_cast<float>(period.steps) * r));
    return truncatedToInt(static_cast<float>(sliderMax - sliderMin) * r);
}

} // namespace Veltrin::simulation_time
