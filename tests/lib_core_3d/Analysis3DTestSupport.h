/*
 * Takes a test from geometry to an analysis it can compare: makeTetMesh or a BoxStack supplies the
 * mesh, dataOver or meshBoxes joins it to a solver as simulation data, resultOf samples a field at
 * the mesh nodes instead of solving for temperatures, and analyse evaluates data and result
 * together. setTemperatureField puts such a field on a solver's boundaries as well. The order
 * given for the mesh and for the data has to agree, because resultOf reads it from the data alone.
 * The expectSame helpers then compare two analyses record by record, without a tolerance.
 */
#pragma once

// Hand-built tetrahedral meshes and
// the 3D result of a temperature field on them, for the result and analysis
// tests.

#include "../lib_core/ConstantBoundarySolver.h"
#include "TetrahedralMeshTestSupport.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ci::test3d
{

using Solver = ci::heat_conduction_2d::BoundarySolver;
using Result = ci::heat_conduction_3d::SimulationResult;
using Analysis = ci::heat_conduction_3d::SimulationAnalysis;
using Primitive = ci::heat_conduction_3d::PrimitiveAnalysis;
using Field = std::function<double(const V3&)>;

inline void loadMathLibrary()
{
    // The static runs both loads once per process, and later calls only check the remembered
    // outcome. If the IPP load returns false, the MKL load is not tried.
    static const bool loaded = torviIPPLoad() && torviMKLLoad();
    // A failing ASSERT leaves only this function, so the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(loaded) << "the math libraries did not load";
}

using constant_boundary_solver::BoundarySetting;
using constant_boundary_solver::makeSolver;

// A temperature that varies in space, for fixed-temperature faces.
class FieldProperty : public ci::heat_conduction_2d::BoundaryPropertySolver
{
public:
    explicit FieldProperty(Field f) : m_field(std::move(f)) {}
    // Without a point the field is evaluated at the origin, and the 2D overload below uses z = 0.
    // A field that depends on z therefore shows its variation only through the Point3 overload.
    // The first argument is ignored by all three.
    double solve(double) const override { return m_field(V3(0.0, 0.0, 0.0)); }
    double solve(double, const Point2& p) const override { return m_field(V3(p.x, p.y, 0.0)); }
    double solve(double, const Point3& p) const override { return m_field(p); }

private:
    Field m_field;
};

// Boundaries 0 to boundaries - 1 of `solver` at the temperature `field`.
inline void setTemperatureField(Solver& solver, int boundaries, const Field& field)
{
    for (int b = 0; b < boundaries; ++b)
    {
        // The cast removes const from the pointer but still refers to the same record, so the
        // changes below act on the record getPrecomputation returned and not on a copy.
        const auto record = boost::const_pointer_cast<ci::heat_conduction_2d::BoundarySolverPrecomputation>(
            solver.getPrecomputation(b));
        auto& entry = record->properties_precomputation[static_cast<std::size_t>(Solver::Temperature)];
        // Each boundary needs a FieldProperty of its own, because the object carries the
        // precomputation of the entry it is put into.
        auto property = boost::make_shared<FieldProperty>(field);
        // The new property takes over the precomputation kept in the entry before it replaces the
        // old property there.
        property->precomputation = entry.first;
        entry.second = property;
    }
}

// A tetrahedral mesh of the given tetrahedra (corner node lists), each with
// its own four faces in local face order, its material and source volume;
// faces whose three corners satisfy `boundaryOf` get that id. Order 2 adds a
// mid-edge node per edge.
struct TetSpec
{
    // Indices into the positions passed to makeTetMesh. Their order matters: the face and mid-edge
    // tables pick corners by their place in this array.
    std::array<int, 4> corners;
    boost::shared_ptr<Material> material;
    int source = 0;
};

// Works in two passes: the first creates the volumes, their faces and the topology, the second
// adds mid-edge nodes if order is 2. Mid-edge nodes are appended to the positions, so the corner
// indices in `tets` stay valid throughout.
inline SimulationMesh makeTetMesh(const std::vector<V3>& positions, const std::vector<TetSpec>& tets,
                                  int order,
                                  const std::function<int(const V3&, const V3&, const V3&)>& boundaryOf)
{
    SimulationMesh mesh;
    mesh.positions = positions;
    for (const TetSpec& tet : tets)
    {
        SimulationMesh::volume_t volume;
        volume.data.material = tet.material;
        volume.data.original_volume_id = tet.source;
        // Faces are not merged between neighbours: two tetrahedra that share a face give 8
        // triangles, the shared face appearing once for each.
        for (const auto& face : ci::heat_conduction_3d::tetrahedronFaceCorners)
        {
            SimulationMesh::triangle_t triangle;
            triangle.node_indices = {tet.corners[face[0]], tet.corners[face[1]], tet.corners[face[2]]};
            // With an empty `boundaryOf` every face gets -1, the id of a face without boundary.
            triangle.data.boundary_id = boundaryOf ? boundaryOf(positions[triangle.node_indices[0]],
                                                                positions[triangle.node_indices[1]],
                                                                positions[triangle.node_indices[2]])
                                                   : -1;
            // The size is read before the push, so it is the index the triangle is about to get: 0
            // to 3 for the first tetrahedron, 4 to 7 for the second.
            volume.indices.push_back(static_cast<int>(mesh.triangles.size()));
            mesh.triangles.push_back(triangle);
        }
        mesh.volumes.push_back(volume);
    }
    ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
    if (order == 2)
    {
        // Shared by all tetrahedra, so that neighbours with a common edge use one mid-edge node
        // and not two at the same place.
        std::map<std::pair<int, int>, int> middles;
        const auto middle = [&](int a, int b)
        {
            // Ordering the pair makes the direction of travel irrelevant: (5, 2) and (2, 5) both
            // look up (2, 5).
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto found = middles.find(key);
            if (found != middles.end())
                return found->second;
            // The sum is a temporary that is complete before push_back can reallocate the vector.
            // With four corner positions the first middle gets index 4.
            mesh.positions.push_back((mesh.positions[a] + mesh.positions[b]) * 0.5);
            return middles[key] = static_cast<int>(mesh.positions.size()) - 1;
        };
        for (std::size_t t = 0; t < tets.size(); ++t)
        {
            // Volume t belongs to tets[t] because the first pass pushed one volume per tetrahedron
            // in the same order.
            auto& volume = mesh.volumes[t];
            for (const auto& edge : ci::heat_conduction_3d::tetrahedronMidEdgeCorners)
                volume.data.second_order_nodes.push_back(
                    middle(tets[t].corners[edge[0]], tets[t].corners[edge[1]]));
            for (std::size_t k = 0; k < 4; ++k)
            {
                // volume.indices[k] is the face made from entry k of the same table, so corners
                // and triangle match.
                const auto& corners = ci::heat_conduction_3d::tetrahedronFaceCorners[k];
                auto& face = mesh.triangles[static_cast<std::size_t>(volume.indices[k])];
                // Middle i lies between face corners i and i + 1, wrapping round at the end: i = 2
                // joins corner 2 to corner 0.
                for (int i = 0; i < 3; ++i)
                    face.data.second_order_nodes.push_back(
                        middle(tets[t].corners[corners[i]], tets[t].corners[corners[(i + 1) % 3]]));
            }
        }
    }
    ci::geometry::cleanupMeshTopology(mesh.triangles, mesh.edges, mesh.nodes, true);
    return mesh;
}

// Simulation data over any mesh: a meshed cube whose mesh is then replaced.
inline boost::shared_ptr<SimulationData> dataOver(const SimulationMesh& mesh,
                                                  const boost::shared_ptr<Solver>& solver, int order)
{
    // The cube only serves to construct the data. The mesh is then assigned into the object
    // getMesh() points to, and `order` must be the one that mesh was built with.
    const BoxStack box(1.0, 1.0, {0.0, 1.0}, {material(L"Any", 1.0)});
    auto data = boost::make_shared<SimulationData>(order, box.mesh, solver, Material::FlowNone,
                                                   Material::HeatTransmissionDefault, 1000.0, false);
    *data->getMesh() = mesh;
    data->clear();
    return data;
}

inline boost::shared_ptr<SimulationData> meshBoxes(const BoxStack& boxes,
                                                   const boost::shared_ptr<Solver>& solver, int order)
{
    return boost::make_shared<SimulationData>(order, boxes.mesh, solver, Material::FlowNone,
                                              Material::HeatTransmissionDefault, 1000.0, false);
}

// The result of a field sampled at every node of the data's mesh, made ready.
inline boost::shared_ptr<Result> resultOf(const SimulationData& data, const Field& field)
{
    const SimulationMesh& mesh = *data.getMesh();
    // Entry i is the temperature at positions[i], so the mid-edge nodes of a second-order mesh are
    // sampled too and not interpolated from the corners.
    std::vector<double> t;
    for (const V3& p : mesh.positions)
        t.push_back(field(p));
    // Any order other than 2 gives a first-order result.
    auto result = boost::make_shared<Result>(data.getOrder() == 2 ? 2 : 1, 0.0, t, false);
    result->init(mesh.positions, mesh.triangles, mesh.volumes);
    return result;
}

inline boost::shared_ptr<Analysis> analyse(const boost::shared_ptr<SimulationData>& data,
                                           const boost::shared_ptr<Result>& result)
{
    return boost::make_shared<Analysis>(data, result, boost::make_shared<Analysis>());
}

// Every number of an analysis record, in one list, and the bit-for-bit
// comparisons of records and analyses.
inline std::array<double, 22> fieldsOf(const Primitive& r)
{
    // The position in this list is the number a failure prints: "field 10" is min_t_pos.x and
    // "field 19" is dew_area. A member added to the record is compared only once it is listed here
    // and the array size is raised with it.
    return {r.dimension,   r.min_t,
            r.max_t,       r.av_t,
            r.q,           r.positive_q,
            r.negative_q,  r.min_flow,
            r.max_flow,    r.av_flow,
            r.min_t_pos.x, r.min_t_pos.y,
            r.min_t_pos.z, r.max_t_pos.x,
            r.max_t_pos.y, r.max_t_pos.z,
            r.v_av_flow.x, r.v_av_flow.y,
            r.v_av_flow.z, r.dew_area,
            r.mold_area,   r.condensation_area};
}

inline void expectSameRecord(const Primitive& a, const Primitive& b, const std::string& what)
{
    SCOPED_TRACE(what);
    const auto left = fieldsOf(a);
    const auto right = fieldsOf(b);
    // EXPECT_EQ uses ==, so even a difference in the last digit fails. NaN on both sides fails as
    // well, while 0.0 and -0.0 count as equal.
    for (std::size_t k = 0; k < left.size(); ++k)
        EXPECT_EQ(left[k], right[k]) << "field " << k;
}

inline void expectSameAnalysis(const Analysis& a, const Analysis& b)
{
    expectSameRecord(a.global_analysis, b.global_analysis, "model surface");
    expectSameRecord(a.adiabatic_analysis, b.adiabatic_analysis, "faces without boundary");
    // The sizes are asserted first because the loop indexes both sides with the same i.
    ASSERT_EQ(a.boundary_analysis.size(), b.boundary_analysis.size());
    for (std::size_t i = 0; i < a.boundary_analysis.size(); ++i)
    {
        expectSameRecord(a.boundary_analysis[i], b.boundary_analysis[i], "boundary " + std::to_string(i));
        // Equal sizes, together with every mask of `a` being found in `b`, mean that both hold the
        // same set of masks; at() throws for one that is absent.
        ASSERT_EQ(a.masked_boundary_analysis[i].size(), b.masked_boundary_analysis[i].size());
        for (const auto& [mask, record] : a.masked_boundary_analysis[i])
            expectSameRecord(record, b.masked_boundary_analysis[i].at(mask), "mask " + std::to_string(mask));
    }
    ASSERT_EQ(a.volume_analyses.size(), b.volume_analyses.size());
    for (std::size_t v = 0; v < a.volume_analyses.size(); ++v)
        expectSameRecord(a.volume_analyses[v], b.volume_analyses[v], "volume " + std::to_string(v));
}

} // namespace ci::test3d
