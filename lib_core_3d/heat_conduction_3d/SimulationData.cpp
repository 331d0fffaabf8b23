#include "heat_conduction_3d/SimulationData.h"

#include "MeshInst.h"
#include "geometry/KDTreeImpl.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/PointToTriangleDistance.h"
#include "heat_conduction_3d/SimulationDataTetGrid.h"
#include "heat_conduction_3d/SimulationDataThreads.h"
#include "heat_conduction_3d/SurfaceTessellation.h"

#include "fem/part_runner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <list>

namespace ci::heat_conduction_3d
{

using ci::heat_conduction_2d::Material;

const std::array<std::array<int, 3>, 4> SimulationData::m_tetTriIndicesMap = tetrahedronFaceCorners;
const std::array<std::array<int, 2>, 6> SimulationData::m_secondOrderNodeTetPairs = tetrahedronMidEdgeCorners;
const std::array<std::array<int, 3>, 4> SimulationData::m_secondOrderNodeTetTriangle =
    tetrahedronFaceMidEdgeNodes;

namespace
{

// The box test first, which also lets the octree's hit index serve the search.
bool hits(const ci::geometry::TetOctreeWrapper& t, const ci::math::vec3<double>& p, double tolerance)
{
    ci::math::vec3<double> min;
    ci::math::vec3<double> max;
    kdtreeBounds(t, min, max);
    return t.hits(p, min, max, tolerance);
}

boost::shared_ptr<BoundaryMesh> withCurrentTopology(const BoundaryMesh& source)
{
    auto copy = boost::make_shared<BoundaryMesh>(source);
    ci::geometry::initMeshTopology(copy->volumes, copy->triangles, copy->edges, copy->nodes);
    return copy;
}

} // namespace

SimulationData::SimulationData()
{
    resetBoundingBox();
}

SimulationData::SimulationData(const SimulationData& other)
    : SimulationDataBase<double>(other),
      m_pMesh(other.m_pMesh ? boost::make_shared<SimulationMesh>(*other.m_pMesh) : nullptr),
      m_iOrder(other.m_iOrder), m_min(other.m_min), m_max(other.m_max),
      m_pBoundaryMesh(other.m_pBoundaryMesh), m_iCornerCount(other.m_iCornerCount)
{
}

SimulationData& SimulationData::operator=(const SimulationData& other)
{
    if (this == &other)
        return *this;
    clear();
    SimulationDataBase<double>::operator=(other);
    m_pMesh = other.m_pMesh ? boost::make_shared<SimulationMesh>(*other.m_pMesh) : nullptr;
    m_iOrder = other.m_iOrder;
    m_min = other.m_min;
    m_max = other.m_max;
    m_pBoundaryMesh = other.m_pBoundaryMesh;
    m_iCornerCount = other.m_iCornerCount;
    return *this;
}

SimulationData::SimulationData(int order, const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                               const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver,
                               Material::FlowDirection /*flowDirection*/,
                               Material::CavityHeatTransmission cavityHeatTransmission,
                               double maxSurfaceSegmentLength, bool mergeVolumesByMaterial)
    : m_iOrder(order)
{
    resetBoundingBox();
    boundarySolver = solver;
    this->cavityHeatTransmission = cavityHeatTransmission;
    // A private copy: the caller's mesh is edited by the user and rewritten
    // by every re-extrusion while this run and its results live.
    auto own = withCurrentTopology(boundaryMesh ? *boundaryMesh : BoundaryMesh());
    if (maxSurfaceSegmentLength < 1000.0)
    {
        ci::geometry::tessellate(*own, maxSurfaceSegmentLength,
                                 static_cast<unsigned>(3 * own->triangles.size()), 6.0, true);
        ci::geometry::initMeshTopology(own->volumes, own->triangles, own->edges, own->nodes);
    }
    if (mergeVolumesByMaterial)
    {
        ci::geometry::mergeVolumes(own);
        ci::geometry::initMeshTopology(own->volumes, own->triangles, own->edges, own->nodes);
    }
    m_pBoundaryMesh = own;
    generateMesh(m_pBoundaryMesh);
}

SimulationData::~SimulationData() = default;

void SimulationData::resetBoundingBox()
{
    m_min = vec3_t(DBL_MAX, DBL_MAX, DBL_MAX);
    m_max = vec3_t(-DBL_MAX, -DBL_MAX, -DBL_MAX);
}

void SimulationData::clear()
{
    if (m_pTetOctree)
        m_pTetOctree->clear();
    m_pTetOctree.reset();
    m_pTetGrid.reset();
    m_tetWrappers.clear();
    m_tetWrappers.shrink_to_fit();
    m_tetSearchBegun = false;
}

void SimulationData::regenerateMesh(std::vector<vec3_t>& positions,
                                    std::vector<SimulationMesh::triangle_t>& triangles,
                                    std::vector<SimulationMesh::volume_t>& volumes, bool move)
{
    resetBoundingBox();
    for (const vec3_t& p : positions)
    {
        m_min = vec3_t(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
        m_max = vec3_t(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    }
    auto mesh = boost::make_shared<SimulationMesh>();
    if (move)
    {
        mesh->positions.swap(positions);
        mesh->triangles.swap(triangles);
        mesh->volumes.swap(volumes);
    }
    else
    {
        mesh->positions = positions;
        mesh->triangles = triangles;
        mesh->volumes = volumes;
    }
    // The mid-edge nodes need only the edge numbering, which the node records
    // hold; the edge list and the faces' edge lists are left empty.
    ci::geometry::initMeshTopologyWithoutEdgeLists(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    m_pMesh = mesh;
    m_iCornerCount = -1;
    makeMeshSecondOrder();
}

void SimulationData::makeMeshSecondOrder()
{
    if (m_iOrder != 2 || !m_pMesh)
        return;
    SimulationMesh& mesh = *m_pMesh;
    if (m_iCornerCount < 0)
        m_iCornerCount = static_cast<int>(mesh.positions.size());
    else if (mesh.positions.size() > static_cast<std::size_t>(m_iCornerCount))
        return; // the mid-edge nodes are still there
    const auto firstNode = [&](const SimulationMesh::volume_t& v, int corner)
    {
        return mesh.triangles[static_cast<std::size_t>(v.indices[static_cast<std::size_t>(corner)])]
            .node_indices[0];
    };

    int edgeCount = 0;
    for (const auto& node : mesh.nodes)
        for (const int e : node.edge_indices)
            edgeCount = std::max(edgeCount, e + 1);
    std::vector<int> midNode(static_cast<std::size_t>(edgeCount), -1);

    for (auto& volume : mesh.volumes)
    {
        std::vector<int> mids(6, -1);
        for (std::size_t e = 0; e < 6; ++e)
        {
            const int a = firstNode(volume, m_secondOrderNodeTetPairs[e][0]);
            const int b = firstNode(volume, m_secondOrderNodeTetPairs[e][1]);
            const auto& ea = mesh.nodes[static_cast<std::size_t>(a)].edge_indices;
            const auto& eb = mesh.nodes[static_cast<std::size_t>(b)].edge_indices;
            const auto common = std::find_if(
                ea.begin(), ea.end(), [&](int x) { return std::find(eb.begin(), eb.end(), x) != eb.end(); });
            if (common == ea.end())
                continue;
            int& mid = midNode[static_cast<std::size_t>(*common)];
            if (mid == -1)
            {
                mid = static_cast<int>(mesh.positions.size());
                mesh.positions.push_back((mesh.positions[static_cast<std::size_t>(a)] +
                                          mesh.positions[static_cast<std::size_t>(b)]) *
                                         0.5);
            }
            mids[e] = mid;
        }
        volume.data.second_order_nodes = mids;
        for (std::size_t j = 0; j < 4; ++j)
        {
            auto& face = mesh.triangles[static_cast<std::size_t>(volume.indices[j])].data.second_order_nodes;
            face.resize(3);
            for (std::size_t i = 0; i < 3; ++i)
                face[i] = mids[static_cast<std::size_t>(m_secondOrderNodeTetTriangle[j][i] - 4)];
        }
    }
}

void SimulationData::makeMeshMinimal(bool dropSecondOrder)
{
    if (!m_pMesh)
        return;
    SimulationMesh& mesh = *m_pMesh;
    const bool dropMidEdgeNodes = dropSecondOrder && m_iOrder == 2;
    if (dropMidEdgeNodes && m_iCornerCount >= 0 &&
        mesh.positions.size() > static_cast<std::size_t>(m_iCornerCount))
    {
        mesh.positions.resize(static_cast<std::size_t>(m_iCornerCount));
        mesh.positions.shrink_to_fit();
    }
    // The derived topology, keeping the triangles' tetrahedron lists, and the
    // second-order lists when asked, by ranges on the kept team's threads: at
    // 200,000 tetrahedra the pass visits 800,000 triangle records, also when a
    // time step finds them released already.
    constexpr std::size_t kSerialBelow = 65536;
    const sim::fem::part_runner runner = teamRunner(mesh.triangles.size(), kSerialBelow);
    std::function<void(SimulationMesh::triangle_t&)> alsoRelease;
    if (dropMidEdgeNodes)
        alsoRelease = [](SimulationMesh::triangle_t& triangle)
        { std::vector<int>().swap(triangle.data.second_order_nodes); };
    ci::geometry::cleanupMeshTopology<SimulationTriangle>(
        mesh.triangles, mesh.edges, mesh.nodes, true,
        [&runner](std::size_t parts, const ci::geometry::MeshPartBody& body) { runner(parts, body); },
        alsoRelease);
    if (dropMidEdgeNodes)
    {
        constexpr std::size_t kVolumesPerPart = 32768;
        const std::size_t volumes = mesh.volumes.size();
        teamRunner(volumes,
                   kSerialBelow)((volumes + kVolumesPerPart - 1) / kVolumesPerPart,
                                 [&](unsigned, std::size_t part)
                                 {
                                     const std::size_t end = std::min(volumes, (part + 1) * kVolumesPerPart);
                                     for (std::size_t v = part * kVolumesPerPart; v < end; ++v)
                                         std::vector<int>().swap(mesh.volumes[v].data.second_order_nodes);
                                 });
    }
}

void SimulationData::releaseNodeRecords()
{
    if (!m_pMesh)
        return;
    std::vector<ci::geometry::MeshEdge>().swap(m_pMesh->edges);
    std::vector<ci::geometry::MeshNode>().swap(m_pMesh->nodes);
}

void SimulationData::rebuildMeshTopology()
{
    if (!m_pMesh)
        return;
    SimulationMesh& mesh = *m_pMesh;
    ci::geometry::initMeshTopologyWithoutEdgeLists(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    makeMeshSecondOrder();
}

void SimulationData::generateTetOctree(bool onTeam) const
{
    if (makeTetWrappers(onTeam))
        insertTetWrappers();
}

void SimulationData::beginTetSearch() const
{
    if (m_pTetOctree || m_tetSearchBegun)
        return;
    m_tetSearchBegun = makeTetWrappers(true);
}

void SimulationData::endTetSearch() const
{
    if (!m_tetSearchBegun)
    {
        prepareTetSearch(false);
        return;
    }
    m_tetSearchBegun = false;
    insertTetWrappers();
}

bool SimulationData::makeTetWrappers(bool onTeam) const
{
    m_tetSearchBegun = false;
    m_pTetGrid.reset();
    if (m_pTetOctree)
        m_pTetOctree->clear();
    m_pTetOctree.reset();
    const bool empty = m_min.x == DBL_MAX || m_min.y == DBL_MAX || m_min.z == DBL_MAX ||
                       m_max.x == -DBL_MAX || m_max.y == -DBL_MAX || m_max.z == -DBL_MAX;
    if (empty || !m_pMesh)
    {
        m_pTetOctree = std::make_shared<octree_t>(8, 6, 0, vec3_t(0.0, 0.0, 0.0));
        m_tetWrappers.clear();
        return false;
    }
    const SimulationMesh& mesh = *m_pMesh;
    // The wrappers first (their corners are scattered over the face records),
    // on the kept team's threads; then the tree takes them in tetrahedron
    // order, as it always has.
    const std::size_t tets = mesh.volumes.size();
    m_tetWrappers.assign(tets, ci::geometry::TetOctreeWrapper());
    constexpr std::size_t kTetsPerPart = 8192;
    (onTeam ? teamRunner(tets, 2 * kTetsPerPart) : sim::fem::part_runner())(
        (tets + kTetsPerPart - 1) / kTetsPerPart,
        [&](unsigned, std::size_t part)
        {
            const std::size_t end = std::min(tets, (part + 1) * kTetsPerPart);
            for (std::size_t t = part * kTetsPerPart; t < end; ++t)
            {
                ci::geometry::TetOctreeWrapper& wrapper = m_tetWrappers[t];
                wrapper.id = static_cast<int>(t);
                for (std::size_t k = 0; k < 4; ++k)
                    wrapper.nodes[k] =
                        mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0];
                wrapper.positions = &mesh.positions;
            }
        });
    return true;
}

void SimulationData::insertTetWrappers() const
{
    auto tree = std::make_shared<octree_t>(8, 6, 0, (m_max - m_min) * 4.0);
    tree->reserve(m_tetWrappers.size());
    // A tetrahedron the tree cannot take is simply not found.
    for (ci::geometry::TetOctreeWrapper& wrapper : m_tetWrappers)
        tree->addElement(&wrapper);
    tree->buildHitIndex();
    m_pTetOctree = std::move(tree);
}

bool SimulationData::prepareTetGrid(double tolerance, std::shared_ptr<const TetHitGrid> made) const
{
    prepareTetSearch();
    if (m_pTetGrid && m_pTetGrid->tolerance() == tolerance)
        return true;
    m_pTetGrid.reset();
    // The grid's answers are the tree's only while the tree holds every
    // tetrahedron: one it could not take is never found.
    if (m_pTetOctree->getRoot() == nullptr || m_pTetOctree->size() != m_tetWrappers.size())
        return false;
    m_pTetGrid = made && made->tolerance() == tolerance ? std::move(made) : makeTetGrid(tolerance);
    return m_pTetGrid != nullptr;
}

std::shared_ptr<const TetHitGrid> SimulationData::makeTetGrid(double tolerance) const
{
    if (m_tetWrappers.empty())
        return nullptr;
    return std::make_shared<const TetHitGrid>(m_tetWrappers, tolerance,
                                              teamRunner(m_tetWrappers.size(), 16384));
}

int SimulationData::getTetID(const vec3_t& point, double tolerance) const
{
    const ci::geometry::TetOctreeWrapper* found = findTet(point, tolerance);
    return found != nullptr ? found->id : -1;
}

const ci::geometry::TetOctreeWrapper* SimulationData::findTetInGrid(const TetHitGrid& grid,
                                                                    const vec3_t& point, bool& decided) const
{
    int tet = -1;
    switch (grid.find(point, tet))
    {
    case TetHitGrid::Answer::None:
        decided = true;
        return nullptr;
    case TetHitGrid::Answer::One:
        decided = true;
        return &m_tetWrappers[static_cast<std::size_t>(tet)];
    case TetHitGrid::Answer::Several:
        break;
    }
    decided = false;
    return nullptr;
}

const ci::geometry::TetOctreeWrapper* SimulationData::findTet(const vec3_t& point, double tolerance) const
{
    prepareTetSearch();
    if (m_pTetGrid && m_pTetGrid->tolerance() == tolerance)
    {
        bool decided = false;
        const ci::geometry::TetOctreeWrapper* found = findTetInGrid(*m_pTetGrid, point, decided);
        if (decided)
            return found;
    }
    if (m_pTetOctree->getRoot() == nullptr)
        return nullptr;
    ci::geometry::TetOctreeWrapper* found = nullptr;
    if (m_pTetOctree->findHit(
            m_pTetOctree->getRoot(), point, tolerance,
            [&](const ci::geometry::TetOctreeWrapper& t) { return hits(t, point, tolerance); },
            &found) != octree_t::kSuccess)
        return nullptr;
    return found;
}

void SimulationData::getTetsID(const vec3_t& point, double tolerance, std::vector<int>& ids) const
{
    prepareTetSearch();
    if (m_pTetOctree->getRoot() == nullptr)
        return;
    std::list<ci::geometry::TetOctreeWrapper*> found;
    m_pTetOctree->findHits(
        m_pTetOctree->getRoot(), point, tolerance,
        [&](const ci::geometry::TetOctreeWrapper& t) { return hits(t, point, tolerance); }, found);
    for (const auto* hit : found)
        ids.push_back(hit->id);
}

double SimulationData::getBoundaryResistance(int triangle, double surfaceTemperature,
                                             const vec3_t& point) const
{
    const auto& face = m_pMesh->triangles[static_cast<std::size_t>(triangle)];
    const int b = face.data.boundary_id;
    if (boundarySolver->surfaceResistanceNeedsTemperature(b) && face.volume_indices.size() == 1)
    {
        const vec3_t& p0 = m_pMesh->positions[static_cast<std::size_t>(face.node_indices[0])];
        const vec3_t& p1 = m_pMesh->positions[static_cast<std::size_t>(face.node_indices[1])];
        const vec3_t& p2 = m_pMesh->positions[static_cast<std::size_t>(face.node_indices[2])];
        vec3_t n = (p1 - p0).cross(p2 - p0);
        const double length = std::sqrt(n.dot(n));
        if (length != 0.0)
            n = n / length;
        const auto& material =
            m_pMesh->volumes[static_cast<std::size_t>(face.volume_indices.front())].data.material;
        const double emissivity = material ? material->m_dEmissivity : 0.9;
        return boundarySolver->getSurfaceResistance(
            b, ci::heat_conduction_2d::BoundarySolver::Point3(point.x, point.y, point.z),
            ci::heat_conduction_2d::BoundarySolver::Point3(n.x, n.y, n.z), emissivity, surfaceTemperature);
    }
    return boundarySolver->getSurfaceResistance(b);
}

} // namespace ci::heat_conduction_3d

namespace ci::geometry
{

bool TetOctreeWrapper::contains(const ci::math::vec3<double>& point, double tolerance) const
{
    for (const auto& face : kFaces)
        if (ci::heat_conduction_3d::computePointToTriangleDistance(corner(face[0]), corner(face[1]),
                                                                   corner(face[2]), point) < -tolerance)
            return false;
    return true;
}

bool kdtreeContained(const TetOctreeWrapper& e, const ci::math::vec3<double>& min,
                     const ci::math::vec3<double>& max)
{
    for (int k = 0; k < 4; ++k)
    {
        const auto& p = e.corner(k);
        if (!(min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z))
            return false;
    }
    return true;
}

void kdtreeBounds(const TetOctreeWrapper& e, ci::math::vec3<double>& min, ci::math::vec3<double>& max)
{
    min = max = e.corner(0);
    for (int k = 1; k < 4; ++k)
    {
        const auto& p = e.corner(k);
        min = ci::math::vec3<double>(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = ci::math::vec3<double>(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
}

} // namespace ci::geometry
