#pragma once

// The saved-views manager of a project: the named views of the display the user stores and
// applies. The views live in the project document; the manager holds the selection and the links
// to the canvas, the label editor and the results editor. So far it selects and applies a saved
// view's display state (view mode, legend threshold and transparency, simulation and dynamic
// step) and tells the Simulation tab; the camera, the label layers and the view list's editing
// join it with the views window. GUI thread only.

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace Veltrin
{

class GLCanvas;
class LabelGUIManager;
class MainFrame;
class ProjectData;
class Settings;
class View;
class ViewSettings;

class ViewsGUIManager
{
public:
    using ResultsManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    using ViewAppliedCallback = boost::function<void(const View&)>;

    // No project, no canvas: nothing to select.
    ViewsGUIManager() = default;
    ViewsGUIManager(const boost::shared_ptr<ProjectData>& project,
                    const boost::shared_ptr<Settings>& settings, MainFrame* mainFrame, GLCanvas* canvas,
                    ViewAppliedCallback viewApplied);
    ViewsGUIManager(const ViewsGUIManager&) = delete;
    ViewsGUIManager& operator=(const ViewsGUIManager&) = delete;
    virtual ~ViewsGUIManager() = default;

    void setLabelManager(const boost::shared_ptr<LabelGUIManager>& labels) { m_labels = labels; }
    const boost::shared_ptr<LabelGUIManager>& getLabelManager() const { return m_labels; }

    // The project's saved views; none without a project.
    const std::vector<boost::shared_ptr<View>>& getViews() const;
    // The view selected in the views panel; null when none is.
    virtual boost::shared_ptr<View> getSelectedView() const;
    int getSelectedViewIndex() const { return m_selectedView; }
    // The identifier of the selected view, -1 when none is.
    int getSelectionViewID() const;

    // Selects and applies the view at `index`; an index outside the list deselects, and the
    // results' rendering settings go back to their start-up values when a view was selected.
    void selectView(int index, bool immediate, bool offscreen);
    // Applies `view` to the canvas and the results editor without changing the selection; with
    // `notify`, and not `offscreen`, the view-applied callback runs afterwards.
    void setView(const View& view, bool immediate, bool offscreen, bool notify);

    // While a saved view is printed, or pictured for a report tag (`picture`), the canvas draws
    // neither overlays nor grid and axes.
    void beginPrintView(bool picture)
    {
        m_bPrinting = true;
        m_bPicture = picture;
    }
    void endPrintView()
    {
        m_bPrinting = false;
        m_bPicture = false;
    }
    bool isPrinting() const { return m_bPrinting; }
    bool isPrintingPicture() const { return m_bPicture; }

    // The results editor of the section shown; the Simulation tab assigns it.
    boost::shared_ptr<ResultsManager> m_results;
    // Runs after a change of the list or of the selection.
    boost::function<void()> m_changedCallback;

private:
    boost::shared_ptr<ProjectData> m_project;
    boost::shared_ptr<Settings> m_settings;
    MainFrame* m_mainFrame = nullptr; // not owned
    GLCanvas* m_canvas = nullptr;     // not owned
    boost::shared_ptr<LabelGUIManager> m_labels;
    ViewAppliedCallback m_viewAppliedCallback;
    int m_selectedView = -1;
    bool m_bPrinting = false;
    bool m_bPicture = false;
};

// The dynamic step a saved view shows in a simulation of `steps` steps: the same fraction of the
// run (ViewSettings::getRationalDynamicStep), truncated. A view without a step stays on the steady
// result (-1).
int appliedDynamicStep(const ViewSettings& settings, int steps);

} // namespace Veltrin
