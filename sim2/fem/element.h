#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace sim::fem
{

namespace detail
{

// Lets element terms add straight into one entry of a load vector.
struct scalar_ref
{
    double* value;
    double& operator[](std::size_t) const { return *value; }
};

template <class C, class Shape, class I, class Out>
void add_stiffness(const C& c, const Shape& s, const I& integrator, unsigned i, unsigned j, Out& out)
{
    if constexpr (C::has_stiffness)
        integrator.add_integrated(c.k_ij(s, i, j), out);
}

// Contributions that add the stiffness of several pairs of one element in one
// pass (k_block) instead of one pair at a time (k_ij).
template <class C, class = void> struct has_block_stiffness : std::false_type
{
};
template <class C> struct has_block_stiffness<C, std::void_t<decltype(&C::k_block)>> : std::true_type
{
};

template <class C, class Shape, class I, class Block>
void add_stiffness_block(const C& c, const Shape& s, const I& integrator, Block& block)
{
    if constexpr (C::has_stiffness)
    {
        if constexpr (has_block_stiffness<C>::value)
            integrator.add_integrated(c.k_block(s), block);
        else
            for (unsigned q = 0; q < block.count; ++q)
                integrator.add_integrated(c.k_ij(s, block.pairs[q].i, block.pairs[q].j), *block.pairs[q].out);
    }
}

template <class C, class Shape, class I, class Out>
void add_storage(const C& c, const Shape& s, const I& integrator, unsigned i, unsigned j, Out& out)
{
    if constexpr (C::has_storage)
        integrator.add_integrated(c.c_ij(s, i, j), out);
}

template <class C, class Shape, class I, class Out>
void add_load(const C& c, const Shape& s, const I& integrator, unsigned i, Out& out)
{
    if constexpr (C::has_load)
        integrator.add_integrated(c.f_i(s, i), out);
}

// Contributions that add the loads of several nodes of one element in one pass
// (f_block) instead of one node at a time (f_i).
template <class C, class = void> struct has_block_load : std::false_type
{
};
template <class C> struct has_block_load<C, std::void_t<decltype(&C::f_block)>> : std::true_type
{
};

// The loads of every node in `block`. In one pass only where no two of its
// loads are one (an element that lists a node twice): each load then gets the
// terms of its node's f_i in their order, whatever order the nodes take turns.
template <class C, class Shape, class I, class Block>
void add_load_block(const C& c, const Shape& s, const I& integrator, Block& block)
{
    if constexpr (C::has_load)
    {
        if constexpr (has_block_load<C>::value)
        {
            bool distinct = true;
            for (unsigned a = 0; a < block.count; ++a)
                for (unsigned b = a + 1; b < block.count; ++b)
                    distinct = distinct && block.loads[a].out != block.loads[b].out;
            if (distinct)
            {
                integrator.add_integrated(c.f_block(s), block);
                return;
            }
        }
        for (unsigned q = 0; q < block.count; ++q)
        {
            scalar_ref out{block.loads[q].out};
            integrator.add_integrated(c.f_i(s, block.loads[q].i), out);
        }
    }
}

// Contributions that can tell that every term they add is zero.
template <class C, class = void> struct has_adds_nothing : std::false_type
{
};
template <class C>
struct has_adds_nothing<C, std::void_t<decltype(std::declval<const C&>().adds_nothing())>> : std::true_type
{
};

template <class C> bool adds_nothing(const C& c)
{
    if constexpr (has_adds_nothing<C>::value)
        return c.adds_nothing();
    else
        return false;
}

} // namespace detail

// Local node pairs (i, j) of one element with the global entries their
// stiffness goes to, for add_stiffness_block. Room for every ordered pair, so
// that an element listing one node twice still fits.
template <class Entry, unsigned N> struct stiffness_block
{
    struct pair_t
    {
        unsigned i, j;
        Entry* out;
    };
    std::array<pair_t, N * N> pairs;
    unsigned count = 0;
};

// Local nodes of one element with the global loads their terms go to, for
// add_load_block.
template <unsigned N> struct load_block
{
    struct load_t
    {
        unsigned i;
        double* out;
    };
    std::array<load_t, N> loads;
    unsigned count = 0;
};

// A triangle or tetrahedron with up to three contributions. It owns its shape,
// its contributions (with their property functions) and its global node
// indices in local node order (corners, then edge middles).
template <class Shape, class C0, class C1, class C2> struct domain_element
{
    using shape_type = Shape;
    using point_type = typename std::decay<decltype(std::declval<Shape>().point(0))>::type;
    static constexpr unsigned node_count = Shape::node_count;
    static constexpr bool has_storage = C0::has_storage || C1::has_storage || C2::has_storage;

    domain_element() = default;

    domain_element(const unsigned* node_indices, const point_type& p0, const point_type& p1,
                   const point_type& p2, const C0& c0_, const C1& c1_, const C2& c2_ = C2())
        : shape(p0, p1, p2), c0(c0_), c1(c1_), c2(c2_)
    {
        for (unsigned k = 0; k < node_count; ++k)
            nodes[k] = node_indices[k];
    }

    // A tetrahedron from its four corners.
    domain_element(const unsigned* node_indices, const point_type& p0, const point_type& p1,
                   const point_type& p2, const point_type& p3, const C0& c0_, const C1& c1_,
                   const C2& c2_ = C2())
        : shape(p0, p1, p2, p3), c0(c0_), c1(c1_), c2(c2_)
    {
        for (unsigned k = 0; k < node_count; ++k)
            nodes[k] = node_indices[k];
    }

    unsigned node(unsigned k) const { return nodes[k]; }

    template <class I, class Out>
    void add_stiffness(const I& integrator, unsigned i, unsigned j, Out& out) const
    {
        detail::add_stiffness(c0, shape, integrator, i, j, out);
        detail::add_stiffness(c1, shape, integrator, i, j, out);
        detail::add_stiffness(c2, shape, integrator, i, j, out);
    }

    // The stiffness of every pair in `block`, each entry getting the same
    // terms in the same order as from add_stiffness(i, j).
    template <class I, class Block> void add_stiffness_block(const I& integrator, Block& block) const
    {
        detail::add_stiffness_block(c0, shape, integrator, block);
        detail::add_stiffness_block(c1, shape, integrator, block);
        detail::add_stiffness_block(c2, shape, integrator, block);
    }

    template <class I, class Out>
    void add_storage(const I& integrator, unsigned i, unsigned j, Out& out) const
    {
        detail::add_storage(c0, shape, integrator, i, j, out);
        detail::add_storage(c1, shape, integrator, i, j, out);
        detail::add_storage(c2, shape, integrator, i, j, out);
    }

    template <class I, class Out> void add_load(const I& integrator, unsigned i, Out& out) const
    {
        detail::add_load(c0, shape, integrator, i, out);
        detail::add_load(c1, shape, integrator, i, out);
        detail::add_load(c2, shape, integrator, i, out);
    }

    // The loads of every node in `block`, node after node, as through
    // add_load.
    template <class I, class Block> void add_load_block(const I& integrator, Block& block) const
    {
        for (unsigned q = 0; q < block.count; ++q)
        {
            detail::scalar_ref out{block.loads[q].out};
            add_load(integrator, block.loads[q].i, out);
        }
    }

    Shape shape;
    C0 c0;
    C1 c1;
    C2 c2;
    std::array<unsigned, node_count> nodes{};
};

// A boundary segment (2D) or triangle (3D) with one contribution (imposed flow
// or convection).
template <class Shape, class C> struct boundary_element
{
    using shape_type = Shape;
    using point_type = typename std::decay<decltype(std::declval<Shape>().point(0))>::type;
    static constexpr unsigned node_count = Shape::node_count;
    static constexpr bool has_storage = false;

    boundary_element() = default;

    boundary_element(const unsigned* node_indices, const point_type& p0, const point_type& p1, const C& c)
        : shape(p0, p1), contribution(c)
    {
        for (unsigned k = 0; k < node_count; ++k)
            nodes[k] = node_indices[k];
    }

    // A boundary triangle of a 3D model from its three corners.
    boundary_element(const unsigned* node_indices, const point_type& p0, const point_type& p1,
                     const point_type& p2, const C& c)
        : shape(p0, p1, p2), contribution(c)
    {
        for (unsigned k = 0; k < node_count; ++k)
            nodes[k] = node_indices[k];
    }

    unsigned node(unsigned k) const { return nodes[k]; }

    // Every stiffness and load term of the element is zero (a zero imposed
    // flow): an assembly whose sums start at +0 may pass it by without
    // changing a bit, since adding a zero to a sum that is not -0 leaves it
    // as it is.
    bool adds_nothing() const { return detail::adds_nothing(contribution); }

    template <class I, class Out>
    void add_stiffness(const I& integrator, unsigned i, unsigned j, Out& out) const
    {
        detail::add_stiffness(contribution, shape, integrator, i, j, out);
    }

    template <class I, class Block> void add_stiffness_block(const I& integrator, Block& block) const
    {
        detail::add_stiffness_block(contribution, shape, integrator, block);
    }

    template <class I, class Out> void add_storage(const I&, unsigned, unsigned, Out&) const {}

    template <class I, class Out> void add_load(const I& integrator, unsigned i, Out& out) const
    {
        detail::add_load(contribution, shape, integrator, i, out);
    }

    // The loads of every node in `block`, each load getting the same terms in
    // the same order as through add_load.
    template <class I, class Block> void add_load_block(const I& integrator, Block& block) const
    {
        detail::add_load_block(contribution, shape, integrator, block);
    }

    Shape shape;
    C contribution;
    std::array<unsigned, node_count> nodes{};
};

// Elements of one type integrated with one rule, stored contiguously.
template <class Element, class Integrator> struct element_group
{
    using element_type = Element;
    using integrator_type = Integrator;

    Integrator integrator;
    std::vector<Element> elements;
};

} // namespace sim::fem
