#pragma once

// The ISO 10211 minimum-length check the node generators share: a part must
// be at least three times its thickness, and 1 m, long; a shortfall within
// the tolerance passes.

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <string>

namespace ci
{
class UnitsManager;
}

namespace Veltrin
{
class BridgeGeneratorOutput;
}

namespace Veltrin::bridge_minimum_length
{

// Metres.
constexpr double tolerance = 0.0001;

inline double required(double thickness)
{
    return thickness * 3.0 > 1.0 ? thickness * 3.0 : 1.0;
}

inline bool tooShort(double length, double minimum)
{
    return minimum - tolerance > length;
}

// The quantity of the generator's length fields.
inline constexpr const wchar_t* fieldUnit = L"mm";

// The translated `text` followed by the minimum (metres) as the length fields
// show it: in the display unit of "mm" (" %.2f ") and that unit's name;
// millimetres without a units manager.
std::wstring warning(const char* text, double minimum, const boost::shared_ptr<ci::UnitsManager>& units);

// A part of a detail as the check sees it: its length and minimum (metres),
// the warning's text and the key of its minimum ("min_" and the length's bind).
struct Part
{
    double length;
    double minimum;
    const char* text;
    const char* key;
};

// The first of `parts` that is too short, while the output records no
// shortfall yet: its warning replaces the output's and its minimum is
// recorded. A detail thus carries one warning at most, of its first short part.
void checkParts(std::initializer_list<Part> parts, const boost::shared_ptr<ci::UnitsManager>& units,
                BridgeGeneratorOutput& output);

} // namespace Veltrin::bridge_minimum_length
