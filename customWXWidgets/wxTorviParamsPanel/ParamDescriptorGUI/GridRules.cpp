/*
 * Works out from plain values what a table shows and how large it is, keeping no state between
 * calls. gridCell() chooses the text or colour by the column's type, and the same texts later
 * serve as sort keys. gridRowOrder() pairs each text with its row index and sorts the pairs
 * through gridCellLess(), so the order follows what the user sees and not the stored values.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridRules.h"

#include "CheckedFormat.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/NoValue.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <wx/translation.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace TorviKastelworksWidgets
{

namespace grid_rules_detail
{

std::wstring columnText(const ci::ParameterMap& column, const char* key)
{
    std::wstring text;
    ci::get_param(key, column, text);
    return text;
}

// The column's "default", then the row's entry when it reads as T.
template <class T>
T cellValue(const ci::ParameterMap& row, const ci::ParameterMap& column, const std::string& bind)
{
    // Each successful read replaces the one before, so the row wins over the default. For a number
    // or a text, value{} leaves 0 or an empty text when neither is there.
    T value{};
    ci::get_param("default", column, value);
    ci::get_param(bind.c_str(), row, value);
    return value;
}

// A number of a "float" or "double" column: "-" for no value, else in the
// current unit set with the column's format. A format that is not one plain
// floating conversion is never handed to printf: the cell then shows the
// value with two decimals.
template <class T>
wxString floatingText(T value, const ci::ParameterMap& column,
                      const boost::shared_ptr<ci::UnitsManager>& units)
{
    // Tested before the unit conversion, so that the test sees the number as it was stored.
    if (ci::isNoValue(value))
        return wxT("-");
    const std::wstring format = columnText(column, "format");
    // A column without "format" shows an empty cell even for a valid number; the two-decimal
    // fallback below serves only a format that is present but refused.
    if (format.empty())
        return wxString();
    const std::wstring unit = columnText(column, "unit");
    if (units && !unit.empty())
        value = units->get<T>(value, unit);
    return wxString(ci::formatChecked(format, static_cast<double>(value), std::wstring(L"%.2f")));
}

// Whole text read as a number, with the decimal separator the numbers were
// written with (the current C locale's). A "nan" text is no number: it would
// compare with nothing.
bool cellNumber(const wxString& text, double& number)
{
    return !text.empty() && text.ToDouble(&number) && !std::isnan(number);
}

} // namespace grid_rules_detail

GridCell gridCell(const ci::ParameterMap& row, const ci::ParameterMap& column,
                  const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    using namespace grid_rules_detail;
    std::string type;
    std::string bind;
    ci::get_param("type", column, type);
    ci::get_param("bind", column, bind);
    GridCell cell;
    if (type == "string")
        cell.text = wxString(cellValue<std::wstring>(row, column, bind));
    else if (type == "int")
        cell.text = wxString::Format("%i", cellValue<int>(row, column, bind));
    else if (type == "bool")
        cell.text = cellValue<bool>(row, column, bind) ? wxGetTranslation("yes") : wxGetTranslation("no");
    else if (type == "choice")
    {
        // A choice pairs the shown label (first) with the stored key (second). The row holds the
        // key and the cell shows the label, or "-" when no choice has that key.
        const std::string key = cellValue<std::string>(row, column, bind);
        ci::ChoiceList choices;
        ci::getDescriptorChoices(column, choices);
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [&key](const auto& choice) { return choice.second == key; });
        cell.text = found != choices.end() ? wxString(found->first) : wxString(wxT("-"));
    }
    else if (type == "float")
        cell.text = floatingText(cellValue<float>(row, column, bind), column, unitsManager);
    else if (type == "double")
        cell.text = floatingText(cellValue<double>(row, column, bind), column, unitsManager);
    else if (type == "color")
    {
        // 1.0 gives 255 and 0.5 gives 127. A channel above 1 wraps and does not saturate: 1.2
        // gives 306, which becomes 50. The fourth component is not used.
        const auto colour = cellValue<ci::math::vec4<float>>(row, column, bind);
        // Truncated and wrapped to eight bits as the colour controls store it.
        const auto channel = [](float c)
        { return static_cast<unsigned char>(static_cast<int>(c * 255) & 0xff); };
        cell.hasColour = true;
        cell.colour = wxColour(channel(colour.x), channel(colour.y), channel(colour.z));
    }
    // "image" and unknown columns stay empty: nothing draws a picture in a cell.
    return cell;
}

wxString gridHeaderText(const std::wstring& name, const std::wstring& unit)
{
    wxString header(name);
    // Only the first blank breaks the line: "Heat flow rate" with unit "W" becomes "Heat", "flow
    // rate" and "[W]", for which gridHeaderLines() counts 3.
    const size_t blank = header.find(' ');
    if (blank != wxString::npos)
        header[blank] = '\n';
    if (!unit.empty())
        header << '\n' << '[' << wxString(unit) << ']';
    return header;
}

int gridHeaderLines(const wxString& header)
{
    return 1 + static_cast<int>(std::count(header.begin(), header.end(), '\n'));
}

bool gridCellLess(const wxString& a, const wxString& b)
{
    double x = 0;
    double y = 0;
    const bool aNumber = grid_rules_detail::cellNumber(a, x);
    const bool bNumber = grid_rules_detail::cellNumber(b, y);
    // Exactly one side is a number here, and that side comes first. With two numbers "9" precedes
    // "10", which a comparison as texts would turn round.
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber)
        return x < y;
    return a < b;
}

bool columnSortingFunctionAscending(const std::pair<int, wxString>& a, const std::pair<int, wxString>& b)
{
    return gridCellLess(a.second, b.second);
}

bool columnSortingFunctionDescending(const std::pair<int, wxString>& a, const std::pair<int, wxString>& b)
{
    // The arguments are swapped, not the result negated: a negation would call equal cells less
    // than each other, which std::stable_sort does not allow. Texts that are no numbers thus come
    // first when descending.
    return gridCellLess(b.second, a.second);
}

std::vector<int> gridRowOrder(const std::vector<wxString>& columnTexts, bool ascending)
{
    std::vector<std::pair<int, wxString>> keyed;
    keyed.reserve(columnTexts.size());
    for (size_t i = 0; i < columnTexts.size(); ++i)
        keyed.emplace_back(static_cast<int>(i), columnTexts[i]);
    // For "3", "-", "1" the result is {2, 0, 1} ascending and {1, 0, 2} descending. Ties stay in
    // table order both ways, so with ties one direction is not the exact reverse of the other.
    std::stable_sort(keyed.begin(), keyed.end(),
                     ascending ? &columnSortingFunctionAscending : &columnSortingFunctionDescending);
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed)
        order.push_back(entry.first);
    return order;
}

wxSize gridMinSize(int columnsWidth, int rowsHeight, int labelHeight, int rowLabelWidth,
                   const wxSize& current)
{
    if (columnsWidth <= 0 || rowsHeight <= 0)
        return current;
    const int height = rowsHeight + labelHeight;
    int width = columnsWidth + rowLabelWidth;
    // The rows' own height decides, before `current` is considered. Columns of 300, rows of 600
    // and a label of 30 make 630, which is over 500, so the result is 328 by 500 if `current` is
    // smaller.
    if (height > gridMaxMinHeight)
        width += gridScrollBarAllowance;
    return wxSize(std::max(width, current.x), std::min(std::max(height, current.y), gridMaxMinHeight));
}

std::vector<int> flexColumnWidths(const std::vector<int>& shares, int available, int minimalWidth)
{
    // The long long start value makes the whole sum run in that type, so large shares do not
    // overflow an int.
    const long long sum = std::accumulate(shares.begin(), shares.end(), 0LL);
    std::vector<int> widths;
    widths.reserve(shares.size());
    int remaining = available;
    for (size_t j = 0; j < shares.size(); ++j)
    {
        int width = remaining;
        if (j + 1 < shares.size())
        {
            // Shares {100, 300} of 200 pixels give 50 and 150; the last column also takes the
            // pixels lost to truncation. If the sum is not positive, the factor 1 gives the first
            // of several columns the full width.
            const float factor =
                sum > 0 ? static_cast<float>(std::max(shares[j], 1)) / static_cast<float>(sum) : 1.0f;
            width = static_cast<int>(factor * static_cast<float>(available));
        }
        // The minimum takes precedence over the available width, so the total can exceed it: three
        // equal shares of 30 pixels with a minimum of 20 become 20 each, 60 together.
        width = std::max(width, minimalWidth);
        widths.push_back(width);
        remaining -= width;
    }
    return widths;
}

} // namespace TorviKastelworksWidgets
