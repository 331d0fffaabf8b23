// The 3D analysis on fields whose heat flows are known exactly: a linear
// field conducted through two materials (flow density λ·g), air faces
// integrated by hand, and the per-face statistics of single tetrahedra.

#include "Analysis3DTestSupport.h"
#include "Archive3DTestSupport.h"

#include "ProcessLog.h"
#include "fem/part_runner.h"
#include "heat_conduction_3d/PrimitiveAnalysisArchive.h"
#include "heat_conduction_3d/SimulationAnalysisArchive.h"

#include <gtest/gtest.h>

#include <boost/serialization/map.hpp>
#include <boost/serialization/vector.hpp>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

namespace
{

using namespace ci::test3d;

// Meshes small boxes or one tetrahedron, sets the temperatures from a formula and compares the
// analysis records with values worked out by hand. No heat equation is solved: resultOf samples
// the formula on the mesh, so a mismatch points at the analysis and not at a solver. The box tests
// go from BoxStack through meshBoxes and resultOf to analyse, while FaceFixture calls the routines
// for a single triangle directly. In the box tests, boundary 0 is the bottom, 1 the top and 2 the
// sides, and the order of the settings given to makeSolver has to follow this. A flow is positive
// when heat enters the body.
class SimulationAnalysis3DTest : public ::testing::Test
{
protected:
    void SetUp() override { loadMathLibrary(); }
};

// The three faces on the coordinate planes have area 0.5 each and the slanted one √3/2; the
// expected areas further down rely on this.
const std::vector<V3> unitCorners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Boxes of λ 2 and 0.5 over 1 x 0.8 m, the interface at z0 + 0.4; fixed
// temperatures below and above, adiabatic sides. The field is linear in each
// box with λ·g equal in both, so the bottom loses λ1·g1·A and the top gains it.
struct TwoMaterialWall
{
    static constexpr double lambda1 = 2.0;
    static constexpr double lambda2 = 0.5;
    static constexpr double g1 = 10.0;
    // Has to equal the 1.0 x 0.8 footprint given to BoxStack in boxes(), because the expected flow
    // is computed from it.
    static constexpr double area = 0.8;
    V3 offset;

    double operator()(const V3& p) const
    {
        // Taking the offset away gives the moved wall the same temperatures as the one at the
        // origin. With z = 0.4 both branches give 9; above, the gradient is 2 · 10 / 0.5 = 40, so
        // the top at z = 1 is at 9 + 40 · 0.6 = 33.
        const double z = p.z - offset.z;
        return z <= 0.4 ? 5.0 + g1 * z : 5.0 + g1 * 0.4 + lambda1 * g1 / lambda2 * (z - 0.4);
    }

    BoxStack boxes() const
    {
        BoxStack stack(1.0, 0.8, {0.0, 0.4, 1.0},
                       {material(L"Concrete", lambda1), material(L"Insulation", lambda2)});
        // Only the node positions move. The same offset is subtracted in operator(), so mesh and
        // field stay aligned.
        for (auto& p : stack.mesh->positions)
            p += offset;
        return stack;
    }
};

// Each setting gives the type, the surface resistance and the temperature, in the order bottom,
// top, sides. The temperatures need not match the field: the wall's top is at 33 while 25 is set
// here, and the analysis reports the field's value.
boost::shared_ptr<Solver> fixedEndsAdiabaticSides()
{
    return makeSolver(
        {{"fixed_temperature", 0.0, 5.0}, {"fixed_temperature", 0.0, 25.0}, {"adiabatic", 0.0, 0.0}});
}

TEST_F(SimulationAnalysis3DTest, ConductedFlowsOfALinearFieldAreExact)
{
    // The far offset makes the coordinates large against the box, so precision lost in differences
    // of positions would show up in the flows.
    for (const V3 offset : {V3(0, 0, 0), V3(1000.0, 1000.0, 1000.0)})
        for (int order : {1, 2})
        {
            const TwoMaterialWall wall{offset};
            const auto data = meshBoxes(wall.boxes(), fixedEndsAdiabaticSides(), order);
            const auto analysis = analyse(data, resultOf(*data, wall));
            ASSERT_EQ(analysis->getNumBoundaryAnalysis(), 3);
            // 2 · 10 · 0.8 = 16. Using the upper box gives the same, 0.5 · 40 · 0.8.
            const double q = TwoMaterialWall::lambda1 * TwoMaterialWall::g1 * TwoMaterialWall::area;
            const double bottom = analysis->boundary_analysis[0].q;
            const double top = analysis->boundary_analysis[1].q;
            const double sides = analysis->boundary_analysis[2].q;
            // The field rises with z, so heat runs downwards: it leaves through the bottom (-16)
            // and enters through the top (+16).
            EXPECT_NEAR(bottom, -q, 1e-9 * q) << "order " << order << " at " << offset.x;
            EXPECT_NEAR(top, q, 1e-9 * q) << "order " << order << " at " << offset.x;
            // The expected value is zero, so the tolerance is scaled by the flow through the wall
            // instead.
            EXPECT_NEAR(sides, 0.0, 1e-9 * q);
            EXPECT_NEAR(bottom + top + sides, 0.0, 1e-9 * q);
            // The negative and positive parts are kept apart from the net flow. Here each end has
            // one direction only, so its part equals the whole.
            EXPECT_NEAR(analysis->boundary_analysis[0].negative_q, -q, 1e-9 * q);
            EXPECT_NEAR(analysis->boundary_analysis[1].positive_q, q, 1e-9 * q);
            EXPECT_NEAR(analysis->boundary_analysis[0].dimension, 0.8, 1e-12);
            EXPECT_NEAR(analysis->boundary_analysis[0].min_t, 5.0, 1e-9);
            EXPECT_NEAR(analysis->boundary_analysis[1].max_t, wall(offset + V3(0, 0, 1.0)), 1e-9);
        }
}

TEST_F(SimulationAnalysis3DTest, QuadraticFieldIsReproducedEverywhere)
{
    // Contains each second-degree term, squares and mixed products alike, so a wrong shape
    // function for any edge node would change a sample.
    const Field field = [](const V3& p)
    {
        return 1.0 + 2 * p.x - p.y + 3 * p.z + p.x * p.x - 0.5 * p.y * p.y + p.z * p.z + p.x * p.y -
               p.x * p.z + 2 * p.y * p.z;
    };
    const BoxStack box(1.0, 0.8, {0.0, 1.0}, {material(L"Brick", 0.8)});
    // Order 2 is needed: quadratic elements reproduce such a polynomial up to rounding, linear
    // ones would not. No solver is passed, as only temperatures are sampled.
    const auto data = meshBoxes(box, nullptr, 2);
    const auto result = resultOf(*data, field);
    const SimulationMesh& mesh = *data->getMesh();
    // The fixed seed repeats the same points on each run, so a failing index i can be looked up
    // again.
    std::mt19937 random(121);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 1000; ++i)
    {
        // y is scaled to the box's depth of 0.8; an unscaled value could fall outside, where no
        // tetrahedron contains the point.
        const V3 p(unit(random), 0.8 * unit(random), unit(random));
        const int tet = data->getTetID(p, 1e-9);
        ASSERT_GE(tet, 0) << i;
        // sampleTemperature is given the position of the tetrahedron's corner 0 along with the
        // point, so it has to come from the tetrahedron just found.
        const V3 origin = corner(mesh, mesh.volumes[static_cast<std::size_t>(tet)], 0);
        EXPECT_NEAR(result->sampleTemperature(tet, origin, p), field(p), 1e-12) << i;
    }
}

// ∫ over the top face z = 1 of (Tenv - T) / R, T(x, y, 1) integrated by hand
// over [0, 1] x [0, 0.8].
TEST_F(SimulationAnalysis3DTest, AirFaceFlowIsTheSurfaceIntegral)
{
    const double tEnv = 20.0;
    const double r = 0.13;
    const auto solver =
        makeSolver({{"fixed_temperature", 0.0, 0.0}, {"environment_air", r, tEnv}, {"adiabatic"}});
    const BoxStack box(1.0, 0.8, {0.0, 1.0}, {material(L"Brick", 0.8)});
    struct Case
    {
        int order;
        Field field;
        double integral; // ∫ T dA over the top face
    };
    // For the linear case the mean over the face is 3 + 2 · 0.5 + 0.4 - 1 = 3.4, so the integral
    // is 2.72 and the flow (16 - 2.72) / 0.13, about 102.15. The quadratic case gives about 1.787
    // and a flow of about 109.33.
    const Case cases[] = {
        {1, [](const V3& p) { return 3.0 + 2 * p.x + p.y - p.z; }, 0.8 * (3.0 + 1.0 + 0.4 - 1.0)},
        // 1 + x² + y z + z²/2 at z = 1: 0.8 (1 + 1/2) + 0.8/3 + 0.8²/2.
        {2, [](const V3& p) { return 1.0 + p.x * p.x + p.y * p.z + 0.5 * p.z * p.z; },
         0.8 * 1.5 + 0.8 / 3.0 + 0.32},
    };
    for (const Case& c : cases)
    {
        const auto data = meshBoxes(box, solver, c.order);
        const auto analysis = analyse(data, resultOf(*data, c.field));
        // Positive where the air is warmer than the face, which means heat entering the body.
        const double expected = (tEnv * 0.8 - c.integral) / r;
        EXPECT_NEAR(analysis->boundary_analysis[1].q, expected, 1e-9 * std::abs(expected)) << c.order;
    }
}

// Face 0 of the unit tetrahedron (corners 0, 2, 1) with the field 10 + 2x + 4y + 6z:
// corner temperatures 10, 14, 12.
struct FaceFixture
{
    boost::shared_ptr<SimulationData> data;
    boost::shared_ptr<Result> result;
    // Half the unit square. Both methods below copy it into the record first, because the triangle
    // routines take the face's area from there.
    double area = 0.5;

    FaceFixture(
        int order, const std::vector<BoundarySetting>& boundaries, int faceBoundary,
        const Field& field = [](const V3& p) { return 10.0 + 2 * p.x + 4 * p.y + 6 * p.z; })
    {
        // The callback is given the three corners of a face. Only the face lying in z = 0 gets
        // faceBoundary; the others get -1, which stands for no boundary.
        const SimulationMesh mesh = makeTetMesh(
            unitCorners, {{{0, 1, 2, 3}, boost::make_shared<Material>(material(L"Brick", 1.0))}}, order,
            [=](const V3& a, const V3& b, const V3& c)
            { return a.z == 0 && b.z == 0 && c.z == 0 ? faceBoundary : -1; });
        data = dataOver(mesh, makeSolver(boundaries), order);
        result = resultOf(*data, field);
    }

    Primitive temperatures() const
    {
        Primitive record;
        record.dimension = area;
        // The first two arguments are the tetrahedron and the triangle, both 0 as the mesh has one
        // tetrahedron and its face in z = 0 comes first.
        Analysis().analyseTriangleT(0, 0, *data, *result, record);
        return record;
    }

    Primitive flows() const
    {
        Primitive record;
        record.dimension = area;
        // An empty earlier analysis: no surface temperatures of a previous step are available to
        // the flow routine.
        const Analysis previous;
        // The corner order 0, 2, 1 makes the normal point out of the body: (0,1,0) x (1,0,0) =
        // (0,0,-1). Swapping two corners would turn the sign of a conducted flow.
        Analysis().analyseTriangleFlow(0, 0, {0, 2, 1}, *data->getMesh()->volumes[0].data.material, *data,
                                       *result, previous, record);
        return record;
    }
};

TEST_F(SimulationAnalysis3DTest, FaceTemperatureSamples)
{
    const Primitive linear =
        FaceFixture(1, {{"environment_air", 0.13, 20.0, 0.0, 11.5, 12.5}}, 0).temperatures();
    // (10 + 14 + 12) / 3. At order 1 the three corners are the samples, each standing for a third
    // of the area, hence the 0.5 / 3 in the risk areas.
    EXPECT_NEAR(linear.av_t, 12.0, 1e-12);
    EXPECT_NEAR(linear.min_t, 10.0, 1e-12);
    EXPECT_EQ(linear.min_t_pos, V3(0, 0, 0));
    EXPECT_NEAR(linear.max_t, 14.0, 1e-12);
    EXPECT_EQ(linear.max_t_pos, V3(0, 1, 0));
    // 10 below the dew limit, 12 below the mould limit only.
    EXPECT_NEAR(linear.dew_area, 0.5 / 3, 1e-15);
    EXPECT_NEAR(linear.mold_area, 0.5 / 3, 1e-15);
    // The two risk areas do not overlap: a sample below the dew limit counts as dew only, although
    // it is below the mould limit too.
    EXPECT_NEAR(linear.condensation_area, linear.dew_area + linear.mold_area, 1e-15);

    // Seven samples 10, 14, 12, 12 (centroid), 11, 13, 12: two below the dew
    // limit, three more below the mould limit.
    const Primitive quadratic =
        FaceFixture(2, {{"environment_air", 0.13, 20.0, 0.0, 11.5, 12.5}}, 0).temperatures();
    // The seven samples add up to 84, so the mean is 12 with equal weights.
    EXPECT_NEAR(quadratic.av_t, 12.0, 1e-12);
    EXPECT_NEAR(quadratic.dew_area, 2 * 0.5 / 7, 1e-15);
    EXPECT_NEAR(quadratic.mold_area, 3 * 0.5 / 7, 1e-15);
    EXPECT_NEAR(quadratic.condensation_area, 5 * 0.5 / 7, 1e-15);

    // Ties keep the first sample; a face without boundary has no risk areas.
    const Primitive uniform =
        FaceFixture(2, {{"environment_air", 0.13, 20.0, 0.0, 50.0, 60.0}}, -1, [](const V3&) { return 7.0; })
            .temperatures();
    // The limits 50 and 60 lie far above 7, so the zero risk area can only come from the missing
    // boundary id -1.
    EXPECT_EQ(uniform.min_t_pos, V3(0, 0, 0));
    EXPECT_EQ(uniform.max_t_pos, V3(0, 0, 0));
    EXPECT_EQ(uniform.dew_area, 0.0);
}

TEST_F(SimulationAnalysis3DTest, FaceHeatFlows)
{
    const Field fifteen = [](const V3&) { return 15.0; };
    const Primitive air = FaceFixture(1, {{"environment_air", 0.13, 20.0}}, 0, fifteen).flows();
    // (20 - 15) / 0.13 is about 38.46 per unit of area, times 0.5 for the face.
    EXPECT_NEAR(air.q, 5.0 / 0.13 * 0.5, 1e-12);
    EXPECT_NEAR(air.q / 0.5, 38.46, 0.01);
    EXPECT_EQ(air.positive_q, air.q);
    EXPECT_EQ(air.negative_q, 0.0);

    // The face is 5 below the set temperature, yet no flow is expected: the field is constant, so
    // nothing is conducted, and the zero resistance must not be divided by.
    const Primitive fixed = FaceFixture(1, {{"fixed_temperature", 0.0, 20.0}}, 0, fifteen).flows();
    EXPECT_EQ(fixed.q, 0.0);
    EXPECT_EQ(fixed.positive_q, 0.0);
    EXPECT_EQ(fixed.min_flow, 0.0);
    EXPECT_EQ(fixed.max_flow, 0.0);

    // An air boundary without resistance holds the face at the air
    // temperature: its flow is the conducted one, λ ∂T/∂z n_z A = 6 · 0.5 (n = -z).
    for (int order : {1, 2})
    {
        // The field's gradient is (2, 4, 6) and λ is 1, so the air's 20 has no part in the result.
        // Both orders must agree because the field is linear.
        const Primitive held = FaceFixture(order, {{"environment_air", 0.0, 20.0}}, 0).flows();
        EXPECT_NEAR(held.q, -3.0, 1e-12) << order;
        EXPECT_NEAR(held.negative_q, -3.0, 1e-12) << order;
        // Corner flows (2, 4, 6) of length √56 at every corner.
        EXPECT_NEAR(held.av_flow, std::sqrt(56.0), 1e-12);
        EXPECT_NEAR(held.v_av_flow.z, 6.0, 1e-12);
    }
}

TEST_F(SimulationAnalysis3DTest, UnknownBoundaryIdGoesToTheAdiabaticRecord)
{
    FaceFixture fixture(1, {{"environment_air", 0.13, 20.0}}, 5);
    // The log text may already hold lines from earlier work, so its length is noted here and only
    // what is added afterwards is searched.
    const std::string before = calculationLogText();
    const auto analysis = analyse(fixture.data, fixture.result);
    const std::string log = calculationLogText().substr(before.size());
    EXPECT_EQ(analysis->getNumBoundaryAnalysis(), 1);
    // The solver has one boundary, so id 5 has no record; the face must not be counted in boundary
    // 0 instead.
    EXPECT_EQ(analysis->boundary_analysis[0].dimension, 0.0);
    // All four faces are outer: face 0 with the unknown id and three without.
    EXPECT_NEAR(analysis->adiabatic_analysis.dimension, 0.5 * 3 + std::sqrt(3.0) / 2, 1e-12);
    const std::string line = "boundary id 5";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // The second search starts one character after the first hit, so this requires the message to
    // be logged once and not repeated.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
}

// Data without a mesh, or with a mesh without tetrahedra, analyses nothing:
// the analysis stays uninitialised with its records initial, and per-volume
// lists it was given stay.
TEST_F(SimulationAnalysis3DTest, AStepWithoutTetrahedraAnalysesNothing)
{
    const auto solver = makeSolver({{"environment_air", 0.13, 20.0}});
    const auto empty = dataOver(SimulationMesh(), solver, 1);
    const SimulationData meshless;
    const Result result;
    // The cast gives both pointers the same type, which the braced list needs for its element type
    // to be deduced.
    for (const SimulationData* data : {&meshless, static_cast<const SimulationData*>(empty.get())})
    {
        SCOPED_TRACE(data == &meshless ? "no mesh" : "no tetrahedra");
        for (const bool given : {false, true})
        {
            Analysis analysis;
            // Lists set before init show whether the early return leaves them alone or clears
            // them.
            if (given)
                analysis.volume_tets = {{0, 1}};
            analysis.init(*data, result, sim::fem::part_runner());
            EXPECT_FALSE(analysis.inited());
            EXPECT_EQ(analysis.getNumBoundaryAnalysis(), 0);
            expectSameRecord(analysis.global_analysis, Primitive(), "global");
            const std::vector<std::vector<int>> kept =
                given ? std::vector<std::vector<int>>{{0, 1}} : std::vector<std::vector<int>>();
            EXPECT_EQ(analysis.volume_tets, kept);
        }
    }
}

TEST_F(SimulationAnalysis3DTest, OneMaterialOnOneBoundary)
{
    BoxStack box(1.0, 0.8, {0.0, 1.0}, {material(L"Brick", 0.8)});
    // Overrides the bottom, top and side ids before meshing, so that the single boundary 0 covers
    // the whole surface.
    for (auto& t : box.mesh->triangles)
        t.data.boundary_id = 0;
    const auto data = meshBoxes(box, makeSolver({{"environment_air", 0.13, 20.0}}), 1);
    const auto analysis = analyse(data, resultOf(*data, [](const V3& p) { return 10.0 + p.x + 2 * p.z; }));
    const Primitive& b = analysis->boundary_analysis[0];
    const Primitive& g = analysis->global_analysis;
    // 2 · (1 · 0.8 + 1 · 1 + 0.8 · 1) = 5.2.
    EXPECT_NEAR(g.dimension, 2 * (0.8 + 1.0 + 0.8), 1e-12);
    EXPECT_NEAR(b.dimension, g.dimension, 1e-12);
    EXPECT_NEAR(b.q, g.q, 1e-12);
    // Compared exactly: both records see the same samples, and a minimum or maximum involves no
    // rounding.
    EXPECT_EQ(b.min_t, g.min_t);
    EXPECT_EQ(b.max_t, g.max_t);
    EXPECT_NEAR(b.min_t, 10.0, 1e-12);
    EXPECT_NEAR(b.max_t, 13.0, 1e-12);
    // Comparing the serialised text checks each archived field at once; nothing may have been
    // added to the record for faces without boundary.
    EXPECT_EQ(saveRecord(analysis->adiabatic_analysis), saveRecord(Primitive()));
}

TEST_F(SimulationAnalysis3DTest, ContactFacesAreSeenFromBothSides)
{
    // Equal materials in two volumes: the interface is analysed twice.
    const BoxStack boxes(1.0, 0.8, {0.0, 0.5, 1.25}, {material(L"Brick", 0.8), material(L"Brick", 0.8)});
    const auto data = meshBoxes(boxes, makeSolver({{}, {}, {}}), 1);
    const auto analysis = analyse(data, resultOf(*data, [](const V3& p) { return 10.0 + p.z; }));
    // Bottom and top 1.6, long sides 2.5, short sides 2.0: 6.1 in total. The interface adds 0.8
    // for each of its two sides, so the global record covers 7.7.
    const double outer = 2 * 0.8 + 2 * 1.25 + 2 * 0.8 * 1.25;
    EXPECT_NEAR(analysis->global_analysis.dimension, outer + 2 * 0.8, 1e-12);
    double boundaries = 0.0;
    for (const Primitive& b : analysis->boundary_analysis)
        boundaries += b.dimension;
    // The interface carries no boundary id, so the boundary records add up to the outer surface
    // alone.
    EXPECT_NEAR(boundaries, outer, 1e-12);
    ASSERT_EQ(analysis->volume_analyses.size(), 2u);
    // The sides have a perimeter of 3.6, so this volume has 0.8 + 1.8 + 0.8 = 3.4 and the other
    // 0.8 + 2.7 + 0.8 = 4.3; together they make the global 7.7.
    EXPECT_NEAR(analysis->volume_analyses[0].dimension, 0.8 + 2 * 0.5 * 1.8 + 0.8, 1e-12);
    EXPECT_NEAR(analysis->volume_analyses[1].dimension, 0.8 + 2 * 0.75 * 1.8 + 0.8, 1e-12);
    EXPECT_EQ(analysis->adiabatic_analysis.dimension, 0.0);
    // The global mean counts the interface twice, at 10.5 °C.
    const double mean =
        (0.8 * 10.0 + 0.8 * 11.25 + 2 * (0.5 * 1.8) * 10.25 + 2 * (0.75 * 1.8) * 10.875 + 2 * 0.8 * 10.5) /
        (outer + 1.6);
    // The mean is weighted by area: 81.6125 / 7.7, about 10.599. Counting the interface once would
    // give about 10.611, which the tolerance tells apart.
    EXPECT_NEAR(analysis->global_analysis.av_t, mean, 1e-12);
}

TEST_F(SimulationAnalysis3DTest, MaskMaps)
{
    std::vector<Material> materials = {material(L"Brick", 0.8), material(L"Frame", 0.2)};
    // Only the upper box gets a mask; the lower one keeps 0.
    materials[1].m_uiMask = 4;
    const BoxStack boxes(1.0, 1.0, {0.0, 0.5, 1.0}, materials);
    const auto data = meshBoxes(boxes, makeSolver({{}, {}, {}}), 1);
    const auto analysis = analyse(data, resultOf(*data, [](const V3& p) { return 10.0 + p.z; }));
    // The bottom touches only mask 0; the top only mask 4; the sides both.
    EXPECT_EQ(saveRecord(static_cast<const Primitive&>(analysis->getMaskedBoundaryAnalysisBase(0, 4))),
              saveRecord(Primitive()));
    // The list starts with an entry to show that the call appends and keeps what it was given.
    std::vector<unsigned> masks = {7};
    analysis->getMaskedBoundaryAnalysisMasks(0, masks);
    EXPECT_EQ(masks, std::vector<unsigned>{7});
    analysis->getMaskedBoundaryAnalysisMasks(2, masks);
    // The sides touch both boxes, yet only 4 is added: mask 0 is not listed.
    EXPECT_EQ(masks, (std::vector<unsigned>{7, 4}));
    const auto& sides = static_cast<const Primitive&>(analysis->getMaskedBoundaryAnalysisBase(2, 4));
    // Four walls of 1 x 0.5, the upper half of the sides only.
    EXPECT_NEAR(sides.dimension, 4 * 0.5, 1e-12);
    EXPECT_NEAR(analysis->getMaskedBoundaryAnalysisBase(1, 4).dimension, 1.0, 1e-12);
}

TEST_F(SimulationAnalysis3DTest, ArchivedRecordsSurviveReloading)
{
    const TwoMaterialWall wall{V3(0, 0, 0)};
    const auto data = meshBoxes(wall.boxes(), fixedEndsAdiabaticSides(), 1);
    const auto analysis = analyse(data, resultOf(*data, wall));
    Analysis loaded;
    loadRecord(saveRecord(*analysis), loaded);
    EXPECT_EQ(saveRecord(loaded.global_analysis), saveRecord(analysis->global_analysis));
    EXPECT_EQ(saveRecord(loaded.adiabatic_analysis), saveRecord(analysis->adiabatic_analysis));
    EXPECT_EQ(saveRecord(loaded.boundary_analysis), saveRecord(analysis->boundary_analysis));
    EXPECT_EQ(saveRecord(loaded.masked_boundary_analysis), saveRecord(analysis->masked_boundary_analysis));
    // The records per volume are not part of the archive, and a loaded analysis does not count as
    // initialised even though its other records are filled.
    EXPECT_TRUE(loaded.volume_analyses.empty());
    EXPECT_FALSE(loaded.inited());

    Analysis target;
    // The archive is the same but for its top version number, so the refusal depends on that
    // number alone.
    EXPECT_EQ(loadError(withTopVersion(saveRecord(*analysis), 2), target), "Obsolete software");
}

// The result leaves out the triangle's size: 1.5 times twice the area, √3, equals the true
// integral 3 · √3/2.
TEST_F(SimulationAnalysis3DTest, FlowIntegralIsHalfTheCentroidValue)
{
    // 1 + x + 2y + 3z at the centroid (1/3, 1/3, 1/3) is 3.
    EXPECT_NEAR(Analysis::computeFlowIntegral(1, 1, 2, 3, V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1)), 1.5, 1e-15);
}

} // namespace
