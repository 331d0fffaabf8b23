// GLEW first: the GL files of this executable may share a unity batch.
#include <GL/glew.h>

#include "wxTorviGLCtrl/TorviGLCanvas.h"

#include "GuiTestEnvironment.h"
#include "ProcessLog.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <GL/glx.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The three test colours differ by far more than the tolerance of isColour, so a pixel read back
// tells whether it came from the clear, the plain quad or the texture.
const wxColour kBackground(30, 60, 90);
const std::array<unsigned char, 3> kQuad{200, 40, 20};
const std::array<unsigned char, 3> kTexel{10, 220, 130};
// The list ends at the 0. WX_GL_RGBA and WX_GL_DOUBLEBUFFER stand alone, while WX_GL_DEPTH_SIZE
// takes the next entry, 24, as its value. The double buffer is needed because render() reads
// GL_BACK and the tests count swaps.
const int kAttributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};

// A canvas that clears to its background and fills the bottom-left quarter
// of the frame with kQuad (or with a texture), recording what it saw.
class QuadCanvas : public TorviGLCanvas
{
public:
    QuadCanvas(wxWindow* parent, const wxPoint& pos, TorviGLCanvas* shared = nullptr,
               const int* attributes = kAttributes)
        : TorviGLCanvas(parent, shared, wxID_ANY, attributes, pos, wxSize(160, 120))
    {
        // Set in the constructor, so it is in place before the first paint; the first test reads
        // it back as the GL clear colour.
        SetBackgroundColour(kBackground);
    }

    // Counts and looks for a current GLX context before calling the base, so initWithContext
    // describes the state in which the canvas calls this hook, not what the base does afterwards.
    void initGL() override
    {
        ++initCount;
        initWithContext = glXGetCurrentContext() != nullptr;
        TorviGLCanvas::initGL();
    }

    // The base runs first, so the values recorded next are those a subclass sees when it starts to
    // draw. It serves paints and screenshots alike: fbSeen is 0 for a paint and the framebuffer's
    // name for an off-screen shot. The recorded members hold the latest call only, so a nested
    // shot overwrites those of the outer one.
    void render() override
    {
        TorviGLCanvas::render();
        ++renderCount;
        fbSeen = getCurrentScreenshotFB();
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        boundSeen = bound;
        // The drawable size and the window's client size are kept apart on purpose: a shot through
        // a framebuffer changes the first only, a shot without one changes both.
        sizeSeen = wxSize(m_iWidth, m_iHeight);
        windowSizeSeen = GetClientSize();

        // With both matrices at identity the vertices of drawQuad are clip coordinates, so -1 to 0
        // covers the bottom-left quarter of the viewport at whatever size the frame has.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (nestedShot)
        {
            // The flag must drop before getScreenshot, which calls render() again; left set, the
            // inner render would take another shot, and so on without end.
            nestedShot = false;
            // Taken from the local variable, because the inner render is about to overwrite
            // boundSeen.
            boundBeforeInner = bound;
            unsigned char* inner = nullptr;
            getScreenshot(&inner, 64, 48);
            // The buffer came through a raw pointer and passes to the unique_ptr here, which frees
            // it with delete[]. If the inner shot gives nothing, inner stays null and the test
            // sees a null innerPixels.
            innerPixels.reset(inner);
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            boundAfterInner = bound;
        }
        // Drawn after the nested shot, so the quad lands in the right place of the outer frame
        // only if the framebuffer and the viewport were put back.
        drawQuad();
        // The read has to happen inside render(), before the swap, since the back buffer's
        // contents are undefined once it has been swapped. Shots into a framebuffer are passed
        // over, so they do not replace the on-screen samples.
        if (readOnScreen && fbSeen == 0)
        {
            glReadBuffer(GL_BACK);
            glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, screenBottomLeft.data());
            // In a 160 x 120 canvas this is pixel (150, 110), well outside the quad, which ends at
            // x = 80 and y = 60; (10, 10) above lies inside it.
            glReadPixels(m_iWidth - 10, m_iHeight - 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                         screenTopRight.data());
        }
        if (skipThisSwap)
        {
            // One-shot: the request is dropped as it is handed to the base's flag, so the next
            // paint swaps again unless a test asks once more.
            skipThisSwap = false;
            m_bSkipNextSwap = true;
        }
    }

    // Counts the calls, not their success. The paint code reaches this override, so an unchanged
    // count means that no swap was attempted.
    bool SwapBuffers() override
    {
        ++swapCount;
        return TorviGLCanvas::SwapBuffers();
    }

    const ci::DeviceInfoOGL& device() const { return *m_pDeviceInfo; }
    // Makes the canvas behave as on a device without framebuffer objects. The test calls it after
    // the first paint, when the device data has been filled in.
    void dropFramebuffers() { m_pDeviceInfo->m_bFramebufferObject = false; }
    // As a subclass that renders off screen on its own does.
    void pushFramebuffer(unsigned int framebuffer) { m_screenshotFBStack.push(framebuffer); }
    void popFramebuffer() { m_screenshotFBStack.pop(); }
    // Makes the size check let through frames that the device cannot hold.
    void overstateTextureLimit(int size) { m_pDeviceInfo->m_iMaxTextureSize = size; }
    bool resizedFlag() const { return m_bResized; }
    void clearResizedFlag() { m_bResized = false; }
    bool skipFlag() const { return m_bSkipNextSwap; }
    void setSkipFlag() { m_bSkipNextSwap = true; }
    wxSize drawableSize() const { return wxSize(m_iWidth, m_iHeight); }

    int initCount = 0;
    bool initWithContext = false;
    int renderCount = 0;
    int swapCount = 0;
    // Starts at a value other than 0, so a check for "no screenshot framebuffer" cannot pass when
    // render() never ran; the -1 of the bound values serves the same end.
    unsigned int fbSeen = 99;
    GLint boundSeen = -1;
    GLint boundBeforeInner = -1;
    GLint boundAfterInner = -1;
    wxSize sizeSeen;
    wxSize windowSizeSeen;
    bool nestedShot = false;
    std::unique_ptr<unsigned char[]> innerPixels;
    bool readOnScreen = false;
    std::array<unsigned char, 4> screenBottomLeft{};
    std::array<unsigned char, 4> screenTopRight{};
    bool skipThisSwap = false;
    // Zero draws the plain quad. The name must be valid in this canvas's context, so it comes from
    // this canvas or from one it shares with; the canvas does not delete it.
    GLuint texture = 0;

private:
    void drawQuad() const
    {
        if (texture)
        {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            // The default texture environment multiplies the texel by the current colour, so white
            // lets the texel through unchanged.
            glColor3ub(255, 255, 255);
        }
        else
            glColor3ub(kQuad[0], kQuad[1], kQuad[2]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(0, -1);
        glTexCoord2f(1, 1);
        glVertex2f(0, 0);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 0);
        glEnd();
        if (texture)
        {
            // Unbinds and disables again, so that a later frame without a texture is not drawn
            // through this one.
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
    }
};

// Paints the canvas once through the toolkit's paint event.
bool paint(QuadCanvas& canvas)
{
    // Returns true once renderCount has moved. It tries up to 100 times with a 5 ms pause after
    // each miss, so a canvas that never paints costs about half a second of sleep and then gives
    // false instead of hanging the test.
    const int before = canvas.renderCount;
    canvas.Refresh();
    for (int i = 0; i < 100 && canvas.renderCount == before; ++i)
    {
        ci::test::processPendingEvents();
        // Processing events alone may leave the repaint pending; Update asks for the invalidated
        // area to be painted now.
        canvas.Update();
        if (canvas.renderCount == before)
            wxMilliSleep(5);
    }
    return canvas.renderCount > before;
}

std::string rgb(const unsigned char* p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

bool isColour(const unsigned char* p, const std::array<unsigned char, 3>& c)
{
    // The bytes are promoted to int before the subtraction, so a difference may be negative and
    // abs works as meant. One step of rounding per channel passes: 199 or 201 matches 200, 198
    // does not.
    return std::abs(p[0] - c[0]) <= 1 && std::abs(p[1] - c[1]) <= 1 && std::abs(p[2] - c[2]) <= 1;
}

// Built from kBackground, which is defined earlier in the same translation unit and is therefore
// constructed first; moving this above it would read an unconstructed colour.
const std::array<unsigned char, 3> kClear{kBackground.Red(), kBackground.Green(), kBackground.Blue()};

// The RGBA pixel (x, y) of a buffer of rows from the bottom.
const unsigned char* bufferPixel(const unsigned char* buffer, int width, int x, int y)
{
    // For width 160 the pixel (10, 10) starts at (10 * 160 + 10) * 4 = 6440. The cast makes the
    // whole product size_t, so large frames do not overflow int. No bounds are checked.
    return buffer + (static_cast<std::size_t>(y) * width + x) * 4;
}

// The new text of the error log since `before`.
std::string newErrors(const std::string& before)
{
    // Relies on the log only growing: `before` must be an earlier reading of the same log, since
    // substr throws when the start lies past the end.
    return errorLogText().substr(before.size());
}

// A frame with a panel holding the test canvases at fixed places.
class TorviGLCanvasTest : public ::testing::Test
{
protected:
    // The frame is declared before the panel and so is built first, which the panel needs for its
    // parent. The panel belongs to the frame and the canvases to the panel, so the tests hold
    // plain pointers and do not delete them.
    TorviGLCanvasTest() : frame(wxSize(420, 320)), panel(new wxPanel(frame.get(), wxID_ANY))
    {
        panel->SetSize(frame->GetClientSize());
    }

    QuadCanvas* addCanvas(const wxPoint& pos, TorviGLCanvas* shared = nullptr)
    {
        auto* canvas = new QuadCanvas(panel, pos, shared);
        // Settling handles the pending events and may already bring the first paint, so a test
        // that counts paints has to take its starting count after this call.
        widgets_test::settle(*panel);
        return canvas;
    }

    QuadCanvas& paintedCanvas()
    {
        QuadCanvas* canvas = addCanvas(wxPoint(0, 0));
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(paint(*canvas)) << "no paint reached the canvas";
        return *canvas;
    }

    widgets_test::TestFrame frame;
    wxPanel* panel;
};

TEST_F(TorviGLCanvasTest, FirstPaintInitialisesOnceAndDrawsOnScreen)
{
    QuadCanvas* canvas = addCanvas(wxPoint(0, 0));
    // Painting may already have happened while the frame settled; count from here.
    const int initsBefore = canvas->initCount;
    ASSERT_TRUE(paint(*canvas));
    canvas->readOnScreen = true;
    ASSERT_TRUE(paint(*canvas));

    EXPECT_EQ(canvas->initCount, 1) << "initGL runs once, whatever the number of paints";
    EXPECT_LE(initsBefore, 1);
    EXPECT_TRUE(canvas->initWithContext);
    EXPECT_TRUE(canvas->device().m_bFramebufferObject) << "Mesa offers framebuffer objects";
    EXPECT_GE(canvas->device().m_iMaxTextureSize, 4096);
    EXPECT_FALSE(canvas->device().m_strRenderer.empty());

    // GL queries go to the context current on this thread, so the canvas's own one is selected
    // before its clear colour is read.
    ASSERT_TRUE(canvas->setContextCurrent());
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // GL holds the colour as fractions, so 30 is stored as about 30/255; scaled back, it may be
    // off by at most half a step.
    EXPECT_NEAR(clear[0] * 255, kBackground.Red(), 0.5);
    EXPECT_NEAR(clear[1] * 255, kBackground.Green(), 0.5);
    EXPECT_NEAR(clear[2] * 255, kBackground.Blue(), 0.5);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);

    EXPECT_EQ(canvas->drawableSize(), wxSize(160, 120)) << "the size events reached resize";
    EXPECT_EQ(canvas->fbSeen, 0u) << "on screen there is no screenshot framebuffer";
    EXPECT_EQ(canvas->boundSeen, 0);
    EXPECT_TRUE(isColour(canvas->screenBottomLeft.data(), kQuad)) << rgb(canvas->screenBottomLeft.data());
    EXPECT_TRUE(isColour(canvas->screenTopRight.data(), kClear)) << rgb(canvas->screenTopRight.data());
}

TEST_F(TorviGLCanvasTest, SkippedSwapIsHonouredOnceAndClearsTheFlag)
{
    QuadCanvas& canvas = paintedCanvas();
    int swaps = canvas.swapCount;
    // The flag is raised from inside render(), which shows that the paint looks at it after
    // rendering and not only at its start.
    canvas.skipThisSwap = true; // set by render()
    ASSERT_TRUE(paint(canvas));
    EXPECT_EQ(canvas.swapCount, swaps) << "the paint whose render set the flag does not swap";
    EXPECT_FALSE(canvas.skipFlag()) << "the paint that honours the flag clears it";
    ASSERT_TRUE(paint(canvas));
    EXPECT_EQ(canvas.swapCount, swaps + 1) << "the paint after it swaps again";

    swaps = canvas.swapCount;
    canvas.setSkipFlag();
    ASSERT_TRUE(paint(canvas));
    EXPECT_EQ(canvas.swapCount, swaps) << "a flag set between paints";
    EXPECT_FALSE(canvas.skipFlag());
}

TEST_F(TorviGLCanvasTest, ResizedFlagOnlyForAChangedSize)
{
    QuadCanvas& canvas = paintedCanvas();
    EXPECT_FALSE(canvas.resizedFlag()) << "the paint cleared it";
    canvas.resize(160, 120);
    EXPECT_FALSE(canvas.resizedFlag()) << "the unchanged size";
    canvas.resize(200, 90);
    EXPECT_TRUE(canvas.resizedFlag());
    // Cleared by hand, so that a flag seen after the next call can only come from that call.
    canvas.clearResizedFlag();
    canvas.resize(200, 90);
    EXPECT_FALSE(canvas.resizedFlag()) << "a second resize to the same size";
    EXPECT_EQ(canvas.drawableSize(), wxSize(200, 90));

    // A real size change of the window reaches resize, and the next paint
    // clears the flag.
    canvas.SetSize(180, 100);
    widgets_test::settle(*panel);
    ASSERT_TRUE(paint(canvas));
    EXPECT_EQ(canvas.drawableSize(), wxSize(180, 100));
    EXPECT_EQ(canvas.sizeSeen, wxSize(180, 100));
    EXPECT_FALSE(canvas.resizedFlag());
}

TEST_F(TorviGLCanvasTest, SharingCanvasDrawsWithATextureOfTheFirst)
{
    // The three 160 x 120 canvases do not overlap within the frame, at (0, 0), (200, 0) and (0,
    // 150). Pixels of a covered window would have undefined contents when read back.
    QuadCanvas* first = addCanvas(wxPoint(0, 0));
    QuadCanvas* second = addCanvas(wxPoint(200, 0), first);
    QuadCanvas* alone = addCanvas(wxPoint(0, 150));
    ASSERT_TRUE(paint(*first));
    ASSERT_TRUE(paint(*second));
    ASSERT_TRUE(paint(*alone));

    ASSERT_TRUE(first->setContextCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char texels[4 * 3] = {kTexel[0], kTexel[1], kTexel[2], kTexel[0], kTexel[1], kTexel[2],
                                         kTexel[0], kTexel[1], kTexel[2], kTexel[0], kTexel[1], kTexel[2]};
    // A row of two RGB texels has 6 bytes. With the default alignment of 4, GL would expect the
    // second row at byte 8 and read up to byte 14 of a 12-byte array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    // Only level 0 exists. The default minifying filter uses mipmaps, and without them the texture
    // would count as incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Completes the upload in the first context before another context uses the texture.
    glFinish();

    ASSERT_TRUE(alone->setContextCurrent());
    EXPECT_FALSE(glIsTexture(texture)) << "a canvas of its own does not see the texture";

    second->texture = texture;
    second->readOnScreen = true;
    ASSERT_TRUE(paint(*second));
    EXPECT_TRUE(isColour(second->screenBottomLeft.data(), kTexel)) << rgb(second->screenBottomLeft.data());
    EXPECT_TRUE(isColour(second->screenTopRight.data(), kClear)) << rgb(second->screenTopRight.data());
}

TEST_F(TorviGLCanvasTest, NoScreenshotBeforeTheFirstPaint)
{
    // Not shown: no paint ever reaches it.
    auto* canvas = new QuadCanvas(panel, wxPoint(0, 0));
    canvas->Hide();
    // The pointer starts at a real address instead of null, so the test can tell "left alone" from
    // "set to null".
    unsigned char sentinel = 7;
    unsigned char* pixels = &sentinel;
    canvas->getScreenshot(&pixels, 64, 48);
    EXPECT_EQ(pixels, &sentinel);
    wxImage image(5, 3);
    canvas->getScreenshot(image, 64, 48);
    EXPECT_EQ(image.GetSize(), wxSize(5, 3));
    EXPECT_EQ(canvas->renderCount, 0);
    EXPECT_EQ(canvas->initCount, 0);
}

TEST_F(TorviGLCanvasTest, ZeroSizeRendersAtTheCurrentSize)
{
    QuadCanvas& canvas = paintedCanvas();
    wxImage image;
    canvas.getScreenshot(image, 0, 0);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(160, 120));
    EXPECT_EQ(canvas.sizeSeen, wxSize(160, 120));
    EXPECT_FALSE(image.HasAlpha());
    // Image row 110 of 120 counts from the top and lies near the bottom, inside the quad's image
    // rows 60 to 119. An image that was not flipped would show the clear colour here.
    EXPECT_TRUE(isColour(image.GetData() + (110 * 160 + 10) * 3, kQuad))
        << "bottom left, image rows from the top";

    unsigned char* pixels = nullptr;
    canvas.getScreenshot(&pixels, 0, 0);
    ASSERT_NE(pixels, nullptr);
    // The caller owns the buffer, which is freed with delete[].
    const std::unique_ptr<unsigned char[]> owner(pixels);
    EXPECT_TRUE(isColour(bufferPixel(pixels, 160, 10, 10), kQuad))
        << "bottom left, buffer rows from the bottom";
}

TEST_F(TorviGLCanvasTest, LargeScreenshotThroughAFramebufferLeavesTheWindowAlone)
{
    QuadCanvas& canvas = paintedCanvas();
    const wxSize windowSize = canvas.GetSize();

    unsigned char* pixels = nullptr;
    canvas.getScreenshot(&pixels, 4000, 3000);
    ASSERT_NE(pixels, nullptr);
    const std::unique_ptr<unsigned char[]> owner(pixels);
    EXPECT_NE(canvas.fbSeen, 0u) << "rendered into a screenshot framebuffer";
    EXPECT_EQ(static_cast<GLint>(canvas.fbSeen), canvas.boundSeen);
    EXPECT_EQ(canvas.sizeSeen, wxSize(4000, 3000));
    EXPECT_EQ(canvas.windowSizeSeen, windowSize) << "the window keeps its size during the shot";
    EXPECT_EQ(canvas.GetSize(), windowSize);
    EXPECT_EQ(canvas.drawableSize(), wxSize(160, 120)) << "the drawable size is restored";
    EXPECT_EQ(canvas.getCurrentScreenshotFB(), 0u);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the window's framebuffer is bound again";

    // The quad fills x < 2000, y < 1500 counted from the bottom.
    struct Probe
    {
        int x, y;
        bool quad;
    };
    // The probes sit 10 pixels to either side of the quad's edges at x = 2000 and y = 1500, plus
    // two near outer corners, so a viewport left at the window's size or a shifted frame shows up.
    for (const Probe& p : {Probe{10, 10, true}, Probe{1990, 1490, true}, Probe{2010, 10, false},
                           Probe{10, 1510, false}, Probe{3990, 2990, false}})
    {
        const unsigned char* px = bufferPixel(pixels, 4000, p.x, p.y);
        EXPECT_TRUE(isColour(px, p.quad ? kQuad : kClear)) << "(" << p.x << ", " << p.y << ") " << rgb(px);
        EXPECT_EQ(px[3], 255);
    }

    wxImage image;
    canvas.getScreenshot(image, 4000, 3000);
    ASSERT_EQ(image.GetSize(), wxSize(4000, 3000));
    const auto imagePixel = [&image](int x, int y)
    { return image.GetData() + (std::size_t(y) * 4000 + x) * 3; };
    // Row 2989 from the top is row 2999 - 2989 = 10 from the bottom, the same place as the first
    // probe.
    EXPECT_TRUE(isColour(imagePixel(10, 2989), kQuad)) << rgb(imagePixel(10, 2989));
    EXPECT_TRUE(isColour(imagePixel(10, 10), kClear)) << rgb(imagePixel(10, 10));
    EXPECT_TRUE(isColour(imagePixel(3990, 2989), kClear)) << rgb(imagePixel(3990, 2989));
}

TEST_F(TorviGLCanvasTest, NestedScreenshotRebindsTheOuterFramebuffer)
{
    QuadCanvas& canvas = paintedCanvas();
    canvas.nestedShot = true;
    unsigned char* pixels = nullptr;
    canvas.getScreenshot(&pixels, 400, 300);
    ASSERT_NE(pixels, nullptr);
    const std::unique_ptr<unsigned char[]> owner(pixels);
    ASSERT_NE(canvas.innerPixels, nullptr) << "the inner shot came back";
    // The inner frame is 64 x 48, so its quad ends at x = 32 and y = 24: (5, 5) is inside and (60,
    // 44) outside.
    EXPECT_TRUE(isColour(bufferPixel(canvas.innerPixels.get(), 64, 5, 5), kQuad));
    EXPECT_TRUE(isColour(bufferPixel(canvas.innerPixels.get(), 64, 60, 44), kClear));
    EXPECT_NE(canvas.boundBeforeInner, 0);
    // The inner render ran last and left its own binding in boundSeen, while boundBeforeInner
    // still holds the outer one.
    EXPECT_NE(canvas.boundSeen, canvas.boundBeforeInner)
        << "the inner shot rendered into a framebuffer of its own";
    EXPECT_EQ(canvas.boundAfterInner, canvas.boundBeforeInner)
        << "the outer shot's framebuffer is bound again";
    // The outer frame got the quad drawn after the inner shot, over its whole
    // bottom-left quarter: its framebuffer and viewport were restored.
    EXPECT_TRUE(isColour(bufferPixel(pixels, 400, 190, 140), kQuad))
        << rgb(bufferPixel(pixels, 400, 190, 140));
    EXPECT_TRUE(isColour(bufferPixel(pixels, 400, 210, 160), kClear))
        << rgb(bufferPixel(pixels, 400, 210, 160));
    EXPECT_EQ(canvas.getCurrentScreenshotFB(), 0u);

    // A framebuffer that the canvas's own drawing pushed and bound is bound
    // again after a shot taken meanwhile.
    ASSERT_TRUE(canvas.setContextCurrent());
    GLuint own = 0;
    glGenFramebuffers(1, &own);
    // The stack tells the canvas which framebuffer to return to, so the name is pushed as well as
    // bound. It has no attachments, which does not matter here: only its binding is checked and
    // nothing is drawn into it.
    canvas.pushFramebuffer(own);
    glBindFramebuffer(GL_FRAMEBUFFER, own);
    unsigned char* shot = nullptr;
    canvas.getScreenshot(&shot, 64, 48);
    const std::unique_ptr<unsigned char[]> shotOwner(shot);
    EXPECT_NE(shot, nullptr);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(own));
    EXPECT_EQ(canvas.getCurrentScreenshotFB(), own);
    canvas.popFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &own);
}

TEST_F(TorviGLCanvasTest, WithoutFramebuffersTheWindowTakesTheShotSizeForTheShot)
{
    QuadCanvas& canvas = paintedCanvas();
    canvas.dropFramebuffers();
    const wxSize windowSize = canvas.GetSize();
    int maxW = 0, maxH = 0;
    canvas.getScreenshotMaxResolution(maxW, maxH);
    // The reported limit is the window's size, yet the larger shot below still succeeds, because
    // the window is enlarged for it.
    EXPECT_EQ(wxSize(maxW, maxH), wxSize(160, 120)) << "the window's own size is the limit";

    unsigned char* pixels = nullptr;
    const std::string log = errorLogText();
    canvas.getScreenshot(&pixels, 240, 180);
    ASSERT_NE(pixels, nullptr) << newErrors(log);
    const std::unique_ptr<unsigned char[]> owner(pixels);
    EXPECT_EQ(canvas.fbSeen, 0u);
    EXPECT_EQ(canvas.windowSizeSeen, wxSize(240, 180)) << "the window has the shot's size during the shot";
    EXPECT_EQ(canvas.GetSize(), windowSize) << "and its old size after it";
    EXPECT_EQ(canvas.drawableSize(), wxSize(160, 120));
    // The quad of a 240 x 180 frame ends at (120, 90), so this probe and the next lie 10 pixels
    // inside and outside its corner.
    EXPECT_TRUE(isColour(bufferPixel(pixels, 240, 110, 80), kQuad)) << rgb(bufferPixel(pixels, 240, 110, 80));
    EXPECT_TRUE(isColour(bufferPixel(pixels, 240, 130, 100), kClear))
        << rgb(bufferPixel(pixels, 240, 130, 100));
    // Outside the old 160 x 120 window, so it holds the clear colour only if the window really
    // grew before rendering.
    EXPECT_TRUE(isColour(bufferPixel(pixels, 240, 230, 170), kClear))
        << rgb(bufferPixel(pixels, 240, 230, 170));
}

TEST_F(TorviGLCanvasTest, ScreenshotAboveTheDeviceLimitGivesNoBufferAndSaysWhy)
{
    QuadCanvas& canvas = paintedCanvas();
    int maxW = 0, maxH = 0;
    canvas.getScreenshotMaxResolution(maxW, maxH);
    EXPECT_EQ(maxW, canvas.device().m_iMaxTextureSize);
    EXPECT_EQ(maxH, canvas.device().m_iMaxTextureSize);
    // Guards the premise: on a device that takes 20000 pixels the shot would succeed and the
    // checks below would mean nothing.
    ASSERT_LT(maxW, 20000) << "the device would take the whole frame";

    const int renders = canvas.renderCount;
    std::string log = errorLogText();
    unsigned char sentinel = 7;
    unsigned char* pixels = &sentinel;
    canvas.getScreenshot(&pixels, 20000, 20000);
    EXPECT_EQ(pixels, &sentinel) << "the pointer is left as it was";
    std::string errors = newErrors(log);
    EXPECT_NE(
        errors.find("Screenshot of 20000 x 20000 pixels failed: larger than the graphics device's limit"),
        std::string::npos)
        << errors;
    // One newline means one logged line: the failure is reported once, not again by each layer it
    // passes through.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    log = errorLogText();
    wxImage image(5, 3);
    canvas.getScreenshot(image, 20000, 20000);
    EXPECT_EQ(image.GetSize(), wxSize(5, 3)) << "the image is left as it was";
    errors = newErrors(log);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(canvas.renderCount, renders) << "nothing was rendered";
    EXPECT_EQ(canvas.getCurrentScreenshotFB(), 0u);

    // The canvas goes on drawing.
    canvas.readOnScreen = true;
    ASSERT_TRUE(paint(canvas));
    EXPECT_TRUE(isColour(canvas.screenBottomLeft.data(), kQuad));
}

TEST_F(TorviGLCanvasTest, FailedFramebufferOrAllocationGivesNoBufferAndSaysWhy)
{
    QuadCanvas& canvas = paintedCanvas();
    const int limit = canvas.device().m_iMaxTextureSize;
    // With the limit out of the way the requests get past the size check, so the later failures
    // can be reached. The true limit was read first, because this overwrites it.
    canvas.overstateTextureLimit(std::numeric_limits<int>::max());
    struct Case
    {
        int w, h;
        const char* cause;
    };
    // One pixel wider than the device holds but only 16 high: at a limit of 16384 that is 16385 *
    // 16 * 4 = 1048640 bytes, so memory suffices and it is the framebuffer that fails.
    std::vector<Case> cases{{limit + 1, 16, "the off-screen framebuffer is not complete"}};
#if !defined(__SANITIZE_ADDRESS__)
    // 1.6e19 bytes: counted in size_t, refused by the allocator.
    cases.push_back({2000000000, 2000000000, "not enough memory for its 16000000000000000000 bytes"});
#endif
    for (const Case& c : cases)
    {
        const std::string log = errorLogText();
        unsigned char sentinel = 7;
        unsigned char* pixels = &sentinel;
        canvas.getScreenshot(&pixels, c.w, c.h);
        EXPECT_EQ(pixels, &sentinel) << c.cause;
        const std::string errors = newErrors(log);
        const std::string expected = "Screenshot of " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                                     " pixels failed: " + c.cause;
        // rfind with position 0 can match at the start only, so this asks whether the new text
        // begins with the expected message.
        EXPECT_EQ(errors.rfind(expected, 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(canvas.getCurrentScreenshotFB(), 0u) << c.cause;
        EXPECT_EQ(canvas.drawableSize(), wxSize(160, 120)) << c.cause;
    }
    glGetError(); // the refused texture's error, reported already
    canvas.readOnScreen = true;
    ASSERT_TRUE(paint(canvas));
    EXPECT_TRUE(isColour(canvas.screenBottomLeft.data(), kQuad)) << "the canvas goes on drawing";
}

TEST_F(TorviGLCanvasTest, FreezingDoesNotStopThePaints)
{
    QuadCanvas& canvas = paintedCanvas();
    canvas.Freeze();
    EXPECT_TRUE(paint(canvas));
    canvas.Thaw();
}

// The toolkit reports a pixel format it cannot give with an assertion; here
// that is the expected outcome, counted instead of failing the test.
class ToolkitAssertionsCounted
{
public:
    // The member initialiser installs the handler and keeps the previous one for the destructor.
    // The counter is static, so it is reset here for each object; two objects alive at once would
    // share it.
    ToolkitAssertionsCounted() : m_previous(wxSetAssertHandler(&count)) { s_count = 0; }
    ~ToolkitAssertionsCounted() { wxSetAssertHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Static because wxSetAssertHandler takes a plain function pointer, which cannot carry an
    // object; this is also why the counter is static.
    static void count(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_count; }
    static int s_count; // touched on the GUI thread only, inside one test
    wxAssertHandler_t m_previous;
};

int ToolkitAssertionsCounted::s_count = 0;

TEST_F(TorviGLCanvasTest, CanvasTellsWhetherItsPixelFormatWasAccepted)
{
    const std::unique_ptr<int[]> best(TorviGLCanvas::newBestAttributesList(1, 24, 64));
    EXPECT_TRUE(wxGLCanvas::IsDisplaySupported(best.get())) << "the best list is one the display offers";
    auto* good = new QuadCanvas(panel, wxPoint(0, 0), nullptr, best.get());
    EXPECT_TRUE(good->pixelFormatAccepted());

    const std::unique_ptr<int[]> refused(TorviGLCanvas::newAttributesList(3, 24, 64));
    if (wxGLCanvas::IsDisplaySupported(refused.get()))
        GTEST_SKIP() << "this display offers 64 samples: no list to refuse";
    QuadCanvas* bad = nullptr;
    {
        // The inner scope puts the previous handler back right after the construction, so an
        // assertion in the later steps is not swallowed.
        const ToolkitAssertionsCounted assertions;
        bad = new QuadCanvas(panel, wxPoint(200, 0), nullptr, refused.get());
        EXPECT_GE(assertions.count(), 1) << "the toolkit reports the refusal";
    }
    EXPECT_FALSE(bad->pixelFormatAccepted());
    EXPECT_FALSE(bad->setContextCurrent()) << "no context without a pixel format";
    unsigned char sentinel = 7;
    unsigned char* pixels = &sentinel;
    bad->getScreenshot(&pixels, 64, 48);
    EXPECT_EQ(pixels, &sentinel);
    // The refused canvas is destroyed before the good one is painted, which shows that the failure
    // leaves its neighbour working.
    bad->Destroy();

    widgets_test::settle(*panel);
    EXPECT_TRUE(paint(*good));
}

} // namespace
