// The flow rate and outgoing radiant flow rate of every boundary after the precompute.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boundary_flow_rate_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;

// The last argument makes the constructor run the precompute, so the flow rates and warnings can
// be read from the returned object at once.
BS solve(const std::vector<ParameterMap>& boundaries)
{
    // A main couple position (past the empty couple list: none chosen) keeps
    // the check of more than two groups out of these tables.
    return BS({}, boundaries, ParameterMap{{"int_ext_couple", 0}}, {}, {}, nullptr, BS::ConnectedTest(),
              BS::UsedTest(), "flows", L"", true);
}

TEST(BoundaryFlowRatePrecomputationTest, EveryFlowRateType)
{
    // Month m holds 10 * m, so a wrong month shows in the value. None of the entries equals the
    // fixed 5.0, which tells the two sources apart.
    std::vector<float> months;
    for (int m = 0; m < 12; ++m)
        months.push_back(10.0f * static_cast<float>(m));
    const struct
    {
        const char* type; // null: no "flow_rate_type" key
        double expectedJune;
        bool hasSolver;
    } cases[] = {
        {nullptr, 5.0, true},
        {"fixed", 5.0, true},
        {"blackbody_radiation", 5.0, true},
        {"detailed_radiation", 5.0, true},
        {"per_month", 50.0, true},
        {"radiation", 0.0, false},
    };
    std::vector<ParameterMap> boundaries;
    for (const auto& c : cases)
    {
        // The id equals the position in the list, as the lookups below use the loop index for it.
        // Each boundary carries both flow rate sources, so the type alone decides which one is
        // used.
        ParameterMap b{{"id", static_cast<int>(boundaries.size())},
                       {"name", std::wstring(L"B") + std::to_wstring(boundaries.size())},
                       {"flow_rate", 5.0},
                       {"flow_rate_per_month", months},
                       {"rad_out_flow_rate", 2.5}};
        if (c.type)
            b["flow_rate_type"] = std::string(c.type);
        boundaries.push_back(b);
    }
    // Has neither a type nor a flow rate. Both of its rates read 0 without a warning, unlike the
    // unknown type.
    boundaries.push_back(ParameterMap{{"id", static_cast<int>(boundaries.size())}, {"name", std::wstring(L"Bare")}});

    const BS s = solve(boundaries);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const int id = static_cast<int>(i);
        // The integer 5 is a month index, June, which is why the monthly row expects 10 * 5 = 50.
        EXPECT_NEAR(s.getProperty(id, BS::FlowRate, 5), cases[i].expectedJune, 1e-9) << i;
        // The unknown type leaves the solver null, and getProperty then answers 0, so a null entry
        // here is a valid state after the precompute.
        EXPECT_EQ(s.getPrecomputation(id)->properties_precomputation[BS::FlowRate].second != nullptr,
                  cases[i].hasSolver)
            << i;
        // The outgoing radiant rate does not go through the type, so even the boundary with the
        // unknown type keeps its 2.5.
        EXPECT_EQ(s.getProperty(id, BS::RadiationOutFlowRate, 123456.0), 2.5) << "for every type, " << i;
    }
    const int bare = static_cast<int>(std::size(cases));
    EXPECT_EQ(s.getProperty(bare, BS::FlowRate, 5), 0.0);
    EXPECT_EQ(s.getProperty(bare, BS::RadiationOutFlowRate, 5), 0.0);
    // Comparing the whole text shows that the other boundaries add nothing to it. The name "B5"
    // comes from the position of the "radiation" row.
    EXPECT_EQ(s.getWarning(), L"Unknown flow rate type \"radiation\" in boundary condition \"B5\": its flow rate is 0.");
}

TEST(BoundaryFlowRatePrecomputationTest, UnknownTypesWarnOnePerLine)
{
    // Neither boundary has a flow rate, so the warning depends on the type text alone. Warnings
    // follow the order of the boundaries, with a line break between them and none at the end.
    const BS s = solve({ParameterMap{{"id", 0}, {"name", std::wstring(L"A")}, {"flow_rate_type", std::string("x")}},
                        ParameterMap{{"id", 1}, {"name", std::wstring(L"B")}, {"flow_rate_type", std::string("y")}}});
    EXPECT_EQ(s.getWarning(), L"Unknown flow rate type \"x\" in boundary condition \"A\": its flow rate is 0.\n"
                              L"Unknown flow rate type \"y\" in boundary condition \"B\": its flow rate is 0.");
}

} // namespace
} // namespace boundary_flow_rate_test
