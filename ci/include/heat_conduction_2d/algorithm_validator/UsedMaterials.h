#pragma once

// The collector of the materials a section uses, over any cyclic graph whose
// regions carry a Material and whose segments may carry one of their own (the
// areas graph and the boundary graph). Instantiated in lib_algorithm.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/UsedMaterial.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace ci::heat_conduction_2d
{

// Appends each distinct material once, at its first occurrence: first the
// materials of the regions (holes skipped) in cycle order, with the plots of
// their temperature-dependent properties; then the materials of single edges
// in arch order, never merged by cavity type and without plots. The mask does
// not count: every material is listed with mask 0. Nothing is cleared.
template <class G>
void getUsedMaterials(const G& graph, std::vector<ParameterMap>& maps, std::set<Material>& used,
                      std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors,
                      const boost::shared_ptr<ci::image::ImageLibrary>& images,
                      Material::FlowDirection defaultFlowDirection, bool mergeCavities);

} // namespace ci::heat_conduction_2d
