#include "GuiTestEnvironment.h"

namespace
{

// The toolkit and the GL canvas, whose context the drawing tests use, run for
// the whole test executable; gtest owns the environment.
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(
    new ci::test::GuiTestEnvironment(ci::test::GuiTestEnvironment::GLCanvas::shown));

} // namespace
