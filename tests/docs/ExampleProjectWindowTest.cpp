// The README's first wall on real windows under Xvfb, from the example project
// on: named at start-up, examples/plane-wall.plq opens in the main window;
// passing the Boundary tab to the Simulation tab and pressing "Simulate" runs
// the default scripts, and the run's U is the wall's of EN ISO 6946, clause 6
// (plane layers, horizontal heat flow): U = 1 / (Rsi + Σd/λ + Rse) with the
// layers and surface resistances the example was made with
// (MakeExampleProject.cpp).

#include "MainFrameTestSupport.h"

#include "MainFrameIds.h"
#include "ModalDialogAnswers.h"
#include "ValidatorGraphInst.h"
#include "python/PythonContext.h"

#include "AnySerializationTypes.h"
#include "Graph2DCyclicInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <filesystem>
#include <map>
#include <string>

namespace Veltrin::test
{
namespace
{

TEST(ExampleProjectWindowTest, NamedAtStartUpItOpensAndSimulateGivesTheWallsU)
{
    // What the application sets up before its main window: the value types, the
    // interpreter and both math libraries.
    addAnySerializationTypes();
    PythonContext::init();
    ASSERT_TRUE(torviMKLLoad());
    ASSERT_TRUE(torviIPPLoad());
    SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    const std::filesystem::path example = VELTRIN_EXAMPLE_PROJECT;

    auto* frame = shared.newWindow();
    frame->init(wxString(example.wstring()), wxEmptyString);
    frame->Show();
    settleTasks(*frame);
    EXPECT_EQ(frame->GetTitle(), wxT("Veltrin Suite - plane-wall.plq"));

    const auto simulator = shared.project->getValidatorGraph()->getSimulatorValidator();
    for (const int page : {ID_BOUNDARY_PANEL, ID_SIMULATION_PANEL})
    {
        frame->getMainNotebook()->SetSelection(frame->pagePosition(page));
        settleTasks(*frame);
    }
    EXPECT_FALSE(simulator->isValid()) << "opening and passing the tabs never simulates";

    wxButton* const simulate =
        findIn<wxButton>(frame, [](wxButton& button) { return button.GetLabel() == wxT("Simulate"); });
    ASSERT_NE(simulate, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, simulate->GetId());
    press.SetEventObject(simulate);
    simulate->ProcessWindowEvent(press);
    settleTasks(*frame);

    const ci::ParameterMap* flows = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1", simulator->getParameterMap(), flows));
    double u = 0.0;
    ASSERT_TRUE(ci::get_param("u", *flows, u));
    const double resistance = 0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;
    EXPECT_NEAR(u, 1.0 / resistance, 1e-3 / resistance);

    frame->Destroy();
    ci::test::processPendingEvents();
}

// The file as it is shipped: the insulation is an expanded polystyrene board
// with the values EN ISO 10456:2007 gives for EPS (10 to 50 kg/m³, cp
// 1450 J/(kg·K), μ 60; 30 kg/m³ taken), its conductivity the 0.04 W/(m·K) of
// the README's U, and the three conditions have three colours (the program's
// presets: internal red, external blue, adiabatic green), so that the
// Boundary view and the 3D face assignment show which edge has which.
TEST(ExampleProjectWindowTest, TheFileHoldsAnEpsBoardAndAColourForEachCondition)
{
    addAnySerializationTypes();
    SharedObjects shared;
    const std::wstring example = std::filesystem::path(VELTRIN_EXAMPLE_PROJECT).wstring();
    shared.project->clear(true, false, std::string());
    int type = -1;
    shared.project->getProjectType(example, type);
    shared.project->load(example, type, 0);
    const auto graph = shared.project->getValidatorGraph();

    const auto holder =
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(graph->getAreasValidator(0, 0));
    ASSERT_TRUE(holder);
    const auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(holder->getGraph());
    ASSERT_TRUE(areas);
    std::map<std::wstring, const ci::heat_conduction_2d::Material*> materials;
    for (const auto* cycle : areas->getCycles())
        materials[cycle->m_strName] = cycle;
    ASSERT_EQ(materials.count(L"insulation"), 1u);
    const ci::heat_conduction_2d::Material& insulation = *materials.at(L"insulation");
    EXPECT_DOUBLE_EQ(insulation.m_conductivity.x, 0.04);
    EXPECT_DOUBLE_EQ(insulation.m_dVolumetricMass, 30.0);
    EXPECT_DOUBLE_EQ(insulation.m_dSpecificThermalCapacity, 1450.0);
    EXPECT_DOUBLE_EQ(insulation.m_dVapourDiffusion, 60.0);

    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0));
    ASSERT_TRUE(dictionary);
    std::map<std::wstring, ci::math::vec4<float>> colours;
    for (const auto& [key, entry] : dictionary->getValidators("boundaries"))
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.lock());
        ASSERT_TRUE(node) << key;
        std::wstring name;
        ci::math::vec4<float> colour;
        ASSERT_TRUE(ci::get_param("name", node->getParameterMap(), name)) << key;
        ASSERT_TRUE(ci::get_param("color", node->getParameterMap(), colour)) << key;
        colours[name] = colour;
    }
    ASSERT_EQ(colours.size(), 3u);
    const auto same = [](const ci::math::vec4<float>& a, const ci::math::vec4<float>& b)
    { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    EXPECT_TRUE(same(colours.at(L"Internal"), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(same(colours.at(L"External"), {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(same(colours.at(L"Cut"), {0.0f, 0.5f, 0.0f, 1.0f}));
}

} // namespace
} // namespace Veltrin::test
