// The built-in "EN 10077-2" library on the real main window, as a user
// reaches it: the Areas tab's "Library", the "EN 10077-2" page, "Aluminium
// alloys, painted" and "PU (polyurethane), rigid" sent to the scene with
// "Send item to scene", the two-layer wall of the road tests filled with them,
// and one simulation. Expected values by hand from the delivered library's
// source, EN ISO 10077-2:2003's table of thermal conductivities of selected
// materials (aluminium (Si alloys) λ 160 W/(m·K), PU rigid 0.25) with ε 0.9
// of painted and non-metallic surfaces, and the plane wall's coupling
// coefficient L2D = 1/R, R = Rsi + 0.2/160 + 0.1/0.25 + Rse, with the default
// conditions' surface resistances (EN ISO 6946: Rse 0.04 m²K/W, Rsi from its
// Annex C at the surface's mean temperature, as the wall road test computes
// it). The user's "Personal" library is the same before and after.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "NativeWindowInput.h"

#include "AreasPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace veltrin_app_en10077_test
{
namespace
{

using namespace veltrin_app_test;

using Areas = ci::geometry::AreasGUIManager;
using Material = ci::heat_conduction_2d::Material;
using TorviKastelworksWidgets::TorviConstructionMaterialsWidget;
using Tree = TorviConstructionMaterialsWidget::Tree;

// The tree item whose material has the stored name `name`, depth first.
wxTreeItemId itemNamed(Tree& tree, const wxTreeItemId& from, const std::wstring& name)
{
    const auto node = tree.nodeOf(from);
    if (node && !node->subtree && node->value.m_strName == name)
        return from;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(from, cookie); child.IsOk();
         child = tree.GetNextChild(from, cookie))
    {
        const wxTreeItemId found = itemNamed(tree, child, name);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// The user's click on a library item, then on the page's "Send item to scene".
void sendToScene(TorviKastelworksWidgets::MaterialTreeLibraryPanel& panel, const std::wstring& name)
{
    Tree& tree = *panel.m_pTree;
    const wxTreeItemId item = itemNamed(tree, tree.GetRootItem(), name);
    ASSERT_TRUE(item.IsOk()) << wxString(name).utf8_string();
    tree.UnselectAll();
    tree.SelectItem(item);
    tree.SetFocusedItem(item);
    ci::test::processPendingEvents();
    ASSERT_TRUE(panel.m_pSendToSceneButton);
    EXPECT_EQ(panel.m_pSendToSceneButton->GetToolTipText(), "Send item to scene");
    click(*panel.m_pSendToSceneButton);
}

// Name and conductivity of every material of the user's page, in tree order.
std::vector<std::pair<std::wstring, double>> personalMaterials(TorviConstructionMaterialsWidget& browser)
{
    std::vector<std::pair<std::wstring, double>> materials;
    Tree& tree = *browser.m_pPersonalPanel->m_pTree;
    tree.enumerateNodes2(
        [&materials](const Tree::NodePtr& node)
        {
            materials.emplace_back(node->value.m_strName, node->value.m_conductivity.x);
            return true;
        },
        -1, false, 3);
    return materials;
}


TEST(VeltrinAppEn10077LibraryTest, FrameMaterialsFromTheBuiltInLibraryIntoAWallAndItsSimulation)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;

    const double lambda1 = 160.0;
    const double lambda2 = 0.25;
    const double r = wallResistance(lambda1, lambda2);

    const int result = runWithTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame)
        {
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            ASSERT_TRUE(editor.m_pLibraryButton);
            click(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            ASSERT_TRUE(editor.m_libraryWindow->IsShown());
            TorviConstructionMaterialsWidget& browser = *editor.m_libraryWindow->m_pBrowser;
            const auto personalBefore = personalMaterials(browser);
            ASSERT_FALSE(personalBefore.empty());

            wxAuiNotebook& notebook = *browser.m_pNotebook;
            notebook.SetSelection(1);
            ci::test::processPendingEvents();
            ASSERT_EQ(notebook.GetPageText(notebook.GetSelection()), "EN 10077-2");

            sendToScene(*browser.m_pDefaultLibraryPanel, L"Aluminium alloys, painted");
            const Material aluminium = editor.getMaterial(false);
            EXPECT_EQ(aluminium.m_strName, L"Aluminium alloys, painted");
            EXPECT_DOUBLE_EQ(aluminium.m_conductivity.x, 160.0);
            EXPECT_DOUBLE_EQ(aluminium.m_dEmissivity, 0.9);
            double shown = 0.0;
            ASSERT_TRUE(editor.m_fields.at("conductivity_x")->GetValue().ToCDouble(&shown))
                << editor.m_fields.at("conductivity_x")->GetValue();
            EXPECT_DOUBLE_EQ(shown, 160.0);
            ASSERT_TRUE(editor.m_fields.at("emissivity")->GetValue().ToCDouble(&shown));
            EXPECT_DOUBLE_EQ(shown, 0.9);
            EXPECT_EQ(editor.m_fields.at("name")->GetValue(), "Aluminium alloys, painted");

            sendToScene(*browser.m_pDefaultLibraryPanel, L"PU (polyurethane), rigid");
            const Material polyurethane = editor.getMaterial(false);
            EXPECT_DOUBLE_EQ(polyurethane.m_conductivity.x, 0.25);
            EXPECT_NE(polyurethane.m_color, aluminium.m_color)
                << "metals and polymers in colours of their own";

            EXPECT_EQ(personalMaterials(browser), personalBefore);
            editor.m_libraryWindow->Close();
            ci::test::processPendingEvents();

            drawTwoLayerWall(running, aluminium, polyurethane);
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            const auto areas =
                boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
            ASSERT_TRUE(areas);
            const Areas::cycle_t* metal = areaAround(*areas, {0.1, 0.5});
            const Areas::cycle_t* breakLayer = areaAround(*areas, {0.25, 0.5});
            ASSERT_TRUE(metal);
            ASSERT_TRUE(breakLayer);
            EXPECT_EQ(metal->m_strName, L"Aluminium alloys, painted");
            EXPECT_DOUBLE_EQ(metal->m_conductivity.x, 160.0);
            EXPECT_DOUBLE_EQ(breakLayer->m_conductivity.x, 0.25);

            pressSimulate(frame);
            const auto* run =
                ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
            ASSERT_TRUE(run);
            double l2d = 0.0;
            ASSERT_TRUE(findNumber(*run, "l2d", l2d));
            EXPECT_NEAR(l2d, 1.0 / r, 1e-3 / r);

            // The library window again: the user's page as it was.
            click(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            EXPECT_EQ(personalMaterials(*editor.m_libraryWindow->m_pBrowser), personalBefore);
            editor.m_libraryWindow->Close();
            ci::test::processPendingEvents();

            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_en10077_test
