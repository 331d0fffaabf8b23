// The main window built for real by its initializer under Xvfb, with
// temporary HOME and XDG folders: what init leaves (pages, bitmaps, tools,
// menus, recent files, margins, the canvas and the time strip), the order of
// the virtual steps with a page inserted by a derived initializer, the
// start-up load observed through a recording window while the event loop
// runs, the project objects the tabs and the report window keep across a
// load and a clear, and the deferred settings actions.

#include "RichTextHandlers.h"
#include "MainFrame.h"
#include "TemplateDlg.h"

#include "../app/ShellTestSupport.h"
#include "../ci/support/ScratchFolder.h"
#include "AnySerializationTypes.h"
#include "AuiArt.h"
#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "wx_utility/gui/WindowPlacement.h"
#include "LinesPanel.h"
#include "MainFrameInitializer.h"
#include "MainFrameInitializerRules.h"
#include "MainFrameTestSupport.h"
#include "MessageFrame.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "ProjectFileFormat.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "ValidatorGraphInst.h"
#include "ViewsFrame.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"
#include "wx_utility/ClientData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;

// A home of its own, so that nothing of the user's is read or written.
struct TemporaryHome
{
    TemporaryHome()
    {
        for (const char* folder : {"config", "data", "cache"})
            std::filesystem::create_directories(home.path() / folder);
    }

    ci::test::ScratchFolder home;
    ci::test::ScopedEnvironment homeVariable{"HOME", home.path().string()};
    ci::test::ScopedEnvironment config{"XDG_CONFIG_HOME", (home.path() / "config").string()};
    ci::test::ScopedEnvironment data{"XDG_DATA_HOME", (home.path() / "data").string()};
    ci::test::ScopedEnvironment cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
};

// The window with the start-up operations recorded in the order they run
// (each then does what the window does), and its protected parts reachable.
class StartupWindow : public MainFrame
{
public:
    explicit StartupWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    std::vector<std::string> calls;
    std::vector<ci::ParameterMap> appliedPrevious;

    MessageFrame* waitWindow() const { return m_messageFrame; }

    void loadProjectStartup(const wxString& path) override
    {
        calls.push_back("loadProjectStartup " + path.ToStdString());
        MainFrame::loadProjectStartup(path);
    }
    void loadTemplate() override
    {
        calls.push_back("loadTemplate");
        MainFrame::loadTemplate();
    }
    bool loadDefaultTemplate(bool asNew) override
    {
        calls.push_back(asNew ? "loadDefaultTemplate true" : "loadDefaultTemplate false");
        return MainFrame::loadDefaultTemplate(asNew);
    }
    void startupChecks() override
    {
        calls.push_back("startupChecks");
        MainFrame::startupChecks();
    }
    void applySettings(const ci::ParameterMap& previous) override
    {
        appliedPrevious.push_back(previous);
        MainFrame::applySettings(previous);
    }

    // The task ends that reach the window, by task id.
    std::vector<int> taskEnds;
    void handleTaskEndEvent(SimulatorEvent& event) override
    {
        taskEnds.push_back(event.m_iValue);
        MainFrame::handleTaskEndEvent(event);
    }

    const wxString& startupOption() const { return m_strStartupOption; }
    wxAuiToolBar* toolBar() const { return m_auiToolBar; }
    wxMenuBar* menuBar() const { return m_menubar; }
    wxMenu* fileMenu() const { return m_fileMenu; }
    wxBoxSizer* canvasSizer() const { return m_viewportSizer; }
    const wxPageSetupDialogData& pageSetup() const { return m_pageSetupData; }
    wxWindow* timePanel() const { return m_simulationTimePanel; }

protected:
    void runScriptFile(const wxString& path, bool commandLine) override
    {
        calls.push_back("runScriptFile " + path.ToStdString());
        MainFrame::runScriptFile(path, commandLine);
    }
};

// The five virtual steps recorded; the page of a derived window goes in
// at index 3, after the base pages, as the 3D window's structure page does.
class StepRecordingInitializer : public MainFrameInitializer
{
public:
    StepRecordingInitializer(MainFrame* frame, std::vector<std::string>& steps)
        : MainFrameInitializer(frame), m_steps(steps)
    {
    }

    wxPanel* inserted = nullptr;

protected:
    void initAui() override
    {
        m_steps.push_back("initAui");
        MainFrameInitializer::initAui();
    }
    void initLayout() override
    {
        m_steps.push_back("initLayout");
        MainFrameInitializer::initLayout();
    }
    void initPanels(const boost::shared_ptr<ReportTagFactory>& factory) override
    {
        m_steps.push_back("initPanels");
        MainFrameInitializer::initPanels(factory);
        wxAuiNotebook* notebook = m_pMainFrame->getMainNotebook();
        inserted = new wxPanel(notebook, ID_3D_STRUCTURE_PANEL);
        notebook->InsertPage(3, inserted, wxEmptyString, false);
    }
    void initConnect() override
    {
        m_steps.push_back("initConnect");
        MainFrameInitializer::initConnect();
    }
    void createPanels() override
    {
        m_steps.push_back("createPanels");
        MainFrameInitializer::createPanels();
    }

private:
    std::vector<std::string>& m_steps;
};

// The value types of project files, for saving and loading.
void registerProjectTypes()
{
    static const bool registered = []
    {
        addAnySerializationTypes();
        return true;
    }();
    (void)registered;
}

void setGuiFlag(Settings& settings, const char* key, std::optional<bool> value)
{
    ci::ParameterMap gui;
    if (const ci::ParameterMap* stored = ci::pparam("gui", settings.m_parameters))
        gui = *stored;
    if (value)
        gui[key] = *value;
    else
        gui.erase(key);
    settings.m_parameters["gui"] = gui;
}

std::string bitmapName(const wxClientData* data, std::optional<int> tool = std::nullopt)
{
    const auto* names = dynamic_cast<const ci::wx::ClientData*>(data);
    if (!names)
        return std::string();
    return tool ? names->value(originalBitmapKey, *tool) : names->value(originalBitmapKey);
}

class MainFrameInitializerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        test::destroyWindow(frame);
    }

    StartupWindow& build(const wxString& inputFile = wxEmptyString, const wxString& option = wxEmptyString)
    {
        frame = new StartupWindow(shared);
        frame->init(inputFile, option);
        callsDuringInit = frame->calls;
        frame->Show();
        ci::test::processPendingEvents();
        return *frame;
    }

    TemporaryHome home;
    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    StartupWindow* frame = nullptr;
    std::vector<std::string> callsDuringInit;
};

TEST(MainFrameInitializerRulesTest, StartupLoadAndCanvasRequest)
{
    const struct
    {
        const wchar_t* file;
        bool templateSelection;
        StartupLoad load;
    } loads[] = {
        {L"", false, StartupLoad::DefaultTemplate},  {L"", true, StartupLoad::TemplateChooser},
        {L"x.py", false, StartupLoad::BatchScript},  {L"/a folder/x.py", true, StartupLoad::BatchScript},
        {L"x.PY", false, StartupLoad::ProjectFile},  {L"x.Py", false, StartupLoad::ProjectFile},
        {L"x.plq", true, StartupLoad::ProjectFile},  {L"scripts.py/x.plq", false, StartupLoad::ProjectFile},
        {L"x.pyc", false, StartupLoad::ProjectFile},
    };
    for (const auto& row : loads)
        EXPECT_EQ(startupLoad(row.file, row.templateSelection), row.load) << wxString(row.file);

    const struct
    {
        int samples;
        long flags;
        int requested;
    } canvases[] = {{0, 1, 0}, {-1, 1, 0}, {2, 3, 2}, {8, 3, 8}, {32, 3, 32}};
    for (const auto& row : canvases)
    {
        const GLCanvasRequest request = glCanvasRequest(row.samples);
        EXPECT_EQ(request.flags, row.flags) << row.samples;
        EXPECT_EQ(request.depthBits, 24) << row.samples;
        EXPECT_EQ(request.samples, row.requested) << row.samples;
    }
}

TEST_F(MainFrameInitializerTest, TheWindowStandsWithItsPagesToolsMenusAndRecentFiles)
{
    wxFileHistory& history = shared.application.getFileHistory();
    history.AddFileToHistory(wxT("/projects/first.plq"));
    history.AddFileToHistory(wxT("/projects/second.plq"));
    build();

    wxAuiNotebook* notebook = frame->getMainNotebook();
    const struct
    {
        int id;
        const char* bitmap;
    } pages[] = {{ID_LINES_PANEL, "VeltrinLinesTab_48x24.png"},
                 {ID_ELEMENTS_PANEL, "VeltrinElementsTab_48x24.png"},
                 {ID_AREAS_PANEL, "VeltrinAreasTab_48x24.png"},
                 {ID_BOUNDARY_PANEL, "VeltrinBoundaryTab_48x24.png"},
                 {ID_SIMULATION_PANEL, "VeltrinSimulationTab_48x24.png"}};
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    ASSERT_EQ(frame->getTabPanels().size(), 5u);
    for (std::size_t page = 0; page < 5; ++page)
    {
        EXPECT_EQ(notebook->GetPage(page)->GetId(), pages[page].id);
        EXPECT_EQ(frame->getTabPanels()[page]->m_iWindowId, pages[page].id);
        EXPECT_EQ(bitmapName(notebook->GetPage(page)->GetClientObject()), pages[page].bitmap);
        EXPECT_TRUE(notebook->GetPageBitmap(page).IsOk());
    }
    EXPECT_EQ(notebook->GetSelection(), 0);

    wxAuiToolBar* tools = frame->toolBar();
    EXPECT_TRUE(tools->GetToolToggled(ID_SELECTION_THRESHOLD_SMALL));
    EXPECT_FALSE(frame->menuBar()->IsEnabled(ID_VIEW_SCRIPT_EDITOR));
    for (const int id : {ID_VIEW_USED_MATERIALS, ID_VIEW_USED_BOUNDARIES, ID_VIEW_LAMBDA_EQ})
        EXPECT_FALSE(frame->menuBar()->IsEnabled(id)) << id;

    // The names of the tool bar's bitmaps, from the table of the window's tools.
    const struct
    {
        int id;
        const char* file;
    } named[] = {{1031, "VeltrinMaximizeViewport_24x24.png"},
                 {1000, "VeltrinNewProject_24x24.png"},
                 {1001, "VeltrinOpenProject_24x24.png"},
                 {1006, "VeltrinImportProject_24x24.png"},
                 {1003, "VeltrinSaveProject_24x24.png"},
                 {1010, "VeltrinPrintReport_24x24.png"},
                 {1019, "VeltrinZoomIn_24x24.png"},
                 {1020, "VeltrinZoomOut_24x24.png"},
                 {1021, "VeltrinZoomRect_24x24.png"},
                 {1022, "VeltrinZoomExtent_24x24.png"},
                 {1013, "VeltrinUndo_24x24.png"},
                 {1014, "VeltrinRedo_24x24.png"},
                 {1032, "Veltrin3DView_24x24.png"},
                 {1033, "VeltrinSelThresSmall_24x24.png"},
                 {1034, "VeltrinSelThresBig_24x24.png"},
                 {1035, "VeltrinRuler_24x24.png"},
                 {1015, "VeltrinBridgeGenerator_24x24.png"},
                 {1027, "VeltrinLabel_24x24.png"},
                 {1028, "VeltrinViews_24x24.png"},
                 {1036, "VeltrinViewsDeselect_24x24.png"},
                 {1037, "VeltrinResFlowAreas_24x24.png"},
                 {1038, "VeltrinResFlowBoundary_24x24.png"},
                 {1039, "VeltrinResCondBoundary_24x24.png"},
                 {1040, "VeltrinResL_24x24.png"},
                 {1041, "VeltrinResG_24x24.png"},
                 {1042, "VeltrinResGlaser_24x24.png"}};
    for (const auto& tool : named)
        EXPECT_EQ(bitmapName(tools->GetClientObject(), tool.id), tool.file) << tool.id;
    int namedTools = 0;
    for (int id = 900; id < 1100; ++id)
        namedTools += bitmapName(tools->GetClientObject(), id).empty() ? 0 : 1;
    EXPECT_EQ(namedTools, 26);

    // The recent files, newest first, on the File menu's history entries.
    wxMenuItem* newest = frame->fileMenu()->FindItem(5051);
    wxMenuItem* older = frame->fileMenu()->FindItem(5052);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(older, nullptr);
    EXPECT_NE(newest->GetItemLabelText().Find(wxT("second.plq")), wxNOT_FOUND);
    EXPECT_NE(older->GetItemLabelText().Find(wxT("first.plq")), wxNOT_FOUND);
    EXPECT_EQ(frame->fileMenu()->FindItem(5053), nullptr);
    history.AddFileToHistory(wxT("/projects/third.plq"));
    ASSERT_NE(frame->fileMenu()->FindItem(5053), nullptr);

    EXPECT_EQ(frame->pageSetup().GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(frame->pageSetup().GetMarginBottomRight(), wxPoint(15, 15));
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite"));
    EXPECT_TRUE(dialogs.titles().empty());
}

// Every styled widget's rules restyle the whole screen when they reach the
// toolkit: building the window hands them over once per layer.
TEST_F(MainFrameInitializerTest, TheWindowsStylingReachesTheToolkitOncePerLayer)
{
    using TorviKastelworksWidgets::native::appliedRules;
    using TorviKastelworksWidgets::native::RuleLayer;
    const RuleLayer layers[] = {RuleLayer::control, RuleLayer::state, RuleLayer::ownPaint};
    std::size_t before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = appliedRules(layers[i]).loads;
    frame = new StartupWindow(shared);
    frame->init(wxEmptyString, wxEmptyString);
    EXPECT_EQ(appliedRules(RuleLayer::control).loads, before[0] + 1);
    for (int i = 1; i < 3; ++i)
        EXPECT_LE(appliedRules(layers[i]).loads, before[i] + 1) << i;
    // The rules of the window's styled widgets are all in it.
    const std::string& text = appliedRules(RuleLayer::control).text;
    std::size_t ruleSets = 0;
    for (std::size_t at = text.find("#torvi-"); at != std::string::npos; at = text.find("#torvi-", at + 1))
        ++ruleSets;
    EXPECT_GT(ruleSets, 300u);
}

// The tabs' choices take the theme's colours, the empty section choices of the
// 2D window too: colours set on a tab do not reach its children on GTK.
TEST_F(MainFrameInitializerTest, EveryChoiceOfTheTabsTakesTheThemesColours)
{
    build();
    const wxColour background = AuiArt::getGraphicLayout()->m_backgroundColor;
    std::vector<wxWindow*> pending;
    for (std::size_t page = 0; page < frame->getMainNotebook()->GetPageCount(); ++page)
        pending.push_back(frame->getMainNotebook()->GetPage(page));
    int choices = 0;
    while (!pending.empty())
    {
        wxWindow* window = pending.back();
        pending.pop_back();
        if (auto* combo = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(window))
        {
            ++choices;
            EXPECT_EQ(combo->getTextCtrl()->GetBackgroundColour().GetRGB(), background.GetRGB())
                << combo->GetParent()->GetName() << " " << combo->GetCount() << " entries";
        }
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
    }
    EXPECT_GE(choices, 7);
}

TEST_F(MainFrameInitializerTest, TheRecentFilesOutliveTheWindowWithoutItsMenu)
{
    build();
    test::destroyWindow(frame);
    // Adding to the list after the window has gone touches no menu of it.
    shared.application.getFileHistory().AddFileToHistory(wxT("/projects/after.plq"));
    EXPECT_EQ(shared.application.getFileHistory().GetMenus().GetCount(), 0u);
}

TEST_F(MainFrameInitializerTest, TheLayoutSettingsOfGuiReadAsFalseWhenMissing)
{
    const struct
    {
        std::optional<bool> stored;
        bool shown;
    } rows[] = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const auto& row : rows)
    {
        setGuiFlag(*shared.settings, "advanced_construction_lines", row.stored);
        setGuiFlag(*shared.settings, "show_rendering_settings", row.stored);
        build();
        EXPECT_EQ(frame->getLinesPanel()->getGraph2DPrimitivesPanel()->isAdvanced(), row.shown);
        EXPECT_EQ(frame->getSimulationPanel()->getShowRenderingSettings(), row.shown);
        test::destroyWindow(frame);
    }
}

TEST_F(MainFrameInitializerTest, TheVirtualStepsRunInOrderAndADerivedPageGoesBetweenAreasAndBoundary)
{
    frame = new StartupWindow(shared);
    std::vector<std::string> steps;
    StepRecordingInitializer initializer(frame, steps);
    initializer.init(wxEmptyString, wxEmptyString);
    frame->Show();
    ci::test::processPendingEvents();

    EXPECT_EQ(steps, (std::vector<std::string>{"initPanels", "createPanels", "initAui", "initLayout",
                                               "initConnect"}));
    wxAuiNotebook* notebook = frame->getMainNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 6u);
    const int ids[] = {ID_LINES_PANEL,        ID_ELEMENTS_PANEL, ID_AREAS_PANEL,
                       ID_3D_STRUCTURE_PANEL, ID_BOUNDARY_PANEL, ID_SIMULATION_PANEL};
    for (std::size_t page = 0; page < 6; ++page)
        EXPECT_EQ(notebook->GetPage(page)->GetId(), ids[page]) << page;
    EXPECT_EQ(notebook->GetPage(3), initializer.inserted);
    EXPECT_EQ(frame->getTabPanels().size(), 5u);
    EXPECT_EQ(frame->pagePosition(ID_BOUNDARY_PANEL), 4);
    EXPECT_EQ(frame->pagePosition(ID_SIMULATION_PANEL), 5);
}

TEST_F(MainFrameInitializerTest, TheCanvasComesFirstWithTheTimeStripBelowAndSurvivesARefusedSampleCount)
{
    // "very_high" asks for 32 samples, more than the software renderer gives.
    for (const char* fsaa : {"none", "very_high"})
    {
        ci::ParameterMap gui = *ci::pparam("gui", shared.settings->m_parameters);
        gui["fsaa"] = std::string(fsaa);
        shared.settings->m_parameters["gui"] = gui;
        build();
        GLCanvas* canvas = frame->getGLCanvas();
        ASSERT_NE(canvas, nullptr) << fsaa;
        ASSERT_EQ(frame->canvasSizer()->GetItemCount(), 2u) << fsaa;
        EXPECT_EQ(frame->canvasSizer()->GetItem(std::size_t(0))->GetWindow(), canvas) << fsaa;
        EXPECT_EQ(frame->canvasSizer()->GetItem(std::size_t(0))->GetProportion(), 1) << fsaa;
        EXPECT_EQ(frame->canvasSizer()->GetItem(std::size_t(1))->GetWindow(), frame->timePanel()) << fsaa;
        EXPECT_EQ(frame->canvasSizer()->GetItem(std::size_t(1))->GetProportion(), 0) << fsaa;
        EXPECT_TRUE(canvas->pixelFormatAccepted()) << fsaa;
        EXPECT_TRUE(canvas->isUsable()) << fsaa;
        EXPECT_EQ(canvas->GetName(), wxT("Torvi GL Canvas"));
        EXPECT_EQ(canvas->getSettings(), shared.settings);

        // It draws: a paint reaches the render pass.
        int renders = 0;
        canvas->setRenderCallback([&renders] { ++renders; });
        canvas->Refresh();
        canvas->Update();
        ci::test::processPendingEvents();
        EXPECT_GT(renders, 0) << fsaa;
        test::destroyWindow(frame);
    }
}

TEST_F(MainFrameInitializerTest, TheStartupLoadFollowsTheInputFileAndTheTemplateSetting)
{
    registerProjectTypes();
    // "x.plq" is a project the program saved; "x.PY" takes the import road,
    // which says in a box that this kind of file cannot be imported.
    ci::test::ScratchFolder files;
    const std::string project = (files.path() / "x.plq").string();
    shared.project->clear(true, true, std::string());
    ASSERT_TRUE(shared.project->save(wxString(project).ToStdWstring(), 0));
    const struct
    {
        std::string file;
        std::optional<bool> templateSelection;
        std::vector<std::string> duringInit;
        std::vector<std::string> afterInit;
        int scriptEvents;
        int boxes;
    } rows[] = {
        {"",
         std::nullopt,
         {"loadDefaultTemplate false"},
         {"loadDefaultTemplate false", "startupChecks"},
         0,
         0},
        {"", false, {"loadDefaultTemplate false"}, {"loadDefaultTemplate false", "startupChecks"}, 0, 0},
        {"", true, {}, {"loadTemplate", "startupChecks"}, 0, 0},
        {"x.py", true, {}, {"runScriptFile x.py"}, 1, 0},
        {"x.PY", false, {}, {"loadProjectStartup x.PY", "startupChecks"}, 0, 1},
        {project, true, {}, {"loadProjectStartup " + project, "startupChecks"}, 0, 0},
    };
    for (const auto& row : rows)
    {
        setGuiFlag(*shared.settings, "startup_template_selection", row.templateSelection);
        for (int box = 0; box < row.boxes; ++box)
            dialogs.answer(wxID_OK);
        // The template chooser is answered with "Load project" and its Open dialog cancelled, which
        // keeps the empty project.
        const bool chooser =
            std::find(row.afterInit.begin(), row.afterInit.end(), "loadTemplate") != row.afterInit.end();
        if (chooser)
        {
            dialogs.answer(
                [](wxDialog& dialog)
                {
                    dynamic_cast<Veltrin::TemplateDlg&>(dialog).m_bLoadProject = true;
                    return wxID_CANCEL;
                });
            dialogs.answer(wxID_CANCEL);
        }
        const std::size_t boxesBefore = dialogs.titles().size();
        frame = new StartupWindow(shared);
        frame->init(wxString(row.file), wxT("edilclima_path=\"/x/y.xml\""));
        const std::vector<std::string> duringInit = frame->calls;
        int scriptEvents = 0;
        wxString scriptPath;
        frame->Bind(SIMULATOR_EVT,
                    [&](SimulatorEvent& event)
                    {
                        if (event.m_command == SimulatorEvent::RUN_SCRIPT_FILE)
                        {
                            ++scriptEvents;
                            scriptPath = event.m_strText;
                        }
                        event.Skip();
                    });
        frame->Show();
        ci::test::processPendingEvents();

        EXPECT_EQ(duringInit, row.duringInit) << row.file;
        EXPECT_EQ(frame->calls, row.afterInit) << row.file;
        EXPECT_EQ(scriptEvents, row.scriptEvents) << row.file;
        if (row.scriptEvents > 0)
        {
            EXPECT_EQ(scriptPath, wxString(row.file));
        }
        EXPECT_EQ(dialogs.titles().size() - boxesBefore, static_cast<std::size_t>(row.boxes + (chooser ? 2 : 0)))
            << row.file;
        EXPECT_EQ(frame->startupOption(), wxT("edilclima_path=\"/x/y.xml\"")) << row.file;
        EXPECT_EQ(frame->getProject()->getNumSections(), 1) << row.file;
        EXPECT_EQ(frame->getMainNotebook()->GetSelection(), 0) << row.file;
        test::destroyWindow(frame);
    }
}

TEST_F(MainFrameInitializerTest, TabsAndTheReportWindowKeepReachingTheProjectAcrossLoadAndClear)
{
    registerProjectTypes();
    build();
    ci::test::ScratchFolder files;
    const std::string path = (files.path() / "saved.plq").string();
    shared.project->setReportParams(ci::ParameterMap{{"client", std::wstring(L"Saved client")}});
    ASSERT_TRUE(shared.project->save(wxString(path).ToStdWstring(), 0));

    const auto expectReached = [this](const wchar_t* client, const char* stage)
    {
        const auto& project = frame->getProject();
        for (TabPanel* tab : frame->getTabPanels())
        {
            EXPECT_EQ(tab->getTabPanelInitStruct().project, project) << stage << " " << tab->m_iWindowId;
            EXPECT_EQ(tab->getTabPanelInitStruct().validatorGraph, project->getValidatorGraph())
                << stage << " " << tab->m_iWindowId;
        }
        ci::ParameterMap params;
        frame->getReportFrame()->getReportParams(params);
        std::wstring read;
        ci::get_param("client", params, read);
        EXPECT_EQ(read, client) << stage;

        frame->getReportFrame()->setReportParams(ci::ParameterMap{{"client", std::wstring(L"Written")}});
        read.clear();
        ci::get_param("client", project->getReportParams(), read);
        EXPECT_EQ(read, L"Written") << stage;
    };

    shared.project->setReportParams(ci::ParameterMap{});
    ASSERT_TRUE(frame->loadProject(wxString(path), true, false));
    ci::test::processPendingEvents();
    expectReached(L"Saved client", "after the load");

    frame->clearProject(true);
    shared.project->setReportParams(ci::ParameterMap{{"client", std::wstring(L"After clear")}});
    expectReached(L"After clear", "after the clear");
    EXPECT_TRUE(dialogs.titles().empty());
    // The report's software line reads the program's version.
    EXPECT_EQ(frame->getReportFrame()->getReportTagFactory()->getVersionText(), L"4.0.5 b831 64bit");
}

TEST_F(MainFrameInitializerTest, TheReportTravelsWithTheProjectFile)
{
    Veltrin::test::installRichTextHandlers();
    registerProjectTypes();
    build();
    ci::test::ScratchFolder files;
    const std::string path = (files.path() / "report.plq").string();
    wxRichTextCtrl* report = frame->getReportFrame()->getTemplateCtrl();
    ASSERT_NE(report, nullptr);
    report->SetValue(wxT("Thermal bridge report"));
    ASSERT_TRUE(shared.project->save(wxString(path).ToStdWstring(), 0));
    report->Clear();

    ASSERT_TRUE(frame->loadProject(wxString(path), true, false));
    ci::test::processPendingEvents();
    EXPECT_NE(report->GetValue().Find(wxT("Thermal bridge report")), wxNOT_FOUND);
}

// A built-in template that is missing shows nothing and gives the window
// back; a second request while the report is shown changes nothing. (Whether
// the wait window went away cannot be read here: under Xvfb the toolkit
// counts a frame hidden before its first map as shown again when the late
// map arrives.)
TEST_F(MainFrameInitializerTest, TheReportCommandsWithAMissingTemplateAndWhileTheReportIsShown)
{
    Veltrin::test::installRichTextHandlers();
    build();
    RichTextReportFrame& report = *frame->getReportFrame();
    wxRichTextCtrl& templ = *report.getTemplateCtrl();
    templ.Clear();
    templ.WriteText(wxT("mine: <project_name>"));

    ASSERT_NE(frame->waitWindow(), nullptr);
    frame->showPrintReportWithGUI(wxT("missing.xml"));
    EXPECT_TRUE(frame->waitWindow()->IsShown()) << "the wait window stands while the report is queued";
    ci::test::processPendingEvents();
    EXPECT_FALSE(report.IsShown());
    EXPECT_FALSE(report.isLocked());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(templ.GetValue(), wxT("mine: <project_name>"));

    // File > Print > "Report..." shows the report: no change of the project
    // (an edit of its template in the window is one); nor does a built-in
    // template's report.
    const auto printCommand = [this](const wxString& item)
    {
        const int id = frame->GetMenuBar()->FindMenuItem(wxT("File"), item);
        ASSERT_NE(id, wxNOT_FOUND) << item;
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    };
    shared.project->makeUndirty();
    printCommand(wxT("Report..."));
    EXPECT_FALSE(shared.project->isDirty());
    ASSERT_TRUE(report.IsShown());
    // Centred over the main window's client area, below its menu bar.
    const wxRect client = ci::wx::rootClientRect(*frame);
    const wxRect placed = report.GetRect();
    EXPECT_LE(std::abs((placed.x + placed.width / 2) - (client.x + client.width / 2)), 1);
    EXPECT_GE(placed.y, std::max(client.y, ci::wx::workAreaOf(*frame).y));
    EXPECT_FALSE(frame->IsEnabled());
    frame->showPrintReportWithGUI(wxT("isotherms.xml"));
    ci::test::processPendingEvents();
    EXPECT_FALSE(report.isLocked()) << "the shown report stays as it is";
    EXPECT_FALSE(frame->showPrintReport(wxEmptyString));

    report.Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(report.IsShown());
    EXPECT_TRUE(frame->IsEnabled());

    shared.project->makeUndirty();
    printCommand(wxT("Isotherms..."));
    ASSERT_TRUE(report.IsShown());
    EXPECT_TRUE(report.isLocked());
    EXPECT_FALSE(shared.project->isDirty());
    report.Close();
    ci::test::processPendingEvents();
    EXPECT_EQ(templ.GetValue(), wxT("mine: <project_name>"));
}

// Report sections as other people's files bring them: opened through the
// window, a file shows its own template, and a file without a section, with
// an empty one or with a damaged one shows the default template, silently.
TEST_F(MainFrameInitializerTest, AProjectFileShowsItsOwnTemplateOrTheDefaultOneWhenItsSectionIsDamaged)
{
    namespace pf = project_file;
    Veltrin::test::installRichTextHandlers();
    registerProjectTypes();
    build();
    ci::test::ScratchFolder files;
    RichTextReportFrame& report = *frame->getReportFrame();
    wxRichTextCtrl& templ = *report.getTemplateCtrl();
    const wxString own = wxT("The project's own template for <project_name>");
    templ.Clear();
    templ.WriteText(own);
    const std::filesystem::path ownFile = files.path() / "own.plq";
    ASSERT_TRUE(shared.project->save(ownFile.wstring(), 0));

    wxMemoryOutputStream stored;
    report.saveTemplateWX(stored);
    std::string section(stored.GetLength(), '\0');
    stored.CopyTo(section.data(), section.size());
    const std::string file = ci::test::readFileBytes(ownFile);
    ASSERT_GT(file.size(), section.size());
    ASSERT_EQ(file.substr(file.size() - section.size()), section);

    // A file of an older version: no recorded length, the section (if any)
    // runs to the end of the file.
    std::ostringstream withLength(std::ios::binary);
    std::ostringstream withoutLength(std::ios::binary);
    ASSERT_TRUE(pf::writeHeader(withLength, shared.project->getSummary(), section.size()));
    ASSERT_TRUE(pf::writeHeader(withoutLength, shared.project->getSummary(), std::nullopt));
    const std::size_t archiveStart = pf::magicLength + withLength.str().size();
    const std::string archive = file.substr(archiveStart, file.size() - archiveStart - section.size());
    const auto olderFile = [&](const std::string& oldSection)
    { return file.substr(0, pf::magicLength) + withoutLength.str() + archive + oldSection; };
    // A file of this version whose section was damaged before it was written.
    const auto writtenWith = [&](const std::string& name, const std::string& bytes)
    {
        shared.project->setSaveReportFunction([bytes](wxOutputStream& out) { out.Write(bytes.data(), bytes.size()); });
        const std::filesystem::path path = files.path() / name;
        EXPECT_TRUE(shared.project->save(path.wstring(), 0)) << name;
        return ci::test::readFileBytes(path);
    };
    std::string flipped = section;
    for (std::size_t i = 7; i < flipped.size(); i += 23)
        flipped[i] = char(flipped[i] ^ 0x21);

    const std::pair<const char*, std::string> cases[] = {
        {"without a report section", olderFile(std::string())},
        {"an older file cut inside its section", olderFile(section.substr(0, section.size() / 2))},
        {"an empty section", writtenWith("empty.plq", std::string())},
        {"a truncated section", writtenWith("truncated.plq", section.substr(0, section.size() / 3))},
        {"a bit-flipped section", writtenWith("flipped.plq", flipped)},
        {"a section that is no XML", writtenWith("garbage.plq", std::string("\x7f\x00\x01 not xml", 11))},
    };
    int index = 0;
    for (const auto& [what, bytes] : cases)
    {
        const std::filesystem::path path = files.path() / ("case" + std::to_string(index++) + ".plq");
        ci::test::writeFileBytes(path, bytes);
        templ.Clear();
        templ.WriteText(wxT("left over from before"));
        ASSERT_TRUE(frame->loadProject(wxString(path.string()), true, false)) << what;
        ci::test::processPendingEvents();
        const wxString shown = templ.GetValue();
        EXPECT_NE(shown.Find(wxT("Thermal report")), wxNOT_FOUND) << what << ": " << shown;
        EXPECT_EQ(shown.Find(wxT("left over")), wxNOT_FOUND) << what;
        EXPECT_EQ(shown.Find(wxT("own template")), wxNOT_FOUND) << what << ": nothing half-read";
        EXPECT_TRUE(templ.GetFilename().empty()) << what;
    }

    templ.Clear();
    ASSERT_TRUE(frame->loadProject(wxString(ownFile.string()), true, false));
    ci::test::processPendingEvents();
    EXPECT_EQ(templ.GetValue(), own) << "saved and opened again";
    EXPECT_TRUE(dialogs.titles().empty()) << "no message for any report section";
}

TEST_F(MainFrameInitializerTest, TheDeferredSettingsActionsApplyAgainstThePreviousMapAndRefreshTheCanvas)
{
    build();
    GLCanvas* canvas = frame->getGLCanvas();
    int renders = 0;
    canvas->setRenderCallback([&renders] { ++renders; });
    const auto oneClickSend = [](const ci::ParameterMap& settings)
    {
        bool value = false;
        if (const ci::ParameterMap* gui = ci::pparam("gui", settings))
            ci::get_param("material_one_click_send", *gui, value);
        return value;
    };
    const bool byDefault = oneClickSend(Settings().m_parameters);

    // Settings: the map from before the dialog, and the canvas gets the settings.
    ci::ParameterMap beforeDialog = shared.settings->m_parameters;
    ci::ParameterMap gui = *ci::pparam("gui", beforeDialog);
    gui["material_one_click_send"] = !byDefault;
    beforeDialog["gui"] = gui;
    canvas->setSettings(boost::make_shared<Settings>());
    frame->appliedPrevious.clear();
    frame->queueChangedSettings(beforeDialog);
    EXPECT_TRUE(frame->appliedPrevious.empty()) << "deferred to the event loop";
    ci::test::processPendingEvents();
    canvas->Update();
    ASSERT_EQ(frame->appliedPrevious.size(), 1u);
    EXPECT_EQ(oneClickSend(frame->appliedPrevious[0]), !byDefault);
    EXPECT_EQ(canvas->getSettings(), shared.settings);
    EXPECT_GT(renders, 0);

    // Reset, after the question: the same object holds the defaults.
    const boost::shared_ptr<Settings> holder = shared.settings;
    setGuiFlag(*shared.settings, "material_one_click_send", !byDefault);
    frame->appliedPrevious.clear();
    renders = 0;
    dialogs.answer(wxID_YES);
    wxCommandEvent reset(wxEVT_MENU, ID_RESET_SETTINGS);
    frame->ProcessWindowEvent(reset);
    ci::test::processPendingEvents();
    canvas->Update();
    ASSERT_EQ(frame->appliedPrevious.size(), 1u);
    EXPECT_EQ(oneClickSend(frame->appliedPrevious[0]), !byDefault);
    EXPECT_EQ(frame->getSettings(), holder);
    EXPECT_EQ(oneClickSend(holder->m_parameters), byDefault);
    EXPECT_GT(renders, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], wxT("Do you really want to reset settings to default?"));

    // Declined: nothing is reset.
    setGuiFlag(*shared.settings, "material_one_click_send", !byDefault);
    frame->appliedPrevious.clear();
    dialogs.answer(wxID_NO);
    frame->ProcessWindowEvent(reset);
    ci::test::processPendingEvents();
    EXPECT_TRUE(frame->appliedPrevious.empty());
    EXPECT_EQ(oneClickSend(holder->m_parameters), !byDefault);
}

TEST_F(MainFrameInitializerTest, RunInTheScriptEditorRunsTheSimulation)
{
    build();
    // The empty project cannot be simulated; what its failure says is the
    // Simulation tab's business, not this test's.
    frame->setVerbose(false);
    frame->getMainNotebook()->SetSelection(
        static_cast<std::size_t>(frame->pagePosition(ID_SIMULATION_PANEL)));
    test::settleTasks(*frame);
    frame->taskEnds.clear();

    wxCommandEvent run(wxEVT_MENU, ScriptEditor::ID_RUN_SCRIPT);
    frame->scriptEditor()->ProcessWindowEvent(run);
    test::settleTasks(*frame);
    EXPECT_EQ(frame->taskEnds, std::vector<int>{SIMULATION_TASK_ID});
}

} // namespace
