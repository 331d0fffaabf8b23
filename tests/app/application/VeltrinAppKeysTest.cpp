// The keys a desktop user expects, in the real program: Escape closes the template chooser of the
// start and of File > New as its close box does (the empty project, or the template the settings
// name), and after a right click into the drawing and Escape the window's shortcuts still act there:
// Ctrl+W and Ctrl+A change nothing, Ctrl+Q ends the program. The keys are handed to the toolkit's
// widget of the window, which gives them to the focused control as a keyboard does.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace veltrin_app_keys_test
{
using namespace veltrin_app_test;
namespace
{

enum class Way
{
    escape,
    closeBox,
};

// The next dialog, the template chooser, left the way a user leaves it without choosing.
void leaveTheChooser(ci::test::ModalDialogAnswers& dialogs, Way way)
{
    dialogs.whileShown(
        [way](wxDialog& dialog)
        {
            EXPECT_NE(dynamic_cast<Veltrin::TemplateDlg*>(&dialog), nullptr) << "not the template chooser";
            ci::test::processPendingEvents();
            if (way == Way::escape)
                ci::test::pressEscape(dialog);
            else
                ci::test::requestClose(dialog);
            ci::test::processPendingEvents();
            if (dialog.IsModal())
            {
                ADD_FAILURE() << (way == Way::escape ? "Escape" : "the close box")
                              << " left the chooser open";
                dialog.EndModal(wxID_CANCEL);
            }
        });
}

// A right click into the middle of the drawing, as the canvas gets it from the toolkit.
void rightClickIntoTheDrawing(Veltrin::GLCanvas& canvas)
{
    const wxPoint middle(canvas.GetClientSize().x / 2, canvas.GetClientSize().y / 2);
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(middle);
        event.m_rightDown = type == wxEVT_RIGHT_DOWN;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    }
    paint(canvas);
}

TEST(VeltrinAppKeysTest, EscapeClosesTheTemplateChooserAsItsCloseBoxDoes)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheChooser(dialogs, Way::escape);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const std::filesystem::path masonry =
        buildResources() / "Templates" / "PallidorPro" / "en_US" / "Walls" / "masonry_wall.plq";
    ASSERT_TRUE(std::filesystem::exists(masonry));
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            ASSERT_EQ(dialogs.titles().size(), 1u) << "the chooser of the start, and no other dialog";
            EXPECT_EQ(arches(frame), 0u) << "the settings name no template: the empty project stays";
            EXPECT_TRUE(frame.getProjectFile().empty());
            EXPECT_FALSE(frame.getProject()->isDirty());

            // With a template named in the settings, File > New's chooser left by Escape loads it,
            // as the close box does.
            (*ci::pparam("template", running.m_settings->m_parameters))["file_name"] = masonry.wstring();
            std::size_t drawn[2] = {0, 0};
            for (const Way way : {Way::escape, Way::closeBox})
            {
                leaveTheChooser(dialogs, way);
                command(frame, Veltrin::ID_NEW_PROJECT);
                Veltrin::test::settleTasks(frame);
                drawn[way == Way::escape ? 0 : 1] = arches(frame);
                EXPECT_TRUE(frame.getProjectFile().empty()) << "the template is no file of the user";
            }
            EXPECT_GT(drawn[0], 4u) << "Escape: the settings' template is drawn";
            EXPECT_EQ(drawn[0], drawn[1]) << "Escape and the close box leave the same project";
            closeWithoutSaving(dialogs, frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppKeysTest, AfterARightClickIntoTheDrawingAndEscapeCtrlQEndsTheProgram)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    bool quit = false;
    const int result = runWithTheExampleWall(
        user,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            ASSERT_GT(arches(frame), 4u) << "the example wall is open";
            rightClickIntoTheDrawing(canvas);
            ci::test::pressEscape(frame);
            ci::test::processPendingEvents();
            ASSERT_EQ(wxWindow::FindFocus(), &canvas) << "the drawing has the keyboard focus";

            // Ctrl+W and Ctrl+A name no command of the window: nothing happens, and the drawing
            // holds no camera key after them.
            const std::size_t lines = arches(frame);
            for (const char letter : {'w', 'a'})
            {
                ci::test::pressLetter(frame, letter, wxMOD_CONTROL);
                ci::test::processPendingEvents();
            }
            EXPECT_EQ(arches(frame), lines);
            EXPECT_FALSE(frame.getProject()->isDirty());
            EXPECT_TRUE(dialogs.titles().empty());
            EXPECT_EQ(wxWindow::FindFocus(), &canvas);

            const wxWeakRef<wxWindow> window(&frame);
            ci::test::pressLetter(frame, 'q', wxMOD_CONTROL);
            ci::test::processPendingEvents();
            quit = !window || window->IsBeingDeleted();
            EXPECT_TRUE(quit) << "Ctrl+Q from the drawing did not end the program";
            EXPECT_TRUE(dialogs.titles().empty()) << "a clean project quits without a question";
            if (!quit && window)
                closeWithoutSaving(dialogs, frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(quit);
}

} // namespace
} // namespace veltrin_app_keys_test
