/*
 * Drives the colour control and the colour-with-gain control on real windows, in the themed form
 * with its own picker and in the plain form with the platform's colour dialog. The fixture builds
 * each control in the next sizer row and gathers the binds it reports. Dialogs are modal, so a
 * test queues an answer first and then presses the swatch; the answer runs inside that press.
 * Afterwards the tests compare the shown 8-bit colour, the stored float value and the list of
 * reports, which follow different rounding and alpha rules. The picker's colour history is static
 * and is emptied after each test.
 */
#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"
#include "MouseInput.h"

#include "wxTorviColorCtrl/ColorPanelParts.h"
#include "wxTorviColorCtrl/ColorRules.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ColorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GainedColorDescriptorGUI.h"

#include "parameter/ParameterMap.h"

#include <wx/clrpicker.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace color_controls_test
{

using ci::ParameterMap;
using Colour4 = ci::math::vec4<float>;
using GainedColour = std::pair<Colour4, float>;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// Without a "default" entry the control falls back to four zeros: black, with alpha 0 and not 1.
ParameterMap colourDescriptor()
{
    return {{"bind", std::string("c")}, {"type", std::string("color")}, {"name", std::wstring(L"Colour")}};
}

// The default gain is 2.5, so it can be told from the gain of 1 that is used when there is no
// default.
ParameterMap gainedDescriptor()
{
    return {{"bind", std::string("g")},
            {"type", std::string("gained_color")},
            {"name", std::wstring(L"Emission")},
            {"default", GainedColour(Colour4(0.2f, 0.2f, 0.2f, 1), 2.5f)}};
}

// Gives the float colour that a swatch stands for, with alpha 1 whatever the wxColour holds. A
// channel of 128 becomes 128 / 255, about 0.502 and not 0.5, so a comparison with this result
// shows that a value went through 8 bits.
Colour4 eightBit(const wxColour& shown)
{
    return {shown.Red() / 255.0f, shown.Green() / 255.0f, shown.Blue() / 255.0f, 1.0f};
}

class ColorControlTest : public PanelTest
{
protected:
    void TearDown() override
    {
        // The history outlives the picker and the test. One test expects exactly one entry, so
        // colours left by an earlier test would make the result depend on the order of the tests.
        TorviColorCtrl::m_history.clear();
        PanelTest::TearDown();
    }

    // The control type is a parameter because both controls take the same constructor arguments.
    // choice is -1 unless the control is one of several alternatives, and col lets a test place a
    // control in a column of its own.
    template <class Control>
    std::unique_ptr<Control> make(const ParameterMap& descriptor, int choice = -1, int col = 0)
    {
        auto control = std::make_unique<Control>(descriptor, reports.callback(),
                                                 ParamDescriptorGUI::ButtonCallback(), nullptr, choice);
        control->init(&creator);
        control->createGUI(panel, sizer, style, row++, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // The tests call this before make, so the flag and the layout are in place when the control is
    // built.
    void themed()
    {
        ParamDescriptorGUI::m_bUseCustomControls = true;
        creator.setGraphicLayout(makeLayout());
    }

    // Answers the picker's modal loop: the user drags on its hue ring (three
    // changes, each delivered as the loop would) and clicks elsewhere.
    void answerWithDrag(const ColorDescriptorGUI& control, std::vector<std::string>& seen)
    {
        // The function is stored and runs later, inside the press on the swatch. It holds
        // references to the control and to seen, so both must still exist at that point.
        answers.answer(
            [&control, &seen, this](wxDialog& dialog)
            {
                auto* picker = dynamic_cast<TorviColorCtrl*>(&dialog);
                EXPECT_NE(picker, nullptr);
                // Returns by hand because a fatal gtest assertion can't be used in a function that
                // returns a value. Both returns are cast to int since a lambda with a deduced
                // return type needs the same type in each.
                if (picker == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                // Beside the panel of the swatch, as every window that explains a panel.
                EXPECT_EQ(picker->GetPosition(),
                          TorviKastelworksWidgets::besideOwningPanel(*control.getColorWidget(), picker->GetSize())
                              .GetTopLeft())
                    << "beside the swatch's panel";
                // The answer takes the place of the modal loop, so it shows the picker itself and
                // hides it again before returning. Without that the wheel would not be on screen
                // to take the mouse.
                picker->Show(true);
                EXPECT_TRUE(control.hasSubDlgOpen());
                wxWindow* wheel = picker->getColorPanel()->getWheel();
                // The wheel grabs the mouse for the drag; a grab asked before the
                // picker is mapped on the display fails and ends the drag at once.
                for (int i = 0; i < 50 && !wheel->IsShownOnScreen(); ++i)
                {
                    // Waits at most 50 rounds of 10 ms, about half a second, so a slow display
                    // delays the test but can't hang it.
                    ci::test::processPendingEvents();
                    wxMilliSleep(10);
                }
                // Five more rounds, about 50 ms, give the display time to finish after the wheel
                // first counts as shown.
                for (int i = 0; i < 5; ++i)
                {
                    ci::test::processPendingEvents();
                    wxMilliSleep(10);
                }
                // Tests running side by side share one display: when another one holds
                // the pointer grab, the wheel loses its capture and the drag ends early.
                // Such a drag is made again from the same colour; a drag that never
                // reports once per change still fails below.
                const std::size_t before = reports.binds.size();
                // Each attempt has to start from this colour. After a drag that got halfway, the
                // same points could give fewer changes than three.
                const color::Rgb start = picker->getColorPanel()->getRGB();
                // At most 20 attempts with a 50 ms pause after each failed one, so a busy display
                // costs about a second before the checks fail.
                for (int attempt = 0; attempt < 20; ++attempt)
                {
                    // Drops what a broken attempt reported. If before is 0 and an attempt reported
                    // once, the list goes back to 0 entries, and the next attempt must bring all
                    // three by itself.
                    reports.binds.resize(before);
                    // Comes after the list was cut back, so a report caused by setRGB itself would
                    // spoil the exact count of three.
                    picker->getColorPanel()->setRGB(start);
                    // The three points lie 66 pixels below, left of and above (74, 74), so they
                    // are equally far from the centre and a quarter turn apart. Each one is a
                    // clearly different hue.
                    ci::test::sendMouse(*wheel, wxEVT_LEFT_DOWN, wxPoint(74, 140));
                    ci::test::processPendingEvents();
                    ci::test::sendMouse(*wheel, wxEVT_MOTION, wxPoint(8, 74));
                    ci::test::processPendingEvents();
                    ci::test::sendMouse(*wheel, wxEVT_MOTION, wxPoint(74, 8));
                    // Released where the last move ended, so letting go brings no fourth change.
                    ci::test::sendMouse(*wheel, wxEVT_LEFT_UP, wxPoint(74, 8));
                    ci::test::processPendingEvents();
                    if (reports.binds.size() == before + 3)
                        break;
                    wxMilliSleep(50);
                    ci::test::processPendingEvents();
                }
                // Copied while the picker is still open, so the caller can tell reports made
                // during the drag from any made on closing.
                seen = reports.binds;
                picker->Show(false);
                return static_cast<int>(wxID_OK);
            });
    }

    Reports reports;
    int row = 0;
    // The parent and sizer are null and the callbacks empty, because make gives the real ones
    // directly to the control and to createGUI.
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
    ci::test::ModalDialogAnswers answers;
};

TEST_F(ColorControlTest, ShownValuesInBothForms)
{
    ParameterMap withDefault = colourDescriptor();
    withDefault["default"] = Colour4(0, 0.5f, 1, 1);
    for (const bool custom : {true, false})
    {
        SCOPED_TRACE(custom ? "themed" : "plain");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        creator.setGraphicLayout(makeLayout());
        const auto control = make<ColorDescriptorGUI>(colourDescriptor());
        EXPECT_EQ(control->isCustomWidget(), custom);
        // The two forms are told apart by the class of the swatch: a wxColourPickerCtrl in the
        // plain form, another window in the themed one.
        EXPECT_EQ(dynamic_cast<wxColourPickerCtrl*>(control->getColorWidget()) == nullptr, custom);
        EXPECT_EQ(control->getColorCtrl() != nullptr, custom);

        control->set(Colour4(0.5f, 0.5f, 0.5f, 0.3f));
        // 0.5 * 255 is 127.5, which set rounds up to 128. The swatch has no use for the alpha of
        // 0.3, but the stored value must keep it.
        EXPECT_EQ(control->shownColour(), wxColour(128, 128, 128));
        EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(0.5f, 0.5f, 0.5f, 0.3f));

        control->set(boost::any());
        EXPECT_EQ(control->shownColour(), *wxBLACK);
        EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(0, 0, 0, 0));

        // Outside [0, 1]: clamped for the swatch only.
        control->set(Colour4(1.5f, -0.2f, 0.5f, 1));
        EXPECT_EQ(control->shownColour(), wxColour(255, 0, 128));
        EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(1.5f, -0.2f, 0.5f, 1));

        const auto defaulted = make<ColorDescriptorGUI>(withDefault);
        // A colour name is not parsed. Text is just another type, so the default is used.
        defaulted->set(std::wstring(L"red"));
        EXPECT_EQ(boost::any_cast<Colour4>(defaulted->get()), Colour4(0, 0.5f, 1, 1)) << "the default";
        // This would be red if it were converted. The value must hold vec4<float> exactly; the
        // same numbers as doubles count as another type.
        defaulted->set(ci::math::vec4<double>(1, 0, 0, 1));
        EXPECT_EQ(boost::any_cast<Colour4>(defaulted->get()), Colour4(0, 0.5f, 1, 1))
            << "only exactly vec4<float>";
        EXPECT_TRUE(reports.binds.empty()) << "set never reports";
    }
}

TEST_F(ColorControlTest, CellsAndSwatchSize)
{
    themed();
    const auto named = make<ColorDescriptorGUI>(colourDescriptor());
    // By default the swatch is as wide as four letters and as high as one, so the expected size
    // follows the panel's font.
    const wxSize expected(panel->GetTextExtent("XXXX").x, panel->GetTextExtent("X").y);
    EXPECT_EQ(named->getColorWidget()->GetSize(), expected);
    EXPECT_EQ(cellOf(sizer, named->getColorWidget()), wxGBPosition(0, 1));
    EXPECT_EQ(named->getCols(), 3);
    wxPoint corner(-7, -7);
    named->getTopLeftCorner(corner);
    EXPECT_NE(corner, wxPoint(-7, -7));

    ParameterMap unnamed = colourDescriptor();
    unnamed.erase("name");
    // A dimension of -1 keeps the default, so the width becomes 30 and the height stays that of
    // one letter.
    unnamed["size"] = wxSize(30, -1);
    // Alone in its column, so that the column is as wide as the swatch.
    const auto bare = make<ColorDescriptorGUI>(unnamed, -1, 5);
    EXPECT_EQ(cellOf(sizer, bare->getColorWidget()), wxGBPosition(1, 5)) << "no label";
    EXPECT_EQ(bare->getColorWidget()->GetSize(), wxSize(30, expected.y));
    EXPECT_EQ(bare->getCols(), 3);
    // Put back to the start value, because a control without a label has no corner to give and
    // must leave the point as it was.
    corner = wxPoint(-7, -7);
    bare->getTopLeftCorner(corner);
    EXPECT_EQ(corner, wxPoint(-7, -7));
    // Choice 1 moves the swatch one cell, from column 5 to column 6. The column count of an
    // unnamed control stays at three either way.
    const auto alternative = make<ColorDescriptorGUI>(unnamed, 1, 5);
    EXPECT_EQ(cellOf(sizer, alternative->getColorWidget()), wxGBPosition(2, 6)) << "after the type choice";
    EXPECT_EQ(alternative->getCols(), 3);
}

TEST_F(ColorControlTest, PickerOpensBesideTheSwatchAndReportsEachChange)
{
    themed();
    const auto control = make<ColorDescriptorGUI>(colourDescriptor());
    control->set(Colour4(0.2f, 0.4f, 0.6f, 0.5f));
    std::vector<std::string> seenWhileOpen;
    // Queued before the press. The press returns only after the picker has closed, so an answer
    // given afterwards would come too late.
    answerWithDrag(*control, seenWhileOpen);
    ci::test::sendMouse(*control->getColorWidget(), wxEVT_LEFT_DOWN, wxPoint(2, 2));
    // Shows that the picker did open. Otherwise the checks inside the answer would be skipped
    // without a sign.
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(seenWhileOpen, (std::vector<std::string>{"c", "c", "c"})) << "once per change while dragging";
    EXPECT_FALSE(control->hasSubDlgOpen());

    const color::Rgb picked = control->getColorCtrl()->getRGB();
    // The stored colour is the picker's own float value, not the 8-bit swatch colour. The alpha of
    // 0.5 set before is replaced by 1.
    EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(picked.x, picked.y, picked.z, 1))
        << "alpha 1";
    // A picked colour reaches the swatch through truncatedChannel, while a colour given to set is
    // rounded, as 0.5 to 128. The two paths can differ by one step.
    EXPECT_EQ(control->shownColour(),
              wxColour(color::truncatedChannel(picked.x), color::truncatedChannel(picked.y),
                       color::truncatedChannel(picked.z)));
    // Hue is an angle and the last point was straight above the centre. Half a degree is allowed
    // because the mouse moves in whole pixels.
    EXPECT_NEAR(color::rgbToHsv(picked).h, 270, 0.5) << "the drag ended above the centre";
    // Three changes leave one entry, so the history gets the final colour and not the steps of the
    // drag.
    EXPECT_EQ(TorviColorCtrl::m_history.size(), 1u) << "closing recorded the colour";

    // The picker was loaded from the swatch.
    answers.answer(
        [](wxDialog& dialog)
        {
            // A cast to a reference throws for another dialog, so no separate null check is
            // needed.
            auto& picker = dynamic_cast<TorviColorCtrl&>(dialog);
            // The channels are whole steps of 1/255. Going through the 8-bit swatch does not alter
            // them, which is why an exact comparison holds.
            EXPECT_EQ(picker.getRGB(), color::Rgb(50 / 255.0f, 100 / 255.0f, 150 / 255.0f));
            return static_cast<int>(wxID_OK);
        });
    control->set(Colour4(50 / 255.0f, 100 / 255.0f, 150 / 255.0f, 1));
    ci::test::sendMouse(*control->getColorWidget(), wxEVT_LEFT_DOWN, wxPoint(2, 2));
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(ColorControlTest, ReadOnlyPressesDoNothing)
{
    ParameterMap readOnly = colourDescriptor();
    readOnly["read_only"] = true;
    for (const bool custom : {true, false})
    {
        SCOPED_TRACE(custom ? "themed" : "plain");
        ParamDescriptorGUI::m_bUseCustomControls = custom;
        creator.setGraphicLayout(makeLayout());
        const auto control = make<ColorDescriptorGUI>(readOnly);
        control->set(Colour4(1, 0, 0, 1));
        EXPECT_EQ(control->shownColour(), *wxRED) << "set still shows";
        // No answer is queued: a dialog would fail the test.
        if (custom)
            ci::test::sendMouse(*control->getColorWidget(), wxEVT_LEFT_DOWN, wxPoint(2, 2));
        else
        {
            // The press has to go to the button inside the picker. Both a mouse press and the
            // button's own event are sent, because either could open the dialog.
            wxControl* button = dynamic_cast<wxColourPickerCtrl*>(control->getColorWidget())->GetPickerCtrl();
            ci::test::sendMouse(*button, wxEVT_LEFT_DOWN, wxPoint(2, 2));
            wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
            pressed.SetEventObject(button);
            button->ProcessWindowEvent(pressed);
        }
        // A dialog opened by a queued event would appear here, before the checks that nothing
        // happened.
        ci::test::processPendingEvents();
        EXPECT_TRUE(reports.binds.empty());
        EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(1, 0, 0, 1));
    }
}

TEST_F(ColorControlTest, PlainFormUsesThePlatformDialog)
{
    // The themed form is not switched on here, so the swatch is a wxColourPickerCtrl and the press
    // leads to the platform's dialog.
    const auto control = make<ColorDescriptorGUI>(colourDescriptor());
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(control->getColorWidget());
    ASSERT_NE(picker, nullptr);
    control->set(Colour4(0.2f, 0.4f, 0.6f, 0.5f));

    // The second argument runs on the dialog before it is answered, so the start colour and the
    // open state are checked while it is up.
    answers.chooseColour(wxColour(10, 20, 30),
                         [&control](wxColourDialog& chooser)
                         {
                             // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
                             EXPECT_EQ(chooser.GetColourData().GetColour(), wxColour(51, 102, 153))
                                 << "starts from the shown colour";
                             EXPECT_TRUE(chooser.GetColourData().GetChooseFull());
                             EXPECT_TRUE(control->hasSubDlgOpen());
                         });
    // A real click on the native button opens the dialog through the control;
    // away from the corner where the other tests' windows go.
    frame->Move(660, 420);
    ci::test::processPendingEvents();
    // The condition ends the click once the queued answer has been used, which happens when the
    // dialog has opened. The assertion stops the test if it never does.
    ASSERT_TRUE(clickWithSimulator(picker->GetPickerCtrl(), [this] { return answers.pending() == 0; }));
    ci::test::processPendingEvents();
    EXPECT_FALSE(control->hasSubDlgOpen());
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
    // The plain dialog works in 8 bits, so the stored channels are whole steps of 1/255, and alpha
    // becomes 1 in place of the earlier 0.5.
    EXPECT_EQ(boost::any_cast<Colour4>(control->get()), Colour4(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1));
    EXPECT_EQ(reports.binds, std::vector<std::string>{"c"});

    // The space key on the button opens it too; a cancelled dialog stores nothing.
    answers.answer(wxID_CANCEL);
    wxControl* button = picker->GetPickerCtrl();
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    space.SetEventObject(button);
    // Sent through GetEventHandler, so that handlers pushed onto the button see the key as they
    // would a real one.
    button->GetEventHandler()->ProcessEvent(space);
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(reports.binds.size(), 1u) << "cancelled: nothing stored";
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
}

TEST_F(ColorControlTest, GainedColourKeepsTheGain)
{
    themed();
    const auto control = make<GainedColorDescriptorGUI>(gainedDescriptor());
    EXPECT_EQ(control->getCols(), 3);
    ASSERT_NE(control->getGain()->getTextCtrl(), nullptr);
    EXPECT_NE(control->getGain()->getTextCtrl()->GetParent(), panel) << "themed field in its holder";

    control->set(GainedColour(Colour4(0.5f, 0.25f, 1, 0.3f), 3.0f));
    EXPECT_EQ(control->shownColour(), wxColour(128, 64, 255));
    EXPECT_EQ(boost::any_cast<GainedColour>(control->get()),
              GainedColour(Colour4(0.5f, 0.25f, 1, 0.3f), 3.0f));
    // A lone float is not a (colour, gain) pair. It is not taken as a gain either; colour and gain
    // both go back to the default.
    control->set(1.0f);
    EXPECT_EQ(boost::any_cast<GainedColour>(control->get()), GainedColour(Colour4(0.2f, 0.2f, 0.2f, 1), 2.5f))
        << "another type gives the default";
    EXPECT_TRUE(reports.binds.empty());

    control->set(GainedColour(Colour4(0.5f, 0.25f, 1, 0.3f), 3.0f));
    std::vector<std::string> seen;
    // The helper for the plain colour control works here too, because the gained control can be
    // passed as a ColorDescriptorGUI.
    answerWithDrag(*control, seen);
    ci::test::sendMouse(*control->getColorWidget(), wxEVT_LEFT_DOWN, wxPoint(2, 2));
    EXPECT_EQ(seen.size(), 3u);
    const auto picked = boost::any_cast<GainedColour>(control->get());
    // Unlike the control without a gain, this one stores the colour as the swatch shows it, in
    // steps of 1/255, and not the picker's exact floats.
    EXPECT_EQ(picked.first, eightBit(control->shownColour())) << "8-bit colour, alpha 1";
    EXPECT_EQ(picked.second, 3.0f) << "the gain is kept";
    reports.binds.clear();

    // Editing the gain reports the bind with the shown colour.
    const wxColour shown = control->shownColour();
    control->getGain()->getTextCtrl()->SelectAll();
    ci::test::typeInto(*control->getGain()->getTextCtrl(), "4");
    loseFocus(control->getGain()->getTextCtrl());
    EXPECT_EQ(reports.binds, std::vector<std::string>{"g"});
    // The colour half is the swatch colour read before the edit, so changing the gain must not
    // disturb it; 3 becomes 4.
    EXPECT_EQ(boost::any_cast<GainedColour>(control->get()), GainedColour(eightBit(shown), 4.0f));
}

TEST_F(ColorControlTest, GainedColourBeforeAnyValueAndDisabled)
{
    // Without a default the gain has nothing to come from but the control's own 1.
    ParameterMap noDefault = gainedDescriptor();
    noDefault.erase("default");
    struct Case
    {
        const char* what;
        ParameterMap descriptor;
        float gain;
    };
    // set is not called in either case, so the gain that joins the picked colour is the one the
    // control started with: 2.5 from the descriptor, or 1.
    for (const Case& c :
         {Case{"default gain", gainedDescriptor(), 2.5f}, Case{"no default", noDefault, 1.0f}})
    {
        const auto control = make<GainedColorDescriptorGUI>(c.descriptor);
        auto* picker = dynamic_cast<wxColourPickerCtrl*>(control->getColorWidget());
        ASSERT_NE(picker, nullptr);
        answers.chooseColour(wxColour(255, 0, 0));
        wxCommandEvent pressed(wxEVT_BUTTON, picker->GetPickerCtrl()->GetId());
        picker->GetPickerCtrl()->ProcessWindowEvent(pressed);
        EXPECT_EQ(boost::any_cast<GainedColour>(control->get()), GainedColour(Colour4(1, 0, 0, 1), c.gain))
            << c.what;
        // The swatch and the gain field must be switched together, in both directions.
        control->enableInputs(false);
        EXPECT_FALSE(picker->IsEnabled());
        EXPECT_FALSE(control->getGain()->getTextCtrl()->IsEnabled());
        control->enableInputs(true);
        EXPECT_TRUE(picker->IsEnabled());
        EXPECT_TRUE(control->getGain()->getTextCtrl()->IsEnabled());
    }
    // One report for each of the two picks. Disabling and enabling the inputs adds none.
    EXPECT_EQ(reports.binds, (std::vector<std::string>{"g", "g"}));
}

} // namespace color_controls_test
