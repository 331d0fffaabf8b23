// The simulator node: the order of a run, what each task receives, where the
// outputs land, progress and stop, and the geometry of the node's section.

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "SimulatorTestDoubles.h"
#include "algorithm_validator/TestValidators.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace simulator_validator_test
{

using ci::AlgorithmValidator;
using ci::DescriptorList;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::heat_conduction_2d::SimulatorValidator;
using simulator_test::FakeContext;
using simulator_test::FakeSimulator;
using simulator_test::ScriptedTask;
using simulator_test::describe;
using simulator_test::textOf;

using TaskPtr = boost::shared_ptr<ScriptedTask>;

// A section: its global parameters feed the simulator node, which feeds a
// results node; every node starts valid and clean.
struct Section
{
    // Wires global to simulator to results, then settles the three nodes so that a test starts
    // from a known state. The callback captures this, so a Section has to stay where it was built:
    // a copy would still report into the first one's list.
    Section()
    {
        global = boost::make_shared<ParameterMapAlgorithmValidator>(
            "global", DescriptorList{{{"bind", std::string("t_int")}, {"type", std::string("double")}, {"default", 20.0}}});
        simulator = boost::make_shared<SimulatorValidator>("simulation");
        results = boost::make_shared<ParameterMapAlgorithmValidator>("results", DescriptorList());
        AlgorithmValidator::connect(global, simulator, "global_parameters", "simulation");
        AlgorithmValidator::connect(simulator, results, "simulation", "results");
        context->simulator = boost::make_shared<FakeSimulator>();
        simulator->m_simulationPerformed = [this](bool success) { performed.push_back(success); };
        settle();
    }

    // The qualified call runs the base class version of clear even where a node's class overrides
    // it. It leaves a node valid, so a test that wants a run has to call invalidate on the
    // simulator first.
    void settle()
    {
        for (const auto& node : std::vector<boost::shared_ptr<AlgorithmValidator>>{global, simulator, results})
            node->AlgorithmValidator::clear();
    }

    // Builds the node's own task container from the scripted tasks through the iterator range,
    // since a vector of ScriptedTask pointers does not convert to it by itself. The tests keep
    // their typed pointers and can read what a task recorded after the run.
    void setTasks(const std::vector<TaskPtr>& tasks)
    {
        simulator->setTasks(SimulatorValidator::Tasks(tasks.begin(), tasks.end()), context);
    }

    boost::shared_ptr<ParameterMapAlgorithmValidator> global;
    boost::shared_ptr<SimulatorValidator> simulator;
    boost::shared_ptr<ParameterMapAlgorithmValidator> results;
    // Created by its default initializer, before the constructor body runs, which is why the
    // constructor can already put a fake simulator into it.
    boost::shared_ptr<FakeContext> context = boost::make_shared<FakeContext>();
    // One entry per call of the node's callback, holding the success flag it was given. Its size
    // therefore counts the runs that reached their end, and an empty list means that nothing ran.
    std::vector<bool> performed;
};

// Task `index` writes "by" = "task <index>" with its descriptor and answers `succeeds`.
TaskPtr markingTask(int index, bool succeeds)
{
    // Index and answer are captured by value because the task outlives this call. The outputs are
    // written even when the answer is false, so a test can see whether a failed task's outputs
    // reach the node. The descriptor is appended, not assigned, so a list that was not cleared
    // beforehand would show up as a wrong count.
    return boost::make_shared<ScriptedTask>(
        [index, succeeds](const ParameterMap&, const DescriptorList&, ParameterMap& out, DescriptorList& outD,
                          const ci::i_task_t::ProgressCallback&) {
            out["by"] = "task " + std::to_string(index);
            outD.push_back(describe("by", "string"));
            return succeeds;
        });
}

TEST(SimulatorValidatorTest, ANewNodeIsInvalidWithoutOutputs)
{
    // The parameter map and descriptors start empty, and the callback is unset until an owner
    // assigns one. The default constructor has to give an invalid node too, otherwise its first
    // validation would skip the run.
    SimulatorValidator named("simulation 2");
    EXPECT_FALSE(named.isValid());
    EXPECT_EQ(named.getName(), "simulation 2");
    EXPECT_TRUE(named.getParameterMap().empty());
    EXPECT_TRUE(named.getDescriptors().empty());
    EXPECT_TRUE(named.isStoppable());
    EXPECT_EQ(named.getRequiredSteps(), 0);
    EXPECT_FALSE(named.m_simulationPerformed);
    EXPECT_FALSE(SimulatorValidator().isValid());
}

TEST(SimulatorValidatorTest, RunOutcomes)
{
    // One row describes a whole run: the answers of the tasks in order, then what is expected of
    // the node and of the tasks afterwards.
    struct Case
    {
        const char* what;
        std::vector<bool> taskSucceeds;
        bool success;
        // Expected number of runs per task, in task order. It needs as many entries as
        // taskSucceeds, because both are read with the same index.
        std::vector<int> runs;
        const char* outputBy; // "by" in the node's outputs afterwards
        const char* failure;  // the failing task's reason, which the node keeps
    };
    // The two failing rows differ in where the outputs end up. If task 0 of two fails, task 1 does
    // not run and the node keeps "previous", although task 0 wrote "task 0" into its own output.
    // If the last task fails, what it wrote is already in the node, so "task 1" is seen there
    // beside the failure.
    const Case cases[] = {
        {"no tasks", {}, true, {}, "previous", ""},
        {"one task", {true}, true, {1}, "task 0", ""},
        {"two tasks", {true, true}, true, {1, 1}, "task 1", ""},
        {"first of two fails", {false, true}, false, {1, 0}, "previous", "why 0"},
        {"last of two fails", {true, false}, false, {1, 1}, "task 1", "why 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Section section;
        std::vector<TaskPtr> tasks;
        for (std::size_t i = 0; i < c.taskSucceeds.size(); ++i)
        {
            tasks.push_back(markingTask(static_cast<int>(i), c.taskSucceeds[i]));
            // Succeeding tasks get a reason as well, so the empty reason expected after a good run
            // shows that a reason is taken over from a failing task and not from one that merely
            // has a text.
            tasks.back()->failureText = "why " + std::to_string(i);
        }
        section.setTasks(tasks);
        // Seeds the node with one value and two descriptors. Two is chosen to differ from the
        // single descriptor a marking task adds, so the count below tells kept descriptors from
        // new ones.
        section.simulator->getParameterMap()["by"] = std::string("previous");
        section.simulator->getDescriptors() = {describe("by", "string"), describe("old", "string")};
        // The section was settled to valid, and a valid node with valid inputs returns from
        // validate without running its tasks.
        section.simulator->invalidate();

        EXPECT_EQ(section.simulator->validate(), c.success);
        for (std::size_t i = 0; i < tasks.size(); ++i)
            EXPECT_EQ(tasks[i]->runs, c.runs[i]) << "task " << i;
        EXPECT_EQ(textOf(section.simulator->getParameterMap(), "by"), c.outputBy);
        // Outputs and descriptors have to change together: either both are the seeded ones (two
        // descriptors) or both come from the last task (one descriptor). A count of three would
        // mean the task appended to the old list.
        const std::size_t descriptorCount = std::string(c.outputBy) == "previous" ? 2u : 1u;
        EXPECT_EQ(section.simulator->getDescriptors().size(), descriptorCount);
        // The descriptors stay as the run made them: showing results read-only is the window's part.
        if (descriptorCount == 1u)
        {
            EXPECT_EQ(section.simulator->getDescriptors()[0].count("read_only"), 0u);
        }
        // Comparing the whole list checks the number of calls and the flag at once. The row
        // without tasks also expects one call, with true.
        EXPECT_EQ(section.performed, std::vector<bool>{c.success}) << "the callback runs once per run";
        EXPECT_EQ(section.simulator->isValid(), c.success);
        EXPECT_EQ(section.simulator->getFailure(), c.failure);
        // The results node was valid after settling, and invalidate on the simulator does not
        // reach it, as the test without a simulator shows. The change therefore comes from the run
        // itself, including a failed one.
        EXPECT_FALSE(section.results->isValid()) << "downstream is invalidated after any run";
        // A task that was skipped has recorded neither an output state nor a context, so the
        // checks apply to those that ran.
        for (const TaskPtr& task : tasks)
            if (task->runs > 0)
            {
                EXPECT_TRUE(task->outputWasEmpty) << "each task writes into cleared outputs";
                EXPECT_EQ(task->lastContext, section.context);
            }
    }
}

// The reason of a failed run stays until the next validation, which starts without it.
TEST(SimulatorValidatorTest, TheReasonOfAFailedRunLastsUntilTheNextRun)
{
    Section section;
    bool succeeds = false;
    // The flag is captured by reference, so the same task can fail in the first run and succeed in
    // the second without setting the tasks again, which might itself affect the stored reason.
    const auto task = boost::make_shared<ScriptedTask>(
        [&succeeds](const ParameterMap&, const DescriptorList&, ParameterMap&, DescriptorList&,
                    const ci::i_task_t::ProgressCallback&) { return succeeds; });
    task->failureText = "The section needs at least two environments";
    section.setTasks({task});
    section.simulator->invalidate();
    EXPECT_FALSE(section.simulator->validate());
    EXPECT_EQ(section.simulator->getFailure(), "The section needs at least two environments");
    succeeds = true;
    // No invalidate is needed before this call: the failed run left the node invalid, so
    // validating again runs the task again.
    EXPECT_TRUE(section.simulator->validate());
    EXPECT_EQ(section.simulator->getFailure(), "");
}

TEST(SimulatorValidatorTest, EachTaskReceivesTheOutputsOfTheOneBefore)
{
    Section section;
    section.global->getParameterMap()["t_int"] = 21.5;
    // Returns one value but two descriptors. The descriptor "b" has no value behind it, which
    // shows that the node hands both on as they are and does not match one against the other.
    const auto first = boost::make_shared<ScriptedTask>(
        [](const ParameterMap&, const DescriptorList&, ParameterMap& out, DescriptorList& outD,
           const ci::i_task_t::ProgressCallback&) {
            out["a"] = 1;
            outD = {describe("a", "int"), describe("b", "string")};
            return true;
        });
    // Copies its input to its output, so what ends up in the node is exactly what the second task
    // was given.
    const auto second = boost::make_shared<ScriptedTask>(
        [](const ParameterMap& in, const DescriptorList& inD, ParameterMap& out, DescriptorList& outD,
           const ci::i_task_t::ProgressCallback&) {
            out = in;
            outD = inD;
            return true;
        });
    section.setTasks({first, second});
    section.simulator->invalidate();

    ASSERT_TRUE(section.simulator->validate());

    // The global parameters arrive as a nested map under the name of the input, not merged into
    // the top level. The value 21.5 differs from the default of 20, so it has to come from the
    // node's current map.
    const ParameterMap* global = ci::pparam("global_parameters", first->lastInput);
    ASSERT_NE(global, nullptr) << "the first task gets a copy of the global parameters";
    EXPECT_DOUBLE_EQ(ci::dparam("t_int", *global), 21.5);
    EXPECT_EQ(first->lastInput.size(), 1u) << "no geometry names this node";
    EXPECT_TRUE(first->lastInputDescriptors.empty());

    // The second task sees just "a". The global parameters are not passed along, so a task that
    // wants a later one to have them must write them to its outputs itself.
    EXPECT_EQ(second->lastInput.size(), 1u);
    EXPECT_EQ(ci::iparam("a", second->lastInput), 1);
    ASSERT_EQ(second->lastInputDescriptors.size(), 2u);
    EXPECT_EQ(textOf(second->lastInputDescriptors[1], "bind"), "b");

    const ParameterMap& outputs = section.simulator->getParameterMap();
    EXPECT_EQ(outputs.size(), 1u);
    EXPECT_EQ(ci::iparam("a", outputs), 1);
    EXPECT_EQ(section.simulator->getDescriptors().size(), 2u);
}

TEST(SimulatorValidatorTest, RunsOnlyWhenInvalid)
{
    Section section;
    const TaskPtr task = markingTask(0, true);
    section.setTasks({task});
    // First run, which leaves the node valid and gives the counts below their starting value of
    // one.
    section.simulator->invalidate();
    ASSERT_TRUE(section.simulator->validate());
    ASSERT_EQ(task->runs, 1);

    EXPECT_TRUE(section.simulator->validate()) << "a valid node with valid inputs";
    EXPECT_EQ(task->runs, 1);
    EXPECT_EQ(section.performed.size(), 1u);

    // The change is made on the input alone and the simulator node is not touched. Its next
    // validate first validates the inputs; the recomputed global node invalidates it, and the task
    // runs within that same call, so the count goes from 1 to 2.
    section.global->setParam("t_int", boost::any(0.0));
    EXPECT_TRUE(section.simulator->validate()) << "the changed input recomputes and invalidates the node";
    EXPECT_EQ(task->runs, 2);
}

TEST(SimulatorValidatorTest, AFailingInputLeavesTheNodeAsItWas)
{
    Section section;
    const TaskPtr task = markingTask(0, true);
    section.setTasks({task});
    const auto mesh = ci::test::makeStep("mesh");
    // Makes the additional input refuse its own validation, while the global parameters stay fine.
    // One failing input is enough to keep the node from running.
    mesh->fail = true;
    AlgorithmValidator::connect(mesh, section.simulator, "mesh", "simulation");
    // Puts the node back to valid after the new connection, so the check of the valid flag below
    // starts from true whatever connect did to it.
    section.simulator->AlgorithmValidator::clear();
    // A run clears the stop flag when it begins. Setting it here lets the last check prove that
    // validate returned before that point: the step callback still answers false.
    section.simulator->stop();

    EXPECT_FALSE(section.simulator->validate());
    EXPECT_EQ(task->runs, 0);
    EXPECT_TRUE(section.simulator->isValid()) << "the valid flag stays";
    EXPECT_TRUE(section.performed.empty());
    EXPECT_FALSE(section.simulator->simulatorTaskStepCallback(-1, 1, L"")) << "the stop flag stays";
}

TEST(SimulatorValidatorTest, WithoutASimulatorNothingRuns)
{
    struct Case
    {
        const char* what;
        bool withContext;
        bool withSimulator;
    };
    for (const Case& c : {Case{"no context", false, true}, Case{"context without simulator", true, false}})
    {
        SCOPED_TRACE(c.what);
        Section section;
        // Keeps the context but takes the simulator out of it, which the node must treat like
        // having no context at all.
        if (!c.withSimulator)
            section.context->simulator.reset();
        const TaskPtr task = markingTask(0, true);
        section.simulator->setTasks({task}, c.withContext ? section.context : nullptr);
        section.simulator->getParameterMap()["by"] = std::string("previous");
        section.simulator->invalidate();

        // This refusal differs from a failed run: validate answers false, but the callback is not
        // called, the old outputs stay and the results node remains valid. The node itself stays
        // invalid, so a later validate can still do the work.
        EXPECT_FALSE(section.simulator->validate());
        EXPECT_EQ(task->runs, 0);
        EXPECT_FALSE(section.simulator->isValid());
        EXPECT_TRUE(section.performed.empty());
        EXPECT_TRUE(section.results->isValid()) << "nothing ran, nothing downstream changes";
        EXPECT_EQ(textOf(section.simulator->getParameterMap(), "by"), "previous");
    }
}

TEST(SimulatorValidatorTest, AMissingGlobalParametersInputThrows)
{
    // Not connected to a global parameters node on purpose. A new node is invalid from the start,
    // so validate goes on to look for that input, and the exception leaves before the task is
    // reached.
    const auto node = boost::make_shared<SimulatorValidator>("simulation");
    const TaskPtr task = markingTask(0, true);
    node->setTasks({task}, boost::make_shared<FakeContext>());
    EXPECT_THROW(node->validate(), boost::bad_weak_ptr);
    EXPECT_EQ(task->runs, 0);
    EXPECT_THROW(node->getGlobalParametersValidator(), boost::bad_weak_ptr);
}

TEST(SimulatorValidatorTest, StopMakesTheStepCallbackAnswerFalseUntilTheNextRun)
{
    Section section;
    std::vector<std::pair<int, std::wstring>> notified;
    section.simulator->setStepNotifier(
        [&notified](int count, const std::wstring& text) { notified.emplace_back(count, text); });
    // Collects the callback's answers over both runs. The size is 1 just once, right after the
    // first step of the first run, so the second run of the same task does not stop itself.
    std::vector<bool> answers;
    const auto task = boost::make_shared<ScriptedTask>(
        [&](const ParameterMap&, const DescriptorList&, ParameterMap&, DescriptorList&,
            const ci::i_task_t::ProgressCallback& progress) {
            answers.push_back(progress(-1, 1, L"before"));
            if (answers.size() == 1)
                section.simulator->stop();
            answers.push_back(progress(-1, 1, L"after"));
            // Returning the last answer is how a task honours a stop. The node relies on this, as
            // it has no other way here to learn that the work was cut short.
            return answers.back();
        });
    section.setTasks({task});
    section.simulator->invalidate();

    EXPECT_FALSE(section.simulator->validate()) << "the task honours the stop";
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    ASSERT_EQ(notified.size(), 1u) << "a refused step reports nothing";
    EXPECT_EQ(notified[0].second, L"before");

    // The node is still invalid from the stopped run, so validate runs the task again. The stop
    // requested here comes before that run and is cleared when it begins, hence the two further
    // true answers.
    section.simulator->stop();
    EXPECT_TRUE(section.simulator->validate()) << "a stop before the run begins is cleared";
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, true}));
}

TEST(SimulatorValidatorTest, StepCallbackForwardsProgressToTheNotifier)
{
    SimulatorValidator node("simulation");
    std::vector<std::pair<int, std::wstring>> notified;
    node.setStepNotifier([&notified](int count, const std::wstring& text) { notified.emplace_back(count, text); });
    struct Case
    {
        int total;
        int done;
        const wchar_t* text;
        int forwarded;
    };
    // A total of -1 forwards the number of steps done, so (-1, 7) gives 7. Other totals are
    // forwarded negated and the done value is ignored: (120, 0) gives -120 and (0, 5) gives 0. The
    // smallest int has no positive counterpart in int, so it becomes the largest int instead of
    // overflowing.
    const Case cases[] = {
        {-1, 7, L"meshing", 7},
        {120, 0, L"solving", -120},
        {0, 5, L"", 0},
        {-1, 0, L"", 0},
        {std::numeric_limits<int>::min(), 0, L"", std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        notified.clear();
        EXPECT_TRUE(node.simulatorTaskStepCallback(c.total, c.done, c.text));
        ASSERT_EQ(notified.size(), 1u);
        EXPECT_EQ(notified[0].first, c.forwarded);
        EXPECT_EQ(notified[0].second, c.text);
    }

    // Without a notifier the callback still has to answer true, since false would tell a running
    // task to stop.
    SimulatorValidator silent("simulation");
    EXPECT_TRUE(silent.simulatorTaskStepCallback(-1, 1, L"no notifier"));
}

TEST(SimulatorValidatorTest, TheFirstGeometryNamingTheNodeBecomesTheDefault)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> simulatorNames; // nullptr: no "simulator_name"
        int expected; // -1: key absent
    };
    // The expected value is the position in the whole geometry list, counting entries without a
    // simulator name. In the first row entry 0 has no name and entries 1 and 2 both match, so the
    // answer is 1.
    const Case cases[] = {
        {"second and third name the node", {nullptr, "simulation 2", "simulation 2"}, 1},
        {"first names the node", {"simulation 2"}, 0},
        {"others only", {"simulation 1", nullptr, "simulation 3"}, -1},
        {"no geometry", {}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Section section;
        // A second simulator node under the name the geometries refer to, fed by the same global
        // parameters. The section's own node is called "simulation" and takes no part here.
        auto node = boost::make_shared<SimulatorValidator>("simulation 2");
        AlgorithmValidator::connect(section.global, node, "global_parameters", "simulation 2");
        for (const char* simulatorName : c.simulatorNames)
        {
            ParameterMap geometry{{"width", 1.0}};
            // A null entry leaves the key out altogether, which is a different case from a name
            // that does not match.
            if (simulatorName)
                geometry["simulator_name"] = std::string(simulatorName);
            section.context->simulator->geometries.push_back(geometry);
        }
        const auto task = boost::make_shared<ScriptedTask>(
            [](const ParameterMap&, const DescriptorList&, ParameterMap&, DescriptorList&,
               const ci::i_task_t::ProgressCallback&) { return true; });
        node->setTasks({task}, section.context);

        ASSERT_TRUE(node->validate());
        if (c.expected == -1)
        {
            EXPECT_EQ(task->lastInput.count("default_geometry_id"), 0u);
        }
        else
        {
            ASSERT_EQ(task->lastInput.count("default_geometry_id"), 1u);
            // The cast asks for exactly an int and throws for another stored type, so the type of
            // the entry is checked together with its value.
            EXPECT_EQ(boost::any_cast<int>(task->lastInput.at("default_geometry_id")), c.expected);
        }
    }
}

TEST(SimulatorValidatorTest, DynamicLagOutputsBecomeResultObjects)
{
    Section section;
    // The two numbers are stored as int and float, while the result object is read back as double.
    // The conversion therefore has to accept different number types.
    const ParameterMap lag{{"u_attenuation", 2}, {"z_12_mod", 3.0f}};
    const auto task = boost::make_shared<ScriptedTask>(
        [&lag](const ParameterMap&, const DescriptorList&, ParameterMap& out, DescriptorList& outD,
               const ci::i_task_t::ProgressCallback&) {
            // Four outputs, each for one path of the conversion: a described result, the same map
            // under another type, a described result that is no map, and a result nested in a
            // group.
            out["lag"] = lag;
            out["untyped"] = lag;
            out["not_a_map"] = 5.0;
            out["group"] = ParameterMap{{"inner_lag", lag}};
            ParameterMap group = describe("group", "parameter_map");
            // The descriptors of the inner values sit inside the group's descriptor under
            // "parameter_map". The conversion has to follow that list to learn that "inner_lag" is
            // a result.
            group["parameter_map"] = DescriptorList{describe("inner_lag", "hc2d_dynamic_lag_result_dlg")};
            outD = {describe("lag", "hc2d_dynamic_lag_result_dlg"), describe("untyped", "parameter_map"),
                    describe("not_a_map", "hc2d_dynamic_lag_result_dlg"), group};
            return true;
        });
    section.setTasks({task});
    section.simulator->invalidate();
    ASSERT_TRUE(section.simulator->validate());

    using ResultsPtr = boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>;
    const ParameterMap& outputs = section.simulator->getParameterMap();
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so an
    // unconverted map fails the assertion below with a readable message.
    const auto* results = boost::any_cast<ResultsPtr>(&outputs.at("lag"));
    ASSERT_TRUE(results && *results);
    EXPECT_DOUBLE_EQ((*results)->dynamic_u_attenuation, 2.0);
    // The list has four entries although the input names one modulus. The value of "z_12_mod"
    // lands at index 1.
    ASSERT_EQ((*results)->sub_results.size(), 4u);
    EXPECT_DOUBLE_EQ((*results)->sub_results[1].z_modulus, 3.0);

    EXPECT_NE(ci::pparam("untyped", outputs), nullptr) << "only values described as dynamic-lag results change";
    EXPECT_DOUBLE_EQ(boost::any_cast<double>(outputs.at("not_a_map")), 5.0);
    const ParameterMap* group = ci::pparam("group", outputs);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(boost::any_cast<ResultsPtr>(&group->at("inner_lag")), nullptr) << "nested outputs convert too";
}

} // namespace simulator_validator_test
