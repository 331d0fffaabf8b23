#pragma once

// The output descriptors of a section element: the "element" map with its
// lengths, linear transmittances, U, R, ψ, the boundaries at both ends and the
// grid of the crossed layers, and the two analysis descriptors that the
// evaluation appends for active temperature and flow analyses.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class SectionElement;

// `element` must not be null. `includeResults` adds the result rows; the rows
// of a length and its U·L are named by the side ψ measures it on ("Internal
// length (Li)", "UxLi", ...; SectionElementLengthSides.h), those of a single
// length of no stated side plainly ("Length", "UxL"); their binds and tags
// stay numbered ("length_0", "l_0", "L2D_0", ...; "length", "l", "L2D" of a
// single length).
// `glaserActive` adds the Glaser resistance column and shows the boundary
// names and the layer grid also without automatic U.
ParameterMap getBridgeSectionElementOutDescriptors(const boost::shared_ptr<SectionElement>& element,
                                                   bool includeResults, bool glaserActive);

// An element whose section line crossed nothing: the warning row goes first
// and, with `withdrawTransmittance`, the U, R and U·L rows leave the list.
void markUncrossedSectionLineDescriptors(std::vector<ParameterMap>& descriptors, bool withdrawTransmittance);

// Append the analysis descriptor at the end of the list.
void addTemperatureAnalysisDescriptors(std::vector<ParameterMap>& descriptors);
void addFlowAnalysisDescriptors(std::vector<ParameterMap>& descriptors);

// Every chart button among the descriptors, at any depth, gets the element's
// name ("element_name"), which its chart's title shows.
void nameSectionLineCharts(std::vector<ParameterMap>& descriptors, const std::wstring& elementName);

} // namespace ci::heat_conduction_2d
