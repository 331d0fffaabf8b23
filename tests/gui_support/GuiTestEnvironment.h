#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace ci::test
{

class GLTestCanvas;

// Starts the toolkit once for a test executable of GUI code and stops it after
// the last test: a plain application object, every image handler, and an
// assertion handler under which a failed toolkit assertion fails the running
// test (instead of showing a dialog or aborting). Executables that draw with
// OpenGL ask for the shared GL canvas too (testCanvas(), GLTestContext.h).
// Register it with ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment).
class GuiTestEnvironment : public ::testing::Environment
{
public:
    enum class GLCanvas
    {
        none,
        shown
    };

    explicit GuiTestEnvironment(GLCanvas glCanvas = GLCanvas::none);
    ~GuiTestEnvironment() override;

    void SetUp() override;
    void TearDown() override;

private:
    GLCanvas m_glCanvasWanted;
    std::unique_ptr<GLTestCanvas> m_glCanvas;
    bool m_started = false;
};

// Processes pending events (paints, size events, posted calls) a few times,
// as a running event loop would between user actions.
void processPendingEvents();

} // namespace ci::test
