#pragma once

// Member definitions and archive form of BoundaryIncreasedResistanceValidator;
// included by the instantiation unit only.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/BoundaryStrips.h"
#include "geometry/graph2D/algorithm/IncreasedBoundary.h"
#include "geometry/graph2D/algorithm/PathClosureSerialization.h"
#include "geometry/graph2D/algorithm_validator/BoundaryIncreasedResistanceValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "serialization/checked_load.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>
#include <string>

namespace ci::geometry
{

template <class G> BoundaryIncreasedResistanceValidator<G>::BoundaryIncreasedResistanceValidator() = default;

template <class G>
BoundaryIncreasedResistanceValidator<G>::BoundaryIncreasedResistanceValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class G> BoundaryIncreasedResistanceValidator<G>::~BoundaryIncreasedResistanceValidator()
{
    closures.clear();
}

template <class G> void BoundaryIncreasedResistanceValidator<G>::clear()
{
    AlgorithmValidator::clear();
}

template <class G> void BoundaryIncreasedResistanceValidator<G>::setClosures(const std::list<PathClosureSimple>& list)
{
    if (&list != &closures)
        closures = list;
}

template <class G> bool BoundaryIncreasedResistanceValidator<G>::validate()
{
    using Material = heat_conduction_2d::Material;
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    const auto inputHolder =
        boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(getInValidator("boundary").lock());
    const auto input = inputHolder ? boost::dynamic_pointer_cast<G>(inputHolder->getGraph()) : boost::shared_ptr<G>();
    const auto outputHolder = outValidators.empty()
                                  ? boost::shared_ptr<Graph2DAlgorithmValidator>()
                                  : boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(outValidators.front());
    const auto output =
        outputHolder ? boost::dynamic_pointer_cast<G>(outputHolder->getGraph()) : boost::shared_ptr<G>();
    if (!input || !output)
        throw Error(1);

    ParameterMap P;
    const auto parametersNode =
        boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(getInValidator("parameters").lock());
    if (parametersNode)
        P = parametersNode->getParameterMap();
    else
        makeDefault(P, getParameterDescriptors(), false, true);
    ParameterMap global;
    if (const auto globalNode =
            boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(getInValidator("global_parameters").lock()))
        global = globalNode->getParameterMap();

    // A map that lacks these switches counts them as set.
    bool active = true, internalCavities = true, externalCavities = true, disableWithRsb = true;
    get_param("active", P, active);
    get_param("int_cav_active", P, internalCavities);
    get_param("ex_active", P, externalCavities);
    get_param("disable_with_rsb", P, disableWithRsb);
    if (disableWithRsb)
        for (const auto* arch : input->getArches())
            if (arch->hasProperties() && arch->material->m_type == Material::RsbSegment10077)
            {
                active = false;
                break;
            }

    int tolerance = 2;
    if (!get_param("tolerance", P, tolerance))
    {
        std::string text;
        get_param("tolerance", P, text);
        tolerance = text == "low" ? 0 : text == "medium" ? 1 : 2;
    }
    double threshold = 0.0014;
    get_param("threshold", P, threshold);

    makeDefault(P, getParameterDescriptors(), true, true);
    const auto id = [&P](const char* key)
    {
        int value = -1;
        get_param(key, P, value);
        return value;
    };
    const int toIncrease = id("boundary_to_increase");
    const int increased = id("increased_boundary");
    const int internalClosures = id("internal_closures_increased_boundary");
    const int externalToIncrease = id("external_boundary_to_increase");
    const int externalClosures = id("external_closures_increased_boundary");
    const int rsbIncreased = id("rsb_increased_boundary");

    int hint = 0;
    get_param("flow_direction_hint", global, hint);
    using vec2_t = typename G::vec2_t;
    const vec2_t flow = hint == 1 ? vec2_t(0, 1) : hint == 2 ? vec2_t(-1, 0) : hint == 3 ? vec2_t(1, 0) : vec2_t(0, -1);

    *output = *input;
    guessBoundary(*output, -1);

    if (internalCavities || active)
    {
        ClosureTypeTable table;
        if (internalCavities)
            table = {{PathClosureTypes::ReservedOpening, increased},
                     {PathClosureTypes::SlightlyVentilatedOpening, internalClosures}};
        increaseBoundaryResistance(*output, toIncrease, active ? increased : -1, flow, threshold, tolerance, closures,
                                   table);
    }
    if (externalCavities && !(rsbIncreased == -1 && externalClosures == -1))
    {
        ClosureTypeTable table;
        if (rsbIncreased != -1)
            table.emplace_back(PathClosureTypes::RsbOpening, rsbIncreased);
        if (externalClosures != -1)
        {
            table.emplace_back(PathClosureTypes::RsbSlightlyVentilatedOpening, externalClosures);
            table.emplace_back(PathClosureTypes::SlightlyVentilatedOpening, externalClosures);
        }
        increaseBoundaryResistance(*output, externalToIncrease, -1, flow, threshold, tolerance, closures, table);
    }
    return AlgorithmValidator::validate();
}

template <class G>
template <class Archive>
void BoundaryIncreasedResistanceValidator<G>::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        BoundaryIncreasedResistanceValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ci::serialization::loadCheckedList(ar, "closures", loaded.closures);
        takeOverStoredPart(loaded);
        closures.swap(loaded.closures);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("closures", closures);
    }
}

} // namespace ci::geometry
