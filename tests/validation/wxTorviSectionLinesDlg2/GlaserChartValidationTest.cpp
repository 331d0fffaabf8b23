// Glaser charts of walls computed by hand with the method of EN ISO 13788,
// clause 6 and Annex E (E.7 for the saturation pressure at or above 0 °C:
// psat = 610.5 · exp(17.269 θ / (237.3 + θ)) Pa), with Rsi = 0.25 m²K/W for
// the condensation check (clause 4.3), Rse = 0.04 m²K/W, inside 20 °C at 50 %
// and outside 0 °C at 80 %. Interface temperatures follow the steady heat flow
// q = Δθ / ΣR; partial pressures fall linearly with the equivalent air-layer
// thickness Sd = μ·d from the inside to the outside, and where that line would
// exceed saturation it is drawn to touch the saturation pressure there.
//
// The chart must put those values where the Glaser diagram has them: with
// layer widths by Sd the partial-pressure line is straight, the interface
// lies at its share of Sd across the plot area and at its hand-computed
// pressure on the chart's own pressure scale, the interface labels give the
// hand-computed pressures, and a saturated interface of a simulation step is
// marked blue.

#include "ChartRecords.h"
#include "RecordingSurface.h"

#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

namespace section_lines_test
{

using TorviKastelworksWidgets::TorviSectionLinesResultsControl;
namespace colours = TorviKastelworksWidgets::chart_colours;

namespace glaser_validation_detail
{

double saturationPressure(double theta)
{
    return 610.5 * std::exp(17.269 * theta / (237.3 + theta));
}

struct HandLayer
{
    double thickness, conductivity, mu;
};

struct HandWall
{
    std::vector<double> temperatures; // per interface, inner surface first
    std::vector<double> saturation;
    std::vector<double> sd; // per layer
    double inside = 0.0, outside = 0.0;

    explicit HandWall(const std::vector<HandLayer>& layers)
    {
        const double rsi = 0.25, rse = 0.04;
        double r = rsi + rse;
        for (const auto& l : layers)
            r += l.thickness / l.conductivity;
        const double q = (20.0 - 0.0) / r;
        double theta = 20.0 - rsi * q;
        temperatures.push_back(theta);
        for (const auto& l : layers)
        {
            theta -= l.thickness / l.conductivity * q;
            temperatures.push_back(theta);
            sd.push_back(l.mu * l.thickness);
        }
        for (double t : temperatures)
            saturation.push_back(saturationPressure(t));
        inside = 0.5 * saturationPressure(20.0);
        outside = 0.8 * saturationPressure(0.0);
    }

    // The straight line from inside to outside over the running Sd.
    std::vector<double> straightPartial() const
    {
        double total = 0.0;
        for (double v : sd)
            total += v;
        std::vector<double> p{inside};
        double running = 0.0;
        for (double v : sd)
        {
            running += v;
            p.push_back(inside - (inside - outside) * running / total);
        }
        return p;
    }
};

// The row of `pressure` on the chart's pressure scale, read from its tick
// texts (right-aligned 6 px left of the plot area, centred on their rows):
// between the lowest and the highest tick, linearly.
double rowOnScale(const RecordingSurface& surface, int plotLeft, double pressure)
{
    double lowValue = 0, lowRow = 0, highValue = 0, highRow = 0;
    bool any = false;
    for (const auto& t : surface.texts)
    {
        const int width = RecordingSurface::kCharWidth * int(t.text.size());
        if (t.degrees != 0.0 || t.x + width != plotLeft - 6 || t.text == L"Pa")
            continue;
        const double value = std::wcstod(t.text.c_str(), nullptr);
        const double row = t.y + RecordingSurface::kTextHeight / 2;
        if (!any || value < lowValue)
            lowValue = value, lowRow = row;
        if (!any || value > highValue)
            highValue = value, highRow = row;
        any = true;
    }
    if (!any || highValue == lowValue)
        return -1.0;
    return lowRow + (pressure - lowValue) * (highRow - lowRow) / (highValue - lowValue);
}

std::wstring pascal(double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.2f Pa", value);
    return buffer;
}

} // namespace glaser_validation_detail
using namespace glaser_validation_detail;

TEST(GlaserChartValidationTest, SaturationPressureFormulaMatchesTheStandardsTableValues)
{
    // EN ISO 13788 / tabulated values: 2337 Pa at 20 °C, 610.5 Pa at 0 °C, 1228 Pa at 10 °C.
    EXPECT_NEAR(saturationPressure(20.0), 2337.0, 1.0);
    EXPECT_NEAR(saturationPressure(0.0), 610.5, 1e-9);
    EXPECT_NEAR(saturationPressure(10.0), 1228.0, 1.0);
}

TEST(GlaserChartValidationTest, ADryWallDrawsAStraightPartialPressureLineUnderTheSaturationCurve)
{
    // Concrete 0.2 m (λ 2.0, μ 10: Sd 2 m) inside, mineral board 0.1 m (λ 0.04, μ 10: Sd 1 m) outside.
    const HandWall wall({{0.2, 2.0, 10.0}, {0.1, 0.04, 10.0}});
    const std::vector<double> partial = wall.straightPartial();
    ASSERT_LT(partial[1], wall.saturation[1]) << "no condensation at the interface";

    auto record = monthlyRecord(wall.sd, wall.temperatures, wall.saturation, partial);
    for (auto& row : record.pressures)
        row = wall.saturation; // the same climate every month
    for (const auto labels : {hc::GlaserLabelPressure, hc::GlaserLabelSaturationPressure})
    {
        RecordingSurface surface;
        TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr, hc::GlaserWidthDefault,
                                                labels, 0);
        const auto green = surface.linesOf(colours::green);
        ASSERT_GE(green.size(), 2u);
        const auto plot = surface.plotArea();
        ASSERT_TRUE(plot);
        // Vertices at (left, p0), (x1, p1), (right, p2) of the plot area: on
        // one straight line within a pixel.
        EXPECT_EQ(green[0].x0, plot->x);
        EXPECT_NEAR(green[1].x1, plot->x + plot->width, 1.0);
        const double slope = double(green[1].y1 - green[0].y0) / double(green[1].x1 - green[0].x0);
        const double onLine = green[0].y0 + slope * (green[0].x1 - green[0].x0);
        EXPECT_NEAR(green[0].y1, onLine, 1.0) << "straight in Sd";
        EXPECT_NEAR(green[0].x1, plot->x + plot->width * 2.0 / 3.0, 1.0)
            << "the interface at its share of Sd";
        // The points at the hand-computed pressures on the scale the chart shows.
        for (std::size_t k = 0; k < partial.size(); ++k)
        {
            const int row = k == 0 ? green[0].y0 : green[k - 1].y1;
            EXPECT_NEAR(row, rowOnScale(surface, plot->x, partial[k]), 1.0) << "partial pressure " << k;
        }
        // Red above green (smaller rows) at the interface.
        const auto red = surface.linesOf(colours::red);
        EXPECT_LT(red[0].y1, green[0].y1);

        const std::wstring expected =
            pascal(labels == hc::GlaserLabelPressure ? partial[1] : wall.saturation[1]);
        EXPECT_NE(surface.findText(expected), nullptr) << "label type " << labels;
    }
    // The hand values themselves: θ1 = 20 - (0.25 + 0.1)·20/2.89 = 17.58 °C.
    EXPECT_NEAR(wall.temperatures[1], 17.578, 1e-3);
    EXPECT_NEAR(partial[1], 1168.6 - (1168.6 - 488.4) * 2.0 / 3.0, 0.2);
}

TEST(GlaserChartValidationTest, ACondensingInterfaceOfASimulationStepIsMarkedWhereTheHandCalculationPutsIt)
{
    // Plaster 0.02 m (λ 0.7, μ 5: Sd 0.1), insulation 0.2 m (λ 0.04, μ 1: Sd 0.2),
    // a tight board 0.01 m (λ 0.2, μ 1000: Sd 10) outside.
    const HandWall wall({{0.02, 0.7, 5.0}, {0.2, 0.04, 1.0}, {0.01, 0.2, 1000.0}});
    const std::vector<double> straight = wall.straightPartial();
    ASSERT_GT(straight[2], wall.saturation[2])
        << "the straight line crosses saturation behind the insulation";
    ASSERT_LT(straight[1], wall.saturation[1]);

    // The corrected line: inside to psat at interface 2, then on to the outside.
    std::vector<double> partial(4);
    partial[0] = wall.inside;
    partial[2] = wall.saturation[2];
    partial[1] = wall.inside - (wall.inside - partial[2]) * wall.sd[0] / (wall.sd[0] + wall.sd[1]);
    partial[3] = wall.outside;
    ASSERT_LT(partial[3], wall.saturation[3]);

    const auto record = simulationRecord(wall.sd, {wall.saturation}, {partial});
    RecordingSurface surface;
    TorviSectionLinesResultsControl::render(surface, kRect, record, nullptr, hc::GlaserWidthDefault,
                                            hc::GlaserLabelTemperature, 0);
    const auto red = surface.linesOf(colours::red);
    ASSERT_EQ(red.size(), 3u);
    const auto blue = surface.linesOf(colours::blue);
    ASSERT_EQ(blue.size(), 2u) << "one saturated segment over its shadow";
    EXPECT_EQ(blue[1].x1, red[1].x1) << "ending at interface 2";
    EXPECT_EQ(blue[1].y1, red[1].y1) << "on the saturation curve";
    const auto green = surface.linesOf(colours::green);
    ASSERT_GE(green.size(), 2u);
    EXPECT_EQ(green[1].x0, red[1].x1) << "green again from the condensation plane outward";
    EXPECT_GT(green[1].y1, red[2].y1) << "under saturation at the outer surface";
}

} // namespace section_lines_test
