#pragma once

// The bridge between the material editor of the Areas tab and the areas
// editor of the current section. It turns the panel's tools into the
// editor's operation modes, pushes every change of the panel's material into
// the editor, applies a material to all areas and edges of the same name or
// the same colour or texture, gives every area one thickness, and shows in
// the panel what the editor picks. Every change it makes to areas is one undo
// step of the editor, invalidates the editor's graph and is reported through
// m_dataModifiedCallback, except erasing every material (asked first, not
// undoable) and dropping a deleted texture (which clears the history).
//
// With no areas editor attached the bridge changes nothing: panel events only
// pass on, and the operations called directly return at once.
//
// The panel is a child window of the tab, watched through a weak reference;
// the callbacks the bridge installs on an editor hold its lifetime token and
// do nothing once the bridge is gone. GUI thread only.
//
// Member definitions are in torvi_construction_materials_bridge_def.h; the
// instance over the construction-lines and areas graphs is made once, in the
// application's bridge instantiation unit.

#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/weakref.h>

#include <list>
#include <vector>

class wxChildFocusEvent;
class wxCommandEvent;
class wxFocusEvent;

namespace ci
{
class ParameterMapAlgorithmValidator;
namespace geometry
{
template <class G2D, class GCyc> class Graph2DCyclicGUIManager;
}
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviConstructionMaterialsPanel;

template <class G2D, class GCyc> class TorviConstructionMaterialsBridge : public TorviGraph2DBridge<double>
{
public:
    using Material = ci::heat_conduction_2d::Material;
    using areas_editor_t = ci::geometry::Graph2DCyclicGUIManager<G2D, GCyc>;
    using cycle_t = typename GCyc::Cycle;
    using arch_t = typename GCyc::Arch;
    using editor_ptr_t = boost::shared_ptr<GraphManager>;
    using editors_t = std::vector<editor_ptr_t>;
    // (candidate, reference): whether the candidate counts as the same material.
    using predicate_t = boost::function<bool(const Material&, const Material&)>;

    // Binds the panel's events and sets its five callbacks; the panel must
    // outlive the bindings or be destroyed as a window (the bridge notices).
    explicit TorviConstructionMaterialsBridge(TorviConstructionMaterialsPanel* panel);
    ~TorviConstructionMaterialsBridge() override;

    // Attaches the areas editor of the current section; null (or an editor of
    // another kind) detaches, and the panel keeps its material. The first
    // editor attached after none shows its current material in the panel;
    // when one replaces another, the one left takes the panel's material.
    void setGraphManager(editor_ptr_t manager) override;
    // The editor's undo and redo; when they change the area under
    // modification the panel leaves its modify mode and the tab is told.
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    // The areas editors of the other sections, which "Apply to every
    // component" reaches before the attached one.
    void setConnectedGraphManagers(const editors_t& managers) { m_connectedGraphManagers = managers; }
    const editors_t& getConnectedGraphManagers() const { return m_connectedGraphManagers; }
    void setGlobalParametersValidator(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node);

    // Pushes the panel's material into the editor as the fill material (in
    // the modify mode also onto the selection); an unchanged material changes
    // nothing and tells nobody.
    void materialModified();
    void applyMaterialToSameNameMaterials(const Material& material, bool everyComponent);
    void applyMaterialToSameColorTexMaterials(const Material& material, bool everyComponent);
    // Every area of the attached editor whose thickness differs takes the
    // panel material's thickness, as one undo step.
    void applyThicknessToAll();
    // No area may keep pointing at a deleted texture; when one did, the
    // history goes, since its records still name the texture.
    void imageDeleted(int libraryId, int textureId);
    void startModifyingCycle();
    // Sets the map's values on every area and edge of the attached editor
    // whose material has the map's "name", one undo step for the areas and
    // one for the edges. False when no editor is attached or when no area
    // and no edge has that name (nothing changed).
    bool modifySameNameMaterials(const ci::ParameterMap& parameters);

    // The areas of the editor's graph matching `reference`, in graph order,
    // and the edges of each area (matching or not) whose own segment
    // material matches; an edge shared by two areas is listed once per area.
    // An editor of another kind gives nothing.
    static void getFilteredCyclesAndArches(const editor_ptr_t& editor, std::list<cycle_t*>& cycles,
                                           std::list<arch_t*>& arches, const predicate_t& predicate,
                                           const Material& reference);
    static bool sameNameMaterials(const Material& candidate, const Material& reference);
    // A textured candidate matches only the reference's two texture ids;
    // an untextured one matches the exact colour (a NaN never matches).
    static bool sameColorTexMaterials(const Material& candidate, const Material& reference);
    // The connected editors first when `everyComponent` is set, then the
    // attached one; in each the matching areas, then the matching edges, take
    // `material`.
    void applyToSameMaterials(const Material& material, bool everyComponent, const predicate_t& predicate);

    TorviConstructionMaterialsPanel* getPanel() const { return m_panel.get(); }

private:
    void OnChoice(wxCommandEvent& event);
    void OnButtonClicked(wxCommandEvent& event);
    void OnCheckBoxClicked(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnColourChanged(wxCommandEvent& event);

    void bindPanel(bool bind);
    // The attached editor as the areas editor, or null.
    boost::shared_ptr<areas_editor_t> areasEditor() const;
    // Runs the editor's undo or redo and follows a change of the area under
    // modification.
    void undoRedo(bool undo);

    wxWeakRef<TorviConstructionMaterialsPanel> m_panel;
    editors_t m_connectedGraphManagers;
    // Held only here; the editors' callbacks keep a weak reference to it.
    boost::shared_ptr<char> m_lifetime;
};

} // namespace TorviKastelworksWidgets
