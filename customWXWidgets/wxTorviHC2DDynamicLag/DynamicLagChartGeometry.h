#pragma once

// The geometry of the periodic (dynamic-lag) chart: which curves a page
// shows, where samples, the zero line and the hour marks go, and whether a
// sub-result can be drawn at all. Plain functions over the results record.

#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <wx/gdicmn.h>

#include <array>
#include <string>
#include <vector>

namespace ci
{
namespace math
{
template <class T> struct vec4;
}
namespace heat_conduction_2d
{
class DynamicLagResults;
class DynamicLagSubResults;
} // namespace heat_conduction_2d
} // namespace ci

namespace TorviKastelworksWidgets
{

enum class DynamicLagCurve
{
    ExternalTemperature,
    InternalTemperature,
    InternalFlow,
    ExternalFlow,
};

// The two curves of page 0 (Z11) to 3 (Z22), in drawing order; the page must
// be one of those four.
std::array<DynamicLagCurve, 2> dynamicLagPageCurves(int index);

// What one curve draws from a sub-result.
struct DynamicLagCurveData
{
    const std::vector<double>* samples = nullptr;
    double peak = 0.0;
    double peakTime = 0.0; // s
    const wchar_t* unitKey = L"";
    const char* legend = "";  // English, translated when drawn
    bool temperature = false; // on the temperature scale, else the flow scale
};
DynamicLagCurveData dynamicLagCurveData(const ci::heat_conduction_2d::DynamicLagSubResults& sub,
                                        DynamicLagCurve curve);

// Internal and external temperature curves in the results' colours, the
// heat flow rates in magenta and cyan.
ChartColour dynamicLagCurveColour(const ci::heat_conduction_2d::DynamicLagResults& results,
                                  DynamicLagCurve curve);
// Float components 0-1 to 0-255 by truncation; out of range clamped.
ChartColour dynamicLagColour(const ci::math::vec4<float>& colour);

// The time shift of the characteristics table that belongs to a page, in
// seconds: on the Z12 and Z21 pages that of the periodic thermal
// transmittance, arg(Y12) (each page has one side driven and the other side's
// heat flow rate; Y21 = Y12); false on the other pages.
bool dynamicLagPageTimeShift(const ci::heat_conduction_2d::DynamicLagResults& results, int index,
                             double& seconds);

// The title of page 0 (Z11) to 3 (Z22): the element of the matrix and the
// quantities its curves show, "Z22 – Internal and external heat flow rates".
std::wstring dynamicLagPageTitle(int index);

// The label of a marked peak's time, "peak at 6.50 h": the sample of the
// curve's highest (lowest, for the external heat flow rate) value in the
// period, which is not a time shift of the table.
std::wstring dynamicLagPeakTimeText(double seconds);
// The legend row of a page's time shift, named as the table names it:
// "Periodic thermal transmittance time shift, arg(Y12): -5.48 h".
std::wstring dynamicLagTimeShiftText(double seconds);

// Where the chart of one page goes inside `rect` at font size `fontSize`.
struct DynamicLagChartLayout
{
    int legendRows = 2;            // the two curves, and the time shift where the page has one
    wxRect plot;                   // `rect` less 2·legendRows + 2 font sizes of legend below
    double temperatureScale = 0.0; // T: ±T spans the plot
    double flowScale = 0.0;        // Q
    int zeroRow = 0;
    std::vector<int> columns;     // one per sample
    std::vector<int> hourColumns; // hour k at index k
};

// False when the page cannot be drawn: no such sub-result, sample lists of
// different lengths or of fewer than two samples, a period not above 0, a
// flat temperature or flow range, or a sample, a drawn peak or the page's
// time shift that is not a finite number.
bool computeDynamicLagLayout(const ci::heat_conduction_2d::DynamicLagResults& results, int index,
                             const wxRect& rect, int fontSize, DynamicLagChartLayout& layout);

// rect.y + rect.height − (value + offset) · scale · rect.height.
double dynamicLagScreenY(double value, const wxRect& rect, double offset, double scale);
// A coordinate as a pixel, bounded so that values far off the chart still
// convert safely.
int dynamicLagPixel(double coordinate);

} // namespace TorviKastelworksWidgets
