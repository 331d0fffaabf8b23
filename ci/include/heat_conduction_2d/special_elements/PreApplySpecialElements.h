#pragma once

// What the elements groups of a section change before a steady simulation is meshed. An
// EN ISO 10077-2 insulation panel marks the regions inside its elements "glazing" and the others
// "frame" and, in configuration 1, gives the regions inside the panel material; bridge areas make
// the regions inside (configuration 1) or outside (configuration 2) their areas adiabatic. A group
// that changes anything first replaces the run's graph pointer by a copy, so the graph that the
// project and other holders share is never modified.
//
// Instantiated for the 2D validator graph (T = double) in lib_core.

#include "heat_conduction_2d/special_elements/SpecialElementsGraphs.h"

#include <cstddef>
#include <string>

namespace ci::heat_conduction_2d
{

class Material;

// Applies one elements group under its configuration number. Throws std::runtime_error with a
// translated UTF-8 text when the group's kind needs elements that it does not have.
template <class T>
void preApplySpecialElements(typename SpecialElementsGraphs<T>::BoundaryGraphPtr& boundaryGraph,
                             const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                             int configuration);

// Classifies every region of `boundaryGraph` against the elements of `elementsGraph`, in place. A
// region is selected by the first element for which "lies within the element" equals `inside`: it
// takes a copy of `material` (unless the material's type value is 10, which only marks) and then
// `selectedMask`; every element that leaves it unselected adds `passedMask`.
template <class T>
void filterSpecialElementsMaterial(typename SpecialElementsGraphs<T>::BoundaryGraphPtr boundaryGraph,
                                   const typename SpecialElementsGraphs<T>::ElementsGraphPtr& elementsGraph,
                                   const Material& material, unsigned int selectedMask,
                                   unsigned int passedMask, bool inside);

// The texts of the failures above, translated and in UTF-8.
std::string insulationPanelWithoutElementsText();
std::string bridgeAreasWithoutAreaText();
// The failure of a run whose mode vector has more entries than the section has elements groups.
std::string elementsGroupModesMismatchText(std::size_t modes, int groups);

} // namespace ci::heat_conduction_2d
