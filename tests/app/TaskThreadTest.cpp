/*
 * Checks how a task thread turns the step counts of a validator chain into progress events for a
 * window, and how it passes a stop request on. CountingStep nodes stand for the computation and a
 * RecordingTarget for the window. Events wait in the target's queue, so deliverEvents() has to run
 * before the records are compared. Only the last test really starts the thread; the others call
 * its methods directly.
 */
#include "TaskThread.h"
#include "TaskTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using task_test::CountingStep;
using task_test::progress;
using task_test::Record;
using Records = std::vector<Record>;

struct Call
{
    int steps;
    std::wstring message;
};

TEST(TaskThreadTest, StepCountsBecomePercentages)
{
    struct Case
    {
        const char* what;
        int chainSteps;
        std::vector<Call> calls;
        Records expected;
    };
    // Percentages are truncated: of 8 steps, 1 gives 12, then 1 + 3 = 4 give 50 and 8 give 100. A
    // positive count brings an event, a zero count only if its text is new and not empty. After -5
    // the scale is five steps, so 2 make 40.
    const Case cases[] = {
        {"steps of the announced total",
         8,
         {{1, L""}, {3, L""}, {4, L""}},
         {progress(12, L"Start"), progress(50, L"Start"), progress(100, L"Start")}},
        {"zero steps report only a new text",
         8,
         {{0, L""}, {0, L"Start"}, {0, L"Meshing"}, {0, L"Meshing"}},
         {progress(0, L"Meshing")}},
        {"a negative count starts a new scale",
         8,
         {{-5, L"Solving"}, {2, L""}},
         {progress(0, L"Solving"), progress(40, L"Solving")}},
        {"truncated, not rounded", 3, {{1, L""}, {1, L""}}, {progress(33, L"Start"), progress(66, L"Start")}},
        {"more steps than announced exceed 100", 2, {{3, L""}}, {progress(150, L"Start")}},
        {"nothing announced", 0, {{1, L"Busy"}}, {progress(0, L"Busy")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto chain = boost::make_shared<CountingStep>(c.chainSteps);
        // A valid step requires 0 steps, so without this the announced total would be lost.
        chain->invalidate();
        task_test::RecordingTarget target;
        Veltrin::TaskThread thread(chain, 7, &target, L"Start");
        // A validation that fails before reporting anything still starts the
        // count: the first of the calls below takes the chain's total.
        chain->throws = true;
        EXPECT_THROW(thread.validateChain(), std::runtime_error);
        for (const Call& call : c.calls)
            thread.stepsPerformed(call.steps, call.message);
        task_test::deliverEvents();
        EXPECT_EQ(target.records, c.expected);
    }
}

TEST(TaskThreadTest, ValidatingAChainReportsItsStepsAndUnbindsTheNotifier)
{
    const auto top = boost::make_shared<CountingStep>(3);
    const auto bottom = boost::make_shared<CountingStep>(1);
    ci::AlgorithmValidator::connect(top, bottom);
    task_test::RecordingTarget target;
    Veltrin::TaskThread thread(bottom, 4, &target, L"Lines");
    bottom->setStepNotifier([&thread](int steps, const std::wstring& message)
                            { thread.stepsPerformed(steps, message); });

    EXPECT_TRUE(thread.validateChain());
    task_test::deliverEvents();
    // Three steps from the top and one from the bottom make a total of 4, hence 25 percent each.
    EXPECT_EQ(target.records, (Records{progress(25, L"Lines"), progress(50, L"Lines"), progress(75, L"Lines"),
                                       progress(100, L"Lines")}));
    EXPECT_EQ(thread.getTaskId(), 4);

    target.records.clear();
    // Something must be left to recompute, or no step would be reported whether or not a notifier
    // remained.
    top->invalidate();
    EXPECT_TRUE(bottom->validate());
    task_test::deliverEvents();
    EXPECT_TRUE(target.records.empty()) << "the chain's notifier was removed on every node";
}

TEST(TaskThreadTest, StopRequestsReachTheChain)
{
    const auto chain = boost::make_shared<CountingStep>(1);
    Veltrin::TaskThread thread(chain, 0, nullptr, L"");
    EXPECT_TRUE(thread.isStoppable());
    thread.stop();
    EXPECT_TRUE(chain->stopped);
    thread.stepsPerformed(1, L"no target"); // reports go nowhere without a receiver
}

TEST(TaskThreadTest, ARunWithoutTargetDropsItsEvents)
{
    const auto chain = task_test::invalidChain(2);
    Veltrin::TaskThread thread(chain, 3, nullptr, L"Lines");
    chain->setStepNotifier([&thread](int steps, const std::wstring& message)
                           { thread.stepsPerformed(steps, message); });
    ASSERT_EQ(thread.Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
    // Wait() returns once the thread has ended, so the chain can be read and both locals can be
    // destroyed.
    thread.Wait();
    EXPECT_TRUE(chain->isValid());
}

} // namespace
