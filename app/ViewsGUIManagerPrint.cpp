#include "ViewsGUIManager.h"

#include "Camera2DGUIManager.h"
#include "LabelGUIManager.h"
#include "Settings.h"
#include "View.h"
#include "ViewsDisplay.h"

#include "ProcessLog.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <ostream>
#include <utility>

namespace Veltrin
{

namespace
{

// Clears the display's drawing switch for a scope and gives it back the value it had, so that a
// window locked by a running task stays locked.
class DrawingSwitchOff
{
public:
    explicit DrawingSwitchOff(ViewsDisplay* display) : m_display(display)
    {
        if (!m_display)
            return;
        m_wasEnabled = m_display->isDrawingEnabled();
        m_display->enableDrawing(false);
    }
    ~DrawingSwitchOff()
    {
        if (m_display)
            m_display->enableDrawing(m_wasEnabled);
    }
    DrawingSwitchOff(const DrawingSwitchOff&) = delete;
    DrawingSwitchOff& operator=(const DrawingSwitchOff&) = delete;
    bool wasEnabled() const { return m_wasEnabled; }

private:
    ViewsDisplay* m_display;
    bool m_wasEnabled = false;
};

// Sets a bool setting for a scope and puts the old value back (false when it was missing).
class SettingOverride
{
public:
    SettingOverride(Settings* settings, const char* group, const char* key, bool value)
        : m_settings(settings), m_group(group), m_key(key)
    {
        ci::ParameterMap* map = groupMap();
        if (!map)
            return;
        ci::get_param(m_key, *map, m_old);
        ci::set_param(m_key, *map, value);
    }
    ~SettingOverride()
    {
        if (ci::ParameterMap* map = groupMap())
            ci::set_param(m_key, *map, m_old);
    }
    SettingOverride(const SettingOverride&) = delete;
    SettingOverride& operator=(const SettingOverride&) = delete;

private:
    ci::ParameterMap* groupMap() const
    {
        ci::ParameterMap* map = nullptr;
        if (m_settings)
            ci::get_param(m_group, m_settings->m_parameters, map);
        return map;
    }

    Settings* m_settings;
    const char* m_group;
    const char* m_key;
    bool m_old = false;
};

} // namespace

// --- the view stack ---

bool ViewsGUIManager::pushView()
{
    ViewStackItem item;
    item.selectedView = m_selectedView;
    item.view = boost::make_shared<View>(true);
    if (!buildCurrentView(*item.view))
        return false;
    if (m_labels)
    {
        item.labelSelection = m_labels->getSelectedLabels();
        m_labels->getLabelsLayoutCache(item.layoutCache);
    }
    m_viewStack.push_back(std::move(item));
    if (m_display)
        m_display->getCamera().pushState();
    return true;
}

void ViewsGUIManager::popView()
{
    if (m_viewStack.empty())
        return;
    const ViewStackItem item = std::move(m_viewStack.back());
    // The camera's stack shrinks with the view stack, whatever happens below.
    // The entry goes last: while the user's view is being restored, a view
    // still counts as applied for a moment, so that the rendering settings'
    // refresh of the window's controls waits for the user's own view.
    struct StackPop
    {
        std::deque<ViewStackItem>& stack;
        ViewsDisplay* display;
        ~StackPop()
        {
            if (display)
                display->getCamera().popState();
            stack.pop_back();
        }
    } stackPop{m_viewStack, m_display.get()};
    const DrawingSwitchOff drawing(m_display.get());

    m_selectedView = item.selectedView;
    setView(*item.view, true, false, false);
    // After the view: its identifier makes the labels bake their values again first.
    if (m_labels)
    {
        m_labels->setSelectionSet(item.labelSelection, true);
        m_labels->setLabelsLayoutCache(item.layoutCache);
        // Labels computed meanwhile hold the values of the printed views: all of them compute
        // again for the view restored.
        m_labels->invalidateLabels();
    }
}

// --- printing overrides ---

void ViewsGUIManager::beginPrintView(bool ignoreReportPage, bool busy)
{
    if (m_settings)
    {
        m_printSettings.push_back(m_settings->m_parameters);
        ci::ParameterMap printable = m_settings->m_parameters;
        ci::ParameterMap* colours = nullptr;
        if (ci::get_param("color", printable, colours))
            ci::set_param("background", *colours, ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f));
        ci::ParameterMap* grid = nullptr;
        if (ci::get_param("grid_and_axis", printable, grid))
        {
            ci::set_param("grid_visible", *grid, false);
            ci::set_param("axis_visible", *grid, false);
        }
        m_settings->m_parameters = std::move(printable);
    }
    else
        // Without settings the flags still say that a print view is on.
        m_printSettings.emplace_back();
    m_printIgnoreReport = ignoreReportPage;
    m_printBusy = busy;
}

void ViewsGUIManager::endPrintView()
{
    if (!m_printSettings.empty())
    {
        if (m_settings)
            m_settings->m_parameters = std::move(m_printSettings.back());
        m_printSettings.pop_back();
    }
    m_printIgnoreReport = false;
    m_printBusy = false;
}

ViewsGUIManager::PrintScope::PrintScope(ViewsGUIManager& views, bool ignoreReportPage, bool busy) : m_views(views)
{
    if (views.m_display)
    {
        const Camera2DGUIManager::vec2i& size = views.m_display->getCamera().getViewportSize();
        m_hasCamera = true;
        m_viewportWidth = size.x;
        m_viewportHeight = size.y;
    }
    m_pushed = views.pushView();
    views.beginPrintView(ignoreReportPage, busy);
}

ViewsGUIManager::PrintScope::~PrintScope()
{
    try
    {
        m_views.endPrintView();
        if (m_pushed)
            m_views.popView();
    }
    catch (const std::exception& error)
    {
        errorLog() << "Saved views: restoring the display after a printout failed: " << error.what() << std::endl;
    }
    if (m_hasCamera && m_views.m_display)
        m_views.m_display->getCamera().setViewportSize(
            Camera2DGUIManager::vec2i(m_viewportWidth, m_viewportHeight));
}

// --- screenshots ---

void ViewsGUIManager::getScreenshot(wxImage& image, int width, int height) const
{
    if (!m_display)
        return;
    int clientWidth = 0;
    int clientHeight = 0;
    m_display->getClientSize(clientWidth, clientHeight);
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    Camera2DGUIManager& camera = m_display->getCamera();
    // The text keeps its proportion to the width; both come back whichever way the frame ends.
    struct Restore
    {
        ViewsDisplay& display;
        Camera2DGUIManager& camera;
        Camera2DGUIManager::vec2i size;
        ~Restore()
        {
            camera.setViewportSize(size);
            display.setTextScale(1.0);
        }
    } restore{*m_display, camera, Camera2DGUIManager::vec2i(clientWidth, clientHeight)};
    m_display->setTextScale(static_cast<double>(width) / clientWidth);
    camera.setViewportSize(Camera2DGUIManager::vec2i(width, height));
    m_display->getScreenshot(image, width, height);
}

void ViewsGUIManager::getScreenshotMaxResolution(int& width, int& height) const
{
    if (m_display)
        m_display->getScreenshotMaxResolution(width, height);
}

// --- sections ---

void ViewsGUIManager::setCurrentSection(int section, bool apply)
{
    if (section == m_currentSection)
        return;
    m_currentSection = section;
    // Without a callback (2D projects) there is nothing to switch.
    if (!apply || !m_sectionCallback)
        return;
    const SettingOverride noAutoSimulation(m_settings.get(), "simulation", "auto_on_simulation_tab", false);
    bool refreshAfter = false;
    {
        const DrawingSwitchOff drawing(m_display.get());
        m_sectionCallback(section);
        refreshAfter = drawing.wasEnabled();
    }
    if (refreshAfter)
        refresh();
}

} // namespace Veltrin
