// Typed values that a field does not take as they stand, in the real
// application as a user meets them: the two-layer wall drawn; on the Areas
// tab a conductivity of -1 typed in the material editor is refused at the
// field, which shows the previous value marked, and the status bar at the
// foot of the window says why; on the Boundary tab "abc" typed as the air
// temperature of "External Environment" keeps 0 °C, marked and said the same
// way, and 5 typed there afterwards is taken and clears both. After Simulate,
// a view added in View > Views and -5 typed as its duration (at least 0 s)
// stores 0, which the field shows marked with its notice in the status bar.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "FrameIds.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsFrame.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace veltrin_app_typed_value_notice_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::isFieldMarked;

// Typed into the field as a user does, then Return.
void retype(wxTextCtrl& field, const wxString& text)
{
    field.SetFocus();
    field.ChangeValue(wxString());
    field.SetInsertionPointEnd();
    ci::test::typeInto(field, text + "\r");
    ci::test::processPendingEvents();
}

// Whether a text of the main window (its status bar) reads `text`.
bool windowSays(Veltrin::MainFrame& frame, const wxString& text)
{
    return Veltrin::test::findIn<wxStaticText>(&frame, [&](wxStaticText& label)
                                               { return label.IsShownOnScreen() && label.GetLabel() == text; }) !=
           nullptr;
}

TEST(VeltrinAppTypedValueNoticeTest, ReplacedAndRefusedValuesAreMarkedAndTheStatusBarSaysWhy)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            drawDefaultWall(running);

            // The material editor refuses a conductivity of -1 at its field.
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            frame.getAreasPanel()->setFillMaterial(defaultWallMaterials().standard);
            ci::test::processPendingEvents();
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            TorviKastelworksWidgets::TorviTextCtrl& conductivity = *editor.m_fields.at("conductivity_x");
            ASSERT_TRUE(conductivity.IsShownOnScreen());
            const double before = editor.getMaterial(false).m_conductivity.x;
            const wxString shownBefore = conductivity.GetValue();
            const std::size_t boxesBefore = dialogs.messages().size();
            retype(conductivity, "-1");
            EXPECT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, before) << "refused";
            EXPECT_EQ(conductivity.GetValue(), shownBefore) << "the previous value shown again";
            EXPECT_TRUE(isFieldMarked(conductivity));
            const wxString refused =
                "-1 is not above 0 W/mK for \"Conductivity\": the previous value " + shownBefore + " W/mK kept.";
            EXPECT_EQ(conductivity.GetToolTipText(), refused);
            EXPECT_TRUE(windowSays(frame, refused)) << "the status bar";
            EXPECT_EQ(dialogs.messages().size(), boxesBefore) << "no box";

            // On the Boundary tab "abc" keeps the outdoor air temperature.
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            wxListBox* list = Veltrin::test::findIn<wxListBox>(&frame, [](wxListBox& l)
                                                               { return l.IsShownOnScreen() && l.GetCount() >= 3; });
            ASSERT_NE(list, nullptr);
            selectCondition(*list, "External Environment");
            TorviKastelworksWidgets::BoundaryPropertiesPanel* flows = shownFlowsPanel(frame);
            ASSERT_NE(flows, nullptr);
            wxTextCtrl* air = Veltrin::test::findIn<wxTextCtrl>(
                flows, [&](wxTextCtrl& field)
                { return field.IsShownOnScreen() && flows->getUnitsManager()->isRegistered(&field) &&
                         field.GetValue() == "0.000"; });
            ASSERT_NE(air, nullptr) << "the air temperature shows 0.000";
            // The air temperature of the condition's heat-flow variant.
            const auto airTemperature = [&frame]
            {
                const std::optional<ci::ParameterMap> outside = condition(frame, L"External Environment");
                const ci::ParameterMap* flowsMap = outside ? ci::pparam("flows", *outside) : nullptr;
                return flowsMap != nullptr ? ci::dparam("air_temperature", *flowsMap) : -1.0;
            };
            retype(*air, "abc");
            EXPECT_DOUBLE_EQ(airTemperature(), 0.0);
            EXPECT_EQ(air->GetValue(), "0.000");
            EXPECT_TRUE(isFieldMarked(*air));
            const wxString kept = "\"abc\" is no number for \"Air temperature\": the previous value 0.000 °C kept.";
            EXPECT_EQ(air->GetToolTipText(), kept);
            EXPECT_TRUE(windowSays(frame, kept));
            // A value taken as typed clears the mark and the status bar.
            retype(*air, "5");
            EXPECT_DOUBLE_EQ(airTemperature(), 5.0);
            EXPECT_FALSE(isFieldMarked(*air));
            EXPECT_FALSE(windowSays(frame, kept));

            // A view's duration of -5 s: 0 s stored, shown marked and said.
            pressSimulate(frame);
            command(frame, Veltrin::ID_VIEW_VIEWS);
            Veltrin::ViewsFrame& views = *frame.getViewsFrame();
            ASSERT_TRUE(views.IsShown());
            wxAuiToolBar* bar = Veltrin::test::findIn<wxAuiToolBar>(&views, [](wxAuiToolBar&) { return true; });
            ASSERT_NE(bar, nullptr);
            wxCommandEvent add(wxEVT_MENU, Veltrin::ID_VIEWS_ADD);
            add.SetEventObject(bar);
            bar->ProcessWindowEvent(add);
            ci::test::processPendingEvents();
            auto* settings = Veltrin::test::findIn<TorviKastelworksWidgets::TorviParamsPanel>(
                &views,
                [](TorviKastelworksWidgets::TorviParamsPanel& panel)
                {
                    for (const auto& descriptor : panel.getDescriptors())
                        if (ci::descriptorText(descriptor, "bind") == "duration")
                            return true;
                    return false;
                });
            ASSERT_NE(settings, nullptr);
            auto* duration = dynamic_cast<wxTextCtrl*>(settings->getParameterMainWidget({"duration"}));
            ASSERT_NE(duration, nullptr);
            retype(*duration, "-5");
            const auto& saved = frame.getProject()->getViews();
            ASSERT_FALSE(saved.empty());
            EXPECT_DOUBLE_EQ(saved[0]->m_viewSettings.getDuration(), 0.0);
            // The views window's refresh after the edit keeps the field and its mark.
            duration = dynamic_cast<wxTextCtrl*>(settings->getParameterMainWidget({"duration"}));
            ASSERT_NE(duration, nullptr);
            EXPECT_EQ(duration->GetValue(), "0.00");
            EXPECT_TRUE(isFieldMarked(*duration));
            const wxString held = "-5 is below the minimum 0 s of \"Duration\": 0.00 s used.";
            EXPECT_EQ(duration->GetToolTipText(), held);
            EXPECT_TRUE(windowSays(frame, held));
            // Closed without saving.
        });
}

} // namespace
} // namespace veltrin_app_typed_value_notice_test
