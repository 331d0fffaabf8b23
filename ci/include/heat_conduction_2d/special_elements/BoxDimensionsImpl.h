/*
 * Builds section elements from bounding boxes in two passes, panels first and the frame second.
 * Each region gets a box, a flag for lying inside a drawn shape, and an index that ties both to
 * the graph's region list. Panel boxes come from the drawn shapes or from grouped insulation
 * regions, and each is trimmed against the surrounding regions before its element is made. The
 * frame box is gathered from the remaining outer regions and cut back by those trimmed panel
 * boxes, so the panel pass has to finish first.
 */
#pragma once

#include "heat_conduction_2d/special_elements/BoxDimensions.h"

#include "geometry/graph2D/Segment2D.h"
#include "geometry/graph2D/algorithm/GroupCycles.h"

#include "Translation.h"

#include <boost/bind/bind.hpp>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace box_dimensions_detail
{

using Point = ci::math::vec2<double>;

// How far outside an element a region's vertex may lie and still count as within it (m).
constexpr double kInsideTolerance = 1e-4;

template <class Cycle> CycleBox boxOfStartPoints(const Cycle& cycle)
{
    // The box starts inverted at the numeric limits, so the first start point sets all four
    // bounds. The casts to double give std::min and std::max matching argument types for any T.
    CycleBox box;
    for (const auto* arch : cycle.getArches())
    {
        box.min.x = std::min(box.min.x, double(arch->v1.x));
        box.min.y = std::min(box.min.y, double(arch->v1.y));
        box.max.x = std::max(box.max.x, double(arch->v1.x));
        box.max.y = std::max(box.max.y, double(arch->v1.y));
    }
    return box;
}

// Grows `box` to cover `other`; an empty `other` changes nothing, because its inverted limits lose
// every comparison.
inline void extend(CycleBox& box, const CycleBox& other)
{
    box.min.x = std::min(box.min.x, other.min.x);
    box.min.y = std::min(box.min.y, other.min.y);
    box.max.x = std::max(box.max.x, other.max.x);
    box.max.y = std::max(box.max.y, other.max.y);
}

// Pulls the end of [lo, hi] that the interval [p, q] overlaps back to the interval's edge.
inline void trimByInterval(double& lo, double& hi, double p, double q)
{
    // Only an interval that covers one end and stops inside the range trims it: [0, 10] with [-1,
    // 2] becomes [2, 10]. An interval strictly inside, or one reaching beyond both ends, leaves
    // the range alone.
    if (q <= hi && p <= lo && lo <= q)
        lo = q;
    if (hi <= q && lo <= p && p <= hi)
        hi = p;
}

// A panel box [min, max] overlapped at one end by a region box [cmin, cmax], along one axis.
inline void trimPanelEnd(double& min, double& max, double cmin, double cmax)
{
    // For a panel from 0 to 2 and a region from 1.9 to 2.5, the second test holds and the panel's
    // max drops to 1.9. A region lying strictly between the panel's ends trims nothing.
    if (min <= cmax && cmax <= max && min >= cmin)
        min = cmax;
    if (cmin <= max && max <= cmax && min <= cmin)
        max = cmin;
}

// Places the end points half of `length` to either side of `centre`, so `direction` must be a unit
// vector for the length to come out right. The name and type are added to the parameters that the
// new element already has.
inline SectionElementPtr newLineElement(const Point& centre, const Point& direction, double length,
                                        double width, const std::wstring& name, const std::string& type)
{
    auto element = boost::make_shared<SectionElement>();
    element->setV1(centre - direction * (length / 2.0), 0);
    element->setV2(centre + direction * (length / 2.0), 0);
    element->m_width = width;
    ParameterMap parameters = element->m_parameterMap;
    parameters["name"] = name;
    parameters["type"] = type;
    element->setParameterMap(parameters);
    return element;
}

} // namespace box_dimensions_detail

// A null region never matches, so the grouping can hand over any pointer.
template <class T>
bool cyclesGroupFunction(const typename SpecialElementsGraphs<T>::BoundaryCycle* cycle, Material::Type type)
{
    return cycle != nullptr && cycle->m_type == type;
}

// Works in three steps: trim the box against the outer regions, take the centre of what is left,
// then build the element. `insideFlags` may be shorter than the region list; regions past its end
// count as not inside.
template <class T>
SectionElementPtr
generateInsulationPanelBoxDimension(ci::math::vec2<double>& min, ci::math::vec2<double>& max,
                                    const typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                                    const std::vector<CycleBox>& cycleBoxes,
                                    boost::dynamic_bitset<> insideFlags, bool verticalHeatFlow)
{
    using namespace box_dimensions_detail;
    const auto& cycles = boundaryGraph->getCycles();
    for (std::size_t i = 0; i < cycles.size() && i < cycleBoxes.size(); ++i)
    {
        // Nested regions, insulation panels and regions inside a drawn shape belong to a panel or
        // to another region, so they must not shorten the box.
        const auto* cycle = cycles[i];
        if (cycle->getParent() != nullptr || cycle->m_type == Material::Insulation10077 ||
            (i < insideFlags.size() && insideFlags[i]))
            continue;
        const CycleBox& box = cycleBoxes[i];
        // The panel's ends lie along its longer side; only they can run into the frame.
        if (max.x - min.x > max.y - min.y)
            trimPanelEnd(min.x, max.x, box.min.x, box.max.x);
        else
            trimPanelEnd(min.y, max.y, box.min.y, box.max.y);
    }

    // Taken after the trimming, so the element is centred on the shortened panel. With vertical
    // heat flow, a box of 0.2 by 0.03 gives a length of 0.2 along x and a width of 1.1 * 0.03 =
    // 0.033.
    const Point centre = (min + max) * 0.5;
    // The section line crosses the panel along the heat flow and reaches past both faces.
    const double reach = 1.1;
    if (verticalHeatFlow)
        return newLineElement(centre, Point(1.0, 0.0), max.x - min.x, reach * (max.y - min.y),
                              ci::Translation::getTranslation("Insulation panel / Glazing"),
                              "10077_insulation_glazing");
    return newLineElement(centre, Point(0.0, 1.0), max.y - min.y, reach * (max.x - min.x),
                          ci::Translation::getTranslation("Insulation panel / Glazing"),
                          "10077_insulation_glazing");
}

template <class T>
void generateBoxDimensions(const typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                           const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                           int flowDirectionHint, SectionElementList& elements)
{
    using namespace box_dimensions_detail;
    using Graphs = SpecialElementsGraphs<T>;
    using BoundaryGraph = typename Graphs::BoundaryGraph;
    using Segment = ci::geometry::Segment2D<T, typename ValidatorGraphTypes<T>::Vec>;

    // Cleared before the early return, so a missing or empty graph leaves no old elements behind.
    // New ones are collected in `generated` and moved over at the end.
    elements.clear();
    if (!boundaryGraph || boundaryGraph->getCycles().empty())
        return;
    const auto& cycles = boundaryGraph->getCycles();
    const bool verticalHeatFlow = flowDirectionHint == 0 || flowDirectionHint == 1;

    std::vector<CycleBox> cycleBoxes;
    cycleBoxes.reserve(cycles.size());
    for (const auto* cycle : cycles)
        cycleBoxes.push_back(boxOfStartPoints(*cycle));

    // Being static, the empty list outlives the reference `shapes`, and a null elements graph
    // behaves like one without cycles.
    static const std::vector<typename Graphs::ElementsCycle*> noShapes;
    const auto& shapes = elementsGraph ? elementsGraph->getCycles() : noShapes;
    // The containment test needs each shape's winding: users draw shapes either way round.
    boost::dynamic_bitset<> counterClockwise(shapes.size());
    for (std::size_t e = 0; e < shapes.size(); ++e)
    {
        // Shoelace sum over the arches: the unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1
        // + 0 = 2, so it is counter-clockwise; walked the other way it gives -2.
        T twiceArea = 0;
        for (const auto* arch : shapes[e]->getArches())
            twiceArea += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
        counterClockwise[e] = twiceArea > 0;
    }
    boost::dynamic_bitset<> insideFlags(cycles.size());
    for (std::size_t i = 0; i < cycles.size(); ++i)
        for (std::size_t e = 0; e < shapes.size() && !insideFlags[i]; ++e)
        {
            const auto& outline = shapes[e]->getArches();
            // A region is inside when the start points of all its arches lie within one and the
            // same shape; the first point outside rules that shape out.
            bool within = true;
            for (const auto* arch : cycles[i]->getArches())
                if (!Segment::contains(outline.begin(), outline.end(), arch->v1, T(kInsideTolerance),
                                       counterClockwise[e]))
                {
                    within = false;
                    break;
                }
            insideFlags[i] = within;
        }

    std::vector<CycleBox> panels;
    // Without drawn shapes, each group of insulation regions becomes one panel, boxed by the union
    // of its members' boxes.
    if (shapes.empty())
    {
        ci::geometry::CycleGroups<BoundaryGraph> groups;
        ci::geometry::groupCycles<BoundaryGraph>(
            *boundaryGraph,
            boost::bind(&cyclesGroupFunction<T>, boost::placeholders::_1, Material::Insulation10077), groups);
        for (const auto& group : groups)
        {
            CycleBox box;
            for (const auto* member : group)
            {
                // The ID serves as the index into `cycleBoxes`, so it has to equal the region's
                // position in the graph; IDs beyond the list are skipped.
                const auto id = static_cast<std::size_t>(member->getID());
                if (id < cycleBoxes.size())
                    extend(box, cycleBoxes[id]);
            }
            panels.push_back(box);
        }
    }
    else
        for (const auto* shape : shapes)
            panels.push_back(boxOfStartPoints(*shape));

    std::vector<CycleBox> panelBoxes;
    SectionElementList generated;
    for (CycleBox box : panels)
    {
        // The call trims this loop's copy of the box, so the copy must be stored afterwards: the
        // frame is cut by the trimmed panel, not by the original one.
        generated.push_back(generateInsulationPanelBoxDimension<T>(
            box.min, box.max, boundaryGraph, cycleBoxes, insideFlags, verticalHeatFlow));
        panelBoxes.push_back(box);
    }

    CycleBox frame;
    for (std::size_t i = 0; i < cycles.size(); ++i)
    {
        const auto type = cycles[i]->m_type;
        if (cycles[i]->getParent() == nullptr && type != Material::Adiabatic &&
            type != Material::Insulation10077 && type != Material::Transparent && !insideFlags[i])
            extend(frame, cycleBoxes[i]);
    }
    // With nothing left to make up the frame there is no line to place: an element built from the
    // empty box would carry non-finite points into the project and its files.
    if (!frame.empty())
    {
        // References into `frame`, so every trim below shortens the frame box itself along the
        // axis of its line.
        double& lo = verticalHeatFlow ? frame.min.x : frame.min.y;
        double& hi = verticalHeatFlow ? frame.max.x : frame.max.y;
        const auto along = [verticalHeatFlow](const CycleBox& box) {
            return verticalHeatFlow ? std::make_pair(box.min.x, box.max.x)
                                    : std::make_pair(box.min.y, box.max.y);
        };
        // If frame regions span 0 to 0.15 and 0.17 to 0.2, the frame box runs from 0 to 0.2. A
        // panel already trimmed to 0.15 to 1.2 then pulls its upper end back to 0.15.
        for (const CycleBox& box : panelBoxes)
        {
            const auto [p, q] = along(box);
            trimByInterval(lo, hi, p, q);
        }
        // Adiabatic regions were left out of the frame box, yet they still cut its ends where they
        // overlap them.
        for (std::size_t i = 0; i < cycles.size(); ++i)
            if (cycles[i]->getParent() == nullptr && cycles[i]->m_type == Material::Adiabatic)
            {
                const auto [p, q] = along(cycleBoxes[i]);
                trimByInterval(lo, hi, p, q);
            }

        // Computed only after both trimming loops, since they move the ends. Unlike a panel
        // element, the frame element takes the plain cross extent as its width, without the 1.1
        // factor.
        const Point centre = (frame.min + frame.max) * 0.5;
        const std::wstring name =
            generated.empty() ? std::wstring() : ci::Translation::getTranslation("Frame");
        if (verticalHeatFlow)
            generated.push_back(newLineElement(centre, Point(1.0, 0.0), frame.max.x - frame.min.x,
                                               frame.max.y - frame.min.y, name, "10077_frame"));
        else
            generated.push_back(newLineElement(centre, Point(0.0, 1.0), frame.max.y - frame.min.y,
                                               frame.max.x - frame.min.x, name, "10077_frame"));
    }
    elements = std::move(generated);
}

} // namespace ci::heat_conduction_2d
