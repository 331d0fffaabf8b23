#pragma once

// The simulation steps of the driver run on sections built in code: a driver whose cached state a
// test can fill as a successful run would, the records of one run, and small models.

#include "StepSimulatorFixtures.h"
#include "ValidatorGraphSimulatorInst.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace validator_graph_simulator_steps_support
{
using namespace step_simulator_fixtures;
using Graph = step_simulator_fixtures::Graph;
using Mesh = step_simulator_fixtures::Mesh;
using Vec = step_simulator_fixtures::Vec;
using Material = step_simulator_fixtures::Material;
using Analysis = step_simulator_fixtures::Analysis;
using Result = step_simulator_fixtures::Result;
using Driver = hc::ValidatorGraphSimulator2D;
using Options = hc::ValidatorGraphSimulatorOptions<double>;
using StepsInput = Driver::StepsInput;
using StepsOutput = Driver::StepsOutput;

// The driver with the cached state of its last run open to the test.
struct StepsDriver : Driver
{
    StepsDriver() : Driver(boost::make_shared<const hc::ClimaticCountryList>()) {}

    // What a successful run keeps for the next dynamic step: the last mesh itself, copies of the last
    // result and analysis.
    void keep(const StepsOutput& output, const boost::shared_ptr<Solver>& solver)
    {
        cachedMesh = boost::static_pointer_cast<Mesh>(output.meshes.back());
        cachedResult = boost::make_shared<Result>(static_cast<const Result&>(*output.results.back()));
        cachedAnalysis = boost::make_shared<Analysis>(static_cast<const Analysis&>(*output.analyses.back()));
        cachedBoundarySolver = solver;
    }
    using Driver::cachedMesh;
};

// A section to simulate: its boundary graph and boundary solver.
struct Model
{
    boost::shared_ptr<Graph> graph = newGraph();
    boost::shared_ptr<Solver> solver;
};

// One call of the steps as simulate makes it, with the progress calls it saw.
struct StepsRun
{
    boost::shared_ptr<StepsDriver> driver = boost::make_shared<StepsDriver>();
    Options options;
    ci::ParameterMap input;
    StepsOutput output;
    // (total, advance) of every progress call.
    std::vector<std::pair<int, int>> progress;
    // The progress answer turns false at this call of (-1, 25) (counted from 1; 0: never). Only in
    // models without a solve is that call surely a step's end rather than a solver's percentage.
    int stopAtStepEnd = 0;

    StepsRun(int steps, int refSteps, const std::string& simulatorType = "linear")
    {
        // Both math libraries, as the program loads them at start.
        sim2_test::load_math_library();
        static const bool ippLoaded = torviIPPLoad();
        (void)ippLoaded;
        options.steps = steps;
        options.refSteps = refSteps;
        options.simulatorType = simulatorType;
        options.maxError = 1e-10;
    }

    bool run(const Model& model)
    {
        ci::ParameterMap outputMap;
        int stepEnds = 0;
        driver->preSimulate(outputMap,
                            [this, &stepEnds](int total, int advance, const std::wstring&)
                            {
                                progress.emplace_back(total, advance);
                                if (total == -1 && advance == 25 && ++stepEnds == stopAtStepEnd)
                                    return false;
                                return true;
                            });
        StepsInput in;
        in.inputMap = &input;
        in.boundarySolver = model.solver;
        in.boundaryGraph = model.graph;
        in.options = &options;
        output = StepsOutput();
        if (!driver->initSimulationSteps(in, output))
            return false;
        return driver->doSimulation(in, output);
    }

    int stepEndCalls() const
    {
        int n = 0;
        for (const auto& [total, advance] : progress)
            n += total == -1 && advance == 25 ? 1 : 0;
        return n;
    }
    std::size_t triangles(std::size_t mesh) const
    {
        return static_cast<const Mesh&>(*output.meshes.at(mesh)).getTriangles().size();
    }
    const Analysis& analysis(std::size_t k) const
    {
        return static_cast<const Analysis&>(*output.analyses.at(k));
    }
};

// The L-shaped domain (−1, 1)² without [0, 1] × [−1, 0], held at T = r^(2/3)·sin(2θ/3) on its whole
// boundary: the re-entrant corner makes every adaptive step refine towards it.
inline Model lShape()
{
    Model m;
    Graph::Cycle* cycle =
        region(*m.graph, {Vec(-1, -1), Vec(0, -1), Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(-1, 1)}, solid(1.0));
    setBoundary(cycle, 0);
    m.solver = makeSolver({{"fixed_temperature", 0.0, 0.0}});
    setProperty(m.solver, 0, 0,
                boost::make_shared<FieldProperty>(
                    [](double x, double y)
                    {
                        const double r = std::hypot(x, y);
                        double theta = std::atan2(y, x);
                        if (theta < 0)
                            theta += 2 * 3.14159265358979323846;
                        return 10.0 * std::pow(r, 2.0 / 3.0) * std::sin(2.0 * theta / 3.0);
                    }));
    return m;
}

// A square of `m` between boundary 0 on the left (air at `left`) and boundary 1 on the right (air
// at `right`).
inline Model slab(const Material& m, double left = 20.0, double right = 0.0)
{
    Model model;
    Graph::Cycle* cycle = region(*model.graph, rect(0, 0, 1, 1), m);
    setBoundaryOnLine(cycle, true, 0.0, 0);
    setBoundaryOnLine(cycle, true, 1.0, 1);
    model.solver = makeSolver({{"environment_air", 0.13, left}, {"environment_air", 0.04, right}});
    return model;
}

inline bool hasWarning(const Driver& driver, int code)
{
    for (const auto w : driver.getLastWarnings())
        if (w == code)
            return true;
    return false;
}

inline int countWarning(const Driver& driver, int code)
{
    int n = 0;
    for (const auto w : driver.getLastWarnings())
        n += w == code ? 1 : 0;
    return n;
}

} // namespace validator_graph_simulator_steps_support
