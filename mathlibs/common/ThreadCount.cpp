#include "ThreadCount.h"

#include "torvi/ProcessorCount.h"

#include <algorithm>

namespace torvi
{

namespace
{

int hardwareThreads()
{
    return static_cast<int>(usableProcessors());
}

} // namespace

ThreadCount::ThreadCount() : m_threads(hardwareThreads()) {}

void ThreadCount::set(int threads)
{
    m_threads.store(threads >= 1 ? threads : hardwareThreads(), std::memory_order_relaxed);
}

int ThreadCount::forWork(std::int64_t work, std::int64_t minimumPerThread) const
{
    const std::int64_t useful = minimumPerThread > 0 ? work / minimumPerThread : work;
    return static_cast<int>(std::clamp<std::int64_t>(useful, 1, get()));
}

ThreadCount& libraryThreads()
{
    // One per shared library; thread-safe through the atomic inside.
    static ThreadCount threads;
    return threads;
}

} // namespace torvi
