#pragma once

// A small window whose GL context a benchmark draws with, into a framebuffer of its own size
// (colour and, unless asked otherwise, a 24-bit depth buffer), so that the figures do not depend
// on the screen. The context is a compatibility profile (the fixed-function drawing needs one)
// made current once the canvas is on screen; the framebuffer is bound on construction. The
// framebuffer, the context and the window go when it does.

#include <GL/glew.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>

namespace bench
{

class OffscreenGL
{
public:
    enum class Depth
    {
        Buffer, // a depth attachment
        None    // colour only: a depth test then passes everything
    };

    OffscreenGL(const char* title, int width, int height, Depth depth = Depth::Buffer)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(320, 280));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).EndList();
        auto* canvas = new wxGLCanvas(m_frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(300, 240));
        m_frame->Show();
        for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        wxGLContextAttrs contextAttributes;
        contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
        m_context = std::make_unique<wxGLContext>(canvas, nullptr, &contextAttributes);
        if (!m_context->IsOK() || !canvas->SetCurrent(*m_context))
        {
            std::fprintf(stderr, "no GL context\n");
            return;
        }
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
        {
            std::fprintf(stderr, "GLEW did not initialise\n");
            return;
        }
        glGetError();
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

        m_bufferCount = depth == Depth::Buffer ? 2 : 1;
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(m_bufferCount, m_buffers);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_buffers[0]);
        if (depth == Depth::Buffer)
        {
            glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_buffers[1]);
        }
        m_made = true;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            std::fprintf(stderr, "the framebuffer object is incomplete\n");
            return;
        }
        glViewport(0, 0, width, height);
        m_ready = true;
    }

    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    ~OffscreenGL()
    {
        if (m_made)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteRenderbuffers(m_bufferCount, m_buffers);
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
    GLsizei m_bufferCount = 0;
    bool m_made = false;
    bool m_ready = false;
};

} // namespace bench
