// The kept team of threads: every part handed out exactly once with the
// participants named below the announced count, pass after pass on the same
// threads; a failing part reaching the caller with the team still usable
// afterwards; a pass started from inside a part, and two callers at once, each
// completing on its own; a team told to rest waking for the next pass.

#include "numeric/PartTeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Runs `parts` parts on `workers` and checks that each ran once, with its
// worker below `workers` (0 counting as 1); returns the threads that took part.
std::set<std::thread::id> runAndCheck(ci::numeric::PartTeam& team, std::size_t parts, unsigned workers)
{
    std::vector<std::atomic<int>> seen(parts);
    std::atomic<bool> inRange{true};
    const unsigned named = std::max(1u, workers);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    team.run(parts, workers,
             [&](unsigned worker, std::size_t part)
             {
                 if (worker >= named || part >= parts)
                     inRange = false;
                 else
                     seen[part].fetch_add(1);
                 const std::lock_guard<std::mutex> lock(mutex);
                 threads.insert(std::this_thread::get_id());
             });
    EXPECT_TRUE(inRange);
    for (std::size_t p = 0; p < parts; ++p)
        EXPECT_EQ(seen[p].load(), 1) << "part " << p << " of " << parts << " on " << workers;
    return threads;
}

} // namespace

TEST(PartTeamTest, EveryPartOnceWithWorkersInRangePassAfterPass)
{
    ci::numeric::PartTeam team;
    struct Case
    {
        std::size_t parts;
        unsigned workers;
    };
    for (int pass = 0; pass < 50; ++pass)
        for (const Case& c : {Case{0, 4}, Case{1, 8}, Case{3, 8}, Case{8, 8}, Case{1000, 3}, Case{100, 0},
                              Case{257, 1}, Case{64, 16}})
            runAndCheck(team, c.parts, c.workers);
    // One worker, or one part, stays on the calling thread.
    EXPECT_EQ(runAndCheck(team, 100, 1), std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(runAndCheck(team, 1, 8), std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(PartTeamTest, AFailingPartReachesTheCallerAndTheTeamGoesOn)
{
    ci::numeric::PartTeam team;
    std::atomic<int> after{0};
    EXPECT_THROW(team.run(10000, 4,
                          [&](unsigned, std::size_t part)
                          {
                              if (part == 17)
                                  throw std::runtime_error("part failed");
                              ++after;
                          }),
                 std::runtime_error);
    // No further part was started once the failure was seen by all.
    EXPECT_LT(after.load(), 10000);
    runAndCheck(team, 500, 4);
}

TEST(PartTeamTest, NestedPassesAndTwoCallersComplete)
{
    ci::numeric::PartTeam team;
    std::atomic<int> inner{0};
    team.run(6, 4,
             [&](unsigned, std::size_t)
             { team.run(5, 4, [&](unsigned worker, std::size_t) { inner += worker == 0 ? 1 : 100; }); });
    // A pass started inside a part runs alone on that part's thread.
    EXPECT_EQ(inner.load(), 30);

    std::atomic<int> total{0};
    const auto caller = [&]
    {
        for (int k = 0; k < 200; ++k)
            team.run(16, 4, [&](unsigned, std::size_t) { ++total; });
    };
    std::thread other(caller);
    caller();
    other.join();
    EXPECT_EQ(total.load(), 2 * 200 * 16);
}

// Told to rest, the team still wakes for the next pass: each part below waits
// for all of them to have started, which only four threads at once can do.
TEST(PartTeamTest, ARestingTeamWakesForTheNextPass)
{
    ci::numeric::PartTeam team;
    team.rest(); // before any thread exists
    const auto allTogether = [&]
    {
        std::atomic<int> started{0};
        std::atomic<bool> together{true};
        team.run(4, 4,
                 [&](unsigned, std::size_t)
                 {
                     ++started;
                     const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                     while (started.load() < 4)
                         if (std::chrono::steady_clock::now() > deadline)
                         {
                             together = false;
                             return;
                         }
                 });
        return together.load();
    };
    EXPECT_TRUE(allTogether());
    for (int round = 0; round < 3; ++round)
    {
        team.rest();
        if (round == 1)
            team.rest(); // twice in a row
        // Long enough for the threads to be asleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(allTogether()) << "round " << round;
    }
}
