/*
 * Turns the gradients of a solved step into an error ratio and a required area per triangle by
 * patch recovery. The input check runs first, because the later steps index by elementOf without
 * checking again. Gradients are then regrouped by element group and element, patch centres are
 * picked, and a patch of elements is built around each centre. The estimator works per patch, so
 * the slots table is what leads from a triangle back to its patch and its place there. Area ratios
 * come out of that lookup, and their expected triangle count decides whether all areas are scaled
 * up to respect the element cap.
 */
#pragma once

// Definition of estimateError (ErrorEstimate.h). Included by its instantiation unit in lib_core.

#include "fem/energy_norm.h"
#include "fem/error_estimator.h"
#include "heat_conduction_2d/step_simulator/ErrorEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace ci::heat_conduction_2d
{

namespace error_estimate_detail
{

// An absolute threshold, not one relative to the model's energies: a smoothed energy or an area
// ratio at or below it is treated as zero and kept out of a division.
constexpr double kEpsilon = 2.220446049250313e-16;
// Area ratio of a triangle that no patch covers.
constexpr double kUncoveredAreaRatio = 0.25;
// The floor limits how far one step refines a triangle: 1 / 0.2 = 5 new triangles in place of one,
// before the cap scales the areas.
constexpr double kSmallestAreaRatio = 0.2;

template <class Traits> struct Estimator
{
    // A triangle shape with three nodes is the linear one; every other node count is treated as
    // quadratic.
    static constexpr unsigned order = Traits::triangle_shape_t::node_count == 3 ? 1 : 2;
    // The gradient of a linear temperature field is constant over the triangle, so one number per
    // direction is enough; a quadratic field has a linear gradient, which takes a constant, an x
    // and a y coefficient.
    static constexpr unsigned coefficients = order == 1 ? 1 : 3;
    using point_t = typename Traits::point_t;
    using type = sim::fem::error_estimator::zz<
        double, point_t, typename Traits::value_t, typename Traits::domain_group_variant_t,
        sim::fem::heat_conduction::energy_norm_evaluator<double, point_t>,
        sim::fem::heat_conduction::error_energy_norm_evaluator<double, point_t>, order>;
};

inline bool hasElement(const std::pair<int, int>& entry)
{
    return entry.first >= 0 && entry.second >= 0;
}

// The inputs of an estimate checked against the mesh: one element entry per triangle, gradient
// coefficients for every triangle, element groups that exist.
template <class Groups>
void checkEstimateInput(std::size_t triangleCount, unsigned perTriangle, const std::vector<double>& dx,
                        const std::vector<double>& dy, const Groups& groups,
                        const std::vector<std::pair<int, int>>& elementOf)
{
    if (elementOf.size() != triangleCount)
        throw std::invalid_argument("Error estimate: the element list has " +
                                    std::to_string(elementOf.size()) + " entries for " +
                                    std::to_string(triangleCount) + " triangles.");
    // Longer lists pass, since only the first perTriangle * triangleCount entries are read: 100
    // quadratic triangles need at least 300 values in each list.
    if (dx.size() < perTriangle * triangleCount || dy.size() < perTriangle * triangleCount)
        throw std::invalid_argument(
            "Error estimate: the result's gradient coefficients do not cover the mesh.");
    for (const auto& entry : elementOf)
        if (hasElement(entry) && static_cast<std::size_t>(entry.first) >= groups.size())
            throw std::invalid_argument("Error estimate: a triangle names element group " +
                                        std::to_string(entry.first) + " of " + std::to_string(groups.size()) +
                                        ".");
}

// The computed gradients by element group and element, in the mesh's own coordinates.
template <class Traits>
typename Estimator<Traits>::type::gradient_table_t
gradientTable(std::size_t groupCount, const std::vector<std::pair<int, int>>& elementOf,
              const std::vector<double>& dx, const std::vector<double>& dy,
              const ci::math::vec2<double>& coefficientsOffset)
{
    constexpr unsigned perTriangle = Estimator<Traits>::coefficients;
    // One table per group, including groups that no triangle names; those stay empty, so the group
    // indices still match the caller's list.
    typename Estimator<Traits>::type::gradient_table_t gradients(groupCount);
    for (std::size_t t = 0; t < elementOf.size(); ++t)
    {
        if (!hasElement(elementOf[t]))
            continue;
        auto& group = gradients[static_cast<std::size_t>(elementOf[t].first)];
        const auto e = static_cast<std::size_t>(elementOf[t].second);
        // Triangles arrive in mesh order, not element order, so the table grows to the largest
        // element number seen: elements 0, 2, 1 give the sizes 1, 3, 3.
        if (group.size() <= e)
            group.resize(e + 1);
        // The reference is taken only after the resize, which may move the entries.
        auto& gradient = group[e];
        if constexpr (perTriangle == 1)
        {
            gradient[0].coefficients[0] = dx[t];
            gradient[1].coefficients[0] = dy[t];
        }
        else
        {
            const double* c[2] = {&dx[3 * t], &dy[3 * t]};
            for (unsigned k = 0; k < 2; ++k)
            {
                // Moves the origin from coefficientsOffset back to the mesh origin, which changes
                // only the constant term. With coefficients 5, 2, 3 and offset (1, 0.5) the
                // constant becomes 5 - 2 - 1.5 = 1.5, and at the offset point 1.5 + 2 * 1 + 3 *
                // 0.5 gives 5 again.
                gradient[k].coefficients[0] =
                    c[k][0] - c[k][1] * coefficientsOffset.x - c[k][2] * coefficientsOffset.y;
                gradient[k].coefficients[1] = c[k][1];
                gradient[k].coefficients[2] = c[k][2];
            }
        }
    }
    return gradients;
}

// The nodes the patches are centred on: first the fullest surrounded nodes whose triangles are all
// still free, then, for every triangle still free, its fullest corner. Triangles without an element
// (cavity triangles of cavity mode) take no part in patches.
template <class G>
std::vector<unsigned> patchCentres(const SimulationData<G>& data,
                                   const std::vector<std::pair<int, int>>& elementOf)
{
    const auto& triangles = data.getTriangles();
    const auto& nodes = data.getNodes();
    const std::size_t triangleCount = triangles.size();
    // Triangles with an element per node.
    std::vector<unsigned> counts(nodes.size(), 0);
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (const unsigned t : nodes[n].triangle_indices)
            if (hasElement(elementOf[t]))
                ++counts[n];
    std::vector<std::pair<unsigned, unsigned>> queue(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n)
        queue[n] = {counts[n], static_cast<unsigned>(n)};
    // Sorted ascending and walked from the back: the node with the most triangles comes first, and
    // among equal counts the one with the higher number, so the choice of centres is repeatable
    // for a given mesh.
    std::sort(queue.begin(), queue.end());

    std::vector<bool> covered(triangleCount, false);
    std::vector<unsigned> centres;
    // Marks every triangle around the node, also those without an element; both passes therefore
    // test hasElement together with the mark.
    const auto cover = [&](unsigned n)
    {
        centres.push_back(n);
        for (const unsigned t : nodes[n].triangle_indices)
            covered[t] = true;
    };
    for (auto entry = queue.rbegin(); entry != queue.rend(); ++entry)
    {
        const unsigned n = entry->second;
        if (entry->first < 3 || !data.isNodeSurrounded(n))
            break;
        const auto& around = nodes[n].triangle_indices;
        // One taken triangle is enough to reject the node, so the patches of this first pass share
        // no triangle that has an element.
        if (std::none_of(around.begin(), around.end(),
                         [&](unsigned t) { return covered[t] && hasElement(elementOf[t]); }))
            cover(n);
    }
    // This pass may overlap patches that already exist, because it looks only at whether triangle
    // t itself is free, not at its neighbours.
    for (std::size_t t = 0; t < triangleCount; ++t)
    {
        if (covered[t] || !hasElement(elementOf[t]))
            continue;
        unsigned best = triangles[t].corner(0);
        // The strict comparison keeps the earlier corner on a tie: counts of 4, 6, 6 choose corner
        // 1.
        for (int k = 1; k < 3; ++k)
            if (counts[triangles[t].corner(k)] > counts[best])
                best = triangles[t].corner(k);
        // When even the fullest corner has fewer than three triangles with an element, the
        // triangle stays without a patch and later gets kUncoveredAreaRatio.
        if (counts[best] >= 3)
            cover(best);
    }
    return centres;
}

// One patch per centre with the elements of its triangles; `slots` takes each triangle's (patch,
// place in the patch), (-1, -1) for a triangle in none.
template <class Patch, class G>
std::vector<Patch> patchesAround(const std::vector<unsigned>& centres, const SimulationData<G>& data,
                                 const std::vector<std::pair<int, int>>& elementOf,
                                 std::vector<std::pair<long long, long long>>& slots)
{
    const auto& nodes = data.getNodes();
    const auto& positions = data.getPositions();
    std::vector<Patch> patches(centres.size());
    slots.assign(data.getTriangles().size(), {-1, -1});
    for (std::size_t j = 0; j < centres.size(); ++j)
    {
        const unsigned n = centres[j];
        patches[j].position[0] = positions[n].x;
        patches[j].position[1] = positions[n].y;
        for (const unsigned t : nodes[n].triangle_indices)
        {
            if (!hasElement(elementOf[t]))
                continue;
            // The place is the element count before the append below, so this must come first. A
            // triangle shared by overlapping patches is an element of each of them, but its slot
            // is overwritten and ends up naming the last: in patches 2 and 5, its error and size
            // are read from patch 5.
            slots[t] = {static_cast<long long>(j), static_cast<long long>(patches[j].elements.size())};
            patches[j].elements.emplace_back(static_cast<unsigned>(elementOf[t].first),
                                             static_cast<unsigned>(elementOf[t].second));
        }
    }
    return patches;
}

// Each triangle's relative error and the area ratio its patch asks for (kUncoveredAreaRatio outside
// every patch, between kSmallestAreaRatio and maxRatio inside one); returns the triangle count the
// ratios give the next mesh.
template <class Estimates, class Sizes>
double errorsAndRatios(const std::vector<std::pair<int, int>>& elementOf,
                       const std::vector<std::pair<long long, long long>>& slots, const Estimates& estimates,
                       const Sizes& sizes, double maxRatio, std::vector<double>& errors,
                       std::vector<double>& ratios)
{
    const std::size_t triangleCount = elementOf.size();
    errors.assign(triangleCount, 0.0);
    ratios.assign(triangleCount, 0.0);
    double expected = 0.0;
    for (std::size_t t = 0; t < triangleCount; ++t)
    {
        if (!hasElement(elementOf[t]))
            continue;
        double ratio = kUncoveredAreaRatio;
        if (slots[t].first >= 0)
        {
            const auto j = static_cast<std::size_t>(slots[t].first);
            const auto k = static_cast<std::size_t>(slots[t].second);
            const double smoothed = boost::get<1>(estimates[j][k]);
            // A smoothed energy near zero leaves the ratio at the 0 assigned above instead of
            // dividing by it.
            if (std::abs(smoothed) > kEpsilon)
                errors[t] = boost::get<2>(estimates[j][k]) / smoothed;
            // The upper limit is applied last, so it would win over the floor if maxRatio were
            // below 0.2. With maxRatio 0.5, sizes of 0.05, 0.3 and 7 become 0.2, 0.3 and 0.5.
            ratio = std::min(std::max(sizes[j][k], kSmallestAreaRatio), maxRatio);
        }
        ratios[t] = ratio;
        // A triangle whose area shrinks to the fraction r is expected to yield 1 / r new ones:
        // 0.25 counts as 4, and a coarsening ratio of 1000 as 0.001.
        if (ratio > kEpsilon)
            expected += 1.0 / ratio;
    }
    return expected;
}

// Each triangle's required area: its area times its ratio times `factor` (unlimited without an
// element).
template <class G>
void requiredAreasOf(const SimulationData<G>& data, const std::vector<std::pair<int, int>>& elementOf,
                     const std::vector<double>& ratios, double factor, std::vector<double>& requiredAreas)
{
    const auto& triangles = data.getTriangles();
    const auto& positions = data.getPositions();
    requiredAreas.assign(triangles.size(), kUnlimitedRequiredArea);
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        if (!hasElement(elementOf[t]))
            continue;
        const auto& p0 = positions[triangles[t].index_0];
        const auto& p1 = positions[triangles[t].index_1];
        const auto& p2 = positions[triangles[t].index_2];
        // Half the cross product of two edges; the absolute value makes the result independent of
        // the triangle's orientation.
        const double area = 0.5 * std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y));
        requiredAreas[t] = area * ratios[t] * factor;
    }
}

} // namespace error_estimate_detail

template <class G, class Traits>
void estimateError(const SimulationData<G>& data, const std::vector<double>& dx,
                   const std::vector<double>& dy,
                   const std::vector<typename Traits::domain_group_variant_t>& groups,
                   const std::vector<std::pair<int, int>>& elementOf, double time,
                   std::vector<double>& errors, std::vector<double>& requiredAreas, double target,
                   double maxRatio, int maxElements, const ci::math::vec2<double>& coefficientsOffset)
{
    namespace detail = error_estimate_detail;
    using estimator_t = typename detail::Estimator<Traits>::type;
    detail::checkEstimateInput(data.getTriangles().size(), detail::Estimator<Traits>::coefficients, dx, dy,
                               groups, elementOf);
    const auto gradients =
        detail::gradientTable<Traits>(groups.size(), elementOf, dx, dy, coefficientsOffset);
    const std::vector<unsigned> centres = detail::patchCentres(data, elementOf);
    std::vector<std::pair<long long, long long>> slots;
    const auto patches =
        detail::patchesAround<typename estimator_t::patch_t>(centres, data, elementOf, slots);

    typename estimator_t::estimates_t estimates;
    typename estimator_t::sizes_t sizes;
    // Without patches both result tables stay empty. That is fine for errorsAndRatios, because
    // every slot is then (-1, -1) and the tables are not indexed.
    if (!patches.empty())
    {
        const estimator_t estimator;
        estimator.estimate(groups, gradients, patches, time, estimates);
        // Needs the estimates filled by the call above; both tables follow the patch and element
        // order that the slots refer to.
        estimator.compute_size(patches, target, estimates, sizes);
    }

    std::vector<double> ratios;
    const double expected =
        detail::errorsAndRatios(elementOf, slots, estimates, sizes, maxRatio, errors, ratios);
    // The cap holds the estimated triangle count of the next mesh; a count that only exceeds it by a
    // fraction of a triangle leaves the areas as they are.
    double factor = 1.0;
    // Dividing every 1 / ratio by the same factor brings the sum down to the cap: 3000 expected
    // against a cap of 2000 gives 1.5, and 3000 / 1.5 = 2000. The factor applies after the
    // clamping, so a final ratio can exceed maxRatio, for example 0.5 * 1.5 = 0.75. Relative sizes
    // between triangles are kept, while the error ratios are not touched.
    if (maxElements > 0 && std::trunc(expected) > static_cast<double>(maxElements))
        factor = expected / static_cast<double>(maxElements);
    detail::requiredAreasOf(data, elementOf, ratios, factor, requiredAreas);
}

} // namespace ci::heat_conduction_2d
