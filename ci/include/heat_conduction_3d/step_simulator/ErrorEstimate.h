#pragma once

// The element errors and the volume limits of the next refinement of a solved
// 3D step: patches of tetrahedra around mesh nodes, a smoothed gradient per
// patch (Zienkiewicz-Zhu), element sizes from the admissible error, bounded
// and scaled to the element budget. Included by the step simulator's
// instantiation unit.

#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/step_simulator/StepSimulatorSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ci::heat_conduction_3d
{

namespace error_estimate_detail
{
constexpr double kEpsilon = 2.220446049250313e-16;
// The ratio of a tetrahedron that no patch holds, and the smallest ratio.
constexpr double kUncoveredRatio = 0.2;
constexpr double kSmallestRatio = 0.1;
constexpr double kSmallestVolume = 1e-9;
} // namespace error_estimate_detail

// `dx`, `dy`, `dz`: the result's derivative coefficients (1 or 4 per
// tetrahedron, the latter from its corner 0); `elementOf`: each tetrahedron's
// (group, element). `errors` grows to one per tetrahedron (entries of
// tetrahedra in a patch overwritten); `volumes` is refilled. The mesh must hold
// its node adjacency. The patches are estimated on `runner`'s threads, with
// the same results on any number of them.
template <class Traits>
void estimateError(const SimulationData& data, const std::vector<double>& dx, const std::vector<double>& dy,
                   const std::vector<double>& dz,
                   const std::vector<typename Traits::domain_group_variant_t>& groups,
                   const std::vector<std::pair<int, int>>& elementOf, std::vector<double>& errors,
                   std::vector<double>& volumes, double target, double upper, int maxElements,
                   const sim::fem::part_runner& runner = sim::fem::part_runner())
{
    namespace detail = error_estimate_detail;
    using estimator_t = error_estimator_t<Traits>;
    using point_t = typename Traits::point_t;
    constexpr bool quadratic = Traits::tetrahedron_shape_t::node_count == 10;
    constexpr std::size_t perTet = quadratic ? 4 : 1;
    const SimulationMesh& mesh = *data.getMesh();
    const std::size_t tets = mesh.volumes.size();
    volumes.clear();
    if (tets == 0)
        return;
    if (elementOf.size() != tets || dx.size() < perTet * tets || dy.size() < perTet * tets ||
        dz.size() < perTet * tets)
        throw std::invalid_argument(
            "Error estimate: the element map or the gradients do not cover the mesh.");
    // Per-tetrahedron passes run in chunks on the runner's threads; each
    // chunk writes only its own tetrahedra's entries.
    constexpr std::size_t chunk = 4096;
    const auto forTets = [&](const auto& body)
    {
        runner((tets + chunk - 1) / chunk,
               [&](unsigned, std::size_t c)
               {
                   const std::size_t end = std::min(tets, (c + 1) * chunk);
                   for (std::size_t t = c * chunk; t < end; ++t)
                       body(t);
               });
    };
    // The corners, read once from the faces.
    std::vector<std::array<unsigned, 4>> corners(tets);
    forTets(
        [&](std::size_t t)
        {
            for (std::size_t k = 0; k < 4; ++k)
                corners[t][k] = static_cast<unsigned>(
                    mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0]);
        });

    typename estimator_t::gradient_table_t gradients(groups.size());
    {
        std::vector<std::size_t> sizes(groups.size(), 0);
        for (const auto& [g, e] : elementOf)
        {
            auto& size = sizes[static_cast<std::size_t>(g)];
            size = std::max(size, static_cast<std::size_t>(e) + 1);
        }
        for (std::size_t g = 0; g < groups.size(); ++g)
            gradients[g].resize(sizes[g]);
    }
    forTets(
        [&](std::size_t t)
        {
            auto& gradient = gradients[static_cast<std::size_t>(elementOf[t].first)]
                                      [static_cast<std::size_t>(elementOf[t].second)];
            const double* c[3] = {&dx[perTet * t], &dy[perTet * t], &dz[perTet * t]};
            const auto& origin = mesh.positions[corners[t][0]];
            for (unsigned k = 0; k < 3; ++k)
            {
                for (std::size_t i = 0; i < perTet; ++i)
                    gradient[k].coefficients[i] = c[k][i];
                gradient[k].origin = point_t(origin.x, origin.y, origin.z);
            }
        });

    // Greedy centres: interior nodes by decreasing tetrahedron count (the
    // higher index first on equal counts) whose tetrahedra are all free; the
    // first node on the surface ends the pass.
    const auto& nodes = mesh.nodes;
    // Faces on the surface, read once in face order instead of once per face
    // of every node the pass looks at.
    std::vector<char> outer(mesh.triangles.size());
    runner((outer.size() + chunk - 1) / chunk,
           [&](unsigned, std::size_t c)
           {
               const std::size_t end = std::min(outer.size(), (c + 1) * chunk);
               for (std::size_t f = c * chunk; f < end; ++f)
                   outer[f] = mesh.triangles[f].volume_indices.size() == 1;
           });
    // The nodes that end the pass (on the surface, or in fewer than three
    // tetrahedra), on the threads.
    std::vector<char> ends(nodes.size(), 0);
    runner((nodes.size() + chunk - 1) / chunk,
           [&](unsigned, std::size_t c)
           {
               const std::size_t end = std::min(nodes.size(), (c + 1) * chunk);
               for (std::size_t n = c * chunk; n < end; ++n)
               {
                   const auto& faces = nodes[n].triangle_indices;
                   ends[n] = nodes[n].volume_indices.size() < 3 || faces.empty() ||
                             std::any_of(faces.begin(), faces.end(),
                                         [&](int f) { return outer[static_cast<std::size_t>(f)] != 0; });
               }
           });
    // The nodes by ascending tetrahedron count, ascending within a count
    // (a counting sort): read from the back, the largest count first and the
    // higher node first on equal counts.
    std::vector<std::size_t> queue(nodes.size());
    {
        std::size_t most = 0;
        for (const auto& node : nodes)
            most = std::max(most, node.volume_indices.size());
        std::vector<std::size_t> next(most + 2, 0);
        for (const auto& node : nodes)
            ++next[node.volume_indices.size() + 1];
        for (std::size_t c = 0; c <= most; ++c)
            next[c + 1] += next[c];
        for (std::size_t n = 0; n < nodes.size(); ++n)
            queue[next[nodes[n].volume_indices.size()]++] = n;
    }
    std::vector<char> covered(tets, 0);
    std::vector<std::size_t> centres;
    const auto cover = [&](std::size_t n)
    {
        centres.push_back(n);
        for (const int t : nodes[n].volume_indices)
            covered[static_cast<std::size_t>(t)] = 1;
    };
    for (auto next = queue.rbegin(); next != queue.rend() && ends[*next] == 0; ++next)
    {
        const auto& around = nodes[*next].volume_indices;
        if (std::none_of(around.begin(), around.end(),
                         [&](int t) { return covered[static_cast<std::size_t>(t)] != 0; }))
            cover(*next);
    }
    std::vector<std::size_t>().swap(queue);
    // Fallback: every tetrahedron still free starts a patch at its most
    // connected corner.
    std::vector<unsigned> best(tets);
    forTets(
        [&](std::size_t t)
        {
            unsigned b = corners[t][0];
            for (std::size_t k = 1; k < 4; ++k)
                if (nodes[corners[t][k]].volume_indices.size() > nodes[b].volume_indices.size())
                    b = corners[t][k];
            best[t] = b;
        });
    for (std::size_t t = 0; t < tets; ++t)
        if (covered[t] == 0 && nodes[best[t]].volume_indices.size() >= 3)
            cover(best[t]);
    std::vector<unsigned>().swap(best);

    std::vector<typename estimator_t::patch_t> patches(centres.size());
    runner((centres.size() + chunk - 1) / chunk,
           [&](unsigned, std::size_t c)
           {
               const std::size_t end = std::min(centres.size(), (c + 1) * chunk);
               for (std::size_t q = c * chunk; q < end; ++q)
               {
                   const auto& p = mesh.positions[centres[q]];
                   patches[q].position = point_t(p.x, p.y, p.z);
                   const auto& around = nodes[centres[q]].volume_indices;
                   patches[q].elements.reserve(around.size());
                   for (const int t : around)
                   {
                       const auto tet = static_cast<std::size_t>(t);
                       patches[q].elements.emplace_back(static_cast<unsigned>(elementOf[tet].first),
                                                        static_cast<unsigned>(elementOf[tet].second));
                   }
               }
           });
    // A tetrahedron in several patches takes its figures from the last.
    std::vector<std::pair<long long, long long>> place(tets, {-1, -1});
    for (std::size_t q = 0; q < centres.size(); ++q)
    {
        long long j = 0;
        for (const int t : nodes[centres[q]].volume_indices)
            place[static_cast<std::size_t>(t)] = {static_cast<long long>(q), j++};
    }
    // One batch: the estimator solves a failed batch again patch by patch.
    typename estimator_t::estimates_t estimates;
    typename estimator_t::sizes_t sizes;
    if (!patches.empty())
    {
        const estimator_t estimator;
        estimator.estimate(groups, gradients, patches, 0.0, estimates, runner);
        estimator.compute_size(patches, target, estimates, sizes);
    }

    errors.resize(tets, 0.0);
    std::vector<double> ratios(tets, detail::kUncoveredRatio);
    forTets(
        [&](std::size_t t)
        {
            if (place[t].first < 0)
                return;
            const auto q = static_cast<std::size_t>(place[t].first);
            const auto j = static_cast<std::size_t>(place[t].second);
            const double smoothed = boost::get<1>(estimates[q][j]);
            errors[t] =
                std::abs(smoothed) > detail::kEpsilon ? boost::get<2>(estimates[q][j]) / smoothed : 0.0;
            ratios[t] = std::min(std::max(sizes[q][j], detail::kSmallestRatio), upper);
        });
    // Summed in tetrahedron order.
    double predicted = 0.0;
    for (std::size_t t = 0; t < tets; ++t)
        if (ratios[t] > detail::kEpsilon)
            predicted += 1.0 / ratios[t];
    const double scale = std::trunc(predicted) > static_cast<double>(maxElements) && maxElements > 0
                             ? predicted / static_cast<double>(maxElements)
                             : 1.0;
    volumes.resize(tets);
    forTets(
        [&](std::size_t t)
        {
            const auto& p0 = mesh.positions[corners[t][0]];
            const auto& p1 = mesh.positions[corners[t][1]];
            const auto& p2 = mesh.positions[corners[t][2]];
            const auto& p3 = mesh.positions[corners[t][3]];
            const double v = std::abs((p0 - p3).dot((p1 - p3).cross(p2 - p3))) / 6.0;
            volumes[t] = std::max(v * ratios[t] * scale, detail::kSmallestVolume);
        });
}

} // namespace ci::heat_conduction_3d
