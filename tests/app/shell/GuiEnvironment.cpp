/*
 * Registers the toolkit's test environment with gtest during static initialisation; gtest owns it.
 */
#include "GuiTestEnvironment.h"

namespace
{

const ::testing::Environment* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new ci::test::GuiTestEnvironment);

} // namespace
