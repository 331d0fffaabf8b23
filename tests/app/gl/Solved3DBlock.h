#pragma once

// A small 3D project solved by the real 3D driver, for the drawing of 3D
// results: a block of one material, x 0 to 0.3 m, y 0 to 1 m, stacked 1 m
// deep (z 0 to 1), room air of 20 °C at x = 0 (Rsi 0.13 m²K/W), outside air
// of -5 °C at x = 0.3 (Rse 0.04 m²K/W), every other face adiabatic. The
// steady field is linear through the block: q = 25 / (0.13 + 0.3 / 1.0 +
// 0.04) W/m², T(x) = 20 - q (0.13 + x). The run's output is filed as the
// project's first simulation and a 3D results editor is made over it.

// The 3D model's graph instances first: the 2D library has a header of the
// same name earlier on this target's include path.
#include "../../../lib_core_3d/ValidatorGraphInst.h"

#include "../../validation/lib_core_3d/Driver3DProjectFixture.h"

#include "SimulationGUIManagerInst.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"

#include <boost/make_shared.hpp>

namespace results_3d_test
{

using Results3D = ci::heat_conduction_3d::SimulationResultGUIManager3D;

// The rendering settings and the 3D results editor over the last run of a
// solved 3D project, filed as its first simulation "Winter".
struct Results3DOfRun
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<ci::heat_conduction_2d::RenderingSettingsValidator> rendering =
        boost::make_shared<ci::heat_conduction_2d::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<Results3D> editor;

    void file(driver_project_3d::Driver3DProject& project)
    {
        dictionary->connect(rendering, "settings", "rendering");
        const auto simulator = project.graph->getSimulatorValidator();
        simulator->getParameterMap()["simulation_1"] = project.lastRun().output;
        simulator->getDescriptors().push_back(
            ci::ParameterMap{{"bind", std::string("simulation_1")}, {"name", std::wstring(L"Winter")}});
        editor = boost::make_shared<Results3D>(boost::shared_ptr<ci::UnitsManager>(), simulator, dictionary);
        editor->setCurrentSimulation(0, -1);
    }

    // A group of the rendering settings (created when missing).
    ci::ParameterMap& settings(const char* group)
    {
        ci::ParameterMap& map = rendering->getParameterMap();
        if (ci::pparam(group, map) == nullptr)
            map[group] = ci::ParameterMap();
        return *ci::pparam(group, map);
    }
};

struct Solved3DBlock
{
    static constexpr double thickness = 0.3;
    static constexpr double conductivity = 1.0;
    static constexpr double rsi = 0.13;
    static constexpr double rse = 0.04;
    static constexpr double inside = 20.0;
    static constexpr double outside = -5.0;

    static double flux() { return (inside - outside) / (rsi + thickness / conductivity + rse); }
    // The exact temperature at depth x into the block from the room face.
    static double temperature(double x) { return inside - flux() * (rsi + x); }

    driver_project_3d::Driver3DProject project;
    driver_project::PlaneWall wall;
    Results3DOfRun results;
    boost::shared_ptr<Results3D> editor;
    bool solved = false;
    std::string error;

    explicit Solved3DBlock(const std::string& quality = "low")
    {
        wall.layers = {{thickness, conductivity, L"block"}};
        wall.rsi = rsi;
        wall.rse = rse;
        wall.insideAir = inside;
        wall.outsideAir = outside;
        driver_project_3d::buildExtrudedWall(project, wall, 1.0);
        project.simulationSettings()["quality"] = quality;
        solved = project.simulate();
        if (!solved)
        {
            error = project.lastRun().lastErrorString;
            return;
        }
        results.file(project);
        editor = results.editor;
    }

    ci::ParameterMap& settings(const char* group) { return results.settings(group); }
};

} // namespace results_3d_test
