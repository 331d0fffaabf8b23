#pragma once

// The label editor of one results view: it creates, names, clones, removes,
// raises and layers the drawing labels of the view's boundary set, those in
// the group "labels" of the set's dictionary node (layer names in the group
// "labels_info"), and keeps whole-label snapshots for undo. It owns no label:
// a label lives as long as it is filed in the dictionary. The canvas gives it
// its camera, its fonts and the selection callback and hands it the screen
// settings of every frame; its operation positions (consecutive pairs) are
// window pixels.
//
// GUI thread only, except invalidateLabels (see there).

#include "Graph2DGUIManagerBaseInst.h"
#include "LabelScreenSettings.h"
#include "parameter/ParameterMap.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ci
{
class AlgorithmValidator;
class DictionaryAlgorithmValidator;
template <class T> class CopyUndoStack;
} // namespace ci
namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
template <class V> class BaseVertex;
template <class T, class V> class BoundarySegment;
class Material;
} // namespace ci::heat_conduction_2d
namespace ci::geometry
{
class Graph2DBase;
template <class V, class S, class C> class Graph2DBoundary;
// The same as lib_core's Graph2DBoundaryInst.h names it.
using BoundaryGraph2D = Graph2DBoundary<ci::heat_conduction_2d::BaseVertex<ci::math::vec2<double>>,
                                        ci::heat_conduction_2d::BoundarySegment<double, ci::math::vec2<double>>,
                                        ci::heat_conduction_2d::Material>;
} // namespace ci::geometry
namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class Camera2DGUIManager;
class LabelGUIManagerUndoElement;
struct LabelLayoutCache;
class LabelValidator;
class OrderedLabel;
class ReportTagFactory;

class LabelGUIManager : public ci::geometry::Graph2DGUIManagerBase<double>,
                        public boost::enable_shared_from_this<LabelGUIManager>
{
public:
    using LabelPtr = boost::shared_ptr<LabelValidator>;
    // The group "labels": label keys to the label nodes, in byte order of the keys.
    using Labels = std::map<std::string, boost::weak_ptr<ci::AlgorithmValidator>>;
    using Selection = std::set<LabelPtr>;
    using Fonts = std::vector<boost::shared_ptr<ci::rendering::OGLText<wchar_t>>>;
    // The labels now selected, and whether the change came from a double click.
    using SelectionCallback = boost::function<void(const Selection&, bool)>;

    using SimulationManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;
    using Dictionary = ci::DictionaryAlgorithmValidator;
    using UndoStack = ci::CopyUndoStack<LabelGUIManagerUndoElement>;

    // The editor of the labels of `dictionary` (none without one), whose
    // sample labels read `simulationManager`; the report-tag factory is held
    // weakly, as the main window owns it. The loaded labels are the first
    // snapshot of the undo history, which keeps at most `undoDepth`
    // snapshots (no bound below 1).
    explicit LabelGUIManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                             const boost::weak_ptr<ReportTagFactory>& reportTagFactory = {},
                             const boost::shared_ptr<SimulationManager>& simulationManager = {},
                             const boost::shared_ptr<Dictionary>& dictionary = {},
                             const boost::shared_ptr<ci::geometry::Graph2DBase>& graph = {}, int undoDepth = 40);
    ~LabelGUIManager();

    // The labels sit on the results of a 3D model.
    bool is3DLayout() const;

    // The group "labels" of the dictionary; one shared empty group without a
    // dictionary.
    virtual const Labels& getLabels() const;
    // A fresh label of `kind` ("__screen__", "__world__", "__world_directed__",
    // "__world_dimension__", "__world_sample__") with its kind's defaults,
    // black on white with a grey border, on the lowest visible layer, at the
    // centre of the view (screen labels keep their place), the only one
    // selected. Null, nothing changed, without a dictionary or for another kind.
    LabelPtr createLabel(const std::string& kind, bool pushUndo);
    // A new label of the same kind with every parameter of `label`.
    LabelPtr cloneLabel(const LabelPtr& label, bool pushUndo);
    // Files `label` under a fresh key, unchanged; the selection is emptied.
    void addLabel(const LabelPtr& label, bool pushUndo);
    // The same for each label in turn, with the names that one addLabel
    // after the other gives, found in one scan of the group.
    void addLabels(const std::vector<LabelPtr>& labels, bool pushUndo);
    // Copies of the selected labels, lying on them, under fresh keys; the
    // selection is emptied.
    void cloneSelectedLabels();
    void removeSelectedLabels();
    void removeLabel(const LabelPtr& label, bool pushUndo);
    void removeAllLabels(bool pushUndo);
    // Draws the label above every other.
    void moveLabelUp(const LabelPtr& label);
    // Replaces the label's parameters. No snapshot: with `markModified` the
    // next press, arrow key or editing operation (creating, cloning, adding,
    // removing, raising, undo) first records the edits as one step.
    void setLabelParams(const LabelPtr& label, const ci::ParameterMap& params, bool markModified);
    bool isModified() const { return m_bModified; }
    // A name no label of the group has, as name, node name or key, in the
    // form "label %i" from the group's size upwards; unchanged without a
    // dictionary.
    void getNewLabelName(std::wstring& name) const;
    static void getNewLabelName(std::wstring& name, const boost::shared_ptr<Dictionary>& dictionary);
    // The key a label of that name is filed under: the low byte of each character.
    static std::string labelKey(const std::wstring& name);
    // Pulls apart the coincident points of a new directed or dimension label
    // by 50 pixels.
    void makePointsVisible(const LabelPtr& label);

    // Invalidates every live label of the group, so that they read their
    // values again; nothing without a dictionary node. Runs on the thread
    // that validates the simulator node: it touches only the label nodes,
    // never the editor's own state.
    void invalidateLabels() const;
    // The saved view whose values the labels show (-1: none).
    void setViewID(int id);
    int getViewID() const { return m_iViewID; }

    // Copies of the labels' layouts, by label node. Printing and view pictures lay the labels out
    // for other views; the saved-views manager copies the layouts out before and back afterwards.
    using LayoutCaches = std::map<boost::shared_ptr<ci::AlgorithmValidator>, boost::shared_ptr<LabelLayoutCache>>;
    // Adds a copy of the layout of every live label of the group to `caches`, replacing an entry of
    // the same label; other entries stay. Nothing without a dictionary.
    void getLabelsLayoutCache(LayoutCaches& caches) const;
    // Gives every label of `caches` a copy of its stored layout, also a label that has left the
    // group since.
    void setLabelsLayoutCache(const LayoutCaches& caches);

    // Layers: one visible layer at construction.
    virtual bool isLayerVisible(int layer) const;
    void setLayersVisibility(const std::vector<bool>& flags) { m_layersVisibility = flags; }
    const std::vector<bool>& getLayersVisibility() const { return m_layersVisibility; }
    void getLayerBind(int layer, std::string& bind) const;
    // The stored name (true), else "Layer %i" (false); false, `name`
    // untouched, for a negative layer or without a dictionary.
    bool getLayerName(int layer, std::wstring& name) const;
    void setLayerName(int layer, const std::wstring& name);
    // Closes the gaps of layers without labels; `removed` receives the
    // indices that went, ascending. Every remaining layer keeps its name.
    void purgeUnusedLayers(std::vector<int>& removed);

    // Undo history of whole-label snapshots.
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;
    // Empties the history and records the present labels as its start.
    void clearUndoStack();
    // Records the present labels and selection.
    void pushUndo();
    const UndoStack& getUndoStack() const { return *m_undoStack; }

    // Idle, no selection, the first layer only, no view, a fresh history;
    // the labels stay.
    void clear() override;
    void stopOperations() override;
    void invalidateRenderingData() const override {}
    void invalidateUI() override {}
    const void* getSelection() const override { return nullptr; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return m_operationGUIPositions; }

    // What a left press has started: nothing, or a rubber-band selection.
    enum OperationMode : int
    {
        OperationIdle = 0,
        OperationRectangle = 1,
    };
    using Graph2DGUIManagerBase<double>::startOperation;
    // Idle in `mode`: no drag, no press, no feedback, the body sub-selected.
    void startOperation(OperationMode mode);

    // Mouse and keys of the label tool (LabelGUIManagerInput.cpp). Positions
    // are world points, tolerances world lengths; labels are tested in window
    // pixels. A press picks the eligible label under the cursor (visible
    // layer, on the page shown, not locked) and arms a drag of its body, a
    // size handle or a leader point, or starts a rubber band; a release less
    // than m_iClickOperationsDelay after the press is a click and moves
    // nothing.
    bool OnMouseLeftDown(const vec3_t& position, double tolerance) override;
    // Selects like a press, without starting a drag or a rubber band.
    bool OnMouseLeftDClick(const vec3_t& position, double tolerance) override;
    bool OnMouseLeftUp(const vec3_t& position, double tolerance) override;
    // Rebuilds the outline of the rubber band (false) or of the dragged
    // labels (true).
    bool OnMouseMotion(const vec3_t& position, bool leftDown, bool rightDown, double tolerance) override;
    // OnDelete keeps the base's false: deletion goes through
    // removeSelectedLabels, after the user's consent.
    // One pixel on the screen per key, each an undo step.
    bool OnLeftKey() override;
    bool OnRightKey() override;
    bool OnUpKey() override;
    bool OnDownKey() override;

    bool mouseLeftDownFunc(const vec3_t& position, double tolerance, bool doubleClick);
    // Moves every selected label by `pixels` (y upward); false, no undo step,
    // when nothing is selected.
    bool shiftSelectedLabels(const ci::math::vec2<int>& pixels);

    // Where the cursor lands (LabelGUIManagerSnap.cpp): on the nodes, lines,
    // crossings and perpendicular feet of the shown section's boundary
    // graph, then on the snap points of the labels, held to the axis mode
    // relative to the dragged point's reference. True when a snap or a
    // constraint applied.
    bool computeSnappedPosition(const vec2_t& position, const vec2_t& gridPosition, vec2_t& snapped,
                                vec2_t& marker, double tolerance, double maxAngle, bool grid, bool vertices,
                                bool lines, bool intersections, bool ortho, bool* perpendicular) const override;
    using Graph2DGUIManagerBase<double>::applyAxisMode;
    // In the dominant-axis mode the projection of `v` on the unit vector
    // `direction`; otherwise the base rule for `v` alone.
    bool applyAxisMode(vec2_t& v, vec2_t& direction) const;

    // The report-anchored labels of a saved view, keyed by the bottom of
    // their text in report units (LabelGUIManagerReport.cpp).
    using ReportOrdering = std::multimap<float, boost::shared_ptr<OrderedLabel>>;
    // Moves each recorded label so that it keeps its recorded gap below the
    // label it follows, from the top of the page down.
    virtual void arrangeReport(const ReportOrdering& ordering);
    // Records the report labels among `labels` (or all of the group) that lie
    // on visible layers: place, height and the label directly above.
    void preArrangeReport(const std::vector<LabelPtr>& labels, ReportOrdering& ordering) const;
    virtual void preArrangeReport(ReportOrdering& ordering) const;
    // Makes the view pictures embedded in labels render again; nothing for a
    // report label, whose changes no view picture shows.
    void invalidateViewTags(const LabelPtr& label);

    // A new frame's settings: the snap points kept from the last frame go.
    void setLabelScreenSettings(const LabelScreenSettings& settings)
    {
        *m_labelScreenSettings = settings;
        dropFrameSnapPoints();
    }
    // Called by the canvas once a frame has drawn the labels: their snap
    // points as that frame laid them out, which computeSnappedPosition then
    // scans instead of asking every label on each pointer motion. Any label
    // edit of the editor, and the next frame's settings, drop them.
    void keepFrameSnapPoints();
    bool hasFrameSnapPoints() const { return m_bFrameSnapPoints; }
    const LabelScreenSettings& getLabelScreenSettings() const { return *m_labelScreenSettings; }

    // Handed over by the canvas.
    void setCamera(const boost::shared_ptr<Camera2DGUIManager>& camera) { m_camera = camera; }
    void setFonts(const Fonts& fonts) { m_fonts = fonts; }
    void setLabelSelectionCallback(const SelectionCallback& callback) { m_labelSelectionCallback = callback; }
    const boost::shared_ptr<Camera2DGUIManager>& getCamera() const { return m_camera; }
    const Fonts& getFonts() const { return m_fonts; }
    const SelectionCallback& getLabelSelectionCallback() const { return m_labelSelectionCallback; }

    // Read by the canvas, which snaps the cursor while it is above 0: 1
    // while a rubber band or a drag runs (after its press), 0 when idle.
    int getOperationStep() const { return (m_iOperationMode != OperationIdle || m_iMoving != 0) ? 1 : 0; }
    const Selection& getSelectedLabels() const { return m_selectedLabels; }
    // With `notify` the selection callback hears of it (when one is set).
    void setSelectionSet(const Selection& selection, bool notify);

    const boost::weak_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }
    const boost::shared_ptr<SimulationManager>& getSimulationManager() const { return m_simulationManager; }
    const boost::shared_ptr<Dictionary>& getDictionary() const { return m_dictionary; }
    const boost::shared_ptr<ci::geometry::Graph2DBase>& getGraph() const { return m_graph; }
    int getUndoDepth() const;

protected:
    // The live labels of the group, in key order.
    std::vector<LabelPtr> liveLabels() const;
    // The boundary graph the cursor snaps to: the shown simulation's in a 2D
    // results view, else null.
    virtual boost::shared_ptr<ci::geometry::BoundaryGraph2D> getSnapGraph() const;

    // Picked, enclosed and dragged by the mouse: on a visible layer, on the
    // page shown (report labels on the report page only), not locked.
    bool isEligible(const LabelValidator& label) const;
    // Moved by a mouse drag: on a visible layer and not locked.
    bool isDraggable(const LabelValidator& label) const;
    // Window pixels (y downward) of a world point: through the 3D projection
    // in a 3D view off the report page, else through the 2D view.
    vec3_t screenPosition(const vec3_t& world) const;
    void notifySelection(bool doubleClick) const;
    // Records the parameter edits made since the last step as one undo step.
    void pushPendingEdits();
    bool finishDrag(const vec3_t& position, const vec3_t& screen);
    bool finishRectangle(const vec3_t& screen, double tolerance);
    // The point a snapped position is constrained from: the other end of
    // the dragged point of a single two-point leader label (with the unit
    // direction of the leader), else the anchor of the last press on a label.
    enum class SnapReference
    {
        None,
        Anchor,
        Leader,
    };
    SnapReference snapReference(vec2_t& reference, vec2_t& direction) const;
    void dropFrameSnapPoints() const;
    // The boxes (low and high corner, window pixels) of the selected
    // draggable labels at the press that armed a drag of bodies or a size
    // handle, and for bodies their outline: every motion of the drag moves
    // these instead of laying the labels out again.
    void keepDragBoxes();

    Selection m_selectedLabels;
    int m_iSubSelection = -1;
    boost::shared_ptr<SimulationManager> m_simulationManager;
    boost::shared_ptr<Dictionary> m_dictionary;
    boost::shared_ptr<ci::geometry::Graph2DBase> m_graph;
    boost::shared_ptr<Camera2DGUIManager> m_camera;
    Fonts m_fonts;
    SelectionCallback m_labelSelectionCallback;
    int m_iOperationMode = 0;
    int m_iMoving = 0;
    std::vector<vec3_t> m_pressPosition;
    std::vector<vec3_t> m_dragAnchor;
    std::vector<vec2_t> m_operationGUIPositions;
    std::vector<bool> m_layersVisibility;
    boost::weak_ptr<ReportTagFactory> m_reportTagFactory;
    int m_iViewID = -1;
    boost::shared_ptr<LabelScreenSettings> m_labelScreenSettings;
    boost::shared_ptr<UndoStack> m_undoStack;
    bool m_bModified = false;
    std::vector<ci::math::vec2<float>> m_dragBoxes;
    std::vector<ci::math::vec2<float>> m_dragOutline;
    // Filled between a frame and the next, or an edit (keepFrameSnapPoints).
    mutable std::vector<ci::math::vec3<float>> m_frameSnapPoints;
    mutable bool m_bFrameSnapPoints = false;
};

} // namespace Veltrin
