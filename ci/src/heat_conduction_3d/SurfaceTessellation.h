#pragma once

// Preparing a boundary mesh for tetrahedral meshing: subdividing long surface
// edges and joining neighbouring volumes of equal material. Both change the
// lists of the mesh they are given and leave its topology stale; the caller
// rebuilds it (initMeshTopology with volumes).

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace tessellation_detail
{

template <class V> double length(const V& v)
{
    return std::sqrt(v.dot(v));
}

template <class V> V unitOrZero(const V& v)
{
    const double l = length(v);
    return l != 0.0 ? v / l : v;
}

} // namespace tessellation_detail

// Splits every edge longer than maxLength at its midpoint, longest first, in
// passes, while the triangle count stays within maxTriangles. An edge stays
// whole while a triangle on it has an angle below 2 x `angle` degrees opposite
// it (the split would make a sliver worse). With singleVolumeOnly only edges
// of triangles that bound exactly one volume are candidates; the triangles on
// the other side of such an edge are split with it, so the surface stays
// closed. A split keeps every triangle's orientation.
template <class MeshType>
void tessellate(MeshType& mesh, double maxLength, unsigned maxTriangles, double angle, bool singleVolumeOnly)
{
    using tessellation_detail::unitOrZero;
    using Position = typename MeshType::position_t;
    using Triangle = typename MeshType::triangle_t;

    const double cosLimit = std::cos(2.0 * angle / 180.0 * 3.1415927410125732);

    std::vector<std::set<int>> nodeTriangles(mesh.positions.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (const int n : mesh.triangles[t].node_indices)
            nodeTriangles[static_cast<std::size_t>(n)].insert(static_cast<int>(t));
    // Every volume that lists a triangle: the new half of a split triangle
    // joins each of them.
    std::vector<std::vector<int>> triangleVolumes(mesh.triangles.size());
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        for (const int t : mesh.volumes[v].indices)
            triangleVolumes[static_cast<std::size_t>(t)].push_back(static_cast<int>(v));

    bool again = true;
    while (again)
    {
        again = false;
        std::vector<std::set<int>> neighbours(mesh.positions.size());
        std::multimap<double, std::pair<int, int>> candidates;
        for (const Triangle& triangle : mesh.triangles)
        {
            if (singleVolumeOnly && triangle.volume_indices.size() != 1)
                continue;
            const auto& n = triangle.node_indices;
            for (std::size_t u = 0; u < n.size(); ++u)
            {
                const int v = n[u];
                const int w = n[(u + 1) % n.size()];
                if (neighbours[static_cast<std::size_t>(v)].count(w) != 0)
                    continue;
                neighbours[static_cast<std::size_t>(v)].insert(w);
                neighbours[static_cast<std::size_t>(w)].insert(v);
                const Position d =
                    mesh.positions[static_cast<std::size_t>(w)] - mesh.positions[static_cast<std::size_t>(v)];
                const double squared = d.dot(d);
                candidates.emplace(squared < DBL_EPSILON ? 0.0 : std::sqrt(squared), std::make_pair(v, w));
            }
        }
        if (candidates.empty())
            break;

        bool split = false;
        // Longest first; among equal lengths the one found later first.
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        {
            if (!(it->first > maxLength))
                break;
            const int v = it->second.first;
            const int w = it->second.second;
            std::vector<int> shared;
            const auto& sv = nodeTriangles[static_cast<std::size_t>(v)];
            const auto& sw = nodeTriangles[static_cast<std::size_t>(w)];
            std::set_intersection(sv.begin(), sv.end(), sw.begin(), sw.end(), std::back_inserter(shared));

            const Position pv = mesh.positions[static_cast<std::size_t>(v)];
            const Position pw = mesh.positions[static_cast<std::size_t>(w)];
            bool sliver = false;
            for (const int t : shared)
            {
                const auto& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
                const auto o = std::find_if(n.begin(), n.end(), [&](int x) { return x != v && x != w; });
                if (o == n.end())
                    continue;
                const Position po = mesh.positions[static_cast<std::size_t>(*o)];
                if (unitOrZero(pv - po).dot(unitOrZero(pw - po)) > cosLimit)
                {
                    sliver = true;
                    break;
                }
            }
            if (sliver)
                continue;

            const int m = static_cast<int>(mesh.positions.size());
            mesh.positions.push_back((pv + pw) * 0.5);
            nodeTriangles.emplace_back();
            for (const int t : shared)
            {
                std::vector<int>& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
                const std::size_t k = n.size();
                std::size_t i = 0;
                while (i < k && !((n[i] == v && n[(i + 1) % k] == w) || (n[i] == w && n[(i + 1) % k] == v)))
                    ++i;
                if (i == k)
                    continue;
                const std::size_t j = (i + 1) % k;
                const std::size_t q = (i + 2) % k;
                const int newIndex = static_cast<int>(mesh.triangles.size());
                Triangle added;
                added.node_indices = {n[q], m, n[j]};
                added.data = mesh.triangles[static_cast<std::size_t>(t)].data;
                added.volume_indices = mesh.triangles[static_cast<std::size_t>(t)].volume_indices;
                nodeTriangles[static_cast<std::size_t>(n[j])].erase(t);
                n[j] = m;
                nodeTriangles[static_cast<std::size_t>(m)].insert(t);
                for (const int x : added.node_indices)
                    nodeTriangles[static_cast<std::size_t>(x)].insert(newIndex);
                const std::vector<int> owners = triangleVolumes[static_cast<std::size_t>(t)];
                for (const int owner : owners)
                    mesh.volumes[static_cast<std::size_t>(owner)].indices.push_back(newIndex);
                triangleVolumes.push_back(owners);
                mesh.triangles.push_back(std::move(added));
            }
            split = true;
            if (mesh.triangles.size() > maxTriangles)
                break;
        }
        again = split && mesh.triangles.size() <= maxTriangles;
    }
}

// Joins neighbouring volumes of equal material (volume data equality) into
// one volume, which takes a copy of the material of its lowest-indexed member
// and loses the faces between its members. Volumes touch through a triangle
// that both list. Positions, triangles and volumes are renumbered in order of
// first use; nodes that no kept triangle uses disappear. Edges and node
// records are left stale.
template <class MeshType> void mergeVolumes(const boost::shared_ptr<MeshType>& meshPointer)
{
    using Triangle = typename MeshType::triangle_t;
    using Volume = typename MeshType::volume_t;
    MeshType& mesh = *meshPointer;

    std::set<int> unassigned;
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        unassigned.insert(static_cast<int>(v));

    std::vector<int> nodeMap(mesh.positions.size(), -1);
    std::vector<int> triangleMap(mesh.triangles.size(), -1);
    std::vector<typename MeshType::position_t> positions;
    std::vector<Triangle> triangles;
    std::vector<Volume> volumes;

    while (!unassigned.empty())
    {
        const int seed = *unassigned.begin();
        std::vector<int> stack{seed};
        std::vector<int> group;
        while (!stack.empty())
        {
            const int v = stack.back();
            stack.pop_back();
            unassigned.erase(v);
            group.push_back(v);
            for (const int t : mesh.volumes[static_cast<std::size_t>(v)].indices)
            {
                const auto& owners = mesh.triangles[static_cast<std::size_t>(t)].volume_indices;
                if (owners.size() != 2)
                    continue;
                const int u = owners[0] != v ? owners[0] : owners[1];
                if (unassigned.count(u) != 0 && mesh.volumes[static_cast<std::size_t>(v)].data ==
                                                    mesh.volumes[static_cast<std::size_t>(u)].data)
                {
                    unassigned.erase(u);
                    stack.push_back(u);
                }
            }
        }

        const std::set<int> members(group.begin(), group.end());
        Volume merged;
        merged.data = mesh.volumes[static_cast<std::size_t>(group.front())].data;
        for (const int g : group)
        {
            for (const int t : mesh.volumes[static_cast<std::size_t>(g)].indices)
            {
                const Triangle& source = mesh.triangles[static_cast<std::size_t>(t)];
                if (source.volume_indices.size() == 2 && members.count(source.volume_indices[0]) != 0 &&
                    members.count(source.volume_indices[1]) != 0)
                    continue;
                int& mapped = triangleMap[static_cast<std::size_t>(t)];
                if (mapped == -1)
                {
                    mapped = static_cast<int>(triangles.size());
                    Triangle created;
                    created.data = source.data;
                    created.node_indices = source.node_indices;
                    for (int& n : created.node_indices)
                    {
                        int& node = nodeMap[static_cast<std::size_t>(n)];
                        if (node == -1)
                        {
                            node = static_cast<int>(positions.size());
                            positions.push_back(mesh.positions[static_cast<std::size_t>(n)]);
                        }
                        n = node;
                    }
                    triangles.push_back(std::move(created));
                }
                merged.indices.push_back(mapped);
            }
        }
        volumes.push_back(std::move(merged));
    }

    mesh.positions = std::move(positions);
    mesh.triangles = std::move(triangles);
    mesh.volumes = std::move(volumes);
}

} // namespace ci::geometry
