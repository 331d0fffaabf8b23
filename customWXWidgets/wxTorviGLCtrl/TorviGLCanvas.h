#pragma once

// Include <GL/glew.h> before this header where both are needed: the toolkit's
// GL canvas brings in <GL/gl.h>, after which GLEW refuses to load.

#include "GLPixelFormat.h"
#include "rendering/DeviceInfoOGL.h"

#include <wx/glcanvas.h>

#include <memory>
#include <stack>

class wxImage;

// Base of the program's OpenGL views. It owns one GL context (its own, or one
// sharing objects with another canvas), keeps the drawable size, runs the
// paint cycle (make current, initialise once, render, finish, swap) and renders
// screenshots of any size off screen, through a framebuffer object or, on a
// device without them, by resizing the window for the shot. Subclasses
// override render() and initGL() and call the base versions.
//
// GUI thread only: the context is made current in each paint and screenshot.
class TorviGLCanvas : public wxGLCanvas
{
public:
    TorviGLCanvas(wxWindow* parent, int id, const int* attribList, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxGLCanvasName);
    // A canvas whose context shares textures, buffers and lists with the
    // context of `shared` (which may be null: then it shares nothing).
    TorviGLCanvas(wxWindow* parent, TorviGLCanvas* shared, int id, const int* attribList,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = wxGLCanvasName);
    ~TorviGLCanvas() override;
    TorviGLCanvas(const TorviGLCanvas&) = delete;
    TorviGLCanvas& operator=(const TorviGLCanvas&) = delete;

    // A canvas on the attribute list of (flags, depthBits, samples).
    static TorviGLCanvas* create(wxWindow* parent, int id, long flags, int depthBits, int samples,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0, const wxString& name = wxGLCanvasName);
    static TorviGLCanvas* create(wxWindow* parent, TorviGLCanvas* shared, int id, long flags, int depthBits,
                                 int samples, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize, long style = 0,
                                 const wxString& name = wxGLCanvasName);

    // Attribute lists and the pixel-format search (GLPixelFormat.h); the probe
    // is the running display unless a caller supplies its own.
    static int* newAttributesList(long flags, int depthBits, int samples);
    static int getSupportedDepthBits(long flags, int depthBits, int samples, bool* ok = nullptr,
                                     const TorviKastelworksWidgets::GLDisplayProbe& probe =
                                         TorviKastelworksWidgets::toolkitGLDisplayProbe());
    static int* newBestAttributesList(long flags, int depthBits, int samples,
                                      const TorviKastelworksWidgets::GLDisplayProbe& probe =
                                          TorviKastelworksWidgets::toolkitGLDisplayProbe());

    // Whether the window system gave the canvas a pixel format for its
    // attribute list. When it refused, the canvas has no window and no
    // context and draws nothing; its creator may try another list.
    bool pixelFormatAccepted() const;

    // Sets the viewport to the drawable size; subclasses draw after calling it.
    virtual void render();
    // Runs once, at the first paint with a current context: GLEW, the clear
    // colour (the window's background) and the device information.
    virtual void initGL();
    // Stores the drawable size, marking the canvas resized when it changed.
    virtual void resize(int w, int h);
    virtual void onPaint(wxPaintEvent& event);
    virtual void onSize(wxSizeEvent& event);
    virtual void onEraseBackground(wxEraseEvent& event);

    // Makes the canvas's own context current on it; false when that fails.
    bool setContextCurrent();

    // Renders one frame of w x h pixels (the drawable size when w or h is not
    // positive) into a new buffer of w * h * 4 bytes, RGBA, rows from the
    // bottom up, which the caller releases with delete[]. When no frame can be
    // rendered (before the first paint, a size above the device's limit, an
    // incomplete framebuffer, a failed allocation or read) *pixels is left as
    // it was; every such failure after the first paint writes one line to the
    // error log.
    void getScreenshot(unsigned char** pixels, int w, int h);
    // The same frame as an RGB image, rows from the top; 0 for w or h means
    // the drawable's width or height. The image is left as it was when no
    // frame came back.
    void getScreenshot(wxImage& image, int w, int h);
    // The largest screenshot: the device's largest texture with framebuffers,
    // else the drawable size.
    void getScreenshotMaxResolution(int& w, int& h) const;
    // The framebuffer of the screenshot being rendered, 0 on screen. Code that
    // binds framebuffers of its own restores this one afterwards.
    unsigned int getCurrentScreenshotFB() const;

protected:
    // Freezing would stop the paints that the GL drawing depends on.
    void DoFreeze() override {}
    void DoThaw() override {}

    int m_iWidth = 0;
    int m_iHeight = 0;
    std::unique_ptr<wxGLContext> m_pContext;
    bool m_bGLInitialized = false;
    bool m_bResized = false;
    std::unique_ptr<ci::DeviceInfoOGL> m_pDeviceInfo;
    // Set by a render() whose frame is not to be shown; the paint that
    // honours it clears it.
    bool m_bSkipNextSwap = false;
    // Framebuffers bound for screenshots, innermost on top.
    std::stack<unsigned int> m_screenshotFBStack;

private:
    void createContext(const TorviGLCanvas* shared);

    wxDECLARE_EVENT_TABLE();
};
