// The 3D window's construction, its View-menu items, the bindings of the
// section controls and the answers it gives the 2D code about the shown tab.

#include "MainFrame3D.h"

#include "AreasPanel3D.h"
#include "BoundaryPanel3D.h"
#include "Camera2DGUIManager.h"
#include "ElementsPanel3D.h"
#include "GLCanvas.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "GraphExtrusionBridge.h"
#include "LabelGUIManager.h"
#include "LinesPanel3D.h"
#include "MainFrame3DRules.h"
#include "MainFrameIds.h"
#include "MainFrameInitializer3D.h"
#include "NB3DPanel.h"
#include "ProjectData.h"
#include "SimulationPanel3D.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Translation.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <boost/pointer_cast.hpp>

#include <iterator>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace Veltrin
{

namespace
{

wxString frameText(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// An item without help text at the end of `menu`; its id is the toolkit's,
// released with the item.
wxMenuItem* appendMenuItem(wxMenu* menu, const wxString& label)
{
    auto* item = new wxMenuItem(menu, wxID_ANY, label, wxEmptyString, wxITEM_NORMAL);
    menu->Append(item);
    return item;
}

} // namespace

MainFrame3D::MainFrame3D(wxWindow* parent, const boost::shared_ptr<ProjectData>& project,
                         const boost::shared_ptr<Settings>& settings,
                         const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                         const ClimaticCountries& climaticCountries, const wxString& appFolder,
                         const wxString& userFolder, ApplicationServices& application)
    : MainFrame(parent, project, settings, unitsManager, climaticCountries, appFolder, userFolder,
                application)
{
}

MainFrame3D::~MainFrame3D()
{
    m_3DLabelManager.reset();
    m_strSectionName.clear();
}

void MainFrame3D::init(const wxString& inputFile, const wxString& customOption1)
{
    MainFrameInitializer3D(*this).init(inputFile, customOption1);
    appendViewMenuItems();
    bindSectionControls();
}

void MainFrame3D::appendViewMenuItems()
{
    const struct
    {
        const char* label;
        void (MainFrame3D::*handler)(wxCommandEvent&);
    } views[] = {
        {"Left", &MainFrame3D::OnStandardViewLeft},   {"Right", &MainFrame3D::OnStandardViewRight},
        {"Front", &MainFrame3D::OnStandardViewFront}, {"Back", &MainFrame3D::OnStandardViewBack},
        {"Top", &MainFrame3D::OnStandardViewTop},     {"Bottom", &MainFrame3D::OnStandardViewBottom},
    };
    m_viewMenu->AppendSeparator();
    m_standardViewIds.clear();
    for (std::size_t i = 0; i < std::size(views); ++i)
    {
        const auto& view = views[i];
        wxMenuItem* item = appendMenuItem(m_viewMenu, frameText(view.label));
        wxAcceleratorEntry entry(wxACCEL_CTRL, frame3d::standardViewKeys[i], item->GetId());
        item->SetAccel(&entry);
        m_standardViewIds.push_back(item->GetId());
        Bind(wxEVT_MENU, view.handler, this, item->GetId());
        Bind(wxEVT_UPDATE_UI, &MainFrame3D::OnStandardViewUpdateUI, this, item->GetId());
    }
    // Before the focused control: a list would take Ctrl+F for its own search.
    Bind(wxEVT_CHAR_HOOK, &MainFrame3D::OnStandardViewKey, this);
    m_viewMenu->AppendSeparator();
    m_iHideSectionsId = appendMenuItem(m_viewMenu, frameText("Hide selected components"))->GetId();
    m_iShowSectionsId = appendMenuItem(m_viewMenu, frameText("Show all components"))->GetId();
    Bind(wxEVT_MENU, &MainFrame3D::OnHideSelectedSections, this, m_iHideSectionsId);
    Bind(wxEVT_UPDATE_UI, &MainFrame3D::OnHideSelectedSectionsUpdateUI, this, m_iHideSectionsId);
    Bind(wxEVT_MENU, &MainFrame3D::OnShowAllSections, this, m_iShowSectionsId);
    Bind(wxEVT_UPDATE_UI, &MainFrame3D::OnShowAllSectionsUpdateUI, this, m_iShowSectionsId);
}

void MainFrame3D::bindSectionControls()
{
    TorviKastelworksWidgets::TorviComboBox* sections = getLinesPanel3D()->getSectionsComboBox();
    sections->Bind(wxEVT_COMBOBOX, &MainFrame3D::OnComboBox, this);
    sections->Bind(wxEVT_KILL_FOCUS, &MainFrame3D::OnKillFocus, this);
    sections->Bind(wxEVT_LEFT_DOWN, &MainFrame3D::OnLeftDown, this);
    sections->Bind(wxEVT_TEXT_ENTER, &MainFrame3D::OnTextEnter, this);
    getLinesPanel3D()->getSnapSectionChoice()->Bind(wxEVT_LEFT_DOWN, &MainFrame3D::OnLeftDown, this);
    for (TorviKastelworksWidgets::TorviComboBox* choice :
         {getElementsPanel3D()->getSectionChoice(), getAreasPanel3D()->getSectionChoice(),
          getBoundaryPanel3D()->getSectionChoice(), getSimulationPanel3D()->getSectionChoice()})
        choice->Bind(wxEVT_COMBOBOX, &MainFrame3D::OnComboBox, this);
}

LinesPanel3D* MainFrame3D::getLinesPanel3D() const
{
    return static_cast<LinesPanel3D*>(m_linesPanel);
}

ElementsPanel3D* MainFrame3D::getElementsPanel3D() const
{
    return static_cast<ElementsPanel3D*>(m_elementsPanel);
}

AreasPanel3D* MainFrame3D::getAreasPanel3D() const
{
    return static_cast<AreasPanel3D*>(m_areasPanel);
}

BoundaryPanel3D* MainFrame3D::getBoundaryPanel3D() const
{
    return static_cast<BoundaryPanel3D*>(m_boundaryPanel);
}

SimulationPanel3D* MainFrame3D::getSimulationPanel3D() const
{
    return static_cast<SimulationPanel3D*>(m_simulationPanel);
}

void MainFrame3D::showStandardView(int view, wxCommandEvent& event)
{
    event.Skip();
    applyStandardView(view);
}

void MainFrame3D::applyStandardView(int view)
{
    if (!m_glCanvas || !m_glCanvas->getCamera())
        return;
    m_glCanvas->getCamera()->setStandardView(static_cast<Camera2DGUIManager::StandardView>(view));
    m_glCanvas->zoomExtent(false, 1.0, true);
}

void MainFrame3D::OnStandardViewKey(wxKeyEvent& event)
{
    const int view = frame3d::standardViewOfKey(event.GetKeyCode(), event.GetModifiers());
    const bool shown3D = m_glCanvas && m_glCanvas->getCamera() && m_glCanvas->getCamera()->isInterpolatedView3D();
    if (view < 0 || !frame3d::standardViewsEnabled(shown3D))
    {
        event.Skip();
        return;
    }
    applyStandardView(view);
}

void MainFrame3D::OnStandardViewLeft(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Left, event);
}

void MainFrame3D::OnStandardViewRight(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Right, event);
}

void MainFrame3D::OnStandardViewFront(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Front, event);
}

void MainFrame3D::OnStandardViewBack(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Back, event);
}

void MainFrame3D::OnStandardViewTop(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Top, event);
}

void MainFrame3D::OnStandardViewBottom(wxCommandEvent& event)
{
    showStandardView(Camera2DGUIManager::Bottom, event);
}

void MainFrame3D::OnStandardViewUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(frame3d::standardViewsEnabled(m_glCanvas && m_glCanvas->getCamera() &&
                                               m_glCanvas->getCamera()->isInterpolatedView3D()));
}

bool MainFrame3D::structureTabShown() const
{
    return m_3DPanel && selectedPage() >= 0 && selectedPage() == m_mainNotebook->GetPageIndex(m_3DPanel);
}

void MainFrame3D::OnHideSelectedSections(wxCommandEvent&)
{
    if (m_3DPanel)
        m_3DPanel->hideSelectedSections();
}

void MainFrame3D::OnHideSelectedSectionsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(
        frame3d::levelItemEnabled(structureTabShown(), m_3DPanel && m_3DPanel->hasSelectedVisibleSections()));
}

void MainFrame3D::OnShowAllSections(wxCommandEvent&)
{
    if (m_3DPanel)
        m_3DPanel->unhideAllSections();
}

void MainFrame3D::OnShowAllSectionsUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(frame3d::levelItemEnabled(structureTabShown(), m_3DPanel && m_3DPanel->hasHiddenSections()));
}

void MainFrame3D::setVerbose(bool verbose)
{
    MainFrame::setVerbose(verbose);
    if (m_3DPanel)
        m_3DPanel->m_bVerbose = verbose;
}

void MainFrame3D::applySettings(const ci::ParameterMap& previous)
{
    MainFrame::applySettings(previous);
    if (m_3DPanel)
        m_3DPanel->applySettings();
}

void MainFrame3D::stopOperations(bool panelsOnly)
{
    MainFrame::stopOperations(panelsOnly);
    if (m_3DPanel)
        m_3DPanel->stopOperations();
}

void MainFrame3D::handleButtonClickedEvent(wxCommandEvent& event)
{
    if (m_3DPanel && m_glCanvas && event.GetId() == m_3DPanel->getMoveButton()->GetId())
    {
        m_glCanvas->stopOperations();
        const auto editor = boost::dynamic_pointer_cast<ci::geometry::GraphExtrusionGUIManager>(
            m_3DPanel->getGraphExtrusionManager());
        const bool moving = editor && editor->getOperationMode() ==
                                          ci::geometry::GraphExtrusionGUIManager::OperationMoveSection;
        m_glCanvas->SetCursor(getCursor(moving ? CURSOR_MOVE : CURSOR_NORMAL));
    }
    MainFrame::handleButtonClickedEvent(event);
}

bool MainFrame3D::is3DSimulation() const
{
    if (selectedPage() != pagePosition(ID_SIMULATION_PANEL))
        return false;
    const TorviKastelworksWidgets::TorviComboBox* choice = getSimulationPanel3D()->getSectionChoice();
    return frame3d::isOn3DItem(choice->GetSelection(), static_cast<int>(choice->GetCount()));
}

boost::shared_ptr<LabelGUIManager> MainFrame3D::getCurrentLabelManager() const
{
    const TorviKastelworksWidgets::TorviComboBox* choice = getSimulationPanel3D()->getSectionChoice();
    const int count = static_cast<int>(choice->GetCount());
    if (count > 0 && choice->GetSelection() + 1 >= count)
        return m_3DLabelManager;
    return MainFrame::getCurrentLabelManager();
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator> MainFrame3D::getCurrentGlobalParametersValidator() const
{
    if (is3DSimulation())
        return getSimulationPanel3D()->getCurrentGlobalParametersValidator();
    return MainFrame::getCurrentGlobalParametersValidator();
}

boost::shared_ptr<ci::AlgorithmValidator> MainFrame3D::getCurrentUsedMaterialsValidator() const
{
    if (is3DSimulation())
        if (const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
                m_project->getValidatorGraph()))
            return graph->get3DUsedMaterialsValidator();
    return MainFrame::getCurrentUsedMaterialsValidator();
}

BridgePtr MainFrame3D::getCurrentBridge() const
{
    if (BridgePtr bridge = MainFrame::getCurrentBridge())
        return bridge;
    if (structureTabShown())
        return m_3DPanel->getGraphExtrusionBridge();
    return {};
}

} // namespace Veltrin
