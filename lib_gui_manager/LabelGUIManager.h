#pragma once

// The label editor: an editor of the common interface that holds the drawing
// labels of one boundary set, those in the slot "labels" of the set's
// dictionary node. The canvas gives it its camera, its fonts and the callback
// through which a change of the label selection reaches the main window,
// hands it the screen settings of every frame and draws its labels; its
// operation positions (consecutive pairs) are window pixels.
//
// So far it lists and invalidates the labels; it has no tools and no undo
// history yet. GUI thread only, except invalidateLabels (see there).

#include "Graph2DGUIManagerBaseInst.h"
#include "LabelScreenSettings.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
}
namespace ci::geometry
{
class Graph2DBase;
}
namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class Camera2DGUIManager;
class LabelValidator;
class OrderedLabel;
class ReportTagFactory;

class LabelGUIManager : public ci::geometry::Graph2DGUIManagerBase<double>
{
public:
    using LabelPtr = boost::shared_ptr<LabelValidator>;
    using Labels = std::vector<boost::weak_ptr<LabelValidator>>;
    using Selection = std::set<LabelPtr>;
    using Fonts = std::vector<boost::shared_ptr<ci::rendering::OGLText<wchar_t>>>;
    // The labels now selected, and whether the change came from the user.
    using SelectionCallback = boost::function<void(const Selection&, bool)>;

    using SimulationManager = ci::geometry::Graph2DGUIManagerBase<double>;
    using Dictionary = ci::DictionaryAlgorithmValidator;

    // An editor without labels (no dictionary node).
    using Graph2DGUIManagerBase<double>::Graph2DGUIManagerBase;
    // The editor of the labels of `dictionary`, whose sampling labels read
    // the results of `simulationManager`; the report-tag factory is held
    // weakly, as the main window owns it.
    LabelGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                    const boost::weak_ptr<ReportTagFactory>& reportTagFactory,
                    const boost::shared_ptr<SimulationManager>& simulationManager,
                    const boost::shared_ptr<Dictionary>& dictionary,
                    const boost::shared_ptr<ci::geometry::Graph2DBase>& graph, int undoDepth);
    ~LabelGUIManager() = default;

    // The labels in the editor's order (the dictionary's slot order); an
    // entry may have expired.
    virtual Labels getLabels() const;
    // Every layer is shown until the layers' flags are set; from then on only the layers flagged.
    virtual bool isLayerVisible(int layer) const;
    void setLayersVisibility(const std::vector<bool>& flags);
    const std::vector<bool>& getLayersVisibility() const { return m_layersVisibility; }
    bool hasLayersVisibility() const { return m_bLayersVisibilitySet; }

    // Invalidates every live label of the dictionary's slot "labels", so that
    // they read their values again; nothing without a dictionary node. Runs
    // on the thread that validates the simulator node: it touches only the
    // label nodes, never the editor's own state.
    void invalidateLabels() const;

    const boost::weak_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    const boost::shared_ptr<SimulationManager>& getSimulationManager() const { return m_simulationManager; }
    const boost::shared_ptr<Dictionary>& getDictionary() const { return m_dictionary; }
    const boost::shared_ptr<ci::geometry::Graph2DBase>& getGraph() const { return m_graph; }
    int getUndoDepth() const { return m_iUndoDepth; }

    // Editor interface: no tools yet, so nothing to undo and no event used.
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    void stopOperations() override {}
    void invalidateRenderingData() const override {}
    void invalidateUI() override {}
    const void* getSelection() const override { return nullptr; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_operationGUIPositions; }
    bool computeSnappedPosition(const vec2_t&, const vec2_t&, vec2_t&, vec2_t&, double, double, bool, bool,
                                bool, bool, bool, bool*) const override
    {
        return false;
    }
    bool OnMouseLeftDown(const vec3_t&, double) override { return false; }
    bool OnMouseLeftDClick(const vec3_t&, double) override { return false; }
    bool OnMouseRightDown(const vec3_t&, double) override { return false; }
    bool OnMouseLeftUp(const vec3_t&, double) override { return false; }
    bool OnMouseRightUp(const vec3_t&, double) override { return false; }
    bool OnMouseMotion(const vec3_t&, bool, bool, double) override { return false; }
    bool OnDelete() override { return false; }

    // The report-anchored labels of a saved view, keyed by their vertical order: laid out on its
    // page once, and prepared for every frame that shows the page.
    using ReportOrdering = std::multimap<float, boost::shared_ptr<OrderedLabel>>;
    virtual void arrangeReport(ReportOrdering& /*ordering*/) {}
    virtual void preArrangeReport(ReportOrdering& /*ordering*/) {}

    void setLabelScreenSettings(const LabelScreenSettings& settings) { m_labelScreenSettings = settings; }
    const LabelScreenSettings& getLabelScreenSettings() const { return m_labelScreenSettings; }

    // Handed over by the canvas.
    void setCamera(const boost::shared_ptr<Camera2DGUIManager>& camera) { m_camera = camera; }
    void setFonts(const Fonts& fonts) { m_fonts = fonts; }
    void setLabelSelectionCallback(const SelectionCallback& callback) { m_labelSelectionCallback = callback; }
    const boost::shared_ptr<Camera2DGUIManager>& getCamera() const { return m_camera; }
    const Fonts& getFonts() const { return m_fonts; }
    const SelectionCallback& getLabelSelectionCallback() const { return m_labelSelectionCallback; }

    // Read by the canvas: the step of the current operation (0 when one
    // starts) and the selection.
    int getOperationStep() const { return m_iOperationStep; }
    const Selection& getSelectedLabels() const { return m_selectedLabels; }
    // With `notify` the label-selection callback hears of it as the user's change.
    void setSelectionSet(const Selection& selection, bool notify);
    // Unfiles the selected labels from the dictionary and empties the selection; true when any
    // label went.
    bool removeSelectedLabels();
    // Unfiles every label of the dictionary and empties the selection. The editor keeps no undo
    // history yet, so `pushUndo` records nothing.
    void removeAllLabels(bool pushUndo);

protected:
    boost::weak_ptr<ReportTagFactory> m_reportTagFactory;
    boost::shared_ptr<SimulationManager> m_simulationManager;
    boost::shared_ptr<Dictionary> m_dictionary;
    boost::shared_ptr<ci::geometry::Graph2DBase> m_graph;
    int m_iUndoDepth = 0;
    std::vector<vec2_t> m_operationGUIPositions;
    boost::shared_ptr<Camera2DGUIManager> m_camera;
    Fonts m_fonts;
    SelectionCallback m_labelSelectionCallback;
    int m_iOperationStep = 0;
    Selection m_selectedLabels;
    std::vector<bool> m_layersVisibility;
    bool m_bLayersVisibilitySet = false;
    LabelScreenSettings m_labelScreenSettings;
};

} // namespace Veltrin
