// The curve editor's "Import from climatic zone", "Import from boundary" and
// "Compute average" on a real dialog: the sub-dialogs they open, the curve
// they leave in the key editor (one undo step), the refusals with their
// message, and Cancel. The computations themselves are tested in
// CurveImportsTest and CurveAveragesTest.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"
#include "CurveEditorTestSupport.h"
#include "MonthlyValuesTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "../wxTorviParamsPanel/TypeChoiceInput.h"
#include "KeyboardInput.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace curve_editor_imports_test
{

using climatic_zone_test::press;
using curve_editor_test::Builder;
using curve_editor_test::buttonLabelled;
using curve_editor_test::curveOf;
using monthly_values_test::climaticBoundary;
using monthly_values_test::monthlyCountries;
using TorviKastelworksWidgets::CurveEditorDlg;
using TorviKastelworksWidgets::TorviParamsDlg;

// The shown, editable text fields of a parameter dialog, in creation order.
std::vector<wxTextCtrl*> dayFields(wxWindow& root)
{
    // The walk is depth-first: a field is added before its own children are searched, so the
    // result follows creation order and its last entry is the last field created.
    // IsShownOnScreen() also looks at the parents, so a field inside a hidden page is left out
    // even if it is not hidden itself.
    std::vector<wxTextCtrl*> found;
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child);
            field && field->IsEditable() && field->IsShownOnScreen())
            found.push_back(field);
        for (wxTextCtrl* inner : dayFields(*child))
            found.push_back(inner);
    }
    return found;
}

// Holds the parent frame and the unit set that the editors of a test share. Each editor is a child
// of the frame, so it must be gone before TearDown() destroys the frame; the tests ensure this by
// keeping each editor in an inner block.
class CurveEditorImportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editor needs a real, shown parent, because the tests press its buttons and let it
        // open modal dialogs.
        frame = boundary_panel_test::shownFrame("curve imports", wxSize(300, 200));
        units = boost::make_shared<ci::UnitsManager>();
        // Fixed to SI so that the plain numbers expected in the tests do not depend on a unit set
        // chosen elsewhere.
        units->setCurrentUnitsSet(L"SI");
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. Processing the pending
        // events afterwards keeps the old frame from lingering into the next test.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Builds an editor on `curve`; the boundaries are what the import commands can draw on, and
    // the default is none. The caller owns the dialog. Its destructor detaches it from the frame,
    // whereas destroying the frame first would delete the child and leave the unique_ptr to delete
    // it again.
    std::unique_ptr<CurveEditorDlg> editor(CurveEditorDlg::CurveType type, const Builder& curve,
                                           const std::vector<ci::ParameterMap>& boundaries = {})
    {
        return std::make_unique<CurveEditorDlg>(
            frame, "flows", curve, type, monthlyCountries(), boundary_panel_test::testLayout(), boundaries,
            ci::ParameterMap(), ci::ParameterMap(), boost::function<bool(int, int)>(),
            boost::function<bool(int)>(), std::wstring(), units);
    }

    // Queues a parameter dialog answered with `parameters` and OK.
    static void answerParameters(ci::test::ModalDialogAnswers& dialogs, const ci::ParameterMap& parameters,
                                 wxString* title = nullptr)
    {
        // The handler runs later, when the dialog opens, so `parameters` is captured by value.
        // `title` is only a pointer and must outlive the button press that opens the dialog.
        dialogs.whileShown(
            [parameters, title](wxDialog& dialog)
            {
                // The cast to a reference throws if some other kind of dialog comes up, so an
                // answer cannot silently go to the wrong one.
                auto& params = dynamic_cast<TorviParamsDlg&>(dialog);
                if (title)
                    *title = params.GetTitle();
                // The values must be in place before OK is pressed, since OK ends the dialog and
                // the editor then goes on with them.
                params.setParameters(parameters);
                press(*dynamic_cast<wxButton*>(params.FindWindow(wxID_OK)));
            });
    }

    // A plain pointer, because wxWidgets deletes its windows itself; TearDown() asks for that
    // through Destroy().
    wxFrame* frame = nullptr;
    boost::shared_ptr<ci::UnitsManager> units;
};

TEST_F(CurveEditorImportsTest, ClimaticZoneImportsReplaceTheCurveAsOneUndoStep)
{
    // Two keys that none of the imports below would produce, so both a replaced curve and a
    // restored one can be recognised.
    const Builder before = curveOf({{0, 1}, {10, 2}});
    {
        // Temperatures of the first boundary's zone, Mona: 0 to 11 °C.
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before,
                          {climaticBoundary(0, L"Outside", L"M1", 100.0f, 20.0)});
        ci::test::ModalDialogAnswers dialogs;
        // The answer has to be queued before the button is pressed: the press does not return
        // until the modal dialog it opens has been closed.
        dialogs.whileShown([](wxDialog& import)
                           { press(*dynamic_cast<wxButton*>(import.FindWindow(wxID_OK))); });
        press(*buttonLabelled(*dlg, "Import from climatic zone"));
        const Builder& imported = dlg->getCurve();
        // Twelve monthly keys and a closing one. The last lies at 365 * 86400 = 31536000 s and
        // repeats January's 0, so the yearly cycle joins up without a jump. Key 4 is May, the
        // fifth month, hence 4.0 in a series that runs from 0 to 11.
        ASSERT_EQ(imported.keys.size(), 13u);
        EXPECT_EQ(imported.keys[4].value, 4.0);
        EXPECT_EQ(imported.keys[12].time, 31536000.0);
        EXPECT_EQ(imported.keys[12].value, 0.0);
        EXPECT_EQ(imported.pre_infinity, Builder::InfinityCycle);
        // A single undo must bring back the whole earlier curve. Had the import been recorded key
        // by key, some imported keys would still be there.
        dlg->mainPanel()->undo();
        EXPECT_EQ(dlg->getCurve(), before);
    }
    {
        // No boundaries are passed to this editor, and the city is picked in the dialog itself.
        auto dlg = editor(CurveEditorDlg::HumidityCurve, before);
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [](wxDialog& zone)
            {
                climatic_zone_test::ZoneControls controls = climatic_zone_test::zoneControls(zone);
                EXPECT_TRUE(controls.altitude->IsShown()) << "the normal layout offers the altitude";
                boundary_panel_test::choose(*controls.city, 1);
                press(*controls.ok);
            });
        press(*buttonLabelled(*dlg, "Import from climatic zone"));
        ASSERT_EQ(dlg->getCurve().keys.size(), 13u);
        // The first two months have different values, so a series shifted by a month would be
        // noticed.
        EXPECT_EQ(dlg->getCurve().keys[0].value, 1.0);
        EXPECT_EQ(dlg->getCurve().keys[1].value, 0.0);
    }
    // Cancel is tried for both curve types. Exactly one title means the import dialog did open and
    // that no message followed it.
    for (const auto type : {CurveEditorDlg::TemperatureCurve, CurveEditorDlg::HumidityCurve})
    {
        auto dlg = editor(type, before, {climaticBoundary(0, L"Outside", L"M1", 100.0f, 20.0)});
        ci::test::ModalDialogAnswers dialogs;
        dialogs.answer(wxID_CANCEL);
        press(*buttonLabelled(*dlg, "Import from climatic zone"));
        EXPECT_EQ(dlg->getCurve(), before);
        EXPECT_EQ(dialogs.titles().size(), 1u);
    }
}

TEST_F(CurveEditorImportsTest, BoundaryImportClipsTheChosenCurveOrRefuses)
{
    const Builder before = curveOf({{0, 1}});
    ci::ParameterMap withCurve = climaticBoundary(0, L"Outside", L"M1", 100.0f, 20.0);
    ci::ParameterMap flows;
    // `flows` is a map of its own, so the curve added to it reaches the boundary only when it is
    // assigned back under "flows".
    ci::get_param("flows", withCurve, flows);
    flows["air_temperature_curve"] = curveOf({{0, 0}, {1000, 10}});
    withCurve["flows"] = flows;

    {
        // This boundary has no curve added to it, so the import has nothing to offer. The message
        // is the first dialog to appear, which is why its title is at index 0.
        auto dlg =
            editor(CurveEditorDlg::TemperatureCurve, before, {climaticBoundary(1, L"Plain", L"M1", 0, 0)});
        ci::test::ModalDialogAnswers dialogs;
        dialogs.answer(wxID_OK);
        press(*buttonLabelled(*dlg, "Import from boundary"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], "No curves found, operation aborted.");
        EXPECT_EQ(dialogs.titles()[0], "Error");
        EXPECT_EQ(dlg->getCurve(), before);
    }
    {
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before, {withCurve});
        ci::test::ModalDialogAnswers dialogs;
        // The choice is named by 0, "flows" and the parameter name run together. The minimum of 5
        // lies above the maximum of 1, so a message follows the parameter dialog and needs the
        // second answer queued below.
        answerParameters(dialogs, {{"curve", std::string("0flowsair_temperature_curve")},
                                   {"offset", 0.0},
                                   {"min", 5.0},
                                   {"max", 1.0}});
        dialogs.answer(wxID_OK);
        press(*buttonLabelled(*dlg, "Import from boundary"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], "Y min is greater than Y max. Operation aborted.");
        EXPECT_EQ(dlg->getCurve(), before);
    }
    {
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before, {withCurve});
        ci::test::ModalDialogAnswers dialogs;
        wxString title;
        answerParameters(dialogs,
                         {{"curve", std::string("0flowsair_temperature_curve")},
                          {"offset", 1.0},
                          {"min", -1.0},
                          {"max", 6.0}},
                         &title);
        press(*buttonLabelled(*dlg, "Import from boundary"));
        EXPECT_EQ(title, "Import from boundary");
        const Builder& imported = dlg->getCurve();
        // The offset is added before clipping: 0 to 10 becomes 1 to 11, and the maximum of 6 cuts
        // it to 1, 6, 6. Clipping first would have ended at 7. The third key comes from the place
        // where the curve meets the limit, and the step tangent keeps the end flat.
        ASSERT_EQ(imported.keys.size(), 3u);
        EXPECT_EQ(imported.keys[0].value, 1.0);
        EXPECT_EQ(imported.keys[1].value, 6.0);
        EXPECT_EQ(imported.keys[2].value, 6.0);
        EXPECT_EQ(imported.keys[2].out_tangent_type, Builder::TangentStep);
    }
}

TEST_F(CurveEditorImportsTest, AveragesReplaceTheCurveOrRefuseTooManyDays)
{
    // A constant curve, so every average is 3 whatever the period, and the tests can concentrate
    // on the number of keys.
    const Builder before = curveOf({{0, 3}, {86400, 3}});
    // Builds the nested parameters the dialog returns for daily averages; the descriptor name
    // selects the alternative and the two days belong to it.
    const auto daily = [](int start, int end)
    {
        return ci::ParameterMap{
            {"average", ci::ParameterMap{{"__descriptor_name__", std::string("__daily__")},
                                         {"start_day", start},
                                         {"end_day", end}}}};
    };
    {
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before);
        ci::test::ModalDialogAnswers dialogs;
        // The end day is not included, so 0 to 36501 is 36501 days, one more than allowed. The
        // range 0 to 36500 further down is exactly the limit and is accepted.
        answerParameters(dialogs, daily(0, 36501));
        dialogs.answer(wxID_OK);
        press(*buttonLabelled(*dlg, "Compute average"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0],
                  "The day range is too long (at most 36500 days). Operation aborted.");
        // Index 0 is the parameter dialog, so the message is the second title.
        EXPECT_EQ(dialogs.titles()[1], "Error");
        EXPECT_EQ(dlg->getCurve(), before);
    }
    {
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before);
        ci::test::ModalDialogAnswers dialogs;
        wxString title;
        // Equal start and end days cover no day at all. This is not refused: it leaves an empty
        // curve, which is still one step to undo.
        answerParameters(dialogs, daily(10, 10), &title);
        press(*buttonLabelled(*dlg, "Compute average"));
        EXPECT_EQ(title, "Compute average");
        EXPECT_TRUE(dlg->getCurve().keys.empty());
        dlg->mainPanel()->undo();
        EXPECT_EQ(dlg->getCurve(), before);

        answerParameters(dialogs, daily(0, 36500));
        press(*buttonLabelled(*dlg, "Compute average"));
        EXPECT_EQ(dlg->getCurve().keys.size(), 36500u);

        // The editor now holds the 36500 daily averages, all 3, so the monthly means are 3 as
        // well, up to rounding. There are again twelve months and a closing key.
        answerParameters(
            dialogs, {{"average", ci::ParameterMap{{"__descriptor_name__", std::string("__monthly__")}}}});
        press(*buttonLabelled(*dlg, "Compute average"));
        ASSERT_EQ(dlg->getCurve().keys.size(), 13u);
        EXPECT_DOUBLE_EQ(dlg->getCurve().keys[6].value, 3.0);

        // Cancel keeps the 13 monthly keys of the previous step.
        dialogs.answer(wxID_CANCEL);
        press(*buttonLabelled(*dlg, "Compute average"));
        EXPECT_EQ(dlg->getCurve().keys.size(), 13u);
    }
}

// "Daily" chosen in the dialog as a user does: its day fields start from
// their defaults, and a typed end day counts.
TEST_F(CurveEditorImportsTest, DailyChosenAndTypedInTheDialog)
{
    const Builder before = curveOf({{0, 3}, {86400, 3}});
    // A null text leaves the default days alone and gives a year of 365 keys. Typing 20 gives 20
    // keys, which also shows that the default start day is 0.
    const struct
    {
        const char* typed;
        std::size_t keys;
    } cases[] = {{nullptr, 365}, {"20", 20}};
    for (const auto& c : cases)
    {
        auto dlg = editor(CurveEditorDlg::TemperatureCurve, before);
        ci::test::ModalDialogAnswers dialogs;
        ci::ParameterMap answered;
        dialogs.whileShown(
            [&](wxDialog& shown)
            {
                auto& params = dynamic_cast<TorviParamsDlg&>(shown);
                const auto& choices = params.getParamsPanel()->getTypeChoices();
                ASSERT_FALSE(choices.empty());
                // The alternative has to be chosen before the fields are collected, because only
                // fields visible at that moment are found.
                ASSERT_TRUE(ci::test::chooseAlternative(choices.begin()->second.second, "__daily__"));
                const std::vector<wxTextCtrl*> days = dayFields(params);
                ASSERT_GE(days.size(), 2u);
                if (c.typed)
                {
                    // The default is cleared first, or the typed digits would join the existing
                    // text. The end day is the last field, hence back().
                    days.back()->ChangeValue(wxEmptyString);
                    ci::test::typeInto(*days.back(), c.typed);
                    // Leaving the field commits what was typed.
                    wxFocusEvent lost(wxEVT_KILL_FOCUS, days.back()->GetId());
                    lost.SetEventObject(days.back());
                    days.back()->ProcessWindowEvent(lost);
                    ci::test::processPendingEvents();
                }
                press(*dynamic_cast<wxButton*>(params.FindWindow(wxID_OK)));
                answered = params.getParameters();
            });
        press(*buttonLabelled(*dlg, "Compute average"));
        EXPECT_EQ(dlg->getCurve().keys.size(), c.keys) << (c.typed ? c.typed : "defaults");
    }
}

} // namespace curve_editor_imports_test
