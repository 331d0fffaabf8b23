/*
 * Carries numbers between the text of a numeric field, its slider and the stored value. Typed text
 * is parsed, converted to the internal unit and narrowed to the type the descriptor names. The
 * overload for that type then passes it to processNumber, which clamps it, places it on the slider
 * and formats it. readTyped repeats the parsing and limiting without formatting, to tell how the
 * text was altered, so a change to one path needs the same change in the other. storedDouble and
 * storedFloat apply no limits and count on text that has already been normalised. Nothing is kept
 * between calls.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"

#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviFieldNotice/FieldNumberText.h"

#include "CheckedFormat.h"
#include "parameter/NoValue.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/type_traits/integral_constant.hpp>

#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <type_traits>

namespace TorviKastelworksWidgets
{

namespace
{

constexpr float sliderScale = 255.0f;

// Truncation toward zero without undefined conversions: values beyond the int
// range saturate, NaN gives 0.
int saturatedInt(double value)
{
    // NaN has to be caught first: both range comparisons below are false for it, so it would reach
    // the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Matters where long is wider than int; where both have 32 bits the clamp changes nothing.
int saturatedInt(long value)
{
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The limits of a descriptor in the field's own type. The flags decide whether a bound clamps, but
// toSlider is given min and max whatever the flags say. With neither bound both stay 0 and the
// slider rests at 0; with only a maximum of 10 the slider spans 0 to 10.
template <class T> struct Limits
{
    bool hasMin = false;
    bool hasMax = false;
    T min = T(0);
    T max = T(0);
};

template <class T> Limits<T> readLimits(const ci::ParameterMap& descriptor)
{
    Limits<T> limits;
    limits.hasMin = ci::get_param("min", descriptor, limits.min);
    limits.hasMax = ci::get_param("max", descriptor, limits.max);
    return limits;
}

// The maximum is applied last and so wins when the limits cross: with min 10 and max 5, a value of
// 7 is raised to 10 and then lowered to 5. The argument order of std::min also matters for NaN,
// which compares false and gives the maximum.
template <class T> T clampToLimits(T value, const Limits<T>& limits)
{
    if (limits.hasMin && limits.min > value)
        value = limits.min;
    if (limits.hasMax)
        value = std::min(limits.max, value);
    return value;
}

template <class T>
void processNumber(const ci::ParameterMap& descriptor, T value, wxString& shownText, int& position,
                   const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    // Tested before the limits, since clamping would turn the mark of no value into an ordinary
    // number at a limit.
    if (ci::isNoValue(value))
    {
        shownText = "-";
        position = 0;
        return;
    }
    const Limits<T> limits = readLimits<T>(descriptor);
    value = clampToLimits(value, limits);
    // Computed while the value is still in the internal unit, the unit of min and max; the
    // conversion for display comes later and affects the text alone.
    position = ValuesProcessor::toSlider(value, limits.min, limits.max);

    std::wstring format;
    ci::get_param("format", descriptor, format);
    if constexpr (std::is_integral_v<T>)
    {
        shownText = ci::formatChecked(format, value, L"%i");
    }
    else
    {
        std::wstring unit;
        if (unitsManager && ci::get_param("unit", descriptor, unit))
            value = unitsManager->get(value, unit);
        shownText = ci::formatChecked(format, static_cast<double>(value), L"%.2f");
    }
}

// A double narrowed to float when float can hold it: values that round to the
// largest float are taken as it, larger ones are refused.
bool narrowToFloat(double value, float& out)
{
    // For example, 3.4028235e38 lies just above the largest float but below the rounding
    // threshold, so it becomes the largest float, while 3.5e38 is refused and the caller falls
    // back to its default.
    constexpr double largest = std::numeric_limits<float>::max();
    // Half a unit in the last place above the largest float: from there on the
    // value rounds to infinity.
    constexpr double roundsToInfinity = largest + 0x1p103;
    if (!std::isfinite(value) || std::abs(value) >= roundsToInfinity)
        return false;
    if (std::abs(value) > largest)
        out = value < 0.0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    else
        out = static_cast<float>(value);
    return true;
}

// Typed text of a floating descriptor: the internal value, or false for the
// default.
bool typedFloating(const wxString& text, const std::wstring& unit,
                   const boost::shared_ptr<ci::UnitsManager>& unitsManager, double& value)
{
    // The units manager is used without a null check, so a caller may pass a non-empty unit only
    // together with a manager. The result is written at the very end, so a refused text leaves the
    // caller's value alone.
    double parsed = 0.0;
    if (!ValuesProcessor::parseFloating(text, parsed))
        return false;
    if (!unit.empty())
        parsed = unitsManager->getInverse(parsed, unit);
    // The parsed number is finite, but the unit conversion may still overflow it.
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

void ValuesProcessor::processValue(const ci::ParameterMap& descriptor, const wxString& text, wxString& shownText,
                                   int& position, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    // Left empty without a manager. The branches below test the unit, not the pointer, before they
    // convert.
    std::wstring unit;
    if (unitsManager)
        ci::get_param("unit", descriptor, unit);
    std::string type;
    ci::get_param("type", descriptor, type);

    if (type == "float")
    {
        float value = 0.0f;
        // The default is loaded first and replaced only by a usable number. It is already in the
        // internal unit, so it must not pass through the conversion in typedFloating.
        ci::get_param("default", descriptor, value);
        double typed = 0.0;
        float narrowed = 0.0f;
        // A number too large for a float counts as unusable too: 1e39 parses, but narrowToFloat
        // refuses it and the default stays.
        if (typedFloating(text, unit, unitsManager, typed) && narrowToFloat(typed, narrowed))
            value = narrowed;
        processValue(descriptor, value, shownText, position, unitsManager);
    }
    else if (type == "double")
    {
        double value = 0.0;
        ci::get_param("default", descriptor, value);
        double typed = 0.0;
        if (typedFloating(text, unit, unitsManager, typed))
            value = typed;
        processValue(descriptor, value, shownText, position, unitsManager);
    }
    else if (type == "int")
    {
        int defaultValue = 0;
        ci::get_param("default", descriptor, defaultValue);
        long typed = defaultValue;
        // Without leading digits parseInteger leaves the default in place, and the short circuit
        // keeps that default from being converted.
        if (parseInteger(text, typed) && !unit.empty())
            typed = unitsManager->getInverse(typed, unit);
        int value = saturatedInt(typed);
        // A number beyond the int range is taken as the nearest int, which the
        // limits then bound: typing 99999999999 into a field of at most 10
        // gives 10, not the "no value" mark of the saturated value.
        if (value != typed)
            value = clampToLimits(value, readLimits<int>(descriptor));
        processValue(descriptor, value, shownText, position, unitsManager);
    }
    else
    {
        // The position is not written here, so the caller's variable should hold a valid one
        // beforehand.
        shownText = text;
    }
}

// Each overload keeps its own type down to processNumber. Widening a float to double here would
// lose its mark of no value, because the largest float is an ordinary double.
void ValuesProcessor::processValue(const ci::ParameterMap& descriptor, float value, wxString& shownText,
                                   int& position, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    processNumber(descriptor, value, shownText, position, unitsManager);
}

void ValuesProcessor::processValue(const ci::ParameterMap& descriptor, double value, wxString& shownText,
                                   int& position, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    processNumber(descriptor, value, shownText, position, unitsManager);
}

void ValuesProcessor::processValue(const ci::ParameterMap& descriptor, int value, wxString& shownText,
                                   int& position, const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    processNumber(descriptor, value, shownText, position, unitsManager);
}

int ValuesProcessor::toSlider(float value, float min, float max)
{
    // Equal limits would divide by zero. Otherwise 5 between 0 and 10 gives 127.5, which is
    // truncated to 127.
    if (min == max)
        return 0;
    const float position = (value - min) / (max - min) * sliderScale;
    return saturatedInt(static_cast<double>(position));
}

int ValuesProcessor::toSlider(double value, double min, double max)
{
    if (min == max)
        return 0;
    return saturatedInt((value - min) / (max - min) * static_cast<double>(sliderScale));
}

int ValuesProcessor::toSlider(int value, int min, int max)
{
    // Widened before subtracting, because max - min can overflow an int when the limits lie far
    // apart.
    return toSlider(static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
}

// Does not undo toSlider exactly: 5 between 0 and 10 is placed at 127, and 127 reads back as about
// 4.98.
float ValuesProcessor::fromSlider(int position, float min, float max)
{
    const float t = static_cast<float>(position) / sliderScale;
    return min + t * (max - min);
}

double ValuesProcessor::fromSlider(int position, double min, double max)
{
    const float t = static_cast<float>(position) / sliderScale;
    return min + static_cast<double>(t) * (max - min);
}

int ValuesProcessor::fromSlider(int position, int min, int max)
{
    const float t = static_cast<float>(position) / sliderScale;
    // The span is taken in double to avoid int overflow, and the result is truncated: position 127
    // between 0 and 10 gives 4.98 and so 4.
    return saturatedInt(static_cast<double>(min) +
                        static_cast<double>(t) * (static_cast<double>(max) - static_cast<double>(min)));
}

float ValuesProcessor::getSliderScale()
{
    return sliderScale;
}

namespace
{

// The typed number of a float or double field as processValue reads it (in
// the internal unit, narrowed for a float field), and where its text ends.
template <class T>
bool typedFloatingNumber(const wxString& text, const std::wstring& unit,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager, T& value, wxString& rest)
{
    double typed = 0.0;
    if (!typedFloating(text, unit, unitsManager, typed))
        return false;
    rest = afterFieldNumber(text);
    if constexpr (std::is_same_v<T, float>)
        return narrowToFloat(typed, value);
    value = typed;
    return true;
}

template <class T>
ValuesProcessor::TypedReading limitReading(const ci::ParameterMap& descriptor, T typed,
                                           const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    using Kind = ValuesProcessor::TypedReading::Kind;
    const Limits<T> limits = readLimits<T>(descriptor);
    const T held = clampToLimits(typed, limits);
    ValuesProcessor::TypedReading reading;
    if (held == typed)
        return reading;
    // Typing 12 with a maximum of 10 holds 10, which is less than 12, so the kind is aboveMaximum
    // and the limit 10.
    reading.kind = held > typed ? Kind::belowMinimum : Kind::aboveMaximum;
    reading.limit = static_cast<double>(held);
    // The field shows floating values in the display unit; ints never convert.
    std::wstring unit;
    if constexpr (!std::is_integral_v<T>)
        if (unitsManager && ci::get_param("unit", descriptor, unit))
            reading.limit = unitsManager->get(reading.limit, unit);
    return reading;
}

} // namespace

ValuesProcessor::TypedReading ValuesProcessor::readTyped(const ci::ParameterMap& descriptor, const wxString& text,
                                                         const wxString& shownUnit,
                                                         const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    using Kind = TypedReading::Kind;
    std::wstring unit;
    if (unitsManager)
        ci::get_param("unit", descriptor, unit);
    std::string type;
    ci::get_param("type", descriptor, type);

    TypedReading reading;
    wxString rest;
    if (type == "float" || type == "double")
    {
        float narrow = 0.0f;
        double wide = 0.0;
        const bool read = type == "float" ? typedFloatingNumber(text, unit, unitsManager, narrow, rest)
                                          : typedFloatingNumber(text, unit, unitsManager, wide, rest);
        if (!read)
            reading.kind = Kind::noNumber;
        else
            reading = type == "float" ? limitReading(descriptor, narrow, unitsManager)
                                      : limitReading(descriptor, wide, unitsManager);
    }
    else if (type == "int")
    {
        const std::wstring wideText = text.ToStdWstring();
        wchar_t* stop = nullptr;
        // Parsed here as well as in parseInteger, which does not tell where the number ends. The
        // stop pointer points into wideText, which must stay unchanged until the rest is cut from
        // it.
        std::wcstol(wideText.c_str(), &stop, 10);
        long typed = 0;
        if (!parseInteger(text, typed))
            reading.kind = Kind::noNumber;
        else
        {
            rest = wxString(wideText.substr(static_cast<size_t>(stop - wideText.c_str())));
            if (!unit.empty())
                typed = unitsManager->getInverse(typed, unit);
            // Beyond the int range the nearest int stands in, then the limits.
            const int nearest = saturatedInt(typed);
            reading = limitReading(descriptor, nearest, unitsManager);
            // Reached when no limit altered the number but the int range did: where long has 64
            // bits, 99999999999 without a maximum is reported as aboveMaximum with the limit
            // 2147483647.
            if (reading.kind == Kind::asTyped && static_cast<long>(nearest) != typed)
            {
                reading.kind = typed < nearest ? Kind::belowMinimum : Kind::aboveMaximum;
                reading.limit = nearest;
            }
        }
    }
    else
        return reading;
    // A missing number or a limit takes precedence over leftover text. In an int field "3.7" is
    // read as 3 with ".7" left over and becomes partlyRead, while "12 mm" stays asTyped if the
    // shown unit is "mm".
    if (reading.kind == Kind::asTyped && !isWholeNumberText(rest, shownUnit))
        reading.kind = Kind::partlyRead;
    return reading;
}

bool ValuesProcessor::parseFloating(const wxString& text, double& value)
{
    const std::optional<double> parsed = parseFieldNumber(text);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

bool ValuesProcessor::parseInteger(const wxString& text, long& value)
{
    const std::wstring wide = text.ToStdWstring();
    const wchar_t* begin = wide.c_str();
    wchar_t* end = nullptr;
    const long parsed = std::wcstol(begin, &end, 10);
    // wcstol returns 0 both for "0" and for text without digits; only an unmoved end pointer tells
    // them apart.
    if (end == begin)
        return false;
    value = parsed;
    return true;
}

double ValuesProcessor::defaultDouble(const ci::ParameterMap& descriptor)
{
    double value = 0.0;
    const auto it = descriptor.find("default");
    if (it != descriptor.end())
        readNumber(it->second, value);
    return value;
}

float ValuesProcessor::defaultFloat(const ci::ParameterMap& descriptor)
{
    float value = 0.0f;
    const auto it = descriptor.find("default");
    if (it != descriptor.end())
        readNumber(it->second, value);
    return value;
}

bool ValuesProcessor::readNumber(const boost::any& value, double& out)
{
    return ci::get_param(value, out, boost::true_type());
}

bool ValuesProcessor::readNumber(const boost::any& value, float& out)
{
    // Converted into a local first, so that a failure leaves the caller's variable untouched.
    float converted = 0.0f;
    if (!ci::get_param(value, converted, boost::true_type()))
        return false;
    // The maps' conversion overflows to infinity; a finite value keeps its
    // sign and stays finite, so that the double "no value" mark stays one.
    double wide = 0.0;
    // Read again as double to tell a true infinity, which is kept, from a finite number such as
    // 1e39, which becomes the largest float.
    if (std::isinf(converted) && ci::get_param(value, wide, boost::true_type()) && std::isfinite(wide))
        converted = wide < 0.0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    out = converted;
    return true;
}

double ValuesProcessor::storedDouble(const ci::ParameterMap& descriptor, const wxString& text,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    double value = 0.0;
    // The "-" that processNumber shows for no value holds no number either, so such a field stores
    // the default.
    if (!parseFloating(text, value))
        return defaultDouble(descriptor);
    std::wstring unit;
    if (unitsManager && ci::get_param("unit", descriptor, unit))
        value = unitsManager->getInverse(value, unit);
    return value;
}

float ValuesProcessor::storedFloat(const ci::ParameterMap& descriptor, const wxString& text,
                                   const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    double typed = 0.0;
    if (!parseFloating(text, typed))
    {
        return defaultFloat(descriptor);
    }
    float value = 0.0f;
    // Selects the float overload of readNumber, which saturates: 1e39 becomes the largest float
    // here, whereas the typed-text form of processValue takes the default for it.
    readNumber(typed, value);
    std::wstring unit;
    if (unitsManager && ci::get_param("unit", descriptor, unit))
        value = unitsManager->getInverse(value, unit);
    return value;
}

} // namespace TorviKastelworksWidgets
