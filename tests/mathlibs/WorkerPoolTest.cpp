#include "WorkerPool.h"
#include "Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// The worker pool behind the libraries' threaded kernels.
namespace
{

TEST(WorkerPoolTest, EveryChunkRunsExactlyOnce)
{
    torvi::WorkerPool pool;
    for (const int threads : {1, 2, 3, 8, 64})
        for (const std::int64_t chunks :
             {std::int64_t(1), std::int64_t(2), std::int64_t(7), std::int64_t(1000)})
        {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(chunks));
            const auto task = [](const void* context, std::int64_t chunk)
            {
                (*static_cast<std::vector<std::atomic<int>>*>(
                    const_cast<void*>(context)))[static_cast<std::size_t>(chunk)]++;
            };
            pool.run(chunks, threads, task, &runs);
            for (std::int64_t c = 0; c < chunks; ++c)
                ASSERT_EQ(runs[static_cast<std::size_t>(c)].load(), 1) << threads << " threads, chunk " << c;
        }
}

TEST(WorkerPoolTest, ManyShortJobsInARow)
{
    // The solvers start jobs back to back; every job must see all of its chunks
    // done before the next one is published.
    torvi::WorkerPool pool;
    std::vector<std::int64_t> cells(64, 0);
    for (int job = 0; job < 20000; ++job)
    {
        const auto task = [](const void* context, std::int64_t chunk)
        {
            (*static_cast<std::vector<std::int64_t>*>(
                const_cast<void*>(context)))[static_cast<std::size_t>(chunk)]++;
        };
        pool.run(64, 4, task, &cells);
    }
    for (const std::int64_t value : cells)
        EXPECT_EQ(value, 20000);
}

TEST(WorkerPoolTest, SecondPassSeesTheWholeFirstPassAndTheStepBetween)
{
    torvi::WorkerPool pool;
    struct Context
    {
        std::vector<std::int64_t> first = std::vector<std::int64_t>(300, 0);
        std::atomic<int> betweenCalls{0};
        std::int64_t firstTotal = 0;
        std::vector<std::int64_t> seen = std::vector<std::int64_t>(300, -1);
    };
    for (const int threads : {1, 3, 8})
        for (int job = 0; job < 300; ++job)
        {
            Context context;
            pool.run(
                300, threads,
                [](const void* c, std::int64_t chunk) {
                    static_cast<Context*>(const_cast<void*>(c))->first[static_cast<std::size_t>(chunk)] =
                        chunk + 1;
                },
                [](const void* c)
                {
                    auto* context = static_cast<Context*>(const_cast<void*>(c));
                    ++context->betweenCalls;
                    for (const std::int64_t value : context->first)
                        context->firstTotal += value;
                },
                [](const void* c, std::int64_t chunk)
                {
                    auto* context = static_cast<Context*>(const_cast<void*>(c));
                    context->seen[static_cast<std::size_t>(chunk)] = context->firstTotal;
                },
                &context);
            ASSERT_EQ(context.betweenCalls.load(), 1);
            for (const std::int64_t value : context.seen)
                ASSERT_EQ(value, 300 * 301 / 2) << threads << " threads, job " << job;
        }
}

TEST(WorkerPoolTest, PassesOfOneJobSeeWhatTheyWaitFor)
{
    // Four passes in one job: a step between the first two, a pass without a
    // barrier whose tasks wait for the two chunks of the pass before that they
    // read, and a bare barrier before the last pass, which reads its
    // neighbour's result of the third.
    constexpr std::int64_t chunks = 200;
    for (const int threads : {1, 3, 8})
        for (int job = 0; job < 100; ++job)
        {
            std::vector<std::int64_t> first(chunks, 0), second(chunks, 0), third(chunks, 0),
                fourth(chunks, 0);
            std::vector<std::atomic<int>> secondDone(chunks);
            std::int64_t total = 0;
            int steps = 0;
            torvi::forEachChunkInPasses(
                chunks, threads, [&](std::int64_t c) { first[c] = c + 1; },
                [&]
                {
                    ++steps;
                    for (const std::int64_t value : first)
                        total += value;
                },
                [&](std::int64_t c)
                {
                    second[c] = total + first[c];
                    secondDone[c].store(1, std::memory_order_release);
                },
                torvi::NoBarrier(),
                [&](std::int64_t c)
                {
                    const std::int64_t before = c > 0 ? c - 1 : c;
                    for (const std::int64_t needed : {before, c})
                        torvi::WorkerPool::waitFor(
                            [&] { return secondDone[needed].load(std::memory_order_acquire) == 1; });
                    third[c] = second[before] + second[c];
                },
                torvi::NoStep(), [&](std::int64_t c) { fourth[c] = third[(c + 1) % chunks]; });
            ASSERT_EQ(steps, 1);
            const std::int64_t sum = chunks * (chunks + 1) / 2;
            for (std::int64_t c = 0; c < chunks; ++c)
            {
                const std::int64_t next = (c + 1) % chunks;
                const std::int64_t before = next > 0 ? next - 1 : next;
                ASSERT_EQ(fourth[c], 2 * sum + (before + 1) + (next + 1))
                    << threads << " threads, chunk " << c;
            }
        }
}

TEST(WorkerPoolTest, ConcurrentCallersBothComplete)
{
    // A second caller finds the workers busy and runs its chunks itself.
    torvi::WorkerPool pool;
    std::atomic<std::int64_t> total{0};
    const auto task = [](const void* context, std::int64_t chunk)
    { static_cast<std::atomic<std::int64_t>*>(const_cast<void*>(context))->fetch_add(chunk + 1); };
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 4; ++caller)
        callers.emplace_back(
            [&]
            {
                for (int job = 0; job < 500; ++job)
                    pool.run(100, 4, task, &total);
            });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(total.load(), std::int64_t(4) * 500 * (100 * 101 / 2));
}

TEST(WorkerPoolTest, PoolEndsCleanlyRightAfterStartingWorkers)
{
    // Workers that begin to run only after the pool was told to stop must still end.
    for (int round = 0; round < 200; ++round)
    {
        torvi::WorkerPool pool;
        int value = 0;
        pool.run(
            64, 8, [](const void* context, std::int64_t) { (void)context; }, &value);
    }
    SUCCEED();
}

TEST(WorkerPoolTest, ChunkedSumsDoNotDependOnTheThreadCount)
{
    std::vector<double> x(100003);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 1.0 / double(i + 1);
    const auto sum = [&](std::int64_t begin, std::int64_t end)
    {
        double s = 0.0;
        for (std::int64_t i = begin; i < end; ++i)
            s += x[static_cast<std::size_t>(i)];
        return s;
    };
    const double one = torvi::parallelSum(std::int64_t(x.size()), 1, sum);
    for (const int threads : {2, 3, 8})
        EXPECT_EQ(torvi::parallelSum(std::int64_t(x.size()), threads, sum), one) << threads;
}

} // namespace
