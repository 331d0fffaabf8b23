#include "MainFrameInitializer3D.h"

#include "AreasPanel3D.h"
#include "BoundaryPanel3D.h"
#include "ElementsPanel3D.h"
#include "FormResources.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "LinesPanel3D.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "MainFrameInitializerRules.h"
#include "NB3DPanel.h"
#include "SimulationPanel3D.h"
#include "TabPanelInitStruct.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "wx_utility/ClientData.h"

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// The 3D structure tab's page, between the Areas and Boundary tabs.
constexpr std::size_t kStructurePage = 3;

} // namespace

MainFrameInitializer3D::MainFrameInitializer3D(MainFrame3D& frame) : MainFrameInitializer(frame) {}

MainFrame3D& MainFrameInitializer3D::frame3D() const
{
    return static_cast<MainFrame3D&>(*m_pMainFrame);
}

void MainFrameInitializer3D::createPanels()
{
    MainFrame3D& frame = frame3D();
    wxAuiNotebook* notebook = frame.m_mainNotebook;
    frame.m_linesPanel = new LinesPanel3D(notebook);
    frame.m_elementsPanel = new ElementsPanel3D(notebook);
    frame.m_areasPanel = new AreasPanel3D(notebook);
    frame.m_boundaryPanel = new BoundaryPanel3D(notebook);
    frame.m_simulationPanel = new SimulationPanel3D(notebook);
    frame.m_3DPanel = new NB3DPanel(notebook);
}

void MainFrameInitializer3D::initPanels(const boost::shared_ptr<ReportTagFactory>& factory)
{
    MainFrame3D& frame = frame3D();
    TabPanelInitStruct record;
    getInitStruct(record, factory);
    MainFrameInitializer::initPanels(factory);

    NB3DPanel* structure = frame.m_3DPanel;
    structure->init(record);
    wxAuiNotebook* notebook = frame.m_mainNotebook;
    notebook->InsertPage(std::min(kStructurePage, notebook->GetPageCount()), structure, wxEmptyString, false,
                         formBitmap("Icons/Veltrin3DStructureTab.png", wxSize(48, 24)));
    structure->SetClientObject(new ci::wx::ClientData(originalBitmapKey, "Veltrin3DStructureTab_48x24.png"));
    std::vector<TabPanel*>& tabs = frame.m_tabPanels;
    tabs.insert(tabs.begin() + static_cast<std::ptrdiff_t>(std::min(kStructurePage, tabs.size())), structure);

    MainFrame3D* window = &frame;
    AreasPanel* areas = frame.m_areasPanel;
    frame.getLinesPanel3D()->setSectionOperationsCallbacks(
        [window] { window->sectionAdded(); }, [window](int section) { window->sectionRemoved(section); },
        [areas]
        { return boost::dynamic_pointer_cast<LinesPanel3D::AreasEditor>(areas->getCurrentAreasManager()); });
    frame.getSimulationPanel3D()->setSectionCallback([window](wxCommandEvent& event)
                                                     { window->OnComboBox(event); });
}

void MainFrameInitializer3D::initAui()
{
    MainFrameInitializer::initAui();
    frame3D().m_3DPanel->initAui();
}

void MainFrameInitializer3D::initLayout()
{
    MainFrameInitializer::initLayout();
    frame3D().m_3DPanel->versionLayout();
}

void MainFrameInitializer3D::initConnect()
{
    MainFrameInitializer::initConnect();
    MainFrame3D& frame = frame3D();
    wxAuiNotebook* notebook = frame.m_mainNotebook;
    // Both page events go to the 3D handlers: a name typed into the Lines
    // tab's combo box is stored before the base's page checks run.
    unbindNotebookPageHandlers();
    const int id = notebook->GetId();
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MainFrame3D::OnMainNotebookPageChanged, &frame, id);
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &MainFrame3D::OnMainNotebookPageChanging, &frame, id);
}

} // namespace Veltrin
