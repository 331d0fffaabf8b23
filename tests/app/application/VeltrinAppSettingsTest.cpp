// The settings as a user changes them in the real application opened on the
// example three-layer wall: View > "Settings" with a negative auto-backup
// interval typed (refused), then the US units chosen (the cursor position in
// the status bar, kept in millimetres, then shows inches, and the simulated
// wall's legend its temperatures in the US unit), the SI units again (the
// legend back in °C), then the colour scheme changed (the next-run warning);
// View > "Project settings" with the project's name typed (the project is
// modified).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "MouseInput.h"
#include "NativeWindowInput.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace veltrin_app_settings_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using TorviKastelworksWidgets::TorviParamsPanel;

void menuCommand(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    const int id = frame.GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << item.utf8_string();
    command(frame, id);
}

TorviKastelworksWidgets::ParamDescriptorGUI* controlOf(wxDialog& dialog, const std::string& bind)
{
    auto* panel = Veltrin::test::findIn<TorviParamsPanel>(
        &dialog, [&bind](TorviParamsPanel& p) { return p.getControls().count(bind) != 0; });
    return panel ? panel->getControls().at(bind).get() : nullptr;
}

// The page of the settings group that holds `window`, chosen as a click on its tab does.
void choosePageOf(wxWindow& window)
{
    for (wxWindow* child = &window; child && !child->IsTopLevel(); child = child->GetParent())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child->GetParent()))
            book->SetSelection(static_cast<size_t>(book->FindPage(child)));
    ci::test::processPendingEvents();
}

wxTextCtrl* fieldOf(wxDialog& dialog, const std::string& bind)
{
    auto* text = dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(controlOf(dialog, bind));
    return text ? text->getTextCtrl() : nullptr;
}

void typeAndLeave(wxTextCtrl& field, const wxString& text)
{
    choosePageOf(field);
    field.SetFocus();
    ci::test::typeAndLeave(field, text);
}

// The entry of `key` chosen in the drop-down list of `bind`.
bool choose(wxDialog& dialog, const std::string& bind, const std::string& key)
{
    auto* choice = dynamic_cast<TorviKastelworksWidgets::ChoiceDescriptorGUI*>(controlOf(dialog, bind));
    if (!choice)
        return false;
    choosePageOf(*choice->getListControl());
    const int index = choice->getSelection(key);
    if (index < 0)
        return false;
    ci::test::chooseEntry(choice->getListControl(), index);
    ci::test::processPendingEvents();
    return true;
}

// The first text of the status bar: the cursor position. It sits in the
// bar beside the snap buttons ("Toggle grid", ...).
wxStaticText* cursorPositionText(Veltrin::MainFrame& frame)
{
    for (wxBitmapButton* button : windowsBelow<wxBitmapButton>(frame))
        if (button->GetToolTipText() == wxT("Toggle grid"))
            for (wxWindow* sibling : button->GetParent()->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(sibling))
                    return text;
    return nullptr;
}

TEST(VeltrinAppSettingsTest, SettingsAndProjectSettingsFromTheViewMenu)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const int result = runWithTheExampleWall(
        user,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            ASSERT_FALSE(frame.getProject()->isDirty());
            ASSERT_EQ(frame.getUnitsManager()->getCurrentUnitsSet(), L"SI");
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            paint(canvas);

            // The wall simulated: the Simulation tab's legend reads in °C.
            pressSimulate(frame);
            Veltrin::SimulationGradientBitmap* legend = Veltrin::test::findIn<Veltrin::SimulationGradientBitmap>(
                frame.getSimulationPanel(), [](Veltrin::SimulationGradientBitmap&) { return true; });
            ASSERT_TRUE(legend);
            EXPECT_TRUE(legend->getValueText().EndsWith(wxT(" °C"))) << legend->getValueText().utf8_string();
            const wxString siLow = legend->getMinText();

            // View > "Settings": an interval of -3 minutes is refused with its
            // message and the dialog stays; then the US units and OK.
            wxString refusal;
            bool stayedOpen = false;
            bool chosen = false;
            dialogs.whileShown(
                [&](wxDialog& settings)
                {
                    wxTextCtrl* interval = fieldOf(settings, "auto_backup_interval");
                    if (!interval)
                    {
                        ADD_FAILURE() << "no auto-backup interval field";
                        settings.EndModal(wxID_CANCEL);
                        return;
                    }
                    const wxString shown = interval->GetValue();
                    typeAndLeave(*interval, wxT("-3"));
                    dialogs.answer(wxID_OK);
                    ci::test::pressDialogButton(settings, wxID_OK);
                    refusal = dialogs.messages().back();
                    stayedOpen = settings.IsModal();
                    typeAndLeave(*interval, shown);
                    chosen = choose(settings, "units", "US");
                    ci::test::pressDialogButton(settings, wxID_OK);
                });
            menuCommand(frame, wxT("View"), wxT("Settings"));
            EXPECT_EQ(dialogs.titles().front(), wxT("Settings"));
            EXPECT_TRUE(stayedOpen) << "OK took an interval of -3 minutes";
            EXPECT_EQ(refusal, wxT("Auto backup interval must be between 1 and 60."));
            EXPECT_TRUE(chosen) << "no US units in the list";
            // The deferred application has run: the units are the US ones.
            EXPECT_EQ(frame.getUnitsManager()->getCurrentUnitsSet(), L"US");
            std::wstring units;
            ci::get_param("units", *ci::pparam("localization", frame.getSettings()->m_parameters), units);
            EXPECT_EQ(units, L"US");
            int backupInterval = 0;
            ci::get_param("auto_backup_interval", *ci::pparam("backup", frame.getSettings()->m_parameters),
                          backupInterval);
            EXPECT_EQ(backupInterval, 5) << "the refused interval was not stored";
            // The legend follows at once: the threshold in the US unit, the ends converted.
            const wxString usTemperature = frame.getUnitsManager()->getCurrentUnit(L"°C");
            EXPECT_NE(usTemperature, wxT("°C"));
            EXPECT_TRUE(legend->getValueText().EndsWith(wxT(" ") + usTemperature))
                << legend->getValueText().utf8_string();
            EXPECT_NE(legend->getMinText(), siLow);

            // The pointer moved over the wall: the status bar shows the
            // position in the US units of length.
            wxStaticText* status = cursorPositionText(frame);
            ASSERT_NE(status, nullptr);
            paint(canvas);
            const wxPoint middle = pixelOf(canvas, Vec2(0.1, 0.5));
            ci::test::sendMouse(canvas, wxEVT_MOTION, middle);
            ci::test::sendMouse(canvas, wxEVT_MOTION, middle + wxPoint(3, 2));
            ci::test::processPendingEvents();
            const wxString position = status->GetLabel();
            const wxString usLength = frame.getUnitsManager()->getCurrentUnit(L"mm");
            EXPECT_NE(usLength, wxT("mm"));
            EXPECT_TRUE(position.Contains(wxT(" ") + usLength)) << position.utf8_string();
            EXPECT_FALSE(position.Contains(wxT(" mm"))) << position.utf8_string();
            // The pointer is a few pixels from (0.1 m, 0.5 m) of the wall: 3.94 in and 19.69 in.
            double x = 0.0;
            double y = 0.0;
            EXPECT_TRUE(position.BeforeFirst(' ').ToCDouble(&x)) << position.utf8_string();
            EXPECT_TRUE(position.AfterFirst(';').Trim(false).BeforeFirst(' ').ToCDouble(&y))
                << position.utf8_string();
            EXPECT_NEAR(x, 0.1 / 0.0254, 1.0);
            EXPECT_NEAR(y, 0.5 / 0.0254, 1.0);

            // Back to the SI units: the legend is in °C again, with the ends it had.
            dialogs.whileShown(
                [&](wxDialog& settings)
                {
                    EXPECT_TRUE(choose(settings, "units", "SI"));
                    ci::test::pressDialogButton(settings, wxID_OK);
                });
            menuCommand(frame, wxT("View"), wxT("Settings"));
            EXPECT_EQ(frame.getUnitsManager()->getCurrentUnitsSet(), L"SI");
            EXPECT_TRUE(legend->getValueText().EndsWith(wxT(" °C"))) << legend->getValueText().utf8_string();
            EXPECT_EQ(legend->getMinText(), siLow);

            // The colour scheme changed: the next-run warning.
            bool light = false;
            dialogs.whileShown(
                [&](wxDialog& settings)
                {
                    light = choose(settings, "color_scheme", "light");
                    ci::test::pressDialogButton(settings, wxID_OK);
                });
            dialogs.answer(wxID_OK);
            menuCommand(frame, wxT("View"), wxT("Settings"));
            EXPECT_TRUE(light);
            EXPECT_EQ(dialogs.messages().back(), wxT("New settings will be applied at next program run."));
            std::string scheme;
            ci::get_param("color_scheme", *ci::pparam("gui", frame.getSettings()->m_parameters), scheme);
            EXPECT_EQ(scheme, "light");

            // View > "Project settings": the project's name typed, OK.
            dialogs.whileShown(
                [&](wxDialog& tags)
                {
                    wxTextCtrl* name = fieldOf(tags, "project_name");
                    if (!name)
                    {
                        ADD_FAILURE() << "no project name field";
                        tags.EndModal(wxID_CANCEL);
                        return;
                    }
                    typeAndLeave(*name, wxT("North wall"));
                    ci::test::pressDialogButton(tags, wxID_OK);
                });
            menuCommand(frame, wxT("View"), wxT("Project settings"));
            EXPECT_EQ(dialogs.titles().back(), wxT("Project Settings"));
            EXPECT_TRUE(frame.getProject()->isDirty());
            std::wstring projectName;
            ci::get_param("project_name", *ci::pparam("project_tags", frame.getProject()->getUserParams()),
                          projectName);
            EXPECT_EQ(projectName, L"North wall");

            // Closing asks about the modified project; No leaves it unsaved.
            dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_settings_test
