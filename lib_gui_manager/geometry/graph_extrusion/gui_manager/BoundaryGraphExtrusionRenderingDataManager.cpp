/*
 * Turns the boundary mesh into vertex arrays for drawing and picking, and translates picking ids
 * back to places in the mesh. generate fills both layers, the picking map and the extents in one
 * walk over the volumes, taking the colours from the dictionary. updateTriangle later patches the
 * three vertices of a single triangle, which works because vertices are not shared between
 * triangles. The picking lookups compare the stored pair with the present mesh, since the mesh may
 * have changed after the walk.
 */
#include "geometry/graph_extrusion/gui_manager/BoundaryGraphExtrusionRenderingDataManager.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "parameter/Parameters.h"
#include "rendering/GLPicking.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace ci::geometry
{

namespace
{

using Material = ci::heat_conduction_2d::Material;
using color_t = BoundaryGraphExtrusionRenderingDataManager::color_t;
using vec3_t = BoundaryGraphExtrusionRenderingDataManager::vec3_t;

// A negative index wraps to a huge value here, so test the sign before relying on the result.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Volumes of these materials take no boundary conditions and are not drawn.
bool drawsNothing(const Material& material)
{
    return material.m_type == Material::Adiabatic || material.m_type == Material::FixedTemperature ||
           material.m_type == Material::Transparent;
}

// Calls visit(id, map) for every condition node of the dictionary group
// "boundaries" in the group's order, until visit returns true. A node that
// no longer exists is passed over: drawing must not fail on a condition being
// removed.
template <class Visit>
void forEachBoundaryNode(const ci::DictionaryAlgorithmValidator& dictionary, Visit&& visit)
{
    for (const auto& entry : dictionary.getValidators(ci::heat_conduction_2d::boundariesDictionaryGroup))
    {
        // The locked pointer keeps the node alive while visit uses its map by reference.
        const boost::shared_ptr<ci::AlgorithmValidator> held = entry.second.lock();
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(held);
        if (!node)
            continue;
        const ParameterMap& map =
            static_cast<const ci::ParameterMapAlgorithmValidator&>(*node).getParameterMap();
        int id = -1;
        // A node without a readable "id" cannot be matched to a face, so it is passed over.
        if (!ci::get_param("id", map, id))
            continue;
        if (visit(id, map))
            return;
    }
}

// The colours of every condition, resolved once for a whole generation with
// the same rule as getBoundaryColor.
std::map<int, color_t> boundaryColours(const ci::DictionaryAlgorithmValidator& dictionary)
{
    std::map<int, color_t> colours;
    forEachBoundaryNode(dictionary,
                        [&colours](int id, const ParameterMap& map)
                        {
                            // The first node with an id wins and later duplicates are ignored,
                            // which agrees with getBoundaryColor stopping at its first match.
                            if (id != -1 && colours.count(id) == 0)
                            {
                                color_t colour = BoundaryGraphExtrusionRenderingDataManager::unassignedColor;
                                ci::get_param("color", map, colour);
                                colours.emplace(id, colour);
                            }
                            // Returning false keeps the walk going, as every node is wanted here.
                            return false;
                        });
    return colours;
}

// Normalised cross product of two edges, so the node order decides which side it points to. For
// (0,0,0), (2,0,0), (0,3,0) the product is (0,0,6), its length 6 and the result (0,0,1). A
// triangle without area gives the zero vector, where a division by 0 would give NaN.
vec3_t unitNormal(const vec3_t& p0, const vec3_t& p1, const vec3_t& p2)
{
    vec3_t n = (p1 - p0).cross(p2 - p0);
    const double length = std::sqrt(n.dot(n));
    if (length != 0.0)
        n = n / length;
    return n;
}

// Projects the point onto a coordinate plane chosen by the normal, so the texture is not squeezed
// on steep faces. Normal (0.8, 0, 0.6) fails the z test, and 0.8 > 0 then selects (y, z). A zero
// normal, or a tie between x and y, ends at (x, z).
ci::math::vec2<double> textureCoordinate(const vec3_t& p, const vec3_t& n)
{
    if (std::abs(n.z) > 0.8)
        return {p.x, p.y};
    if (std::abs(n.x) > std::abs(n.y))
        return {p.y, p.z};
    return {p.x, p.z};
}

// A face between two volumes of which one is adiabatic shows faintly: the
// user sees where the adiabatic part meets the rest.
bool faintInnerFace(const BoundaryGraphExtrusionRenderingDataManager::Mesh::triangle_t& triangle,
                    const BoundaryGraphExtrusionRenderingDataManager::Mesh& mesh)
{
    // With a number of volumes other than two the face does not separate a pair, so the question
    // does not arise.
    if (triangle.volume_indices.size() != 2)
        return false;
    for (const int v : triangle.volume_indices)
        if (v >= 0 && at(v) < mesh.volumes.size() && mesh.volumes[at(v)].data.m_type == Material::Adiabatic)
            return true;
    return false;
}

} // namespace

const color_t BoundaryGraphExtrusionRenderingDataManager::unassignedColor(1.0f, 1.0f, 1.0f, 0.6f);

BoundaryGraphExtrusionRenderingDataManager::BoundaryGraphExtrusionRenderingDataManager(
    const boost::shared_ptr<Mesh>& mesh,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary)
    : m_mesh(mesh), m_dictionary(dictionary)
{
    if (!mesh || !dictionary)
        throw std::invalid_argument("boundary mesh drawing: a mesh and a validator dictionary are required");
    // An inverted box: the first vertex replaces both bounds, whatever its coordinates.
    const double big = std::numeric_limits<double>::max();
    m_extentsMin = vec3_t(big, big, big);
    m_extentsMax = vec3_t(-big, -big, -big);
}

// Walks the volumes in mesh order and their triangles in list order, writing three vertices for
// each triangle into both layers. Being const, it can be called from getExtents; the results live
// in mutable members.
void BoundaryGraphExtrusionRenderingDataManager::generate(bool unassignedOnly) const
{
    if (!m_bInvalid && unassignedOnly == m_bUnassignedOnly)
        return;
    // Cleared first: an invalidation arriving during the rebuild is kept.
    m_bInvalid = false;
    // Kept because updateTriangle and getExtents must follow the option of the build they work on.
    m_bUnassignedOnly = unassignedOnly;
    m_renderingData.clear();
    m_volumeData.clear();
    // Picking ids restart at 0 with each build, so an id read from an earlier frame may now name
    // another triangle.
    m_pickingMap.clear();
    const double big = std::numeric_limits<double>::max();
    m_extentsMin = vec3_t(big, big, big);
    m_extentsMax = vec3_t(-big, -big, -big);
    ++m_generations;

    const Mesh& mesh = *m_mesh;
    // Looked up once before the loops, so the dictionary is not walked again for each triangle.
    const std::map<int, color_t> colours = boundaryColours(*m_dictionary);
    const auto colourOf = [&colours](int id)
    {
        const auto found = colours.find(id);
        return found != colours.end() ? found->second : unassignedColor;
    };

    m_renderingData.reserve(mesh.volumes.size());
    m_volumeData.reserve(mesh.volumes.size());
    // Runs on across volumes. If volume 0 draws 4 triangles, they take ids 0 to 3 and the next
    // drawn volume starts at 4. Volumes that draw nothing use up no ids.
    unsigned int counter = 0;
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
    {
        const Mesh::volume_t& volume = mesh.volumes[v];
        BoundaryGraphExtrusionRenderingData data;
        BoundaryGraphExtrusionRenderingVolumeData shaded;
        shaded.material = boost::make_shared<Material>(volume.data);
        if (!drawsNothing(volume.data))
        {
            // Three vertices per triangle with no sharing, because neighbouring triangles may need
            // different colours at the same node.
            const std::size_t vertices = 3 * volume.indices.size();
            data.positions.reserve(vertices);
            data.colors.reserve(vertices);
            data.pickingColors.reserve(vertices);
            data.indices.reserve(vertices);
            shaded.positions.reserve(vertices);
            shaded.normals.reserve(vertices);
            shaded.textureCoordinates.reserve(vertices);
            shaded.indices.reserve(vertices);
            for (std::size_t j = 0; j < volume.indices.size(); ++j, ++counter)
            {
                // Precondition: the triangle index and its node indices lie within the mesh, as
                // they are used directly from here on.
                const int t = volume.indices[j];
                const Mesh::triangle_t& triangle = mesh.triangles[at(t)];
                const auto& nodes = triangle.node_indices;
                const vec3_t n = unitNormal(mesh.positions[at(nodes[0])], mesh.positions[at(nodes[1])],
                                            mesh.positions[at(nodes[2])]);
                color_t colour = unassignedColor;
                color_t picking(0.0f, 0.0f, 0.0f, 0.0f);
                ci::rendering::toGLPickingColor(counter, picking);
                if (isTriangleBoundary(triangle, t, mesh.edges, mesh.volumes))
                {
                    colour = triangle.data.boundary_id == -1 ? unassignedColor
                                                             : colourOf(triangle.data.boundary_id);
                    // Faces that take no condition keep alpha 0, yet they still use up an id and a
                    // map entry. That way the position in the map equals the place in the volume's
                    // list.
                    picking.w = 1.0f;
                }
                else
                    colour = color_t(0.5f, 0.5f, 0.5f, faintInnerFace(triangle, mesh) ? 0.15f : 0.0f);
                // Ids only grow: each entry goes at the end.
                m_pickingMap.emplace_hint(m_pickingMap.end(), counter,
                                          std::make_pair(static_cast<int>(v), static_cast<int>(j)));

                // A hidden face is collapsed to a point instead of being left out. It covers no
                // area, and the vertices of later triangles keep their 3j places.
                const bool hidden = unassignedOnly && triangle.data.boundary_id != -1;
                for (const int node : nodes)
                {
                    const vec3_t& p = mesh.positions[at(node)];
                    const vec3_t shown = hidden ? vec3_t(0.0, 0.0, 0.0) : p;
                    // The box follows the emitted position, so a hidden face contributes the
                    // origin and not its real corners.
                    m_extentsMin =
                        vec3_t(std::min(m_extentsMin.x, shown.x), std::min(m_extentsMin.y, shown.y),
                               std::min(m_extentsMin.z, shown.z));
                    m_extentsMax =
                        vec3_t(std::max(m_extentsMax.x, shown.x), std::max(m_extentsMax.y, shown.y),
                               std::max(m_extentsMax.z, shown.z));
                    // Each vertex is its own index, so this list simply counts 0, 1, 2 and so on.
                    data.indices.push_back(static_cast<unsigned int>(data.positions.size()));
                    data.positions.push_back(shown);
                    data.colors.push_back(colour);
                    data.pickingColors.push_back(picking);

                    shaded.indices.push_back(static_cast<unsigned int>(shaded.positions.size()));
                    shaded.normals.push_back(n);
                    // Takes the real corner even for a hidden face: hiding concerns the boundary
                    // layer alone.
                    shaded.positions.push_back(p);
                    shaded.textureCoordinates.push_back(textureCoordinate(p, n));
                }
            }
        }
        // Stored even when empty, so that entry v belongs to mesh volume v.
        m_renderingData.push_back(std::move(data));
        m_volumeData.push_back(std::move(shaded));
    }
}

bool BoundaryGraphExtrusionRenderingDataManager::resolve(unsigned int pickingId, int& volume,
                                                         int& position) const
{
    const auto found = m_pickingMap.find(pickingId);
    if (found == m_pickingMap.end())
        return false;
    // The outputs are written before the range checks, so they mean something only when the result
    // is true.
    volume = found->second.first;
    position = found->second.second;
    if (volume < 0 || at(volume) >= m_mesh->volumes.size())
        return false;
    return position >= 0 && at(position) < m_mesh->volumes[at(volume)].indices.size();
}

int BoundaryGraphExtrusionRenderingDataManager::getMeshVolumeID(unsigned int pickingId) const
{
    const auto found = m_pickingMap.find(pickingId);
    if (found == m_pickingMap.end())
        return -1;
    // The position is not checked here. If the volume's list has become shorter, this can still
    // name the volume while getMeshTriangleID answers -1.
    const int volume = found->second.first;
    return volume >= 0 && at(volume) < m_mesh->volumes.size() ? volume : -1;
}

int BoundaryGraphExtrusionRenderingDataManager::getMeshTriangleID(unsigned int pickingId) const
{
    int volume = -1;
    int position = -1;
    // The answer is a place in the volume's triangle list and not an index into the mesh's
    // triangles; updateTriangle shows the extra step through the volume's indices.
    return resolve(pickingId, volume, position) ? position : -1;
}

void BoundaryGraphExtrusionRenderingDataManager::updateTriangle(unsigned int pickingId)
{
    int volume = -1;
    int position = -1;
    if (!resolve(pickingId, volume, position) || at(volume) >= m_renderingData.size())
        return;
    BoundaryGraphExtrusionRenderingData& data = m_renderingData[at(volume)];
    // Position 4, for example, owns vertices 12, 13 and 14.
    const std::size_t first = 3 * at(position);
    if (first + 3 > data.positions.size() || first + 3 > data.colors.size())
        return;
    const int t = m_mesh->volumes[at(volume)].indices[at(position)];
    if (t < 0 || at(t) >= m_mesh->triangles.size())
        return;
    const int id = m_mesh->triangles[at(t)].data.boundary_id;
    // The triangle has just gained a condition while assigned faces are hidden. Moving its corners
    // together removes it from view, so its colour no longer matters.
    if (id != -1 && m_bUnassignedOnly)
    {
        for (std::size_t k = first; k < first + 3; ++k)
            data.positions[k] = vec3_t(0.0, 0.0, 0.0);
        return;
    }
    color_t colour = unassignedColor;
    getBoundaryColor(id, colour);
    for (std::size_t k = first; k < first + 3; ++k)
        data.colors[k] = colour;
}

void BoundaryGraphExtrusionRenderingDataManager::getBoundaryColor(int boundaryId, color_t& colour) const
{
    // Set first, so that each path without a colour of its own ends with this one.
    colour = unassignedColor;
    if (boundaryId == -1)
        return;
    forEachBoundaryNode(*m_dictionary,
                        [&](int id, const ParameterMap& map)
                        {
                            if (id != boundaryId)
                                return false;
                            ci::get_param("color", map, colour);
                            // Stops at the first match, even when that node had no readable
                            // colour.
                            return true;
                        });
}

void BoundaryGraphExtrusionRenderingDataManager::getExtents(vec3_t& min, vec3_t& max) const
{
    // Passing the stored flag back means that only an invalidation causes a rebuild, and the hide
    // option stays as it was.
    generate(m_bUnassignedOnly);
    min = m_extentsMin;
    max = m_extentsMax;
}

void BoundaryGraphExtrusionRenderingDataManager::clear()
{
    m_renderingData.clear();
    m_volumeData.clear();
    m_pickingMap.clear();
    // Without this, generate with an unchanged flag would return early and leave the layers empty.
    m_bInvalid = true;
}

} // namespace ci::geometry
