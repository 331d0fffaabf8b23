#include "geometry/graph2D/algorithm_validator/therm_import/ThermXml.h"

#include "StringUtils.h"

#include <initializer_list>

namespace ci::geometry::therm_xml
{

namespace
{

using tinyxml2::XMLElement;

// The numeric attributes the import reads, by element.
const std::initializer_list<const char*> materialReals = {"Conductivity", "Emissivity", "EmissivityFront"};
const std::initializer_list<const char*> pointReals = {"x", "y"};
const std::initializer_list<const char*> segmentReals = {"Emissivity"};
const std::initializer_list<const char*> conditionReals = {"HeatFLux", "Temperature", "H", "Hr"};

std::string at(const XMLElement& element, const std::string& what)
{
    return what + " (line " + std::to_string(element.GetLineNum()) + ")";
}

// A reason when one of the attributes holds a number that is not finite.
std::string nonFinite(const XMLElement& element, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        const char* text = element.Attribute(name);
        if (text == nullptr)
            continue;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end != text && !std::isfinite(value))
            return at(element, std::string("the ") + element.Name() + " attribute \"" + name + "\" is \"" +
                                   text + "\", not a finite number");
    }
    return "";
}

struct Counts
{
    long points = 0;
};

// Checks the points of one polygon or segment and counts them.
std::string points(const XMLElement& owner, Counts& counts)
{
    for (const XMLElement* point = owner.FirstChildElement("Point"); point;
         point = point->NextSiblingElement("Point"))
    {
        if (++counts.points > maxPoints)
            return at(*point, "more than " + std::to_string(maxPoints) + " points");
        const std::string reason = nonFinite(*point, pointReals);
        if (!reason.empty())
            return reason;
    }
    return "";
}

// Checks the children of one section, each with `check`, and their number.
template <class Check>
std::string children(const XMLElement& root, const char* section, const char* child, long limit, Check check)
{
    const XMLElement* parent = root.FirstChildElement(section);
    if (parent == nullptr)
        return "";
    long count = 0;
    for (const XMLElement* element = parent->FirstChildElement(child); element;
         element = element->NextSiblingElement(child))
    {
        if (++count > limit)
            return at(*element, "more than " + std::to_string(limit) + " " + child + " elements");
        const std::string reason = check(*element);
        if (!reason.empty())
            return reason;
    }
    return "";
}

} // namespace

std::wstring readText(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text == nullptr ? std::wstring() : UTF8ToString(text);
}

std::string refusal(const XMLElement& root)
{
    Counts counts;
    std::string reason = children(root, "Materials", "Material", maxMaterials,
                                  [](const XMLElement& e) { return nonFinite(e, materialReals); });
    if (reason.empty())
        reason = children(root, "Polygons", "Polygon", maxPolygons,
                          [&counts](const XMLElement& e) { return points(e, counts); });
    if (reason.empty())
        reason = children(root, "Boundaries", "BCPolygon", maxSegments,
                          [&counts](const XMLElement& e)
                          {
                              const std::string r = nonFinite(e, segmentReals);
                              return r.empty() ? points(e, counts) : r;
                          });
    if (reason.empty())
        reason = children(root, "BoundaryConditions", "BoundaryCondition", maxConditions,
                          [](const XMLElement& e) { return nonFinite(e, conditionReals); });
    return reason;
}

} // namespace ci::geometry::therm_xml
