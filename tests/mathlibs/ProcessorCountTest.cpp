#include "torvi/ProcessorCount.h"
#include "ThreadCount.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

// Thread pools sized by the CPUs a process was given, not by the machine's.
namespace
{

// Restricts the calling thread to the first `count` CPUs of its mask while it lives.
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
    bool ok() const { return m_ok; }

private:
    cpu_set_t m_before;
    bool m_ok = false;
};

TEST(ProcessorCountTest, FollowsTheAffinityMaskAndSizesTheLibraryThreads)
{
    const unsigned all = torvi::usableProcessors();
    ASSERT_GE(all, 1u);
    for (const int count : {1, 2})
    {
        if (static_cast<unsigned>(count) > all)
            continue;
        const PinnedThread pinned(count);
        ASSERT_TRUE(pinned.ok()) << "the test could not restrict its own thread to " << count << " CPUs";
        EXPECT_EQ(torvi::usableProcessors(), static_cast<unsigned>(count));
        const torvi::ThreadCount threads;
        EXPECT_EQ(threads.get(), count) << "a pool made under the mask uses its CPUs";
        torvi::ThreadCount reset;
        reset.set(5);
        reset.set(0);
        EXPECT_EQ(reset.get(), count) << "the default chosen again follows the mask";
    }
    EXPECT_EQ(torvi::usableProcessors(), all) << "the mask is given back";
}

} // namespace
