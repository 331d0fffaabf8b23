/*
 * Changes a run's regions according to the kind of its elements group. The kind is read from the
 * group's parameters or from the defaults, and it selects the material, the masks and the side of
 * the elements that count. The change runs on a copy of the boundary graph, which replaces the
 * caller's pointer once it is complete. The region filter does the actual work: it tests each
 * region's vertices against the elements and writes material and masks into the copy.
 */
#pragma once

#include "heat_conduction_2d/special_elements/PreApplySpecialElements.h"

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include "geometry/graph2D/Segment2D.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/dynamic_bitset.hpp>
#include <boost/make_shared.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

namespace pre_apply_detail
{

// Marks regions without touching their materials: the type value lies outside the named types.
constexpr int kMarkOnlyType = 10;
// How far outside an element a region's vertex may lie and still count as within it (m).
constexpr double kContainmentTolerance = 1e-4;

inline Material insulationPanelMaterial()
{
    Material material;
    material.m_type = Material::Insulation10077;
    material.m_color = ci::math::vec4<float>(0.4f, 0.4f, 0.4f, 1.0f);
    return material;
}

inline Material markOnlyMaterial()
{
    Material material;
    // The filter compares this type value before copying, so the other fields of this material
    // never reach a region.
    material.m_type = static_cast<Material::Type>(kMarkOnlyType);
    return material;
}

inline Material bridgeAreaMaterial()
{
    Material material;
    material.m_type = Material::Adiabatic;
    material.m_color = ci::math::vec4<float>(0.0f, 0.4f, 0.0f, 1.0f);
    return material;
}

// The group's "element" map: from the group's own parameters, else the defaults of a new group.
template <class T, class ElementsGraph> ParameterMap elementMapOf(const ElementsGraph* elements)
{
    ParameterMap element;
    if (elements && elements->getParameterMapPtr() &&
        ci::get_param("element", elements->getParameterMap(), element))
        return element;
    // Reached when the group is null, has no parameter map or lacks an "element" entry, so such a
    // group is treated as a newly created one.
    ParameterMap defaults;
    ci::makeDefault(defaults, ValidatorGraph<T>::getElementsGroupParamDescriptors(), false, true);
    // Emptied so that nothing from the first lookup mixes with the defaults.
    element.clear();
    ci::get_param("element", defaults, element);
    return element;
}

template <class ElementsGraph> bool hasSectionElements(const ElementsGraph* elements)
{
    // A null group, a missing parameter map, a missing entry and an empty list all count as having
    // no section elements.
    if (!elements || !elements->getParameterMapPtr())
        return false;
    SectionElementList list;
    return ci::get_param("section_elements", elements->getParameterMap(), list) && !list.empty();
}

// Replaces the pointer by a changed copy; the graph it pointed to stays as it was.
template <class T, class Change>
void changeCopy(typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph, Change&& change)
{
    using BoundaryGraph = typename SpecialElementsGraphs<T>::BoundaryGraph;
    // The caller's pointer is assigned last, so an exception thrown by `change` leaves it on the
    // old graph.
    auto copy = boost::make_shared<BoundaryGraph>(*boundaryGraph);
    change(copy);
    boundaryGraph = copy;
}

} // namespace pre_apply_detail

template <class T>
void preApplySpecialElements(typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                             const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                             int configuration)
{
    using namespace pre_apply_detail;
    using BoundaryGraphPtr = typename SpecialElementsGraphs<T>::BoundaryGraphPtr;

    // The kind stays empty when no name is found; then neither branch below applies and the graph
    // is left alone.
    const ParameterMap element = elementMapOf<T>(elementsGraph.get());
    std::string kind;
    ci::get_param("__descriptor_name__", element, kind);
    const bool hasElements = elementsGraph && !elementsGraph->getCycles().empty();

    if (kind == "__10077-2_insulation_panel__")
    {
        // This step needs elements and the throw below needs their absence, so the graph pointer
        // is still the original one whenever the exception leaves.
        if (hasElements && boundaryGraph)
        {
            const Material material = configuration == 1 ? insulationPanelMaterial() : markOnlyMaterial();
            changeCopy<T>(boundaryGraph,
                          [&](const BoundaryGraphPtr& copy)
                          {
                              filterSpecialElementsMaterial<T>(copy, elementsGraph, material,
                                                               Material::MaskGlazing, Material::MaskFrame,
                                                               true);
                          });
        }
        // Generated elements need a panel or section elements to read; in other configurations the
        // panel only marks regions and has nothing to miss.
        if (configuration == 1 && !hasElements && !hasSectionElements(elementsGraph.get()))
            throw std::runtime_error(insulationPanelWithoutElementsText());
    }
    else if (kind == "__bridge_areas__")
    {
        // Checked before the boundary graph, so a group without areas is reported even when there
        // is no graph to change.
        if (!hasElements)
            throw std::runtime_error(bridgeAreasWithoutAreaText());
        if (!boundaryGraph)
            return;
        const Material material = bridgeAreaMaterial();
        changeCopy<T>(boundaryGraph,
                      [&](const BoundaryGraphPtr& copy)
                      {
                          // The last argument picks the side: configuration 1 passes true and
                          // selects regions within an area, 2 passes false and selects those not
                          // within it. Other configurations leave the copy as it is. Both masks
                          // are 0, so only the material changes.
                          if (configuration == 1 || configuration == 2)
                              filterSpecialElementsMaterial<T>(copy, elementsGraph, material, 0, 0,
                                                               configuration == 1);
                      });
    }
}

template <class T>
void filterSpecialElementsMaterial(typename SpecialElementsGraphs<T>::BoundaryGraphPtr boundaryGraph,
                                   const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                                   const Material& material, unsigned int selectedMask,
                                   unsigned int passedMask, bool inside)
{
    using Vec = typename ValidatorGraphTypes<T>::Vec;
    using Segment = ci::geometry::Segment2D<T, Vec>;
    // With either graph missing there is nothing to classify, and the call returns without a
    // change.
    if (!boundaryGraph || !elementsGraph)
        return;

    const auto& elements = elementsGraph->getCycles();
    // The containment test needs each element's winding: users draw elements either way round.
    boost::dynamic_bitset<> counterClockwise(elements.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
    {
        // Shoelace sum, positive for a counter-clockwise outline: the triangle (0,0), (2,0), (0,1)
        // gives 0 + 2 + 0 = 2, and the reversed order gives -2.
        T twiceArea = 0;
        for (const auto* arch : elements[e]->getArches())
            twiceArea += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
        counterClockwise[e] = twiceArea > 0;
    }

    const bool replaces = static_cast<int>(material.m_type) != pre_apply_detail::kMarkOnlyType;
    for (auto* region : boundaryGraph->getCycles())
    {
        // Elements are tried in order until one selects the region. With `inside` true, a region
        // within only the second element first gains `passedMask` from element 0 and then
        // `selectedMask` from element 1.
        for (std::size_t e = 0; e < elements.size(); ++e)
        {
            const auto& outline = elements[e]->getArches();
            // Only arch start points are tested, and one point beyond the tolerance is enough to
            // put the region outside the element.
            bool contained = true;
            for (const auto* arch : region->getArches())
                if (!Segment::contains(outline.begin(), outline.end(), arch->v1,
                                       T(pre_apply_detail::kContainmentTolerance), counterClockwise[e]))
                {
                    contained = false;
                    break;
                }
            if (contained == inside)
            {
                // Assigning through the Material base replaces only that part of the region; its
                // arches and its place in the graph stay.
                if (replaces)
                    static_cast<Material&>(*region) = material;
                // Added after the material copy, so the copy cannot overwrite it.
                region->m_uiMask |= selectedMask;
                break;
            }
            region->m_uiMask |= passedMask;
        }
    }
}

} // namespace ci::heat_conduction_2d
