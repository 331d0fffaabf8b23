// The result descriptor lists of the boundary solver.

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include "math/vec2.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace boundary_result_descriptors_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using BS = hc::BoundarySolver;

// The cast needs the exact stored type: an entry held as std::wstring makes boost::any_cast throw,
// so this helper suits narrow-string entries such as binds and tags, while names, units and
// formats are cast to std::wstring in the tests.
std::string text(const ParameterMap& d, const char* key)
{
    return boost::any_cast<std::string>(d.at(key));
}

// Reads the column keys of the monthly grid in display order. It relies on entry 5 of the
// descriptor list being "monthly_couplings", which carries the grid in its "parameter_map"; moving
// that entry means changing this index as well as the expected table.
std::vector<std::string> columnBinds(const std::vector<ParameterMap>& list)
{
    // Casting to a const reference reads the nested map in place; it stays valid as long as the
    // descriptor list it lives in.
    const ParameterMap& grid = boost::any_cast<const ParameterMap&>(list.at(5).at("parameter_map"));
    std::vector<std::string> binds;
    for (const ParameterMap& c : boost::any_cast<const std::vector<ParameterMap>&>(grid.at("grid_cols")))
        binds.push_back(text(c, "bind"));
    return binds;
}

TEST(BoundaryResultDescriptorsTest, ListsOfTheVariants)
{
    const std::vector<ParameterMap>& flows = BS::getResultDescriptors("flows");
    const std::vector<ParameterMap>& condensation = BS::getResultDescriptors("dew");
    // Both variants must agree on the seven top-level entries and their order. They differ only
    // inside the grid, which the column checks further down compare.
    for (const std::vector<ParameterMap>* list : {&flows, &condensation})
    {
        ASSERT_EQ(list->size(), 7u);
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"separator_0", ""},
            {"simulation_time_readable", "simulation_time"},
            {"climatic_zone", "clz"},
            {"climatic_zone_alt", "clz_alt"},
            {"separator_1", ""},
            {"monthly_couplings", "monthly_couplings"},
            {"groups_readable", "boundary_groups"}};
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            const ParameterMap& d = (*list)[i];
            EXPECT_EQ(text(d, "bind"), expected[i].first);
            // An empty expected tag means the tag is not checked, which is the case for the two
            // separators.
            if (!expected[i].second.empty())
            {
                EXPECT_EQ(text(d, "__tag__"), expected[i].second);
            }
            // The sum is zero only if none of the four keys is present, so one assertion covers
            // them together.
            EXPECT_EQ(d.count("visible") + d.count("read_only") + d.count("min") + d.count("max"), 0u);
        }
    }
    // Index 3 is the "climatic_zone_alt" entry, an altitude shown in whole metres.
    const ParameterMap& altitude = flows[3];
    EXPECT_EQ(boost::any_cast<std::wstring>(altitude.at("format")), L"%.0f");
    EXPECT_EQ(boost::any_cast<std::wstring>(altitude.at("unit")), L"m");
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(altitude.at("size")).x, 600);
    EXPECT_EQ(boost::any_cast<std::wstring>(flows[1].at("name")), L"Simulation time:");

    EXPECT_EQ(columnBinds(flows),
              (std::vector<std::string>{"month_num", "month", "internal_t", "external_t"}));
    EXPECT_EQ(columnBinds(condensation),
              (std::vector<std::string>{"month_num", "month", "internal_t", "external_t", "internal_pv",
                                        "external_pv", "internal_h", "external_h", "ti_min", "frsi_min"}));
    // In the condensation grid, columns 4, 8 and 9 are internal_pv, ti_min and frsi_min. The last
    // is a ratio, so it must have no unit key.
    const ParameterMap& grid = boost::any_cast<const ParameterMap&>(condensation[5].at("parameter_map"));
    const auto& columns = boost::any_cast<const std::vector<ParameterMap>&>(grid.at("grid_cols"));
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[0].at("name")), L"Period #");
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[8].at("name")), L"Ti,min");
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[9].at("format")), L"%.3f");
    EXPECT_EQ(columns[9].count("unit"), 0u);
    EXPECT_EQ(boost::any_cast<std::wstring>(columns[4].at("unit")), L"Pa");
    EXPECT_EQ(text(grid, "sorting_col"), "month_num");

    // Only the exact, case-sensitive name "flows" selects the short grid; an empty or differently
    // cased name falls to the condensation list. Comparing addresses shows that no second copy is
    // built for another name.
    for (const char* variant : {"mold", "", "Flows", "FLOWS"})
        EXPECT_EQ(&BS::getResultDescriptors(variant), &condensation) << variant;
    EXPECT_EQ(&BS::getResultDescriptors("flows"), &flows) << "the same list object";
}

TEST(BoundaryResultDescriptorsTest, FirstCallsFromSeveralThreadsSeeOneList)
{
    // The vector has its full size before a thread starts, so it never reallocates, and each
    // thread writes its own element. That is why no lock is needed here.
    std::vector<const std::vector<ParameterMap>*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &BS::getResultDescriptors("mold"); });
    // The joins must come before the loop below: they make the threads' writes visible and keep
    // the captured vector alive while it is in use.
    for (std::thread& t : threads)
        t.join();
    // The threads asked for "mold" and the comparison asks for "dew"; both names must lead to the
    // same list object.
    for (const auto* list : seen)
        EXPECT_EQ(list, &BS::getResultDescriptors("dew"));
}

} // namespace
} // namespace boundary_result_descriptors_test
