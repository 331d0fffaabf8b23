#pragma once

// Reading THERM-XML attributes, and the checks a file passes before the
// import changes anything: every numeric attribute the import reads is
// finite where it is given, and the file holds no more elements than the
// import takes.

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ci::geometry::therm_xml
{

// At most this many elements of each kind in one file (the larger of the
// real details we know holds 440 points).
constexpr long maxPolygons = 100000;
constexpr long maxPoints = 1000000;
constexpr long maxMaterials = 10000;
constexpr long maxConditions = 10000;
constexpr long maxSegments = 1000000;

// A real attribute: 0 when missing or unparsable.
inline double readDouble(const tinyxml2::XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end == text ? 0.0 : value;
}

// An integer attribute: 0 when missing, unparsable or outside int.
inline int readInt(const tinyxml2::XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// A text attribute as a wide string: empty when missing.
std::wstring readText(const tinyxml2::XMLElement& element, const char* name);

// The first reason the file cannot be imported, with its line, or an empty
// text.
std::string refusal(const tinyxml2::XMLElement& root);

} // namespace ci::geometry::therm_xml
