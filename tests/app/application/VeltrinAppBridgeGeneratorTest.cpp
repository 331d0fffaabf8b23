// A thermal-bridge detail generated as a user does it, in the real application: Edit >
// "Generate bridge..." from the menu bar, the T node chosen in the generator, a negative top-wall
// width typed (the field holds it at its 1 mm limit and the preview warns), a parameter file with a
// negative width loaded (the refusal shows under the preview and OK is refused), a sound width typed
// and OK. The canvas then frames the detail, the Boundary tab lists the internal, external,
// unheated and adiabatic conditions, "Simulate" ends with results and the section's ψ, and
// File > "Save as..." and "Open..." bring the detail and its generator input back: the generator
// opens again on the saved T.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel.h"
#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorDlgDriving.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "GuiTestEnvironment.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrin_app_bridge_generator_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

// The entry of the menu bar a user picks: its id, found by its texts.
int menuEntry(Veltrin::MainFrame& frame, const wxString& menu, const wxString& item)
{
    wxMenuBar* bar = frame.GetMenuBar();
    return bar ? bar->FindMenuItem(menu, item) : wxNOT_FOUND;
}

std::vector<wxString> listedConditions(Veltrin::MainFrame& frame)
{
    std::vector<wxString> names;
    wxListBox* list = frame.getBoundaryPanel()->getBoundaryParamsPanel()->getBridgeControls().boundaries;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        names.push_back(list->GetString(i));
    return names;
}

bool lists(const std::vector<wxString>& names, const wxString& part)
{
    for (const wxString& name : names)
        if (name.Lower().Contains(part.Lower()))
            return true;
    return false;
}

TEST(VeltrinAppBridgeGeneratorTest, ATGeneratedFromTheEditMenuIsSimulatedSavedAndOpenedAgain)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    leaveTheTemplateChooser(dialogs);
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    const std::filesystem::path negative = user.home() / "negative-top.brg";
    const std::filesystem::path project = user.home() / "t-junction.plz";
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            // A T whose top wall is -0.1 m wide, as another program might write it.
            Veltrin::BridgeGeneratorInput damaged;
            Veltrin::BridgeGenerator::makeDefault("__t1__", damaged.parameters, damaged.materialsMap);
            (*ci::pparam("bridge_parameters", damaged.parameters))["top_width"] = -0.1;
            ASSERT_TRUE(damaged.saveToFile(negative.string()));

            const int generate = menuEntry(frame, "Edit", "Generate bridge...");
            ASSERT_EQ(generate, Veltrin::ID_GENERATE_BRIDGE);
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            std::size_t previewedAreas = 0;
            std::size_t previewedSections = 0;
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    EXPECT_EQ(nodeType(dialog.m_input.parameters), "__wall1__");
                    ASSERT_TRUE(chooseNodeType(dialog, "__t1__"));
                    EXPECT_EQ(nodeType(dialog.m_input.parameters), "__t1__");

                    // Typed below the field's limit: held at 1 mm, and the preview warns.
                    ASSERT_TRUE(typeLength(dialog, "top_width", "-100"));
                    EXPECT_EQ(lengthField(dialog, "top_width")->GetValue(), "1.00");
                    EXPECT_FALSE(dialog.m_output.warnings.empty());
                    EXPECT_FALSE(dialog.getInputErrorLine()->IsShown());

                    // A file with a negative width: refused, and OK with it.
                    dialogs.chooseFile(wxString(negative.wstring()));
                    press(*dialog.getLoadButton());
                    EXPECT_TRUE(dialog.getInputErrorLine()->IsShown());
                    EXPECT_FALSE(dialog.getInputErrorLine()->GetLabel().empty());
                    EXPECT_TRUE(dialog.getPreview()->m_output.lines.empty());
                    dialogs.answer(wxID_OK);
                    const std::size_t shownBefore = dialogs.titles().size();
                    press(*dialog.getOkButton());
                    EXPECT_TRUE(dialog.IsModal());
                    ASSERT_EQ(dialogs.titles().size(), shownBefore + 1);
                    EXPECT_EQ(dialogs.messages().back(), dialog.getInputErrorLine()->GetLabel());

                    // A sound width: the refusal goes, the detail is drawn, OK.
                    ASSERT_TRUE(typeLength(dialog, "top_width", "1000"));
                    EXPECT_FALSE(dialog.getInputErrorLine()->IsShown());
                    EXPECT_TRUE(dialog.m_output.warnings.empty());
                    EXPECT_FALSE(dialog.getPreview()->m_output.lines.empty());
                    previewedAreas = dialog.getPreview()->m_output.areaMaterials.size();
                    previewedSections = dialog.getPreview()->m_output.sectionElements.size();
                    press(*dialog.getOkButton());
                });
            command(frame, generate);

            // The canvas frames the detail.
            ASSERT_GT(arches(frame), 0u);
            EXPECT_GT(previewedAreas, 0u);
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            paint(canvas);
            const wxSize client = canvas.GetClientSize();
            for (const Vec2& corner : {Vec2(0.0, 0.0), Vec2(0.5, 0.5)})
            {
                const wxPoint at = pixelOf(canvas, corner);
                EXPECT_TRUE(wxRect(client).Contains(at)) << at.x << ", " << at.y;
            }

            selectPage(frame, Veltrin::ID_BOUNDARY_PANEL);
            const std::vector<wxString> conditions = listedConditions(frame);
            EXPECT_TRUE(lists(conditions, "Internal"));
            EXPECT_TRUE(lists(conditions, "External"));
            EXPECT_TRUE(lists(conditions, "Unheated"));
            EXPECT_TRUE(lists(conditions, "Adiabatic"));

            pressSimulate(frame);
            ASSERT_TRUE(frame.getCurrentSimulatorValidator()->isHierarichyValid());
            const ci::ParameterMap& results = frame.getCurrentSimulatorValidator()->getParameterMap();
            double l2d = 0.0;
            ASSERT_TRUE(findNumber(*ci::pparam("simulation_1", results), "l2d", l2d));
            EXPECT_GT(l2d, 0.0);
            double u = 0.0;
            EXPECT_TRUE(findNumber(*ci::pparam("simulation_1", results), "u", u));
            EXPECT_GT(u, 0.0);
            // The ψ sections the run evaluates are the detail's own.
            std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>> sections;
            ci::get_param("section_elements",
                          boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                              frame.getProject()->getValidatorGraph()->getElementsGroupValidator(0, 0))
                              ->getGraph()
                              ->getParameterMap(),
                          sections);
            EXPECT_EQ(sections.size(), previewedSections);

            // The run's legend on the Simulation tab; the detail generated
            // again (OK) makes a project without results, whose tab shows no
            // legend of the old one.
            Veltrin::SimulationGradientBitmap* legend = Veltrin::test::findIn<Veltrin::SimulationGradientBitmap>(
                frame.getSimulationPanel(), [](Veltrin::SimulationGradientBitmap&) { return true; });
            ASSERT_TRUE(legend);
            EXPECT_TRUE(legend->hasScale());
            EXPECT_NE(legend->getMinText(), "-");
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown([&](wxDialog& shown)
                               { press(*dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown).getOkButton()); });
            command(frame, generate);
            ASSERT_GT(arches(frame), 0u);
            EXPECT_FALSE(legend->hasScale()) << "the old run's colour scale";
            EXPECT_EQ(legend->getMinText(), "-");
            EXPECT_EQ(legend->getMaxText(), "-");
            EXPECT_EQ(legend->getValueText(), "-");

            // Save as, then open: the detail and its generator input come back.
            const std::size_t drawn = arches(frame);
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, menuEntry(frame, "File", "Save as..."));
            ASSERT_TRUE(std::filesystem::exists(project));
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, menuEntry(frame, "File", "Open..."));
            EXPECT_EQ(arches(frame), drawn);
            EXPECT_EQ(nodeType(frame.getProject()->getBridgeGeneratorInput().parameters), "__t1__");
            std::string reopened;
            double topWidth = 0.0;
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            dialogs.whileShown(
                [&](wxDialog& shown)
                {
                    auto& dialog = dynamic_cast<Veltrin::BridgeGeneratorDlg&>(shown);
                    reopened = nodeType(dialog.getParamsPanel()->getParameters(false));
                    topWidth = nodeNumber(dialog, "top_width");
                    dialogs.answer(wxID_YES);
                    press(*dialog.getCancelButton());
                });
            command(frame, generate);
            EXPECT_EQ(reopened, "__t1__");
            EXPECT_DOUBLE_EQ(topWidth, 1.0);
            // Cancelled: the cleared project keeps the stored T.
            EXPECT_EQ(arches(frame), 0u);
            EXPECT_EQ(nodeType(frame.getProject()->getBridgeGeneratorInput().parameters), "__t1__");

            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
} // namespace veltrin_app_bridge_generator_test
