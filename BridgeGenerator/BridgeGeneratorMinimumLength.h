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

// The translated `text` followed by the minimum in the display unit of "m"
// (" %.3f ") and that unit's name; metres without a units manager.
std::wstring warning(const char* text, double minimum, const boost::shared_ptr<ci::UnitsManager>& units);

} // namespace Veltrin::bridge_minimum_length
