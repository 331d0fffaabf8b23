// Script contexts: what scripts print and raise reaches the sink, names live
// in one main namespace until a restart, and contexts nest.

#include "PythonTestSupport.h"

#include "python/PythonLock.h"

namespace Veltrin::test
{
namespace
{

using PythonContextTest = PythonTest;

TEST_F(PythonContextTest, PrintedTextArrivesInOrder)
{
    ASSERT_TRUE(run("print('one')\nprint('two', 3)\nimport sys\nsys.stdout.write('four')\n"));
    EXPECT_EQ(output.text(), "one\ntwo 3\nfour");
}

} // namespace
} // namespace Veltrin::test
