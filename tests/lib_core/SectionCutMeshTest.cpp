// The section cut through a meshed and analysed step: which simulation
// segment gives an arch's surface resistance, the fallback to the Glaser
// surface resistance, and the pieces the cut cannot do without.

#include "SectionCutMeshFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace section_cut_mesh_test
{
using namespace section_cut_mesh_fixture;
namespace hc = ci::heat_conduction_2d;

// Inside: ISO 6946 internal resistance, a fixed Glaser resistance of 0.2;
// outside: a fixed 0.04 and a fixed Glaser resistance of 0.05.
MeshedWall wallWithFixedGlaserResistances()
{
    BoundarySetting inside;
    inside.flows = ci::ParameterMap{{"surface_resistance_type", std::string("6946_internal")},
                                    {"glaser_surface_resistance_type", std::string("fixed")},
                                    {"glaser_surface_resistance", 0.2}};
    BoundarySetting outside;
    outside.air = -5.0;
    outside.surfaceResistance = 0.04;
    outside.flows = ci::ParameterMap{{"glaser_surface_resistance_type", std::string("fixed")},
                                     {"glaser_surface_resistance", 0.05}};
    return meshWall(inside, outside, [](const Vec& p) { return 17.0 - 70.0 * p.x; });
}

std::vector<std::size_t> segmentsOfArch(const Mesh& mesh, int arch)
{
    std::vector<std::size_t> found;
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
        if (mesh.getSegments()[s].arch_ids == std::vector<unsigned>{static_cast<unsigned>(arch)})
            found.push_back(s);
    return found;
}

TEST(SectionCutMeshTest, MatchedArchesTakeTheSegmentsResistanceOthersTheGlaserOne)
{
    const MeshedWall reference = wallWithFixedGlaserResistances();
    ASSERT_EQ(reference.insideArches.size(), 1u);
    ASSERT_EQ(reference.outsideArches.size(), 1u);
    ASSERT_EQ(segmentsOfArch(*reference.mesh, reference.insideArches[0]).size(), 1u);
    const Cut plain = cutThrough(reference, false);
    ASSERT_EQ(plain.resistance.size(), 4u);
    const double local = plain.resistance[0];
    EXPECT_GT(std::fabs(local - 0.25), 1e-3) << "the local resistance, not the boundary-wide one";
    EXPECT_DOUBLE_EQ(plain.resistance[3], 0.04);
    const Cut glaser = cutThrough(reference, true);
    EXPECT_DOUBLE_EQ(glaser.resistance[0], 0.2);
    EXPECT_DOUBLE_EQ(glaser.resistance[3], 0.05);

    struct Case
    {
        const char* what;
        std::function<void(const MeshedWall&)> edit;
        double plainInside, plainOutside;
    };
    const std::vector<Case> cases{
        {"a segment made from two arches matches neither",
         [](const MeshedWall& w)
         {
             for (const std::size_t s : segmentsOfArch(*w.mesh, w.insideArches[0]))
                 w.mesh->getSegments()[s].arch_ids.push_back(9999u);
         },
         0.2, 0.04},
        {"no segment of the outside arch",
         [](const MeshedWall& w)
         {
             for (const std::size_t s : segmentsOfArch(*w.mesh, w.outsideArches[0]))
                 w.mesh->getSegments()[s].arch_ids.clear();
         },
         local, 0.05},
        {"the first matching segment counts",
         [](const MeshedWall& w)
         {
             for (const std::size_t s : segmentsOfArch(*w.mesh, w.outsideArches[0]))
             {
                 hc::SimulationDataSegment copy = w.mesh->getSegments()[s];
                 copy.boundary_id = -1; // would give 0
                 w.mesh->getSegments().push_back(copy);
             }
         },
         local, 0.04},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MeshedWall wall = wallWithFixedGlaserResistances();
        c.edit(wall);
        const Cut p = cutThrough(wall, false);
        ASSERT_EQ(p.resistance.size(), 4u);
        EXPECT_DOUBLE_EQ(p.resistance[0], c.plainInside);
        EXPECT_DOUBLE_EQ(p.resistance[3], c.plainOutside);
        const Cut g = cutThrough(wall, true);
        EXPECT_DOUBLE_EQ(g.resistance[0], 0.2);
        EXPECT_DOUBLE_EQ(g.resistance[3], 0.05);
    }
}

TEST(SectionCutMeshTest, TheCutNeedsAMeshWithASolverAndAnAnalysis)
{
    const MeshedWall wall = wallWithFixedGlaserResistances();
    const boost::shared_ptr<const Mesh> noMesh;
    const boost::shared_ptr<const hc::SimulationAnalysisBase<double>> noAnalysis;
    EXPECT_THROW(hc::MeshSectionSimulation2D(noMesh, wall.analysis), std::invalid_argument);
    EXPECT_THROW(hc::MeshSectionSimulation2D(wall.mesh, noAnalysis), std::invalid_argument);
    const auto withoutSolver = boost::make_shared<Mesh>(*wall.mesh);
    withoutSolver->setBoundarySolver({});
    EXPECT_THROW(hc::MeshSectionSimulation2D(withoutSolver, wall.analysis), std::invalid_argument);

    // The solver the cut reads is the mesh's.
    const hc::MeshSectionSimulation2D simulation(wall.mesh, wall.analysis);
    EXPECT_EQ(&simulation.boundarySolver(), wall.mesh->getBoundarySolver().get());
    double r = -1.0;
    EXPECT_FALSE(simulation.segmentSurfaceResistance(-1, 0, Vec(0, 0.5), false, r));
    EXPECT_EQ(r, -1.0);
}

} // namespace section_cut_mesh_test
