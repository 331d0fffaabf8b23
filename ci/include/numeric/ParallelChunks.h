#pragma once

// Runs independent work over the index range [0, count) on the calling thread and up to
// hardware-threads - 1 helpers started for the call. The range is cut into chunks of `grain` items
// that the participants take in turn, so a participant that the machine's other load holds back
// leaves its share to the others instead of holding up the call.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace ci::numeric
{

// How many participants forEachChunk uses for `count` items with chunks of `grain`.
inline unsigned chunkWorkers(std::size_t count, std::size_t grain)
{
    const std::size_t chunks = grain == 0 ? 1 : (count + grain - 1) / grain;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(hardware, chunks)));
}

// Calls body(worker, begin, end) for consecutive chunks covering [0, count); worker (below
// chunkWorkers(count, grain)) names the participant, for state kept per participant. Chunks run in
// any order and at once: body must only touch what its chunk owns, and must not throw. When no
// helper thread can be started, the calling thread does all the work.
template <class Body> void forEachChunk(std::size_t count, std::size_t grain, const Body& body)
{
    if (count == 0)
        return;
    grain = std::max<std::size_t>(1, grain);
    const unsigned workers = chunkWorkers(count, grain);
    if (workers == 1)
    {
        body(0u, std::size_t(0), count);
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto participate = [&](unsigned worker)
    {
        for (std::size_t begin = next.fetch_add(grain); begin < count; begin = next.fetch_add(grain))
            body(worker, begin, std::min(count, begin + grain));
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
}

} // namespace ci::numeric
