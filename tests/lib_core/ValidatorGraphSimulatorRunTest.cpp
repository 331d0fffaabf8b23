// The driver's run with its simulation steps replaced by scripted ones: the order of the stages, the
// progress bar, the failure codes (exceptions raised from the steps to the output included), the
// state kept for sampling and for dynamic steps, and the small operations around the run.

#include "ValidatorGraphSimulatorTestSupport.h"

#include "../sim2/MathLibrary.h"
#include "torviIPP.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace validator_graph_simulator_test
{
namespace
{

using simulation_analysis_fixtures::Analysis;
using simulation_analysis_fixtures::Mesh;
using simulation_analysis_fixtures::Result;

// The temperature field of the scripted steps, linear so that a linear result holds it exactly.
double field(const Vec& p)
{
    // The gradient is (-15, 2) everywhere. At (0.3, 0.7) the value is 20 - 4.5 + 1.4 = 16.9.
    return 20.0 - 15.0 * p.x + 2.0 * p.y;
}

// A driver whose steps slots are scripted: by default the first mesh of the run's graph is "solved"
// with the linear field and analysed without change.
class ScriptedDriver : public Driver
{
public:
    using Driver::Driver;
    using Steps = std::function<bool(ScriptedDriver&, const StepsInput&, StepsOutput&)>;

    // Only notes the stage; the real pre-application still runs, so its failures and its effects
    // on the elements groups remain part of these tests.
    bool preApplySpecialElementsConfiguration(hc::SpecialElementsAnalysisInputBase<double>& input) override
    {
        stages.push_back("pre-application");
        return Driver::preApplySpecialElementsConfiguration(input);
    }
    bool initSimulationSteps(const StepsInput& input, StepsOutput& output) override
    {
        stages.push_back("initSimulationSteps");
        // Noted before the script runs, so tests can compare the solver handed to the steps even
        // when the script fails or throws.
        solvers.push_back(input.boundarySolver);
        return init ? init(*this, input, output) : initialState(input, output);
    }
    // Without a script this adds a solved result to what initSimulationSteps put in the output, so
    // it relies on a mesh being there already.
    bool doSimulation(const StepsInput& input, StepsOutput& output) override
    {
        stages.push_back("doSimulation");
        return steps ? steps(*this, input, output) : solve(output);
    }
    bool performPostSimulationAnalysisConfiguration(const hc::SpecialElementsAnalysisInputBase<double>& input,
                                                    const StepsOutput& stepsOutput, const Options& options,
                                                    ParameterMap& output,
                                                    DescriptorList& descriptors) override
    {
        // A scripted post-analysis replaces the driver's own and receives the descriptors as they
        // stand at that moment, which lets a test look at them in mid-run.
        stages.push_back("post-analysis");
        if (postAnalysis)
            return postAnalysis(*this, options, descriptors);
        return Driver::performPostSimulationAnalysisConfiguration(input, stepsOutput, options, output,
                                                                  descriptors);
    }

    // As the steps begin a run: a new mesh, an empty result and an initial analysis, or the cached
    // state itself for a dynamic step.
    bool initialState(const StepsInput& input, StepsOutput& output)
    {
        if (input.options->dynamic)
        {
            // The cached mesh is shared with the last good run, so this changes that run's state
            // before the step has succeeded. Tests of failed steps check that the earlier solver
            // is back on the mesh afterwards.
            cachedMesh->setBoundarySolver(input.boundarySolver);
            output.meshes.push_back(cachedMesh);
            output.results.push_back(cachedResult);
            output.analyses.push_back(cachedAnalysis);
            return true;
        }
        output.meshes.push_back(boost::make_shared<Mesh>(input.boundaryGraph, input.boundarySolver,
                                                         hc::Material::FlowHorizontal,
                                                         hc::Material::ConvectionRadiation, false));
        // An empty result stands for the initial state. After solve, a steady run has one mesh but
        // two results and two analyses, the last of each being the solved one.
        output.results.push_back(boost::make_shared<Result>());
        output.analyses.push_back(boost::make_shared<Analysis>(Vec(1, 0)));
        return true;
    }
    bool solve(StepsOutput& output)
    {
        // The cast relies on the steps having stored a Mesh, as initialState does. The result is
        // built on the last mesh; no mesh is added.
        const auto& mesh = static_cast<const Mesh&>(*output.meshes.back());
        output.results.push_back(simulation_analysis_fixtures::linearResult(mesh, fieldOfRun));
        output.analyses.push_back(boost::make_shared<Analysis>(Vec(1, 0)));
        // Keeps a second owner of the result. When the driver releases a failed run, the object
        // survives and the test can look at its emptied temperatures.
        solved.push_back(output.results.back());
        return true;
    }
    // Returns false so that a script can set the code and end the step in one statement, as in
    // return d.fail(5).
    bool fail(int code)
    {
        lastError = code;
        return false;
    }

    // With the mark at -1 the next percentage counts from there: reporting 10 forwards an advance
    // of 11.
    void resetSolverPercent() { lastSolverPercent = -1; }
    // These accessors open the driver's inherited run state to the tests. The references follow
    // the driver, so a test that compares across runs must take a copy of the pointer first.
    const boost::shared_ptr<hc::BoundarySolver>& lastSolver() const { return cachedBoundarySolver; }
    const boost::shared_ptr<Mesh>& lastMesh() const { return cachedMesh; }
    const boost::shared_ptr<hc::SimulationResultBase<double>>& lastResult() const { return cachedResult; }
    std::set<int>& zeroConductivity() { return zeroConductivityElements; }
    std::set<int>& zeroEmissivity() { return zeroEmissivityArches; }

    std::vector<std::string> stages;
    std::vector<boost::shared_ptr<hc::BoundarySolver>> solvers;
    Steps init;
    Steps steps;
    std::function<bool(ScriptedDriver&, const Options&, const DescriptorList&)> postAnalysis;
    // Read by solve at each call. Giving a later run another field makes it visible which run a
    // sampled temperature comes from.
    std::function<double(const Vec&)> fieldOfRun = field;
    // Every result `solve` made, in order.
    std::vector<boost::shared_ptr<hc::SimulationResultBase<double>>> solved;
};

// One call of the progress function. A total of 0 or more announces the length of the bar; a total
// of -1 marks an advance along it.
struct ProgressCall
{
    int total;
    int advance;
    std::wstring text;
};

class ValidatorGraphSimulatorRunTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        section.drawWall();
        // The high quality preset gives a steady run of three steps, on which the totals expected
        // of the progress bar depend.
        section.settings("simulation")["simulation_settings"] =
            ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", std::string("high")}};
    }

    // The defaults address the only section, fill and boundary with no group modes, so a test
    // names just what it varies.
    bool run(ParameterMap input = {}, const std::vector<int>& modes = {}, int fill = 0, int boundary = 0,
             int sectionIndex = 0)
    {
        // The stale key lets tests see that the run empties the map, on failure as well as on
        // success.
        output = ParameterMap{{"stale", 1}};
        return driver->simulate(sectionIndex, fill, boundary, modes, conditions, input, output, descriptors,
                                [this](int total, int advance, const std::wstring& text)
                                {
                                    progress.push_back({total, advance, text});
                                    // Only the announcement counts as a stage. Advances are kept
                                    // in progress alone, so the order of stages does not depend on
                                    // how often a step reports.
                                    if (total >= 0)
                                        driver->stages.push_back("progress bar");
                                    return goOn;
                                });
    }

    // Declared before the driver because the driver's initialiser uses it; members are initialised
    // in this order.
    Section section;
    // The section gives the driver back under its base type. The cast is valid because the object
    // passed in is a ScriptedDriver.
    boost::shared_ptr<ScriptedDriver> driver{boost::static_pointer_cast<ScriptedDriver>(
        section.driver(boost::make_shared<ScriptedDriver>(noCountries())))};
    // Not constant, because one test puts both conditions into one group to make the boundary
    // solver fail.
    std::vector<ParameterMap> conditions = twoBoundaryConditions();
    ParameterMap output;
    DescriptorList descriptors;
    std::vector<ProgressCall> progress;
    bool goOn = true;
};

TEST_F(ValidatorGraphSimulatorRunTest, StagesRunInTheirOrder)
{
    ASSERT_TRUE(run()) << driver->getLastErrorString();
    // The bar comes after initSimulationSteps and before the steps themselves, so preparation is
    // not counted in it.
    const std::vector<std::string> expected = {"pre-application", "initSimulationSteps", "progress bar",
                                               "doSimulation", "post-analysis"};
    EXPECT_EQ(driver->stages, expected);
    EXPECT_EQ(driver->getLastError(), 0);
    EXPECT_EQ(output.count("stale"), 0u) << "the run starts from an empty output map";
}

TEST_F(ValidatorGraphSimulatorRunTest, ProgressBarAnnouncesUnitsPerStepTimesTheMultiplier)
{
    struct Case
    {
        const char* name;
        ParameterMap input;
        std::vector<int> totals;
    };
    // Each step is worth 125 units. Three steps times 2 give 750, and with the default multiplier
    // of 1 they give 375. A multiplier of 0 announces nothing, and a text value is ignored in
    // favour of the default.
    const std::vector<Case> cases = {
        {"multiplier 2, three steps", ParameterMap{{"progress_bar_multiplier", 2}}, {750}},
        {"default multiplier", ParameterMap{}, {375}},
        {"multiplier 0", ParameterMap{{"progress_bar_multiplier", 0}}, {}},
        {"multiplier of another type", ParameterMap{{"progress_bar_multiplier", std::string("2")}}, {375}},
    };
    for (const Case& c : cases)
    {
        // The list grows across runs, so it is emptied before each one; otherwise totals of the
        // previous case would be counted again.
        progress.clear();
        ASSERT_TRUE(run(c.input)) << c.name;
        std::vector<int> totals;
        for (const ProgressCall& call : progress)
            if (call.total >= 0)
            {
                totals.push_back(call.total);
                EXPECT_EQ(call.advance, 0) << c.name;
                EXPECT_EQ(call.text, L"Performing simulation...") << c.name;
            }
        EXPECT_EQ(totals, c.totals) << c.name;
    }

    // A dynamic step is one step, whatever the preset.
    progress.clear();
    // The step continues from the state kept by the last run of the loop above. One step with the
    // default multiplier gives 125, although the preset has three.
    ASSERT_TRUE(run(ParameterMap{{"dynamic", true}})) << driver->getLastErrorString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().total, 125);
}

TEST_F(ValidatorGraphSimulatorRunTest, SimulationProgressForwardsTheAdvanceSinceTheLastPercentage)
{
    driver->steps = [this](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
    {
        // Must come before the first report: the advance is measured from the last percentage, and
        // -1 makes the expected numbers exact.
        d.resetSolverPercent();
        // Drops the announcement made before the steps, so that only the advances remain to be
        // counted.
        progress.clear();
        EXPECT_TRUE(d.simulationProgress(10));
        // A percentage below the last one is accepted but not forwarded, and it does not move the
        // mark: the next report of 30 advances by 30 - 10 = 20, not by 25.
        EXPECT_TRUE(d.simulationProgress(5));
        EXPECT_TRUE(d.simulationProgress(30));
        return d.solve(out);
    };
    ASSERT_TRUE(run());
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].total, -1);
    EXPECT_EQ(progress[0].advance, 11);
    EXPECT_EQ(progress[1].advance, 20);
    EXPECT_TRUE(progress[1].text.empty());
}

TEST_F(ValidatorGraphSimulatorRunTest, AnEmptyProgressFunctionMeansGoOn)
{
    driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
    {
        d.resetSolverPercent();
        // With no function to call there is nobody to stop the run, so the answer must be true;
        // calling the empty function would throw std::bad_function_call.
        EXPECT_TRUE(d.simulationProgress(40));
        return d.solve(out);
    };
    EXPECT_TRUE(driver->simulate(0, 0, 0, {}, conditions, ParameterMap{}, output, descriptors,
                                 hc::SimulatorProgressFunction()))
        << driver->getLastErrorString();
}

// Each failure of a run: simulate answers false and the code tells why.
TEST_F(ValidatorGraphSimulatorRunTest, FailuresAnswerFalseWithTheirCode)
{
    // The arrange function sets up the failure on a fixture that the loop has just reset, so the
    // cases do not depend on their order.
    struct Case
    {
        const char* name;
        std::function<void(ValidatorGraphSimulatorRunTest&)> arrange;
        int code;
        bool barAnnounced;
    };
    // The first two cases fail in initSimulationSteps and still expect the bar, so the driver
    // announces it before it acts on that failure.
    const std::vector<Case> cases = {
        {"zero-conductivity regions",
         [](ValidatorGraphSimulatorRunTest& t)
         {
             t.driver->init = [](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
             {
                 d.initialState(in, out);
                 // The script fills the set that the driver's own steps would fill, so that the
                 // caller can be told which regions are at fault.
                 d.zeroConductivity() = {0, 3};
                 return d.fail(1);
             };
         },
         1, true},
        {"zero-emissivity arches",
         [](ValidatorGraphSimulatorRunTest& t)
         {
             t.driver->init = [](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
             {
                 d.initialState(in, out);
                 d.zeroEmissivity() = {2};
                 return d.fail(2);
             };
         },
         2, true},
        {"stopped by the user",
         [](ValidatorGraphSimulatorRunTest& t)
         {
             // Makes the progress function answer false. The step sees that through
             // simulationProgress and turns it into code 3 itself.
             t.goOn = false;
             t.driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput&)
             {
                 d.resetSolverPercent();
                 return d.simulationProgress(50) ? true : d.fail(3);
             };
         },
         3, true},
        {"failed step",
         [](ValidatorGraphSimulatorRunTest& t)
         {
             t.driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput&)
             { return d.fail(5); };
         },
         5, true},
    };
    for (const Case& c : cases)
    {
        ValidatorGraphSimulatorRunTest& t = *this;
        // Clears the script of the previous case. Without this, a failure arranged in
        // initSimulationSteps would hide the later cases, which fail in doSimulation.
        t.driver->init = nullptr;
        t.driver->steps = nullptr;
        t.goOn = true;
        t.progress.clear();
        c.arrange(t);
        EXPECT_FALSE(run()) << c.name;
        EXPECT_EQ(driver->getLastError(), c.code) << c.name;
        bool announced = false;
        for (const ProgressCall& call : progress)
            announced = announced || call.total >= 0;
        EXPECT_EQ(announced, c.barAnnounced) << c.name;
        // The stale key is gone and nothing was written in its place, so a caller never mistakes
        // leftovers for results of the failed run.
        EXPECT_TRUE(output.empty()) << c.name;
    }
    goOn = true;
    driver->init = nullptr;
    driver->steps = nullptr;
    driver->init = [](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
    {
        d.initialState(in, out);
        d.zeroConductivity() = {0, 3};
        return d.fail(1);
    };
    EXPECT_FALSE(run());
    // The set outlives the failed run, because the caller reads it after simulate has returned;
    // only the next run empties it.
    EXPECT_EQ(driver->getZeroConductivityElements(), (std::set<int>{0, 3}));
    // The next run starts afresh.
    driver->init = nullptr;
    EXPECT_TRUE(run());
    EXPECT_EQ(driver->getLastError(), 0);
    EXPECT_TRUE(driver->getZeroConductivityElements().empty());
}

TEST_F(ValidatorGraphSimulatorRunTest, MeshingFailuresEndTheRunWithCode5AndTheirReason)
{
    struct Case
    {
        const char* name;
        // True throws before anything is in the output; false throws from the step, after a mesh
        // and a result were added.
        bool whileMeshing;
    };
    for (const Case& c : {Case{"initial mesh", true}, Case{"refinement", false}})
    {
        driver->init = nullptr;
        driver->steps = nullptr;
        // A second owner of the run's mesh, so that it can be inspected after the driver has
        // dropped its own pointers.
        boost::shared_ptr<hc::SimulationDataBase<double>> made;
        const auto meshing =
            [&made, c](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
        {
            if (c.whileMeshing)
                throw hc::MeshingError("the region cannot be meshed");
            d.initialState(in, out);
            made = out.meshes.back();
            return true;
        };
        driver->init = meshing;
        driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
        {
            d.solve(out);
            throw hc::MeshingError("the region cannot be meshed");
            // Gives the lambda a bool return type. With only the throw it would return void and
            // could not be stored as a Steps function.
            return true;
        };
        EXPECT_FALSE(run()) << c.name;
        EXPECT_EQ(driver->getLastError(), 5) << c.name;
        EXPECT_EQ(driver->getLastErrorString(), "the region cannot be meshed") << c.name;
        if (!c.whileMeshing)
        {
            ASSERT_TRUE(made) << c.name;
            // Release empties the mesh's content, not just the pointer to it. That is why it shows
            // here even though the test still holds the object.
            EXPECT_TRUE(static_cast<const Mesh&>(*made).getTriangles().empty())
                << "the failed run's mesh is released";
        }
    }
}

// Whatever the steps, the post-analysis or the output stage raise as a std::exception ends the run
// as a failed step does: false, code 5 with the reason, nothing in the output, the failed run's
// objects released and the state of the last good run as it was.
TEST_F(ValidatorGraphSimulatorRunTest, ExceptionsFromTheStepsToTheOutputEndTheRunWithCode5)
{
    // There must be a good run first, since the cases below check that each failure leaves its
    // state alone.
    ASSERT_TRUE(run());
    // These are copies of the pointers. The accessors return references to the driver's members,
    // which would change together with the driver.
    const auto goodMesh = driver->lastMesh();
    const auto goodResult = driver->lastResult();
    const auto goodSolver = driver->lastSolver();
    const Vec p(0.3, 0.7);
    ASSERT_NEAR(driver->sampleTemperature(p.x, p.y), field(p), 1e-9);

    struct Case
    {
        const char* name;
        std::function<void(ValidatorGraphSimulatorRunTest&)> arrange;
        std::string reason;
    };
    // Builds a script that first adds a mesh, a result and an analysis and then raises, so the
    // driver has objects to release. The function is captured by value because the returned script
    // outlives this call.
    const auto throwing = [](std::function<void()> raise)
    {
        return [raise](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
        {
            d.initialState(in, out);
            raise();
            return true;
        };
    };
    // Replaces the exception's own text for memory failures. std::bad_array_new_length derives
    // from std::bad_alloc, so both cases below expect this message.
    const std::string memory =
        "Not enough memory for this model: use a coarser quality setting or a smaller section.";
    const std::vector<Case> cases = {
        {"a step without a steady solution",
         [&](ValidatorGraphSimulatorRunTest& t)
         {
             t.driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
             {
                 // Solves before throwing, so a finished result of the failed run is in the output
                 // and its release can be checked.
                 d.solve(out);
                 throw std::runtime_error(
                     "No boundary condition imposes a temperature: the model has no steady solution.");
                 return true;
             };
         },
         "No boundary condition imposes a temperature: the model has no steady solution."},
        {"memory exhausted while meshing",
         [&](ValidatorGraphSimulatorRunTest& t)
         { t.driver->init = throwing([] { throw std::bad_alloc(); }); },
         memory},
        {"an array too large for the machine",
         [&](ValidatorGraphSimulatorRunTest& t)
         { t.driver->init = throwing([] { throw std::bad_array_new_length(); }); },
         memory},
        {"a programming error in a step",
         [&](ValidatorGraphSimulatorRunTest& t)
         { t.driver->init = throwing([] { throw std::logic_error("not a meshing failure"); }); },
         "not a meshing failure"},
        {"the post-analysis",
         [&](ValidatorGraphSimulatorRunTest& t)
         {
             // The explicit return type is needed because the body only throws.
             t.driver->postAnalysis = [](ScriptedDriver&, const Driver::Options&,
                                         const DescriptorList&) -> bool
             { throw std::out_of_range("no such element"); };
         },
         "no such element"},
        {"the end of the output stage",
         [&](ValidatorGraphSimulatorRunTest& t)
         {
             // The output's last entry reads a settings node of the dictionary, which is gone then.
             t.driver->postAnalysis = [&t](ScriptedDriver&, const Driver::Options&, const DescriptorList&)
             {
                 t.section.dictionary()->disconnect("algorithm_parameters", "boundary_increased_resistance");
                 return true;
             };
         },
         boost::bad_weak_ptr().what()},
    };
    // Holding the node here keeps it alive after the last case disconnects it, so the same node
    // can be connected again for the final run.
    const auto increasedResistance =
        section.dictionary()->getValidator("algorithm_parameters", "boundary_increased_resistance").lock();
    ASSERT_TRUE(increasedResistance);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ValidatorGraphSimulatorRunTest& t = *this;
        t.driver->init = nullptr;
        t.driver->steps = nullptr;
        t.driver->postAnalysis = nullptr;
        // The good run gives 16.9 at the sampled point. A failed run that leaked into the kept
        // state would give 99 instead.
        t.driver->fieldOfRun = [](const Vec&) { return 99.0; };
        t.driver->solved.clear();
        c.arrange(t);
        bool answer = true;
        // The answer starts as true, so the check that follows passes only if the run really
        // returned false.
        ASSERT_NO_THROW(answer = run());
        EXPECT_FALSE(answer);
        EXPECT_EQ(driver->getLastError(), 5);
        EXPECT_EQ(driver->getLastErrorString(), c.reason);
        EXPECT_TRUE(output.empty()) << "the output stays as the run's start emptied it";
        // Cases that fail before solve have made no result, and the loop then checks nothing.
        for (const auto& result : driver->solved)
            EXPECT_TRUE(static_cast<const Result&>(*result).temperatures.empty())
                << "the failed run's result is released";
        // The state of the last good run is untouched and still answers.
        EXPECT_EQ(driver->lastMesh(), goodMesh);
        EXPECT_EQ(driver->lastResult(), goodResult);
        EXPECT_EQ(driver->lastSolver(), goodSolver);
        // The mesh evaluates its boundary conditions through its solver, so the kept mesh must
        // still point to the solver of its own run, not to that of the failed one.
        EXPECT_EQ(goodMesh->getBoundarySolver(), goodSolver);
        EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p), 1e-9);
    }

    // The project is whole again: the next run succeeds and replaces the kept state.
    section.dictionary()->connect(increasedResistance, "algorithm_parameters",
                                  "boundary_increased_resistance");
    driver->init = nullptr;
    driver->steps = nullptr;
    driver->postAnalysis = nullptr;
    EXPECT_TRUE(run()) << driver->getLastErrorString();
    EXPECT_EQ(driver->getLastError(), 0);
    EXPECT_NE(driver->lastMesh(), goodMesh);
    // The field of 99 set in the loop is still in force. Sampling it now shows that a successful
    // run does replace the state which the failures left alone.
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), 99.0, 1e-9);
}

// Exceptions that are not std::exception are programming errors: the driver does not hide them.
TEST_F(ValidatorGraphSimulatorRunTest, OtherExceptionsPassToTheCaller)
{
    // An int does not derive from std::exception, so it must leave simulate instead of becoming
    // code 5.
    driver->init = [](ScriptedDriver&, const Driver::StepsInput&, Driver::StepsOutput&) -> bool { throw 42; };
    EXPECT_THROW(run(), int);
}

// A failed time step keeps the series' last good step for the next call.
TEST_F(ValidatorGraphSimulatorRunTest, AnExceptionInATimeStepKeepsTheLastGoodStep)
{
    // A steady run provides the mesh, result and solver from which the dynamic steps continue.
    ASSERT_TRUE(run(ParameterMap{{"static_for_dynamic", true}}));
    // The step's field is one degree above the steady one, so at (0.6, 0.4) the series goes from
    // 11.8 to 12.8 and it is clear which step answers.
    driver->fieldOfRun = [](const Vec& q) { return field(q) + 1.0; };
    ASSERT_TRUE(run(ParameterMap{{"dynamic", true}}));
    const auto mesh = driver->lastMesh();
    const auto solver = driver->lastSolver();
    const auto result = driver->lastResult();
    const Vec p(0.6, 0.4);
    ASSERT_NEAR(driver->sampleTemperature(p.x, p.y), field(p) + 1.0, 1e-9);

    boost::shared_ptr<hc::SimulationResultBase<double>> failed;
    driver->steps = [&failed](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
    {
        // A value far from the series: if the failed step were kept, sampling would give -50.
        d.fieldOfRun = [](const Vec&) { return -50.0; };
        d.solve(out);
        failed = out.results.back();
        throw std::bad_alloc();
        return true;
    };
    EXPECT_FALSE(run(ParameterMap{{"dynamic", true}}));
    EXPECT_EQ(driver->getLastError(), 5);
    EXPECT_EQ(driver->getLastErrorString(),
              "Not enough memory for this model: use a coarser quality setting or a smaller section.");
    ASSERT_TRUE(failed);
    // Only what the failed step added is emptied. The cached mesh also stood in that step's
    // output, and the checks below require it to keep its triangles.
    EXPECT_TRUE(static_cast<const Result&>(*failed).temperatures.empty());
    EXPECT_EQ(driver->lastMesh(), mesh);
    EXPECT_EQ(driver->lastResult(), result);
    EXPECT_EQ(mesh->getBoundarySolver(), solver) << "the cached mesh evaluates the last good conditions";
    EXPECT_FALSE(mesh->getTriangles().empty());
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p) + 1.0, 1e-9);

    driver->steps = nullptr;
    driver->fieldOfRun = [](const Vec& q) { return field(q) + 2.0; };
    // Asks to keep the boundary conditions, so this step depends on the last good solver having
    // been restored. The sampled value is then 11.8 + 2 = 13.8.
    EXPECT_TRUE(run(ParameterMap{{"dynamic", true}, {"new_boundary_conditions", false}}));
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p) + 2.0, 1e-9);
}

TEST_F(ValidatorGraphSimulatorRunTest, ABoundarySolverThatCannotBeBuiltGivesCode4WithItsText)
{
    // Both boundaries in one group: the solver cannot tell inside from outside.
    section.settings("boundary_grouping") = ParameterMap{{"group_by", std::string("group")}};
    for (ParameterMap& condition : conditions)
        condition["group"] = std::wstring(L"one");
    std::string expected;
    try
    {
        // Builds the solver directly with the same conditions and settings, only to learn the text
        // it throws. The test then needs no copy of the message.
        hc::BoundarySolver(ParameterMap{}, conditions, section.settings("boundary_coupling"),
                           section.settings("boundary_grouping"), section.settings("boundary_timing"),
                           noCountries(), hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(),
                           "flows", L"", true);
    }
    catch (const std::runtime_error& error)
    {
        expected = error.what();
    }
    // If the direct construction did not throw, the comparison below would mean nothing, so the
    // test stops here.
    ASSERT_FALSE(expected.empty()) << "the arrangement must make the solver throw";

    EXPECT_FALSE(run());
    EXPECT_EQ(driver->getLastError(), 4);
    EXPECT_EQ(driver->getLastErrorString(), expected);
    const std::vector<std::string> nothingRan;
    // The solver is built before the first stage, so a failure there leaves the list of stages
    // empty.
    EXPECT_EQ(driver->stages, nothingRan);
}

TEST_F(ValidatorGraphSimulatorRunTest, IndicesFromTheScriptAreCheckedBeforeUse)
{
    struct Case
    {
        const char* name;
        int section, fill, boundary;
        std::vector<int> modes;
        // Fragments that must occur in the reason. Checking fragments leaves the rest of the
        // wording free to change.
        std::vector<std::string> mentions;
    };
    // The section has a single elements group, so two modes are one too many. The other rows each
    // put one index out of range and expect the reason to name it.
    const std::vector<Case> cases = {
        {"section", 1, 0, 0, {}, {"Section 1", "1 section"}},
        {"negative section", -1, 0, 0, {}, {"Section -1"}},
        {"fill", 0, 2, 0, {}, {"Fill 2"}},
        {"boundary", 0, 0, 1, {}, {"Boundary 1"}},
        {"group modes",
         0,
         0,
         0,
         {0, 0},
         {"The simulation passes 2 elements group modes, but the section has only 1 elements groups."}},
    };
    for (const Case& c : cases)
    {
        // Stages pile up over the life of the driver, so they are emptied before each case to show
        // that this run stopped before its first stage.
        driver->stages.clear();
        EXPECT_FALSE(run(ParameterMap{}, c.modes, c.fill, c.boundary, c.section)) << c.name;
        EXPECT_EQ(driver->getLastError(), 5) << c.name;
        // Scripts reach the driver only through its interface and read the reason there.
        EXPECT_EQ(static_cast<const hc::i_simulator_t&>(*driver).getLastErrorString(),
                  driver->getLastErrorString())
            << c.name;
        for (const std::string& text : c.mentions)
            EXPECT_NE(driver->getLastErrorString().find(text), std::string::npos)
                << c.name << ": " << driver->getLastErrorString();
        EXPECT_TRUE(driver->stages.empty()) << c.name;
    }
}

TEST_F(ValidatorGraphSimulatorRunTest, ASectionElementsGroupRunsInEveryMode)
{
    // A new group holds section elements, which change nothing before the run.
    ASSERT_EQ(section.graph->getNumElementsGroupValidators(0), 1);
    // One mode is passed for the one group. The values include -1 and 4, so a mode is not rejected
    // for its number when the group holds section elements.
    for (const int mode : {0, 1, 2, 3, 4, -1})
    {
        EXPECT_TRUE(run(ParameterMap{}, {mode})) << mode << ": " << driver->getLastErrorString();
        EXPECT_EQ(driver->getLastError(), 0) << mode;
    }
}

TEST_F(ValidatorGraphSimulatorRunTest, UnknownSimulatorTypeFailsWithCode5)
{
    // The simulator type is given through the advanced settings, where it is free text; the reason
    // must quote the unknown name back.
    section.settings("simulation")["simulation_settings"] = ParameterMap{
        {"__descriptor_name__", std::string("__advanced__")}, {"simulator_type", std::string("cubic")}};
    EXPECT_FALSE(run());
    EXPECT_EQ(driver->getLastError(), 5);
    EXPECT_NE(driver->getLastErrorString().find("\"cubic\""), std::string::npos)
        << driver->getLastErrorString();
    EXPECT_TRUE(driver->stages.empty());
}

TEST_F(ValidatorGraphSimulatorRunTest, DynamicStepWithoutASteadyRunFailsWithCode5)
{
    // Both values are tried because they need different things: one builds a new solver, the other
    // asks for a kept one. With no earlier run, both must fail before any stage.
    for (const bool newConditions : {true, false})
    {
        EXPECT_FALSE(run(ParameterMap{{"dynamic", true}, {"new_boundary_conditions", newConditions}}));
        EXPECT_EQ(driver->getLastError(), 5);
        EXPECT_FALSE(driver->getLastErrorString().empty());
        EXPECT_TRUE(driver->stages.empty());
    }
}

TEST_F(ValidatorGraphSimulatorRunTest, KeptBoundaryConditionsReuseTheSolverOnlyInDynamicSteps)
{
    ASSERT_TRUE(run(ParameterMap{{"static_for_dynamic", true}}));
    const auto steady = driver->lastSolver();
    ASSERT_TRUE(steady);

    ASSERT_TRUE(run(ParameterMap{{"dynamic", true}, {"new_boundary_conditions", false}}));
    // The comparison is by pointer: the step received the very solver of the steady run, not an
    // equal one built again.
    EXPECT_EQ(driver->solvers.back(), steady);
    EXPECT_EQ(driver->lastSolver(), steady);

    ASSERT_TRUE(run(ParameterMap{{"dynamic", true}}));
    EXPECT_NE(driver->solvers.back(), steady) << "new boundary conditions build a new solver";

    // A copy of the pointer, so that the solver of the last dynamic step can be told from the one
    // built by the steady run below.
    const auto dynamic = driver->lastSolver();
    // The flag has no effect without dynamic: a steady run builds a new solver even when told that
    // the conditions have not changed.
    ASSERT_TRUE(run(ParameterMap{{"new_boundary_conditions", false}}));
    EXPECT_NE(driver->solvers.back(), dynamic) << "a steady run always builds its solver";
}

TEST_F(ValidatorGraphSimulatorRunTest, SteadyRunsMeshACopyAndDynamicStepsThePipelineGraph)
{
    std::vector<boost::shared_ptr<BoundaryGraph>> graphs;
    driver->init = [&graphs](ScriptedDriver& d, const Driver::StepsInput& in, Driver::StepsOutput& out)
    {
        graphs.push_back(in.boundaryGraph);
        return d.initialState(in, out);
    };
    ASSERT_TRUE(run(ParameterMap{{"static_for_dynamic", true}}));
    ASSERT_TRUE(run(ParameterMap{{"dynamic", true}}));
    ASSERT_EQ(graphs.size(), 2u);
    // A different object with the same number of arches is a copy. The dynamic step below must
    // receive the project's own graph object.
    EXPECT_NE(graphs[0], section.boundaryGraph());
    EXPECT_EQ(graphs[0]->getArches().size(), section.boundaryGraph()->getArches().size());
    EXPECT_EQ(graphs[1], section.boundaryGraph());
}

TEST_F(ValidatorGraphSimulatorRunTest, SamplingAnswersFromTheLastSuccessfulRun)
{
    // With no kept state both samplers answer exactly 0 rather than failing, so a script may call
    // them at any time.
    EXPECT_EQ(driver->sampleTemperature(0.5, 0.5), 0.0) << "before any run";
    EXPECT_EQ(driver->sampleFlow(0.5, 0.5), 0.0) << "before any run";

    ASSERT_TRUE(run());
    const Vec p(0.25, 0.6);
    // The field at (0.25, 0.6) is 20 - 3.75 + 1.2 = 17.45.
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p), 1e-9);
    // |λ ∇T| with λ = 1 W/(m K) and ∇T = (-15, 2) K/m.
    EXPECT_NEAR(driver->sampleFlow(p.x, p.y), std::sqrt(15.0 * 15.0 + 2.0 * 2.0), 1e-9);
    // A last argument of 0 brings the answer to exactly 0, at a point where the default gives the
    // full value.
    EXPECT_EQ(driver->sampleTemperature(p.x, p.y, 0.0), 0.0);
    EXPECT_EQ(driver->sampleFlow(p.x, p.y, 0.0), 0.0);
    // The drawn wall ends at x = 1, so a point at x = 3 lies in no triangle and answers 0.
    EXPECT_EQ(driver->sampleTemperature(3.0, 0.5), 0.0) << "outside the section";

    // A steady run that fails later keeps the earlier state.
    driver->fieldOfRun = [](const Vec&) { return 99.0; };
    // The step produces a complete result before it fails. Sampling must still give 17.45, so the
    // state is kept on success and not as soon as a result exists.
    driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput& out)
    {
        d.solve(out);
        return d.fail(5);
    };
    EXPECT_FALSE(run());
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p), 1e-9);

    driver->clear();
    EXPECT_EQ(driver->sampleTemperature(p.x, p.y), 0.0) << "after clear";
    EXPECT_EQ(driver->sampleFlow(p.x, p.y), 0.0) << "after clear";
}

TEST_F(ValidatorGraphSimulatorRunTest, AFailedDynamicStepLeavesTheLastGoodStateUsable)
{
    ASSERT_TRUE(run(ParameterMap{{"static_for_dynamic", true}}));
    const auto mesh = driver->lastMesh();
    const auto solver = driver->lastSolver();
    // Taken before the failure, to show afterwards that the mesh was not emptied.
    const std::size_t triangles = mesh->getTriangles().size();
    ASSERT_GT(triangles, 0u);

    // The step fails before it adds anything: the last entries are the cached objects themselves.
    driver->steps = [](ScriptedDriver& d, const Driver::StepsInput&, Driver::StepsOutput&)
    { return d.fail(5); };
    EXPECT_FALSE(run(ParameterMap{{"dynamic", true}}));
    EXPECT_EQ(driver->getLastError(), 5);
    // The last mesh of the failed step is the cached one. Releasing it as an object of the failed
    // run would leave no triangles and nothing to sample.
    EXPECT_EQ(mesh->getTriangles().size(), triangles);
    EXPECT_EQ(mesh->getBoundarySolver(), solver) << "the cached mesh evaluates the last good conditions";
    const Vec p(0.75, 0.2);
    EXPECT_NEAR(driver->sampleTemperature(p.x, p.y), field(p), 1e-9);

    // The next step continues from it.
    driver->steps = nullptr;
    EXPECT_TRUE(run(ParameterMap{{"dynamic", true}, {"new_boundary_conditions", false}}));
}

TEST_F(ValidatorGraphSimulatorRunTest, OutputDescriptorsAreRebuiltBeforeThePostAnalysis)
{
    // A leftover row from an earlier use of the list; the run must drop it rather than add to it.
    descriptors = DescriptorList{ParameterMap{{"bind", std::string("stale")}}};
    DescriptorList atPostAnalysis;
    DescriptorList expected;
    driver->postAnalysis =
        [&](ScriptedDriver& d, const Driver::Options& options, const DescriptorList& current)
    {
        // Copied inside the callback, because the test is about the state of the list at this
        // moment and not after the run.
        atPostAnalysis = current;
        d.generateOutputDescriptors(expected, options);
        // Ends the run as failed after the steps have succeeded, which also serves the check that
        // no mesh is kept.
        return false;
    };
    EXPECT_FALSE(run());
    // Equal sizes show that the list was rebuilt and not extended: one stale row left in front
    // would make it longer by one.
    EXPECT_EQ(atPostAnalysis.size(), expected.size());
    for (const ParameterMap& row : atPostAnalysis)
    {
        std::string bind;
        ci::get_param("bind", row, bind);
        EXPECT_NE(bind, "stale");
    }
    EXPECT_EQ(driver->lastMesh(), nullptr) << "a run that fails after its steps keeps no state";
}

TEST_F(ValidatorGraphSimulatorRunTest, AnExpiredGraphOrAnUnsharedDriverFails)
{
    // This driver was never given a graph. Unlike failures inside a run, this one leaves simulate
    // as an exception and sets no code.
    const auto orphan = boost::make_shared<Driver>(noCountries());
    EXPECT_THROW(orphan->simulate(0, 0, 0, {}, conditions, ParameterMap{}, output, descriptors,
                                  hc::SimulatorProgressFunction()),
                 boost::bad_weak_ptr);

    // A driver on the stack has no shared owner, so it cannot hand out a shared pointer to itself.
    Driver unshared(noCountries());
    boost::shared_ptr<hc::i_simulator_t> out;
    EXPECT_THROW(unshared.query_interface(hc::iid_simulator, &out), boost::bad_weak_ptr);
}

// A real run of the drawn wall: 1 m of λ = 1 W/(m K) between air at 20 °C and 0 °C, each through a
// surface resistance of 0.13 m² K/W. By hand: q = 20 / (0.13 + 1 + 0.13) = 15.873 W/m², and by
// symmetry the middle of the wall is at 10 °C; T(x) = 20 - q (0.13 + x).
TEST(ValidatorGraphSimulatorTest, SamplesARealRunOfAPlaneWall)
{
    // Both math libraries, as the program loads them at start.
    sim2_test::load_math_library();
    // A static initialiser runs once per process, so repeating the test does not load the library
    // again.
    static const bool ippLoaded = torviIPPLoad();
    (void)ippLoaded;
    Section section;
    section.drawWall();
    // The exact solution is linear in x, so even the coarse preset can reach the tight tolerances
    // below.
    section.settings("simulation")["simulation_settings"] =
        ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", std::string("low")}};
    const auto driver = section.driver(boost::make_shared<Driver>(noCountries()));
    ParameterMap output;
    DescriptorList descriptors;
    ASSERT_TRUE(driver->simulate(0, 0, 0, {}, twoBoundaryConditions(), ParameterMap{}, output, descriptors,
                                 hc::SimulatorProgressFunction()))
        << driver->getLastError() << ": " << driver->getLastErrorString();
    const double q = 20.0 / (0.13 + 1.0 + 0.13);
    // The points include both surfaces: 20 - 15.873 · 0.13 = 17.937 at x = 0 and 20 - 15.873 ·
    // 1.13 = 2.063 at x = 1.
    for (const double x : {0.0, 0.25, 0.5, 0.9, 1.0})
        EXPECT_NEAR(driver->sampleTemperature(x, 0.4), 20.0 - q * (0.13 + x), 1e-6) << x;
    // In a plane wall the flow is the same at each depth and height, so one point is enough.
    EXPECT_NEAR(driver->sampleFlow(0.3, 0.7), q, 1e-6);
}

TEST(ValidatorGraphSimulatorTest, QueryInterfaceHandsOutTheDriverForTheSimulatorIdOnly)
{
    const auto driver = boost::make_shared<Driver>(noCountries());
    boost::shared_ptr<hc::i_simulator_t> out;
    ASSERT_TRUE(driver->query_interface(hc::iid_simulator, &out));
    // The pointer handed out is the driver itself, not a wrapper around it.
    EXPECT_EQ(out.get(), driver.get());

    const auto other = boost::make_shared<Driver>(noCountries());
    boost::shared_ptr<hc::i_simulator_t> kept = other;
    // For an unknown id the call answers false and must leave the caller's pointer as it was,
    // which is why it points to another driver beforehand.
    EXPECT_FALSE(driver->query_interface(ci::iid_t("{00000000-0000-0000-0000-000000000001}"), &kept));
    EXPECT_EQ(kept.get(), other.get());
}

TEST(ValidatorGraphSimulatorTest, PeriodicPenetrationDepthOfIso13786)
{
    const auto driver = boost::make_shared<Driver>(noCountries());
    // δ = sqrt(T λ / (π ρ c)) with T one day: sqrt(86400 / (π · 2e6)) m.
    EXPECT_NEAR(driver->computePeriodicPenetration(1.0, 86400.0, 2000.0, 1000.0), 0.1172646, 5e-8);
    // Exact equality is right here, since the default period has to lead to the same computation
    // and not merely to a close value.
    EXPECT_EQ(driver->computePeriodicPenetration(1.0, 0.0, 2000.0, 1000.0),
              driver->computePeriodicPenetration(1.0, 86400.0, 2000.0, 1000.0))
        << "a period of 0 means one day";
    EXPECT_EQ(driver->computePeriodicPenetration(1.0, -5.0, 2000.0, 1000.0),
              driver->computePeriodicPenetration(1.0, 86400.0, 2000.0, 1000.0));
    // A zero density or heat capacity would put 0 in the divisor; the answer is 0 instead of
    // infinity. A zero conductivity gives a depth of 0 as well.
    EXPECT_EQ(driver->computePeriodicPenetration(1.0, 86400.0, 0.0, 1000.0), 0.0);
    EXPECT_EQ(driver->computePeriodicPenetration(1.0, 86400.0, 2000.0, 0.0), 0.0);
    EXPECT_EQ(driver->computePeriodicPenetration(0.0, 86400.0, 2000.0, 1000.0), 0.0);
    // One year is sqrt(365) times deeper.
    EXPECT_NEAR(driver->computePeriodicPenetration(1.0, 365 * 86400.0, 2000.0, 1000.0),
                0.1172646 * std::sqrt(365.0), 1e-6);
    // The single-precision π: with the double constant the depth would be 0.11726461... + 1.6e-9.
    const double singlePi = 3.1415927410125732;
    // The factors are multiplied in the order written here, since another order may round
    // differently and this comparison allows only a few units in the last place.
    EXPECT_DOUBLE_EQ(driver->computePeriodicPenetration(1.0, 86400.0, 2000.0, 1000.0),
                     std::sqrt(86400.0 / ((2000.0 * singlePi) * 1000.0)));
}

TEST(ValidatorGraphSimulatorTest, ClearKeepsTheStepSimulatorsAndDropsTheRunState)
{
    const auto driver = boost::make_shared<Driver>(noCountries());
    const auto linear = driver->createStepSimulator("linear");
    const auto quadratic = driver->createStepSimulator("quadratic");
    ASSERT_TRUE(linear);
    ASSERT_TRUE(quadratic);
    driver->clear();
    // The same pointers come back, so the step simulators are made once for each name and survive
    // clear, unlike the state of a run.
    EXPECT_EQ(driver->createStepSimulator("linear"), linear);
    EXPECT_EQ(driver->createStepSimulator("quadratic"), quadratic);
    EXPECT_EQ(driver->getLastError(), 0);
    // Read straight after clear, so this is the answer of a driver that holds no run.
    EXPECT_TRUE(driver->needMultipleSteps());
}

} // namespace
} // namespace validator_graph_simulator_test
