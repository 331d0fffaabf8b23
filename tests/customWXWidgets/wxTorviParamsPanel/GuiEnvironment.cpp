#include "GuiTestEnvironment.h"

namespace
{

// The toolkit runs for the whole test executable; gtest owns the environment.
// The GL test canvas serves the OpenGL drawing of charts.
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(
    new ci::test::GuiTestEnvironment(ci::test::GuiTestEnvironment::GLCanvas::shown));

} // namespace
