#pragma once

// A project for the results-editor tests, built in code: a dictionary with a rendering-settings
// node, a simulator node whose map holds simulations (steady or dynamic, each step a solved
// section) and descriptors naming and tagging them, and the 2D results editor over both.

#include "ResultRenderingFixtures.h"
#include "SimulationResultGUIManager.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace result_editor_fixtures
{

using namespace result_rendering_fixtures;
using Editor = hc::SimulationResultGUIManager;
using Vec3 = ci::math::vec3<double>;

struct Solved
{
    boost::shared_ptr<Result> result;
    boost::shared_ptr<Analysis> analysis;
};

// The field on the section, analysed as a simulation step.
inline Solved solve(const Section& section, int degree, const Field& field)
{
    Solved s;
    s.result = section.result(degree, field);
    s.analysis = boost::make_shared<Analysis>(section.mesh, s.result, boost::make_shared<Analysis>(Vec(1, 0)),
                                              false, 1, 3);
    return s;
}

inline ci::ParameterMap stepMap(const Solved& solved)
{
    return {{"simulation_result", solved.result}, {"simulation_analysis", solved.analysis}};
}

// A steady simulation's map; with `graph` false it has no "boundary_graph".
inline ci::ParameterMap steadyMap(const Section& section, const Solved& solved, bool graph = true)
{
    ci::ParameterMap map = stepMap(solved);
    map["simulation_data"] = section.mesh;
    if (graph)
        map["boundary_graph"] = section.graph;
    return map;
}

// A dynamic simulation: the static result and one step map per solved step.
inline ci::ParameterMap dynamicMap(const Section& section, const Solved& first,
                                   const std::vector<Solved>& steps, double start, double end)
{
    ci::ParameterMap map = steadyMap(section, first);
    std::vector<boost::any> list;
    for (const Solved& s : steps)
        list.emplace_back(stepMap(s));
    map["dynamic_steps"] = list;
    map["dynamic_start_time"] = start;
    map["dynamic_end_time"] = end;
    return map;
}

struct Project
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<hc::RenderingSettingsValidator> rendering =
        boost::make_shared<hc::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<hc::SimulatorValidator> simulator =
        boost::make_shared<hc::SimulatorValidator>("simulator");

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

    // Files the map under "simulation_<number>" with a descriptor of that bind.
    void add(int number, const boost::any& map, const std::wstring& name = L"", const std::wstring& tag = L"")
    {
        const std::string bind = "simulation_" + std::to_string(number);
        simulator->getParameterMap()[bind] = map;
        simulator->getDescriptors().push_back(
            ci::ParameterMap{{"bind", bind}, {"name", name}, {"__tag__", tag}});
    }

    boost::shared_ptr<Editor> editor(const boost::shared_ptr<ci::UnitsManager>& units = {}) const
    {
        return boost::make_shared<Editor>(units, simulator, dictionary);
    }
};

// 2 m x 1 m of 1 W/mK.
inline Section wide()
{
    Section s;
    s.add(rect(0, 0, 2, 1), material(1.0, 1.0));
    s.build();
    return s;
}

// A steady simulation (T = 10 x, 0 to 20 °C) and a dynamic one of 4 steps (T = 10 x + 100 k for
// step k) on the same 2 m x 1 m section.
struct TwoSimulations
{
    Project project;
    Section section = wide();
    Solved steady = solve(section, 1, [](const Vec& p) { return 10.0 * p.x; });
    std::vector<Solved> steps;
    boost::shared_ptr<Editor> editor;

    explicit TwoSimulations(int stepCount = 4)
    {
        for (int k = 0; k < stepCount; ++k)
            steps.push_back(solve(section, 1, [k](const Vec& p) { return 10.0 * p.x + 100.0 * k; }));
        project.add(1, steadyMap(section, steady), L"Steady", L"s");
        project.add(2, dynamicMap(section, steady, steps, 0.0, 86400.0), L"Dynamic", L"d_s");
        editor = project.editor();
    }
};

} // namespace result_editor_fixtures
