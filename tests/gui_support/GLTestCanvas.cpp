#include "GLTestCanvas.h"

#include "GLTestContext.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ci::test
{

namespace
{

// Set and cleared on the main thread by the one GLTestCanvas of the process,
// outside any test; tests only read it.
wxGLCanvas* g_testCanvas = nullptr;

} // namespace

// A test that shows canvases of its own leaves their context current, or none
// once they are destroyed; the next suite's set-up and tests would then draw
// without a context (and pass or fail by the order the tests run in). The test
// canvas's context is made current again before every suite and every test.
class GLTestCanvas::KeepCurrent : public ::testing::EmptyTestEventListener
{
public:
    KeepCurrent(wxGLCanvas& canvas, wxGLContext& context) : m_canvas(canvas), m_context(context) {}

    void OnTestSuiteStart(const ::testing::TestSuite&) override { m_canvas.SetCurrent(m_context); }
    void OnTestStart(const ::testing::TestInfo&) override { m_canvas.SetCurrent(m_context); }

private:
    wxGLCanvas& m_canvas;
    wxGLContext& m_context;
};

GLTestCanvas::GLTestCanvas()
{
    create();
    if (m_valid)
        g_testCanvas = m_canvas;
}

void GLTestCanvas::create()
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "GL tests", wxDefaultPosition, wxSize(320, 280));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).EndList();
    m_canvas = new wxGLCanvas(m_frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(300, 240));
    m_frame->Show();
    for (int i = 0; i < 200 && !m_canvas->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wxGLContextAttrs contextAttributes;
    contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
    m_context = new wxGLContext(m_canvas, nullptr, &contextAttributes);
    ASSERT_TRUE(m_context->IsOK()) << "no GL context for the test canvas";
    ASSERT_TRUE(m_canvas->SetCurrent(*m_context))
        << "the GL context of the test canvas cannot be made current";
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK)) << "GLEW did not initialise";
    glGetError(); // GLEW's probing may leave an error behind
    m_keepCurrent = new KeepCurrent(*m_canvas, *m_context);
    ::testing::UnitTest::GetInstance()->listeners().Append(m_keepCurrent);
    m_valid = true;
}

GLTestCanvas::~GLTestCanvas()
{
    g_testCanvas = nullptr;
    if (m_keepCurrent)
        delete ::testing::UnitTest::GetInstance()->listeners().Release(m_keepCurrent);
    delete m_context;
    if (m_frame)
        m_frame->Destroy();
    wxTheApp->Yield(true);
}

wxGLCanvas& testCanvas()
{
    if (!g_testCanvas)
        throw std::logic_error(
            "the test executable has no GL test canvas (GuiTestEnvironment::GLCanvas::shown)");
    return *g_testCanvas;
}

} // namespace ci::test
