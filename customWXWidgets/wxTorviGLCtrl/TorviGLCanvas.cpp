/*
 * Runs an OpenGL canvas from construction through its paint events. Construction makes the
 * wxGLCanvas first and then a context on it; if either the pixel format or the context fails,
 * m_pContext stays null and later paints stop before any GL drawing. Size events only store the
 * new size and mark the canvas resized. The next paint makes the context current, fills a resized
 * area, runs initGL() once, and then calls render() and swaps the buffers.
 */
#include <GL/glew.h>

#include "TorviGLCanvas.h"

#include "ProcessLog.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>
#include <ostream>

using TorviKastelworksWidgets::GLDisplayProbe;

TorviGLCanvas::TorviGLCanvas(wxWindow* parent, int id, const int* attribList, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : TorviGLCanvas(parent, nullptr, id, attribList, pos, size, style, name)
{
}

TorviGLCanvas::TorviGLCanvas(wxWindow* parent, TorviGLCanvas* shared, int id, const int* attribList,
                             const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, id, attribList, pos, size, style, name),
      m_pDeviceInfo(std::make_unique<ci::DeviceInfoOGL>())
{
    createContext(shared);
}

void TorviGLCanvas::createContext(const TorviGLCanvas* shared)
{
    // Without a pixel format there is nothing a context could draw on.
    if (!pixelFormatAccepted())
        return;
    wxGLContextAttrs attributes;
    attributes.PlatformDefaults().CompatibilityProfile().EndList();
    const wxGLContext* sharedContext = shared ? shared->m_pContext.get() : nullptr;
    m_pContext = std::make_unique<wxGLContext>(this, sharedContext, &attributes);
    // A wxGLContext object exists even when its creation failed. Dropping it leaves one test, a
    // null m_pContext, for both kinds of failure.
    if (!m_pContext->IsOK())
    {
        errorLog() << "The OpenGL view could not create its drawing context; it stays empty.\n";
        m_pContext.reset();
    }
}

TorviGLCanvas::~TorviGLCanvas()
{
    // The destructor body runs before the members are destroyed, so the device information and the
    // context still exist during this call.
    ci::cleanupDeviceOGL(*m_pDeviceInfo);
}

TorviGLCanvas* TorviGLCanvas::create(wxWindow* parent, int id, long flags, int depthBits, int samples,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    return create(parent, nullptr, id, flags, depthBits, samples, pos, size, style, name);
}

TorviGLCanvas* TorviGLCanvas::create(wxWindow* parent, TorviGLCanvas* shared, int id, long flags,
                                     int depthBits, int samples, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name)
{
    // The list is freed when this function returns, while the canvas lives on under its wx parent.
    // The result is non-null even when the pixel format was refused, so callers ask
    // pixelFormatAccepted().
    const std::unique_ptr<int[]> attributes(newAttributesList(flags, depthBits, samples));
    return new TorviGLCanvas(parent, shared, id, attributes.get(), pos, size, style, name);
}

int* TorviGLCanvas::newAttributesList(long flags, int depthBits, int samples)
{
    return TorviKastelworksWidgets::newGLAttributesList(flags, depthBits, samples);
}

int TorviGLCanvas::getSupportedDepthBits(long flags, int depthBits, int samples, bool* ok,
                                         const GLDisplayProbe& probe)
{
    return TorviKastelworksWidgets::supportedGLDepthBits(flags, depthBits, samples, ok, probe);
}

int* TorviGLCanvas::newBestAttributesList(long flags, int depthBits, int samples, const GLDisplayProbe& probe)
{
    return TorviKastelworksWidgets::newBestGLAttributesList(flags, depthBits, samples, probe);
}

bool TorviGLCanvas::pixelFormatAccepted() const
{
    return GetXVisualInfo() != nullptr;
}

void TorviGLCanvas::render()
{
    // Relies on the caller having made the context current. During a screenshot the two members
    // hold the size of the shot, so the viewport follows it.
    glViewport(0, 0, m_iWidth, m_iHeight);
}

void TorviGLCanvas::initGL()
{
    ci::checkGLError();
    // Makes GLEW load entry points that the driver's extension string does not announce. It has to
    // be set before glewInit(), which itself needs a current context.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    if (glew != GLEW_OK)
        errorLog() << "OpenGL extensions could not be loaded (GLEW: "
                   << reinterpret_cast<const char*>(glewGetErrorString(glew))
                   << "); framebuffer screenshots are off.\n";
    glGetError(); // GLEW's probing may leave an error behind
    const wxColour background = GetBackgroundColour();
    // Maps 0..255 to 0..1, so a channel of 51 becomes 0.2.
    glClearColor(background.Red() / 255.0f, background.Green() / 255.0f, background.Blue() / 255.0f, 1.0f);
    ci::checkGLError();
    // Comes before the entry point test below, which can then still turn m_bFramebufferObject off.
    ci::initDeviceOGL(*m_pDeviceInfo);
    ci::checkGLError();
    // The extension string may name framebuffers whose entry points GLEW
    // could not load; screenshots then take the window-resizing path.
    if (!glGenFramebuffersEXT || !glBindFramebufferEXT || !glFramebufferTexture2DEXT ||
        !glCheckFramebufferStatusEXT || !glDeleteFramebuffersEXT)
        m_pDeviceInfo->m_bFramebufferObject = false;
}

void TorviGLCanvas::resize(int w, int h)
{
    // Compared before the new size is stored. Events that repeat the same size leave the flag
    // alone, and a flag already set stays until a paint clears it.
    if (w != m_iWidth || h != m_iHeight)
        m_bResized = true;
    m_iWidth = w;
    m_iHeight = h;
}

bool TorviGLCanvas::setContextCurrent()
{
    // A canvas that is not realised yet has no X window to draw on.
    return m_pContext && GetXWindow() != 0 && SetCurrent(*m_pContext);
}

void TorviGLCanvas::onSize(wxSizeEvent& event)
{
    resize(event.GetSize().GetWidth(), event.GetSize().GetHeight());
    // Lets the event go on to other handlers, which would otherwise not see it.
    event.Skip();
}

// Handling the event without Skip() keeps the default erase from painting over the GL picture
// between frames.
void TorviGLCanvas::onEraseBackground(wxEraseEvent&) {}

void TorviGLCanvas::onPaint(wxPaintEvent&)
{
    // wxWidgets requires a wxPaintDC in every paint handler, even when nothing is drawn through
    // it, so it precedes the early return.
    wxPaintDC dc(this);
    const bool current = setContextCurrent();
    if (m_bResized)
    {
        // Until GL draws, the newly exposed area shows the clear colour; the
        // colour is read from this canvas's own context, never another one.
        wxColour fill = GetBackgroundColour();
        if (current)
        {
            GLfloat clear[4] = {0, 0, 0, 0};
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
            // Clamps first, since converting an out-of-range float to unsigned char is undefined.
            // The cast truncates: 0.5 gives 127.
            const auto channel = [](GLfloat value)
            { return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255); };
            fill = wxColour(channel(clear[0]), channel(clear[1]), channel(clear[2]));
        }
        dc.SetBrush(wxBrush(fill));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, m_iWidth, m_iHeight);
        m_bResized = false;
    }
    if (!current)
        return;
    // Reached only with a current context, so a canvas that could not be made current yet is
    // initialised at a later paint. Screenshots are refused until this flag is set.
    if (!m_bGLInitialized)
    {
        initGL();
        m_bGLInitialized = true;
    }
    render();
    glFinish();
    if (m_bSkipNextSwap)
        m_bSkipNextSwap = false;
    else
        SwapBuffers();
}

// clang-format off
wxBEGIN_EVENT_TABLE(TorviGLCanvas, wxGLCanvas)
    EVT_SIZE(TorviGLCanvas::onSize)
    EVT_PAINT(TorviGLCanvas::onPaint)
    EVT_ERASE_BACKGROUND(TorviGLCanvas::onEraseBackground)
wxEND_EVENT_TABLE()
