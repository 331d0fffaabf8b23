// An outdoor temperature curve edited as a user does it, in the real
// application with examples/plane-wall.plq: the Boundary tab with the dynamic
// features on, "By month" chosen and "Active" ticked on the "Timing" page,
// "External" with "Curve" as its air temperature type, ">>"; in "Curve
// Editor" the twelve monthly temperatures of tests/data/curves imported from
// file, a typo in the time of the selected key (kept out), a key added with
// the mouse, the curve saved, all keys deleted and the file loaded back, OK.
// The condition then holds the keys, and "Simulate" runs a series of two
// monthly steps: the outer surface of the wall lies between the curve's air
// temperature at each step and the 20 °C inside; the time strip moves to the
// other step.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "../../customWXWidgets/wxTorviBoundaryPanel/CurveLabelInk.h"
#include "BoundaryPanel.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NativeWindowInput.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationTimePanel.h"
#include "ModalDialogAnswers.h"
#include "VeltrinApp.h"
#include "wxTorviBoundaryPanel/BoundaryPropertiesPanel.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviSlider/TorviSlider.h"
#include "wxTorviSpEditor/MainPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "GuiTestEnvironment.h"
#include "MouseInput.h"
#include "SimulationAnalisysInst.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "numeric/InterpolationCurve.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/radiobut.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace veltrin_app_curve_editor_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using Builder = ci::numeric::InterpolationCurveBuilder<double>;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::CurveEditorDlg;
using TorviKastelworksWidgets::TorviComboBox;
using TorviKastelworksWidgets::TorviTextCtrl;

// The text fields that are no combo box's own, in creation order.
std::vector<TorviTextCtrl*> plainFields(wxWindow& root)
{
    std::vector<TorviTextCtrl*> fields;
    for (auto* field : windowsBelow<TorviTextCtrl>(root))
    {
        bool inBox = false;
        for (wxWindow* up = field->GetParent(); up != nullptr && up != &root; up = up->GetParent())
            inBox = inBox || dynamic_cast<TorviComboBox*>(up) != nullptr;
        if (!inBox)
            fields.push_back(field);
    }
    return fields;
}

void typeAndEnter(TorviTextCtrl& field, const wxString& text)
{
    field.ChangeValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    field.ProcessWindowEvent(enter);
    ci::test::processPendingEvents();
}

// A tool of the key editor's toolbar used, as a click on it reports it.
void useTool(TorviKastelworksWidgets::MainPanel& panel, int id, bool toggled = false)
{
    wxAuiToolBar* bar = panel.getToolBar();
    if (bar->FindTool(id)->GetKind() == wxITEM_CHECK || bar->FindTool(id)->GetKind() == wxITEM_RADIO)
        bar->ToggleTool(id, toggled);
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(bar);
    event.SetInt(toggled ? 1 : 0);
    bar->GetEventHandler()->ProcessEvent(event);
    ci::test::processPendingEvents();
}

// The mean temperature of boundary `id`'s surface in one step of a series.
double surfaceTemperature(const ci::ParameterMap& step, int id)
{
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
    if (!ci::get_param("simulation_analysis", step, analysis) || !analysis)
        return std::nan("");
    return analysis->getBoundaryAnalysis().at(std::size_t(id)).av_t;
}

TEST(VeltrinAppCurveEditorTest, AMonthlyCurveImportedEditedAndStoredDrivesADynamicRun)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path sample = fs::path(VELTRIN_TEST_DATA_DIR) / "curves" / "monthly-outdoor-temperature.csv";
    const fs::path saved = user.home() / "outdoor.curve";
    ci::test::ModalDialogAnswers dialogs;
    const int result = driveTheExampleWall(
        user, dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            switchOnTheDynamicFeatures(frame);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            wxWindow* timingPage = chooseAnActiveMonthlyTiming(frame);
            ASSERT_NE(timingPage, nullptr);

            TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel =
                frame.getBoundaryPanel()->getBoundaryParamsPanel();
            const auto controls = boundaryPanel->getBridgeControls();
            selectCondition(*controls.boundaries, "External");
            BoundaryPropertiesPanel* panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            pick(*panel->choice("air_temperature_type"), "Curve");
            panel = shownFlowsPanel(frame);
            ASSERT_NE(panel, nullptr);
            wxButton* more = panel->button("air_temperature_type");
            ASSERT_TRUE(more != nullptr && more->IsShownOnScreen());

            Builder edited;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto* editor = dynamic_cast<CurveEditorDlg*>(&shown);
                    ASSERT_NE(editor, nullptr);
                    EXPECT_EQ(shown.GetTitle(), "Curve Editor");
                    auto* keys = editor->mainPanel();
                    auto* canvas = keys->canvas();

                    // The file import: monthly values from row 2, column B.
                    dialogs.whileShown(
                        [&](wxDialog& import)
                        {
                            EXPECT_EQ(import.GetTitle(), "Import from file");
                            const auto radios = windowsBelow<wxRadioButton>(import);
                            ASSERT_EQ(radios.size(), 4u);
                            radios[2]->SetValue(true);
                            plainFields(import).at(1)->ChangeValue("2");
                            dialogs.chooseFile(wxString(sample.string()));
                            dialogs.answer(
                                [](wxDialog& grid)
                                {
                                    auto* table = windowsBelow<wxGrid>(grid).at(0);
                                    EXPECT_EQ(table->GetNumberRows(), 13);
                                    table->SelectCol(1);
                                    return int(wxID_OK);
                                });
                            click(*dynamic_cast<wxButton*>(import.FindWindow(wxID_OK)));
                        });
                    click(*buttonLabelled(shown, "Import from file"));
                    ASSERT_EQ(editor->getCurve().keys.size(), 12u);
                    EXPECT_DOUBLE_EQ(editor->getCurve().keys[0].value, -2.5);
                    EXPECT_DOUBLE_EQ(editor->getCurve().keys[6].time, 181 * 86400.0);
                    EXPECT_DOUBLE_EQ(editor->getCurve().keys[6].value, 21.5);

                    canvas->Refresh(false);
                    canvas->Update();
                    ci::test::processPendingEvents();

                    // The grid's month labels are text, each with its glyphs on the dark
                    // canvas, not a filled box.
                    wxImage picture;
                    canvas->getScreenshot(picture, 0, 0);
                    const auto labels = curve_editor_test::monthLabelInk(
                        *canvas, picture,
                        (fs::path(VELTRIN_RESOURCE_DIR) / "Fonts" / "en_US" / "font1.ogf").wstring());
                    EXPECT_GE(labels.size(), 6u);
                    for (const auto& label : labels)
                    {
                        EXPECT_GT(label.lit, 3) << wxString(label.text);
                        EXPECT_GT(label.dark, label.lit / 2) << wxString(label.text) << " is a filled box";
                    }

                    // A typo in the time of the selected key keeps the time.
                    canvas->m_selectedKeys.assign(1, 6);
                    canvas->updateKeyControls();
                    TorviTextCtrl* time = plainFields(*keys).at(0);
                    typeAndEnter(*time, "abc");
                    EXPECT_DOUBLE_EQ(editor->getCurve().keys[6].time, 181 * 86400.0);

                    // A key added with the mouse, half-way between 1 July and 1 August.
                    useTool(*keys, TorviKastelworksWidgets::MainPanel::ID_ADD_KEY, true);
                    int x = 0, y = 0;
                    canvas->worldToClient(float(196.5 * 86400.0), 15.0f, x, y);
                    ci::test::sendMouse(*canvas, wxEVT_LEFT_DOWN, wxPoint(x, y));
                    ci::test::sendMouse(*canvas, wxEVT_LEFT_UP, wxPoint(x, y));
                    ci::test::processPendingEvents();
                    ASSERT_EQ(editor->getCurve().keys.size(), 13u);
                    useTool(*keys, TorviKastelworksWidgets::MainPanel::ID_ADD_KEY, false);
                    const Builder withKey = editor->getCurve();

                    // Saved, cleared and loaded back.
                    dialogs.chooseFile(wxString(saved.string()));
                    useTool(*keys, TorviKastelworksWidgets::MainPanel::ID_SAVE_CURVE);
                    EXPECT_TRUE(fs::exists(saved));
                    dialogs.answer(wxID_YES);
                    useTool(*keys, TorviKastelworksWidgets::MainPanel::ID_DELETE_ALL_KEYS);
                    EXPECT_TRUE(editor->getCurve().keys.empty());
                    dialogs.chooseFile(wxString(saved.string()));
                    useTool(*keys, TorviKastelworksWidgets::MainPanel::ID_LOAD_CURVE);
                    EXPECT_EQ(editor->getCurve(), withKey);
                    edited = editor->getCurve();
                    click(*dynamic_cast<wxButton*>(shown.FindWindow(wxID_OK)));
                });
            click(*more);
            ASSERT_EQ(edited.keys.size(), 13u);

            std::optional<ci::ParameterMap> outside = condition(frame, L"External");
            ASSERT_TRUE(outside);
            const ci::ParameterMap* flows = ci::pparam("flows", *outside);
            ASSERT_NE(flows, nullptr);
            const Builder* stored = nullptr;
            ASSERT_TRUE(ci::get_param("air_temperature_curve", *flows, stored));
            EXPECT_EQ(*stored, edited);

            // A series of two monthly steps, January and February (a longer one
            // outlasts the time the support gives a run at the default precision).
            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            std::vector<TorviTextCtrl*> timingFields = plainFields(*timingPage);
            ASSERT_GE(timingFields.size(), 2u);
            typeAndEnter(*timingFields[1], "2");
            const int outsideId = ci::iparam("id", *outside);
            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            const ci::ParameterMap& map = frame.getCurrentSimulatorValidator()->getParameterMap();
            const ci::ParameterMap* series = ci::pparam("simulation_1", map);
            ASSERT_NE(series, nullptr);
            const std::vector<boost::any>* steps = nullptr;
            ASSERT_TRUE(ci::get_param("dynamic_steps", *series, steps) && steps);
            ASSERT_EQ(steps->size(), 2u);

            auto* strip = Veltrin::test::findIn<Veltrin::SimulationTimePanel>(
                &frame, [](Veltrin::SimulationTimePanel&) { return true; });
            ASSERT_NE(strip, nullptr);
            double start = 0, end = 0;
            int count = 0, current = 0;
            ASSERT_TRUE(strip->getDynamicSimulationTime(-1, start, end, count, current));
            ASSERT_EQ(count, 2);
            ci::numeric::InterpolationCurve<double> curve;
            edited.buildCurve(curve);
            for (int k = 0; k < count; ++k)
            {
                SCOPED_TRACE(k);
                // The step's time as the time strip places it.
                const double at = start + k * (end - start) / count;
                const double air = curve.sample(at);
                const double surface = surfaceTemperature(
                    boost::any_cast<const ci::ParameterMap&>((*steps)[std::size_t(k)]), outsideId);
                EXPECT_GT(surface, air) << "at " << at << " s";
                EXPECT_LT(surface, 20.0) << "at " << at << " s";
            }

            // The time strip moved to the other step.
            auto manager = frame.getSimulationPanel()->getCurrentSimulationManager();
            ASSERT_TRUE(manager);
            const int target = manager->getCurrentDynamicStep() == 0 ? 1 : 0;
            TorviKastelworksWidgets::TorviSlider* slider = strip->getSlider();
            slider->setValue(target == 0 ? Veltrin::SimulationTimePanel::sliderMinimum
                                         : Veltrin::SimulationTimePanel::sliderMaximum);
            wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, slider->GetId(), slider->getValue());
            release.SetEventObject(slider);
            slider->ProcessWindowEvent(release);
            ci::test::processPendingEvents();
            EXPECT_EQ(manager->getCurrentDynamicStep(), target);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_curve_editor_test
