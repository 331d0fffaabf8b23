// The boundary part of a merge, as one table of small cases: a 1 x 1 m block
// in the source, with conditions, base references, couples and assignments
// chosen per case, merged into a target whose conditions are chosen per case
// too. Every case checks the target's conditions, couples and the ids on the
// rebuilt boundary arches, worked out by hand from the mapping rules.

#include "MergerTestSupport.h"

#include "parameter/ParameterComparison.h"

#include <gtest/gtest.h>

#include <functional>

namespace Veltrin::merger_test
{
namespace
{

// Drives every table case through one sequence: two Blocks are built, setup files conditions,
// couples and arch assignments, a Merger runs, the target's boundary validator rebuilds its graph,
// and check reads the result. The validation has to come before the check, because the ids on
// arches are read from the rebuilt graph. The small helpers turn parameter maps into names, base
// ids and id pairs that can be compared directly. A second test uses the same Block for condition
// ids with a gap, where the number of conditions can't serve as the next id.
const Vec a(0, 0), b(1, 0), c(1, 1), d(0, 1); // the block's corners: left edge d-a, right b-c

struct Block : MergeDocument
{
    // With drawn false the document starts without the block's lines, so whatever a check later
    // finds on the target's edges came in through the merge. When the block is drawn, the boundary
    // validator runs at once, so its graph is built before a setup assigns ids to edges.
    explicit Block(bool drawn = true)
    {
        if (drawn)
        {
            editors.drawRectangle(0, 0, 1, 1);
            editors.fill(Vec(0.5, 0.5), namedMaterial(L"block"));
            EXPECT_TRUE(graph().getBoundaryValidator(0, 0, 0)->validate());
        }
        makeEditors();
    }
    // The condition filed under "boundary<id>".
    ParameterMap condition(int id) const
    {
        return entryOf(dictionary(), "boundaries", "boundary" + std::to_string(id))->getParameterMap();
    }
    // The list starts empty, so an absent "couples" entry and an empty list look the same to the
    // caller. A check that must tell them apart has to count the key in couplingMap().
    std::vector<ParameterMap> couples() const
    {
        std::vector<ParameterMap> out;
        ci::get_param("couples", couplingMap(), out);
        return out;
    }
    void setDew(int id, int baseId) const { setDewBase(*this, id, baseId); }
};

// Gives -7 when the condition has no base entry. That value is kept apart from -1, which the merge
// itself writes for a base it has cut, so a check can tell a removed reference from a cleared one.
int dewBase(const ParameterMap& condition)
{
    ParameterMap dew;
    ci::get_param("dew", condition, dew);
    int base = -7; // absent
    ci::get_param<int>("base_boundary_id", dew, base);
    return base;
}

std::wstring nameOf(const ParameterMap& condition)
{
    std::wstring name;
    ci::get_param("name", condition, name);
    return name;
}

// intExt is the index of the main couple within pairs, not a condition id; -1 stands for no main
// couple.
ParameterMap coupling(std::vector<std::pair<int, int>> pairs, int intExt)
{
    std::vector<ParameterMap> couples;
    for (const auto& [internal, external] : pairs)
        couples.push_back(ParameterMap{{"internal_id", internal}, {"external_id", external}});
    return ParameterMap{{"couples", couples}, {"int_ext_couple", intExt}};
}

std::vector<std::pair<int, int>> pairsOf(const std::vector<ParameterMap>& couples)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& couple : couples)
        out.emplace_back(ci::iparam("internal_id", couple), ci::iparam("external_id", couple));
    return out;
}

struct Case
{
    const char* name;
    std::function<void(Block& source, Block& target)> setup;
    std::function<void(const Block& source, const Block& target)> check;
    // Set only where the target must already own an edge that coincides with one of the source.
    bool targetDrawn = false;
};

TEST(MergerBoundariesTest, ConditionsCouplesAndAssignmentsFollowTheMappingRules)
{
    project_file_test::ScriptResources resources;
    const std::vector<Case> cases{
        {"an equal condition maps onto the target's; the source keeps its own assignment",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"Internal", 20);
             t.fileCondition(1, L"Other", 7);
             s.fileCondition(0, L"Cold", 5);
             s.fileCondition(1, L"Internal", 20);
             // The ids are crossed on purpose: "Internal" is 1 in the source and 0 in the target,
             // while "Cold" has no equal and becomes 2. The left edge therefore goes from 1 to 0
             // and the right edge from 0 to 2, so ids copied without mapping would fail on both.
             s.editors.assign(d, a, 1);
             s.editors.assign(b, c, 0);
         },
         [](const Block& s, const Block& t)
         {
             ASSERT_EQ(t.conditions().size(), 3u);
             EXPECT_EQ(nameOf(t.condition(2)), L"Cold");
             EXPECT_EQ(t.boundaryIdBetween(d, a), 0);
             EXPECT_EQ(t.boundaryIdBetween(b, c), 2);
             // The mapped id goes to the target only; a merge that wrote it back would leave 0
             // here.
             EXPECT_EQ(s.boundaryIdBetween(d, a), 1);
         }},
        {"two equal sources map to one added condition",
         [](Block& s, Block&)
         {
             s.fileCondition(0, L"Twin", 12);
             s.fileCondition(1, L"Twin", 12);
             s.editors.assign(d, a, 0);
             s.editors.assign(b, c, 1);
         },
         [](const Block&, const Block& t)
         {
             ASSERT_EQ(t.conditions().size(), 1u);
             EXPECT_EQ(t.boundaryIdBetween(d, a), 0);
             EXPECT_EQ(t.boundaryIdBetween(b, c), 0);
         }},
        {"a new condition takes the count as id and its key",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"A", 1);
             t.fileCondition(1, L"B", 2);
             s.fileCondition(0, L"New", 3);
         },
         [](const Block&, const Block& t)
         {
             ASSERT_EQ(t.conditions().size(), 3u);
             EXPECT_EQ(nameOf(t.condition(2)), L"New");
             EXPECT_EQ(ci::iparam("id", t.condition(2)), 2);
         }},
        {"a condition based on itself loses the reference",
         [](Block& s, Block&)
         {
             s.fileCondition(0, L"Self", 3);
             s.setDew(0, 0);
         },
         [](const Block&, const Block& t) { EXPECT_EQ(dewBase(t.condition(0)), -7); }},
        {"a circular chain of bases is cut",
         [](Block& s, Block&)
         {
             s.fileCondition(0, L"First", 3);
             s.fileCondition(1, L"Second", 4);
             s.setDew(0, 1);
             s.setDew(1, 0);
         },
         [](const Block&, const Block& t)
         {
             // "First" pulls "Second" in first (id 0), whose base back to "First" is on the path.
             ASSERT_EQ(t.conditions().size(), 2u);
             EXPECT_EQ(nameOf(t.condition(0)), L"Second");
             // The entry survives with -1, unlike the self-based case, where it disappears.
             // "First" then gets id 1 and its base is rewritten from the source's 1 to 0, the id
             // that "Second" received.
             EXPECT_EQ(dewBase(t.condition(0)), -1);
             EXPECT_EQ(nameOf(t.condition(1)), L"First");
             EXPECT_EQ(dewBase(t.condition(1)), 0);
         }},
        {"couples are not duplicated and the main couple moves over when the target has none",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"In", 20);
             t.fileCondition(1, L"Out", 0);
             t.setCoupling(coupling({{0, 1}}, -1));
             s.fileCondition(0, L"Out", 0);
             s.fileCondition(1, L"In", 20);
             s.fileCondition(2, L"Third", 10);
             // The ids map as 1 to 0, 0 to 1 and 2 to 2, so the couples become (0, 1), which the
             // target already has, and (0, 2), which is appended. The main index 1 pointed at the
             // second pair and still does after the mapping.
             s.setCoupling(coupling({{1, 0}, {1, 2}}, 1));
         },
         [](const Block&, const Block& t)
         {
             EXPECT_EQ(pairsOf(t.couples()), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
             EXPECT_EQ(ci::iparam("int_ext_couple", t.couplingMap()), 1);
         }},
        {"the target's main couple stays",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"In", 20);
             t.fileCondition(1, L"Out", 0);
             t.setCoupling(coupling({{0, 1}}, 0));
             s.fileCondition(0, L"Other in", 21);
             s.fileCondition(1, L"Out", 0);
             // "Other in" becomes 2 and "Out" maps onto the target's 1, so the couple arrives as
             // (2, 1). The target already names couple 0 as its main one, so the source's choice
             // is dropped.
             s.setCoupling(coupling({{0, 1}}, 0));
         },
         [](const Block&, const Block& t)
         {
             EXPECT_EQ(pairsOf(t.couples()), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));
             EXPECT_EQ(ci::iparam("int_ext_couple", t.couplingMap()), 0);
         }},
        {"the couples are written back when there are none",
         [](Block& s, Block& t)
         {
             t.setCoupling(ParameterMap{});
             s.setCoupling(ParameterMap{});
         },
         [](const Block&, const Block& t)
         {
             // Counts the key itself, since couples() would be empty without it too.
             EXPECT_EQ(t.couplingMap().count("couples"), 1u);
             EXPECT_TRUE(t.couples().empty());
         }},
        {"an arch that held a condition takes the merged one",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"Mine", 30);
             t.editors.assign(d, a, 0);
             s.fileCondition(0, L"Theirs", 1);
             s.editors.assign(d, a, 0);
         },
         [](const Block&, const Block& t)
         {
             ASSERT_EQ(t.conditions().size(), 2u);
             EXPECT_EQ(t.boundaryIdBetween(d, a), 1);
         },
         true},
        {"an unknown id gives no condition and its couple is left out",
         [](Block& s, Block& t)
         {
             t.fileCondition(0, L"Kept", 30);
             s.fileCondition(0, L"Known", 1);
             s.editors.assign(d, a, 9);
             s.editors.assign(b, c, 0);
             // No condition 9 exists, and it stands once on each side of a couple, so both couples
             // go. The main index 0 named one of them and ends as -1 instead of pointing into an
             // empty list.
             s.setCoupling(coupling({{0, 9}, {9, 0}}, 0));
         },
         [](const Block&, const Block& t)
         {
             EXPECT_EQ(t.boundaryIdBetween(d, a), -1);
             EXPECT_EQ(t.boundaryIdBetween(b, c), 1);
             EXPECT_TRUE(t.couples().empty());
             EXPECT_EQ(ci::iparam("int_ext_couple", t.couplingMap()), -1);
         }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Block source;
        Block target(c.targetDrawn);
        c.setup(source, target);
        Merger merger(target.document, source.document, nullptr, target.linesEditor, target.areasEditor,
                      ParameterMap{}, {});
        ASSERT_TRUE(merger.merge(0, 0, 0, 0, 0, 0, 0, 0, false));
        // What a later validation of the merge step's outputs keeps.
        ASSERT_TRUE(target.graph().getBoundaryValidator(0, 0, 0)->validate());
        // A failing ASSERT inside check leaves only that function, so the remaining cases still
        // run; a failing one in this loop body ends the whole test.
        c.check(source, target);
    }
}

TEST(MergerBoundariesTest, ATakenKeyGivesTheNextFreeIdAndTheUsersConditionStays)
{
    project_file_test::ScriptResources resources;
    Block source;
    Block target(false);
    // Ids with a gap, as a hand-edited file has them: the count (2) names a key in use.
    target.fileCondition(0, L"Zero", 1);
    target.fileCondition(2, L"Two", 2);
    source.fileCondition(0, L"Merged", 3);
    source.editors.assign(d, a, 0);
    // Taken by value before the merge, so the comparison below sees the old contents even if the
    // merge writes into the target's maps.
    const auto before = target.conditions();

    Merger merger(target.document, source.document, nullptr, target.linesEditor, target.areasEditor,
                  ParameterMap{}, {});
    merger.merge(0, 0, 0, 0, 0, 0, 0, 0, false);
    const auto after = target.conditions();
    ASSERT_EQ(after.size(), 3u);
    for (const auto& [key, map] : before)
    {
        // Looked up by key and then compared by content: a merged condition filed over "boundary2"
        // would keep the key and show only in the map.
        const auto it =
            std::find_if(after.begin(), after.end(), [&](const auto& entry) { return entry.first == key; });
        ASSERT_NE(it, after.end()) << key;
        EXPECT_TRUE(ci::sameParameterMaps(it->second, map)) << key << " was changed";
    }
    // The count 2 is taken, so the search moves on to 3. Key, stored id and the id on the arch all
    // have to agree on it.
    EXPECT_EQ(nameOf(target.condition(3)), L"Merged");
    EXPECT_EQ(ci::iparam("id", target.condition(3)), 3);
    ASSERT_TRUE(target.graph().getBoundaryValidator(0, 0, 0)->validate());
    EXPECT_EQ(target.boundaryIdBetween(d, a), 3);
}

} // namespace
} // namespace Veltrin::merger_test
