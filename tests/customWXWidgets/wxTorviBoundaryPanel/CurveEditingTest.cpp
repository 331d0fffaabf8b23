// The ">>" buttons of curve conditions and the six "Edit" buttons of the
// space factors in the property editor: the curve editor each opens, with
// which kind, curve and flag, what OK stores and whom it tells, what Cancel
// leaves alone, and the import context with and without the owner's callbacks.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"
#include "CurveEditorTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <wx/button.h>

#include <string>
#include <vector>

namespace curve_editing_test
{

using namespace boundary_panel_test;
using curve_editor_test::Builder;
using curve_editor_test::curveOf;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::CurveEditorDlg;

// Table-driven tests press a row's button in a property panel and drive the modal curve editor
// that opens. Each entry of the table says which panel to build, which button to press and what
// the editor should show. The fixture turns an entry into a shown panel with an empty notification
// list. A handler registered before the press then reads or edits the dialog and closes it, and
// afterwards the test compares the panel's variant and the recorded notifications with what it put
// in.
struct Row
{
    const char* name;
    const char* boundaryType;
    const char* typeKey; // null for the factor rows
    // Key given to panel->button(). A condition's button sits on its type row, so this differs
    // from curveKey; for a factor the two are the same.
    const char* buttonRow;
    const char* curveKey;
    // Expected curveType() of the editor. Rows may share one: both temperature conditions give 1,
    // and the x, y and z factors give 4, 5 and 6 for temperature and humidity alike.
    int kind;
    // Whether the variant carries a boolean under curveKey plus "_use_av", such as
    // "air_temperature_curve_use_av".
    bool withFlag;
};

const Row rows[] = {
    {"air temperature", "environment_air", "air_temperature_type", "air_temperature_type", "air_temperature_curve",
     1, true},
    {"temperature", "fixed_temperature", "temperature_type", "temperature_type", "temperature_curve", 1, true},
    {"humidity", "environment_air", "humidity_type", "humidity_type", "humidity_curve", 2, false},
    {"flow rate", "environment_air", "flow_rate_type", "flow_rate_type", "flow_rate_curve", 3, false},
    {"temperature x", "environment_air", nullptr, "temperature_x_factor", "temperature_x_factor", 4, false},
    {"temperature y", "environment_air", nullptr, "temperature_y_factor", "temperature_y_factor", 5, false},
    {"temperature z", "environment_air", nullptr, "temperature_z_factor", "temperature_z_factor", 6, false},
    {"humidity x", "environment_air", nullptr, "humidity_x_factor", "humidity_x_factor", 4, false},
    {"humidity y", "environment_air", nullptr, "humidity_y_factor", "humidity_y_factor", 5, false},
    {"humidity z", "environment_air", nullptr, "humidity_z_factor", "humidity_z_factor", 6, false},
};

class CurveEditingTest : public PropertyPanelTest
{
protected:
    // A "flows" panel of a condition whose row is of type "curve", with
    // `stored` under the curve key (nothing when it is empty).
    BoundaryPropertiesPanel* curvePanel(const Row& row, const boost::any& stored, bool flag)
    {
        BoundaryPropertiesPanel* panel = makePanel("flows");
        ci::ParameterMap variant = defaultVariant("flows");
        if (row.typeKey)
            variant[row.typeKey] = std::string("curve");
        // An empty any is not written, so the missing-curve case does not put an empty value under
        // the key.
        if (!stored.empty())
            variant[row.curveKey] = stored;
        // For rows without the flag the argument is dropped, so a caller may pass true for every
        // row.
        if (row.withFlag)
            variant[std::string(row.curveKey) + "_use_av"] = flag;
        show(*panel, variant, 1, row.boundaryType);
        // Drops whatever was recorded while the panel was being filled, so the tests count only
        // what the button causes.
        notifications.clear();
        return panel;
    }
};

TEST_F(CurveEditingTest, OkStoresTheEditedCurveUnderTheRowKeyAndTellsOnce)
{
    // The two curves differ in key count, times and values, so neither can pass for the other.
    const Builder stored = curveOf({{0, 0.25}, {3600, 0.5}});
    const Builder edited = curveOf({{0, 1}, {86400, 2}, {172800, 3}});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BoundaryPropertiesPanel* panel = curvePanel(row, stored, true);
        wxButton* button = panel->button(row.buttonRow);
        ASSERT_NE(button, nullptr);

        ci::test::ModalDialogAnswers dialogs;
        int kind = 0;
        Builder opened;
        bool flagShown = false;
        // Registered before the press, because the press returns only once the modal dialog has
        // closed. The locals captured by reference are still alive then.
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                auto& editor = dynamic_cast<CurveEditorDlg&>(dialog);
                // Kind, curve and flag are read before the edits below, so they show what the
                // panel passed in.
                kind = editor.curveType();
                opened = editor.getCurve();
                flagShown = editor.getMonthlyAv13788();
                editor.mainPanel()->set_curve_builder(edited);
                // The flag went in as true, so storing false is a visible change.
                editor.setMonthlyAv13788(false);
                climatic_zone_test::press(*dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)));
            });
        climatic_zone_test::press(*button);

        EXPECT_EQ(kind, row.kind);
        EXPECT_EQ(opened, stored);
        // curvePanel was given true, so the editor shows true exactly where the row has a flag.
        EXPECT_EQ(flagShown, row.withFlag);
        const Builder* now = nullptr;
        ASSERT_TRUE(ci::get_param(row.curveKey, panel->getVariant(), now));
        EXPECT_EQ(*now, edited);
        if (row.withFlag)
        {
            // Starts as true so that the check below passes only if false was really read from the
            // variant.
            bool flag = true;
            ASSERT_TRUE(ci::get_param((std::string(row.curveKey) + "_use_av").c_str(), panel->getVariant(), flag));
            EXPECT_FALSE(flag);
        }
        // One notification, even for rows where both the curve and the flag changed.
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_FALSE(notifications[0].refresh);
        const Builder* told = nullptr;
        // The notification's own variant must already hold the new curve, not the one before the
        // edit.
        ASSERT_TRUE(ci::get_param(row.curveKey, notifications[0].variant, told));
        EXPECT_EQ(*told, edited);
    }
}

TEST_F(CurveEditingTest, CancelWritesAndTellsNothing)
{
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BoundaryPropertiesPanel* panel = curvePanel(row, curveOf({{0, 1}, {10, 2}}), false);
        // A copy of the whole variant, so a write under any key would show, not just one under the
        // curve key.
        const ci::ParameterMap before = panel->getVariant();
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                auto& editor = dynamic_cast<CurveEditorDlg&>(dialog);
                editor.mainPanel()->set_curve_builder(curveOf({{5, 5}}));
                // The flag went in as false, so a cancelled dialog that still stored it would show
                // up as a changed key.
                editor.setMonthlyAv13788(true);
                climatic_zone_test::press(*dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)));
            });
        climatic_zone_test::press(*panel->button(row.buttonRow));
        // Proves that a dialog did open; without it the checks below would also pass if the button
        // did nothing.
        EXPECT_EQ(dialogs.titles().size(), 1u);
        EXPECT_TRUE(notifications.empty());
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
    }
}

// A missing curve, or a value of another type under its key, opens an empty
// curve; without the owner's callbacks the editor has no boundaries, with
// them it has the model's.
TEST_F(CurveEditingTest, TheEditorOpensWithAnEmptyCurveAndTheContextItIsGiven)
{
    const struct
    {
        const char* name;
        boost::any stored;
        bool callbacks;
        std::size_t boundaries;
    } cases[] = {
        {"missing, no callbacks", boost::any(), false, 0},
        {"another type, callbacks", boost::any(3.5), true, 2},
    };
    // Rows 0, 2 and 4 are air temperature, humidity and temperature x, of kinds 1, 2 and 4. With
    // two cases that makes six dialogs.
    for (const auto& c : cases)
        for (const Row& row : {rows[0], rows[2], rows[4]})
        {
            SCOPED_TRACE(std::string(c.name) + ", " + row.name);
            BoundaryPropertiesPanel* panel = curvePanel(row, c.stored, false);
            int coupling = 0;
            if (c.callbacks)
            {
                // Two empty maps are enough, since only the number of boundaries is checked.
                panel->setGetBoundariesCallback([](std::vector<ci::ParameterMap>& out)
                                                { out.assign(2, ci::ParameterMap()); });
                panel->setGetBoundaryParametersCallback([&coupling](ci::ParameterMap&, ci::ParameterMap&)
                                                        { ++coupling; });
            }
            ci::test::ModalDialogAnswers dialogs;
            // A non-empty curve here and 99 below are values the editor should not return, so the
            // checks fail if the handler never ran.
            Builder opened = curveOf({{1, 1}});
            std::size_t boundaries = 99;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    auto& editor = dynamic_cast<CurveEditorDlg&>(dialog);
                    opened = editor.getCurve();
                    boundaries = editor.boundaries().size();
                    editor.EndModal(wxID_CANCEL);
                });
            climatic_zone_test::press(*panel->button(row.buttonRow));
            EXPECT_EQ(opened, Builder());
            EXPECT_EQ(boundaries, c.boundaries);
            // The parameters callback runs once per opened editor, and not at all when it was not
            // set.
            EXPECT_EQ(coupling, c.callbacks ? 1 : 0);
            EXPECT_TRUE(notifications.empty());
        }
}

} // namespace curve_editing_test
