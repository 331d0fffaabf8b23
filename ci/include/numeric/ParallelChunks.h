#pragma once

// Runs independent work over the index range [0, count) on the calling thread and up to
// hardware-threads - 1 helpers started for the call. The range is cut into chunks of `grain` items
// that the participants take in turn, so a participant that the machine's other load holds back
// leaves its share to the others instead of holding up the call.

#include "torvi/ProcessorCount.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace ci::numeric
{

// How many participants forEachChunk uses for `count` items with chunks of `grain`.
inline unsigned chunkWorkers(std::size_t count, std::size_t grain)
{
    // A grain of 0 counts as 1, as in forEachChunk.
    grain = std::max<std::size_t>(1, grain);
    const std::size_t chunks = (count + grain - 1) / grain;
    const std::size_t hardware = torvi::usableProcessors();
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(hardware, chunks)));
}

// Calls body(worker, begin, end) for consecutive chunks covering [0, count); worker (below
// chunkWorkers(count, grain)) names the participant, for state kept per participant. Chunks run in
// any order and at once: body must only touch what its chunk owns. When body throws (running out
// of memory, say), no further chunk is started and the first exception is rethrown on the calling
// thread once every participant has stopped. When no helper thread can be started, the calling
// thread does all the work.
template <class Body> void forEachChunk(std::size_t count, std::size_t grain, const Body& body)
{
    if (count == 0)
        return;
    grain = std::max<std::size_t>(1, grain);
    const unsigned workers = chunkWorkers(count, grain);
    if (workers == 1)
    {
        // Still chunk by chunk: callers file per-chunk results under begin / grain.
        for (std::size_t begin = 0; begin < count; begin += grain)
            body(0u, begin, std::min(count, begin + grain));
        return;
    }
    std::atomic<std::size_t> next{0};
    // Written once, by the participant that set `failed`; read after the joins.
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    const auto participate = [&](unsigned worker)
    {
        try
        {
            for (std::size_t begin = next.fetch_add(grain); begin < count && !failed.load();
                 begin = next.fetch_add(grain))
                body(worker, begin, std::min(count, begin + grain));
        }
        catch (...)
        {
            if (!failed.exchange(true))
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(workers - 1);
    for (unsigned worker = 1; worker < workers; ++worker)
    {
        try
        {
            helpers.emplace_back(participate, worker);
        }
        catch (const std::system_error&)
        {
            break; // fewer helpers: the others take their chunks
        }
    }
    participate(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ci::numeric
