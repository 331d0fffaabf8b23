// Road test of a section element's results chart: the plane wall with one
// section element across it whose temperature analysis is active, simulated
// from the Simulation tab; the element's "Show results" button in the run's
// "Advanced ..." popup opens the profile chart over the wall's layers.

#include "ApplicationTestSupport.h"
#include "SectionElementDriving.h"
#include "WindowDriving.h"

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "WindowCapture.h"

#include "PlaneWallDocument.h"
#include "SpecialElementsProjectFixture.h"

#include "GuiTestEnvironment.h"
#include "NativeWindowInput.h"

#include "ElementsPanel.h"
#include "GLCanvas.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "RenderingContext.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/ParameterComparison.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsDlg.h"
#include "wxTorviSlider/TorviSlider.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/weakref.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace veltrin_app_section_results_test
{
namespace
{

using namespace veltrin_app_test;
using TorviKastelworksWidgets::ParameterMapDescriptorGUI;
using TorviKastelworksWidgets::TorviParamsPanel;
using TorviKastelworksWidgets::TorviSectionLinesResultsDlg;

// Walks wxWidgets' list of top-level windows, so a button counts wherever its window is, without
// the test holding a pointer to that window. A button that exists but is disabled adds nothing, so
// 0 means either no such buttons or none that can be pressed.
int enabledShowButtonsEverywhere()
{
    int enabled = 0;
    for (wxWindow* top : wxTopLevelWindows)
        for (wxButton* button : showResultsButtons(*top))
            enabled += button->IsEnabled() ? 1 : 0;
    return enabled;
}

// All three channels are needed. The first test's layer colour {0.8, 0.4, 0.2} comes to 204, 102,
// 51: it passes the limits for red and blue, and only its green of 102 keeps the band from being
// counted as profile.
bool red(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

// Compares the three colour channels and ignores alpha. The conversion cuts the fraction off, so
// 0.72 gives 183.6 and then 183; the tolerance of 1 also accepts a renderer that rounds to 184.
// Pixels blended with a neighbouring colour at an edge are usually further off and don't count.
bool sameRgb(const wxImage& image, int x, int y, const ci::math::vec4<float>& colour)
{
    const auto byte = [](float c) { return static_cast<int>(c * 255.0f); };
    return std::abs(image.GetRed(x, y) - byte(colour.x)) <= 1 &&
           std::abs(image.GetGreen(x, y) - byte(colour.y)) <= 1 &&
           std::abs(image.GetBlue(x, y) - byte(colour.z)) <= 1;
}

// The red profile's pixels and those of each of three layer colours in the chart once it drew.
void countChartPixels(TorviSectionLinesResultsDlg& chart, const std::array<ci::math::vec4<float>, 3>& layers,
                      int& redPixels, int (&bandPixels)[3])
{
    const wxImage image = ci::test::drawnWhenReady(*chart.m_resultsControl);
    // Without a picture the counters stay as the caller set them. Callers start them at zero, so
    // their lower limits then fail instead of passing on nothing.
    if (!image.IsOk())
        return;
    // Adds to the counters and does not reset them. Each pixel is held against all three layer
    // colours, so these must differ by more than the tolerance of sameRgb, or one band would be
    // counted for two layers.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            redPixels += red(image, x, y) ? 1 : 0;
            for (int k = 0; k < 3; ++k)
                bandPixels[k] += sameRgb(image, x, y, layers[k]) ? 1 : 0;
        }
}

// The first non-null sample record under "show_results" below `map`, depth first.
boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputSample>
recordIn(const ci::ParameterMap& map)
{
    using Sample = boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputSample>;
    // The pointer form of any_cast gives null when the entry holds another type, so entries of
    // other kinds are passed over without an exception. A nested map is searched to its end before
    // the next entry of the outer one.
    for (const auto& [key, value] : map)
    {
        // The type must match exactly: a shared pointer to the base class
        // SectionElementResultsInput would not be found here. An empty pointer, or a sample under
        // another key, does not end the search.
        if (const auto* sample = boost::any_cast<Sample>(&value); sample && *sample && key == "show_results")
            return *sample;
        if (const auto* nested = boost::any_cast<ci::ParameterMap>(&value))
            if (Sample found = recordIn(*nested))
                return found;
    }
    // An empty pointer says that neither this map nor those nested in it hold a record; the caller
    // has to check it before comparing addresses.
    return {};
}

TEST(VeltrinAppSectionResultsTest, ShowResultsOpensTheProfileChartOfTheElementsTemperatureAnalysis)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // The wall, its layers in colours of their own, and two section
            // elements across it: "Profile" with its temperature analysis
            // active, "Plain" without any analysis.
            using namespace special_elements_project;
            // The three colours are set before the wall is built from this description, and the
            // same values serve later to find each layer's band in the chart.
            driver_project::PlaneWall wall;
            wall.layers[0].colour = {0.8f, 0.4f, 0.2f, 1.0f};
            wall.layers[1].colour = {1.0f, 1.0f, 0.0f, 1.0f};
            wall.layers[2].colour = {0.6f, 0.6f, 1.0f, 1.0f};
            Veltrin::test::buildPlaneWall(*frame.getProject(), wall);
            // The editors work on the project's own validator graph, so the section elements join
            // the wall just built in it.
            DriverProject editors;
            editors.graph = frame.getProject()->getValidatorGraph();
            const double d = wall.thickness();
            // d / 2 is the middle of the wall's thickness, and the last argument exceeds that
            // thickness by 0.1. This element takes the heights 0.2 to 0.4 and "Plain" 0.6 to 0.8,
            // so the two do not overlap.
            const SectionElementPtr profile = sectionElement(Vec(d / 2, 0.2), Vec(d / 2, 0.4), d + 0.1);
            profile->m_parameterMap["name"] = std::wstring(L"Profile");
            // The cast to a reference matters: it sets the flag in the element's own nested map,
            // where a cast to a value would change a copy. A missing key or an entry of another
            // type throws.
            boost::any_cast<ParameterMap&>(profile->m_parameterMap.at("temperature_analysis"))["active"] =
                true;
            const SectionElementPtr plain = sectionElement(Vec(d / 2, 0.6), Vec(d / 2, 0.8), d + 0.1);
            plain->m_parameterMap["name"] = std::wstring(L"Plain");
            setGroupKind(editors, kSectionElementsKind);
            setSectionElements(editors, {profile, plain});
            // Comes after the wall and both elements are in the graph, since they were put there
            // directly and not drawn through the window.
            frame.generateProjectManagers(true, true);

            selectPage(frame, Veltrin::ID_SIMULATION_PANEL);
            // The starting point for the check after the run: a button found enabled there was not
            // so before Simulate.
            EXPECT_EQ(enabledShowButtonsEverywhere(), 0) << "before any run";

            pressSimulate(frame);
            TorviParamsPanel* results = frame.getSimulationPanel()->getResultsParamsPanel();
            ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);

            const std::vector<wxButton*> buttons = showResultsButtons(*advanced->m_pSubDlg.get());
            std::vector<wxButton*> enabled;
            for (wxButton* button : buttons)
                if (button->IsEnabled())
                    enabled.push_back(button);
            // Must stop the test on failure, because enabled[0] is pressed and read again below.
            // "Plain" has no active analysis and so must not contribute a second enabled button.
            ASSERT_EQ(enabled.size(), 1u) << "one enabled button, that of the element with an analysis ("
                                          << buttons.size() << " buttons)";

            // Both maps are taken before the click, to show afterwards that opening and closing
            // the chart changed neither. The popup's copy also holds a share in the sample record,
            // which keeps the record alive for the address comparison at the end.
            const ci::ParameterMap before = results->getParameters(false);
            const ci::ParameterMap popupBefore =
                advanced->m_pSubDlg ? dynamic_cast<TorviKastelworksWidgets::TorviParamsScrolledDlg*>(
                                          advanced->m_pSubDlg.get())
                                          ->getParamsPanel()
                                          ->getParameters(false)
                                    : ci::ParameterMap();

            // A weak reference becomes null when wxWidgets destroys the window, so it can be
            // tested after the dialog has gone, where a plain pointer would dangle.
            wxWeakRef<wxWindow> opened;
            const ci::heat_conduction_2d::SectionElementResultsInput* shown = nullptr;
            // The starting values are the failing ones: if no chart comes, or a dialog of another
            // class, choicesShown stays true, sampleRecord false and the pixel counts 0, and the
            // checks after the click fail.
            bool choicesShown = true;
            bool sampleRecord = false;
            int redPixels = 0;
            int bandPixels[3] = {0, 0, 0};
            // Has to be set up before the click, which opens a modal dialog and so does not return
            // until that dialog ends. What the checks need from the chart is gathered in here,
            // while its controls still exist.
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    opened = &dialog;
                    auto* chart = dynamic_cast<TorviSectionLinesResultsDlg*>(&dialog);
                    if (chart != nullptr)
                    {
                        // One visible control of the four is enough to make this true.
                        choicesShown = chart->m_widthTypeChoice->IsShown() ||
                                       chart->m_monthChoice->IsShown() ||
                                       chart->m_labelTypeChoice->IsShown() || chart->m_timeSlider->IsShown();
                        // Only the address is kept, for comparison with the record in the run's
                        // map; it is not dereferenced after the dialog closes.
                        shown = chart->m_resultsControl->m_input;
                        // The control holds its input through a base class pointer, so the cast
                        // tells whether the object behind it is a sample record. A null input
                        // gives false as well.
                        sampleRecord =
                            dynamic_cast<ci::heat_conduction_2d::SectionElementResultsInputSample*>(
                                chart->m_resultsControl->m_input) != nullptr;
                        countChartPixels(
                            *chart, {wall.layers[0].colour, wall.layers[1].colour, wall.layers[2].colour},
                            redPixels, bandPixels);
                    }
                    // Stands outside the condition so that a dialog of another class is closed
                    // too; otherwise its modal loop would keep the click from returning.
                    dialog.EndModal(wxID_OK);
                });
            click(*enabled[0]);
            // Guards the call of back() below, which is undefined on an empty list.
            ASSERT_FALSE(dialogs.classes().empty());
            EXPECT_EQ(dialogs.classes().back(), "TorviKastelworksWidgets::TorviSectionLinesResultsDlg");
            EXPECT_TRUE(sampleRecord) << "the temperature analysis's sample record";
            EXPECT_FALSE(choicesShown) << "a profile shows the chart alone";
            EXPECT_GT(redPixels, 100) << "the red temperature profile";
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(bandPixels[k], 1000) << "the band of wall layer " << k;
            EXPECT_FALSE(opened) << "the chart's window is gone once closed";

            EXPECT_TRUE(ci::sameParameterMaps(results->getParameters(false), before))
                << "the run's results are unchanged";
            EXPECT_TRUE(ci::sameParameterMaps(
                dynamic_cast<TorviKastelworksWidgets::TorviParamsScrolledDlg*>(advanced->m_pSubDlg.get())
                    ->getParamsPanel()
                    ->getParameters(false),
                popupBefore))
                << "the popup's map is unchanged";
            EXPECT_TRUE(enabled[0]->IsEnabled());
            // The record shown is the one the run wrote, still held by the run's map.
            const auto record = recordIn(popupBefore);
            // Needed before the comparison: if the chart had no input and the map no record, two
            // null pointers would compare equal and the check would pass.
            ASSERT_TRUE(record);
            EXPECT_EQ(shown, record.get());
            // Compares pointers, not contents: after the chart has closed, the popup must still
            // hold the very same record and not an equal copy.
            EXPECT_EQ(recordIn(dynamic_cast<TorviKastelworksWidgets::TorviParamsScrolledDlg*>(
                                   advanced->m_pSubDlg.get())
                                   ->getParamsPanel()
                                   ->getParameters(false)),
                      record);
        });
}

TEST(VeltrinAppSectionResultsTest, ASectionLineDrawnAcrossTheExampleWallMeasuresItAndShowsItsProfile)
{
    roadTestOnTheExampleWall(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            // The example wall: masonry 0.25 m (λ 0.8), insulation 0.10 m (λ 0.04), render 0.02 m
            // (λ 0.9), Rsi 0.13 and Rse 0.04 m²K/W: R = 3.00472 m²K/W, U = 0.33281 W/(m²K).
            const double r = 0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;

            // Elements tab: "Create new section element" is the tool of an empty group. A stroke
            // across the wall with Control held; the "Section Element" dialog that follows names it
            // and switches its temperature analysis on.
            wxString title;
            // The title is read inside the callback, while the dialog exists, and the prepared
            // settings then fill it in and give its answer. The lambda keeps its own copy of the
            // settings, so it does not depend on the temporary they came from.
            drawSectionElementAcrossTheExampleWall(
                frame, dialogs,
                [&title, settings = sectionElementSettings(L"Across", {"temperature_analysis"})](wxDialog& shown)
                {
                    title = shown.GetTitle();
                    return settings(shown);
                });
            EXPECT_EQ(title, "Section Element");
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            const auto editor = boost::dynamic_pointer_cast<ci::geometry::ElementsGUIManager>(
                frame.getElementsPanel()->getCurrentElementsManager());
            ASSERT_TRUE(editor);
            // Exactly one element, so that index 0 below is the one just drawn.
            ASSERT_EQ(editor->getSectionElements().size(), 1u);
            ci::math::vec2<double> v3;
            ci::math::vec2<double> v4;
            editor->getSectionElements()[0]->getV3(v3);
            editor->getSectionElements()[0]->getV4(v4);
            // The stroke, to the pixel the mouse was on.
            EXPECT_NEAR(std::abs(v3.x - v4.x), 0.45, 1e-3) << "the section line is the stroke";
            // The stroke must be level almost exactly, while its height may be off by 0.01, as it
            // depends on the pixel the mouse met.
            EXPECT_NEAR(v3.y, v4.y, 1e-9);
            EXPECT_NEAR(v3.y, 0.5, 0.01);

            pressSimulate(frame);
            const ci::ParameterMap& outputs = frame.getCurrentSimulatorValidator()->getParameterMap();
            const ci::ParameterMap* element = nullptr;
            // Each step down gives null when its key is missing, so a gap at any level leaves
            // element null and the assertion below reports it.
            if (const ci::ParameterMap* run = ci::pparam("simulation_1", outputs))
                if (const ci::ParameterMap* advanced = ci::pparam("advanced_results", *run))
                    if (const ci::ParameterMap* group = ci::pparam("elements_1", *advanced))
                        element = ci::pparam("element_0", *group);
            ASSERT_NE(element, nullptr) << "no results of the drawn element";
            // The layers lie in series, so their resistances add up: 0.13 + 0.3125 + 2.5 + 0.02222
            // + 0.04 = 3.00472. The insulation alone gives 2.5 of it.
            EXPECT_NEAR(ci::dparam("r", *element), r, 1e-5);
            EXPECT_NEAR(ci::dparam("u", *element), 1.0 / r, 1e-5);
            // Holds the test's own sum against the written figure, not the simulation's output: a
            // mistyped layer value in r would show here.
            EXPECT_NEAR(1.0 / r, 0.33281, 5e-6);
            // A name that is not found leaves its string empty, which fails the check below. Both
            // orders are accepted, since which boundary is the start depends on the direction of
            // the line.
            std::wstring start;
            std::wstring end;
            ci::get_param("start_boundary_name", *element, start);
            ci::get_param("end_boundary_name", *element, end);
            EXPECT_TRUE((start == L"Internal" && end == L"External") ||
                        (start == L"External" && end == L"Internal"))
                << std::string(start.begin(), start.end()) << " to " << std::string(end.begin(), end.end());

            // Over the temperatures the element is drawn with its name, U and length.
            paint(canvas);
            // Relies on the paint just before it. Only labels with the id 0 are counted, and the
            // limit is a lower one, so further texts with that id do no harm.
            int texts = 0;
            for (const auto& info : canvas.getTextData()->labelScreenInfos)
                texts += info.labelId == 0 ? 1 : 0;
            EXPECT_GE(texts, 3);

            // "Show results" in the run's "Advanced Flows" popup: the profile over the layers.
            ParameterMapDescriptorGUI* advanced = openTheAdvancedResults(frame);
            ASSERT_NE(advanced, nullptr);
            const std::vector<wxButton*> enabled = enabledShowResultsButtons(*advanced);
            // Must stop the test when the list is empty, because back() is called on it next.
            ASSERT_FALSE(enabled.empty()) << "no enabled \"Show results\" of the drawn element";
            wxButton* show = enabled.back();
            // Colours expected for the example wall's masonry, insulation and render, in that
            // order. As bytes the first is 183, 91, 61, too little red and too much green and blue
            // to be taken for the profile.
            const ci::math::vec4<float> layers[] = {
                {0.72f, 0.36f, 0.24f, 1.0f}, {0.96f, 0.86f, 0.42f, 1.0f}, {0.78f, 0.78f, 0.76f, 1.0f}};
            int bandPixels[3] = {0, 0, 0};
            int redPixels = 0;
            std::size_t layerCount = 0;
            dialogs.whileShown(
                [&](wxDialog& dialog)
                {
                    if (auto* chart = dynamic_cast<TorviSectionLinesResultsDlg*>(&dialog))
                    {
                        // With no input the count stays 0 and the check for three layers fails,
                        // instead of a null pointer being followed.
                        if (chart->m_resultsControl->m_input)
                            layerCount = chart->m_resultsControl->m_input->materials.size();
                        countChartPixels(*chart, {layers[0], layers[1], layers[2]}, redPixels, bandPixels);
                    }
                    dialog.EndModal(wxID_OK);
                });
            click(*show);
            ASSERT_FALSE(dialogs.classes().empty());
            EXPECT_EQ(dialogs.classes().back(), "TorviKastelworksWidgets::TorviSectionLinesResultsDlg");
            // A lower limit, as the stroke of 0.45 m is longer than the wall's 0.37 m and the
            // check leaves room for further entries.
            EXPECT_GE(layerCount, 3u) << "the layers the line crosses";
            EXPECT_GT(redPixels, 100) << "the temperature profile";
            // Only pixels within 1 of the layer's colour count, so those covered by the profile
            // line or blended at a band's edge are left out of the 200.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(bandPixels[k], 200) << "the band of wall layer " << k;
        });
}

} // namespace
} // namespace veltrin_app_section_results_test
