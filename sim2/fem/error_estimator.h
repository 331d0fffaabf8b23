#pragma once

#include "fem/least_squares_fit.h"
#include "fem/polynomial.h"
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
// recovery) for heat conduction on triangles.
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

// The estimator of order P: 1 for 3-node triangles (constant computed gradients
// sampled at the centroid, smoothed gradients of degree 1, one-point rule), 2
// for 6-node triangles (linear computed gradients sampled at the three edge
// middles, smoothed gradients of degree 2, three-point rule). It keeps no state.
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

    using computed_polynomial_t = polynomial<T, V, P - 1>;
    using smoothed_polynomial_t = polynomial<T, V, P>;
    // The x and y components of the temperature gradient.
    using gradient_t = boost::array<computed_polynomial_t, 2>;
    using smoothed_gradient_t = boost::array<smoothed_polynomial_t, 2>;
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
        sp_point_evaluator_t(const gradient_t& gradient, unsigned group, unsigned element,
                             std::vector<V>& points, std::vector<T>& xs, std::vector<T>& ys,
                             unsigned& counter)
            : m_gradient(gradient), m_group(group), m_element(element), m_points(points), m_xs(xs), m_ys(ys),
              m_counter(counter)
        {
        }

        template <class Group> void operator()(const Group& group) const
        {
            const auto& e = group.elements.at(m_element);
            if constexpr (P == 1)
                add(e, sim::mat<double, 3, 1>(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0));
            else
                for (unsigned n = 0; n < 3; ++n)
                    add(e, std::decay_t<decltype(e)>::shape_type::sp_point(n));
        }

        unsigned group() const { return m_group; }

    private:
        template <class Element, class L> void add(const Element& e, const L& l) const
        {
            V x;
            for (unsigned k = 0; k < 2; ++k)
                x[k] = l[0] * e.shape.point(0)[k] + l[1] * e.shape.point(1)[k] + l[2] * e.shape.point(2)[k];
            m_points.push_back(x);
            m_xs.push_back(m_gradient[0](x));
            m_ys.push_back(m_gradient[1](x));
            ++m_counter;
        }

        const gradient_t& m_gradient;
        unsigned m_group;
        unsigned m_element;
        std::vector<V>& m_points;
        std::vector<T>& m_xs;
        std::vector<T>& m_ys;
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
            const element_polynomial_vector_function<element_t, computed_polynomial_t, 2> computed(
                e, m_gradient);
            const element_polynomial_vector_function<element_t, smoothed_polynomial_t, 2> smoothed(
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
    // conduction function throws.
    void estimate(const std::vector<GroupVariant>& groups, const gradient_table_t& gradients,
                  const std::vector<patch_t>& patches, double time, estimates_t& estimates) const
    {
        std::vector<unsigned> counters(patches.size(), 0);
        std::vector<V> points;
        std::vector<T> xs;
        std::vector<T> ys;
        std::vector<V> origins(patches.size());
        std::vector<T> scales(patches.size(), T(1));
        for (std::size_t j = 0; j < patches.size(); ++j)
        {
            const std::size_t first = points.size();
            for (const auto& [g, e] : patches[j].elements)
            {
                const sp_point_evaluator_t sampler(gradients.at(g).at(e), g, e, points, xs, ys, counters[j]);
                boost::apply_visitor(sampler, groups.at(g));
            }
            to_patch_coordinates(points, first, origins[j], scales[j]);
        }

        std::vector<T> cx;
        std::vector<T> cy;
        const std::vector<const std::vector<T>*> values{&xs, &ys};
        const std::vector<std::vector<T>*> coefficients{&cx, &cy};
        compute_polynomial_least_squares_fit<P, T, V>(points, values, counters, coefficients);

        constexpr unsigned n = smoothed_polynomial_t::size;
        estimates.resize(patches.size());
        smoothed_gradient_t smoothed;
        for (std::size_t j = 0; j < patches.size(); ++j)
        {
            for (unsigned c = 0; c < 2; ++c)
            {
                smoothed[c].origin = origins[j];
                smoothed[c].scale = scales[j];
            }
            for (unsigned k = 0; k < n; ++k)
            {
                smoothed[0].coefficients[k] = cx[j * n + k];
                smoothed[1].coefficients[k] = cy[j * n + k];
            }
            const auto& elements = patches[j].elements;
            estimates[j].resize(elements.size());
            for (std::size_t k = 0; k < elements.size(); ++k)
            {
                const auto [g, e] = elements[k];
                const norm_evaluator_t evaluator(gradients.at(g).at(e), smoothed, g, e, time,
                                                 estimates[j][k]);
                boost::apply_visitor(evaluator, groups.at(g));
            }
        }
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
    // Moves the samples of one patch (from `first` on) into coordinates centred
    // on their mean and scaled by their largest distance from it.
    static void to_patch_coordinates(std::vector<V>& points, std::size_t first, V& origin, T& scale)
    {
        const std::size_t count = points.size() - first;
        origin = V();
        scale = T(1);
        if (count == 0)
            return;
        T cx = T(0);
        T cy = T(0);
        for (std::size_t i = first; i < points.size(); ++i)
        {
            cx += points[i][0];
            cy += points[i][1];
        }
        origin[0] = cx / static_cast<T>(count);
        origin[1] = cy / static_cast<T>(count);
        T largest = T(0);
        for (std::size_t i = first; i < points.size(); ++i)
            largest = std::max(largest, std::hypot(points[i][0] - origin[0], points[i][1] - origin[1]));
        if (largest > T(0) && std::isfinite(largest))
            scale = largest;
        for (std::size_t i = first; i < points.size(); ++i)
        {
            points[i][0] = (points[i][0] - origin[0]) / scale;
            points[i][1] = (points[i][1] - origin[1]) / scale;
        }
    }
};

} // namespace sim::fem::error_estimator
