// The calculators open on what they edit, in the real application from an empty start. On the
// Areas tab a material of 0.5 W/mK typed into its conductivity: "R" opens on R = 1 / λ over one
// metre, 2.0 m²K/W and 100 cm (EN ISO 6946, 6.7.1: R = d / λ), and OK on those values leaves the
// conductivity as it was; 4 m²K/W over the same metre then gives 0.25 W/mK, on which "R" opens
// next. On the Boundary tab ">>" beside the surface resistance opens the surface resistance
// dialog on the internal environment of EN ISO 6946 for "Internal Environment" (given a constant
// resistance first, which shows the button) and on the external one for "External Environment":
// the warmer of the two conditions is the inside, as the section's U value takes it.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace veltrin_app_dialogs_open_on_their_subject_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::TorviConstructionMaterialsPanel;
using TorviKastelworksWidgets::TorviISO6946ResistanceDlg;

// What the resistance calculator shows when it opens, R and the thickness.
struct Opened
{
    wxString r;
    wxString thickness;
};
// "R" pressed and its calculator answered: `typedR`, when not empty, typed over R, then OK.
Opened pressR(wxButton& r, ci::test::ModalDialogAnswers& dialogs, const wxString& typedR)
{
    Opened opened;
    dialogs.whileShown(
        [&opened, typedR](wxDialog& shown)
        {
            ASSERT_NE(dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&shown), nullptr);
            std::vector<wxTextCtrl*> fields;
            collectBelow(&shown, fields);
            ASSERT_EQ(fields.size(), 2u);
            opened = {fields[0]->GetValue(), fields[1]->GetValue()};
            if (!typedR.empty())
                ci::test::typeAndLeave(*fields[0], typedR);
            wxButton* ok = buttonWithId(shown, wxID_OK);
            ASSERT_NE(ok, nullptr);
            click(*ok);
        });
    click(r);
    ci::test::processPendingEvents();
    return opened;
}

// The environment the surface resistance dialog opens on from ">>" of `name`'s flows, cancelled.
std::string environmentOpenedFor(Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs,
                                 const wxString& name)
{
    const auto controls = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls();
    selectCondition(*controls.boundaries, name);
    BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
    if (panel == nullptr)
    {
        ADD_FAILURE() << "no flows page for " << name.utf8_string();
        return {};
    }
    if (!panel->button("surface_resistance")->IsShownOnScreen())
    {
        // A computed type hides the value and its ">>": a constant resistance shows both.
        pick(*panel->choice("surface_resistance_type"), "Constant");
        panel = shownFlowsPanel(frame);
    }
    wxButton* more = panel->button("surface_resistance");
    EXPECT_TRUE(more->IsShownOnScreen()) << name.utf8_string();
    std::string environment;
    dialogs.whileShown(
        [&environment](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<TorviISO6946ResistanceDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            if (const ci::ParameterMap* values = ci::pparam("values", dialog->getParameters()))
                ci::get_param("__descriptor_name__", *values, environment);
            click(*dialog->getCancelButton());
        });
    click(*more);
    return environment;
}

TEST(VeltrinAppDialogsOpenOnTheirSubjectTest,
     TheResistanceCalculatorAndTheSurfaceResistanceOpenOnWhatTheyEdit)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviConstructionMaterialsPanel& editor = *frame.getAreasPanel()->getConstructionMaterialsPanel();
            TorviKastelworksWidgets::TorviTextCtrl& conductivity = *editor.m_fields.at("conductivity_x");
            ci::test::typeAndLeave(conductivity, "0.5");
            ASSERT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, 0.5);
            wxButton* r = editor.rowButton("conductivity_x", 3);
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(r->IsShownOnScreen());

            // OK on what it opened with: nothing changes.
            const wxString typed = conductivity.GetValue();
            Opened opened = pressR(*r, dialogs, wxString());
            EXPECT_EQ(opened.r, "2.0000");
            EXPECT_EQ(opened.thickness, "100.000");
            EXPECT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, 0.5);
            EXPECT_EQ(conductivity.GetValue(), typed);

            // 4 m²K/W over the metre it shows: 0.25 W/mK, on which it opens next.
            pressR(*r, dialogs, "4");
            EXPECT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, 0.25);
            opened = pressR(*r, dialogs, wxString());
            EXPECT_EQ(opened.r, "4.0000");
            EXPECT_EQ(opened.thickness, "100.000");
            EXPECT_DOUBLE_EQ(editor.getMaterial(false).m_conductivity.x, 0.25);

            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            EXPECT_EQ(environmentOpenedFor(frame, dialogs, "Internal Environment"), "__internal__");
            EXPECT_EQ(environmentOpenedFor(frame, dialogs, "External Environment"), "__external__");
        });
}

} // namespace
} // namespace veltrin_app_dialogs_open_on_their_subject_test
