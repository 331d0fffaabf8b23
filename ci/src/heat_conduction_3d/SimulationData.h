#pragma once

// The tetrahedral simulation mesh of a 3D run. Every material volume of the
// boundary mesh is filled by its own TetGen call, on its own surface only, so
// that a failure names the volume; neighbouring volumes share the boundary
// nodes, so the mesh conforms across their interfaces. Refinement remeshes
// under per-tetrahedron volume limits, quadratic elements add one shared node
// per edge, and an octree over the tetrahedra locates points.

#include "geometry/KDTree.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataBase.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "heat_conduction_3d/TetOctreeWrapper.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

class tetgenio;

namespace ci::heat_conduction_3d
{

class TetHitGrid;

class SimulationData : public ci::heat_conduction_2d::SimulationDataBase<double>
{
public:
    using vec3_t = ci::math::vec3<double>;
    using octree_t = ci::geometry::KDTree<ci::geometry::TetOctreeWrapper, vec3_t, 3>;

    // Corners of faces 0 to 3 of a tetrahedron (outward for a positively
    // oriented one); corner k is the first corner of face k.
    static const std::array<std::array<int, 3>, 4> m_tetTriIndicesMap;
    // The corners of edge e, which carries mid-edge node 4 + e.
    static const std::array<std::array<int, 2>, 6> m_secondOrderNodeTetPairs;
    // The mid-edge nodes of faces 0 to 3, in the corner order above.
    static const std::array<std::array<int, 3>, 4> m_secondOrderNodeTetTriangle;

    // No solver, no mesh, order 0, an empty box. Used when loading.
    SimulationData();
    // Shares the solver and the boundary mesh; deep-copies the tetrahedral
    // mesh. The copy has no octree.
    SimulationData(const SimulationData& other);
    SimulationData& operator=(const SimulationData& other);
    // Meshes a private deep copy of `boundaryMesh` (tessellated below
    // maxSurfaceSegmentLength < 1000 and merged by material when asked), so
    // that later edits of the caller's mesh do not reach this run. The flow
    // direction is accepted and not used. Throws
    // ci::heat_conduction_2d::MeshingError naming the volume that failed.
    SimulationData(int order, const boost::shared_ptr<BoundaryMesh>& boundaryMesh,
                   const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver,
                   ci::heat_conduction_2d::Material::FlowDirection flowDirection,
                   ci::heat_conduction_2d::Material::CavityHeatTransmission cavityHeatTransmission,
                   double maxSurfaceSegmentLength, bool mergeVolumesByMaterial);
    ~SimulationData() override;

    // Forgets the point-location structure; the mesh stays.
    void clear() override;
    // Remeshes so that tetrahedron v is replaced by tetrahedra of at most
    // targetVolumes[v] (m3). TetGen counts the nodes the mesh already has
    // (all but the corners of its surface) against its point cap of
    // maxElements / 6, so the refined mesh holds at most that many nodes
    // beyond those corners; where the cap is reached the refinement stops with
    // tetrahedra above their limits. On failure throws MeshingError and leaves
    // the mesh as it was.
    void refine(const std::vector<double>& targetVolumes,
                ci::heat_conduction_2d::SimulationAnalysisBase<double>& analysis, int maxElements) override;

    // Replaces the tetrahedral mesh by one generated from `boundaryMesh`,
    // whose volumes' triangle lists must be current. Returns true; throws
    // MeshingError on a failure, leaving the mesh as it was.
    bool generateMesh(const boost::shared_ptr<BoundaryMesh>& boundaryMesh);

    // The TetGen inputs: the closed surface of one boundary volume (points
    // marked node + 10, faces boundary id + 10), and the current mesh for
    // refinement.
    void generateTetgenSurfaceIn(const BoundaryMesh& boundaryMesh, int volumeIndex, tetgenio& in) const;
    void generateTetgenIn(const std::vector<double>& targetVolumes, tetgenio& in) const;
    // The switches of a refinement pass with the given element cap.
    static std::string refineSwitches(int maxElements);

    // Order 2 only: appends one mid-edge node per edge after the corner nodes
    // (at the corner count recorded when they were first made, so that a
    // rebuild numbers them exactly as before) and fills the second-order node
    // lists. Needs the node records; adds nothing while the nodes exist.
    void makeMeshSecondOrder();
    // Releases the topology and, with dropSecondOrder on order 2, the mid-edge
    // nodes.
    void makeMeshMinimal(bool dropSecondOrder);
    // The node and edge records alone, on the calling thread: a steady step
    // releases them on a thread of its own while it builds its domains and
    // boundary, which read neither, and makeMeshMinimal the rest before its
    // solve.
    void releaseNodeRecords();
    // After makeMeshMinimal: the node records, every triangle's tetrahedron
    // list and, on order 2, the mid-edge nodes again, numbered as before. The
    // edge list and the triangles' edge lists stay empty (nothing a step does
    // between this and the next release reads them; the node records number
    // the edges for the mid-edge nodes), which saves most of the rebuild's
    // time and memory and most of the next release's.
    void rebuildMeshTopology();

    // Point location (tolerance in metres): the octree is built on first use
    // after every change of the mesh. The searches only read the tree: once it
    // is built (prepareTetSearch), several threads may search at once.
    // Without onTeam on the calling thread alone: a thread other than the
    // one driving the kept team can build it without taking the team.
    void generateTetOctree(bool onTeam = true) const;
    void prepareTetSearch(bool onTeam = true) const
    {
        if (m_pTetOctree)
            return;
        if (m_tetSearchBegun)
            endTetSearch();
        else
            generateTetOctree(onTeam);
    }
    // The same build in two halves, for a caller that has the kept team free
    // now but not later: beginTetSearch() makes the tree's wrappers on the
    // team (their corners are scattered over the face records), and
    // endTetSearch(), on any one thread, builds the tree from them. Nothing
    // once the tree is built. The mesh must not change in between; a search
    // in between finishes the build first.
    void beginTetSearch() const;
    void endTetSearch() const;
    // Also a grid over the tetrahedra that answers most searches with this
    // tolerance without the tree, with the same answers; dropped with the
    // tree. It serves only while the tree holds every tetrahedron (one the
    // tree could not take is never found): returns whether it does. `made`,
    // when it has this tolerance, is taken instead of building the grid
    // again.
    bool prepareTetGrid(double tolerance, std::shared_ptr<const TetHitGrid> made = nullptr) const;
    // A grid over the tree's wrappers as prepareTetGrid builds it, already
    // between beginTetSearch() and endTetSearch(): it reads only the
    // wrappers, which the tree's build does not change, so it may be made on
    // the team while another thread builds the tree. Its answers are the
    // tree's once prepareTetGrid has taken it. Null without wrappers.
    std::shared_ptr<const TetHitGrid> makeTetGrid(double tolerance) const;
    // What findTet takes from `grid` (one of this data's, such as makeTetGrid
    // gives) for `point`: with `decided`, the tetrahedron found or null for
    // none; without, the grid leaves the point to the tree.
    const ci::geometry::TetOctreeWrapper* findTetInGrid(const TetHitGrid& grid, const vec3_t& point,
                                                        bool& decided) const;
    int getTetID(const vec3_t& point, double tolerance) const;
    // The tetrahedron getTetID finds, with its corners, or null.
    const ci::geometry::TetOctreeWrapper* findTet(const vec3_t& point, double tolerance) const;
    void getTetsID(const vec3_t& point, double tolerance, std::vector<int>& ids) const;

    // Surface resistance (m2K/W) of the boundary of a tetrahedron face at a
    // point; a temperature-dependent one is evaluated on outer faces with the
    // emissivity of the adjacent material.
    double getBoundaryResistance(int triangle, double surfaceTemperature, const vec3_t& point) const;

    const boost::shared_ptr<SimulationMesh>& getMesh() const { return m_pMesh; }
    const boost::shared_ptr<BoundaryMesh>& getBoundaryMesh() const { return m_pBoundaryMesh; }
    int getOrder() const { return m_iOrder; }
    const vec3_t& getMin() const { return m_min; }
    const vec3_t& getMax() const { return m_max; }

private:
    friend class boost::serialization::access;
    // Members "boundary_solver", "mesh", "order", "min", "max".
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // Appends the tetrahedra of one TetGen output. With volumeIndex -1 (a
    // refinement) every point becomes a new node and the source volume comes
    // from the tetrahedron's attribute; otherwise points on the input surface
    // map back to their boundary node.
    void generateGeometryFromTetgen(const tetgenio& out, std::vector<vec3_t>& positions, int volumeIndex,
                                    std::vector<SimulationMesh::triangle_t>& triangles,
                                    std::vector<SimulationMesh::volume_t>& volumes,
                                    std::vector<int>& pointMap) const;
    // Installs the lists as the new mesh (bounding box, topology, mid-edge
    // nodes; the edge list is released).
    void regenerateMesh(std::vector<vec3_t>& positions, std::vector<SimulationMesh::triangle_t>& triangles,
                        std::vector<SimulationMesh::volume_t>& volumes, bool move);
    void resetBoundingBox();
    // The halves of generateTetOctree: the wrappers (true when the mesh has
    // tetrahedra for a tree; otherwise the empty tree is made), then the tree.
    bool makeTetWrappers(bool onTeam) const;
    void insertTetWrappers() const;

    boost::shared_ptr<SimulationMesh> m_pMesh;
    int m_iOrder = 0;
    vec3_t m_min;
    vec3_t m_max;
    mutable std::shared_ptr<octree_t> m_pTetOctree;
    mutable std::vector<ci::geometry::TetOctreeWrapper> m_tetWrappers;
    // Wrappers made by beginTetSearch for the tree that endTetSearch builds.
    mutable bool m_tetSearchBegun = false;
    // Reads m_tetWrappers; immutable once built, like the tree.
    mutable std::shared_ptr<const TetHitGrid> m_pTetGrid;
    boost::shared_ptr<BoundaryMesh> m_pBoundaryMesh;
    // Where the mid-edge nodes start in the positions, -1 until made.
    int m_iCornerCount = -1;
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::SimulationData, 3)
