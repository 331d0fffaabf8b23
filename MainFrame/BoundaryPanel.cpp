#include "BoundaryPanel.h"

#include "AuiArt.h"
#include "BoundaryPanelRules.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "PreviousVersionLibrary.h"
#include "ProcessLog.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Graph2DGUIManagerBaseInst.h"

#include "ApplicationFolders.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm/UnassignedBoundaryArches.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/gui_manager/Graph2DBoundaryGUIManagerBase.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <exception>
#include <stdexcept>

namespace Veltrin
{

namespace
{

using BoundaryEditor = ci::geometry::Graph2DBoundaryGUIManagerBase<double>;

BoundaryBridge& boundaryBridge(const BridgePtr& bridge)
{
    return static_cast<BoundaryBridge&>(*bridge);
}

// Shows or hides the window only when its state differs.
void showIfChanged(wxWindow* window, bool show)
{
    if (window->IsShown() != show)
        window->Show(show);
}

} // namespace

BoundaryPanel::BoundaryPanel(wxWindow* parent)
    : BoundaryPanelBase(parent, ID_BOUNDARY_PANEL, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      TabPanel(ID_BOUNDARY_PANEL)
{
    registerFeatureButton(FEATURE_ADVANCED, m_featureAdvancedButton);
    registerFeatureButton(FEATURE_DYNAMIC, m_featureDynamicButton);
    registerFeatureButton(FEATURE_MOULD, m_featureMoldButton);
    registerFeatureButton(FEATURE_GLASER, m_featureGlaserButton);
    Bind(wxEVT_BUTTON, &BoundaryPanel::OnButtonClicked, this);
    m_scrolledWindow->SetScrollRate(0, 5);
    m_scrolledWindow->Bind(wxEVT_CHILD_FOCUS, &BoundaryPanel::OnChildFocusLock, this);
}

BoundaryPanel::~BoundaryPanel()
{
    m_scrolledWindow->Unbind(wxEVT_CHILD_FOCUS, &BoundaryPanel::OnChildFocusLock, this);
    Unbind(wxEVT_BUTTON, &BoundaryPanel::OnButtonClicked, this);
    // The bridge unbinds itself from the boundary panel, which is still alive here.
    m_boundaryBridge.reset();
}

void BoundaryPanel::init(const TabPanelInitStruct& initStruct)
{
    init(initStruct,
         initStruct.mainFrame ? initStruct.mainFrame->getClimaticCountries() : ClimaticCountries());
}

void BoundaryPanel::init(const TabPanelInitStruct& initStruct, const ClimaticCountries& countries)
{
    TabPanel::init(initStruct);
    m_climaticCountries = countries;
    if (m_boundaryBridge)
        return;
    m_boundaryBridge = boost::make_shared<BoundaryBridge>(m_boundaryPanel, countries);
    m_boundaryBridge->m_dataModifiedCallback = [this] { boundaryModified(); };
}

EditorPtr BoundaryPanel::getCurrentBoundaryManager() const
{
    return entryAt(m_boundaryManagers, m_iCurrentConstructionLines, m_iCurrentAreas, m_iCurrentBoundary);
}

void BoundaryPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(static_cast<wxWindow*>(m_scrolledWindow));
    layout->initControl(m_scrollBar);
    // Colours set on the tab do not reach the section choices on GTK; themed
    // here, they keep the tab's colours while the 2D window leaves them empty.
    layout->initControl(m_sectionsComboBox);
    const struct
    {
        wxBitmapButton* button;
        const char* source;
    } features[] = {
        {m_featureAdvancedButton, "VeltrinFeatureAdvanced_16x16.png"},
        {m_featureGlaserButton, "VeltrinFeatureGlaser_16x16.png"},
        {m_featureDynamicButton, "VeltrinFeatureDynamic_16x16.png"},
        {m_featureMoldButton, "VeltrinFeatureMold_16x16.png"},
    };
    for (const auto& feature : features)
    {
        feature.button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", feature.source));
        layout->initControl(feature.button, true);
    }
    m_boundaryPanel->setGraphicLayout();
    m_cavitiesColorsParamsPanel->setGraphicLayout(layout);
    m_titlePanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    m_separatorPanel->SetBackgroundColour(layout->m_backgroundColor);
    m_innerSeparatorPanel->SetBackgroundColour(layout->m_backgroundColor);
}

void BoundaryPanel::versionLayout()
{
    m_boundaryPanel->PHILayout();
}

void BoundaryPanel::updateCavityColors()
{
    CavityColors colors;
    if (m_initStruct.validatorGraph)
    {
        const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            m_initStruct.validatorGraph->getDictionaryValidator(m_iCurrentConstructionLines, m_iCurrentAreas,
                                                                m_iCurrentBoundary));
        if (dictionary)
        {
            // An expired slot throws here: every boundary set has its detection step.
            const boost::shared_ptr<ci::AlgorithmValidator> node(
                dictionary->getValidator("algorithm_parameters", "pslg_boundary"));
            const auto step = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node);
            if (!step)
                throw std::runtime_error(
                    "the \"pslg_boundary\" step of the boundary set holds no parameters");
            colors = cavityColors(step->getParameterMap(), step->getDescriptors());
        }
    }
    showIfChanged(m_cavitiesColorsText, m_cavitiesColorsParamsPanel->IsShown() && !colors.values.empty());
    m_cavitiesColorsParamsPanel->setDescriptors(colors.descriptors, colors.values);
}

void BoundaryPanel::updateControls()
{
    try
    {
        updateCavityColors();
    }
    catch (const std::exception& error)
    {
        errorLog() << "Boundary tab: the \"pslg_boundary\" step of boundary set " << m_iCurrentBoundary
                   << " cannot be read (" << error.what() << "); the tab's controls were not updated\n";
        return;
    }
    if (m_boundaryBridge)
        boundaryBridge(m_boundaryBridge).updateControls();
    SetVirtualSize(-1, GetBestVirtualSize().GetHeight());
    Layout();
    Refresh();
}

void BoundaryPanel::updateGUIManager()
{
    const EditorPtr editor = getCurrentBoundaryManager();
    // Without a current editor the bridge lets the previous one go, so that
    // no edit reaches a boundary set that is not shown.
    if (m_boundaryBridge)
    {
        m_boundaryBridge->setGraphManager(editor);
        boundaryBridge(m_boundaryBridge)
            .setGlobalParametersValidator(m_initStruct.currentGlobalParametersValidator());
    }
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setBoundaryEditor(editor);
        canvas->setCurrentGraphManager();
    }
}

void BoundaryPanel::stopOperations()
{
    for (const EditorTable2& section : m_boundaryManagers)
        for (const EditorRow& areas : section)
            for (const EditorPtr& editor : areas)
                if (editor)
                    editor->stopOperations();
    m_boundaryPanel->stopOperations();
}

void BoundaryPanel::showCavityColors(bool advanced)
{
    const bool show = advanced && !m_cavitiesColorsParamsPanel->getDescriptors().empty();
    showIfChanged(m_innerSeparatorPanel, show);
    showIfChanged(m_cavitiesColorsText, show);
    showIfChanged(m_cavitiesColorsParamsPanel, show);
}

void BoundaryPanel::enableFeature(int feature, bool enabled)
{
    TabPanel::enableFeature(feature, enabled);
    switch (feature)
    {
    case FEATURE_GLASER:
        m_boundaryPanel->enableFeatureGlaser(enabled);
        if (m_boundaryBridge)
            boundaryBridge(m_boundaryBridge).updateBoundarySolvers();
        break;
    case FEATURE_DYNAMIC:
        m_boundaryPanel->enableFeatureDynamic(enabled);
        break;
    case FEATURE_ADVANCED:
        m_boundaryPanel->enableFeatureAdvanced(enabled);
        showCavityColors(enabled);
        break;
    case FEATURE_MOULD:
        m_boundaryPanel->enableFeatureMold(enabled);
        if (m_boundaryBridge)
            boundaryBridge(m_boundaryBridge).updateBoundarySolvers();
        break;
    default:
        break;
    }
    updateControls();
    // Rows shown or hidden can widen the panel beyond the pane.
    if (m_initStruct.mainFrame)
        m_initStruct.mainFrame->fitLeftPaneToPages();
}

bool BoundaryPanel::Layout()
{
    if (m_boundaryPanel)
        m_boundaryPanel->wrapOutput(GetClientSize().GetWidth());
    const bool laidOut = BoundaryPanelBase::Layout();
    // A row that grew with its text (a climatic zone's name) may need a wider pane.
    if (m_initStruct.mainFrame)
        m_initStruct.mainFrame->requestLeftPaneFit();
    return laidOut;
}

bool BoundaryPanel::hasUnassignedBoundaryPaths() const
{
    if (!m_initStruct.validatorGraph)
        return false;
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        m_initStruct.validatorGraph->getBoundaryValidator(m_iCurrentConstructionLines, m_iCurrentAreas,
                                                          m_iCurrentBoundary));
    const auto graph = holder ? boost::dynamic_pointer_cast<ci::geometry::BoundaryGraph2D>(holder->getGraph())
                              : boost::shared_ptr<ci::geometry::BoundaryGraph2D>();
    return graph && ci::geometry::hasUnassignedBoundaryArch(*graph);
}

void BoundaryPanel::setApplicationFolderNames(const wxString& executableName, const wxString& folderSuffix)
{
    m_strExecutableName = executableName;
    m_strFolderSuffix = folderSuffix;
}

void BoundaryPanel::applySettings(const wxString& dataFolder, const wxString& userFolder,
                                  const wxString& fontsFolder)
{
    if (m_boundaryBridge)
        boundaryBridge(m_boundaryBridge).setUnitsManager(m_initStruct.unitsManager);

    carryOverUserLibrary(userFolder, m_strExecutableName, m_strFolderSuffix,
                         [](const wxString& folder)
                         {
                             std::wstring file;
                             TorviKastelworksWidgets::TorviBoundaryPanel::getUserLibraryFileName(folder,
                                                                                                 file);
                             return file;
                         });

    wxString executableFolder;
    wxString executableName;
    TorviKastelworksWidgets::initApplicationFolder(executableFolder, executableName);
    m_boundaryPanel->setFolders(executableFolder, dataFolder, userFolder, fontsFolder);
    m_boundaryPanel->initBoundaryLibrary();
}

void BoundaryPanel::closeLibraryDlg()
{
    m_boundaryPanel->closeLibraryDlg();
}

void BoundaryPanel::showUsedBoundaries()
{
    if (m_boundaryBridge)
        boundaryBridge(m_boundaryBridge)
            .showUsedBoundaries(isFeatureEnabled(FEATURE_MOULD) || isFeatureEnabled(FEATURE_GLASER));
}

void BoundaryPanel::projectMerged()
{
    if (const EditorPtr editor = getCurrentBoundaryManager())
        editor->invalidateRenderingData();
    if (m_boundaryBridge)
        boundaryBridge(m_boundaryBridge).updateControls();
}

void BoundaryPanel::boundaryModified()
{
    const ci::ParameterMap& current = m_boundaryPanel->getBoundary();
    if (current.empty())
        return;
    ci::ParameterMap aligned = current;
    const bool changed =
        ci::heat_conduction_2d::BoundarySolver::syncClimaticData(m_climaticCountries, aligned);
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
    if (!changed)
        return;
    if (const auto editor = boost::dynamic_pointer_cast<BoundaryEditor>(getCurrentBoundaryManager()))
    {
        int id = -1;
        ci::get_param("id", current, id);
        editor->setBoundary(id, aligned);
    }
    m_boundaryPanel->setBoundary(aligned, -1);
}

void BoundaryPanel::OnFeatureAdvancedButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_ADVANCED);
    event.Skip();
}

void BoundaryPanel::OnFeatureDynamicButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_DYNAMIC);
    event.Skip();
}

void BoundaryPanel::OnFeatureMoldButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_MOULD);
    event.Skip();
}

void BoundaryPanel::OnFeatureGlaserButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_GLASER);
    event.Skip();
}

void BoundaryPanel::OnButtonClicked(wxCommandEvent& event)
{
    event.Skip();
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (!canvas)
        return;
    const TorviKastelworksWidgets::TorviBoundaryPanel::BridgeControls controls =
        m_boundaryPanel->getBridgeControls();
    const int id = event.GetId();
    const auto is = [id](const wxWindow* button) { return button && button->GetId() == id; };
    if (is(controls.remove) || is(controls.clearAssigned))
    {
        canvas->Refresh();
    }
    else if (is(controls.assign) || is(controls.assignStrip) || is(controls.eyedropper))
    {
        canvas->stopOperations();
        canvas->SetCursor(getCursor(is(controls.eyedropper) ? CURSOR_EYEDROPPER : CURSOR_MODIFY));
    }
}

void BoundaryPanel::OnChildFocusLock(wxChildFocusEvent&)
{
    // Not skipped: the scrolled column must not jump to a control that takes the focus.
}

} // namespace Veltrin
