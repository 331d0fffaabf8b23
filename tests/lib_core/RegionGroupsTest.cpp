// Groups of touching regions, isolated solid groups, and which boundary conditions touch each other.

#include "SimulationMeshFixtures.h"

#include "geometry/graph2D/algorithm/GroupCycles.h"
#include "geometry/graph2D/algorithm/IsolatedCycles.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace region_groups_test
{

using namespace simulation_mesh_fixtures;
using Graph = simulation_mesh_fixtures::Graph;
using Vec = simulation_mesh_fixtures::Vec;
using Material = simulation_mesh_fixtures::Material;
using Cycle = Graph::Cycle;

// Builds rows of touching rectangles and checks three walks over their graph: groupCycles gathers
// touching regions that a filter accepts, getIsolatedCycles finds solid groups no effective
// boundary condition reaches, and connectedBoundaries lists for each boundary the others it meets
// at a node. Regions are compared as sets of their IDs, so the order within a group does not
// matter. A boundaryID on an arch is an index into the list of conditions, and -1 means none.
std::set<int> idsOf(const std::vector<Cycle*>& group)
{
    std::set<int> ids;
    for (const Cycle* c : group)
        ids.insert(c->getID());
    return ids;
}

Material radiativeCavity()
{
    Material m = material(Material::Cavity, L"cavity");
    m.m_cavityType = Material::Cavity10077Radiosity;
    m.m_cavityHeatTransmission = Material::ConvectionRadiation;
    return m;
}

// Solids a | b, a cavity c beside b, a solid d beside c, and an island e in a hole of a.
struct Row
{
    boost::shared_ptr<Graph> graph = newGraph();
    Cycle *a, *b, *c, *d, *e, *hole;
    Row()
    {
        // The hole and the island share the same four corners but run in opposite directions. The
        // hole belongs to a only after addSubcycles below.
        hole = region(*graph, rect(0.4, 0.4, 0.6, 0.6, false), material(Material::Standard));
        e = region(*graph, rect(0.4, 0.4, 0.6, 0.6), material(Material::Standard, L"island"));
        // Neighbours share a whole side, at x = 1, 2 and 3, and this contact is what joins them
        // into groups.
        a = region(*graph, rect(0, 0, 1, 1), material(Material::Standard));
        b = region(*graph, rect(1, 0, 2, 1), material(Material::Standard));
        c = region(*graph, rect(2, 0, 3, 1), radiativeCavity());
        d = region(*graph, rect(3, 0, 4, 1), material(Material::Standard));
        graph->addSubcycles(a, {hole});
    }
};

TEST(RegionGroupsTest, GroupsGatherTouchingAcceptedRegionsWithIslandsAndLeaveNoMarks)
{
    Row row;
    ci::geometry::CycleGroups<Graph> groups;
    // Rejecting the cavity breaks the chain between b and d. The island e still joins a and b,
    // through the hole it fills.
    ci::geometry::groupCycles<Graph>(
        *row.graph,
        [](const Cycle* c) { return static_cast<const Material&>(*c).m_type != Material::Cavity; }, groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(idsOf(groups[0]), (std::set<int>{row.a->getID(), row.b->getID(), row.e->getID()}));
    EXPECT_EQ(idsOf(groups[1]), std::set<int>{row.d->getID()});
    // The next call walks the same graph, so marks left behind here could change its result.
    for (const Cycle* c : row.graph->getCycles())
        EXPECT_EQ(c->mark, 0);

    // Without a filter every root region is accepted and the cavity joins them all.
    ci::geometry::CycleGroups<Graph> all;
    ci::geometry::groupCycles<Graph>(*row.graph, ci::geometry::CycleFilter<Graph>(), all);
    // a, b, c, d and e make five members; the hole is the sixth region of the graph and is not
    // counted.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].size(), 5u) << "holes are not members of their own";
}

TEST(RegionGroupsTest, ASolidGroupIsIsolatedWhenOnlyAdiabaticConditionsReachIt)
{
    struct Case
    {
        const char* name;
        int boundaryOnD;      // -1: none
        const char* dType;    // the condition's type
        bool adiabaticBeside; // an adiabatic region against d's right edge
        bool dIsolated;
    };
    // Only the right edge of d varies, as its left edge faces the cavity. In the last case that
    // edge carries an air condition, but adiabatic material lies against it, so the condition does
    // not reach d and the group stays isolated.
    const Case cases[] = {
        {"no condition at all", -1, "", false, true},
        {"an air condition", 0, "environment_air", false, false},
        {"an adiabatic condition", 0, "adiabatic", false, true},
        {"a condition against adiabatic material", 0, "environment_air", true, true},
    };
    for (const Case& k : cases)
    {
        Row row;
        if (k.adiabaticBeside)
            region(*row.graph, rect(4, 0, 5, 1), material(Material::Adiabatic));
        for (auto* arch : row.d->getArches())
            if (arch->v1 == Vec(4, 0) && arch->v2 == Vec(4, 1))
                arch->boundaryID = k.boundaryOnD;
        // a, b and e carry an air condition on the left edge of a.
        for (auto* arch : row.a->getArches())
            if (arch->v1 == Vec(0, 1))
                arch->boundaryID = 1;
        // The order matters: entry 0 is the condition tried on d, entry 1 the air on a. Without a
        // condition on d no arch refers to entry 0 and its empty type plays no part.
        const std::vector<ci::ParameterMap> conditions = {
            ci::ParameterMap{{"type", std::string(k.dType)}},
            ci::ParameterMap{{"type", std::string("environment_air")}}};
        ci::geometry::CycleIdSet<Graph> isolated;
        ci::geometry::getIsolatedCycles(*row.graph, conditions, Material::HeatTransmissionDefault, isolated);
        std::set<int> ids;
        for (const Cycle* c : isolated)
            ids.insert(c->getID());
        EXPECT_EQ(ids.count(row.d->getID()) == 1, k.dIsolated) << k.name;
        // The air on a makes its group not isolated in every case, yet it does not count for d,
        // because the cavity between them separates the groups.
        EXPECT_EQ(ids.count(row.a->getID()), 0u) << k.name;
        EXPECT_EQ(ids.count(row.c->getID()), 0u) << k.name << ": a cavity is never a solid";
    }
}

TEST(RegionGroupsTest, BoundariesMeetingAtANodeAreConnected)
{
    // Outline of a 3 × 1 strip: floor (0,0)-(1,0) boundary 0, (1,0)-(2,0) boundary 1, (2,0)-(3,0)
    // boundary 2, right side boundary 2 again, ceiling without, left side boundary 4.
    auto graph = newGraph();
    Cycle* c = region(*graph, {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(3, 0), Vec(3, 1), Vec(0, 1)},
                      material(Material::Standard));
    const auto set = [&](Vec a, Vec b, int id)
    {
        for (auto* arch : c->getArches())
            if (arch->v1 == a && arch->v2 == b)
                arch->boundaryID = id;
    };
    set(Vec(0, 0), Vec(1, 0), 0);
    set(Vec(1, 0), Vec(2, 0), 1);
    set(Vec(2, 0), Vec(3, 0), 2);
    set(Vec(3, 0), Vec(3, 1), 2);
    set(Vec(0, 1), Vec(0, 0), 4);
    struct Case
    {
        const char* name;
        std::vector<bool> excluded;
        std::vector<std::set<int>> expected;
    };
    // Boundary 0 meets 4 at (0, 0) and 1 at (1, 0), hence {1, 4}. Boundary 2 meets itself at (3,
    // 0), which is not listed. No arch has 3, so its set is empty, but it keeps its place since
    // the result is indexed by ID up to 4. Excluding 1 removes it from the sets of 0 and 2 and
    // empties its own; the exclusion list may be shorter than the number of boundaries.
    const Case cases[] = {
        {"nothing excluded", {}, {{1, 4}, {0, 2}, {1}, {}, {0}}},
        {"boundary 1 excluded", {false, true}, {{4}, {}, {}, {}, {0}}},
    };
    for (const Case& k : cases)
    {
        // Starts with a stale entry to show that the result replaces the old content instead of
        // adding to it.
        std::vector<std::set<int>> out = {{7}};
        ci::heat_conduction_2d::connectedBoundaries(*graph, k.excluded, out);
        EXPECT_EQ(out, k.expected) << k.name;
    }
}

} // namespace region_groups_test
