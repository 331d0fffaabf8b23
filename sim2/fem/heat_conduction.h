#pragma once

#include "fem/functions.h"

// Heat-conduction contributions of elements. Each one owns its property
// functions and offers term objects whose add_scaled(w, point, out) adds
// w * (element measure) * integrand(point) into the 1 x 1 output.
//
// Load sign: loads are summed into f and the solvers solve K T = -f, so a
// convection load is subtracted and a positive generation or flow removes heat.
//
// Property functions are called as f(point) with the quadrature point in the
// element's own coordinates, at every term evaluation. A parallel assembly or
// estimate calls them from several threads at once, so they keep nothing
// between calls that another thread could see.
namespace sim::fem
{

// Stands in a contribution slot that has nothing to add.
template <class Shape, int Slot> struct empty_domain_contribution
{
    static constexpr bool has_stiffness = false;
    static constexpr bool has_storage = false;
    static constexpr bool has_load = false;
};

} // namespace sim::fem

namespace sim::fem::heat_conduction
{

// k_ij = sum over the axes d of lambda_d dN_i/dd dN_j/dd over the triangle or
// tetrahedron (conductivity tensor diagonal in the global axes).
template <class Shape, class F> struct conduction_domain_contribution
{
    static constexpr bool has_stiffness = true;
    static constexpr bool has_storage = false;
    static constexpr bool has_load = false;
    using domain_type = typename Shape::domain_type;

    conduction_domain_contribution() = default;
    conduction_domain_contribution(const F& f) : lambda(f) {} // NOLINT: built from its function

    struct k_ij_t
    {
        unsigned i, j;
        const Shape* shape;
        const F* lambda;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            const auto& l = (*lambda)(p);
            double gi[Shape::dimension], gj[Shape::dimension];
            shape->gradient(i, p, gi);
            shape->gradient(j, p, gj);
            const double wa = w * shape->measure();
            for (unsigned d = 0; d < Shape::dimension; ++d)
                out[0] += wa * l[d] * (gi[d] * gj[d]);
        }
    };

    k_ij_t k_ij(const Shape& s, unsigned i, unsigned j) const { return {i, j, &s, &lambda}; }

    // The k_ij of several pairs of one element at once: the conductivity and
    // the node gradients are evaluated once per quadrature point instead of
    // once per pair. Each entry gets exactly the terms k_ij adds, in the same
    // order, so the sums keep their bits. `Block` lists the pairs as
    // block.count entries block.pairs[p] = {i, j, V* out}.
    struct k_block_t
    {
        const Shape* shape;
        const F* lambda;

        template <class Block> void add_scaled(double w, const domain_type& p, Block& block) const
        {
            const auto& l = (*lambda)(p);
            double g[Shape::node_count][Shape::dimension];
            for (unsigned k = 0; k < Shape::node_count; ++k)
                shape->gradient(k, p, g[k]);
            const double wa = w * shape->measure();
            for (unsigned q = 0; q < block.count; ++q)
            {
                const auto& pair = block.pairs[q];
                const double* gi = g[pair.i];
                const double* gj = g[pair.j];
                auto& out = *pair.out;
                for (unsigned d = 0; d < Shape::dimension; ++d)
                    out[0] += wa * l[d] * (gi[d] * gj[d]);
            }
        }
    };

    k_block_t k_block(const Shape& s) const { return {&s, &lambda}; }

    F lambda;
};

// c_ij = rho_c N_i N_j over the element.
template <class Shape, class F> struct storage_domain_contribution
{
    static constexpr bool has_stiffness = false;
    static constexpr bool has_storage = true;
    static constexpr bool has_load = false;
    using domain_type = typename Shape::domain_type;

    storage_domain_contribution() = default;
    storage_domain_contribution(const F& f) : rho_c(f) {} // NOLINT: built from its function

    struct c_ij_t
    {
        unsigned i, j;
        const Shape* shape;
        const F* rho_c;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            const double c = (*rho_c)(p);
            out[0] += w * shape->measure() * c * shape->n(i, p) * shape->n(j, p);
        }
    };

    c_ij_t c_ij(const Shape& s, unsigned i, unsigned j) const { return {i, j, &s, &rho_c}; }

    F rho_c;
};

// f_i = +g N_i over the element.
template <class Shape, class F> struct generation_domain_contribution
{
    static constexpr bool has_stiffness = false;
    static constexpr bool has_storage = false;
    static constexpr bool has_load = true;
    using domain_type = typename Shape::domain_type;

    generation_domain_contribution() = default;
    generation_domain_contribution(const F& f) : g(f) {} // NOLINT: built from its value

    struct f_i_t
    {
        unsigned i;
        const Shape* shape;
        const F* g;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            out[0] += w * shape->measure() * (*g)(p)*shape->n(i, p);
        }
    };

    f_i_t f_i(const Shape& s, unsigned i) const { return {i, &s, &g}; }

    F g;
};

// k_ij = h N_i N_j and f_i = -h Ta N_i along the segment or over the boundary
// triangle.
template <class Shape, class H, class Ta> struct convection_boundary_contribution
{
    static constexpr bool has_stiffness = true;
    static constexpr bool has_storage = false;
    static constexpr bool has_load = true;
    using domain_type = typename Shape::domain_type;

    convection_boundary_contribution() = default;
    convection_boundary_contribution(const H& h_, const Ta& ta_) : h(h_), ta(ta_) {}

    struct k_ij_t
    {
        unsigned i, j;
        const Shape* shape;
        const H* h;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            out[0] += w * shape->measure() * (*h)(p)*shape->n(i, p) * shape->n(j, p);
        }
    };

    struct f_i_t
    {
        unsigned i;
        const Shape* shape;
        const H* h;
        const Ta* ta;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            const double hv = (*h)(p);
            const double tav = (*ta)(p);
            out[0] -= w * shape->measure() * hv * tav * shape->n(i, p);
        }
    };

    k_ij_t k_ij(const Shape& s, unsigned i, unsigned j) const { return {i, j, &s, &h}; }
    f_i_t f_i(const Shape& s, unsigned i) const { return {i, &s, &h, &ta}; }

    // The f_i of several nodes of one element at once, h and Ta evaluated once
    // per quadrature point instead of once per node; each load gets exactly the
    // terms f_i adds, in the same order.
    struct f_block_t
    {
        const Shape* shape;
        const H* h;
        const Ta* ta;

        template <class Block> void add_scaled(double w, const domain_type& p, Block& block) const
        {
            const double hv = (*h)(p);
            const double tav = (*ta)(p);
            for (unsigned q = 0; q < block.count; ++q)
                *block.loads[q].out -= w * shape->measure() * hv * tav * shape->n(block.loads[q].i, p);
        }
    };

    f_block_t f_block(const Shape& s) const { return {&s, &h, &ta}; }

    // The k_ij of several pairs of one element at once, h evaluated once per
    // quadrature point instead of once per pair; each entry gets exactly the
    // terms k_ij adds, in the same order (see conduction_domain_contribution).
    struct k_block_t
    {
        const Shape* shape;
        const H* h;

        template <class Block> void add_scaled(double w, const domain_type& p, Block& block) const
        {
            const double hv = (*h)(p);
            for (unsigned q = 0; q < block.count; ++q)
            {
                const auto& pair = block.pairs[q];
                (*pair.out)[0] += w * shape->measure() * hv * shape->n(pair.i, p) * shape->n(pair.j, p);
            }
        }
    };

    k_block_t k_block(const Shape& s) const { return {&s, &h}; }

    H h;
    Ta ta;
};

// f_i = +q N_i along the segment or over the boundary triangle; creates matrix
// entries without values.
template <class Shape, class F> struct flow_boundary_contribution
{
    static constexpr bool has_stiffness = false;
    static constexpr bool has_storage = false;
    static constexpr bool has_load = true;
    using domain_type = typename Shape::domain_type;

    flow_boundary_contribution() = default;
    flow_boundary_contribution(const F& f) : q(f) {} // NOLINT: built from its value

    struct f_i_t
    {
        unsigned i;
        const Shape* shape;
        const F* q;

        template <class Out> void add_scaled(double w, const domain_type& p, Out& out) const
        {
            out[0] += w * shape->measure() * (*q)(p)*shape->n(i, p);
        }
    };

    f_i_t f_i(const Shape& s, unsigned i) const { return {i, &s, &q}; }

    // A constant flow of zero (an adiabatic face) adds terms of zero only.
    bool adds_nothing() const { return is_zero_function(q); }

    F q;
};

} // namespace sim::fem::heat_conduction
