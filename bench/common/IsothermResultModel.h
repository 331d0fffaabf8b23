#pragma once

// A 2 m x 1 m section of 1 W/mK refined to about a given number of second-order triangles, carrying
// the quadratic field T = 20 - 8x + 1.5x^2 + 2xy, as one simulation with its analysis; its rendering
// settings ask for 50 labelled isotherms, and the results editor is built over it as the Simulation
// tab builds it.

#include "QuadraticResult.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace bench_common
{

// One simulation on a section refined to about `triangles` elements, with 50 labelled isotherms.
struct IsothermResultModel
{
    using Point = ci::math::vec2<double>;

    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<ci::heat_conduction_2d::RenderingSettingsValidator> rendering =
        boost::make_shared<ci::heat_conduction_2d::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> simulator =
        boost::make_shared<ci::heat_conduction_2d::SimulatorValidator>("simulator");
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultGUIManager> editor;

    explicit IsothermResultModel(std::size_t triangles)
    {
        auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
        ci::heat_conduction_2d::Material m;
        m.m_conductivity = ci::math::vec3<double>(1.0, 1.0, 1.0);
        auto* cycle =
            graph->addCycle(std::list<Point>{Point(0, 0), Point(2, 0), Point(2, 1), Point(0, 1)}, nullptr);
        graph->updateCycle(cycle, m);
        auto mesh = boost::make_shared<ci::heat_conduction_2d::SimulationData2D>(
            graph, boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>(),
            ci::heat_conduction_2d::Material::FlowHorizontal,
            ci::heat_conduction_2d::Material::ConvectionRadiation, false);
        const double area = 2.0 / static_cast<double>(triangles) * 1.5;
        for (int round = 0; round < 40 && mesh->getTriangles().size() < triangles * 95 / 100; ++round)
        {
            ci::heat_conduction_2d::SimulationAnalysis2D analysis;
            mesh->refine(std::vector<double>(mesh->getTriangles().size(), area), analysis, 0);
        }
        auto result = quadraticResult(*mesh, [](const Point& p)
                                      { return 20.0 - 8.0 * p.x + 1.5 * p.x * p.x + 2.0 * p.x * p.y; });
        auto analysis = boost::make_shared<ci::heat_conduction_2d::SimulationAnalysis2D>(
            mesh, result, boost::make_shared<ci::heat_conduction_2d::SimulationAnalysis2D>(Point(1, 0)),
            false, 1, 3);
        simulator->getParameterMap()["simulation_1"] = ci::ParameterMap{{"simulation_data", mesh},
                                                                        {"simulation_result", result},
                                                                        {"simulation_analysis", analysis},
                                                                        {"boundary_graph", graph}};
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
        dictionary->connect(rendering, "settings", "rendering");
        editor = boost::make_shared<ci::heat_conduction_2d::SimulationResultGUIManager>(
            boost::shared_ptr<ci::UnitsManager>(), simulator, dictionary);
    }
};

} // namespace bench_common
