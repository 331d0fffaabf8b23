#pragma once

// Reading and writing the elements of Edilclima exchange files. Only the first
// child element of a name counts; numbers are read in the C locale whatever
// locale the process runs in.

#include <string>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Veltrin::xml
{

bool hasElement(const tinyxml2::XMLElement* parent, const char* name);
// The child's text; null when the child or its text is missing.
const char* getElementText(const tinyxml2::XMLElement* parent, const char* name);
// The longest decimal prefix of the text; 0 when missing, when the text does
// not begin with a number and when the number is not finite.
double getElementDouble(const tinyxml2::XMLElement* parent, const char* name);
// The integer prefix of the text; -1 when missing, 0 when it does not parse.
int getElementInt(const tinyxml2::XMLElement* parent, const char* name);
// True only for a text that reads as the integer 1.
bool getElementBool(const tinyxml2::XMLElement* parent, const char* name);

// Appends a child holding the value as "%.6f" and returns it.
tinyxml2::XMLElement* addSubElementDouble(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* parent,
                                          const char* name, double value);

// `value` as "%.6f" in the C locale.
std::string formatFixed6(double value);

// The number parsers of the readers above, on a whole text (null gives the fallback).
double parseDouble(const char* text);
int parseInt(const char* text);

} // namespace Veltrin::xml
