// A stop asked through the simulator node while the simulation script's run
// is under way: the progress callback the script's Simulator hands the driver
// answers false, the driver stops, the script's simulate raises and the task,
// and with it the node's validation, fails. While the driver computes, the
// task leaves the interpreter to other threads.

#include "PlaneWallDocument.h"

#include "python/PythonLock.h"

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace Veltrin::test
{
namespace
{

TEST(PythonTaskStopTest, AStopThroughTheNodeEndsTheRunAndFailsTheTask)
{
    ensurePythonStarted();
    const auto document = newRunnerDocument();
    driver_project::PlaneWall wall;
    buildPlaneWall(*document, wall);
    RecordingSink sink;
    document->setScriptOutputTarget({sink.sink(), nullptr});
    const auto node = document->getValidatorGraph()->getSimulatorValidator();
    node->invalidate();
    // Everything upstream computes first, so that every progress report below comes from the scripts' run.
    for (const auto& input : node->getInValidators())
    {
        if (const auto live = input.lock())
        {
            ASSERT_TRUE(live->validate());
        }
    }

    // The first progress report of the run waits until the test thread, as
    // the GUI thread does, has asked the node to stop.
    std::promise<void> running;
    std::promise<void> stopAsked;
    std::shared_future<void> stopAskedFuture = stopAsked.get_future().share();
    std::atomic<int> reports{0};
    std::atomic<int> reportsAfterStop{0};
    std::atomic<bool> stopped{false};
    node->setStepNotifier(
        [&](int, const std::wstring&)
        {
            if (stopped)
                ++reportsAfterStop;
            if (reports++ == 0)
            {
                running.set_value();
                stopAskedFuture.wait();
            }
        });

    std::future<bool> validation = std::async(std::launch::async, [&node] { return node->validate(); });
    ASSERT_EQ(running.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "the run never reported progress: " << sink.text();
    // The driver computes with the interpreter lock released: a script of
    // another thread (the console's, on the GUI thread) runs meanwhile.
    std::future<int> otherScript = std::async(std::launch::async,
                                              []
                                              {
                                                  const PythonLock lock;
                                                  return PyRun_SimpleString("pass");
                                              });
    ASSERT_EQ(otherScript.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(otherScript.get(), 0);

    node->stop();
    stopped = true;
    stopAsked.set_value();

    ASSERT_EQ(validation.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    EXPECT_FALSE(validation.get());
    node->setStepNotifier({});
    // Once stopped, the callback answers false without reporting further progress.
    EXPECT_EQ(reportsAfterStop.load(), 0);
    EXPECT_FALSE(node->simulatorTaskStepCallback(-1, 1, L""));
    EXPECT_NE(sink.text().find("RuntimeError"), std::string::npos) << sink.text();
    EXPECT_EQ(node->getParameterMap().count("simulation_1"), 0u) << "a stopped run gives no results";
}

} // namespace
} // namespace Veltrin::test
