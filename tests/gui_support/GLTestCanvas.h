#pragma once

class wxFrame;
class wxGLCanvas;
class wxGLContext;

namespace ci::test
{

// A shown frame with a GL canvas and a compatibility-profile context made
// current (again before every test suite and every test), with GLEW
// initialised; testCanvas() returns the canvas while the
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
    class KeepCurrent;
    void create();

    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    wxGLContext* m_context = nullptr;
    KeepCurrent* m_keepCurrent = nullptr; // owned by gtest's listener list while appended
    bool m_valid = false;
};

} // namespace ci::test
