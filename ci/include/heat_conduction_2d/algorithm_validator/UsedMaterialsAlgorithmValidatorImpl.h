/*
 * Turns the areas graph into the "materials" list and the matching material set in one validate()
 * call. The inputs are validated first, then the old result is dropped, the two input nodes are
 * resolved and cast, and getUsedMaterials fills the list and m_usedMaterials together, so both
 * describe the same materials. The base class's validate() closes the call.
 */
#pragma once

// Member definitions and archive form of UsedMaterialsAlgorithmValidator;
// included by the instantiation units only.

#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsImpl.h"

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/ParameterMapNodeArchive.h"

#include <boost/pointer_cast.hpp>

#include <tuple>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class G> UsedMaterialsAlgorithmValidator<G>::UsedMaterialsAlgorithmValidator() = default;

template <class G>
UsedMaterialsAlgorithmValidator<G>::UsedMaterialsAlgorithmValidator(const std::string& nodeName)
    : UsedMaterialsAlgorithmValidatorBase(nodeName)
{
}

template <class G> UsedMaterialsAlgorithmValidator<G>::~UsedMaterialsAlgorithmValidator() = default;

template <class G> bool UsedMaterialsAlgorithmValidator<G>::validate()
{
    if (!validateInputs(false))
        return false;

    // From here on the previous result is gone: if an input below turns out to be missing or of
    // the wrong kind, the exception leaves the list and the set empty.
    parameter_map.clear();
    m_usedMaterials.clear();

    // Constructing a shared pointer from an empty or expired reference raises
    // boost::bad_weak_ptr, which tells the caller an input is missing.
    const boost::shared_ptr<AlgorithmValidator> areasNode(getInValidator("areas"));
    const boost::shared_ptr<AlgorithmValidator> globalNode(getInValidator("global_parameters"));
    // A failed cast gives an empty pointer, not an exception, so every wrong kind of input reaches
    // the single check below.
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(areasNode);
    const auto globals = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(globalNode);
    // The graph is cast as well as its holder: a node that holds no graph, or a graph of another
    // type than G, is refused too.
    const boost::shared_ptr<G> graph =
        holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
    if (!graph || !globals)
        throw Error(1);

    const Material::FlowDirection flowDirection =
        getCavitiesDefaultFlowDirection(static_cast<const ParameterMapAlgorithmValidator&>(*globals).getParameterMap());

    // The collector appends and clears nothing, so it starts from fresh vectors. The plots and
    // their descriptors are required arguments but are dropped when this call ends.
    std::vector<ParameterMap> materials;
    std::vector<ParameterMap> plots;
    std::vector<ParameterMap> plotDescriptors;
    // The qualified name is looked up in the namespace, not among the class's members. The final
    // true asks for cavities to be merged.
    ci::heat_conduction_2d::getUsedMaterials(*graph, materials, m_usedMaterials, plots, plotDescriptors, m_imageLibrary, flowDirection,
                     true);
    parameter_map["materials"] = std::move(materials);

    // Comes last, when the map already holds the new list.
    return ParameterMapAlgorithmValidator::validate();
}

template <class G>
template <class Archive>
void UsedMaterialsAlgorithmValidator<G>::save(Archive& ar, const unsigned int /*version*/) const
{
    node_archive::saveParameterMapNode(ar, *this);
}

template <class G>
template <class Archive>
void UsedMaterialsAlgorithmValidator<G>::load(Archive& ar, const unsigned int version)
{
    node_archive::loadParameterMapNode(
        ar, version, *this,
        std::tie(name, valid, dirty, inValidators, outValidators, inBindMap, outBindMap, parameter_map));
}

} // namespace ci::heat_conduction_2d
