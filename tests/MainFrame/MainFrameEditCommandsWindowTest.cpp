// The commands that rework the drawing in place or bring another project into
// it, on the real main window under Xvfb with the example three-layer wall
// (masonry 0.25 m, insulation 0.1 m, render 0.02 m, 1 m high, from the
// origin): what each command asks, in which order, and what it does with
// the answer. The window's script console, project-success and stop hooks
// are recorded.

#include "../app/PlaneWallDocument.h"
#include "ElementsPanel.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"

#include "GuiTestEnvironment.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using namespace Veltrin;
namespace fs = std::filesystem;
using Vec2 = ci::math::vec2<double>;
using Vec2f = ci::math::vec2<float>;

// weakly_canonical folds the ".." without requiring the file to exist, so a missing example shows
// up as a failed assertion in SetUp and not as an exception during static initialisation.
const fs::path kExample =
    fs::weakly_canonical(fs::path(VELTRIN_RESOURCE_DIR) / ".." / "examples" / "plane-wall.plq");

// A real main window whose virtual hooks leave a trace for the tests. The success and stop hooks
// count and then pass on to MainFrame, so its behaviour stays whole; the script hook records and
// does not pass on, so no script runs.
class RecordingWindow : public MainFrame
{
public:
    explicit RecordingWindow(test::SharedObjects& shared)
        : MainFrame(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                    VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application)
    {
    }

    // Paths in the order they were handed over, one entry for each call.
    std::vector<wxString> scripts;
    // Loading the example in SetUp may already have moved the counters, so tests compare against a
    // value taken beforehand, not against zero.
    int successes = 0;
    int stops = 0;

    void loadProjectSuccess() override
    {
        ++successes;
        MainFrame::loadProjectSuccess();
    }
    void stopOperations(bool panelsOnly) override
    {
        ++stops;
        MainFrame::stopOperations(panelsOnly);
    }

protected:
    void runScriptFile(const wxString& path, bool) override { scripts.push_back(path); }
};

// Wraps one alternative in the nested form the parameter dialog and merge() take: an outer
// "transformation" entry whose inner map names its kind under "__descriptor_name__".
ci::ParameterMap transformation(ci::ParameterMap alternative)
{
    return ci::ParameterMap{{"transformation", std::move(alternative)}};
}
// Turn by an angle in degrees about (cx, cy); rotation(90, 0.185, 0.5) swaps the width and height
// of the example wall about its middle.
ci::ParameterMap rotation(float degrees, float cx, float cy)
{
    return transformation({{"__descriptor_name__", std::string("__rotation__")},
                           {"rotation", degrees},
                           {"center", Vec2f(cx, cy)}});
}
ci::ParameterMap translation(float x, float y)
{
    // These strings are lookup keys, so their spelling is part of the data: a changed letter makes
    // a different key.
    return transformation(
        {{"__descriptor_name__", std::string("__traslation__")}, {"traslation", Vec2f(x, y)}});
}

// Answers the next parameter dialog with `parameters` and OK.
ci::test::ModalDialogAnswers::Answer acceptWith(const ci::ParameterMap& parameters)
{
    // The map is captured by copy because the answer runs later, when the dialog opens, and the
    // caller's temporary is gone by then.
    return [parameters](wxDialog& dialog)
    {
        if (auto* params = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog))
            params->setParameters(parameters);
        else
            ADD_FAILURE() << "not a parameter dialog: " << dialog.GetTitle();
        // OK is returned for a wrong dialog too: the failure is already recorded, and the modal
        // loop still has to end.
        return wxID_OK;
    };
}

// Gives each test a shown window with the example wall loaded and its tasks settled. Tests queue
// the dialog answers first and then call command(), since the modal dialogs open and close inside
// that call; afterwards they read the result through lines(), linesEditor() and extents().
class MainFrameEditCommandsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::registerProjectValueTypes();
        frame = test::showNewWindow(new RecordingWindow(shared));
        // Checked ahead of the load so that a wrong resource path is reported with the path
        // itself.
        ASSERT_TRUE(fs::exists(kExample)) << kExample;
        ASSERT_TRUE(frame->loadProject(wxString(kExample.wstring()), true, false));
        // Loading can leave tasks behind; they are finished here so that later checks on running
        // or flushed tasks see just what the test started.
        test::settleTasks(*frame);
    }

    void TearDown() override
    {
        // The window was built from the objects in shared, so it goes first; the fixture's members
        // are destroyed after TearDown.
        test::destroyWindow(frame);
    }

    // Sends the menu event straight to the frame, without opening a menu, then drains the event
    // queue so that work the handler posted is done before the caller checks.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // Construction lines of the first section, looked up afresh on each call so that a graph
    // replaced by a load or a clear is not held on to. Null when the validator or its graph has
    // another type.
    boost::shared_ptr<ci::geometry::LinesGraph2D> lines() const
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            shared.project->getValidatorGraph()->getConstructionLinesValidator(0));
        return node ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph()) : nullptr;
    }
    // The editor that holds the selection and the undo history; null when the current manager is
    // not a lines manager.
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor() const
    {
        return boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
            frame->getCurrentConstructionLinesManager());
    }
    // The size of the box around the section's construction lines.
    Vec2 extents() const
    {
        // Seeds far outside the drawing let the first node replace both corners. The example's
        // nodes run from 0 to 0.37 in x and from 0 to 1 in y, which gives (0.37, 1).
        Vec2 low(1e30, 1e30), high(-1e30, -1e30);
        for (const auto* node : lines()->getNodes())
        {
            low = {std::min(low.x, node->position.x), std::min(low.y, node->position.y)};
            high = {std::max(high.x, node->position.x), std::max(high.y, node->position.y)};
        }
        return {high.x - low.x, high.y - low.y};
    }
    // Saves the project to the scratch folder and returns the file's content, so two calls can be
    // compared for a change anywhere in the saved data. The same file is overwritten on each call.
    std::string savedBytes() const
    {
        const fs::path saved = scratch / "saved.plq";
        EXPECT_TRUE(shared.project->save(saved.wstring(), 0));
        // Binary mode keeps line ends as written, so the comparison is byte for byte.
        std::ifstream in(saved, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Declared before the other members, hence destroyed after them.
    test::SharedObjects shared;
    RecordingWindow* frame = nullptr;
    ci::test::ModalDialogAnswers dialogs;
    // One folder per process, shared by the tests that run in it; create_directories accepts a
    // folder that is already there.
    fs::path scratch = []
    {
        const fs::path folder =
            fs::temp_directory_path() / ("veltrin-edit-commands-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        return folder;
    }();
};

TEST_F(MainFrameEditCommandsWindowTest, RunBatchScriptHandsTheChosenFileToTheConsole)
{
    const fs::path script = scratch / "batch.py";
    std::ofstream(script) << "print('batch')\n";
    // Queued before the command, because the file dialog is modal and takes its answer while
    // command() is still running.
    dialogs.chooseFile(wxString(script.wstring()));
    command(ID_BATCH_SCRIPT);
    ASSERT_EQ(frame->scripts.size(), 1u);
    EXPECT_EQ(frame->scripts[0], wxString(script.wstring()));
    EXPECT_EQ(dialogs.messages().back(), wxT("Select a file"));

    dialogs.answer(wxID_CANCEL);
    command(ID_BATCH_SCRIPT);
    EXPECT_EQ(frame->scripts.size(), 1u) << "a cancel ran a script";

    // Ctrl+Shift+O is the item's accelerator.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_BATCH_SCRIPT);
    ASSERT_NE(item, nullptr);
    // GetAccel returns a new entry that the caller owns, or null when the item has no accelerator.
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_TRUE(accel);
    EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(accel->GetKeyCode(), 'O');
}

// The command asks for the parameters first and for the warning second, so the answers are queued
// in that order. The test goes through a declined warning, a cancelled dialog, an accepted turn
// and a turn with the verbose flag off.
TEST_F(MainFrameEditCommandsWindowTest, TransformAsksThenTurnsTheSectionWithoutUndo)
{
    const Vec2 before = extents();
    ASSERT_NEAR(before.x, 0.37, 1e-6);
    ASSERT_NEAR(before.y, 1.0, 1e-6);
    // The extra line gives the history something to undo and stretches the box to 3 by 2. The
    // sides differ, so an unwanted quarter turn would show as 2 by 3.
    linesEditor()->addLine({2.0, 2.0}, {3.0, 2.0});
    ASSERT_TRUE(linesEditor()->canUndo());
    // Counted with the extra line in place, which is why one less is expected after the undo
    // further down.
    const std::size_t arches = lines()->getArches().size();
    const int stops = frame->stops;

    // The warning declined: nothing turns, the history stays.
    const Vec2 withLine = extents();
    dialogs.answer(acceptWith(rotation(90.0f, 0.185f, 0.5f)));
    dialogs.answer(wxID_NO);
    command(ID_TRANSFORM);
    EXPECT_EQ(dialogs.titles().back(), wxT("Warning"));
    EXPECT_NE(dialogs.messages().back().Find(wxT("you loose some assigned boundary conditions")),
              wxNOT_FOUND);
    EXPECT_NEAR(extents().x, withLine.x, 1e-9) << "the declined transform moved the lines";
    EXPECT_NEAR(extents().y, withLine.y, 1e-9);
    EXPECT_TRUE(linesEditor()->canUndo());
    EXPECT_EQ(frame->stops, stops);

    // A cancelled dialog asks nothing more.
    const std::size_t shown = dialogs.titles().size();
    dialogs.answer(wxID_CANCEL);
    command(ID_TRANSFORM);
    // One more title is the parameter dialog alone; a warning after the cancel would make it two.
    EXPECT_EQ(dialogs.titles().size(), shown + 1);

    // Take the extra line back, then turn by 90 degrees about the wall's middle.
    linesEditor()->undo();
    ASSERT_EQ(lines()->getArches().size(), arches - 1);
    // Puts a step back into the history without changing the box, as the line lies inside the
    // masonry. The missing undo afterwards is then the work of the transform.
    linesEditor()->addLine({0.0, 0.5}, {0.25, 0.5});
    const auto elements = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
        frame->getElementsPanel()->getCurrentElementsManager());
    dialogs.answer(acceptWith(rotation(90.0f, 0.185f, 0.5f)));
    dialogs.answer(wxID_YES);
    command(ID_TRANSFORM);
    const Vec2 after = extents();
    // A quarter turn about (0.185, 0.5) takes x from 0..0.37 to -0.315..0.685 and y to
    // 0.315..0.685, so the box becomes 1 by 0.37. The tolerance is wider than before because the
    // parameters are floats.
    EXPECT_NEAR(after.x, 1.0, 1e-5);
    EXPECT_NEAR(after.y, 0.37, 1e-5);
    EXPECT_FALSE(linesEditor()->canUndo()) << "an undo would put the old positions back";
    if (elements)
    {
        EXPECT_FALSE(elements->canUndo());
    }
    EXPECT_GT(frame->stops, stops);

    // Without the verbose flag (scripts) there is no question.
    frame->setVerbose(false);
    const std::size_t asked = dialogs.titles().size();
    // Turning back by the same angle about the same point restores the first box, so the width of
    // 0.37 shows that the transform ran without the warning.
    dialogs.answer(acceptWith(rotation(-90.0f, 0.185f, 0.5f)));
    command(ID_TRANSFORM);
    EXPECT_EQ(dialogs.titles().size(), asked + 1) << "asked with the verbose flag off";
    EXPECT_NEAR(extents().x, 0.37, 1e-5);
    // No queued answer is left over, so the dialogs that opened are the ones the test expected.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MainFrameEditCommandsWindowTest, SelectByMaterialSelectsTheVerticesOfTheChosenMaterial)
{
    std::vector<wxString> listed;
    // Works on the open dialog itself: notes the listed names, picks the insulation and presses OK
    // through the button's own event.
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            auto* list = test::findIn<wxListBox>(&dialog, [](wxListBox&) { return true; });
            const int insulation = list ? list->FindString(wxT("insulation (0.040)")) : wxNOT_FOUND;
            if (list)
                for (unsigned i = 0; i < list->GetCount(); ++i)
                    listed.push_back(list->GetString(i));
            if (insulation == wxNOT_FOUND)
            {
                ADD_FAILURE() << "no insulation among " << listed.size() << " names";
                // Closes the dialog when the entry is missing; otherwise the modal loop would wait
                // for an answer that does not come.
                dialog.EndModal(wxID_CANCEL);
                return;
            }
            // SetSelection sends no selection event in wxWidgets, so the dialog has to read the
            // choice from the list when OK arrives.
            list->SetSelection(insulation);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
            ASSERT_NE(button, nullptr);
            ok.SetEventObject(button);
            button->ProcessWindowEvent(ok);
        });
    command(ID_SELECT_BY_MATERIAL);
    // The order of the names in the list is not under test, so it is removed before comparing.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<wxString>{wxT("insulation (0.040)"), wxT("masonry (0.800)"),
                                             wxT("render (0.900)")}));

    std::vector<Vec2> selected;
    for (const auto& p : linesEditor()->getSelectedNodesPositions())
        selected.emplace_back(p.x, p.y);
    // Orders by x and then y, taking x values within 1e-9 as equal. Without that, rounding noise
    // between two nodes at x = 0.25 could put the upper corner before the lower one.
    const auto key = [](const Vec2& a, const Vec2& b)
    { return a.x < b.x - 1e-9 || (a.x < b.x + 1e-9 && a.y < b.y); };
    std::sort(selected.begin(), selected.end(), key);
    // The insulation lies behind 0.25 m of masonry and is 0.1 m thick, so its corners are at x =
    // 0.25 and 0.35. Both edges are shared with a neighbouring layer and still count.
    const std::vector<Vec2> corners{{0.25, 0.0}, {0.25, 1.0}, {0.35, 0.0}, {0.35, 1.0}};
    // Stops here on a different count, because the loop indexes both vectors by the same range.
    ASSERT_EQ(selected.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        EXPECT_NEAR(selected[i].x, corners[i].x, 1e-6) << i;
        EXPECT_NEAR(selected[i].y, corners[i].y, 1e-6) << i;
    }

    // A cancel selects nothing new.
    linesEditor()->selectNone();
    dialogs.answer(wxID_CANCEL);
    command(ID_SELECT_BY_MATERIAL);
    EXPECT_TRUE(linesEditor()->getSelectedNodesPositions().empty());
}

// Here the warning comes before the options, the reverse of the transform command. Accepting the
// warning alone must leave the history intact; it is cleared once the options are accepted as
// well.
TEST_F(MainFrameEditCommandsWindowTest, SimplifyClearsTheHistoryOnlyOnceTheOptionsAreAccepted)
{
    const std::size_t arches = lines()->getArches().size();
    linesEditor()->addLine({2.0, 2.0}, {3.0, 2.0});

    // The warning accepted, the options cancelled: the history stays and Undo works.
    dialogs.answer(wxID_YES);
    dialogs.answer(wxID_CANCEL);
    command(ID_SIMPLIFY);
    // Guards the index below: the size is unsigned, and subtracting 2 from a smaller one would
    // wrap round.
    ASSERT_GE(dialogs.titles().size(), 2u);
    EXPECT_EQ(dialogs.titles()[dialogs.titles().size() - 2], wxT("Warning"));
    EXPECT_EQ(dialogs.titles().back(), wxT("Simplify"));
    ASSERT_TRUE(linesEditor()->canUndo());
    linesEditor()->undo();
    EXPECT_EQ(lines()->getArches().size(), arches);

    // A declined warning asks nothing more.
    std::size_t shown = dialogs.titles().size();
    dialogs.answer(wxID_NO);
    command(ID_SIMPLIFY);
    EXPECT_EQ(dialogs.titles().size(), shown + 1);

    // Without the verbose flag: the options at once, then "Results", shown anyway.
    frame->setVerbose(false);
    // A fresh step in the history, so that the missing undo at the end is caused by the
    // simplification.
    linesEditor()->addLine({2.0, 2.0}, {3.0, 2.0});
    shown = dialogs.titles().size();
    dialogs.answer(acceptWith(ci::ParameterMap{{"threshold", 0.001}, {"ang_threshold", 1.0}}));
    // Answers the "Results" box, which opens after the options even with the verbose flag off.
    dialogs.answer(wxID_OK);
    command(ID_SIMPLIFY);
    ASSERT_EQ(dialogs.titles().size(), shown + 2);
    EXPECT_EQ(dialogs.titles()[shown], wxT("Simplify"));
    EXPECT_EQ(dialogs.titles()[shown + 1], wxT("Results"));
    EXPECT_NE(dialogs.messages().back().Find(wxT("Removed vertices")), wxNOT_FOUND);
    EXPECT_FALSE(linesEditor()->canUndo());
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A merge that fails while reading must leave no trace: no task, no new line, no dirty flag, the
// same saved bytes and no success call. The menu command is then cancelled at its second and third
// dialogs.
TEST_F(MainFrameEditCommandsWindowTest, AnUnreadableMergeChangesNothingAndStartsNothing)
{
    const fs::path broken = scratch / "broken.plq";
    std::ofstream(broken) << "not a project";
    // The dirty flag is cleared first, so that finding it set later could be blamed on the merge.
    shared.project->makeUndirty();
    const std::string bytes = savedBytes();
    const std::size_t arches = lines()->getArches().size();
    const int successes = frame->successes;
    // The reader says itself that the file does not read.
    dialogs.answer(wxID_OK);
    const bool merged =
        frame->merge(wxString(broken.wstring()), translation(2.0f, 0.0f), ci::ParameterMap(), true, false);
    EXPECT_FALSE(merged);
    EXPECT_FALSE(frame->getTaskManager()->hasRunningTasks());
    // flushTasks reports whether there was anything to flush, which also catches a task that is
    // queued but not yet running.
    EXPECT_FALSE(frame->getTaskManager()->flushTasks()) << "a task was started";
    EXPECT_EQ(lines()->getArches().size(), arches);
    EXPECT_FALSE(shared.project->isDirty());
    EXPECT_EQ(savedBytes(), bytes);
    EXPECT_EQ(frame->successes, successes);
    // The message has to name the file that could not be read.
    EXPECT_NE(dialogs.messages().back().Find(wxT("broken.plq")), wxNOT_FOUND);

    // A cancelled options dialog merges nothing.
    dialogs.chooseFile(wxString(kExample.wstring()));
    dialogs.answer(wxID_CANCEL);
    command(ID_MERGE);
    EXPECT_EQ(lines()->getArches().size(), arches);
    // And so does a cancelled placement.
    dialogs.chooseFile(wxString(kExample.wstring()));
    // The menu command asks for the file, then the options, then the placement; this time the
    // options pass and the placement is cancelled.
    dialogs.answer(wxID_OK);
    dialogs.answer(wxID_CANCEL);
    command(ID_MERGE);
    EXPECT_EQ(lines()->getArches().size(), arches);
    EXPECT_FALSE(frame->getTaskManager()->flushTasks());
}

// With the last argument true, merge() finishes its work before it returns: the success hook has
// been called once more and nothing is left to flush, with no settling of tasks in between.
TEST_F(MainFrameEditCommandsWindowTest, SynchronousMergeEndsWithoutATask)
{
    const std::size_t arches = lines()->getArches().size();
    const int successes = frame->successes;
    EXPECT_TRUE(
        frame->merge(wxString(kExample.wstring()), translation(2.0f, 0.0f), ci::ParameterMap(), true, true));
    EXPECT_EQ(frame->successes, successes + 1);
    EXPECT_FALSE(frame->getTaskManager()->flushTasks()) << "a synchronous merge started a task";
    // The copy is shifted by 2 m and spans 2 to 2.37, clear of the original. No lines coincide, so
    // the count doubles exactly and the box is 2.37 wide.
    EXPECT_EQ(lines()->getArches().size(), 2 * arches);
    EXPECT_NEAR(extents().x, 2.37, 1e-5);
}

// A merge from the Lines page has two halves: the lines are copied at once as an undoable step,
// and a delayed task brings the rest. Undo and redo of the copy must switch that task off and on
// again, or areas would arrive without their lines.
TEST_F(MainFrameEditCommandsWindowTest, UndoingTheMergedLinesDropsTheDelayedMerge)
{
    // Number of closed areas in the project, 0 when there is no area graph. The example has one
    // for each of its three layers.
    const auto areas = [&]
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            shared.project->getValidatorGraph()->getAreasValidator(0, 0));
        const auto graph =
            node ? boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(node->getGraph()) : nullptr;
        return graph ? graph->getCycles().size() : 0u;
    };
    const std::size_t arches = lines()->getArches().size();
    const std::size_t ownAreas = areas();
    ASSERT_EQ(ownAreas, 3u);

    // From the Lines page, through the menu: the task waits in the delayed slot.
    dialogs.chooseFile(wxString(kExample.wstring()));
    dialogs.answer(wxID_OK);
    dialogs.answer(acceptWith(translation(2.0f, 0.0f)));
    command(ID_MERGE);
    // The placement dialog comes last, so the options are the title before it.
    EXPECT_EQ(dialogs.titles()[dialogs.titles().size() - 2], wxT("Merge options"));
    EXPECT_EQ(lines()->getArches().size(), 2 * arches) << "the lines are copied at once";
    EXPECT_TRUE(shared.project->isDirty());

    // Undo of the copy switches the delayed task off: flushing it merges nothing more.
    ASSERT_TRUE(linesEditor()->canUndo());
    linesEditor()->undo();
    EXPECT_EQ(lines()->getArches().size(), arches);
    // The redo and second undo check that the switch follows the history both ways; at the flush
    // the copy is undone.
    linesEditor()->redo();
    EXPECT_EQ(lines()->getArches().size(), 2 * arches);
    linesEditor()->undo();
    frame->getTaskManager()->flushDelayedTasks();
    test::settleTasks(*frame);
    EXPECT_EQ(areas(), ownAreas) << "the dropped merge ran";

    // Merged again, the redo switches it back on: the areas come with the task.
    dialogs.chooseFile(wxString(kExample.wstring()));
    dialogs.answer(wxID_OK);
    dialogs.answer(acceptWith(translation(2.0f, 0.0f)));
    command(ID_MERGE);
    linesEditor()->undo();
    linesEditor()->redo();
    // Flushing stands in for the user leaving the page; settling then waits for the merge to
    // finish before the areas are counted.
    frame->getTaskManager()->flushDelayedTasks();
    test::settleTasks(*frame);
    EXPECT_EQ(lines()->getArches().size(), 2 * arches);
    EXPECT_GT(areas(), ownAreas) << "the merge task did not run";
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Runs the same menu merge from the Areas page twice. First the window may change to the Lines
// page, and the task waits there; then the change is vetoed, and the task has to run at once
// instead of waiting in the delayed slot.
TEST_F(MainFrameEditCommandsWindowTest, FromAnotherPageTheLinesComeFirstOrTheMergeRunsAtOnce)
{
    const auto areas = [&]
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            shared.project->getValidatorGraph()->getAreasValidator(0, 0));
        const auto graph =
            node ? boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(node->getGraph()) : nullptr;
        return graph ? graph->getCycles().size() : 0u;
    };
    wxAuiNotebook& notebook = *frame->getMainNotebook();
    const int linesPage = frame->pagePosition(ID_LINES_PANEL);
    const int areasPage = frame->pagePosition(ID_AREAS_PANEL);
    const auto showAreas = [&]
    {
        // Changing the page can start tasks of its own, so they are settled before the merge
        // begins.
        notebook.SetSelection(static_cast<std::size_t>(areasPage));
        test::settleTasks(*frame);
        ASSERT_EQ(frame->selectedPage(), areasPage);
    };
    const auto mergeFromMenu = [&]
    {
        dialogs.chooseFile(wxString(kExample.wstring()));
        dialogs.answer(wxID_OK);
        dialogs.answer(acceptWith(translation(2.0f, 0.0f)));
        command(ID_MERGE);
        // Settling runs ordinary tasks but leaves a delayed one in its slot, which is what tells
        // the two cases apart.
        test::settleTasks(*frame);
    };

    // The Lines page is selected first; the task waits there for the user.
    showAreas();
    mergeFromMenu();
    EXPECT_EQ(frame->selectedPage(), linesPage);
    EXPECT_EQ(areas(), 3u) << "the delayed merge ran before the Lines page was left";
    frame->getTaskManager()->flushDelayedTasks();
    test::settleTasks(*frame);

    // A refused change to the Lines page: the task starts at once (flags 1 only).
    frame->clearProject(true);
    ASSERT_TRUE(frame->loadProject(wxString(kExample.wstring()), true, false));
    test::settleTasks(*frame);
    showAreas();
    const std::size_t own = areas();
    // Kept in a named variable because Unbind finds a functor by the object given to Bind; a
    // second, identical lambda would not match.
    const auto refuseLines = [&](wxAuiNotebookEvent& event)
    {
        if (event.GetSelection() == linesPage)
            event.Veto();
        else
            event.Skip();
    };
    notebook.Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, refuseLines);
    mergeFromMenu();
    // Removed straight after the merge, since the handler refers to a local of this test and the
    // window outlives the test body.
    notebook.Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, refuseLines);
    EXPECT_EQ(frame->selectedPage(), areasPage);
    EXPECT_GT(areas(), own) << "the merge task did not run at once";
    // Nothing was left in the delayed slot, so the areas came from a task that started directly.
    EXPECT_FALSE(frame->getTaskManager()->flushDelayedTasks()) << "the task was held";
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
