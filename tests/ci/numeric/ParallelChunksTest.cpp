// The chunked parallel loop: every index handed out exactly once whatever the
// count and grain, participants named within the announced number, and a
// failure in one chunk reaching the caller after every participant stopped.

#include "numeric/ParallelChunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

TEST(ParallelChunksTest, EveryIndexOnceWithParticipantsInRange)
{
    struct Case
    {
        std::size_t count;
        std::size_t grain;
    };
    for (const Case& c : {Case{0, 4}, Case{1, 4}, Case{5, 0}, Case{7, 7}, Case{1000, 3}, Case{4096, 512},
                          Case{100003, 64}})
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
