#pragma once

class wxFrame;
class wxGLCanvas;
class wxGLContext;

namespace ci::test
{

// A shown frame with a GL canvas and a compatibility-profile context made
// current, with GLEW initialised; testCanvas() returns the canvas while the
// object lives. Created and destroyed by GuiTestEnvironment, after the
// toolkit's start and before its end.
class GLTestCanvas
{
public:
    // Reports a failed set-up as a fatal test failure; valid() tells.
    GLTestCanvas();
    ~GLTestCanvas();
    GLTestCanvas(const GLTestCanvas&) = delete;
    GLTestCanvas& operator=(const GLTestCanvas&) = delete;

    bool valid() const { return m_valid; }

private:
    void create();

    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    wxGLContext* m_context = nullptr;
    bool m_valid = false;
};

} // namespace ci::test
