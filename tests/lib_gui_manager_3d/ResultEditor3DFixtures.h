#pragma once

// A 3D project for the results-editor tests, built in code: a dictionary with a rendering-settings
// node, a simulator node holding one steady 3D simulation, and the 3D results editor over both.
// The simulation is a 1 m block of two materials (lambda 1 below z = 0.5, 2 above), meshed by
// TetGen, with the field T = 18 - 16 z: warm at the bottom (boundary 0, air 20 °C), cold at the
// top (boundary 1, air 0 °C), adiabatic sides (boundary 2).

#include "Analysis3DTestSupport.h"
#include "SimulationGUIManagerInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <string>

namespace result_editor3d_fixtures
{

using namespace ci::test3d;
namespace hc2 = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using Editor = hc3::SimulationResultGUIManager3D;
using Vec3 = ci::math::vec3<double>;

inline double blockField(const V3& p)
{
    return 18.0 - 16.0 * p.z;
}

struct Block
{
    boost::shared_ptr<Solver> solver;
    boost::shared_ptr<SimulationData> data;
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis;

    explicit Block(int order = 1)
    {
        loadMathLibrary();
        BoundarySetting bottom;
        bottom.air = 20.0;
        bottom.surfaceResistance = 0.13;
        BoundarySetting top;
        top.air = 0.0;
        top.surfaceResistance = 0.04;
        // The cold face's dew point lies above its surface temperature.
        top.dew = 5.0;
        BoundarySetting sides;
        sides.type = "adiabatic";
        solver = makeSolver({bottom, top, sides});
        // The bottom faces the top as its outside partner.
        boost::const_pointer_cast<hc2::BoundarySolverPrecomputation>(solver->getPrecomputation(0))
            ->properties_precomputation[static_cast<std::size_t>(Solver::Temperature)]
            .first->ext_bc = 1;
        const BoxStack boxes(1.0, 1.0, {0.0, 0.5, 1.0}, {material(L"A", 1.0), material(L"B", 2.0)});
        data = meshBoxes(boxes, solver, order);
        result = resultOf(*data, blockField);
        analysis = analyse(data, result);
    }

    ci::ParameterMap simulationMap() const
    {
        ci::ParameterMap global{{"min_t", 2.0}, {"max_t", 18.0}, {"min_flux", 0.0}, {"max_flux", 32.0}};
        return {{"simulation_data", data},
                {"simulation_result", result},
                {"simulation_analysis", analysis},
                {"advanced_results", ci::ParameterMap{{"static_and_dynamic_global_analysis", global}}}};
    }
};

struct Project
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("3d_dictionary");
    boost::shared_ptr<hc2::RenderingSettingsValidator> rendering =
        boost::make_shared<hc2::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<hc2::SimulatorValidator> simulator =
        boost::make_shared<hc2::SimulatorValidator>("simulator");

    Project() { dictionary->connect(rendering, "settings", "rendering"); }

    // The group of the rendering settings (created when missing).
    ci::ParameterMap& settings(const char* group)
    {
        ci::ParameterMap& map = rendering->getParameterMap();
        if (ci::pparam(group, map) == nullptr)
            map[group] = ci::ParameterMap();
        return *ci::pparam(group, map);
    }
    ci::ParameterMap& isotherms(const char* group)
    {
        ci::ParameterMap& map = settings("isotherms");
        if (ci::pparam(group, map) == nullptr)
            map[group] = ci::ParameterMap();
        return *ci::pparam(group, map);
    }

    void add(int number, const ci::ParameterMap& map)
    {
        const std::string bind = "simulation_" + std::to_string(number);
        simulator->getParameterMap()[bind] = map;
        simulator->getDescriptors().push_back(
            ci::ParameterMap{{"bind", bind}, {"name", std::wstring(L"3D")}});
    }

    boost::shared_ptr<Editor> editor() const
    {
        return boost::make_shared<Editor>(nullptr, simulator, dictionary);
    }
};

} // namespace result_editor3d_fixtures
