#pragma once

// The bridge between the drawing tool palette of the Lines tab and the
// construction-line editor of the current section. A click on a tool starts
// the editor's operation or runs a one-shot action (layers, duplicate,
// offset, group, ungroup); "Use keyboard" and the Enter key reach typed
// entry; an operation the editor switches to by itself (a click on an axis,
// a line, or the end of an operation) is mirrored on the palette by a queued
// click; the palette's node, group, ungroup and axis tools follow the
// editor's queries; Undo and Redo go to the editor.
//
// G is the lines graph and G2 the areas graph of the editor. Member
// definitions are in torvi_graph2D_primitives_bridge_def.h; the one instance
// lives in the application's GUIBridgesInst.cpp.
//
// The tab owns the bridge through a shared pointer (the callback it leaves on
// an editor holds it weakly and does nothing once it is gone); the palette is
// owned by the tab's window tree. GUI thread only.

#include "KeyboardEntryRules.h"
#include "PaletteRules.h"
#include "TorviGraph2DBridge.h"

#include "math/vec2.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

class wxBitmapButton;

namespace ci
{
class UnitsManager;
}

namespace ci::geometry
{
template <class G, class G2> class Graph2DGUIManager;
}

namespace TorviKastelworksWidgets
{

class TorviGraph2DPrimitivesPanel;
class TorviGraphicLayout;

template <class G, class G2>
class TorviGraph2DPrimitivesBridge
    : public TorviGraph2DBridge<double>,
      public boost::enable_shared_from_this<TorviGraph2DPrimitivesBridge<G, G2>>
{
public:
    using editor_t = ci::geometry::Graph2DGUIManager<G, G2>;
    using vec2_t = ci::math::vec2<double>;
    // Shows the construction-layers dialog modally; true when the user
    // confirmed it, with the layer lines as points and index pairs.
    using LayersDialog = boost::function<bool(std::vector<vec2_t>& points, std::vector<int>& indices)>;

    // Binds the click of every bridged tool the palette has.
    TorviGraph2DPrimitivesBridge(TorviGraph2DPrimitivesPanel* primitivesPanel,
                                 boost::shared_ptr<ci::UnitsManager> unitsManager,
                                 boost::shared_ptr<TorviGraphicLayout> graphicLayout);
    ~TorviGraph2DPrimitivesBridge() override;

    // Drives `manager`, which must be a construction-line editor and not
    // null: its self-started operations come back to this bridge, and the
    // palette's node and axis tools ask it whether they apply.
    void setGraphManager(boost::shared_ptr<GraphManager> manager) override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    // Every click goes on to the palette and the tab (the event is skipped).
    void OnButtonClicked(wxCommandEvent& event);
    // The editor entered `mode` by itself.
    void operationStartedByManager(int mode);
    // Enter, or a press on the enabled "Use keyboard": typed entry of the
    // running operation. The event it acts on has no event object.
    void enterKeyPressed();

    bool isKeyboardEntryRunning() const { return m_bKeyboardEntryRunning; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    const boost::shared_ptr<TorviGraphicLayout>& getGraphicLayout() const { return m_graphicLayout; }

    // The dialog that "Create new layers" opens; while none is set the tool
    // does nothing.
    LayersDialog m_layersDialog;
    // Given the box of a rectangle that typed entry added, to bring it into
    // view when it lies outside it; while none is set the view stays.
    boost::function<void(const vec2_t& min, const vec2_t& max)> m_bringIntoView;

protected:
    // The connected editor as a construction-line editor; null when none is.
    boost::shared_ptr<editor_t> linesEditor() const;
    // The id a tool's click carries; -2 for a tool the palette lacks.
    int toolId(palette::Tool tool) const;
    void placeLayers(editor_t& editor);
    void offsetSelection(editor_t& editor);
    void duplicateSelection(editor_t& editor);
    // Dissolves the selected groups; a refusal (areas of a group hidden)
    // is explained in an error box.
    void ungroupSelection(editor_t& editor);
    // Typed entry for the running operation: the mouse capture released,
    // the tool's dialog shown, the edit made, the capture given back. An
    // entry while a dialog is open is ignored.
    void keyboardEntry(wxCommandEvent& event);

    // The dialogs of typed entry, each with its confirmed edit. The line,
    // rectangle, arch and circle entries leave their tool ready for the next
    // shape; a refused value adds nothing and keeps the tool's points.
    void addKeyboardLine(const keyboard_entry::vec2f& p0, const keyboard_entry::vec2f& d, double len,
                         bool fromFirstPoint);
    void addKeyboardLineStripPoint(const keyboard_entry::vec2f& last);
    void addKeyboardRect(const keyboard_entry::vec2f& p0, const keyboard_entry::vec2f& q,
                         const keyboard_entry::vec2f& d, double len, bool fromFirstPoint);
    void addKeyboardArch(const keyboard_entry::vec2f& first, const keyboard_entry::vec2f& second, double r);
    void addKeyboardCircle(const keyboard_entry::vec2f& centre, double r);
    void moveKeyboardNodes();
    void addKeyboardsAxes();
    void moveKeyboardsAxes();
    void offsetKeyboard();

    // What the values of a typed-entry dialog ask of the editor.
    using KeyboardCallOf = std::function<keyboard_entry::Call(const ci::ParameterMap&)>;
    // Shows a typed-entry dialog until its values make a call the editor can
    // take, or Cancel: values it would refuse keep the dialog open with them
    // and say what is allowed. Then makes the call; a rectangle made goes to
    // m_bringIntoView.
    void runKeyboardDialog(editor_t& editor, const std::vector<ci::ParameterMap>& descriptors,
                           keyboard_entry::Entry entry, const KeyboardCallOf& callOf);
    boost::shared_ptr<ci::UnitsManager> keyboardUnitsManager() const;
    // Queues on the palette the click a user would make on `button`.
    void queueClick(wxBitmapButton* button);

    TorviGraph2DPrimitivesPanel* m_primitivesPanel; // not owned
    bool m_bKeyboardEntryRunning = false;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;
};

} // namespace TorviKastelworksWidgets
