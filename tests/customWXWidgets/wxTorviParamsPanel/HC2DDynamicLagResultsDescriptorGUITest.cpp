// The periodic results control on real windows: a button that opens the
// results window modally when it has results, and is disabled otherwise.

#include "ControlTestSupport.h"
#include "DynamicLagRecords.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

namespace dynamic_lag_control_test
{

using ci::ParameterMap;
using Control = TorviKastelworksWidgets::HC2DDynamicLagResultsDescriptorGUI;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// The descriptor has no "default" and no value, so results can reach the control only through
// set(). The name given here is what the button shows as its label.
ParameterMap lagDescriptor()
{
    return {{"bind", std::string("dynamic_lag")},
            {"type", std::string("hc2d_dynamic_lag_result_dlg")},
            {"name", std::wstring(L"Periodic thermal characteristics")}};
}

// The control made by make() is a local of the test body, so it is destroyed before the fixture
// members whose callback and address it was given. Keep it that way: a control that outlived
// reports or creator could use them after they were gone.
class DynamicLagControlTest : public PanelTest
{
protected:
    // The order matters: init() hands over the creator before createGUI() builds the button, here
    // at row 2, column 1 of the grid. Pending events are then processed, so a test starts from a
    // settled layout.
    std::unique_ptr<Control> make()
    {
        auto control = std::make_unique<Control>(lagDescriptor(), reports.callback(),
                                                 ParamDescriptorGUI::ButtonCallback(), units, -1);
        control->init(&creator);
        control->createGUI(panel, sizer, style, 2, 1);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // The event goes straight to the button's handlers, so it also arrives when the button is
    // disabled. If the handler shows a modal window, this returns only after that window has
    // closed.
    static void click(wxButton& button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    ci::test::ModalDialogAnswers answers;
    Reports reports;
    // The style comes from the base fixture, which is already constructed when this initializer
    // runs.
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
};

TEST_F(DynamicLagControlTest, WithoutResultsTheButtonIsDisabled)
{
    struct Case
    {
        const char* what;
        boost::any value;
    };
    const std::vector<Case> cases = {
        {"no value", boost::any()},
        {"an empty pointer", Control::Results()},
        {"text", std::wstring(L"results")},
        {"another pointer", boost::make_shared<ci::heat_conduction_2d::DynamicLagSubResults>()},
    };
    const auto control = make();
    wxButton* button = control->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Periodic thermal characteristics");
    EXPECT_EQ(cellOf(sizer, button), wxGBPosition(2, 1));
    EXPECT_EQ(control->getRows(), 1);
    EXPECT_EQ(control->getCols(), 1);
    for (const Case& c : cases)
    {
        // Real results go in first, so the next value has to turn an enabled button off. Without
        // this step a button that was never enabled would pass.
        control->set(dynamic_lag_test::results());
        control->set(c.value);
        EXPECT_FALSE(button->IsEnabled()) << c.what;
        // The pointer form of any_cast gives null for another type instead of throwing. A non-null
        // result therefore shows that even the text was replaced by an empty pointer of the
        // control's own type.
        const auto* held = boost::any_cast<Control::Results>(&control->get());
        ASSERT_NE(held, nullptr) << c.what;
        EXPECT_FALSE(*held) << c.what;
        // Even a press that reaches the handler opens nothing: a window
        // without an answer queued would fail the test.
        click(*button);
    }
    EXPECT_TRUE(answers.titles().empty());
    EXPECT_TRUE(reports.binds.empty());
}

TEST_F(DynamicLagControlTest, AClickOpensTheResultsWindowModallyAndChangesNothing)
{
    const auto control = make();
    const auto results = dynamic_lag_test::results();
    control->set(results);
    wxButton* button = control->getButton();
    ASSERT_TRUE(button->IsEnabled());

    bool modal = false;
    std::size_t pages = 0;
    wxWindow* parent = nullptr;
    long sharedWhileOpen = 0;
    // The answer has to be queued before the click, because the click does not return while the
    // window is open. The lambda writes to the locals above, which stay alive until then.
    answers.whileShown(
        [&](wxDialog& dialog)
        {
            modal = dialog.IsModal();
            parent = dialog.GetParent();
            sharedWhileOpen = results.use_count();
            // For a window of another class pages stays 0, and the check for four pages fails.
            if (auto* window = dynamic_cast<TorviHC2DDynamicLagResultsDlg*>(&dialog))
                pages = window->m_resultsNotebook->GetPageCount();
            dialog.EndModal(wxID_CANCEL);
        });
    // Read after set(), so a reference held by the control is already counted and a rise while the
    // window is open comes from the window.
    const long sharedBefore = results.use_count();
    click(*button);
    ASSERT_EQ(answers.classes().size(), 1u);
    EXPECT_EQ(answers.classes()[0], "TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg");
    EXPECT_EQ(answers.titles()[0], "Results");
    EXPECT_TRUE(modal);
    EXPECT_EQ(pages, 4u);
    EXPECT_EQ(parent, panel) << "a child of the button's window";
    EXPECT_GT(sharedWhileOpen, sharedBefore) << "the window holds the results while open";
    EXPECT_EQ(results.use_count(), sharedBefore) << "and lets them go when it is destroyed";

    EXPECT_TRUE(reports.binds.empty()) << "closing reports nothing";
    // Comparing shared pointers compares addresses: the control must still hold the same object,
    // not an equal copy.
    EXPECT_EQ(boost::any_cast<Control::Results>(control->get()), results);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(answers.pending(), 0u);
}

// The button needs two things at once, enabled inputs and results. The steps take away one, then
// the other, and check that restoring one alone is not enough.
TEST_F(DynamicLagControlTest, DisabledInputsKeepTheButtonDisabledWithResults)
{
    const auto control = make();
    control->set(dynamic_lag_test::results());
    control->enableInputs(false);
    EXPECT_FALSE(control->getButton()->IsEnabled());
    control->set(dynamic_lag_test::results());
    EXPECT_FALSE(control->getButton()->IsEnabled()) << "new results do not undo the disabling";
    control->enableInputs(true);
    EXPECT_TRUE(control->getButton()->IsEnabled());
    control->set(boost::any());
    control->enableInputs(true);
    EXPECT_FALSE(control->getButton()->IsEnabled()) << "enabled inputs without results";
}

} // namespace dynamic_lag_control_test
