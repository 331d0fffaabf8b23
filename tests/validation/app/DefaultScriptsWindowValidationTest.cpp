// A window section (frame, glazing, an EN ISO 10077-2 insulation-panel group and a section-element
// group whose frame element asks for a monthly EN ISO 13788 Glaser analysis), saved as a project
// and simulated headless through the program's default scripts.
//
// Sources of the expected values:
// - The frame transmittance of EN ISO 10077-2, clause 6 (formula (1)): Uf = (Lf2D − Up·bp) / bf,
//   where Lf2D is the coupling coefficient of the section with the glazing replaced by the panel of
//   λp = 0.035 W/(m·K), bp the visible panel width, bf the projected frame width and
//   Up = 1 / (Rsi + dp/λp + Rse) the panel's one-dimensional transmittance (EN ISO 6946, clause 6,
//   Rsi 0.13 and Rse 0.04 m²K/W for horizontal heat flow, table 7). Lf2D is taken here by hand
//   from the panel run's heat flow through the room boundary over the temperature difference.
// - A frame 70 mm deep of λ 0.2 alone passes 1 / (0.13 + 0.07/0.2 + 0.04) ≈ 1.92 W/(m²K): the
//   frame Uf must be of that order.
// - The result layout the program's readers take (the results display, the result tools, the width
//   button, the report views and the frame Uf): the paths, types and tags listed in the tables.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/WindowSectionDocument.h"

#include "FrameUf.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "StringUtils.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "parameter/ParameterMapVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Veltrin::test::default_scripts_window_test
{
namespace
{

using ci::ParameterMap;
using Path = std::vector<std::string>;

// The value at `path` below `root`, through nested parameter maps; null when a step is missing.
const boost::any* valueAt(const ParameterMap& root, const Path& path)
{
    const ParameterMap* map = &root;
    const boost::any* value = nullptr;
    for (const std::string& key : path)
    {
        if (!map)
            return nullptr;
        const auto it = map->find(key);
        if (it == map->end())
            return nullptr;
        value = &it->second;
        map = boost::any_cast<ParameterMap>(value);
    }
    return value;
}

const ParameterMap* mapAt(const ParameterMap& root, const Path& path)
{
    const boost::any* value = valueAt(root, path);
    return value ? boost::any_cast<ParameterMap>(value) : nullptr;
}

// A text as the readers take it: narrow UTF-8 or wide.
bool readText(const boost::any& value, std::string& text)
{
    if (const auto* narrow = boost::any_cast<std::string>(&value))
    {
        text = *narrow;
        return true;
    }
    if (const auto* wide = boost::any_cast<std::wstring>(&value))
    {
        ci::WStringToUTF8(*wide, text);
        return true;
    }
    return false;
}

std::string textOf(const ParameterMap& map, const char* key)
{
    std::string text;
    const auto it = map.find(key);
    if (it != map.end())
        readText(it->second, text);
    return text;
}

std::string joined(const Path& path)
{
    std::string text;
    for (const std::string& key : path)
        text += (text.empty() ? "" : "/") + key;
    return text;
}

enum class Kind
{
    Map,
    Double,
    Text,
    MapList, // a list whose every element is a map, stored either way a list view reads
    Mesh,
    Result,
    Analysis,
    Graph,
    GlaserRecord, // the monthly Glaser record, with its twelve months
};

bool hasKind(const boost::any& value, Kind kind)
{
    namespace hc = ci::heat_conduction_2d;
    switch (kind)
    {
    case Kind::Map:
        return boost::any_cast<ParameterMap>(&value) != nullptr;
    case Kind::Double:
        return boost::any_cast<double>(&value) != nullptr;
    case Kind::Text:
    {
        std::string text;
        return readText(value, text);
    }
    case Kind::MapList:
    {
        const ci::ParameterMapVector list(value);
        if (!list.mapVector() && !list.anyVector())
            return false;
        for (int i = 0; i < list.size(); ++i)
            if (!list.getMapPointer(i))
                return false;
        return true;
    }
    case Kind::Mesh:
    {
        const auto* p = boost::any_cast<boost::shared_ptr<hc::SimulationData2D>>(&value);
        return p && *p;
    }
    case Kind::Result:
    {
        const auto* p = boost::any_cast<boost::shared_ptr<hc::SimulationResult<double>>>(&value);
        return p && *p;
    }
    case Kind::Analysis:
    {
        const auto* p = boost::any_cast<boost::shared_ptr<hc::SimulationAnalysis2D>>(&value);
        return p && *p;
    }
    case Kind::GlaserRecord:
    {
        const auto* p = boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInputGlaser13788>>(&value);
        return p && *p && (*p)->humidity_content.size() == 12;
    }
    case Kind::Graph:
    {
        const auto* p = boost::any_cast<boost::shared_ptr<ci::geometry::BoundaryGraph2D>>(&value);
        return p && *p;
    }
    }
    return false;
}

// The project's section elements of elements group `group`, as the reloaded project holds them.
special_elements_project::SectionElementList groupElements(const ProjectData& document, int group)
{
    special_elements_project::SectionElementList elements;
    const auto graph = driver_project::documentOf<ci::geometry::ElementsGraph2D>(
        document.getValidatorGraph()->getElementsGroupValidator(0, group));
    if (graph)
        ci::get_param("section_elements", graph->getParameterMap(), elements);
    return elements;
}

// The flows simulation of the frame Uf: the first entry in key order, other than "simulation_1",
// that is a map of boundary variant "flows"; empty when none.
std::string ufFlowsSimulation(const ParameterMap& outputs)
{
    for (const auto& [key, value] : outputs)
        if (key != "simulation_1")
            if (const auto* map = boost::any_cast<ParameterMap>(&value))
                if (textOf(*map, "boundary_variant") == "flows")
                    return key;
    return {};
}

// The Glaser tool's path: the first element, in key order, of "elements_1" of "simulation_2",
// then of "simulation_3", whose results hold a Glaser analysis.
Path glaserBindPath(const ParameterMap& outputs)
{
    for (const char* simulation : {"simulation_2", "simulation_3"})
    {
        const Path candidate{simulation, "advanced_results", "elements_1"};
        if (const ParameterMap* elements = mapAt(outputs, candidate))
            for (const auto& [key, value] : *elements)
                if (const auto* element = boost::any_cast<ParameterMap>(&value))
                    if (element->count("13788_glaser_analysis") ||
                        element->count("13788_drying_glaser_analysis"))
                    {
                        Path path = candidate;
                        path.push_back(key);
                        return path;
                    }
    }
    return {};
}

// The heat flow (W/m) through boundary `id` of a run, from its boundary analysis.
double boundaryFlow(const ParameterMap& simulation, int id)
{
    const boost::any* records = valueAt(simulation, {"advanced_results", "boundary", "tf_analysis"});
    if (!records)
        return std::nan("");
    const ci::ParameterMapVector list(*records);
    return id < list.size() ? ci::dparam("Q", list[id]) : std::nan("");
}

class DefaultScriptsWindowValidationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto document = newDefaultScriptsDocument();
        window = new WindowSection();
        window->build(*document);
        run = new DefaultScriptsRun(runDefaultScripts(*document));
    }

    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
        delete window;
        window = nullptr;
    }

    static WindowSection* window;
    static DefaultScriptsRun* run;
};

WindowSection* DefaultScriptsWindowValidationTest::window = nullptr;
DefaultScriptsRun* DefaultScriptsWindowValidationTest::run = nullptr;

TEST_F(DefaultScriptsWindowValidationTest, EveryPathTheReadersTakeHasTheTypeTheyExpect)
{
    ASSERT_EQ(run->exitCode, 0) << run->standardError;
    struct Case
    {
        Path path;
        Kind kind;
        const char* text; // expected text of a Text value, or null
        const char* reader;
    };
    std::vector<Case> cases{
        {{"lf2d"}, Kind::Double, nullptr, "frame Uf: L2D"},
        {{"simulation_1", "lf2d"}, Kind::Double, nullptr, "frame Uf: L1"},
        {{"simulation_1", "width"}, Kind::Double, nullptr, "project summary, width button"},
        {{"simulation_1", "l2d"}, Kind::Double, nullptr, "width button"},
        {{"simulation_1", "u"}, Kind::Double, nullptr, "width button, λeq"},
        {{"simulation_1", "advanced_results", "areas", "list"}, Kind::MapList, nullptr, "areas list tool"},
        {{"simulation_1", "advanced_results", "boundary", "tf_analysis"},
         Kind::MapList,
         nullptr,
         "flow boundary analysis tool"},
        {{"simulation_1", "advanced_results", "boundary", "l_table"},
         Kind::MapList,
         nullptr,
         "L factors tool"},
        {{"simulation_1", "advanced_results", "boundary", "boundaries"}, Kind::MapList, nullptr, "λeq"},
        {{"simulation_1", "advanced_results", "elements_1"},
         Kind::Map,
         nullptr,
         "frame Uf: secondary results"},
        {{"simulation_2", "advanced_results", "boundary", "tf_analysis"},
         Kind::MapList,
         nullptr,
         "surface condensation boundary analysis tool"},
        {{"simulation_3", "advanced_results", "elements_1", "element_0", "13788_glaser_analysis"},
         Kind::Map,
         nullptr,
         "Glaser tool"},
        {{"simulation_3", "advanced_results", "elements_1", "element_0", "13788_glaser_analysis",
          "show_results"},
         Kind::GlaserRecord,
         nullptr,
         "Glaser results panel"},
        {{"simulation_3", "advanced_results", "boundary", "tf_analysis"},
         Kind::MapList,
         nullptr,
         "mould boundary analysis"},
        {{"simulation_4", "lf2d"}, Kind::Double, nullptr, "frame Uf: the panel run's L2D"},
        {{"simulation_4", "advanced_results", "elements_1"}, Kind::Map, nullptr, "frame Uf: primary results"},
    };
    const char* variants[] = {"flows", "dew", "mold", "flows"};
    for (int n = 1; n <= 4; ++n)
    {
        const std::string key = "simulation_" + std::to_string(n);
        cases.push_back({{key, "boundary_variant"}, Kind::Text, variants[n - 1], "results display"});
        cases.push_back({{key, "__descriptor_name__"}, Kind::Text, nullptr, "width button"});
        cases.push_back({{key, "simulation_data"}, Kind::Mesh, nullptr, "results display"});
        cases.push_back({{key, "simulation_result"}, Kind::Result, nullptr, "results display"});
        cases.push_back({{key, "simulation_analysis"}, Kind::Analysis, nullptr, "results display"});
        cases.push_back({{key, "boundary_graph"}, Kind::Graph, nullptr, "results display"});
        for (const char* extreme : {"min_t", "max_t", "min_flux", "max_flux"})
            cases.push_back({{key, "advanced_results", "static_and_dynamic_global_analysis", extreme},
                             Kind::Double,
                             nullptr,
                             "results display: scale"});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(joined(c.path) + " (" + c.reader + ")");
        const boost::any* value = valueAt(run->outputs, c.path);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(hasKind(*value, c.kind)) << value->type().name();
        if (c.text)
        {
            std::string text;
            readText(*value, text);
            EXPECT_EQ(text, c.text);
        }
    }
    EXPECT_EQ(valueAt(run->outputs, {"simulation_5"}), nullptr) << "four runs are kept";
    EXPECT_EQ(valueAt(run->outputs, {"script_data"}), nullptr)
        << "the results script consumes its scratch data";
    // The dew run carries no Glaser results: only the mould run at the condensation configuration does.
    EXPECT_EQ(glaserBindPath(run->outputs),
              (Path{"simulation_3", "advanced_results", "elements_1", "element_0"}));
}

TEST_F(DefaultScriptsWindowValidationTest, EverySimulationHasItsDescriptorNameAndTag)
{
    ASSERT_EQ(run->exitCode, 0) << run->standardError;
    struct Case
    {
        const char* bind;
        const char* name;
        const char* tag;
    };
    const Case cases[] = {
        {"simulation_1", "Flows", "flow_s"},
        {"simulation_2", "Surf. cond.", "dew_s"},
        {"simulation_3", "Mold", "cond_s"},
        {"simulation_4", "Flows Insulation panel", "ip_s"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bind);
        const ParameterMap* descriptor = run->descriptor(c.bind);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(textOf(*descriptor, "type"), "parameter_map");
        EXPECT_EQ(textOf(*descriptor, "name"), c.name);
        EXPECT_EQ(textOf(*descriptor, "__tag__"), c.tag);
        const std::string descriptorName = textOf(*descriptor, "__descriptor_name__");
        EXPECT_EQ(descriptorName, std::string("__") + c.bind + "__");

        // The width button finds the map of its panel by that name: the first top-level map that
        // carries it must be this simulation's.
        std::string found;
        for (const auto& [key, value] : run->outputs)
            if (const auto* map = boost::any_cast<ParameterMap>(&value))
                if (textOf(*map, "__descriptor_name__") == descriptorName)
                {
                    found = key;
                    break;
                }
        EXPECT_EQ(found, c.bind);

        // The run's own descriptors with the script's rows.
        const boost::any* rows = valueAt(*descriptor, {"parameter_map"});
        ASSERT_NE(rows, nullptr);
        const ci::ParameterMapVector list(*rows);
        std::vector<std::string> binds;
        for (int i = 0; i < list.size(); ++i)
            binds.push_back(textOf(list[i], "bind"));
        EXPECT_NE(std::find(binds.begin(), binds.end(), "advanced_results"), binds.end());
        const bool flows = std::string(c.tag) == "flow_s" || std::string(c.tag) == "ip_s";
        for (const char* row : {"l2d", "u", "lf2d"})
            EXPECT_EQ(std::find(binds.begin(), binds.end(), row) != binds.end(), flows) << row;
    }
    for (const ParameterMap& descriptor : run->descriptors)
        EXPECT_NE(textOf(descriptor, "__tag__"), "10077_ip_s") << "an alias the report tags keep for flow_s";
    EXPECT_NE(run->descriptor("lf2d"), nullptr);

    // The report views: the mould view on the "cond_s" simulation, the surface-condensation view on
    // the "dew_s" one (indices from 0).
    int condensation = -1, dew = -1;
    for (const ParameterMap& descriptor : run->descriptors)
    {
        const std::string bind = textOf(descriptor, "bind");
        if (bind.rfind("simulation_", 0) != 0)
            continue;
        const int n = std::atoi(bind.c_str() + 11);
        if (textOf(descriptor, "__tag__") == "cond_s")
            condensation = n - 1;
        if (textOf(descriptor, "__tag__") == "dew_s")
            dew = n - 1;
    }
    EXPECT_EQ(condensation, 2);
    EXPECT_EQ(dew, 1);
}

TEST_F(DefaultScriptsWindowValidationTest, FrameUfTakesTheInsulationPanelRunAsItsFlowsSimulation)
{
    ASSERT_EQ(run->exitCode, 0) << run->standardError;
    ASSERT_EQ(ufFlowsSimulation(run->outputs), "simulation_4");
    const ParameterMap* panelRun = run->simulation(4);
    const ParameterMap* flowsRun = run->simulation(1);
    ASSERT_TRUE(panelRun && flowsRun);

    // Lf2D by hand: the panel run's flow from the room over ΔT; the script's top-level "lf2d" is it.
    const double deltaT = WindowSection::kInsideAir - WindowSection::kOutsideAir;
    const double lf2d = boundaryFlow(*panelRun, window->inside) / deltaT;
    const double top = ci::dparam("lf2d", run->outputs);
    EXPECT_NEAR(top, lf2d, 1e-3 * lf2d);
    EXPECT_NEAR(ci::dparam("lf2d", *panelRun), top, 1e-12);
    // The glazing (λ 1.0) passes far more than the panel (λ 0.035): the top-level value is not
    // the flows run's.
    EXPECT_GT(ci::dparam("lf2d", *flowsRun), 1.5 * top);

    const auto elements = groupElements(*run->reloaded, WindowSection::kSectionElementsGroup);
    ASSERT_EQ(elements.size(), 2u);
    ParameterMap results = run->outputs;
    double uf = -1, utj = -1, bf = -1, bp = -1, psi = -1, psij = -1;
    std::vector<double> dp;
    ASSERT_TRUE(solveUf(results, elements, nullptr, uf, utj, bf, bp, dp, psi, psij));
    EXPECT_NEAR(bf, WindowSection::kFrameHeight, 1e-9);
    EXPECT_NEAR(bp, window->panelLength(), 1e-9);
    ASSERT_EQ(dp.size(), 1u);
    EXPECT_NEAR(dp[0], window->panelThickness(), 1e-9);
    const double upbp = window->panelLength() /
                        (WindowSection::kRsi + window->panelThickness() / 0.035 + WindowSection::kRse);
    EXPECT_NEAR(uf, (lf2d - upbp) / WindowSection::kFrameHeight, 2e-3 * uf);
    EXPECT_GT(uf, 1.5);
    EXPECT_LT(uf, 4.0);
    EXPECT_TRUE(std::isfinite(psi));
}

// With a third environment the L2D of the insulation-panel run needs a run of its own (the room
// at 1 °C, the others at 0 °C): the panel run is still kept, and the frame Uf still takes it.
TEST(DefaultScriptsWindowThreeEnvironmentsValidationTest, ThePanelRunKeepsItsPlaceAndItsL2d)
{
    const auto document = newDefaultScriptsDocument();
    WindowSection window;
    window.sill = true;
    window.build(*document);
    setMainCouple(*document, window.inside, window.outside);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const ParameterMap* panelRun = run.simulation(4);
    const ParameterMap* descriptor = run.descriptor("simulation_4");
    ASSERT_TRUE(panelRun && descriptor);
    EXPECT_EQ(textOf(*descriptor, "__tag__"), "ip_s");
    EXPECT_FALSE(run.simulation(5)) << "the runs for the L2D are not kept as simulations";
    const double panelL2d = ci::dparam("lf2d", *panelRun);
    EXPECT_DOUBLE_EQ(ci::dparam("lf2d", run.outputs), panelL2d);
    EXPECT_GT(panelL2d, 0.0);
    EXPECT_LT(panelL2d, ci::dparam("lf2d", *run.simulation(1))) << "the panel passes less than the glazing";

    const auto elements = groupElements(*run.reloaded, WindowSection::kSectionElementsGroup);
    ParameterMap results = run.outputs;
    double uf = -1, utj = -1, bf = -1, bp = -1, psi = -1, psij = -1;
    std::vector<double> dp;
    ASSERT_TRUE(solveUf(results, elements, nullptr, uf, utj, bf, bp, dp, psi, psij));
    const double upbp =
        window.panelLength() / (WindowSection::kRsi + window.panelThickness() / 0.035 + WindowSection::kRse);
    EXPECT_NEAR(uf, (panelL2d - upbp) / WindowSection::kFrameHeight, 1e-9);
}

// The Steady tab's condensation flags and the Basic tab's "computer_uf_psi": which runs are kept,
// in which order, with which variant and tag.
TEST(DefaultScriptsWindowFlagsValidationTest, TheFlagsAddTheirRunsInOrder)
{
    struct Run
    {
        const char* variant;
        const char* tag;
    };
    struct Case
    {
        const char* what;
        bool dew, mold, ufPsi;
        bool drawPanel, panelSectionElements;
        std::vector<Run> runs;
    };
    const Run flows{"flows", "flow_s"}, dew{"dew", "dew_s"}, mold{"mold", "cond_s"}, panel{"flows", "ip_s"};
    const std::vector<Case> cases{
        {"defaults", true, true, true, true, false, {flows, dew, mold, panel}},
        {"without compute_dew the mould run is simulation_2",
         false,
         true,
         true,
         true,
         false,
         {flows, mold, panel}},
        {"without compute_mold", true, false, true, true, false, {flows, dew, panel}},
        {"neither condensation run", false, false, true, true, false, {flows, panel}},
        {"without computer_uf_psi", true, true, false, true, false, {flows, dew, mold}},
        {"a panel group with nothing in it", true, true, true, false, false, {flows, dew, mold}},
        {"a panel group with section elements only", false, false, true, false, true, {flows, panel}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto document = newDefaultScriptsDocument();
        WindowSection window;
        window.drawPanel = c.drawPanel;
        window.panelSectionElements = c.panelSectionElements;
        window.build(*document);
        setSteadyOption(*document, "compute_dew", c.dew);
        setSteadyOption(*document, "compute_mold", c.mold);
        setSimulationOption(*document, "simulation_settings", "computer_uf_psi", c.ufPsi);
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;

        for (std::size_t i = 0; i < c.runs.size(); ++i)
        {
            const std::string key = "simulation_" + std::to_string(i + 1);
            SCOPED_TRACE(key);
            const ParameterMap* simulation = run.simulation(static_cast<int>(i + 1));
            const ParameterMap* descriptor = run.descriptor(key);
            ASSERT_TRUE(simulation && descriptor);
            EXPECT_EQ(textOf(*simulation, "boundary_variant"), c.runs[i].variant);
            EXPECT_EQ(textOf(*descriptor, "__tag__"), c.runs[i].tag);
            // Every run carries the driver's boundary analysis (the condensation runs' "tf_analysis").
            const boost::any* analysis =
                valueAt(*simulation, {"advanced_results", "boundary", "tf_analysis"});
            ASSERT_NE(analysis, nullptr);
            EXPECT_TRUE(hasKind(*analysis, Kind::MapList));
        }
        EXPECT_FALSE(run.simulation(static_cast<int>(c.runs.size() + 1)));

        // The top-level Lf2D is the panel run's when there is one, else the flows run's.
        const bool withPanel = std::string(c.runs.back().tag) == "ip_s";
        const ParameterMap* source =
            withPanel ? run.simulation(static_cast<int>(c.runs.size())) : run.simulation(1);
        ASSERT_TRUE(source);
        EXPECT_DOUBLE_EQ(ci::dparam("lf2d", run.outputs), ci::dparam("lf2d", *source));
    }
}

} // namespace
} // namespace Veltrin::test::default_scripts_window_test
