/*
 * Captures what the display, the results and the labels show as a saved view, and applies such a
 * view back to them. The project owns the list; this class holds an index into it as the
 * selection, plus the current section. The display, the labels and the results may each be absent,
 * and the code that uses them tests for that. Capturing runs through buildCurrentView, applying
 * through setView, which selectView calls with a copy of the entry. setView depends on its order:
 * the target state is set first, then the starting values of an animation are put back.
 */
#include "ViewsGUIManager.h"

#include "Camera2DGUIManager.h"
#include "GLCanvasViewsDisplay.h"
#include "LabelGUIManager.h"
#include "ProjectData.h"
#include "SimulationResultGUIManagerBase.h"
#include "View.h"
#include "ViewSettings.h"
#include "ViewsDisplay.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace Veltrin
{

namespace
{

// getViews returns a reference to this when there is no project, so it has to outlive the call.
const ViewsGUIManager::Views noViews;

// Seconds of the animated move to a view: 0.8 when the view does not say.
double interpolationSeconds(const ci::ParameterMap& parameters)
{
    double seconds = 0.8;
    ci::get_param("interpolation_time", parameters, seconds);
    return seconds;
}

bool skippedOnPlay(const View& view)
{
    // A view without this parameter is played.
    bool skip = false;
    ci::get_param("skip_on_play", view.m_viewSettings.m_parameters, skip);
    return skip;
}

// "View %i" with the number in place of %i.
std::wstring numberedViewName(int number)
{
    std::wstring name = ci::Translation::getTranslation("View %i");
    const std::size_t at = name.find(L"%i");
    const std::wstring digits = std::to_wstring(number);
    // A translation that lacks the placeholder still gets its number, appended after a space, so
    // the search for a free name in addView always moves on to a new text.
    if (at == std::wstring::npos)
        return name + L" " + digits;
    return name.replace(at, 2, digits);
}

bool nameTaken(const ViewsGUIManager::Views& views, const std::wstring& name)
{
    return std::any_of(views.begin(), views.end(),
                       [&name](const boost::shared_ptr<View>& view)
                       {
                           std::wstring other;
                           // A null entry or a view without a name never counts as a clash.
                           return view && view->m_viewSettings.getName(other) && other == name;
                       });
}

} // namespace

// Scales the saved step to the number of steps the simulation has now: a fraction of 0.5 over 10
// steps gives floor(5.001) = 5. A negative saved step comes back as -1, whatever the step count.
int appliedDynamicStep(const ViewSettings& settings, int steps)
{
    if (settings.m_iDynamicStep < 0)
        return -1;
    // The fraction is single precision: s / n times n falls just short of s for
    // about one pair in twenty, so a thousandth of a step is allowed before truncating.
    constexpr double stepTolerance = 1e-3;
    return static_cast<int>(std::floor(static_cast<double>(settings.getRationalDynamicStep()) * steps + stepTolerance));
}

ViewsGUIManager::ViewsGUIManager() = default;

// A null canvas gives a null display, and the manager then works on the list, the results and the
// labels alone.
ViewsGUIManager::ViewsGUIManager(const boost::shared_ptr<ProjectData>& project,
                                 const boost::shared_ptr<Settings>& settings, ViewLayout* mainFrame,
                                 GLCanvas* canvas, ViewAppliedCallback viewApplied)
    : ViewsGUIManager(project, settings,
                      canvas ? boost::make_shared<GLCanvasViewsDisplay>(*canvas, mainFrame)
                             : boost::shared_ptr<ViewsDisplay>(),
                      std::move(viewApplied))
{
}

ViewsGUIManager::ViewsGUIManager(const boost::shared_ptr<ProjectData>& project,
                                 const boost::shared_ptr<Settings>& settings,
                                 const boost::shared_ptr<ViewsDisplay>& display, ViewAppliedCallback viewApplied)
    : m_project(project), m_display(display), m_viewAppliedCallback(std::move(viewApplied)), m_settings(settings)
{
}

ViewsGUIManager::~ViewsGUIManager() = default;

void ViewsGUIManager::setLabelManager(const boost::shared_ptr<LabelGUIManager>& labels)
{
    m_labels = labels;
    // Labels attached after a view was selected are brought into line with that view at once.
    if (const boost::shared_ptr<View> view = getSelectedView(); view && m_labels)
        m_labels->setLayersVisibility(view->m_viewSettings.m_labelLayersVisibility);
}

const ViewsGUIManager::Views& ViewsGUIManager::getViews() const
{
    return m_project ? m_project->getViews() : noViews;
}

bool ViewsGUIManager::inList(int index) const
{
    return index >= 0 && index < static_cast<int>(getViews().size());
}

boost::shared_ptr<View> ViewsGUIManager::getSelectedView() const
{
    // The index is checked at each use, because the list belongs to the project and nothing ties
    // the index to its length.
    if (!inList(m_selectedView))
        return {};
    return getViews()[static_cast<std::size_t>(m_selectedView)];
}

int ViewsGUIManager::getSelectionViewID() const
{
    const boost::shared_ptr<View> view = getSelectedView();
    return view ? view->m_iID : -1;
}

int ViewsGUIManager::getViewID(int index) const
{
    return inList(index) ? getViews()[static_cast<std::size_t>(index)]->m_iID : -1;
}

void ViewsGUIManager::changed() const
{
    if (m_changedCallback)
        m_changedCallback();
}

void ViewsGUIManager::refresh() const
{
    if (m_display)
        m_display->refresh();
}

// The result and `out` say different things. True with an empty `out` means there are no settings
// to handle, and callers carry on without them; false means the lookup failed, and
// buildCurrentView and setView then stop.
bool ViewsGUIManager::renderingSettings(boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& out,
                                        const char* what) const
{
    // Cleared first, so that the second lookup in setView cannot leave the validator of the
    // previous section in place.
    out.reset();
    if (!m_results || !m_results->getDictionary())
        return true;
    try
    {
        out = m_results->getCurrentRenderingSettings();
        return true;
    }
    catch (const boost::bad_weak_ptr&)
    {
        errorLog() << "Saved views: " << what
                   << " failed: the project's rendering settings are no longer in its dictionary (internal error); "
                      "the display stays as it was."
                   << std::endl;
        return false;
    }
}

// --- the list ---

bool ViewsGUIManager::buildCurrentView(View& out) const
{
    // Looked up before anything is captured, so a failure returns with `out` untouched and addView
    // and updateView leave the list as it is.
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> rendering;
    if (!renderingSettings(rendering, "capturing the display"))
        return false;
    ViewSettings settings;
    if (m_labels)
        settings.m_labelLayersVisibility = m_labels->getLayersVisibility();
    if (m_results)
    {
        // A negative current simulation is stored as 0; cast straight to the unsigned field it
        // would become a huge number.
        const int simulation = std::max(0, m_results->getCurrentSimulation());
        settings.m_uiSimulation = static_cast<std::uint32_t>(simulation);
        settings.m_iDynamicStep = m_results->getCurrentDynamicStep();
        // Asked for the simulation stored above, so that the step count and the simulation belong
        // together.
        settings.m_iNumDynamicSteps = m_results->getNumDynamicSteps(simulation);
    }
    settings.m_iSection = m_currentSection;
    CameraView camera;
    if (m_display)
    {
        settings.m_viewMode = static_cast<ViewMode>(m_display->getViewMode());
        settings.m_fAlphaValue = m_display->getAlphaValue();
        settings.m_alphaMode = static_cast<AlphaMode>(m_display->getAlphaMode());
        m_display->initViewSettings(settings);
        camera = *m_display->getCamera().getCurrentView();
    }
    if (rendering)
        settings.m_renderingSettings = rendering->getParameterMap();
    out = View(camera, settings);
    return true;
}

void ViewsGUIManager::getCurrentView(View& out) const
{
    // The result is dropped: on failure the caller's view simply stays as it was passed in.
    buildCurrentView(out);
}

int ViewsGUIManager::addView(int after)
{
    if (!m_project)
        return -1;
    const Views& views = getViews();
    // A negative `after` appends. In a list of three, 1 gives position 2, and 9 is cut to position
    // 3, the end.
    const int target = after < 0 ? static_cast<int>(views.size()) : std::min(after + 1, static_cast<int>(views.size()));
    View view(true);
    if (!buildCurrentView(view))
        return -1;
    // The new view inherits the selected view's parameters, such as its interpolation time and
    // skip_on_play. This comes before setName, so nothing copied here can replace the new name.
    if (const boost::shared_ptr<View> selected = getSelectedView())
        view.m_viewSettings.m_parameters = selected->m_viewSettings.m_parameters;
    // Counting starts at the length before the insertion: with three views the first try is "View
    // 3", then "View 4" if that is taken. The list is finite, so a free number is found.
    int number = static_cast<int>(views.size());
    std::wstring name = numberedViewName(number);
    while (nameTaken(views, name))
        name = numberedViewName(++number);
    view.m_viewSettings.setName(name);

    m_project->insertView(view, target);
    if (m_display)
        m_display->getCamera().setView(name, view);
    refresh();
    // The stored copy has an identifier of its own: the labels' per-view values go by that one.
    if (m_labels)
        m_labels->setViewID(getViews()[static_cast<std::size_t>(target)]->m_iID);
    // Set directly instead of through selectView, since the display already shows what was just
    // captured. It waits for the insertion because the position may lie past the end until then.
    m_selectedView = target;
    changed();
    return target;
}

void ViewsGUIManager::updateView(int index)
{
    if (!m_project || !inList(index))
        return;
    View view(true);
    if (!buildCurrentView(view))
        return;
    // Refers to the stored entry itself, so the parameters and the identifier are read from it
    // before the project replaces it. Keeping both means that only the captured state changes.
    const View& stored = *getViews()[static_cast<std::size_t>(index)];
    view.m_viewSettings.m_parameters = stored.m_viewSettings.m_parameters;
    view.m_iID = stored.m_iID;
    m_project->updateView(view, index);
    changed();
    refresh();
}

void ViewsGUIManager::updateView(int index, const View& view)
{
    if (!m_project || !inList(index))
        return;
    // The caller's view goes in as it is; unlike the overload above, nothing is carried over from
    // the stored entry.
    m_project->updateView(view, index);
    changed();
    refresh();
}

void ViewsGUIManager::removeView(int index)
{
    if (!m_project || !inList(index))
        return;
    m_project->removeView(index);
    // Removing any view drops the selection, even if another one was selected, because the indices
    // behind the removed view shift. It happens before the callback, which therefore sees no
    // selection. The display keeps what it shows.
    m_selectedView = -1;
    changed();
    refresh();
}

void ViewsGUIManager::removeAllViews()
{
    if (!m_project)
        return;
    m_project->removeAllViews();
    m_selectedView = -1;
    changed();
    refresh();
}

void ViewsGUIManager::moveViewUp(int index)
{
    if (!m_project || index <= 0 || !inList(index))
        return;
    // Assignment carries the identifier: each view keeps its own, as the report tags find views by it.
    View moved(true);
    // Copied by value, because the next call overwrites this entry with its neighbour.
    moved = *getViews()[static_cast<std::size_t>(index)];
    m_project->updateView(*getViews()[static_cast<std::size_t>(index - 1)], index);
    m_project->updateView(moved, index - 1);
    // The selection follows the view, not the position: moving 2 up turns a selected 2 into 1 and
    // a selected 1 into 2. Other selections stay.
    if (m_selectedView == index)
        m_selectedView = index - 1;
    else if (m_selectedView == index - 1)
        m_selectedView = index;
    changed();
}

// Moving a view down is the same swap as moving the next one up, so the selection is adjusted in
// one place. The last view has no next one and stays.
void ViewsGUIManager::moveViewDown(int index)
{
    if (inList(index) && inList(index + 1))
        moveViewUp(index + 1);
}

// --- selecting and applying ---

namespace
{

// Raised for a scope and put back as it was, so that nested applications
// leave it raised until the outermost ends.
class RaisedFor
{
public:
    explicit RaisedFor(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~RaisedFor() { m_flag = m_previous; }
    RaisedFor(const RaisedFor&) = delete;
    RaisedFor& operator=(const RaisedFor&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace

void ViewsGUIManager::selectView(int index, bool immediate, bool offscreen)
{
    // Raised here as well as in setView, so that deselecting is covered too.
    const RaisedFor applying(m_bApplyingView);
    if (inList(index))
    {
        // Set before the view is applied, so that callbacks run from setView already find the new
        // selection. It stands even if setView gives up early.
        m_selectedView = index;
        // A copy: the callbacks may change the list.
        View view(true);
        view = *getViews()[static_cast<std::size_t>(index)];
        setView(view, immediate, offscreen, true);
        return;
    }
    // The rendering settings are reset only on the way out of a selection. A second deselection
    // leaves alone whatever was changed since the first. If the lookup fails or the validator is
    // of another type, the reset is skipped but the selection is still cleared.
    if (m_selectedView >= 0)
    {
        boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node;
        if (renderingSettings(node, "deselecting the saved view"))
            if (const auto rendering = boost::dynamic_pointer_cast<ci::heat_conduction_2d::RenderingSettingsValidator>(node))
            {
                rendering->resetToStartup();
                rendering->validate();
            }
    }
    m_selectedView = -1;
    refresh();
}

// Applies the section, camera, labels, display modes, simulation and rendering settings in that
// order, then either ends the camera move or sets up the animation. It does not touch the
// selection, so a view outside the list can be applied as well.
void ViewsGUIManager::setView(const View& view, bool immediate, bool offscreen, bool notify)
{
    const RaisedFor applying(m_bApplyingView);
    const ViewSettings& settings = view.m_viewSettings;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> rendering;
    if (!renderingSettings(rendering, "applying a saved view"))
        return;
    // The section goes first, because the simulation and the settings handled below are looked up
    // in its results. Without a section callback the view is applied to the current section.
    if (m_sectionCallback && settings.m_iSection != m_currentSection)
    {
        setCurrentSection(settings.m_iSection, true);
        // Another section has its own results and settings.
        if (!renderingSettings(rendering, "applying a saved view"))
            return;
    }

    if (m_display)
    {
        Camera2DGUIManager& camera = m_display->getCamera();
        // Takes just the camera part of the view, so the time can be set without altering the
        // caller's object.
        CameraView target = view;
        // Converts seconds to milliseconds: the default 0.8 gives 800.
        target.interpolationTime = interpolationSeconds(settings.m_parameters) * 1000.0;
        const std::wstring name = view.is3D ? L"default_3d" : L"default";
        camera.setView(name, target);
        // What is on screen becomes the animation's start.
        camera.setCurrentView(name);
    }
    if (m_labels)
    {
        m_labels->setViewID(view.m_iID);
        m_labels->setLayersVisibility(settings.m_labelLayersVisibility);
    }

    // Read before the view's value is written, because the animation set up at the end starts from
    // it.
    const float previousAlpha = m_display ? m_display->getAlphaValue() : settings.m_fAlphaValue;
    if (m_display)
    {
        m_display->setViewMode(settings.m_viewMode);
        m_display->setAlphaValue(settings.m_fAlphaValue, false);
        m_display->setAlphaMode(settings.m_alphaMode);
    }

    // Capped before the cast: a larger unsigned number could turn negative and pass the test
    // below. The cap itself can never be less than an int count, so such a view counts as having
    // no simulation.
    const int simulation = static_cast<int>(std::min<std::uint32_t>(settings.m_uiSimulation, INT32_MAX));
    const bool simulationExists = m_results && simulation < m_results->getNumSimulations();
    // Read after a possible section change and before the view's step is set, so it is the step
    // the animation starts from.
    const int previousStep = m_results ? m_results->getCurrentDynamicStep() : -1;
    // If the saved simulation does not exist, the results stay where they are and the rest of the
    // view is still applied.
    if (simulationExists)
        m_results->setCurrentSimulation(simulation,
                                        appliedDynamicStep(settings, m_results->getNumDynamicSteps(simulation)));

    if (m_display)
    {
        // The interpolation is started while the view's own step and transparency are in place;
        // the starting values return only further down.
        m_display->setAlphaValue(settings.m_fAlphaValue, false);
        m_display->startCameraInterpolation();
    }
    // A view captured without rendering settings leaves the project's as they are: an empty map
    // would wipe them.
    if (rendering && !settings.m_renderingSettings.empty())
        rendering->setParameterMap(settings.m_renderingSettings, true);

    // An off-screen application neither validates the settings nor reports the view as applied; it
    // marks the rendering data as invalid instead.
    if (offscreen)
    {
        if (m_results)
            m_results->invalidateRenderingData();
    }
    else
    {
        if (rendering)
            rendering->validate();
        // Called between the two stages, so the callback finds the view's own step and
        // transparency, not the starting values of the animation.
        if (notify && m_viewAppliedCallback)
            m_viewAppliedCallback(view);
    }

    // For an animated change the old step is limited to the simulation now shown: step 12 with 10
    // steps becomes 9, while -1 stays -1.
    if (immediate)
    {
        if (m_display)
            m_display->stopCameraInterpolation();
    }
    else
    {
        // The animation carries the step and the transparency from what was shown to the view's.
        if (simulationExists)
            m_results->setCurrentSimulation(
                simulation, std::min(previousStep, m_results->getNumDynamicSteps(simulation) - 1));
        if (m_display)
            m_display->setAlphaValue(previousAlpha, true);
    }

    if (m_display)
    {
        if (view.report())
            m_display->zoomReportExtent();
        m_display->performRenderPrecomputation();
        if (!offscreen)
            m_display->applyViewSettings(settings);
        // An animated change leaves the drawing to the timer, an immediate one on screen needs a
        // single refresh, and an immediate off-screen one gets neither.
        if (!immediate)
            m_display->startCameraInterpolationTimer();
        else if (!offscreen)
            m_display->refresh();
    }
}

// `from` itself is a candidate, which is why playback passes the selected index plus one; with no
// selection that is 0, the start. If only view 1 of three is skipped, 1 gives 2 and 3 gives -1.
int ViewsGUIManager::getNextPlayView(int from) const
{
    const Views& views = getViews();
    if (from < 0)
        return -1;
    for (int index = from; index < static_cast<int>(views.size()); ++index)
        if (!skippedOnPlay(*views[static_cast<std::size_t>(index)]))
            return index;
    return -1;
}

// --- sections, simulations, label layers ---

void ViewsGUIManager::setCurrentSimulation(int simulation)
{
    // A negative number is taken as 0, but one past the last simulation is ignored. The step
    // passed on is -1, as for a view saved without a step.
    simulation = std::max(0, simulation);
    if (m_results && simulation < m_results->getNumSimulations())
        m_results->setCurrentSimulation(simulation, -1);
}

void ViewsGUIManager::purgeUnusedLayers()
{
    if (!m_labels)
        return;
    std::vector<int> removed;
    m_labels->purgeUnusedLayers(removed);
    if (removed.empty())
        return;
    for (const boost::shared_ptr<View>& view : getViews())
    {
        // Views of other sections keep their flags, since the layers were removed from the current
        // one.
        if (!view || view->m_viewSettings.m_iSection != m_currentSection)
            continue;
        // Edits the project's view in place. With flags for layers 0 to 3 and layers 1 and 3
        // removed, 3 is erased first, then 1, leaving those of 0 and 2. Erasing 1 first would
        // shift the last flag to position 2, and index 3 would miss it.
        std::vector<bool>& flags = view->m_viewSettings.m_labelLayersVisibility;
        // From the last removed layer down, so that the earlier indices still hold.
        for (auto layer = removed.rbegin(); layer != removed.rend(); ++layer)
            if (*layer >= 0 && *layer < static_cast<int>(flags.size()))
                flags.erase(flags.begin() + *layer);
    }
}

} // namespace Veltrin
