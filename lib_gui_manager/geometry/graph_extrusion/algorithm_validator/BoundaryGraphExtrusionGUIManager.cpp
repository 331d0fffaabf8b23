/*
 * Assigns boundary condition ids to the triangles of a shared 3D mesh and keeps the undo history,
 * drawing and morphology in step with them. Picked ids arrive first, a mouse press then resolves
 * them to mesh triangles, and the mode decides between a single assignment, a fill over edge
 * neighbours or a read of the id. Most edits go through changeTriangle, which informs the
 * morphology one triangle at a time; code that writes ids directly resets the morphology as a
 * whole. Snapshots are taken after an edit, so the top of the history matches the mesh.
 */
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionGUIManager.h"

#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopy.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionMorphology.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstddef>
#include <deque>
#include <stdexcept>

namespace ci::geometry
{

namespace
{

using vec3_t = ci::math::vec3<double>;

// Normals within this cosine count as one smooth surface for the double click.
constexpr double kCoplanarCosine = 0.95;

// A negative index would wrap to a huge value here, so indices that may be negative are tested for
// sign before they are used.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// The direction follows the node order: nodes (0,0,0), (2,0,0), (0,2,0) give the cross product
// (0,0,4) and the result (0,0,1). Two flat neighbours with opposite node order therefore have a
// dot product of -1 and do not count as smooth.
vec3_t unitNormal(const BoundaryGraphExtrusionGUIManager::Mesh& mesh, int triangle)
{
    const auto& n = mesh.triangles[at(triangle)].node_indices;
    const vec3_t& p0 = mesh.positions[at(n[0])];
    vec3_t normal = (mesh.positions[at(n[1])] - p0).cross(mesh.positions[at(n[2])] - p0);
    const double length = std::sqrt(normal.dot(normal));
    // A triangle without area keeps the zero vector, which avoids a division by zero. Its dot
    // product with any normal is 0, below the cosine limit, so a smooth fill does not cross it.
    if (length != 0.0)
        normal = normal / length;
    return normal;
}

// Calls visit(u) for every other triangle on each edge of the triangle, edges
// in the triangle's order and triangles in the edge's order.
template <class Visit>
void forEachEdgeNeighbour(const BoundaryGraphExtrusionGUIManager::Mesh& mesh, int triangle, Visit&& visit)
{
    for (const int e : mesh.triangles[at(triangle)].edge_indices)
    {
        if (e < 0 || at(e) >= mesh.edges.size())
            continue;
        // An edge may list more than two triangles, and each of the others is visited. A triangle
        // that shares two edges with this one is visited twice, so visitors must tolerate repeats.
        for (const int u : mesh.edges[at(e)].triangles)
            if (u != triangle && u >= 0 && at(u) < mesh.triangles.size())
                visit(u);
    }
}

} // namespace

BoundaryGraphExtrusionGUIManager::BoundaryGraphExtrusionGUIManager(
    const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::shared_ptr<Mesh>& mesh,
    const boost::shared_ptr<ci::DictionaryAlgorithmValidator>& dictionary,
    const ParameterMap& defaultBoundary, const DescriptorList& boundaryDescriptors,
    const DescriptorList& couplingDescriptors, const DescriptorList& groupingDescriptors, int undoDepth)
    : base_t(unitsManager, dictionary, defaultBoundary, boundaryDescriptors, couplingDescriptors,
             groupingDescriptors),
      m_mesh(mesh)
{
    // The check comes before the first use of the mesh: the rendering data, the morphology and the
    // first snapshot below are all built from it.
    if (!mesh)
        throw std::invalid_argument("3D boundary editor: the boundary copy step has no mesh");
    m_renderingData = boost::make_shared<rendering_data_t>(mesh, dictionary);
    m_undoStack = boost::make_shared<undo_stack_t>(undoDepth);
    morphology = boost::make_shared<BoundaryGraphExtrusionMorphology>(mesh);
    pushSnapshot();
}

// --- the editor interface ---

void BoundaryGraphExtrusionGUIManager::clear()
{
    base_t::clear();
    clearUndoStack();
    m_pickedTriangleIDs.clear();
}

void BoundaryGraphExtrusionGUIManager::undo()
{
    // restore refuses a snapshot whose length differs from the triangle count; the history then
    // restarts from the mesh as it stands. The morphology is reset afterwards because restore
    // writes the ids without reporting them.
    if (const snapshot_t* snapshot = m_undoStack->undo())
        if (!restore(*snapshot))
            clearUndoStack();
    invalidateRenderingData();
    resetMorphology();
}

void BoundaryGraphExtrusionGUIManager::redo()
{
    if (const snapshot_t* snapshot = m_undoStack->redo())
        if (!restore(*snapshot))
            clearUndoStack();
    invalidateRenderingData();
    resetMorphology();
}

void BoundaryGraphExtrusionGUIManager::invalidateUI()
{
    invalidateRenderingData();
    // The tables describe the triangles of the mesh before the regeneration.
    resetMorphology();
    // Runs after the mesh content was replaced, so the new first snapshot has the new triangle
    // count and no older one can be restored onto other triangles.
    clearUndoStack();
}

bool BoundaryGraphExtrusionGUIManager::OnMouseLeftDown(const vec3_t& /*position*/, double /*tolerance*/)
{
    switch (currentOperationMode)
    {
    case OperationAssign:
        return assignBoundary(currentBoundaryID, true);
    case OperationAssignStrip:
        return assignBoundaryStrip(currentBoundaryID, true, false);
    case OperationEyedropper:
        if (!m_pickedTriangleIDs.empty() && eyedropperNotifier)
        {
            const int t = resolvePickedTriangle(m_pickedTriangleIDs.front());
            if (t >= 0)
                eyedropperNotifier(m_mesh->triangles[at(t)].data.boundary_id);
        }
        return false;
    default:
        return false;
    }
}

bool BoundaryGraphExtrusionGUIManager::OnMouseLeftDClick(const vec3_t& /*position*/, double /*tolerance*/)
{
    if (currentOperationMode != OperationAssign)
        return false;
    return assignBoundaryStrip(currentBoundaryID, true, true);
}

// --- the boundary editors' slots ---

void BoundaryGraphExtrusionGUIManager::removeBoundaryOnGeometry(int id)
{
    if (id < 0)
        return;
    bool changed = false;
    for (std::size_t t = 0; t < m_mesh->triangles.size(); ++t)
    {
        const int current = m_mesh->triangles[t].data.boundary_id;
        // Unassigned triangles hold -1 and are never shifted, since id is at least 0 here.
        // Removing id 2 leaves 1 alone, turns 2 into 1 and 3 into 2; removing id 0 turns 0 into
        // -1.
        if (current >= id)
        {
            changeTriangle(static_cast<int>(t), current - 1);
            changed = true;
        }
    }
    if (changed)
        invalidateRenderingData();
    clearUndoStack();
}

void BoundaryGraphExtrusionGUIManager::clearAssignedBoundaries()
{
    // The ids are written directly, and one morphology reset below replaces a report for each
    // triangle.
    for (auto& triangle : m_mesh->triangles)
        triangle.data.boundary_id = -1;
    invalidateRenderingData();
    resetMorphology();
    pushSnapshot();
    notifyGeometryChange();
}

void BoundaryGraphExtrusionGUIManager::setBoundary(int id, const ParameterMap& map)
{
    base_t::setBoundary(id, map);
    // One triangle with this id is enough to need a redraw, so the search ends at the first.
    for (const auto& triangle : m_mesh->triangles)
        if (triangle.data.boundary_id == id)
        {
            invalidateRenderingData();
            return;
        }
}

void BoundaryGraphExtrusionGUIManager::swapBoundariesIDOnGeometry(int a, int b)
{
    if (a != b)
        for (std::size_t t = 0; t < m_mesh->triangles.size(); ++t)
        {
            // The id is read once per triangle and the branches exclude each other, so a triangle
            // just changed from a to b is not turned back.
            const int current = m_mesh->triangles[t].data.boundary_id;
            if (current == a)
                changeTriangle(static_cast<int>(t), b);
            else if (current == b)
                changeTriangle(static_cast<int>(t), a);
        }
    clearUndoStack();
}

void BoundaryGraphExtrusionGUIManager::startOperation(OperationMode mode)
{
    base_t::startOperation(mode);
    // Picks made before the mode change are dropped, so ids must be handed over again before a
    // press can act in the new mode.
    m_pickedTriangleIDs.clear();
}

// Collects one unassigned patch at a time and changes it only once its search has ended, so the
// search sees the ids from before the change. If a patch meets a neighbour with id 2 and later one
// with id 0, all of it becomes 0.
bool BoundaryGraphExtrusionGUIManager::expandBoundaries(bool pushUndo)
{
    const Mesh& mesh = *m_mesh;
    std::vector<char> visited(mesh.triangles.size(), 0);
    std::deque<int> queue;
    std::vector<int> patch;
    for (std::size_t s = 0; s < mesh.triangles.size(); ++s)
    {
        if (mesh.triangles[s].data.boundary_id != -1 || visited[s])
            continue;
        queue.assign(1, static_cast<int>(s));
        patch.clear();
        int chosen = -1;
        while (!queue.empty())
        {
            const int t = queue.front();
            queue.pop_front();
            visited[at(t)] = 1;
            // A triangle that takes no conditions is marked visited but neither joins the patch
            // nor spreads it, so the patch ends there.
            if (!takesConditions(t))
                continue;
            patch.push_back(t);
            forEachEdgeNeighbour(mesh, t,
                                 [&](int u)
                                 {
                                     if (visited[at(u)])
                                         return;
                                     const int id = mesh.triangles[at(u)].data.boundary_id;
                                     if (id != -1)
                                         chosen = id;
                                     else
                                         queue.push_back(u);
                                 });
        }
        if (chosen != -1)
            for (const int t : patch)
                changeTriangle(t, chosen);
    }
    invalidateRenderingData();
    if (pushUndo)
        pushSnapshot();
    notifyGeometryChange();
    return true;
}

bool BoundaryGraphExtrusionGUIManager::findMaterial(const std::wstring& family, const std::wstring& kind,
                                                    Material& out) const
{
    for (const auto& volume : m_mesh->volumes)
        if (checkMaterial(volume.data, family, kind))
        {
            // The output is written only on a match; when nothing matches it keeps the caller's
            // value.
            out = volume.data;
            return true;
        }
    return false;
}

// --- assignment ---

void BoundaryGraphExtrusionGUIManager::setPickedTriangleIDs(const std::vector<int>& ids)
{
    // Negative ids must go before the cast, since -1 would become a very large unsigned picking
    // id.
    m_pickedTriangleIDs.clear();
    m_pickedTriangleIDs.reserve(ids.size());
    for (const int id : ids)
        if (id >= 0)
            m_pickedTriangleIDs.push_back(static_cast<unsigned int>(id));
}

int BoundaryGraphExtrusionGUIManager::resolvePickedTriangle(unsigned int pickingId) const
{
    // The picking id yields a volume and a position in that volume's index list, not a mesh
    // triangle. With volume 1, position 3 and indices 8, 9, 12, 15, the result is triangle 15.
    const int v = m_renderingData->getMeshVolumeID(pickingId);
    const int j = m_renderingData->getMeshTriangleID(pickingId);
    if (v < 0 || j < 0)
        return -1;
    const int t = m_mesh->volumes[at(v)].indices[at(j)];
    return t >= 0 && at(t) < m_mesh->triangles.size() ? t : -1;
}

bool BoundaryGraphExtrusionGUIManager::assignBoundary(int id, bool pushUndo)
{
    if (!validBoundaryID(id) || m_pickedTriangleIDs.empty())
        return false;
    bool changed = false;
    for (const unsigned int pickingId : m_pickedTriangleIDs)
    {
        const int t = resolvePickedTriangle(pickingId);
        // A triangle picked twice is skipped the second time, because it carries the id by then.
        if (t < 0 || m_mesh->triangles[at(t)].data.boundary_id == id || !takesConditions(t))
            continue;
        changeTriangle(t, id);
        m_renderingData->updateTriangle(pickingId);
        changed = true;
    }
    // Without a change no snapshot is pushed, so a click on a face that already has the condition
    // adds no empty undo step.
    if (!changed)
        return false;
    if (pushUndo)
        pushSnapshot();
    notifyGeometryChange();
    return true;
}

bool BoundaryGraphExtrusionGUIManager::assignBoundaryStrip(int id, bool pushUndo, bool coplanar)
{
    if (!validBoundaryID(id) || m_pickedTriangleIDs.empty())
        return false;
    const int seed = resolvePickedTriangle(m_pickedTriangleIDs.front());
    if (seed < 0)
        return false;
    Mesh& mesh = *m_mesh;
    // Must be read before the loop, which overwrites the seed's id; the strip is defined by what
    // the seed carried before.
    const int startID = mesh.triangles[at(seed)].data.boundary_id;
    std::vector<char> taken(mesh.triangles.size(), 0);
    std::deque<int> queue(1, seed);
    // The seed is processed whatever it carries; after it, only faces that
    // do not carry id yet.
    bool seedProcessed = false;
    bool changed = false;
    while (!queue.empty())
    {
        const int t = queue.front();
        queue.pop_front();
        taken[at(t)] = 1;
        // A triangle can be queued by several neighbours before it is taken; its later turns end
        // here because it already carries id. The seed is exempt, so a smooth fill still spreads
        // from a face that an earlier press has assigned.
        if (!takesConditions(t) || (seedProcessed && mesh.triangles[at(t)].data.boundary_id == id))
            continue;
        seedProcessed = true;
        if (mesh.triangles[at(t)].data.boundary_id != id)
        {
            changeTriangle(t, id);
            changed = true;
        }
        const vec3_t normal = unitNormal(mesh, t);
        forEachEdgeNeighbour(mesh, t,
                             [&](int u)
                             {
                                 if (taken[at(u)])
                                     return;
                                 // The smooth test compares with the neighbour just processed, not
                                 // with the seed, so gentle bends add up. Facets turning by 10
                                 // degrees (cosine 0.985) are followed all the way round, while a
                                 // 30 degree edge (0.866) stops the fill.
                                 const bool follows = coplanar
                                                          ? unitNormal(mesh, u).dot(normal) >= kCoplanarCosine
                                                          : mesh.triangles[at(u)].data.boundary_id == startID;
                                 if (follows)
                                     queue.push_back(u);
                             });
    }
    if (!changed)
        return false;
    invalidateRenderingData();
    if (pushUndo)
        pushSnapshot();
    notifyGeometryChange();
    return true;
}

void BoundaryGraphExtrusionGUIManager::clearUndoStack()
{
    // The push after the clear keeps the present state as the base that the next edit can be
    // undone to.
    m_undoStack->clear();
    pushSnapshot();
}

int BoundaryGraphExtrusionGUIManager::findTriangle(const vec3_t& /*point*/, double /*tolerance*/,
                                                   int /*id*/) const
{
    return -1;
}

// --- helpers ---

bool BoundaryGraphExtrusionGUIManager::takesConditions(int triangle) const
{
    return isTriangleBoundary(m_mesh->triangles[at(triangle)], triangle, m_mesh->edges, m_mesh->volumes);
}

void BoundaryGraphExtrusionGUIManager::changeTriangle(int triangle, int id)
{
    // This is a reference into the mesh, so the old id has to be copied before the assignment
    // overwrites it.
    int& current = m_mesh->triangles[at(triangle)].data.boundary_id;
    const int old = current;
    current = id;
    morphology->elementChanged(triangle, old, id);
}

void BoundaryGraphExtrusionGUIManager::pushSnapshot()
{
    m_undoStack->push(currentIDs());
}

BoundaryGraphExtrusionGUIManager::snapshot_t BoundaryGraphExtrusionGUIManager::currentIDs() const
{
    snapshot_t ids;
    ids.reserve(m_mesh->triangles.size());
    for (const auto& triangle : m_mesh->triangles)
        ids.push_back(triangle.data.boundary_id);
    return ids;
}

bool BoundaryGraphExtrusionGUIManager::restore(const snapshot_t& snapshot)
{
    // Checked before any write, so a refused snapshot leaves the mesh untouched. Equal length does
    // not prove that the triangles are the same, which is why replacing the mesh also restarts the
    // history.
    if (snapshot.size() != m_mesh->triangles.size())
        return false;
    for (std::size_t t = 0; t < snapshot.size(); ++t)
        m_mesh->triangles[t].data.boundary_id = snapshot[t];
    return true;
}

} // namespace ci::geometry
