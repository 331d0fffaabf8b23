// A plane wall of three layers between two environment-air boundaries, saved as a project file and
// simulated headless through the program's default scripts. Expected values from the
// one-dimensional steady solution of EN ISO 6946, clause 6: the thermal transmittance
// U = 1 / (Rsi + Σd/λ + Rse), with the surface resistances of EN ISO 6946 table 7 for horizontal
// heat flow (Rsi 0.13, Rse 0.04 m²K/W). The thermal coupling coefficient of EN ISO 10211 between
// the two environments of a wall of height H is then L = U·H: the flows run's L2D, its "lf2d"
// and the single coupling of its L table.
//
// The Steady-tab flags "compute_l" and "discard_l" are checked on that wall and on the same wall
// whose room side is split between two rooms at different temperatures (three environments),
// where the L factors need one extra run per environment. Linearity of steady conduction makes
// the coupling coefficients symmetric (EN ISO 10211, L_ij = L_ji), whatever the mesh.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/PlaneWallDocument.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

std::string textOf(const ci::ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

double numberOf(const ci::ParameterMap& map, const char* key)
{
    double value = std::nan("");
    EXPECT_TRUE(ci::get_param(key, map, value)) << key;
    return value;
}

// A descriptor row bound to `bind` in `rows`, or null.
const ci::ParameterMap* rowOf(const std::vector<ci::ParameterMap>& rows, const std::string& bind)
{
    for (const auto& row : rows)
        if (textOf(row, "bind") == bind)
            return &row;
    return nullptr;
}

// The nested descriptors of a "parameter_map" row; a list that passed through a script comes
// back as a list of values.
std::vector<ci::ParameterMap> nestedRows(const ci::ParameterMap& row)
{
    return mapsOf(row, "parameter_map");
}

// The plane wall with its room side split at mid-height between two rooms, 20 °C below and 10 °C
// above, and the outside air at −5 °C; the upper room and the outside form the main couple.
struct SplitRoomWall : driver_project::PlaneWall
{
    double upperAir = 10.0;
    int upper = -1;

    void build(driver_project::DriverProject& project)
    {
        PlaneWall::build(project);
        project.drawLine(driver_project::Vec(0, 0.5 * height),
                         driver_project::Vec(layers[0].thickness, 0.5 * height));
        project.fill(driver_project::Vec(0.5 * layers[0].thickness, 0.75 * height),
                     driver_project::solidMaterial(layers[0].name, layers[0].conductivity, 1000.0, 900.0));
        project.fill(driver_project::Vec(0.5 * layers[0].thickness, 0.25 * height),
                     driver_project::solidMaterial(layers[0].name, layers[0].conductivity, 1000.0, 900.0));
        upper = project.environmentAir(L"Upper room", upperAir, rsi);
        project.assign(driver_project::Vec(0, 0), driver_project::Vec(0, 0.5 * height), inside);
        project.assign(driver_project::Vec(0, 0.5 * height), driver_project::Vec(0, height), upper);
    }
};

boost::shared_ptr<ProjectData> planeWallDocument()
{
    driver_project::PlaneWall wall;
    auto document = newDefaultScriptsDocument();
    buildPlaneWall(*document, wall);
    return document;
}

boost::shared_ptr<ProjectData> splitRoomDocument()
{
    SplitRoomWall wall;
    auto document = newDefaultScriptsDocument();
    driver_project::DriverProject editors;
    editors.graph = document->getValidatorGraph();
    wall.build(editors);
    setMainCouple(*document, wall.upper, wall.outside);
    return document;
}

// Makes the `variant` values of boundary condition `id` take their base from the `base` values of
// boundary condition `baseId`.
void setVariantBase(driver_project::DriverProject& editors, int id, const char* variant, const char* base,
                    int baseId)
{
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        editors.dictionaryNode()->getValidator("boundaries", "boundary" + std::to_string(id)).lock());
    ASSERT_TRUE(node);
    ci::ParameterMap& values = boost::any_cast<ci::ParameterMap&>(node->getParameterMap()[variant]);
    values["base"] = std::string(base);
    values["base_boundary_id"] = baseId;
    node->invalidate();
}

TEST(DefaultScriptsPlaneWallValidationTest,
     UAndLf2dFollowFromTheLayerResistancesAndTheLTableHoldsTheOneCoupling)
{
    const driver_project::PlaneWall wall;
    const auto document = planeWallDocument();
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "") << "the scripts print nothing on success";

    double resistance = wall.rsi + wall.rse;
    for (const auto& layer : wall.layers)
        resistance += layer.thickness / layer.conductivity;
    const double expectedU = 1.0 / resistance;

    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    const double u = numberOf(*flows, "u");
    const double width = numberOf(*flows, "width");
    EXPECT_NEAR(u, expectedU, 1e-3 * expectedU);
    EXPECT_NEAR(width, wall.height, 1e-9) << "the extent across the heat flow, in metres";
    EXPECT_NEAR(numberOf(*flows, "l2d"), u * width, 1e-12);
    EXPECT_NEAR(numberOf(*flows, "lf2d"), u * width, 1e-12);
    EXPECT_NEAR(numberOf(run.outputs, "lf2d"), u * width, 1e-12);
    EXPECT_NEAR(run.json.get<double>("lf2d"),
                run.json.get<double>("simulation_1.u") * run.json.get<double>("simulation_1.width"), 1e-12);

    // One row per environment, named by it; the coupling between the two off the diagonal.
    const auto table = mapsOf(boundaryResultsOf(*flows), "l_table");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(textOf(table[0], "name"), "Internal");
    EXPECT_EQ(textOf(table[1], "name"), "External");
    const double coupling = expectedU * wall.height;
    EXPECT_NEAR(numberOf(table[0], "env_2"), coupling, 1e-3 * coupling);
    EXPECT_NEAR(numberOf(table[1], "env_1"), coupling, 1e-3 * coupling);
    EXPECT_EQ(numberOf(table[0], "env_1"), 0.0);
    EXPECT_EQ(numberOf(table[1], "env_2"), 0.0);
}

// The room air and the outer surface, a fixed-temperature boundary, both at 20 °C: two
// environments without a heat flow between them, yet U and L are properties of the wall, here
// U = 1 / (Rsi + Σd/λ) without an external surface resistance.
TEST(DefaultScriptsPlaneWallValidationTest, EqualEnvironmentTemperaturesStillGiveUAndL)
{
    driver_project::PlaneWall wall;
    const auto document = newDefaultScriptsDocument();
    driver_project::DriverProject editors;
    editors.graph = document->getValidatorGraph();
    wall.build(editors);
    const int surface = editors.fixedTemperature(L"Outer surface", wall.insideAir);
    editors.assign(driver_project::Vec(wall.thickness(), 0),
                   driver_project::Vec(wall.thickness(), wall.height), surface);
    setSteadyOption(*document, "discard_l", false);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    double resistance = wall.rsi;
    for (const auto& layer : wall.layers)
        resistance += layer.thickness / layer.conductivity;
    const double expectedU = 1.0 / resistance;
    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    EXPECT_NEAR(numberOf(*flows, "u"), expectedU, 1e-3 * expectedU);
    const auto table = mapsOf(boundaryResultsOf(*flows), "l_table");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_NEAR(numberOf(table[0], "env_2"), expectedU * wall.height, 1e-3 * expectedU * wall.height);
    EXPECT_EQ(boundaryResultsOf(*flows).count("l_runs"), 0u)
        << "the run behind the L2D is not an L-factor run";
}

// A single environment couples to nothing (air at one temperature on both faces is one group):
// the run is refused before the script starts, with the sentence the window shows, which says what
// to do.
TEST(DefaultScriptsPlaneWallValidationTest, OneEnvironmentFailsWithItsReason)
{
    driver_project::PlaneWall wall;
    wall.outsideAir = wall.insideAir;
    const auto document = newDefaultScriptsDocument();
    buildPlaneWall(*document, wall);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(
        run.standardError.find(" failed: The section needs at least two environments (groups of boundary "
                               "conditions) for its heat flows; it has 1. Assign the conditions on the "
                               "Boundary tab.\n"),
        std::string::npos)
        << run.standardError;
    EXPECT_EQ(run.standardError.find("simulation.py"), std::string::npos) << "the script did not start";
}

TEST(DefaultScriptsPlaneWallValidationTest, TheFlowsRunIsTheFirstSimulationWithItsDescriptorAndRows)
{
    const auto document = planeWallDocument();
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    EXPECT_EQ(textOf(*flows, "boundary_variant"), "flows");
    EXPECT_EQ(textOf(*flows, "__descriptor_name__"), "__simulation_1__");
    EXPECT_FALSE(run.simulation(0));
    EXPECT_EQ(run.outputs.count("script_data"), 0u) << "the results script consumes its scratch data";
    EXPECT_TRUE(run.reloaded->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid())
        << "the saved results load as they were";

    const ci::ParameterMap* descriptor = run.descriptor("simulation_1");
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(textOf(*descriptor, "type"), "parameter_map");
    EXPECT_EQ(textOf(*descriptor, "__descriptor_name__"), "__simulation_1__");
    EXPECT_EQ(textOf(*descriptor, "__tag__"), "flow_s");
    EXPECT_EQ(textOf(*descriptor, "name"), "Flows");

    const std::vector<ci::ParameterMap> rows = nestedRows(*descriptor);
    ASSERT_FALSE(rows.empty());
    for (const auto& [bind, unit] :
         {std::pair<std::string, std::string>{"l2d", "W/mK"}, {"u", "W/m²K"}, {"lf2d", "W/mK"}})
    {
        const ci::ParameterMap* row = rowOf(rows, bind);
        ASSERT_TRUE(row) << bind;
        EXPECT_EQ(textOf(*row, "type"), "double") << bind;
        EXPECT_EQ(textOf(*row, "unit"), unit) << bind;
        EXPECT_EQ(textOf(*row, "__tag__"), bind) << bind;
    }
    const ci::ParameterMap* top = run.descriptor("lf2d");
    ASSERT_TRUE(top);
    EXPECT_EQ(textOf(*top, "type"), "double");
    EXPECT_EQ(textOf(*top, "__tag__"), "lf2d");

    // The table's grid sits on the boundary page of the run's advanced results.
    const ci::ParameterMap* advanced = rowOf(rows, "advanced_results");
    ASSERT_TRUE(advanced);
    const auto pages = nestedRows(*advanced);
    const ci::ParameterMap* page = rowOf(pages, "boundary");
    ASSERT_TRUE(page);
    const auto pageRows = nestedRows(*page);
    const ci::ParameterMap* grid = rowOf(pageRows, "l_table");
    ASSERT_TRUE(grid);
    EXPECT_EQ(textOf(*grid, "type"), "grid");
    EXPECT_EQ(textOf(*grid, "__tag__"), "l_table");
    // A section's L factors are per metre of its depth (a 3D model's are in W/K: the 3D road test).
    const auto columns = mapsOf(*grid, "grid_cols");
    ASSERT_EQ(columns.size(), 3u) << "the environment's name and one column per environment";
    for (std::size_t c = 1; c < columns.size(); ++c)
        EXPECT_EQ(textOf(columns[c], "unit"), "W/mK") << c;
}

// The Steady-tab flags of the L factors.
struct LFlagCase
{
    const char* document;
    bool computeL;
    bool discardL;
    std::size_t tableRows; // 0: no "l_table"
    std::size_t keptRuns;  // 0: no "l_runs"
};

class DefaultScriptsLFlagsTest : public ::testing::TestWithParam<LFlagCase>
{
};

TEST_P(DefaultScriptsLFlagsTest, TheFlagsDecideTheTableAndTheKeptRuns)
{
    const LFlagCase& c = GetParam();
    const auto document = std::string(c.document) == "wall" ? planeWallDocument() : splitRoomDocument();
    setSteadyOption(*document, "compute_l", c.computeL);
    setSteadyOption(*document, "discard_l", c.discardL);
    setSteadyOption(*document, "compute_dew", false);
    setSteadyOption(*document, "compute_mold", false);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    const ci::ParameterMap& boundary = boundaryResultsOf(*flows);
    EXPECT_EQ(mapsOf(boundary, "l_table").size(), c.tableRows);
    EXPECT_EQ(boundary.count("l_table"), c.tableRows ? 1u : 0u);
    EXPECT_EQ(mapsOf(boundary, "l_runs").size(), c.keptRuns);
    EXPECT_TRUE(run.reloaded->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid());
    EXPECT_EQ(boundary.count("l_runs"), c.keptRuns ? 1u : 0u);
    EXPECT_GT(numberOf(*flows, "l2d"), 0.0) << "the L2D needs no L table";
    // The extra runs are never simulations of their own.
    EXPECT_FALSE(run.simulation(2));
}

INSTANTIATE_TEST_SUITE_P(
    SteadyTab, DefaultScriptsLFlagsTest,
    ::testing::Values(LFlagCase{"wall", true, true, 2, 0}, LFlagCase{"wall", true, false, 2, 0},
                      LFlagCase{"wall", false, false, 0, 0}, LFlagCase{"split", true, true, 3, 0},
                      LFlagCase{"split", true, false, 3, 3}, LFlagCase{"split", false, false, 0, 0}),
    [](const ::testing::TestParamInfo<LFlagCase>& info)
    {
        const LFlagCase& c = info.param;
        return std::string(c.document) + (c.computeL ? "_ComputeL" : "_NoL") +
               (c.discardL ? "_DiscardL" : "_KeepL");
    });

// The Steady-tab flags of the g factors, which live in the first condensation run.
struct GFlagCase
{
    const char* what;
    const char* document;
    bool computeG, discardG, dew, mold;
    int tableRun;          // the "simulation_N" holding "g_table"; 0: none anywhere
    std::size_t tableRows;
    std::size_t keptRuns;  // 0: no "g_runs"
};

class DefaultScriptsGFlagsTest : public ::testing::TestWithParam<GFlagCase>
{
};

TEST_P(DefaultScriptsGFlagsTest, TheFlagsDecideTheTableAndTheKeptRuns)
{
    const GFlagCase& c = GetParam();
    const auto document = std::string(c.document) == "wall" ? planeWallDocument() : splitRoomDocument();
    setSteadyOption(*document, "compute_g", c.computeG);
    setSteadyOption(*document, "discard_g", c.discardG);
    setSteadyOption(*document, "compute_dew", c.dew);
    setSteadyOption(*document, "compute_mold", c.mold);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    // The g-factor runs are never simulations of their own.
    const int simulations = 1 + (c.dew ? 1 : 0) + (c.mold ? 1 : 0);
    EXPECT_FALSE(run.simulation(simulations + 1));
    for (int n = 1; n <= simulations; ++n)
    {
        SCOPED_TRACE("simulation_" + std::to_string(n));
        const ci::ParameterMap* simulation = run.simulation(n);
        ASSERT_TRUE(simulation);
        const ci::ParameterMap& boundary = boundaryResultsOf(*simulation);
        if (n != c.tableRun)
        {
            EXPECT_EQ(boundary.count("g_table"), 0u);
            EXPECT_EQ(boundary.count("g_runs"), 0u);
            continue;
        }
        EXPECT_EQ(mapsOf(boundary, "g_table").size(), c.tableRows);
        EXPECT_EQ(boundary.count("g_runs"), c.keptRuns ? 1u : 0u);
        EXPECT_EQ(mapsOf(boundary, "g_runs").size(), c.keptRuns);
    }
    EXPECT_TRUE(run.reloaded->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid());
}

INSTANTIATE_TEST_SUITE_P(
    SteadyTab, DefaultScriptsGFlagsTest,
    ::testing::Values(GFlagCase{"wall_Default", "wall", false, true, true, true, 0, 0, 0},
                      GFlagCase{"wall_ComputeG", "wall", true, true, true, true, 2, 2, 0},
                      // Two environments need no extra run, so there is nothing to keep.
                      GFlagCase{"wall_ComputeG_KeepG", "wall", true, false, true, true, 2, 2, 0},
                      GFlagCase{"wall_ComputeG_MoldOnly", "wall", true, true, false, true, 2, 2, 0},
                      GFlagCase{"wall_ComputeG_NoCondensation", "wall", true, false, false, false, 0, 0, 0},
                      GFlagCase{"split_NoG_KeepG", "split", false, false, true, false, 0, 0, 0},
                      GFlagCase{"split_ComputeG", "split", true, true, true, false, 2, 3, 0},
                      GFlagCase{"split_ComputeG_KeepG", "split", true, false, true, false, 2, 3, 3}),
    [](const ::testing::TestParamInfo<GFlagCase>& info) { return std::string(info.param.what); });

// Two environments: the g factors follow from the surface-condensation run itself. In a plane
// wall the internal surface temperature is θsi = θi − Rsi·U·(θi − θe) (EN ISO 6946, clause 6),
// hence gi = 1 − Rsi·U and ge = Rsi·U, wherever along the surface the lowest value lies. The
// surface-condensation values carry their own surface resistances (Rsi 0.25 m²K/W as EN ISO 13788
// takes for the internal surface, Rse 0.04), which the flows values do not share.
TEST(DefaultScriptsPlaneWallValidationTest, TwoEnvironmentsGiveTheGFactorsOfTheSurfaceResistance)
{
    constexpr double dewRsi = 0.25, dewRse = 0.04;
    driver_project::PlaneWall wall;
    const auto document = newDefaultScriptsDocument();
    driver_project::DriverProject editors;
    editors.graph = document->getValidatorGraph();
    wall.build(editors);
    setSurfaceResistance(*document, "dew", wall.inside, dewRsi);
    setSurfaceResistance(*document, "dew", wall.outside, dewRse);
    setSteadyOption(*document, "compute_g", true);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    double resistance = dewRsi + dewRse;
    for (const auto& layer : wall.layers)
        resistance += layer.thickness / layer.conductivity;
    const double gExternal = dewRsi / resistance;

    const ci::ParameterMap* dew = run.simulation(2);
    ASSERT_TRUE(dew);
    const auto table = mapsOf(boundaryResultsOf(*dew), "g_table");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(textOf(table[0], "name"), "Internal");
    EXPECT_EQ(textOf(table[1], "name"), "External");
    EXPECT_NEAR(numberOf(table[0], "g"), 1.0 - gExternal, 1e-3 * gExternal);
    EXPECT_NEAR(numberOf(table[1], "g"), gExternal, 1e-3 * gExternal);
}

// The room air and the outer surface (a fixed-temperature boundary) both at 20 °C, the room and
// the surface the main couple: no temperature difference to divide by, so one run with the room
// at 1 °C and the surface at 0 °C gives gi. Without an external surface resistance
// gi = 1 − Rsi / (Rsi + Σd/λ), with the Rsi of the condensation run's variant: the extra run keeps
// the surface resistances of the variant it runs in, resolved as the boundary solver resolves a
// variant's base. Either the room's surface-condensation values carry Rsi 0.25 m²K/W of their own,
// or (mould run only) the room's mould values take theirs from the surface-condensation values of
// another boundary, the unused "External", which carry it (with the room's air temperature, which
// "External" holds too, so that the temperatures stay equal).
TEST(DefaultScriptsPlaneWallValidationTest, EqualEnvironmentTemperaturesStillGiveTheGFactors)
{
    constexpr double condensationRsi = 0.25;
    for (const bool moldOnly : {false, true})
    {
        SCOPED_TRACE(moldOnly ? "mould run with its base on another boundary" : "surface-condensation run");
        driver_project::PlaneWall wall;
        wall.outsideAir = wall.insideAir;
        const auto document = newDefaultScriptsDocument();
        driver_project::DriverProject editors;
        editors.graph = document->getValidatorGraph();
        wall.build(editors);
        const int surface = editors.fixedTemperature(L"Outer surface", wall.insideAir);
        editors.assign(driver_project::Vec(wall.thickness(), 0),
                       driver_project::Vec(wall.thickness(), wall.height), surface);
        if (moldOnly)
        {
            setSurfaceResistance(*document, "dew", wall.outside, condensationRsi);
            setVariantBase(editors, wall.inside, "mold", "dew", wall.outside);
        }
        else
        {
            setSurfaceResistance(*document, "dew", wall.inside, condensationRsi);
        }
        setMainCouple(*document, wall.inside, surface);
        setSteadyOption(*document, "compute_g", true);
        setSteadyOption(*document, "discard_g", false);
        setSteadyOption(*document, "compute_dew", !moldOnly);
        setSteadyOption(*document, "compute_mold", moldOnly);
        const DefaultScriptsRun run = runDefaultScripts(*document);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;

        double resistance = condensationRsi;
        for (const auto& layer : wall.layers)
            resistance += layer.thickness / layer.conductivity;
        const double gSurface = condensationRsi / resistance;

        const ci::ParameterMap* condensation = run.simulation(2);
        ASSERT_TRUE(condensation);
        EXPECT_EQ(textOf(*condensation, "boundary_variant"), moldOnly ? "mold" : "dew");
        const ci::ParameterMap& boundary = boundaryResultsOf(*condensation);
        const auto table = mapsOf(boundary, "g_table");
        ASSERT_EQ(table.size(), 2u);
        for (const auto& row : table)
        {
            const std::string name = textOf(row, "name");
            SCOPED_TRACE(name);
            ASSERT_TRUE(name == "Internal" || name == "Outer surface");
            const double expected = name == "Internal" ? 1.0 - gSurface : gSurface;
            EXPECT_NEAR(numberOf(row, "g"), expected, 1e-3 * gSurface);
        }
        EXPECT_EQ(boundary.count("g_runs"), 0u)
            << "as for the L factors, a two-environment table keeps no runs";
    }
}

TEST(DefaultScriptsPlaneWallValidationTest, ThreeEnvironmentsGiveASymmetricTableAndTheMainCouplesL2d)
{
    const auto document = splitRoomDocument();
    setSteadyOption(*document, "compute_dew", false);
    setSteadyOption(*document, "compute_mold", false);
    const DefaultScriptsRun run = runDefaultScripts(*document);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const ci::ParameterMap* flows = run.simulation(1);
    ASSERT_TRUE(flows);
    const auto table = mapsOf(boundaryResultsOf(*flows), "l_table");
    ASSERT_EQ(table.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
        {
            const double lij = numberOf(table[i], ("env_" + std::to_string(j + 1)).c_str());
            const double lji = numberOf(table[j], ("env_" + std::to_string(i + 1)).c_str());
            EXPECT_NEAR(lij, lji, 5e-3 * std::max(std::fabs(lij), 1e-6)) << i << ", " << j;
        }

    // The L2D is the coupling between the main couple's environments: the upper room and the
    // outside air.
    std::size_t upperRow = 3;
    std::size_t outsideColumn = 3;
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (textOf(table[i], "name") == "Upper room")
            upperRow = i;
        if (textOf(table[i], "name") == "External")
            outsideColumn = i;
    }
    ASSERT_LT(upperRow, 3u);
    ASSERT_LT(outsideColumn, 3u);
    const double coupling = numberOf(table[upperRow], ("env_" + std::to_string(outsideColumn + 1)).c_str());
    EXPECT_NEAR(numberOf(*flows, "l2d"), coupling, 5e-3 * coupling);
    EXPECT_NEAR(numberOf(run.outputs, "lf2d"), numberOf(*flows, "l2d"), 1e-12);
}

} // namespace
} // namespace Veltrin::test
