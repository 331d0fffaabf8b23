// The monthly temperatures of the temperature import: the three rules over a
// city built in the test, Tx from a real boundary solver over small boundary
// lists, and the dialog around them (start zone, fields, error box). The
// expected values are worked by hand: the ground rule of ISO 13788:2012
// (4.3.3: half-sum of the month and the annual mean, one month late) over
// 0..11 °C gives 8.25, 2.75, 3.25 ... 7.75; the simplified roof rule is the
// month minus 2 K; a site 200 m above a city of gradient class 1 (1/200 K/m)
// is 1.0 K colder.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"
#include "CurveEditorTestSupport.h"
#include "MonthlyValuesTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/TemperatureImportFromCZDlg.h"
#include "wxTorviBoundaryPanel/TemperatureImportRules.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace temperature_import_test
{

using namespace TorviKastelworksWidgets::temperature_import;
using monthly_values_test::climaticBoundary;
using monthly_values_test::monthlyCountries;
using TorviKastelworksWidgets::TemperatureImportFromCZDlg;

const ci::heat_conduction_2d::ClimaticCity& mona()
{
    static const auto countries = monthlyCountries();
    return (*countries)[0].m_cities[0];
}

std::vector<float> expectedOf(std::initializer_list<double> values)
{
    std::vector<float> out;
    for (double v : values)
        out.push_back(static_cast<float>(v));
    return out;
}

TEST(TemperatureImportRulesTest, TheRulesOverTheMonthlyMeans)
{
    const auto rising = [](double shift, double scale)
    {
        std::vector<float> out;
        for (int i = 0; i < 12; ++i)
            out.push_back(static_cast<float>((i + shift) * scale));
        return out;
    };
    const auto tx = [](int month) { return 20.0 + month; };
    const struct
    {
        const char* name;
        Settings settings;
        boost::function<double(int)> tx;
        std::vector<float> expected;
    } cases[] = {
        {"none, factor 1", {{}, none, 1.0}, {}, rising(0, 1)},
        {"none, factor 0.5, no Tx", {{}, none, 0.5}, {}, rising(0, 0.5)},
        {"Tx with factor 0", {{}, none, 0.0}, tx, rising(20, 1)},
        {"Tx with factor 0.5", {{}, none, 0.5}, [](int) { return 20.0; }, rising(20, 0.5)},
        {"ground",
         {{}, ground, 0.25},
         tx,
         expectedOf({8.25, 2.75, 3.25, 3.75, 4.25, 4.75, 5.25, 5.75, 6.25, 6.75, 7.25, 7.75})},
        {"roof", {{}, roof, 0.25}, tx, rising(-2, 1)},
        {"site 200 m higher", {{300.0f, true, false}, none, 1.0}, {}, rising(-1, 1)},
        {"site higher, correction off", {{300.0f, false, false}, none, 1.0}, {}, rising(0, 1)},
        {"winter option without a design temperature", {{0.0f, false, true}, none, 1.0}, {}, rising(0, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> out(3, 99.0f);
        monthlyTemperatures(mona(), c.settings, c.tx, out);
        ASSERT_EQ(out.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-5) << "month " << i;
    }
    // A city with a design temperature uses it for every month.
    std::vector<float> winter;
    monthlyTemperatures((*monthlyCountries())[0].m_cities[1], {{0.0f, false, true}, none, 1.0}, {}, winter);
    EXPECT_EQ(winter, std::vector<float>(12, -5.0f));
}

// Boundary 0 is a fixed 20 °C air, boundary 1 a fixed 0 °C one.
std::vector<ci::ParameterMap> twoBoundaries()
{
    ci::ParameterMap follower = climaticBoundary(1, L"Attic", L"M1", 100.0f, 0.0);
    return {climaticBoundary(0, L"Outside", L"M1", 100.0f, 20.0), follower};
}

TEST(TemperatureImportRulesTest, TxComesFromTheBoundarySolver)
{
    BoundaryContext context{"flows", monthlyCountries(), twoBoundaries(), {}, {}, {}, {}};
    std::vector<float> out;
    monthlyTemperaturesWithBoundaries(mona(), {{}, none, 0.0}, context, 0, out);
    EXPECT_EQ(out, std::vector<float>(12, 20.0f));
    monthlyTemperaturesWithBoundaries(mona(), {{}, none, 0.5}, context, 0, out);
    EXPECT_NEAR(out[11], (20.0 + 11.0) * 0.5, 1e-6);
    // A boundary the solver does not know gives Tx = 0.
    monthlyTemperaturesWithBoundaries(mona(), {{}, none, 0.0}, context, 7, out);
    EXPECT_EQ(out, std::vector<float>(12, 0.0f));
}

TEST(TemperatureImportRulesTest, TheStartZoneIsTheFirstBoundaryNamingACity)
{
    const auto countries = monthlyCountries();
    std::vector<ci::ParameterMap> boundaries = {
        ci::ParameterMap{{"name", std::wstring(L"No zone")}},
        climaticBoundary(1, L"Flat", L"M3", 249.6f, 0.0),
        climaticBoundary(2, L"Mona", L"M1", 10.0f, 0.0),
    };
    const StartZone zone = startZone(boundaries, countries.get());
    EXPECT_EQ(zone.country, 0);
    EXPECT_EQ(zone.city, 2);
    EXPECT_FLOAT_EQ(zone.altitude, 249.6f);
    EXPECT_EQ(zoneText(countries.get(), zone.country, zone.city, zone.altitude), "Flat (250 m a.s.l.)");
    EXPECT_EQ(zoneText(countries.get(), 0, 3, 0.0f), "");
    EXPECT_EQ(startZone({boundaries[0]}, countries.get()).city, -1);
}

class TemperatureImportDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = boundary_panel_test::shownFrame("temperature import", wxSize(400, 300)); }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    TemperatureImportFromCZDlg* dialog(const std::vector<ci::ParameterMap>& boundaries,
                                       const ci::ParameterMap& grouping = {},
                                       const boost::function<bool(int)>& used = {})
    {
        return new TemperatureImportFromCZDlg(frame, "flows", monthlyCountries(),
                                              boundary_panel_test::testLayout(), boundaries, {}, grouping, {},
                                              used);
    }

    wxFrame* frame = nullptr;
};

TEST_F(TemperatureImportDlgTest, ListsOfAnyLengthComeBackWithTwelveMonthsOnlyWithAZone)
{
    for (std::size_t length : {3u, 20u})
    {
        SCOPED_TRACE(length);
        TemperatureImportFromCZDlg* withZone = dialog(twoBoundaries());
        std::vector<float> values(length, 42.0f);
        withZone->computeTemperatures(values);
        ASSERT_EQ(values.size(), 12u);
        EXPECT_EQ(values[5], 5.0f);
        withZone->Destroy();

        TemperatureImportFromCZDlg* withoutZone =
            dialog({ci::ParameterMap{{"name", std::wstring(L"Plain")}}});
        std::vector<float> untouched(length, 42.0f);
        withoutZone->computeTemperatures(untouched);
        EXPECT_EQ(untouched, std::vector<float>(length, 42.0f));
        withoutZone->Destroy();
    }
}

TEST_F(TemperatureImportDlgTest, TheZoneAndTheFieldsAsTheDialogOpens)
{
    std::vector<ci::ParameterMap> boundaries = twoBoundaries();
    boundaries[0] = climaticBoundary(0, L"Outside", L"M3", 249.6f, 20.0);
    TemperatureImportFromCZDlg* import = dialog(boundaries);
    const auto boxes = curve_editor_test::descendants<TorviKastelworksWidgets::TorviComboBox>(*import);
    const auto fields = curve_editor_test::descendants<TorviKastelworksWidgets::TorviTextCtrl>(*import);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_GE(fields.size(), 2u);
    TorviKastelworksWidgets::TorviComboBox& rule = *boxes[0];
    TorviKastelworksWidgets::TorviComboBox& tx = *boxes[1];
    TorviKastelworksWidgets::TorviTextCtrl* zone = fields[0];
    TorviKastelworksWidgets::TorviTextCtrl* factor = fields.back();

    EXPECT_EQ(zone->GetValue(), "Flat (250 m a.s.l.)");
    EXPECT_EQ(climatic_zone_test::entries(rule),
              (std::vector<wxString>{"None", "Ground", "Roof (simplified)"}));
    EXPECT_EQ(rule.GetSelection(), 0);
    EXPECT_EQ(climatic_zone_test::entries(tx), (std::vector<wxString>{"Outside", "Attic"}));
    EXPECT_EQ(tx.GetSelection(), -1);
    EXPECT_EQ(factor->GetValue(), "1.00");

    factor->ChangeValue("0.30");
    tx.SetSelection(1);
    for (const int choice : {1, 2})
    {
        boundary_panel_test::choose(rule, choice);
        EXPECT_FALSE(factor->IsEditable());
        EXPECT_FALSE(tx.IsEnabled());
    }
    boundary_panel_test::choose(rule, 0);
    EXPECT_TRUE(factor->IsEditable());
    EXPECT_TRUE(tx.IsEnabled());
    EXPECT_EQ(factor->GetValue(), "0.30");
    EXPECT_EQ(tx.GetSelection(), 1);
    import->Destroy();
}

// The solver's own message in one "Error" box, the list as it was, both for
// its configuration errors and for any other exception on the way.
TEST_F(TemperatureImportDlgTest, ASolverThatCannotBeBuiltIsReportedAndChangesNothing)
{
    std::vector<ci::ParameterMap> cyclic = twoBoundaries();
    ci::ParameterMap flows;
    ci::get_param("flows", cyclic[1], flows);
    // Its values come from its own "flows" map: a cycle.
    flows["base"] = std::string("flows");
    flows["base_boundary_id"] = 1;
    cyclic[1]["flows"] = flows;
    std::string solverText;
    try
    {
        ci::heat_conduction_2d::BoundarySolver({}, cyclic, {}, {}, {}, monthlyCountries(), {}, {}, "flows",
                                               L"", true);
    }
    catch (const std::runtime_error& error)
    {
        solverText = error.what();
    }
    ASSERT_FALSE(solverText.empty()) << "the boundary list should not build";

    const struct
    {
        const char* name;
        std::vector<ci::ParameterMap> boundaries;
        boost::function<bool(int)> used;
        wxString message;
    } cases[] = {
        {"configuration error", cyclic, {}, wxString::FromUTF8(solverText)},
        {"another exception", twoBoundaries(),
         [](int) -> bool { throw std::logic_error("used test failed"); }, "used test failed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemperatureImportFromCZDlg* import = dialog(c.boundaries, {}, c.used);
        ci::test::ModalDialogAnswers dialogs;
        dialogs.answer(wxID_OK);
        std::vector<float> values(12, 7.0f);
        import->computeTemperatures(values);
        EXPECT_EQ(values, std::vector<float>(12, 7.0f));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], c.message);
        EXPECT_EQ(dialogs.titles()[0], "Error");
        import->Destroy();
    }
}

} // namespace temperature_import_test
