// The legend through a dynamic run, in the real application object's run: the
// driver tests' plane wall (masonry, insulation, render; 20 °C inside) with its
// outside air stepping month by month (-5 °C in January, 30 °C in February,
// 12 °C from March, 5 °C in November, 2 °C in December), a dynamic timing by
// months from January to March whose static run lies two months earlier (in
// November), and "Compute thermal lag" on; "Simulate" pressed on the
// Simulation tab. The time strip is then moved as a user moves it: the first
// step as the run shows it, 35 days typed into its field, its slider dragged
// to the end. At each time the legend's ends hold the range of the step's own
// field, and the map on the canvas along the middle of the wall has the ramp's
// colour at each point's place on the legend: no part of the field colder or
// warmer than the November start is cut to an end colour.
//
// The run's options are stored in the project, as a saved project carries
// them (tests/app/application/VeltrinAppPeriodicResultsTest.cpp says why).

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "LegendFieldPixels.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTimePanel.h"
#include "VeltrinApp.h"

#include "DynamicWallDocument.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "SimulationAnalisysInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/slider.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace veltrin_app_dynamic_legend_test
{
namespace
{

using namespace veltrin_app_test;
using Veltrin::test::FieldSample;
using Veltrin::test::legendRange;
using Veltrin::test::Range;

constexpr double day = 86400.0;

// The wall of the road: its outside air a step curve over the months of the year.
Veltrin::test::DynamicWall monthlyWall()
{
    Veltrin::test::DynamicWall wall;
    wall.outsideAir = -5.0; // from 1 January
    wall.outsideSteps = {{20 * day, 12.0}, {50 * day, 30.0}, {304 * day, 5.0}, {334 * day, 2.0}};
    return wall;
}

// The "Dynamic" settings of the section as the Simulation tab's panel stores them: the thermal lag
// computed, and both runs at the low precision, so that the road ends within a display test's time.
void storeDynamicSettings(Veltrin::ProjectData& document)
{
    ASSERT_TRUE(Veltrin::test::changeStoredTransientSettings(document,
                                                             [](ci::ParameterMap& transient)
                                                             {
                                                                 transient["compute_lag"] = true;
                                                                 transient["lag_precision"] =
                                                                     std::string("low");
                                                                 transient["precision"] = std::string("low");
                                                             }))
        << "the section has no simulation settings";
}

// The strip's slider dragged to the end of its travel and let go.
void dragToTheEnd(Veltrin::SimulationTimePanel& strip)
{
    TorviKastelworksWidgets::TorviSlider* slider = strip.getSlider();
    for (const int position :
         {Veltrin::SimulationTimePanel::sliderMaximum / 2, Veltrin::SimulationTimePanel::sliderMaximum})
    {
        slider->setValue(position);
        wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), position);
        track.SetEventObject(slider);
        slider->ProcessWindowEvent(track);
        ci::test::processPendingEvents();
    }
    wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, slider->GetId(), slider->getValue());
    release.SetEventObject(slider);
    slider->ProcessWindowEvent(release);
    ci::test::processPendingEvents();
}

// The lowest and highest temperature of a run's map: its own analysis, as the run stored it.
Range analysedRange(const ci::ParameterMap& map)
{
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
    if (!ci::get_param("simulation_analysis", map, analysis) || !analysis)
        return {std::nan(""), std::nan("")};
    const auto& global = analysis->getGlobalAnalysis();
    return {global.min_t, global.max_t};
}

// Points along the middle of the wall, each with its pixel and the shown step's temperature there; two
// pixels clear of the faces of the layers, where the areas' outlines are drawn over the map.
std::vector<FieldSample> midline(Veltrin::GLCanvas& canvas,
                                 const Veltrin::SimulationPanel::SimulationManagerPtr& results,
                                 const Veltrin::test::DynamicWall& wall)
{
    std::vector<FieldSample> samples;
    const double y = 0.5 * wall.height;
    const double thickness = wall.thickness();
    const double pixel =
        thickness / std::max(1, pixelOf(canvas, {thickness, y}).x - pixelOf(canvas, {0.0, y}).x);
    const auto temperature = [&](double x) { return results->sampleTemperature({x, y, 0.0}, 0.0); };
    double face = 0.0;
    for (const auto& layer : wall.layers)
    {
        const double from = face + 2.5 * pixel;
        const double to = face + layer.thickness - 2.5 * pixel;
        for (double x = from; x <= to; x += pixel)
        {
            const double sides[] = {temperature(x - pixel), temperature(x + pixel)};
            samples.push_back({pixelOf(canvas, {x, y}), temperature(x), std::min(sides[0], sides[1]),
                               std::max(sides[0], sides[1])});
        }
        face += layer.thickness;
    }
    return samples;
}

void driveTheRoad(Veltrin::MainFrame& frame)
{
    Veltrin::test::DynamicWall wall = monthlyWall();
    Veltrin::test::buildDynamicWall(*frame.getProject(), wall);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Veltrin::test::setDynamicTiming(*frame.getProject(), {Veltrin::test::TimingUnit::Month, 1, 3, 2, true});
    storeDynamicSettings(*frame.getProject());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    frame.generateProjectManagers(true, true);

    pressSimulate(frame);
    Veltrin::SimulationPanel& panel = *frame.getSimulationPanel();
    const auto results = panel.getCurrentSimulationManager();
    ASSERT_TRUE(results);
    ASSERT_EQ(results->getCurrentSimulation(), 0);
    ASSERT_EQ(results->getNumDynamicSteps(0), 3) << "January to March";
    const ci::ParameterMap* series = results->getSimulationParams(0, -1);
    ASSERT_NE(series, nullptr);
    boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults> lag;
    EXPECT_TRUE(ci::get_param("dynamic_lag", frame.getCurrentSimulatorValidator()->getParameterMap(), lag) &&
                lag)
        << "the thermal lag was computed";
    // What the legend showed before: the range of the static start in November.
    const Range november = analysedRange(*series);
    ASSERT_LT(november.low, november.high);

    auto* strip = Veltrin::test::findIn<Veltrin::SimulationTimePanel>(
        &frame, [](Veltrin::SimulationTimePanel&) { return true; });
    auto* legend = Veltrin::test::findIn<Veltrin::SimulationGradientBitmap>(
        &panel, [](Veltrin::SimulationGradientBitmap&) { return true; });
    ASSERT_TRUE(strip && legend);
    ASSERT_TRUE(strip->getTimeField()->IsEditable());
    Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
    ASSERT_EQ(canvas.getViewMode(), Veltrin::ViewTemperature);
    settleView(canvas, {-0.05, -0.1}, {wall.thickness() + 0.05, wall.height + 0.1},
               {wall.thickness(), wall.height});

    const struct
    {
        const char* how;
        std::function<void()> move;
        int step;
    } times[] = {
        {"the run's first step", [] {}, 0},
        {"35 d typed", [&] { ci::test::replaceAndEnter(*strip->getTimeField(), "35"); }, 1},
        {"the slider dragged to the end", [&] { dragToTheEnd(*strip); }, 2},
    };
    bool colder = false;
    bool warmer = false;
    for (const auto& time : times)
    {
        SCOPED_TRACE(time.how);
        time.move();
        ASSERT_EQ(results->getCurrentDynamicStep(), time.step);
        const ci::ParameterMap* step = results->getSimulationParams(0, time.step);
        ASSERT_NE(step, nullptr);
        const Range field = analysedRange(*step);
        colder = colder || field.low < november.low - 1.0;
        warmer = warmer || field.high > november.high + 1.0;

        const Range shown = legendRange(*legend);
        const auto& data = results->getCurrentTemperatureData();
        EXPECT_NEAR(shown.low, data.gradientMin, 0.005) << "the legend and the map share one range";
        EXPECT_NEAR(shown.high, data.gradientMax, 0.005);
        EXPECT_LE(shown.low, field.low + 0.005) << "the legend holds the step's field";
        EXPECT_GE(shown.high, field.high - 0.005);

        paint(canvas);
        wxImage picture;
        canvas.getScreenshot(picture, 0, 0);
        const Veltrin::test::FieldAgainstLegend drawn = Veltrin::test::compareWithLegend(
            picture, midline(canvas, results, wall), {data.gradientMin, data.gradientMax}, november, 16);
        EXPECT_GE(drawn.compared, 60) << "a pixel of the map at every pixel of the wall's middle";
        EXPECT_EQ(drawn.offRamp, 0) << drawn.firstOffRamp;
        EXPECT_EQ(drawn.clipped, 0) << "parts of the field beyond the November range cut to an end colour";
    }
    EXPECT_TRUE(colder) << "a step colder than the November start";
    EXPECT_TRUE(warmer) << "a step warmer than the November start";
}

TEST(VeltrinAppDynamicLegendTest, TheLegendFollowsTheTimeStripThroughAMonthlyRunWithThermalLag)
{
    roadTestFromAnEmptyStart([](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers&)
                             { driveTheRoad(frame); });
}

} // namespace
} // namespace veltrin_app_dynamic_legend_test
