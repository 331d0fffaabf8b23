// Timed program (not part of the test run):
//   step_simulator_bench [cells-steady] [cells-transient]
// A section is a grid of 1 cm cells, each a region with 4 nodes on each side, meshed without added
// points (about 14 triangles per cell); every seventh cell is a radiation-only cavity. Environment air
// on the outer edges: 20 °C on the left half, 0 °C on the right half. Settings as the program's
// defaults: conjugate-gradient tolerance 0.0001, 10000 iterations.
// 1. A steady step in cavity mode (a second adaptive step) on about 100,000 triangles, per stage:
//    model (elements and boundary conditions), K assembly, reduction and solve, cavity fill, result,
//    analysis; in linear and quadratic order. The K assembly alone is timed again outside the step
//    (the solver assembles, reduces and solves in one call).
// 2. A steady start and 100 time steps of one hour on about 10,000 triangles (without cavities): the
//    cost of the first time step (it builds the transient solver) and of the later ones against the
//    solves they make.

#include "../common/CellOutline.h"
#include "StepSimulatorsInst.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorModel.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Analysis = hc::SimulationAnalysis2D;
using Vec = ci::math::vec2<double>;
using Clock = std::chrono::steady_clock;
using Input = hc::StepSimulatorInput<double>;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

constexpr double kCell = 0.01;

boost::shared_ptr<Graph> detail(int cells, int perSide, bool cavities)
{
    auto graph = boost::make_shared<Graph>(Vec(1, 1), true);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            const double x0 = i * kCell, y0 = j * kCell;
            auto* cycle = graph->addCycle(bench_grid::cellOutline(x0, y0, kCell, perSide), nullptr);
            if (cycle == nullptr)
                std::exit(1);
            hc::Material m;
            const bool inner = i > 0 && j > 0 && i + 1 < cells && j + 1 < cells;
            if (cavities && inner && (i * cells + j) % 7 == 0)
            {
                m.m_type = hc::Material::Cavity;
                m.m_cavityType = hc::Material::Cavity10077Radiosity;
                m.m_cavityHeatTransmission = hc::Material::Radiation;
                m.m_conductivity = {0.05, 0.05, 0.05};
            }
            else
            {
                m.m_conductivity = {0.5 + 0.1 * ((i + j) % 5), 0.5 + 0.1 * ((i + j) % 5), 0.5};
                m.m_dVolumetricMass = 1500.0;
            }
            graph->updateCycle(cycle, m);
        }
    const double middle = cells * kCell / 2;
    for (auto* arch : graph->getArches())
    {
        const auto entry = graph->getArchAdjacencyMap().find(arch->getID());
        if (entry != graph->getArchAdjacencyMap().end() && entry->second != nullptr &&
            entry->second->size() == 1)
            arch->boundaryID = (arch->v1.x + arch->v2.x) / 2 < middle ? 0 : 1;
    }
    return graph;
}

boost::shared_ptr<hc::BoundarySolver> solver()
{
    std::vector<ci::ParameterMap> boundaries;
    for (int i = 0; i < 2; ++i)
        boundaries.push_back(
            ci::ParameterMap{{"id", i},
                             {"name", std::wstring(i == 0 ? L"inside" : L"outside")},
                             {"type", std::string("environment_air")},
                             {"flows", ci::ParameterMap{{"surface_resistance", i == 0 ? 0.13 : 0.04},
                                                        {"air_temperature", i == 0 ? 20.0 : 0.0},
                                                        {"surface_resistance_type", std::string("fixed")}}}});
    return boost::make_shared<hc::BoundarySolver>(
        ci::ParameterMap{}, boundaries, ci::ParameterMap{}, ci::ParameterMap{}, ci::ParameterMap{}, nullptr,
        hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(), "flows", L"", true);
}

struct Storage
{
    boost::shared_ptr<hc::SimulationResultBase<double>> result;
    boost::shared_ptr<hc::SimulationAnalysisBase<double>> analysis;
    std::vector<double> requiredAreas;
    double timeStep = 0.0;
    hc::StepSimulatorOutput<double> output{result, analysis, requiredAreas, timeStep};
};

Input input(const boost::shared_ptr<Mesh>& mesh, int step)
{
    Input in;
    in.simulationData = mesh;
    in.previousSimulationData = mesh;
    in.previousAnalysis = boost::make_shared<Analysis>(Vec(1, 0));
    in.step = step;
    in.steps = step + 1;
    in.maxIterations = 10000;
    in.maxError = 0.0001;
    in.progressCallback = [](int) { return true; };
    in.lastStep = true;
    return in;
}

// The step's K assembly alone, on the model the step builds.
template <class Simulator, class Traits> struct AssemblyProbe : Simulator
{
    double assemble(const Input& in)
    {
        this->m_simulationData = in.simulationData;
        this->m_pMesh = static_cast<Mesh*>(in.simulationData.get());
        typename hc::StepSimulator2D::template Model<Traits> model;
        this->template buildModel<Traits>(in, model);
        const auto start = Clock::now();
        typename hc::steady_solver_t<Traits>::matrix_t k(model.points.size());
        std::vector<double> f(model.points.size(), 0.0);
        hc::steady_solver_t<Traits>::assemble(k, f, *model.domainGroups, model.boundaryGroups, false);
        return seconds(start);
    }
};

template <class Simulator, class Traits> void steady(const char* name, const boost::shared_ptr<Mesh>& mesh)
{
    AssemblyProbe<Simulator, Traits> simulator;
    double best = 1e300;
    typename hc::StepSimulator2D::Timings t;
    double total = 0.0;
    for (int r = 0; r < 2; ++r)
    {
        Storage storage;
        const auto start = Clock::now();
        if (!simulator.simulate(input(mesh, 1), storage.output))
            std::exit(2);
        const double s = seconds(start);
        if (s < best)
        {
            best = s;
            t = simulator.getTimings();
            total = s;
        }
    }
    const double assembly = simulator.assemble(input(mesh, 1));
    std::printf("%-9s steady step on %zu triangles: total %.3f s\n", name, mesh->getTriangles().size(),
                total);
    std::printf(
        "          model %.3f s | K assembly %.3f s | reduction and solve %.3f s | cavity fill %.3f s | "
        "result %.3f s | analysis %.3f s\n",
        t.model, assembly, t.solve - assembly, t.cavities, t.result, t.analysis);
}

template <class Simulator> void series(const char* name, const boost::shared_ptr<Mesh>& mesh, int count)
{
    Simulator simulator;
    auto previous = std::make_unique<Storage>();
    if (!simulator.simulate(input(mesh, 0), previous->output))
        std::exit(3);
    double first = 0.0, firstSolve = 0.0, later = 0.0, laterSolve = 0.0;
    typename hc::StepSimulator2D::Timings sum;
    for (int k = 0; k < count; ++k)
    {
        Input in = input(mesh, 0);
        in.continueSimulation = true;
        in.previousResult = previous->result;
        in.previousAnalysis = previous->analysis;
        in.time = 3600.0 * (k + 1);
        auto next = std::make_unique<Storage>();
        next->timeStep = 3600.0;
        const auto start = Clock::now();
        if (!simulator.simulate(in, next->output))
            std::exit(4);
        const double s = seconds(start);
        const auto& t = simulator.getTimings();
        if (k == 0)
        {
            first = s;
            firstSolve = t.solve;
        }
        else
        {
            later += s;
            laterSolve += t.solve;
            sum.model += t.model;
            sum.result += t.result;
            sum.analysis += t.analysis;
        }
        // As the driver's cache does: the next step looks back one step, so the older ones are freed
        // instead of piling up in a chain of analyses.
        next->analysis->prev_analysis.reset();
        previous = std::move(next);
    }
    const double n = count - 1;
    std::printf(
        "%-9s %d time steps on %zu triangles: first %.4f s (solver construction and solve %.4f s); later "
        "steps %.4f s each, of which solves %.4f s: %.2fx the solves (model %.4f, result %.4f, analysis "
        "%.4f)\n",
        name, count, mesh->getTriangles().size(), first, firstSolve, later / n, laterSolve / n,
        later / laterSolve, sum.model / n, sum.result / n, sum.analysis / n);
}

} // namespace

int main(int argc, char** argv)
{
    torviMKLLoad();
    const int steadyCells = argc > 1 ? std::atoi(argv[1]) : 85;
    const int transientCells = argc > 2 ? std::atoi(argv[2]) : 27;

    auto big = boost::make_shared<Mesh>(detail(steadyCells, 4, true), solver(), hc::Material::FlowHorizontal,
                                        hc::Material::ConvectionRadiation, false);
    steady<hc::LinearStepSimulator2D, hc::LinearStepSimulatorSolver<double>>("linear", big);
    steady<hc::QuadraticStepSimulator2D, hc::QuadraticStepSimulatorSolver<double>>("quadratic", big);

    auto small =
        boost::make_shared<Mesh>(detail(transientCells, 4, false), solver(), hc::Material::FlowHorizontal,
                                 hc::Material::ConvectionRadiation, false);
    series<hc::LinearStepSimulator2D>("linear", small, 100);
    series<hc::QuadraticStepSimulator2D>("quadratic", small, 100);
    return 0;
}
