#include "GuiTestEnvironment.h"

namespace
{

// The toolkit runs for the whole test executable; gtest owns the environment.
::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ci::test::GuiTestEnvironment);

} // namespace
