#pragma once

// The used-materials step over the areas graph, and the collector of used
// materials over the areas graph and the boundary graph (the simulation
// driver's), instantiated once in UsedMaterialsAlgorithmValidatorInst.cpp.

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterials.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::heat_conduction_2d
{

using AreasUsedMaterialsAlgorithmValidator = UsedMaterialsAlgorithmValidator<ci::geometry::AreasGraph2D>;

extern template class UsedMaterialsAlgorithmValidator<ci::geometry::AreasGraph2D>;

extern template void getUsedMaterials<ci::geometry::AreasGraph2D>(
    const ci::geometry::AreasGraph2D&, std::vector<ParameterMap>&, std::set<Material>&, std::vector<ParameterMap>&,
    std::vector<ParameterMap>&, const boost::shared_ptr<ci::image::ImageLibrary>&, Material::FlowDirection, bool);
extern template void getUsedMaterials<ci::geometry::BoundaryGraph2D>(
    const ci::geometry::BoundaryGraph2D&, std::vector<ParameterMap>&, std::set<Material>&,
    std::vector<ParameterMap>&, std::vector<ParameterMap>&, const boost::shared_ptr<ci::image::ImageLibrary>&,
    Material::FlowDirection, bool);

} // namespace ci::heat_conduction_2d

BOOST_CLASS_VERSION(ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator, "used_materials_validator_t")
