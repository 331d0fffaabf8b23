#pragma once

// The element errors and the volume limits of the next refinement of a solved
// 3D step: patches of tetrahedra around mesh nodes, a smoothed gradient per
// patch (Zienkiewicz-Zhu), element sizes from the admissible error, bounded
// and scaled to the element budget. Included by the step simulator's
// instantiation unit.

#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/step_simulator/StepSimulatorSolver.h"

#include "fem/least_squares_fit.h"
#include "fem/polynomial.h"
#include "fem/tetrahedron.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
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

// What the estimate reads of one tetrahedron at each of its Q sample points
// (the centroid for linear tetrahedra, the four points of the second-order
// rule for quadratic ones, which are also the points the energies are
// integrated at): the point, the computed gradient there, the conductivity
// there; and the volume. Read once, in tetrahedron order, so that the patches
// touch one small record per tetrahedron instead of its element, its mesh
// volume and its material.
template <unsigned Q> struct PatchTet
{
    static_assert(Q == 1 || Q == 4, "one sample point per linear tetrahedron, four per quadratic one");
    // The sample points in barycentric coordinates, as the estimator samples
    // them and as the rule of the element's order integrates.
    static const sim::mat<double, 4, 1>& point(unsigned k)
    {
        if constexpr (Q == 1)
            return sim::fem::tetrahedron::first_order_integrator_t::points()[k];
        else
            return sim::fem::tetrahedron::second_order_integrator_t::points()[k];
    }
    // The weight of each point in the rule.
    static constexpr double weight = Q == 1 ? 1.0 : 0.25;
    // The degree and the number of coefficients of the smoothed gradient.
    static constexpr unsigned degree = Q == 1 ? 1 : 2;
    static constexpr unsigned terms = sim::fem::polynomial<double, sim::mat<double, 3, 1>, degree>::size;

    double x[Q][3];
    double g[Q][3];
    double lambda[Q][3];
    double measure;
};
using LinearTet = PatchTet<1>;
using QuadraticTet = PatchTet<4>;

// The record of one tetrahedron from its shape, its conduction function and
// the coefficients of its computed gradient: one per component (degree 0) for
// linear tetrahedra, four (degree 1, from `origin`, its corner 0) for
// quadratic ones, evaluated as the estimator's polynomials evaluate.
template <unsigned Q, class Shape, class Conduction>
void fillPatchTet(const Shape& shape, const Conduction& lambda, const double* dx, const double* dy,
                  const double* dz, const double* origin, PatchTet<Q>& out)
{
    const double* coefficients[3] = {dx, dy, dz};
    for (unsigned k = 0; k < Q; ++k)
    {
        const auto& l = PatchTet<Q>::point(k);
        const auto x = sim::fem::position_at<sim::mat<double, 3, 1>>(shape, l);
        const auto conductivity = lambda(l);
        double u[3];
        for (unsigned c = 0; c < 3; ++c)
        {
            out.x[k][c] = x[c];
            out.lambda[k][c] = conductivity[c];
            if constexpr (Q != 1)
                u[c] = (x[c] - origin[c]) / 1.0;
        }
        for (unsigned c = 0; c < 3; ++c)
        {
            const double* a = coefficients[c];
            double sum = 0.0;
            sum += a[0] * 1.0;
            if constexpr (Q != 1)
            {
                sum += a[1] * u[0];
                sum += a[2] * u[1];
                sum += a[3] * u[2];
            }
            out.g[k][c] = sum;
        }
    }
    out.measure = shape.measure();
}

inline double energyDensity(const double* lambda, const double* g)
{
    double sum = lambda[0] * g[0] * g[0];
    sum += lambda[1] * g[1] * g[1];
    sum += lambda[2] * g[2] * g[2];
    return sum;
}

// The Zienkiewicz-Zhu patch around one node: a smoothed gradient (degree 1
// over linear tetrahedra, 2 over quadratic ones) fitted to the computed
// gradients at the sample points in patch coordinates (centred on the mean
// sample point, scaled by the largest distance from it), then the computed,
// smoothed and error energies of every tetrahedron of the patch. The same
// operations in the same order as the generic estimator with one patch per
// call, so the same values bit for bit. First the normal equations (`a`
// row-major, `b` one right-hand side per gradient component) and the patch
// coordinates `u` of the samples (3 per sample, Q samples per tetrahedron).
template <unsigned Q>
void patchSystem(const PatchTet<Q>* records, const std::vector<int>& tets, double* u, double* a,
                 double* const* b)
{
    using basis_t = sim::fem::polynomial<double, sim::mat<double, 3, 1>, PatchTet<Q>::degree>;
    constexpr unsigned n = PatchTet<Q>::terms;
    const std::size_t m = tets.size();
    double origin[3] = {0.0, 0.0, 0.0};
    double scale = 1.0;
    if (m > 0)
    {
        // Each component summed in sample order, the three in one pass.
        double sum[3] = {0.0, 0.0, 0.0};
        for (const int t : tets)
            for (unsigned k = 0; k < Q; ++k)
                for (unsigned c = 0; c < 3; ++c)
                    sum[c] += records[static_cast<std::size_t>(t)].x[k][c];
        for (unsigned c = 0; c < 3; ++c)
            origin[c] = sum[c] / static_cast<double>(Q * m);
        double largest = 0.0;
        for (const int t : tets)
            for (unsigned k = 0; k < Q; ++k)
            {
                const double* x = records[static_cast<std::size_t>(t)].x[k];
                largest = std::max(largest, std::hypot(x[0] - origin[0], x[1] - origin[1], x[2] - origin[2]));
            }
        if (largest > 0.0 && std::isfinite(largest))
            scale = largest;
    }
    // Summed in local arrays, which nothing else can alias, then stored: the
    // upper triangle of the matrix only, each entry below it summing the same
    // products in the same order as its mirror, from which it is copied.
    double upperSums[n * (n + 1) / 2] = {};
    double rhs[3][n] = {};
    for (std::size_t i = 0; i < m; ++i)
    {
        const PatchTet<Q>& r = records[static_cast<std::size_t>(tets[i])];
        for (unsigned k = 0; k < Q; ++k)
        {
            double* ui = u + 3 * (Q * i + k);
            double local[3];
            for (unsigned c = 0; c < 3; ++c)
                local[c] = (r.x[k][c] - origin[c]) / scale;
            for (unsigned c = 0; c < 3; ++c)
                ui[c] = local[c];
            double phi[n];
            basis_t::basis(local, phi);
            unsigned e = 0;
            for (unsigned row = 0; row < n; ++row)
                for (unsigned col = row; col < n; ++col)
                    upperSums[e++] += phi[row] * phi[col];
            for (unsigned s = 0; s < 3; ++s)
            {
                const double g = r.g[k][s];
                for (unsigned row = 0; row < n; ++row)
                    rhs[s][row] += g * phi[row];
            }
        }
    }
    unsigned e = 0;
    for (unsigned row = 0; row < n; ++row)
        for (unsigned col = row; col < n; ++col)
        {
            a[row * n + col] = upperSums[e];
            a[col * n + row] = upperSums[e++];
        }
    for (unsigned s = 0; s < 3; ++s)
        std::copy(rhs[s], rhs[s] + n, b[s]);
}

// Then the energies of the patch's tetrahedra from the fitted coefficients
// of each gradient component (`fitted[c]`, n each), integrated by the rule
// of the elements' order at their sample points.
template <unsigned Q>
void patchEnergies(const PatchTet<Q>* records, const std::vector<int>& tets, const double* u,
                   const double* const* fitted, double* computed, double* smoothedEnergy, double* error)
{
    using basis_t = sim::fem::polynomial<double, sim::mat<double, 3, 1>, PatchTet<Q>::degree>;
    constexpr unsigned n = PatchTet<Q>::terms;
    constexpr double w = PatchTet<Q>::weight;
    for (std::size_t i = 0; i < tets.size(); ++i)
    {
        const PatchTet<Q>& r = records[static_cast<std::size_t>(tets[i])];
        double energies[3] = {0.0, 0.0, 0.0};
        for (unsigned k = 0; k < Q; ++k)
        {
            double phi[n];
            basis_t::basis(u + 3 * (Q * i + k), phi);
            double s[3];
            double d[3];
            for (unsigned c = 0; c < 3; ++c)
            {
                double sum = 0.0;
                for (unsigned j = 0; j < n; ++j)
                    sum += fitted[c][j] * phi[j];
                s[c] = sum;
                d[c] = sum - r.g[k][c];
            }
            energies[0] += w * r.measure * energyDensity(r.lambda[k], r.g[k]);
            energies[1] += w * r.measure * energyDensity(r.lambda[k], s);
            energies[2] += w * r.measure * energyDensity(r.lambda[k], d);
        }
        computed[i] = energies[0];
        smoothedEnergy[i] = energies[1];
        error[i] = energies[2];
    }
}

} // namespace error_estimate_detail

namespace error_estimate_detail
{

// An array left uninitialised, for what the threads write in full: its pages
// are first touched by the parts that fill them, not zeroed on one thread.
template <class T> std::unique_ptr<T[]> uninitialised(std::size_t count)
{
    return std::unique_ptr<T[]>(new T[count]);
}

// The light passes (a few nanoseconds per tetrahedron, node or pair) of a
// mesh of fewer tetrahedra than this run on the calling thread: handing each
// to the team (waking the helpers and waiting for the last of them) costs
// more than the pass.
constexpr std::size_t kSerialLightMesh = 32768;

// What `forChunks` takes as `serialBelow` for a light pass over a mesh of
// `tets` tetrahedra.
inline std::size_t lightPass(std::size_t tets)
{
    return tets < kSerialLightMesh ? static_cast<std::size_t>(-1) : 0;
}

// The items of one chunk of `forChunks`: about four chunks per participant,
// so that a mesh of a few thousand tetrahedra still reaches every thread of
// the team, and no more than 4096.
inline std::size_t chunkSize(std::size_t count, const sim::fem::part_runner& runner)
{
    const std::size_t participants = runner.parallel() ? runner.workers : 1u;
    return std::clamp<std::size_t>((count + 4 * participants - 1) / (4 * participants), 512, 4096);
}

// Runs body(t) for every tetrahedron in chunks on the runner's threads; each
// chunk writes only its own entries. Below `serialBelow` items everything runs
// on the calling thread.
template <class Body>
void forChunks(std::size_t count, const sim::fem::part_runner& runner, const Body& body,
               std::size_t serialBelow = 0)
{
    const std::size_t chunk = chunkSize(count, runner);
    if (count < serialBelow)
    {
        for (std::size_t t = 0; t < count; ++t)
            body(t);
        return;
    }
    runner((count + chunk - 1) / chunk,
           [&](unsigned, std::size_t c)
           {
               const std::size_t end = std::min(count, (c + 1) * chunk);
               for (std::size_t t = c * chunk; t < end; ++t)
                   body(t);
           });
}

// The corners of every tetrahedron, read once from the faces; and the faces
// on the surface (those of one tetrahedron), flagged in `outer` by that
// tetrahedron while it reads them, instead of a pass over every face record.
inline std::vector<std::array<unsigned, 4>>
tetCorners(const SimulationMesh& mesh, const sim::fem::part_runner& runner, std::vector<char>& outer)
{
    std::vector<std::array<unsigned, 4>> corners(mesh.volumes.size());
    outer.assign(mesh.triangles.size(), 0);
    forChunks(corners.size(), runner,
              [&](std::size_t t)
              {
                  for (std::size_t k = 0; k < 4; ++k)
                  {
                      const auto f = static_cast<std::size_t>(mesh.volumes[t].indices[k]);
                      const auto& face = mesh.triangles[f];
                      corners[t][k] = static_cast<unsigned>(face.node_indices[0]);
                      // Only the face's own tetrahedron writes its flag.
                      if (face.volume_indices.size() == 1 && face.volume_indices[0] == static_cast<int>(t))
                          outer[f] = 1;
                  }
              });
    return corners;
}

// The patch centres. Greedy: interior nodes by decreasing tetrahedron count
// (the higher index first on equal counts) whose tetrahedra are all free; the
// first node on the surface ends the pass. Fallback: every tetrahedron still
// free starts a patch at its most connected corner.
// `outer` flags the faces on the surface (see `tetCorners`).
inline std::vector<std::size_t> patchCentres(const SimulationMesh& mesh,
                                             const std::vector<std::array<unsigned, 4>>& corners,
                                             const std::vector<char>& outer,
                                             const sim::fem::part_runner& runner)
{
    const auto& nodes = mesh.nodes;
    const std::size_t tets = mesh.volumes.size();
    // Each node's tetrahedron count, in one small array that the sort, the
    // greedy pass and the fallback read instead of the node records; and the
    // nodes that end the pass (on the surface, or in fewer than three
    // tetrahedra).
    std::vector<unsigned> count(nodes.size());
    std::vector<char> ends(nodes.size());
    forChunks(
        nodes.size(), runner,
        [&](std::size_t n)
        {
            const auto& faces = nodes[n].triangle_indices;
            count[n] = static_cast<unsigned>(nodes[n].volume_indices.size());
            ends[n] = count[n] < 3 || faces.empty() ||
                      std::any_of(faces.begin(), faces.end(),
                                  [&](int f) { return outer[static_cast<std::size_t>(f)] != 0; });
        },
        lightPass(tets));
    // The nodes by ascending tetrahedron count, ascending within a count
    // (a counting sort): read from the back, the largest count first and the
    // higher node first on equal counts.
    std::vector<std::size_t> queue(nodes.size());
    {
        const unsigned most = count.empty() ? 0u : *std::max_element(count.begin(), count.end());
        std::vector<std::size_t> next(std::size_t(most) + 2, 0);
        for (const unsigned c : count)
            ++next[c + 1];
        for (std::size_t c = 0; c <= most; ++c)
            next[c + 1] += next[c];
        for (std::size_t n = 0; n < nodes.size(); ++n)
            queue[next[count[n]]++] = n;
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
    std::vector<unsigned> best(tets);
    forChunks(tets, runner,
              [&](std::size_t t)
              {
                  unsigned b = corners[t][0];
                  for (std::size_t k = 1; k < 4; ++k)
                      if (count[corners[t][k]] > count[b])
                          b = corners[t][k];
                  best[t] = b;
              });
    for (std::size_t t = 0; t < tets; ++t)
        if (covered[t] == 0 && count[best[t]] >= 3)
            cover(best[t]);
    return centres;
}

// The volume limits from the ratios: scaled to the budget when the predicted
// count (summed in tetrahedron order) exceeds it, never below the floor.
inline void volumeLimits(const SimulationMesh& mesh, const std::vector<std::array<unsigned, 4>>& corners,
                         const double* ratios, int maxElements, std::vector<double>& volumes,
                         const sim::fem::part_runner& runner)
{
    const std::size_t tets = mesh.volumes.size();
    double predicted = 0.0;
    for (std::size_t t = 0; t < tets; ++t)
        if (ratios[t] > kEpsilon)
            predicted += 1.0 / ratios[t];
    const double scale = std::trunc(predicted) > static_cast<double>(maxElements) && maxElements > 0
                             ? predicted / static_cast<double>(maxElements)
                             : 1.0;
    volumes.resize(tets);
    forChunks(
        tets, runner,
        [&](std::size_t t)
        {
            const auto& p0 = mesh.positions[corners[t][0]];
            const auto& p1 = mesh.positions[corners[t][1]];
            const auto& p2 = mesh.positions[corners[t][2]];
            const auto& p3 = mesh.positions[corners[t][3]];
            const double v = std::abs((p0 - p3).dot((p1 - p3).cross(p2 - p3))) / 6.0;
            volumes[t] = std::max(v * ratios[t] * scale, kSmallestVolume);
        },
        lightPass(tets));
}

// The patches fitted per call of the library's batched LU: their records
// and patch coordinates stay in the cache from the normal equations to the
// energies.
constexpr std::size_t kPatchBatch = 32;

// What one participant of the patch fits keeps from batch to batch: the
// n x n systems and the patch coordinates of the batch's samples.
template <std::size_t n> struct PatchWork
{
    explicit PatchWork(std::size_t patches) : lu(static_cast<int>(n), patches, 3), solved(3 * patches * n) {}
    sim::fem::detail::lu_batch_workspace lu;
    std::vector<double> u;
    std::vector<double> solved;
};

// The estimate from the tetrahedra's records: one patch per centre, the pairs
// (patch, tetrahedron) in patch order; a tetrahedron in several patches takes
// its figures from the last. The size ratio of a pair is 1 / xi (linear) or
// xi^(-1/2) (quadratic) with xi its error energy over the permissible error
// (see `zz::compute_size`), the permissible error summed over all pairs in
// order.
template <unsigned Q>
void estimatePatches(const SimulationMesh& mesh, const std::vector<std::array<unsigned, 4>>& corners,
                     const std::vector<char>& outer, const PatchTet<Q>* records, std::vector<double>& errors,
                     std::vector<double>& volumes, double target, double upper, int maxElements,
                     const sim::fem::part_runner& runner)
{
    constexpr std::size_t n = PatchTet<Q>::terms;
    const std::size_t tets = mesh.volumes.size();
    const std::vector<std::size_t> centres = patchCentres(mesh, corners, outer, runner);
    const auto& nodes = mesh.nodes;
    std::vector<std::size_t> first(centres.size() + 1, 0);
    for (std::size_t q = 0; q < centres.size(); ++q)
        first[q + 1] = first[q] + nodes[centres[q]].volume_indices.size();
    const std::size_t pairs = first.back();
    // Written by the parts, each its own pairs.
    const auto computed = uninitialised<double>(pairs);
    const auto smoothed = uninitialised<double>(pairs);
    const auto error = uninitialised<double>(pairs);
    // The patches of a part are fitted in batches of `kPatchBatch`, each in
    // one call of the math library's batched LU (the generic estimator's
    // solve), each participant with its own workspace. Parts of 32 to 1024
    // patches, about sixteen per participant so that one held back by other
    // load leaves its share to the others. Each patch is its own system: the
    // sizes change no value.
    using Work = PatchWork<n>;
    // The patches in the order of their centre nodes, whose numbering follows
    // the mesh more closely than the greedy order: consecutive patches of a
    // part share tetrahedra, whose records are then still in the cache.
    const auto patchOf = uninitialised<long long>(nodes.size());
    forChunks(
        nodes.size(), runner, [&](std::size_t v) { patchOf[v] = -1; }, lightPass(tets));
    for (std::size_t q = 0; q < centres.size(); ++q)
        patchOf[centres[q]] = static_cast<long long>(q);
    std::vector<std::size_t> order;
    order.reserve(centres.size());
    for (std::size_t v = 0; v < nodes.size(); ++v)
        if (patchOf[v] >= 0)
            order.push_back(static_cast<std::size_t>(patchOf[v]));
    const std::size_t participants = runner.parallel() ? runner.workers : 1u;
    const std::size_t perPart = std::min(
        centres.size(),
        std::clamp<std::size_t>((centres.size() + 16 * participants - 1) / (16 * participants), 32, 1024));
    const std::size_t parts = perPart > 0 ? (centres.size() + perPart - 1) / perPart : 0;
    const std::size_t batch = std::min(perPart, kPatchBatch);
    std::vector<std::unique_ptr<Work>> work(participants);
    runner(parts,
           [&](unsigned worker, std::size_t part)
           {
               auto& own = work.at(worker);
               if (!own)
                   own = std::make_unique<Work>(batch);
               const std::size_t partEnd = std::min(centres.size(), (part + 1) * perPart);
               for (std::size_t begin = part * perPart; begin < partEnd; begin += batch)
               {
                   const std::size_t end = std::min(partEnd, begin + batch);
                   std::size_t samples = 0;
                   for (std::size_t i = begin; i < end; ++i)
                       samples += nodes[centres[order[i]]].volume_indices.size();
                   own->u.resize(3 * Q * samples);
                   std::size_t offset = 0;
                   for (std::size_t i = begin; i < end; ++i)
                   {
                       const std::size_t k = i - begin;
                       const auto& tetsOf = nodes[centres[order[i]]].volume_indices;
                       double* b[3] = {own->lu.rhs(0, k), own->lu.rhs(1, k), own->lu.rhs(2, k)};
                       patchSystem(records, tetsOf, &own->u[3 * Q * offset], own->lu.matrix(k), b);
                       offset += tetsOf.size();
                   }
                   double* out[3] = {own->solved.data(), own->solved.data() + batch * n,
                                     own->solved.data() + 2 * batch * n};
                   own->lu.solve(end - begin, out);
                   offset = 0;
                   for (std::size_t i = begin; i < end; ++i)
                   {
                       const std::size_t k = i - begin;
                       const std::size_t q = order[i];
                       const auto& tetsOf = nodes[centres[q]].volume_indices;
                       const double* fitted[3] = {out[0] + n * k, out[1] + n * k, out[2] + n * k};
                       patchEnergies(records, tetsOf, &own->u[3 * Q * offset], fitted, &computed[first[q]],
                                     &smoothed[first[q]], &error[first[q]]);
                       offset += tetsOf.size();
                   }
               }
           });
    double errorSum = 0.0;
    double computedSum = 0.0;
    for (std::size_t p = 0; p < pairs; ++p)
    {
        errorSum += error[p];
        computedSum += computed[p];
    }
    const double permissible =
        pairs > 0 ? target * std::sqrt((errorSum + computedSum) / static_cast<double>(pairs)) : 0.0;
    // The last pair of each tetrahedron. A tetrahedron lies in the patches of
    // those of its corners that are centres, the last of them the one of the
    // highest index; that patch alone writes the tetrahedron's place (its
    // last entry in the patch's list), so that the patches are placed on the
    // threads without two of them writing one place.
    const auto lastPatch = uninitialised<long long>(tets);
    const auto place = uninitialised<long long>(tets);
    forChunks(
        tets, runner,
        [&](std::size_t t)
        {
            long long last = -1;
            for (const unsigned corner : corners[t])
                last = std::max(last, patchOf[corner]);
            lastPatch[t] = last;
            place[t] = -1;
        },
        lightPass(tets));
    forChunks(
        centres.size(), runner,
        [&](std::size_t q)
        {
            auto p = static_cast<long long>(first[q]);
            for (const int t : nodes[centres[q]].volume_indices)
            {
                const auto tet = static_cast<std::size_t>(t);
                if (lastPatch[tet] == static_cast<long long>(q))
                    place[tet] = p;
                ++p;
            }
        },
        lightPass(tets));
    errors.resize(tets, 0.0);
    const auto ratios = uninitialised<double>(tets);
    forChunks(
        tets, runner,
        [&](std::size_t t)
        {
            ratios[t] = kUncoveredRatio;
            if (place[t] < 0)
                return;
            const auto p = static_cast<std::size_t>(place[t]);
            errors[t] = std::abs(smoothed[p]) > kEpsilon ? error[p] / smoothed[p] : 0.0;
            const double xi = error[p] / permissible;
            const double bounded = std::isnan(xi) ? 0.01 : std::max(xi, 0.01);
            const double size = Q == 1 ? 1.0 / bounded : 1.0 / std::sqrt(bounded);
            ratios[t] = std::min(std::max(size, kSmallestRatio), upper);
        },
        lightPass(tets));
    volumeLimits(mesh, corners, ratios.get(), maxElements, volumes, runner);
}

} // namespace error_estimate_detail

// The estimate through the generic Zienkiewicz-Zhu estimator: the patches
// handed to it in one batch, their fits solved by the math library's batched
// LU. The reference that `estimateError`'s own patch fits reproduce bit for
// bit, for both orders. Arguments as
// `estimateError`.
template <class Traits>
void estimateErrorByPatchBatches(const SimulationData& data, const std::vector<double>& dx,
                                 const std::vector<double>& dy, const std::vector<double>& dz,
                                 const std::vector<typename Traits::domain_group_variant_t>& groups,
                                 const std::vector<std::pair<int, int>>& elementOf,
                                 std::vector<double>& errors, std::vector<double>& volumes, double target,
                                 double upper, int maxElements,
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
    const auto forTets = [&](const auto& body) { detail::forChunks(tets, runner, body); };
    std::vector<char> outer;
    const std::vector<std::array<unsigned, 4>> corners = detail::tetCorners(mesh, runner, outer);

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

    const std::vector<std::size_t> centres = detail::patchCentres(mesh, corners, outer, runner);
    const auto& nodes = mesh.nodes;
    std::vector<typename estimator_t::patch_t> patches(centres.size());
    detail::forChunks(centres.size(), runner,
                      [&](std::size_t q)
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
    detail::volumeLimits(mesh, corners, ratios.data(), maxElements, volumes, runner);
}

// The estimate without domain groups: the conductivity of tetrahedron t at
// barycentric coordinates l comes from `conductivity(t, l)`, the function its
// element would call; the same errors and limits as the groups give. Linear
// and quadratic tetrahedra; arguments otherwise as `estimateError`.
template <class Traits, class Conductivity>
void estimateErrorOf(const SimulationData& data, const std::vector<double>& dx, const std::vector<double>& dy,
                     const std::vector<double>& dz, const Conductivity& conductivity,
                     std::vector<double>& errors, std::vector<double>& volumes, double target, double upper,
                     int maxElements, const sim::fem::part_runner& runner = sim::fem::part_runner())
{
    namespace detail = error_estimate_detail;
    using point_t = typename Traits::point_t;
    using shape_t = typename Traits::tetrahedron_shape_t;
    constexpr unsigned Q = shape_t::node_count == 4 ? 1 : 4;
    constexpr std::size_t perTet = Q == 1 ? 1 : 4;
    const SimulationMesh& mesh = *data.getMesh();
    const std::size_t tets = mesh.volumes.size();
    volumes.clear();
    if (tets == 0)
        return;
    if (dx.size() < perTet * tets || dy.size() < perTet * tets || dz.size() < perTet * tets)
        throw std::invalid_argument("Error estimate: the gradients do not cover the mesh.");
    std::vector<char> outer;
    const std::vector<std::array<unsigned, 4>> corners = detail::tetCorners(mesh, runner, outer);
    // Written on the threads, each tetrahedron's by the part that reads it.
    const auto records = detail::uninitialised<detail::PatchTet<Q>>(tets);
    detail::forChunks(tets, runner,
                      [&](std::size_t t)
                      {
                          const auto point = [&](std::size_t k)
                          {
                              const auto& p = mesh.positions[corners[t][k]];
                              return point_t(p.x, p.y, p.z);
                          };
                          const shape_t shape(point(0), point(1), point(2), point(3));
                          const auto lambda = [&](const typename shape_t::domain_type& l)
                          { return conductivity(t, l); };
                          const auto& p = mesh.positions[corners[t][0]];
                          const double origin[3] = {p.x, p.y, p.z};
                          detail::fillPatchTet<Q>(shape, lambda, &dx[perTet * t], &dy[perTet * t],
                                                  &dz[perTet * t], origin, records[t]);
                      });
    detail::estimatePatches<Q>(mesh, corners, outer, records.get(), errors, volumes, target, upper,
                               maxElements, runner);
}

// `dx`, `dy`, `dz`: the result's derivative coefficients (1 or 4 per
// tetrahedron, the latter from its corner 0); `elementOf`: each tetrahedron's
// (group, element). `errors` grows to one per tetrahedron (entries of
// tetrahedra in a patch overwritten); `volumes` is refilled. The mesh must hold
// its node adjacency. The patches are estimated on `runner`'s threads, with
// the same results on any number of them, and the same as
// `estimateErrorByPatchBatches` gives.
template <class Traits>
void estimateError(const SimulationData& data, const std::vector<double>& dx, const std::vector<double>& dy,
                   const std::vector<double>& dz,
                   const std::vector<typename Traits::domain_group_variant_t>& groups,
                   const std::vector<std::pair<int, int>>& elementOf, std::vector<double>& errors,
                   std::vector<double>& volumes, double target, double upper, int maxElements,
                   const sim::fem::part_runner& runner = sim::fem::part_runner())
{
    const std::size_t tets = data.getMesh()->volumes.size();
    if (tets > 0 && elementOf.size() != tets)
        throw std::invalid_argument("Error estimate: the element map does not cover the mesh.");
    // The conductivity the tetrahedron's element gives: the same function the
    // groups would call.
    const auto conductivity = [&](std::size_t t, const typename Traits::tetrahedron_shape_t::domain_type& l)
    {
        const auto& group = groups.at(static_cast<std::size_t>(elementOf[t].first));
        return boost::apply_visitor(
            [&](const auto& g) -> typename Traits::lambda_t
            { return g.elements.at(static_cast<std::size_t>(elementOf[t].second)).c0.lambda(l); },
            group);
    };
    estimateErrorOf<Traits>(data, dx, dy, dz, conductivity, errors, volumes, target, upper, maxElements,
                            runner);
}

} // namespace ci::heat_conduction_3d
