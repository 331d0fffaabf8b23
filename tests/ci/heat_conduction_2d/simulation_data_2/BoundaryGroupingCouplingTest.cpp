// Used boundaries, groups, couples and the condensation flags after the
// precompute, and the grouping queries of the boundary panel.

#include "BoundarySolverTestSupport.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace boundary_grouping_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;
using Groups = std::vector<std::vector<int>>;
using boundary_solver_test::coupling;
using boundary_solver_test::errorOf;

// An empty group leaves the key out, so the boundary counts as having no group, not as belonging
// to a group with an empty name.
ParameterMap air(int id, double t, const std::wstring& group = L"")
{
    ParameterMap b{{"id", id},
                   {"name", L"B" + std::to_wstring(id)},
                   {"type", std::string("environment_air")},
                   {"air_temperature", t},
                   {"humidity", 0.5}};
    if (!group.empty())
        b["group"] = group;
    return b;
}

// The value goes under "temperature", while air boundaries use "air_temperature". A test that
// needs an air boundary must use the other helper.
ParameterMap typed(int id, const std::string& type, double t = 0.0)
{
    return ParameterMap{{"id", id}, {"name", L"B" + std::to_wstring(id)}, {"type", type}, {"temperature", t}};
}

ParameterMap groupBy(const std::string& how, bool connectedOnly = false)
{
    return ParameterMap{{"group_by", how}, {"connected_only", connectedOnly}};
}

struct Section
{
    // Defaults stand for no couples, no grouping and the "dew" variant. With the empty used test
    // the boundaries all count as used, as the group tables below show.
    Section(std::vector<ParameterMap> boundaries_, ParameterMap coupling_ = {}, ParameterMap grouping_ = {},
            std::string variant_ = "dew", BS::UsedTest used_ = BS::UsedTest())
        : boundaries(std::move(boundaries_)), coupling(std::move(coupling_)), grouping(std::move(grouping_)),
          variant(std::move(variant_)), used(std::move(used_))
    {
    }
    std::vector<ParameterMap> boundaries;
    ParameterMap coupling;
    ParameterMap grouping;
    std::string variant;
    BS::UsedTest used;
    // Not a constructor argument: it stays empty unless a test assigns it, which matters once
    // "connected_only" is set.
    BS::ConnectedTest connected;
};

// The constructor precomputes because of its last argument, so grouping and coupling errors are
// thrown out of this call.
BS build(const Section& s)
{
    return BS({}, s.boundaries, s.coupling, s.grouping, {}, nullptr, s.connected, s.used, s.variant, L"", true);
}

// Keeps the order of the couples, internal id first, because the tests check declared couples
// before derived ones.
std::vector<std::pair<int, int>> couplesOf(const BS& s)
{
    std::vector<std::pair<int, int>> out;
    for (const ParameterMap& c : s.getPrecomputedCouples())
        out.emplace_back(ci::iparam("internal_id", c), ci::iparam("external_id", c));
    return out;
}

const std::string tooManyGroups =
    "When using more than two groups of boundary conditions, it is necessary to specify the main internal/external "
    "couple.";
const std::string oneGroup = "There's only one group of boundary conditions. Please check grouping settings.";

TEST(BoundaryGroupingTest, GroupsAndTheirErrors)
{
    // Rows that expect an error leave the groups empty, since there is no object to ask. An empty
    // couple list with position 0 counts as a chosen main couple and lets a row have more than two
    // groups. In the chain row, 20.0 and 20.00016 are too far apart to group directly, but both
    // are within 0.0001 of 20.00008.
    const struct
    {
        const char* what;
        Section setup;
        Groups groups;
        std::string error;
    } cases[] = {
        {"no grouping: fixed temperature first, then one group per air boundary",
         {{air(0, 20.0), air(1, 0.0), typed(2, "fixed_temperature", 5.0)}, coupling({}, 0)},
         {{2}, {0}, {1}},
         "no error"},
        {"the same without a main couple", {{air(0, 20.0), air(1, 0.0), typed(2, "fixed_temperature", 5.0)}}, {},
         tooManyGroups},
        {"adiabatic boundaries are in no group",
         {{air(0, 20.0), typed(1, "adiabatic"), air(2, 0.0)}},
         {{0}, {2}},
         "no error"},
        {"one user group", {{air(0, 20.0, L"G"), air(1, 0.0, L"G")}, {}, groupBy("group")}, {}, oneGroup},
        {"two user groups, an air boundary without group is in none",
         {{air(0, 20.0, L"In"), air(1, 0.0, L"Out"), air(2, 20.0, L"In"), air(3, 5.0)}, {}, groupBy("group")},
         {{0, 2}, {1}},
         "no error"},
        {"equal fixed air temperatures make one group, without error",
         {{air(0, 20.0, L"G"), air(1, 20.0, L"G")}, {}, groupBy("temperature")},
         {{0, 1}},
         "no error"},
        {"temperatures within 0.0001 group, 0.0002 apart do not",
         {{air(0, 20.0), air(1, 20.00005), air(2, 20.0002), air(3, 0.0)}, coupling({}, 0), groupBy("temperature")},
         {{0, 1}, {2}, {3}},
         "no error"},
        {"groupable boundaries chain into one group",
         {{air(0, 20.0), air(1, 0.0), air(2, 20.00008), air(3, 20.00016)}, {}, groupBy("temperature")},
         {{0, 2, 3}, {1}},
         "no error"},
        {"unused boundaries are in no group",
         {{air(0, 20.0), air(1, 0.0), air(2, 10.0)}, {}, {}, "dew", [](int id) { return id != 2; }},
         {{0}, {1}},
         "no error"},
    };
    for (const auto& c : cases)
    {
        // Builds once to compare the error text, and again below for the groups, because an error
        // in the constructor leaves no object behind.
        EXPECT_EQ(errorOf([&] { build(c.setup); }), c.error) << c.what;
        if (c.error == "no error")
        {
            EXPECT_EQ(build(c.setup).getGroups(), c.groups) << c.what;
        }
    }
}

TEST(BoundaryGroupingTest, TemperatureGroupingByType)
{
    // The plain air temperature is 0 for each of these, so grouping by that value alone would join
    // them all. The expected groups therefore prove that the data belonging to the type is
    // compared.
    const auto withType = [](int id, const std::string& type)
    {
        ParameterMap b = air(id, 0.0);
        b["air_temperature_type"] = type;
        return b;
    };
    ParameterMap a = withType(0, "per_month");
    ParameterMap b = withType(1, "per_month");
    a["air_temperature_per_month"] = std::vector<float>(12, 3.0f);
    b["air_temperature_per_month"] = std::vector<float>(12, 3.0f);
    ParameterMap c = withType(2, "ext_prop");
    // Same type, but factors of 0.5 and 0.25: the two derived boundaries must stay apart.
    c["air_temperature_factor"] = 0.5;
    ParameterMap d = withType(3, "ext_prop");
    d["air_temperature_factor"] = 0.25;
    ParameterMap e = withType(4, "houses");
    // Boundary 4 has no houses list and boundary 5 a list of twelve zeros, which have to compare
    // as equal.
    ParameterMap f = withType(5, "houses");
    f["air_temperature_houses"] = std::vector<int>(12, 0);
    ParameterMap g = withType(6, "per_month");
    g["air_temperature_per_month"] = std::vector<float>(12, std::numeric_limits<float>::quiet_NaN());
    ParameterMap h = withType(7, "per_month");
    h["air_temperature_per_month"] = std::vector<float>(12, std::numeric_limits<float>::quiet_NaN());
    ParameterMap fixedSurface = typed(8, "fixed_temperature", 3.0);
    ParameterMap i = withType(9, "Other");
    ParameterMap j = withType(10, "Other");
    // Same city, with the altitude as the one difference: 11 and 12 at 100 group, 13 at 200 does
    // not.
    const auto climaticAt = [&](int id, float altitude)
    {
        ParameterMap b = withType(id, "climatic_zone");
        b["air_temperature_climatic_city_id"] = std::wstring(L"AA");
        b["air_temperature_climatic_altitude"] = altitude;
        return b;
    };

    // Only the groups matter here: the temperatures are never built.
    const BS s({}, {a, b, c, d, e, f, g, h, fixedSurface, i, j, climaticAt(11, 100.0f), climaticAt(12, 100.0f),
                climaticAt(13, 200.0f)},
               coupling({}, 0), groupBy("temperature"), {}, nullptr,
               BS::ConnectedTest(), BS::UsedTest(), "flows", L"", false);
    // A copy that is not const, because precompute changes the object. The original was
    // constructed without precomputing, so nothing has been thrown yet.
    BS solver = s;
    // The groups are formed before the temperatures are built, so they are still there to check
    // after this exception.
    EXPECT_THROW(solver.precompute(), std::runtime_error) << "ext_prop without couple";
    // Absent houses lists are twelve zeros; a NaN makes two lists unequal;
    // unknown types never group; climatic zones differing only in altitude
    // do not group.
    EXPECT_EQ(solver.getGroups(), (Groups{{8}, {0, 1}, {2}, {3}, {4, 5}, {6}, {7}, {9}, {10}, {11, 12}, {13}}));
    // True because some groups, such as {0, 1}, have more than one member.
    EXPECT_TRUE(solver.hasNonAtomicGroups());
}

TEST(BoundaryGroupingTest, ConnectedOnlySplitsGroupsIntoTouchingParts)
{
    // By name there are two groups, {0, 1, 2} and {3}. Boundary 2 touches neither 0 nor 1, so the
    // first splits and three groups remain, which is why a main couple position is set below.
    Section s{{air(0, 20.0, L"In"), air(1, 20.0, L"In"), air(2, 20.0, L"In"), air(3, 0.0, L"Out")},
            {},
            groupBy("group", true)};
    // Answers the same for both orders of the pair, so the result does not depend on which
    // boundary the grouping asks about first.
    s.connected = [](int a, int b) { return (a == 0 && b == 1) || (a == 1 && b == 0); };
    s.coupling = coupling({}, 0);
    EXPECT_EQ(build(s).getGroups(), (Groups{{0, 1}, {2}, {3}}));

    // An empty test is not read as "everything touches": it is called as it is and throws.
    s.connected = BS::ConnectedTest();
    EXPECT_THROW(build(s), boost::bad_function_call) << "connected_only needs a connectivity test";
}

TEST(BoundaryGroupingTest, AnalysisGroupsOfUsedAirBoundaries)
{
    ParameterMap a = air(0, 20.0);
    a["analysis_group"] = std::wstring(L"Wall");
    ParameterMap b = air(1, 0.0);
    b["analysis_group"] = std::wstring(L"Roof");
    ParameterMap c = air(2, 20.0);
    c["analysis_group"] = std::wstring(L"Wall");
    // Shares the name "Wall" but is no air boundary, so it is left out of the analysis group. It
    // still counts as a used boundary.
    ParameterMap fixedSurface = typed(3, "fixed_temperature");
    fixedSurface["analysis_group"] = std::wstring(L"Wall");
    ParameterMap unused = air(4, 20.0);
    unused["analysis_group"] = std::wstring(L"Wall");
    Section s{{a, b, c, fixedSurface, unused}, coupling({}, 0), groupBy("temperature")};
    s.used = [](int id) { return id != 4; };
    // Follows the order in which the names first appear, not the alphabet: "Wall" comes with
    // boundary 0, "Roof" with 1.
    EXPECT_EQ(build(s).getAnalysisGroups(), (Groups{{0, 2}, {1}}));
    EXPECT_EQ(build(s).getUsedBoundaries(), (std::set<int>{0, 1, 2, 3}));
}

TEST(BoundaryCouplingTest, CouplesFromDeclarationsPartnersAndTwoGroups)
{
    // Two groups {1, 2} (20 degC) and {0} (0 degC), nothing declared: every
    // pair of the two groups, the warmer side internal.
    Section twoGroups{{air(0, 0.0), air(1, 20.0), air(2, 20.0)}, {}, groupBy("temperature")};
    EXPECT_EQ(couplesOf(build(twoGroups)), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));

    // Equal temperatures make the second group's member internal.
    Section equal{{air(0, 5.0, L"A"), air(1, 5.0, L"B")}, {}, groupBy("group")};
    // The tie goes to the second group, so the pair is 1 and 0. The tie rule of compute, tested
    // further down, is the other way round.
    EXPECT_EQ(couplesOf(build(equal)), (std::vector<std::pair<int, int>>{{1, 0}}));

    // Partner pairs that a declared couple covers are not repeated; the pairs
    // found through a group member and through the two groups are added.
    const auto derived = [](int id, const std::wstring& group)
    {
        ParameterMap b = air(id, 0.0, group);
        b["air_temperature_type"] = std::string("ext_prop");
        return b;
    };
    // Boundaries 2 and 3 have declared couples with 1. The remaining members of "In", 0 and 4, get
    // theirs from the derivation, and these follow the declared ones.
    Section declared{{air(0, 20.0, L"In"), air(1, -5.0, L"Out"), derived(2, L"In"), derived(3, L"In"), derived(4, L"In")},
                   coupling({{2, 1}, {3, 1}}),
                   groupBy("group")};
    EXPECT_EQ(couplesOf(build(declared)), (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {0, 1}, {4, 1}}));

    // The partner rule through the only two groups adds its pair.
    ParameterMap inside = air(1, 20.0, L"In");
    inside["air_temperature_type"] = std::string("ext_prop");
    inside["air_temperature_factor"] = 2.0;
    Section partner{{air(0, 10.0, L"Out"), inside}, {}, groupBy("group")};
    const BS p = build(partner);
    EXPECT_EQ(couplesOf(p), (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_DOUBLE_EQ(p.getProperty(1, BS::Temperature, 0.0), 20.0) << "10 degC of the other group times 2";
    EXPECT_EQ(p.getInternalBoundaryCondition(), 1) << "the two-group pairing is the main couple";
    EXPECT_EQ(p.getExternalBoundaryCondition(), 0);
}

TEST(BoundaryCouplingTest, PartnerQueries)
{
    // Belongs to no declared couple. Its temperature is derived from both sides of the main
    // couple, 0 and 1, and these become its partners for that property.
    ParameterMap derived = air(3, 0.0);
    derived["air_temperature_type"] = std::string("int_ext_prop");
    derived["air_temperature_factor"] = 0.5;
    const BS s = build({{air(0, 20.0), air(1, 0.0), air(2, -5.0), derived}, coupling({{0, 1}, {0, 2}}, 0)});
    EXPECT_EQ(s.getExternalPartner(0, BS::Temperature), 1) << "the first of two couples";
    EXPECT_EQ(s.getInternalPartner(2, BS::Temperature), 0);
    // Boundary 0 stands on the internal side of both couples, so it has no internal partner of its
    // own.
    EXPECT_EQ(s.getInternalPartner(0, BS::Temperature), -1);
    // From the entry the temperature was built from.
    EXPECT_EQ(s.getInternalPartner(3, BS::Temperature), 0);
    EXPECT_EQ(s.getExternalPartner(3, BS::Temperature), 1);
    // Partners are kept per property: the humidity is a fixed value and was not derived from
    // another boundary.
    EXPECT_EQ(s.getExternalPartner(3, BS::Humidity), -1);
    // The valid ids are 0 to 3, so -1 and 4 answer -1 instead of reaching outside the list. The
    // property indices 8 and -1 do the same, although boundary 0 has partners.
    EXPECT_EQ(s.getExternalPartner(-1, 0), -1);
    EXPECT_EQ(s.getExternalPartner(4, 0), -1);
    EXPECT_EQ(s.getExternalPartner(0, 8), -1);
    EXPECT_EQ(s.getExternalPartner(0, -1), -1);
}

TEST(BoundaryCouplingTest, ConditionsOfCondensationAndMould)
{
    ParameterMap inside = air(0, 20.0);
    inside["humidity"] = 0.65;
    inside["phi_sat"] = 0.8;
    const ParameterMap outside = air(1, 0.0);
    // Identical to the outside boundary except for its id, which the used test rejects, so
    // differences below come from use alone.
    ParameterMap unusedOutside = air(2, 0.0);
    ParameterMap fixedSurface = typed(3, "fixed_temperature", 20.0);
    const auto used = [](int id) { return id != 2; };
    const auto canHaveMold = [](const BS& s, int i) { return s.getPrecomputation(i)->can_have_mold; };

    Section dew{{inside, outside, unusedOutside, fixedSurface}, coupling({{0, 1}, {3, 1}}, 0), {}, "dew", used};
    const BS d = build(dew);
    EXPECT_TRUE(canHaveMold(d, 0)) << "internal air boundary of a used couple";
    EXPECT_FALSE(canHaveMold(d, 1)) << "external side";
    EXPECT_FALSE(canHaveMold(d, 3)) << "a fixed temperature is no air";
    // pvi = 0.65 * 2336.95 = 1519.0 Pa: dew point 13.22 degC, 16.69 degC at 80 %.
    EXPECT_NEAR(d.getProperty(0, BS::TisMinDew, 0.0), 13.22, 0.005);
    // Mould limits the surface to 80 % humidity, so the vapour pressure is divided by 0.8: 1519.0
    // / 0.8 = 1898.8 Pa, whose saturation temperature is 16.69 degC. It lies above the dew point,
    // as a lower permitted humidity demands a warmer surface.
    EXPECT_NEAR(d.getProperty(0, BS::TisMinMold, 0.0), 16.69, 0.005);
    // The lowest double stands for "no limit": a surface temperature compared with it cannot fall
    // below it.
    EXPECT_EQ(d.getProperty(1, BS::TisMinDew, 0.0), std::numeric_limits<double>::lowest());
    EXPECT_EQ(d.getProperty(1, BS::TisMinMold, 0.0), std::numeric_limits<double>::lowest());

    // The first couple has the unused boundary 2 and the second the used 1. One couple with both
    // sides in use is enough to set the flag, and the "mold" variant sets it like "dew".
    Section unusedExternal{{inside, outside, unusedOutside}, coupling({{0, 2}, {0, 1}}, 1), {}, "mold", used};
    EXPECT_TRUE(canHaveMold(build(unusedExternal), 0)) << "the couple with an unused side is skipped";
    unusedExternal.coupling = coupling({{0, 2}}, 0);
    EXPECT_FALSE(canHaveMold(build(unusedExternal), 0)) << "its only couple has an unused side";

    // The same boundaries and couples under another variant, so the cleared flags come from the
    // variant alone.
    Section flows = dew;
    flows.variant = "flows";
    const BS f = build(flows);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(canHaveMold(f, i)) << i;
}

TEST(BoundaryCouplingTest, MainCoupleRulesAndTheChoiceOfCompute)
{
    // Positions count from 0. In the last row position 2 lies past the two couples, and since
    // couples are declared, no main couple is made from the two groups either: both ids stay -1.
    const struct
    {
        const char* what;
        ParameterMap coupling;
        int internal;
        int external;
    } rules[] = {
        {"one couple, none chosen", coupling({{1, 0}}), 1, 0},
        {"the chosen couple", coupling({{1, 0}, {2, 0}}, 1), 2, 0},
        {"a position past the list and no two-group pairing", coupling({{1, 0}, {2, 0}}, 2), -1, -1},
    };
    for (const auto& r : rules)
    {
        // Groups {0} and {1, 2}.
        const BS s = build({{air(0, 0.0), air(1, 20.0), air(2, 20.0)}, r.coupling, groupBy("temperature")});
        EXPECT_EQ(s.getInternalBoundaryCondition(), r.internal) << r.what;
        EXPECT_EQ(s.getExternalBoundaryCondition(), r.external) << r.what;
    }

    // Two groups and no main couple: compute picks the warmest and the coldest
    // used non-adiabatic boundaries at the simulation time.
    Section s{{air(0, 5.0), typed(1, "adiabatic"), air(2, 21.0), air(3, 5.0)}, coupling({}, 4), groupBy("temperature")};
    // Accepts each id, the adiabatic boundary 1 included, so that boundary is passed over below
    // because of its type.
    s.used = [](int) { return true; };
    BS solver = build(s);
    ASSERT_EQ(solver.getGroups(), (Groups{{0, 3}, {2}}));
    solver.compute(false);
    // The warmest is 2 at 21 degC. Boundaries 0 and 3 share the lowest value of 5, and the first
    // of them is taken as external.
    EXPECT_EQ(ci::iparam("main_internal_boundary_id", solver.getResults()), 2);
    EXPECT_EQ(ci::iparam("main_external_boundary_id", solver.getResults()), 0);

    // All at one temperature: the first is internal, the next external.
    Section same{{air(0, 7.0, L"A"), air(1, 7.0, L"B")}, coupling({}, 3), groupBy("group")};
    same.used = [](int) { return true; };
    BS equal = build(same);
    equal.compute(false);
    EXPECT_EQ(ci::iparam("main_internal_boundary_id", equal.getResults()), 0);
    EXPECT_EQ(ci::iparam("main_external_boundary_id", equal.getResults()), 1);
}

TEST(BoundaryCouplingTest, PanelQueriesOfTheMainCouple)
{
    const BS unbuilt({}, {air(0, 20.0), air(1, 0.0), typed(2, "fixed_temperature", 20.0)}, {}, {}, {}, nullptr,
                     BS::ConnectedTest(), BS::UsedTest(), "dew", L"", false);
    // Precomputing a separate object that was built without it lets the test catch the error and
    // still query the object, which a throwing constructor would not allow.
    BS s = unbuilt;
    EXPECT_EQ(errorOf([&] { s.precompute(); }), tooManyGroups);
    EXPECT_TRUE(s.requireMainIntExtCouple()) << "the groups stay after the error";
    // Neither an id nor the usual -1, so an output that was written can be told from one that was
    // left alone.
    int internal = -7;
    int external = -7;
    ASSERT_TRUE(s.detectMainIntExtCouple(internal, external));
    // Boundaries 0 and 2 are both at 20 degC, and the first of them is reported as internal.
    EXPECT_EQ(internal, 0);
    EXPECT_EQ(external, 1);

    const BS equal({}, {air(0, 20.0), typed(1, "fixed_temperature", 20.0)}, {}, {}, {}, nullptr, BS::ConnectedTest(),
                   BS::UsedTest(), "dew", L"", false);
    internal = external = -7;
    // Both boundaries are at 20 degC, so there is no warmer and colder side to tell apart.
    EXPECT_FALSE(equal.detectMainIntExtCouple(internal, external));
    EXPECT_EQ(internal, -7) << "outputs are written only on success";
    // Without boundaries there are no groups, so both queries answer false and do not throw.
    const BS none({}, {}, {}, {}, {}, nullptr, BS::ConnectedTest(), BS::UsedTest(), "dew", L"", false);
    EXPECT_FALSE(none.detectMainIntExtCouple(internal, external));
    EXPECT_FALSE(none.requireMainIntExtCouple());
}

} // namespace
} // namespace boundary_grouping_test
