#pragma once

#include "fem/least_squares_fit.h"
#include "fem/part_runner.h"
#include "fem/polynomial.h"
#include "fem/tetrahedron.h"
#include "fem/triangle.h"

#include <boost/array.hpp>
#include <boost/tuple/tuple.hpp>
#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// A-posteriori error estimation after Zienkiewicz and Zhu (superconvergent patch
// recovery) for heat conduction on triangles and tetrahedra.
namespace sim::fem::error_estimator
{

// A patch of elements over which one smoothed gradient is fitted. `position` is
// the caller's (the patch centre); `elements` are (group, element) pairs, and an
// element may belong to several patches.
template <class V> struct element_patch
{
    V position{};
    std::vector<std::pair<unsigned, unsigned>> elements;
};

// The estimator of order P: 1 for 3-node triangles and 4-node tetrahedra
// (constant computed gradients sampled at the centroid, smoothed gradients of
// degree 1, one-point rule), 2 for 6-node triangles and 10-node tetrahedra
// (linear computed gradients sampled at the three edge middles or the four
// points of the second-order rule, smoothed gradients of degree 2). The point
// type V decides between the plane and space. It keeps no state.
//
// GroupVariant is a boost::variant of element groups of heat-conduction domain
// elements; EnergyEvaluator integrates the energy of a vector field over an
// element, ErrorEvaluator builds the integrand of the energy of the difference
// of two fields. Energies are squares of energy norms.
template <class T, class V, class S, class GroupVariant, class EnergyEvaluator, class ErrorEvaluator,
          unsigned P>
class zz
{
public:
    static_assert(P == 1 || P == 2, "estimators of order 1 or 2");

    static constexpr unsigned dimension = V::rows;
    using computed_polynomial_t = polynomial<T, V, P - 1>;
    using smoothed_polynomial_t = polynomial<T, V, P>;
    // The x, y (and z) components of the temperature gradient.
    using gradient_t = boost::array<computed_polynomial_t, dimension>;
    using smoothed_gradient_t = boost::array<smoothed_polynomial_t, dimension>;
    // Computed gradients, [group][element].
    using gradient_table_t = std::vector<std::vector<gradient_t>>;
    using patch_t = element_patch<V>;
    // Computed energy, smoothed energy, error energy of one element of one patch.
    using estimate_t = boost::tuple<T, T, T>;
    using estimates_t = std::vector<std::vector<estimate_t>>;
    using sizes_t = std::vector<std::vector<T>>;

    // Appends the samples of one element: its superconvergent points and the
    // computed gradient there.
    class sp_point_evaluator_t : public boost::static_visitor<>
    {
    public:
        // `values` holds one sample list per gradient component.
        sp_point_evaluator_t(const gradient_t& gradient, unsigned group, unsigned element,
                             std::vector<V>& points, std::vector<T>* values, unsigned& counter)
            : m_gradient(gradient), m_group(group), m_element(element), m_points(points), m_values(values),
              m_counter(counter)
        {
        }

        template <class Group> void operator()(const Group& group) const
        {
            const auto& e = group.elements.at(m_element);
            using shape_t = typename std::decay_t<decltype(e)>::shape_type;
            constexpr unsigned corners = shape_t::corner_count;
            if constexpr (P == 1)
            {
                typename shape_t::domain_type centroid;
                for (unsigned k = 0; k < corners; ++k)
                    centroid[k] = 1.0 / static_cast<double>(corners);
                add(e, centroid);
            }
            else
                for (unsigned n = 0; n < shape_t::sp_point_count; ++n)
                    add(e, shape_t::sp_point(n));
        }

        unsigned group() const { return m_group; }

    private:
        template <class Element, class L> void add(const Element& e, const L& l) const
        {
            const V x = position_at<V>(e.shape, l);
            m_points.push_back(x);
            for (unsigned c = 0; c < dimension; ++c)
                m_values[c].push_back(m_gradient[c](x));
            ++m_counter;
        }

        const gradient_t& m_gradient;
        unsigned m_group;
        unsigned m_element;
        std::vector<V>& m_points;
        std::vector<T>* m_values;
        unsigned& m_counter;
    };

    // The three energies of one element against one patch's smoothed gradient.
    class norm_evaluator_t : public boost::static_visitor<>
    {
    public:
        norm_evaluator_t(const gradient_t& gradient, const smoothed_gradient_t& smoothed, unsigned group,
                         unsigned element, double time, estimate_t& out)
            : m_gradient(gradient), m_smoothed(smoothed), m_group(group), m_element(element), m_time(time),
              m_out(out)
        {
        }

        template <class Group> void operator()(const Group& group) const
        {
            using element_t = typename Group::element_type;
            const element_t& e = group.elements.at(m_element);
            const element_polynomial_vector_function<element_t, computed_polynomial_t, dimension> computed(
                e, m_gradient);
            const element_polynomial_vector_function<element_t, smoothed_polynomial_t, dimension> smoothed(
                e, m_smoothed);
            const EnergyEvaluator energy;
            const ErrorEvaluator error;
            S difference;
            group.integrator.add_integrated(error(e, computed, smoothed, m_time), difference);
            m_out = estimate_t(energy(group.integrator, e, computed, m_time)[0],
                               energy(group.integrator, e, smoothed, m_time)[0], difference[0]);
        }

        unsigned group() const { return m_group; }

    private:
        const gradient_t& m_gradient;
        const smoothed_gradient_t& m_smoothed;
        unsigned m_group;
        unsigned m_element;
        double m_time;
        estimate_t& m_out;
    };

    // The energies of every element of every patch: estimates[j][k] for element
    // k of patch j. A patch whose samples do not determine its smoothed gradient
    // gets a zero smoothed gradient; the other patches keep theirs. Throws
    // std::out_of_range for a (group, element) pair outside `groups` or
    // `gradients`, "out of memory" as the solvers do, and whatever an element's
    // conduction function throws. With a parallel `runner` the runs of patches
    // (see below) are shared out over its threads, which then evaluate the
    // elements' conduction functions at once; the estimates do not change.
    void estimate(const std::vector<GroupVariant>& groups, const gradient_table_t& gradients,
                  const std::vector<patch_t>& patches, double time, estimates_t& estimates,
                  const part_runner& runner = part_runner()) const
    {
        estimates.resize(patches.size());
        // Patches are sampled, fitted and evaluated a run at a time, while
        // their elements are still in the cache; every patch's fit is its own
        // system, so the runs give the values of one batch, in any order.
        const std::size_t runs = (patches.size() + patches_per_run - 1) / patches_per_run;
        std::vector<run_lists_t> lists(runner.parallel() ? runner.workers : 1u);
        runner(runs,
               [&](unsigned worker, std::size_t run)
               {
                   const std::size_t first = run * patches_per_run;
                   const std::size_t count = std::min(patches_per_run, patches.size() - first);
                   estimate_run(groups, gradients, patches, first, count, time, lists.at(worker), estimates);
               });
    }

    // Size ratios from the error energies: with the permissible error
    // e = target * sqrt((sum of error energies + sum of computed energies) / N)
    // over all N (patch, element) pairs, each pair's xi = error energy / e
    // (at least 0.01; 0.01 for 0 / 0) gives the ratio 1 / xi (order 1) or
    // xi^(-1/2) (order 2). Below 1 asks for a smaller element.
    void compute_size(const std::vector<patch_t>& patches, T target, const estimates_t& estimates,
                      sizes_t& sizes) const
    {
        T error_sum = T(0);
        T computed_sum = T(0);
        std::size_t pairs = 0;
        for (std::size_t j = 0; j < patches.size(); ++j)
            for (std::size_t k = 0; k < patches[j].elements.size(); ++k)
            {
                error_sum += boost::get<2>(estimates[j][k]);
                computed_sum += boost::get<0>(estimates[j][k]);
                ++pairs;
            }
        const T permissible =
            pairs > 0 ? target * std::sqrt((error_sum + computed_sum) / static_cast<T>(pairs)) : T(0);

        sizes.resize(patches.size());
        for (std::size_t j = 0; j < patches.size(); ++j)
        {
            sizes[j].resize(patches[j].elements.size());
            for (std::size_t k = 0; k < patches[j].elements.size(); ++k)
            {
                const T xi = boost::get<2>(estimates[j][k]) / permissible;
                const T bounded = std::isnan(xi) ? T(0.01) : std::max(xi, T(0.01));
                sizes[j][k] = P == 1 ? T(1) / bounded : T(1) / std::sqrt(bounded);
            }
        }
    }

private:
    // Patches sampled, fitted and evaluated together.
    static constexpr std::size_t patches_per_run = 64;

    // The work lists of one participant, reused from run to run.
    struct run_lists_t
    {
        std::vector<unsigned> counters;
        std::vector<V> points;
        std::vector<T> samples[dimension];
        std::vector<T> fitted[dimension];
        std::vector<const std::vector<T>*> values;
        std::vector<std::vector<T>*> coefficients;

        run_lists_t()
        {
            for (unsigned c = 0; c < dimension; ++c)
            {
                values.push_back(&samples[c]);
                coefficients.push_back(&fitted[c]);
            }
        }
        run_lists_t(const run_lists_t&) = delete;
        run_lists_t& operator=(const run_lists_t&) = delete;
    };

    // estimate() for the patches first .. first + count - 1, into their own
    // entries of `estimates`.
    void estimate_run(const std::vector<GroupVariant>& groups, const gradient_table_t& gradients,
                      const std::vector<patch_t>& patches, std::size_t first, std::size_t count, double time,
                      run_lists_t& lists, estimates_t& estimates) const
    {
        std::vector<unsigned>& counters = lists.counters;
        std::vector<V>& points = lists.points;
        std::vector<T>* samples = lists.samples;
        std::vector<T>* fitted = lists.fitted;
        counters.assign(count, 0);
        points.clear();
        for (unsigned c = 0; c < dimension; ++c)
            samples[c].clear();
        std::vector<V> origins(count);
        std::vector<T> scales(count, T(1));
        for (std::size_t q = 0; q < count; ++q)
        {
            const std::size_t start = points.size();
            for (const auto& [g, e] : patches[first + q].elements)
            {
                const sp_point_evaluator_t sampler(gradients.at(g).at(e), g, e, points, samples, counters[q]);
                boost::apply_visitor(sampler, groups.at(g));
            }
            to_patch_coordinates(points, start, origins[q], scales[q]);
        }
        compute_polynomial_least_squares_fit<P, T, V>(points, lists.values, counters, lists.coefficients);

        constexpr unsigned n = smoothed_polynomial_t::size;
        smoothed_gradient_t smoothed;
        for (std::size_t q = 0; q < count; ++q)
        {
            for (unsigned c = 0; c < dimension; ++c)
            {
                smoothed[c].origin = origins[q];
                smoothed[c].scale = scales[q];
                for (unsigned k = 0; k < n; ++k)
                    smoothed[c].coefficients[k] = fitted[c][q * n + k];
            }
            const auto& elements = patches[first + q].elements;
            auto& out = estimates[first + q];
            out.resize(elements.size());
            for (std::size_t k = 0; k < elements.size(); ++k)
            {
                const auto [g, e] = elements[k];
                const norm_evaluator_t evaluator(gradients.at(g).at(e), smoothed, g, e, time, out[k]);
                boost::apply_visitor(evaluator, groups.at(g));
            }
        }
    }

    // Moves the samples of one patch (from `first` on) into coordinates centred
    // on their mean and scaled by their largest distance from it.
    static void to_patch_coordinates(std::vector<V>& points, std::size_t first, V& origin, T& scale)
    {
        const std::size_t count = points.size() - first;
        origin = V();
        scale = T(1);
        if (count == 0)
            return;
        for (unsigned c = 0; c < dimension; ++c)
        {
            T sum = T(0);
            for (std::size_t i = first; i < points.size(); ++i)
                sum += points[i][c];
            origin[c] = sum / static_cast<T>(count);
        }
        T largest = T(0);
        for (std::size_t i = first; i < points.size(); ++i)
        {
            const V& p = points[i];
            if constexpr (dimension == 2)
                largest = std::max(largest, std::hypot(p[0] - origin[0], p[1] - origin[1]));
            else
                largest = std::max(largest, std::hypot(p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]));
        }
        if (largest > T(0) && std::isfinite(largest))
            scale = largest;
        for (std::size_t i = first; i < points.size(); ++i)
            for (unsigned c = 0; c < dimension; ++c)
                points[i][c] = (points[i][c] - origin[c]) / scale;
    }
};

} // namespace sim::fem::error_estimator
