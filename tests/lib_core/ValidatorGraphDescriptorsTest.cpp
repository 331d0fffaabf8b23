// The descriptor tables of the global parameters and of the elements groups.

#include "ValidatorGraphTestSupport.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace validator_graph_test
{

// The outcome of get_param is not looked at, so a key that leaves text untouched reads as an empty
// string.
std::string narrow(const ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

TEST(ValidatorGraphDescriptorsTest, EveryCallReturnsTheOneTable)
{
    // Concurrent first calls all see one table, built once.
    std::vector<const ci::DescriptorList*> seen(8, nullptr);
    // Each thread writes only its own slot of the presized vector, so the writes need no lock.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(
            [&seen, i]
            {
                // Odd indices ask for the global table and even ones for the group table, so four
                // threads compete for the first call of each.
                seen[i] = i % 2 ? &ValidatorGraph2D::getGlobalParamDescriptors()
                                : &ValidatorGraph2D::getElementsGroupParamDescriptors();
            });
    // The slots may be read only after every thread has been joined.
    for (auto& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i % 2 ? &ValidatorGraph2D::getGlobalParamDescriptors()
                                 : &ValidatorGraph2D::getElementsGroupParamDescriptors());

    ci::DescriptorList& global = ValidatorGraph2D::getGlobalParamDescriptors();
    ASSERT_EQ(global.size(), 4u);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the next
    // check must come before the dereference.
    const std::wstring* name = boost::any_cast<std::wstring>(&global[0].at("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, L"Flow direction hint");
    EXPECT_EQ(&ValidatorGraph2D::getGlobalParamDescriptors()[0], &global[0]) << "not rebuilt";
}

TEST(ValidatorGraphDescriptorsTest, GlobalParametersStartFromTheirDefaults)
{
    const ci::DescriptorList& table = ValidatorGraph2D::getGlobalParamDescriptors();
    // Indexed by table row, so the order of the rows is part of what is expected.
    const char* binds[] = {"flow_direction_hint", "cavities_default_flow_direction", "gravity_direction",
                           "adiabatic_areas_autogeneration"};
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(narrow(table[i], "bind"), binds[i]);
        for (const char* absent : {"min", "max", "choices", "unit", "format"})
            EXPECT_FALSE(ci::has_param(absent, table[i])) << binds[i] << " " << absent;
    }

    // The node is given no values, so whatever its map holds comes from the descriptors.
    const ci::ParameterMapAlgorithmValidator node("global_parameters", table);
    const ParameterMap& map = node.getParameterMap();
    EXPECT_EQ(map.size(), 4u);
    // any_cast by value throws when the stored type differs, so these lines pin the type of each
    // default as well as its value.
    EXPECT_EQ(boost::any_cast<int>(map.at("flow_direction_hint")), -1);
    EXPECT_EQ(boost::any_cast<int>(map.at("cavities_default_flow_direction")), 3);
    EXPECT_EQ(boost::any_cast<int>(map.at("gravity_direction")), 4);
    EXPECT_EQ(boost::any_cast<bool>(map.at("adiabatic_areas_autogeneration")), false);
}

TEST(ValidatorGraphDescriptorsTest, GroupKindsAreFoundByDescriptorName)
{
    const ci::DescriptorList& table = ValidatorGraph2D::getElementsGroupParamDescriptors();
    ASSERT_EQ(table.size(), 4u);
    // The result is the row in the table, or -1 for an unknown name; the bridge areas, for
    // example, sit in row 1.
    EXPECT_EQ(ci::getDescriptorByDID("__bridge_areas__", table), 1);
    EXPECT_EQ(ci::getDescriptorByDID("__bridge_section_elements__", table), 0);
    EXPECT_EQ(ci::getDescriptorByDID("__10077-2_insulation_panel__", table), 2);
    EXPECT_EQ(ci::getDescriptorByDID("__no_such_kind__", table), -1);

    const ParameterMap& hidden = table[3];
    EXPECT_EQ(narrow(hidden, "bind"), "section_elements");
    EXPECT_EQ(narrow(hidden, "type"), "none");
    EXPECT_FALSE(ci::bparam("visible", hidden));
    // Together with the line above, this shows that the flag is present and false, not just
    // missing.
    EXPECT_TRUE(ci::has_param("visible", hidden));
    EXPECT_FALSE(ci::has_param("name", hidden));
}

TEST(ValidatorGraphDescriptorsTest, OnlyTheInsulationPanelHasParametersOfItsOwn)
{
    const ci::DescriptorList& table = ValidatorGraph2D::getElementsGroupParamDescriptors();
    struct Case
    {
        int row;
        std::size_t ownParameters;
    };
    // Row 3 is left out because its type is "none", not "parameter_map".
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}})
    {
        SCOPED_TRACE(c.row);
        ParameterMap defaults;
        // The map starts empty, so its size afterwards is the number of defaults the row's
        // sub-definitions supplied: none for rows 0 and 1, one for row 2.
        ci::makeDefault(defaults, ci::getParameterSubDefinitions(table[c.row]), false, true);
        EXPECT_EQ(defaults.size(), c.ownParameters);
        if (c.ownParameters == 1)
        {
            EXPECT_TRUE(ci::bparam("auto_generate", defaults));
            EXPECT_TRUE(ci::has_param("auto_generate", defaults));
        }
        EXPECT_EQ(narrow(table[c.row], "bind"), "element");
        EXPECT_EQ(narrow(table[c.row], "type"), "parameter_map");
    }
}

} // namespace validator_graph_test
