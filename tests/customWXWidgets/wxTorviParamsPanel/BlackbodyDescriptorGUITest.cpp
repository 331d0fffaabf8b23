// The blackbody control on real windows: the swatch follows the typed
// temperature, the value stays (temperature, gain), and the temperature is
// kelvin in every unit set.

#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BlackbodyDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/clrpicker.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace blackbody_control_test
{

using ci::ParameterMap;
using Light = std::pair<float, float>;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// Has no "default" entry, so a control built from it falls back to its own 6500 K and gain 1.
// Tests that need another fallback add the entry to their own copy.
ParameterMap lightDescriptor()
{
    return {
        {"bind", std::string("light")}, {"type", std::string("blackbody")}, {"name", std::wstring(L"Light")}};
}

// What a user reads along the row: each window of `row` by its column, a
// label or a field by its text, another widget by "[swatch]".
std::vector<wxString> rowTexts(wxGridBagSizer* sizer, int row, const wxWindow* swatch)
{
    // The map sorts by column, so the texts come out left to right whatever order the windows were
    // added to the sizer.
    std::map<int, wxString> byColumn;
    for (wxSizerItem* item : sizer->GetChildren())
    {
        // An item that is a spacer or a nested sizer has no window. Both pointers are tested
        // before GetPos is used, so the order of the conditions matters.
        auto* gbItem = dynamic_cast<wxGBSizerItem*>(item);
        wxWindow* window = item->GetWindow();
        if (gbItem == nullptr || window == nullptr || gbItem->GetPos().GetRow() != row)
            continue;
        wxString text = "[other]";
        // The swatch is recognised by its address before the class tests, so it reads the same in
        // the plain and the themed form.
        if (window == swatch)
            text = "[swatch]";
        else if (auto* label = dynamic_cast<wxStaticText*>(window))
            text = label->GetLabel();
        else if (auto* field = dynamic_cast<wxTextCtrl*>(window))
            text = "[" + field->GetValue() + "]";
        // The key is the column where a window starts, so a window spanning two columns is listed
        // once. Two windows starting in the same cell would leave just the later one.
        byColumn[gbItem->GetPos().GetCol()] = text;
    }
    std::vector<wxString> texts;
    for (const auto& entry : byColumn)
        texts.push_back(entry.second);
    return texts;
}

// Controls are handed a callback from reports and a pointer to creator. The tests keep them as
// local variables, so they are gone before these fixture members are destroyed.
class BlackbodyControlTest : public PanelTest
{
protected:
    // Each call takes the next sizer row, so one test can hold several controls at once, the first
    // of them in row 0. The creator is passed in by init before createGUI builds the windows.
    std::unique_ptr<BlackbodyDescriptorGUI> make(const ParameterMap& descriptor,
                                                 const boost::shared_ptr<ci::UnitsManager>& units = nullptr)
    {
        // The last argument, -1, means the control is not one of several alternatives, so its
        // cells are not shifted to the right.
        auto control = std::make_unique<BlackbodyDescriptorGUI>(
            descriptor, reports.callback(), ParamDescriptorGUI::ButtonCallback(), units, -1);
        control->init(&creator);
        control->createGUI(panel, sizer, style, row++, 0);
        panel->Layout();
        // Lets events queued by building and laying out the windows run now, so they don't mix
        // with the input a test sends next.
        ci::test::processPendingEvents();
        return control;
    }

    // any_cast needs the exact stored type and throws for another, so each comparison also checks
    // that the control stores a pair of floats.
    static Light value(const BlackbodyDescriptorGUI& control)
    {
        return boost::any_cast<Light>(control.get());
    }

    // Selecting the old text first makes the typing replace it. Leaving the field ends the edit,
    // and the tests expect one report for the whole edit, not one per key.
    static void type(FloatDescriptorGUI& field, const std::string& text)
    {
        field.getTextCtrl()->SelectAll();
        ci::test::typeInto(*field.getTextCtrl(), text);
        loseFocus(field.getTextCtrl());
    }

    ci::test::ModalDialogAnswers answers;
    Reports reports;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
    int row = 0;
};

TEST_F(BlackbodyControlTest, WithoutAValueItShows6500KelvinAndGainOneInItsRow)
{
    const auto control = make(lightDescriptor());
    // An empty value holds no pair, so this takes the same path as a value of another type and
    // shows the defaults.
    control->set(boost::any());
    EXPECT_EQ(value(*control), Light(6500.0f, 1.0f));
    EXPECT_EQ(control->shownColour(), wxColour(255, 251, 255));
    // Seven windows are listed although getCols counts eight columns, because rowTexts names a
    // window once, by its first column. The gain has no unit label, so nothing follows its field.
    EXPECT_EQ(
        rowTexts(sizer, 0, control->getColorWidget()),
        (std::vector<wxString>{"Light", "[swatch]", "Temperature", "[6500.00]", "K", "Gain", "[1.00]"}));
    EXPECT_EQ(control->getRows(), 1);
    EXPECT_EQ(control->getCols(), 3 + 3 + 2) << "the colour's columns, then each field's";
    EXPECT_TRUE(reports.binds.empty()) << "showing a value reports nothing";

    // The themed swatch is a plain panel that shows the colour as its background.
    ParamDescriptorGUI::m_bUseCustomControls = true;
    // The layout and the flag are set before the second make, which puts the themed control in row
    // 1 while the plain one stays in row 0.
    creator.setGraphicLayout(makeLayout());
    const auto themed = make(lightDescriptor());
    themed->set(Light(4000.0f, 2.0f));
    EXPECT_TRUE(themed->isCustomWidget());
    EXPECT_EQ(themed->getColorWidget()->GetBackgroundColour(), wxColour(255, 236, 136));
}

TEST_F(BlackbodyControlTest, ATypedTemperatureRepaintsTheSwatchAndKeepsTheGain)
{
    const auto control = make(lightDescriptor());
    control->set(Light(6500.0f, 2.5f));
    type(*control->getTemperature(), "4000");
    EXPECT_EQ(control->shownColour(), wxColour(255, 236, 136)) << "repainted at once";
    EXPECT_EQ(reports.binds, std::vector<std::string>{"light"}) << "once, with the bind";
    // The edit replaces the first half of the pair; 2.5 comes through from the earlier set.
    EXPECT_EQ(value(*control), Light(4000.0f, 2.5f));

    // Outside the approximation's range the swatch takes the nearer limit's
    // colour; the typed temperature is stored as it is.
    type(*control->getTemperature(), "1000");
    EXPECT_EQ(control->shownColour(), wxColour(255, 133, 0));
    EXPECT_EQ(value(*control), Light(1000.0f, 2.5f));
    type(*control->getTemperature(), "40000");
    EXPECT_EQ(control->shownColour(), wxColour(186, 252, 255));

    // A gain edit reports the bind with the temperature unchanged.
    reports.binds.clear();
    type(*control->getGain(), "0.5");
    EXPECT_EQ(reports.binds, std::vector<std::string>{"light"});
    // The temperature is still the 40000 typed last, not the limit whose colour the swatch shows,
    // so clamping for display has not leaked into the value.
    EXPECT_EQ(value(*control), Light(40000.0f, 0.5f));
    EXPECT_EQ(control->shownColour(), wxColour(186, 252, 255));
}

TEST_F(BlackbodyControlTest, TextWithoutANumberGivesTheDefaults)
{
    // fallback is the value expected when the input holds no number, and swatch is the colour that
    // belongs to its temperature.
    struct Case
    {
        const char* what;
        ParameterMap descriptor;
        Light fallback;
        wxColour swatch;
    };
    ParameterMap withDefault = lightDescriptor();
    withDefault["default"] = Light(3000.0f, 2.0f);
    ParameterMap otherDefault = lightDescriptor();
    // A lone float is not a (temperature, gain) pair, so the control must ignore this entry and
    // use 6500 and 1, not 3000.
    otherDefault["default"] = 3000.0f;
    const std::vector<Case> cases = {
        {"no default", lightDescriptor(), {6500.0f, 1.0f}, {255, 251, 255}},
        {"the descriptor's pair", withDefault, {3000.0f, 2.0f}, {255, 216, 69}},
        {"a default of another type", otherDefault, {6500.0f, 1.0f}, {255, 251, 255}},
    };
    for (const Case& c : cases)
    {
        const auto control = make(c.descriptor);
        control->set(std::string("not a light"));
        EXPECT_EQ(value(*control), c.fallback) << c.what << ": another type gives the default";
        control->set(Light(4000.0f, 3.0f));
        // The usual C and C++ conversions accept "nan" and "inf" as floating-point values, so a
        // parse that succeeds is not enough: the result must also be finite.
        for (const char* typed : {"nan", "inf", "warm"})
        {
            // Starts each round away from the defaults, so text that was merely ignored would
            // leave 4000 and 3 and fail. With the descriptor's pair the value goes from (4000, 3)
            // to (3000, 3) after the temperature edit and to (3000, 2) after the gain edit.
            control->set(Light(4000.0f, 3.0f));
            type(*control->getTemperature(), typed);
            EXPECT_EQ(value(*control), Light(c.fallback.first, 3.0f)) << c.what << ", typed " << typed;
            EXPECT_EQ(control->shownColour(), c.swatch) << c.what << ", typed " << typed;
            type(*control->getGain(), typed);
            EXPECT_EQ(value(*control), c.fallback) << c.what << ", gain typed " << typed;
        }
    }
}

TEST_F(BlackbodyControlTest, KelvinInEveryUnitSet)
{
    for (const wchar_t* set : {L"SI", L"US", L"US2"})
    {
        const auto units = boost::make_shared<ci::UnitsManager>();
        units->setCurrentUnitsSet(set);
        const auto control = make(lightDescriptor(), units);
        control->set(Light(6500.0f, 1.0f));
        // A conversion on the way to the field would change 6500.00, and one on the way back would
        // change the 3000 stored below, so both directions are covered.
        EXPECT_EQ(control->getTemperature()->getTextCtrl()->GetValue(), "6500.00") << set;
        EXPECT_EQ(control->getTemperature()->getUnitLabel()->GetLabel(), "K") << set;
        type(*control->getTemperature(), "3000");
        EXPECT_EQ(value(*control), Light(3000.0f, 1.0f)) << set << ": stored as typed";
    }
}

TEST_F(BlackbodyControlTest, APickedColourIsShownUntilTheNextTemperature)
{
    const auto control = make(lightDescriptor());
    control->set(Light(5000.0f, 1.5f));
    // Needs the plain form: the themed swatch is a panel, for which this cast gives null. The
    // assertion then stops the test before the pointer is used.
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(control->getColorWidget());
    ASSERT_NE(picker, nullptr);
    // The answer has to be queued before the press, because the press opens the dialog and returns
    // after it has closed.
    answers.chooseColour(wxColour(10, 200, 30));
    // Sending the button's own event opens the dialog without depending on the mouse or on where
    // the window stands.
    wxCommandEvent pressed(wxEVT_BUTTON, picker->GetPickerCtrl()->GetId());
    picker->GetPickerCtrl()->ProcessWindowEvent(pressed);
    EXPECT_EQ(control->shownColour(), wxColour(10, 200, 30));
    // A picked colour is not turned back into a temperature, so swatch and value disagree from
    // here until the next temperature edit repaints the swatch.
    EXPECT_EQ(value(*control), Light(5000.0f, 1.5f)) << "the value stays temperature and gain";
    EXPECT_EQ(reports.binds, std::vector<std::string>{"light"});
    type(*control->getTemperature(), "6500");
    EXPECT_EQ(control->shownColour(), wxColour(255, 251, 255));
}

TEST_F(BlackbodyControlTest, DisabledInputs)
{
    const auto control = make(lightDescriptor());
    control->set(Light(6500.0f, 1.0f));
    // The three windows that take input; the labels are left out. The same pointers are checked
    // after both calls, so the windows must be switched, not rebuilt.
    const std::vector<wxWindow*> inputs = {control->getColorWidget(),
                                           control->getTemperature()->getTextCtrl(),
                                           control->getGain()->getTextCtrl()};
    control->enableInputs(false);
    for (wxWindow* input : inputs)
        EXPECT_FALSE(input->IsEnabled()) << input->GetName();
    control->enableInputs(true);
    for (wxWindow* input : inputs)
        EXPECT_TRUE(input->IsEnabled()) << input->GetName();
}

} // namespace blackbody_control_test
