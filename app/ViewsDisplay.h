#pragma once

// What the saved-views manager shows saved views on: the canvas with its camera and the main
// window's layout around it. GLCanvasViewsDisplay is the real one; the manager's tests give their
// own. The calls are the canvas's own (GLCanvas.h), under the same names.

#include "ViewLayout.h"

class wxImage;

namespace Veltrin
{

class Camera2DGUIManager;

class ViewsDisplay : public ViewLayout
{
public:
    ViewsDisplay() = default;
    ViewsDisplay(const ViewsDisplay&) = delete;
    ViewsDisplay& operator=(const ViewsDisplay&) = delete;
    virtual ~ViewsDisplay() = default;

    virtual Camera2DGUIManager& getCamera() const = 0;

    virtual int getViewMode() const = 0;
    // Leaves the 3D view as it is.
    virtual void setViewMode(int mode) = 0;
    virtual float getAlphaValue() const = 0;
    // With `animation` also the animation's start and current transparency.
    virtual void setAlphaValue(float value, bool animation) = 0;
    virtual int getAlphaMode() const = 0;
    virtual void setAlphaMode(int mode) = 0;

    // Captures the animation's start and target states; the timer does not start.
    virtual void startCameraInterpolation() = 0;
    virtual void startCameraInterpolationTimer() = 0;
    // Jumps to the target.
    virtual void stopCameraInterpolation() = 0;
    // Fits the camera to the report page of the selected view.
    virtual void zoomReportExtent() = 0;
    virtual void performRenderPrecomputation() = 0;
    virtual void refresh() = 0;

    // The canvas's drawing switch, which the main window's lock also clears while a task runs.
    virtual bool isDrawingEnabled() const = 0;
    virtual void enableDrawing(bool enable) = 0;

    virtual void getClientSize(int& width, int& height) const = 0;
    virtual void setTextScale(double scale) = 0;
    // One frame rendered at width x height into `image`; the image stays as it was on failure
    // (the canvas writes the cause to the error log).
    virtual void getScreenshot(wxImage& image, int width, int height) = 0;
    virtual void getScreenshotMaxResolution(int& width, int& height) const = 0;
};

} // namespace Veltrin
