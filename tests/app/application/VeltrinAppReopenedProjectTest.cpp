// Reopening a simulated detail as a user does, over two runs of the real
// application in one home folder. The first run generates the Ceiling 1 detail
// (Edit > "Generate bridge...", its defaults), simulates it and saves it with
// File > "Save as..." first as "x.plz", then as the component file "x.plq".
// The second run starts as a user starts the program, with a template picked
// in the chooser, and opens each file with File > "Open..." (which offers
// both kinds of file): the stored
// results and the detail's directions come back, the Simulation tab asks for
// no new run and the project counts as unmodified. An edit of the drawing
// undone and a visit of every tab leave no mark and no warning; an edit that
// stays brings the warning and keeps the mark. The File menu's
// recent entries, as the first run left them, each name the file they open.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BridgeGeneratorDlgDriving.h"
#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "ProjectData.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "Graph2DInst.h"
#include "GuiTestEnvironment.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

namespace veltrin_app_reopened_project_test
{
using namespace veltrin_app_test;
namespace
{

const char* const kPhase = "VELTRIN_REOPEN_ROAD_PHASE";
const char* const kFolder = "VELTRIN_REOPEN_ROAD_FOLDER";
const wxString kWarning = wxT("WARNING: project has to be re-simulated to get correct results");

// What the first run notes of its detail for the second.
struct Noted
{
    double l2d = 0.0;
    int gravity = -1;
    int cavitiesFlow = -1;
};

double l2d(Veltrin::MainFrame& frame)
{
    double value = 0.0;
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    EXPECT_TRUE(run != nullptr && findNumber(*run, "l2d", value));
    return value;
}

int direction(Veltrin::MainFrame& frame, const char* key)
{
    int value = -1;
    ci::get_param(key, frame.getCurrentGlobalParametersValidator()->getParameterMap(), value);
    return value;
}

Noted note(Veltrin::MainFrame& frame)
{
    return Noted{l2d(frame), direction(frame, "gravity_direction"),
                 direction(frame, "cavities_default_flow_direction")};
}

void write(const std::filesystem::path& file, const Noted& noted)
{
    std::ofstream out(file);
    out << std::hexfloat << noted.l2d << ' ' << noted.gravity << ' ' << noted.cavitiesFlow << '\n';
}

Noted readBack(const std::filesystem::path& file)
{
    Noted noted;
    std::ifstream in(file);
    std::string word;
    in >> word >> noted.gravity >> noted.cavitiesFlow;
    noted.l2d = std::strtod(word.c_str(), nullptr);
    EXPECT_TRUE(in) << "the first run's notes";
    return noted;
}

// Whether the status bar shows the re-simulation warning.
bool warns(Veltrin::MainFrame& frame)
{
    for (wxStaticText* text : windowsBelow<wxStaticText>(frame))
        if (text->GetLabel() == kWarning)
            return true;
    return false;
}

// The File menu's recent entries: id, label without its "&N " prefix, and help text.
struct RecentEntry
{
    int id;
    wxString label;
    wxString help;
};

std::vector<RecentEntry> recentEntries(Veltrin::MainFrame& frame, const wxFileHistory& history)
{
    std::vector<RecentEntry> entries;
    wxMenu* file = frame.GetMenuBar()->GetMenu(0);
    for (wxMenuItem* item : file->GetMenuItems())
    {
        const int id = item->GetId();
        if (id < history.GetBaseId() || id >= history.GetBaseId() + 9)
            continue;
        wxString label = item->GetItemLabel();
        label = label.AfterFirst(' ');
        entries.push_back({id, label, item->GetHelp()});
    }
    return entries;
}

// Each recent entry is named by its file's bare name, whatever folder the file lies in, and its
// help text (shown in the status bar while it is highlighted) is the file's full path; one entry
// per file of the list.
void expectEntriesNameTheirFiles(Veltrin::MainFrame& frame, const wxFileHistory& history)
{
    const auto entries = recentEntries(frame, history);
    ASSERT_EQ(entries.size(), history.GetCount());
    for (const RecentEntry& entry : entries)
    {
        const wxString opened = history.GetHistoryFile(static_cast<std::size_t>(entry.id - history.GetBaseId()));
        EXPECT_EQ(entry.label, wxFileName(opened).GetFullName()) << "the entry of " << opened;
        EXPECT_EQ(entry.help, opened);
    }
}

// A short line inside the first layer of the detail's wall, at its foot: the
// drawing changes, the detail's areas and conditions stay as they are.
void drawLineInTheWall(Veltrin::MainFrame& frame)
{
    selectPage(frame, Veltrin::ID_LINES_PANEL);
    double yMin = std::numeric_limits<double>::max();
    std::vector<double> xs;
    const auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0))
            ->getGraph());
    ASSERT_TRUE(lines);
    for (const auto& vertex : lines->getNodes())
        yMin = std::min(yMin, vertex->position.y);
    for (const auto& vertex : lines->getNodes())
        if (vertex->position.y < yMin + 1e-6)
            xs.push_back(vertex->position.x);
    ASSERT_GE(xs.size(), 2u) << "the wall's foot";
    std::sort(xs.begin(), xs.end());
    const double x = (xs[0] + xs[1]) / 2;
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    settleView(canvas, {xs.front() - 0.2, yMin - 0.2}, {xs.back() + 0.2, yMin + 0.6}, {x, yMin + 0.2});
    const std::size_t before = arches(frame);
    click(*frame.getLinesPanel()->getGraph2DPrimitivesPanel()->toolButton(
        TorviKastelworksWidgets::palette::Tool::createLine));
    drag(canvas, {x, yMin + 0.1}, {x, yMin + 0.3});
    ASSERT_GT(arches(frame), before) << "the line was drawn";
}

void saveRun(const std::filesystem::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    ASSERT_TRUE(Veltrin::test::bridge_dialog::chooseNodeType(dialog, "__ceiling1__"));
                    Veltrin::test::bridge_dialog::press(*dialog.getOkButton());
                });
            command(frame, Veltrin::ID_GENERATE_BRIDGE);
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            const Noted noted = note(frame);
            ASSERT_GT(noted.l2d, 0.0);
            ASSERT_NE(noted.gravity, 4) << "the detail's gravity is not the empty project's";
            write(folder / "noted.txt", noted);

            dialogs.chooseFile(wxString((folder / "x.plz").wstring()));
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            dialogs.chooseFile(wxString((folder / "x.plq").wstring()));
            dialogs.answer(wxID_YES); // the component alone goes into a ".plq"
            command(frame, Veltrin::ID_SAVE_PROJECT_AS);
            EXPECT_TRUE(std::filesystem::exists(folder / "x.plz"));
            EXPECT_TRUE(std::filesystem::exists(folder / "x.plq"));
            EXPECT_FALSE(frame.getProject()->isDirty());
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// One file opened with File > "Open..." and driven through an edit, its undo and every tab.
void reopen(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
            const std::filesystem::path& path, const Noted& noted)
{
    SCOPED_TRACE(path.filename().string());
    if (frame.getProject()->isDirty())
        dialogs.answer(wxID_NO); // the edit left in the file before is not saved
    dialogs.chooseFile(wxString(path.wstring()));
    command(frame, Veltrin::ID_OPEN_PROJECT);
    EXPECT_EQ(frame.getProjectFile(), wxString(path.wstring()));
    EXPECT_FALSE(frame.getProject()->isDirty());
    EXPECT_EQ(direction(frame, "gravity_direction"), noted.gravity);
    EXPECT_EQ(direction(frame, "cavities_default_flow_direction"), noted.cavitiesFlow);

    // The stored results, current, shown without a word about a new run.
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    EXPECT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
    EXPECT_EQ(l2d(frame), noted.l2d);
    EXPECT_FALSE(warns(frame));
    EXPECT_FALSE(frame.getProject()->isDirty());

    // An edit of the drawing, undone: the model is the saved one again, with
    // its results, whichever tab is visited.
    drawLineInTheWall(frame);
    EXPECT_TRUE(frame.getProject()->isDirty());
    command(frame, Veltrin::ID_UNDO);
    EXPECT_FALSE(frame.getProject()->isDirty()) << "after Undo";
    wxAuiNotebook& notebook = *frame.getMainNotebook();
    for (std::size_t page = 0; page < notebook.GetPageCount(); ++page)
    {
        const int id = notebook.GetPage(page)->GetId();
        selectPage(frame, id);
        EXPECT_FALSE(frame.getProject()->isDirty()) << "after a visit of tab " << id;
        if (id == Veltrin::ID_SIMULATION_PANEL)
        {
            EXPECT_FALSE(warns(frame));
        }
    }

    // An edit that stays: the results no longer fit the model, and the mark
    // stays whatever tabs are visited.
    drawLineInTheWall(frame);
    selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
    EXPECT_TRUE(warns(frame));
    for (const int id : {Veltrin::ID_AREAS_PANEL, Veltrin::ID_SIMULATION_PANEL, Veltrin::ID_LINES_PANEL})
        selectPage(frame, id);
    EXPECT_TRUE(frame.getProject()->isDirty());
}

// The second run's window, once the chooser's template is open.
void driveTheReopenedRun(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs,
                         const std::filesystem::path& folder, const Noted& noted)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::test::settleTasks(frame);
    EXPECT_TRUE(frame.getProjectFile().empty()) << "the template's untitled project";
    wxFileHistory& history = running.getFileHistory();

    // The list the first run left: the component saved last on top.
    ASSERT_EQ(history.GetCount(), 2u);
    EXPECT_EQ(history.GetHistoryFile(0), wxString((folder / "x.plq").wstring()));
    EXPECT_EQ(history.GetHistoryFile(1), wxString((folder / "x.plz").wstring()));
    expectEntriesNameTheirFiles(frame, history);
    // The highlighted entry's full path in the status bar while the menu is open.
    const auto shows = [&frame](const wxString& text)
    {
        for (wxStaticText* label : windowsBelow<wxStaticText>(frame))
            if (label->GetLabelText() == text && label->IsShownOnScreen())
                return true;
        return false;
    };
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, history.GetBaseId() + 1);
    highlight.SetEventObject(&frame);
    frame.ProcessWindowEvent(highlight);
    EXPECT_TRUE(shows(history.GetHistoryFile(1))) << "the path of the highlighted entry";
    wxMenuEvent closed(wxEVT_MENU_CLOSE, wxID_ANY, frame.GetMenuBar()->GetMenu(0));
    closed.SetEventObject(&frame);
    frame.ProcessWindowEvent(closed);
    EXPECT_FALSE(shows(history.GetHistoryFile(1))) << "gone once the menu closes";

    // File > "Open..." offers the 3D projects beside the component files.
    wxString offered;
    dialogs.answer(
        [&offered](wxDialog& shown)
        {
            if (const auto* open = dynamic_cast<wxFileDialog*>(&shown))
                offered = open->GetWildcard();
            return static_cast<int>(wxID_CANCEL);
        });
    command(frame, Veltrin::ID_OPEN_PROJECT);
    EXPECT_NE(offered.Find(wxT("(*.plz)|*.plz")), wxNOT_FOUND) << offered;
    EXPECT_NE(offered.Find(wxT("(*.plq)|*.plq")), wxNOT_FOUND) << offered;

    for (const char* name : {"x.plz", "x.plq"})
        reopen(frame, dialogs, folder / name, noted);
    expectEntriesNameTheirFiles(frame, history);

    // Each recent entry opens the file it names.
    for (const RecentEntry& entry : recentEntries(frame, history))
    {
        if (frame.getProject()->isDirty())
            dialogs.answer(wxID_NO);
        command(frame, entry.id);
        EXPECT_EQ(entry.label, wxFileName(frame.getProjectFile()).GetFullName())
            << entry.label << " opened " << frame.getProjectFile();
        EXPECT_FALSE(frame.getProject()->isDirty());
        expectEntriesNameTheirFiles(frame, history);
    }
    EXPECT_EQ(history.GetCount(), 2u);
    closeWithoutSaving(dialogs, frame);
}

void reopenRun(const std::filesystem::path& folder)
{
    const Noted noted = readBack(folder / "noted.txt");
    ci::test::ModalDialogAnswers dialogs;
    // As a user starts the program: a template picked in the chooser.
    dialogs.whileShown(
        [](wxDialog& shown)
        {
            auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(shown);
            wxWindow* preview = chooser.previewWindow()->FindWindow(Veltrin::kTemplatePreviewId + 1);
            ASSERT_NE(preview, nullptr);
            ci::test::sendMouse(*preview, wxEVT_LEFT_DOWN, wxPoint(10, 10));
        });
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const int result = runApplication(*app, [&](Veltrin::VeltrinApp& running)
                                      { driveTheReopenedRun(running, dialogs, folder, noted); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppReopenedProjectTest,
     ASimulatedDetailOpensAgainWithoutWarningOrMarkAndItsRecentEntriesOpenWhatTheyName)
{
    runInPhases(kPhase, kFolder, {{"save", saveRun}, {"reopen", reopenRun}});
}

} // namespace
} // namespace veltrin_app_reopened_project_test
