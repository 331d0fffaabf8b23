#pragma once

// The boundary bridge: connects the boundary panel of the Boundary tab to the
// boundary editor of the current section. The panel's list, buttons, choice
// and check box become editor operations (select, add, remove, clone and
// reorder conditions, assign them to lines, pick them from the drawing, clear
// the assignments, edit couples and groups); edits of the shown condition are
// written back into the editor; after every change the references between
// conditions are renumbered and the three boundary solvers, which show the
// user what the simulation will make of the conditions, are rebuilt.
//
// G is the boundary graph type (it types the used-boundaries table). Member
// definitions are in torvi_boundary_bridge_def.h and
// torvi_boundary_bridge_solvers_def.h; the one instance is made in the
// application's GUIBridgesInst.cpp. GUI thread only.

#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

class wxCommandEvent;
class wxMouseEvent;

namespace ci
{
class ParameterMapAlgorithmValidator;
class UnitsManager;
namespace heat_conduction_2d
{
class BoundarySolver;
class Material;
} // namespace heat_conduction_2d
namespace geometry
{
template <class T> class Graph2DBoundaryGUIManagerBase;
} // namespace geometry
} // namespace ci

namespace TorviKastelworksWidgets
{

class TorviBoundaryPanel;

template <class G> class TorviBoundaryBridge : public TorviGraph2DBridge<double>
{
public:
    using GraphManager = TorviGraph2DBridge<double>::GraphManager;
    using BoundaryEditor = ci::geometry::Graph2DBoundaryGUIManagerBase<double>;
    using SolverList = std::vector<boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>>;
    using Countries = ci::heat_conduction_2d::ClimaticCountryList;

    // Binds the panel's events to the bridge and installs the panel's
    // boundary callbacks; no editor is connected yet. The panel must not
    // outlive the bridge while events can still arrive.
    TorviBoundaryBridge(TorviBoundaryPanel* panel, boost::shared_ptr<const Countries> countries);
    ~TorviBoundaryBridge() override;

    // Connects a boundary editor: the panel's model callbacks, the editor's
    // eyedropper and (once per editor) its geometry-change notifier; then
    // shows the editor's conditions and rebuilds the solvers. Only boundary
    // editors may be passed.
    void setGraphManager(boost::shared_ptr<GraphManager> manager) override;
    boost::shared_ptr<BoundaryEditor> getGraphManager() const;
    // The other sections' boundary editors that share the boundary list (3D
    // projects): removals and moves are repeated on their geometry.
    void setConnectedGraphManagers(const std::vector<boost::shared_ptr<GraphManager>>& managers);
    void setGlobalParametersValidator(const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator);
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager);

    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    // Refreshes the list, the panel, the increased-resistance controls and
    // the couples.
    void updateControls();
    void updateBoundariesList(int selection);
    // The conditions' names in id order (empty for a condition without one).
    void getBoundaryNames(std::vector<std::wstring>& names) const;
    // True when the list has a selected row; otherwise tells the user.
    bool checkBoundarySelection() const;
    // The "Used Boundaries" table of the flows solver, or of all solvers.
    void showUsedBoundaries(bool allVariants) const;
    // Rebuilds the flows, surface-condensation and mould solvers from the
    // editor's data and shows their couples, groups and warnings; picks a
    // main couple when the grouping needs one and none is chosen.
    void updateBoundarySolvers();
    void getBoundaryGroupNames(const std::vector<std::vector<int>>& groups,
                               std::vector<std::wstring>& names) const;
    const SolverList& getBoundarySolvers() const { return m_boundarySolvers; }

    // --- model callbacks of the panel ---
    void getBoundaries(std::vector<ci::ParameterMap>& boundaries) const;
    void getBoundaryParameters(ci::ParameterMap& coupling, ci::ParameterMap& grouping);
    bool connectedBoundaries(int i, int j) const;
    bool usedBoundary(int i) const;
    bool findMaterial(const std::wstring& library, const std::wstring& name,
                      ci::heat_conduction_2d::Material& material) const;
    // The grouping and the timing change what a run gives (its environments,
    // a series or a steady run): an edit that changes them marks the
    // results out of date as an edit of the conditions does.
    void boundaryGroupingChanged(const ci::ParameterMap& grouping);
    void boundaryTimingChanged(const ci::ParameterMap& timing);
    void graphChanged();
    void boundaryModified();

    // --- couples, groups and reference upkeep (the main couple follows its
    // couples inside the boundary_references rules) ---
    void updateBoundaryCoupling();
    void updateBIRAParameters();
    void checkAndFixBIRARemove(int k);
    void checkAndFixBIRAMoveUp(int k);
    void checkAndFixBIRAMoveDown(int k);
    void checkAndFixBasesRemove(int k);
    void checkAndFixBasesMoveUp(int k);
    void checkAndFixBasesMoveDown(int k);
    // Couple `couple` edited in the couple dialog, or a new one for -1.
    void editBoundaryCouple(int couple);
    void editBoundaryGroups();

protected:
    void OnListBox(wxCommandEvent& event);
    void OnMouseLeftUp(wxMouseEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnButtonClicked(wxCommandEvent& event);

private:
    // Sets m_bUpdating for its scope.
    class UpdatingScope;

    BoundaryEditor* editor() const;
    // The connected editors that are boundary editors, followed by the
    // bridge's own: the set the increased-resistance upkeep visits.
    std::vector<BoundaryEditor*> allEditors() const;
    // False when the event was consumed.
    bool handleButton(int id);
    bool removeCurrentBoundary();
    void reorderCurrentBoundary(int partner);
    void removeSelectedCouple();
    void addBoundary();
    void cloneBoundary();
    void setCoupling(const ci::ParameterMap& coupling, bool notify);
    // The editor's notice of a change, without the rebuild it asks of this
    // bridge, when `after` differs from `before`.
    void resultsOutOfDateUnless(const ci::ParameterMap& before, const ci::ParameterMap& after);
    void graphChangedBy(const GraphManager* source);
    // Builds slot `slot`; false when its failure ends the rebuild.
    bool buildSolver(std::size_t slot, const std::vector<ci::ParameterMap>& boundaries, std::string& failure);
    // After a failed rebuild; true when the rebuild ends there.
    bool handleSolverFailure(const std::string& failure);
    void showSolverResults();

    TorviBoundaryPanel* m_boundaryPanel;
    SolverList m_boundarySolvers;
    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> m_globalParametersValidator;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<const Countries> m_climaticCountries;
    bool m_bUpdating = false;
    std::vector<boost::shared_ptr<GraphManager>> m_connectedGraphManagers;
    // The editors that carry this bridge's geometry-change notifier: each
    // gets it once, however often it is connected.
    std::vector<boost::weak_ptr<GraphManager>> m_notifiedEditors;
    // Held by the callbacks given to editors, which may outlive the bridge:
    // once it is gone they do nothing.
    boost::shared_ptr<int> m_alive;
};

} // namespace TorviKastelworksWidgets
