#include <GL/glew.h>

#include "TorviGLCanvas.h"

#include "ProcessLog.h"

#include <wx/image.h>

#include <GL/glx.h>
#include <gdk/gdk.h>

#include <cstddef>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

// Screenshots: one frame rendered into a framebuffer object of the requested
// size or, without framebuffers, into the back buffer of the window resized
// for the shot. Every GL and window change is undone by the scope that made
// it, in reverse order, whether the shot succeeds or not.

namespace
{

// The drawable size (and with it the viewport) of the canvas during the shot.
class DrawableSizeScope
{
public:
    DrawableSizeScope(int& width, int& height, int w, int h) : m_width(width), m_height(height)
    {
        m_iOldWidth = width;
        m_iOldHeight = height;
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        width = w;
        height = h;
    }
    ~DrawableSizeScope()
    {
        m_width = m_iOldWidth;
        m_height = m_iOldHeight;
        glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        ci::checkGLError();
    }
    DrawableSizeScope(const DrawableSizeScope&) = delete;
    DrawableSizeScope& operator=(const DrawableSizeScope&) = delete;

private:
    int& m_width;
    int& m_height;
    int m_iOldWidth = 0;
    int m_iOldHeight = 0;
    GLint m_viewport[4] = {0, 0, 0, 0};
};

std::string framebufferStatusText(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
        return "an attachment is incomplete (the graphics memory may be exhausted)";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
        return "an attachment is missing";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
        return "its attachments differ in size";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
        return "its attachment formats do not go together";
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
        return "the device does not support its formats";
    default:
        break;
    }
    std::ostringstream text;
    text << "status 0x" << std::hex << status;
    return text.str();
}

// A framebuffer with a colour and a depth texture of the shot's size, pushed
// on the canvas's screenshot stack and bound while the object lives; then the
// framebuffer beneath it (the window's when the stack is empty) is bound again.
class FramebufferTarget
{
public:
    FramebufferTarget(std::stack<unsigned int>& stack, int w, int h) : m_stack(stack)
    {
        glGenTextures(1, &m_colour);
        glBindTexture(GL_TEXTURE_2D, m_colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        ci::checkGLError();

        glGenFramebuffersEXT(1, &m_framebuffer);
        m_stack.push(m_framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffer);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, m_colour, 0);
        ci::checkGLError();

        glGenTextures(1, &m_depth);
        glBindTexture(GL_TEXTURE_2D, m_depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, m_depth, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        ci::checkGLError();
    }

    ~FramebufferTarget()
    {
        m_stack.pop();
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_stack.empty() ? 0 : m_stack.top());
        glDeleteTextures(1, &m_colour);
        glDeleteTextures(1, &m_depth);
        glDeleteFramebuffersEXT(1, &m_framebuffer);
        ci::checkGLError();
    }

    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;

    // Whether the framebuffer can be drawn into; else why not.
    bool ready(std::string& cause) const
    {
        const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
        if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
            return true;
        cause = "the off-screen framebuffer is not complete: " + framebufferStatusText(status) + ".";
        return false;
    }

private:
    std::stack<unsigned int>& m_stack;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
    GLuint m_framebuffer = 0;
};

// The window resized to the shot's size while the object lives. The toolkit
// passes a new size on to the window system only at its next layout pass, so
// the drawing window is resized at once as well: the frame is drawn before
// the event loop runs again.
class ResizedWindowTarget
{
public:
    ResizedWindowTarget(wxWindow& window, int w, int h) : m_window(window), m_oldSize(window.GetSize())
    {
        window.SetSize(-1, -1, w, h, wxSIZE_AUTO);
        resizeDrawingWindow(w, h);
    }
    ~ResizedWindowTarget()
    {
        m_window.SetSize(-1, -1, m_oldSize.GetWidth(), m_oldSize.GetHeight(), wxSIZE_AUTO);
        const wxSize client = m_window.GetClientSize();
        resizeDrawingWindow(client.GetWidth(), client.GetHeight());
    }
    ResizedWindowTarget(const ResizedWindowTarget&) = delete;
    ResizedWindowTarget& operator=(const ResizedWindowTarget&) = delete;

    // Whether the window system gave the drawable the shot's size; a smaller
    // drawable would leave part of the frame unrendered.
    bool ready(int w, int h, std::string& cause) const
    {
        Display* display = glXGetCurrentDisplay();
        const GLXDrawable drawable = glXGetCurrentDrawable();
        unsigned int width = 0;
        unsigned int height = 0;
        if (display && drawable)
        {
            glXQueryDrawable(display, drawable, GLX_WIDTH, &width);
            glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
        }
        if (width == static_cast<unsigned int>(w) && height == static_cast<unsigned int>(h))
            return true;
        std::ostringstream text;
        text << "the window could not take that size (its drawable is " << width << " x " << height
             << " pixels) and the device has no off-screen framebuffers.";
        cause = text.str();
        return false;
    }

private:
    void resizeDrawingWindow(int w, int h) const
    {
        GdkWindow* drawing = m_window.GTKGetDrawingWindow();
        if (!drawing)
            return;
        gdk_window_resize(drawing, w, h);
        gdk_display_sync(gdk_window_get_display(drawing));
    }

    wxWindow& m_window;
    wxSize m_oldSize;
};

// Renders through `render` and reads the frame into `pixels`.
template <typename Render>
bool renderAndRead(Render render, bool backBuffer, unsigned char* pixels, int w, int h, std::string& cause)
{
    render();
    glFinish();
    ci::checkGLError(); // errors of the drawing are reported; they do not stop the shot
    if (backBuffer)
        glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return true;
    std::ostringstream text;
    text << "reading the frame back failed (OpenGL error " << error << ").";
    cause = text.str();
    return false;
}

} // namespace

void TorviGLCanvas::getScreenshot(unsigned char** pixels, int w, int h)
{
    if (!pixels || !m_bGLInitialized)
        return;
    const int width = w > 0 && h > 0 ? w : m_iWidth;
    const int height = w > 0 && h > 0 ? h : m_iHeight;
    const auto fail = [width, height](const std::string& cause)
    {
        std::ostringstream line;
        line << "Screenshot of " << width << " x " << height << " pixels failed: " << cause << '\n';
        errorLog() << line.str();
    };

    if (width <= 0 || height <= 0)
        return fail("the view has no area to render.");
    if (!setContextCurrent())
        return fail("the view's OpenGL context cannot be made current.");
    const bool framebuffers = m_pDeviceInfo->m_bFramebufferObject;
    const int maxTexture = m_pDeviceInfo->m_iMaxTextureSize;
    if (framebuffers && (width > maxTexture || height > maxTexture))
    {
        std::ostringstream cause;
        cause << "larger than the graphics device's limit of " << maxTexture << " x " << maxTexture
              << " pixels; choose a smaller size.";
        return fail(cause.str());
    }

    // Sized in size_t: the largest frames exceed what an int can count.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[bytes]);
    if (!buffer)
    {
        std::ostringstream cause;
        cause << "not enough memory for its " << bytes << " bytes.";
        return fail(cause.str());
    }

    std::string cause;
    bool done = false;
    const auto draw = [this] { render(); };
    if (framebuffers)
    {
        const FramebufferTarget target(m_screenshotFBStack, width, height);
        const DrawableSizeScope size(m_iWidth, m_iHeight, width, height);
        done = target.ready(cause) && renderAndRead(draw, false, buffer.get(), width, height, cause);
    }
    else
    {
        const ResizedWindowTarget target(*this, width, height);
        const DrawableSizeScope size(m_iWidth, m_iHeight, width, height);
        done = target.ready(width, height, cause) &&
               renderAndRead(draw, true, buffer.get(), width, height, cause);
    }
    if (!done)
        return fail(cause);
    *pixels = buffer.release();
}

void TorviGLCanvas::getScreenshot(wxImage& image, int w, int h)
{
    int width = w == 0 ? m_iWidth : w;
    int height = h == 0 ? m_iHeight : h;
    // The size the buffer form renders at: a negative side would otherwise
    // give an image of another size than the frame.
    if (width <= 0 || height <= 0)
    {
        width = m_iWidth;
        height = m_iHeight;
    }
    unsigned char* pixels = nullptr;
    getScreenshot(&pixels, width, height);
    if (!pixels)
        return;
    const std::unique_ptr<unsigned char[]> frame(pixels);
    wxImage shot;
    if (!shot.Create(width, height, false))
    {
        std::ostringstream line;
        line << "Screenshot of " << width << " x " << height
             << " pixels failed: not enough memory for the image.\n";
        errorLog() << line.str();
        return;
    }
    unsigned char* rgb = shot.GetData();
    const std::size_t rowPixels = static_cast<std::size_t>(width);
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
    {
        // The frame's rows run from the bottom, the image's from the top.
        const unsigned char* source = pixels + (static_cast<std::size_t>(height) - 1 - row) * rowPixels * 4;
        unsigned char* target = rgb + row * rowPixels * 3;
        for (std::size_t x = 0; x < rowPixels; ++x)
        {
            target[3 * x] = source[4 * x];
            target[3 * x + 1] = source[4 * x + 1];
            target[3 * x + 2] = source[4 * x + 2];
        }
    }
    image = shot;
}

void TorviGLCanvas::getScreenshotMaxResolution(int& w, int& h) const
{
    if (m_pDeviceInfo->m_bFramebufferObject)
    {
        w = h = m_pDeviceInfo->m_iMaxTextureSize;
        return;
    }
    w = m_iWidth;
    h = m_iHeight;
}

unsigned int TorviGLCanvas::getCurrentScreenshotFB() const
{
    return m_screenshotFBStack.empty() ? 0 : m_screenshotFBStack.top();
}
