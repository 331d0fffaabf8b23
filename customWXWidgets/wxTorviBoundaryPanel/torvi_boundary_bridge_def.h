#pragma once

// Member definitions of TorviBoundaryBridge: wiring, the list and its
// selection, the button, choice and check-box handlers, edits of the shown
// condition and the reference upkeep of removals and moves. Included only by
// the instantiation unit.

#include "wxTorviBoundaryPanel/TorviBoundaryBridge.h"

#include "wxTorviBoundaryPanel/BoundaryGroupGenerationDlg.h"
#include "wxTorviBoundaryPanel/BoundaryReferenceRules.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include "Translation.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryMorphologyBase.h"
#include "heat_conduction_2d/Boundary.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

namespace TorviKastelworksWidgets
{

namespace boundary_bridge_detail
{

inline wxString tr(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

inline void warn(const std::wstring& text, wxWindow* parent = nullptr)
{
    wxMessageBox(wxString(text), tr("Warning"), wxOK | wxICON_WARNING, parent);
}

inline void refuse(const std::wstring& text)
{
    wxMessageBox(wxString(text), tr("Error"), wxOK | wxICON_ERROR, nullptr);
}

inline std::wstring boundaryName(const ci::ParameterMap& boundary)
{
    std::wstring name;
    ci::get_param("name", boundary, name);
    return name;
}

} // namespace boundary_bridge_detail

template <class G> class TorviBoundaryBridge<G>::UpdatingScope
{
public:
    explicit UpdatingScope(bool& flag) : m_flag(flag), m_bBefore(flag) { m_flag = true; }
    ~UpdatingScope() { m_flag = m_bBefore; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& m_flag;
    bool m_bBefore;
};

template <class G>
TorviBoundaryBridge<G>::TorviBoundaryBridge(TorviBoundaryPanel* panel,
                                            boost::shared_ptr<const Countries> countries)
    : m_boundaryPanel(panel), m_climaticCountries(std::move(countries)), m_alive(boost::make_shared<int>(0))
{
    m_boundaryPanel->Bind(wxEVT_LISTBOX, &TorviBoundaryBridge::OnListBox, this);
    m_boundaryPanel->Bind(wxEVT_LEFT_UP, &TorviBoundaryBridge::OnMouseLeftUp, this);
    m_boundaryPanel->Bind(wxEVT_COMBOBOX, &TorviBoundaryBridge::OnChoice, this);
    m_boundaryPanel->Bind(wxEVT_CHECKBOX, &TorviBoundaryBridge::OnCheckBox, this);
    m_boundaryPanel->Bind(wxEVT_BUTTON, &TorviBoundaryBridge::OnButtonClicked, this);
    m_boundaryPanel->m_boundaryModifiedNotification = [this] { boundaryModified(); };
    m_boundaryPanel->setGetBoundariesCallback([this](std::vector<ci::ParameterMap>& out)
                                              { getBoundaries(out); });
    m_boundaryPanel->setClimaticCountries(m_climaticCountries);
}

template <class G> TorviBoundaryBridge<G>::~TorviBoundaryBridge() = default;

template <class G> typename TorviBoundaryBridge<G>::BoundaryEditor* TorviBoundaryBridge<G>::editor() const
{
    return static_cast<BoundaryEditor*>(m_graphManager.get());
}

template <class G>
boost::shared_ptr<typename TorviBoundaryBridge<G>::BoundaryEditor>
TorviBoundaryBridge<G>::getGraphManager() const
{
    return boost::static_pointer_cast<BoundaryEditor>(m_graphManager);
}

template <class G>
std::vector<typename TorviBoundaryBridge<G>::BoundaryEditor*> TorviBoundaryBridge<G>::allEditors() const
{
    std::vector<BoundaryEditor*> editors;
    for (const auto& manager : m_connectedGraphManagers)
        if (auto* connected = dynamic_cast<BoundaryEditor*>(manager.get()))
            editors.push_back(connected);
    if (editor())
        editors.push_back(editor());
    return editors;
}

template <class G> void TorviBoundaryBridge<G>::setGraphManager(boost::shared_ptr<GraphManager> manager)
{
    TorviGraph2DBridge<double>::setGraphManager(std::move(manager));
    BoundaryEditor* e = editor();
    if (!e)
        return;
    TorviBoundaryPanel& panel = *m_boundaryPanel;
    panel.setGetBoundaryParametersCallback([this](ci::ParameterMap& c, ci::ParameterMap& g)
                                           { getBoundaryParameters(c, g); });
    panel.setConnectedBoundariesCallback([this](int i, int j) { return connectedBoundaries(i, j); });
    panel.setUsedBoundaryCallback([this](int i) { return usedBoundary(i); });
    panel.setFindMaterialCallback([this](const std::wstring& library, const std::wstring& name,
                                         ci::heat_conduction_2d::Material& material)
                                  { return findMaterial(library, name, material); });
    panel.m_groupingCallback = [this](const ci::ParameterMap& grouping)
    { boundaryGroupingChanged(grouping); };
    // The panel may outlive the bridge: its timing edits reach the bridge only while it lives.
    const boost::weak_ptr<int> alive = m_alive;
    panel.m_timingCallback = [this, alive](const ci::ParameterMap& timing)
    {
        if (!alive.expired())
            boundaryTimingChanged(timing);
    };
    // The increased resistance goes straight to the editor: its node lies
    // upstream of the section's run, and it changes nothing the solvers show.
    const boost::weak_ptr<GraphManager> weakEditor = m_graphManager;
    panel.m_biraCallback = [weakEditor](const ci::ParameterMap& parameters)
    {
        if (const auto locked = weakEditor.lock())
            static_cast<BoundaryEditor&>(*locked).setBIRAParameters(parameters);
    };

    e->setEyedropperNotifier(
        [alive, &panel](int id)
        {
            if (!alive.expired())
                panel.OnEyedropperNotifier(id);
        });
    // An editor shown again keeps the notifier it got the first time: one
    // rebuild per change, however often the section was shown.
    m_notifiedEditors.erase(std::remove_if(m_notifiedEditors.begin(), m_notifiedEditors.end(),
                                           [](const boost::weak_ptr<GraphManager>& w)
                                           { return w.expired(); }),
                            m_notifiedEditors.end());
    const bool notified =
        std::any_of(m_notifiedEditors.begin(), m_notifiedEditors.end(),
                    [&](const boost::weak_ptr<GraphManager>& w) { return w.lock() == m_graphManager; });
    if (!notified)
    {
        const GraphManager* source = m_graphManager.get();
        e->addGeometryChangeNotifier(
            [this, alive, source]
            {
                if (!alive.expired())
                    graphChangedBy(source);
            });
        m_notifiedEditors.push_back(m_graphManager);
    }

    int current = e->getCurrentBoundaryID();
    if (current == -1 && e->getNumBoundaries() > 0)
    {
        current = 0;
        e->setCurrentBoundaryID(0);
    }
    updateBoundariesList(current);
    panel.setBoundary(e->getBoundary(current), current);
    updateBoundaryCoupling();
    panel.updateBoundaryGrouping(e->getBoundaryGrouping());
    panel.updateBoundaryTiming(e->getBoundaryTiming());
    updateBIRAParameters();
    updateBoundarySolvers();
}

template <class G>
void TorviBoundaryBridge<G>::setConnectedGraphManagers(
    const std::vector<boost::shared_ptr<GraphManager>>& managers)
{
    m_connectedGraphManagers = managers;
}

template <class G>
void TorviBoundaryBridge<G>::setGlobalParametersValidator(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator)
{
    m_globalParametersValidator = validator;
    m_boundaryPanel->setGlobalParametersValidator(validator);
}

template <class G>
void TorviBoundaryBridge<G>::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    m_unitsManager = unitsManager;
    m_boundaryPanel->setUnitsManager(unitsManager);
}

template <class G> void TorviBoundaryBridge<G>::undo()
{
    if (m_graphManager)
        m_graphManager->undo();
}

template <class G> void TorviBoundaryBridge<G>::redo()
{
    if (m_graphManager)
        m_graphManager->redo();
}

template <class G> bool TorviBoundaryBridge<G>::canUndo() const
{
    return m_graphManager && m_graphManager->canUndo();
}

template <class G> bool TorviBoundaryBridge<G>::canRedo() const
{
    return m_graphManager && m_graphManager->canRedo();
}

template <class G> void TorviBoundaryBridge<G>::updateControls()
{
    updateBoundariesList(m_boundaryPanel->getBridgeControls().boundaries->GetSelection());
    m_boundaryPanel->updateControls(false);
    updateBIRAParameters();
    updateBoundaryCoupling();
}

template <class G> void TorviBoundaryBridge<G>::updateBoundariesList(int selection)
{
    std::vector<std::wstring> names;
    getBoundaryNames(names);
    m_boundaryPanel->updateBoundariesList(names, selection);
}

template <class G> void TorviBoundaryBridge<G>::getBoundaryNames(std::vector<std::wstring>& names) const
{
    names.clear();
    if (!editor())
        return;
    const int count = editor()->getNumBoundaries();
    for (int i = 0; i < count; ++i)
        names.push_back(boundary_bridge_detail::boundaryName(editor()->getBoundary(i)));
}

template <class G> bool TorviBoundaryBridge<G>::checkBoundarySelection() const
{
    if (m_boundaryPanel->getBridgeControls().boundaries->GetSelection() != wxNOT_FOUND)
        return true;
    boundary_bridge_detail::refuse(
        ci::Translation::getTranslation("Please select a boundary from the list."));
    return false;
}

// --- model callbacks ---

template <class G> void TorviBoundaryBridge<G>::getBoundaries(std::vector<ci::ParameterMap>& boundaries) const
{
    if (!editor())
        return;
    const int count = editor()->getNumBoundaries();
    for (int i = 0; i < count; ++i)
        boundaries.push_back(editor()->getBoundary(i));
}

template <class G>
void TorviBoundaryBridge<G>::getBoundaryParameters(ci::ParameterMap& coupling, ci::ParameterMap& grouping)
{
    if (!editor())
        return;
    coupling = editor()->getBoundaryCoupling();
    grouping = editor()->getBoundaryGrouping();
}

template <class G> bool TorviBoundaryBridge<G>::connectedBoundaries(int i, int j) const
{
    const auto* e = editor();
    return e && e->getBoundaryMorphology() && e->getBoundaryMorphology()->touching(i, j);
}

template <class G> bool TorviBoundaryBridge<G>::usedBoundary(int i) const
{
    const auto* e = editor();
    return e && e->getBoundaryMorphology() && e->getBoundaryMorphology()->used(i);
}

template <class G>
bool TorviBoundaryBridge<G>::findMaterial(const std::wstring& library, const std::wstring& name,
                                          ci::heat_conduction_2d::Material& material) const
{
    return editor() && editor()->findMaterial(library, name, material);
}

template <class G> void TorviBoundaryBridge<G>::boundaryGroupingChanged(const ci::ParameterMap& grouping)
{
    BoundaryEditor* e = editor();
    if (!e)
        return;
    const ci::ParameterMap before = e->getBoundaryGrouping();
    e->setBoundaryGrouping(grouping);
    resultsOutOfDateUnless(before, e->getBoundaryGrouping());
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::boundaryTimingChanged(const ci::ParameterMap& timing)
{
    BoundaryEditor* e = editor();
    if (!e)
        return;
    const ci::ParameterMap before = e->getBoundaryTiming();
    e->setBoundaryTiming(timing);
    // The panel's solvers show nothing of the timing: they are not rebuilt.
    resultsOutOfDateUnless(before, e->getBoundaryTiming());
}

template <class G>
void TorviBoundaryBridge<G>::resultsOutOfDateUnless(const ci::ParameterMap& before, const ci::ParameterMap& after)
{
    // The section's maps are shared with the 3D model, whose run reads them
    // as inputs, while the run of each section only reads them: its results
    // go out of date through the editor's notice, as after a change of the
    // conditions or the coupling.
    if (ci::sameParameterMaps(before, after))
        return;
    UpdatingScope updating(m_bUpdating);
    editor()->notifyGeometryChange();
}

template <class G> void TorviBoundaryBridge<G>::graphChanged()
{
    graphChangedBy(m_graphManager.get());
}

template <class G> void TorviBoundaryBridge<G>::graphChangedBy(const GraphManager* source)
{
    // Editors of sections no longer shown keep their notifier; only the
    // connected one speaks for the panel.
    if (m_bUpdating || !editor() || source != m_graphManager.get())
        return;
    const auto& morphology = editor()->getBoundaryMorphology();
    if (!morphology || !morphology->isChanged())
        return;
    morphology->clearChanged();
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::boundaryModified()
{
    BoundaryEditor* e = editor();
    if (!e)
        return;
    const ci::ParameterMap edited = m_boundaryPanel->getBoundary();
    const int current = e->getCurrentBoundaryID();
    if (current == -1)
        return;
    const ci::ParameterMap old = e->getBoundary(current);
    const int selection = m_boundaryPanel->getBridgeControls().boundaries->GetSelection();
    e->setCurrentBoundaryID(selection);
    e->setBoundary(selection, edited);

    const auto textOf = [](const char* key, const ci::ParameterMap& map)
    {
        std::wstring wide;
        std::string narrow;
        ci::get_param(key, map, wide);
        ci::get_param(key, map, narrow);
        return std::make_pair(wide, narrow);
    };
    const bool renamed = textOf("name", old) != textOf("name", edited);
    if (renamed)
        updateBoundariesList(current);
    if (renamed || textOf("type", old) != textOf("type", edited))
        updateBoundaryCoupling();
    notifyDataModified();
    {
        UpdatingScope updating(m_bUpdating);
        e->notifyGeometryChange();
        updateBIRAParameters();
    }
    updateBoundarySolvers();
}

// --- handlers ---

template <class G> void TorviBoundaryBridge<G>::OnListBox(wxCommandEvent& event)
{
    event.Skip();
    BoundaryEditor* e = editor();
    if (!e)
        return;
    const int selection = m_boundaryPanel->getBridgeControls().boundaries->GetSelection();
    if (selection == e->getCurrentBoundaryID())
        return;
    e->setCurrentBoundaryID(selection);
    m_boundaryPanel->setBoundary(e->getBoundary(selection), selection);
}

template <class G> void TorviBoundaryBridge<G>::OnMouseLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (event.GetId() != m_boundaryPanel->getBridgeControls().boundaries->GetId())
        return;
    wxCommandEvent selection(wxEVT_LISTBOX, event.GetId());
    OnListBox(selection);
}

template <class G> void TorviBoundaryBridge<G>::setCoupling(const ci::ParameterMap& coupling, bool notify)
{
    UpdatingScope updating(m_bUpdating);
    editor()->setBoundaryCoupling(coupling);
    if (notify)
        editor()->notifyGeometryChange();
}

template <class G> void TorviBoundaryBridge<G>::OnChoice(wxCommandEvent& event)
{
    event.Skip();
    const auto controls = m_boundaryPanel->getBridgeControls();
    if (!editor() || event.GetId() != controls.mainCouple->GetId())
        return;
    ci::ParameterMap coupling = editor()->getBoundaryCoupling();
    coupling["int_ext_couple"] = controls.mainCouple->GetSelection();
    setCoupling(coupling, true);
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::OnCheckBox(wxCommandEvent& event)
{
    event.Skip();
    const auto controls = m_boundaryPanel->getBridgeControls();
    if (!editor() || event.GetId() != controls.thirdEnvHeated->GetId())
        return;
    ci::ParameterMap coupling = editor()->getBoundaryCoupling();
    coupling["third_env_heated"] = controls.thirdEnvHeated->GetValue();
    setCoupling(coupling, true);
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::OnButtonClicked(wxCommandEvent& event)
{
    if (!editor() || handleButton(event.GetId()))
        event.Skip();
}

template <class G> bool TorviBoundaryBridge<G>::handleButton(int id)
{
    using boundary_bridge_detail::tr;
    BoundaryEditor& e = *editor();
    const auto c = m_boundaryPanel->getBridgeControls();
    if (id == c.assign->GetId() || id == c.assignStrip->GetId())
    {
        if (!checkBoundarySelection())
        {
            m_boundaryPanel->stopOperations();
            return false;
        }
        e.startOperation(id == c.assign->GetId() ? BoundaryEditor::OperationAssign
                                                 : BoundaryEditor::OperationAssignStrip);
    }
    else if (id == c.clearAssigned->GetId())
    {
        if (wxMessageBox(tr("Do you really want to clear every assigned boundary?"), tr("Warning"),
                         wxYES_NO | wxICON_QUESTION, m_boundaryPanel) == wxYES)
            e.clearAssignedBoundaries();
    }
    else if (id == c.eyedropper->GetId())
        e.startOperation(BoundaryEditor::OperationEyedropper);
    else if (id == c.add->GetId())
        addBoundary();
    else if (id == c.remove->GetId())
        return removeCurrentBoundary();
    else if (id == c.clone->GetId())
        cloneBoundary();
    else if (id == c.up->GetId())
    {
        if (e.getCurrentBoundaryID() > 0)
            reorderCurrentBoundary(e.getCurrentBoundaryID() - 1);
    }
    else if (id == c.down->GetId())
    {
        const int k = e.getCurrentBoundaryID();
        if (k >= 0 && k < e.getNumBoundaries() - 1)
            reorderCurrentBoundary(k + 1);
    }
    else if (id == c.addCouple->GetId())
    {
        editBoundaryCouple(-1);
        updateBoundarySolvers();
    }
    else if (id == c.removeCouple->GetId())
        removeSelectedCouple();
    else if (id == c.editCouple->GetId())
    {
        const int selected = c.couples->GetSelection();
        if (selected >= 0)
        {
            editBoundaryCouple(selected);
            updateBoundarySolvers();
        }
    }
    else if (id == c.editGroups->GetId())
    {
        editBoundaryGroups();
        updateBoundarySolvers();
        if (e.getCurrentBoundaryID() != -1)
            m_boundaryPanel->setBoundary(e.getBoundary(e.getCurrentBoundaryID()), -1);
    }
    return true;
}

template <class G> void TorviBoundaryBridge<G>::addBoundary()
{
    BoundaryEditor& e = *editor();
    const int id = e.addBoundary(ci::Translation::getTranslation("New boundary"));
    updateBoundariesList(id);
    e.setCurrentBoundaryID(id);
    m_boundaryPanel->setBoundary(e.getBoundary(id), id);
    updateBIRAParameters();
    updateBoundarySolvers();
    updateBoundaryCoupling();
}

template <class G> void TorviBoundaryBridge<G>::cloneBoundary()
{
    BoundaryEditor& e = *editor();
    const int clone = e.cloneBoundary(e.getCurrentBoundaryID());
    if (clone == -1)
        return;
    e.setCurrentBoundaryID(clone);
    updateBoundariesList(clone);
    m_boundaryPanel->setBoundary(e.getBoundary(clone), -1);
    updateBIRAParameters();
    updateBoundarySolvers();
    updateBoundaryCoupling();
}

template <class G> bool TorviBoundaryBridge<G>::removeCurrentBoundary()
{
    BoundaryEditor& e = *editor();
    const int k = e.getCurrentBoundaryID();
    // Without a current condition there is nothing to remove, and renumbering
    // for an id outside the list would shift every reference.
    if (k < 0 || k >= e.getNumBoundaries())
        return true;
    // The edges that carry k take the condition above it: the user hears so
    // in the same question, whichever section's edges they are.
    const std::vector<BoundaryEditor*> editors = allEditors();
    const bool used = std::any_of(editors.begin(), editors.end(),
                                  [k](BoundaryEditor* each)
                                  {
                                      const auto& morphology = each->getBoundaryMorphology();
                                      return morphology && morphology->used(k);
                                  });
    if (wxMessageBox(wxString(boundary_references::removalQuestion(used)),
                     boundary_bridge_detail::tr("Warning"), wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
        return false;
    {
        UpdatingScope updating(m_bUpdating);
        std::vector<std::wstring> names;
        getBoundaryNames(names);
        const boundary_references::Upkeep couples =
            boundary_references::couplingAfterBoundaryRemoval(e.getBoundaryCoupling(), k, names);
        for (const std::wstring& message : couples.messages)
            boundary_bridge_detail::warn(message);
        e.setBoundaryCoupling(couples.map);

        e.removeBoundary(k);
        for (BoundaryEditor* each : editors)
            if (each != &e)
                each->removeBoundaryOnGeometry(k);
        checkAndFixBIRARemove(k);
        checkAndFixBasesRemove(k);

        const int count = e.getNumBoundaries();
        for (BoundaryEditor* each : editors)
            if (each->getCurrentBoundaryID() >= count)
                each->setCurrentBoundaryID(count - 1);
        updateBoundariesList(e.getCurrentBoundaryID());
        m_boundaryPanel->setBoundary(e.getBoundary(e.getCurrentBoundaryID()), -1);
    }
    updateBoundarySolvers();
    updateBoundaryCoupling();
    return true;
}

template <class G> void TorviBoundaryBridge<G>::reorderCurrentBoundary(int partner)
{
    BoundaryEditor& e = *editor();
    const int k = e.getCurrentBoundaryID();
    {
        UpdatingScope updating(m_bUpdating);
        e.setBoundaryCoupling(boundary_references::couplingAfterSwap(e.getBoundaryCoupling(), k, partner));
        e.swapBoundariesID(k, partner);
        for (BoundaryEditor* each : allEditors())
            if (each != &e)
                each->swapBoundariesIDOnGeometry(k, partner);
        e.setCurrentBoundaryID(partner);
        updateBoundariesList(partner);
        m_boundaryPanel->setBoundary(e.getBoundary(partner), -1);
        if (partner < k)
        {
            checkAndFixBIRAMoveUp(k);
            checkAndFixBasesMoveUp(k);
        }
        else
        {
            checkAndFixBIRAMoveDown(k);
            checkAndFixBasesMoveDown(k);
        }
        updateBIRAParameters();
    }
    updateBoundarySolvers();
}

// --- couples, groups and references ---

template <class G> void TorviBoundaryBridge<G>::updateBoundaryCoupling()
{
    BoundaryEditor* e = editor();
    if (!e)
        return;
    std::vector<std::wstring> names;
    getBoundaryNames(names);
    const ci::ParameterMap& coupling = e->getBoundaryCoupling();
    int nonAdiabatic = 0;
    for (int i = 0; i < e->getNumBoundaries(); ++i)
    {
        std::string type;
        ci::get_param("type", e->getBoundary(i), type);
        nonAdiabatic += type != "adiabatic" ? 1 : 0;
    }
    const auto controls = m_boundaryPanel->getBridgeControls();
    controls.couplingPage->Enable(nonAdiabatic > 2);
    int main = -1;
    ci::get_param("int_ext_couple", coupling, main);
    m_boundaryPanel->updateBoundaryCouplesList(boundary_references::coupleLabels(coupling, names), main);
    bool heated = false;
    ci::get_param("third_env_heated", coupling, heated);
    controls.thirdEnvHeated->SetValue(heated);
}

template <class G> void TorviBoundaryBridge<G>::updateBIRAParameters()
{
    if (!editor())
        return;
    std::vector<std::wstring> names;
    getBoundaryNames(names);
    m_boundaryPanel->updateBIRAParameters(names, editor()->getBIRAParameters());
}

template <class G> void TorviBoundaryBridge<G>::removeSelectedCouple()
{
    const int selected = m_boundaryPanel->getBridgeControls().couples->GetSelection();
    const boundary_references::Upkeep upkeep =
        boundary_references::couplingAfterCoupleRemoval(editor()->getBoundaryCoupling(), selected);
    if (!upkeep.changed)
        return;
    {
        UpdatingScope updating(m_bUpdating);
        editor()->setBoundaryCoupling(upkeep.map);
        editor()->notifyGeometryChange();
        for (const std::wstring& message : upkeep.messages)
            boundary_bridge_detail::warn(message);
        updateBoundaryCoupling();
    }
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBIRARemove(int k)
{
    if (k == -1)
        return;
    bool told = false;
    for (BoundaryEditor* each : allEditors())
    {
        bool switchedOff = false;
        const ci::ParameterMap next =
            boundary_references::increasedResistanceAfterRemoval(each->getBIRAParameters(), k, switchedOff);
        each->setBIRAParameters(next);
        if (switchedOff && !told)
        {
            told = true;
            boundary_bridge_detail::warn(ci::Translation::getTranslation(
                "Removed boundary was used by increased resistance algorithm. This will be disabled."));
        }
    }
    updateBIRAParameters();
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBIRAMoveUp(int k)
{
    for (BoundaryEditor* each : allEditors())
        each->setBIRAParameters(
            boundary_references::increasedResistanceAfterSwap(each->getBIRAParameters(), k, k - 1));
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBIRAMoveDown(int k)
{
    for (BoundaryEditor* each : allEditors())
        each->setBIRAParameters(
            boundary_references::increasedResistanceAfterSwap(each->getBIRAParameters(), k, k + 1));
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBasesRemove(int k)
{
    BoundaryEditor& e = *editor();
    for (int j = 0; j < e.getNumBoundaries(); ++j)
    {
        ci::ParameterMap boundary = e.getBoundary(j);
        std::vector<std::wstring> messages;
        if (!boundary_references::basesAfterRemoval(boundary, k, messages))
            continue;
        e.setBoundary(j, boundary);
        for (const std::wstring& message : messages)
            boundary_bridge_detail::warn(message);
    }
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBasesMoveUp(int k)
{
    BoundaryEditor& e = *editor();
    for (int j = 0; j < e.getNumBoundaries(); ++j)
    {
        ci::ParameterMap boundary = e.getBoundary(j);
        if (boundary_references::basesAfterSwap(boundary, k, k - 1))
            e.setBoundary(j, boundary);
    }
}

template <class G> void TorviBoundaryBridge<G>::checkAndFixBasesMoveDown(int k)
{
    BoundaryEditor& e = *editor();
    for (int j = 0; j < e.getNumBoundaries(); ++j)
    {
        ci::ParameterMap boundary = e.getBoundary(j);
        if (boundary_references::basesAfterSwap(boundary, k, k + 1))
            e.setBoundary(j, boundary);
    }
}

template <class G> void TorviBoundaryBridge<G>::editBoundaryCouple(int couple)
{
    using boundary_bridge_detail::tr;
    BoundaryEditor& e = *editor();
    const ci::ParameterMap coupling = e.getBoundaryCoupling();
    std::vector<ci::ParameterMap> couples;
    ci::get_param("couples", coupling, couples);
    ci::ChoiceList choices;
    for (int i = 0; i < e.getNumBoundaries(); ++i)
        choices.emplace_back(boundary_bridge_detail::boundaryName(e.getBoundary(i)), std::to_string(i));
    std::string internalDefault = "0";
    std::string externalDefault = "0";
    if (couple >= 0 && couple < static_cast<int>(couples.size()))
    {
        int internal = 0;
        int external = 0;
        const ci::ParameterMap& edited = couples[static_cast<std::size_t>(couple)];
        if (ci::get_param("internal_id", edited, internal) && ci::get_param("external_id", edited, external))
        {
            internalDefault = std::to_string(internal);
            externalDefault = std::to_string(external);
        }
    }
    const auto choice = [&](const char* name, const char* bind, const std::string& fallback)
    {
        return ci::ParameterMap{{"name", ci::Translation::getTranslation(name)},
                                {"bind", std::string(bind)},
                                {"type", std::string("choice")},
                                {"choices", choices},
                                {"default", fallback}};
    };
    const std::vector<ci::ParameterMap> descriptors{
        choice("Internal boundary", "internal_id", internalDefault),
        choice("External boundary", "external_id", externalDefault)};
    ParamDescriptorGUIStyle style;
    style.border = 5;
    style.subPanelsBorder = 5;
    style.centerHorizontal = true;
    TorviParamsDlg dialog(m_boundaryPanel, descriptors, ci::ParameterMap(), wxDEFAULT_DIALOG_STYLE, style,
                          wxEmptyString, m_unitsManager, m_boundaryPanel->getGraphicLayout(), {});
    const wxString title = tr("Boundary coupling");
    dialog.SetTitle(title);
    dialog.SetMinSize(wxSize(dialog.GetTextExtent(title).x + 50, -1));
    // Beside the Boundary tab, level with the couples it adds to.
    const wxWindow* list = m_boundaryPanel->getBridgeControls().couples;
    dialog.place(ci::wx::besideControl(list != nullptr ? *list : static_cast<const wxWindow&>(*m_boundaryPanel),
                                       ci::wx::paneRect(*m_boundaryPanel), dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const auto idOf = [&](const char* key)
    {
        std::string text;
        ci::get_param(key, dialog.getParameters(), text);
        try
        {
            return text.empty() ? 0 : std::stoi(text);
        }
        catch (const std::exception&)
        {
            return -1;
        }
    };
    const int internal = idOf("internal_id");
    const int external = idOf("external_id");
    const boundary_references::CoupleCheck check =
        boundary_references::checkCouple(coupling, couple, internal, external);
    if (check != boundary_references::CoupleCheck::Accepted)
    {
        boundary_bridge_detail::refuse(boundary_references::coupleCheckMessage(check));
        return;
    }
    e.setBoundaryCoupling(boundary_references::couplingWithCouple(coupling, couple, internal, external));
    {
        UpdatingScope updating(m_bUpdating);
        e.notifyGeometryChange();
        updateBoundaryCoupling();
    }
    updateBoundarySolvers();
}

template <class G> void TorviBoundaryBridge<G>::editBoundaryGroups()
{
    BoundaryEditor& e = *editor();
    std::vector<std::wstring> names;
    getBoundaryNames(names);
    BoundaryGroupGenerationDlg dialog(m_boundaryPanel, names, m_boundaryPanel->getGraphicLayout());
    if (dialog.ShowModal() != wxID_OK)
        return;
    ci::ParameterMap grouping = e.getBoundaryGrouping();
    grouping["group_by"] = std::string("group");
    e.setBoundaryGrouping(grouping);
    m_boundaryPanel->updateBoundaryGrouping(grouping);
    for (const int id : dialog.getSelectedBoundaries())
    {
        ci::ParameterMap boundary = e.getBoundary(id);
        if (boundary.empty())
            continue;
        boundary["group"] = dialog.getGroupName();
        e.setBoundary(id, boundary);
    }
    updateBoundarySolvers();
}

} // namespace TorviKastelworksWidgets
