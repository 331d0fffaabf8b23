// The drawing data of the 3D boundary mesh on meshes made by the real
// boundary copy step: one entry per volume (also for volumes that draw
// nothing), colours and picking colours, the "Hide assigned" layer, the
// picking map against the mesh as it is now, lazy generation and the extents.

#include "BoundaryMeshEditorScene.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "rendering/GLPicking.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace boundary_mesh_test;

// Colour expected wherever no live condition supplies one, whether the face has no id, an id that
// matches no condition, or an id whose condition node has expired.
const Colour unassigned(1.0f, 1.0f, 1.0f, 0.6f);

// The volume and list position of the triangle's first drawing.
std::pair<int, int> drawingOf(const Scene& s, int t, bool unassignedOnly = false)
{
    // pickingIDOf generates the data with the given flag first, so the map read next belongs to
    // that generation. A triangle that isn't drawn gives -1, which the cast turns into a huge key,
    // and at() then throws instead of returning another face's entry.
    const int id = s.pickingIDOf(t, unassignedOnly);
    const auto& entry = s.data().getPickingMap().at(static_cast<unsigned int>(id));
    return entry;
}

// Reads the first of the triangle's three vertices, which sit at 3 * position in the layer. The
// lookup generates with the flag off, so calling this after generate(true) brings hidden faces
// back.
Colour colourOfDrawn(const Scene& s, int t)
{
    const auto where = drawingOf(s, t);
    return s.data()
        .getTriangles()[static_cast<std::size_t>(where.first)]
        .colors[3 * static_cast<std::size_t>(where.second)];
}

Colour pickingOfDrawn(const Scene& s, int t)
{
    const auto where = drawingOf(s, t);
    return s.data()
        .getTriangles()[static_cast<std::size_t>(where.first)]
        .pickingColors[3 * static_cast<std::size_t>(where.second)];
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, MeshWithoutVolumesLeavesTheEmptyBox)
{
    RenderingData data(boost::make_shared<Mesh>(), boost::make_shared<ci::DictionaryAlgorithmValidator>());
    Vec3 min;
    Vec3 max;
    // No generate() call comes first; the extents have to be usable without one. With no vertex to
    // take in, the box stays inverted, minimum at +max and maximum at -max, so merging it with a
    // real box leaves the real box unchanged.
    data.getExtents(min, max);
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(min, Vec3(big, big, big));
    EXPECT_EQ(max, Vec3(-big, -big, -big));
    EXPECT_TRUE(data.getTriangles().empty());
    EXPECT_TRUE(data.getVolumes().empty());
    EXPECT_THROW(RenderingData(nullptr, boost::make_shared<ci::DictionaryAlgorithmValidator>()),
                 std::invalid_argument);
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, LayersFollowTheMeshVolumesAndTheirTriangleLists)
{
    Scene s(twoBoxes(Material::Adiabatic));
    s.data().generate(false);
    const auto& layers = s.data().getTriangles();
    const auto& volumes = s.data().getVolumes();
    ASSERT_EQ(s.mesh().volumes.size(), 2u);
    ASSERT_EQ(layers.size(), 2u);
    ASSERT_EQ(volumes.size(), 2u);
    // Next expected picking id. It advances per drawn triangle across both volumes, so the second
    // drawn volume would continue where the first stopped.
    unsigned int nextID = 0;
    for (std::size_t v = 0; v < 2; ++v)
    {
        SCOPED_TRACE(v);
        const auto& volume = s.mesh().volumes[v];
        ASSERT_TRUE(volumes[v].material);
        EXPECT_EQ(volumes[v].material->m_type, volume.data.m_type);
        if (volume.data.m_type == Material::Adiabatic)
        {
            EXPECT_TRUE(layers[v].positions.empty()) << "keeps its place, draws nothing";
            EXPECT_TRUE(volumes[v].positions.empty());
            // Leaves nextID alone: the volume keeps its index in both arrays but uses up no
            // picking ids.
            continue;
        }
        // Vertices are not shared between triangles: a volume listing 12 triangles has 36
        // positions. That is what lets each face have its own colour and be moved on its own.
        ASSERT_EQ(layers[v].positions.size(), 3 * volume.indices.size());
        ASSERT_EQ(volumes[v].normals.size(), 3 * volume.indices.size());
        for (std::size_t j = 0; j < volume.indices.size(); ++j)
        {
            const auto& nodes = s.mesh().triangles[static_cast<std::size_t>(volume.indices[j])].node_indices;
            for (std::size_t k = 0; k < 3; ++k)
            {
                EXPECT_EQ(layers[v].indices[3 * j + k], 3 * j + k);
                EXPECT_EQ(layers[v].positions[3 * j + k],
                          s.mesh().positions[static_cast<std::size_t>(nodes[k])]);
            }
            const auto entry = s.data().getPickingMap().at(nextID);
            EXPECT_EQ(entry, std::make_pair(static_cast<int>(v), static_cast<int>(j)));
            // Picking colours are stored as fractions from 0 to 1, while the id is decoded from
            // channel values up to 255, hence the scaling of x, y and z. Alpha carries no part of
            // the id and is left as it is.
            Colour picking = layers[v].pickingColors[3 * j];
            picking.x *= 255.0f;
            picking.y *= 255.0f;
            picking.z *= 255.0f;
            EXPECT_EQ(ci::rendering::toGLPickingID(picking), nextID);
            ++nextID;
            // Texture coordinates from the two axes across the normal.
            const Vec3 n = volumes[v].normals[3 * j];
            const Vec3& p = volumes[v].positions[3 * j];
            const auto uv = volumes[v].textureCoordinates[3 * j];
            // Caps, with a normal along z, take (x, y). On the walls the larger horizontal
            // component decides: normal (-1, 0, 0) takes (y, z) and normal (0, 1, 0) takes (x, z).
            if (std::abs(n.z) > 0.8)
                EXPECT_EQ(uv, ci::math::vec2<double>(p.x, p.y));
            else if (std::abs(n.x) > std::abs(n.y))
                EXPECT_EQ(uv, ci::math::vec2<double>(p.y, p.z));
            else
                EXPECT_EQ(uv, ci::math::vec2<double>(p.x, p.z));
        }
    }
    EXPECT_EQ(s.data().getPickingMap().size(), nextID) << "ids run only over drawn volumes";
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, ColoursOfAssignedUnknownAndExcludedFaces)
{
    {
        Scene s;
        // The side's two triangles carry ids; the opposite side's carry none.
        const std::vector<int> wall = s.side(Vec3(-1, 0, 0));
        ASSERT_EQ(wall.size(), 2u);
        const int bare = s.side(Vec3(1, 0, 0)).front();
        const int inner = s.faces([&](int t) { return !s.takesConditions(t); }).front();
        // The scene has three conditions, ids 0 to 2, so 1 finds colourOf(1) = (0.2, 0.5, 0.9, 1)
        // and 7 finds nothing. setIDs also invalidates the rendering data, so the next lookup
        // draws the new ids.
        s.setIDs({wall[0]}, 1);
        s.setIDs({wall[1]}, 7);
        const struct
        {
            const char* what;
            int triangle;
            Colour colour;
            // 1 for faces that can take a condition, even when they have none yet, and 0 for faces
            // between volumes.
            float pickingAlpha;
        } cases[] = {
            {"assigned", wall[0], colourOf(1), 1.0f},
            {"an id no condition carries", wall[1], unassigned, 1.0f},
            {"unassigned", bare, unassigned, 1.0f},
            {"between two standard boxes", inner, Colour(0.5f, 0.5f, 0.5f, 0.0f), 0.0f},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(colourOfDrawn(s, c.triangle), c.colour);
            EXPECT_EQ(pickingOfDrawn(s, c.triangle).w, c.pickingAlpha);
        }
    }
    {
        SCOPED_TRACE("between a standard and an adiabatic box: faint grey");
        Scene s(twoBoxes(Material::Adiabatic));
        const int inner =
            s.faces([&](int t)
                    { return s.mesh().triangles[static_cast<std::size_t>(t)].volume_indices.size() == 2; })
                .front();
        // The copy listed by the standard box is drawn.
        int drawnCopy = -1;
        // The shared plane lies at x = 0.4, hence the narrow centroid window. A triangle listed
        // just by the adiabatic volume has no picking id, so the test for id >= 0 leaves the copy
        // that the standard box draws.
        for (const int t : s.faces([&](int t) { return !s.takesConditions(t); }))
            if (s.pickingIDOf(t) >= 0 && s.centroidOf(t).x > 0.39 && s.centroidOf(t).x < 0.41)
                drawnCopy = t;
        ASSERT_NE(inner, -1);
        ASSERT_NE(drawnCopy, -1);
        EXPECT_EQ(colourOfDrawn(s, drawnCopy), Colour(0.5f, 0.5f, 0.5f, 0.15f));
        EXPECT_EQ(pickingOfDrawn(s, drawnCopy).w, 0.0f);
    }
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, HideAssignedMovesAssignedFacesToTheOrigin)
{
    Scene s;
    s.pipeline.setStack({{0, 0.3, 1, 0.0, 2.0, 2.0}});
    ASSERT_TRUE(s.pipeline.copy->validate());
    Vec3 min;
    Vec3 max;
    s.data().generate(false);
    s.data().getExtents(min, max);
    // Needed for the later check: if the box already reached the origin, a minimum of 0 would not
    // show that a face had been moved there.
    ASSERT_GT(std::min(min.x, min.y), 1.0) << "the section is placed away from the origin";

    const int face = s.side(Vec3(-1, 0, 0)).front();
    // Id 0 is a real condition, so the lowest id must count as assigned too.
    s.setIDs({face}, 0);
    s.data().generate(true);
    // The flag must be passed as true here; the default would regenerate with assigned faces shown
    // and put this one back in place.
    const auto where = drawingOf(s, face, true);
    const auto& layer = s.data().getTriangles()[static_cast<std::size_t>(where.first)];
    // All three corners fall on one point, so the triangle has no area. It still keeps its slot in
    // the layer and its picking id, which is how drawingOf finds it.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(layer.positions[3 * static_cast<std::size_t>(where.second) + k], Vec3(0, 0, 0));
    s.data().getExtents(min, max);
    EXPECT_EQ(std::min(min.x, min.y), 0.0) << "the extents include the origin";
    EXPECT_TRUE(s.data().isUnassignedOnly());

    SCOPED_TRACE("a single assignment while hidden moves the face away as well");
    const int other = s.side(Vec3(-1, 0, 0)).back();
    s.editor->setCurrentBoundaryID(1);
    s.editor->startOperation(Editor::OperationAssign);
    s.editor->setPickedTriangleIDs({s.pickingIDOf(other, true)});
    // Read after pickingIDOf, which may itself generate, so that the comparison below covers the
    // click alone.
    const unsigned long generations = s.data().getGenerationCount();
    ASSERT_TRUE(s.editor->OnMouseLeftDown(Vec3(), 0.0));
    EXPECT_FALSE(s.data().isInvalid()) << "a click patches the layer in place";
    const auto at = drawingOf(s, other, true);
    // Checked after drawingOf, which calls generate(true) again: the patched layer must count as
    // valid for that call as well.
    EXPECT_EQ(s.data().getGenerationCount(), generations);
    EXPECT_EQ(s.data()
                  .getTriangles()[static_cast<std::size_t>(at.first)]
                  .positions[3 * static_cast<std::size_t>(at.second)],
              Vec3(0, 0, 0));
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, GenerationRunsOnlyWhenInvalidOrTheFlagChanges)
{
    Scene s;
    const RenderingData& data = s.data();
    data.generate(false);
    const unsigned long first = data.getGenerationCount();
    // A press as the canvas makes it while "Hide assigned" is on, then the next frame.
    const auto clickWhileHidden = [&](Editor::OperationMode mode, int face)
    {
        // The picking id is looked up with the flag on, matching the generate(true) that ends the
        // press. With differing flags each step would force a rebuild and spoil the count.
        s.editor->setCurrentBoundaryID(1);
        s.editor->startOperation(mode);
        s.editor->setPickedTriangleIDs({s.pickingIDOf(face, true)});
        EXPECT_TRUE(s.editor->OnMouseLeftDown(Vec3(), 0.0));
        data.generate(true);
    };
    // The cases share one scene and depend on their order. The third turns the flag on, and the
    // later ones rely on it staying on: if invalidation reset it, the click's generate(true) would
    // add a rebuild. Over the whole table the count rises by 3.
    const struct
    {
        const char* what;
        std::function<void()> action;
        bool rebuilds;
    } cases[] = {
        {"the same flag again", [&] { data.generate(false); }, false},
        {"extents with valid data",
         [&]
         {
             Vec3 a, b;
             data.getExtents(a, b);
         },
         false},
        {"the flag changed", [&] { data.generate(true); }, true},
        {"invalidated, then extents (keeping the flag)",
         [&]
         {
             data.invalidate();
             Vec3 a, b;
             data.getExtents(a, b);
         },
         true},
        {"a click", [&] { clickWhileHidden(Editor::OperationAssign, s.side(Vec3(-1, 0, 0)).front()); },
         false},
        {"a strip", [&] { clickWhileHidden(Editor::OperationAssignStrip, s.side(Vec3(1, 0, 0)).front()); },
         true},
    };
    unsigned long expected = first;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.action();
        // Exact count, so a case that rebuilds twice fails just like one that doesn't rebuild.
        expected += c.rebuilds ? 1 : 0;
        EXPECT_EQ(data.getGenerationCount(), expected);
    }
    EXPECT_TRUE(data.isUnassignedOnly());
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, PickingIdsOfAnOlderGenerationDoNotResolve)
{
    Scene s;
    const int face = s.side(Vec3(-1, 0, 0)).front();
    const int id = s.pickingIDOf(face);
    ASSERT_GE(id, 0);
    const auto known = static_cast<unsigned int>(id);
    EXPECT_GE(s.data().getMeshVolumeID(known), 0);
    // 8388608 lies far beyond the ids this small mesh can produce, so it stands for an id missing
    // from the map.
    EXPECT_EQ(s.data().getMeshVolumeID(1u << 23), -1);
    // A mesh that lost its volumes since the generation.
    const auto volumes = s.mesh().volumes;
    // The mesh changes without invalidating the data, so the picking map still holds the entry for
    // this id. The lookups must therefore check the entry against the current mesh. Calling
    // pickingIDOf here would regenerate and lose the stale entry.
    s.mesh().volumes.clear();
    EXPECT_EQ(s.data().getMeshVolumeID(known), -1);
    EXPECT_EQ(s.data().getMeshTriangleID(known), -1);
    s.editor->setPickedTriangleIDs({id});
    // A picked id that no longer resolves must make the assignment report failure.
    EXPECT_FALSE(s.editor->assignBoundary(0, true));
    s.mesh().volumes = volumes;
    // The volume index is valid again, but its triangle list is empty, so even position 0 is out
    // of range. This reaches the second bounds check, which the cleared volume list could not.
    s.mesh().volumes[0].indices.clear();
    s.mesh().volumes[1].indices.clear();
    EXPECT_EQ(s.data().getMeshTriangleID(known), -1) << "a position past the volume's list";
}

TEST(BoundaryGraphExtrusionRenderingDataManagerTest, ExpiredConditionNodeGivesTheStartColour)
{
    // Starts with no conditions, so "boundary0", connected by hand below, is the one entry that id
    // 0 can match.
    Scene s(twoBoxes(), 0);
    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
    ci::ParameterMap map;
    ci::set_param("id", map, 0);
    ci::set_param("color", map, Colour(1, 0, 0, 1));
    node->setParameterMap(map, false);
    s.dictionary->connect(node, ci::heat_conduction_2d::boundariesDictionaryGroup, "boundary0");
    Colour colour;
    // Shows that the node is found while alive. It also leaves red in the variable, so the later
    // check proves that the start colour is written and not merely left over.
    s.data().getBoundaryColor(0, colour);
    ASSERT_EQ(colour, Colour(1, 0, 0, 1));

    ci::AlgorithmValidator::disconnect(s.dictionary, node);
    node.reset();
    // Confirms the setup: the key must still be in the dictionary with a dead weak pointer behind
    // it. If the key were gone, the test would exercise an unknown id instead.
    ASSERT_TRUE(s.dictionary->getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup)
                    .at("boundary0")
                    .expired());
    s.data().getBoundaryColor(0, colour);
    EXPECT_EQ(colour, unassigned);
    // Sends the same expired entry through a full generation, where id 0 is looked up while
    // colouring a face.
    s.setIDs({s.side(Vec3(-1, 0, 0)).front()}, 0);
    EXPECT_NO_THROW(s.data().generate(false));
    EXPECT_EQ(colourOfDrawn(s, s.side(Vec3(-1, 0, 0)).front()), unassigned);
}

} // namespace
