#pragma once

#include "base/mat.h"

// Energies of gradient fields over heat-conduction elements, for the error
// estimator: the integral of the sum over the axes of lambda_d g_d^2 over the
// element, the square of the energy norm, with lambda the conductivity of the
// element's conduction contribution. Integrands follow the term protocol of the
// element contributions: add_scaled(w, L, out) adds w * measure * integrand(L),
// the measure being the triangle's area or the tetrahedron's volume.
namespace sim::fem::heat_conduction
{

namespace detail
{

// The conduction function of an element: the first contribution of every
// heat-conduction domain element.
template <class Element> const auto& conduction_of(const Element& e)
{
    return e.c0.lambda;
}

template <class Element, class G>
double energy_density(const Element& e, const G& g, const typename Element::shape_type::domain_type& l)
{
    const auto& lambda = conduction_of(e)(l);
    double sum = lambda[0] * g[0] * g[0];
    for (unsigned d = 1; d < Element::shape_type::dimension; ++d)
        sum += lambda[d] * g[d] * g[d];
    return sum;
}

} // namespace detail

// The energy of one vector field F over one element.
template <class Element, class F> class energy_norm_function
{
public:
    using domain_type = typename Element::shape_type::domain_type;

    energy_norm_function(const Element& element, const F& function, double time)
        : m_element(&element), m_function(&function), m_time(time)
    {
    }

    template <class Out> void add_scaled(double w, const domain_type& l, Out& out) const
    {
        const auto g = (*m_function)(l);
        out[0] += w * m_element->shape.measure() * detail::energy_density(*m_element, g, l);
    }

    double time() const { return m_time; }

private:
    const Element* m_element;
    const F* m_function;
    double m_time;
};

// The energy of the difference smoothed - computed of two vector fields over
// one element.
template <class Element, class Computed, class Smoothed> class error_energy_norm_function
{
public:
    using domain_type = typename Element::shape_type::domain_type;

    error_energy_norm_function(const Element& element, const Computed& computed, const Smoothed& smoothed,
                               double time)
        : m_element(&element), m_computed(&computed), m_smoothed(&smoothed), m_time(time)
    {
    }

    template <class Out> void add_scaled(double w, const domain_type& l, Out& out) const
    {
        auto g = (*m_smoothed)(l);
        g -= (*m_computed)(l);
        out[0] += w * m_element->shape.measure() * detail::energy_density(*m_element, g, l);
    }

    double time() const { return m_time; }

private:
    const Element* m_element;
    const Computed* m_computed;
    const Smoothed* m_smoothed;
    double m_time;
};

// Integrates the energy of a vector field over an element with the group's rule.
template <class T, class V> struct energy_norm_evaluator
{
    template <class Integrator, class Element, class F>
    sim::mat<T, 1, 1> operator()(const Integrator& integrator, const Element& element, const F& function,
                                 double time) const
    {
        sim::mat<T, 1, 1> result;
        integrator.add_integrated(energy_norm_function<Element, F>(element, function, time), result);
        return result;
    }
};

// Builds the integrand of the error energy of one element.
template <class T, class V> struct error_energy_norm_evaluator
{
    template <class Element, class Computed, class Smoothed>
    error_energy_norm_function<Element, Computed, Smoothed>
    operator()(const Element& element, const Computed& computed, const Smoothed& smoothed, double time) const
    {
        return error_energy_norm_function<Element, Computed, Smoothed>(element, computed, smoothed, time);
    }
};

} // namespace sim::fem::heat_conduction
