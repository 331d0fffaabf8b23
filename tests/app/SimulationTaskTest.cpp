// The scripted task's own state: its index, name, script getter, settings and interface.

#include "SimulationTask.h"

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

} // namespace
} // namespace Veltrin::test
