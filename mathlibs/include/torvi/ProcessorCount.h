#pragma once

#include <sched.h>

#include <algorithm>
#include <thread>

namespace torvi
{

// The processors this process may run on: the CPUs of the calling thread's
// affinity mask, so that a program started under taskset, a cgroup cpuset or a
// container sizes its thread pools to the CPUs it was given rather than to the
// machine's. The machine's hardware threads where the mask cannot be read; at
// least 1.
inline unsigned usableProcessors()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
    {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace torvi
