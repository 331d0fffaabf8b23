// The chunked parallel loop: every index handed out exactly once whatever the
// count and grain, in chunks of the grain also on one processor (callers file
// per-chunk results under begin / grain), participants named within the
// announced number, and a failure in one chunk reaching the caller after
// every participant stopped.

#include "numeric/ParallelChunks.h"

#include "../support/PinnedThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

TEST(ParallelChunksTest, EveryIndexOnceWithParticipantsInRange)
{
    struct Case
    {
        std::size_t count;
        std::size_t grain;
    };
    for (const Case& c :
         {Case{0, 4}, Case{1, 4}, Case{5, 0}, Case{7, 7}, Case{1000, 3}, Case{4096, 512}, Case{100003, 64}})
    {
        std::vector<std::atomic<int>> seen(c.count);
        const unsigned workers = ci::numeric::chunkWorkers(c.count, c.grain);
        std::atomic<bool> workerInRange{true};
        ci::numeric::forEachChunk(c.count, c.grain,
                                  [&](unsigned worker, std::size_t begin, std::size_t end)
                                  {
                                      if (worker >= workers || begin >= end || end > c.count)
                                          workerInRange = false;
                                      for (std::size_t i = begin; i < end; ++i)
                                          seen[i].fetch_add(1);
                                  });
        EXPECT_TRUE(workerInRange) << "count " << c.count << ", grain " << c.grain;
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(seen[i].load(), 1) << "count " << c.count << ", grain " << c.grain << ", index " << i;
    }
}

TEST(ParallelChunksTest, AFailingChunkStopsTheLoopAndReachesTheCaller)
{
    const std::size_t count = 1 << 16;
    std::atomic<std::size_t> done{0};
    const auto run = [&]
    {
        ci::numeric::forEachChunk(count, 16,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      if (begin <= 256 && 256 < end)
                                          throw std::length_error("chunk holding 256");
                                      done += end - begin;
                                  });
    };
    EXPECT_THROW(run(), std::length_error);
    // The failure stopped the hand-out long before the end.
    EXPECT_LT(done.load(), count);
}

TEST(ParallelChunksTest, ChunksHoldTheGrainOnOneProcessorAndOnAll)
{
    const std::size_t count = 5000, grain = 512;
    for (const bool single : {true, false})
    {
        std::optional<ci::test::PinnedThread> pinned;
        if (single)
        {
            pinned.emplace(1);
            ASSERT_TRUE(pinned->ok()) << "the test could not restrict its own thread to one CPU";
        }
        const unsigned workers = ci::numeric::chunkWorkers(count, grain);
        std::mutex guard;
        std::vector<std::pair<std::size_t, std::size_t>> chunks;
        ci::numeric::forEachChunk(count, grain,
                                  [&](unsigned, std::size_t begin, std::size_t end)
                                  {
                                      const std::lock_guard<std::mutex> lock(guard);
                                      chunks.emplace_back(begin, end);
                                  });
        pinned.reset();
        EXPECT_EQ(chunks.size(), (count + grain - 1) / grain) << workers << " workers";
        for (const auto& [begin, end] : chunks)
        {
            EXPECT_EQ(begin % grain, 0u) << workers << " workers";
            EXPECT_EQ(end, std::min(count, begin + grain)) << workers << " workers";
        }
    }
}
