// A number field of a parameter panel that replaces what was typed says so:
// its mark and notice through an edit, the owner's refresh and the next
// value; and a panel rebuilt for as long as a program runs keeps finding
// window ids for its type choices.

#include "NestedPanelTestSupport.h"
#include "ControlTestSupport.h"
#include "../StatusNotice.h"

#include "GuiTestEnvironment.h"

#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace typed_number_notice_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

ParameterMap duration()
{
    return {{"bind", std::string("duration")}, {"type", std::string("float")},
            {"name", std::wstring(L"Duration")},  {"unit", std::wstring(L"s")},
            {"default", 3.0f},                     {"min", 0.0f},
            {"max", 1000.0f}};
}

class TypedNumberNoticeTest : public NestedPanelTest
{
protected:
    void SetUp() override
    {
        NestedPanelTest::SetUp();
        status = std::make_unique<widgets_test::StatusNotice>(*frame);
    }

    wxTextCtrl* field(const std::string& bind) const
    {
        return dynamic_cast<wxTextCtrl*>(top->getParameterMainWidget({bind}));
    }
    const FieldMark& markOf(const std::string& bind) const
    {
        return controlOf<NumericDescriptorGUI>(*top, bind)->getFieldMark();
    }
    void type(const std::string& bind, const wxString& text) const
    {
        wxTextCtrl* f = field(bind);
        f->ChangeValue(text);
        loseFocus(f);
    }
    float stored(const std::string& bind) const
    {
        float value = -1.0f;
        ci::get_param(bind.c_str(), top->getParameters(false), value);
        return value;
    }

    std::unique_ptr<widgets_test::StatusNotice> status;
};

TEST_F(TypedNumberNoticeTest, TheMarkStaysThroughTheRefreshAndGoesWithTheNextValueOrEdit)
{
    makeTop({duration()}, {{"duration", 3.0f}});
    type("duration", "-5");
    EXPECT_FLOAT_EQ(stored("duration"), 0.0f) << "the limit is stored, as before";
    EXPECT_EQ(field("duration")->GetValue(), "0.00");
    const wxString notice = "-5 is below the minimum 0 s of \"Duration\": 0.00 s used.";
    EXPECT_TRUE(markOf("duration").isShown());
    EXPECT_EQ(markOf("duration").notice(), notice);
    EXPECT_EQ(field("duration")->GetToolTipText(), notice);
    EXPECT_TRUE(isFieldMarked(*field("duration")));
    EXPECT_EQ(status->text(), notice);

    // The owner shows what the edit stored: the mark stays.
    top->setParameters({{"duration", 0.0f}});
    EXPECT_TRUE(markOf("duration").isShown());
    // Another object's value: the mark and the status bar's notice go.
    top->setParameters({{"duration", 7.0f}});
    EXPECT_FALSE(markOf("duration").isShown());
    EXPECT_FALSE(isFieldMarked(*field("duration")));
    EXPECT_TRUE(status->text().empty());

    type("duration", "abc");
    EXPECT_FLOAT_EQ(stored("duration"), 3.0f);
    EXPECT_EQ(markOf("duration").notice(), "\"abc\" is no number for \"Duration\": the default 3.00 s used.");
    // An edit taken as typed clears it.
    type("duration", "12 s");
    EXPECT_FLOAT_EQ(stored("duration"), 12.0f);
    EXPECT_FALSE(markOf("duration").isShown());
    EXPECT_TRUE(status->text().empty());
    type("duration", "1,5 x");
    EXPECT_FLOAT_EQ(stored("duration"), 1.5f);
    EXPECT_EQ(markOf("duration").notice(),
              "Only the number at the start of \"1,5 x\" is read for \"Duration\": 1.50 s used.");
    // A comma between digits is the decimal point: taken as typed.
    type("duration", "2,5");
    EXPECT_FLOAT_EQ(stored("duration"), 2.5f);
    EXPECT_FALSE(markOf("duration").isShown());
}

TEST_F(TypedNumberNoticeTest, AMovedSliderIsAnEditTakenAsItIs)
{
    ParameterMap scale = duration();
    scale["control_type"] = std::string("slider");
    makeTop({scale}, {{"duration", 3.0f}});
    type("duration", "2000");
    EXPECT_TRUE(markOf("duration").isShown());
    wxSlider* slider = controlOf<NumericDescriptorGUI>(*top, "duration")->getSlider();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(51);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetEventObject(slider);
    slider->ProcessWindowEvent(moved);
    EXPECT_FALSE(markOf("duration").isShown());
    EXPECT_TRUE(status->text().empty());
}

TEST_F(TypedNumberNoticeTest, AStrictFieldRefusesWhatItCanAndTellsWhatItHolds)
{
    // Strict with a lower limit only: a number below it is held, and said so.
    ParameterMap width = {{"bind", std::string("width")}, {"type", std::string("double")},
                          {"name", std::wstring(L"Width")}, {"strict", true}, {"min", 0.5}};
    makeTop({width}, {{"width", 1.0}});
    type("width", "0.1");
    double value = 0.0;
    ci::get_param("width", top->getParameters(false), value);
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_EQ(markOf("width").notice(), "0.1 is below the minimum 0.5 of \"Width\": 0.50 used.");
    // A text that is no number stays as typed for the dialog to refuse; the
    // mark of the replaced number goes with it.
    type("width", "wide");
    EXPECT_EQ(field("width")->GetValue(), "wide");
    EXPECT_FALSE(markOf("width").isShown());
}

// Every rebuild of a panel with alternatives makes a type choice; its id is
// the toolkit's own and goes with the choice, so that a program left open
// for hours never runs out of window ids (the toolkit asserts once they pass
// 32767). The alternatives show no widget of their own, so that the 50,000
// rebuilds cost little more than their choices.
TEST_F(TypedNumberNoticeTest, FiftyThousandRebuildsOfAPanelWithTypeChoices)
{
    const auto alternative = [](const char* type)
    {
        return ParameterMap{{"bind", std::string("p")}, {"type", std::string(type)}, {"name", std::wstring(L"P")}};
    };
    const std::vector<ParameterMap> descriptors[2] = {{alternative("first_kind"), alternative("second_kind")},
                                                      {alternative("second_kind"), alternative("first_kind")}};
    makeTop(descriptors[0], {});
    frame->Hide();
    for (int i = 0; i < 50000; ++i)
    {
        top->setDescriptors(descriptors[i % 2], {});
        ASSERT_EQ(top->getTypeChoices().size(), 1u) << "rebuild " << i;
        // A toolkit assertion fails the test: one is enough.
        if (HasFailure())
            FAIL() << "rebuild " << i;
    }
}

} // namespace typed_number_notice_test
