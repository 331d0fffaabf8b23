/*
 * Adds two adiabatic bands beside the drawing when the parameters ask for them, and publishes
 * where they lie and what fills them. Validation first resolves the nodes and checks that they
 * hold the expected kinds, then reads the request and the flow direction, changes the output graph
 * and writes the results map. The base step runs last, when the results are already in place.
 * Without a request the output graph is left as it is and an empty list of positions is published.
 */
#pragma once

// Member definitions and archive form of Graph2DAutoAdiabaticAlgorithmValidator;
// included by the instantiation units only.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/AdiabaticExtremities.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "algorithm_validator/AlgorithmValidatorStoredPart.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAutoAdiabaticAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ci::geometry
{

template <class G> Graph2DAutoAdiabaticAlgorithmValidator<G>::Graph2DAutoAdiabaticAlgorithmValidator() = default;

template <class G>
Graph2DAutoAdiabaticAlgorithmValidator<G>::Graph2DAutoAdiabaticAlgorithmValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class G> Graph2DAutoAdiabaticAlgorithmValidator<G>::~Graph2DAutoAdiabaticAlgorithmValidator() = default;

template <class G> void Graph2DAutoAdiabaticAlgorithmValidator<G>::clear()
{
    AlgorithmValidator::clear();
}

template <class G> ci::heat_conduction_2d::Material Graph2DAutoAdiabaticAlgorithmValidator<G>::bandMaterial()
{
    ci::heat_conduction_2d::Material material;
    material.m_type = ci::heat_conduction_2d::Material::Adiabatic;
    material.m_color = ci::math::vec4<float>{0.0f, 0.7f, 0.0f, 1.0f};
    material.m_dThickness = 0.2;
    return material;
}

template <class G> bool Graph2DAutoAdiabaticAlgorithmValidator<G>::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    using vec2_t = ci::math::vec2<double>;
    // Building a shared_ptr from an expired weak one throws, so a missing input ends here and the
    // casts below start from live nodes.
    const boost::shared_ptr<AlgorithmValidator> graphNode(getInValidator("graph"));
    const boost::shared_ptr<AlgorithmValidator> parametersNode(getInValidator("parameters"));
    const auto inputHolder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(graphNode);
    const auto parameters = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(parametersNode);
    const auto outputHolder = outValidators.empty()
                                  ? boost::shared_ptr<Graph2DAlgorithmValidator>()
                                  : boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(outValidators.front());
    const auto results = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(getOutValidator("results"));
    const boost::shared_ptr<G> input =
        inputHolder ? boost::dynamic_pointer_cast<G>(inputHolder->getGraph()) : boost::shared_ptr<G>();
    const boost::shared_ptr<G> output =
        outputHolder ? boost::dynamic_pointer_cast<G>(outputHolder->getGraph()) : boost::shared_ptr<G>();
    // A failed cast gives null, so an absent output and a node of the wrong kind end in the same
    // error.
    if (!parameters || !results || !input || !output)
        throw Error(1);

    const ParameterMap& map = parameters->getParameterMap();
    bool requested = false;
    get_param("adiabatic_areas_autogeneration", map, requested);
    int hint = 0;
    get_param("flow_direction_hint", map, hint);

    // Stays empty when no bands are requested or the drawing has no nodes, and is still written at
    // the end, so positions of an earlier run do not linger. The "fill_base_cycles" entry is not
    // reset in those cases.
    std::vector<vec2_t> positions;
    // The cast to unsigned below turns a negative hint into a very large number, so the single
    // comparison with 2 selects just 0 and 1.
    if (requested)
    {
        // Heat flowing down or up (hints 0 and 1): bands left and right;
        // anything else, the default -1 included, bands below and above.
        const vec2_t direction = static_cast<unsigned int>(hint) < 2 ? vec2_t(1, 0) : vec2_t(0, 1);
        // When both nodes share one graph object there is nothing to copy, and the bands go
        // straight into it.
        if (output != input)
            *output = *input;
        vec2_t lo;
        vec2_t hi;
        output->getExtents(lo, hi, true);
        // A drawing without nodes has no extents to put bands beside.
        if (!output->getNodes().empty())
        {
            // Two equal entries, one for each of the two positions stored below.
            const std::vector<ci::heat_conduction_2d::Material> materials(2, bandMaterial());
            // A tenth of the longer side: a drawing of 2.0 by 0.5 gives 0.2. This depends on the
            // drawing, unlike the fixed m_dThickness of the band material.
            const double thickness = 0.1 * std::max(hi.x - lo.x, hi.y - lo.y);
            vec2_t first;
            vec2_t second;
            addExtremities(*output, direction, first, second, thickness);
            positions = {first, second};
            results->getParameterMap()["fill_base_cycles"] = materials;
        }
    }
    // Written in place: a computed output is no edit. The base step below
    // marks "results" due, as every output of a recomputed step.
    results->getParameterMap()["fill_positions"] = positions;
    return AlgorithmValidator::validate();
}

template <class G>
template <class Archive>
void Graph2DAutoAdiabaticAlgorithmValidator<G>::serialize(Archive& ar, const unsigned int version)
{
    // Versions 0 and 1 pass; a higher one is refused before the archive is touched.
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    serializeStoredPartOnly(*this, ar);
}

} // namespace ci::geometry
