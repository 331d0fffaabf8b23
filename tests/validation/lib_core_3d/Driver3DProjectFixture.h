#pragma once

// A 3D project built in code the way the editors build it: construction lines
// drawn into a section's lines graph, regions filled with materials, boundary
// conditions registered in the shared dictionary, the sections stacked into
// levels, the boundary mesh validated and its faces given boundary ids by
// position, as the 3D boundary editor does. The main simulator's task calls
// the 3D driver as the simulation script does (the script of the 2D
// end-to-end tests, which the 3D driver answers through the same interface).

#include "ValidatorGraphInst.h"

#include "../lib_core/DriverProjectFixture.h"

#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "heat_conduction_3d/SimulationAnalysis.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace driver_project_3d
{

using namespace driver_project;
using Graph3D = ci::heat_conduction_3d::ValidatorGraph3D;
using Driver3D = ci::heat_conduction_3d::ValidatorGraphSimulator3D;
using Vec3 = ci::math::vec3<double>;
using BoundaryMesh = ci::heat_conduction_3d::BoundaryMesh;

// One level of the stack: the section it uses and its depth (m).
struct Level
{
    int section;
    double depth;
};

class Driver3DProject
{
public:
    // The project's driver, or `projectDriver` (a test's driver with a seam of its own).
    explicit Driver3DProject(boost::shared_ptr<Driver3D> projectDriver = boost::shared_ptr<Driver3D>())
    {
        ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
        sim2_test::load_math_library();
        static const bool ippLoaded = torviIPPLoad();
        (void)ippLoaded;
        driver = projectDriver ? projectDriver
                               : boost::make_shared<Driver3D>(
                                     boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
        context = boost::make_shared<DriverContext>(driver);
        graph = boost::make_shared<Graph3D>(
            Vec(2, 2), Graph3D::Tasks{script}, context,
            [](int) { return boost::shared_ptr<ci::i_unknown_t>(); }, images);
        graph->clear(true);
        driver->setValidatorGraph(graph);
        driver->setImageLibrary(images);
    }
    Driver3DProject(const Driver3DProject&) = delete;
    Driver3DProject& operator=(const Driver3DProject&) = delete;

    void drawLine(int s, const Vec& a, const Vec& b) { drawSectionLine(*graph, s, a, b); }

    void drawRectangle(int s, double x0, double y0, double x1, double y1)
    {
        drawSectionRectangle(*graph, s, x0, y0, x1, y1);
    }

    void fill(int s, const Vec& inside, const Material& material)
    {
        fillSectionRegion(*graph, s, inside, material);
    }

    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryNode() const
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(0, 0, 0));
    }

    // A new condition in the project's one set of boundary conditions; returns its id.
    int addBoundaryCondition(const std::wstring& name, const std::string& type, const ParameterMap& flows)
    {
        return addBoundaryConditionTo(*dictionaryNode(), name, type, flows);
    }

    int environmentAir(const std::wstring& name, double airTemperature, double surfaceResistance)
    {
        return addBoundaryCondition(name, "environment_air",
                                    environmentAirFlows(airTemperature, surfaceResistance));
    }

    int adiabatic(const std::wstring& name) { return addBoundaryCondition(name, "adiabatic", {}); }

    // The main internal/external couple that a model of more than two environments names.
    void setMainCouple(int internalId, int externalId)
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            graph->get3DDictionaryValidator()
                ->getValidator("algorithm_parameters", "boundary_coupling")
                .lock());
        ASSERT_TRUE(node);
        ParameterMap& coupling = node->getParameterMap();
        coupling["couples"] =
            std::vector<ParameterMap>{ParameterMap{{"internal_id", internalId}, {"external_id", externalId}}};
        coupling["int_ext_couple"] = 0;
        node->invalidate();
    }

    // The 3D structure tab: the levels of the stack, bottom to top.
    void setStack(const std::vector<Level>& levels)
    {
        ci::geometry::GraphExtrusionInput& input = *graph->getExtrusionValidator()->getGraphExtrusionInput();
        while (input.size() > 0)
            input.removeGraphID(input.size() - 1);
        for (std::size_t i = 0; i < levels.size(); ++i)
            input.insertGraphID(levels[i].section, static_cast<int>(i));
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            ParameterMap section = input.getGraphParams(static_cast<int>(i));
            section["extrusion"] = levels[i].depth;
            section["subs"] = 1;
            input.setGraphParams(static_cast<int>(i), section);
        }
        graph->getExtrusionValidator()->invalidate();
    }

    boost::shared_ptr<ci::geometry::BoundaryCopyGraphExtrusionValidator> copyNode() const
    {
        return boost::dynamic_pointer_cast<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
            graph->getBoundaryCopyExtrusionValidator());
    }

    // The 3D boundary tab: every outer face takes the id that `idOf` gives for
    // its centroid and outward normal (-1 leaves it unassigned).
    void assignFaces(const std::function<int(const Vec3& centroid, const Vec3& normal)>& idOf)
    {
        ASSERT_TRUE(copyNode()->validate());
        BoundaryMesh& mesh = *copyNode()->mesh;
        int assigned = 0;
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        {
            auto& triangle = mesh.triangles[t];
            if (!ci::geometry::isTriangleBoundary(triangle, static_cast<int>(t), mesh.edges, mesh.volumes))
                continue;
            const auto& n = triangle.node_indices;
            const Vec3& a = mesh.positions[static_cast<std::size_t>(n[0])];
            const Vec3& b = mesh.positions[static_cast<std::size_t>(n[1])];
            const Vec3& c = mesh.positions[static_cast<std::size_t>(n[2])];
            Vec3 normal = (b - a).cross(c - a);
            normal = normal * (1.0 / std::sqrt(normal.dot(normal)));
            triangle.data.boundary_id = idOf((a + b + c) * (1.0 / 3.0), normal);
            assigned += triangle.data.boundary_id >= 0 ? 1 : 0;
        }
        ASSERT_GT(assigned, 0) << "no outer face of the boundary mesh";
        EXPECT_FALSE(copyNode()->hasUnassignedBoundaries());
    }

    // The Simulation tab on its "3D" item: the task thread validates the main simulator.
    bool simulate(const ParameterMap& runKeys = {})
    {
        script->runKeys = runKeys;
        graph->getSimulatorValidator()->invalidate();
        return graph->getSimulatorValidator()->validate();
    }

    const ScriptRun& lastRun() const { return script->runs.back(); }

    ParameterMap& simulationSettings()
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            graph->get3DDictionaryValidator()->getValidator("algorithm_parameters", "simulation").lock());
        return boost::any_cast<ParameterMap&>(node->getParameterMap()["simulation_settings"]);
    }

    void useAdvancedSettings(const std::string& simulatorType, int steps, int refSteps)
    {
        ParameterMap& settings = simulationSettings();
        settings["__descriptor_name__"] = std::string("__advanced__");
        settings["simulator_type"] = simulatorType;
        settings["steps"] = steps;
        settings["ref_steps"] = refSteps;
        settings["max_iterations"] = 10000;
        settings["max_error"] = 1e-4;
        settings["max_triangle_error"] = 0.1;
        graph->get3DDictionaryValidator()
            ->getValidator("algorithm_parameters", "simulation")
            .lock()
            ->invalidate();
    }

    // The boundary records of the last successful run, indexed by boundary id.
    const std::vector<ci::heat_conduction_3d::PrimitiveAnalysis>& boundaryAnalysis() const
    {
        return driver->getKeptAnalysis()->boundary_analysis;
    }

    boost::shared_ptr<SimulationScript> script = boost::make_shared<SimulationScript>();
    boost::shared_ptr<ci::image::ImageLibrary> images = boost::make_shared<ci::image::ImageLibrary>();
    boost::shared_ptr<Driver3D> driver;
    boost::shared_ptr<DriverContext> context;
    boost::shared_ptr<Graph3D> graph;
};

// The plane wall of the 2D tests in section 0 of a 3D project, stacked to
// `depth`, its room face (x = 0) and outside face assigned to the wall's air
// conditions and every other face to its adiabatic "Cut".
inline void buildExtrudedWall(Driver3DProject& project, PlaneWall& wall, double depth)
{
    double x = 0;
    std::vector<double> faces{0};
    for (const auto& layer : wall.layers)
        faces.push_back(x += layer.thickness);
    for (std::size_t i = 0; i + 1 < faces.size(); ++i)
        project.drawRectangle(0, faces[i], 0, faces[i + 1], wall.height);
    for (std::size_t i = 0; i < wall.layers.size(); ++i)
        project.fill(
            0, Vec(0.5 * (faces[i] + faces[i + 1]), 0.5 * wall.height),
            solidMaterial(wall.layers[i].name, wall.layers[i].conductivity, 1000.0 + 500.0 * i, 900.0));
    wall.inside = project.environmentAir(L"Internal", wall.insideAir, wall.rsi);
    wall.outside = project.environmentAir(L"External", wall.outsideAir, wall.rse);
    wall.cut = project.adiabatic(L"Cut");
    project.setStack({{0, depth}});
    const double thickness = x;
    project.assignFaces(
        [&wall, thickness](const Vec3& centroid, const Vec3&)
        {
            if (std::fabs(centroid.x) < 1e-9)
                return wall.inside;
            if (std::fabs(centroid.x - thickness) < 1e-9)
                return wall.outside;
            return wall.cut;
        });
}

} // namespace driver_project_3d
