// A closed mesh of about a million triangles: a lattice of unit cubes, each a
// volume bounded by its own twelve triangles, so that every interface face
// exists twice (once per cube) as the boundary mesh holds it. Timed:
// - initMeshTopology with volumes (hashed edge lookup, as the program runs it)
//   against the same build with the ordered maps and sets of the first design,
//   checked to give identical topology;
// - the STL export of the mesh, binary and text.

#include "MeshInst.h"

#include "geometry/graph_extrusion/algorithm_validator/MeshSTLExport.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{

using ci::geometry::MeshEdge;
using ci::geometry::MeshNode;
using ci::geometry::MeshTriangle;
using ci::geometry::MeshVolume;
using ci::heat_conduction_3d::BoundaryMesh;
using ci::heat_conduction_3d::BoundaryTriangle;
using ci::heat_conduction_2d::Material;

// The topology build as first designed: ordered map of directed node pairs,
// one ordered count map per unvisited triangle, one ordered set per node.
void referenceTopology(std::vector<MeshVolume<Material>>& volumes, std::vector<MeshTriangle<BoundaryTriangle>>& triangles,
                       std::vector<MeshEdge>& edges, std::vector<MeshNode>& nodes)
{
    // Edges and nodes are rebuilt from nothing, while the triangles keep their node_indices and
    // have the other index lists refilled. Edge numbers follow first encounter, walking triangles
    // in index order and their sides in turn, so two builds agree only if both walk that way.
    edges.clear();
    nodes.clear();
    std::map<std::pair<int, int>, int> edgeOfPair;
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        auto& triangle = triangles[t];
        const int ti = static_cast<int>(t);
        triangle.volume_indices.clear();
        for (const int n : triangle.node_indices)
        {
            // The node list grows to the highest index a triangle uses; a position numbered above
            // that gets no entry.
            if (static_cast<std::size_t>(n) >= nodes.size())
                nodes.resize(n + 1);
            nodes[n].triangle_indices.push_back(ti);
        }
        const std::size_t k = triangle.node_indices.size();
        triangle.edge_indices.resize(k, -1);
        for (std::size_t i = 0; i < k; ++i)
        {
            const int a = triangle.node_indices[i];
            const int b = triangle.node_indices[(i + 1) % k];
            // An edge is stored once, under the direction of the triangle that met it first, so
            // both directions are looked up. After triangle (0, 2, 3) stores its side as (3, 0),
            // triangle (0, 3, 1) asks for (0, 3), misses, then finds (3, 0) and is added with
            // orientation false because 0 is not node_1.
            auto it = edgeOfPair.find({a, b});
            if (it == edgeOfPair.end())
                it = edgeOfPair.find({b, a});
            if (it != edgeOfPair.end())
            {
                edges[it->second].addTriangle(ti, a == edges[it->second].node_1);
                triangle.edge_indices[i] = it->second;
                continue;
            }
            const int e = static_cast<int>(edges.size());
            edges.emplace_back();
            edges.back().node_1 = a;
            edges.back().node_2 = b;
            edges.back().addTriangle(ti, true);
            edgeOfPair[{a, b}] = e;
            // Both ends are registered only when the edge is created, which keeps an edge from
            // appearing twice in a node's list.
            nodes[a].edge_indices.push_back(e);
            nodes[b].edge_indices.push_back(e);
            triangle.edge_indices[i] = e;
        }
    }
    // The volumes' triangle lists are inverted here; this must come before the merge below, which
    // reads volume_indices.
    for (std::size_t v = 0; v < volumes.size(); ++v)
        for (const int t : volumes[v].indices)
            triangles[t].volume_indices.push_back(static_cast<int>(v));
    // Coincident copies of a face are joined next. Marking the whole group visited keeps a later
    // copy from starting the merge again and appending the same volumes twice.
    std::vector<bool> visited(triangles.size(), false);
    for (std::size_t i = 0; i < triangles.size(); ++i)
    {
        if (visited[i])
            continue;
        visited[i] = true;
        std::map<int, int> counts;
        // A triangle's count is the number of corners it shares with triangle i, so with three
        // distinct corners a count of 3 means the same three nodes in whatever order. Triangle i
        // also reaches 3 itself, but is already visited.
        for (const int n : triangles[i].node_indices)
            for (const int g : nodes[n].triangle_indices)
                ++counts[g];
        for (const auto& [g, count] : counts)
        {
            if (count != 3 || visited[g])
                continue;
            visited[g] = true;
            // Copies holding {5} and {6} both end with {5, 6}: the lower-numbered triangle gathers
            // the other's volume, then its list is copied back. A copy contributes only when it
            // has exactly one volume.
            if (triangles[g].volume_indices.size() == 1)
                triangles[i].volume_indices.push_back(triangles[g].volume_indices.front());
            triangles[g].volume_indices = triangles[i].volume_indices;
        }
    }
    for (auto& node : nodes)
    {
        // The set drops volumes reached through several triangles and yields them in ascending
        // order.
        std::set<int> found;
        for (const int t : node.triangle_indices)
            found.insert(triangles[t].volume_indices.begin(), triangles[t].volume_indices.end());
        node.volume_indices.insert(node.volume_indices.end(), found.begin(), found.end());
    }
}

// Builds nx * ny * nz cubes that share positions but not triangles. Only node_indices and the
// volumes' triangle lists are filled; edges and nodes stay empty until a topology build.
BoundaryMesh cubeLattice(int nx, int ny, int nz)
{
    BoundaryMesh mesh;
    // This numbering has to match the push order of the loops below, with i running fastest. For
    // nx = ny = 44, a step in i adds 1, in j 45 and in k 2025.
    const auto node = [=](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i; };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                mesh.positions.push_back({0.1 * i, 0.1 * j, 0.1 * k});
    // Corner c of a cube: (c & 1, (c >> 1) & 1, (c >> 2) & 1); outward quads.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
            {
                int corner[8];
                for (int c = 0; c < 8; ++c)
                    corner[c] = node(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1));
                MeshVolume<Material> volume;
                for (const auto& q : quads)
                {
                    // Split along the diagonal through the smallest node, so
                    // that the neighbour's copy of the face has the same triangles.
                    const int* first = std::min_element(q, q + 4, [&](int a, int b) { return corner[a] < corner[b]; });
                    // Starting the quad at its smallest node keeps its winding and fixes the
                    // diagonal by node numbers alone. The top quad {4, 5, 7, 6} of one cube splits
                    // along 4-7, which are corners 0 and 3 of the cube above, where {0, 2, 3, 1}
                    // splits too. With differing diagonals the copies would not share three nodes
                    // and would not merge.
                    const int s = static_cast<int>(first - q);
                    const int a = corner[q[s]], b = corner[q[(s + 1) % 4]], c = corner[q[(s + 2) % 4]],
                              d = corner[q[(s + 3) % 4]];
                    for (const std::array<int, 3>& t : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}})
                    {
                        MeshTriangle<BoundaryTriangle> triangle;
                        triangle.node_indices = {t[0], t[1], t[2]};
                        // The index is taken before the push, so it is the one the new triangle is
                        // about to get.
                        volume.indices.push_back(static_cast<int>(mesh.triangles.size()));
                        mesh.triangles.push_back(triangle);
                    }
                }
                mesh.volumes.push_back(volume);
            }
    return mesh;
}

// Measures elapsed time on a monotonic clock; the work hands back results through its captures.
template <class F> double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Compares numbering and order as well as connectivity, so equal edges numbered differently count
// as a mismatch. The size check keeps the edge and node loops in range; the triangle loop relies
// on both meshes being copies of one source.
bool sameTopology(const BoundaryMesh& a, const BoundaryMesh& b)
{
    if (a.edges.size() != b.edges.size() || a.nodes.size() != b.nodes.size())
        return false;
    for (std::size_t i = 0; i < a.triangles.size(); ++i)
        if (a.triangles[i].edge_indices != b.triangles[i].edge_indices ||
            a.triangles[i].volume_indices != b.triangles[i].volume_indices)
            return false;
    for (std::size_t i = 0; i < a.edges.size(); ++i)
        if (a.edges[i].node_1 != b.edges[i].node_1 || a.edges[i].triangles != b.edges[i].triangles ||
            a.edges[i].triangles_orientation != b.edges[i].triangles_orientation)
            return false;
    for (std::size_t i = 0; i < a.nodes.size(); ++i)
        if (a.nodes[i].edge_indices != b.nodes[i].edge_indices || a.nodes[i].volume_indices != b.nodes[i].volume_indices)
            return false;
    return true;
}

} // namespace

int main()
{
    // 44 x 44 x 43 cubes of 12 triangles: 999,108 triangles.
    const BoundaryMesh source = cubeLattice(44, 44, 43);
    std::printf("mesh: %zu triangles, %zu volumes, %zu positions\n", source.triangles.size(), source.volumes.size(),
                source.positions.size());

    // Each build works in place, so each gets its own copy, made outside the timed call.
    BoundaryMesh trianglesOnly = source;
    const double tTriangles = seconds([&] {
        ci::geometry::initMeshTopology(trianglesOnly.triangles, trianglesOnly.edges, trianglesOnly.nodes);
    });
    BoundaryMesh hashed = source;
    const double tHashed = seconds(
        [&] { ci::geometry::initMeshTopology(hashed.volumes, hashed.triangles, hashed.edges, hashed.nodes); });
    BoundaryMesh ordered = source;
    const double tOrdered =
        seconds([&] { referenceTopology(ordered.volumes, ordered.triangles, ordered.edges, ordered.nodes); });
    const bool same = sameTopology(hashed, ordered);
    std::size_t interfaces = 0;
    // Both copies of a shared face carry two volumes after the merge, so one face between two
    // cubes adds 4: two triangles, twice.
    for (const auto& t : hashed.triangles)
        interfaces += t.volume_indices.size() == 2;
    const double perMillion = 1e6 / static_cast<double>(source.triangles.size());
    std::printf("initMeshTopology of the triangles alone: %.3f s per 10^6 triangles\n", tTriangles * 1e6 /
                static_cast<double>(source.triangles.size()));
    std::printf("initMeshTopology with volumes: %.3f s per 10^6 triangles (ordered maps: %.3f s, ratio %.2fx); "
                "identical: %s; %zu edges, %zu interface triangles\n",
                tHashed * perMillion, tOrdered * perMillion, tOrdered / tHashed, same ? "yes" : "NO",
                hashed.edges.size(), interfaces);

    // The mesh is copied into shared ownership before the timers start, and both exports read this
    // one object.
    const auto mesh = boost::make_shared<const BoundaryMesh>(source);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path binary = folder / "veltrin-mesh-bench.stlb";
    const std::filesystem::path text = folder / "veltrin-mesh-bench.stl";
    bool written = true;
    // The two exports differ only in the path passed. With &= the text export still runs after a
    // failed binary one, and the failure is kept.
    const double tBinary = seconds([&] { written &= ci::geometry::saveToSTL(mesh, binary.wstring()); });
    const double tText = seconds([&] { written &= ci::geometry::saveToSTL(mesh, text.wstring()); });
    // The sizes are read here because the files are removed right after; MB means 10^6 bytes.
    std::printf("STL export per 10^6 triangles: binary %.3f s (%.0f MB), text %.3f s (%.0f MB)%s\n",
                tBinary * perMillion, std::filesystem::file_size(binary) / 1e6, tText * perMillion,
                std::filesystem::file_size(text) / 1e6, written ? "" : " -- A WRITE FAILED");
    std::filesystem::remove(binary);
    std::filesystem::remove(text);
    // The exit status is 0 only when the topologies match and both exports reported success.
    return same && written ? 0 : 1;
}
