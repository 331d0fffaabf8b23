// The scripted task's own state: its index, name, script getter, settings and interface; and a
// run whose script context cannot be built.

#include "SimulationTask.h"
#include "PythonTaskTestSupport.h"

#include "ProcessLog.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_FALSE(task->doWork(nullptr, {}, {}, output, outputDescriptors, {}));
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
    EXPECT_FALSE(task->doWork(boost::make_shared<DriverContext>(), {}, {}, output, outputDescriptors,
                              [](int, int, const std::wstring&) { return true; }));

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
    EXPECT_TRUE(task->doWork(boost::make_shared<DriverContext>(), {}, {}, output, outputDescriptors,
                             [](int, int, const std::wstring&) { return true; }))
        << messages.text();
    EXPECT_EQ(output.count("ran"), 1u);
}

} // namespace
} // namespace Veltrin::test
