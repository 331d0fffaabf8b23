/*
 * Loads a THERM-XML document and decides whether its contents can be imported. load parses the
 * file, finds the root element and passes it to refusal, which walks the four sections and returns
 * the first problem as text with a line number; an empty text means acceptance. The read functions
 * report no errors themselves, so they count on refusal having checked the numeric attributes
 * first. fileRefusal runs the same checks on a temporary document and keeps just the answer.
 */
#include "geometry/graph2D/algorithm_validator/therm_import/ThermXml.h"

#include "NumberText.h"
#include "StringUtils.h"

#include <initializer_list>

namespace ci::geometry::therm_xml
{

namespace
{

using tinyxml2::XMLElement;

// The numeric attributes the import reads, by element.
const std::initializer_list<const char*> materialReals = {"Conductivity", "Emissivity", "EmissivityFront"};
// An attribute that the import starts to read as a number has to be added to the list of its
// element, or a malformed value passes unreported.
const std::initializer_list<const char*> materialIntegers = {"Type"};
const std::initializer_list<const char*> polygonIntegers = {"ID"};
const std::initializer_list<const char*> pointReals = {"x", "y"};
const std::initializer_list<const char*> segmentReals = {"Emissivity"};
const std::initializer_list<const char*> segmentIntegers = {"PolygonID"};
// tinyxml2 compares names exactly, capitals included, so the spelling here decides whether an
// attribute is checked.
const std::initializer_list<const char*> conditionReals = {"HeatFLux", "Temperature", "H", "Hr"};
const std::initializer_list<const char*> conditionIntegers = {"Type", "ConvectionFlag", "FluxFlag",
                                                              "RadiationFlag", "RadiationModel"};

std::string at(const XMLElement& element, const std::string& what)
{
    return what + " (line " + std::to_string(element.GetLineNum()) + ")";
}

std::string attributeAt(const XMLElement& element, const char* name)
{
    return at(element, std::string("the ") + element.Name() + " attribute \"" + name + "\"");
}

// A reason when one of the attributes is given but holds no number of the
// kind the import reads.
std::string unreadable(const XMLElement& element, std::initializer_list<const char*> reals,
                       std::initializer_list<const char*> integers = {})
{
    // The parse functions fill this with the cause when they fail. An absent attribute is skipped
    // and is no reason to refuse, since the readers return 0 for it.
    std::string reason;
    for (const char* name : reals)
        if (const char* text = element.Attribute(name); text && !ci::parseNumberText(text, reason))
            return attributeAt(element, name) + ": " + reason;
    for (const char* name : integers)
        if (const char* text = element.Attribute(name); text && !ci::parseIntegerText(text, reason))
            return attributeAt(element, name) + ": " + reason;
    return "";
}

struct Counts
{
    // One total for the whole document: refusal passes the same object for polygons and boundary
    // segments, so their points count together against maxPoints.
    long points = 0;
};

// Checks the points of one polygon or segment and counts them.
std::string points(const XMLElement& owner, Counts& counts)
{
    for (const XMLElement* point = owner.FirstChildElement("Point"); point;
         point = point->NextSiblingElement("Point"))
    {
        // Counting comes before the comparison, so exactly maxPoints points pass and the next one
        // is refused, without walking the rest.
        if (++counts.points > maxPoints)
            return at(*point, "more than " + std::to_string(maxPoints) + " points");
        const std::string reason = unreadable(*point, pointReals);
        if (!reason.empty())
            return reason;
    }
    return "";
}

// Checks the children of one section, each with `check`, and their number.
template <class Check>
std::string children(const XMLElement& root, const char* section, const char* child, long limit, Check check)
{
    // A document may lack a section; that counts as nothing to check.
    const XMLElement* parent = root.FirstChildElement(section);
    if (parent == nullptr)
        return "";
    long count = 0;
    for (const XMLElement* element = parent->FirstChildElement(child); element;
         element = element->NextSiblingElement(child))
    {
        // The limit is tested before the element's own check, so an element beyond it is reported
        // for the number and not for its contents.
        if (++count > limit)
            return at(*element, "more than " + std::to_string(limit) + " " + child + " elements");
        const std::string reason = check(*element);
        if (!reason.empty())
            return reason;
    }
    return "";
}

} // namespace

// An absent attribute reads as 0, the same as a written zero; a caller that must tell them apart
// has to look at the attribute itself.
double readDouble(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text == nullptr ? 0.0 : ci::readNumberText(text);
}

int readInt(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text == nullptr ? 0 : ci::readIntegerText(text);
}

// Texts have no counterpart in refusal: an absent one gives an empty string and the others are
// converted from UTF-8.
std::wstring readText(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text == nullptr ? std::wstring() : UTF8ToString(text);
}

// Each section is checked only while no reason has been found, so the problem reported is the
// first in this order of sections, not necessarily the first in the file.
std::string refusal(const XMLElement& root)
{
    Counts counts;
    std::string reason =
        children(root, "Materials", "Material", maxMaterials,
                 [](const XMLElement& e) { return unreadable(e, materialReals, materialIntegers); });
    if (reason.empty())
        reason = children(root, "Polygons", "Polygon", maxPolygons,
                          [&counts](const XMLElement& e)
                          {
                              // The polygon's own attributes go before its points, so a bad ID is
                              // reported even if a point is bad too.
                              const std::string r = unreadable(e, {}, polygonIntegers);
                              return r.empty() ? points(e, counts) : r;
                          });
    if (reason.empty())
        reason = children(root, "Boundaries", "BCPolygon", maxSegments,
                          [&counts](const XMLElement& e)
                          {
                              const std::string r = unreadable(e, segmentReals, segmentIntegers);
                              return r.empty() ? points(e, counts) : r;
                          });
    if (reason.empty())
        reason =
            children(root, "BoundaryConditions", "BoundaryCondition", maxConditions,
                     [](const XMLElement& e) { return unreadable(e, conditionReals, conditionIntegers); });
    return reason;
}

// Returns an empty text on success and sets the root only then; after any failure it is null. The
// root points into the document, so the document must outlive it and must not be loaded again
// while it is in use.
std::string load(const std::string& path, tinyxml2::XMLDocument& document, const XMLElement*& root)
{
    root = nullptr;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return std::string(document.ErrorStr()) + " (line " + std::to_string(document.ErrorLineNum()) + ")";
    const XMLElement* found = document.FirstChildElement("THERM-XML");
    if (found == nullptr)
        return "the document has no \"THERM-XML\" root element";
    std::string reason = refusal(*found);
    if (reason.empty())
        root = found;
    return reason;
}

std::string fileRefusal(const std::string& path)
{
    // The first argument lets tinyxml2 translate entities in texts. The document ends with this
    // function and takes the root with it, which is why just the reason is returned.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement* root = nullptr;
    return load(path, document, root);
}

} // namespace ci::geometry::therm_xml
