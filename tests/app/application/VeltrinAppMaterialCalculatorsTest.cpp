// The material editor's calculators and the construction layers dialog as a
// user reaches them in the real application. On the Areas tab, "R" beside
// the conductivity with R = 0.25 m²K/W and a thickness of 10 cm gives λ = d / R
// = 0.4 W/mK (EN ISO 6946, 6.7.1), which "Assign materials" gives the drawn
// rectangle; R = 0 is refused with a message. The "Gas" shortcut and
// "Mixture" with the fill set to argon give a material named after it with
// the EN 673:1997 table's argon properties at 0 °C (density 1.762 kg/m³,
// viscosity 2.101e-5 kg/(m·s), conductivity 1.634e-2 W/(m·K), specific heat
// 519 J/(kg·K)). On the Lines tab "Create new layers" with N = 3 places the
// ten construction lines of a three-layer wall where the user clicks.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "KeyboardInput.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "Settings.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <vector>

namespace veltrin_app_material_calculators_test
{
using namespace veltrin_app_test;
namespace
{

using Areas = ci::geometry::AreasGUIManager;
using TorviKastelworksWidgets::TorviConstructionMaterialsPanel;

// Replaces the text of a field as typing would. ChangeValue clears it without sending a text
// event, so handlers react only to the typed characters. The focus stays in the field; nothing
// here leaves it.
void retype(wxTextCtrl& field, const wxString& text)
{
    field.SetFocus();
    field.ChangeValue(wxString());
    field.SetInsertionPointEnd();
    ci::test::typeInto(field, text);
    ci::test::processPendingEvents();
}

// Gives null when the dialog has no child with the OK id or when that child is not a wxButton, so
// callers check it before clicking.
wxButton* okOf(wxWindow& dialog)
{
    return dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
}

// The resistance calculator filled in as typed: R, then the thickness.
void typeResistance(ci::test::ModalDialogAnswers& dialogs, const wxString& r, const wxString& s)
{
    // This only queues the handler, so it must be called before the click that opens the
    // calculator. The strings are captured by copy because the handler runs after this function
    // has returned, when the arguments may already be gone.
    dialogs.whileShown(
        [r, s](wxDialog& shown)
        {
            ASSERT_NE(dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&shown), nullptr);
            EXPECT_EQ(shown.GetTitle(), "Conductivity");
            std::vector<wxTextCtrl*> fields;
            collectBelow(&shown, fields);
            // The fields are told apart by position alone: index 0 takes the resistance and index
            // 1 the thickness. The count and the default value of the second guard that
            // assumption.
            ASSERT_EQ(fields.size(), 2u);
            EXPECT_EQ(fields[1]->GetValue(), "100.000") << "one metre, in centimetres";
            retype(*fields[0], r);
            retype(*fields[1], s);
            ASSERT_NE(okOf(shown), nullptr);
            click(*okOf(shown));
        });
}

TEST(VeltrinAppMaterialCalculatorsTest, TheResistanceAndTheGasMixtureReachTheMaterialOfTheArea)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            // The outline has to exist first, as it encloses the area that receives the material
            // later.
            drawWallOutline(running);

            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            paint(canvas);
            TorviConstructionMaterialsPanel& editor = *frame.getAreasPanel()->getConstructionMaterialsPanel();
            // Reads the text in the editor's row, while getMaterial gives the value behind it.
            // Both are checked, because one could change without the other.
            const auto shown = [&editor](const char* row) { return editor.m_fields.at(row)->GetValue(); };
            // The button is picked by its index in the row; the label check below confirms that it
            // is the intended one.
            wxButton* r = editor.rowButton("conductivity_x", 3);
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(r->IsShownOnScreen());
            EXPECT_EQ(r->GetLabel(), "R");

            // R 0.25 m²K/W over 10 cm.
            typeResistance(dialogs, "0.25", "10");
            // The queued handler fills in the calculator during this click. The 10 cm are 0.10 m,
            // and 0.10 / 0.25 = 0.4, which the row shows with five decimals.
            click(*r);
            ci::test::processPendingEvents();
            EXPECT_EQ(shown("conductivity_x"), "0.40000");
            EXPECT_NEAR(editor.getMaterial(false).m_conductivity.x, 0.4, 1e-12);

            // "Assign materials" and a click inside the rectangle.
            click(*editor.m_pFillButton);
            // The same point is used for the click and for the lookup below, so the area examined
            // is the one that was clicked.
            clickAt(canvas, {0.15, 0.5});
            const auto areas =
                boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
            ASSERT_TRUE(areas);
            const Areas::cycle_t* area = areaAround(*areas, {0.15, 0.5});
            ASSERT_TRUE(area);
            EXPECT_NEAR(area->m_conductivity.x, 0.4, 1e-12);

            // R 0: the message once the calculator has closed, and nothing changes.
            typeResistance(dialogs, "0", "10");
            // Queued second because the message follows the calculator: the handler from
            // typeResistance serves the first dialog and this answer the second.
            dialogs.answer(wxID_OK);
            click(*r);
            ci::test::processPendingEvents();
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(), "The resistance must be greater than zero.");
            EXPECT_EQ(dialogs.titles().back(), "Error");
            // The earlier 0.4 must survive in both the text and the material, so a refused input
            // leaves no partial change.
            EXPECT_EQ(shown("conductivity_x"), "0.40000");
            EXPECT_NEAR(editor.getMaterial(false).m_conductivity.x, 0.4, 1e-12);

            // The "Gas" shortcut, then "Mixture": argon instead of air, OK twice.
            click(*editor.m_pGasButton);
            ci::test::processPendingEvents();
            // The gas type is asserted before the "gas_mixture" row is used, since the next steps
            // need its button on screen.
            ASSERT_EQ(editor.getMaterial(false).m_type, ci::heat_conduction_2d::Material::Gas);
            wxButton* mixture = editor.rowButton("gas_mixture", 1);
            ASSERT_NE(mixture, nullptr);
            ASSERT_TRUE(mixture->IsShownOnScreen());
            EXPECT_EQ(mixture->GetLabel(), "Mixture");
            // Three handlers are queued in the order in which their dialogs open, each from within
            // the one before: the mixture dialog, the choice dialog, then the popup list. They
            // unwind in reverse, so each OK is clicked only after the inner dialog has closed.
            // Changing the order would hand a handler the wrong dialog, and its cast would fail.
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviISOGasMixtureDlg&>(shown);
                    click(*dialog.getMixtureButton());
                    click(*dialog.getOkButton());
                });
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto& choice = dynamic_cast<TorviKastelworksWidgets::TorviISOGasMixtureChoiceDlg&>(shown);
                    wxGrid& grid = *choice.getGrid();
                    // CellToRect gives coordinates of the whole grid, while mouse events need
                    // those of the visible grid window, hence the conversion. Half the width and
                    // height then move the point from the cell's corner to its middle.
                    const wxRect cell = grid.CellToRect(0, 0);
                    const wxPoint at = grid.CalcScrolledPosition(cell.GetPosition()) +
                                       wxPoint(cell.width / 2, cell.height / 2);
                    ci::test::sendMouse(*grid.GetGridWindow(), wxEVT_LEFT_DOWN, at);
                    ci::test::sendMouse(*grid.GetGridWindow(), wxEVT_LEFT_UP, at);
                    ci::test::processPendingEvents();
                    // Read after the mouse events have been handled, so the popup has closed and
                    // the cell holds the choice made in it.
                    EXPECT_EQ(grid.GetCellValue(0, 0), "Argon");
                    click(*choice.getOkButton());
                });
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto& menu = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup&>(shown);
                    // The rectangle is valid only if the list has an item at index 1, hence the
                    // ASSERT. The text check makes sure that this item is argon before it is
                    // picked.
                    wxRect argon;
                    ASSERT_TRUE(menu.getList()->GetItemRect(1, argon));
                    EXPECT_EQ(menu.getList()->GetItemText(1), "Argon");
                    // The point lies 2 pixels in from the left edge and halfway down the item, so
                    // it falls inside that row.
                    menu.leftDownFunc(argon.GetPosition() + wxPoint(2, argon.height / 2));
                });
            // This one click drives all three dialogs, so every handler has to be queued by now.
            click(*mixture);
            ci::test::processPendingEvents();
            const ci::heat_conduction_2d::Material& gas = editor.getMaterial(false);
            EXPECT_EQ(gas.m_strName, L"Argon(100%)");
            EXPECT_EQ(shown("name"), "Argon(100%)");
            // A single component shows that argon replaced the air; had it been added beside it,
            // there would be two.
            ASSERT_EQ(gas.m_gasMixture.size(), 1u);
            EXPECT_EQ(gas.m_gasMixture[0].first, ci::heat_conduction_2d::GasArgon);
            EXPECT_DOUBLE_EQ(gas.m_dGasMixtureAlgorithmTemp, 0.0);
            // The tolerances follow the size of the values: 1e-9 is fine for 1.762, but the
            // viscosity of 2.101e-5 needs 1e-12 to be checked closely.
            EXPECT_NEAR(gas.m_dVolumetricMass, 1.762, 1e-9);
            EXPECT_NEAR(gas.m_dDynamicViscosity, 2.101e-5, 1e-12);
            EXPECT_NEAR(gas.m_dGasConductivity, 1.634e-2, 1e-12);
            EXPECT_NEAR(gas.m_dSpecificThermalCapacity, 519.0, 1e-9);

            EXPECT_TRUE(frame.getProject()->isDirty());
        });
}

TEST(VeltrinAppMaterialCalculatorsTest, CreateNewLayersPlacesTheLinesOfAThreeLayerWall)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            selectPage(frame, Veltrin::ID_LINES_PANEL);
            viewWall(canvas);
            // The drawing starts without lines, so the later counts are totals and need no
            // difference.
            ASSERT_EQ(arches(frame), 0u);
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            wxBitmapButton* layers =
                palette->toolButton(TorviKastelworksWidgets::palette::Tool::createLayers);
            ASSERT_NE(layers, nullptr);

            // N "x": the message, and the dialog stays; then N 3 and OK.
            bool stayedOpen = false;
            std::size_t messages = 0;
            // Taken before the dialog opens, so that the handler's count can show exactly one
            // message for the wrong N.
            const std::size_t messagesBefore = dialogs.messages().size();
            // The handler captures by reference. The locals it writes are still alive, because it
            // runs during the click on the layers button further down.
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviConstructionLayersDlg&>(shown);
                    retype(*dialog.m_pNCtrl, "x");
                    click(*dialog.m_pOKButton);
                    // Both values are recorded between the two OK clicks; after the second the
                    // dialog is closed, and it could no longer be seen whether the first had left
                    // it open.
                    stayedOpen = shown.IsShown();
                    messages = dialogs.messages().size();
                    retype(*dialog.m_pNCtrl, "3");
                    click(*dialog.m_pOKButton);
                });
            // This answers the message that the first OK raises while the layers dialog is still
            // open, so it is queued after that dialog's handler.
            dialogs.answer(wxID_OK);
            click(*layers);
            ci::test::processPendingEvents();
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(messages, messagesBefore + 1);
            EXPECT_EQ(dialogs.messages().back(),
                      "The number of layers N must be a whole number from 1 to 1000.");
            EXPECT_EQ(arches(frame), 0u) << "placed only with the click";
            clickAt(canvas, {0.0, 0.0});
            paint(canvas);
            EXPECT_EQ(arches(frame), 10u) << "the base line and three bands of three lines";

            // Each further click places another copy until Escape ends the
            // placement; then Cancel hands nothing to the editor.
            for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP})
            {
                // The Escape key is built by hand and given straight to the canvas's event
                // handler, once as key down and once as key up, as a real key press would deliver
                // it.
                wxKeyEvent escape(type);
                escape.m_keyCode = WXK_ESCAPE;
                escape.SetEventObject(&canvas);
                canvas.GetEventHandler()->ProcessEvent(escape);
            }
            paint(canvas);
            // The click goes to a free spot away from the first copy. Were the placement still
            // active, another ten lines would bring the count to 20.
            clickAt(canvas, {0.6, 0.6});
            paint(canvas);
            ASSERT_EQ(arches(frame), 10u) << "the placement has ended";
            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<TorviKastelworksWidgets::TorviConstructionLayersDlg&>(shown);
                    click(*dialog.m_pCancelButton);
                });
            // The dialog is opened again and cancelled, and the click that follows would place
            // lines if Cancel had passed any on. The count staying at 10 shows that it did not.
            click(*layers);
            ci::test::processPendingEvents();
            clickAt(canvas, {0.6, 0.6});
            paint(canvas);
            EXPECT_EQ(arches(frame), 10u);

            // The lines placed earlier are still in the drawing, so the project counts as changed
            // even though the last dialog was cancelled.
            EXPECT_TRUE(frame.getProject()->isDirty());
        });
}

} // namespace
} // namespace veltrin_app_material_calculators_test
