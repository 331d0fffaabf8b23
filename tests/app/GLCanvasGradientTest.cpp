// The legend pictures against the colour ramps as they are defined (blue, cyan, green, yellow, red
// for temperatures at 0, 0.25, 0.5, 0.75, 1; blue, cyan, green, yellow, red, magenta for flows at
// 0, 0.2, 0.4, 0.6, 0.8, 1), and the legend of every view mode.
#include "GLCanvasGradient.h"

#include "GLCanvasUtil.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <string>

namespace
{

using namespace Veltrin;
using namespace Veltrin::canvas;

struct Rgb
{
    int r, g, b;
};

// The picture varies only from left to right, so the top and bottom pixels of a column must agree.
// One unit of difference allows for rounding to whole colour values.
void expectColumn(const wxImage& image, int column, Rgb expected)
{
    for (int row : {0, image.GetHeight() - 1})
    {
        EXPECT_NEAR(image.GetRed(column, row), expected.r, 1) << "column " << column << " row " << row;
        EXPECT_NEAR(image.GetGreen(column, row), expected.g, 1) << "column " << column << " row " << row;
        EXPECT_NEAR(image.GetBlue(column, row), expected.b, 1) << "column " << column << " row " << row;
    }
}

TEST(GLCanvasGradientTest, EachColumnShowsTheRampAtItsStartAndTheLastStopsOneStepShortOfTheEnd)
{
    const wxImage temperature = gradientLegendImage(TemperatureScale, 100, 7);
    // A wrong size ends the test here, before any pixel outside the picture is read.
    ASSERT_EQ(temperature.GetSize(), wxSize(100, 7));
    // Column c of 100 shows the ramp at c / 100, so columns 0, 25, 50 and 75 fall exactly on its
    // defined colours.
    expectColumn(temperature, 0, {0, 0, 255});
    expectColumn(temperature, 25, {0, 255, 255});
    expectColumn(temperature, 50, {0, 255, 0});
    expectColumn(temperature, 75, {255, 255, 0});
    // t = 0.99: 4 % of the way back from red to yellow, truncated.
    expectColumn(temperature, 99, {255, 10, 0});

    const wxImage flow = gradientLegendImage(FlowScale, 100, 3);
    expectColumn(flow, 0, {0, 0, 255});
    expectColumn(flow, 20, {0, 255, 255});
    expectColumn(flow, 40, {0, 255, 0});
    expectColumn(flow, 60, {255, 255, 0});
    expectColumn(flow, 80, {255, 0, 0});
    // t = 0.99 is 95 % of the way from red at 0.8 to magenta at 1, and 255 x 0.95 = 242.25 is cut
    // to 242.
    expectColumn(flow, 99, {255, 0, 242});
}

TEST(GLCanvasGradientTest, OnlyTheTemperatureAndFlowViewsHaveALegend)
{
    for (int mode = 0; mode < viewModeCount; ++mode)
    {
        const auto legend = gradientLegend(mode);
        // The range check relies on the legend modes being numbered without a gap. A mismatch ends
        // the test, so the pointer-like accesses below have a legend to read.
        ASSERT_EQ(bool(legend), mode >= ViewTemperature && mode <= ViewFlowDirection) << "mode " << mode;
        if (!legend)
            continue;
        const bool temperature = mode == ViewTemperature || mode == ViewIsotherms;
        EXPECT_EQ(legend->scale, temperature ? TemperatureScale : FlowScale) << "mode " << mode;
        // The texts are wrapped in strings so that their contents are compared, not their
        // addresses.
        EXPECT_EQ(std::wstring(legend->unit), temperature ? L"°C" : L"W/m²") << "mode " << mode;
        EXPECT_EQ(std::string(legend->format), temperature ? "%.2f" : "%.3f") << "mode " << mode;
    }
    // Both flow views share scale, unit and format but read different data, whereas isotherms use
    // the temperature data.
    EXPECT_EQ(gradientLegend(ViewFlow)->data, FlowGradientData);
    EXPECT_EQ(gradientLegend(ViewFlowDirection)->data, FlowDirectionGradientData);
    EXPECT_EQ(gradientLegend(ViewIsotherms)->data, TemperatureGradientData);
}

} // namespace
