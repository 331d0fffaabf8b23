#pragma once

// The display of the picture tags in the main window: the main canvas and the
// Simulation tab's saved-views manager, which the host holds weakly. A
// picture holds the manager's print scope and puts the canvas's text scale,
// label switch and camera animation back on every path, so the user's
// display comes back as it was also when rendering fails.

#include "ReportTagFactory.h"
#include "ViewPictureHost.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Veltrin
{

class GLCanvas;
class ViewsGUIManager;

class CanvasPictureHost : public ViewPictureHost
{
public:
    CanvasPictureHost(GLCanvas* canvas, const boost::weak_ptr<ViewsGUIManager>& views);
    ~CanvasPictureHost() override;

    bool hasViews() const override;
    bool isPictureBusy() const override;
    void getScreenshotMaxResolution(int& width, int& height) const override;
    void getViewportSize(int& width, int& height) const override;
    int getNumSimulations() const override;
    std::wstring getSimulationName(int simulation) const override;
    std::wstring getSimulationTag(int simulation) const override;
    int getSimulationByTag(const std::wstring& tag) const override;
    int getNumSections() const override;
    std::wstring getSectionName(int section) const override;
    int getCurrentSection() const override;
    int getNumViews() const override;
    std::wstring getViewName(int view) const override;
    bool getViewDisplay(int view, int& viewMode, int& simulation) const override;
    bool getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& low,
                                wxString& high) const override;
    bool getGradientInformation(wxBitmap& bitmap, wxString& low, wxString& high) const override;
    bool takePicture(const ViewPictureRequest& request, unsigned char** pixels, wxImage* image) override;

private:
    GLCanvas* m_canvas;
    boost::weak_ptr<ViewsGUIManager> m_views;
};

// The picture roots of the main window's tag tree (standard views, the
// condensation views, "Viewport", the saved views of the factory's manager,
// the two colour legends) on the canvas handed to generateTags. Saved views
// only while the factory has a manager.
ReportTagFactory::ViewRootsMaker makeViewRootsMaker(const ReportTagFactory& factory);

} // namespace Veltrin
