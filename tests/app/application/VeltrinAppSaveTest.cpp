// Saving and opening a project as a user does it, over two runs of the real
// application in one home folder: the two-layer wall drawn, filled, given its
// conditions and simulated; Ctrl+S into a new file; the window closed; the
// program started again and the file opened with File > "Open...": drawing,
// materials, conditions and the results come back as they were, without a
// simulation. Then an edit and the recent-files entry: the unsaved-changes
// question, Cancel keeping the edit, Yes saving it and opening the file again.
// Each run is a process of its own; the first leaves its readings in a file
// for the second.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/filehistory.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <string>

namespace veltrin_app_save_test
{
using namespace veltrin_app_test;
namespace
{

const char* const kPhase = "VELTRIN_SAVE_ROAD_PHASE";
const char* const kFolder = "VELTRIN_SAVE_ROAD_FOLDER";

// What a run reads off the window: the coupling coefficient and the temperatures at three points.
struct Readings
{
    std::size_t arches = 0;
    double l2d = 0.0;
    double temperatures[3] = {0.0, 0.0, 0.0};
};

Readings read(Veltrin::MainFrame& frame)
{
    Readings readings;
    readings.arches = arches(frame);
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    EXPECT_TRUE(run != nullptr && findNumber(*run, "l2d", readings.l2d));
    const auto results = boost::dynamic_pointer_cast<ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>>(
        frame.getSimulationPanel()->getCurrentSimulationManager());
    EXPECT_TRUE(results);
    const double xs[3] = {0.0005, 0.2, 0.2995};
    for (int i = 0; results && i < 3; ++i)
        readings.temperatures[i] = results->sampleTemperature(ci::math::vec3<double>(xs[i], 0.5, 0), 1e-4);
    return readings;
}

void write(const std::filesystem::path& file, const Readings& readings)
{
    std::ofstream out(file);
    out << readings.arches << ' ' << std::hexfloat << readings.l2d;
    for (double t : readings.temperatures)
        out << ' ' << t;
    out << '\n';
}

Readings readBack(const std::filesystem::path& file)
{
    Readings readings;
    std::ifstream in(file);
    std::string word;
    in >> readings.arches >> word;
    readings.l2d = std::strtod(word.c_str(), nullptr);
    for (double& t : readings.temperatures)
    {
        in >> word;
        t = std::strtod(word.c_str(), nullptr);
    }
    EXPECT_TRUE(in) << "the first run's readings";
    return readings;
}

void saveRun(const std::filesystem::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = folder / "wall.plz";
    const int result =
        runWithTheEmptyStartWindow(dialogs,
                                   [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
                                   {
                                       ASSERT_TRUE(drawAndSimulateDefaultWall(running));
                                       write(folder / "readings.txt", read(frame));
                                       EXPECT_TRUE(frame.getProject()->isDirty());

                                       // Ctrl+S: the project has no file yet, so the save dialog asks for
                                       // one.
                                       dialogs.chooseFile(wxString(project.wstring()));
                                       ci::test::pressLetter(frame, 's', wxMOD_CONTROL);
                                       ci::test::processPendingEvents();
                                       EXPECT_TRUE(std::filesystem::exists(project));
                                       EXPECT_FALSE(frame.getProject()->isDirty());
                                       EXPECT_EQ(frame.getProjectFile(), wxString(project.wstring()));
                                       EXPECT_TRUE(frame.GetTitle().EndsWith(" - wall.plz"))
                                           << frame.GetTitle();
                                       // A clean project closes without a question.
                                       ci::test::requestClose(frame);
                                   });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.titles().size(), 3u) << "the chooser, its Open dialog and the save dialog only";
    EXPECT_EQ(dialogs.pending(), 0u);
}

void openRun(const std::filesystem::path& folder)
{
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = folder / "wall.plz";
    const Readings noted = readBack(folder / "readings.txt");
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            EXPECT_EQ(arches(frame), 0u);

            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            EXPECT_EQ(arches(frame), noted.arches) << "the rectangle and the layer interface";
            EXPECT_GT(noted.arches, 4u);
            // The results show at once, exactly as they were computed.
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            Readings shown = read(frame);
            EXPECT_EQ(shown.l2d, noted.l2d);
            // The run's outputs come back bit for bit; a point sampled in the reloaded field agrees
            // within a microkelvin (its interpolation is set up again from the stored results).
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(shown.temperatures[i], noted.temperatures[i], 1e-6) << "point " << i;
            EXPECT_TRUE(frame.GetTitle().EndsWith(" - wall.plz")) << frame.GetTitle();
            wxFileHistory& history = running.getFileHistory();
            ASSERT_EQ(history.GetCount(), 1u);
            EXPECT_EQ(history.GetHistoryFile(0), wxString(project.wstring()));

            // Simulate again: the materials and conditions came back, the values are the same.
            frame.getCurrentSimulatorValidator()->invalidate();
            pressSimulate(frame);
            shown = read(frame);
            EXPECT_NEAR(shown.l2d, noted.l2d, 1e-9 * noted.l2d);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(shown.temperatures[i], noted.temperatures[i], 1e-9) << "point " << i;

            // An edit, then the recent entry: Cancel keeps the edit.
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            click(*palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLine));
            drag(canvas, {0.0, 0.5}, {0.2, 0.5});
            const std::size_t edited = arches(frame);
            EXPECT_GT(edited, noted.arches);
            ASSERT_TRUE(frame.getProject()->isDirty());
            const std::size_t asked = dialogs.messages().size();
            dialogs.answer(wxID_CANCEL);
            command(frame, history.GetBaseId());
            ASSERT_EQ(dialogs.messages().size(), asked + 1);
            EXPECT_EQ(dialogs.messages().back(), "Project has been modified. Do you want to save its changes?");
            EXPECT_EQ(arches(frame), edited);
            EXPECT_TRUE(frame.getProject()->isDirty());

            // Yes saves the edit into the file, which then opens again with it.
            dialogs.answer(wxID_YES);
            command(frame, history.GetBaseId());
            EXPECT_EQ(arches(frame), edited);
            EXPECT_FALSE(frame.getProject()->isDirty());
            EXPECT_EQ(frame.getProjectFile(), wxString(project.wstring()));
            EXPECT_EQ(history.GetCount(), 1u);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppSaveTest, AWallSavedWithCtrlSOpensInTheNextRunWithItsResults)
{
    // One home folder for both runs, each run a process of its own.
    runInPhases(kPhase, kFolder, {{"save", saveRun}, {"open", openRun}});
}

} // namespace
} // namespace veltrin_app_save_test
