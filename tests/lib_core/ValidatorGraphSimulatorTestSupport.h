#pragma once

// A project graph with one section and a driver bound to it, for the driver's tests; a boundary graph
// drawn into the section's increased-resistance boundary node stands in for a validated pipeline.

#include "ValidatorGraphSimulatorInst.h"
#include "ValidatorGraphTestSupport.h"

#include "SimulationAnalysisFixtures.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace validator_graph_simulator_test
{

namespace hc = ci::heat_conduction_2d;
using ci::DescriptorList;
using ci::ParameterMap;
using Driver = hc::ValidatorGraphSimulator2D;
using BoundaryGraph = ci::geometry::BoundaryGraph2D;
using Vec = ci::math::vec2<double>;

inline boost::shared_ptr<const hc::ClimaticCountryList> noCountries()
{
    return boost::make_shared<const hc::ClimaticCountryList>();
}

// The project of the tests: one section with one fill and one boundary node.
struct Section
{
    validator_graph_test::Project project;
    boost::shared_ptr<hc::ValidatorGraph2D> graph{project.graph().release()};

    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary() const
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(0, 0, 0));
    }
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> boundaryNode() const
    {
        return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            graph->getIncreasedResistanceBoundaryValidator(0, 0, 0));
    }
    boost::shared_ptr<BoundaryGraph> boundaryGraph() const
    {
        return boost::dynamic_pointer_cast<BoundaryGraph>(boundaryNode()->getGraph());
    }
    // The parameter map of a node filed under "algorithm_parameters".
    ParameterMap& settings(const std::string& name) const
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            boost::shared_ptr<ci::AlgorithmValidator>(
                dictionary()->getValidator("algorithm_parameters", name)));
        return node->getParameterMap();
    }
    // The parameter node of the PSLG boundary step ("cavity_detection", "anisotropic_gas").
    boost::shared_ptr<ci::AlgorithmValidator> pslgParameterNode() const
    {
        return ci::getParentValidator(graph->getPSLGBoundaryValidator(0, 0, 0), "parameters");
    }
    // Replaces the section's boundary graph by a w x 1 m rectangle of one material, its left edge on
    // boundary 0 and its right edge on boundary 1.
    void drawWall(double width = 1.0, const hc::Material& material = wallMaterial()) const
    {
        const auto target = boundaryGraph();
        target->clear();
        auto* region = simulation_mesh_fixtures::region(
            *target, simulation_mesh_fixtures::rect(0, 0, width, 1), material);
        for (auto* arch : region->getArches())
        {
            if (arch->v1.x == 0 && arch->v2.x == 0)
                arch->boundaryID = 0;
            else if (arch->v1.x == width && arch->v2.x == width)
                arch->boundaryID = 1;
        }
    }
    static hc::Material wallMaterial()
    {
        hc::Material m = simulation_mesh_fixtures::material(hc::Material::Standard, L"wall");
        m.m_conductivity = ci::math::vec3<double>(1.0, 1.0, 1.0);
        return m;
    }

    boost::shared_ptr<Driver> driver(const boost::shared_ptr<Driver>& made) const
    {
        made->setValidatorGraph(graph);
        return made;
    }
};

// Two environment-air boundary conditions, inside 20 °C and outside 0 °C, as a project files them.
inline std::vector<ParameterMap> twoBoundaryConditions()
{
    std::vector<ParameterMap> out;
    const double air[] = {20.0, 0.0};
    for (int i = 0; i < 2; ++i)
        out.push_back(ParameterMap{{"id", i},
                                   {"name", std::wstring(i == 0 ? L"inside" : L"outside")},
                                   {"type", std::string("environment_air")},
                                   {"flows", ParameterMap{{"surface_resistance", 0.13},
                                                          {"surface_resistance_type", std::string("fixed")},
                                                          {"air_temperature", air[i]}}}});
    return out;
}

} // namespace validator_graph_simulator_test
