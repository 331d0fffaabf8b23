// The main window's display for the picture tags, and the picture roots of
// the tag tree.

#include "CanvasPictureHost.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "ProjectData.h"
#include "View.h"
#include "ViewsGUIManager.h"

#include "ProcessLog.h"
#include "GradientReportTag.h"
#include "SimulationResultGUIManagerBase.h"
#include "StandardViewReportTag.h"
#include "Translation.h"
#include "ViewReportTag.h"

#include <boost/make_shared.hpp>
#include <wx/image.h>

#include <exception>

namespace Veltrin
{

namespace
{

// The canvas state a picture changes outside the saved-views manager: the
// text scale, the label switch and a running camera animation.
class CanvasStateScope
{
public:
    // Saves the text scale and the label switch before a picture changes them; the destructor puts
    // them back on every way out, by return or by exception.
    CanvasStateScope(GLCanvas& canvas, bool pauseAnimation)
        : m_canvas(canvas), m_textScale(canvas.getTextScale()), m_labels(canvas.getShowLabels()),
          m_pausedAnimation(pauseAnimation)
    {
        if (m_pausedAnimation)
            m_canvas.pauseCameraAnimation();
    }
    ~CanvasStateScope()
    {
        m_canvas.setTextScale(m_textScale);
        m_canvas.setShowLabels(m_labels);
        // Resumed only if this scope paused it, and after the scale and labels are back.
        if (m_pausedAnimation)
            m_canvas.resumeCameraAnimation();
    }
    // A copy would restore the state, and resume the animation, a second time.
    CanvasStateScope(const CanvasStateScope&) = delete;
    CanvasStateScope& operator=(const CanvasStateScope&) = delete;

private:
    GLCanvas& m_canvas;
    double m_textScale;
    bool m_labels;
    bool m_pausedAnimation;
};

struct StandardView
{
    const wchar_t* tag;
    const char* name;
    int viewMode;
};

// These roots come first in the tree, in this order, ahead of those that depend on the
// simulations.
const StandardView standardViewsBefore[] = {
    {L"Areas_and_isotherms_view", "Areas and isotherms view", 14},
    {L"Temperatures_view", "Temperatures view", 5},
    {L"Isotherms_view", "Isotherms view", 6},
    {L"Areas_view", "Areas view", 10},
    {L"Boundary_view", "Boundary view", 11},
    {L"Flow_view", "Flow view", 7},
    {L"Flow_direction_view", "Flow direction view", 8},
};

} // namespace

// Only a weak pointer to the views manager is kept, so a tag that holds this host does not keep
// the manager alive. Queries that need the manager lock it anew and give a neutral answer once it
// is gone. The canvas is a plain pointer: it may be null, but otherwise must outlive the use of
// this host.
CanvasPictureHost::CanvasPictureHost(GLCanvas* canvas, const boost::weak_ptr<ViewsGUIManager>& views)
    : m_canvas(canvas), m_views(views)
{
}

CanvasPictureHost::~CanvasPictureHost() = default;

bool CanvasPictureHost::hasViews() const
{
    return m_canvas != nullptr && !m_views.expired();
}

bool CanvasPictureHost::isPictureBusy() const
{
    const auto views = m_views.lock();
    return views && views->isPrintBusy();
}

void CanvasPictureHost::getScreenshotMaxResolution(int& width, int& height) const
{
    width = 2048;
    height = 2048;
    if (m_canvas)
        m_canvas->getScreenshotMaxResolution(width, height);
}

void CanvasPictureHost::getViewportSize(int& width, int& height) const
{
    // Without a canvas or a camera the size is reported as 0 by 0.
    width = 0;
    height = 0;
    if (m_canvas && m_canvas->getCamera())
    {
        width = m_canvas->getCamera()->getViewportSize().x;
        height = m_canvas->getCamera()->getViewportSize().y;
    }
}

int CanvasPictureHost::getNumSimulations() const
{
    const auto views = m_views.lock();
    // The results can be missing although the manager lives, hence the second test; both cases
    // count as no simulations.
    return views && views->m_results ? views->m_results->getNumSimulations() : 0;
}

std::wstring CanvasPictureHost::getSimulationName(int simulation) const
{
    std::wstring name;
    if (const auto views = m_views.lock(); views && views->m_results)
        views->m_results->getSimulationName(simulation, name);
    return name;
}

std::wstring CanvasPictureHost::getSimulationTag(int simulation) const
{
    std::wstring tag;
    if (const auto views = m_views.lock(); views && views->m_results)
        views->m_results->getSimulationTag(simulation, tag);
    return tag;
}

int CanvasPictureHost::getSimulationByTag(const std::wstring& tag) const
{
    const auto views = m_views.lock();
    // -1 stands for a missing manager or missing results, since 0 is itself used as a simulation
    // number.
    return views && views->m_results ? views->m_results->getSimulationByTag(tag) : -1;
}

int CanvasPictureHost::getNumSections() const
{
    const auto views = m_views.lock();
    return views && views->getProject() ? views->getProject()->getNumSections() : 0;
}

std::wstring CanvasPictureHost::getSectionName(int section) const
{
    std::wstring name;
    if (const auto views = m_views.lock(); views && views->getProject())
        views->getProject()->getSectionName(section, name);
    return name;
}

int CanvasPictureHost::getCurrentSection() const
{
    const auto views = m_views.lock();
    return views ? views->getCurrentSection() : 0;
}

int CanvasPictureHost::getNumViews() const
{
    const auto views = m_views.lock();
    return views ? static_cast<int>(views->getViews().size()) : 0;
}

std::wstring CanvasPictureHost::getViewName(int view) const
{
    std::wstring name;
    const auto views = m_views.lock();
    // An index outside the list, such as -1, or an empty entry gives an empty name.
    if (views && view >= 0 && view < static_cast<int>(views->getViews().size()) && views->getViews()[view])
        views->getViews()[view]->m_viewSettings.getName(name);
    return name;
}

bool CanvasPictureHost::getViewDisplay(int view, int& viewMode, int& simulation) const
{
    const auto views = m_views.lock();
    // When this returns false, both outputs keep their former values.
    if (!views || view < 0 || view >= static_cast<int>(views->getViews().size()) || !views->getViews()[view])
        return false;
    const ViewSettings& settings = views->getViews()[view]->m_viewSettings;
    viewMode = settings.m_viewMode;
    simulation = static_cast<int>(settings.m_uiSimulation);
    return true;
}

bool CanvasPictureHost::getGradientInformation(int viewMode, int simulation, wxBitmap& bitmap, wxString& low,
                                               wxString& high) const
{
    return m_canvas && m_canvas->getGradientInformation(viewMode, simulation, bitmap, low, high);
}

bool CanvasPictureHost::getGradientInformation(wxBitmap& bitmap, wxString& low, wxString& high) const
{
    return m_canvas && m_canvas->getGradientInformation(bitmap, low, high);
}

// Sets the canvas up for one request, takes the picture and lets two scope objects put the state
// back. With pixels set, the raw buffer is filled and image is ignored; with neither set, the
// result is false.
bool CanvasPictureHost::takePicture(const ViewPictureRequest& request, unsigned char** pixels, wxImage* image)
{
    const boost::shared_ptr<ViewsGUIManager> views = m_views.lock();
    // Refused before either scope exists, so a running print is not disturbed.
    if (!views || !m_canvas || !m_canvas->getCamera() || views->isPrintBusy() || request.width <= 0 ||
        request.height <= 0)
        return false;
    try
    {
        // Declared before printScope and so destroyed after it: the text scale and labels saved
        // here are written back last.
        const CanvasStateScope canvasState(*m_canvas, !request.savedView);
        const ViewsGUIManager::PrintScope printScope(*views, true, true);
        if (request.savedView)
            views->selectView(request.viewIndex, true, true);
        else
        {
            const int sections = getNumSections();
            views->setCurrentSection(request.section, true);
            views->setCurrentSimulation(request.simulation);
            m_canvas->setViewMode(request.viewMode, true);
            // The section number may equal the count: with 3 sections, 0 to 2 name a section and 3
            // asks for the 3D view. Without sections, 0 would equal the count as well, so the
            // first test keeps 3D off.
            m_canvas->enable3DView(sections > 0 && request.section == sections, false);
        }
        // The size is set before the zoom, so that the zoom calls run with the picture's viewport
        // and not the window's.
        m_canvas->getCamera()->resize(Camera2DGUIManager::vec2i(request.width, request.height));
        // A saved view gets no zoom call unless the request asks for the extent.
        if (!request.savedView)
            m_canvas->zoomExtent(request.minimalZoom, request.zoom, false);
        else if (request.zoomExtent)
            m_canvas->zoomExtent(true, 1.05, false);
        // Set after the view is selected, so that the request's scale and labels have the last
        // word.
        m_canvas->setTextScale(request.textScale);
        m_canvas->setShowLabels(request.labels);

        if (pixels)
        {
            *pixels = nullptr;
            // The pointer is null beforehand, so a non-null one afterwards tells that a picture
            // was made; the buffer is then left to the caller.
            m_canvas->getScreenshot(pixels, request.width, request.height);
            return *pixels != nullptr;
        }
        if (!image)
            return false;
        // Taken into a local first, so a failed picture leaves the caller's image unchanged.
        wxImage taken;
        m_canvas->getScreenshot(taken, request.width, request.height);
        if (!taken.IsOk())
            return false;
        *image = taken;
        return true;
    }
    catch (const std::exception& error)
    {
        if (pixels)
        {
            delete[] *pixels;
            *pixels = nullptr;
        }
        // Both scopes have ended by now, so their restoring runs before the failure is logged.
        errorLog() << "Report picture: rendering the view failed: " << error.what() << std::endl;
        return false;
    }
}

// The returned function keeps the factory's address, not a copy: the factory must outlive it, and
// its views and units managers are fetched at each call, so a later change is picked up.
ReportTagFactory::ViewRootsMaker makeViewRootsMaker(const ReportTagFactory& factory)
{
    const ReportTagFactory* source = &factory;
    return [source](GLCanvas* canvas, const CondensationSimulations& condensation,
                    const ReportTagFactory::TagList& oldRoots, ReportTagFactory::TagList& roots)
    {
        // Freeing GL objects needs a current context, so the old tags are cleared only when the
        // canvas is on screen and its context can be made current.
        if (canvas && !oldRoots.empty() && canvas->IsShownOnScreen() && canvas->setContextCurrent())
            for (const boost::shared_ptr<ReportTag>& tag : oldRoots)
                if (tag)
                    tag->clearGL();

        const boost::shared_ptr<ViewsGUIManager>& views = source->getViewsManager();
        const auto host = boost::make_shared<CanvasPictureHost>(canvas, views);
        const boost::shared_ptr<ci::UnitsManager>& units = source->getUnitsManager();
        const std::wstring root;
        const std::vector<std::wstring> none;
        const auto standard = [&](const wchar_t* tag, const char* name, int viewMode, int simulation)
        {
            roots.push_back(boost::make_shared<StandardViewReportTag>(
                root, none, units, host, std::wstring(ci::Translation::getTranslation(name)), tag, viewMode,
                simulation));
        };
        for (const StandardView& view : standardViewsBefore)
            standard(view.tag, view.name, view.viewMode, 0);
        // -1 means that there is no such simulation, and the root is left out. The mold and dew
        // roots share view mode 9 and differ in the simulation they show.
        if (condensation.condensation != -1)
            standard(L"Condensation_view", "Mold view", 9, condensation.condensation);
        if (condensation.dew != -1)
            standard(L"Dew_view", "Sup. cond. view", 9, condensation.dew);
        standard(L"Triangulation_view", "Subdivision view", 12, 0);

        // Index -1 matches no saved view: for it the host's getViewName gives an empty name and
        // getViewDisplay gives false.
        roots.push_back(boost::make_shared<ViewReportTag>(root, none, units, host, -1));
        if (views)
            for (int i = 0; i < static_cast<int>(views->getViews().size()); ++i)
                roots.push_back(boost::make_shared<ViewReportTag>(root, none, units, host, i));

        // Modes 5 and 7 are the ones that the temperatures and flow views use in the table above.
        roots.push_back(boost::make_shared<GradientReportTag>(
            root, none, units, std::wstring(ci::Translation::getTranslation("Temperatures gradient")),
            L"Temperatures_gradient", 5, host));
        roots.push_back(boost::make_shared<GradientReportTag>(
            root, none, units, std::wstring(ci::Translation::getTranslation("Flow gradient")), L"Flow_gradient", 7,
            host));
    };
}

} // namespace Veltrin
