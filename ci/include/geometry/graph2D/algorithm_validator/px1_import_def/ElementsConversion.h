#pragma once

// The thermal-bridge data of a first-generation project as section elements
// and element regions: each bridge section element across its section line,
// each analysis section line as a section across its segments, each core
// area as a region of the elements graph, and the elements group's kind.

#include "geometry/graph2D/algorithm_validator/px1_import_def/CycleArea.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <list>
#include <string>

namespace ci::geometry::px1_elements_conversion
{

using Point = ci::heat_conduction_2d::SectionElement::Point;

// Squared lengths and areas below this count as none.
constexpr double machineEpsilon = std::numeric_limits<double>::epsilon();

inline bool finite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The placement of a section element: its two end points, width and length
// offset (the centre from the midpoint of V1-V2 along V1 -> V2).
struct Placement
{
    Point v1;
    Point v2;
    double width = 0;
    double lengthOffset = 0;

    bool finite() const
    {
        return px1_elements_conversion::finite(v1) && px1_elements_conversion::finite(v2) &&
               std::isfinite(width) && std::isfinite(lengthOffset);
    }
};

// A bridge section element on the segment p0-p1 (unit direction `dir` as
// stored with it): across the segment at its middle, `left` along the left
// normal and `right` against it, as wide as the segment.
inline Placement bridgeSectionPlacement(const Point& p0, const Point& p1, const Point& dir, double left,
                                        double right)
{
    const Point middle((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    const Point normal(-dir.y, dir.x);
    Placement placement;
    placement.v1 = Point(middle.x + left * normal.x, middle.y + left * normal.y);
    placement.v2 = Point(middle.x - right * normal.x, middle.y - right * normal.y);
    const double squared = (p1.x - p0.x) * (p1.x - p0.x) + (p1.y - p0.y) * (p1.y - p0.y);
    placement.width = squared < machineEpsilon ? 0 : std::sqrt(squared);
    const Point centre((placement.v1.x + placement.v2.x) / 2, (placement.v1.y + placement.v2.y) / 2);
    const Point along(placement.v2.x - placement.v1.x, placement.v2.y - placement.v1.y);
    const double length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length > 0)
        placement.lengthOffset = ((middle.x - centre.x) * along.x + (middle.y - centre.y) * along.y) / length;
    return placement;
}

// An analysis section on the segment a-b: across it at its middle, twice as
// long as the segment and as wide as it.
inline Placement analysisSectionPlacement(const Point& a, const Point& b)
{
    const Point d(b.x - a.x, b.y - a.y);
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    const Point centre((a.x + b.x) / 2, (a.y + b.y) / 2);
    // Half the section: the segment's length along its right normal.
    const Point across = length > 0
                             ? Point(2 * length * (d.y / length) * 0.5, 2 * length * (d.x / length) * -0.5)
                             : Point(0, 0);
    Placement placement;
    placement.v1 = Point(centre.x - across.x, centre.y - across.y);
    placement.v2 = Point(centre.x + across.x, centre.y + across.y);
    placement.width = length;
    return placement;
}

// The options of a bridge section element: the defaults with its own U and
// psi and whether U is computed.
inline ParameterMap bridgeSectionParameters(const ParameterMap& defaults, bool autoU, double u, double psi)
{
    ParameterMap parameters = defaults;
    parameters["auto_u"] = autoU;
    parameters["u"] = u;
    parameters["psi"] = psi;
    return parameters;
}

// The options of an analysis section: no effect on the heat flow, and the
// temperature, flow and Glaser analyses that its kinds ask for (0, 1 and 2;
// other kinds ask for nothing). The three analysis maps replace the defaults'
// whole.
template <class Kinds>
ParameterMap analysisSectionParameters(const ParameterMap& defaults, const Kinds& kinds)
{
    ParameterMap glaser{{"__descriptor_name__", std::string("__glaser_analysis__")}};
    ParameterMap temperature{{"__descriptor_name__", std::string("__temperature_analysis__")},
                             {"active", false}};
    ParameterMap flow{{"__descriptor_name__", std::string("__flow_analysis__")}, {"active", false}};
    for (const auto kind : kinds)
    {
        switch (static_cast<int>(kind))
        {
        case 0:
            temperature["active"] = true;
            break;
        case 1:
            flow["active"] = true;
            break;
        case 2:
            glaser["type"] = std::string("montly_13788");
            break;
        default:
            break;
        }
    }
    ParameterMap parameters = defaults;
    parameters["affect_heat_flow"] = false;
    parameters["glaser_analysis"] = glaser;
    parameters["temperature_analysis"] = temperature;
    parameters["flow_analysis"] = flow;
    return parameters;
}

// A new section element at `placement` whose options `options` makes from the
// element's defaults.
template <class Options>
ci::heat_conduction_2d::SectionElementPtr makeSectionElement(const Placement& placement, bool setLengthOffset,
                                                             Options options)
{
    auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
    element->setV1(placement.v1, 0);
    element->setV2(placement.v2, 0);
    element->m_width = placement.width;
    if (setLengthOffset)
        element->m_lengthOffset = placement.lengthOffset;
    element->setParameterMap(options(element->m_parameterMap));
    return element;
}

// Every bridge section element and every analysis section of the project
// through the editor's list edit (no undo step). A bridge element whose
// section line holds no segment has nowhere to stand and is left out, as is
// an element whose placement is not finite.
template <class Project, class Editor> void addSectionElements(const Project& project, Editor& editor)
{
    for (const auto& bridge : project.bridgeSectionElements)
    {
        if (bridge.segments.empty())
            continue;
        const auto& segment = bridge.segments.front();
        const Placement placement = bridgeSectionPlacement(
            Point(segment.v1.x, segment.v1.y), Point(segment.v2.x, segment.v2.y),
            Point(segment.dir.x, segment.dir.y), bridge.leftExtent, bridge.rightExtent);
        if (!placement.finite())
            continue;
        editor.addSectionElement(makeSectionElement(placement, true,
                                                    [&bridge](const ParameterMap& defaults) {
                                                        return bridgeSectionParameters(defaults, bridge.autoU,
                                                                                       bridge.u, bridge.psi);
                                                    }));
    }
    for (const auto& section : project.simulationAreas.sectionLines)
        for (const auto& segment : section.segments)
        {
            const Placement placement = analysisSectionPlacement(Point(segment.v1.x, segment.v1.y),
                                                                 Point(segment.v2.x, segment.v2.y));
            if (!placement.finite())
                continue;
            editor.addSectionElement(
                makeSectionElement(placement, false,
                                   [&section](const ParameterMap& defaults)
                                   { return analysisSectionParameters(defaults, section.analysisTypes); }));
        }
}

// Each core area of three lines or more as a region of the elements graph,
// its corners the start points of its lines; a region that is not
// counter-clockwise (or has no area) is taken out again. True when the
// project holds a core area at all.
template <class Project, class GElements> bool addCoreAreas(const Project& project, GElements& elements)
{
    using vec2_t = typename GElements::vec2_t;
    for (const auto& core : project.bridgeCoreAreas)
    {
        if (core.lines.size() < 3)
            continue;
        std::list<vec2_t> corners;
        for (const auto& line : core.lines)
            corners.emplace_back(line.v1.x, line.v1.y);
        auto* cycle = elements.addCycle(corners, nullptr);
        if (cycle != nullptr && getCycleArea(*cycle) < machineEpsilon)
            elements.eraseCycle(cycle);
    }
    return !project.bridgeCoreAreas.empty();
}

// The kind of the elements group: bridge areas when the project has core
// areas, bridge section elements otherwise; the graph's other options stay.
inline void setElementKind(ParameterMap& graphParameters, bool bridgeAreas)
{
    ParameterMap kind;
    get_param("element", graphParameters, kind);
    kind["__descriptor_name__"] =
        std::string(bridgeAreas ? "__bridge_areas__" : "__bridge_section_elements__");
    graphParameters["element"] = kind;
}

} // namespace ci::geometry::px1_elements_conversion
