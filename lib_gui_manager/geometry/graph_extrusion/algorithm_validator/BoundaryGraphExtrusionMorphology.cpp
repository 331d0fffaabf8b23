/*
 * Counts, per boundary id, the contacts between mesh triangles and the triangles that carry the
 * id. validate fills both tables in one full pass, while getNeighboursID lists one triangle's
 * contacts as raw ids.
 */
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionMorphology.h"

#include <stdexcept>

namespace ci::geometry
{

namespace
{
// connectedBoundaries meets each contact from both of its triangles.
constexpr int kCountsPerContact = 2;
} // namespace

BoundaryGraphExtrusionMorphology::BoundaryGraphExtrusionMorphology(const boost::shared_ptr<Mesh>& mesh)
    : Graph2DBoundaryMorphologyBase(kCountsPerContact), m_mesh(mesh)
{
    if (!mesh)
        throw std::invalid_argument("boundary morphology: no boundary mesh was given");
}

void BoundaryGraphExtrusionMorphology::getNeighboursID(int triangle, std::vector<int>& out) const
{
    out.clear();
    const Mesh& mesh = *m_mesh;
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= mesh.triangles.size())
        return;
    for (const int node : mesh.triangles[static_cast<std::size_t>(triangle)].node_indices)
    {
        if (node < 0 || static_cast<std::size_t>(node) >= mesh.nodes.size())
            continue;
        for (const int u : mesh.nodes[static_cast<std::size_t>(node)].triangle_indices)
        {
            // A triangle that shares an edge with this one is met at both end nodes and listed
            // twice. The repeats are the contact count, so they must not be merged.
            if (u == triangle || u < 0 || static_cast<std::size_t>(u) >= mesh.triangles.size())
                continue;
            const int id = mesh.triangles[static_cast<std::size_t>(u)].data.boundary_id;
            if (id >= 0)
                out.push_back(id);
        }
    }
}

bool BoundaryGraphExtrusionMorphology::validate()
{
    // Until the flag is reset, a repeated call leaves the tables alone and reports false.
    if (m_bValidated)
        return false;
    connectedBoundaries(*m_mesh, std::vector<int>(), m_neighbourCounts);
    m_usageCounts.clear();
    for (const auto& triangle : m_mesh->triangles)
        if (triangle.data.boundary_id >= 0)
        {
            // The increment below indexes by id without a check, so the table has to grow first.
            growUsage(triangle.data.boundary_id);
            ++m_usageCounts[static_cast<std::size_t>(triangle.data.boundary_id)];
        }
    m_bValidated = true;
    return true;
}

} // namespace ci::geometry
