// A material added to the library survives a logout: on the real main window
// the material editor gets a name and a conductivity, the Areas tab's
// "Library" adds it to "User materials" with "Add", and the session ends the
// program with SIGTERM (or SIGHUP, a closed terminal) while it runs; the next
// start shows the material in the library with what was typed.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>

#include <csignal>
#include <cstring>
#include <string>

#include <unistd.h>

namespace veltrin_app_library_logout_test
{
namespace
{

using namespace veltrin_app_test;

using TorviKastelworksWidgets::TorviConstructionMaterialsPanel;
using TorviKastelworksWidgets::TorviConstructionMaterialsWidget;
using Tree = TorviConstructionMaterialsWidget::Tree;

constexpr const char* kPhase = "VELTRIN_LIBRARY_LOGOUT_PHASE";
constexpr const char* kFolder = "VELTRIN_LIBRARY_LOGOUT_FOLDER";
const wxString kName = "Logout test brick";
// Must stay the number that addThenEndBy types as "0.123"; both phases compare the stored value
// with it.
constexpr double kConductivity = 0.123;

// The library window of the Areas tab, opened with its "Library" button.
TorviConstructionMaterialsWidget* openLibrary(Veltrin::MainFrame& frame)
{
    // The page is selected before its button is clicked, and the window pointer is read only after
    // the click. A missing or hidden window gives null, which the callers assert against before
    // they use the browser.
    selectPage(frame, Veltrin::ID_AREAS_PANEL);
    TorviConstructionMaterialsPanel& editor = *frame.getAreasPanel()->getConstructionMaterialsPanel();
    click(*editor.m_pLibraryButton);
    if (!editor.m_libraryWindow || !editor.m_libraryWindow->IsShown())
        return nullptr;
    return editor.m_libraryWindow->m_pBrowser;
}

// The node of "User materials" named `name`; empty when there is none.
Tree::NodePtr userMaterial(TorviConstructionMaterialsWidget& browser, const wxString& name)
{
    // Only the tree of the personal panel is searched, so a material of the same name elsewhere in
    // the browser does not count as found.
    Tree& tree = *browser.m_pPersonalPanel->m_pTree;
    Tree::NodePtr found;
    tree.enumerateNodes2(
        [&](const Tree::NodePtr& node)
        {
            // Returning true continues the enumeration and false ends it. Nodes with a subtree are
            // passed over even when their name matches, and with duplicate names the first one met
            // is returned.
            if (node->subtree || node->value.m_strName != name.ToStdWstring())
                return true;
            found = node;
            return false;
        },
        0, true, 3);
    return found;
}

// First phase: types a material, adds it to the library and sends the signal to its own process.
// The result of the run is not looked at, because the process is expected to end inside the
// callback; the lines after the signal are reached only when it did not.
void addThenEndBy(int signal)
{
    ci::test::ModalDialogAnswers dialogs;
    runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviConstructionMaterialsPanel& editor = *frame.getAreasPanel()->getConstructionMaterialsPanel();
            ci::test::typeAndLeave(*editor.m_fields.at("name"), kName);
            ci::test::typeAndLeave(*editor.m_fields.at("conductivity_x"), "0.123");
            // The material is read back from the editor before it is added, so a typing problem
            // shows here and not as a loss at the next start.
            ASSERT_EQ(editor.getMaterial(false).m_strName, kName.ToStdWstring());
            ASSERT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, kConductivity);

            TorviConstructionMaterialsWidget* browser = openLibrary(frame);
            ASSERT_NE(browser, nullptr);
            // The name must be absent beforehand; otherwise finding it after "Add" would prove
            // nothing.
            ASSERT_FALSE(userMaterial(*browser, kName)) << "a user without history";
            auto& personal = *browser->m_pPersonalPanel;
            Tree& tree = *personal.m_pTree;
            // The node is taken by position, and the check of its text guards against another
            // library standing first.
            const wxTreeItemId user = tree.m_subLibraryNodes.at(0)->itemId;
            ASSERT_EQ(tree.GetItemText(user), "User materials");
            // Clearing the selection leaves the user library as the only selected item. The
            // pending events are then handled before the state of the "Add" button is read.
            tree.UnselectAll();
            tree.SelectItem(user);
            tree.SetFocusedItem(user);
            ci::test::processPendingEvents();
            ASSERT_TRUE(personal.m_pAddButton->IsEnabled());
            EXPECT_EQ(personal.m_pAddButton->GetToolTipText(), "Add item");
            click(*personal.m_pAddButton);
            ASSERT_TRUE(userMaterial(*browser, kName)) << "added";

            // The session ends while the window is open, the library window too.
            ::kill(::getpid(), signal);
            // The condition is never true, so this waits out its whole limit unless the signal
            // ends the process first.
            eventsUntil([] { return false; }, 20);
            ADD_FAILURE() << "the program did not end by " << strsignal(signal);
            // After a failure the window is still closed, so that the run can return.
            closeWithoutSaving(dialogs, frame);
        });
}

// Second phase: it adds nothing itself, so a material found here can only come from what the first
// phase left behind. Unlike that phase it must end normally, with result 0.
void findTheMaterial()
{
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            TorviConstructionMaterialsWidget* browser = openLibrary(frame);
            ASSERT_NE(browser, nullptr);
            const Tree::NodePtr material = userMaterial(*browser, kName);
            ASSERT_TRUE(material) << "the material added before the signal";
            EXPECT_DOUBLE_EQ(material->value.m_conductivity.x, kConductivity);
            EXPECT_TRUE(material->itemId.IsOk()) << "shown in the library window";
            // The library window is closed and its events are handled before the main window is
            // asked to close.
            frame.getAreasPanel()->getConstructionMaterialsPanel()->m_libraryWindow->Close();
            ci::test::processPendingEvents();
            closeWithoutSaving(dialogs, frame);
        });
    EXPECT_EQ(result, 0);
}

// The parameter is the number of the signal that ends the first phase.
class VeltrinAppLibraryLogoutTest : public ::testing::TestWithParam<int>
{
};

TEST_P(VeltrinAppLibraryLogoutTest, AMaterialAddedToTheLibraryIsThereAtTheNextStart)
{
    const int signal = GetParam();
    // The phases depend on their order, since the second reads what the first stored. The first
    // names the signal as its expected end; the second names none. The lambda copies the signal
    // number.
    runInPhases(kPhase, kFolder,
                {{"add, then the signal",
                  [signal](const std::filesystem::path&) { addThenEndBy(signal); },
                  {},
                  signal},
                 {"next start", [](const std::filesystem::path&) { findTheMaterial(); }}});
}

// The generator gives the cases readable names instead of indices. A further signal needs a branch
// of its own here, because the names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Signals, VeltrinAppLibraryLogoutTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

} // namespace
} // namespace veltrin_app_library_logout_test
