#pragma once

// The ISO 10211 minimum-length check the node generators share: a part must
// be at least three times its thickness, and 1 m, long; a shortfall within
// the tolerance passes.

#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{
class UnitsManager;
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

} // namespace Veltrin::bridge_minimum_length
