/*
 * Passes the calls of the saved-views display on to the GL canvas, and the two view-settings calls
 * to the window layout. It keeps no values of its own, so what is read here is whatever the canvas
 * or layout holds at that moment. Where the canvas takes more arguments than the interface offers,
 * they are fixed here.
 */
#include "GLCanvasViewsDisplay.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"

namespace Veltrin
{

Camera2DGUIManager& GLCanvasViewsDisplay::getCamera() const
{
    // The canvas must have a camera by now, and the reference is good only as long as that camera
    // lives.
    return *m_canvas.getCamera();
}

int GLCanvasViewsDisplay::getViewMode() const
{
    return m_canvas.getViewMode();
}

void GLCanvasViewsDisplay::setViewMode(int mode)
{
    m_canvas.setViewMode(mode, false);
}

float GLCanvasViewsDisplay::getAlphaValue() const
{
    return m_canvas.getAlphaValue();
}

void GLCanvasViewsDisplay::setAlphaValue(float value, bool animation)
{
    m_canvas.setAlphaValue(value, animation);
}

int GLCanvasViewsDisplay::getAlphaMode() const
{
    return m_canvas.getAlphaMode();
}

void GLCanvasViewsDisplay::setAlphaMode(int mode)
{
    // The cast checks no range, so a number without an enumerator reaches the canvas as it is.
    m_canvas.setAlphaMode(static_cast<AlphaMode>(mode));
}

void GLCanvasViewsDisplay::startCameraInterpolation()
{
    m_canvas.startCameraInterpolation(false);
}

void GLCanvasViewsDisplay::startCameraInterpolationTimer()
{
    m_canvas.startCameraInterpolationTimer();
}

void GLCanvasViewsDisplay::stopCameraInterpolation()
{
    m_canvas.stopCameraInterpolation();
}

void GLCanvasViewsDisplay::zoomReportExtent()
{
    m_canvas.zoomExtent(false, 1.0, true);
}

void GLCanvasViewsDisplay::performRenderPrecomputation()
{
    m_canvas.performRenderPrecomputation();
}

void GLCanvasViewsDisplay::refresh()
{
    m_canvas.Refresh();
}

bool GLCanvasViewsDisplay::isDrawingEnabled() const
{
    return m_canvas.isDrawingEnabled();
}

void GLCanvasViewsDisplay::enableDrawing(bool enable)
{
    m_canvas.enableDrawing(enable);
}

void GLCanvasViewsDisplay::getClientSize(int& width, int& height) const
{
    m_canvas.GetClientSize(&width, &height);
}

void GLCanvasViewsDisplay::setTextScale(double scale)
{
    m_canvas.setTextScale(scale);
}

void GLCanvasViewsDisplay::getScreenshot(wxImage& image, int width, int height)
{
    m_canvas.getScreenshot(image, width, height);
}

void GLCanvasViewsDisplay::getScreenshotMaxResolution(int& width, int& height) const
{
    m_canvas.getScreenshotMaxResolution(width, height);
}

void GLCanvasViewsDisplay::initViewSettings(ViewSettings& settings) const
{
    // Without a layout the settings stay as the caller filled them, so any defaults must be set
    // beforehand.
    if (m_layout)
        m_layout->initViewSettings(settings);
}

void GLCanvasViewsDisplay::applyViewSettings(const ViewSettings& settings)
{
    if (m_layout)
        m_layout->applyViewSettings(settings);
}

} // namespace Veltrin
