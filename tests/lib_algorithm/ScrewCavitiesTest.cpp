// Cavities at screws on small hand-built graphs (lengths in millimetres):
// the screw's exposed outline and the outline it shares with a cavity are
// the lengths of the rectangle sides drawn.

#include "ClosureTestGraphs.h"
#include "ScrewCavitiesInst.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace screw_cavities_test
{

using closure_test::addRegion;
using closure_test::Cycle;
using closure_test::Graph;
using closure_test::Material;
using closure_test::materialOfType;
using Rule = ci::geometry::CyclicHolesISOAlgorithm;

Material cavityMaterial(Material::CavityType type)
{
    Material m = materialOfType(Material::Cavity);
    m.m_cavityType = type;
    m.m_strName = type == Material::Cavity10077SlightlyVentilated ? L"slightly" : L"unventilated";
    return m;
}

struct Outcome
{
    bool erased;
    bool slightlyVentilated;
    std::size_t openings;
};

Outcome runExposed(double exposedSide, double shared, Rule rule, bool detected = true)
{
    // The cavity: 10 mm wide, `shared` high; the screw beside it on the right,
    // `exposedSide` wide, so it shows 2·exposedSide + shared of outline.
    Graph graph;
    Cycle* cavity = addRegion(graph, {{0, 0}, {10, 0}, {10, shared}, {0, shared}}, Material::Cavity);
    graph.updateCycle(cavity, cavityMaterial(Material::Cavity10077Unventilated));
    addRegion(graph, {{10, 0}, {10 + exposedSide, 0}, {10 + exposedSide, shared}, {10, shared}},
              Material::Screw13947);
    ci::geometry::BoundaryCycleSet set;
    if (detected)
        set.insert(cavity);
    std::list<ci::geometry::PathClosureSimple> closures;
    ci::geometry::adaptCavitiesToScrews(graph, 0.002, cavityMaterial(Material::Cavity10077Unventilated), 0.01,
                                        cavityMaterial(Material::Cavity10077SlightlyVentilated), 0.0001, set, rule,
                                        closures);
    Outcome outcome{!graph.hasCycle(cavity), false, closures.size()};
    if (!outcome.erased)
        outcome.slightlyVentilated = cavity->m_cavityType == Material::Cavity10077SlightlyVentilated;
    for (const auto& closure : closures)
    {
        EXPECT_EQ(closure.type, 5);
        EXPECT_EQ(closure.start_node, closure.end_node);
        EXPECT_TRUE(closure.closures.empty());
    }
    return outcome;
}

TEST(ScrewCavitiesTest, ExposedScrewOpensTheCavityByRule)
{
    struct Case
    {
        double side;
        double shared;
        Rule rule;
        bool detected;
        Outcome expected;
    };
    // 0.5 + 4 + 0.5 = 5 mm shown, 4 mm shared; 2.5 + 15 + 2.5 = 20 mm shown, 15 mm shared.
    const Case cases[] = {
        {0.5, 4, Rule::ISO10077_2, true, {false, true, 0}},
        {0.5, 4, Rule::ISO10077_2Rsb2012, true, {false, true, 0}},
        {0.5, 4, Rule::ISO10077_2Radiosity, true, {true, false, 1}},
        {0.5, 4, Rule::ISO15099, true, {true, false, 0}},
        {0.5, 4, Rule::Simplified10077_2, true, {true, false, 0}},
        {2.5, 15, Rule::ISO10077_2, true, {true, false, 0}},
        {2.5, 15, Rule::ISO10077_2Radiosity, true, {true, false, 0}},
        {2.5, 15, Rule::ISO15099, true, {true, false, 0}},
        {0.5, 4, Rule::ISO10077_2, false, {false, false, 0}}, // drawn by the user
        {2.5, 15, Rule::ISO15099, false, {false, false, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("shared " + std::to_string(c.shared) + " mm, rule " + std::to_string(static_cast<int>(c.rule)) +
                     (c.detected ? "" : ", user-drawn"));
        const Outcome o = runExposed(c.side, c.shared, c.rule, c.detected);
        EXPECT_EQ(o.erased, c.expected.erased);
        EXPECT_EQ(o.slightlyVentilated, c.expected.slightlyVentilated);
        EXPECT_EQ(o.openings, c.expected.openings);
    }
}

TEST(ScrewCavitiesTest, ScrewTouchingForOneMillimetreOrWithoutCavityChangesNothing)
{
    Graph graph;
    Cycle* cavity = addRegion(graph, {{0, 0}, {10, 0}, {10, 3}, {10, 4}, {0, 4}}, Material::Cavity);
    graph.updateCycle(cavity, cavityMaterial(Material::Cavity10077Unventilated));
    addRegion(graph, {{10, 3}, {12, 3}, {12, 9}, {10, 9}, {10, 4}}, Material::Screw13947);
    addRegion(graph, {{30, 0}, {35, 0}, {35, 5}, {30, 5}}, Material::Screw13947);
    ci::geometry::BoundaryCycleSet set{cavity};
    std::list<ci::geometry::PathClosureSimple> closures;
    for (Rule rule : {Rule::ISO10077_2, Rule::ISO10077_2Radiosity, Rule::ISO15099})
    {
        ci::geometry::adaptCavitiesToScrews(graph, 0.002, Material(), 0.01,
                                            cavityMaterial(Material::Cavity10077SlightlyVentilated), 0.0001, set,
                                            rule, closures);
        ASSERT_TRUE(graph.hasCycle(cavity));
        EXPECT_EQ(cavity->m_cavityType, Material::Cavity10077Unventilated);
        EXPECT_TRUE(closures.empty());
    }
}

TEST(ScrewCavitiesTest, BuriedScrewsSpreadSlightVentilation)
{
    // Cavities A | screw | B | screw | C in a row, 4 mm high, between two solid strips.
    Graph graph;
    addRegion(graph, {{0, -2}, {36, -2}, {36, 0}, {26, 0}, {23, 0}, {13, 0}, {10, 0}, {0, 0}});
    addRegion(graph, {{0, 4}, {10, 4}, {13, 4}, {23, 4}, {26, 4}, {36, 4}, {36, 6}, {0, 6}});
    Cycle* a = addRegion(graph, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, Material::Cavity);
    addRegion(graph, {{10, 0}, {13, 0}, {13, 4}, {10, 4}}, Material::Screw13947);
    Cycle* b = addRegion(graph, {{13, 0}, {23, 0}, {23, 4}, {13, 4}}, Material::Cavity);
    addRegion(graph, {{23, 0}, {26, 0}, {26, 4}, {23, 4}}, Material::Screw13947);
    Cycle* c = addRegion(graph, {{26, 0}, {36, 0}, {36, 4}, {26, 4}}, Material::Cavity);
    const Material slightly = cavityMaterial(Material::Cavity10077SlightlyVentilated);
    const Material unventilated = cavityMaterial(Material::Cavity10077Unventilated);
    for (Rule rule : {Rule::ISO10077_2, Rule::ISO10077_2Radiosity})
    {
        graph.updateCycle(a, slightly);
        graph.updateCycle(b, unventilated);
        graph.updateCycle(c, unventilated);
        ci::geometry::BoundaryCycleSet set{a, b}; // c was drawn by the user
        std::list<ci::geometry::PathClosureSimple> closures;
        ci::geometry::adaptCavitiesToScrews(graph, 0.002, unventilated, 0.01, slightly, 0.0001, set, rule, closures);
        const bool spreads = rule == Rule::ISO10077_2;
        EXPECT_EQ(b->m_cavityType == Material::Cavity10077SlightlyVentilated, spreads);
        EXPECT_EQ(c->m_cavityType == Material::Cavity10077SlightlyVentilated, spreads);
        EXPECT_TRUE(graph.hasCycle(a) && graph.hasCycle(b) && graph.hasCycle(c));
    }
}

// A screw drawn across a profile's lines is cut into pieces: here the piece along the cavity is
// buried (cavity, solid and the head piece around it) and only the head piece shows its outline to
// the outside (3 + 1 + 5 = 9 mm). Together they are one screw that opens the cavity by the rule.
TEST(ScrewCavitiesTest, ScrewCutIntoPiecesActsAsOneScrew)
{
    struct Case
    {
        Rule rule;
        Outcome expected;
    };
    const Case cases[] = {
        {Rule::ISO10077_2, {false, true, 0}},
        {Rule::ISO10077_2Radiosity, {true, false, 1}},
        {Rule::ISO15099, {true, false, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rule " + std::to_string(static_cast<int>(c.rule)));
        Graph graph;
        addRegion(graph, {{0, -2}, {14, -2}, {14, 0}, {11, 0}, {10, 0}, {0, 0}});
        Cycle* cavity = addRegion(graph, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, Material::Cavity);
        graph.updateCycle(cavity, cavityMaterial(Material::Cavity10077Unventilated));
        Cycle* shank = addRegion(graph, {{10, 0}, {11, 0}, {11, 4}, {10, 4}}, Material::Screw13947);
        addRegion(graph, {{11, 0}, {14, 0}, {14, 4}, {11, 4}});
        addRegion(graph, {{0, 4}, {10, 4}, {10, 6}, {0, 6}});
        addRegion(graph, {{10, 4}, {11, 4}, {11, 9}, {10, 9}, {10, 6}}, Material::Screw13947);
        ci::geometry::BoundaryCycleSet set{cavity};
        std::list<ci::geometry::PathClosureSimple> closures;
        ci::geometry::adaptCavitiesToScrews(graph, 0.002, cavityMaterial(Material::Cavity10077Unventilated), 0.01,
                                            cavityMaterial(Material::Cavity10077SlightlyVentilated), 0.0001, set,
                                            c.rule, closures);
        EXPECT_EQ(!graph.hasCycle(cavity), c.expected.erased);
        if (graph.hasCycle(cavity))
        {
            EXPECT_EQ(cavity->m_cavityType == Material::Cavity10077SlightlyVentilated, c.expected.slightlyVentilated);
        }
        ASSERT_EQ(closures.size(), c.expected.openings);
        if (!closures.empty())
        {
            // At the screw, on the shank's edge along the cavity.
            double x = -1;
            for (const auto* node : graph.getNodes())
                if (static_cast<std::uint32_t>(node->getID()) == closures.front().start_node)
                    x = node->position.x;
            EXPECT_NEAR(x, 0.010, 1e-12);
            EXPECT_TRUE(graph.hasCycle(shank));
        }
    }
}

} // namespace screw_cavities_test
