#pragma once

// Sections, boundary solvers and step inputs for the step-simulator tests, built in code.

#include "SimulationAnalysisFixtures.h"
#include "StepSimulatorsInst.h"

#include "../sim2/MathLibrary.h"
#include "torviIPP.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace step_simulator_fixtures
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;
using Result = simulation_analysis_fixtures::Result;
using Input = hc::StepSimulatorInput<double>;
using Output = hc::StepSimulatorOutput<double>;
using Base = hc::StepSimulatorBase<double>;
using Linear = hc::LinearStepSimulator2D;
using Quadratic = hc::QuadraticStepSimulator2D;
using LinearTraits = hc::LinearStepSimulatorSolver<double>;
using QuadraticTraits = hc::QuadraticStepSimulatorSolver<double>;

// A boundary property given as a function of the point (constant in time).
class FieldProperty : public hc::BoundaryPropertySolver
{
public:
    explicit FieldProperty(std::function<double(double, double)> f) : field(std::move(f)) {}
    double solve(double) const override { return field(0, 0); }
    double solve(double, const Point2& p) const override { return field(p.x, p.y); }
    double solve(double, const Point3& p) const override { return field(p.x, p.y); }
    std::function<double(double, double)> field;
};

// Replaces property k of boundary i.
inline void setProperty(const boost::shared_ptr<Solver>& solver, int i, int k,
                        const boost::shared_ptr<hc::BoundaryPropertySolver>& property)
{
    const auto record =
        boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(solver->getPrecomputation(i));
    auto& entry = record->properties_precomputation[std::size_t(k)];
    property->precomputation = entry.first;
    entry.second = property;
}

// The constant property k of boundary i, to change it between steps.
inline ConstantProperty& constantProperty(const boost::shared_ptr<Solver>& solver, int i, int k)
{
    const auto record =
        boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(solver->getPrecomputation(i));
    return dynamic_cast<ConstantProperty&>(*record->properties_precomputation[std::size_t(k)].second);
}

inline Material solid(double conductivity, const std::wstring& name = L"solid")
{
    Material m = material(Material::Standard, name);
    m.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    return m;
}

// Gives every arch of the cycle lying on the line x = value (or y = value) the boundary.
inline void setBoundaryOnLine(const Graph::Cycle* cycle, bool vertical, double value, int boundary)
{
    for (auto* arch : cycle->getArches())
    {
        const double a = vertical ? arch->v1.x : arch->v1.y;
        const double b = vertical ? arch->v2.x : arch->v2.y;
        if (std::fabs(a - value) < 1e-12 && std::fabs(b - value) < 1e-12)
            arch->boundaryID = boundary;
    }
}

// Records what the solves reported.
struct Progress
{
    std::vector<int> reports;
    bool answer = true;
    boost::function<bool(int)> callback()
    {
        return [this](int p)
        {
            reports.push_back(p);
            return answer;
        };
    }
};

// The caller's storage of one step.
struct Storage
{
    boost::shared_ptr<hc::SimulationResultBase<double>> result;
    boost::shared_ptr<hc::SimulationAnalysisBase<double>> analysis;
    std::vector<double> requiredAreas;
    double timeStep = 0.0;
    Output output{result, analysis, requiredAreas, timeStep};

    Storage() = default;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    const Result& typedResult() const { return dynamic_cast<const Result&>(*result); }
};

inline Input steadyInput(const boost::shared_ptr<Mesh>& mesh, Progress& progress, double maxError = 1e-10,
                         unsigned iterations = 10000)
{
    // Both math libraries, as the program loads them at start.
    sim2_test::load_math_library();
    static const bool ippLoaded = torviIPPLoad();
    (void)ippLoaded;
    Input input;
    input.simulationData = mesh;
    input.previousSimulationData = mesh;
    input.previousAnalysis = boost::make_shared<Analysis>(Vec(1, 0));
    input.step = 0;
    input.steps = 1;
    input.maxIterations = iterations;
    input.maxError = maxError;
    input.progressCallback = progress.callback();
    input.lastStep = true;
    return input;
}

// The input of the time step after the step whose storage is given.
inline Input timeStepInput(const boost::shared_ptr<Mesh>& mesh, const Storage& previous, Progress& progress,
                           int subSteps = 1, double maxError = 1e-7)
{
    Input input = steadyInput(mesh, progress, maxError);
    input.continueSimulation = true;
    input.previousResult = previous.result;
    input.previousAnalysis = previous.analysis;
    input.subSteps = subSteps;
    return input;
}

// The exposure of a test to the simulator's protected state.
template <class Simulator> struct Probe : Simulator
{
    using Simulator::m_domainGroups;
    using Simulator::m_solverState;

    void setProgressCallback(const boost::function<bool(int)>& f) { this->m_progressCallback = f; }

    // The typed pointers the property functions read, without running a step.
    void prepare(const boost::shared_ptr<Mesh>& mesh, const boost::shared_ptr<Mesh>& previousMesh,
                 const boost::shared_ptr<Result>& previousResult,
                 const boost::shared_ptr<hc::SimulationAnalysisBase<double>>& previousAnalysis)
    {
        this->m_simulationData = mesh;
        this->m_previousSimulationData = previousMesh;
        this->m_previousResult = previousResult;
        this->m_previousAnalysis = previousAnalysis;
        this->m_pMesh = mesh.get();
        this->m_pPreviousMesh = previousMesh.get();
        this->m_pPreviousResult = previousResult.get();
    }

    // The clock of the kept transient solver, or -1 without one.
    template <class Traits> double transientClock() const
    {
        const auto* kept =
            boost::any_cast<boost::shared_ptr<hc::transient_solver_t<Traits>>>(&this->m_solverState);
        return kept != nullptr && *kept ? (*kept)->time() : -1.0;
    }
    template <class Traits> const hc::transient_solver_t<Traits>* transientSolver() const
    {
        const auto* kept =
            boost::any_cast<boost::shared_ptr<hc::transient_solver_t<Traits>>>(&this->m_solverState);
        return kept != nullptr ? kept->get() : nullptr;
    }
};

inline bool hasWarning(const Base& simulator, int code)
{
    for (const auto& w : simulator.getWarnings())
        if (w.code == code)
            return true;
    return false;
}

// A wall of layers side by side in x (each its own region, [x_i, x_i+1] × [0, height]), with
// boundary `left` on x = 0 and `right` on the last face; top and bottom carry no condition.
struct Wall
{
    boost::shared_ptr<Graph> graph = newGraph();
    std::vector<Graph::Cycle*> layers;
    boost::shared_ptr<Mesh> mesh;

    Wall(const std::vector<std::pair<double, Material>>& widths, double height, int left, int right,
         const boost::shared_ptr<Solver>& solver)
    {
        double x = 0.0;
        for (const auto& [width, m] : widths)
        {
            layers.push_back(region(*graph, rect(x, 0, x + width, height), m));
            x += width;
        }
        setBoundaryOnLine(layers.front(), true, 0.0, left);
        setBoundaryOnLine(layers.back(), true, x, right);
        thickness = x;
        mesh = boost::make_shared<Mesh>(
            build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver));
    }

    double thickness = 0.0;
};

// n equal layers of one material.
inline std::vector<std::pair<double, Material>> equalLayers(int n, double thickness, const Material& m)
{
    return std::vector<std::pair<double, Material>>(std::size_t(n), std::make_pair(thickness / n, m));
}

// One simulator of each order, the progress it saw and the storage of its last step.
struct StepRun
{
    Linear linear;
    Quadratic quadratic;
    Base* simulator = nullptr;
    Progress progress;
    Storage storage;

    bool steady(int order, const boost::shared_ptr<Mesh>& mesh)
    {
        return steady(order, steadyInput(mesh, progress));
    }
    bool steady(int order, const Input& input)
    {
        simulator = order == 1 ? static_cast<Base*>(&linear) : static_cast<Base*>(&quadratic);
        return simulator->simulate(input, storage.output);
    }
    const std::vector<double>& temperatures() const { return storage.result->temperatures; }
    // The temperature of the mesh node at p.
    double at(const Mesh& mesh, const Vec& p) const
    {
        const auto& positions = mesh.getPositions();
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (std::fabs(positions[i].x - p.x) < 1e-12 && std::fabs(positions[i].y - p.y) < 1e-12)
                return temperatures()[i];
        ADD_FAILURE() << "no node at " << p.x << ", " << p.y;
        return 0.0;
    }
};

} // namespace step_simulator_fixtures
