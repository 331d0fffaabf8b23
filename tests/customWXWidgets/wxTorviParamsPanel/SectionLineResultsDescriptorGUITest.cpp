// The section-line results button in a real parameter panel: which values
// enable it, what a foreign value becomes, its cells, and the results window
// a click opens and closes again.

#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/SectionLineResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace section_line_results_control_test
{

using ci::ParameterMap;
using namespace ci::heat_conduction_2d;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// A record class the results window does not know.
class FurtherSampleRecord : public SectionElementResultsInputSample
{
};

using BasePtr = boost::shared_ptr<SectionElementResultsInput>;

// The map is taken by value, so each caller's extra entries, such as a span, stay its own. The
// four keys are written last and win over entries of the same name. The default is an empty base
// pointer.
ParameterMap showDescriptor(ParameterMap extra = {})
{
    extra["name"] = std::wstring(L"Show results");
    extra["bind"] = std::string("show_results");
    extra["type"] = std::string("section_line_result_dlg");
    extra["default"] = BasePtr();
    return extra;
}

// Each test builds a panel with makePanel, fetches its control with controlOf and, where needed,
// presses the button with click. The members below are shared by the panels of one test;
// GoogleTest constructs a new fixture, with a new counter, for the next.
class SectionLineResultsControlTest : public PanelTest
{
protected:
    // The new panel is a child of the fixture's panel, which deletes it with itself unless a test
    // destroys it earlier. The value is stored under the descriptor's bind name, the key controlOf
    // looks up too.
    TorviParamsPanel* makePanel(const ParameterMap& descriptor, const boost::any& value)
    {
        auto* p = new TorviParamsPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0,
                                       0, 0, 5, 5, "TorviParamsPanel", style, {});
        p->setUnitsManager(units);
        p->setGraphicLayout(layout);
        // Installed before the descriptors are set, so a report made while they are set counts as
        // well. A test must therefore compare with a count read after makePanel, not with zero.
        p->setParamsChangedCallback([this] { ++panelReports; });
        p->setDescriptors({descriptor}, ParameterMap{{"show_results", value}});
        panel->Layout();
        ci::test::processPendingEvents();
        return p;
    }

    // The lookup uses at(), so a panel without this control throws instead of gaining an empty
    // entry.
    static SectionLineResultsDescriptorGUI& controlOf(TorviParamsPanel& p)
    {
        auto* control =
            dynamic_cast<SectionLineResultsDescriptorGUI*>(p.getControls().at("show_results").get());
        EXPECT_NE(control, nullptr);
        return *control;
    }

    // The event is handled synchronously: a modal dialog opened by the handler has been answered
    // and closed when ProcessWindowEvent returns. The pending events are then run so that a window
    // whose deletion was deferred is gone before the caller checks it.
    static void click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<TorviGraphicLayout> layout = makeLayout();
    ci::test::ModalDialogAnswers dialogs;
    int panelReports = 0;
};

// Three outcomes are told apart: a filled record of a known kind enables the button, an empty
// pointer of a known kind is kept but disables it, and any other value is replaced by an empty
// base pointer.
TEST_F(SectionLineResultsControlTest, EnabledExactlyForARecordOfTheFourKinds)
{
    struct Case
    {
        const char* what;
        boost::any value;
        bool enabled;
        bool replaced; // the control then holds an empty base pointer
    };
    // boost::any remembers the exact type put in, so a sample record stored as its own pointer and
    // one stored behind a base pointer are different cases. It also finds no base class: the
    // further subclass counts as foreign although it derives from the sample record.
    const std::vector<Case> cases = {
        {"base record", boost::make_shared<SectionElementResultsInput>(), true, false},
        {"monthly Glaser record", boost::make_shared<SectionElementResultsInputGlaser13788>(), true, false},
        {"Glaser record of a simulation", boost::make_shared<SectionElementResultsInputGlaserSimulation>(),
         true, false},
        {"sample record", boost::make_shared<SectionElementResultsInputSample>(), true, false},
        {"sample record behind a base pointer",
         BasePtr(boost::make_shared<SectionElementResultsInputSample>()), true, false},
        {"empty base pointer", BasePtr(), false, false},
        {"empty monthly pointer", boost::shared_ptr<SectionElementResultsInputGlaser13788>(), false, false},
        {"empty simulation pointer", boost::shared_ptr<SectionElementResultsInputGlaserSimulation>(), false,
         false},
        {"empty sample pointer", boost::shared_ptr<SectionElementResultsInputSample>(), false, false},
        {"parameter map", ParameterMap{{"x", 1.0}}, false, true},
        {"number", 3.0, false, true},
        {"further subclass", boost::make_shared<FurtherSampleRecord>(), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TorviParamsPanel* p = makePanel(showDescriptor(), c.value);
        SectionLineResultsDescriptorGUI& control = controlOf(*p);
        ASSERT_NE(control.getShowButton(), nullptr);
        EXPECT_EQ(control.getShowButton()->GetLabel(), "Show results");
        EXPECT_EQ(control.getShowButton()->IsEnabled(), c.enabled);
        if (c.replaced)
        {
            // The pointer form of any_cast gives null on another type instead of throwing, which
            // separates a wrong type from the expected empty pointer.
            const auto* held = boost::any_cast<BasePtr>(&control.get());
            ASSERT_NE(held, nullptr) << "a foreign value becomes an empty base record";
            EXPECT_FALSE(*held);
        }
        else
            EXPECT_EQ(control.get().type(), c.value.type()) << "an accepted value is kept as it is";

        // Disabling and enabling the panel's inputs leaves the button alone.
        p->enableInputs(false);
        // This check matters for the enabled cases, the one after enableInputs(true) for the
        // disabled ones: a button without a record must not come alive with the other inputs.
        EXPECT_EQ(control.getShowButton()->IsEnabled(), c.enabled);
        p->enableInputs(true);
        EXPECT_EQ(control.getShowButton()->IsEnabled(), c.enabled);
        // Removes this case's panel before the next one is built under the same parent.
        p->Destroy();
    }
}

// With a span of 2 by 4 the sizer item covers 2 rows and 4 columns, yet the control still reports
// 1 and 2.
TEST_F(SectionLineResultsControlTest, SpanGoesToTheSizerWhileTheControlTakesOneRowAndTwoColumns)
{
    const struct
    {
        const char* what;
        ParameterMap extra;
        wxGBSpan span;
    } cases[] = {
        {"default span", {}, wxGBSpan(1, 2)},
        {"descriptor's span", {{"span", wxGBSpan(2, 4)}}, wxGBSpan(2, 4)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TorviParamsPanel* p =
            makePanel(showDescriptor(c.extra), boost::make_shared<SectionElementResultsInput>());
        SectionLineResultsDescriptorGUI& control = controlOf(*p);
        wxGBSizerItem* item = p->getGridBagSizer()->FindItem(control.getShowButton());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSpan(), c.span);
        EXPECT_EQ(control.getRows(), 1);
        EXPECT_EQ(control.getCols(), 2);
        // A start value unlike a laid-out position, so a getTopLeftCorner that writes nothing is
        // noticed.
        wxPoint corner(-7, -7);
        control.getTopLeftCorner(corner);
        EXPECT_EQ(corner, control.getShowButton()->GetPosition());
        p->Destroy();
    }
}

TEST_F(SectionLineResultsControlTest, ClickOpensTheResultsWindowWithTheRecordAndDestroysItAfterwards)
{
    const auto record = boost::make_shared<SectionElementResultsInputSample>();
    TorviParamsPanel* p = makePanel(showDescriptor(), record);
    SectionLineResultsDescriptorGUI& control = controlOf(*p);
    const int reportsBefore = panelReports;

    // A weak reference turns null when its window is deleted, so it can be tested after the click,
    // where a plain pointer would dangle.
    wxWeakRef<wxWindow> opened;
    SectionElementResultsInput* shownRecord = nullptr;
    boost::shared_ptr<ci::UnitsManager> shownUnits;
    wxWindow* parent = nullptr;
    wxColour background;
    // The answer runs while the dialog is open. Whatever the checks need is copied out here,
    // because the dialog no longer exists after the click.
    dialogs.answer(
        [&](wxDialog& dialog)
        {
            opened = &dialog;
            parent = dialog.GetParent();
            background = dialog.GetBackgroundColour();
            // For a dialog of another class the record and units stay null, and the comparisons
            // below fail.
            if (auto* results = dynamic_cast<TorviSectionLinesResultsDlg*>(&dialog))
            {
                shownRecord = results->m_resultsControl->m_input;
                shownUnits = results->m_resultsControl->m_unitsManager;
            }
            return static_cast<int>(wxID_CANCEL);
        });
    click(control.getShowButton());

    ASSERT_EQ(dialogs.classes().size(), 1u);
    EXPECT_EQ(dialogs.classes()[0], "TorviKastelworksWidgets::TorviSectionLinesResultsDlg");
    // Compares addresses: the window must show the very record the panel was given, not a copy.
    EXPECT_EQ(shownRecord, record.get());
    EXPECT_EQ(shownUnits, units);
    EXPECT_EQ(parent, control.getShowButton()->GetParent());
    EXPECT_EQ(background, layout->m_backgroundColor) << "the window is themed by the panel's theme";
    EXPECT_FALSE(opened) << "the window is destroyed once it closes";

    // The control only shows: neither the click nor changed reports an edit.
    control.changed();
    EXPECT_EQ(panelReports, reportsBefore);
    // This any_cast throws on another type, so it also proves that the value still has its
    // original pointer type.
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<SectionElementResultsInputSample>>(control.get()), record);
}

} // namespace section_line_results_control_test
