/*
 * Checks how floating-point parameters are read, converted, shown and stored, first in the value
 * functions alone and then in the float and double controls on real windows. One templated table
 * runs the same steps for both controls, with the value type choosing the descriptor's type and
 * the expected stored type. Stored values stay in the descriptor's unit, °C, while the field shows
 * and accepts the unit of the units manager, °F for the US set; a null manager means no
 * conversion. Within a test the controls share one report log, which is cleared between steps that
 * count reports.
 */
#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/DoubleDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ValuesProcessor.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace floating_controls_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// Each call returns a new map, which the tests change freely by erasing or adding keys. The
// default is a double for either type, so the float control has to convert it.
ParameterMap temperatureDescriptor(const char* type)
{
    return {{"bind", std::string("t")},
            {"type", std::string(type)},
            {"name", std::wstring(L"Temperature")},
            {"unit", std::wstring(L"\u00b0C")},
            {"default", 5.0}};
}

// The function reports success through its result and writes the number to its second argument.
// Booleans and integers count as numbers; a text does not, even one made of digits such as "12".
// The largest double turns into the largest float, so the no-value mark of one type becomes that
// of the other.
TEST(FloatingValues, AnyNumberIsReadAsTheFieldTypeOthersAreRefused)
{
    const double dmax = std::numeric_limits<double>::max();
    const float fmax = std::numeric_limits<float>::max();
    struct Case
    {
        const char* what;
        boost::any value;
        bool number;
        double asDouble;
        float asFloat;
    };
    const std::vector<Case> cases = {
        {"double 0.25", 0.25, true, 0.25, 0.25f},
        {"float", 1.5f, true, 1.5, 1.5f},
        {"int", -3, true, -3.0, -3.0f},
        {"long", 7L, true, 7.0, 7.0f},
        {"bool", true, true, 1.0, 1.0f},
        {"double beyond float saturates", 1e300, true, 1e300, fmax},
        {"negative double beyond float", -1e300, true, -1e300, -fmax},
        {"double no-value mark", dmax, true, dmax, fmax},
        {"text", std::wstring(L"12"), false, 0.0, 0.0f},
        {"empty", boost::any(), false, 0.0, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The value -99 occurs in no case, so finding it afterwards proves that a refused value
        // leaves the output untouched.
        double d = -99.0;
        float f = -99.0f;
        EXPECT_EQ(ValuesProcessor::readNumber(c.value, d), c.number) << c.what;
        EXPECT_EQ(ValuesProcessor::readNumber(c.value, f), c.number) << c.what;
        EXPECT_EQ(d, c.number ? c.asDouble : -99.0) << c.what;
        EXPECT_EQ(f, c.number ? c.asFloat : -99.0f) << c.what;
    }
}

// A leading number is enough, so "12abc" gives 12, while a text without one gives the default.
// "1e999" is too large even for a double and gives the default too, whereas "1e300" fits a double
// and saturates only when stored as a float.
TEST(FloatingValues, TypedTextIsStoredConvertedBackOrAsTheDefault)
{
    auto us = boost::make_shared<ci::UnitsManager>();
    us->setCurrentUnitsSet(L"US");
    const boost::shared_ptr<ci::UnitsManager> none;
    struct Case
    {
        const char* text;
        bool inUS;
        double stored; // in the internal unit, °C
    };
    // 86 F = (86 - 32) / 1.8 = 30 °C; 212 F = 100 °C.
    const std::vector<Case> cases = {
        {"86", true, 30.0}, {"212.00", true, 100.0}, {"86", false, 86.0}, {"12abc", false, 12.0},
        {"abc", true, 5.0}, {"-", true, 5.0},        {"", false, 5.0},    {"1e999", false, 5.0},
    };
    for (const Case& c : cases)
    {
        const auto& units = c.inUS ? us : none;
        // For "abc" in the US set the result must be 5. Converting the default as if it had been
        // typed in °F would give (5 - 32) / 1.8 = -15. The float check below needs a wider
        // tolerance because of its lower precision.
        EXPECT_NEAR(ValuesProcessor::storedDouble(temperatureDescriptor("double"), c.text, units), c.stored,
                    1e-12)
            << c.text << " the default is never converted";
        EXPECT_NEAR(ValuesProcessor::storedFloat(temperatureDescriptor("float"), c.text, units), c.stored,
                    1e-5)
            << c.text;
    }
    EXPECT_EQ(ValuesProcessor::storedFloat(temperatureDescriptor("float"), "1e300", none),
              std::numeric_limits<float>::max())
        << "a number beyond float saturates";
    // With neither a number nor a default the result is 0 in the internal unit. It is not
    // converted either, as 0 °F would be about -17.8 °C.
    ParameterMap noDefault = temperatureDescriptor("double");
    noDefault.erase("default");
    EXPECT_EQ(ValuesProcessor::storedDouble(noDefault, "none", us), 0.0);
}

class FloatingControlTest : public PanelTest
{
protected:
    // Builds the control class directly, without the factory, so the template argument alone
    // decides what is tested. With the default null units the field shows the stored number as it
    // is. The order is construct, init, createGUI, then layout.
    template <class Control>
    std::unique_ptr<Control> make(const ParameterMap& descriptor,
                                  const boost::shared_ptr<ci::UnitsManager>& units = nullptr)
    {
        auto control = std::make_unique<Control>(descriptor, reports.callback(),
                                                 ParamDescriptorGUI::ButtonCallback(), units, -1, false);
        control->init(&creator);
        control->createGUI(panel, sizer, style, row++, 0);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // The user replaces the field's text and tabs away.
    static void typeAndLeave(wxTextCtrl* field, const wxString& text)
    {
        // The old text is selected so that typing replaces it, and the loss of focus makes the
        // control store the new text.
        field->SelectAll();
        ci::test::typeInto(*field, text);
        loseFocus(field);
    }

    template <class Control, class T> void runTable();

    Reports reports;
    int row = 0;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

// T must be the value type of Control: it picks the "type" key and is the exact type expected from
// get(), since any_cast does not convert between float and double.
template <class Control, class T> void FloatingControlTest::runTable()
{
    const char* type = std::is_same_v<T, float> ? "float" : "double";
    SCOPED_TRACE(type);
    auto us = boost::make_shared<ci::UnitsManager>();
    us->setCurrentUnitsSet(L"US");

    // Display unit and conversion both ways, in the control's precision.
    {
        const auto control = make<Control>(temperatureDescriptor(type), us);
        // Both controls are given a double, so the float control also shows that it converts on
        // set. The field shows 20 * 1.8 + 32 = 68.
        control->set(20.0);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "68.00");
        ASSERT_NE(control->getUnitLabel(), nullptr);
        EXPECT_EQ(control->getUnitLabel()->GetLabel(), L"°F");
        EXPECT_TRUE(reports.binds.empty()) << "set never reports";
        typeAndLeave(control->getTextCtrl(), "86");
        ASSERT_EQ(control->get().type(), typeid(T));
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(30));
        EXPECT_EQ(reports.binds, std::vector<std::string>{"t"}) << "leaving an edited field reports once";
        // The text has not been edited since the last report, so leaving the field again must add
        // none.
        loseFocus(control->getTextCtrl());
        EXPECT_EQ(reports.binds.size(), 1u);
        reports.binds.clear();
    }

    // Values of other types, typed text, the no-value mark and the limits.
    ParameterMap plain = temperatureDescriptor(type);
    // Without a unit the numbers in the blocks that use this map are the same in the field and in
    // storage.
    plain.erase("unit");
    {
        const auto control = make<Control>(plain);
        control->set(0.25);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "0.25");
        ASSERT_EQ(control->get().type(), typeid(T));
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(0.25));

        control->set(std::wstring(L"7"));
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(5)) << "a text gives the default";
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "5.00");

        // The value 3 differs from the default 5, so the 5 after "letters" shows that the default
        // was taken and the former value was not kept.
        control->set(3);
        typeAndLeave(control->getTextCtrl(), "letters");
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(5));
        typeAndLeave(control->getTextCtrl(), "12abc");
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "12.00");
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(12));
        control->getTextCtrl()->SelectAll();
        // The carriage return stands for the Enter key. The value is read without the field losing
        // the focus, so Enter alone must have stored it.
        ci::test::typeInto(*control->getTextCtrl(), "7.5\r");
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(7.5)) << "Enter confirms without a dialog's OK";

        // The largest value of T marks "no value", and the field shows a dash for it instead of a
        // very long number.
        control->set(std::numeric_limits<T>::max());
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "-");
        EXPECT_EQ(control->getSlider(), nullptr);
    }
    {
        ParameterMap limited = plain;
        // The limits are ints here, so they too must be read as numbers of any type. Setting 15
        // then shows 10.00 while get() still returns 15, which means that showing a value must not
        // write the clamped number back.
        limited["min"] = 0;
        limited["max"] = 10;
        const auto control = make<Control>(limited);
        control->set(15.0);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "10.00");
        EXPECT_EQ(boost::any_cast<T>(control->get()), T(15)) << "only the shown value is clamped";
    }
    // The slider: (v - min) / (max - min) * 255, truncated; moving it stores
    // its value, which the field shows in the display unit.
    {
        ParameterMap slider = temperatureDescriptor(type);
        slider["min"] = 0.0;
        slider["max"] = 100.0;
        slider["control_type"] = std::string("slider");
        const auto control = make<Control>(slider, us);
        // The position is worked out from the stored 37 °C and the limits in °C, not from the °F
        // number in the field. The fraction is dropped, so 94.35 becomes 94.
        control->set(37.0);
        EXPECT_EQ(control->getSlider()->GetValue(), 94) << "0.37 * 255 = 94.35";
        reports.binds.clear();
        control->getSlider()->SetValue(51);
        // Setting the slider's position from code does not notify the control, so the event a
        // user's move would cause is sent by hand. The position must be set first, because the
        // handler reads it.
        wxCommandEvent moved(wxEVT_SLIDER, control->getSlider()->GetId());
        moved.SetEventObject(control->getSlider());
        control->getSlider()->ProcessWindowEvent(moved);
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "68.00") << "51 / 255 of 100 °C is 20 °C, 68 F";
        // The check allows a small difference, as the value comes from a division by 255 and the
        // float control rounds it further.
        EXPECT_NEAR(static_cast<double>(boost::any_cast<T>(control->get())), 20.0, 1e-4);
        EXPECT_EQ(reports.binds.size(), 1u);
    }
    reports.binds.clear();
}

TEST_F(FloatingControlTest, DoubleControl)
{
    runTable<DoubleDescriptorGUI, double>();
}

TEST_F(FloatingControlTest, FloatControl)
{
    runTable<FloatDescriptorGUI, float>();
}

TEST_F(FloatingControlTest, CustomControlsSwitchChoosesTheField)
{
    // The switch is static and is read when a control is built, so it affects the controls made
    // after it and not the creator or existing ones. The layout is given to the creator before the
    // themed control is built. Setting the switch back to false serves the second control and also
    // leaves it off for the tests that run later.
    ParamDescriptorGUI::m_bUseCustomControls = true;
    creator.setGraphicLayout(makeLayout());
    const auto themed = make<DoubleDescriptorGUI>(temperatureDescriptor("double"));
    EXPECT_NE(dynamic_cast<TorviTextCtrl*>(themed->getTextCtrl()), nullptr);
    ParamDescriptorGUI::m_bUseCustomControls = false;
    const auto plain = make<FloatDescriptorGUI>(temperatureDescriptor("float"));
    EXPECT_EQ(dynamic_cast<TorviTextCtrl*>(plain->getTextCtrl()), nullptr);
    EXPECT_NE(plain->getTextCtrl(), nullptr);
}

} // namespace floating_controls_test
