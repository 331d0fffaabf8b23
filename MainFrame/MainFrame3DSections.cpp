// The 3D window's section controls: the lists rebuilt from the project, the
// selections set together, a choice on any tab followed by every other, the
// in-place rename of the Lines tab's combo box and the ends of adding and
// removing a section.

#include "MainFrame3D.h"

#include "AreasPanel3D.h"
#include "BoundaryPanel3D.h"
#include "ElementsPanel3D.h"
#include "GLCanvas.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LinesPanel3D.h"
#include "MainFrame3DRules.h"
#include "MainFrameIds.h"
#include "MainFrameStageRules.h"
#include "NB3DPanel.h"
#include "ProjectData.h"
#include "ScopedFlag.h"
#include "Settings.h"
#include "SimulationPanel3D.h"
#include "ValidatorGraphInst.h"
#include "ViewsFrame.h"

#include "Translation.h"
#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>

#include <string>

namespace Veltrin
{

namespace
{

using Combo = TorviKastelworksWidgets::TorviComboBox;

// Because no event is sent, select3DSection can set the controls from inside OnComboBox without
// entering it again.
void selectItem(Combo* combo, int item)
{
    // SetSelection sends no selection event.
    if (combo)
        combo->SetSelection(item);
}

} // namespace

// Moves only the controls: the window's current section is set separately with
// setCurrentConstructionLines, and no editor is rebuilt here. A caller that needs matching editors
// calls generateProjectManagers afterwards, which reads the choices set here to decide whether the
// whole model is shown.
void MainFrame3D::select3DSection(int section, int linesSnap, int areasSnap, int choice3D)
{
    Combo* sections = getLinesPanel3D()->getSectionsComboBox();
    selectItem(sections, section);
    // The text shown by the list is remembered because sectionNameChanged compares it with the
    // combo box text to tell a typed name from an untouched one.
    m_strSectionName = sections->GetStringSelection();
    selectItem(getLinesPanel3D()->getSnapSectionChoice(), linesSnap);
    selectItem(getElementsPanel3D()->getSectionChoice(), choice3D);
    selectItem(getAreasPanel3D()->getSectionChoice(), section);
    selectItem(getAreasPanel3D()->getSnapSectionChoice(), areasSnap);
    selectItem(getBoundaryPanel3D()->getSectionChoice(), choice3D);
    selectItem(getSimulationPanel3D()->getSectionChoice(), choice3D);
}

// Rebuilds the seven lists from the project and puts the selections back through rebuiltSelection.
// The window's current section is read but not changed, so sectionRemoved brings it into range
// first. With three sections each snap choice gets four entries, "None" at 0, and the Elements,
// Boundary and Simulation choices get four as well, "3D" at 3.
void MainFrame3D::update3DSectionsList()
{
    Combo* linesSections = getLinesPanel3D()->getSectionsComboBox();
    Combo* linesSnap = getLinesPanel3D()->getSnapSectionChoice();
    Combo* elements = getElementsPanel3D()->getSectionChoice();
    Combo* areas = getAreasPanel3D()->getSectionChoice();
    Combo* areasSnap = getAreasPanel3D()->getSnapSectionChoice();
    Combo* boundary = getBoundaryPanel3D()->getSectionChoice();
    Combo* simulation = getSimulationPanel3D()->getSectionChoice();

    // The selections are read before the lists are cleared, since clearing drops them.
    frame3d::RememberedSelections before;
    before.current = getCurrentConstructionLines();
    before.linesSnap = linesSnap->GetSelection();
    before.areasSnap = areasSnap->GetSelection();
    before.boundaryChoice = boundary->GetSelection();

    const wxString none(ci::Translation::getTranslation("None"));
    for (Combo* combo : {linesSections, linesSnap, elements, areas, areasSnap, boundary, simulation})
        combo->Clear();
    linesSnap->Append(none);
    areasSnap->Append(none);
    const int sections = m_project->getNumSections();
    for (int i = 0; i < sections; ++i)
    {
        std::wstring name;
        m_project->getSectionName(i, name);
        const wxString text(name);
        for (Combo* combo : {linesSections, linesSnap, elements, areas, areasSnap, boundary, simulation})
            combo->Append(text);
    }
    const wxString whole(ci::Translation::getTranslation("3D"));
    for (Combo* combo : {elements, boundary, simulation})
        combo->Append(whole);

    const frame3d::SectionSelection after =
        frame3d::rebuiltSelection(before, static_cast<int>(linesSections->GetCount()));
    select3DSection(after.section, after.linesSnap, after.areasSnap, after.choice3D);
}

// Turns a choice in one of five section controls into one state for the window: the rule gives the
// selections, the current section and the controls take them, the editors are rebuilt, and only
// then may the task of the shown tab start.
void MainFrame3D::OnComboBox(wxCommandEvent& event)
{
    const wxObject* source = event.GetEventObject();
    frame3d::SectionControl control = frame3d::SectionControl::Other;
    Combo* sourceCombo = nullptr;
    const struct
    {
        Combo* combo;
        frame3d::SectionControl control;
    } controls[] = {
        {getLinesPanel3D()->getSectionsComboBox(), frame3d::SectionControl::Lines},
        {getElementsPanel3D()->getSectionChoice(), frame3d::SectionControl::Elements},
        {getBoundaryPanel3D()->getSectionChoice(), frame3d::SectionControl::Boundary},
        {getAreasPanel3D()->getSectionChoice(), frame3d::SectionControl::Areas},
        {getSimulationPanel3D()->getSectionChoice(), frame3d::SectionControl::Simulation},
    };
    for (const auto& entry : controls)
        if (source == entry.combo)
        {
            control = entry.control;
            sourceCombo = entry.combo;
        }
    // The snap choices are not in the table, so an event from one ends here, and the rule is never
    // called with Other from this handler.
    if (!sourceCombo)
        return;

    // The canvas must not draw editors that are being replaced.
    const bool wasDrawing = m_glCanvas && m_glCanvas->isDrawingEnabled();
    // Drawing is stopped only if it was on and resumed under the same condition below, so a canvas
    // that was already stopped stays stopped. An early return added between the two would leave it
    // off.
    if (wasDrawing)
    {
        m_glCanvas->Update();
        m_glCanvas->enableDrawing(false);
    }
    event.Skip();

    // The arguments are taken before anything moves, since the current section and both snap
    // selections are overwritten just below.
    const frame3d::SectionChoiceOutcome outcome = frame3d::sectionChoiceOutcome(
        control, event.GetInt(), static_cast<int>(sourceCombo->GetCount()), getCurrentConstructionLines(),
        getLinesPanel3D()->getSnapSectionChoice()->GetSelection(),
        getAreasPanel3D()->getSnapSectionChoice()->GetSelection());
    if (outcome.enable3DTool)
        m_auiToolBar->EnableTool(ID_3D_VIEW, true);
    if (outcome.leave3DView)
    {
        if (m_glCanvas)
            m_glCanvas->enable3DView(false, false);
        m_auiToolBar->ToggleTool(ID_3D_VIEW, false);
    }
    const frame3d::SectionSelection& selection = outcome.selection;
    setCurrentConstructionLines(selection.section);

    // The editors of the chosen section first: they bind the chain's notifiers, which the page's
    // task calls from its thread as it validates the chain.
    select3DSection(selection.section, selection.linesSnap, selection.areasSnap, selection.choice3D);
    generateProjectManagers(false, false);

    const int page = selectedPage();
    if (page == pagePosition(ID_SIMULATION_PANEL))
    {
        // After a load the results are shown without a run: the task starts
        // only when its step is valid already, so that it ends at once.
        bool starts = autoSimulationOnTab(m_settings->m_parameters);
        // The flag is held by loadProjectSuccess while it puts the Simulation choice on its last
        // item. A missing validator or an invalid hierarchy then means no start.
        if (starts && m_bSelectingLoadedResults)
        {
            const auto simulator = getCurrentSimulatorValidator();
            starts = simulator && simulator->isHierarichyValid();
        }
        if (starts)
            startTaskForPageChange(page);
    }
    else
        startTaskForPageChange(page);
    updateReportTags();
    // On the Lines tab this rebuilds the lists once more; the selections set above survive because
    // update3DSectionsList reads them back first.
    updateControls(-1);
    stopOperations(true);

    // A section chosen by a saved view (id 0) keeps that view selected.
    if (event.GetId() != 0 && m_viewsFrame)
        m_viewsFrame->deselectAll();

    if (wasDrawing)
    {
        m_glCanvas->enableDrawing(true);
        m_glCanvas->Refresh(true);
    }
}

// Runs on focus loss, mouse press, Enter and a change of tab, so the same name may arrive more
// than once. After a store the rebuilt list shows the new name and select3DSection remembers it,
// so the next call finds nothing to store.
void MainFrame3D::sectionNameChanged()
{
    const int section = getCurrentConstructionLines();
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        m_project->getValidatorGraph()->getConstructionLinesValidator(section));
    // The cast gives null for a missing validator or one of another type, and there is then no
    // parameter map to hold the name.
    if (!holder || !holder->getGraph())
        return;
    std::wstring stored;
    ci::get_param("section_name", holder->getGraph()->getParameterMap(), stored);
    const std::wstring typed = getLinesPanel3D()->getSectionsComboBox()->GetStringSelection().ToStdWstring();
    if (!frame3d::storesSectionName(typed.c_str(), stored.c_str(), m_strSectionName.ToStdWstring().c_str()))
        return;
    // A name changes no result: no step is invalidated.
    holder->getGraph()->getParameterMap()["section_name"] = typed;
    update3DSectionsList();
}

void MainFrame3D::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    sectionNameChanged();
}

void MainFrame3D::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    sectionNameChanged();
}

void MainFrame3D::OnTextEnter(wxCommandEvent& event)
{
    event.Skip();
    sectionNameChanged();
}

void MainFrame3D::sectionAdded()
{
    // The lists grow first, since the new last index can be selected only once its entry exists.
    update3DSectionsList();
    setCurrentConstructionLines(m_project->getNumSections() - 1);
    const int section = getCurrentConstructionLines();
    select3DSection(section, 0, 0, section);
    generateProjectManagers(false, false);
    stopOperations(true);
    updateControls(-1);
    if (m_glCanvas)
        m_glCanvas->Refresh(true);
}

void MainFrame3D::sectionRemoved(int)
{
    if (const auto& elements = getElementsPanel3D()->getElementsGraphExtrusionManager())
        elements->invalidateUI();
    if (m_3DPanel)
        if (const auto structure = boost::dynamic_pointer_cast<ci::geometry::GraphExtrusionGUIManager>(
                m_3DPanel->getGraphExtrusionManager()))
        {
            structure->invalidateUI();
            // The levels' sections were renumbered: an older snapshot would
            // bring the old numbers back.
            structure->clearUndoStack();
        }
    const int sections = m_project->getNumSections();
    // When the last of three sections is removed while current, index 2 becomes 1.
    if (getCurrentConstructionLines() >= sections)
        setCurrentConstructionLines(sections - 1);
    const int section = getCurrentConstructionLines();
    // The Boundary choice has to stand on the current section before the rebuild: left on index 2
    // while section 1 is current, it would be read as the whole model. Both snaps go to "None"
    // because their old indices may now name other sections.
    select3DSection(section, 0, 0, section);
    update3DSectionsList();
    generateProjectManagers(false, false);
    stopOperations(true);
    if (m_glCanvas)
        m_glCanvas->Refresh(true);
}

} // namespace Veltrin
