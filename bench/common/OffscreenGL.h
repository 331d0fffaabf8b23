#pragma once

// A small window whose GL context a benchmark draws with, into a framebuffer of its own size
// (colour and 24-bit depth), so that the figures do not depend on the screen. Made current and
// bound on construction; the framebuffer, the context and the window go when it does.

#include <GL/glew.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <cstdio>
#include <memory>

namespace bench
{

class OffscreenGL
{
public:
    OffscreenGL(const char* title, int width, int height)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(320, 240));
        const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
        auto* canvas = new wxGLCanvas(m_frame, wxID_ANY, attributes);
        m_frame->Show();
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield(true);
        m_context = std::make_unique<wxGLContext>(canvas);
        canvas->SetCurrent(*m_context);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
        {
            std::fprintf(stderr, "GLEW did not start\n");
            return;
        }
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(2, m_buffers);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_buffers[1]);
        glViewport(0, 0, width, height);
        m_ready = true;
    }

    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    ~OffscreenGL()
    {
        if (m_ready)
        {
            glDeleteRenderbuffers(2, m_buffers);
            glDeleteFramebuffers(1, &m_framebuffer);
        }
        m_context.reset();
        m_frame->Destroy();
    }

    // False when GL could not be started (the reason is printed).
    bool ready() const { return m_ready; }

private:
    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxGLContext> m_context;
    GLuint m_framebuffer = 0;
    GLuint m_buffers[2] = {0, 0};
    bool m_ready = false;
};

} // namespace bench
