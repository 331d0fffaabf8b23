// The triangulation, surface temperature, error and minimum-temperature data of 3D results, on
// hand-placed tetrahedra whose values are worked out by hand.

#include "Rendering3DFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace rendering3d_fixtures;

// T = 1 + 2x + 3y + 4z.
double linear(const V3& p)
{
    return 1.0 + 2.0 * p.x + 3.0 * p.y + 4.0 * p.z;
}

void expectColour(const F4& actual, const F4& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
    EXPECT_NEAR(actual.w, expected.w, 1e-6);
}

TEST(Triangulation3D, NodesOnceFacesOfEveryTetrahedronBoundaryNodesInFullColour)
{
    // Tetrahedron 1 has a boundary id on its face 0 (nodes 4 6 5) alone: node 7 touches no
    // boundary face.
    Scene scene(twoTets({0, 1, 2, 3, 4, -1, -1, -1}), 1, linear);
    scene.rendering["general"] = ci::ParameterMap{{"triangulation_color", F4(1.0f, 0.5f, 0.25f, 0.8f)}};
    scene.init();
    const Record& data = scene.get(Manager::TRIANGULATION);
    ASSERT_FALSE(data.dirty);
    ASSERT_EQ(data.positions.size(), 8u);
    EXPECT_EQ(data.positions[5].x, 3.0f);
    // Faces 0 2 1, 1 3 0, 2 3 1, 3 2 0 of each tetrahedron.
    const std::vector<unsigned> expected{0, 2, 1, 1, 3, 0, 2, 3, 1, 3, 2, 0,
                                         4, 6, 5, 5, 7, 4, 6, 7, 5, 7, 6, 4};
    EXPECT_EQ(data.indices, expected);
    ASSERT_EQ(data.colors.size(), 8u);
    for (const int node : {0, 1, 2, 3, 4, 5, 6})
        expectColour(data.colors[static_cast<std::size_t>(node)], F4(1.0f, 0.5f, 0.25f, 0.8f),
                     "boundary node");
    expectColour(data.colors[7], F4(0.2f, 0.1f, 0.05f, 0.2f), "inner node");
}

// Ids per face: tetrahedron 0 bottom 0, sides 2, slanted face none; tetrahedron 1 bottom 2, face
// 1 none, face 2 id 0, face 3 id 2 but made an inner face (two tetrahedra). Id 1 has no face.
struct GroupedScene
{
    SimulationMesh mesh = twoTets({0, 2, -1, 2, 2, -1, 0, 2});
    GroupedScene() { mesh.triangles[7].volume_indices = {1, 0}; }
};

TEST(Temperature3D, GroupStartsAndTheFacesOfEachGroup)
{
    GroupedScene grouped;
    Scene scene(grouped.mesh, 1, linear);
    scene.setRange(1.0, 5.0);
    scene.init();
    const Record& data = scene.get(Manager::TEMPERATURE);
    ASSERT_FALSE(data.dirty);
    // Id 0: 2 faces, id 1: none, id 2: 3 outer faces, closing entry 3 x 5; two faces without id.
    EXPECT_EQ(data.indices2, (std::vector<unsigned>{0, 6, 6, 15}));
    ASSERT_EQ(data.positions.size(), 21u);
    EXPECT_EQ(data.normals.size(), 21u);
    EXPECT_EQ(data.auxPositions.size(), 21u);
    EXPECT_EQ(data.colors.size(), 21u);
    EXPECT_EQ(data.coefficients.size(), 21u * 4u);
    for (unsigned i = 0; i < 21; ++i)
        EXPECT_EQ(data.indices[i], i);

    // Group 0: tetrahedron 0 face 0 (0 2 1), then tetrahedron 1 face 2 (6 7 5).
    const std::vector<V3> group0{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 0, 0}};
    for (std::size_t i = 0; i < group0.size(); ++i)
        EXPECT_EQ(data.positions[i], F3(group0[i].x, group0[i].y, group0[i].z)) << i;
    // After the closing entry: tetrahedron 0 face 2 (2 3 1), then tetrahedron 1 face 1 (5 7 4).
    const std::vector<V3> none{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {3, 0, 0}, {2, 0, 1}, {2, 0, 0}};
    for (std::size_t i = 0; i < none.size(); ++i)
        EXPECT_EQ(data.positions[15 + i], F3(none[i].x, none[i].y, none[i].z)) << i;

    // The bottom face of tetrahedron 0 faces -z; offsets are each tetrahedron's first corner.
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(data.normals[i], F3(0, 0, -1));
        EXPECT_EQ(data.auxPositions[i], F3(0, 0, 0));
        EXPECT_EQ(data.auxPositions[3 + i], F3(2, 0, 0));
    }
    // The slanted face x + y + z = 1 has the unit normal (1, 1, 1) / sqrt 3.
    const float s = static_cast<float>(1.0 / std::sqrt(3.0));
    EXPECT_NEAR(data.normals[15].x, s, 1e-6);
    EXPECT_NEAR(data.normals[15].y, s, 1e-6);
    EXPECT_NEAR(data.normals[15].z, s, 1e-6);
    // The polynomial in coordinates from the first corner: T(0,0,0) = 1 and T(2,0,0) = 5.
    const std::vector<float> first{1, 2, 3, 4};
    const std::vector<float> second{5, 2, 3, 4};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(data.coefficients[k], first[k], 1e-5);
        EXPECT_NEAR(data.coefficients[3 * 4 + k], second[k], 1e-5);
    }
}

TEST(Temperature3D, QuadraticResultsCarryTenCoefficientsPerVertex)
{
    // T = x^2 around (2, 0, 0): 4 + 4 dx + dx^2.
    Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}, 2), 2, [](const V3& p) { return p.x * p.x; });
    scene.setRange(0.0, 9.0);
    scene.init();
    const Record& data = scene.get(Manager::TEMPERATURE);
    ASSERT_EQ(data.positions.size(), 24u);
    ASSERT_EQ(data.coefficients.size(), 24u * 10u);
    const std::vector<float> expected{4, 4, 0, 0, 1, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_NEAR(data.coefficients[12 * 10 + k], expected[k], 1e-4) << k;
}

TEST(Temperature3D, ColoursFromTheNodalTemperaturesOnTheRampUnclamped)
{
    struct Case
    {
        const char* name;
        bool autoExtent;
        double extentMin, extentMax, minT, maxT;
        // The colours of the nodes (0,0,0) T = 1, (1,0,0) T = 3, (0,1,0) T = 4, (0,0,1) T = 5.
        std::array<F4, 4> colours;
    };
    const F4 blue(0, 0, 1, 1), green(0, 1, 0, 1), yellow(1, 1, 0, 1), red(1, 0, 0, 1);
    const std::vector<Case> cases{
        {"auto extent over 1 to 5", true, 0, 0, 1, 5, {blue, green, yellow, red}},
        // Manual 3 to 4: T = 1 maps to -2, on the extended first piece (blue to cyan: g = 4x).
        {"manual extent, values outside it",
         false,
         3,
         4,
         1,
         5,
         {F4(0, -8, 1, 1), blue, red, F4(1, -4, 0, 1)}},
        {"equal ends: inverse range 0", true, 0, 0, 2, 2, {blue, blue, blue, blue}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
        scene.setRange(c.minT, c.maxT);
        scene.temperature.autoExtent = c.autoExtent;
        scene.temperature.extentMin = c.extentMin;
        scene.temperature.extentMax = c.extentMax;
        scene.init();
        const Record& data = scene.get(Manager::TEMPERATURE);
        ASSERT_EQ(data.positions.size(), 24u);
        // Tetrahedron 0 face 0 (nodes 0 2 1) and face 1 (nodes 1 3 0).
        expectColour(data.colors[0], c.colours[0], "node 0");
        expectColour(data.colors[1], c.colours[2], "node 2");
        expectColour(data.colors[2], c.colours[1], "node 1");
        expectColour(data.colors[4], c.colours[3], "node 3");
        if (c.minT == c.maxT)
        {
            EXPECT_EQ(data.valueInvRange, 0.0);
            EXPECT_EQ(data.gradientInvRange, 0.0);
        }
    }
}

TEST(Temperature3D, NothingWithoutTetrahedraOrCoefficients)
{
    {
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
        scene.result->coefficients.clear();
        scene.init();
        const Record& data = scene.get(Manager::TEMPERATURE);
        EXPECT_TRUE(data.dirty);
        EXPECT_TRUE(data.positions.empty());
        EXPECT_TRUE(scene.get(Manager::FLOW).dirty);
        EXPECT_TRUE(scene.get(Manager::FLOW_DIRECTION).dirty);
    }
    {
        // A coefficient list that does not give every tetrahedron its polynomial is not read.
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
        scene.result->coefficients.resize(6);
        scene.init();
        EXPECT_TRUE(scene.get(Manager::TEMPERATURE).dirty);
    }
    {
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
        scene.data->getMesh()->volumes.clear();
        scene.init();
        EXPECT_TRUE(scene.get(Manager::TEMPERATURE).dirty);
        EXPECT_TRUE(scene.get(Manager::ERROR).dirty);
    }
}

TEST(Error3D, RangeFromTheErrorsAndOnlyTetrahedraWithAnError)
{
    struct Case
    {
        const char* name;
        std::vector<double> errors;
        std::size_t vertices;
        double min, max;
    };
    // All eight faces are outer faces: 12 vertices per tetrahedron.
    const std::vector<Case> cases{
        {"one per tetrahedron", {0.5, 2.5}, 24, 0.5, 2.5},
        {"a shorter list covers the first tetrahedron", {0.5}, 12, 0.5, 0.5},
        {"a longer list is read for the tetrahedra only", {2.0, 1.0, 100.0}, 24, 1.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
        scene.result->errors = c.errors;
        scene.init();
        const Record& data = scene.get(Manager::ERROR);
        ASSERT_FALSE(data.dirty);
        EXPECT_EQ(data.positions.size(), c.vertices);
        EXPECT_EQ(data.indices.size(), c.vertices);
        EXPECT_EQ(data.gradientMin, c.min);
        EXPECT_EQ(data.gradientMax, c.max);
        EXPECT_EQ(data.valueInvRange, 0.0);
        if (c.vertices == 24 && c.errors.size() == 2)
        {
            expectColour(data.colors[0], F4(0, 0, 1, 1), "smallest error");
            expectColour(data.colors[12], F4(1, 0, 0, 1), "largest error");
        }
    }
    Scene empty(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear);
    empty.result->errors.clear();
    empty.init();
    EXPECT_TRUE(empty.get(Manager::ERROR).dirty);
}

TEST(MinTemperaturePoints3D, SkipsAdiabaticAndUnvisitedBoundariesAndFollowsTheSetting)
{
    BoundarySetting adiabatic;
    adiabatic.type = "adiabatic";
    Scene scene(twoTets({0, 0, 0, 0, 0, 0, 0, 0}), 1, linear, makeSolver({{}, adiabatic, {}, {}}));
    scene.analysis->boundary_analysis.resize(4);
    scene.analysis->boundary_analysis[0].min_t = 3.0;
    scene.analysis->boundary_analysis[0].min_t_pos = V3(1, 2, 3);
    scene.analysis->boundary_analysis[1].min_t = 1.0;
    // Boundary 2 received no surface: it keeps the largest double.
    scene.analysis->boundary_analysis[3].min_t = 99999.0;
    scene.analysis->boundary_analysis[3].min_t_pos = V3(4, 5, 6);
    scene.init();
    const auto& points = scene.manager.getMinTemperaturePoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].first, V3(1, 2, 3));
    EXPECT_EQ(points[0].second, 3.0);
    EXPECT_EQ(points[1].first, V3(4, 5, 6));

    scene.manager.temperatureSettings.minTemperaturePoints = false;
    EXPECT_TRUE(scene.manager.getMinTemperaturePoints().empty());
    scene.manager.temperatureSettings.minTemperaturePoints = true;
    EXPECT_EQ(scene.manager.getMinTemperaturePoints().size(), 2u);
}

} // namespace
