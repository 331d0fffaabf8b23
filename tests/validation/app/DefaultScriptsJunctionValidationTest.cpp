// The junction of an external wall with an intermediate floor between two rooms at different
// temperatures and the outside (three environments, constant conductivities), saved as a project
// and simulated headless through the program's default scripts.
//
// Steady conduction with constant conductivities and surface resistances is linear in the
// environment temperatures. Hence, independently of how the scripts compute them (EN ISO 10211,
// clauses on thermal coupling coefficients and temperature weighting factors):
// - the coupling coefficients are symmetric, L_ij = L_ji;
// - in any steady run, the heat flow from environment i into the section is
//   Φ_i = Σ_j L_ij (θ_i − θ_j);
// - the temperature at any point is θ = Σ_j g_j θ_j with Σ_j g_j = 1 (all environments at one
//   temperature give that temperature everywhere), so the g factors at the point of lowest
//   internal surface temperature give that temperature back.
// Every run refines its own mesh, so the relations hold within the discretisation error: 0.5 %
// for the coupling coefficients, the flows and the sum of the g factors, 0.1 K for the surface
// temperature. The surface-condensation runs keep the boundary panel's own default surface
// resistance for that variant, which differs from the flows values: the g factors must come from
// runs in the condensation run's variant to give its temperature back.

#include "../../app/DefaultScriptsTestSupport.h"
#include "../../app/JunctionDocument.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Veltrin::test::default_scripts_junction_test
{
namespace
{

using ci::ParameterMap;

std::string textOf(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return {};
    if (const auto* narrow = boost::any_cast<std::string>(&it->second))
        return *narrow;
    if (const auto* wide = boost::any_cast<std::wstring>(&it->second))
    {
        std::string text;
        ci::WStringToUTF8(*wide, text);
        return text;
    }
    return {};
}

double numberOf(const ParameterMap& map, const char* key)
{
    double value = std::nan("");
    EXPECT_TRUE(ci::get_param(key, map, value)) << key;
    return value;
}

const ParameterMap* rowOf(const std::vector<ParameterMap>& rows, const std::string& bind)
{
    for (const auto& row : rows)
        if (textOf(row, "bind") == bind)
            return &row;
    return nullptr;
}

// The environments of the junction in one order: the boundary id and temperature of each.
struct Environment
{
    std::string name;
    int id;
    double temperature;
};

std::vector<Environment> environmentsOf(const Junction& junction)
{
    return {{"Upper room", junction.upper, junction.upperAir},
            {"Lower room", junction.lower, junction.lowerAir},
            {"External", junction.outside, junction.outsideAir}};
}

// The position of the table row named `name`.
std::size_t rowNamed(const std::vector<ParameterMap>& table, const std::string& name)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (textOf(table[i], "name") == name)
            return i;
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// The L factors between the environments in the order of `environments`: L[a][b] = L_ab.
std::vector<std::vector<double>> lFactors(const std::vector<ParameterMap>& table,
                                          const std::vector<Environment>& environments)
{
    const std::size_t n = environments.size();
    std::vector<std::size_t> position(n);
    for (std::size_t a = 0; a < n; ++a)
        position[a] = rowNamed(table, environments[a].name);
    std::vector<std::vector<double>> l(n, std::vector<double>(n, 0.0));
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            l[a][b] = numberOf(table[position[a]], ("env_" + std::to_string(position[b] + 1)).c_str());
    return l;
}

class DefaultScriptsJunctionValidationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Temperatures picked with no pattern: every flow is far from the sum of terms that cancel.
        junction = new Junction;
        junction->upperAir = 21.5;
        junction->lowerAir = 9.0;
        junction->outsideAir = -7.0;
        const auto document = newDefaultScriptsDocument();
        junction->build(*document);
        setSteadyOption(*document, "compute_g", true);
        setSteadyOption(*document, "discard_g", false);
        setSteadyOption(*document, "compute_mold", false);
        run = new DefaultScriptsRun(runDefaultScripts(*document));
    }

    static void TearDownTestSuite()
    {
        delete run;
        delete junction;
        run = nullptr;
        junction = nullptr;
    }

    void SetUp() override
    {
        ASSERT_EQ(run->exitCode, 0) << run->standardError;
        EXPECT_EQ(run->standardError, "") << "the scripts print nothing on success";
    }

    static Junction* junction;
    static DefaultScriptsRun* run;
};

Junction* DefaultScriptsJunctionValidationTest::junction = nullptr;
DefaultScriptsRun* DefaultScriptsJunctionValidationTest::run = nullptr;

TEST_F(DefaultScriptsJunctionValidationTest, TheLTableIsSymmetric)
{
    const auto table = mapsOf(boundaryResultsOf(*run->simulation(1)), "l_table");
    ASSERT_EQ(table.size(), 3u);
    const auto l = lFactors(table, environmentsOf(*junction));
    for (std::size_t a = 0; a < 3; ++a)
    {
        EXPECT_EQ(l[a][a], 0.0);
        for (std::size_t b = 0; b < 3; ++b)
        {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            if (a == b)
                continue;
            EXPECT_GT(l[a][b], 0.0) << "every two environments of the junction are coupled";
            EXPECT_NEAR(l[a][b], l[b][a], 5e-3 * l[a][b]);
        }
    }
}

// The flows run is a direct run at the junction's own temperatures.
TEST_F(DefaultScriptsJunctionValidationTest, TheLTableGivesTheFlowsOfADirectRun)
{
    const ParameterMap& flows = *run->simulation(1);
    const auto environments = environmentsOf(*junction);
    const auto l = lFactors(mapsOf(boundaryResultsOf(flows), "l_table"), environments);
    const auto records = mapsOf(boundaryResultsOf(flows), "tf_analysis");
    for (std::size_t a = 0; a < environments.size(); ++a)
    {
        SCOPED_TRACE(environments[a].name);
        double expected = 0.0;
        for (std::size_t b = 0; b < environments.size(); ++b)
            expected += l[a][b] * (environments[a].temperature - environments[b].temperature);
        ASSERT_LT(static_cast<std::size_t>(environments[a].id), records.size());
        const double simulated = numberOf(records[static_cast<std::size_t>(environments[a].id)], "Q");
        EXPECT_NEAR(simulated, expected, 5e-3 * std::fabs(expected));
    }
}

// The surface-condensation run ("simulation_2") is a direct run at the same temperatures; its
// lowest surface temperature over the upper room's boundary is the point of the g factors.
TEST_F(DefaultScriptsJunctionValidationTest, TheGFactorsSumToOneAndGiveTheLowestInternalSurfaceTemperature)
{
    const ParameterMap* dew = run->simulation(2);
    ASSERT_TRUE(dew);
    EXPECT_EQ(textOf(*dew, "boundary_variant"), "dew");
    const ParameterMap& boundary = boundaryResultsOf(*dew);
    const auto table = mapsOf(boundary, "g_table");
    ASSERT_EQ(table.size(), 3u);

    const auto environments = environmentsOf(*junction);
    double sum = 0.0, weighted = 0.0;
    for (const auto& environment : environments)
    {
        const double g = numberOf(table[rowNamed(table, environment.name)], "g");
        EXPECT_GT(g, 0.0) << environment.name;
        sum += g;
        weighted += g * environment.temperature;
    }
    EXPECT_NEAR(sum, 1.0, 5e-3);

    const auto records = mapsOf(boundary, "tf_analysis");
    ASSERT_LT(static_cast<std::size_t>(junction->upper), records.size());
    const double lowest = numberOf(records[static_cast<std::size_t>(junction->upper)], "min_t");
    EXPECT_GT(lowest, junction->outsideAir);
    EXPECT_LT(lowest, junction->upperAir);
    EXPECT_NEAR(weighted, lowest, 0.1);

    // One extra run per environment, kept beside the table and not as simulations.
    EXPECT_EQ(mapsOf(boundary, "g_runs").size(), 3u);
    EXPECT_FALSE(run->simulation(3));
}

TEST_F(DefaultScriptsJunctionValidationTest, TheGTableIsAGridOnTheBoundaryPageOfTheCondensationRun)
{
    const ParameterMap* descriptor = run->descriptor("simulation_2");
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(textOf(*descriptor, "__tag__"), "dew_s");
    // Each level's rows are copies: they stay alive while the next level is looked up.
    const auto rows = mapsOf(*descriptor, "parameter_map");
    const ParameterMap* advanced = rowOf(rows, "advanced_results");
    ASSERT_TRUE(advanced);
    const auto pages = mapsOf(*advanced, "parameter_map");
    const ParameterMap* page = rowOf(pages, "boundary");
    ASSERT_TRUE(page);
    const auto pageRows = mapsOf(*page, "parameter_map");
    const ParameterMap* grid = rowOf(pageRows, "g_table");
    ASSERT_TRUE(grid);
    EXPECT_EQ(textOf(*grid, "type"), "grid");
    EXPECT_EQ(textOf(*grid, "__tag__"), "g_table");
    const auto columns = mapsOf(*grid, "grid_cols");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(textOf(columns[0], "bind"), "name");
    EXPECT_EQ(textOf(columns[0], "type"), "string");
    EXPECT_EQ(textOf(columns[1], "bind"), "g");
    EXPECT_EQ(textOf(columns[1], "type"), "double");

    // The flows run has no g factors; the readers look for them only in the condensation runs.
    EXPECT_EQ(boundaryResultsOf(*run->simulation(1)).count("g_table"), 0u);
}

} // namespace
} // namespace Veltrin::test::default_scripts_junction_test
