// A thermal-bridge detail generated as a user does it, in the real application: Edit >
// "Generate bridge..." from the menu bar, the T node chosen in the generator, a negative top-wall
// width typed (the field holds it at its 1 mm limit and the preview warns), a parameter file with a
// negative width loaded (the refusal shows under the preview and OK is refused), a sound width typed
// and OK. The canvas then frames the detail, the Boundary tab lists the internal, external,
// unheated and adiabatic conditions, "Simulate" ends with results and the section's ψ, and
// File > "Save as..." and "Open..." bring the detail and its generator input back: the generator
// opens again on the saved T, and its Cancel leaves the opened project as it was. An L corner generated the
// same way shows its ψi and ψe in the Results panel after "Simulate", and the headless runner of the ".plq"
// saved from the window gives the same two values. The eaves ("Ceiling 1"), with their defaults and with a
// slab thicker than the wall, give ψi and ψe over the heated envelope only, of each element's internal and
// external length, in the window and from the runner of the ".plz" saved from it, whose JSON
// names the two lengths.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "BoundaryPanel.h"
#include "ChildProcess.h"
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
#include "ReportTagFactory.h"
#include "RichTextReportFrame.h"
#include "SimulationGradientBitmap.h"
#include "SimulationPanel.h"
#include "TextReportTag.h"
#include "VeltrinApp.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "GuiTestEnvironment.h"
#include "WindowManager.h"
#include "parameter/Parameters.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace veltrin_app_bridge_generator_test
{
using namespace veltrin_app_test;
using namespace Veltrin::test::bridge_dialog;
namespace
{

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
    const std::filesystem::path negative = user.home() / "negative-top.brg";
    const std::filesystem::path project = user.home() / "t-junction.plz";
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            // A T whose top wall is -0.1 m wide, as another program might write it.
            Veltrin::BridgeGeneratorInput damaged;
            Veltrin::BridgeGenerator::makeDefault("__t1__", damaged.parameters, damaged.materialsMap);
            (*ci::pparam("bridge_parameters", damaged.parameters))["top_width"] = -0.1;
            ASSERT_TRUE(damaged.saveToFile(negative.string()));

            ASSERT_EQ(menuItem(frame, "Edit", "Generate bridge..."), Veltrin::ID_GENERATE_BRIDGE);
            std::size_t previewedAreas = 0;
            std::size_t previewedSections = 0;
            openTheBridgeGenerator(
                frame, dialogs,
                [&](Veltrin::BridgeGeneratorDlg& dialog)
                {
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
            openTheBridgeGenerator(frame, dialogs,
                                   [](Veltrin::BridgeGeneratorDlg& dialog) { press(*dialog.getOkButton()); });
            ASSERT_GT(arches(frame), 0u);
            EXPECT_FALSE(legend->hasScale()) << "the old run's colour scale";
            EXPECT_EQ(legend->getMinText(), "-");
            EXPECT_EQ(legend->getMaxText(), "-");
            EXPECT_EQ(legend->getValueText(), "-");

            // Save as, then open: the detail and its generator input come back.
            const std::size_t drawn = arches(frame);
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, menuItem(frame, "File", "Save as..."));
            ASSERT_TRUE(std::filesystem::exists(project));
            dialogs.chooseFile(wxString(project.wstring()));
            command(frame, menuItem(frame, "File", "Open..."));
            EXPECT_EQ(arches(frame), drawn);
            EXPECT_EQ(nodeType(frame.getProject()->getBridgeGeneratorInput().parameters), "__t1__");
            std::string reopened;
            double topWidth = 0.0;
            openTheBridgeGenerator(frame, dialogs,
                                   [&](Veltrin::BridgeGeneratorDlg& dialog)
                                   {
                                       reopened = nodeType(dialog.getParamsPanel()->getParameters(false));
                                       topWidth = nodeNumber(dialog, "top_width");
                                       dialogs.answer(wxID_YES);
                                       press(*dialog.getCancelButton());
                                   });
            EXPECT_EQ(reopened, "__t1__");
            EXPECT_DOUBLE_EQ(topWidth, 1.0);
            // Cancelled: the opened project stays, with its T.
            EXPECT_EQ(arches(frame), drawn);
            EXPECT_EQ(frame.getProjectFile(), wxString(project.wstring()));
            EXPECT_EQ(nodeType(frame.getProject()->getBridgeGeneratorInput().parameters), "__t1__");
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The text a result row of the Simulation tab's first run page shows, with its label; empty when
// the page has no such row.
struct ShownRow
{
    wxString label;
    wxString value;
};
ShownRow shownRow(Veltrin::MainFrame& frame, const std::string& bind)
{
    ShownRow row;
    TorviKastelworksWidgets::TorviParamsPanel* results = frame.getSimulationPanel()->getResultsParamsPanel();
    if (results == nullptr)
        return row;
    const auto page = results->getControls().find("simulation_1");
    auto* run = page != results->getControls().end()
                    ? dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(page->second.get())
                    : nullptr;
    if (run == nullptr || run->m_pSubPanel == nullptr)
        return row;
    const auto found = run->m_pSubPanel->getControls().find(bind);
    auto* text = found != run->m_pSubPanel->getControls().end()
                     ? dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(found->second.get())
                     : nullptr;
    if (text == nullptr || text->getTextCtrl() == nullptr || text->getLabel() == nullptr)
        return row;
    row.label = text->getLabel()->GetLabel();
    row.value = text->getTextCtrl()->GetValue();
    return row;
}

// ψi and ψe as the Results panel shows them after "Simulate", under their labels: their rows, and
// their values read as numbers into `psiI` and `psiE`.
struct ShownPsi
{
    ShownRow internal;
    ShownRow external;
};
ShownPsi expectShownPsi(Veltrin::MainFrame& frame, double& psiI, double& psiE)
{
    ShownPsi shown{shownRow(frame, "psi_i"), shownRow(frame, "psi_e")};
    EXPECT_EQ(shown.internal.label, wxString::FromUTF8("ψi"));
    EXPECT_EQ(shown.external.label, wxString::FromUTF8("ψe"));
    EXPECT_TRUE(shown.internal.value.ToCDouble(&psiI)) << shown.internal.value;
    EXPECT_TRUE(shown.external.value.ToCDouble(&psiE)) << shown.external.value;
    return shown;
}

// The results of the headless runner of the saved `project`, written to `json`; empty with a test
// failure where the runner failed.
boost::property_tree::ptree runnerResults(const std::filesystem::path& project, const std::filesystem::path& json)
{
    boost::property_tree::ptree results;
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(), json.string()});
    const auto exit = runner.wait(std::chrono::minutes(5));
    if (!exit || *exit != 0)
    {
        ADD_FAILURE() << runner.standardError();
        return results;
    }
    boost::property_tree::read_json(json.string(), results);
    return results;
}

TEST(VeltrinAppBridgeGeneratorTest, AnLCornerShowsItsPsiAndTheRunnerOfItsFileTheSame)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path project = user.home() / "l-corner.plq";
    const std::filesystem::path json = user.home() / "l-corner.json";
    double psiI = std::nan("");
    double psiE = std::nan("");
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            // Edit > "Generate bridge...", the L node, OK.
            openTheBridgeGenerator(frame, dialogs,
                                   [&](Veltrin::BridgeGeneratorDlg& dialog)
                                   {
                                       ASSERT_TRUE(chooseNodeType(dialog, "__l1__"));
                                       EXPECT_TRUE(dialog.m_output.warnings.empty());
                                       press(*dialog.getOkButton());
                                   });
            ASSERT_GT(arches(frame), 0u);

            // "Simulate": the Results panel shows ψi and ψe after the run's L2D rows.
            pressSimulate(frame);
            const auto [internal, external] = expectShownPsi(frame, psiI, psiE);
            ASSERT_FALSE(std::isnan(psiI) || std::isnan(psiE));
            // The corner's convex outside: its walls measured to the outer faces lose more.
            EXPECT_GT(psiI, 0.0);
            EXPECT_LT(psiE, 0.0);
            const ci::ParameterMap* flows =
                ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
            ASSERT_NE(flows, nullptr);
            EXPECT_NEAR(ci::dparam("psi_i", *flows), psiI, 1e-6);
            EXPECT_NEAR(ci::dparam("psi_e", *flows), psiE, 1e-6);
            // Reports and labels reach them by their tags, as every other result.
            frame.updateReportTags();
            for (const auto& [tag, shown] : {std::pair{L"flow_s|psi_i", internal.value},
                                             std::pair{L"flow_s|psi_e", external.value}})
            {
                Veltrin::ReportTagOptions options;
                const auto found = boost::dynamic_pointer_cast<Veltrin::TextReportTag>(
                    frame.getReportFrame()->getReportTagFactory()->findTag(tag, options));
                ASSERT_TRUE(found) << wxString(tag).utf8_string();
                wxString text;
                found->getText(text, options);
                double value = std::nan("");
                EXPECT_TRUE(text.BeforeFirst(' ').ToCDouble(&value)) << text;
                double expected = std::nan("");
                shown.ToCDouble(&expected);
                EXPECT_NEAR(value, expected, 1e-5) << text;
            }

            // File > "Save as..." a ".plq": the window asks first, since such a file holds the
            // shown section only.
            dialogs.chooseFile(wxString(project.wstring()));
            dialogs.answer(wxID_YES);
            command(frame, menuItem(frame, "File", "Save as..."));
            ASSERT_TRUE(std::filesystem::exists(project));
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);

    // The headless runner of the saved file gives the two values the window showed (it meshes the
    // section read back from the file afresh: the last digits may differ).
    const boost::property_tree::ptree results = runnerResults(project, json);
    ASSERT_FALSE(results.empty());
    EXPECT_NEAR(results.get<double>("simulation_1.psi_i", std::nan("")), psiI, 1e-5);
    EXPECT_NEAR(results.get<double>("simulation_1.psi_e", std::nan("")), psiE, 1e-5);
}

// The ψ lengths of an eaves detail, by hand from its parameters (a the pitch, tH the slab's and
// tV the wall's thickness): the slab's internal length from the wall's inner face to the slab's
// inner cut along the slab (h2 − tV/cos a), its external one from the wall's outer face (h2), the
// overhang h1 in neither; the wall's internal length up its inner face to the slab's underside
// (wV + tV·tan a), its external one up its outer face to the slab's upper face (wV + tH/cos a).
struct EavesLengths
{
    double slabInternal = 0.0, slabExternal = 0.0, wallInternal = 0.0, wallExternal = 0.0;
};

EavesLengths eavesLengths(double h2, double wV, double angle, double tH, double tV)
{
    const double a = angle * 3.14159265358979323846 / 180.0;
    return {h2 - tV / std::cos(a), h2, wV + tV * std::tan(a), wV + tH / std::cos(a)};
}

// ψi and ψe = L2D − Σ U·l of the slab's and the wall's U.
std::pair<double, double> psiByHand(double l2d, double uSlab, double uWall, const EavesLengths& l)
{
    return {l2d - uSlab * l.slabInternal - uWall * l.wallInternal,
            l2d - uSlab * l.slabExternal - uWall * l.wallExternal};
}

// A number of element `element` of the ψ group of a run's results; NaN without one.
double elementNumber(const ci::ParameterMap& run, const char* element, const char* key)
{
    const ci::ParameterMap* advanced = ci::pparam("advanced_results", run);
    const ci::ParameterMap* group = advanced ? ci::pparam("elements_1", *advanced) : nullptr;
    const ci::ParameterMap* found = group ? ci::pparam(element, *group) : nullptr;
    double value = std::nan("");
    if (found)
        ci::get_param(key, *found, value);
    return value;
}

// The eaves details of the road: the defaults, then the slab's first layer typed 200 mm thick
// (a slab of 300 mm on the wall of 200 mm). Their hand lengths:
//   defaults: slab 1 − 0.2/cos 30° = 0.769060 and 1.0; wall 1 + 0.2·tan 30° = 1.115470 and
//   1 + 0.2/cos 30° = 1.230940;
//   thicker slab: the slab's as above; wall 1.115470 and 1 + 0.3/cos 30° = 1.346410.
struct EavesCase
{
    const char* name;
    const char* slabFirstLayer; // typed in mm; null keeps the default
    double slabThickness;
    EavesLengths lengths;
    const char* file;
};
const EavesCase eavesCases[] = {
    {"Defaults", nullptr, 0.2, {0.769060, 1.0, 1.115470, 1.230940}, "eaves.plz"},
    {"ThickerSlab", "200", 0.3, {0.769060, 1.0, 1.115470, 1.346410}, "eaves-thicker-slab.plz"},
};

TEST(VeltrinAppBridgeGeneratorTest, TheEavesShowPsiOverTheHeatedEnvelopeAndTheRunnerOfItsFileTheSame)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    ci::test::ModalDialogAnswers dialogs;
    struct Shown
    {
        EavesLengths lengths;
        double psiI = std::nan("");
        double psiE = std::nan("");
    };
    std::vector<Shown> shown(std::size(eavesCases));
    const int result = driveTheEmptyStartWindow(
        dialogs,
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame)
        {
            for (std::size_t k = 0; k < std::size(eavesCases); ++k)
            {
                const EavesCase& c = eavesCases[k];
                SCOPED_TRACE(c.name);
                EavesLengths& lengths = shown[k].lengths;
                // Edit > "Generate bridge...", "Bridge type: Ceiling 1", its layers as the case
                // types them, OK.
                openTheBridgeGenerator(
                    frame, dialogs,
                    [&](Veltrin::BridgeGeneratorDlg& dialog)
                    {
                        ASSERT_TRUE(chooseNodeType(dialog, "__ceiling1__"));
                        if (c.slabFirstLayer)
                        {
                            ASSERT_TRUE(typeLayerThickness(dialog, "horizontal_layers", "horizontal_layers 1",
                                                           c.slabFirstLayer));
                        }
                        EXPECT_TRUE(dialog.m_output.warnings.empty());
                        // Overhang 500 mm, slab 1000 mm, wall 1000 mm, 30°; the wall 0.2 m thick.
                        const double h1 = nodeNumber(dialog, "horizontal_width_1");
                        const double h2 = nodeNumber(dialog, "horizontal_width_2");
                        const double wV = nodeNumber(dialog, "vertical_width");
                        const double angle = nodeNumber(dialog, "angle");
                        EXPECT_DOUBLE_EQ(h1, 0.5);
                        EXPECT_DOUBLE_EQ(h2, 1.0);
                        EXPECT_DOUBLE_EQ(wV, 1.0);
                        EXPECT_DOUBLE_EQ(angle, 30.0);
                        const ci::ParameterMap* node = ci::pparam("bridge_parameters", dialog.m_input.parameters);
                        ASSERT_NE(node, nullptr);
                        const ci::ParameterMap* wallLayers = ci::pparam("vertical_layers", *node);
                        const ci::ParameterMap* slabLayers = ci::pparam("horizontal_layers", *node);
                        ASSERT_TRUE(wallLayers && slabLayers);
                        const double tV = Veltrin::BridgeGenerator::getLayersThickness(*wallLayers);
                        const double tH = Veltrin::BridgeGenerator::getLayersThickness(*slabLayers);
                        EXPECT_NEAR(tV, 0.2, 1e-12);
                        EXPECT_NEAR(tH, c.slabThickness, 1e-12);
                        lengths = eavesLengths(h2, wV, angle, tH, tV);
                        press(*dialog.getOkButton());
                    });
                ASSERT_GT(arches(frame), 0u);
                EXPECT_NEAR(lengths.slabInternal, c.lengths.slabInternal, 1e-6);
                EXPECT_NEAR(lengths.slabExternal, c.lengths.slabExternal, 1e-6);
                EXPECT_NEAR(lengths.wallInternal, c.lengths.wallInternal, 1e-6);
                EXPECT_NEAR(lengths.wallExternal, c.lengths.wallExternal, 1e-6);

                // "Simulate": each element measures its internal and external lengths, and ψi and
                // ψe on the Results panel are L2D − Σ U·l over the envelope.
                pressSimulate(frame);
                double& psiI = shown[k].psiI;
                double& psiE = shown[k].psiE;
                const auto [internal, external] = expectShownPsi(frame, psiI, psiE);
                ASSERT_FALSE(std::isnan(psiI) || std::isnan(psiE));
                const ci::ParameterMap* run =
                    ci::pparam("simulation_1", frame.getCurrentSimulatorValidator()->getParameterMap());
                ASSERT_NE(run, nullptr);
                for (const auto& [element, key, length] :
                     {std::tuple{"element_0", "length_internal", lengths.slabInternal},
                      std::tuple{"element_0", "length_external", lengths.slabExternal},
                      std::tuple{"element_1", "length_internal", lengths.wallInternal},
                      std::tuple{"element_1", "length_external", lengths.wallExternal}})
                    EXPECT_NEAR(elementNumber(*run, element, key), length, 1e-9) << element << ' ' << key;
                const double l2d = ci::dparam("l2d", *run);
                const double uSlab = elementNumber(*run, "element_0", "u");
                const double uWall = elementNumber(*run, "element_1", "u");
                EXPECT_GT(uSlab, 0.0);
                EXPECT_GT(uWall, 0.0);
                const auto [handI, handE] = psiByHand(l2d, uSlab, uWall, lengths);
                EXPECT_NEAR(ci::dparam("psi_i", *run), handI, 1e-9);
                EXPECT_NEAR(ci::dparam("psi_e", *run), handE, 1e-9);
                EXPECT_NEAR(psiI, handI, 1e-5) << internal.value;
                EXPECT_NEAR(psiE, handE, 1e-5) << external.value;
                // The overhang lies outside the heated room: ψi stays positive.
                EXPECT_GT(psiI, 0.0);
                EXPECT_LT(psiE, 0.0);

                // File > "Save as..." a ".plz".
                const std::filesystem::path project = user.home() / c.file;
                dialogs.chooseFile(wxString(project.wstring()));
                command(frame, menuItem(frame, "File", "Save as..."));
                ASSERT_TRUE(std::filesystem::exists(project));
            }
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.pending(), 0u);

    // The headless runner of each saved file: its JSON names each element's internal and external
    // length, its ψ are L2D − Σ U·l of its own L2D and Us, and the values the window showed (it
    // meshes the section read back afresh: the last digits may differ).
    for (std::size_t k = 0; k < std::size(eavesCases); ++k)
    {
        const EavesCase& c = eavesCases[k];
        SCOPED_TRACE(c.name);
        const boost::property_tree::ptree results =
            runnerResults(user.home() / c.file, user.home() / (std::string(c.name) + ".json"));
        ASSERT_FALSE(results.empty());
        const auto number = [&](const std::string& path) { return results.get<double>(path, std::nan("")); };
        const std::string elements = "simulation_1.advanced_results.elements_1.";
        const EavesLengths& lengths = shown[k].lengths;
        EXPECT_NEAR(number(elements + "element_0.length_internal"), lengths.slabInternal, 1e-9);
        EXPECT_NEAR(number(elements + "element_0.length_external"), lengths.slabExternal, 1e-9);
        EXPECT_NEAR(number(elements + "element_1.length_internal"), lengths.wallInternal, 1e-9);
        EXPECT_NEAR(number(elements + "element_1.length_external"), lengths.wallExternal, 1e-9);
        const auto [handI, handE] = psiByHand(number("simulation_1.l2d"), number(elements + "element_0.u"),
                                              number(elements + "element_1.u"), lengths);
        EXPECT_NEAR(number("simulation_1.psi_i"), handI, 1e-9);
        EXPECT_NEAR(number("simulation_1.psi_e"), handE, 1e-9);
        EXPECT_NEAR(number("simulation_1.psi_i"), shown[k].psiI, 1e-5);
        EXPECT_NEAR(number("simulation_1.psi_e"), shown[k].psiE, 1e-5);
        // The paired U·l beside the indexed ones that older scripts read: the slab's length 0
        // is its external length, the wall's its internal one.
        EXPECT_NEAR(number(elements + "element_0.l2d_external"), number(elements + "element_0.l2d_0"), 1e-12);
        EXPECT_NEAR(number(elements + "element_1.l2d_internal"), number(elements + "element_1.l2d_0"), 1e-12);
    }
}

} // namespace
} // namespace veltrin_app_bridge_generator_test

namespace veltrin_app_bridge_generator_test
{
namespace
{

// The ISO 10211 warning of a wall's part too short, in the unit of the length fields beside it: a
// left part of 500 mm, or 20 in. in US units, is shorter than the 1 m (39.37 in.) its 0.2 m thickness
// asks for. The preview draws the red line with "FIX" beside it, OK would build the short part as
// drawn, and a click on "FIX" lengthens the left part to the minimum and the warning goes.
TEST(VeltrinAppBridgeGeneratorTest, AShortPartWarnsInTheUnitOfTheLengthFieldsAndFixMendsIt)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp&, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            ci::test::WindowManager manager;
            ASSERT_TRUE(manager.running());
            const struct
            {
                const wchar_t* unitSet;
                const char* typed;
                const char* unit;
                const char* minimum;
                const char* fixed;
            } cases[] = {{L"SI", "500", "mm", "1000.00", "1000.00"}, {L"US", "20", "in.", "39.37", "39.37"}};
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.unit);
                frame.getUnitsManager()->setCurrentUnitsSet(c.unitSet);
                openTheBridgeGenerator(
                    frame, dialogs,
                    [&](Veltrin::BridgeGeneratorDlg& dialog)
                    {
                        ASSERT_TRUE(chooseNodeType(dialog, "__wall1__"));
                        TorviKastelworksWidgets::TorviParamsPanel* node = nodePanel(dialog);
                        ASSERT_NE(node, nullptr);
                        const auto found = node->getControls().find("left_width");
                        ASSERT_NE(found, node->getControls().end());
                        auto* field =
                            dynamic_cast<TorviKastelworksWidgets::NumericDescriptorGUI*>(found->second.get());
                        ASSERT_TRUE(field != nullptr && field->getUnitLabel() != nullptr);
                        EXPECT_EQ(field->getUnitLabel()->GetLabel(), c.unit);

                        ASSERT_TRUE(eventsUntil([&] { return dialog.IsShownOnScreen(); }));
                        settle();
                        ASSERT_TRUE(typeLength(dialog, "left_width", c.typed));
                        Veltrin::BridgeGeneratorControl& preview = *dialog.getPreview();
                        preview.Refresh();
                        preview.Update();
                        const wxString warning(preview.m_output.warnings);
                        EXPECT_EQ(warning, wxString("ISO 10211 WARNING: left width must be at least ") +
                                               c.minimum + " " + c.unit);
                        const wxRect fix = preview.m_fixRect;
                        ASSERT_FALSE(fix.IsEmpty()) << "no FIX button drawn";
                        EXPECT_TRUE(wxRect(preview.GetClientSize()).Contains(fix)) << rectText(fix);

                        // A click on "FIX".
                        clickAt(
                            preview.ClientToScreen(wxPoint(fix.x + fix.width / 2, fix.y + fix.height / 2)));
                        EXPECT_TRUE(eventsUntil([&] { return preview.m_output.warnings.empty(); }))
                            << "FIX took no click";
                        preview.Update();
                        EXPECT_EQ(lengthField(dialog, "left_width")->GetValue(), c.fixed);
                        EXPECT_NEAR(nodeNumber(dialog, "left_width"), 1.0, 1e-9);
                        EXPECT_TRUE(preview.m_output.warnings.empty()) << preview.m_output.warnings;
                        EXPECT_TRUE(preview.m_fixRect.IsEmpty());
                        dialogs.answer(wxID_YES);
                        press(*dialog.getCancelButton());
                    });
            }
        });
}

} // namespace
} // namespace veltrin_app_bridge_generator_test
