#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviGraphicLayout/DialogReturn.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/IntDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace numeric_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

ParameterMap countDescriptor()
{
    return {{"bind", std::string("count")}, {"type", std::string("int")}, {"name", std::wstring(L"Count")}};
}

ParameterMap countTo10()
{
    ParameterMap descriptor = countDescriptor();
    descriptor["min"] = 0;
    descriptor["max"] = 10;
    return descriptor;
}

TEST(NumericDescriptorGUILayout, ColumnsOfUnitLabelAndSlider)
{
    struct Case
    {
        const char* what;
        int textColumns;
        bool inBox;
        bool slider;
        bool unit;
        int unitColumn;
        int sliderColumn;
        int count;
    };
    const std::vector<Case> cases = {
        {"label and field", 2, false, false, false, -1, -1, 2},
        {"unit label", 2, false, false, true, 2, -1, 3},
        {"slider and unit label", 2, false, true, true, 2, 3, 7},
        {"slider only", 2, false, true, false, -1, 3, 6},
        {"no label, slider and unit", 1, false, true, true, 1, 3, 7},
        {"descriptor choice, slider and unit", 3, false, true, true, 3, 4, 8},
        {"choices, slider and unit", 3, false, true, true, 3, 4, 8},
        {"box with slider and unit", 4, true, true, true, -1, -1, 7},
        {"box with unit", 4, true, false, true, -1, -1, 5},
        {"box alone", 4, true, false, false, -1, -1, 4},
    };
    for (const Case& c : cases)
    {
        const NumericDescriptorGUI::Columns columns =
            NumericDescriptorGUI::layoutColumns(c.textColumns, c.inBox, c.slider, c.unit);
        EXPECT_EQ(columns.unit, c.unitColumn) << c.what;
        EXPECT_EQ(columns.slider, c.sliderColumn) << c.what;
        EXPECT_EQ(columns.count, c.count) << c.what;
        if (columns.slider >= 0)
        {
            EXPECT_GT(columns.slider, std::max(columns.unit, c.textColumns - 1)) << c.what << ": no overlap";
            EXPECT_GE(columns.count, columns.slider + 3) << c.what;
        }
    }
}

TEST(IntDescriptorGUIValues, ArithmeticValuesAreTakenOthersGiveTheDefault)
{
    struct Case
    {
        const char* what;
        boost::any value;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"int", 5, 5},
        {"double 3.0", 3.0, 3},
        {"double 2.9 truncates", 2.9, 2},
        {"double -2.9 truncates toward zero", -2.9, -2},
        {"float", 6.5f, 6},
        {"long", 7L, 7},
        {"unsigned", 8u, 8},
        {"short", short(-9), -9},
        {"bool", true, 1},
        {"long beyond int saturates", 5000000000L, std::numeric_limits<int>::max()},
        {"double below int saturates", -1e12, std::numeric_limits<int>::min()},
        {"NaN", nan, 4},
        {"infinity", std::numeric_limits<double>::infinity(), 4},
        {"float -infinity", -std::numeric_limits<float>::infinity(), 4},
        {"narrow text", std::string("12"), 4},
        {"wide text", std::wstring(L"12"), 4},
        {"empty", boost::any(), 4},
    };
    ParameterMap descriptor = countDescriptor();
    descriptor["default"] = 4.0; // a default stored as a double is read as an int
    const IntDescriptorGUI control(descriptor, {}, {}, nullptr, -1, false);
    for (const Case& c : cases)
    {
        boost::any value = c.value;
        control.checkValue(value);
        ASSERT_EQ(value.type(), typeid(int)) << c.what;
        EXPECT_EQ(boost::any_cast<int>(value), c.expected) << c.what;
    }
    const IntDescriptorGUI withoutDefault(countDescriptor(), {}, {}, nullptr, -1, false);
    boost::any empty;
    withoutDefault.checkValue(empty);
    EXPECT_EQ(boost::any_cast<int>(empty), 0);
}

class IntDescriptorGUITest : public PanelTest
{
protected:
    std::unique_ptr<IntDescriptorGUI> make(const ParameterMap& descriptor, int row = 0, int col = 0,
                                           const boost::shared_ptr<ci::UnitsManager>& units = nullptr)
    {
        auto control = std::make_unique<IntDescriptorGUI>(descriptor, reports.callback(), ParamDescriptorGUI::ButtonCallback(), units, -1, false);
        control->init(&creator);
        control->createGUI(panel, sizer, style, row, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // A parameter panel in the fixture's frame, showing `descriptors`.
    TorviParamsPanel* makeParamsPanel(wxWindow* parent, const std::vector<ParameterMap>& descriptors,
                                      const ParameterMap& parameters)
    {
        auto* p = new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0, 0, 0,
                                       5, 5, "TorviParamsPanel", style, {});
        p->setParamsChangedCallback([this] { ++panelChanges; });
        p->setDescriptors(descriptors, parameters);
        return p;
    }

    static IntDescriptorGUI& intControl(TorviParamsPanel& p, const std::string& bind)
    {
        auto* control = dynamic_cast<IntDescriptorGUI*>(p.getControls().at(bind).get());
        EXPECT_NE(control, nullptr);
        return *control;
    }

    Reports reports;
    int panelChanges = 0;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

TEST_F(IntDescriptorGUITest, SliderAndUnitLabelTakeTheirColumns)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"US");
    ParameterMap descriptor = countTo10();
    descriptor["control_type"] = std::string("slider");
    descriptor["unit"] = std::wstring(L"\u00b0C");
    descriptor["callback_button"] = std::wstring(L"...");
    const auto control = make(descriptor, 1, 2, units);

    EXPECT_EQ(cellOf(sizer, control->getLabel()), wxGBPosition(1, 2));
    EXPECT_EQ(cellOf(sizer, control->getTextCtrl()), wxGBPosition(1, 3));
    ASSERT_NE(control->getUnitLabel(), nullptr);
    EXPECT_EQ(cellOf(sizer, control->getUnitLabel()), wxGBPosition(1, 4));
    ASSERT_NE(control->getSlider(), nullptr);
    EXPECT_EQ(cellOf(sizer, control->getSlider()), wxGBPosition(1, 5));
    EXPECT_EQ(sizer->FindItem(control->getSlider())->GetSpan(), wxGBSpan(1, 3));
    EXPECT_EQ(control->getSlider()->GetMax(), 255);
    ASSERT_NE(control->getCallbackButton(), nullptr);
    EXPECT_EQ(cellOf(sizer, control->getCallbackButton()), wxGBPosition(1, 9));
    EXPECT_EQ(control->getRows(), 1);
    EXPECT_EQ(control->getCols(), 8) << "seven, and the button's";

    EXPECT_EQ(control->getUnitLabel()->GetLabel(), L"°F") << "the display unit of the current set";
    units->setCurrentUnitsSet(L"SI");
    EXPECT_EQ(control->getUnitLabel()->GetLabel(), L"°F") << "until the next set";
    control->set(4);
    EXPECT_EQ(control->getUnitLabel()->GetLabel(), wxString(L"\u00b0C"));
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "4") << "ints are shown unconverted";
    EXPECT_EQ(control->getSlider()->GetValue(), 102);
    EXPECT_TRUE(reports.binds.empty());
}

TEST_F(IntDescriptorGUITest, SetShowsIntsAndTheDefaultForTheRest)
{
    ParameterMap descriptor = countDescriptor();
    descriptor["default"] = 1;
    const auto control = make(descriptor);
    struct Case
    {
        const char* what;
        boost::any value;
        const char* shown;
        int stored;
    };
    const std::vector<Case> cases = {
        {"double 3.0", 3.0, "3", 3},
        {"long 7", 7L, "7", 7},
        {"text", std::wstring(L"9"), "1", 1},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "1", 1},
        {"empty", boost::any(), "1", 1},
        {"no value mark", std::numeric_limits<int>::max(), "-", std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
    {
        control->set(c.value);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), c.shown) << c.what;
        EXPECT_EQ(boost::any_cast<int>(control->get()), c.stored) << c.what;
    }
    // A field showing "no value" keeps it when it is left untouched.
    loseFocus(control->getTextCtrl());
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "-");
    EXPECT_TRUE(reports.binds.empty()) << "set never reports";

    const auto plain = make(countDescriptor(), 1, 0);
    plain->set(boost::any());
    EXPECT_EQ(plain->getTextCtrl()->GetValue(), "0");
}

TEST_F(IntDescriptorGUITest, TypedValueIsClampedOnFocusLossAndReportedOnce)
{
    TorviParamsPanel* p = makeParamsPanel(panel, {countTo10()}, {{"count", 3}});
    IntDescriptorGUI& control = intControl(*p, "count");
    wxTextCtrl* field = control.getTextCtrl();
    EXPECT_EQ(field->GetValue(), "3");

    loseFocus(field);
    EXPECT_EQ(panelChanges, 0) << "an untouched field reports nothing";

    field->SelectAll();
    ci::test::typeInto(*field, "15");
    EXPECT_EQ(panelChanges, 0);
    loseFocus(field);
    EXPECT_EQ(field->GetValue(), "10");
    EXPECT_EQ(panelChanges, 1);
    EXPECT_EQ(boost::any_cast<int>(p->getParameters(false).at("count")), 10);
    loseFocus(field);
    EXPECT_EQ(panelChanges, 1);

    // Text without a number gives the default; a fraction is cut.
    field->ChangeValue("7.9 items");
    loseFocus(field);
    EXPECT_EQ(field->GetValue(), "7");
    field->ChangeValue("many");
    loseFocus(field);
    EXPECT_EQ(field->GetValue(), "0");
    EXPECT_EQ(boost::any_cast<int>(p->getParameters(false).at("count")), 0);
    EXPECT_EQ(panelChanges, 3);
}

TEST_F(IntDescriptorGUITest, EnterWithoutOkButtonReportsAtOnce)
{
    TorviParamsPanel* p = makeParamsPanel(panel, {countTo10()}, {{"count", 3}});
    wxTextCtrl* field = intControl(*p, "count").getTextCtrl();
    ci::test::typeInto(*field, "\r");
    EXPECT_EQ(panelChanges, 0) << "Enter without a change reports nothing";
    field->SelectAll();
    ci::test::typeInto(*field, "8\r");
    EXPECT_EQ(panelChanges, 1);
    EXPECT_EQ(boost::any_cast<int>(p->getParameters(false).at("count")), 8);
}

TEST_F(IntDescriptorGUITest, EnterInADialogNormalisesAndThenPressesItsDefaultButton)
{
    auto* dialog = new wxDialog(frame, wxID_ANY, "Parameters", wxPoint(40, 40), wxDefaultSize);
    TorviParamsPanel* p = makeParamsPanel(dialog, {countTo10()}, {{"count", 3}});
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    TorviKastelworksWidgets::pressDefaultOnReturn(*dialog, *ok);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(p, 1, wxEXPAND);
    column->Add(ok, 0, wxALL, 5);
    dialog->SetSizerAndFit(column);
    dialog->Show();
    for (int i = 0; i < 200 && !ok->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // What the parameters hold when OK is pressed.
    std::vector<int> pressedWith;
    ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&)
             { pressedWith.push_back(boost::any_cast<int>(p->getParameters(false).at("count"))); });

    wxTextCtrl* field = intControl(*p, "count").getTextCtrl();
    field->SetFocus();
    ci::test::processPendingEvents();
    field->SelectAll();
    ci::test::typeInto(*field, "12\r");
    ASSERT_EQ(pressedWith.size(), 1u) << "Return presses OK";
    EXPECT_EQ(pressedWith.front(), 10) << "with the typed value normalised first";
    EXPECT_EQ(field->GetValue(), "10");
    EXPECT_EQ(panelChanges, 1) << "normalised once";
    loseFocus(field);
    EXPECT_EQ(panelChanges, 1);

    // A disabled OK button is not pressed: Enter normalises only.
    ok->Disable();
    field->SelectAll();
    ci::test::typeInto(*field, "4\r");
    EXPECT_EQ(panelChanges, 2);
    EXPECT_EQ(field->GetValue(), "4");
    EXPECT_EQ(pressedWith.size(), 1u);
    dialog->Destroy();
}

TEST_F(IntDescriptorGUITest, UpdateOnTextNormalisesEveryKeystroke)
{
    ParameterMap descriptor = countTo10();
    descriptor["update_on_text"] = true;
    const auto control = make(descriptor);
    control->set(0);
    wxTextCtrl* field = control->getTextCtrl();
    field->SetInsertionPointEnd();
    ci::test::typeInto(*field, "7");
    EXPECT_EQ(field->GetValue(), "7") << "07 normalised at once";
    EXPECT_EQ(reports.binds.size(), 1u);
    ci::test::typeInto(*field, "5");
    EXPECT_EQ(field->GetValue(), "10") << "75 beyond the maximum";
    EXPECT_EQ(reports.binds.size(), 2u);
    EXPECT_EQ(boost::any_cast<int>(control->get()), 10);
}

TEST_F(IntDescriptorGUITest, SliderPositionSetsTheFieldAndReportsAnInt)
{
    ParameterMap descriptor = countTo10();
    descriptor["control_type"] = std::string("slider");
    descriptor["format"] = std::wstring(L"%i");
    const auto control = make(descriptor);
    control->set(2);
    EXPECT_EQ(control->getSlider()->GetValue(), 51);

    wxSlider* slider = control->getSlider();
    slider->SetValue(128);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetEventObject(slider);
    moved.SetInt(128);
    slider->ProcessWindowEvent(moved);
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "5") << "an integer format prints the slider's value as %.0f";
    EXPECT_EQ(reports.binds, std::vector<std::string>{"count"});
    ASSERT_EQ(control->get().type(), typeid(int));
    EXPECT_EQ(boost::any_cast<int>(control->get()), 5);
    loseFocus(control->getTextCtrl());
    EXPECT_EQ(reports.binds.size(), 1u) << "the slider's text is the committed one";
}

TEST_F(IntDescriptorGUITest, ChangedSaturatesTypedIntegers)
{
    const auto control = make(countDescriptor());
    control->set(0);
    struct Case
    {
        const char* typed;
        int stored;
    };
    for (const Case& c : {Case{"99999999999", std::numeric_limits<int>::max()},
                          Case{"-99999999999", std::numeric_limits<int>::min()}, Case{"-12", -12}})
    {
        control->getTextCtrl()->ChangeValue(c.typed);
        control->changed();
        EXPECT_EQ(boost::any_cast<int>(control->get()), c.stored) << c.typed;
    }
}

} // namespace numeric_descriptor_gui_test
