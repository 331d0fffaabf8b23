// Surface resistances of the boundary solver: direction classes, types and
// the Glaser forms.

#include "heat_conduction_2d/SurfaceResistanceISO6946.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace boundary_surface_resistance_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;
using P3 = BS::Point3;

// Builds a solver whose boundary ids equal their positions, so the row numbers in the tables below
// serve as boundary indexes. Any "id" already in a map is overwritten.
BS solverOf(const std::vector<ParameterMap>& maps, int gravity = 3)
{
    std::vector<ParameterMap> boundaries = maps;
    for (std::size_t i = 0; i < boundaries.size(); ++i)
        boundaries[i]["id"] = static_cast<int>(i);
    // A main couple position (past the empty couple list: none chosen) keeps
    // the check of more than two groups out of these resistance tables.
    return BS({{"gravity_direction", gravity}}, boundaries, ParameterMap{{"int_ext_couple", 0}}, {}, {}, nullptr,
              BS::ConnectedTest(), BS::UsedTest(), "flows", L"", true);
}

// The classes are 0 for horizontal, 1 for upwards and 2 for downwards flow. Heat leaves along the
// normal n when the surface is warmer than the air and along -n otherwise; the part of that
// direction along the vertical, set by gravity, then picks the class.
TEST(BoundarySurfaceResistanceTest, HeatFlowDirectionClasses)
{
    // About 0.7071, just over the limit of 0.707, so a 45 degree surface no longer counts as
    // horizontal, while the rows with exactly 0.707 still do.
    const double c45 = std::sqrt(0.5);
    struct Case
    {
        const char* name;
        int gravity;
        P3 n;
        // Air temperature first, then surface temperature; swapping them turns upwards into
        // downwards.
        double ta, ts;
        int expected;
    };
    const std::vector<Case> cases = {
        {"warm floor surface: upwards", 3, {0, 1, 0}, 10, 20, 1},
        {"cold floor surface: downwards", 3, {0, 1, 0}, 20, 10, 2},
        {"equal temperatures take -n", 3, {0, 1, 0}, 15, 15, 2},
        {"45 degrees is beyond the limit", 3, {c45, c45, 0}, 10, 20, 1},
        {"45 degrees, downwards", 3, {c45, -c45, 0}, 10, 20, 2},
        {"exactly 0.707 is horizontal", 3, {std::sqrt(1 - 0.707 * 0.707), 0.707, 0}, 10, 20, 0},
        {"exactly -0.707 is horizontal", 3, {std::sqrt(1 - 0.707 * 0.707), -0.707, 0}, 10, 20, 0},
        {"vertical wall", 3, {1, 0, 0}, 10, 20, 0},
        {"gravity 7 behaves as 3", 7, {0, 1, 0}, 10, 20, 1},
        {"gravity along -x", 0, {1, 0, 0}, 10, 20, 1},
        {"gravity along +x", 1, {1, 0, 0}, 10, 20, 2},
        {"gravity along +y", 2, {0, 1, 0}, 10, 20, 2},
        {"gravity along -z", 4, {0, 0, 1}, 10, 20, 1},
        {"gravity along +z", 5, {0, 0, 1}, 10, 20, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The solver has no boundaries at all, as the direction depends only on gravity and the
        // three arguments.
        EXPECT_EQ(solverOf({}, c.gravity).getLocalFlowDirection(c.n, c.ta, c.ts), c.expected);
    }
}

TEST(BoundarySurfaceResistanceTest, TypesOfTheLocalResistance)
{
    // The position in this list is the index `i` of the cases. Row 2 has a type the solver does
    // not know and is expected to act like row 0, which has none: the stored number is used.
    const BS s = solverOf({
        {{"surface_resistance", 0.13}},
        {{"surface_resistance_type", std::string("fixed")}, {"surface_resistance", 0.04}},
        {{"surface_resistance_type", std::string("unknown")}, {"surface_resistance", 0.2}},
        {{"surface_resistance_type", std::string("15099_simplified_radiation")}, {"surface_resistance", 0.0}},
        {{"surface_resistance_type", std::string("6946_internal")}, {"surface_resistance", 5.0}},
        {{"surface_resistance_type", std::string("15099_simplified_radiation")}, {"surface_resistance", 0.1}},
    });
    struct Case
    {
        int i;
        double local;
        bool needsTemperature;
    };
    // Air temperature 0 (no temperature solver), surface 0: no radiative part.
    const double iso6946 = hc::surfaceResistanceInISO6946(0.0, 0.9, 0);
    // Indexes -1 and 6 lie just outside the six boundaries and give 0 without asking for a
    // temperature. Row 3 shows that a zero resistance stays zero even with the radiation type.
    const std::vector<Case> cases = {
        {0, 0.13, false},   {1, 0.04, false}, {2, 0.2, false},  {3, 0.0, true},
        {4, iso6946, true}, {5, 0.1, true},   {-1, 0.0, false}, {6, 0.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.i);
        // The normal {1, 0, 0} is a vertical wall under gravity 3, so the flow is horizontal and
        // the direction has no influence on the expected values.
        EXPECT_DOUBLE_EQ(s.getSurfaceResistance(c.i, P3{}, P3{1, 0, 0}, 0.9, 0.0), c.local);
        EXPECT_EQ(s.surfaceResistanceNeedsTemperature(c.i), c.needsTemperature);
    }
    // Without a place and a normal the stored 5.0 comes back, although the type "6946_internal"
    // makes the local form ignore it.
    EXPECT_DOUBLE_EQ(s.getSurfaceResistance(4), 5.0);
}

TEST(BoundarySurfaceResistanceTest, GlaserResistances)
{
    const std::string local = "6946_internal";
    // "default" follows the ordinary surface resistance, type included. "fixed" reads its own key
    // and falls back to 0.13 when that is absent, as row 3 shows against row 4.
    const BS s = solverOf({
        {{"surface_resistance", 0.2}},
        {{"glaser_surface_resistance_type", std::string("default")}, {"surface_resistance", 0.2}},
        {{"glaser_surface_resistance_type", std::string("default")},
         {"surface_resistance_type", local},
         {"surface_resistance", 0.2}},
        {{"glaser_surface_resistance_type", std::string("fixed")}},
        {{"glaser_surface_resistance_type", std::string("fixed")}, {"glaser_surface_resistance", 0.25}},
        {{"glaser_surface_resistance_type", std::string("iso13788_auto")}},
        {{"glaser_surface_resistance_type", std::string("other")}},
        {{"glaser_surface_resistance_type", std::string("")},
         {"surface_resistance_type", local},
         {"surface_resistance", 0.3}},
    });
    // `wide` is the value asked for by index alone, `local` the one for a given place, normal and
    // surface temperature. They part in rows 2 and 5, the two that need a temperature.
    struct Case
    {
        int i;
        double wide;
        double local;
        bool needsTemperature;
    };
    const double iso6946 = hc::surfaceResistanceInISO6946(0.0, 0.9, 0);
    // Warm floor surface seen from the air: upwards.
    const std::vector<Case> cases = {
        {0, 0.2, 0.2, false},   {1, 0.2, 0.2, false},   {2, 0.2, iso6946, true},
        {3, 0.13, 0.13, false}, {4, 0.25, 0.25, false}, {5, 0.13, 0.10, true},
        {6, 0.13, 0.13, false}, {7, 0.3, 0.3, false},   {-1, 0.13, 0.13, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.i);
        EXPECT_DOUBLE_EQ(s.getGlaserSurfaceResistance(c.i), c.wide);
        // Row 2 is compared with the ISO 6946 value for horizontal flow, so it gets a wall normal.
        // The others keep the floor normal that row 5 needs.
        const P3 n = c.i == 2 ? P3{1, 0, 0} : P3{0, 1, 0};
        // Row 5 has a surface of 5 degrees against air at 0, so heat flows upwards and the
        // automatic type gives 0.10. With equal temperatures the flow would count as downwards and
        // this row would not test the upward value.
        EXPECT_DOUBLE_EQ(s.getGlaserSurfaceResistance(c.i, P3{}, n, 0.9, c.i == 5 ? 5.0 : 0.0), c.local);
        EXPECT_EQ(s.surfaceGlaserResistanceNeedsTemperature(c.i), c.needsTemperature);
    }
}

} // namespace
} // namespace boundary_surface_resistance_test
