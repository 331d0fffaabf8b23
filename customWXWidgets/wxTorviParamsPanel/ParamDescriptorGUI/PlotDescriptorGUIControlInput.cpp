/*
 * Turns the loosely typed parameter map of a plot into typed entries and formats the numbers and
 * units shown with them. The constructor for the whole input reads its scalars and hands each list
 * element to the constructor of its entry type; these share the point, colour and number
 * conversions of the curve type. Values of an unexpected type are passed over, so the members keep
 * their defaults. The format and unit functions serve the later layout and drawing, and the lookup
 * maps for the readout are built on demand, after parsing.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlInput.h"

#include "CheckedFormat.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

namespace plot_input_detail
{

using AnyVector = std::vector<boost::any>;

// The pointer form of any_cast yields null for another type or an empty value, where the reference
// form would throw.
const ci::ParameterMap* asMap(const boost::any& value)
{
    return boost::any_cast<ci::ParameterMap>(&value);
}

// Each element makes one entry, a malformed one an entry of defaults, so entry i still belongs to
// list element i. A missing list leaves `entries` as it was.
template <class Entry>
void readEntries(const char* key, const ci::ParameterMap& map, std::vector<Entry>& entries)
{
    const AnyVector* list = nullptr;
    if (!ci::get_param(key, map, list))
        return;
    entries.reserve(list->size());
    for (const boost::any& element : *list)
        entries.emplace_back(element);
}

// Reads a colour only when the key is present; a refused value keeps the default.
void readColor(const ci::ParameterMap& map, ci::math::vec4<float>& color)
{
    const auto it = map.find("color");
    if (it != map.end())
        PlotDescriptorGUIControlCurve::toColor(it->second, color);
}

// Exact, case-sensitive comparison: "red" matches, "Red" does not. `color` is written on a match
// only.
bool colorFromName(const std::wstring& name, ci::math::vec4<float>& color)
{
    struct Named
    {
        const wchar_t* name;
        ci::math::vec4<float> color;
    };
    static const Named names[] = {
        {L"red", {1, 0, 0, 1}},           {L"green", {0, 1, 0, 1}}, {L"blue", {0, 0, 1, 1}},
        {L"white", {1, 1, 1, 1}},         {L"black", {0, 0, 0, 1}}, {L"gray", {0.5f, 0.5f, 0.5f, 1}},
        {L"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& entry : names)
        if (name == entry.name)
        {
            color = entry.color;
            return true;
        }
    return false;
}

} // namespace plot_input_detail

bool PlotDescriptorGUIControlCurve::toPoint(const boost::any& value, ci::math::vec2<float>& point)
{
    const auto* list = boost::any_cast<plot_input_detail::AnyVector>(&value);
    if (list == nullptr || list->size() != 2)
        return false;
    // A coordinate that toFloat does not know becomes 0 without the point being refused: {1.5,
    // "a"} gives (1.5, 0).
    point = {toFloat((*list)[0]), toFloat((*list)[1])};
    return true;
}

bool PlotDescriptorGUIControlCurve::toColor(const boost::any& value, ci::math::vec4<float>& color)
{
    // A string is decided by its name alone; an unknown one is refused without trying the list
    // form.
    if (const auto* wide = boost::any_cast<std::wstring>(&value))
        return plot_input_detail::colorFromName(*wide, color);
    if (const auto* narrow = boost::any_cast<std::string>(&value))
        // Names are plain ASCII: widening byte by byte cannot make a UTF-8
        // sequence match one.
        return plot_input_detail::colorFromName(std::wstring(narrow->begin(), narrow->end()), color);
    const auto* list = boost::any_cast<plot_input_detail::AnyVector>(&value);
    // Checked before the first write, so that a refused value leaves no half-changed colour. With
    // three elements the alpha keeps the value it had.
    if (list == nullptr || list->size() < 3)
        return false;
    color.x = toFloat((*list)[0]);
    color.y = toFloat((*list)[1]);
    color.z = toFloat((*list)[2]);
    if (list->size() > 3)
        color.w = toFloat((*list)[3]);
    return true;
}

float PlotDescriptorGUIControlCurve::toFloat(const boost::any& value)
{
    // any_cast matches the stored type exactly and converts nothing, hence one test per type.
    if (const auto* f = boost::any_cast<float>(&value))
        return *f;
    if (const auto* d = boost::any_cast<double>(&value))
        return static_cast<float>(*d);
    return 0.0f;
}

PlotDescriptorGUIControlCurve::PlotDescriptorGUIControlCurve(const boost::any& value)
{
    const ci::ParameterMap* map = plot_input_detail::asMap(value);
    if (map == nullptr)
        return;
    const plot_input_detail::AnyVector* points = nullptr;
    if (ci::get_param("points", *map, points))
    {
        // The list's size is an upper bound: malformed points are dropped, so {0,1}, {2}, {3,4}
        // leaves two points, and later indices refer to m_points, not to the list.
        m_points.reserve(points->size());
        for (const boost::any& element : *points)
        {
            ci::math::vec2<float> point;
            if (toPoint(element, point))
                m_points.push_back(point);
        }
    }
    plot_input_detail::readColor(*map, m_color);
}

PlotDescriptorGUIControlValue::PlotDescriptorGUIControlValue(const boost::any& value)
{
    const ci::ParameterMap* map = plot_input_detail::asMap(value);
    if (map == nullptr)
        return;
    ci::get_param("value", *map, m_value);
    const auto position = map->find("position");
    if (position != map->end())
        PlotDescriptorGUIControlCurve::toPoint(position->second, m_position);
    ci::get_param("unit", *map, m_unit);
    // Stored unchecked; formatPlotNumber decides at output whether it can be used.
    ci::get_param("format", *map, m_format);
    plot_input_detail::readColor(*map, m_color);
}

PlotDescriptorGUIControlLegend::PlotDescriptorGUIControlLegend(const boost::any& value)
{
    const ci::ParameterMap* map = plot_input_detail::asMap(value);
    if (map == nullptr)
        return;
    ci::get_param("value", *map, m_value);
    plot_input_detail::readColor(*map, m_color);
}

PlotDescriptorGUIControlAxisLegend::PlotDescriptorGUIControlAxisLegend(const boost::any& value)
{
    const ci::ParameterMap* map = plot_input_detail::asMap(value);
    if (map == nullptr)
        return;
    ci::get_param("value", *map, m_value);
    ci::get_param("unit", *map, m_unit);
    ci::get_param("format", *map, m_format);
    ci::get_param("axis_value", *map, m_axisValue);
    // Other numbers than 0 and 1 are kept too; the layout and the drawing pass over them.
    ci::get_param("axis", *map, m_axis);
    plot_input_detail::readColor(*map, m_color);
}

const std::wstring&
PlotDescriptorGUIControlAxisLegend::getValue(const boost::shared_ptr<ci::UnitsManager>& unitsManager) const
{
    // With a unit, m_value is not used: axis value 2.5 and unit "mm" give "2.50 mm" without a
    // units manager. The text is kept in m_label so that a reference can be returned, so
    // simultaneous calls on one object would disturb each other.
    if (m_unit.empty())
        return m_value;
    m_label = formatPlotNumber(m_format, plotValueInCurrentUnit(unitsManager, m_axisValue, m_unit), L"%.2f") +
              L" " + plotCurrentUnit(unitsManager, m_unit);
    return m_label;
}

PlotDescriptorGUIControlInput::PlotDescriptorGUIControlInput(const boost::any& value)
{
    const ci::ParameterMap* map = plot_input_detail::asMap(value);
    if (map == nullptr)
        return;
    // A height of 0 becomes 1 and 1000 becomes 256; legend and title space are multiples of it.
    if (ci::get_param("font_height", *map, m_iFontHeight))
        m_iFontHeight = std::clamp(m_iFontHeight, plotMinFontHeight, plotMaxFontHeight);
    ci::get_param("sample_format", *map, m_sampleFormat);
    ci::get_param("title", *map, m_title);
    ci::get_param("unit", *map, m_unit);
    ci::get_param("x_unit", *map, m_xUnit);
    plot_input_detail::readEntries("curves", *map, m_curves);
    plot_input_detail::readEntries("values", *map, m_values);
    plot_input_detail::readEntries("legends", *map, m_legends);
    plot_input_detail::readEntries("axis_legends", *map, m_axisLegends);
    ci::get_param("__seed__", *map, m_iSeed);
}

const std::vector<std::map<float, int>>& PlotDescriptorGUIControlInput::getPointsMaps() const
{
    // Only the number of curves tells whether the maps are current, so points must not change
    // after the first call. Without curves both sizes are 0 and the empty list is returned.
    if (m_pointsMaps.size() == m_curves.size())
        return m_pointsMaps;
    m_pointsMaps.clear();
    m_pointsMaps.resize(m_curves.size());
    for (std::size_t c = 0; c < m_curves.size(); ++c)
    {
        const std::vector<ci::math::vec2<float>>& points = m_curves[c].m_points;
        std::map<float, int>& map = m_pointsMaps[c];
        for (std::size_t i = 0; i < points.size(); ++i)
            // A NaN key would break the map's ordering; such a point cannot
            // be read out anyway.
            if (!std::isnan(points[i].x))
                map[points[i].x] = static_cast<int>(i);
    }
    return m_pointsMaps;
}

// Formats from a description reach the formatter through here, because one that does not fit a
// single floating value would make a printf-style call misread its arguments.
std::wstring formatPlotNumber(const std::wstring& format, double value, const std::wstring& fallback)
{
    return ci::formatChecked(format, value, fallback);
}

float plotValueInCurrentUnit(const boost::shared_ptr<ci::UnitsManager>& unitsManager, float value,
                             const std::wstring& unit)
{
    if (!unitsManager || unit.empty())
        return value;
    return unitsManager->get<float>(value, unit);
}

std::wstring plotCurrentUnit(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                             const std::wstring& unit)
{
    if (!unitsManager || unit.empty())
        return unit;
    return unitsManager->getCurrentUnit(unit);
}

std::wstring plotSampleText(const PlotDescriptorGUIControlInput& input,
                            const boost::shared_ptr<ci::UnitsManager>& unitsManager, float y)
{
    // The blank before the unit belongs to the format: "%.1f" with 3.5 and "kN" gives "3.5kN", the
    // default "3.5 kN".
    return formatPlotNumber(input.m_sampleFormat, plotValueInCurrentUnit(unitsManager, y, input.m_unit),
                            L"%.4g ") +
           plotCurrentUnit(unitsManager, input.m_unit);
}

} // namespace TorviKastelworksWidgets
