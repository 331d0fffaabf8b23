// Importing and exporting as a user does, in the real application: File >
// "Import..." of a THERM detail, which simulates as it comes; File >
// "Import..." again, past the unsaved-changes question, of a drawing of
// Debian's LibreCAD library with a wrong scale typed first; File >
// "Export..." of the section, read back with dxflib, and into a folder that
// is not there; File > "Open..." of a first-generation project; a damaged
// detail and an empty drawing refused; a drawing named on the command line;
// and a hatched wall imported with area fill, which ends in view with the
// layers left with the default material named.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BridgeGeneratorDlg.h"
#include "Camera2DGUIManager.h"
#include "DXFImportInst.h"
#include "GLCanvas.h"
#include "Graph2DBoundaryInst.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "PX1ArchiveWriter.h"
#include "ProjectData.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "../../ci/support/ScratchFolder.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <map>

namespace veltrin_app_import_export_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;

// The tests only read the files behind these constants: where a test needs a changed one, it
// writes a copy into its scratch folder. VELTRIN_TEST_DATA_DIR has to be defined as a string when
// this is compiled.
const fs::path kTherm = fs::path(VELTRIN_TEST_DATA_DIR) / "therm" / "CS03.thmx";
// A drawing of LINE entities only, outside blocks.
const fs::path kDrawing = "/usr/share/librecad/library/elektro/audio/mg2.dxf";
// The largest drawing of the corpus.
const fs::path kLargest = "/usr/share/librecad/library/sheets/A0H.dxf";
// Walls of two hatched LWPOLYLINE layers, 420 mm by 2000 mm from the origin.
const fs::path kMasonryWall = fs::path(VELTRIN_TEST_DATA_DIR) / "dxf" / "wall-masonry-insulation.dxf";
const fs::path kHardwoodWall = fs::path(VELTRIN_TEST_DATA_DIR) / "dxf" / "wall-hardwood-insulation.dxf";

// Two casts in a row: the node to the holder of a graph, then that graph to the kind asked for. A
// null node, a node of another kind and a graph of another kind all give null, so one ASSERT_TRUE
// on the result covers the three.
template <class G> boost::shared_ptr<G> graphOf(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : nullptr;
}

// Looks the graph up through the frame on each call, because an import into a new project may put
// another graph in its place. Do not keep the pointer across such an import. The callers
// dereference the result at once, so the project must already have its lines graph at index 0.
boost::shared_ptr<ci::geometry::LinesGraph2D> linesOf(Veltrin::MainFrame& frame)
{
    return graphOf<ci::geometry::LinesGraph2D>(
        frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0));
}

// Like linesOf, it asks the current project each time. The tests that expect imported areas select
// the Areas tab before calling it, because a drawing's hatches become areas on the way there.
boost::shared_ptr<ci::geometry::AreasGraph2D> areasOf(Veltrin::MainFrame& frame)
{
    return graphOf<ci::geometry::AreasGraph2D>(
        frame.getProject()->getValidatorGraph()->getAreasValidator(0, 0));
}

// DL_CreationAdapter has an empty body for every callback, so overriding addLine counts LINE
// entities and passes over polylines, arcs and hatches. dxflib reports a LINE inside a block
// through the same callback, which is why the drawing compared with this count has its lines
// outside blocks.
class LineCounter : public DL_CreationAdapter
{
public:
    void addLine(const DL_LineData&) override { ++lines; }
    std::size_t lines = 0;
};

// Gives a count that does not depend on the application's own importer and exporter, to compare
// their results with. If dxflib cannot open the file, the expectation fails and the lines counted
// so far, 0, are returned; the calling test goes on.
std::size_t dxflibLines(const fs::path& path)
{
    LineCounter counter;
    DL_Dxf dxf;
    EXPECT_TRUE(dxf.in(path.string(), &counter)) << path;
    return counter.lines;
}

// The options as a user fills them: `scale` typed, "Create new project" as
// given, then OK.
void fillOptions(wxDialog& shown, const wxString& scale, bool newProject)
{
    // An ASSERT leaves only this function, not the test that called it. With a dialog of another
    // kind nothing is filled in and OK is not pressed.
    auto* dialog = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&shown);
    ASSERT_NE(dialog, nullptr);
    // ChangeValue sets the text without sending a text event, so no handler of typed input runs.
    // The test that wants real key presses uses typeInto instead.
    dialog->getScaleField()->ChangeValue(scale);
    dialog->getNewProjectBox()->SetValue(newProject);
    // Comes last, because OK ends the dialog with the values its fields hold at that moment.
    click(*dialog->getOkButton());
}

TEST(VeltrinAppImportExportTest, ImportsExportsAndFirstGenerationFromTheFileMenu)
{
    // Stands before the scratch user and the application are set up, so that an early return has
    // nothing to undo. The other tests that start this way keep the same order.
    if (!inOwnProcess())
        return;
    // The drawing belongs to a system package and not to the test data, so its absence skips the
    // test and does not fail it.
    if (!fs::exists(kDrawing))
        GTEST_SKIP() << "install Debian's librecad-data (tools/install-deps.sh)";
    // The user, the folder and the answers are declared outside the run and so outlive it: the
    // callback uses them by reference, and the count of unused answers is read after the
    // application has ended.
    ScratchUser user;
    ci::test::ScratchFolder files;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            // Used only up to the boundary checks. The drawing below is imported into a new
            // project, and from there on linesOf and areasOf look the graph up again.
            const auto& graph = frame.getProject()->getValidatorGraph();

            // The THERM detail: lines, filled areas and conditions, ready to simulate.
            dialogs.chooseFile(wxString(kTherm.wstring()));
            // Answers are queued before the command, in the order in which the dialogs come up,
            // because the command runs its modal dialogs before it returns. The checks that follow
            // it directly rely on the import being complete by then.
            command(frame, Veltrin::ID_IMPORT);
            EXPECT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            EXPECT_GT(linesOf(frame)->getArches().size(), 20u);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            const auto areas = areasOf(frame);
            ASSERT_TRUE(areas);
            EXPECT_GT(areas->getCycles().size(), 3u);
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto boundary =
                graphOf<ci::geometry::BoundaryGraph2D>(graph->getBoundaryValidator(0, 0, 0));
            ASSERT_TRUE(boundary);
            std::size_t assigned = 0;
            // An arch counts as assigned when its boundaryID is 0 or more; 0 is a valid id. Arches
            // with the ids -1, 0 and 2 would give a count of 2.
            for (const auto* arch : boundary->getArches())
                assigned += arch->boundaryID >= 0 ? 1 : 0;
            EXPECT_GT(assigned, 4u);
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            double l2d = 0;
            // The results are a nested parameter map that may be missing, so a pointer comes back.
            // The null test stands first in the && below and keeps *run from being dereferenced;
            // l2d then stays 0 and the next check fails as well.
            const auto* run =
                ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
            EXPECT_TRUE(run != nullptr && findNumber(*run, "l2d", l2d));
            EXPECT_GT(l2d, 0.0);
            // Also the precondition of the next step: only a modified project brings up the
            // question that the first queued answer is meant for.
            EXPECT_TRUE(frame.getProject()->isDirty());

            // The drawing, into a new project: the question first, then a
            // scale of -2 refused with its message, then millimetres.
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            // The number of messages so far is the index of the next one. With 3 messages
            // recorded, messages()[3] is the first that the second import causes, which has to be
            // the unsaved-changes question.
            const std::size_t asked = dialogs.messages().size();
            // wxID_NO goes on without saving. It must be queued ahead of the file, since the
            // question comes before the file dialog.
            dialogs.answer(wxID_NO);
            dialogs.chooseFile(wxString(kDrawing.wstring()));
            wxString refusal;
            // This callback works while the options dialog is open. It tries the wrong scale first
            // and then, in the same dialog, the right one, so that one import covers both the
            // refusal and the success.
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* options = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&shown);
                    ASSERT_NE(options, nullptr);
                    // Checks the values the dialog opens with before anything is changed: 0.001
                    // turns millimetres into metres, and the box for a new project is not ticked.
                    EXPECT_EQ(options->getScaleField()->GetValue(), wxT("0.001"));
                    EXPECT_FALSE(options->getNewProjectBox()->GetValue());
                    // Emptied first, so that the typed characters make up the whole text and are
                    // not mixed with the 0.001 already there.
                    options->getScaleField()->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*options->getScaleField(), "-2");
                    // Queued from inside the callback, and before the click: OK raises the refusal
                    // as a second modal dialog on top of this one, and the click does not return
                    // until that is answered.
                    dialogs.answer(wxID_OK);
                    click(*options->getOkButton());
                    // Taken at once, while the refusal is the latest message. The comparison waits
                    // until the import is over.
                    refusal = dialogs.messages().back();
                    EXPECT_TRUE(shown.IsModal()) << "OK closed the options with a scale of -2";
                    // The dialog has to be still running for this. It puts in the accepted scale
                    // and ticks the box for a new project, which is why no areas of the first
                    // detail may be left afterwards.
                    fillOptions(shown, wxT("0.001"), true);
                });
            command(frame, Veltrin::ID_IMPORT);
            // Guards the index used in the next check: without a new message, messages()[asked]
            // would lie past the end.
            ASSERT_GE(dialogs.messages().size(), asked + 1);
            EXPECT_EQ(dialogs.messages()[asked],
                      "Project has been modified. Do you want to save its changes?");
            EXPECT_EQ(refusal, wxT("The scale must be a positive number."));
            EXPECT_EQ(linesOf(frame)->getArches().size(), dxflibLines(kDrawing));
            EXPECT_TRUE(areasOf(frame)->getCycles().empty()) << "the THERM areas stayed";

            // Export: as many LINEs as the section has arches.
            const fs::path exported = files / "section.dxf";
            dialogs.chooseFile(wxString(exported.wstring()));
            // Answers a dialog that follows the file choice, so an export that goes through takes
            // two answers.
            dialogs.answer(wxID_OK);
            command(frame, Veltrin::ID_EXPORT);
            ASSERT_TRUE(fs::exists(exported));
            EXPECT_EQ(dxflibLines(exported), linesOf(frame)->getArches().size());
            const std::size_t before = dialogs.messages().size();
            // The folder chosen in the file dialog is gone when the file is written.
            const fs::path gone = files / "gone";
            // The folder exists when the file is chosen and is removed only when the following
            // dialog is up. The choice itself is therefore a valid one, and the failure comes from
            // the writing.
            fs::create_directories(gone);
            dialogs.chooseFile(wxString((gone / "section.dxf").wstring()));
            // An answer given as a function runs when its dialog appears, and its return value
            // closes that dialog. Here it removes the folder in between and then confirms.
            dialogs.answer(
                [&](wxDialog&)
                {
                    fs::remove_all(gone);
                    return wxID_OK;
                });
            // The third answer, which the successful export above did not need: it closes the
            // error message.
            dialogs.answer(wxID_OK);
            command(frame, Veltrin::ID_EXPORT);
            // Makes certain that back() in the next check is a message of this export and not one
            // left from before.
            ASSERT_GT(dialogs.messages().size(), before);
            EXPECT_EQ(dialogs.messages().back(), "Unable to export to DXF. Operation aborted.");

            // A first-generation project: its message once, the open project kept.
            const fs::path px1 = files / "old.plq";
            ci::test::writeFileBytes(px1, px1_test::writeProject());
            // The arches, title and path are noted before the attempt, so that the checks below
            // can show that a refused file changes nothing of the open project.
            const std::size_t arches = linesOf(frame)->getArches().size();
            const wxString title = frame.GetTitle();
            const wxString path = frame.getProjectFile();
            const std::size_t shown = dialogs.messages().size();
            // Exporting does not count as saving: the project is still modified, so opening
            // another one asks first. Answering No must not discard the open project, as the
            // isDirty check further down confirms.
            dialogs.answer(wxID_NO);
            dialogs.chooseFile(wxString(px1.wstring()));
            dialogs.answer(wxID_OK);
            command(frame, Veltrin::ID_OPEN_PROJECT);
            // Only the messages of this attempt: with 5 recorded before and 7 now, the slice holds
            // those at index 5 and 6. The unsaved-changes question is among them, so the checks
            // count matching texts and not the size of the slice.
            const std::vector<wxString> opened(
                dialogs.messages().begin() + static_cast<std::ptrdiff_t>(shown), dialogs.messages().end());
            // The kind's message, then the file and why.
            const wxString refused = wxString("Can't open Pallidor Suite 1 file; operation aborted.\n\"") +
                                     wxString(px1.wstring()) +
                                     "\": this version of the program does not read Pallidor Suite 1 files";
            EXPECT_EQ(std::count(opened.begin(), opened.end(), refused), 1)
                << "the first-generation message once";
            // The expected refusal starts with "Can't open Pallidor", so it does not match this
            // prefix and is not counted here.
            EXPECT_EQ(std::count_if(opened.begin(), opened.end(),
                                    [](const wxString& m) { return m.StartsWith("Can't open file"); }),
                      0)
                << "no second message of the load road";
            EXPECT_EQ(dialogs.messages().back(), refused);
            EXPECT_EQ(dialogs.titles().back(), "Error");
            EXPECT_EQ(linesOf(frame)->getArches().size(), arches);
            EXPECT_EQ(frame.GetTitle(), title);
            EXPECT_EQ(frame.getProjectFile(), path);
            EXPECT_TRUE(frame.getProject()->isDirty());
            // Two imports, two exports and a refused opening have gone before, and none of them
            // may enter the list of recent files.
            EXPECT_EQ(running.getFileHistory().GetCount(), 0u);

            // The project is still modified, so closing the window asks once more. The close
            // request ends the run.
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    // An answer left in the queue means that an expected dialog did not come up, which the checks
    // on the messages alone could miss.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A copy of CS03 with one coordinate damaged, and a drawing of 0 bytes, from
// File > "Import..." over an imported detail, past the unsaved-changes
// question: each is refused with one message that names the file and what is
// wrong with it, and the open detail stays, its lines, nodes and title as
// they were, also when the drawing's options ask for a new project.
TEST(VeltrinAppImportExportTest, ADamagedNumberOrAnEmptyDrawingIsRefusedAndTheOpenProjectStays)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ScratchFolder files;
    const std::string cs03 = ci::test::readFileBytes(kTherm);
    // Finds the first Point with this x value. The assertion after it stops the test if the
    // fixture no longer holds that text, because the positions below are all worked out from it.
    const std::size_t point = cs03.find("x=\"250.000000\"");
    ASSERT_NE(point, std::string::npos);
    const int pointLine = static_cast<int>(std::count(cs03.begin(), cs03.begin() + point, '\n')) + 1;
    const fs::path damaged = files / "CS03 damaged.thmx";
    // 14 is the length of the text searched for: 3 characters for x=", 10 for 250.000000 and 1 for
    // the closing quote. The two must be changed together, or the rest of the file is joined at
    // the wrong place.
    ci::test::writeFileBytes(damaged, cs03.substr(0, point) + "x=\"abc\"" + cs03.substr(point + 14));
    const fs::path empty = files / "empty.dxf";
    // The file is there but holds nothing, so the reason expected is that it is empty and not that
    // it cannot be found.
    ci::test::writeFileBytes(empty, "");

    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            // The project is new and unmodified here, so no answer to an unsaved-changes question
            // is queued.
            dialogs.chooseFile(wxString(kTherm.wstring()));
            command(frame, Veltrin::ID_IMPORT);
            // Pending tasks are finished before the reference values are taken, so that a late
            // change is not mistaken for an effect of the refused import.
            Veltrin::test::settleTasks(frame);
            const std::size_t arches = linesOf(frame)->getArches().size();
            ASSERT_GT(arches, 20u);
            // Holding the pointer keeps this node alive, so its address cannot be used again by a
            // newer one. An equal pointer later on therefore proves that it is the same node.
            const auto node = frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0);
            const wxString title = frame.GetTitle();
            // One refused import from start to end. `reason` is the text after the file name, and
            // `drawing` says that the options dialog comes up before the refusal. Both calls
            // compare with the same reference values, so the second also depends on the first
            // having changed nothing.
            const auto refuses = [&](const fs::path& file, const wxString& reason, bool drawing)
            {
                SCOPED_TRACE(file.filename().string());
                const std::size_t shown = dialogs.messages().size();
                // The answer is queued only if the question will come. One too many would be taken
                // by the next dialog or be left over at the end.
                if (frame.getProject()->isDirty())
                    dialogs.answer(wxID_NO);
                dialogs.chooseFile(wxString(file.wstring()));
                // Asks for a new project on purpose: the file has to be found unusable before the
                // open project is replaced.
                if (drawing)
                    dialogs.whileShown([](wxDialog& options) { fillOptions(options, wxT("0.001"), true); });
                dialogs.answer(wxID_OK); // the message, read
                command(frame, Veltrin::ID_IMPORT);
                Veltrin::test::settleTasks(frame);
                // Leaves only the lambda when it fails; the enclosing callback goes on to the next
                // file and to the closing.
                ASSERT_GT(dialogs.messages().size(), shown);
                const wxString expected = wxString("Cannot open file; operation aborted.\n\"") +
                                          wxString(file.wstring()) + "\": " + reason;
                EXPECT_EQ(std::count(dialogs.messages().begin() + static_cast<std::ptrdiff_t>(shown),
                                     dialogs.messages().end(), expected),
                          1)
                    << dialogs.messages().back();
                EXPECT_EQ(dialogs.titles().back(), "Error");
                EXPECT_EQ(frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0), node)
                    << "no new project replaced the open one";
                EXPECT_EQ(linesOf(frame)->getArches().size(), arches);
                EXPECT_EQ(frame.GetTitle(), title);
            };
            // The text put into the file appears again in the message, together with the line
            // number worked out above.
            refuses(
                damaged,
                wxString::Format("the Point attribute \"x\" (line %d): \"abc\" is not a number", pointLine),
                false);
            refuses(empty, "the file is empty", true);

            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Covers the road without a menu command: the file is an argument of the program, the options
// dialog still comes up, and the drawing has to be in the section as soon as the main window can
// be used.
TEST(VeltrinAppImportExportTest, ADrawingOnTheCommandLineIsImportedAtStartUp)
{
    if (!inOwnProcess())
        return;
    if (!fs::exists(kDrawing))
        GTEST_SKIP() << "install Debian's librecad-data (tools/install-deps.sh)";
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    bool asked = false;
    // Queued before the application is started, because no menu command precedes this dialog and
    // it can come up as soon as the program handles its argument.
    dialogs.whileShown(
        [&](wxDialog& shown)
        {
            // Noted apart from the filling, so that the test can say afterwards both that a dialog
            // came up and that it was the import options.
            asked = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&shown) != nullptr;
            fillOptions(shown, wxT("0.001"), false);
        });
    Veltrin::VeltrinApp* app = startApplication({kDrawing.string()});
    ASSERT_NE(app, nullptr);
    const int result =
        runApplication(*app,
                       [&](Veltrin::VeltrinApp& running)
                       {
                           Veltrin::MainFrame& frame = *running.mainFrame();
                           // No command() call marks the end of this import, so waiting events and
                           // then running tasks are worked off before the lines are counted.
                           ci::test::processPendingEvents();
                           Veltrin::test::settleTasks(frame);
                           EXPECT_TRUE(asked);
                           EXPECT_EQ(linesOf(frame)->getArches().size(), dxflibLines(kDrawing));
                           // The imported drawing leaves the project modified, so closing asks
                           // about it.
                           dialogs.answer(wxID_NO);
                           ci::test::requestClose(frame);
                       });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A square hatched on the layer "Brick", imported with area fill: the area
// is filled on the way to the Areas tab, with a material of that name (the
// default material: no library holds "Brick", which the import says).
TEST(VeltrinAppImportExportTest, AHatchedDrawingIsFilledOnTheAreasTab)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ScratchFolder files;
    const fs::path drawing = files / "hatched.dxf";
    std::string entities;
    // The first corner is repeated at the end, so that edge k runs from corner k to corner k + 1
    // without a special case: the last one goes from (0, 1000) back to (0, 0). At the scale of
    // 0.001 the square is 1 m wide.
    const double corners[5][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    // DXF text alternates a group code and its value, one to a line. Here 8 is the layer, 10/20/30
    // the start and 11/21/31 the end. The lines lie on layer 0, so the name "Brick" can come only
    // from the hatch.
    for (int k = 0; k < 4; ++k)
        entities += "0\nLINE\n8\n0\n10\n" + std::to_string(corners[k][0]) + "\n20\n" +
                    std::to_string(corners[k][1]) + "\n30\n0\n11\n" + std::to_string(corners[k + 1][0]) +
                    "\n21\n" + std::to_string(corners[k + 1][1]) + "\n31\n0\n";
    // Codes such as 10 and 20 occur several times in a HATCH and take their meaning from their
    // position, so the order must stay. 91 announces one boundary path and 93 its four edges; the
    // latter has to agree with the loop below.
    entities += "0\nHATCH\n5\n2F\n100\nAcDbEntity\n8\nBrick\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n"
                "220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n4\n";
    // The edges of the hatch use the same corners as the lines, so that its boundary lies exactly
    // on the square they enclose.
    for (int k = 0; k < 4; ++k)
        entities += "72\n1\n10\n" + std::to_string(corners[k][0]) + "\n20\n" + std::to_string(corners[k][1]) +
                    "\n11\n" + std::to_string(corners[k + 1][0]) + "\n21\n" +
                    std::to_string(corners[k + 1][1]) + "\n";
    // Ends the path and the entity. The last pair is a seed point at (500, 500), the middle of the
    // square.
    entities += "97\n0\n75\n0\n76\n1\n98\n1\n10\n500\n20\n500\n";
    // Only a version header and the entities are written. No layer table declares "Brick", so the
    // importer has just the name given on the hatch.
    ci::test::writeFileBytes(drawing,
                             "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\n"
                             "ENTITIES\n" +
                                 entities + "0\nENDSEC\n0\nEOF\n");

    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            dialogs.chooseFile(wxString(drawing.wstring()));
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto* options = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&shown);
                    ASSERT_NE(options, nullptr);
                    // Selections count from 0, so this takes the second entry. SetSelection sends
                    // no event, so the choice takes effect when OK is pressed.
                    options->getFillModeChoice()->SetSelection(1);
                    fillOptions(shown, wxT("0.001"), false);
                });
            dialogs.answer(wxID_OK); // no library holds "Brick": the warning, read
            command(frame, Veltrin::ID_IMPORT);
            EXPECT_EQ(dialogs.titles().back(), "Warning");
            // The hatch adds no arches of its own: its four edges coincide with the four lines.
            EXPECT_EQ(linesOf(frame)->getArches().size(), 4u);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            // The fill is started by the change of tab, so its tasks have to be finished before
            // the areas are read.
            Veltrin::test::settleTasks(frame);
            const auto areas = areasOf(frame);
            ASSERT_TRUE(areas);
            ASSERT_EQ(areas->getCycles().size(), 1u);
            EXPECT_EQ(areas->getCycles()[0]->m_strName, L"Brick");
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The box of the section's construction lines: left, bottom, right, top.
std::array<double, 4> linesBox(Veltrin::MainFrame& frame)
{
    // The box starts inside out, so that the first node replaces all four values: a node at (0.1,
    // 0.2) gives 0.1, 0.2, 0.1, 0.2. Without nodes it stays inside out, with a width of -2e300.
    std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
    for (const auto* node : linesOf(frame)->getNodes())
    {
        box[0] = std::min(box[0], node->position.x);
        box[1] = std::min(box[1], node->position.y);
        box[2] = std::max(box[2], node->position.x);
        box[3] = std::max(box[3], node->position.y);
    }
    return box;
}

// The world rectangle the canvas shows, once painted: left, bottom, right, top.
std::array<double, 4> shownRect(Veltrin::GLCanvas& canvas)
{
    paint(canvas);
    const auto& shown = canvas.getCamera()->getVisibleRect();
    // Same order of sides as linesBox, so that holdsBox can compare the two index by index. The
    // values are copied, so a rectangle taken earlier does not change when the camera moves.
    return {shown.left, shown.bottom, shown.right, shown.top};
}

// Touching edges count as held. A box without nodes, still inside out, would pass too, so the
// width and height of the drawing have to be checked separately, as the test below does.
bool holdsBox(const std::array<double, 4>& outer, const std::array<double, 4>& inner)
{
    return outer[0] <= inner[0] && outer[1] <= inner[1] && outer[2] >= inner[2] && outer[3] >= inner[3];
}

// A wall drawn elsewhere, File > "Import..." with "Default materials first"
// at 0.001 into a new project: the import ends with the whole drawing in
// view, filling a good part of it, and every imported line selected; one
// warning names, once each, the layers that no library holds a material of,
// and no other. On the Areas tab the fill gives those layers the default
// material (λ 0.5 W/mK) and a layer of the built-in library its material
// (Hardwood, 0.18 W/mK, EN ISO 10077-2 Table D.1); the lines stay selected.
TEST(VeltrinAppImportExportTest, AHatchedWallEndsInViewSelectedWithItsDefaultMaterialsNamed)
{
    // `named` and `unnamed` are the layers that the warning must and must not mention, and
    // `conductivities` lists all the areas expected after the fill. A layer of the library belongs
    // in `unnamed` and still needs its value in the map.
    const struct
    {
        const char* name;
        fs::path file;
        std::vector<std::wstring> named;
        std::vector<std::wstring> unnamed;
        std::map<std::wstring, double> conductivities;
    } cases[] = {
        {"no library holds either layer",
         kMasonryWall,
         {L"Masonry", L"Insulation"},
         {},
         {{L"Masonry", 0.5}, {L"Insulation", 0.5}}},
        {"the built-in library holds Hardwood",
         kHardwoodWall,
         {L"Insulation"},
         {L"Hardwood"},
         {{L"Hardwood", 0.18}, {L"Insulation", 0.5}}},
    };
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            // Takes its case as auto because the struct of the table has no name. An ASSERT inside
            // ends only the case at hand, and the other one still runs.
            const auto imports = [&](const auto& c)
            {
                SCOPED_TRACE(c.name);
                // True from the second case on at the latest, since the first import leaves a
                // modified project behind.
                if (frame.getProject()->isDirty())
                    dialogs.answer(wxID_NO);
                const std::size_t saidBefore = dialogs.messages().size();
                dialogs.chooseFile(wxString(c.file.wstring()));
                dialogs.whileShown(
                    [](wxDialog& shown)
                    {
                        auto* options = dynamic_cast<TorviKastelworksWidgets::TorviImportDXFDlg*>(&shown);
                        ASSERT_NE(options, nullptr);
                        // Chosen by its text and not by its position, so the check follows the
                        // entry if the list is put in another order.
                        pick(*options->getFillModeChoice(), wxT("Default materials first"));
                        fillOptions(shown, wxT("0.001"), true);
                    });
                dialogs.answer(wxID_OK); // the warning, read
                command(frame, Veltrin::ID_IMPORT);
                // Checked before the change of tab, which shows that the warning belongs to the
                // import itself and not to the later fill.
                ASSERT_EQ(dialogs.pending(), 0u);

                // The whole drawing in view, filling a good part of it.
                const std::array<double, 4> box = linesBox(frame);
                // The wall is 420 mm by 2000 mm, so the scale of 0.001 gives 0.42 by 2.0. This
                // also shows that the second wall replaced the first and was not added to it.
                EXPECT_NEAR(box[2] - box[0], 0.42, 1e-9);
                EXPECT_NEAR(box[3] - box[1], 2.0, 1e-9);
                const std::array<double, 4> shown = shownRect(canvas);
                EXPECT_TRUE(holdsBox(shown, box))
                    << shown[0] << " " << shown[1] << " " << shown[2] << " " << shown[3];
                // The larger of the two ratios counts, as a narrow wall cannot fill the width as
                // well. In a view 3 high the height gives 2 / 3 = 0.67 and passes; in a view 4
                // high it gives 0.5 and fails.
                EXPECT_GE(std::max((box[2] - box[0]) / (shown[2] - shown[0]),
                                   (box[3] - box[1]) / (shown[3] - shown[1])),
                          0.6);
                // Every imported line selected.
                const auto editor = boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
                    frame.getCurrentConstructionLinesManager());
                ASSERT_TRUE(editor);
                const std::size_t nodes = linesOf(frame)->getNodes().size();
                // Two rectangles that share a side have 4 + 4 - 2 = 6 corners. The lower bound
                // also keeps the next check from passing with no nodes and none selected.
                EXPECT_GE(nodes, 6u);
                // The selection is measured by nodes: all lines are taken as selected when as many
                // nodes are selected as the section has.
                EXPECT_EQ(editor->getSelectedNodesPositions().size(), nodes);

                // After the unsaved-changes question, one message: the warning.
                std::vector<wxString> said(dialogs.messages().begin() + static_cast<std::ptrdiff_t>(saidBefore),
                                           dialogs.messages().end());
                said.erase(std::remove(said.begin(), said.end(),
                                       wxString("Project has been modified. Do you want to save its changes?")),
                           said.end());
                // The file dialog is recorded among the messages with its standard prompt, so this
                // is taken out as well. What is left must be the warning alone, and the assertion
                // below makes said[0] valid.
                said.erase(std::remove(said.begin(), said.end(), wxString(wxFileSelectorPromptStr)), said.end());
                ASSERT_EQ(said.size(), 1u);
                EXPECT_EQ(dialogs.titles().back(), "Warning");
                const std::wstring warning = said[0].ToStdWstring();
                for (const std::wstring& layer : c.named)
                {
                    const std::wstring quoted = L"\"" + layer + L"\"";
                    const std::size_t at = warning.find(quoted);
                    EXPECT_NE(at, std::wstring::npos) << said[0];
                    // Searching from one place further on finds a second mention. If the name was
                    // not found at all, at + 1 wraps round to 0 and the search again finds
                    // nothing, so only the check above fails.
                    EXPECT_EQ(warning.find(quoted, at + 1), std::wstring::npos) << "named once";
                }
                // Searched without quotes, which is stricter: the layer may not appear in the
                // warning in any form.
                for (const std::wstring& layer : c.unnamed)
                    EXPECT_EQ(warning.find(layer), std::wstring::npos) << said[0];
                EXPECT_NE(warning.find(L"0.5 W/mK"), std::wstring::npos) << said[0];

                // The fill, on the way to the Areas tab.
                selectPage(frame, Veltrin::ID_AREAS_PANEL);
                Veltrin::test::settleTasks(frame);
                const auto areas = areasOf(frame);
                ASSERT_TRUE(areas);
                // Keyed by layer name, so several areas of one layer share an entry and the last
                // one sets the value.
                std::map<std::wstring, double> filled;
                for (const auto* cycle : areas->getCycles())
                    filled[cycle->m_strName] = conductivityAt20(*cycle);
                // Must come before the loop below: filled[layer] adds a missing layer with 0,
                // which would alter the size. Such a layer then fails there too, as 0 is not its
                // conductivity.
                EXPECT_EQ(filled.size(), c.conductivities.size());
                for (const auto& [layer, lambda] : c.conductivities)
                    EXPECT_NEAR(filled[layer], lambda, 1e-12) << wxString(layer);
                EXPECT_EQ(editor->getSelectedNodesPositions().size(), nodes) << "the fill kept the selection";
                // Returns to the lines, so that the next case starts from the same tab as the
                // first one did.
                selectPage(frame, Veltrin::ID_LINES_PANEL);
            };
            // The start's view shows a part of the wall only.
            const std::array<double, 4> start = shownRect(canvas);
            // Without this the check that the wall is in view could pass although the import had
            // not moved the camera at all.
            EXPECT_LT(start[3] - start[1], 2.0);
            for (const auto& c : cases)
                imports(c);
        });
}

// An Edilclima exchange file over a modified project: one unsaved-changes
// question, then the generator opens on the imported detail, and its OK
// installs it.
TEST(VeltrinAppImportExportTest, AnEdilclimaFileOpensTheGeneratorOnItsDetail)
{
    if (!inOwnProcess())
        return;
    if (!fs::exists(kDrawing))
        GTEST_SKIP() << "install Debian's librecad-data (tools/install-deps.sh)";
    ScratchUser user;
    ci::test::ScratchFolder files;
    const fs::path exchange = files / "ponte.xml";
    fs::copy_file(fs::path(VELTRIN_TEST_DATA_DIR) / "edilclima" / "if_example.xml", exchange);
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            dialogs.chooseFile(wxString(kDrawing.wstring()));
            dialogs.whileShown([](wxDialog& shown) { fillOptions(shown, wxT("0.001"), false); });
            command(frame, Veltrin::ID_IMPORT);
            // The single wxID_NO queued below is meant for the unsaved-changes question. Without a
            // modified project another dialog would take it, so the test stops here.
            ASSERT_TRUE(frame.getProject()->isDirty());

            const std::size_t before = dialogs.messages().size();
            dialogs.answer(wxID_NO);
            dialogs.chooseFile(wxString(exchange.wstring()));
            // Both values are copied out while the generator is open, because its input cannot be
            // relied on once the dialog has closed. They start out empty and false, so a dialog
            // that does not appear fails the checks below.
            std::wstring source;
            bool bridge = false;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* generator = dynamic_cast<Veltrin::BridgeGeneratorDlg*>(&shown);
                    ASSERT_NE(generator, nullptr);
                    ci::get_param("source", generator->m_input.parameters, source);
                    bridge = ci::pparam("bridge_parameters", generator->m_input.parameters) != nullptr;
                    // Pressed after the input has been read, since OK ends the dialog and hands
                    // its input on to the project.
                    click(*generator->getOkButton());
                });
            command(frame, Veltrin::ID_IMPORT);
            const std::vector<wxString> asked(
                dialogs.messages().begin() + static_cast<std::ptrdiff_t>(before), dialogs.messages().end());
            EXPECT_EQ(std::count(asked.begin(), asked.end(),
                                 wxString("Project has been modified. Do you want to save its changes?")),
                      1);
            EXPECT_EQ(source, L"Edilclima");
            EXPECT_TRUE(bridge);
            const auto areas = areasOf(frame);
            ASSERT_TRUE(areas);
            EXPECT_GT(areas->getCycles().size(), 1u);
            std::wstring stored;
            // Read from the project this time, not from the dialog: it shows that OK stored the
            // generator's input along with the detail.
            ci::get_param("source", frame.getProject()->getBridgeGeneratorInput().parameters, stored);
            EXPECT_EQ(stored, L"Edilclima");
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The largest drawing of the corpus imported from the window (the options
// dialog and the task's round trip added) beside the import step run on
// the GUI thread over the same section, in the same run.
TEST(VeltrinAppImportExportTest, LargestDrawingFromTheWindowBesideTheHeadlessStep)
{
    if (!inOwnProcess())
        return;
    if (!fs::exists(kLargest))
        GTEST_SKIP() << "install Debian's librecad-data (tools/install-deps.sh)";
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runFromAnEmptyStart(
        dialogs,
        [&](Veltrin::VeltrinApp& running)
        {
            using Clock = std::chrono::steady_clock;
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            // Each time starts out huge and keeps the smallest of three rounds, so that one slow
            // round caused by other load does not count.
            double window = 1e300;
            double opening = 1e300;
            double afterOk = 1e300;
            double headless = 1e300;
            std::size_t imported = 0;
            for (int round = 0; round < 3; ++round)
            {
                // Set by the callback while the dialog is open. With the start at 0, the dialog
                // shown at 120 ms, OK at 125 ms and the end at 900 ms, opening is 120, afterOk 775
                // and window 900; the 5 ms of filling in are part of window only.
                Clock::time_point shown, confirmed;
                dialogs.chooseFile(wxString(kLargest.wstring()));
                dialogs.whileShown(
                    [&](wxDialog& dialog)
                    {
                        shown = Clock::now();
                        fillOptions(dialog, wxT("0.001"), false);
                        confirmed = Clock::now();
                    });
                const auto start = Clock::now();
                command(frame, Veltrin::ID_IMPORT);
                const auto end = Clock::now();
                window = std::min(window, std::chrono::duration<double>(end - start).count());
                opening = std::min(opening, std::chrono::duration<double>(shown - start).count());
                afterOk = std::min(afterOk, std::chrono::duration<double>(end - confirmed).count());
                imported = linesOf(frame)->getArches().size();

                // Empties the section, so that the step below starts from the same state as the
                // import from the window did.
                frame.clearProject(true);
                // Calls linesOf after the clearing, so the step works on the graph that the
                // project has now. The scale must be the one typed into the dialog, or the two
                // imports would not be comparable.
                const auto step = boost::make_shared<ci::geometry::DXFImportAlgorithmValidator2D>(
                    "dxf_import", kLargest.wstring(), linesOf(frame), 0.001, 0.0002, 0.05, false, 0.0002);
                const auto headlessStart = Clock::now();
                ASSERT_TRUE(step->validate());
                headless =
                    std::min(headless, std::chrono::duration<double>(Clock::now() - headlessStart).count());
                // The times are worth comparing only if both ways do the same work, so they must
                // produce the same number of arches.
                EXPECT_EQ(linesOf(frame)->getArches().size(), imported);
                // Leaves an unmodified project for the next round and for the closing, which is
                // why this test queues no answer to an unsaved-changes question.
                frame.clearProject(true);
            }
            // The times and their ratio are only printed. No limit is set on them, so a slow
            // machine does not fail the test.
            std::cout << "[ import ] " << kLargest.filename().string() << ": " << imported
                      << " arches; window " << window * 1000 << " ms (dialogs up " << opening * 1000
                      << " ms, OK to drawing shown " << afterOk * 1000 << " ms), headless step "
                      << headless * 1000 << " ms, ratio " << window / headless << std::endl;
            EXPECT_GT(imported, 400u);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_import_export_test
