/*
 * Turns one page of a periodic result into texts, colours and pixel positions for the painter. The
 * page index selects both the sub-result and, through dynamicLagPageCurves, the two curves;
 * dynamicLagCurveData then resolves a curve to its samples, peak and unit. computeDynamicLagLayout
 * is the gate: it checks the record first and only then fills the scales, the zero row and the
 * columns. Values become rows through dynamicLagScreenY followed by dynamicLagPixel. Nothing is
 * kept between calls except in the layout the caller passes in.
 */
#include "wxTorviHC2DDynamicLag/DynamicLagChartGeometry.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::DynamicLagResults;
using ci::heat_conduction_2d::DynamicLagSubResults;

namespace dynamic_lag_geometry_detail
{

// Hour marks beyond this many belong to no period a user simulates; the bound
// keeps a damaged period from stalling the paint.
constexpr int kMaximumHourMarks = 100000;

// An empty list passes, so the number of samples has to be checked separately.
bool allFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// One range over both lists, because the two curves of a kind share a scale. It starts inverted so
// that the first value replaces both ends; empty lists would leave the minimum above the maximum.
void extremes(const std::vector<double>& a, const std::vector<double>& b, double& minimum, double& maximum)
{
    minimum = DBL_MAX;
    maximum = -DBL_MAX;
    for (const std::vector<double>* list : {&a, &b})
        for (double v : *list)
        {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
}

} // namespace dynamic_lag_geometry_detail

// Nothing is rejected here: any index other than 0 to 2 gets the pair of page 3.
// computeDynamicLagLayout tests the index against the sub-results before it asks.
std::array<DynamicLagCurve, 2> dynamicLagPageCurves(int index)
{
    switch (index)
    {
    case 0:
        return {DynamicLagCurve::ExternalTemperature, DynamicLagCurve::InternalTemperature};
    case 1:
        return {DynamicLagCurve::ExternalTemperature, DynamicLagCurve::InternalFlow};
    case 2:
        return {DynamicLagCurve::InternalTemperature, DynamicLagCurve::ExternalFlow};
    default:
        return {DynamicLagCurve::InternalFlow, DynamicLagCurve::ExternalFlow};
    }
}

// The result points into `sub` and copies no samples, so `sub` must outlive it.
DynamicLagCurveData dynamicLagCurveData(const DynamicLagSubResults& sub, DynamicLagCurve curve)
{
    switch (curve)
    {
    case DynamicLagCurve::ExternalTemperature:
        return {&sub.ex_t_samples,
                sub.ex_t_max,
                sub.ex_t_max_time,
                L"°C",
                "External environment temperature",
                true};
    case DynamicLagCurve::InternalTemperature:
        return {
            &sub.in_t_samples, sub.in_t_max, sub.in_t_max_time, L"°C", "Internal surface temperature", true};
    case DynamicLagCurve::InternalFlow:
        return {&sub.in_qr_samples,        sub.in_qr_max, sub.in_qr_max_time, L"W/m",
                "Internal heat flow rate", false};
    case DynamicLagCurve::ExternalFlow:
    default:
        return {&sub.ex_qr_samples,        sub.ex_qr_min, sub.ex_qr_min_time, L"W/m",
                "External heat flow rate", false};
    }
}

// `seconds` is left untouched when the answer is false.
bool dynamicLagPageTimeShift(const DynamicLagResults& results, int index, double& seconds)
{
    if (index != 1 && index != 2)
        return false;
    seconds = results.dynamic_u_time_shift;
    return true;
}

std::wstring dynamicLagPageTitle(int index)
{
    switch (index)
    {
    case 0:
        return L"Z11 \u2013 " +
               ci::Translation::getTranslation("External environment and internal surface temperatures");
    case 1:
        return L"Z12 \u2013 " + ci::Translation::getTranslation(
                                    "External environment temperature and internal heat flow rate");
    case 2:
        return L"Z21 \u2013 " +
               ci::Translation::getTranslation("Internal surface temperature and external heat flow rate");
    default:
        return L"Z22 \u2013 " + ci::Translation::getTranslation("Internal and external heat flow rates");
    }
}

std::wstring dynamicLagPeakTimeText(double seconds)
{
    return ci::Translation::getTranslation("peak at") + L" " + formatValue(L"%.2f h", seconds / 3600.0);
}

std::wstring dynamicLagTimeShiftText(double seconds)
{
    // The table's own row name, so that the two read as the same value.
    return ci::Translation::getTranslation("Periodic thermal transmittance time shift, arg(Y12)") + L": " +
           formatValue(L"%.2f h", seconds / 3600.0);
}

ChartColour dynamicLagColour(const ci::math::vec4<float>& colour)
{
    const auto component = [](float c) -> unsigned char
    {
        // The negated comparison also catches NaN, whose conversion to an integer would be
        // undefined. Of the values that get past both tests, 0.5 gives 127.5 and so 127.
        if (!(c > 0.0f))
            return 0;
        if (c >= 1.0f)
            return 255;
        return static_cast<unsigned char>(static_cast<int>(c * 255.0f));
    };
    return {component(colour.x), component(colour.y), component(colour.z)};
}

ChartColour dynamicLagCurveColour(const DynamicLagResults& results, DynamicLagCurve curve)
{
    switch (curve)
    {
    case DynamicLagCurve::ExternalTemperature:
        return dynamicLagColour(results.external_color);
    case DynamicLagCurve::InternalTemperature:
        return dynamicLagColour(results.internal_color);
    case DynamicLagCurve::InternalFlow:
        return {255, 0, 255};
    case DynamicLagCurve::ExternalFlow:
    default:
        return {0, 255, 255};
    }
}

// `layout` is written only after the last check, so a false return leaves it as it was. The
// painter calls this twice for one paint with the same layout object, first with the whole chart
// area and then with the part left between the scales.
bool computeDynamicLagLayout(const DynamicLagResults& results, int index, const wxRect& rect, int fontSize,
                             DynamicLagChartLayout& layout)
{
    using namespace dynamic_lag_geometry_detail;
    if (index < 0 || static_cast<std::size_t>(index) >= results.sub_results.size())
        return false;
    const DynamicLagSubResults& sub = results.sub_results[static_cast<std::size_t>(index)];
    const std::size_t n = sub.in_t_samples.size();
    if (sub.ex_t_samples.size() != n || sub.in_qr_samples.size() != n || sub.ex_qr_samples.size() != n)
        return false;
    // The columns divide by n − 1, the hour marks and peaks by the period.
    if (n < 2 || !std::isfinite(results.period_length) || !(results.period_length > 0.0))
        return false;
    for (const std::vector<double>* list :
         {&sub.in_t_samples, &sub.ex_t_samples, &sub.in_qr_samples, &sub.ex_qr_samples})
        if (!allFinite(*list))
            return false;
    for (DynamicLagCurve curve : dynamicLagPageCurves(index))
    {
        const DynamicLagCurveData data = dynamicLagCurveData(sub, curve);
        if (!std::isfinite(data.peak) || !std::isfinite(data.peakTime))
            return false;
    }
    double timeShift = 0.0;
    const bool withTimeShift = dynamicLagPageTimeShift(results, index, timeShift);
    if (withTimeShift && !std::isfinite(timeShift))
        return false;

    double tMin = 0.0, tMax = 0.0, qMin = 0.0, qMax = 0.0;
    extremes(sub.in_t_samples, sub.ex_t_samples, tMin, tMax);
    extremes(sub.in_qr_samples, sub.ex_qr_samples, qMin, qMax);
    // A range above this bound also means that at least one end is not zero, so both scales below
    // come out positive and 0.5 / scale never divides by zero.
    if (qMax - qMin < DBL_EPSILON || tMax - tMin < DBL_EPSILON)
        return false;

    layout.legendRows = withTimeShift ? 3 : 2;
    // With a font size of 10, two legend rows take 60 pixels off the height and three take 80.
    layout.plot = wxRect(rect.x, rect.y, rect.width, rect.height - (2 * layout.legendRows + 2) * fontSize);
    // The larger distance from zero serves both directions: temperatures from -5 to 20 give 20,
    // and the plot spans -20 to 20.
    layout.temperatureScale = std::max(-tMin, tMax);
    layout.flowScale = std::max(-qMin, qMax);
    // With a symmetric scale zero falls on the middle of the plot. The flow scale would give the
    // same row, so one zero line serves both kinds of curve.
    layout.zeroRow = dynamicLagPixel(
        dynamicLagScreenY(0.0, layout.plot, layout.temperatureScale, 0.5 / layout.temperatureScale));

    const double w = layout.plot.width;
    layout.columns.resize(n);
    // The first sample lies on the left edge and the last one a full width further: 25 samples
    // over 480 pixels stand 20 pixels apart.
    for (std::size_t i = 0; i < n; ++i)
        layout.columns[i] = dynamicLagPixel(double(i) * w / double(n - 1) + layout.plot.x);

    // The layout may come from an earlier call; without clearing, its hour marks would stay in
    // front of the new ones.
    layout.hourColumns.clear();
    // The end of the period gets no mark of its own: 86400 s gives the hours 0 to 23.
    for (int k = 0; k < kMaximumHourMarks && k * 3600.0 < results.period_length; ++k)
        layout.hourColumns.push_back(layout.plot.x + dynamicLagPixel(k * 3600.0 / results.period_length * w));
    return true;
}

// Rows grow downwards, hence the subtraction. With offset T and scale 0.5 / T, -T lands on the
// bottom edge and T on the top one. For T = 20 and a rectangle at y 10 with height 200, the value
// 10 gives 10 + 200 - 30 * 0.025 * 200 = 60.
double dynamicLagScreenY(double value, const wxRect& rect, double offset, double scale)
{
    return rect.y + rect.height - (value + offset) * scale * rect.height;
}

int dynamicLagPixel(double coordinate)
{
    // Far enough inside the range of a 32-bit int that the plot offsets callers add to the result
    // do not overflow it.
    constexpr double bound = 1.0e8;
    // Written as a negation so that NaN ends up here as well instead of reaching the cast.
    if (!(coordinate > -bound))
        return static_cast<int>(-bound);
    if (coordinate > bound)
        return static_cast<int>(bound);
    return static_cast<int>(coordinate);
}

} // namespace TorviKastelworksWidgets
