#pragma once

#include "fem/fresh_array.h"
#include "fem/part_runner.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace sim::fem::solver
{

namespace band_order_detail
{

// Where each domain group's elements start when the elements are numbered in
// visit order, with the total last.
template <class DomainVariant>
std::vector<std::size_t> element_offsets(const std::vector<DomainVariant>& domain)
{
    std::vector<std::size_t> offsets(domain.size() + 1, 0);
    for (std::size_t g = 0; g < domain.size(); ++g)
        offsets[g + 1] = offsets[g] + boost::apply_visitor(
                                          [](const auto& group) { return group.elements.size(); }, domain[g]);
    return offsets;
}

// Calls f(number, element) for the domain elements [first, end), numbered in
// visit order (`offsets` from element_offsets).
template <class DomainVariant, class F>
void visit_elements(const std::vector<DomainVariant>& domain, const std::vector<std::size_t>& offsets,
                    std::size_t first, std::size_t end, const F& f)
{
    std::size_t g =
        static_cast<std::size_t>(std::upper_bound(offsets.begin(), offsets.end(), first) - offsets.begin()) -
        1;
    for (; g < domain.size() && offsets[g] < end; ++g)
        boost::apply_visitor(
            [&](const auto& group)
            {
                const std::size_t to = std::min(end, offsets[g + 1]) - offsets[g];
                for (std::size_t k = std::max(first, offsets[g]) - offsets[g]; k < to; ++k)
                    f(offsets[g] + k, group.elements[k]);
            },
            domain[g]);
}

// The parts a pass over `count` elements or nodes is cut into.
inline std::size_t pass_parts(std::size_t count, const part_runner& runner)
{
    return std::min(count,
                    runner.parallel() ? 4u * static_cast<std::size_t>(runner.workers) : std::size_t(1));
}

// The axis of the largest extent between low and high, the first of equal
// ones.
template <class P> unsigned longest_axis(const P& low, const P& high)
{
    unsigned axis = 0;
    for (unsigned d = 1; d < P::rows; ++d)
        if (high[d] - low[d] > high[axis] - low[axis])
            axis = d;
    return axis;
}

} // namespace band_order_detail

// The bounds of the domain elements' first corners, by parts on the runner's
// threads (min and max are exact in any order); false, leaving low and high
// as they are, without domain elements.
template <class P, class DomainVariant>
bool first_corner_bounds(const std::vector<DomainVariant>& domain, const part_runner& runner, P& low, P& high)
{
    constexpr unsigned dimension = P::rows;
    const std::vector<std::size_t> offsets = band_order_detail::element_offsets(domain);
    const std::size_t elements = offsets.back();
    if (elements == 0)
        return false;
    const std::size_t parts = band_order_detail::pass_parts(elements, runner);
    std::vector<std::pair<P, P>> bounds(parts);
    runner(parts,
           [&](unsigned, std::size_t part)
           {
               std::size_t first = 0, end = 0;
               part_range(elements, parts, part, first, end);
               bool any = false;
               P part_low{}, part_high{};
               band_order_detail::visit_elements(domain, offsets, first, end,
                                                 [&](std::size_t, const auto& e)
                                                 {
                                                     const P& c = e.shape.point(0);
                                                     for (unsigned d = 0; d < dimension; ++d)
                                                     {
                                                         part_low[d] =
                                                             any ? std::min(part_low[d], c[d]) : c[d];
                                                         part_high[d] =
                                                             any ? std::max(part_high[d], c[d]) : c[d];
                                                     }
                                                     any = true;
                                                 });
               bounds[part] = {part_low, part_high};
           });
    low = bounds[0].first;
    high = bounds[0].second;
    for (const auto& [part_low, part_high] : bounds)
        for (unsigned d = 0; d < dimension; ++d)
        {
            low[d] = std::min(low[d], part_low[d]);
            high[d] = std::max(high[d], part_high[d]);
        }
    return true;
}

// An order of the n nodes in which the reduced system's rows couple only
// to nearby rows, so that the conjugate gradient's products read each
// stored entry once and find what they gather in the caches (the mesher
// numbers nodes in no spatial order). Each node takes the position of the
// first corner of the first domain element that holds it, and the nodes
// go as the cells of a grid over the model are numbered row after row:
// about n^(1/D) layers across the longest axis (D the dimension), each cut
// the same way across the next longest, and so on, the last axis into as
// many cells as make about n in all. A row then couples to rows of its own
// line of cells and of the lines next to it, near the same place in each.
// Nodes of one cell keep their order; nodes of no domain element come
// last. Linear in the nodes and elements. With a parallel `runner` the
// passes run by parts on its threads; the order is the same on any number
// of them.
//
// With `found`, what the order was built from is also given back for the
// assembly that follows, which needs the same: the bounds of the first
// corners, each node's first element, and what the order's pass read from
// every element record (its nodes and its first corner's coordinate along
// the longest axis), so that the assembly's pattern and cut read no record
// before the element terms.
template <class P> struct band_order_found
{
    static constexpr unsigned kNoElement = ~0u;
    using scalar_t = std::decay_t<decltype(std::declval<const P&>()[0])>;

    // The bounds of the domain elements' first corners (`any` false when
    // there is no domain element).
    bool any = false;
    P low{}, high{};
    // Each node's first domain element, the domain elements numbered in
    // order from 0; kNoElement for a node of none. Empty without elements.
    std::vector<unsigned> first_element;
    // The domain elements' node lists in visit order, group g's from
    // nodes[node_start[g]] (node_start holds one more entry, the total);
    // kept only when `node_lists` is set before the call (an assembly that
    // finds its entries by bisection has no use for them).
    bool node_lists = true;
    std::vector<std::size_t> node_start;
    fresh_array<unsigned> nodes;
    // The axis of the largest extent of the bounds (the first of equal
    // ones), and every domain element's first corner along it, in visit
    // order. The assembly's cut frees the keys once it has read them, hence
    // mutable.
    unsigned axis = 0;
    mutable fresh_array<scalar_t> keys;
};

namespace band_order_detail
{

// The grid of band_order: the bounds of the first corners, the axes by
// decreasing extent, the cells across each (about n^(1/D) across all but
// the last, which takes as many as make about n in all) and their total.
template <class P> struct band_grid
{
    static constexpr unsigned dimension = P::rows;

    P low{}, high{};
    unsigned axes[dimension] = {};
    unsigned cells[dimension] = {};
    unsigned total = 0;

    void cut(unsigned n)
    {
        for (unsigned d = 0; d < dimension; ++d)
            axes[d] = d;
        std::sort(axes, axes + dimension,
                  [&](unsigned a, unsigned b) { return high[a] - low[a] > high[b] - low[b]; });
        const unsigned side =
            std::max(1u, static_cast<unsigned>(std::pow(static_cast<double>(n), 1.0 / dimension)));
        unsigned across = 1;
        for (unsigned d = 0; d + 1 < dimension; ++d)
        {
            cells[d] = side;
            across *= side;
        }
        cells[dimension - 1] = std::max(1u, n / across);
        total = across * cells[dimension - 1];
    }
};

// The passes of band_order and the state they share.
template <class T, class P, class DomainVariant> struct band_ordering
{
    static constexpr unsigned dimension = P::rows;

    band_ordering(unsigned nodes, const std::vector<DomainVariant>& domain_groups, const part_runner& pass_runner,
                  band_order_found<P>* order_found)
        : n(nodes), domain(domain_groups), runner(pass_runner), found(order_found),
          offsets(element_offsets(domain_groups)), elements(offsets.back())
    {
    }

    // The bounds, and room for the node lists and keys, handed to `found`.
    void hand_bounds_on()
    {
        if (found == nullptr)
            return;
        found->any = true;
        found->low = grid.low;
        found->high = grid.high;
        found->first_element.resize(n);
        if (found->node_lists)
        {
            found->node_start.assign(1, 0);
            for (const DomainVariant& g : domain)
                found->node_start.push_back(
                    found->node_start.back() +
                    boost::apply_visitor(
                        [](const auto& group) {
                            return group.elements.size() *
                                   std::decay_t<decltype(group)>::element_type::node_count;
                        },
                        g));
            found->nodes.allocate(found->node_start.back());
            found_nodes = found->nodes.data();
        }
        found->axis = longest_axis(grid.low, grid.high);
        found->keys.allocate(elements);
        found_keys = found->keys.data();
    }

    // The cell of every element, and every node's first element: the least
    // number among its elements, kept as its complement so that 0 (the
    // value the array starts with) means none. What `found` takes is read
    // from the element records on the way.
    void place_elements()
    {
        const std::size_t element_parts = pass_parts(elements, runner);
        const unsigned* const axes = grid.axes;
        const unsigned* const cells = grid.cells;
        const P& low = grid.low;
        const P& high = grid.high;
        element_cell.resize(elements);
        first_element = std::vector<std::atomic<unsigned>>(n);
        runner(element_parts,
               [&](unsigned, std::size_t part)
               {
                   std::size_t first = 0, end = 0;
                   part_range(elements, element_parts, part, first, end);
                   // The group of element `first`, and its first element's number.
                   std::size_t group =
                       static_cast<std::size_t>(std::upper_bound(offsets.begin(), offsets.end(), first) -
                                                offsets.begin()) -
                       1;
                   visit_elements(
                       domain, offsets, first, end,
                       [&](std::size_t number, const auto& e)
                       {
                           constexpr unsigned nodes = std::decay_t<decltype(e)>::node_count;
                           const P& c = e.shape.point(0);
                           if (found_nodes != nullptr)
                           {
                               while (number >= offsets[group + 1])
                                   ++group;
                               unsigned* const k =
                                   found_nodes + found->node_start[group] + (number - offsets[group]) * nodes;
                               for (unsigned i = 0; i < nodes; ++i)
                                   k[i] = e.node(i);
                           }
                           if (found_keys != nullptr)
                               found_keys[number] = c[found->axis];
                           unsigned at = 0;
                           for (unsigned d = 0; d < dimension; ++d)
                           {
                               const unsigned a = axes[d];
                               const T extent = T(high[a] - low[a]);
                               const T position =
                                   extent > T(0) ? (T(c[a]) - T(low[a])) / extent * T(cells[d]) : T(0);
                               const unsigned k =
                                   position <= T(0)
                                       ? 0u
                                       : (position < T(cells[d]) ? static_cast<unsigned>(position) : cells[d] - 1);
                               at = at * cells[d] + k;
                           }
                           element_cell[number] = at;
                           const unsigned mark = ~static_cast<unsigned>(number);
                           for (unsigned k = 0; k < nodes; ++k)
                           {
                               std::atomic<unsigned>& slot = first_element[e.node(k)];
                               unsigned seen = slot.load(std::memory_order_relaxed);
                               while (mark > seen &&
                                      !slot.compare_exchange_weak(seen, mark, std::memory_order_relaxed))
                               {
                               }
                           }
                       });
               });
    }

    // Every node's cell (its first element's; nodes of no domain element
    // past the last), counted per part by layer across the longest axis
    // (the cells of one layer are consecutive); nodes of no domain element
    // form a last layer of their own. The elements' cells are freed.
    void count_layers()
    {
        per_layer = grid.total / grid.cells[0];
        layers = grid.cells[0] + 1;
        cell.resize(n);
        node_parts = pass_parts(n, runner);
        layer_slots.assign(node_parts * layers, 0);
        const unsigned total = grid.total;
        runner(node_parts,
               [&](unsigned, std::size_t part)
               {
                   unsigned first = 0, end = 0;
                   part_range(n, node_parts, part, first, end);
                   unsigned* const count = layer_slots.data() + part * layers;
                   for (unsigned i = first; i < end; ++i)
                   {
                       const unsigned mark = first_element[i].load(std::memory_order_relaxed);
                       cell[i] = mark == 0 ? total : element_cell[~mark];
                       ++count[cell[i] / per_layer];
                       if (found != nullptr)
                           found->first_element[i] = mark == 0 ? band_order_found<P>::kNoElement : ~mark;
                   }
               });
        std::vector<unsigned>().swap(element_cell);
        std::vector<std::atomic<unsigned>>().swap(first_element);
    }

    // The layers' starts, and each part's count of a layer turned into the
    // part's first place in it, the parts in order.
    void place_layers()
    {
        layer_starts.assign(static_cast<std::size_t>(layers) + 1, 0);
        unsigned next = 0;
        for (unsigned layer = 0; layer < layers; ++layer)
        {
            layer_starts[layer] = next;
            for (std::size_t part = 0; part < node_parts; ++part)
            {
                const unsigned count = layer_slots[part * layers + layer];
                layer_slots[part * layers + layer] = next;
                next += count;
            }
        }
        layer_starts[layers] = next;
    }

    // The nodes by layer, in their order within each (the first round of
    // the stable counting sort).
    void sort_by_layer()
    {
        by_layer.resize(n);
        runner(node_parts,
               [&](unsigned, std::size_t part)
               {
                   unsigned first = 0, end = 0;
                   part_range(n, node_parts, part, first, end);
                   unsigned* const next = layer_slots.data() + part * layers;
                   for (unsigned i = first; i < end; ++i)
                       by_layer[next[cell[i] / per_layer]++] = i;
               });
    }

    // Each layer's nodes by their cells into `order` (the second round);
    // the last layer, of nodes of no domain element, as it stands.
    void sort_layers(std::vector<unsigned>& order) const
    {
        runner(layers,
               [&](unsigned, std::size_t layer)
               {
                   const unsigned begin = layer_starts[layer], end = layer_starts[layer + 1];
                   if (layer + 1 == layers)
                   {
                       std::copy(by_layer.begin() + begin, by_layer.begin() + end, order.begin() + begin);
                       return;
                   }
                   const unsigned base = static_cast<unsigned>(layer) * per_layer;
                   std::vector<unsigned> first(static_cast<std::size_t>(per_layer) + 1, 0);
                   for (unsigned k = begin; k < end; ++k)
                       ++first[cell[by_layer[k]] - base + 1];
                   first[0] = begin;
                   for (unsigned s = 0; s < per_layer; ++s)
                       first[s + 1] += first[s];
                   for (unsigned k = begin; k < end; ++k)
                   {
                       const unsigned i = by_layer[k];
                       order[first[cell[i] - base]++] = i;
                   }
               });
    }

    const unsigned n;
    const std::vector<DomainVariant>& domain;
    const part_runner& runner;
    band_order_found<P>* const found;
    const std::vector<std::size_t> offsets;
    const std::size_t elements;
    band_grid<P> grid;
    // Where `found` takes the node lists and the keys, or null.
    unsigned* found_nodes = nullptr;
    typename band_order_found<P>::scalar_t* found_keys = nullptr;
    std::vector<unsigned> element_cell;
    std::vector<std::atomic<unsigned>> first_element;
    std::vector<unsigned> cell;
    std::size_t node_parts = 0;
    unsigned layers = 0;
    unsigned per_layer = 0;
    // Per part and layer: the nodes counted, then the next place.
    std::vector<unsigned> layer_slots;
    std::vector<unsigned> layer_starts;
    std::vector<unsigned> by_layer;
};

} // namespace band_order_detail

template <class T, class P, class DomainVariant>
std::vector<unsigned> band_order(unsigned n, const std::vector<DomainVariant>& domain,
                                 const part_runner& runner = part_runner(),
                                 band_order_found<P>* found = nullptr)
{
    if (found != nullptr)
    {
        const bool node_lists = found->node_lists;
        *found = band_order_found<P>();
        found->node_lists = node_lists;
    }
    std::vector<unsigned> order(n);
    band_order_detail::band_ordering<T, P, DomainVariant> ordering(n, domain, runner, found);
    if (n == 0 || !first_corner_bounds(domain, runner, ordering.grid.low, ordering.grid.high))
    {
        for (unsigned i = 0; i < n; ++i)
            order[i] = i;
        return order;
    }
    ordering.hand_bounds_on();
    ordering.grid.cut(n);
    ordering.place_elements();
    ordering.count_layers();
    ordering.place_layers();
    ordering.sort_by_layer();
    ordering.sort_layers(order);
    return order;
}

} // namespace sim::fem::solver
