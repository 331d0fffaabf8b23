// SIGTERM and SIGHUP as a logout sends them: nothing runs inside the signal,
// the event loop then runs the write and the end on the GUI thread, wherever
// the signal arrived; a signal ignored at start stays ignored; the default
// action comes back with the object and is the end the default uses.

#include "TerminationSignals.h"

#include "GuiTestEnvironment.h"

#include <wx/app.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Veltrin::TerminationSignals;
using namespace std::chrono_literals;

// Runs the toolkit's events until `done` holds or two seconds have passed.
bool eventsUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!done() && std::chrono::steady_clock::now() < end)
    {
        ci::test::processPendingEvents();
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

void (*handlerOf(int signal))(int)
{
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignalsTest, TheLoopRunsTheWriteAndThenTheEndOnTheGuiThread)
{
    const struct
    {
        const char* name;
        int signal;
        bool fromAnotherThread;
        bool writeThrows;
    } cases[] = {
        {"SIGTERM raised on the GUI thread", SIGTERM, false, false},
        {"SIGHUP raised on the GUI thread", SIGHUP, false, false},
        {"SIGTERM sent to the process from another thread", SIGTERM, true, false},
        {"SIGHUP whose write throws", SIGHUP, false, true},
    };
    const std::thread::id gui = std::this_thread::get_id();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        std::vector<std::thread::id> threads;
        {
            TerminationSignals signals(
                *wxTheApp,
                [&](int signal)
                {
                    calls.push_back("write " + std::to_string(signal));
                    threads.push_back(std::this_thread::get_id());
                    if (c.writeThrows)
                        throw std::runtime_error("disk full");
                },
                [&](int signal)
                {
                    calls.push_back("end " + std::to_string(signal));
                    threads.push_back(std::this_thread::get_id());
                });
            ASSERT_TRUE(signals.holds(c.signal));
            if (c.fromAnotherThread)
                std::thread([&c] { ::kill(::getpid(), c.signal); }).join();
            else
                std::raise(c.signal);
            EXPECT_TRUE(calls.empty()) << "nothing runs inside the signal";
            EXPECT_TRUE(eventsUntil([&] { return calls.size() == 2; }));
            const std::string number = std::to_string(c.signal);
            EXPECT_EQ(calls, (std::vector<std::string>{"write " + number, "end " + number}));
            EXPECT_EQ(threads, (std::vector<std::thread::id>{gui, gui}));
            // Once handled, the signal runs nothing more.
            ci::test::processPendingEvents();
            EXPECT_EQ(calls.size(), 2u);
        }
        EXPECT_EQ(handlerOf(c.signal), SIG_DFL) << "the default action is back";
    }
}

TEST(TerminationSignalsTest, AnIgnoredSignalAndASecondObjectTakeNothing)
{
    std::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals first(
            *wxTheApp, [](int) {}, [](int) {});
        EXPECT_FALSE(first.holds(SIGHUP)) << "started with nohup";
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_TRUE(first.holds(SIGTERM));
        {
            TerminationSignals second(
                *wxTheApp, [](int) {}, [](int) {});
            EXPECT_FALSE(second.holds(SIGTERM));
            EXPECT_FALSE(second.holds(SIGHUP));
            EXPECT_FALSE(second.holds(SIGINT));
        }
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL) << "the second one's end leaves the first one's signals";
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

TEST(TerminationSignalsTest, TheDefaultEndEndsTheProcessByTheSignal)
{
    for (const int signal : {SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Caught and blocked before, as the program holds it: the end
            // still comes by the signal, not by this handler's exit code.
            std::signal(signal, [](int) { ::_exit(3); });
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, signal);
            pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
            TerminationSignals::endByDefaultAction(signal);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

} // namespace
