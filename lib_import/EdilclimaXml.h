#pragma once

// Reading and writing the elements of Edilclima exchange files. Only the first
// child element of a name counts; numbers are read in the C locale whatever
// locale the process runs in. A number element without text (or with blanks
// only) keeps the reader's default; text that is not a number of the kind
// read throws ci::NumberTextError naming the element, its line and the text
// (ci/src/NumberText.h).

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
// The text as a finite number; 0 when the child or its text is missing.
double getElementDouble(const tinyxml2::XMLElement* parent, const char* name);
// The text as an int; -1 when the child or its text is missing, 0 for blanks.
int getElementInt(const tinyxml2::XMLElement* parent, const char* name);
// True only for a text that reads as the integer 1; false when missing.
bool getElementBool(const tinyxml2::XMLElement* parent, const char* name);

// Appends a child holding the value as "%.6f" and returns it.
tinyxml2::XMLElement* addSubElementDouble(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* parent,
                                          const char* name, double value);

// `value` as "%.6f" in the C locale.
std::string formatFixed6(double value);

// The number parsers of the readers above, on a whole text: null gives 0,
// other text that is not a number throws ci::NumberTextError.
double parseDouble(const char* text);
int parseInt(const char* text);

} // namespace Veltrin::xml
