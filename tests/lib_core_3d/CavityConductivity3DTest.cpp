// Equivalent conductivities of cavity and gas volumes from their projections,
// against the 2D correlations called with the projected sizes (the
// correlations themselves are validated with the 2D cavities), and the
// volumes that conduct no heat.

#include "Analysis3DTestSupport.h"
#include "Archive3DTestSupport.h"

#include "geometry/graph_extrusion/MeshSerialization.h"
#include "heat_conduction_2d/GasGapEN673.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "heat_conduction_2d/simulation_analysis_util/CavityConductivity.h"
#include "serialization/shared_ptr.h"

#include <gtest/gtest.h>

#include <boost/serialization/vector.hpp>

#include <set>

namespace
{

using namespace ci::test3d;
using ci::heat_conduction_2d::computeCavityConductivity;
using ci::heat_conduction_2d::gasISO673;
constexpr ci::heat_conduction_2d::GravityDirection gravity = ci::heat_conduction_2d::gravity_direction::down;

// The library is loaded before each test, so a test picked alone by a filter has it as well.
class CavityConductivity3DTest : public ::testing::Test
{
protected:
    void SetUp() override { loadMathLibrary(); }
};

// The conductivity of 1.0 is just a start value, which computeParameters replaces for a cavity.
Material airCavity()
{
    Material m = material(L"Air cavity", 1.0, Material::Cavity);
    m.m_cavityType = Material::Cavity10077Unventilated;
    return m;
}

// The same four gas properties feed the code under test and the expected value in the gas test, so
// the comparison does not hinge on their exact figures.
Material airGas()
{
    Material m = material(L"Air layer", 1.0, Material::Gas);
    m.m_dVolumetricMass = 1.232;
    m.m_dDynamicViscosity = 1.761e-5;
    m.m_dGasConductivity = 0.02496;
    m.m_dSpecificThermalCapacity = 1008.0;
    return m;
}

// The materials of the source volume in both meshes of the data.
std::vector<const Material*> materialsOf(const SimulationData& data, int volume)
{
    // The boundary mesh stores its material inside the volume, while the tetrahedra hold shared
    // pointers. Results have to reach both, so both are collected. The pointers belong to data and
    // must not be used after it is gone.
    std::vector<const Material*> out = {
        &data.getBoundaryMesh()->volumes[static_cast<std::size_t>(volume)].data};
    // Many tetrahedra can share one material; the set lets it in once. A tetrahedron is matched by
    // original_volume_id, as its own index says nothing about the source volume.
    std::set<const Material*> seen;
    for (const auto& tet : data.getMesh()->volumes)
        if (tet.data.original_volume_id == volume && seen.insert(tet.data.material.get()).second)
            out.push_back(tet.data.material.get());
    return out;
}

TEST_F(CavityConductivity3DTest, BoxCavityTakesEachAxisFromItsProjection)
{
    // A 0.2 x 0.05 x 1.0 m cavity on a 0.2 m brick.
    const BoxStack boxes(0.2, 0.05, {-0.2, 0.0, 1.0}, {material(L"Brick", 0.8), airCavity()});
    // Taken before meshing. computeParameters writes conductivities into the meshes of data, and
    // this record shows whether those are real copies or still reach the project's mesh.
    const std::string projectMesh = saveRecord(*boxes.mesh);
    const auto data = meshBoxes(boxes, nullptr, 1);
    Analysis analysis;
    analysis.computeParameters(nullptr, 0.9, gravity, Material::HeatTransmissionDefault,
                               Material::HeatTransmissionDefault, *data, data->getBoundaryMesh(), 0);
    EXPECT_EQ(saveRecord(*boxes.mesh), projectMesh) << "the project's mesh was written to";

    // The reference gets the same call with the sizes worked out by hand. It is set to
    // non-isotropic, the state the computed materials are expected in below.
    Material reference = airCavity();
    reference.m_bIsotropic = false;
    // (extent across, thickness, emissivity +, emissivity -) per flow axis:
    // x from the x-y projection, y from y-z, z from z-x; the cavity sits on the
    // brick (emissivity 0.9) on its -z side.
    const double x =
        computeCavityConductivity<double>(&reference, gravity, Material::FlowHorizontal, 0.05, 0.2, 0.9, 0.9,
                                          5.0, 15.0, 10.0, nullptr, nullptr, true);
    const double y =
        computeCavityConductivity<double>(&reference, gravity, Material::FlowHorizontal, 1.0, 0.05, 0.9, 0.9,
                                          5.0, 15.0, 10.0, nullptr, nullptr, true);
    const double z =
        computeCavityConductivity<double>(&reference, gravity, Material::FlowHorizontal, 0.2, 1.0, 0.9, 0.9,
                                          5.0, 15.0, 10.0, nullptr, nullptr, true);
    // The tolerances below are relative, so a value of zero would leave no room at all. Differing
    // x and y make a swap of these two axes visible.
    ASSERT_GT(x, 0.0);
    EXPECT_NE(x, y);
    for (const Material* m : materialsOf(*data, 1))
    {
        EXPECT_FALSE(m->m_bIsotropic);
        EXPECT_NEAR(m->m_conductivity.x, x, 1e-12 * x);
        EXPECT_NEAR(m->m_conductivity.y, y, 1e-12 * y);
        EXPECT_NEAR(m->m_conductivity.z, z, 1e-12 * z);
    }
    // The brick is volume 0, below the cavity, and must come through with its own 0.8 on all axes.
    for (const Material* m : materialsOf(*data, 0))
    {
        EXPECT_TRUE(m->m_bIsotropic);
        EXPECT_EQ(m->m_conductivity, V3(0.8, 0.8, 0.8));
    }
}

TEST_F(CavityConductivity3DTest, GasVolumeTakesTheGasGapValueAtTheStepTemperatures)
{
    const BoxStack boxes(0.2, 0.05, {0.0, 1.0}, {airGas()});
    // The temperature field 10 + 4z over z from 0 to 1 gives surface temperatures of 10 to 14 and
    // a mean of 12, so the expected values can be written down directly.
    const auto data = meshBoxes(boxes, makeSolver({{}, {}, {}}), 1);
    // After a step: the volume's own surface temperatures, 10 to 14 °C.
    const auto analysis = analyse(data, resultOf(*data, [](const V3& p) { return 10.0 + 4.0 * p.z; }));
    analysis->computeParameters(nullptr, 0.9, gravity, Material::HeatTransmissionDefault,
                                Material::HeatTransmissionDefault, *data, data->getBoundaryMesh(), 1);
    const Material gas = airGas();
    // Just the thickness changes from axis to axis; unlike the cavity correlation, this one takes
    // no extent across the flow. Both emissivities are the 0.9 passed in, as the box has no
    // neighbour.
    const auto gap = [&](double thickness, double tMin, double tMax, double tMean)
    {
        return gasISO673(thickness, 0.9, 0.9, tMin, tMax, tMean, gas.m_dVolumetricMass,
                         gas.m_dDynamicViscosity, gas.m_dGasConductivity, gas.m_dSpecificThermalCapacity);
    };
    // The analysis's own mean goes into the expected values. Its rounding then cancels out, which
    // allows 1e-12 for the conductivities although the mean itself is checked to 1e-9.
    const double mean = analysis->volume_analyses.empty() ? 0.0 : analysis->volume_analyses[0].av_t;
    EXPECT_NEAR(mean, 12.0, 1e-9);
    for (const Material* m : materialsOf(*data, 0))
    {
        EXPECT_NEAR(m->m_conductivity.x, gap(0.2, 10.0, 14.0, mean), 1e-12);
        EXPECT_NEAR(m->m_conductivity.y, gap(0.05, 10.0, 14.0, mean), 1e-12);
        EXPECT_NEAR(m->m_conductivity.z, gap(1.0, 10.0, 14.0, mean), 1e-12);
    }
}

TEST_F(CavityConductivity3DTest, VolumesThatConductNoHeat)
{
    struct Case
    {
        Material::Type type;
        V3 conductivity;
        bool isotropic;
        bool expected;
    };
    // An isotropic material is judged by x alone, so 1e-6 in y does not count; otherwise one low
    // axis is enough, as 1e-6 in z shows. The limit includes 1e-6 and excludes 1.1e-6. Adiabatic
    // and cavity volumes are left out however low their value is.
    const Case cases[] = {
        {Material::Gas, {0.5e-6, 1, 1}, true, true},
        {Material::Adiabatic, {0.5e-6, 1, 1}, true, false},
        {Material::Standard, {1e-6, 1, 1}, true, true},
        {Material::Standard, {1, 1e-6, 1}, true, false},
        {Material::Standard, {1, 1, 1e-6}, false, true},
        {Material::Insulation10077, {1e-7, 1e-7, 1e-7}, true, true},
        {Material::Screw13947, {1, 1e-7, 1}, false, true},
        {Material::Cavity, {0, 0, 0}, true, false},
        {Material::Standard, {1.1e-6, 1, 1}, true, false},
    };
    for (const Case& c : cases)
    {
        Material m = material(L"M", 1.0, c.type);
        m.m_conductivity = c.conductivity;
        m.m_bIsotropic = c.isotropic;
        const BoxStack box(1.0, 1.0, {0.0, 1.0}, {m});
        // The box has just volume 0, so 7 is a foreign entry that must stay: the call adds to the
        // set and does not clear it. The size then goes from 1 to 2 exactly when the call returns
        // true.
        std::set<int> volumes = {7};
        EXPECT_EQ(Analysis().getZeroConductivityVolumes(box.mesh, volumes), c.expected) << c.type;
        EXPECT_EQ(volumes.size(), c.expected ? 2u : 1u);
    }
}

TEST_F(CavityConductivity3DTest, ProjectionOfVolumes)
{
    const Analysis analysis;
    const BoxStack box(0.2, 0.05, {0.0, 1.0}, {airCavity()});
    // No size can be negative, so -1 shows whether a call has written its result.
    double extent = -1.0;
    double thickness = -1.0;
    double plus = 0.0;
    double minus = 0.0;
    // The first axis of the pair carries the thickness and the second the extent: {0, 1} reads 0.2
    // along x and 0.05 along y.
    ASSERT_TRUE(analysis.analyseVolumeProjection(box.mesh, 0, {0, 1}, 0.7, extent, thickness, plus, minus));
    EXPECT_NEAR(thickness, 0.2, 1e-15);
    EXPECT_NEAR(extent, 0.05, 1e-15);
    // Only outer faces: no neighbour to radiate to.
    EXPECT_EQ(plus, 0.7);
    EXPECT_EQ(minus, 0.7);

    // The unit tetrahedron projects on x-y to a right triangle.
    auto tet = boost::make_shared<BoundaryMesh>();
    tet->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    tet->volumes.resize(1);
    for (const auto& f : ci::heat_conduction_3d::tetrahedronFaceCorners)
    {
        BoundaryMesh::triangle_t t;
        t.node_indices = {f[0], f[1], f[2]};
        // The list's size before the push is the index the new triangle will get.
        tet->volumes[0].indices.push_back(static_cast<int>(tet->triangles.size()));
        tet->triangles.push_back(t);
    }
    ci::geometry::initMeshTopology(tet->volumes, tet->triangles, tet->edges, tet->nodes);
    ASSERT_TRUE(analysis.analyseVolumeProjection(tet, 0, {0, 1}, 0.9, extent, thickness, plus, minus));
    // The triangle has legs of 1 and an area of 0.5. It is replaced by a rectangle of equal area,
    // here a square with sides of sqrt(0.5), about 0.707.
    EXPECT_NEAR(thickness, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(extent, std::sqrt(0.5), 1e-15);

    // One face in the plane x = 0: flat on x-y, refused, sizes kept.
    auto flat = boost::make_shared<BoundaryMesh>(*tet);
    flat->volumes[0].indices = {3};
    // Reset, as the tetrahedron's results would otherwise hide whether the refused call leaves the
    // sizes alone.
    extent = thickness = -1.0;
    plus = minus = 0.0;
    EXPECT_FALSE(analysis.analyseVolumeProjection(flat, 0, {0, 1}, 0.8, extent, thickness, plus, minus));
    EXPECT_EQ(extent, -1.0);
    EXPECT_EQ(thickness, -1.0);
    // The emissivities are set even when the projection is refused, to the 0.8 passed in.
    EXPECT_EQ(plus, 0.8);
    EXPECT_EQ(minus, 0.8);

    // A cavity on a wall of emissivity 0.5: its bottom faces -z.
    std::vector<Material> materials = {material(L"Steel", 50.0), airCavity()};
    materials[0].m_dEmissivity = 0.5;
    const BoxStack stack(1.0, 1.0, {0.0, 0.1, 0.3}, materials);
    // Along z the cavity runs from 0.1 to 0.3, a thickness of 0.2. Its top is an outer face and
    // takes the 0.9 passed in; its bottom touches the steel and takes the steel's 0.5.
    ASSERT_TRUE(analysis.analyseVolumeProjection(stack.mesh, 1, {2, 0}, 0.9, extent, thickness, plus, minus));
    EXPECT_NEAR(thickness, 0.2, 1e-15);
    EXPECT_NEAR(extent, 1.0, 1e-15);
    EXPECT_EQ(plus, 0.9);
    EXPECT_NEAR(minus, 0.5, 1e-15);
}

} // namespace
