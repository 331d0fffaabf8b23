#pragma once

#include <sched.h>

namespace ci::test
{

// Restricts the calling thread to the first `count` CPUs of its affinity mask
// while it lives, and gives the mask back afterwards, also when a test fails
// in between. Thread pools made meanwhile size themselves by the restricted mask.
class PinnedThread
{
public:
    explicit PinnedThread(int count)
    {
        CPU_ZERO(&m_before);
        m_ok = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        int kept = 0;
        for (int cpu = 0; m_ok && cpu < CPU_SETSIZE && kept < count; ++cpu)
            if (CPU_ISSET(cpu, &m_before))
            {
                CPU_SET(cpu, &pinned);
                ++kept;
            }
        m_ok = m_ok && kept == count && sched_setaffinity(0, sizeof pinned, &pinned) == 0;
    }
    ~PinnedThread()
    {
        if (m_ok)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    PinnedThread(const PinnedThread&) = delete;
    PinnedThread& operator=(const PinnedThread&) = delete;

    // False when the mask could not be read or set, or holds fewer CPUs than asked.
    bool ok() const { return m_ok; }

private:
    cpu_set_t m_before;
    bool m_ok = false;
};

} // namespace ci::test
