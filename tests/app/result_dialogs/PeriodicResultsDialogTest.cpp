// The periodic results of a real run in their dialog: the plane wall of
// concrete and insulation simulated with "Compute thermal lag" through the
// default scripts, as the periodic validation tests run it. The dialog must
// show exactly the record's values: the panel's |Y12| as the panel formats
// it, the Z12 chart's internal heat-flow peak at the peak's time, and on
// every page the chart's texts clear of each other.

#include "ChartPixels.h"
#include "DefaultScriptsTestSupport.h"
#include "PeriodicLagRun.h"
#include "PeriodicWallDocument.h"
#include "RecordingSurface.h"
#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsControl.h"
#include "wxTorviHC2DDynamicLag/TorviHC2DDynamicLagResultsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace Veltrin::test
{
namespace
{

using ci::heat_conduction_2d::DynamicLagResults;
using section_lines_test::RecordedLine;
using section_lines_test::RecordingSurface;
using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsControl;
using TorviKastelworksWidgets::TorviHC2DDynamicLagResultsDlg;

TEST(PeriodicResultsDialogTest, APeriodicWallsRunShowsItsRecordInTheDialogAndTheZ12Chart)
{
    PeriodicWall wall;
    wall.layers = {concreteLayer(0.2), insulationLayer(0.1)};
    const DefaultScriptsRun run = runLag(wall);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const boost::shared_ptr<DynamicLagResults> results = lagResults(run);
    ASSERT_TRUE(results) << "no periodic result";
    ASSERT_EQ(results->sub_results.size(), 4u);

    const auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    const auto layout = widgets_test::makeLayout();
    TorviHC2DDynamicLagResultsDlg dialog(nullptr, results, units, layout);
    wxString modulus;
    bool readOnly = false;
    ci::test::runModal(
        dialog,
        [&]
        {
            ci::test::processPendingEvents();
            // Each page's chart in the window: its texts where its layout put
            // them, none covering another (the peaks' values and times, the hour
            // numbers under the plot, the scales beside it).
            for (std::size_t page = 0; page < 4; ++page)
            {
                SCOPED_TRACE(page);
                dialog.m_resultsNotebook->SetSelection(page);
                TorviHC2DDynamicLagResultsControl* chart = dialog.m_resultsControls[page];
                widgets_test::settle(*chart);
                const wxImage image = widgets_test::drawnImage(*chart);
                ASSERT_TRUE(image.IsOk());
                if (const char* folder = std::getenv("VELTRIN_SCREENSHOT_DIR"))
                    image.SaveFile(wxString::Format("%s/periodic-z%zu.png", folder, page), wxBITMAP_TYPE_PNG);
                wxRect area(wxPoint(0, 0), chart->GetClientSize());
                area.Deflate(10);
                RecordingSurface prediction(
                    wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
                TorviHC2DDynamicLagResultsControl::render(prediction, area, results.get(), units,
                                                          static_cast<int>(page));
                EXPECT_EQ(prediction.textClashes({area.x, area.y, area.width, area.height}),
                          std::vector<std::string>{});
                EXPECT_EQ(section_lines_test::missingTextInk(image, prediction), std::vector<std::string>{});
                EXPECT_GE(prediction.texts.size(), 24u + 10u) << "hours and scales";
            }
            if (auto* field = dynamic_cast<wxTextCtrl*>(
                    dialog.m_paramsPanel->getParameterMainWidget({"dynamic_u_modulus"})))
            {
                modulus = field->GetValue();
                readOnly = !field->IsEditable();
            }
            dialog.EndModal(wxID_OK);
        });
    EXPECT_EQ(modulus, wxString::Format("%.4f", units->get(results->dynamic_u_modulus, L"W/m²K")));
    EXPECT_TRUE(readOnly);
    EXPECT_GT(results->dynamic_u_modulus, 0.0);

    // Z12 on the recording surface in the page's rectangle: the internal heat
    // flow rate's marker (the second curve's two grey lines) at the column of
    // its peak time, on the row of the curve's highest point.
    TorviHC2DDynamicLagResultsControl* chart = dialog.m_resultsControls[1];
    wxRect rect(wxPoint(0, 0), chart->GetClientSize());
    rect.Deflate(10);
    ASSERT_GT(rect.width, 400);
    RecordingSurface surface;
    TorviHC2DDynamicLagResultsControl::render(surface, rect, results.get(), units, 1);
    const auto grey = surface.linesOf({128, 128, 128});
    ASSERT_EQ(grey.size(), 4u);
    const auto& z12 = results->sub_results[1];
    // The plot's extent from its zero line, the longest black line: the
    // scales' values stand beside the plot and narrow it.
    RecordedLine zero{0, 0, 0, 0, {}};
    for (const RecordedLine& line : surface.linesOf({0, 0, 0}))
        if (line.y0 == line.y1 && line.x1 - line.x0 > zero.x1 - zero.x0)
            zero = line;
    ASSERT_GT(zero.x1 - zero.x0, rect.width / 2);
    const int plotWidth = zero.x1 - zero.x0 + 1;
    const int column = zero.x0 + static_cast<int>(plotWidth * z12.in_qr_max_time / results->period_length);
    EXPECT_EQ(grey[3].x0, column);
    EXPECT_EQ(grey[3].x1, column);
    EXPECT_EQ(grey[2].x1, column);

    std::vector<RecordedLine> curve;
    for (const RecordedLine& line : surface.linesOf({255, 0, 255}))
        if (line.y0 < rect.y + rect.height - 6 * surface.getFontPointSize())
            curve.push_back(line);
    ASSERT_EQ(curve.size(), z12.in_qr_samples.size() - 1);
    // The highest sample of the record: the marker's row meets its point, and
    // its column is the peak time's.
    const auto highest = static_cast<std::size_t>(
        std::max_element(z12.in_qr_samples.begin(), z12.in_qr_samples.end()) - z12.in_qr_samples.begin());
    ASSERT_LT(highest, curve.size());
    EXPECT_DOUBLE_EQ(*std::max_element(z12.in_qr_samples.begin(), z12.in_qr_samples.end()), z12.in_qr_max);
    EXPECT_EQ(grey[2].y0, curve[highest].y0) << "the peak marker meets the curve at its highest sample";
    EXPECT_NEAR(column, curve[highest].x0, 1) << "at the peak's time";
    const wxString label = wxString::Format("peak at %.2f h", z12.in_qr_max_time / 3600.0);
    EXPECT_NE(surface.findText(label.ToStdWstring()), nullptr);
}

// The number after `prefix` in the first text of the chart that starts with it, and whether there was one.
bool numberAfter(const RecordingSurface& surface, const std::wstring& prefix, double& number)
{
    for (const auto& text : surface.texts)
        if (text.text.rfind(prefix, 0) == 0)
        {
            number = std::wcstod(text.text.c_str() + prefix.size(), nullptr);
            return true;
        }
    return false;
}

// A wall of 0.2 m of dense concrete (λ 2.0 W/(m·K), ρ 2400 kg/m³, cp 1000 J/(kg·K)) with the
// surface resistances of EN ISO 6946 for horizontal heat flow, by the matrix method of EN ISO 13786
// (PlaneLayersPeriodicReference.h): Y12 = −1/Z12 = 1.953 W/(m²·K) at arg −1.433 rad, the time shift
// Δt = T/(2π)·arg(Y12) = −5.48 h. The chart's curves on the Z12 page are the external air at
// 1 + cos(2πt/T), at its highest at 0 h, and the internal heat flow rate from the room into the
// wall, q1(t) = q̄1 − |Y12|·cos(2πt/T + arg Y12): the heat wave reaches the room |Δt| after the
// air's peak, and the flow drawn (out of the room) peaks half a period from then, at
// T/2 − Δt = 17.48 h. The Z21 page has the same: the lowest flow out to the external air of
// the run driving the internal air comes at T/2 − Δt. The run's own time shift and the
// peak at that hour (on the run's 15-minute samples, within the validation's 0.1 h) must both be
// on the chart, each saying what it is.
TEST(PeriodicResultsDialogTest, TheZ12AndZ21ChartsMarkPeaksHalfAPeriodFromTheTablesTimeShift)
{
    PeriodicWall wall;
    wall.layers = {concreteLayer(0.2)};
    const DefaultScriptsRun run = runLag(wall);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const boost::shared_ptr<DynamicLagResults> results = lagResults(run);
    ASSERT_TRUE(results) << "no periodic result";

    const double period = 86400.0;
    const auto expected = iso13786::characteristics(wall.properties(), wall.rsi, wall.rse, period);
    const double shiftHours = expected.timeShift / 3600.0;
    ASSERT_NEAR(shiftHours, -5.475, 0.005) << "the hand value of the reference";
    const double peakHours = std::fmod(12.0 - shiftHours + 24.0, 24.0);
    const double step = 0.25; // h, the medium precision's time step

    const wxRect rect(10, 10, 580, 380);
    for (const int page : {1, 2})
    {
        SCOPED_TRACE(page);
        RecordingSurface surface;
        TorviHC2DDynamicLagResultsControl::render(surface, rect, results.get(), nullptr, page);
        double shown = 0.0;
        ASSERT_TRUE(numberAfter(surface, L"Periodic thermal transmittance time shift, arg(Y12): ", shown));
        EXPECT_NEAR(shown, shiftHours, 0.1) << "the table's time shift, named as the table names it";
        std::vector<double> peaks;
        for (const auto& text : surface.texts)
            if (text.text.rfind(L"peak at ", 0) == 0)
                peaks.push_back(std::wcstod(text.text.c_str() + 8, nullptr));
        ASSERT_EQ(peaks.size(), 2u);
        // The second curve is the far side's heat flow rate.
        EXPECT_NEAR(peaks[1], peakHours, 0.1 + step / 2) << "T/2 − Δt";
        if (page == 1)
        {
            EXPECT_NEAR(peaks[0], 0.0, 1e-9) << "the external air's peak";
        }
    }
}

} // namespace
} // namespace Veltrin::test
