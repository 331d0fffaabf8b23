#pragma once

// The saved-views manager's display on the main window: the GL canvas and the window's layout
// (none in windows without one). Both are owned by the toolkit and outlive the manager.

#include "ViewsDisplay.h"

namespace Veltrin
{

class GLCanvas;

class GLCanvasViewsDisplay final : public ViewsDisplay
{
public:
    // `canvas` is required; `layout` may be null.
    GLCanvasViewsDisplay(GLCanvas& canvas, ViewLayout* layout) : m_canvas(canvas), m_layout(layout) {}

    Camera2DGUIManager& getCamera() const override;
    int getViewMode() const override;
    void setViewMode(int mode) override;
    float getAlphaValue() const override;
    void setAlphaValue(float value, bool animation) override;
    int getAlphaMode() const override;
    void setAlphaMode(int mode) override;
    void startCameraInterpolation() override;
    void startCameraInterpolationTimer() override;
    void stopCameraInterpolation() override;
    void zoomReportExtent() override;
    void performRenderPrecomputation() override;
    void refresh() override;
    bool isDrawingEnabled() const override;
    void enableDrawing(bool enable) override;
    void getClientSize(int& width, int& height) const override;
    void setTextScale(double scale) override;
    void getScreenshot(wxImage& image, int width, int height) override;
    void getScreenshotMaxResolution(int& width, int& height) const override;
    void initViewSettings(ViewSettings& settings) const override;
    void applyViewSettings(const ViewSettings& settings) override;

private:
    GLCanvas& m_canvas;
    ViewLayout* m_layout; // not owned
};

} // namespace Veltrin
