#pragma once

// A small section with an inside and an outside air boundary, a linear field and its analysis, ready
// to make the output of a run from: for the output-map and driver-output tests.

#include "SimulationAnalysisFixtures.h"
#include "SimulationOutputMaps.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <list>
#include <string>
#include <vector>

namespace simulation_output_fixtures
{
using namespace simulation_analysis_fixtures;
using ci::DescriptorList;
using ci::ParameterMap;

// A section of rectangular regions with an inside air boundary (20 °C) on the arches at x = 0 and an
// outside one (0 °C) on the arches at x = `right`, a linear field between, and its analysis.
struct OmSection
{
    boost::shared_ptr<Graph> graph = newGraph();
    std::vector<Graph::Cycle*> regions;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> bira =
        boost::make_shared<ci::ParameterMapAlgorithmValidator>("bira", DescriptorList{});

    Graph::Cycle* add(const std::list<Vec>& outline, const Material& m)
    {
        regions.push_back(region(*graph, outline, m));
        return regions.back();
    }

    hc::SimulationOutputRun run(double right, const std::string& variant = "flows", bool dynamic = false)
    {
        for (auto* cycle : regions)
        {
            for (auto* arch : cycle->getArches())
            {
                if (arch->v1.x == 0.0 && arch->v2.x == 0.0)
                    arch->boundaryID = 0;
                if (arch->v1.x == right && arch->v2.x == right)
                    arch->boundaryID = 1;
            }
        }
        BoundarySetting inside;
        inside.air = 20.0;
        BoundarySetting outside;
        outside.air = 0.0;
        hc::SimulationOutputRun r;
        r.mode.boundaryVariant = variant;
        r.mode.dynamic = dynamic;
        r.graph = graph;
        r.solver = makeSolver({inside, outside});
        r.usedTest = [](int) { return true; };
        r.solver->setTests(Solver::ConnectedTest(), r.usedTest);
        r.mesh = boost::make_shared<Mesh>(
            build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, r.solver));
        r.result = linearResult(*r.mesh, [right](const Vec& p) { return 20.0 - 20.0 * p.x / right; });
        r.analysis = analyse(r.mesh, r.result);
        bira->getParameterMap() = ParameterMap{{"increase", 0.13}};
        dictionary->connect(bira, "algorithm_parameters", "boundary_increased_resistance");
        r.dictionary = dictionary;
        return r;
    }
};

inline Material omSolid(double conductivity, unsigned mask = Material::MaskNone,
                        const std::wstring& name = L"brick")
{
    Material m = material(Material::Standard, name);
    m.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    m.m_uiMask = mask;
    m.m_dVolumetricMass = 1800.0;
    m.m_dSpecificThermalCapacity = 900.0;
    return m;
}

} // namespace simulation_output_fixtures
