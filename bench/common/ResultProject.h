#pragma once

// What the result benches build their results editor over: the project's validators (the
// dictionary with the rendering settings filed under it, and the simulator), the 2 m x 1 m section
// of 1 W/mK refined to a given size, and a steady simulation of a known second-order field on it
// with its analysis, filed as a run files it.

#include "QuadraticResult.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>
#include <list>
#include <vector>

namespace bench_common
{

struct ResultProject
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<ci::heat_conduction_2d::RenderingSettingsValidator> rendering =
        boost::make_shared<ci::heat_conduction_2d::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> simulator =
        boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulator");

    ResultProject() { dictionary->connect(rendering, "settings", "rendering"); }

    // A results editor over the project, as the Simulation tab builds it.
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManager> makeEditor() const
    {
        return boost::make_shared<ci::heat_conduction_2d::SimulationResultGUIManager>(
            boost::shared_ptr<ci::UnitsManager>(), simulator, dictionary);
    }
};

struct RefinedSection
{
    boost::shared_ptr<ci::geometry::BoundaryGraph2D> graph;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationData2D> mesh;
};

// The section [0, 2] x [0, 1] of 1 W/mK, refined towards elements of `area` until it has at least
// `triangles` of them or `rounds` passes ran.
inline RefinedSection refinedSection(double area, std::size_t triangles, int rounds)
{
    namespace hc = ci::heat_conduction_2d;
    using Point = ci::math::vec2<double>;
    RefinedSection section;
    section.graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
    hc::Material m;
    m.m_conductivity = ci::math::vec3<double>(1.0, 1.0, 1.0);
    auto* cycle =
        section.graph->addCycle(std::list<Point>{Point(0, 0), Point(2, 0), Point(2, 1), Point(0, 1)}, nullptr);
    section.graph->updateCycle(cycle, m);
    section.mesh = boost::make_shared<hc::SimulationData2D>(section.graph, boost::shared_ptr<hc::BoundarySolver>(),
                                                            hc::Material::FlowHorizontal,
                                                            hc::Material::ConvectionRadiation, false);
    for (int round = 0; round < rounds && section.mesh->getTriangles().size() < triangles; ++round)
    {
        hc::SimulationAnalysis2D analysis;
        section.mesh->refine(std::vector<double>(section.mesh->getTriangles().size(), area), analysis, 0);
    }
    return section;
}

// One solved step on the mesh: the second-order result of `field` and its analysis (horizontal
// flow, no step before it).
inline ci::ParameterMap solvedStep(const boost::shared_ptr<ci::heat_conduction_2d::SimulationData2D>& mesh,
                                   const std::function<double(const ci::math::vec2<double>&)>& field)
{
    using Analysis = ci::heat_conduction_2d::SimulationAnalysis2D;
    auto result = quadraticResult(*mesh, field);
    auto analysis = boost::make_shared<Analysis>(
        mesh, result, boost::make_shared<Analysis>(ci::math::vec2<double>(1, 0)), false, 1, 3);
    return ci::ParameterMap{{"simulation_result", result}, {"simulation_analysis", analysis}};
}

// The steady simulation of `field` on the section, as the simulator files it.
inline ci::ParameterMap steadySimulation(const RefinedSection& section,
                                         const std::function<double(const ci::math::vec2<double>&)>& field)
{
    ci::ParameterMap simulation = solvedStep(section.mesh, field);
    simulation["simulation_data"] = section.mesh;
    simulation["boundary_graph"] = section.graph;
    return simulation;
}

} // namespace bench_common
