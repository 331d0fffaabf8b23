#include "torvi/ProcessorCount.h"
#include "ThreadCount.h"

#include "../ci/support/PinnedThread.h"

#include <gtest/gtest.h>

#include <vector>

// Thread pools sized by the CPUs a process was given, not by the machine's.
namespace
{

using ci::test::PinnedThread;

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
