#pragma once

// The parsed form of a plot description: the parameter map that a "plot"
// parameter carries, built by the analysis (material curves, section-element
// results) or by a project's task script. Everything in it is outside input:
// parsing never fails, wrong types fall back to the defaults, and the sizes it
// carries are bounded here before any drawing code sees them.
//
// Free of the toolkit's GUI library, so that the report tags can parse and lay
// out a chart without a window.

#include "math/vec2.h"
#include "math/vec4.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

// Font heights a description may ask for; a text height outside this range
// is taken as its nearest bound.
inline constexpr int plotMinFontHeight = 1;
inline constexpr int plotMaxFontHeight = 256;

struct PlotDescriptorGUIControlCurve
{
    PlotDescriptorGUIControlCurve() = default;
    explicit PlotDescriptorGUIControlCurve(const boost::any& value);

    // True for a vector of exactly two elements; `point` is then written.
    static bool toPoint(const boost::any& value, ci::math::vec2<float>& point);
    // True for a known colour name or a vector of at least three numbers.
    static bool toColor(const boost::any& value, ci::math::vec4<float>& color);
    // A float unchanged, a double converted, anything else 0.
    static float toFloat(const boost::any& value);

    std::vector<ci::math::vec2<float>> m_points;
    ci::math::vec4<float> m_color;
};

struct PlotDescriptorGUIControlValue
{
    PlotDescriptorGUIControlValue() = default;
    explicit PlotDescriptorGUIControlValue(const boost::any& value);

    float m_value = 0.0f;
    ci::math::vec2<float> m_position;
    std::wstring m_unit;
    std::wstring m_format = L"%.2f";
    ci::math::vec4<float> m_color;
};

struct PlotDescriptorGUIControlLegend
{
    PlotDescriptorGUIControlLegend() = default;
    explicit PlotDescriptorGUIControlLegend(const boost::any& value);

    std::wstring m_value;
    ci::math::vec4<float> m_color;
};

struct PlotDescriptorGUIControlAxisLegend
{
    PlotDescriptorGUIControlAxisLegend() = default;
    explicit PlotDescriptorGUIControlAxisLegend(const boost::any& value);

    // The label: the text itself without a unit, otherwise the coordinate in
    // the current unit system, a blank and its unit. Valid until the next call.
    const std::wstring& getValue(const boost::shared_ptr<ci::UnitsManager>& unitsManager) const;

    std::wstring m_value;
    std::wstring m_unit;
    std::wstring m_format = L"%.2f";
    float m_axisValue = 0.0f;
    // 0 a vertical line at x = axis value, 1 a horizontal one; others draw nothing.
    int m_axis = 0;
    ci::math::vec4<float> m_color;
    mutable std::wstring m_label;
};

struct PlotDescriptorGUIControlInput
{
    PlotDescriptorGUIControlInput() = default;
    explicit PlotDescriptorGUIControlInput(const boost::any& value);

    // Per curve, a point's x to its index; a later point with the same x
    // wins. Built on the first call.
    const std::vector<std::map<float, int>>& getPointsMaps() const;

    int m_iFontHeight = 16;
    std::wstring m_title;
    std::wstring m_unit;
    // Unit of the abscissa, written by the x axis's values ("x_unit", optional).
    std::wstring m_xUnit;
    std::wstring m_sampleFormat = L"%.4g ";
    std::vector<PlotDescriptorGUIControlCurve> m_curves;
    std::vector<PlotDescriptorGUIControlValue> m_values;
    std::vector<PlotDescriptorGUIControlLegend> m_legends;
    std::vector<PlotDescriptorGUIControlAxisLegend> m_axisLegends;
    int m_iSeed = 0;

    mutable std::vector<std::map<float, int>> m_pointsMaps;
};

// Number formats of a chart: the description's own when the checked
// formatter accepts it for one floating value, otherwise the default.
std::wstring formatPlotNumber(const std::wstring& format, double value, const std::wstring& fallback);
// `value` in the current unit system and the unit text shown for it; without
// a units manager or a unit the value and unit as given.
float plotValueInCurrentUnit(const boost::shared_ptr<ci::UnitsManager>& unitsManager, float value,
                             const std::wstring& unit);
std::wstring plotCurrentUnit(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                             const std::wstring& unit);
// The readout label of an ordinate `y`: the sample format and the unit.
std::wstring plotSampleText(const PlotDescriptorGUIControlInput& input,
                            const boost::shared_ptr<ci::UnitsManager>& unitsManager, float y);

} // namespace TorviKastelworksWidgets
