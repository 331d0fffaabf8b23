#pragma once

#include <gtest/gtest.h>

namespace ci::test
{

// Starts the toolkit once for a test executable of GUI code and stops it after
// the last test: a plain application object, every image handler, and an
// assertion handler under which a failed toolkit assertion fails the running
// test (instead of showing a dialog or aborting). Register it with
// ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment).
class GuiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

private:
    bool m_started = false;
};

// Processes pending events (paints, size events, posted calls) a few times,
// as a running event loop would between user actions.
void processPendingEvents();

} // namespace ci::test
