#pragma once

// The saved-views manager of a project: the named views of the display the user stores, reorders,
// applies and plays. A saved view is the camera plus the display around it (view mode,
// transparency, simulation and dynamic step, section, label layers, rendering settings and window
// layout). The views live in the project document; the manager holds the selection and the links
// to the display (canvas, camera, window layout), the label editor, the results editor and the
// application settings.
//
// Printing and view pictures apply other views for a moment: pushView saves the whole display,
// beginPrintView switches the settings to a printable form (white background, no grid, no axes),
// and endPrintView and popView give the user back exactly what was on screen. PrintScope does the
// four calls in that order, so that an error or a cancelled printout still restores.
//
// GUI thread only. Definitions: ViewsGUIManager.cpp (list, selection, applying),
// ViewsGUIManagerPrint.cpp (view stack, printing overrides, screenshots, sections).

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <map>
#include <set>
#include <vector>

class wxImage;

namespace ci
{
class AlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace Veltrin
{

class GLCanvas;
class LabelGUIManager;
class LabelValidator;
class ProjectData;
class Settings;
class View;
class ViewLayout;
class ViewSettings;
class ViewsDisplay;
struct LabelLayoutCache;

class ViewsGUIManager
{
public:
    using ResultsManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    using ViewAppliedCallback = boost::function<void(const View&)>;
    using Views = std::vector<boost::shared_ptr<View>>;
    // The label editor's layouts by label node (LabelGUIManager::LayoutCaches).
    using LayoutCaches = std::map<boost::shared_ptr<ci::AlgorithmValidator>, boost::shared_ptr<LabelLayoutCache>>;

    // The display state that pushView saved.
    struct ViewStackItem
    {
        int selectedView = -1;
        boost::shared_ptr<View> view;
        std::set<boost::shared_ptr<LabelValidator>> labelSelection;
        LayoutCaches layoutCache;
    };

    // pushView and beginPrintView on entry; endPrintView, popView and the camera's viewport size
    // back on exit, whichever way the scope is left. Failures on exit go to the error log.
    class PrintScope
    {
    public:
        PrintScope(ViewsGUIManager& views, bool ignoreReportPage, bool busy);
        ~PrintScope();
        PrintScope(const PrintScope&) = delete;
        PrintScope& operator=(const PrintScope&) = delete;

    private:
        ViewsGUIManager& m_views;
        bool m_pushed = false;
        bool m_hasCamera = false;
        int m_viewportWidth = 0;
        int m_viewportHeight = 0;
    };

    // No project, no display: nothing to select.
    ViewsGUIManager();
    // The main window's manager: it shows views on `canvas` (may be null in windows without one)
    // and the window layout of `mainFrame` (may be null).
    ViewsGUIManager(const boost::shared_ptr<ProjectData>& project, const boost::shared_ptr<Settings>& settings,
                    ViewLayout* mainFrame, GLCanvas* canvas, ViewAppliedCallback viewApplied);
    // A manager on another display (the tests give their own).
    ViewsGUIManager(const boost::shared_ptr<ProjectData>& project, const boost::shared_ptr<Settings>& settings,
                    const boost::shared_ptr<ViewsDisplay>& display, ViewAppliedCallback viewApplied);
    ViewsGUIManager(const ViewsGUIManager&) = delete;
    ViewsGUIManager& operator=(const ViewsGUIManager&) = delete;
    virtual ~ViewsGUIManager();

    // The label editor; a selected view's label layers go to it at once.
    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& labels);
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labels; }

    // --- the list ---

    // The project whose views these are; null without one.
    const boost::shared_ptr<ProjectData>& getProject() const { return m_project; }
    // The project's saved views; none without a project.
    const Views& getViews() const;
    // The selected view; null when none is (or the selection lies outside the list).
    virtual boost::shared_ptr<View> getSelectedView() const;
    int getSelectedViewIndex() const { return m_selectedView; }
    // The identifier of the selected view, -1 when none is.
    int getSelectionViewID() const;
    // The identifier of the view at `index`, -1 outside the list.
    int getViewID(int index) const;

    // Inserts a view of the display after position `after` (-1: at the end), named "View %i" by
    // the first free number from the number of views, and selects it; a selected view gives it
    // its settings (timing, playback, report page). Returns its index; -1 when nothing was added.
    int addView(int after);
    // A view of what the display shows now; `out` stays as it was when the rendering settings
    // cannot be reached (the error log says why).
    void getCurrentView(View& out) const;
    // The view at `index` from the display, keeping its settings and identifier.
    void updateView(int index);
    // The view at `index` replaced by `view`.
    void updateView(int index, const View& view);
    void removeView(int index);
    void removeAllViews();
    // The view at `index` and its neighbour exchange places, each keeping its identifier; the
    // selection follows the moved view. Nothing at the ends or outside the list.
    void moveViewUp(int index);
    void moveViewDown(int index);

    // --- selecting and applying ---

    // Selects and applies the view at `index`; an index outside the list deselects, and the
    // results' rendering settings go back to their start-up values when a view was selected.
    // `immediate` jumps instead of animating; `offscreen` applies for a picture: no window
    // layout, no view-applied callback.
    void selectView(int index, bool immediate, bool offscreen);
    // No view selected, and nothing applied: for a new document, whose display owes nothing to
    // the views of the one before.
    void forgetSelection() { m_selectedView = -1; }
    // Applies `view` without changing the selection; with `notify` (and not `offscreen`) the
    // view-applied callback runs.
    void setView(const View& view, bool immediate, bool offscreen, bool notify);
    // The next view to play from `from` on, passing over views marked "skip_on_play"; -1 when
    // there is none.
    int getNextPlayView(int from) const;

    // --- the view stack and printing ---

    // Saves the whole display state, the label selection and layouts and the camera. False, and
    // nothing saved, when the rendering settings cannot be reached.
    bool pushView();
    // Restores the last saved state and drops it; nothing when none is saved. The labels are
    // computed again for the restored view.
    void popView();
    // Whether a view is applied for a moment (between pushView and popView).
    bool hasPushedViews() const { return !m_viewStack.empty(); }
    std::size_t getViewStackSize() const { return m_viewStack.size(); }

    // Saves the application settings and makes them printable: white background, neither grid
    // nor axes. `ignoreReportPage`: the canvas does not treat the selected view as a report page
    // (view pictures of the report tags); `busy`: the report tags take no pictures meanwhile.
    void beginPrintView(bool ignoreReportPage, bool busy);
    // The settings saved by the last beginPrintView come back; both flags clear.
    void endPrintView();
    // True between beginPrintView and endPrintView.
    bool isPrinting() const { return !m_printSettings.empty(); }
    // Whether a view is being applied or dropped: the editor validates the
    // rendering settings itself and tells its own listeners afterwards.
    bool isApplyingView() const { return m_bApplyingView; }
    bool isPrintIgnoreReport() const { return m_printIgnoreReport; }
    bool isPrintBusy() const { return m_printBusy; }

    // A picture of width x height pixels: the text scaled with the width, the camera sized to the
    // picture for the frame and back afterwards. The image stays as it was on failure.
    void getScreenshot(wxImage& image, int width, int height) const;
    void getScreenshotMaxResolution(int& width, int& height) const;

    // --- sections, simulations, label layers ---

    // Records the section shown; with `apply` the section callback switches the results to it
    // (without a callback the section is only recorded).
    void setCurrentSection(int section, bool apply);
    int getCurrentSection() const { return m_currentSection; }
    // Shows the simulation's steady result (a negative index counts as 0); nothing for an index
    // past the last simulation.
    void setCurrentSimulation(int simulation);
    // The label editor drops its unused layers; the views of the current section lose their flags.
    void purgeUnusedLayers();

    // The results editor of the section shown; the Simulation tab assigns it.
    boost::shared_ptr<ResultsManager> m_results;
    // Switches the results to another section; set by the Simulation tab of 3D projects.
    boost::function<void(int)> m_sectionCallback;
    // Runs after a change of the list or of the selection.
    boost::function<void()> m_changedCallback;

private:
    // The results' rendering-settings node into `out` (null without a results editor with a
    // dictionary). False, written to the error log with `what`, when the node has gone.
    bool renderingSettings(boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& out, const char* what) const;
    bool buildCurrentView(View& out) const;
    bool inList(int index) const;
    void changed() const;
    void refresh() const;

    boost::shared_ptr<ProjectData> m_project;
    boost::shared_ptr<ViewsDisplay> m_display;
    boost::shared_ptr<LabelGUIManager> m_labels;
    ViewAppliedCallback m_viewAppliedCallback;
    std::deque<ViewStackItem> m_viewStack;
    boost::shared_ptr<Settings> m_settings;
    std::vector<ci::ParameterMap> m_printSettings;
    int m_currentSection = 0;
    int m_selectedView = -1;
    bool m_bApplyingView = false;
    bool m_printIgnoreReport = false;
    bool m_printBusy = false;
};

// The dynamic step a saved view shows in a simulation of `steps` steps: the same fraction of the
// run (ViewSettings::getRationalDynamicStep), truncated. A view without a step stays on the steady
// result (-1).
int appliedDynamicStep(const ViewSettings& settings, int steps);

} // namespace Veltrin
