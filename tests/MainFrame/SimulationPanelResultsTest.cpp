// The Simulation tab of a real main window under Xvfb over results editors
// built in code: two steady simulations of which the second is a condensation
// run, and a steady and a dynamic simulation. The fields are analytic
// (T = 10 x on a section 2 m wide, T = 10 x + 100 k for dynamic step k), so
// the legend's ends are known beforehand: 0 and 20 °C for the steady result,
// 100 k and 100 k + 20 °C for step k of the dynamic one, 10 W/m² everywhere. The legend's colour bar is read
// back from the screen against the temperature and flow ramps as they are defined (blue at 0, red at 1 for
// temperatures; red at 0.8, magenta at 1 for flows). A series whose steps are colder and warmer than its
// static start is moved through on the time strip, with the map on the canvas read against the legend.

#include "MainFrame.h"

#include "AuiArt.h"
#include "ButtonInput.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelValidator.h"
#include "LegendFieldPixels.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "ResultEditorFixtures.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "SimulationTimePanel.h"
#include "SimulationTimeScale.h"
#include "View.h"
#include "ViewsGUIManager.h"
#include "WindowCapture.h"
#include "python/PythonContext.h"

#include "AnySerializationTypes.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using Veltrin::test::findIn;
namespace fx = result_editor_fixtures;

// A label of a given layer; never drawn here.
class LayerLabel : public LabelValidator
{
public:
    LayerLabel(const std::wstring& name, int layer) : LabelValidator(name) { setLayer(layer); }
    boost::shared_ptr<LabelValidator> clone() const override { return boost::make_shared<LayerLabel>(*this); }
    void drawGL(const Fonts&, const LabelScreenSettings&, bool, const ci::math::vec4<float>&,
                bool) const override
    {
    }
    int getNumWorldPositions() const override { return 0; }
    void getWorldPosition(int, ci::math::vec3<float>&, const LabelScreenSettings&) const override {}
    void setWorldPosition(int, const ci::math::vec3<float>&, const LabelScreenSettings&) override {}
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>&, const LabelScreenSettings&) const override
    {
        return false;
    }
    void getTextScreenPosition(const ci::ParameterMap&, const LabelScreenSettings&,
                               ci::math::vec2<float>&) const override
    {
    }
};

// The run's extremes as the simulator reports them with its results: for
// T = 10 x + c on 0 <= x <= 2 (1 W/mK) the temperatures c and c + 20 and a
// uniform flow density of 10 W/m².
ci::ParameterMap withRange(ci::ParameterMap map, double minT, double maxT)
{
    map["advanced_results"] =
        ci::ParameterMap{{"static_and_dynamic_global_analysis", fx::globalAnalysis(minT, maxT, 10.0, 10.0)}};
    return map;
}

double warmer(double c, const fx::Vec& p)
{
    return 10.0 * p.x + c;
}

// A steady run (T = 10 x) and a condensation run (T = 10 x + 5) of the same section.
struct SteadyAndCondensation
{
    fx::Project project;
    fx::Section section = fx::wide();
    boost::shared_ptr<fx::Editor> editor;

    SteadyAndCondensation()
    {
        const fx::Solved steady = fx::solve(section, 1, [](const fx::Vec& p) { return warmer(0, p); });
        const fx::Solved condensation = fx::solve(section, 1, [](const fx::Vec& p) { return warmer(5, p); });
        project.add(1, withRange(fx::steadyMap(section, steady), 0, 20), L"Steady", L"s");
        project.add(2, withRange(fx::steadyMap(section, condensation), 5, 25), L"Condensation", L"cond_s");
        editor = project.editor();
    }
};

// A steady run (T = 10 x) and a dynamic one of 4 steps, T = 10 x + 100 k at step k.
struct SteadyAndDynamic
{
    fx::Project project;
    fx::Section section = fx::wide();
    boost::shared_ptr<fx::Editor> editor;

    SteadyAndDynamic()
    {
        const fx::Solved steady = fx::solve(section, 1, [](const fx::Vec& p) { return warmer(0, p); });
        std::vector<fx::Solved> steps;
        for (int k = 0; k < 4; ++k)
            steps.push_back(fx::solve(section, 1, [k](const fx::Vec& p) { return warmer(100.0 * k, p); }));
        project.add(1, withRange(fx::steadyMap(section, steady), 0, 20), L"Steady", L"s");
        project.add(2, withRange(fx::dynamicMap(section, steady, steps, 0.0, 86400.0), 0, 320), L"Dynamic",
                    L"d_s");
        editor = project.editor();
    }
};

// A series as the dynamic scripts store it: the simulation's map holds its static start (T = 7.31 x +
// 4.71, 4.71 to 19.33 °C, which the run's map reports as its range); its three steps, 30 days apart,
// are colder than the start, the same and warmer: T = 10 x - 0.72, 7.31 x + 4.71 and 10 x + 12.
struct ColderAndWarmerSeries
{
    struct Field
    {
        double slope;
        double offset;
        double low() const { return offset; }
        double high() const { return offset + 2.0 * slope; }
    };
    static constexpr test::Range staleRange{4.71, 19.33};
    static constexpr double day = 86400.0;

    fx::Project project;
    fx::Section section = fx::wide();
    std::vector<Field> fields{{10.0, -0.72}, {7.31, 4.71}, {10.0, 12.0}};
    boost::shared_ptr<fx::Editor> editor;

    ColderAndWarmerSeries()
    {
        const auto linear = [](const Field& f)
        { return [f](const fx::Vec& p) { return f.slope * p.x + f.offset; }; };
        const fx::Solved start = fx::solve(section, 1, linear(fields[1]));
        std::vector<fx::Solved> steps;
        for (const Field& f : fields)
            steps.push_back(fx::solve(section, 1, linear(f)));
        project.add(1, withRange(fx::dynamicMap(section, start, steps, 0.0, 90 * day), 4.71, 19.33),
                    L"Series", L"d_flow_s");
        editor = project.editor();
    }
};

using test::Knot;
using test::rampAt;
using test::Rgb;
using test::temperatureRamp;

class SimulationPanelResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addAnySerializationTypes();
        PythonContext::init();
        frame = test::showNewWindow(shared.newWindow());
        panel = frame->getSimulationPanel();
        canvas = frame->getGLCanvas();
        choice = findIn<TorviKastelworksWidgets::TorviComboBox>(panel, [](auto& combo)
                                                                { return combo.GetCount() > 0; });
        legend = findIn<SimulationGradientBitmap>(panel, [](auto&) { return true; });
        ASSERT_TRUE(choice && legend);
    }

    void TearDown() override
    {
        ci::test::processPendingEvents();
        test::destroyWindow(frame);
    }

    // The editor becomes the tab's current one, shown as the end of a run shows it.
    void show(const boost::shared_ptr<fx::Editor>& editor)
    {
        // The tab in front, without the simulation a user's move to it starts.
        wxAuiNotebook& notebook = *frame->getMainNotebook();
        notebook.ChangeSelection(static_cast<std::size_t>(frame->pagePosition(ID_SIMULATION_PANEL)));
        panel->getSimulationManagers() = EditorTable3{{{editor}}};
        panel->m_iCurrentConstructionLines = panel->m_iCurrentAreas = panel->m_iCurrentBoundary = 0;
        panel->updateGUIManager();
        editor->setCurrentSimulation(0, -1);
        canvas->setViewMode(ViewTemperature, true);
        panel->updateVisualizationChoices();
        panel->selectCurrentSimulation(0);
        // One results page per simulation, as the simulator describes its outputs.
        std::vector<ci::ParameterMap> pages;
        for (int i = 1; i <= editor->getNumSimulations(); ++i)
            pages.push_back(
                {{"bind", "simulation_" + std::to_string(i)},
                 {"type", std::string("parameter_map")},
                 {"name", std::wstring(L"Run")},
                 {"parameter_map_style", std::string("tabbed")},
                 {"parameter_map", std::vector<ci::ParameterMap>{{{"bind", std::string("l")},
                                                                  {"type", std::string("bool")},
                                                                  {"name", std::wstring(L"L")}}}}});
        panel->getResultsParamsPanel()->setDescriptors(pages, {});
        ci::test::processPendingEvents();
    }

    wxBitmapButton* button(const char* tooltip) const
    {
        return findIn<wxBitmapButton>(
            panel, [tooltip](wxBitmapButton& b)
            { return b.GetToolTip() && b.GetToolTip()->GetTip() == wxString::FromUTF8(tooltip); });
    }

    void click(wxBitmapButton* target) { ci::test::pressButton(*target); }

    bool highlighted(wxBitmapButton* target) const
    {
        return target->GetBackgroundColour() == AuiArt::getGraphicLayout()->m_selectionColor;
    }

    wxImage drawnLegend()
    {
        panel->Layout();
        for (int i = 0; i < 3; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(10);
        }
        return ci::test::drawnImage(*legend);
    }

    test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    MainFrame* frame = nullptr;
    SimulationPanel* panel = nullptr;
    GLCanvas* canvas = nullptr;
    TorviKastelworksWidgets::TorviComboBox* choice = nullptr;
    SimulationGradientBitmap* legend = nullptr;
};

TEST_F(SimulationPanelResultsTest, TheCondensationViewOfTwoRunsShowsTheCondensationRunAndItsResultsPage)
{
    SteadyAndCondensation runs;
    show(runs.editor);
    wxBitmapButton* dewMold = button("Surface condensation/mold visualization");
    ASSERT_TRUE(dewMold);
    EXPECT_TRUE(dewMold->IsShown());
    ASSERT_GE(panel->visualizationChoiceOf(ViewCondensation), 0);
    EXPECT_EQ(choice->GetString(static_cast<unsigned>(panel->visualizationChoiceOf(ViewCondensation))),
              wxT("Surf. Cond./Mold"));
    EXPECT_EQ(panel->getResultsParamsPanel()->getSubpanelsNotebookSelection(), 0);

    click(dewMold);
    EXPECT_EQ(canvas->getViewMode(), ViewCondensation);
    EXPECT_EQ(runs.editor->getCurrentSimulation(), 1);
    EXPECT_EQ(panel->getResultsParamsPanel()->getSubpanelsNotebookSelection(), 1);
    EXPECT_TRUE(highlighted(dewMold));
    EXPECT_FALSE(highlighted(button("Temperature visualization")));

    // The user's move back to the first page of the results selects that simulation.
    wxAuiNotebook* pages = panel->getResultsParamsPanel()->getControlsCreator().getSubPanelsNotebook();
    ASSERT_TRUE(pages);
    pages->SetSelection(0);
    ci::test::processPendingEvents();
    EXPECT_EQ(runs.editor->getCurrentSimulation(), 0);
    // The condensation run already shown stays.
    panel->selectCurrentSimulation(1);
    click(button("Temperature visualization"));
    click(dewMold);
    EXPECT_EQ(runs.editor->getCurrentSimulation(), 1);
}

TEST_F(SimulationPanelResultsTest, TheLegendShowsTheCanvasColourBarAndTheEndsOfTheRun)
{
    SteadyAndDynamic runs;
    show(runs.editor);
    click(button("Temperature visualization"));
    EXPECT_EQ(legend->getMinText(), wxT("0.00"));
    EXPECT_EQ(legend->getMaxText(), wxT("20.00"));
    const wxBitmap& bar = legend->GetBitmap();
    ASSERT_TRUE(bar.IsOk());
    const int font = TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(canvas);
    EXPECT_EQ(bar.GetWidth(), 15 * font);
    EXPECT_EQ(bar.GetHeight(), font);
    EXPECT_GE(legend->GetMinSize().x,
              bar.GetWidth() + 6 * TorviKastelworksWidgets::TorviGraphicLayout::getFontSize(panel));

    // Two columns in from either end of the bar, clear of the texts, against the ramp.
    const auto expectBar = [&](const std::vector<Knot>& ramp)
    {
        const wxImage image = drawnLegend();
        ASSERT_TRUE(image.IsOk());
        const int width = bar.GetWidth();
        const int x0 = (image.GetWidth() - width) / 2;
        const int y = bar.GetHeight() - 2;
        for (int column : {2, width - 3})
        {
            SCOPED_TRACE(column);
            const Rgb expected = rampAt(ramp, static_cast<double>(column) / width);
            EXPECT_NEAR(image.GetRed(x0 + column, y), expected.r, 3);
            EXPECT_NEAR(image.GetGreen(x0 + column, y), expected.g, 3);
            EXPECT_NEAR(image.GetBlue(x0 + column, y), expected.b, 3);
        }
    };
    expectBar(temperatureRamp());

    click(button("Flow visualization"));
    EXPECT_EQ(legend->getMinText(), wxString::Format("%.3f", 10.0));
    EXPECT_EQ(legend->getMaxText(), wxString::Format("%.3f", 10.0));
    expectBar(test::flowRamp());

    // The dynamic run's scale spans the step shown (200 to 220 °C), not the run's map, in the user's units.
    click(button("Temperature visualization"));
    panel->selectCurrentSimulation(1);
    runs.editor->setCurrentSimulation(1, 2);
    panel->updateSimulationGradientControls();
    EXPECT_EQ(legend->getMinText(), wxT("200.00"));
    EXPECT_EQ(legend->getMaxText(), wxT("220.00"));
    shared.units->setCurrentUnitsSet(L"US");
    panel->updateSimulationGradientControls();
    EXPECT_EQ(legend->getMinText(), wxT("392.00"));
    EXPECT_EQ(legend->getMaxText(), wxT("428.00"));
    shared.units->setCurrentUnitsSet(L"SI");

    click(button("Areas visualization"));
    EXPECT_EQ(legend->getMinText(), wxT("-"));
    EXPECT_EQ(legend->getMaxText(), wxT("-"));
}

TEST_F(SimulationPanelResultsTest, ADynamicRunStartsAtItsFirstStepAndASavedViewBringsItsStepAndViewBack)
{
    SteadyAndDynamic runs;
    show(runs.editor);
    SimulationTimePanel* time = findIn<SimulationTimePanel>(frame, [](auto&) { return true; });
    ASSERT_TRUE(time);
    EXPECT_FALSE(time->getSlider()->IsEnabled()) << "the steady run has no steps";

    panel->selectCurrentSimulation(1);
    EXPECT_EQ(runs.editor->getCurrentDynamicStep(), 0);
    EXPECT_TRUE(time->getSlider()->IsEnabled());
    EXPECT_EQ(time->getSlider()->getValue(), SimulationTimePanel::sliderMinimum);

    // A view saved at step 1 of 2 on the flow view, threshold 0.25 and mode "more".
    View saved;
    saved.m_viewSettings.m_uiSimulation = 1;
    saved.m_viewSettings.m_iDynamicStep = 1;
    saved.m_viewSettings.m_iNumDynamicSteps = 2;
    saved.m_viewSettings.m_viewMode = ViewFlow;
    saved.m_viewSettings.m_fAlphaValue = 0.25f;
    saved.m_viewSettings.m_alphaMode = AlphaMore;
    shared.project->insertView(saved, 0);
    View unoffered = saved;
    unoffered.m_viewSettings.m_viewMode = ViewErrorEstimate;
    unoffered.m_viewSettings.m_uiSimulation = 5;
    shared.project->insertView(unoffered, 1);
    panel->selectCurrentSimulation(0);
    panel->getResultsParamsPanel()->setSubpanelsNotebookSelection(0);

    const auto views = panel->getViewsManager();
    ASSERT_TRUE(views);
    views->selectView(0, true, false);
    EXPECT_EQ(canvas->getViewMode(), ViewFlow);
    EXPECT_FLOAT_EQ(canvas->getAlphaValue(), 0.25f);
    EXPECT_EQ(canvas->getAlphaMode(), AlphaMore);
    // Half-way through a run of 4 steps.
    EXPECT_EQ(runs.editor->getCurrentSimulation(), 1);
    EXPECT_EQ(runs.editor->getCurrentDynamicStep(), 2);
    EXPECT_EQ(panel->getResultsParamsPanel()->getSubpanelsNotebookSelection(), 1);
    EXPECT_EQ(choice->GetSelection(), panel->visualizationChoiceOf(ViewFlow));
    EXPECT_TRUE(highlighted(button("Flow visualization")));
    EXPECT_EQ(time->getSlider()->getValue(),
              simulation_time::stepToSlider(1, 4, SimulationTimePanel::sliderMinimum,
                                            SimulationTimePanel::sliderMaximum))
        << "the time strip shows the step stored in the view";

    // A mode the choice does not offer selects no entry, and a simulation that does not exist
    // leaves the results page alone.
    views->selectView(1, true, false);
    EXPECT_EQ(canvas->getViewMode(), ViewErrorEstimate);
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->getResultsParamsPanel()->getSubpanelsNotebookSelection(), 1);
    for (const char* tooltip : {"Temperature visualization", "Flow visualization"})
        EXPECT_FALSE(highlighted(button(tooltip))) << tooltip;

    views->selectView(-1, true, false);
    EXPECT_EQ(views->getSelectedView(), nullptr);
}

TEST_F(SimulationPanelResultsTest, AChangeOfViewHidesAllButOneLabelLayerAndDeleteRemovesTheSelectedLabels)
{
    SteadyAndDynamic runs;
    show(runs.editor);
    auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("labels");
    auto editor = boost::make_shared<LabelGUIManager>(shared.units, boost::weak_ptr<ReportTagFactory>(),
                                                      nullptr, dictionary, nullptr, 10);
    std::vector<boost::shared_ptr<LayerLabel>> labels;
    for (int layer : {0, 1, 2, 3})
    {
        labels.push_back(boost::make_shared<LayerLabel>(L"label " + std::to_wstring(layer), layer));
        dictionary->connect(labels.back(), "labels");
    }
    frame->getLabelToolFrame()->setLabelManager(editor);

    const struct
    {
        ci::ParameterMap views;
        std::vector<bool> visible;
    } cases[] = {
        {{{"never_hide_label_layer", 2}}, {false, false, true, false}},
        {{}, {true, false, false, false}},
    };
    for (const auto& c : cases)
    {
        shared.project->setViewsParams(c.views);
        click(button("Isotherms visualization"));
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ(editor->isLayerVisible(layer), c.visible[static_cast<std::size_t>(layer)]) << layer;
    }
    // With hiding off the layers stay as they are.
    shared.project->setViewsParams({{"hide_labels_vc", false}, {"never_hide_label_layer", 3}});
    click(button("Flow visualization"));
    EXPECT_TRUE(editor->isLayerVisible(0));
    EXPECT_FALSE(editor->isLayerVisible(3));

    const auto press = [&](int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    };
    editor->setSelectionSet({labels[1], labels[3]}, false);
    press('A');
    press(WXK_BACK);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(editor->getLabels().size(), 4u) << "only Delete removes labels";

    dialogs.answer(wxID_NO);
    press(WXK_DELETE);
    EXPECT_EQ(editor->getLabels().size(), 4u) << "the user said no";
    dialogs.answer(wxID_YES);
    press(WXK_DELETE);
    std::vector<std::string> left;
    for (const auto& [key, label] : editor->getLabels())
        if (const auto alive = label.lock())
            left.push_back(alive->getName());
    EXPECT_EQ(left, (std::vector<std::string>{"label 0", "label 2"}));
    EXPECT_TRUE(editor->getSelectedLabels().empty());
    press(WXK_DELETE);
    EXPECT_EQ(dialogs.pending(), 0u) << "nothing selected, nothing asked";
}

// The canvas fitted to the section and painted until a corner of it stays on its pixel.
wxImage fittedPicture(GLCanvas& canvas)
{
    canvas.getCamera()->zoomExtent({-0.1, -0.1, 0.0}, {2.1, 1.1, 0.0}, 1.0, 0.0);
    ci::math::vec2<double> corner(-1, -1);
    for (int i = 0; i < 60; ++i)
    {
        canvas.Refresh(false);
        canvas.Update();
        ci::test::processPendingEvents();
        wxMilliSleep(10);
        ci::math::vec2<double> now;
        canvas.getCamera()->worldToScreen(ci::math::vec2<double>(2.0, 1.0), now);
        if (i >= 3 && now.x == corner.x && now.y == corner.y)
            break;
        corner = now;
    }
    wxImage picture;
    canvas.getScreenshot(picture, 0, 0);
    return picture;
}

// Points along the middle of the section, each with its pixel and its temperature.
std::vector<test::FieldSample> midline(GLCanvas& canvas, const ColderAndWarmerSeries::Field& field)
{
    std::vector<test::FieldSample> samples;
    for (int i = 0; i <= 48; ++i)
    {
        const double x = 0.02 + i * (1.96 / 48);
        ci::math::vec2<double> pixel;
        canvas.getCamera()->worldToScreen(ci::math::vec2<double>(x, 0.5), pixel);
        const double temperature = field.slope * x + field.offset;
        samples.push_back(
            {wxPoint(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))),
             temperature, temperature, temperature});
    }
    return samples;
}

TEST_F(SimulationPanelResultsTest, TheLegendFollowsTheStepOnTheTimeStripAndTheMapKeepsToIt)
{
    ColderAndWarmerSeries runs;
    show(runs.editor);
    click(button("Temperature visualization"));
    SimulationTimePanel* strip = findIn<SimulationTimePanel>(frame, [](auto&) { return true; });
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->getTimeField()->IsEditable());

    // 0, 35 and 65 days: steps 0, 1 and 2 of three over 90 days.
    const struct
    {
        const char* typed;
        int step;
    } times[] = {{"0", 0}, {"35", 1}, {"65", 2}, {"0", 0}};
    for (const auto& time : times)
    {
        SCOPED_TRACE(std::string("at ") + time.typed + " d");
        // A time typed into the strip's field in its unit (days here), and Enter.
        ci::test::replaceAndEnter(*strip->getTimeField(), time.typed);
        ASSERT_EQ(runs.editor->getCurrentDynamicStep(), time.step);
        const ColderAndWarmerSeries::Field& field = runs.fields[static_cast<std::size_t>(time.step)];
        const test::Range shown = test::legendRange(*legend);
        const auto& data = runs.editor->getCurrentTemperatureData();
        EXPECT_NEAR(shown.low, data.gradientMin, 0.005) << "the legend and the map share one range";
        EXPECT_NEAR(shown.high, data.gradientMax, 0.005);
        EXPECT_LE(shown.low, field.low() + 0.005) << "the legend holds the field";
        EXPECT_GE(shown.high, field.high() - 0.005);
        EXPECT_NEAR(shown.high - shown.low, field.high() - field.low(), 0.02) << "and no more than the field";

        const wxImage picture = fittedPicture(*canvas);
        const test::FieldAgainstLegend drawn =
            test::compareWithLegend(picture, midline(*canvas, field), {data.gradientMin, data.gradientMax},
                                    ColderAndWarmerSeries::staleRange, 12);
        EXPECT_GE(drawn.compared, 45);
        EXPECT_EQ(drawn.offRamp, 0) << drawn.firstOffRamp;
        EXPECT_EQ(drawn.clipped, 0) << "parts of the field beyond the start's range cut to an end colour";
    }

    // A range the user fixed in the rendering settings holds at every step, on the legend and the map:
    // the field beyond it then takes the end colours, as asked.
    runs.project.settings("temperature") = {
        {"gradient_auto_extent", false}, {"gradient_extent_min", 4.71}, {"gradient_extent_max", 19.33}};
    runs.editor->invalidateRenderingData();
    panel->updateSimulationGradientControls();
    int clipped = 0;
    for (const auto& time : times)
    {
        SCOPED_TRACE(std::string("fixed, at ") + time.typed + " d");
        ci::test::replaceAndEnter(*strip->getTimeField(), time.typed);
        EXPECT_EQ(legend->getMinText(), wxT("4.71"));
        EXPECT_EQ(legend->getMaxText(), wxT("19.33"));
        const ColderAndWarmerSeries::Field& field = runs.fields[static_cast<std::size_t>(time.step)];
        const test::FieldAgainstLegend drawn =
            test::compareWithLegend(fittedPicture(*canvas), midline(*canvas, field), {4.71, 19.33},
                                    ColderAndWarmerSeries::staleRange, 12);
        EXPECT_EQ(drawn.offRamp, 0) << drawn.firstOffRamp;
        clipped += drawn.clipped;
    }
    EXPECT_GT(clipped, 10) << "the colder and the warmer step reach past the fixed range";
}

} // namespace
