#include "EdilclimaXml.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Veltrin::xml
{

namespace
{

// Leading white space and a plus sign, which from_chars does not take.
const char* numberStart(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
        ++text;
    if (*text == '+' && text[1] != '-')
        ++text;
    return text;
}

} // namespace

double parseDouble(const char* text)
{
    if (!text)
        return 0.0;
    const char* start = numberStart(text);
    double value = 0.0;
    const auto result = std::from_chars(start, start + std::strlen(start), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

int parseInt(const char* text)
{
    if (!text)
        return 0;
    const char* start = numberStart(text);
    int value = 0;
    const auto result = std::from_chars(start, start + std::strlen(start), value);
    return result.ec == std::errc() ? value : 0;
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
    return parseDouble(getElementText(parent, name));
}

int getElementInt(const tinyxml2::XMLElement* parent, const char* name)
{
    const char* text = getElementText(parent, name);
    return text ? parseInt(text) : -1;
}

bool getElementBool(const tinyxml2::XMLElement* parent, const char* name)
{
    const char* text = getElementText(parent, name);
    return text && parseInt(text) == 1;
}

tinyxml2::XMLElement* addSubElementDouble(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* parent,
                                          const char* name, double value)
{
    tinyxml2::XMLElement* child = document->NewElement(name);
    parent->InsertEndChild(child);
    child->InsertEndChild(document->NewText(formatFixed6(value).c_str()));
    return child;
}

std::string formatFixed6(double value)
{
    // "%.6f" of the largest doubles runs to over 300 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

} // namespace Veltrin::xml
