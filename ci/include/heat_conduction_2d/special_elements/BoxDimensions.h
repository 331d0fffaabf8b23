#pragma once

// The section elements through which the frame transmittance of EN ISO 10077-2 is read: one across
// each insulation panel and one along the frame, placed from the simulated boundary graph. The panels
// are the closed paths of the group's elements graph or, when it has none, the connected groups of
// regions of the insulation-panel material.
//
// Instantiated for the 2D validator graph (T = double) in lib_core.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/special_elements/SpecialElementsGraphs.h"
#include "math/vec2.h"

#include <boost/dynamic_bitset.hpp>

#include <limits>
#include <vector>

namespace ci::heat_conduction_2d
{

// The axis-aligned box of a region's arch start points; a region without arches keeps the empty box.
struct CycleBox
{
    ci::math::vec2<double> min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    ci::math::vec2<double> max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};

    bool empty() const { return min.x > max.x || min.y > max.y; }
};

// Replaces `elements` with one "10077_insulation_glazing" element per panel followed by one
// "10077_frame" element. `flowDirectionHint` is the run's "flow_direction_hint": 0 and 1 mean
// vertical heat flow, anything else horizontal. Nothing when the boundary graph has no region; no
// frame element when no region is left to make up the frame.
template <class T>
void generateBoxDimensions(const typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                           const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                           int flowDirectionHint, SectionElementList& elements);

// The element across one panel box [min, max]. The box is first trimmed in place by the frame regions
// that overlap its ends (`cycleBoxes` and `insideFlags` are indexed like the graph's regions), so the
// caller sees the trimmed box.
template <class T>
SectionElementPtr
generateInsulationPanelBoxDimension(ci::math::vec2<double>& min, ci::math::vec2<double>& max,
                                    const typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                                    const std::vector<CycleBox>& cycleBoxes,
                                    boost::dynamic_bitset<> insideFlags, bool verticalHeatFlow);

// Whether a region's material has the given type; the grouping filter of the insulation regions.
template <class T>
bool cyclesGroupFunction(const typename SpecialElementsGraphs<T>::BoundaryCycle* cycle, Material::Type type);

} // namespace ci::heat_conduction_2d
