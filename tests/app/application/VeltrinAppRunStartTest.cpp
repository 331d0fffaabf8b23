// A run that cannot start says why, at once, in the window and in the headless
// runner alike: a model whose faces or edges have no boundary conditions has no
// environments between which heat could flow, and Simulate refuses it before
// anything is meshed, with the words of the default simulation script's own
// check ("The model needs at least two environments ...; it has 0. Assign the
// conditions on the Boundary tab." for a 3D model, "The section needs ..." for
// a section), never "Unknown error".
//
// 3D: examples/plane-wall.plq stacked as one level on the "3D Structure" tab;
// the Simulation tab on "3D", whose model's faces come without conditions, so
// that entering the tab asks about the unassigned boundaries; Yes, Simulate.
// 2D: a wall drawn and filled on the empty project of the start, its edges
// left without conditions; the Simulation tab, Yes, Simulate. Each project is
// then saved (".plz") and run by veltrin_project_runner, which ends
// with the same sentence.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "MainFrame3D.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NB3DPanel.h"
#include "ProcessLog.h"
#include "ScriptEditorMainFrame.h"
#include "SimulationPanel3D.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace veltrin_app_test
{
namespace
{

namespace fs = std::filesystem;

// The refusal of a run of `subject`, "section" or "model".
wxString noEnvironments(const char* subject)
{
    return wxString("The ") + subject +
           " needs at least two environments (groups of boundary conditions) for "
           "its heat flows; it has 0. Assign the conditions on the Boundary tab.";
}

// "At once": the refusal counts the conditions and runs no script, so it ends
// within this even on a loaded machine; that no mesh was made is checked on
// its own (no script output, no step of the 3D simulator in the calculation log).
constexpr double refusalSeconds = 2.0;

const wxString unassignedQuestion = "There are unassigned boundaries; do you want to automatically set them?";

bool asked(const ci::test::ModalDialogAnswers& dialogs, const wxString& text, std::size_t from)
{
    for (std::size_t i = from; i < dialogs.messages().size(); ++i)
        if (dialogs.messages()[i] == text)
            return true;
    return false;
}

// Simulate pressed with OK queued for the box of the end; the seconds until the
// run had ended and the box had been answered, and the boxes' texts.
struct Refusal
{
    double seconds = 0.0;
    std::vector<wxString> messages;
};

Refusal pressSimulateExpectingABox(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
{
    const std::size_t before = dialogs.messages().size();
    dialogs.answer(wxID_OK);
    const auto start = std::chrono::steady_clock::now();
    pressSimulate(frame);
    Refusal refusal;
    refusal.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    refusal.messages.assign(dialogs.messages().begin() + static_cast<std::ptrdiff_t>(before),
                            dialogs.messages().end());
    return refusal;
}

// The refusal as the window gives it: one box with the sentence `said`, at once,
// from a run whose script never started (a script that ran into its own check
// would have printed its traceback into the editor's output).
void expectRefusedAtOnce(Veltrin::MainFrame& frame, const Refusal& refusal, const wxString& said)
{
    ASSERT_EQ(refusal.messages.size(), 1u);
    EXPECT_EQ(refusal.messages[0], said);
    EXPECT_LT(refusal.seconds, refusalSeconds);
    EXPECT_EQ(frame.scriptEditor()->m_outputTextCtrl->GetValue(), wxString()) << "the script did not start";
    EXPECT_EQ(frame.getCurrentSimulatorValidator()->getFailure(), std::string(said.utf8_str()));
    EXPECT_FALSE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
}

// The project saved through File > "Save as..." to `file` and run headless:
// the runner fails with the window's sentence `said`, before any script ran.
void expectTheRunnerSaysTheSame(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                const fs::path& file, const wxString& said)
{
    dialogs.chooseFile(wxString(file.wstring()));
    command(frame, Veltrin::ID_SAVE_PROJECT_AS);
    ASSERT_TRUE(fs::exists(file));
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, file.string(),
                                   (file.parent_path() / "results.json").string()});
    const auto exit = runner.wait(std::chrono::minutes(2));
    ASSERT_TRUE(exit.has_value()) << runner.standardError();
    EXPECT_EQ(*exit, 4) << runner.standardError();
    const std::string output = runner.standardError();
    EXPECT_NE(output.find(": " + std::string(said.utf8_str()) + "\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Traceback"), std::string::npos) << "no script started: " << output;
}

void driveTheStackedWall(Veltrin::MainFrame& window, ci::test::ModalDialogAnswers& dialogs,
                         const fs::path& folder)
{
    auto* frame = dynamic_cast<Veltrin::MainFrame3D*>(&window);
    ASSERT_NE(frame, nullptr);

    // "3D Structure": "+" stacks the wall's section as the model's one level.
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    Veltrin::NB3DPanel& structure = *frame->get3DPanel();
    ASSERT_NE(structure.getAddLevelButton(), nullptr);
    click(*structure.getAddLevelButton());
    Veltrin::test::settleTasks(*frame);
    ASSERT_EQ(structure.getSectionsListBox()->GetCount(), 1u);

    // Simulation on "3D"; entered again from "3D Structure", the tab finds the
    // model's faces without conditions and asks; Yes goes on.
    selectPage(*frame, Veltrin::ID_SIMULATION_PANEL);
    pick(*frame->getSimulationPanel3D()->getSectionChoice(), "3D");
    Veltrin::test::settleTasks(*frame);
    ASSERT_TRUE(frame->getSimulationPanel3D()->isCurrentSimulation3D());
    selectPage(*frame, Veltrin::ID_3D_STRUCTURE_PANEL);
    const std::size_t before = dialogs.messages().size();
    dialogs.answer(wxID_YES);
    selectPage(*frame, Veltrin::ID_SIMULATION_PANEL);
    ASSERT_TRUE(asked(dialogs, unassignedQuestion, before));
    ASSERT_EQ(frame->getMainNotebook()->GetSelection(), frame->pagePosition(Veltrin::ID_SIMULATION_PANEL));
    ASSERT_TRUE(frame->getSimulationPanel3D()->isCurrentSimulation3D());

    // Simulate: refused at once, and no tetrahedral step ever started.
    const std::size_t logged = calculationLogText().size();
    const Refusal refusal = pressSimulateExpectingABox(*frame, dialogs);
    expectRefusedAtOnce(*frame, refusal, noEnvironments("model"));
    EXPECT_EQ(calculationLogText().find("Starting simulation", logged), std::string::npos)
        << "no mesh was solved";

    expectTheRunnerSaysTheSame(*frame, dialogs, folder / "stacked-wall.plz", noEnvironments("model"));
}

TEST(VeltrinAppRunStartTest, TheStackedExampleWithoutConditionsIsRefusedAtOnceWithTheRunnersWords)
{
    roadTestOnTheExampleWall(
        [](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        { driveTheStackedWall(frame, dialogs, fs::path(wxGetHomeDir().ToStdString())); });
}

TEST(VeltrinAppRunStartTest, ASectionWithoutConditionsIsRefusedAtOnceWithTheRunnersWords)
{
    roadTestFromAnEmptyStart(
        [](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // The wall's outline drawn and filled; the Boundary tab is never visited.
            drawWallOutline(running);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            paint(*frame.getGLCanvas());
            frame.getAreasPanel()->setFillMaterial(defaultWallMaterials().standard);
            ci::test::processPendingEvents();
            clickAt(*frame.getGLCanvas(), {0.1, 0.5});

            const std::size_t before = dialogs.messages().size();
            dialogs.answer(wxID_YES);
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            ASSERT_TRUE(asked(dialogs, unassignedQuestion, before));
            ASSERT_EQ(frame.getMainNotebook()->GetSelection(),
                      frame.pagePosition(Veltrin::ID_SIMULATION_PANEL));

            expectRefusedAtOnce(frame, pressSimulateExpectingABox(frame, dialogs), noEnvironments("section"));
            expectTheRunnerSaysTheSame(frame, dialogs, fs::path(wxGetHomeDir().ToStdString()) / "wall.plz",
                                       noEnvironments("section"));
        });
}

} // namespace
} // namespace veltrin_app_test
