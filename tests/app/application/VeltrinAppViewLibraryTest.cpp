// Road test of the view library, in the real application object's run over a
// scratch user folder. First run: the plane wall simulated, a label made in
// View > Label tool, a view added in View > Views, "Open library" and "Add
// item" under "User Views", the library closed (views.bin written). Second
// run (a restart with the same user folder) on a second simulated wall: the
// item sent into the project's views is listed under its name, applied with
// its camera and its label on a layer of its own; a views.bin the test
// truncates gives an empty "User Views" without an error box, and the
// damaged file is kept beside as views.bin.bak after the next save.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "ScreenLabelValidator.h"
#include "ShellTestSupport.h"
#include "SimulationPanel.h"
#include "TemplateDlg.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewTreeLibrary.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"

#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "NativeWindowInput.h"
#include "parameter/Parameters.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/listbox.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace veltrin_app_view_library_test
{
using namespace veltrin_app_test;
namespace
{

using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;
using NodePtr = Veltrin::ViewTreeLibrary::NodePtr;
const char* const phaseVariable = "VELTRIN_VIEW_LIBRARY_ROAD_PHASE";

// Hands a tool event straight to the window's own handler, so no toolbar button has to be found or
// clicked. The pending events are worked off before it returns, which lets callers check the
// outcome on their next line.
void tool(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
    ci::test::processPendingEvents();
}

std::wstring textOf(const LabelPtr& label)
{
    std::wstring value;
    ci::get_param("text", label->getLabelParams(), value);
    return value;
}

// Reads in binary mode, so the bytes compare exactly on every platform. A file that cannot be
// opened gives an empty string rather than an error; the comparison with the .bak file still fails
// then, because the expected bytes are not empty.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Null while no library window is open, since the cast passes a null pointer through. The window
// goes away on Close, so callers ask again after each opening instead of keeping the pointer.
Veltrin::ViewLibraryFrame* library(Veltrin::ViewsFrame& views)
{
    return dynamic_cast<Veltrin::ViewLibraryFrame*>(views.getLibraryFrame());
}

// The folder is picked by its position under the root, 1 with an empty path, not by its name;
// secondRun checks separately that it is called "User Views". Null without an open library.
NodePtr userViews(Veltrin::ViewsFrame& views)
{
    Veltrin::ViewLibraryFrame* frame = library(views);
    return frame ? frame->m_pPanel->m_pTree->getNode(1, {}) : NodePtr();
}

// Needs an open library and a node of its tree, because neither is checked here. The old selection
// is dropped first, so that the buttons pressed afterwards find this one node both selected and
// focused.
void focusNode(Veltrin::ViewsFrame& views, const NodePtr& node)
{
    Veltrin::ViewTreeLibrary& tree = *library(views)->m_pPanel->m_pTree;
    tree.UnselectAll();
    tree.SelectItem(node->itemId);
    tree.SetFocusedItem(node->itemId);
}

std::filesystem::path libraryFile(Veltrin::MainFrame& frame)
{
    return std::filesystem::path(frame.getLabelToolFrame()->getUserDataFolder().ToStdString()) / "views.bin";
}

// The plane wall simulated, as a user gets there, and the views window shown.
Veltrin::ViewsFrame& simulatedWallWithViews(Veltrin::VeltrinApp& running)
{
    showSimulatedDefaultWall(running);
    Veltrin::MainFrame& frame = *running.mainFrame();
    command(frame, Veltrin::ID_VIEW_VIEWS);
    return *frame.getViewsFrame();
}

// Leaves behind what secondRun relies on: a views.bin with one item under "User Views", holding a
// changed zoom and one label reading "Road label".
void firstRun(Veltrin::VeltrinApp& running)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::ViewsFrame& views = simulatedWallWithViews(running);
    ASSERT_TRUE(views.IsShown());

    command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
    Veltrin::LabelToolFrame& labels = *frame.getLabelToolFrame();
    tool(labels, Veltrin::ID_LABEL_CREATE_WORLD);
    const auto editor = labels.getLabelManager();
    ASSERT_TRUE(editor);
    // The new label is the only one selected, so the first element of the selection is the label
    // whose text is set next.
    ASSERT_EQ(editor->getSelectedLabels().size(), 1u);
    (*editor->getSelectedLabels().begin())->setLabelParam("text", std::wstring(L"Road label"));
    // The text was set on the label itself, past the window's fields, so the window is told to
    // catch up.
    labels.updateControls();

    // A camera of its own for the view.
    frame.getGLCanvas()->getCamera()->getCurrentView()->zoom *= 1.75;
    // The zoom has to be changed before this, as the view records the camera it finds. A zoom of
    // 1.0 would be stored as 1.75, which a restarted application does not show by itself;
    // secondRun depends on that difference.
    tool(views, Veltrin::ID_VIEWS_ADD);
    const auto manager = frame.getSimulationPanel()->getViewsManager();
    ASSERT_EQ(manager->getViews().size(), 1u);
    ASSERT_TRUE(manager->getSelectedView());
    std::wstring name;
    manager->getViews()[0]->m_viewSettings.getName(name);

    tool(views, Veltrin::ID_VIEWS_LIBRARY);
    ASSERT_NE(library(views), nullptr);
    EXPECT_TRUE(library(views)->IsShown());
    // The item goes under the focused node, so the folder must have the focus before the button is
    // pressed.
    focusNode(views, userViews(views));
    ci::test::pressButton(*library(views)->m_pPanel->m_pAddButton);
    ASSERT_EQ(userViews(views)->children.size(), 1u);
    EXPECT_EQ(userViews(views)->children[0]->value.getName(), name) << "listed under the view's name";
    EXPECT_EQ(userViews(views)->children[0]->value.getLabels().size(), 1u);

    // Removed while the library is still open, so that the file found after Close can only have
    // been written by closing. A file that does not exist yet is no error here.
    std::filesystem::remove(libraryFile(frame));
    library(views)->Close();
    ci::test::processPendingEvents();
    EXPECT_EQ(views.getLibraryFrame(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(libraryFile(frame))) << libraryFile(frame);
    EXPECT_TRUE(frame.getGLCanvas()->isDrawingEnabled());
}

// Uses the intact file of the first run before damaging it; the order matters because the second
// half overwrites that file.
void secondRun(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::ViewsFrame& views = simulatedWallWithViews(running);
    const auto manager = frame.getSimulationPanel()->getViewsManager();
    ASSERT_TRUE(manager->getViews().empty());
    // Starting count of boxes shown: it must be unchanged after the item is sent to the project
    // and exactly one higher after the damaged file is opened.
    const std::size_t asked = dialogs.titles().size();

    tool(views, Veltrin::ID_VIEWS_LIBRARY);
    ASSERT_TRUE(userViews(views));
    ASSERT_EQ(userViews(views)->children.size(), 1u) << "the item of the first run";
    const Veltrin::LibraryView item = userViews(views)->children[0]->value;
    ASSERT_TRUE(item.getView());
    Veltrin::Camera2DGUIManager& camera = *frame.getGLCanvas()->getCamera();
    // Makes the later equality meaningful: if both zooms were the same already, it would hold
    // without the camera moving.
    EXPECT_NE(camera.getCurrentView()->zoom, item.getView()->zoom);
    focusNode(views, userViews(views)->children[0]);
    ci::test::pressButton(*library(views)->m_pPanel->m_pSendToSceneButton);
    paint(*frame.getGLCanvas());

    ASSERT_EQ(manager->getViews().size(), 1u);
    std::wstring name;
    manager->getViews()[0]->m_viewSettings.getName(name);
    EXPECT_EQ(name, item.getName());
    auto* list = Veltrin::test::findIn<wxListBox>(&views, [](wxListBox&) { return true; });
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0).ToStdWstring(), name);
    EXPECT_EQ(manager->getSelectedViewIndex(), 0) << "applied";
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, item.getView()->zoom) << "the camera moved there";
    const auto editor = views.getLabelManager();
    ASSERT_EQ(editor->getLabels().size(), 1u);
    // The manager's entries are weak pointers. One that has expired, or a label of another type,
    // becomes null here and stops at the next check.
    const LabelPtr label = boost::dynamic_pointer_cast<Veltrin::LabelValidator>(editor->getLabels().begin()->second.lock());
    ASSERT_TRUE(label);
    EXPECT_EQ(textOf(label), L"Road label");
    EXPECT_TRUE(editor->isLayerVisible(label->getLayer())) << "its layer is shown";
    EXPECT_TRUE(frame.getGLCanvas()->isDrawingEnabled());
    EXPECT_EQ(dialogs.titles().size(), asked) << "no question for a project without views or labels";

    // Closed before the file is cut, because closing writes views.bin and would replace the
    // damaged bytes with a good file.
    library(views)->Close();
    ci::test::processPendingEvents();
    const std::filesystem::path file = libraryFile(frame);
    std::string bytes = bytesOf(file);
    // With more than 40 bytes, the half kept is at least 20. The file then starts properly and
    // breaks off partway, for example 1000 bytes cut to 500, which is a different case from an
    // empty file.
    ASSERT_GT(bytes.size(), 40u);
    bytes.resize(bytes.size() / 2);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library reads the file again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    // Given in advance, because the box comes up while the library is being opened, before tool()
    // returns.
    dialogs.answer(wxID_OK);
    tool(views, Veltrin::ID_VIEWS_LIBRARY);
    ASSERT_TRUE(userViews(views));
    EXPECT_EQ(userViews(views)->value.getName(), L"User Views");
    EXPECT_TRUE(userViews(views)->children.empty()) << "a damaged file gives an empty folder";
    ASSERT_EQ(dialogs.titles().size(), asked + 1) << "and says so, once";
    // Only the fixed text and the quoted path are compared; the reason after the colon is left
    // open.
    EXPECT_TRUE(dialogs.messages().back().StartsWith(
        wxString("The views library could not be read; it is shown empty.\n\"") + wxString(file.string()) +
        "\": "))
        << dialogs.messages().back();
    // Adding an item and closing brings about the next save. By then the cut bytes must have moved
    // to the .bak file, and views.bin must hold something else.
    focusNode(views, userViews(views));
    ci::test::pressButton(*library(views)->m_pPanel->m_pAddButton);
    library(views)->Close();
    ci::test::processPendingEvents();
    EXPECT_EQ(bytesOf(file.string() + ".bak"), bytes) << "the damaged file is kept";
    EXPECT_NE(bytesOf(file), bytes);
}

TEST(VeltrinAppViewLibraryTest, AViewWithItsLabelTravelsThroughTheLibraryAcrossARestart)
{
    runTwiceFromAnEmptyStart(phaseVariable,
                             [](Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs, bool first)
                             {
                                 if (first)
                                     firstRun(running);
                                 else
                                     secondRun(running, dialogs);
                             });
}

// The default views of a scratch resource folder: "Reports" { "Wall section"
// (with a label), "Corner" }.
void writeDefaultViews(const std::filesystem::path& file)
{
    using Node = Veltrin::ViewTreeLibrary::Node;
    auto root = boost::make_shared<Node>();
    // Marks a node as a folder. The root and "Reports" set it, while the leaves made in the loop
    // keep the default.
    root->subtree = true;
    auto reports = boost::make_shared<Node>();
    reports->subtree = true;
    reports->value.setName(L"Reports");
    for (const wchar_t* name : {L"Wall section", L"Corner"})
    {
        auto leaf = boost::make_shared<Node>();
        auto view = boost::make_shared<Veltrin::View>();
        view->m_viewSettings.setName(name);
        leaf->value.setView(view);
        reports->children.push_back(leaf);
    }
    auto label = boost::make_shared<Veltrin::ScreenLabelValidator>();
    label->setLabelParam("text", std::wstring(L"Default label"));
    // Index 0 is "Wall section", the first name in the loop; "Corner" stays without a label.
    reports->children[0]->value.setLabels({label});
    root->children.push_back(reports);
    std::ofstream out(file, std::ios::binary);
    boost::archive::binary_oarchive ar(out);
    ar << boost::serialization::make_nvp("node", root);
}

// File > "New" with a template whose "report" entries name two default views
// and a path that names nothing.
TEST(VeltrinAppViewLibraryTest, ATemplateBringsTheDefaultViewsItNames)
{
    namespace fs = std::filesystem;
    ScratchResources resources({"Templates", "Data"});
    const fs::path shipped = buildResources();
    const fs::path walls = resources.path() / "Templates" / "PallidorPro" / "en_US" / "Walls";
    fs::create_directories(walls);
    for (const char* extension : {".plq", ".png"})
        fs::copy_file(shipped / "Templates" / "PallidorPro" / "en_US" / "Walls" / ("masonry_wall" + std::string(extension)),
                      walls / ("viewed_wall" + std::string(extension)));
    // The third entry is in lower case and must still find "Corner" in "Reports", so the lookup
    // ignores case. Three entries therefore bring two views, in the order of the entries.
    ci::test::writeText(walls / "viewed_wall.txt", "title,Viewed wall\ndefault,1\nreport,Reports/Wall section\n"
                                                   "report,Reports/Nothing here\nreport,reports/corner\n");
    for (const auto& language : fs::directory_iterator(shipped / "Data"))
    {
        const fs::path target = resources.path() / "Data" / language.path().filename();
        fs::create_directories(target);
        // All files but views.bin are linked to the shipped ones. A link for views.bin would make
        // the write below go through it and overwrite the shipped file. The canonical path keeps
        // each link valid from its new folder.
        for (const auto& file : fs::directory_iterator(language.path()))
            if (file.path().filename() != "views.bin")
                fs::create_symlink(fs::canonical(file.path()), target / file.path().filename());
        // Written for each language, so the test does not depend on which one the application
        // uses.
        writeDefaultViews(target / "views.bin");
    }
    if (!inOwnProcess(resources.path()))
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            const std::size_t shown = dialogs.titles().size();
            // Set up before the command, because the chooser is modal and the command does not
            // return until it is closed.
            dialogs.whileShown(
                [](wxDialog& dialog)
                {
                    // A cast to a reference throws if another dialog comes up, so a wrong dialog
                    // cannot pass unnoticed.
                    auto& chooser = dynamic_cast<Veltrin::TemplateDlg&>(dialog);
                    ASSERT_EQ(chooser.listedTemplates().size(), 1u);
                    wxWindow* preview = chooser.previewWindow()->FindWindow(Veltrin::kTemplatePreviewId);
                    ASSERT_NE(preview, nullptr);
                    // One press inside the preview both picks the template and closes the chooser;
                    // no button is needed.
                    ci::test::sendMouse(*preview, wxEVT_LEFT_DOWN, wxPoint(10, 10));
                });
            command(frame, Veltrin::ID_NEW_PROJECT);
            Veltrin::test::settleTasks(frame);
            // The entry that names nothing is passed over silently: only the chooser adds to the
            // count.
            EXPECT_EQ(dialogs.titles().size(), shown + 1) << "the chooser and no message";

            const auto manager = frame.getSimulationPanel()->getViewsManager();
            ASSERT_TRUE(manager);
            std::vector<std::wstring> names;
            for (const auto& view : manager->getViews())
            {
                std::wstring name;
                view->m_viewSettings.getName(name);
                names.push_back(name);
            }
            EXPECT_EQ(names, (std::vector<std::wstring>{L"Wall section", L"Corner"}));
            // Unlike an item sent from the library, which is applied at once and gets index 0,
            // views brought by a template are only listed.
            EXPECT_EQ(manager->getSelectedViewIndex(), -1) << "none selected";
            auto* list = Veltrin::test::findIn<wxListBox>(frame.getViewsFrame(), [](wxListBox&) { return true; });
            ASSERT_NE(list, nullptr);
            wxArrayInt rows;
            EXPECT_EQ(list->GetSelections(rows), 0);
            EXPECT_TRUE(frame.getGLCanvas()->isDrawingEnabled());
            // The added views belong to the new project as it starts and do not count as an
            // unsaved change.
            EXPECT_FALSE(frame.getProject()->isDirty());
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace veltrin_app_view_library_test
