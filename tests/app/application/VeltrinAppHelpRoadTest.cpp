// The help and the support file on the real application over the README's
// example wall: Help > "Documentation..." shows the shipped book's contents,
// and File > "Save system information..." writes the file a support request needs.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "VeltrinApp.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace veltrin_app_help_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;

// Looks the item up by its labels and runs its handler synchronously, so a modal dialog the
// command opens is over when this returns. A missing item ends only this helper: the caller goes
// on and has to check the effect itself.
void menuCommand(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

// Searches the application's top-level windows by type, passing over help frames that exist but
// are hidden; null when none is shown.
wxHtmlHelpFrame* shownHelpFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(window); help && help->IsShown())
            return help;
    return nullptr;
}

// A file that is missing or can't be opened gives an empty vector, not an error, so the checks on
// the content are what catch a failed save.
std::vector<std::string> lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return found;
}

TEST(VeltrinAppHelpRoadTest, TheDocumentationShowsTheBookAndTheSystemInformationIsSaved)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path information = user.home() / "support" / "system information.txt";
    // Only the folder is made here; the file itself has to come from the menu command.
    fs::create_directories(information.parent_path());
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheExampleWall(
        user, dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            // With no help frame shown beforehand, the one found after the command is the one it
            // opened.
            EXPECT_EQ(shownHelpFrame(), nullptr);
            menuCommand(frame, wxT("Help"), wxT("Documentation..."));
            wxHtmlHelpFrame* help = shownHelpFrame();
            ASSERT_NE(help, nullptr);
            wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
            EXPECT_TRUE(page->GetOpenedPage().EndsWith(wxT("pallidor/index.html"))) << page->GetOpenedPage();
            const wxString text = page->ToText();
            for (const char* section :
                 {"A first wall", "Saving and opening", "Scripts and the headless runner"})
                EXPECT_NE(text.Find(wxString::FromUTF8(section)), wxNOT_FOUND) << section;
            // Neither help nor page is used past this point, since closing may destroy the frame
            // once events are processed.
            help->Close();
            ci::test::processPendingEvents();

            // Queued before the command, because the file dialog is modal and wants its answer
            // while menuCommand is still running.
            dialogs.chooseFile(wxString::FromUTF8(information.u8string()));
            menuCommand(frame, wxT("File"), wxT("Save system information..."));
            const std::vector<std::string> written = lines(information);
            std::vector<std::string> keys;
            // "os: x" gives the key "os"; a line without ": " is kept whole, as find then returns
            // npos.
            for (const std::string& line : written)
                keys.push_back(line.substr(0, line.find(": ")));
            // The order is that of the keys alone: ogl_renderer, ogl_vendor, ogl_version, os,
            // version.
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
            const auto has = [&](const std::string& start)
            {
                // rfind from position 0 can match only at the start of the line, which makes it a
                // prefix test.
                return std::any_of(written.begin(), written.end(),
                                   [&](const std::string& line) { return line.rfind(start, 0) == 0; });
            };
            EXPECT_TRUE(has("os: "));
            EXPECT_TRUE(has("version: "));
            // The canvas has drawn: its OpenGL device is known and listed.
            EXPECT_NE(running.getDeviceInformation(), nullptr);
            EXPECT_TRUE(has("ogl_renderer: ") && has("ogl_vendor: ") && has("ogl_version: "));
            // The five keys looked for above account for every line, so an extra or blank one
            // fails here.
            EXPECT_EQ(written.size(), 5u);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_help_test
