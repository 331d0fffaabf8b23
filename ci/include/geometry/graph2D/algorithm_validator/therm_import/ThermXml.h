#pragma once

// Reading THERM-XML attributes, and the checks a file passes before the
// import changes anything: every numeric attribute the import reads is a
// finite number where it is given (ci/src/NumberText.h), and the file holds
// no more elements than the import takes. A missing attribute reads as 0.

#include <tinyxml2.h>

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

// A real attribute: 0 when missing. Text that is not a finite number throws
// ci::NumberTextError (refusal() tells such a file first).
double readDouble(const tinyxml2::XMLElement& element, const char* name);

// An integer attribute: 0 when missing; text that is not an int throws as
// readDouble does.
int readInt(const tinyxml2::XMLElement& element, const char* name);

// A text attribute as a wide string: empty when missing.
std::wstring readText(const tinyxml2::XMLElement& element, const char* name);

// The first reason the file cannot be imported, with its line, or an empty
// text.
std::string refusal(const tinyxml2::XMLElement& root);

// Loads the file (UTF-8 path) into `document` and finds its "THERM-XML"
// root: the reason it cannot be imported (refusal() included), or an empty
// text with `root` set.
std::string load(const std::string& path, tinyxml2::XMLDocument& document, const tinyxml2::XMLElement*& root);

// Why the file cannot be imported, or an empty text: load() on a document of
// its own, so that a caller can refuse a file before it changes anything.
std::string fileRefusal(const std::string& path);

} // namespace ci::geometry::therm_xml
