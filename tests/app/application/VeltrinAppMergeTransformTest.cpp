// Reworking the drawing as a user does, in the real application opened on the
// example three-layer wall (0.37 m by 1 m from the origin): File > "Merge..."
// of the same wall placed 2 m to the right, with a translation typed wrong
// first, and Edit > "Undo" of it; Edit > "Transform..." by 90 degrees; Edit >
// "Select by material..." of the insulation; Edit > "Simplify..."; Ctrl+Shift+O;
// and Ctrl+Q, whose unsaved-changes question is answered No.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "TransformationDlg.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace veltrin_app_merge_transform_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using TorviKastelworksWidgets::TorviParamsPanel;

boost::shared_ptr<ci::geometry::LinesGraph2D> linesOf(Veltrin::MainFrame& frame)
{
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        frame.getProject()->getValidatorGraph()->getConstructionLinesValidator(0));
    return node ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph()) : nullptr;
}

struct Box
{
    Vec2 low{1e30, 1e30};
    Vec2 high{-1e30, -1e30};
};
Box boxOf(Veltrin::MainFrame& frame)
{
    Box box;
    for (const auto* node : linesOf(frame)->getNodes())
    {
        box.low = {std::min(box.low.x, node->position.x), std::min(box.low.y, node->position.y)};
        box.high = {std::max(box.high.x, node->position.x), std::max(box.high.y, node->position.y)};
    }
    return box;
}

// The nodes of the lines at `x`.
std::size_t nodesAt(Veltrin::MainFrame& frame, double x)
{
    const auto& nodes = linesOf(frame)->getNodes();
    return static_cast<std::size_t>(std::count_if(
        nodes.begin(), nodes.end(), [x](const auto* n) { return std::fabs(n->position.x - x) < 1e-5; }));
}

// A menu item chosen by its menu's and its own label, as a click on it sends it.
void menuCommand(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
    command(frame, id);
}

// The text field of `bind` (component `component` of a vector) in the
// shown alternative of a parameter dialog.
wxTextCtrl* fieldOf(wxDialog& dialog, const std::string& bind, int component)
{
    auto* panel = Veltrin::test::findIn<TorviParamsPanel>(&dialog, [&bind](TorviParamsPanel& p)
                                                          { return p.getControls().count(bind) != 0; });
    if (!panel)
        return nullptr;
    const auto& control = panel->getControls().at(bind);
    if (auto* vector = dynamic_cast<TorviKastelworksWidgets::FloatVecDescriptorGUI*>(control.get()))
        return vector->getComponents().at(static_cast<std::size_t>(component))->getTextCtrl();
    auto* text = dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(control.get());
    return text ? text->getTextCtrl() : nullptr;
}

// The transformation dialog's alternative chosen as a user picks it.
bool chooseTransformation(wxDialog& dialog, const char* name)
{
    auto* panel = Veltrin::test::findIn<TorviParamsPanel>(&dialog, [](TorviParamsPanel&) { return true; });
    if (!panel)
        return false;
    for (const auto& [id, entry] : panel->getTypeChoices())
        if (entry.first && entry.first->getDescriptor().count("bind") != 0 &&
            boost::any_cast<std::string>(entry.first->getDescriptor().at("bind")) == "transformation")
        {
            const bool chosen = ci::test::chooseAlternative(entry.second, name);
            ci::test::processPendingEvents();
            return chosen;
        }
    return false;
}

TEST(VeltrinAppMergeTransformTest, MergeUndoTransformSelectAndSimplifyFromTheMenus)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path project = exampleWallCopy(user);
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheExampleWall(
        user,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            ASSERT_FALSE(frame.getProject()->isDirty());
            const std::size_t arches = linesOf(frame)->getArches().size();
            ASSERT_GT(arches, 0u);

            // File > "Merge...": the same wall, the options as they come, a
            // translation typed as "abc" (refused), then 2 m along x.
            dialogs.chooseFile(wxString(project.wstring()));
            dialogs.whileShown([](wxDialog& options) { ci::test::pressDialogButton(options, wxID_OK); });
            wxString refusal;
            bool stayedOpen = false;
            dialogs.whileShown(
                [&](wxDialog& placement)
                {
                    wxTextCtrl* x = fieldOf(placement, "traslation", 0);
                    if (!x)
                    {
                        ADD_FAILURE() << "no translation field";
                        placement.EndModal(wxID_CANCEL);
                        return;
                    }
                    ci::test::typeAndLeave(*x, "abc");
                    dialogs.answer(wxID_OK);
                    ci::test::pressDialogButton(placement, wxID_OK);
                    refusal = dialogs.messages().back();
                    stayedOpen = placement.IsModal();
                    ci::test::typeAndLeave(*x, "2");
                    ci::test::pressDialogButton(placement, wxID_OK);
                });
            menuCommand(frame, wxT("File"), wxT("Merge..."));
            EXPECT_TRUE(stayedOpen) << "OK took a translation of \"abc\"";
            EXPECT_NE(refusal.Find(wxT("number")), wxNOT_FOUND) << refusal.utf8_string();
            EXPECT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            // The merge of the further parts runs once the user leaves the Lines page.
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            EXPECT_EQ(linesOf(frame)->getArches().size(), 2 * arches);
            EXPECT_EQ(nodesAt(frame, 2.0), nodesAt(frame, 0.0)) << "the second wall starts 2 m to the right";
            EXPECT_EQ(nodesAt(frame, 2.37), nodesAt(frame, 0.37));
            EXPECT_NEAR(boxOf(frame).high.x, 2.37, 1e-5);
            EXPECT_TRUE(frame.getProject()->isDirty());

            // Edit > "Undo" takes the copied lines back.
            menuCommand(frame, wxT("Edit"), wxT("Undo"));
            EXPECT_EQ(linesOf(frame)->getArches().size(), arches);
            EXPECT_NEAR(boxOf(frame).high.x, 0.37, 1e-5);

            // Edit > "Transform...": a rotation of 90 degrees typed, the warning answered Yes.
            dialogs.whileShown(
                [&](wxDialog& transformation)
                {
                    wxTextCtrl* angle = chooseTransformation(transformation, "__rotation__")
                                            ? fieldOf(transformation, "rotation", 0)
                                            : nullptr;
                    if (!angle)
                    {
                        ADD_FAILURE() << "no rotation field";
                        transformation.EndModal(wxID_CANCEL);
                        return;
                    }
                    ci::test::typeAndLeave(*angle, "90");
                    ci::test::pressDialogButton(transformation, wxID_OK);
                });
            dialogs.answer(wxID_YES);
            menuCommand(frame, wxT("Edit"), wxT("Transform..."));
            EXPECT_EQ(dialogs.titles().back(), wxT("Warning"));
            const Box turned = boxOf(frame);
            EXPECT_NEAR(turned.high.x - turned.low.x, 1.0, 1e-5);
            EXPECT_NEAR(turned.high.y - turned.low.y, 0.37, 1e-5);

            // Edit > "Select by material...": the insulation's four corners.
            dialogs.whileShown(
                [&](wxDialog& materials)
                {
                    auto* list =
                        Veltrin::test::findIn<wxListBox>(&materials, [](wxListBox&) { return true; });
                    const int insulation = list ? list->FindString(wxT("insulation (0.040)")) : wxNOT_FOUND;
                    if (insulation == wxNOT_FOUND)
                    {
                        ADD_FAILURE() << "no insulation in the list";
                        materials.EndModal(wxID_CANCEL);
                        return;
                    }
                    list->SetSelection(insulation);
                    ci::test::pressDialogButton(materials, wxID_OK);
                });
            menuCommand(frame, wxT("Edit"), wxT("Select by material..."));
            const auto editor = boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
                frame.getCurrentConstructionLinesManager());
            ASSERT_TRUE(editor);
            const auto& selected = editor->getSelectedNodesPositions();
            EXPECT_EQ(selected.size(), 4u);
            // Turned by 90 degrees about the origin, the insulation spans y from 0.25 to 0.35.
            for (const auto& p : selected)
                EXPECT_TRUE(std::fabs(p.y - 0.25) < 1e-5 || std::fabs(p.y - 0.35) < 1e-5)
                    << p.x << ", " << p.y;

            // Edit > "Simplify...": the warning, the options as they come, the results.
            dialogs.answer(wxID_YES);
            dialogs.whileShown([](wxDialog& options) { ci::test::pressDialogButton(options, wxID_OK); });
            dialogs.answer(wxID_OK);
            menuCommand(frame, wxT("Edit"), wxT("Simplify..."));
            EXPECT_EQ(dialogs.titles().back(), wxT("Results"));
            EXPECT_TRUE(dialogs.messages().back().StartsWith(wxT("Removed vertices")))
                << dialogs.messages().back();
            // The simplified lines are new node objects: the selection of the old ones is gone.
            EXPECT_TRUE(editor->getSelectedNodesPositions().empty());
            EXPECT_TRUE(editor->getNodeSelection().getSelectedIDs().empty());

            // Ctrl+Shift+O opens the file dialog of File > "Run batch script..."; Cancel runs nothing.
            wxString wildcard;
            dialogs.answer(
                [&wildcard](wxDialog& shown)
                {
                    if (auto* files = dynamic_cast<wxFileDialog*>(&shown))
                        wildcard = files->GetWildcard();
                    return static_cast<int>(wxID_CANCEL);
                });
            ci::test::pressLetter(frame, 'o', wxMOD_CONTROL | wxMOD_SHIFT);
            ci::test::processPendingEvents();
            EXPECT_EQ(wildcard, wxT("Python files (*.py)|*.py"));

            // Ctrl+Q: the Exit item, the unsaved-changes question answered No.
            dialogs.answer(wxID_NO);
            ci::test::pressLetter(frame, 'q', wxMOD_CONTROL);
            ci::test::processPendingEvents();
            EXPECT_EQ(dialogs.messages().back(),
                      "Project has been modified. Do you want to save its changes?");
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_merge_transform_test
