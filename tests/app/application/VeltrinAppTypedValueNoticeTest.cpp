// Typed values that a field does not take as they stand, in the real
// application as a user meets them: the two-layer wall drawn; on the Areas
// tab a conductivity of -1 typed in the material editor is refused at the
// field, which shows the previous value marked, and the status bar at the
// foot of the window says why; on the Boundary tab "abc" typed as the air
// temperature of "External Environment" keeps 0 °C, marked and said the same
// way, and 5 typed there afterwards is taken and clears both. After Simulate,
// a view added in View > Views and -5 typed as its duration (at least 0 s)
// stores 0, which the field shows marked with its notice in the status bar.
// On the example wall: -300 as the outdoor air temperature is held at
// absolute zero, 150 % as "φ sat." of the Mold page at 100 %, an emptied
// condition or material name keeps the old one, and "0,035" as a conductivity
// is read as 0.035. From an empty start: the rectangle tool picked, Enter
// pressed with the pointer over the drawing, and in "Add Rectangle"
// "Rectangle by size" picked from the choice list with the real pointer
// (the list lying over "Use keyboard", as the dialog is placed at 1280 x 800);
// a width of 0 then keeps the dialog open with what was typed.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"
#include "../../customWXWidgets/wxTorviParamsPanel/StrictNumberFieldInput.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "FrameIds.h"
#include "GLCanvas.h"
#include "Graph2DGUIManagerInst.h"
#include "LinesPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsFrame.h"

#include "ButtonInput.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "NativeWindowInput.h"
#include "WindowManager.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <optional>
#include <string>
#include <utility>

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

// The stored value `key` of the condition `name`'s `variant`.
std::optional<double> stored(Veltrin::MainFrame& frame, const std::wstring& name, const char* variant,
                             const char* key)
{
    const std::optional<ci::ParameterMap> boundary = condition(frame, name);
    const ci::ParameterMap* map = boundary ? ci::pparam(variant, *boundary) : nullptr;
    double value = 0.0;
    if (map == nullptr || !ci::get_param(key, *map, value))
        return std::nullopt;
    return value;
}

TEST(VeltrinAppTypedValueNoticeTest, TemperaturesHumiditiesNamesAndDecimalCommasOnTheExampleWall)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            const std::size_t boxesBefore = dialogs.messages().size();
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            TorviKastelworksWidgets::TorviBoundaryPanel& boundaries =
                *frame.getBoundaryPanel()->getBoundaryParamsPanel();
            wxListBox& list = *boundaries.getBridgeControls().boundaries;
            const int external = list.FindString("External", false);
            ASSERT_NE(external, wxNOT_FOUND) << wxJoin(list.GetStrings(), ',').utf8_string();
            const wxString name = list.GetString(static_cast<unsigned>(external));
            selectCondition(list, name);

            // -300 °C as the air temperature: absolute zero held, framed and said.
            TorviKastelworksWidgets::BoundaryPropertiesPanel* flows = shownFlowsPanel(frame);
            ASSERT_NE(flows, nullptr);
            wxTextCtrl* air = flows->textField("air_temperature");
            ASSERT_NE(air, nullptr);
            ASSERT_TRUE(air->IsShownOnScreen());
            retype(*air, "-300");
            const std::optional<double> airStored = stored(frame, name.ToStdWstring(), "flows", "air_temperature");
            ASSERT_TRUE(airStored);
            EXPECT_NEAR(*airStored, -273.15, 1e-9);
            EXPECT_EQ(air->GetValue(), "-273.150");
            EXPECT_TRUE(isFieldMarked(*air));
            const wxString held =
                "-300 is below the minimum -273.150 °C of \"Air temperature\": -273.150 °C used.";
            EXPECT_EQ(air->GetToolTipText(), held);
            EXPECT_TRUE(windowSays(frame, held)) << "the status bar";

            // 150 % as "φ sat." on the Mold page: 100 % held.
            TorviKastelworksWidgets::BoundaryPropertiesPanel* mold = nullptr;
            for (const auto& [variant, panel] : boundaries.getVariantPanels())
                if (variant == "mold")
                    mold = panel;
            ASSERT_NE(mold, nullptr);
            auto* variants = dynamic_cast<wxAuiNotebook*>(mold->GetParent());
            ASSERT_NE(variants, nullptr);
            choosePage(*variants, "Mold");
            wxTextCtrl* saturation = mold->textField("phi_sat");
            ASSERT_NE(saturation, nullptr);
            ASSERT_TRUE(saturation->IsShownOnScreen());
            retype(*saturation, "150");
            const std::optional<double> saturationStored = stored(frame, name.ToStdWstring(), "mold", "phi_sat");
            ASSERT_TRUE(saturationStored);
            EXPECT_DOUBLE_EQ(*saturationStored, 1.0) << "stored as a fraction";
            EXPECT_TRUE(isFieldMarked(*saturation));
            const wxString full = saturation->GetToolTipText();
            EXPECT_NE(full.Find("150 is above the maximum 100"), wxNOT_FOUND) << full.utf8_string();
            EXPECT_TRUE(windowSays(frame, full));

            // The condition's name emptied: the old name kept, framed and said.
            wxTextCtrl* nameField = Veltrin::test::findIn<wxTextCtrl>(
                &boundaries, [&](wxTextCtrl& field) { return field.IsShownOnScreen() && field.GetValue() == name; });
            ASSERT_NE(nameField, nullptr);
            retype(*nameField, "");
            EXPECT_TRUE(condition(frame, name.ToStdWstring())) << "the condition keeps its name";
            EXPECT_EQ(nameField->GetValue(), name);
            EXPECT_NE(list.FindString(name, true), wxNOT_FOUND);
            for (unsigned int n = 0; n < list.GetCount(); ++n)
                EXPECT_FALSE(list.GetString(n).Trim().empty()) << "a blank row at " << n;
            EXPECT_TRUE(isFieldMarked(*nameField));
            const wxString kept = "\"Name\" cannot be empty: the previous name \"" + name + "\" kept.";
            EXPECT_EQ(nameField->GetToolTipText(), kept);
            EXPECT_TRUE(windowSays(frame, kept));

            // "0,035" as a conductivity on the Areas tab is 0.035 W/mK.
            selectPage(frame, Veltrin::ID_AREAS_PANEL);
            TorviKastelworksWidgets::TorviConstructionMaterialsPanel& editor =
                *frame.getAreasPanel()->getConstructionMaterialsPanel();
            TorviKastelworksWidgets::TorviTextCtrl& conductivity = *editor.m_fields.at("conductivity_x");
            ASSERT_TRUE(conductivity.IsShownOnScreen());
            retype(conductivity, "0,035");
            EXPECT_NEAR(editor.getMaterial(false).m_conductivity.x, 0.035, 1e-12);
            EXPECT_FALSE(isFieldMarked(conductivity)) << conductivity.GetToolTipText().utf8_string();

            // The material's name emptied keeps it too.
            TorviKastelworksWidgets::TorviTextCtrl& materialName = *editor.m_fields.at("name");
            const std::wstring materialBefore = editor.getMaterial(false).m_strName;
            ASSERT_FALSE(materialBefore.empty());
            retype(materialName, "");
            EXPECT_EQ(editor.getMaterial(false).m_strName, materialBefore);
            EXPECT_EQ(materialName.GetValue(), wxString(materialBefore));
            EXPECT_TRUE(isFieldMarked(materialName));
            EXPECT_EQ(dialogs.messages().size(), boxesBefore) << "no box";
            // Closed without saving.
        });
}

// The shown choice list of the dialog's type choice.
TorviKastelworksWidgets::TorviComboBox* typeChoice(wxWindow& dialog)
{
    return Veltrin::test::findIn<TorviKastelworksWidgets::TorviComboBox>(
        &dialog, [](TorviKastelworksWidgets::TorviComboBox& box) { return box.IsShownOnScreen(); });
}

// The row of the open list labelled `label` moved over `spot` (a point on
// screen) and clicked there with the real pointer; whether the list took it
// (it closes on a row taken).
bool clickRowAt(TorviKastelworksWidgets::TorviComboPopup& popup, const wxString& label, const wxPoint& spot)
{
    wxListView& rows = *popup.getList();
    const long row = rows.FindItem(-1, label);
    if (row < 0)
    {
        ADD_FAILURE() << "no row " << label.utf8_string();
        return false;
    }
    wxRect rect;
    if (!rows.GetItemRect(row, rect))
        return false;
    const wxPoint centre = rows.ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    popup.Move(popup.GetPosition() + (spot - centre));
    settle();
    clickAt(spot);
    return eventsUntil([&] { return !popup.IsModal(); }, 2);
}

TEST(VeltrinAppTypedValueNoticeTest, AddRectangleOpenedByEnterTakesThePointerAndKeepsAZeroWidth)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            settle();
            Veltrin::test::settleTasks(frame);
            ASSERT_EQ(frame.selectedPage(), frame.pagePosition(Veltrin::ID_LINES_PANEL));
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const auto lines =
                boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(frame.getCurrentConstructionLinesManager());
            ASSERT_TRUE(lines);
            auto* palette = frame.getLinesPanel()->getGraph2DPrimitivesPanel();
            wxBitmapButton* rectangleTool =
                palette->toolButton(TorviKastelworksWidgets::palette::Tool::createRectangle);
            ASSERT_NE(rectangleTool, nullptr);
            const wxBitmapButton* keyboard = palette->toolButton(TorviKastelworksWidgets::palette::Tool::keyboard);
            ASSERT_NE(keyboard, nullptr);
            clickInto(*rectangleTool);
            ASSERT_EQ(lines->getCurrentOperationMode(), ci::geometry::LinesGUIManager::OperationRectangle);

            bool opened = false;
            bool picked = false;
            wxString refusal;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    opened = true;
                    settle();
                    EXPECT_EQ(dialog.GetTitle(), "Add Rectangle");
                    TorviKastelworksWidgets::TorviComboBox* choice = typeChoice(dialog);
                    if (choice == nullptr)
                    {
                        ADD_FAILURE() << "no type choice";
                        dialog.EndModal(wxID_CANCEL);
                        return;
                    }
                    // The list is a modal popup of its own.
                    dialogs.whileShown(
                        [&](wxDialog& list)
                        {
                            settle();
                            auto* popup = dynamic_cast<TorviKastelworksWidgets::TorviComboPopup*>(&list);
                            ASSERT_NE(popup, nullptr) << list.GetTitle().utf8_string();
                            // As the dialog lies at 1280 x 800: the row over "Use keyboard".
                            const wxRect button = keyboard->GetScreenRect();
                            picked = clickRowAt(*popup, "Rectangle by size",
                                                {button.x + button.width / 2, button.y + button.height / 2});
                            if (list.IsModal())
                                list.EndModal(wxID_OK);
                        });
                    clickInto(*choice->getArrowButton());
                    eventsUntil([&] { return dialogs.pending() == 0 && !choice->getPopup()->IsShown(); }, 3);
                    settle();
                    EXPECT_EQ(choice->GetStringSelection(), "Rectangle by size");
                    if (ci::test::fieldNamed(&dialog, "Width") == nullptr)
                    {
                        ADD_FAILURE() << "the size form is not shown";
                        dialog.EndModal(wxID_CANCEL);
                        return;
                    }
                    // A width of 0: the dialog stays with what was typed.
                    ci::test::enterInField(dialog, "Corner X", "100");
                    ci::test::enterInField(dialog, "Corner Y", "200");
                    ci::test::enterInField(dialog, "Width", "0");
                    ci::test::enterInField(dialog, "Height", "500");
                    dialogs.answer(wxID_OK);
                    ci::test::pressDialogButton(dialog, wxID_OK);
                    if (!dialogs.messages().empty())
                        refusal = dialogs.messages().back();
                    EXPECT_TRUE(dialog.IsModal()) << "the dialog stays";
                    for (const auto& [field, value] : {std::pair<const char*, const char*>{"Corner X", "100"},
                                                       {"Corner Y", "200"},
                                                       {"Width", "0"},
                                                       {"Height", "500"}})
                    {
                        wxTextCtrl* text = ci::test::fieldNamed(&dialog, field);
                        ASSERT_NE(text, nullptr) << field;
                        double shown = -1.0;
                        EXPECT_TRUE(text->GetValue().ToCDouble(&shown)) << field;
                        EXPECT_EQ(shown, std::stod(value)) << field;
                    }
                    // Mended, the rectangle is made.
                    ci::test::enterInField(dialog, "Width", "300");
                    ci::test::pressDialogButton(dialog, wxID_OK);
                    if (dialog.IsModal())
                        dialog.EndModal(wxID_CANCEL);
                });
            // Enter, with the pointer over the drawing, as the user presses it.
            wxUIActionSimulator input;
            input.MouseMove(canvas.GetScreenRect().GetPosition() + canvas.GetClientSize() / 2);
            settle();
            input.Char(WXK_RETURN);
            EXPECT_TRUE(eventsUntil([&] { return dialogs.pending() == 0; }, 10));
            settle();
            EXPECT_TRUE(opened) << "Enter over the drawing opened no dialog";
            EXPECT_TRUE(picked) << "the list did not take the pointer's click";
            EXPECT_EQ(refusal, "Width must not be zero: a positive or a negative number is allowed.");
            EXPECT_EQ(lines->getGraph()->getArches().size(), 4u) << "the mended rectangle";
        });
}

} // namespace
} // namespace veltrin_app_typed_value_notice_test
