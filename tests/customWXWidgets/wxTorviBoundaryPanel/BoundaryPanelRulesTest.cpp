// The boundary panel's rules without a window.

#include "wxTorviBoundaryPanel/BoundaryPanelRules.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

namespace
{

namespace rules = TorviKastelworksWidgets::boundary_panel;

// A row exists only for 0 <= id < rows: id 2 of 3 gives row 2, id 3 of 3 gives none, and an empty
// list has no row even for id 0.
TEST(BoundaryPanelRulesTest, ListRowsAndSwatchComponents)
{
    const struct
    {
        int id;
        int rows;
        std::optional<int> row;
    } rowCases[] = {{-1, 3, std::nullopt}, {0, 3, 0}, {2, 3, 2}, {3, 3, std::nullopt}, {0, 0, std::nullopt}};
    for (const auto& c : rowCases)
        EXPECT_EQ(rules::listRow(c.id, c.rows), c.row) << c.id << " of " << c.rows;

    // Components are scaled by 255, cut off rather than rounded and kept within 0 to 255: 0.5
    // gives 127.5 and so 127, while -0.5 gives 0 and 2.0 gives 255.
    const struct
    {
        float component;
        int shown;
    } swatchCases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.2f, 51}, {-0.5f, 0}, {2.0f, 255}};
    for (const auto& c : swatchCases)
        EXPECT_EQ(rules::swatchComponent(c.component), c.shown) << c.component;

    // The fourth component, 0.3, takes no part in the comparison. The other three must match
    // closely: 0.60001 against 0.6 is already another colour.
    const ci::math::vec4<float> stored(0.2f, 0.4f, 0.6f, 0.3f);
    EXPECT_TRUE(rules::sameColour(stored, {0.2f, 0.4f, 0.6f}));
    EXPECT_FALSE(rules::sameColour(stored, {0.2f, 0.4f, 0.60001f}));
}

TEST(BoundaryPanelRulesTest, IncreasedResistanceDefaultsAndAllElevenKeys)
{
    // An empty map shows the defaults: the first check is off and the other three on, the first
    // choice is 2 and the remaining six are -1.
    const rules::IncreasedResistance defaults = rules::increasedResistanceShown(ci::ParameterMap{});
    EXPECT_EQ(defaults.checks, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(defaults.choices, (std::array<int, 7>{2, -1, -1, -1, -1, -1, -1}));

    // Sets three keys and leaves the others out. They land in the second check, the first choice
    // and the last choice, and the missing ones keep their defaults. The tolerance of 0 must not
    // be taken for a missing value.
    ci::ParameterMap partial;
    ci::set_param("disable_with_rsb", partial, false);
    ci::set_param("tolerance", partial, 0);
    ci::set_param("rsb_increased_boundary", partial, 4);
    const rules::IncreasedResistance shown = rules::increasedResistanceShown(partial);
    EXPECT_EQ(shown.checks, (std::array<bool, 4>{false, false, true, true}));
    EXPECT_EQ(shown.choices, (std::array<int, 7>{0, -1, -1, -1, -1, -1, 4}));

    // Writing gives 4 checks and 7 choices, 11 keys in all, including those absent from the
    // partial map. Reading them back must give the same state.
    const ci::ParameterMap map = rules::increasedResistanceMap(shown);
    EXPECT_EQ(map.size(), 11u);
    const rules::IncreasedResistance back = rules::increasedResistanceShown(map);
    EXPECT_EQ(back.checks, shown.checks);
    EXPECT_EQ(back.choices, shown.choices);
    int value = 0;
    ASSERT_TRUE(ci::get_param("internal_closures_increased_boundary", map, value));
    // A choice with nothing selected is stored as -1 and not left out.
    EXPECT_EQ(value, -1);
}

// An entry in the flat form: temperature and resistance lie at the top level, with no nested map
// for the variants.
ci::ParameterMap flatEntry()
{
    ci::ParameterMap entry;
    ci::set_param("name", entry, std::wstring(L"Wall"));
    ci::set_param("air_temperature", entry, 20.5f);
    ci::set_param("surface_resistance", entry, 0.13f);
    return entry;
}

TEST(BoundaryPanelRulesTest, SendingUpgradesFlatEntriesAndKeepsTheCurrentId)
{
    ci::ParameterMap boundary;
    ci::heat_conduction_2d::Boundary::makeDefault(boundary);
    ci::set_param("id", boundary, 4);
    // The entry has no id of its own, so the boundary must keep its 4 while the name changes to
    // "Wall".
    ASSERT_TRUE(rules::sendOntoBoundary(flatEntry(), boundary));
    int id = -1;
    ASSERT_TRUE(ci::get_param("id", boundary, id));
    EXPECT_EQ(id, 4);
    std::wstring name;
    ci::get_param("name", boundary, name);
    EXPECT_EQ(name, L"Wall");
    // The flat entry brought no variants, so finding each of them shows that the result has the
    // nested layout.
    for (const std::string& variant : ci::heat_conduction_2d::Boundary::getVariants())
        EXPECT_EQ(boundary.count(variant), 1u) << variant;

    // An entry taken from another project keeps its layout and takes this id.
    ci::ParameterMap other;
    ci::heat_conduction_2d::Boundary::makeDefault(other);
    ci::set_param("id", other, 9);
    ci::set_param("name", other, std::wstring(L"Other"));
    // Here the entry does have an id, 9, and the boundary's 4 must still win, or references to the
    // boundary by id would go astray.
    ASSERT_TRUE(rules::sendOntoBoundary(other, boundary));
    ci::get_param("id", boundary, id);
    EXPECT_EQ(id, 4);

    // Without a current boundary nothing changes.
    for (const int noId : {-1, -7})
    {
        // Any negative id means no current boundary, not just -1. The call then returns false and
        // the number of keys stays the same.
        ci::ParameterMap none;
        ci::set_param("id", none, noId);
        const ci::ParameterMap before = none;
        EXPECT_FALSE(rules::sendOntoBoundary(flatEntry(), none));
        EXPECT_EQ(none.size(), before.size());
    }
    // A map without an "id" key is treated the same way and must stay empty.
    ci::ParameterMap empty;
    EXPECT_FALSE(rules::sendOntoBoundary(flatEntry(), empty));
    EXPECT_TRUE(empty.empty());
}

// The boundary has id 2. A base of 2 points to itself and -1 to nothing, so both are taken. Bases
// 0 and 5 point to other boundaries and are refused, whichever variant holds them.
TEST(BoundaryPanelRulesTest, TakingStripsSelfReferencesAndRefusesDependencies)
{
    const struct
    {
        const char* name;
        const char* variant;
        int base;
        bool taken;
    } cases[] = {
        {"own id in dew", "dew", 2, true},
        {"none in flows", "flows", -1, true},
        {"another boundary in mold", "mold", 0, false},
        {"another boundary in flows", "flows", 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ci::ParameterMap boundary;
        ci::heat_conduction_2d::Boundary::makeDefault(boundary);
        ci::set_param("id", boundary, 2);
        ci::ParameterMap* sub = nullptr;
        // The pointer leads into the boundary's own nested map, so the base id set next is seen by
        // takeFromBoundary.
        ASSERT_TRUE(ci::get_param(c.variant, boundary, sub));
        ci::set_param("base_boundary_id", *sub, c.base);

        ci::ParameterMap entry;
        // A key that tells an untouched entry from a changed one: after a refusal the entry must
        // still have exactly this one.
        ci::set_param("marker", entry, 1);
        EXPECT_EQ(rules::takeFromBoundary(boundary, entry), c.taken);
        if (!c.taken)
        {
            EXPECT_EQ(entry.size(), 1u) << "a refused entry is left as it was";
            continue;
        }
        int id = -1;
        ASSERT_TRUE(ci::get_param("id", entry, id));
        // Taking keeps the id, unlike the base references.
        EXPECT_EQ(id, 2);
        // Checks all variants and not only the one set above, since no base key may remain in any
        // of them, even one of -1.
        for (const std::string& variant : ci::heat_conduction_2d::Boundary::getVariants())
        {
            const ci::ParameterMap* taken = nullptr;
            ASSERT_TRUE(ci::get_param(variant.c_str(), entry, taken));
            EXPECT_EQ(taken->count("base_boundary_id"), 0u) << variant;
        }
    }
}

} // namespace
