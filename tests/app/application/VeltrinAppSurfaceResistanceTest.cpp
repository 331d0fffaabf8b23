// The surface resistance of a condition computed as a user does it, in the real application:
// the Boundary tab, "Internal Environment" selected, ">>" beside "Resistance:", the internal
// environment of EN ISO 6946 chosen in the dialog, a typo in its temperature (kept out), heat flow
// upwards and OK: the panel shows the new value and the condition keeps the calculation, which
// ">>" opens again. The expected value is the standard's: Rsi = 1 / (hc + ε·hr0) with hc = 5.0
// W/m²K for upward flow and hr0 = 4σT³ at 20 °C (ISO 6946 Annex C), 0.098674 m²K/W.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <vector>

namespace veltrin_app_surface_resistance_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviISO6946ResistanceDlg;

// The nested panel of the chosen environment's parameters.
TorviKastelworksWidgets::TorviParamsPanel* environmentPanel(const TorviISO6946ResistanceDlg& dialog)
{
    const auto& controls = dialog.getParamsPanel()->getControls();
    const auto it = controls.find("values");
    if (it == controls.end())
        return nullptr;
    auto* map = dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(it->second.get());
    return map ? map->m_pSubPanel : nullptr;
}

wxWindow* environmentChoice(const TorviISO6946ResistanceDlg& dialog)
{
    for (const auto& [id, entry] : dialog.getParamsPanel()->getTypeChoices())
        if (entry.second)
            return entry.second;
    return nullptr;
}

std::string valueOf(const char* key, const TorviISO6946ResistanceDlg& dialog)
{
    std::string value;
    if (const ci::ParameterMap* values = ci::pparam("values", dialog.getParameters()))
        ci::get_param(key, *values, value);
    return value;
}

TEST(VeltrinAppSurfaceResistanceTest, TheInternalResistanceComputedUpwardsIsStoredShownAndReopened)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const double expected = 1.0 / (5.0 + 0.9 * 4.0 * 5.67e-8 * 293.0 * 293.0 * 293.0);
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
            selectCondition(*controls.boundaries, "Internal Environment");
            BoundaryPropertiesPanel* panel = Veltrin::test::findIn<BoundaryPropertiesPanel>(
                &frame, [](BoundaryPropertiesPanel& p) { return p.IsShownOnScreen() && p.button("surface_resistance"); });
            ASSERT_NE(panel, nullptr);

            dialogs.whileShown(
                [](wxDialog& shown)
                {
                    auto* dialog = dynamic_cast<TorviISO6946ResistanceDlg*>(&shown);
                    ASSERT_NE(dialog, nullptr);
                    ASSERT_TRUE(ci::test::chooseAlternative(environmentChoice(*dialog), "__internal__"));
                    std::vector<wxTextCtrl*> fields;
                    collectBelow(environmentPanel(*dialog), fields);
                    ASSERT_FALSE(fields.empty());
                    wxTextCtrl& temperature = *fields[0];
                    // A typo keeps the temperature and shows it again.
                    const wxString before = temperature.GetValue();
                    temperature.ChangeValue(wxEmptyString);
                    ci::test::typeInto(temperature, "abc");
                    ci::test::leaveField(temperature);
                    EXPECT_EQ(temperature.GetValue(), before);
                    // Heat flow upwards: the second entry of the direction choice.
                    std::vector<wxChoice*> plain;
                    std::vector<TorviKastelworksWidgets::TorviComboBox*> combos;
                    collectBelow(environmentPanel(*dialog), plain);
                    collectBelow(environmentPanel(*dialog), combos);
                    wxWindow* direction = !combos.empty() ? static_cast<wxWindow*>(combos[0])
                                                          : static_cast<wxWindow*>(plain.empty() ? nullptr : plain[0]);
                    ASSERT_NE(direction, nullptr);
                    ci::test::chooseEntry(direction, 1);
                    ci::test::processPendingEvents();
                    EXPECT_EQ(valueOf("f", *dialog), "u");
                    click(*dialog->getOkButton());
                });
            click(*panel->button("surface_resistance"));
            EXPECT_NEAR(ci::dparam("surface_resistance", panel->getVariant()), expected, 1e-6);
            EXPECT_EQ(panel->textField("surface_resistance")->GetValue(), wxString::Format("%.3f", expected));
            EXPECT_NE(ci::pparam("surface_resistance_computation", panel->getVariant()), nullptr);

            // ">>" again opens the stored calculation; Cancel keeps the value.
            std::string environment;
            std::string flow;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<TorviISO6946ResistanceDlg&>(shown);
                    environment = valueOf("__descriptor_name__", dialog);
                    flow = valueOf("f", dialog);
                    click(*dialog.getCancelButton());
                });
            click(*panel->button("surface_resistance"));
            EXPECT_EQ(environment, "__internal__");
            EXPECT_EQ(flow, "u");
            EXPECT_NEAR(ci::dparam("surface_resistance", panel->getVariant()), expected, 1e-6);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_surface_resistance_test
