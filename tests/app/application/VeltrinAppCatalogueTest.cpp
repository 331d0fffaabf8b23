// A material of the built-in catalogues taken into a drawing as a user takes
// it, in the real application object's run: a rectangle drawn on the Lines
// tab, the Areas tab's "Library", the "EN 1745" page with "Fired clay" at
// P = 50 %, a typed density and moisture content, "Assign materials" and a
// click inside the rectangle; then a density out of the table's range, and
// the "EN 10351" page. Expected values by hand from UNI EN 1745 Annex A and
// EN ISO 10456 Table 4: λ 0.34 W/(m·K) at 1400 kg/m³, fu 10, so at 0.70 %
// moisture the conductivity is 0.340 · (1 + 7.251 / 100) = 0.3646534 W/(m·K);
// and from UNI 10351, closed-structure concrete at 2000 kg/m³ in its first use:
// 1.01 · (1 + 0.15) = 1.1615 W/(m·K).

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
#include "Settings.h"
#include "VeltrinApp.h"
#include "parameter/Parameters.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace veltrin_app_catalogue_test
{
namespace
{

using namespace veltrin_app_test;

using Areas = ci::geometry::AreasGUIManager;
using Material = ci::heat_conduction_2d::Material;
using TorviKastelworksWidgets::TorviConstructionMaterialsWidget;


void typeAndEnter(TorviKastelworksWidgets::TorviTextCtrl& field, const wxString& text)
{
    field.SetFocus();
    field.ChangeValue(wxString());
    field.SetInsertionPointEnd();
    ci::test::typeInto(field, text + "\r");
    ci::test::processPendingEvents();
}

TEST(VeltrinAppCatalogueTest, AMaterialOfEachCatalogueFromTheLibraryIntoTheMaterialEditor)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();

            // Lines: one rectangle, snapped to a 5 cm grid.
            drawWallOutline(running);

            // Areas: the material editor's "Library".
            frame.getMainNotebook()->SetSelection(
                static_cast<std::size_t>(frame.pagePosition(Veltrin::ID_AREAS_PANEL)));
            Veltrin::test::settleTasks(frame);
            paint(canvas);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            ASSERT_TRUE(editor.m_pLibraryButton);
            EXPECT_EQ(editor.m_pLibraryButton->GetLabel(), "Library");
            click(*editor.m_pLibraryButton);
            ASSERT_TRUE(editor.m_libraryWindow);
            ASSERT_TRUE(editor.m_libraryWindow->IsShown());
            TorviConstructionMaterialsWidget& browser = *editor.m_libraryWindow->m_pBrowser;
            const auto shown = [&editor](const char* row) { return editor.m_fields.at(row)->GetValue(); };

            // "EN 1745": fired clay at P = 50 %, 1400 kg/m³ and 0.70 % moisture.
            choosePage(*browser.m_pNotebook, "EN 1745");
            EXPECT_TRUE(browser.m_pDryCheck->IsShown());
            chooseEntry(*browser.m_p1745TypeList, "Fired clay");
            wxMouseEvent caption(wxEVT_LEFT_DOWN);
            caption.SetEventObject(browser.m_p1745P50Text);
            browser.m_p1745P50Text->ProcessWindowEvent(caption);
            ci::test::processPendingEvents();
            typeAndEnter(*browser.m_p1745Mass, "1400");
            typeAndEnter(*browser.m_p1745Humidity, "0.70");
            EXPECT_EQ(shown("conductivity_x"), "0.36465");
            EXPECT_EQ(shown("name"), "Fired clay");
            EXPECT_NEAR(editor.getMaterial(false).m_conductivity.x, 0.3646534, 1e-12);
            EXPECT_EQ(editor.getMaterial(false).m_dVolumetricMass, 1400.0);

            // "Assign materials" and a click inside the rectangle.
            click(*editor.m_pFillButton);
            clickAt(canvas, {0.15, 0.5});
            const auto areas =
                boost::dynamic_pointer_cast<Areas>(frame.getAreasPanel()->getCurrentAreasManager());
            ASSERT_TRUE(areas);
            const Areas::cycle_t* area = areaAround(*areas, {0.15, 0.5});
            ASSERT_TRUE(area);
            EXPECT_EQ(area->m_strName, L"Fired clay");
            EXPECT_NEAR(area->m_conductivity.x, 0.3646534, 1e-12);

            // A density beyond the table: the message, then the material at the lowest density.
            dialogs.answer(wxID_OK);
            typeAndEnter(*browser.m_p1745Mass, "2500");
            ci::test::processPendingEvents();
            ASSERT_FALSE(dialogs.messages().empty());
            EXPECT_EQ(dialogs.messages().back(),
                      "Volumetric mass out of bounds. Please insert a value between 1000.00 and 2400.00.");
            EXPECT_EQ(dialogs.titles().back(), "Error");
            EXPECT_EQ(browser.m_p1745Mass->GetValue(), "1000.00");
            EXPECT_EQ(editor.getMaterial(false).m_dVolumetricMass, 1000.0);
            EXPECT_EQ(shown("conductivity_x"), "0.21450"); // 0.200 · 1.07251

            // "EN 10351": concrete, its first sub-type in its first use.
            choosePage(*browser.m_pNotebook, "EN 10351");
            chooseEntry(*browser.m_p10351TypeList, "Concrete");
            EXPECT_EQ(browser.m_p10351SubTypeList->GetSelection(), 0);
            EXPECT_EQ(shown("name"), "Closed structure, packed with natural aggregates");
            EXPECT_EQ(shown("conductivity_x"), "1.16150");
            EXPECT_EQ(editor.getMaterial(false).m_dVolumetricMass, 2000.0);

            editor.m_libraryWindow->Close();
            ci::test::processPendingEvents();
            // The drawing was never saved: closing asks, and No lets the window go.
            EXPECT_TRUE(frame.getProject()->isDirty());
        });
}

} // namespace
} // namespace veltrin_app_catalogue_test
