// The scripted task's own state: its index, name, script getter, settings and interface; a run
// whose script context cannot be built; the refusal to start the simulation script on a model
// without two environments; and the reason a failed run gives.

#include "SimulationTask.h"
#include "PythonTaskTestSupport.h"

#include "ProcessLog.h"

#include "heat_conduction_2d/SimulatorInterface.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

TEST(SimulationTaskTest, FetchesItsScriptThroughTheGetterEachTime)
{
    int calls = 0;
    const auto task = boost::make_shared<SimulationTask>(1, "results.py",
                                                         [&calls](std::string& text)
                                                         {
                                                             ++calls;
                                                             text = "call " + std::to_string(calls);
                                                         });
    EXPECT_EQ(task->getIndex(), 1);
    EXPECT_EQ(task->getName(), "results.py");
    EXPECT_EQ(task->fetchScript(), "call 1");
    EXPECT_EQ(task->fetchScript(), "call 2");

    boost::shared_ptr<ci::i_task_t> asTask;
    EXPECT_TRUE(task->query_interface(ci::iid_task, &asTask));
    EXPECT_EQ(asTask.get(), task.get());
    boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> simulator;
    EXPECT_FALSE(task->query_interface(ci::heat_conduction_2d::iid_simulator, &simulator));

    task->setApplicationSettings({{"localization", ci::ParameterMap{{"language", std::string("it_IT")}}}});
    EXPECT_EQ(task->getApplicationSettings().size(), 1u);

    // Without a context that hands out a simulator a run fails before it fetches the script.
    ci::ParameterMap output;
    ci::DescriptorList outputDescriptors;
    std::string failure;
    EXPECT_FALSE(task->doWork(nullptr, {}, {}, output, outputDescriptors, {}, failure));
    EXPECT_EQ(calls, 2);
}

// A simulation task whose script context cannot be built runs nothing and says why, in the error log
// and in the task's output. The context cannot be built once a script has rebound the module's
// "Simulator" name: the context hands the driver to the module's own type only.
TEST(SimulationTaskTest, AContextThatCannotBeBuiltReportsTheInterpretersReason)
{
    const char* const rebind = "import Veltrin, builtins\n"
                               "builtins._test_simulator_type = Veltrin.Simulator\n"
                               "Veltrin.Simulator = None\n"
                               "Output = {}\nOutputDescriptors = []\n";
    const char* const restore = "import Veltrin, builtins\n"
                                "Veltrin.Simulator = builtins._test_simulator_type\n"
                                "del builtins._test_simulator_type\n"
                                "Output = {}\nOutputDescriptors = []\n";
    ASSERT_TRUE(runScriptTask(1, rebind).result);
    struct Restore
    {
        const char* script;
        ~Restore() { EXPECT_TRUE(runScriptTask(1, script).result) << "the module's Simulator is back"; }
    } restoreAtEnd{restore};

    const std::string script = "Output = {'ran': 1}\nOutputDescriptors = []\n";
    const auto task = boost::make_shared<SimulationTask>(0, "simulation.py",
                                                         [&script](std::string& text) { text = script; });
    RecordingSink messages;
    task->setOutputTarget(ScriptOutputTarget{messages.sink(), nullptr});
    const std::size_t logged = errorLogText().size();
    ci::ParameterMap output{{"previous", 1}};
    ci::DescriptorList outputDescriptors;
    std::string failure;
    EXPECT_FALSE(task->doWork(
        boost::make_shared<DriverContext>(), {}, {}, output, outputDescriptors,
        [](int, int, const std::wstring&) { return true; }, failure));

    const std::string reason = "RuntimeError: Veltrin.Simulator is no longer the module's Simulator type";
    const std::string log = errorLogText().substr(logged);
    EXPECT_NE(log.find("The script \"simulation.py\" cannot run"), std::string::npos) << log;
    EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_NE(messages.text().find(reason), std::string::npos) << messages.text();
    EXPECT_EQ(output.size(), 1u) << "nothing ran, nothing was output";
    EXPECT_EQ(output.count("previous"), 1u);

    // The reason was taken, not left pending: the next run of the task runs its script.
    runScriptTask(1, restore);
    restoreAtEnd.script = "import Veltrin\nOutput = {}\nOutputDescriptors = []\n";
    EXPECT_TRUE(task->doWork(
        boost::make_shared<DriverContext>(), {}, {}, output, outputDescriptors,
        [](int, int, const std::wstring&) { return true; }, failure))
        << messages.text();
    EXPECT_EQ(output.count("ran"), 1u);
}

// A driver that counts a given number of environments and keeps what it was asked.
class CountingDriver : public EmptyDriver
{
public:
    explicit CountingDriver(int environments) : m_environments(environments) {}
    int countEnvironments(int section, int fill, int boundary, const std::vector<ci::ParameterMap>&,
                          const ci::ParameterMap& input) override
    {
        ++asked;
        askedIndices = {section, fill, boundary};
        askedInput = input;
        return m_environments;
    }
    int asked = 0;
    std::vector<int> askedIndices;
    ci::ParameterMap askedInput;

private:
    int m_environments;
};

// The simulation script starts only over a model with two environments: with fewer the task
// fails at once with the sentence that says what to do, and the script never runs. A driver that
// cannot tell (-1) lets it run, and so does every count for the results script.
TEST(SimulationTaskTest, TheSimulationScriptDoesNotStartWithoutTwoEnvironments)
{
    const char* const none =
        "The section needs at least two environments (groups of boundary conditions) for "
        "its heat flows; it has 0. Assign the conditions on the Boundary tab.";
    const char* const one = "The section needs at least two environments (groups of boundary conditions) for "
                            "its heat flows; it has 1. Assign the conditions on the Boundary tab.";
    const struct
    {
        int index;
        int environments;
        bool ran;
        const char* failure;
    } rows[] = {
        {0, 0, false, none}, {0, 1, false, one}, {0, 2, true, ""},
        {0, 5, true, ""},    {0, -1, true, ""},  {1, 0, true, ""},
    };
    const std::string script = "print('started')\nOutput = {'ran': 1}\nOutputDescriptors = []\n";
    ensurePythonStarted();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "script " << row.index << ", " << row.environments << " environments");
        const auto task = boost::make_shared<SimulationTask>(row.index, "simulation.py",
                                                             [&script](std::string& text) { text = script; });
        RecordingSink messages;
        task->setOutputTarget(ScriptOutputTarget{messages.sink(), nullptr});
        const auto driver = boost::make_shared<CountingDriver>(row.environments);
        const ci::ParameterMap global{{"gravity_direction", 3}};
        ci::ParameterMap output;
        ci::DescriptorList outputDescriptors;
        std::string failure;
        EXPECT_EQ(task->doWork(
                      boost::make_shared<DriverContext>(driver),
                      {{"global_parameters", global}, {"default_geometry_id", 2}}, {}, output,
                      outputDescriptors, [](int, int, const std::wstring&) { return true; }, failure),
                  row.ran);
        EXPECT_EQ(failure, row.failure);
        EXPECT_EQ(output.count("ran"), row.ran ? 1u : 0u);
        EXPECT_EQ(messages.text().find("started") != std::string::npos, row.ran) << messages.text();
        if (row.index != 0)
        {
            EXPECT_EQ(driver->asked, 0);
            continue;
        }
        // Counted as the default script's first run: the node's section, its global
        // parameters, the flows variant.
        EXPECT_EQ(driver->asked, 1);
        EXPECT_EQ(driver->askedIndices, (std::vector<int>{2, 0, 0}));
        std::string variant;
        ci::ParameterMap passed;
        EXPECT_TRUE(ci::get_param("boundary_variant", driver->askedInput, variant));
        EXPECT_EQ(variant, "flows");
        EXPECT_TRUE(ci::get_param("global_parameters", driver->askedInput, passed));
        EXPECT_EQ(passed.count("gravity_direction"), 1u);
    }
}

// A failed script says why: the message of a RuntimeError as the script worded it for the user,
// any other error with its type after the script's name, a script that left no results so (the
// simulation script's outputs of an earlier run are gone before it runs). The traceback still goes
// to the script's output.
TEST(SimulationTaskTest, AFailedScriptGivesItsReason)
{
    const struct
    {
        const char* script;
        const char* failure;
    } rows[] = {
        {"raise RuntimeError('The flows simulation of section 0 failed: Nothing to simulate')\n",
         "The flows simulation of section 0 failed: Nothing to simulate"},
        {"{}['k']\n", "The script \"simulation.py\" failed: KeyError: 'k'"},
        {"raise RuntimeError()\n", "The script \"simulation.py\" failed: RuntimeError"},
        {"x = 1\n", "The script \"simulation.py\" left no results: it must set \"Output\" and "
                    "\"OutputDescriptors\" to values that convert."},
        {"Output = {}\nOutputDescriptors = []\n", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.script);
        RecordingSink messages;
        const TaskOutcome outcome =
            runScriptTask(0, row.script, {}, {}, ScriptOutputTarget{messages.sink(), nullptr});
        EXPECT_EQ(outcome.result, std::string(row.failure).empty());
        EXPECT_EQ(outcome.failure, row.failure);
        if (std::string(row.script).find("raise") != std::string::npos)
        {
            EXPECT_NE(messages.text().find("Traceback"), std::string::npos) << messages.text();
        }
    }
}

} // namespace
} // namespace Veltrin::test
