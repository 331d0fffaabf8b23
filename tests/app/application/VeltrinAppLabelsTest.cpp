// Road test of the drawing labels: after a simulation the user opens the label
// tool from the View menu, creates a world and a dimension label, undoes the
// second from the Edit menu, refuses a removal, saves the project and opens it
// again with its label.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_labels_test
{
using namespace veltrin_app_test;
namespace
{

// Collects the keys of the entries that are labels now. An entry whose weak reference has expired
// locks to null, and the cast turns null or another node type into null as well, so both are
// skipped. The keys keep the order of getLabels(), and the comparisons below rely on it.
std::vector<std::string> labelKeys(const Veltrin::LabelGUIManager& editor)
{
    std::vector<std::string> keys;
    for (const auto& [key, node] : editor.getLabels())
        if (boost::dynamic_pointer_cast<Veltrin::LabelValidator>(node.lock()))
            keys.push_back(key);
    return keys;
}

// The tools are addressed by their numeric ids, so these values must stay equal to the ids the
// label tool frame handles.
constexpr int createWorldTool = 10009;
constexpr int createDimensionTool = 10011;
constexpr int removeTool = 10013;

TEST(VeltrinAppLabelsTest, LabelsAreCreatedUndoneKeptAndSavedWithTheProject)
{
    // The body runs only where inOwnProcess() is true; elsewhere the test returns at once without
    // checking anything.
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = user.home() / "labels.plz";

    // An ASSERT inside the callback leaves only the callback, so the checks on the result and on
    // the pending answers still run after it.
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            ASSERT_TRUE(drawAndSimulateDefaultWall(running));
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);

            command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
            Veltrin::LabelToolFrame* tool = frame.getLabelToolFrame();
            ASSERT_NE(tool, nullptr);
            EXPECT_TRUE(tool->IsShown());
            const auto editor = tool->getLabelManager();
            ASSERT_TRUE(editor);

            // The order matters: the first label created gets "label 0" and the second "label 1",
            // and the undo further down must take back the second.
            sendCommand(*tool, createWorldTool);
            sendCommand(*tool, createDimensionTool);
            EXPECT_EQ(labelKeys(*editor), (std::vector<std::string>{"label 0", "label 1"}));
            // at() throws when the key is missing, and the EXPECT above does not stop the test.
            const auto world = boost::dynamic_pointer_cast<Veltrin::LabelValidator>(
                editor->getLabels().at("label 0").lock());
            ASSERT_TRUE(world);
            EXPECT_TRUE(ci::bparam("background_active", world->getLabelParams()));
            paint(*frame.getGLCanvas());

            command(frame, Veltrin::ID_UNDO);
            EXPECT_EQ(labelKeys(*editor), std::vector<std::string>{"label 0"}) << "Edit > Undo removed the dimension";

            // The removal needs a selected label to ask about. The answer is queued before the
            // command, because the question comes up while the command is being handled.
            ASSERT_FALSE(editor->getSelectedLabels().empty());
            dialogs.answer(wxID_NO);
            sendCommand(*tool, removeTool);
            ASSERT_FALSE(dialogs.titles().empty());
            EXPECT_EQ(dialogs.titles().back(), "Attention");
            EXPECT_EQ(labelKeys(*editor), std::vector<std::string>{"label 0"}) << "No keeps the label";

            dialogs.chooseFile(wxString(project.wstring()));
            ci::test::pressLetter(frame, 's', wxMOD_CONTROL);
            ci::test::processPendingEvents();
            ASSERT_TRUE(std::filesystem::exists(project));

            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, Veltrin::ID_OPEN_PROJECT);
            // The label manager is fetched from the frame again, since `editor` still belongs to
            // the project that was open before.
            const auto reopened = frame.getLabelToolFrame()->getLabelManager();
            ASSERT_TRUE(reopened);
            EXPECT_NE(reopened, editor) << "the opened project has editors of its own";
            EXPECT_EQ(labelKeys(*reopened), std::vector<std::string>{"label 0"});
            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            paint(*frame.getGLCanvas());
            // Opening and viewing it changed nothing: closing asks nothing.
            EXPECT_FALSE(frame.getProject()->isDirty());
            // The count is taken just before closing, so one question during the close would make
            // the two numbers differ.
            const std::size_t asked = dialogs.messages().size();
            ci::test::requestClose(frame);
            EXPECT_EQ(dialogs.messages().size(), asked) << "a question on closing";
        });
    EXPECT_EQ(result, 0);
    // An answer left in the queue would mean that an expected dialog never appeared.
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_labels_test
