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
#include <iterator>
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

// A shipped project file as the document loads it: its materials by name and
// its conditions' colours by name.
struct ShippedFile
{
    std::map<std::wstring, ci::heat_conduction_2d::Material> materials;
    std::map<std::wstring, ci::math::vec4<float>> colours;
};

ShippedFile loadShipped(const std::filesystem::path& path)
{
    addAnySerializationTypes();
    SharedObjects shared;
    const std::wstring file = path.wstring();
    shared.project->clear(true, false, std::string());
    int type = -1;
    shared.project->getProjectType(file, type);
    ShippedFile shipped;
    shared.project->load(file, type, 0);
    const auto graph = shared.project->getValidatorGraph();

    const auto holder =
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(graph->getAreasValidator(0, 0));
    const auto areas =
        holder ? boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(holder->getGraph()) : nullptr;
    if (!areas)
    {
        ADD_FAILURE() << "no areas in " << path;
        return shipped;
    }
    for (const auto* cycle : areas->getCycles())
        shipped.materials[cycle->m_strName] = *cycle;

    const auto dictionary =
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0));
    if (!dictionary)
    {
        ADD_FAILURE() << "no conditions in " << path;
        return shipped;
    }
    for (const auto& [key, entry] : dictionary->getValidators("boundaries"))
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(entry.lock());
        std::wstring name;
        ci::math::vec4<float> colour;
        if (!node || !ci::get_param("name", node->getParameterMap(), name) ||
            !ci::get_param("color", node->getParameterMap(), colour))
        {
            ADD_FAILURE() << "condition " << key << " of " << path << " without a name or a colour";
            continue;
        }
        shipped.colours[name] = colour;
    }
    return shipped;
}

// Internal red, external blue, the adiabatic cut green: the program's presets,
// so that the Boundary view and the 3D face assignment show which edge has which.
void expectThreeConditionColours(const ShippedFile& shipped)
{
    ASSERT_EQ(shipped.colours.size(), 3u);
    const auto same = [](const ci::math::vec4<float>& a, const ci::math::vec4<float>& b)
    { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    EXPECT_TRUE(same(shipped.colours.at(L"Internal"), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(same(shipped.colours.at(L"External"), {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(same(shipped.colours.at(L"Cut"), {0.0f, 0.5f, 0.0f, 1.0f}));
}

struct LayerValues
{
    const wchar_t* name;
    double conductivity; // W/(m·K)
    double density;      // kg/m³
    double heatCapacity; // J/(kg·K)
    double mu;
};

void expectLayer(const ShippedFile& shipped, const LayerValues& expected)
{
    SCOPED_TRACE(wxString(expected.name).utf8_string());
    const auto found = shipped.materials.find(expected.name);
    ASSERT_NE(found, shipped.materials.end());
    const ci::heat_conduction_2d::Material& material = found->second;
    EXPECT_DOUBLE_EQ(material.m_conductivity.x, expected.conductivity);
    EXPECT_DOUBLE_EQ(material.m_dVolumetricMass, expected.density);
    EXPECT_DOUBLE_EQ(material.m_dSpecificThermalCapacity, expected.heatCapacity);
    EXPECT_DOUBLE_EQ(material.m_dVapourDiffusion, expected.mu);
}

// The file as it is shipped: the insulation is an expanded polystyrene board
// with the values EN ISO 10456:2007 gives for EPS (10 to 50 kg/m³, cp
// 1450 J/(kg·K), μ 60; 30 kg/m³ taken), its conductivity the 0.04 W/(m·K) of
// the README's U, and the three conditions have three colours. The masonry
// template of each language is the same wall.
TEST(ExampleProjectWindowTest, TheFileHoldsAnEpsBoardAndAColourForEachCondition)
{
    const std::filesystem::path templates = std::filesystem::path(VELTRIN_RESOURCE_DIR) / "Templates/PallidorPro";
    for (const std::filesystem::path& path :
         {std::filesystem::path(VELTRIN_EXAMPLE_PROJECT), templates / "en_US/Walls/masonry_wall.plq",
          templates / "it_IT/Walls/masonry_wall.plq"})
    {
        SCOPED_TRACE(path.string());
        const ShippedFile shipped = loadShipped(path);
        expectLayer(shipped, {L"insulation", 0.04, 30.0, 1450.0, 60.0});
        expectThreeConditionColours(shipped);
    }
}

// The timber frame template: each layer with the density, heat capacity and
// vapour resistance of its material (the timber component catalogue
// dataholz.eu for plasterboard, mineral wool and OSB; a wood fibre insulation
// board; a cement-sand render of EN ISO 10456 table 3), so that a periodic or
// Glaser run from it starts from real values.
TEST(ExampleProjectWindowTest, TheTimberFrameTemplateHoldsTheValuesOfItsMaterials)
{
    const std::filesystem::path templates = std::filesystem::path(VELTRIN_RESOURCE_DIR) / "Templates/PallidorPro";
    const LayerValues layers[] = {{L"plasterboard", 0.25, 800.0, 1050.0, 10.0},
                                  {L"mineral wool", 0.035, 20.0, 1030.0, 1.0},
                                  {L"OSB", 0.13, 600.0, 1700.0, 200.0},
                                  {L"wood fibre board", 0.045, 160.0, 2100.0, 5.0},
                                  {L"render", 0.9, 1800.0, 1000.0, 10.0}};
    for (const char* language : {"en_US", "it_IT"})
    {
        SCOPED_TRACE(language);
        const ShippedFile shipped = loadShipped(templates / language / "Walls/timber_frame_wall.plq");
        EXPECT_EQ(shipped.materials.size(), std::size(layers));
        for (const LayerValues& layer : layers)
            expectLayer(shipped, layer);
        expectThreeConditionColours(shipped);
    }
}

} // namespace
} // namespace Veltrin::test
