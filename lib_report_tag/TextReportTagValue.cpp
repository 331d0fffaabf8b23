// The value-to-text rule of the text tag: what every number, flag, vector,
// text and choice of a report prints as.

#include "TextReportTag.h"

#include "StringUtils.h"
#include "Translation.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "parameter/Descriptors.h"
#include "parameter/NoValue.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include <boost/type_traits/integral_constant.hpp>

#include <wx/string.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <limits>
#include <type_traits>

namespace Veltrin
{

namespace
{

using TextsProcessor = TorviKastelworksWidgets::ValuesProcessor;

// The pointer form of any_cast matches the exact type only and gives null instead of throwing, so
// one value can be tried against several types.
template <class T> bool heldNoValue(const boost::any& value)
{
    const T* held = boost::any_cast<T>(&value);
    return held != nullptr && ci::isNoValue(*held);
}

// Tests the value in the type it is stored in, because a marker converted to another type may no
// longer be recognised as one.
bool holdsNoValue(const boost::any& value)
{
    return heldNoValue<float>(value) || heldNoValue<double>(value) || heldNoValue<long double>(value) ||
           heldNoValue<int>(value);
}

// An "f" figure count: a decimal integer with an optional sign and nothing
// else, in the 32-bit range.
bool parseFigures(const std::wstring& text, int& out)
{
    if (text.empty())
        return false;
    std::size_t i = 0;
    if (text[0] == L'+' || text[0] == L'-')
        i = 1;
    if (i == text.size())
        return false;
    // Checked by hand because wcstoll skips leading spaces and silently stops at the first
    // character it cannot use: "2 mm" would pass as 2.
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < L'0' || text[j] > L'9')
            return false;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

// Decimals of EN ISO 10077-2 (values at and above 1: one decimal, from 0.1:
// two, below: three), chosen from the value as stored, before any unit
// conversion. For ints the 0.1 threshold becomes 0.
template <class T> int isoDecimals(T value)
{
    // For example 1.3 gets one decimal, 0.13 two and 0.035 three.
    if (value >= static_cast<T>(1))
        return 1;
    if (value >= static_cast<T>(0.1))
        return 2;
    return 3;
}

// Turns one number into text in four steps: the options are laid over a copy of the descriptor,
// ValuesProcessor prints the number from that copy, a truncated figure is cut in the text, and the
// unit is appended last so that the cut cannot touch it.
template <class T>
wxString numberText(T value, const ci::ParameterMap& descriptor, const ReportTagOptions& options,
                    bool withUnit, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    // Tested here as well because vector components arrive without having passed holdsNoValue.
    if (ci::isNoValue(value))
        return wxS("-");

    // A copy, since the options change unit and format for this one print only.
    ci::ParameterMap shown = descriptor;
    // -1 means that no figure count was chosen and the descriptor's own format stands.
    int decimals = -1;
    bool truncate = false;
    if (!options.empty())
    {
        const int iso = isoDecimals(value);
        for (const auto& [name, text] : options)
        {
            if (name == L"f")
            {
                int figures = 0;
                if (text == L"10077_rounded")
                {
                    decimals = iso;
                }
                else if (text == L"10077_truncated")
                {
                    decimals = iso;
                    truncate = true;
                }
                else if (parseFigures(text, figures))
                {
                    // "-3" becomes 0 and "40" becomes 16. A text that is not an integer leaves the
                    // count as it was.
                    decimals = std::clamp(figures, 0, 16);
                }
            }
            else if (name == L"unit" && !text.empty())
            {
                shown["unit"] = text;
            }
        }
    }
    // Truncation prints ten decimals and cuts them afterwards, since printing with the final count
    // would round. An unconverted 1.28 with one decimal prints as "1.2800000000" and is cut to
    // "1.2"; the rounded form gives "1.3".
    if (decimals >= 0)
        shown["format"] = truncate ? std::wstring(L"%.10f") : L"%." + std::to_wstring(decimals) + L"f";

    wxString text;
    int position = 0;
    if constexpr (std::is_integral_v<T>)
    {
        if (decimals >= 0)
        {
            // Figures print an int as a decimal number; ints are never
            // unit-converted, so the floating form gets no unit.
            int bounded = value;
            // The limits are applied here, on the int itself, with the maximum last, so it wins if
            // the two contradict each other.
            int limit = 0;
            if (ci::get_param("min", shown, limit))
                bounded = std::max(bounded, limit);
            if (ci::get_param("max", shown, limit))
                bounded = std::min(bounded, limit);
            // The limits are already applied and the number must stay unconverted, so these
            // entries are removed from a second copy. `shown` keeps its unit for the end of the
            // function.
            ci::ParameterMap unitless = shown;
            unitless.erase("unit");
            unitless.erase("min");
            unitless.erase("max");
            TextsProcessor::processValue(unitless, static_cast<double>(bounded), text, position,
                                         boost::shared_ptr<ci::UnitsManager>());
        }
        else
        {
            TextsProcessor::processValue(shown, value, text, position, unitsManager);
        }
    }
    else
    {
        TextsProcessor::processValue(shown, value, text, position, unitsManager);
    }

    if (truncate)
    {
        // With the point at index 1 and one decimal, 1 + 1 + 1 = 3 characters remain. A text
        // without a point is left whole.
        const std::size_t point = text.rfind(wxS('.'));
        if (point != wxString::npos)
        {
            const std::size_t keep = std::min(point + static_cast<std::size_t>(decimals), text.length()) + 1;
            text.Truncate(decimals == 0 ? point : keep);
        }
    }

    std::wstring unit;
    // Read from `shown`, so a unit given as an option replaces the descriptor's.
    if (withUnit && ci::get_param("unit", shown, unit))
    {
        text += wxS(' ');
        // Ints are never converted: their unit is the stored one, whatever
        // the unit set, so that the number and its unit agree.
        text += unitsManager && !std::is_integral_v<T> ? unitsManager->getCurrentUnit(unit) : unit;
        // A line break in the unit would split what has to stay one line.
        text.Replace(wxS("\n"), wxString());
    }
    return text;
}

// A number of the descriptor's type T, read from a value of any arithmetic
// type; false when the value holds no number.
template <class T> bool readNumber(const boost::any& value, T& out)
{
    // The exact type is taken directly; only other types go through the converting get_param.
    if (const T* held = boost::any_cast<T>(&value))
    {
        out = *held;
        return true;
    }
    return ci::get_param(value, out, boost::true_type());
}

} // namespace

// The descriptor's "type" picks the branch, and the held value then has to fit it. `text` is
// assigned only on paths that return true, so a caller's text survives a failure.
bool TextReportTag::getText(const boost::any& value, const ci::ParameterMap& descriptor,
                            const ReportTagOptions& options, wxString& text, bool withUnit) const
{
    if (value.empty())
        return false;
    const std::string type = ci::descriptorText(descriptor, "type");

    if (type == "bool" || type == "int" || type == "float" || type == "double")
    {
        // Comes before any conversion and covers "bool" too, whose branch never reaches numberText
        // and its own test.
        if (holdsNoValue(value))
        {
            text = wxS("-");
            return true;
        }
        if (type == "bool")
        {
            bool flag = false;
            if (!readNumber(value, flag))
                return false;
            text = ci::Translation::getTranslation(flag ? "yes" : "no");
            return true;
        }
        if (type == "int")
        {
            int number = 0;
            if (!readNumber(value, number))
                return false;
            text = numberText(number, descriptor, options, withUnit, m_unitsManager);
            return true;
        }
        if (type == "float")
        {
            float number = 0.0f;
            if (!readNumber(value, number))
                return false;
            text = numberText(number, descriptor, options, withUnit, m_unitsManager);
            return true;
        }
        double number = 0.0;
        if (!readNumber(value, number))
            return false;
        text = numberText(number, descriptor, options, withUnit, m_unitsManager);
        return true;
    }

    if (type == "vec2" || type == "vec3")
    {
        // Both the declared type and the held type must agree: a vec3 under a "vec2" descriptor is
        // refused, not shortened.
        std::vector<float> components;
        if (const auto* v2 = boost::any_cast<ci::math::vec2<float>>(&value); v2 && type == "vec2")
            components = {v2->x, v2->y};
        else if (const auto* v3 = boost::any_cast<ci::math::vec3<float>>(&value); v3 && type == "vec3")
            components = {v3->x, v3->y, v3->z};
        else
            return false;
        wxString joined;
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            if (i != 0)
                joined += wxS("; ");
            // Each component carries its own unit and its own ISO decimals: unconverted, 1.5 and
            // 0.25 in mm print as "1.5 mm; 0.25 mm" with "10077_rounded".
            joined += numberText(components[i], descriptor, options, withUnit, m_unitsManager);
        }
        text = joined;
        return true;
    }

    if (type == "string" || type == "file")
    {
        // Wide text is used as it is, narrow text is decoded as UTF-8. Options and unit play no
        // part here.
        if (const auto* wide = boost::any_cast<std::wstring>(&value))
        {
            text = *wide;
            return true;
        }
        if (const auto* narrow = boost::any_cast<std::string>(&value))
        {
            std::wstring decoded;
            ci::UTF8ToWString(*narrow, decoded);
            text = decoded;
            return true;
        }
        return false;
    }

    if (type == "choice")
    {
        // Only a narrow string counts as a key; a value of another type fails.
        const auto* key = boost::any_cast<std::string>(&value);
        if (key == nullptr)
            return false;
        ci::ChoiceList choices;
        ci::getDescriptorChoices(descriptor, choices);
        // Stays when the key matches no choice, which still counts as success. Of several choices
        // with the same key, the first gives the text.
        text = wxS("-");
        for (const auto& [display, choiceKey] : choices)
            if (choiceKey == *key)
            {
                text = display;
                break;
            }
        return true;
    }

    return false;
}

} // namespace Veltrin
