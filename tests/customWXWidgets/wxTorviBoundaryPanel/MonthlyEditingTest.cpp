// The ">>" buttons of the heating, monthly and surrounding-environment
// types in the property editor: what each dialog opens with (the key table's
// defaults when the keys are missing), what OK stores and whom it tells, and
// that Cancel or a dialog closed otherwise writes and tells nothing.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/PerMonthFlowRateDlg.h"
#include "wxTorviBoundaryPanel/PerMonthHumidityDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"
#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace monthly_editing_test
{

using namespace boundary_panel_test;
using climatic_zone_test::press;
using namespace TorviKastelworksWidgets;

// Twelve humidities as fractions, 0.5 except for the first. The dialog shows them in percent, so
// 0.65 appears as 65.00.
std::vector<float> percentRow(float first)
{
    std::vector<float> values(12, 0.5f);
    values[0] = first;
    return values;
}

// One round through a dialog: what is stored before, what the user does and what OK should leave.
// The same entries serve the Cancel test, which ignores the expected values.
struct Case
{
    const char* name;
    const char* boundaryType;
    // Used twice: as the key under which the type is stored and as the name of the button that
    // opens the dialog.
    const char* typeKey;
    const char* type;
    // Stored before the click (may be empty).
    ci::ParameterMap stored;
    // Checks what the dialog shows and acts as the user; returns false to
    // cancel instead of confirming.
    std::function<void(wxDialog&)> act;
    // The keys OK writes and their expected values.
    ci::ParameterMap written;
};

// Flags are kept as int, one for each month. The first is set because the case ticks the first
// check box.
std::vector<int> heatingFlags()
{
    std::vector<int> flags(12, 0);
    flags[0] = 1;
    return flags;
}

// Built once, on the first call, and shared by the tests through a constant reference.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"heating without its keys",
         "fixed_temperature",
         "temperature_type",
         "houses",
         {},
         [](wxDialog& dialog)
         {
             auto& heating = dynamic_cast<HeatingDlg&>(dialog);
             // Nothing is stored in this case, so these are the defaults: no month heated and 18.0
             // for m_dTOff. OK then writes the 18.0 although nobody edited it.
             EXPECT_EQ(heating.m_vHeatingOn, std::vector<int>(12, 0));
             EXPECT_EQ(heating.m_dTOff, 18.0);
             for (wxWindow* child : dialog.GetChildren())
                 if (auto* box = dynamic_cast<wxCheckBox*>(child))
                 {
                     // Ticks the first check box among the dialog's children and stops, which is
                     // expected to set flag 0 and no other.
                     box->SetValue(true);
                     break;
                 }
         },
         {{"temperature_houses", heatingFlags()}, {"temperature_houses_t_off", 18.0}}},
        {"monthly air temperatures",
         "environment_air",
         "air_temperature_type",
         "per_month",
         {{"air_temperature_per_month", std::vector<float>(12, 4.0f)}},
         [](wxDialog& dialog)
         {
             auto& monthly = dynamic_cast<PerMonthTemperatureDlg&>(dialog);
             EXPECT_EQ(monthly.grid()->GetCellValue(0, 0), "4.00");
             EXPECT_EQ(monthly.m_sVariant, "flows");
             // 21.5 has an exact float value, so the stored list can be compared for equality. The
             // other eleven months keep their 4.
             monthly.grid()->SetCellValue(0, 0, "21.5");
         },
         {{"air_temperature_per_month",
           []
           {
               std::vector<float> v(12, 4.0f);
               v[0] = 21.5f;
               return v;
           }()}}},
        {"monthly temperatures without the key",
         "fixed_temperature",
         "temperature_type",
         "per_month",
         {},
         [](wxDialog& dialog) {
             // A missing key opens as twelve zeros. Nothing is typed here, and OK still writes the
             // list.
             EXPECT_EQ(dynamic_cast<PerMonthTemperatureDlg&>(dialog).m_vValues, std::vector<float>(12, 0.0f));
         },
         {{"temperature_per_month", std::vector<float>(12, 0.0f)}}},
        {"monthly humidities in percent",
         "environment_air",
         "humidity_type",
         "per_month",
         {{"humidity_per_month", percentRow(0.65f)}},
         [](wxDialog& dialog)
         {
             auto& monthly = dynamic_cast<PerMonthHumidityDlg&>(dialog);
             EXPECT_EQ(monthly.grid()->GetCellValue(0, 0), "65.00");
             EXPECT_EQ(monthly.grid()->GetCellValue(1, 0), "50.00");
             // Typed in percent and stored as a fraction: 70 has to come back as exactly 0.7f.
             monthly.grid()->SetCellValue(0, 0, "70");
         },
         {{"humidity_per_month", percentRow(0.7f)}}},
        {"monthly flow rates",
         "environment_air",
         "flow_rate_type",
         "per_month",
         {{"flow_rate_per_month", std::vector<float>(12, 2.0f)}},
         [](wxDialog& dialog)
         {
             auto& monthly = dynamic_cast<PerMonthFlowRateDlg&>(dialog);
             // Uses row 11, the last month, so that the far end of the list is read and written
             // too. Rates are shown with four decimals.
             EXPECT_EQ(monthly.grid()->GetCellValue(11, 0), "2.0000");
             monthly.grid()->SetCellValue(11, 0, "3");
         },
         {{"flow_rate_per_month",
           []
           {
               std::vector<float> v(12, 2.0f);
               v[11] = 3.0f;
               return v;
           }()}}},
    };
    return all;
}

class MonthlyEditingTest : public PropertyPanelTest
{
protected:
    // Puts the case's type and stored values over the default variant and shows it for the case's
    // boundary type. Messages from setting up are dropped, so the tests count those of the click.
    BoundaryPropertiesPanel* panelFor(const Case& c)
    {
        BoundaryPropertiesPanel* panel = makePanel("flows");
        ci::ParameterMap variant = defaultVariant("flows");
        // The map keeps the exact type it is given, so the text is turned into a std::string
        // first; otherwise a bare pointer would be stored.
        variant[c.typeKey] = std::string(c.type);
        for (const auto& [key, value] : c.stored)
            variant[key] = value;
        show(*panel, variant, 1, c.boundaryType);
        notifications.clear();
        return panel;
    }

    // The case's dialog opened from its type button, acted on and left with `button`; how many
    // dialogs were shown.
    std::size_t editAndLeave(const Case& c, BoundaryPropertiesPanel& panel, int button)
    {
        // Local to the call, so the returned count covers this one click.
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                // The edits come before the button in both tests, so Cancel always has something
                // to discard where the case edits at all.
                c.act(dialog);
                press(*dynamic_cast<wxButton*>(dialog.FindWindow(button)));
            });
        // Returns after the dialog has closed, so the callback has run by the time the titles are
        // counted.
        press(*panel.button(c.typeKey));
        return dialogs.titles().size();
    }
};

TEST_F(MonthlyEditingTest, OkStoresTheDialogsValuesAndTellsOnce)
{
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        BoundaryPropertiesPanel* panel = panelFor(c);
        const ci::ParameterMap before = panel->getVariant();
        ASSERT_EQ(editAndLeave(c, *panel, wxID_OK), 1u);

        std::set<std::string> expectedKeys;
        for (const auto& [key, value] : c.written)
        {
            expectedKeys.insert(key);
            const auto it = panel->getVariant().find(key);
            ASSERT_NE(it, panel->getVariant().end()) << key;
            // The pointer form gives null for another type, which picks the comparison that suits
            // the expected value. The value form used on the stored entry throws on a mismatch, so
            // the stored type is checked as well.
            if (const auto* list = boost::any_cast<std::vector<float>>(&value))
                EXPECT_EQ(boost::any_cast<std::vector<float>>(it->second), *list) << key;
            else if (const auto* flags = boost::any_cast<std::vector<int>>(&value))
                EXPECT_EQ(boost::any_cast<std::vector<int>>(it->second), *flags) << key;
            else
                EXPECT_EQ(boost::any_cast<double>(it->second), boost::any_cast<double>(value)) << key;
        }
        std::set<std::string> changed = changedKeys(before, panel->getVariant());
        // A subset is enough, since OK may write a value equal to the one already there, which
        // does not count as changed. What must not happen is a change to some other key.
        // std::includes needs sorted input, which the sets provide.
        EXPECT_TRUE(std::includes(expectedKeys.begin(), expectedKeys.end(), changed.begin(), changed.end()));
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_FALSE(notifications[0].refresh);
        // The owner receives the variant as it is after the edit, the same as the panel holds.
        EXPECT_TRUE(changedKeys(notifications[0].variant, panel->getVariant()).empty());
    }
}

TEST_F(MonthlyEditingTest, CancelWritesAndTellsNothing)
{
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        BoundaryPropertiesPanel* panel = panelFor(c);
        const ci::ParameterMap before = panel->getVariant();
        // Requires one dialog, so a button that opens nothing cannot pass as a clean cancel.
        ASSERT_EQ(editAndLeave(c, *panel, wxID_CANCEL), 1u);
        EXPECT_TRUE(notifications.empty());
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
    }
}

// Runs through the dialog twice on one panel: first closed without a choice, then with a cell
// picked. The starting factor 0.25 differs from the picked 0.4, so either outcome can be
// recognised.
TEST_F(MonthlyEditingTest, ASurroundingEnvironmentStoresItsFactorAndShowsIt)
{
    BoundaryPropertiesPanel* panel = makePanel("flows");
    ci::ParameterMap variant = defaultVariant("flows");
    variant["air_temperature_type"] = std::string("int_ext_prop");
    variant["air_temperature_factor"] = 0.25;
    show(*panel, variant, 1, "environment_air");
    notifications.clear();

    // Closed without a pick: nothing changes.
    {
        // The inner block ends this set of answers before the next one is created for the second
        // press.
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown([](wxDialog& dialog) { dialog.Close(); });
        press(*panel->button("air_temperature_type"));
        EXPECT_TRUE(notifications.empty());
        EXPECT_EQ(ci::dparam("air_temperature_factor", panel->getVariant()), 0.25);
    }

    ci::test::ModalDialogAnswers dialogs;
    // Moving the grid cursor to the first cell is the pick. The callback presses no button, so the
    // pick itself has to close the dialog.
    dialogs.whileShown([](wxDialog& dialog)
                       { dynamic_cast<SurroundingEnvironmentDlg&>(dialog).grid()->SetGridCursor(0, 0); });
    press(*panel->button("air_temperature_type"));
    const auto it = panel->getVariant().find("air_temperature_factor");
    ASSERT_NE(it, panel->getVariant().end());
    // The pointer form gives null if the factor was stored as a float, and the test can then
    // report it instead of ending in an exception.
    const double* stored = boost::any_cast<double>(&it->second);
    ASSERT_NE(stored, nullptr) << "the factor is stored as a double";
    // The picked value is a float widened to double, about 0.40000000596, so comparing with a
    // plain 0.4 would fail.
    EXPECT_EQ(*stored, static_cast<double>(0.4f));
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_FALSE(notifications[0].refresh);
    TorviTextCtrl* field = panel->textField("air_temperature_factor");
    ASSERT_NE(field, nullptr);
    // The text is parsed instead of compared, so the test does not depend on how many decimals the
    // field shows. The tolerance below covers the difference between 0.4f and 0.4.
    const std::optional<double> shown = parseFieldNumber(field->GetValue());
    ASSERT_TRUE(shown.has_value()) << field->GetValue();
    EXPECT_NEAR(*shown, 0.4, 1e-6);
}

} // namespace monthly_editing_test
