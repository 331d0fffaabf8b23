// The figures that judge a solved step: heat-flow imbalance, total flow and its change between steps,
// change of the radiative exchange; the element cap of a step; which boundaries the radiative pass
// solves. Expected values are hand computations from the flows and counts set here.

#include "SimulationAnalysisFixtures.h"

#include "heat_conduction_2d/validator_graph_simulator_def/SimulationStepChecks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace validator_graph_simulator_steps_checks_test
{
using namespace simulation_analysis_fixtures;
namespace checks = hc::simulation_step_checks;
using Analysis = simulation_analysis_fixtures::Analysis;

// Flows are signed: negative holds zero or a value below it, so the net flow of a boundary is
// positive + negative, while positive - negative is its gross flow in both directions.
struct BoundaryFlow
{
    std::string type;
    double positive;
    double negative;
};

// An analysis whose boundary records carry the given flows (Q = Q+ + Q-), and a solver naming the
// boundaries with their types.
struct Flows
{
    boost::shared_ptr<Analysis> analysis = boost::make_shared<Analysis>(Vec(1, 0));
    boost::shared_ptr<Solver> solver;

    // Settings and records grow in the same loop, so index i names the same boundary in the solver
    // and in the analysis. The checks need this pairing to find out whether a record belongs to an
    // adiabatic boundary.
    explicit Flows(const std::vector<BoundaryFlow>& boundaries)
    {
        std::vector<BoundarySetting> settings;
        for (const BoundaryFlow& b : boundaries)
        {
            BoundarySetting s;
            s.type = b.type;
            settings.push_back(s);
            hc::PrimitiveAnalysis record;
            record.positive_q = b.positive;
            record.negative_q = b.negative;
            record.q = b.positive + b.negative;
            analysis->boundary_analysis.push_back(record);
        }
        solver = makeSolver(settings);
    }
};

TEST(ValidatorGraphSimulatorStepsChecksTest, FlowErrorAndTotalFlow)
{
    struct Case
    {
        const char* name;
        std::vector<BoundaryFlow> boundaries;
        // Net imbalance over half the gross flow, |sum Q| / ((sum Q+ - sum Q-) / 2). In the third
        // case the counted boundaries have Q = 3 and -2, which gives 1 / ((4 + 3) / 2).
        double flowError;
        // Sum of |Q| per boundary, taken after Q+ and Q- are netted: the first case gives 101 +
        // |100 - 199| = 200, not 400.
        double totalFlow;
    };
    const Case cases[] = {
        // S = 101 - 99 = 2, D = 200 + 200 = 400: 2 / 200.
        {"imbalance 2 over 400",
         {{"environment_air", 101, 0}, {"environment_air", 100, -199}},
         0.01,
         101 + 99},
        {"only adiabatic boundaries", {{"adiabatic", 5, 0}, {"adiabatic", 0, -3}}, 0.0, 0.0},
        // Adiabatic records are left out of both sums.
        {"3, -2 and an adiabatic -1",
         {{"environment_air", 3, 0}, {"fixed_temperature", 1, -3}, {"adiabatic", 0, -1}},
         1.0 / (7.0 / 2.0),
         5.0},
        // No heat flows: the unscaled imbalance.
        {"nothing flows", {{"environment_air", 0, 0}, {"environment_air", 0, 0}}, 0.0, 0.0},
        {"a flow that goes nowhere", {{"environment_air", 1e-17, 0}}, 1e-17, 1e-17},
        {"no boundary records", {}, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Flows f(c.boundaries);
        // The 1e-17 case pins the guard for a vanishing divisor: scaled, it would give 1e-17 /
        // 0.5e-17 = 2, but the bare imbalance is expected.
        EXPECT_DOUBLE_EQ(checks::flowError(f.analysis.get(), f.solver.get()), c.flowError);
        EXPECT_DOUBLE_EQ(checks::totalFlow(f.analysis.get(), f.solver.get()), c.totalFlow);
    }
    Flows f({{"environment_air", 101, 0}, {"environment_air", 100, -199}});
    EXPECT_EQ(checks::flowError(nullptr, f.solver.get()), 0.0);
    EXPECT_EQ(checks::totalFlow(nullptr, f.solver.get()), 0.0);
    // Without a solver no boundary is known to be adiabatic.
    Flows adiabatic({{"adiabatic", 3, 0}, {"environment_air", 0, -2}});
    // Both records count here: |3 - 2| / ((3 + 2) / 2) = 0.4. With the solver the adiabatic one
    // would drop out, leaving 2 / 1 = 2.
    EXPECT_DOUBLE_EQ(checks::flowError(adiabatic.analysis.get(), nullptr), 1.0 / 2.5);
}

TEST(ValidatorGraphSimulatorStepsChecksTest, RelativeChangeOfTheTotalFlow)
{
    struct Case
    {
        const char* name;
        std::vector<double> totals;
        // Difference of the last two totals over the larger one, so a rise and a fall between 100
        // and 101 give the same 1 / 101. Where no ratio exists, with fewer than two totals or with
        // two zeros, the change is 1 and so reads as not settled.
        double change;
    };
    const Case cases[] = {
        {"100 then 101", {100, 101}, 1.0 / 101.0},
        {"101 then 100", {101, 100}, 1.0 / 101.0},
        {"only the last two count", {5, 100, 101}, 1.0 / 101.0},
        {"0 then 0", {0, 0}, 1.0},
        {"a single total", {100}, 1.0},
        {"no total", {}, 1.0},
        {"equal totals", {42, 42}, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(checks::totalFlowChange(c.totals), c.change);
    }
}

// An analysis whose radiative RMS is `rms`: one segment record at that mean temperature taking part
// in the radiation exchange.
boost::shared_ptr<Analysis> radiativeAnalysis(double rms)
{
    auto analysis = boost::make_shared<Analysis>(Vec(1, 0));
    hc::PrimitiveAnalysis record;
    record.av_t = rms;
    record.radiation_t = 300.0;
    analysis->segment_analysis.push_back(record);
    return analysis;
}

TEST(ValidatorGraphSimulatorStepsChecksTest, RelativeChangeOfTheRadiativeExchange)
{
    // The divisor is the first argument, the current value, so swapping the two matters: 0.5 / 2.0
    // = 0.25 but 0.5 / 1.5 = 1/3. A current value of zero or close to it, here 2e-16, gives 0
    // instead of a huge ratio.
    EXPECT_DOUBLE_EQ(checks::radiativeChange(2.0, 1.5), 0.25);
    EXPECT_DOUBLE_EQ(checks::radiativeChange(1.5, 2.0), 1.0 / 3.0);
    EXPECT_EQ(checks::radiativeChange(0.0, 1.5), 0.0);
    EXPECT_EQ(checks::radiativeChange(2e-16, 1.5), 0.0);

    const auto current = radiativeAnalysis(2.0);
    const auto previous = radiativeAnalysis(1.5);
    ASSERT_DOUBLE_EQ(current->computeRadiativeRMS(), 2.0);
    EXPECT_DOUBLE_EQ(checks::radiativeError(current.get(), previous.get()), 0.25);
    EXPECT_EQ(checks::radiativeError(boost::make_shared<Analysis>(Vec(1, 0)).get(), previous.get()), 0.0);
    EXPECT_EQ(checks::radiativeError(nullptr, previous.get()), 0.0);
}

TEST(ValidatorGraphSimulatorStepsChecksTest, ElementCapOfAStep)
{
    struct Case
    {
        const char* name;
        int order;
        std::size_t triangles;
        int step;
        int steps;
        int refSteps;
        // Usually twice the triangle count, held between 1000 and a bound that depends on step and
        // order: at step 1 a linear mesh of 3000 gives 6000, 300 gives 1000 and 20000 gives 16000.
        // Step 0 of a longer run gives the bound itself, even for 50 triangles.
        int cap;
    };
    const Case cases[] = {
        {"linear, step 1, 3000 triangles", 1, 3000, 1, 3, 3, 6000},
        {"linear, step 1, 300 triangles: raised to the floor", 1, 300, 1, 3, 3, 1000},
        {"linear, step 1, 20000 triangles: the absolute cap", 1, 20000, 1, 3, 3, 16000},
        {"step 0 of a longer run, initial analysis", 0, 50, 0, 3, 3, 8000},
        {"step 0 of a longer run, many triangles", 0, 100000, 0, 8, 2, 8000},
        {"step 0 after a linear analysis", 1, 50, 0, 3, 3, 16000},
        {"quadratic, step 3, 10000 triangles", 2, 10000, 3, 8, 8, 20000},
        {"quadratic, step 2, 10000 triangles", 2, 10000, 2, 8, 8, 16000},
        {"linear, step 2, 10000 triangles", 1, 10000, 2, 8, 8, 20000},
        // A run of one step with more refinement steps measures against refSteps.
        {"one step, refSteps 3", 0, 100000, 0, 1, 3, 32000},
        {"one step, refSteps 1", 0, 100000, 0, 1, 1, 8000},
        {"a very late step", 1, 1000000000, 40, 41, 41, 2000000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At step 2 with 10000 triangles the quadratic row stops at 16000 while the linear row
        // reaches the doubled 20000. The last row expects 2 * 10^9, just inside a 32-bit int, so a
        // bound that grows with the step must not overflow at step 40.
        EXPECT_EQ(checks::maxElements(c.order, c.triangles, c.step, c.steps, c.refSteps), c.cap);
    }
}

TEST(ValidatorGraphSimulatorStepsChecksTest, RadiationBoundaries)
{
    struct Condition
    {
        std::string type;
        std::string flowRateType;
        double temperature;
    };
    const std::vector<Condition> conditions = {
        {"environment_air", "", 20.0},
        {"environment_air", "detailed_radiation", 15.0},
        {"environment_air", "blackbody_radiation", -5.0},
        {"radiant_enclosure", "", 21.0},
        // Both: the enclosure's own exchange wins.
        {"radiant_enclosure", "blackbody_radiation", 22.0},
        {"adiabatic", "", 0.0},
        {"fixed_temperature", "Detailed_Radiation", 7.0},
    };
    std::vector<BoundarySetting> settings;
    for (const Condition& c : conditions)
    {
        BoundarySetting s;
        s.type = c.type;
        s.air = c.temperature;
        if (!c.flowRateType.empty())
            s.flows["flow_rate_type"] = c.flowRateType;
        settings.push_back(s);
    }
    const auto solver = makeSolver(settings);
    std::set<int> detailed, blackbody;
    // Starts with a stale entry: the call has to replace the content, not append to it, or the
    // size check below would see 8 instead of 7.
    std::vector<double> temperatures{99.0};
    checks::radiationBoundaries(*solver, detailed, blackbody, temperatures);
    // Indices follow the order of the conditions. Boundary 4 is in the detailed set alone although
    // its flow rate type names blackbody radiation, and boundary 6 with its capitalised type is in
    // neither set.
    EXPECT_EQ(detailed, (std::set<int>{1, 3, 4}));
    EXPECT_EQ(blackbody, (std::set<int>{2}));
    ASSERT_EQ(temperatures.size(), conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i)
        EXPECT_DOUBLE_EQ(temperatures[i], conditions[i].temperature) << "boundary " << i;
}

} // namespace validator_graph_simulator_steps_checks_test
