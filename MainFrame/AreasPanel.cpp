/*
 * Connects the material editor on this tab with the areas editor of the current section and with
 * the canvas. init creates a bridge to the material editor once, and updateGUIManager hands the
 * current areas editor to that bridge and to the canvas; it has to run again whenever the current
 * section or areas change. Changes reported by the bridge come back through renderingDataModified,
 * which repaints the canvas and renews its selection. The pair m_iCurrentConstructionLines and
 * m_iCurrentAreas selects both the editor and the validator nodes, so the two always belong
 * together. applySettings relies on the units manager and project images that init received.
 */
#include "AreasPanel.h"

#include "AreasPanelRules.h"
#include "AuiArt.h"
#include "ConstructionMaterialsBridgeInst.h"
#include "GLCanvas.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "PreviousVersionLibrary.h"
#include "ProjectData.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Graph2DGUIManagerBaseInst.h"

#include "ApplicationFolders.h"
#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"
#include "image/gl/ImageLibraryOGL.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

using TorviKastelworksWidgets::TorviConstructionMaterialsPanel;

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The tool a button of the material editor selects.
MaterialTool materialToolOf(const TorviConstructionMaterialsPanel& panel, int id)
{
    const struct
    {
        const wxWindow* button;
        MaterialTool tool;
    } buttons[] = {
        {panel.m_pFillButton, MaterialTool::fill},
        {panel.m_pEraseButton, MaterialTool::erase},
        {panel.m_pEraseSegmentButton, MaterialTool::eraseSegment},
        {panel.m_pModifyButton, MaterialTool::modify},
        {panel.m_pEyedropperButton, MaterialTool::eyedropper},
    };
    // Matched by window id; a button the editor does not have is a null pointer and is passed
    // over.
    for (const auto& entry : buttons)
        if (entry.button && entry.button->GetId() == id)
            return entry.tool;
    return MaterialTool::none;
}

} // namespace

// The default, user and PHI image libraries are created here and kept by the panel, while the
// project's library is handed in by init.
AreasPanel::AreasPanel(wxWindow* parent)
    : AreasPanelBase(parent, ID_AREAS_PANEL, wxDefaultPosition, wxDefaultSize,
                     wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      TabPanel(ID_AREAS_PANEL), m_defaultLibraryImages(boost::make_shared<ci::image::ImageLibraryOGL>(true)),
      m_userLibraryImages(boost::make_shared<ci::image::ImageLibraryOGL>(false)),
      m_phiLibraryImages(boost::make_shared<ci::image::ImageLibraryOGL>(false))
{
    registerFeatureButton(FEATURE_GLASER, m_featureGlaserButton);
    registerFeatureButton(FEATURE_DYNAMIC, m_featureDynamicButton);
    registerFeatureButton(FEATURE_ADVANCED, m_featureAdvancedButton);
    // Button events travel up through the parent windows, so this one handler also gets the clicks
    // in the nested material editor that nothing below has consumed.
    Bind(wxEVT_BUTTON, &AreasPanel::OnButtonClicked, this);
    // A horizontal rate of 0 switches sideways scrolling off; the column moves only up and down,
    // in steps of 5 pixels.
    m_scrolledWindow->SetScrollRate(0, 5);
    m_scrolledWindow->Bind(wxEVT_CHILD_FOCUS, &AreasPanel::OnChildFocusLock, this);
}

AreasPanel::~AreasPanel()
{
    // The child windows are still alive here and are deleted only by the wxWidgets base class,
    // when the members of this class are already gone. Handlers and callbacks that lead back to
    // this object must therefore be removed in this body.
    m_scrolledWindow->Unbind(wxEVT_CHILD_FOCUS, &AreasPanel::OnChildFocusLock, this);
    Unbind(wxEVT_BUTTON, &AreasPanel::OnButtonClicked, this);
    if (m_constructionMaterialsPanel)
        m_constructionMaterialsPanel->m_projectMaterialsCallback.clear();
    // The bridge unbinds itself from the material editor, which is still alive here.
    m_constructionMaterialsBridge.reset();
}

void AreasPanel::init(const TabPanelInitStruct& initStruct)
{
    // Without a project the tab is set up with an empty image library pointer.
    init(initStruct, initStruct.project ? initStruct.project->getImageLibrary() : ImageLibraryPtr());
}

void AreasPanel::init(const TabPanelInitStruct& initStruct, const ImageLibraryPtr& projectImages)
{
    TabPanel::init(initStruct);
    m_projectImageLibrary = projectImages;
    // The material editor shows its numbers in the user's units from the
    // start, before the settings are first applied.
    if (initStruct.unitsManager)
        m_constructionMaterialsPanel->setUnitsManager(initStruct.unitsManager);
    // A repeated init takes the new project images but keeps the bridge and its callbacks. These
    // capture only `this` and look up the current editor when they run, so they need no renewal.
    if (m_constructionMaterialsBridge)
        return;
    m_constructionMaterialsBridge =
        boost::make_shared<ConstructionMaterialsBridge>(m_constructionMaterialsPanel);
    m_constructionMaterialsBridge->m_dataModifiedCallback = [this] { renderingDataModified(); };
    // The material editor asks for the project's materials through this callback whenever it needs
    // them, so no list has to be kept up to date here.
    m_constructionMaterialsPanel->m_projectMaterialsCallback =
        [this](std::vector<Material>& materials, bool sectionOnly)
    { getProjectMaterialsForLibrary(materials, sectionOnly); };
}

EditorPtr AreasPanel::getCurrentAreasManager() const
{
    // Can be empty when nothing is current. Callers test for that, except updateGUIManager, which
    // passes the empty pointer on deliberately.
    return entryAt(m_areasManagers, m_iCurrentConstructionLines, m_iCurrentAreas);
}

void AreasPanel::updateGUIManager()
{
    if (m_initStruct.validatorGraph)
    {
        // The cast gives null when there is no such node or it is of another kind; no callback is
        // set then.
        const auto sync = boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
            m_initStruct.validatorGraph->getGroupsCyclesSyncValidator(m_iCurrentConstructionLines,
                                                                      m_iCurrentAreas));
        if (sync)
        {
            // A pending or delayed task starts before the node records a
            // change of groups or cycles.
            const boost::weak_ptr<TaskManager> tasks = m_initStruct.taskManager;
            // The callback holds the task manager weakly: it does not prolong the manager's life
            // and does nothing once the manager is gone.
            sync->setOperationStartingCallback(
                [tasks]
                {
                    if (const auto manager = tasks.lock())
                        manager->flushTasks();
                });
        }
    }
    const EditorPtr editor = getCurrentAreasManager();
    // Without a current editor the bridge lets the previous one go, so that
    // Undo and Redo never change areas that are not shown.
    if (m_constructionMaterialsBridge)
    {
        m_constructionMaterialsBridge->setGraphManager(editor);
        // The validator is fetched anew at each update, because it belongs to what is current. The
        // cast holds because init creates the bridge as exactly this type.
        if (m_initStruct.currentGlobalParametersValidator)
            static_cast<ConstructionMaterialsBridge&>(*m_constructionMaterialsBridge)
                .setGlobalParametersValidator(m_initStruct.currentGlobalParametersValidator());
    }
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        // The editor is set first, so that setCurrentGraphManager already finds the new one in
        // place.
        canvas->setAreasEditor(editor);
        canvas->setCurrentGraphManager();
    }
}

void AreasPanel::stopOperations()
{
    // Goes through the editors of all sections, not just the current one, so an operation begun
    // before a switch of section ends as well. Empty places in the table are skipped.
    for (const EditorTable2::value_type& section : m_areasManagers)
        for (const EditorPtr& editor : section)
            if (editor)
                editor->stopOperations();
    m_constructionMaterialsPanel->stopOperations();
}

void AreasPanel::enableFeature(int feature, bool enabled)
{
    // The base class records the switch first; the cases below then show or hide the rows that
    // belong to the feature. A feature without a case of its own still gets the layout steps after
    // the switch.
    TabPanel::enableFeature(feature, enabled);
    switch (feature)
    {
    case FEATURE_ADVANCED:
        m_constructionMaterialsPanel->enableFeatureAdvanced(enabled);
        m_innerSeparatorPanel->Show(enabled);
        m_boundaryAlgorithmParamsPanel->Show(enabled);
        break;
    case FEATURE_DYNAMIC:
        m_constructionMaterialsPanel->dynamicLayout(enabled);
        break;
    case FEATURE_GLASER:
        m_constructionMaterialsPanel->enableFeatureGlaser(enabled);
        break;
    default:
        break;
    }
    // Shown or hidden rows change the height of the content; this recomputes the scroll range,
    // which would otherwise keep its old extent.
    m_scrolledWindow->FitInside();
    Layout();
    Refresh();
    // Rows shown or hidden can widen the editor beyond the pane.
    if (m_initStruct.mainFrame)
        m_initStruct.mainFrame->fitLeftPaneToPages();
}

void AreasPanel::OnFeatureAdvancedButton(wxCommandEvent&)
{
    toggleFeature(FEATURE_ADVANCED);
}

void AreasPanel::OnFeatureDynamicButton(wxCommandEvent&)
{
    toggleFeature(FEATURE_DYNAMIC);
}

void AreasPanel::OnFeatureGlaserButton(wxCommandEvent&)
{
    toggleFeature(FEATURE_GLASER);
}

void AreasPanel::getProjectMaterialsForLibrary(std::vector<Material>& materials, bool)
{
    // Emptied first, so that a missing graph or node gives an empty list and not the caller's old
    // contents.
    materials.clear();
    if (!m_initStruct.validatorGraph)
        return;
    const auto node =
        boost::dynamic_pointer_cast<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
            m_initStruct.validatorGraph->getUsedMaterialsValidator(m_iCurrentConstructionLines,
                                                                   m_iCurrentAreas));
    if (!node)
        return;
    // Validated before it is read, so that the list reflects the latest edits. The materials are
    // then copied, and the caller's list stays valid when the node changes later.
    node->validate();
    const auto& used = node->getUsedMaterials();
    materials.assign(used.begin(), used.end());
}

void AreasPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initControl(m_scrollBar);
    // Colours set on the tab do not reach the section choices on GTK; themed
    // here, they keep the tab's colours while the 2D window leaves them empty.
    for (TorviKastelworksWidgets::TorviComboBox* combo : {m_sectionsComboBox, m_snapSectionComboBox})
        layout->initControl(combo);
    m_innerSeparatorPanel->SetBackgroundColour(layout->m_backgroundColor);
    m_separatorPanel->SetBackgroundColour(layout->m_backgroundColor);
    const struct
    {
        wxBitmapButton* button;
        const char* source;
    } features[] = {
        {m_featureAdvancedButton, "VeltrinFeatureAdvanced_16x16.png"},
        {m_featureDynamicButton, "VeltrinFeatureDynamic_16x16.png"},
        {m_featureGlaserButton, "VeltrinFeatureGlaser_16x16.png"},
    };
    for (const auto& feature : features)
    {
        // The name is attached before initControl so that it is there when the layout handles the
        // button. The button owns the object and deletes it, also when a later call replaces it.
        feature.button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", feature.source));
        layout->initControl(feature.button, true);
    }
    m_constructionMaterialsPanel->setGraphicLayout();
    m_boundaryAlgorithmParamsPanel->setGraphicLayout(layout);
    m_titlePanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
}

void AreasPanel::versionLayout()
{
    // Switches the rows on directly in the material editor, without enableFeature; a later
    // enableFeature for the dynamic feature sets its rows again.
    m_constructionMaterialsPanel->PXLayout(true, true);
    m_constructionMaterialsPanel->dynamicLayout(true);
    m_constructionMaterialsPanel->version3DLayout();
    m_constructionMaterialsPanel->updateControls(true);
}

void AreasPanel::setApplicationFolderNames(const wxString& executableName, const wxString& folderSuffix)
{
    // Only stored here. applySettings passes both names to carryOverUserLibrary, so they must be
    // set before it runs.
    m_strExecutableName = executableName;
    m_strFolderSuffix = folderSuffix;
}

void AreasPanel::applySettings(const wxString& applicationFolder, const wxString& dataFolder,
                               const wxString& userFolder, const wxString& fontsFolder, bool oneClickSend)
{
    m_constructionMaterialsPanel->setUnitsManager(m_initStruct.unitsManager);
    if (m_initStruct.unitsManager)
        m_boundaryAlgorithmParamsPanel->setUnitsManager(m_initStruct.unitsManager);
    m_constructionMaterialsPanel->setFolders(applicationFolder, dataFolder, userFolder, fontsFolder);

    // Comes before initMaterialLibrary, so that a library file put into the user folder is already
    // there when the libraries are set up.
    carryOverUserLibrary(
        userFolder, m_strExecutableName, m_strFolderSuffix,
        [](const wxString& folder)
        {
            // The file name comes from the widget's own rule for whatever folder is asked about,
            // so the carrying over and the material library agree on the file.
            std::wstring file;
            TorviKastelworksWidgets::TorviConstructionMaterialsWidget::getUserLibraryFileName(
                folder.ToStdWstring(), file);
            return file;
        });

    // The project's entry is the pointer init was given last and can be empty; the other three
    // come from the constructor.
    const TorviKastelworksWidgets::PanelImageLibraries libraries = {
        {tr("Project images"), m_projectImageLibrary},
        {tr("Default material library images"), m_defaultLibraryImages},
        {tr("User material library images"), m_userLibraryImages},
        {tr("PHI library images"), m_phiLibraryImages},
    };
    m_constructionMaterialsPanel->initMaterialLibrary(libraries, 2);
    m_constructionMaterialsPanel->setCustomOneClickSendToScene(oneClickSend);
}

void AreasPanel::closeLibraryDlg()
{
    m_constructionMaterialsPanel->closeLibraryDlg();
}

void AreasPanel::setFillMaterial(const Material& material)
{
    // The material is set before the click is queued, so the fill tool starts with it. When the
    // editor has no fill button, the material is still set and only the tool is not selected.
    m_constructionMaterialsPanel->setMaterial(material);
    wxWindow* fill = m_constructionMaterialsPanel->m_pFillButton;
    if (!fill)
        return;
    // A made-up click takes the same path as the user's, including the cursor change in
    // OnButtonClicked. QueueEvent takes ownership and deletes the event, so it must come from new;
    // it is handled later, after this method has returned.
    auto* click = new wxCommandEvent(wxEVT_BUTTON, fill->GetId());
    click->SetEventObject(fill);
    fill->GetEventHandler()->QueueEvent(click);
}

void AreasPanel::projectMerged()
{
    // Drops the prepared drawing data of the current editor, so that it is built again with the
    // merged contents.
    if (const EditorPtr editor = getCurrentAreasManager())
        editor->invalidateRenderingData();
}

void AreasPanel::renderingDataModified()
{
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (!canvas)
        return;
    // Refresh only requests a repaint, so the selection set below is in place before the canvas is
    // drawn.
    canvas->Refresh();
    if (const EditorPtr editor = getCurrentAreasManager())
        canvas->setSelection(editor->getSelection());
}

void AreasPanel::OnButtonClicked(wxCommandEvent& event)
{
    // Not skipped: the material tools end here.
    const int cursor = materialToolCursor(materialToolOf(*m_constructionMaterialsPanel, event.GetId()));
    // A negative value means that the button selects no cursor; the operation running on the
    // canvas then goes on undisturbed.
    if (cursor < 0)
        return;
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        // The running operation ends first, so that nothing it does to the cursor while stopping
        // can replace the cursor of the new tool.
        canvas->stopOperations();
        canvas->SetCursor(getCursor(static_cast<CursorType>(cursor)));
    }
}

void AreasPanel::OnChildFocusLock(wxChildFocusEvent&)
{
    // Not skipped: the scrolled column must not jump to a control that takes the focus.
}

bool AreasPanel::modifySameNameMaterials(const ci::ParameterMap& material)
{
    // False here means that nothing was tried: before init there is no bridge, and without a
    // current editor there are no areas to change.
    if (!m_constructionMaterialsBridge || !getCurrentAreasManager())
        return false;
    return static_cast<ConstructionMaterialsBridge&>(*m_constructionMaterialsBridge).modifySameNameMaterials(material);
}

} // namespace Veltrin
