#pragma once

// The drawing data of the 3D boundary mesh while boundary conditions are
// assigned: for every mesh volume a boundary layer (one vertex per triangle
// corner, coloured by the triangle's condition, with the colour that names the
// triangle in a picking frame) and a shaded volume layer (normals, texture
// coordinates, the volume's material). It keeps the map from picking ids back
// to mesh triangles, through which the 3D boundary editor resolves clicks, and
// the box of what it emitted, which the canvas fits the camera to.
//
// The 3D boundary editor owns it, on the mesh of the boundary copy step and
// the project's dictionary (the source of the condition colours). The canvas
// calls generate before every use; generation is lazy: it runs only after an
// invalidation or when the "Hide assigned" flag changes.
//
// Threads: built and read on the GUI thread. The invalid flag alone may be set
// from the task thread that validates the boundary copy step (through the
// editor's invalidateUI), hence atomic.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
}

namespace ci::geometry
{

// The boundary layer of one mesh volume. The j-th triangle of the volume's
// triangle list owns vertices 3j, 3j + 1 and 3j + 2 (its nodes in order), so
// that its colour can change alone.
struct BoundaryGraphExtrusionRenderingData
{
    std::vector<ci::math::vec3<double>> positions;
    // The condition's colour; alpha 0 hides faces that take no condition.
    std::vector<ci::math::vec4<float>> colors;
    // The triangle's picking id as a colour; alpha 0 makes it unpickable.
    std::vector<ci::math::vec4<float>> pickingColors;
    std::vector<unsigned int> indices;
};

// The shaded layer of one mesh volume, with the same vertex layout.
struct BoundaryGraphExtrusionRenderingVolumeData
{
    std::vector<ci::math::vec3<double>> positions;
    std::vector<ci::math::vec3<double>> normals;
    std::vector<ci::math::vec2<double>> textureCoordinates;
    std::vector<unsigned int> indices;
    // A copy of the volume's material taken at generation; never null after
    // a generation.
    boost::shared_ptr<ci::heat_conduction_2d::Material> material;
};

class BoundaryGraphExtrusionRenderingDataManager
{
public:
    using Mesh = ci::heat_conduction_3d::BoundaryMesh;
    using vec3_t = ci::math::vec3<double>;
    using color_t = ci::math::vec4<float>;
    using triangles_t = std::vector<BoundaryGraphExtrusionRenderingData>;
    using volumes_t = std::vector<BoundaryGraphExtrusionRenderingVolumeData>;
    // Picking id -> (volume index, position in that volume's triangle list).
    using picking_map_t = std::map<unsigned int, std::pair<int, int>>;

    // The colour of unassigned faces, and of conditions without a colour.
    static const color_t unassignedColor;

    // Both pointers are required (std::invalid_argument otherwise).
    BoundaryGraphExtrusionRenderingDataManager(
        const boost::shared_ptr<Mesh>& mesh,
        const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary);

    // Rebuilds both layers, the picking map and the extents when invalid or
    // when `unassignedOnly` differs from the last generation's; then assigned
    // faces are emitted at the origin (the "Hide assigned" option).
    void generate(bool unassignedOnly) const;
    // Refreshes the triangle of this picking id after its condition changed:
    // its three colours, or (when the last generation hid assigned faces and it
    // now has a condition) its three positions moved to the origin. Nothing
    // for an id that does not resolve.
    void updateTriangle(unsigned int pickingId);

    // Answers from the last generation: -1 when the id is unknown or no
    // longer fits the mesh.
    int getMeshVolumeID(unsigned int pickingId) const;
    int getMeshTriangleID(unsigned int pickingId) const;

    // The colour the condition's node in the dictionary group "boundaries"
    // gives (the first in the group's order whose "id" equals boundaryId);
    // unassignedColor for -1, for an id no node carries and for a node
    // without a readable "color". A node that no longer exists matches
    // nothing.
    void getBoundaryColor(int boundaryId, color_t& colour) const;

    // The box of the emitted boundary vertices, after generating with the
    // last generation's flag; +max / -max double when nothing was emitted.
    void getExtents(vec3_t& min, vec3_t& max) const;

    // Empties both layers and the picking map and marks the data invalid;
    // the extents stay.
    void clear();
    void invalidate() const { m_bInvalid = true; }
    bool isInvalid() const { return m_bInvalid; }

    // The layers of the last generation, one entry per mesh volume in mesh
    // order (callers generate first).
    const triangles_t& getTriangles() const { return m_renderingData; }
    const volumes_t& getVolumes() const { return m_volumeData; }
    const picking_map_t& getPickingMap() const { return m_pickingMap; }
    bool isUnassignedOnly() const { return m_bUnassignedOnly; }
    // How many generations ran.
    unsigned long getGenerationCount() const { return m_generations; }

    const boost::shared_ptr<Mesh>& getMesh() const { return m_mesh; }

private:
    // The volume and triangle-list position of a picking id, checked against
    // the mesh as it is now; false when it does not resolve.
    bool resolve(unsigned int pickingId, int& volume, int& position) const;

    boost::shared_ptr<Mesh> m_mesh;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> m_dictionary;
    mutable std::atomic<bool> m_bInvalid{true};
    mutable triangles_t m_renderingData;
    mutable volumes_t m_volumeData;
    mutable bool m_bUnassignedOnly = false;
    mutable picking_map_t m_pickingMap;
    mutable vec3_t m_extentsMin;
    mutable vec3_t m_extentsMax;
    mutable unsigned long m_generations = 0;
};

} // namespace ci::geometry
