/*
 * Finds a named child of an XML element, turns its text into a number or flag, and writes doubles
 * back as text. The element readers share one path: find the child, set blank text aside, parse,
 * and on bad text throw with the element's name and line. The two parsers that take a bare text
 * have no element to name in their errors.
 */
#include "EdilclimaXml.h"

#include "NumberText.h"

#include <tinyxml2.h>

#include <charconv>
#include <system_error>

namespace Veltrin::xml
{

namespace
{

const tinyxml2::XMLElement* child(const tinyxml2::XMLElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

// The child's text when it holds more than blanks: an element without text
// keeps the reader's default.
const char* numberText(const tinyxml2::XMLElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text && !ci::isBlankText(text) ? text : nullptr;
}

[[noreturn]] void refuse(const tinyxml2::XMLElement& element, const std::string& reason)
{
    // This does not return, so callers may dereference their optional parse result right after the
    // check that leads here.
    throw ci::NumberTextError(std::string("the element \"") + element.Name() + "\" (line " +
                              std::to_string(element.GetLineNum()) + "): " + reason);
}

int elementInt(const tinyxml2::XMLElement& element, const char* text)
{
    std::string reason;
    const auto value = ci::parseIntegerText(text, reason);
    if (!value)
        refuse(element, reason);
    return *value;
}

} // namespace

double parseDouble(const char* text)
{
    return text ? ci::readNumberText(text) : 0.0;
}

int parseInt(const char* text)
{
    return text ? ci::readIntegerText(text) : 0;
}

bool hasElement(const tinyxml2::XMLElement* parent, const char* name)
{
    return parent && parent->FirstChildElement(name);
}

const char* getElementText(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    return child ? child->GetText() : nullptr;
}

double getElementDouble(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* element = child(parent, name);
    const char* text = numberText(element);
    if (!text)
        return 0.0;
    std::string reason;
    const auto value = ci::parseNumberText(text, reason);
    if (!value)
        refuse(*element, reason);
    return *value;
}

int getElementInt(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* element = child(parent, name);
    const char* text = numberText(element);
    // A null text has two causes here: a missing child or one without text gives -1, while text of
    // blanks gives 0, so the element is asked a second time.
    if (!text)
        return element && element->GetText() ? 0 : -1;
    return elementInt(*element, text);
}

bool getElementBool(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* element = child(parent, name);
    const char* text = numberText(element);
    // The text "2" gives false, but "yes" throws from the integer parse instead of counting as
    // false.
    return text && elementInt(*element, text) == 1;
}

tinyxml2::XMLElement* addSubElementDouble(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* parent,
                                          const char* name, double value)
{
    tinyxml2::XMLElement* child = document->NewElement(name);
    parent->InsertEndChild(child);
    // The document allocates and owns both nodes, so the returned pointer is valid no longer than
    // the document.
    child->InsertEndChild(document->NewText(formatFixed6(value).c_str()));
    return child;
}

std::string formatFixed6(double value)
{
    // "%.6f" of the largest doubles runs to over 300 digits.
    char buffer[400];
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters. to_chars writes no terminator, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

} // namespace Veltrin::xml
