// Road test of report tags in labels and of the label library, in the real
// application object's run over a scratch user folder. First run: the plane
// wall simulated, View > Label tool, "Create new label", "Insert tag into
// label" with the wall's U value picked in the tag browser, the tag's
// options changed in place to three decimals, "Open library" and "Add
// item", the library closed (labels.bin written), the drawing label removed
// and sent back from the library. Second run (a restart with the same user
// folder): the item is listed again; a labels.bin the test truncates gives an
// empty "User Labels", and the damaged file is kept beside as labels.bin.bak
// after the next save.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "FrameIds.h"
#include "GLCanvas.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelTreeLibrary.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "RichTextReportTags.h"
#include "TextReportTag.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "NativeWindowInput.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace veltrin_app_label_library_test
{
using namespace veltrin_app_test;
namespace
{

using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;
using LabelPanel = TorviKastelworksWidgets::TorviTreeLibraryPanel<Veltrin::LibraryLabel>;
// Passed only to runTwiceFromAnEmptyStart. The code that runs in each phase learns which one it is
// from the bool argument, not from this name.
const char* const phaseVariable = "VELTRIN_LABEL_LIBRARY_ROAD_PHASE";

// Gives the stored parameter, with tags still in angle brackets. The printed form, with values in
// place of tags, comes from label->getText, and the first run checks both.
std::wstring textOf(const LabelPtr& label, const char* key)
{
    std::wstring value;
    ci::get_param(key, label->getLabelParams(), value);
    return value;
}

// The tag that prints the first simulation's U value.
boost::shared_ptr<Veltrin::ReportTag> uValueTag(const Veltrin::ReportTagFactory::TagList& tags)
{
    // Depth first: a tag is tested before its children, so the first match in tree order wins. The
    // cast is part of the test, so a caller may cast the result to TextReportTag without checking
    // again.
    for (const auto& tag : tags)
    {
        // The run's tags hang under "flow_s" (the first simulation).
        if (tag->getTag() == L"flow_s|u" && ci::descriptorText(tag->getDescriptor(), "bind") == "u" &&
            boost::dynamic_pointer_cast<Veltrin::TextReportTag>(tag))
            return tag;
        // An empty pointer counts as false here, so a branch without a match lets the loop go on
        // to the next sibling.
        if (auto below = uValueTag(tag->getChildren()))
            return below;
    }
    return {};
}

// Searches below parent, not parent itself, for an item whose text ends with the tag in
// parentheses. For the tag "flow_s|u" the text must end with " (flow_s|u)"; the opening
// parenthesis keeps a longer tag with the same ending from matching.
wxTreeItemId itemOf(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& tag)
{
    // GetFirstChild sets the cookie and GetNextChild moves it on. Each level of the recursion
    // needs its own, or the walk of the outer level would lose its place.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
    {
        if (tree.GetItemText(child).EndsWith(wxT(" (") + tag + wxT(")")))
            return child;
        if (const wxTreeItemId below = itemOf(tree, child, tag); below.IsOk())
            return below;
    }
    // An invalid id, for which IsOk() is false; both the recursion and the caller test for that.
    return {};
}

// Null when no library window is open, as the cast of a null pointer gives null. Look the panel up
// again after each opening and don't keep it, since it goes away with its window.
LabelPanel* libraryPanel(Veltrin::LabelToolFrame& tool)
{
    auto* frame = dynamic_cast<Veltrin::LabelLibraryFrame*>(tool.getLibraryWindow());
    return frame ? frame->m_pPanel : nullptr;
}

// The first top-level node of the library tree, the "User Labels" folder by the check in the
// second run. Empty when the library window is closed.
Veltrin::LabelTreeLibrary::NodePtr userLabels(Veltrin::LabelToolFrame& tool)
{
    LabelPanel* panel = libraryPanel(tool);
    return panel ? panel->m_pTree->getNode(0, {}) : Veltrin::LabelTreeLibrary::NodePtr();
}

// Needs an open library and a non-empty node, as both are used without a test. Clearing the
// selection first leaves node as the only selected item; focus is set as well because a
// multi-select tree keeps it apart from the selection.
void focusNode(Veltrin::LabelToolFrame& tool, const Veltrin::LabelTreeLibrary::NodePtr& node)
{
    Veltrin::LabelTreeLibrary& tree = *libraryPanel(tool)->m_pTree;
    tree.UnselectAll();
    tree.SelectItem(node->itemId);
    tree.SetFocusedItem(node->itemId);
}

// Binary mode keeps line-end translation from changing the bytes. A file that can't be opened
// gives an empty string, so the size check in the second run also catches a missing labels.bin.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The plane wall simulated and the label tool shown, as a user gets there.
Veltrin::LabelToolFrame& simulatedWallWithLabelTool(Veltrin::VeltrinApp& running)
{
    showSimulatedDefaultWall(running);
    Veltrin::MainFrame& frame = *running.mainFrame();
    // Must follow the simulation, since the menu entry is disabled until there is one.
    command(frame, Veltrin::ID_VIEW_LABEL_TOOL);
    return *frame.getLabelToolFrame();
}

// Leaves exactly one item in the user library, and secondRun counts on it. A failed ASSERT leaves
// only this function.
void firstRun(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs)
{
    Veltrin::MainFrame& frame = *running.mainFrame();
    Veltrin::LabelToolFrame& tool = simulatedWallWithLabelTool(running);
    ASSERT_TRUE(tool.IsShown());
    const auto editor = tool.getLabelManager();
    ASSERT_TRUE(editor);
    const auto* run = ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
    ASSERT_TRUE(run);
    double u = 0.0;
    // The expected number comes from the simulation's results and not from the label, which gives
    // the three-decimal check below a source of its own.
    ASSERT_TRUE(findNumber(*run, "u", u));

    sendCommand(tool, Veltrin::ID_LABEL_CREATE_WORLD);
    ASSERT_EQ(editor->getSelectedLabels().size(), 1u);
    const LabelPtr label = *editor->getSelectedLabels().begin();
    // Emptied so that the text after the insertion is the tag and nothing else. The label is
    // changed directly and not through the panel, hence the update of the controls.
    label->setLabelParam("text", std::wstring());
    tool.updateControls();

    sendCommand(tool, Veltrin::ID_LABEL_INSERT_TAG);
    auto* browser = dynamic_cast<Veltrin::RichTextReportTagsFrame*>(tool.getTagBrowser());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->IsShown());
    const auto tag = uValueTag(frame.getReportFrame()->getReportTagFactory()->getTags());
    ASSERT_TRUE(tag);
    const wxTreeItemId item = itemOf(*browser->getTree(), browser->getTree()->GetRootItem(), tag->getTag());
    ASSERT_TRUE(item.IsOk());
    dialogs.answer(wxID_OK); // its option dialog, unchanged
    // The dialog opens while this event is processed, so its answer has to be queued beforehand.
    // The event is built by hand and goes straight to the tree's handler.
    wxTreeEvent select(wxEVT_TREE_SEL_CHANGED, browser->getTree(), item);
    browser->getTree()->GetEventHandler()->ProcessEvent(select);
    ci::test::processPendingEvents();
    // With unchanged options the tag is written without an option part: "<flow_s|u>".
    const std::wstring bare = L"<" + tag->getTag() + L">";
    EXPECT_EQ(textOf(label, "text"), bare);
    wxString printed;
    boost::dynamic_pointer_cast<Veltrin::TextReportTag>(tag)->getText(printed, {});
    EXPECT_EQ(wxString(label->getText(label->getLabelParams())), printed) << "the label shows the value";
    paint(*frame.getGLCanvas());

    // The caret inside the tag: its options in place, three decimals.
    browser->Close();
    auto* field = dynamic_cast<wxTextCtrl*>(tool.getParamsPanel()->getParameterMainWidget({"label", "text"}));
    ASSERT_NE(field, nullptr);
    // Stands in for the user entering the text field, so the panel hears of the focus without real
    // keyboard focus.
    wxChildFocusEvent focus(field);
    tool.getParamsPanel()->GetEventHandler()->ProcessEvent(focus);
    // Position 3 lies between "<fl" and "ow_s|u>", inside the tag. There the insert command edits
    // the options of that tag; it does not add a second one.
    field->SetInsertionPoint(3);
    dialogs.answer(tagOptionSet("f", "3"));
    sendCommand(tool, Veltrin::ID_LABEL_INSERT_TAG);
    const std::wstring rewritten = textOf(label, "text");
    EXPECT_EQ(field->GetValue().ToStdWstring(), rewritten);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "<flow_s|u" is now followed by "?" and the options.
    EXPECT_EQ(rewritten.rfind(L"<" + tag->getTag() + L"?", 0), 0u) << rewritten;
    EXPECT_NE(rewritten.find(L":f=3>"), std::wstring::npos) << rewritten;
    // Compares rounded text: a U value of 0.4567 would have to show as "0.457".
    EXPECT_NE(wxString(label->getText(label->getLabelParams())).Find(wxString::Format("%.3f", u)), wxNOT_FOUND)
        << "three decimals of " << u;
    paint(*frame.getGLCanvas());

    // The library.
    sendCommand(tool, Veltrin::ID_LABEL_LIBRARY);
    ASSERT_NE(libraryPanel(tool), nullptr);
    EXPECT_TRUE(tool.getLibraryWindow()->IsShown());
    // The folder has the focus when Add is pressed, and the new item is then expected as its
    // child.
    focusNode(tool, userLabels(tool));
    ci::test::pressButton(*libraryPanel(tool)->m_pAddButton);
    ASSERT_EQ(userLabels(tool)->children.size(), 1u);
    const std::wstring listed = userLabels(tool)->children[0]->value.getName();
    std::wstring shownName;
    label->getName(shownName);
    EXPECT_EQ(listed, shownName);
    const std::filesystem::path file = std::filesystem::path(tool.getUserDataFolder().ToStdString()) / "labels.bin";
    tool.getLibraryWindow()->Close();
    // wx deletes a closed frame later, from the event loop, so pending events must run before the
    // window pointer can be expected to be null.
    ci::test::processPendingEvents();
    EXPECT_EQ(tool.getLibraryWindow(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;

    // Removed from the drawing, sent back from the library.
    dialogs.answer(wxID_YES);
    sendCommand(tool, Veltrin::ID_LABEL_REMOVE);
    // With the drawing empty, the single label found further down can only have come from the
    // library.
    ASSERT_TRUE(editor->getLabels().empty());
    sendCommand(tool, Veltrin::ID_LABEL_LIBRARY);
    // Closing the window ended the earlier tree, so the node is fetched anew from the reopened
    // one.
    focusNode(tool, userLabels(tool)->children[0]);
    ci::test::pressButton(*libraryPanel(tool)->m_pSendToSceneButton);
    ASSERT_EQ(editor->getLabels().size(), 1u);
    const LabelPtr back =
        boost::dynamic_pointer_cast<Veltrin::LabelValidator>(editor->getLabels().begin()->second.lock());
    ASSERT_TRUE(back);
    // The options set in place must survive the way into the library file and back.
    EXPECT_EQ(textOf(back, "text"), rewritten);
    EXPECT_EQ(tool.getLabelsListBox()->GetCount(), 1u);
}

void secondRun(Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs)
{
    Veltrin::LabelToolFrame& tool = simulatedWallWithLabelTool(running);
    sendCommand(tool, Veltrin::ID_LABEL_LIBRARY);
    ASSERT_TRUE(userLabels(tool));
    ASSERT_EQ(userLabels(tool)->children.size(), 1u) << "the item of the first run";
    // Closing the library writes labels.bin, so the window has to be gone before the file is
    // damaged, or a later save could replace the damaged bytes.
    tool.getLibraryWindow()->Close();
    ci::test::processPendingEvents();

    const std::filesystem::path file = std::filesystem::path(tool.getUserDataFolder().ToStdString()) / "labels.bin";
    std::string bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 40u);
    // The size check above leaves something to read after halving: 41 bytes would become 20. The
    // file is damaged, not empty.
    bytes.resize(bytes.size() / 2);
    // The temporary stream is flushed and closed at the end of this statement, so the library
    // opened below reads the whole shortened file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    // Counted before the library opens, so that exactly one new message can be required.
    const std::size_t shown = dialogs.messages().size();
    dialogs.answer(wxID_OK);
    sendCommand(tool, Veltrin::ID_LABEL_LIBRARY);
    ASSERT_TRUE(userLabels(tool));
    EXPECT_EQ(userLabels(tool)->value.getName(), L"User Labels");
    EXPECT_TRUE(userLabels(tool)->children.empty()) << "a damaged file gives an empty folder";
    ASSERT_EQ(dialogs.messages().size(), shown + 1) << "and says so";
    // Only the beginning is compared; the reason that follows the path is left open.
    EXPECT_TRUE(dialogs.messages().back().StartsWith(
        wxString("The label library could not be read; it is shown empty.\n\"") + wxString(file.string()) +
        "\": "))
        << dialogs.messages().back();
    // Gives the Add button a label to store, so that closing the window has a changed library to
    // save.
    sendCommand(tool, Veltrin::ID_LABEL_CREATE_SCREEN);
    focusNode(tool, userLabels(tool));
    ci::test::pressButton(*libraryPanel(tool)->m_pAddButton);
    tool.getLibraryWindow()->Close();
    ci::test::processPendingEvents();
    // The variable still holds the halved content, so the backup must equal it, while labels.bin
    // must differ after the save.
    EXPECT_EQ(bytesOf(file.string() + ".bak"), bytes) << "the damaged file is kept";
    EXPECT_NE(bytesOf(file), bytes);
}

// Both runs belong to one test because the second starts from the user folder that the first
// leaves behind.
TEST(VeltrinAppLabelLibraryTest, TagsInLabelsAndTheLabelLibraryAcrossARestart)
{
    runTwiceFromAnEmptyStart(phaseVariable,
                             [](Veltrin::VeltrinApp& running, ci::test::ModalDialogAnswers& dialogs, bool first)
                             {
                                 if (first)
                                     firstRun(running, dialogs);
                                 else
                                     secondRun(running, dialogs);
                             });
}

} // namespace
} // namespace veltrin_app_label_library_test
