#pragma once

// Member definitions of TorviKastelworksWidgets::TorviConstructionMaterialsBridge.
// Included only by the unit that instantiates the bridge.

#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/MaterialPanelRules.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsBridge.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "Translation.h"
#include "geometry/graph2D/gui_manager/Graph2DCyclicGUIManager.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>

namespace TorviKastelworksWidgets
{

namespace construction_materials_bridge_detail
{

inline wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

inline bool hasTexture(const ci::heat_conduction_2d::Material& material)
{
    return material.m_iTextureLibraryID != -1 && material.m_iTextureID != -1;
}

} // namespace construction_materials_bridge_detail

template <class G2D, class GCyc>
TorviConstructionMaterialsBridge<G2D, GCyc>::TorviConstructionMaterialsBridge(
    TorviConstructionMaterialsPanel* panel)
    : m_panel(panel), m_lifetime(boost::make_shared<char>(0))
{
    if (!panel)
        return;
    bindPanel(true);
    panel->m_imageDeletedCallback = [this](int library, int texture) { imageDeleted(library, texture); };
    panel->m_materialModifiedCallback = [this] { materialModified(); };
    panel->m_applyToSameNameCallback = [this](const Material& material, bool every)
    { applyMaterialToSameNameMaterials(material, every); };
    panel->m_applyToSameColorTexCallback = [this](const Material& material, bool every)
    { applyMaterialToSameColorTexMaterials(material, every); };
    panel->m_applyThicknessToAllCallback = [this] { applyThicknessToAll(); };
}

template <class G2D, class GCyc>
TorviConstructionMaterialsBridge<G2D, GCyc>::~TorviConstructionMaterialsBridge()
{
    if (TorviConstructionMaterialsPanel* panel = m_panel.get())
    {
        bindPanel(false);
        panel->m_imageDeletedCallback.clear();
        panel->m_materialModifiedCallback.clear();
        panel->m_applyToSameNameCallback.clear();
        panel->m_applyToSameColorTexCallback.clear();
        panel->m_applyThicknessToAllCallback.clear();
    }
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::bindPanel(bool bind)
{
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    using Self = TorviConstructionMaterialsBridge;
    const auto link = [bind, panel, this](auto type, auto handler)
    {
        if (bind)
            panel->Bind(type, handler, this);
        else
            panel->Unbind(type, handler, this);
    };
    link(wxEVT_COMBOBOX, &Self::OnChoice);
    link(wxEVT_BUTTON, &Self::OnButtonClicked);
    link(wxEVT_CHECKBOX, &Self::OnCheckBoxClicked);
    link(wxEVT_KILL_FOCUS, &Self::OnKillFocus);
    link(wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, &Self::OnColourChanged);
}

template <class G2D, class GCyc>
boost::shared_ptr<typename TorviConstructionMaterialsBridge<G2D, GCyc>::areas_editor_t>
TorviConstructionMaterialsBridge<G2D, GCyc>::areasEditor() const
{
    return boost::dynamic_pointer_cast<areas_editor_t>(m_graphManager);
}

// --- attaching, undo and redo ---

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::setGraphManager(editor_ptr_t manager)
{
    const boost::shared_ptr<areas_editor_t> previous = areasEditor();
    // Only an areas editor is driven: any other kind counts as none.
    const boost::shared_ptr<areas_editor_t> next = boost::dynamic_pointer_cast<areas_editor_t>(manager);
    TorviGraph2DBridge<double>::setGraphManager(next);
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    if (!next || !panel)
        return;
    const boost::weak_ptr<char> alive = m_lifetime;
    const wxWeakRef<TorviConstructionMaterialsPanel> panelRef = m_panel;
    next->setEyedropperNotifier(
        [alive, panelRef](const Material& material)
        {
            if (!alive.expired() && panelRef)
                panelRef->setMaterial(material);
        });
    // The same editor attached again (the project's editors were
    // regenerated) has nothing to hand over.
    if (!previous)
        panel->setMaterial(next->getCurrentCycleProperties());
    else if (previous != next)
        previous->setCurrentCycleProperties(panel->getMaterial(false), true);
    next->setStartModifyingCycleNotifier(
        [alive, this]
        {
            if (!alive.expired())
                startModifyingCycle();
        });
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::undoRedo(bool undo)
{
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    if (!editor)
        return;
    const cycle_t* before = editor->getModifyingCycle();
    if (undo)
        editor->undo();
    else
        editor->redo();
    if (editor->getModifyingCycle() == before)
        return;
    if (TorviConstructionMaterialsPanel* panel = m_panel.get())
        panel->stopOperations();
    notifyDataModified();
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::undo()
{
    undoRedo(true);
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::redo()
{
    undoRedo(false);
}

template <class G2D, class GCyc> bool TorviConstructionMaterialsBridge<G2D, GCyc>::canUndo() const
{
    return m_graphManager && m_graphManager->canUndo();
}

template <class G2D, class GCyc> bool TorviConstructionMaterialsBridge<G2D, GCyc>::canRedo() const
{
    return m_graphManager && m_graphManager->canRedo();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::setGlobalParametersValidator(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& node)
{
    if (TorviConstructionMaterialsPanel* panel = m_panel.get())
        panel->setGlobalParametersValidator(node);
}

// --- the panel's material ---

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::materialModified()
{
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    if (!editor || !panel)
        return;
    const Material material = panel->getMaterial(false);
    const Material old = editor->getCurrentCycleProperties();
    editor->setCurrentCycleProperties(material, true);
    // Written so that a NaN thickness counts as a change.
    if (!(old.m_dThickness == material.m_dThickness))
        if (const cycle_t* cycle = editor->getModifyingCycle())
            editor->generateCycleRenderingData(cycle);
    if (!(old == material))
    {
        notifyDataModified();
        editor->invalidateGraph();
    }
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::startModifyingCycle()
{
    if (TorviConstructionMaterialsPanel* panel = m_panel.get())
        panel->startModifyingCycle();
    notifyDataModified();
}

// --- panel events ---

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::OnChoice(wxCommandEvent& event)
{
    event.Skip();
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    if (!editor || !panel)
        return;
    if (event.GetEventObject() == panel->m_pTypeChoice && editor->getSelection() != nullptr)
    {
        // An area cannot take an edge material, nor an edge an area material.
        const Material selected = editor->getCurrentCycleProperties();
        if (isSegmentKind(selected.m_type) != isSegmentKind(panel->getMaterial(false).m_type))
        {
            using construction_materials_bridge_detail::tr;
            wxMessageBox(tr("Can't set this type of material for selected item. Operation aborted."),
                         tr("Warning"), wxOK, panel);
            panel->setMaterial(selected);
            return;
        }
    }
    materialModified();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::OnButtonClicked(wxCommandEvent& event)
{
    event.Skip();
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    if (!editor || !panel)
        return;
    const auto is = [&event](const wxWindow* button) { return button && event.GetId() == button->GetId(); };
    if (is(panel->m_pFillButton))
    {
        materialModified();
        editor->startOperation(areas_editor_t::OperationFill);
    }
    else if (is(panel->m_pEraseButton))
        editor->startOperation(areas_editor_t::OperationErase);
    else if (is(panel->m_pEraseSegmentButton))
        editor->startOperation(areas_editor_t::OperationEraseArchData);
    else if (is(panel->m_pEraseAllButton))
    {
        using construction_materials_bridge_detail::tr;
        const int answer = wxMessageBox(
            tr("Do you really want to erase all the assigned materials? This operation is not undoable."),
            tr("Warning"), wxYES_NO, panel);
        if (answer == wxYES)
        {
            editor->eraseAllCycles();
            notifyDataModified();
        }
    }
    else if (is(panel->m_pModifyButton))
        editor->startOperation(areas_editor_t::OperationModify);
    else if (is(panel->m_pEyedropperButton))
        editor->startOperation(areas_editor_t::OperationEyedropper);
    else if (is(panel->m_pOKButton))
    {
        materialModified();
        editor->startOperation(areas_editor_t::OperationModify);
        notifyDataModified();
    }
    else
        // The texture buttons and every other button of the panel.
        materialModified();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::OnCheckBoxClicked(wxCommandEvent& event)
{
    event.Skip();
    materialModified();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    materialModified();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::OnColourChanged(wxCommandEvent& event)
{
    event.Skip();
    materialModified();
}

// --- matching and applying ---

template <class G2D, class GCyc>
bool TorviConstructionMaterialsBridge<G2D, GCyc>::sameNameMaterials(const Material& candidate,
                                                                    const Material& reference)
{
    return candidate.m_strName == reference.m_strName;
}

template <class G2D, class GCyc>
bool TorviConstructionMaterialsBridge<G2D, GCyc>::sameColorTexMaterials(const Material& candidate,
                                                                        const Material& reference)
{
    if (construction_materials_bridge_detail::hasTexture(candidate))
        return candidate.m_iTextureLibraryID == reference.m_iTextureLibraryID &&
               candidate.m_iTextureID == reference.m_iTextureID;
    const auto& a = candidate.m_color;
    const auto& b = reference.m_color;
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::getFilteredCyclesAndArches(const editor_ptr_t& editor,
                                                                             std::list<cycle_t*>& cycles,
                                                                             std::list<arch_t*>& arches,
                                                                             const predicate_t& predicate,
                                                                             const Material& reference)
{
    const boost::shared_ptr<areas_editor_t> areas = boost::dynamic_pointer_cast<areas_editor_t>(editor);
    if (!areas || !predicate)
        return;
    for (cycle_t* cycle : areas->getGraphCyclic()->getCycles())
    {
        if (cycle == nullptr)
            continue;
        if (predicate(static_cast<const Material&>(*cycle), reference))
            cycles.push_back(cycle);
        for (arch_t* arch : cycle->getArches())
            if (arch != nullptr && arch->material && predicate(*arch->material, reference))
                arches.push_back(arch);
    }
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::applyToSameMaterials(const Material& material,
                                                                       bool everyComponent,
                                                                       const predicate_t& predicate)
{
    if (!areasEditor())
        return;
    editors_t editors;
    if (everyComponent)
        editors = m_connectedGraphManagers;
    editors.push_back(m_graphManager);
    for (const editor_ptr_t& manager : editors)
    {
        const boost::shared_ptr<areas_editor_t> editor = boost::dynamic_pointer_cast<areas_editor_t>(manager);
        if (!editor)
            continue;
        std::list<cycle_t*> cycles;
        std::list<arch_t*> arches;
        getFilteredCyclesAndArches(editor, cycles, arches, predicate, material);
        editor->setCyclesProperties(cycles, material);
        editor->setArchesProperties(arches, material);
    }
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::applyMaterialToSameNameMaterials(const Material& material,
                                                                                   bool everyComponent)
{
    applyToSameMaterials(material, everyComponent, &TorviConstructionMaterialsBridge::sameNameMaterials);
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::applyMaterialToSameColorTexMaterials(
    const Material& material, bool everyComponent)
{
    applyToSameMaterials(material, everyComponent, &TorviConstructionMaterialsBridge::sameColorTexMaterials);
}

template <class G2D, class GCyc> void TorviConstructionMaterialsBridge<G2D, GCyc>::applyThicknessToAll()
{
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    TorviConstructionMaterialsPanel* panel = m_panel.get();
    if (!editor || !panel)
        return;
    const double thickness = panel->getMaterial(false).m_dThickness;
    // One record with each area's own material before and after, so that
    // one undo gives every area its old thickness back.
    const auto record = editor->makeCyclicResult(areas_editor_t::cyclic_result_t::OperationUpdateForward);
    GCyc& graph = *editor->getGraphCyclic();
    for (cycle_t* cycle : graph.getCycles())
    {
        if (cycle == nullptr)
            continue;
        const Material& old = *cycle;
        if (old.m_dThickness == thickness)
            continue;
        Material changed(old);
        changed.m_dThickness = thickness;
        record->m_cycles.push_back(cycle);
        record->m_oldCyclesData.push_back(old);
        record->m_newCyclesData.push_back(changed);
        graph.updateCycle(cycle, changed);
        editor->generateCycleRenderingData(cycle);
    }
    if (record->m_cycles.empty())
        return;
    editor->recordOperation(record);
    notifyDataModified();
    editor->invalidateGraph();
}

template <class G2D, class GCyc>
void TorviConstructionMaterialsBridge<G2D, GCyc>::imageDeleted(int libraryId, int textureId)
{
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    if (!editor)
        return;
    GCyc& graph = *editor->getGraphCyclic();
    bool changed = false;
    for (cycle_t* cycle : graph.getCycles())
    {
        if (cycle == nullptr || cycle->m_iTextureLibraryID != libraryId || cycle->m_iTextureID != textureId)
            continue;
        Material untextured(static_cast<const Material&>(*cycle));
        untextured.m_iTextureLibraryID = -1;
        untextured.m_iTextureID = -1;
        graph.updateCycle(cycle, untextured);
        editor->generateCycleRenderingData(cycle);
        changed = true;
    }
    if (changed)
        editor->clearUndoStack();
}

template <class G2D, class GCyc>
bool TorviConstructionMaterialsBridge<G2D, GCyc>::modifySameNameMaterials(const ci::ParameterMap& parameters)
{
    const boost::shared_ptr<areas_editor_t> editor = areasEditor();
    if (!editor)
        return false;
    Material reference;
    reference.fromParameterMap(parameters);
    std::list<cycle_t*> cycles;
    std::list<arch_t*> arches;
    getFilteredCyclesAndArches(editor, cycles, arches, &TorviConstructionMaterialsBridge::sameNameMaterials,
                               reference);
    editor->setCyclesProperties(cycles, parameters);
    editor->setArchesProperties(arches, parameters);
    return !cycles.empty() || !arches.empty();
}

} // namespace TorviKastelworksWidgets
