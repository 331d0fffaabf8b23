#pragma once

// A 2 m x 1 m section of 1 W/mK refined to about a given number of second-order triangles, carrying
// the quadratic field T = 20 - 8x + 1.5x^2 + 2xy, as one simulation with its analysis; its rendering
// settings ask for 50 labelled isotherms, and the results editor is built over it as the Simulation
// tab builds it.

#include "ResultProject.h"
#include "parameter/Parameters.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

namespace bench_common
{

// One simulation on a section refined to about `triangles` elements, with 50 labelled isotherms.
struct IsothermResultModel : ResultProject
{
    using Point = ci::math::vec2<double>;

    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManager> editor;

    explicit IsothermResultModel(std::size_t triangles)
    {
        const RefinedSection section =
            refinedSection(2.0 / static_cast<double>(triangles) * 1.5, triangles * 95 / 100, 40);
        simulator->getParameterMap()["simulation_1"] = steadySimulation(
            section, [](const Point& p) { return 20.0 - 8.0 * p.x + 1.5 * p.x * p.x + 2.0 * p.x * p.y; });
        simulator->getDescriptors().push_back(ci::ParameterMap{{"bind", std::string("simulation_1")}});
        ci::ParameterMap& settings = rendering->getParameterMap();
        ci::ParameterMap isotherms;
        if (const ci::ParameterMap* present = ci::pparam("isotherms", settings))
            isotherms = *present;
        ci::ParameterMap sequence;
        if (const ci::ParameterMap* present = ci::pparam("sequence", isotherms))
            sequence = *present;
        sequence["active"] = true;
        sequence["count"] = 50;
        sequence["labels"] = true;
        isotherms["sequence"] = sequence;
        settings["isotherms"] = isotherms;
        editor = makeEditor();
    }
};

} // namespace bench_common
