#pragma once

#include "fem/assembly.h"
#include "fem/band_order.h"
#include "fem/fresh_array.h"
#include "fem/part_runner.h"
#include "linear_solver/cg_jacobi_precon.h"
#include "linear_solver/math_buffer.h"
#include "linear_solver/unknown_ordering.h"

#include <boost/function.hpp>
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

// Steady heat conduction K T = -f over element groups: assembles the upper
// triangle of K, eliminates the nodes of prescribed temperature, solves the
// reduced system with the Jacobi-preconditioned conjugate gradient and writes
// the node temperatures.
//
// Free nodes that no conducting element touches (no or a zero diagonal: nodes
// of adiabatic or hole regions only, unused nodes) have no equation; they are
// left out of the solve and get 0, and a load on them is dropped.
template <class T, class P, class V, class DomainVariant, class BoundaryVariant> class steady_symmetric
{
public:
    using matrix_t = row_maps<V>;
    using fixed_displacement_t = std::pair<unsigned, double>;
    using fixed_displacements_t = std::vector<fixed_displacement_t>;
    using stop_callback_t = boost::function<bool(double, int, int)>;

    struct fixed_displacement_compare_t
    {
        bool operator()(const fixed_displacement_t& a, const fixed_displacement_t& b) const
        {
            return a.first < b.first;
        }
    };

    using cg_stop_function_t = sim::linear_solver::cg_stop_function;

    // Adds every element's conductance into the matrix (creating entries with
    // column >= row) and its load into the load vector.
    class assembler_t : public boost::static_visitor<>
    {
    public:
        assembler_t(matrix_t* k, std::vector<T>* f) : m_k(k), m_f(f) {}

        template <class Group> void operator()(const Group& group) const
        {
            matrix_t& k = *m_k;
            std::vector<T>& f = *m_f;
            detail::visit_pairs(
                group,
                [&](const auto& e, unsigned i, unsigned j, unsigned gi, unsigned gj)
                { e.add_stiffness(group.integrator, i, j, k.entry(gi, gj)); },
                [&](const auto& e, unsigned i, unsigned gi)
                {
                    detail::scalar_ref out{&f[gi]};
                    e.add_load(group.integrator, i, out);
                });
        }

    private:
        matrix_t* m_k;
        std::vector<T>* m_f;
    };

    // The system left after eliminating the fixed nodes and the nodes without
    // conductance, in the compressed form the conjugate gradient reads.
    struct reduced_system_t
    {
        int order = 0;
        linear_solver::math_buffer<double> values;
        linear_solver::math_buffer<int> columns;
        linear_solver::math_buffer<int> row_pointers;
        linear_solver::math_buffer<double> rhs;
        // Per node: >= 0 its reduced row; kFixedBase - p the fixed node at
        // position p of the sorted displacements; kNoEquation a free node
        // without conductance.
        std::vector<long long> role;

        int nnz() const { return row_pointers[order] - torvi::kCsrIndexBase; }
    };

    // Solves for n node temperatures into `solution` (already n long). With
    // `release`, the group vectors are consumed while assembling and are empty
    // on return. Returns the conjugate gradient's result: 0 when it ended
    // normally, 1 when it failed (the solution then holds its last iterate).
    // Throws "out of memory" when the math library refuses memory; exceptions
    // of the assembly and of the stop callback pass through unchanged. With a
    // parallel `runner` the domain elements are assembled on its threads, which
    // then evaluate the elements' property functions at once.
    int solve(unsigned n, std::vector<DomainVariant>& domain, std::vector<BoundaryVariant>& boundary,
              const fixed_displacements_t& fixed, std::vector<T>& solution, unsigned iteration_limit,
              stop_callback_t stop, bool release, const part_runner& runner = part_runner()) const
    {
        // The order's bounds and first elements serve the assembly's cut too.
        band_order_found<P> found;
        const std::vector<unsigned> order = band_order(n, domain, runner, &found);
        assembled_system_t assembled = assemble_compressed(n, domain, boundary, release, runner, &found);
        found = band_order_found<P>();

        const linear_solver::math_buffers_release release_library_buffers;
        reduced_system_t system = reduce(assembled, fixed, order, runner);
        // The full assembly is not read again: its memory goes before the
        // conjugate gradient prepares its own copies of the reduced matrix.
        assembled = assembled_system_t();
        runner.rest();
        linear_solver::math_buffer<double> x(system.order);
        const int result = linear_solver::cg_jacobi_precon(
            system.order, system.values.data(), system.row_pointers.data(), system.columns.data(),
            system.rhs.data(), x.data(), static_cast<int>(iteration_limit),
            cg_stop_function_t::forward(std::move(stop)));

        for (unsigned i = 0; i < n; ++i)
            solution[i] = system.role[i] >= 0 ? x[system.role[i]] : T(0);
        for (const auto& [node, value] : fixed)
            solution[node] = value;
        return result;
    }

    // The assembled upper triangle (diagonal included) in zero-based compressed
    // rows, columns ascending, with the load. Every entry sums its element terms
    // in the order of the row-map assembly, so both give the same bits.
    struct assembled_system_t
    {
        std::vector<unsigned> row_starts;
        std::vector<unsigned> columns;
        std::vector<V> values;
        std::vector<T> load;
    };

    // Assembles the groups into compressed rows of n rows: the pattern first,
    // from the elements' nodes, then the element terms straight into their
    // entries, each taken from the places the pattern filed for its pairs
    // (elements of up to four nodes) or found in its short row by bisection. With `release`
    // the groups are freed as their terms are added.
    //
    // With a parallel `runner` the domain elements are cut into one part per
    // worker by their position along the model's longest axis, each row goes
    // to the part of the first element that holds its node, and each part
    // takes, from every domain element with a node of its rows, the terms of
    // those rows, element after element: an entry still sums the same terms in
    // the same order, so the result is the same bit for bit for any number of
    // workers, and no two workers write the same entry. Only the elements
    // along the cuts are evaluated by more than one part. The boundary
    // elements follow in the same parts, each taking those with a node of
    // its rows.
    //
    // `found`, when given, is what band_order found for these groups (its
    // bounds and first elements), which the cut then takes instead of finding
    // them again.
    static assembled_system_t assemble_compressed(unsigned n, std::vector<DomainVariant>& domain,
                                                  std::vector<BoundaryVariant>& boundary, bool release,
                                                  const part_runner& runner = part_runner(),
                                                  const band_order_found<P>* found = nullptr)
    {
        assembled_system_t a;
        // Each node's first element, for the cut, unless band_order found it.
        const bool cut_found = found != nullptr && found->any;
        std::vector<unsigned> first_element;
        std::vector<unsigned>* const find_first = cut_found ? nullptr : &first_element;
        // Small elements: the entry of every pair comes from the pattern's
        // filed places; larger ones find it by bisection in its row.
        element_slots slots;
        if constexpr (kSlotTable)
            slot_pattern(n, domain, boundary, a.row_starts, a.columns, runner, find_first, found, slots);
        else
            compressed_pattern(n, domain, boundary, a.row_starts, a.columns, runner, find_first);
        a.values.assign(a.columns.size(), V());
        a.load.assign(n, T(0));
        term_target to{a.columns.data(), a.row_starts.data(), &slots, a.values.data(), a.row_starts.data(),
                       a.load.data()};

        unsigned parts = 1;
        if (runner.parallel() && !domain.empty())
            parts = std::min(runner.workers, 255u);
        if (parts < 2)
            add_in_order(domain, boundary, release, to);
        else
        {
            const std::vector<unsigned char> owner =
                cut_found ? row_owners(n, domain, parts, found->first_element, runner, found)
                          : row_owners(n, domain, parts, first_element, runner, nullptr);
            std::vector<unsigned>().swap(first_element);
            add_in_parts(n, domain, boundary, release, runner, parts, owner, slots, a, to);
        }
        if (release)
        {
            std::vector<DomainVariant>().swap(domain);
            std::vector<BoundaryVariant>().swap(boundary);
        }
        return a;
    }

    // The part (below `parts`) of each of the n rows: the domain elements are
    // cut into `parts` sets of about equal size by the coordinate of their
    // first corner along the longest axis of those corners (at quantiles of a
    // regular sample of them), and a row goes to the part of the first element
    // that holds its node. `first_element` gives each node's first element,
    // the domain elements numbered in order from 0 (kNoElement or a number
    // past them for a node of no domain element, which goes to part 0). The
    // bounds come from `found` when given. The cut only balances the parts:
    // the assembled sums do not depend on it.
    static std::vector<unsigned char> row_owners(unsigned n, const std::vector<DomainVariant>& domain,
                                                 unsigned parts, const std::vector<unsigned>& first_element,
                                                 const part_runner& runner, const band_order_found<P>* found)
    {
        const std::vector<std::size_t> offsets = band_order_detail::element_offsets(domain);
        const std::size_t elements = offsets.back();
        std::vector<unsigned char> owner(n, 0);
        if (elements == 0)
            return owner;
        // The bounds of the first corners, as band_order found them or found
        // now the same way.
        P low{}, high{};
        if (found != nullptr)
        {
            low = found->low;
            high = found->high;
        }
        else
            first_corner_bounds(domain, runner, low, high);
        // Each element's first corner along the longest axis: as the order
        // read it, or read now.
        const auto* const found_keys =
            found != nullptr && !found->keys.empty() ? found->keys.data() : nullptr;
        std::vector<T> read_keys;
        if (found_keys == nullptr)
        {
            const unsigned axis = band_order_detail::longest_axis(low, high);
            read_keys.resize(elements);
            runner(domain.size(),
                   [&](unsigned, std::size_t g)
                   {
                       std::size_t k = offsets[g];
                       boost::apply_visitor(
                           [&](const auto& group)
                           {
                               for (const auto& e : group.elements)
                                   read_keys[k++] = e.shape.point(0)[axis];
                           },
                           domain[g]);
                   });
        }
        const auto key = [&](std::size_t e)
        { return found_keys != nullptr ? T(found_keys[e]) : read_keys[e]; };
        // The cuts only balance the parts (any cut gives the same sums):
        // quantiles of every stride-th key.
        std::vector<T> cuts;
        {
            constexpr std::size_t kSampled = 16384;
            const std::size_t stride = std::max<std::size_t>(1, elements / kSampled);
            std::vector<T> sample;
            sample.reserve(elements / stride + 1);
            for (std::size_t k = 0; k < elements; k += stride)
                sample.push_back(key(k));
            auto from = sample.begin();
            for (unsigned p = 1; p < parts; ++p)
            {
                const auto at = sample.begin() + static_cast<std::ptrdiff_t>(sample.size() * p / parts);
                std::nth_element(from, at, sample.end());
                from = at;
                cuts.push_back(*at);
            }
            std::sort(cuts.begin(), cuts.end());
        }
        for_row_ranges(n, parts, runner,
                       [&](unsigned i)
                       {
                           const unsigned e = first_element[i];
                           if (e < elements)
                               owner[i] = static_cast<unsigned char>(
                                   std::upper_bound(cuts.begin(), cuts.end(), key(e)) - cuts.begin());
                       });
        if (found_keys != nullptr)
            found->keys.release();
        return owner;
    }

    // Gives each of the n nodes role 0 and each fixed node kFixedBase minus its
    // place among the fixed nodes sorted by node; returns them so sorted.
    static fixed_displacements_t mark_fixed_nodes(const fixed_displacements_t& fixed, std::size_t n,
                                                  std::vector<long long>& role)
    {
        fixed_displacements_t sorted(fixed);
        std::sort(sorted.begin(), sorted.end(), fixed_displacement_compare_t());
        role.assign(n, 0);
        for (std::size_t p = 0; p < sorted.size(); ++p)
            role[sorted[p].first] = kFixedBase - static_cast<long long>(p);
        return sorted;
    }

    // Eliminates the fixed nodes and the nodes without conductance from a
    // compressed assembly, as reduce() does from row maps, with the same sums
    // in the same order: a row's load takes its fixed couplings by ascending
    // column, those below the diagonal (held in the fixed nodes' rows) first.
    static reduced_system_t reduce(const assembled_system_t& a, const fixed_displacements_t& fixed)
    {
        const std::size_t n = a.load.size();
        const std::vector<unsigned>& starts = a.row_starts;
        reduced_system_t system;
        std::vector<long long>& role = system.role;
        const fixed_displacements_t sorted = mark_fixed_nodes(fixed, n, role);
        int m = 0;
        for (unsigned i = 0; i < n; ++i)
        {
            if (role[i] <= kFixedBase)
                continue;
            const bool has_diagonal = starts[i] < starts[i + 1] && a.columns[starts[i]] == i;
            role[i] = (!has_diagonal || a.values[starts[i]][0] == T(0)) ? kNoEquation : m++;
        }

        // The couplings of fixed nodes to later free nodes, gathered per free
        // row by ascending fixed node.
        std::vector<unsigned> lower_starts(n + 1, 0);
        for (unsigned i = 0; i < n; ++i)
            if (role[i] <= kFixedBase)
                for (unsigned q = starts[i]; q < starts[i + 1]; ++q)
                    if (a.columns[q] > i && role[a.columns[q]] >= 0)
                        ++lower_starts[a.columns[q] + 1];
        for (std::size_t i = 0; i < n; ++i)
            lower_starts[i + 1] += lower_starts[i];
        std::vector<std::pair<unsigned, T>> lower(lower_starts[n]);
        {
            std::vector<unsigned> next(lower_starts.begin(), lower_starts.end() - 1);
            for (unsigned i = 0; i < n; ++i)
                if (role[i] <= kFixedBase)
                    for (unsigned q = starts[i]; q < starts[i + 1]; ++q)
                        if (a.columns[q] > i && role[a.columns[q]] >= 0)
                            lower[next[a.columns[q]]++] = {i, a.values[q][0]};
        }

        system.order = m;
        system.values.allocate(a.columns.size());
        system.columns.allocate(a.columns.size());
        system.row_pointers.allocate(static_cast<std::size_t>(m) + 1);
        system.rhs.allocate(m);

        std::size_t p = 0;
        int r = 0;
        for (unsigned i = 0; i < n; ++i)
        {
            if (role[i] < 0)
                continue;
            T load = a.load[i];
            for (unsigned q = lower_starts[i]; q < lower_starts[i + 1]; ++q)
                load += sorted[kFixedBase - role[lower[q].first]].second * lower[q].second;
            system.row_pointers[r] = static_cast<int>(p) + torvi::kCsrIndexBase;
            for (unsigned q = starts[i]; q < starts[i + 1]; ++q)
            {
                const long long role_c = role[a.columns[q]];
                const T v = a.values[q][0];
                if (role_c <= kFixedBase)
                    load += sorted[kFixedBase - role_c].second * v;
                else if (role_c >= r)
                {
                    system.columns[p] = static_cast<int>(role_c) + torvi::kCsrIndexBase;
                    system.values[p] = v;
                    ++p;
                }
            }
            system.rhs[r] = -load;
            ++r;
        }
        system.row_pointers[m] = static_cast<int>(p) + torvi::kCsrIndexBase;
        return system;
    }

    // The grid order of the nodes that the reduced rows follow (band_order.h).
    // With `found`, also what the order found that assemble_compressed can
    // take instead of finding it again, as solve() hands it on: the node
    // lists only where the assembly's pattern files its pairs' places.
    static std::vector<unsigned> band_order(unsigned n, const std::vector<DomainVariant>& domain,
                                            const part_runner& runner = part_runner(),
                                            band_order_found<P>* found = nullptr)
    {
        if (found != nullptr)
            found->node_lists = kSlotTable;
        return solver::band_order<T, P>(n, domain, runner, found);
    }

    // reduce() with the reduced rows numbered in `order` (a permutation of the
    // n nodes, as band_order gives it): the free nodes with an equation get
    // the rows 0, 1, ... as they come in it. The loads are those of reduce(),
    // bit for bit; the matrix is the same, renumbered, each row by ascending
    // column with its diagonal first. `role` maps the nodes to the new rows,
    // so callers read the solution in their own order through it.
    //
    // With a parallel `runner` the passes run by ranges of the new rows on its
    // threads. Entry (i, c) of two free nodes goes to row min(role) and column
    // max(role); a range counts and writes the entries of its rows' nodes,
    // straight into its own rows, and through an atomic slot counter into the
    // rows of earlier ranges. Each row is then sorted by column, whose values
    // differ within a row, so the rows come out the same whatever order their
    // entries arrived in; every load sums its terms in the order of reduce().
    // The result is thus the same bit for bit on any number of threads.
    static reduced_system_t reduce(const assembled_system_t& a, const fixed_displacements_t& fixed,
                                   const std::vector<unsigned>& order,
                                   const part_runner& runner = part_runner())
    {
        static_assert(torvi::kCsrIndexBase == 1, "the solve reads one-based rows");
        reduced_system_t system;
        ordered_reduction_t reduction(a, fixed, order, runner, system);
        reduction.mark_equations();
        reduction.number_rows();
        reduction.allocate();
        reduction.assign_rows();
        reduction.add_earlier_fixed_couplings();
        reduction.count_entries();
        reduction.place_row_starts();
        reduction.fill_entries();
        reduction.sort_rows();
        return system;
    }

    // The steps of the ordered reduce() and the state they share: the
    // assembly read, the system written, and the numbering between them.
    struct ordered_reduction_t
    {
        ordered_reduction_t(const assembled_system_t& assembled, const fixed_displacements_t& fixed,
                            const std::vector<unsigned>& node_order, const part_runner& pass_runner,
                            reduced_system_t& reduced)
            : a(assembled), order(node_order), runner(pass_runner), system(reduced), role(reduced.role),
              n(assembled.load.size()), starts(assembled.row_starts.data()),
              columns_in(assembled.columns.data()), values_in(assembled.values.data()),
              sorted(mark_fixed_nodes(fixed, n, role)),
              parallel_parts(pass_runner.parallel() ? 4u * pass_runner.workers : 1u),
              order_parts(std::min(n, parallel_parts))
        {
        }

        // The free nodes with an equation marked 0, by ranges of nodes (their
        // rows read as stored).
        void mark_equations()
        {
            runner(order_parts,
                   [&](unsigned, std::size_t part)
                   {
                       std::size_t first = 0, end = 0;
                       part_range(n, order_parts, part, first, end);
                       for (std::size_t i = first; i < end; ++i)
                       {
                           if (role[i] <= kFixedBase)
                               continue;
                           const bool has_diagonal = starts[i] < starts[i + 1] && columns_in[starts[i]] == i;
                           role[i] = has_diagonal && values_in[starts[i]][0] != T(0) ? 0 : kNoEquation;
                       }
                   });
        }

        // Each part of `order` counts its nodes with an equation; the parts'
        // first rows and the order m of the system follow.
        void number_rows()
        {
            part_rows.assign(order_parts + 1, 0);
            runner(order_parts,
                   [&](unsigned, std::size_t part)
                   {
                       std::size_t first = 0, end = 0;
                       part_range(n, order_parts, part, first, end);
                       int count = 0;
                       for (std::size_t k = first; k < end; ++k)
                           count += role[order[k]] >= 0 ? 1 : 0;
                       part_rows[part + 1] = count;
                   });
            for (std::size_t part = 0; part < order_parts; ++part)
                part_rows[part + 1] += part_rows[part];
            m = part_rows[order_parts];
        }

        void allocate()
        {
            system.order = m;
            system.values.allocate(a.columns.size());
            system.columns.allocate(a.columns.size());
            system.row_pointers.allocate(static_cast<std::size_t>(m) + 1);
            system.rhs.allocate(m);
            rhs = system.rhs.data();
        }

        // Each node's row (or role) as an int, and each row's node, numbered
        // from its part's first row; each row's load starts from its node's.
        void assign_rows()
        {
            row_of.resize(n);
            row_node.resize(static_cast<std::size_t>(m));
            runner(order_parts,
                   [&](unsigned, std::size_t part)
                   {
                       std::size_t first = 0, end = 0;
                       part_range(n, order_parts, part, first, end);
                       int r = part_rows[part];
                       for (std::size_t k = first; k < end; ++k)
                       {
                           const unsigned i = order[k];
                           if (role[i] >= 0)
                           {
                               role[i] = r;
                               row_node[static_cast<std::size_t>(r)] = i;
                               rhs[r] = a.load[i];
                               ++r;
                           }
                           row_of[i] = static_cast<int>(role[i]);
                       }
                   });
        }

        // The couplings of fixed nodes to later free nodes join those nodes'
        // loads first, by ascending fixed node (a node listed twice once,
        // with the value its role names), as in reduce().
        void add_earlier_fixed_couplings()
        {
            for (std::size_t p = 0; p < sorted.size(); ++p)
            {
                const unsigned f = sorted[p].first;
                if (role[f] != kFixedBase - static_cast<long long>(p))
                    continue;
                for (unsigned q = starts[f]; q < starts[f + 1]; ++q)
                {
                    const unsigned c = columns_in[q];
                    if (c > f && row_of[c] >= 0)
                        rhs[row_of[c]] += sorted[p].second * values_in[q][0];
                }
            }
        }

        // Calls body(r, node of r) for the rows of a range: in node order when
        // one range holds them all, so that the assembled rows are read as
        // they are stored; else in the range's order.
        template <class Body> void each_row(int first, int end, const Body& body) const
        {
            if (row_parts == 1)
            {
                for (unsigned i = 0; i < n; ++i)
                    if (row_of[i] >= 0)
                        body(row_of[i], i);
            }
            else
                for (int r = first; r < end; ++r)
                    body(r, row_node[static_cast<std::size_t>(r)]);
        }

        // Counts: row_pointers[r + 1] the entries row r's own range gives it,
        // `received` those that rows of later ranges send into it; the row's
        // fixed couplings join its load, by ascending column.
        void count_entries()
        {
            row_parts = std::min(static_cast<std::size_t>(m), parallel_parts);
            row_pointers = system.row_pointers.data();
            received = std::vector<std::atomic<int>>(static_cast<std::size_t>(m));
            runner(row_parts,
                   [&](unsigned, std::size_t part)
                   {
                       int first = 0, end = 0;
                       part_range(static_cast<std::size_t>(m), row_parts, part, first, end);
                       std::fill(row_pointers + first + 1, row_pointers + end + 1, 0);
                       each_row(first, end,
                                [&](const int r, const unsigned i)
                                {
                                    double load = rhs[r];
                                    for (unsigned q = starts[i]; q < starts[i + 1]; ++q)
                                    {
                                        const int rc = row_of[columns_in[q]];
                                        if (rc >= 0)
                                        {
                                            const int row = std::min(rc, r);
                                            if (row >= first)
                                                ++row_pointers[row + 1];
                                            else
                                                received[static_cast<std::size_t>(row)].fetch_add(
                                                    1, std::memory_order_relaxed);
                                        }
                                        else if (rc <= kFixedBase)
                                            load += sorted[static_cast<std::size_t>(kFixedBase - rc)].second *
                                                    values_in[q][0];
                                    }
                                    rhs[r] = -load;
                                });
                   });
        }

        // Row starts (zero-based), by ranges: each range's total, then its
        // rows from the totals before it; `received` becomes the slot of a
        // row's first entry sent from a later range.
        void place_row_starts()
        {
            std::vector<int> totals(row_parts + 1, 0);
            runner(row_parts,
                   [&](unsigned, std::size_t part)
                   {
                       int first = 0, end = 0;
                       part_range(static_cast<std::size_t>(m), row_parts, part, first, end);
                       int sum = 0;
                       for (int r = first; r < end; ++r)
                           sum += row_pointers[r + 1] +
                                  received[static_cast<std::size_t>(r)].load(std::memory_order_relaxed);
                       totals[part + 1] = sum;
                   });
            for (std::size_t part = 0; part < row_parts; ++part)
                totals[part + 1] += totals[part];
            row_pointers[0] = 0;
            runner(row_parts,
                   [&](unsigned, std::size_t part)
                   {
                       int first = 0, end = 0;
                       part_range(static_cast<std::size_t>(m), row_parts, part, first, end);
                       int next = totals[part];
                       for (int r = first; r < end; ++r)
                       {
                           std::atomic<int>& sent = received[static_cast<std::size_t>(r)];
                           const int own = row_pointers[r + 1];
                           const int from_later = sent.load(std::memory_order_relaxed);
                           // Row r's start is written by the range before, or here.
                           if (r > first)
                               row_pointers[r] = next;
                           sent.store(next + own, std::memory_order_relaxed);
                           next += own + from_later;
                       }
                       row_pointers[end] = next;
                   });
        }

        // Entry (i, c) of two free nodes into row min(role), column max(role):
        // a range's own rows from their starts, earlier ranges' rows through
        // their `received` slots.
        void fill_entries()
        {
            int* const columns = system.columns.data();
            double* const values = system.values.data();
            runner(row_parts,
                   [&](unsigned, std::size_t part)
                   {
                       int first = 0, end = 0;
                       part_range(static_cast<std::size_t>(m), row_parts, part, first, end);
                       std::vector<int> fill(row_pointers + first, row_pointers + end);
                       each_row(first, end,
                                [&](const int r, const unsigned i)
                                {
                                    for (unsigned q = starts[i]; q < starts[i + 1]; ++q)
                                    {
                                        const int rc = row_of[columns_in[q]];
                                        if (rc < 0)
                                            continue;
                                        const int row = std::min(rc, r);
                                        const int slot =
                                            row >= first ? fill[static_cast<std::size_t>(row - first)]++
                                                         : received[static_cast<std::size_t>(row)].fetch_add(
                                                               1, std::memory_order_relaxed);
                                        columns[slot] = std::max(rc, r);
                                        values[slot] = values_in[q][0];
                                    }
                                });
                   });
        }

        // Each row by ascending column, then the starts one-based.
        void sort_rows()
        {
            int* const columns = system.columns.data();
            double* const values = system.values.data();
            runner(row_parts,
                   [&](unsigned, std::size_t part)
                   {
                       int first = 0, end = 0;
                       part_range(static_cast<std::size_t>(m), row_parts, part, first, end);
                       linear_solver::sort_compressed_rows(first, end, row_pointers, columns, values);
                   });
            for (int r = 0; r <= m; ++r)
                ++row_pointers[r];
        }

        const assembled_system_t& a;
        const std::vector<unsigned>& order;
        const part_runner& runner;
        reduced_system_t& system;
        std::vector<long long>& role;
        const std::size_t n;
        const unsigned* const starts;
        const unsigned* const columns_in;
        const V* const values_in;
        const fixed_displacements_t sorted;
        const std::size_t parallel_parts;
        const std::size_t order_parts;
        // The first row of each part of `order`, and the number of rows.
        std::vector<int> part_rows;
        int m = 0;
        double* rhs = nullptr;
        std::vector<int> row_of;
        std::vector<unsigned> row_node;
        std::size_t row_parts = 0;
        int* row_pointers = nullptr;
        // Entries that rows of later ranges send into each row.
        std::vector<std::atomic<int>> received;
    };

    // Adds every group into the matrix and load (n rows each). With `release`
    // the groups are freed as they are assembled.
    static void assemble(matrix_t& k, std::vector<T>& f, std::vector<DomainVariant>& domain,
                         std::vector<BoundaryVariant>& boundary, bool release)
    {
        const assembler_t assembler(&k, &f);
        if (!release)
        {
            for (const DomainVariant& g : domain)
                boost::apply_visitor(assembler, g);
            for (const BoundaryVariant& g : boundary)
                boost::apply_visitor(assembler, g);
            return;
        }
        while (!domain.empty())
        {
            boost::apply_visitor(assembler, domain.front());
            domain.erase(domain.begin());
        }
        for (const BoundaryVariant& g : boundary)
            boost::apply_visitor(assembler, g);
        std::vector<DomainVariant>().swap(domain);
        std::vector<BoundaryVariant>().swap(boundary);
    }

    // Eliminates the fixed nodes and the nodes without conductance from an
    // assembled system: each free row reads
    //   sum over free c of K_ic T_c = -(f_i + sum over fixed c of K_ic T_c).
    // Consumes the matrix and the load, row by row.
    static reduced_system_t reduce(matrix_t& k, std::vector<T>& f, const fixed_displacements_t& fixed)
    {
        const std::size_t n = k.rows.size();
        reduced_system_t system;
        std::vector<long long>& role = system.role;
        const fixed_displacements_t sorted = mark_fixed_nodes(fixed, n, role);
        int m = 0;
        for (unsigned i = 0; i < n; ++i)
        {
            if (role[i] <= kFixedBase)
                continue;
            const auto d = k.rows[i].find(i);
            role[i] = (d == k.rows[i].end() || d->second[0] == T(0)) ? kNoEquation : m++;
        }

        // The created entries bound the reduced system's: its rows are written
        // straight into the compressed arrays.
        system.order = m;
        system.values.allocate(k.entries);
        system.columns.allocate(k.entries);
        system.row_pointers.allocate(static_cast<std::size_t>(m) + 1);
        system.rhs.allocate(m);

        std::vector<std::pair<unsigned, T>> row;
        std::size_t p = 0;
        int r = 0;
        for (unsigned i = 0; i < n; ++i)
        {
            auto& map = k.rows[i];
            const long long role_i = role[i];
            // A fixed node's couplings to later free nodes become loads of
            // theirs: copy them below the diagonal of those rows.
            if (role_i <= kFixedBase)
                for (const auto& e : map)
                    if (e.first > i && role[e.first] >= 0)
                        k.rows[e.first].emplace(i, e.second);
            if (role_i >= 0)
            {
                row.clear();
                for (const auto& e : map)
                    row.emplace_back(e.first, e.second[0]);
                std::sort(row.begin(), row.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                T load = f[i];
                system.row_pointers[r] = static_cast<int>(p) + torvi::kCsrIndexBase;
                for (const auto& [c, v] : row)
                {
                    const long long role_c = role[c];
                    if (role_c <= kFixedBase)
                        load += sorted[kFixedBase - role_c].second * v;
                    else if (role_c >= r)
                    {
                        system.columns[p] = static_cast<int>(role_c) + torvi::kCsrIndexBase;
                        system.values[p] = v;
                        ++p;
                    }
                }
                system.rhs[r] = -load;
                ++r;
            }
            typename matrix_t::row_map_t().swap(map);
        }
        system.row_pointers[m] = static_cast<int>(p) + torvi::kCsrIndexBase;
        std::vector<typename matrix_t::row_map_t>().swap(k.rows);
        std::vector<T>().swap(f);
        return system;
    }

private:
    // The largest node count of the element types of a group variant.
    template <class Variant> struct variant_nodes;
    template <class... Groups> struct variant_nodes<boost::variant<Groups...>>
    {
        static constexpr unsigned value = std::max({Groups::element_type::node_count...});
    };

    // Elements of at most four nodes (linear tetrahedra, triangles and
    // segments) take the entry of each of their pairs from the places the
    // pattern filed; larger ones, whose places would cost more memory than
    // the bisection costs time, search their rows.
    static constexpr bool kSlotTable =
        variant_nodes<DomainVariant>::value <= 4 && variant_nodes<BoundaryVariant>::value <= 4;
    static constexpr unsigned char kSearchSlot = 0xFE;
    static constexpr unsigned kLongestSlotRow = kSearchSlot;

    // Asks for the cache lines of one element record ahead of its use.
    template <class Record> static void prefetch_record(const Record* record)
    {
        const char* const bytes = reinterpret_cast<const char*>(record);
        for (std::size_t at = 0; at < sizeof(Record); at += 64)
            __builtin_prefetch(bytes + at);
    }

    // Where the element terms find their entries: every pair (row, column >=
    // row) of every element filed by row, each row's pairs in the visit order
    // of their elements (domain groups, then boundary groups) and within an
    // element as its nodes come, and for each the pair's place within its
    // row in one byte (kSearchSlot in a row of more than kLongestSlotRow
    // entries, whose pairs find their entries by bisection). `cursor[i]`
    // starts at row i's first filed pair; the element terms take a row's
    // pairs in the filing's order and step it on, so each place is read where
    // it is needed and no table per element is kept. With them, each
    // element's nodes, at group_nodes[g] + e N for element e of group g:
    // in `nodes`, or for the domain groups where band_order left them.
    struct element_slots
    {
        std::vector<unsigned> cursor;
        fresh_array<unsigned char> places;
        std::vector<const unsigned*> group_nodes;
        fresh_array<unsigned> nodes;
    };

    // Where the element terms go: the entries and loads themselves, or, for
    // the parts on threads, a copy of them with each part's rows side by side
    // (row i's entries from row_base[i]; its load and its cursor at its
    // number copy_row[i] in the copy), so that no two threads write to one
    // cache line.
    struct term_target
    {
        const unsigned* columns;
        const unsigned* starts;
        element_slots* slots;
        V* target;
        const unsigned* row_base;
        T* load_target;
        const unsigned* copy_row = nullptr;

        // Element `local` of a group: its pairs' entries first, then all
        // their terms in one pass (the element's properties evaluated once
        // per quadrature point), then its loads (a face's surface coefficient
        // and air temperature also once per quadrature point). Each entry
        // still sums its terms element after element, in the order of the
        // row-map assembly. Only the rows that `owns` accepts are written.
        template <class Group, class Owns>
        void add_element(const Group& group, std::size_t local, const Owns& owns) const
        {
            using element_t = typename Group::element_type;
            constexpr unsigned nodes = element_t::node_count;
            const element_t& e = group.elements[local];
            // Entries and loads start at +0, so an element of zero terms only
            // (an adiabatic face) changes nothing and is passed by; its filed
            // pairs are stepped over all the same.
            if (detail::adds_nothing(e))
            {
                if constexpr (kSlotTable)
                    for (unsigned i = 0; i < nodes; ++i)
                    {
                        const unsigned gi = e.node(i);
                        if (owns(gi))
                            for (unsigned j = 0; j < nodes; ++j)
                                slots->cursor[copy_row != nullptr ? copy_row[gi] : gi] +=
                                    e.node(j) >= gi ? 1u : 0u;
                    }
                return;
            }
            stiffness_block<V, nodes> block;
            load_block<nodes> loads;
            for (unsigned i = 0; i < nodes; ++i)
            {
                const unsigned gi = e.node(i);
                if (!owns(gi))
                    continue;
                const unsigned copied = copy_row != nullptr ? copy_row[gi] : gi;
                loads.loads[loads.count++] = {i, load_target + copied};
                V* const row = target + row_base[gi];
                // The pair's place in its row: filed by the pattern, or found
                // in the row's columns.
                const auto search = [&](unsigned j)
                {
                    const unsigned* const row_columns = columns + starts[gi];
                    return row +
                           (std::lower_bound(row_columns, columns + starts[gi + 1], e.node(j)) - row_columns);
                };
                if constexpr (kSlotTable)
                {
                    // The row's pairs come in the order they were filed, so
                    // the row's cursor names their places one after the
                    // other.
                    unsigned& at = slots->cursor[copied];
                    for (unsigned j = 0; j < nodes; ++j)
                        if (e.node(j) >= gi)
                        {
                            const unsigned char place = slots->places.data()[at++];
                            block.pairs[block.count++] = {i, j,
                                                          place != kSearchSlot ? row + place : search(j)};
                        }
                }
                else
                    for (unsigned j = 0; j < nodes; ++j)
                        if (e.node(j) >= gi)
                            block.pairs[block.count++] = {i, j, search(j)};
            }
            // Every row an element touches holds its diagonal pair.
            if (block.count == 0)
                return;
            e.add_stiffness_block(group.integrator, block);
            e.add_load_block(group.integrator, loads);
        }

        template <class Group, class Owns> void add_elements(const Group& group, const Owns& owns) const
        {
            for (std::size_t local = 0; local < group.elements.size(); ++local)
                add_element(group, local, owns);
        }
    };

    // Every group's terms on the calling thread, in order; with `release`
    // each domain group is freed once it is added.
    static void add_in_order(std::vector<DomainVariant>& domain, const std::vector<BoundaryVariant>& boundary,
                             bool release, const term_target& to)
    {
        const auto all_rows = [](unsigned) { return true; };
        const auto add_group = [&](const auto& group) { to.add_elements(group, all_rows); };
        if (!release)
            for (const DomainVariant& g : domain)
                boost::apply_visitor(add_group, g);
        else
            while (!domain.empty())
            {
                boost::apply_visitor(add_group, domain.front());
                domain.erase(domain.begin());
            }
        for (const BoundaryVariant& g : boundary)
            boost::apply_visitor(add_group, g);
    }

    // The parts' copies of the entries, loads and cursors, each part's rows
    // in order and the parts one after the other, and where each part's
    // entries and rows start in them (the totals last); `to` then writes into
    // the copies.
    struct part_copies
    {
        fresh_array<V> values;
        fresh_array<T> load;
        std::vector<unsigned> start, node;
        std::vector<std::size_t> part_entries, part_rows;
    };

    static void make_part_copies(unsigned n, unsigned parts, const std::vector<unsigned char>& owner,
                                 element_slots& slots, const assembled_system_t& a, part_copies& copies,
                                 term_target& to)
    {
        const unsigned* const starts = a.row_starts.data();
        std::vector<std::size_t> entries(parts + 1, 0), rows(parts + 1, 0);
        for (unsigned i = 0; i < n; ++i)
        {
            entries[owner[i] + 1] += starts[i + 1] - starts[i];
            ++rows[owner[i] + 1];
        }
        for (unsigned p = 0; p < parts; ++p)
        {
            entries[p + 1] += entries[p];
            rows[p + 1] += rows[p];
        }
        copies.part_entries = entries;
        copies.part_rows = rows;
        // The cursors move into the copies' row order too: a part steps the
        // cursors of its own rows only, which then lie side by side instead
        // of sharing cache lines with other parts'.
        copies.start.resize(n);
        copies.node.resize(n);
        std::vector<unsigned> copied_cursor(n);
        for (unsigned i = 0; i < n; ++i)
        {
            copies.start[i] = static_cast<unsigned>(entries[owner[i]]);
            entries[owner[i]] += starts[i + 1] - starts[i];
            copies.node[i] = static_cast<unsigned>(rows[owner[i]]++);
            copied_cursor[copies.node[i]] = slots.cursor[i];
        }
        slots.cursor.swap(copied_cursor);
        copies.values.allocate(a.values.size());
        copies.load.allocate(n);
        to.target = copies.values.data();
        to.row_base = copies.start.data();
        to.load_target = copies.load.data();
        to.copy_row = copies.node.data();
    }

    // The lowest and the highest part that each domain element holds a row
    // of, two bytes an element at reach[2 (element_base[g] + e)], found once
    // from the node lists, so that a part passes over the others' elements
    // without reading their nodes and rows.
    static void find_element_reach(const std::vector<DomainVariant>& domain, const part_runner& runner,
                                   const std::vector<unsigned char>& owner, const element_slots& slots,
                                   std::vector<std::size_t>& element_base, fresh_array<unsigned char>& reach)
    {
        for (std::size_t g = 0; g < domain.size(); ++g)
            element_base[g + 1] =
                element_base[g] +
                boost::apply_visitor([](const auto& group) { return group.elements.size(); }, domain[g]);
        reach.allocate(2 * element_base.back());
        runner(domain.size(),
               [&](unsigned, std::size_t g)
               {
                   boost::apply_visitor(
                       [&](const auto& group)
                       {
                           constexpr unsigned nodes = std::decay_t<decltype(group)>::element_type::node_count;
                           const unsigned* k = slots.group_nodes[g];
                           unsigned char* r = reach.data() + 2 * element_base[g];
                           for (std::size_t e = 0; e < group.elements.size(); ++e, k += nodes, r += 2)
                           {
                               unsigned char lowest = owner[k[0]], highest = lowest;
                               for (unsigned i = 1; i < nodes; ++i)
                               {
                                   lowest = std::min(lowest, owner[k[i]]);
                                   highest = std::max(highest, owner[k[i]]);
                               }
                               r[0] = lowest;
                               r[1] = highest;
                           }
                       },
                       domain[g]);
               });
    }

    // The terms of one part's rows: from every domain element with a node of
    // its rows, element after element, then from the boundary elements with
    // such a node.
    static void add_part(std::size_t part, const std::vector<DomainVariant>& domain,
                         const std::vector<BoundaryVariant>& boundary, const std::vector<unsigned char>& owner,
                         const element_slots& slots, const std::vector<std::size_t>& element_base,
                         const fresh_array<unsigned char>& reach, const part_copies& copies,
                         const term_target& to)
    {
        if constexpr (kSlotTable)
        {
            std::uninitialized_fill(to.target + copies.part_entries[part],
                                    to.target + copies.part_entries[part + 1], V());
            std::uninitialized_fill(to.load_target + copies.part_rows[part],
                                    to.load_target + copies.part_rows[part + 1], T(0));
        }
        const auto owns = [&](unsigned row) { return owner[row] == part; };
        for (std::size_t g = 0; g < domain.size(); ++g)
        {
            // With the elements' node lists at hand, a part reads only the
            // elements that hold one of its rows.
            const auto add_owned = [&](const auto& group)
            {
                using element_t = typename std::decay_t<decltype(group)>::element_type;
                constexpr unsigned nodes = element_t::node_count;
                const unsigned* const k = slots.group_nodes[g];
                const unsigned char* const r = reach.data() + 2 * element_base[g];
                const std::size_t size = group.elements.size();
                // An element of which this is the lowest or the highest part
                // is the part's; one that spans it otherwise is looked at
                // node by node.
                const auto mine = [&](std::size_t local)
                {
                    if (r[2 * local] > part || r[2 * local + 1] < part)
                        return false;
                    if (r[2 * local] == part || r[2 * local + 1] == part)
                        return true;
                    bool any = false;
                    for (unsigned i = 0; i < nodes; ++i)
                        any = any || owner[k[local * nodes + i]] == part;
                    return any;
                };
                // The part's elements are taken in order, a few behind the
                // search for them, whose finds have their records asked for
                // ahead of their turn: the part reads the group's records in
                // order but with gaps, which the processor does not foresee
                // on its own.
                constexpr unsigned kAhead = 6;
                std::size_t ring[kAhead];
                unsigned head = 0, waiting = 0;
                for (std::size_t scout = 0; scout < size; ++scout)
                {
                    if (!mine(scout))
                        continue;
                    prefetch_record(&group.elements[scout]);
                    if (waiting < kAhead)
                    {
                        ring[(head + waiting++) % kAhead] = scout;
                        continue;
                    }
                    to.add_element(group, ring[head], owns);
                    ring[head] = scout;
                    head = (head + 1) % kAhead;
                }
                for (unsigned w = 0; w < waiting; ++w)
                    to.add_element(group, ring[(head + w) % kAhead], owns);
            };
            if constexpr (kSlotTable)
                boost::apply_visitor(add_owned, domain[g]);
            else
                boost::apply_visitor([&](const auto& group) { to.add_elements(group, owns); }, domain[g]);
        }
        // The boundary elements follow, each part taking those with a node of
        // its rows: every entry and load still sums the domain terms first
        // and then the boundary terms, each in element order.
        for (const BoundaryVariant& g : boundary)
            boost::apply_visitor(
                [&](const auto& group)
                {
                    constexpr unsigned nodes = std::decay_t<decltype(group)>::element_type::node_count;
                    for (std::size_t local = 0; local < group.elements.size(); ++local)
                    {
                        const auto& e = group.elements[local];
                        bool any = false;
                        for (unsigned i = 0; i < nodes; ++i)
                            any = any || owns(e.node(i));
                        if (any)
                            to.add_element(group, local, owns);
                    }
                },
                g);
    }

    // The parts on the runner's threads, each row to its `owner` part (see
    // assemble_compressed); with `release` the domain groups are freed once
    // every part has passed them, and the copies are gathered into `a`.
    static void add_in_parts(unsigned n, std::vector<DomainVariant>& domain,
                             const std::vector<BoundaryVariant>& boundary, bool release, const part_runner& runner,
                             unsigned parts, const std::vector<unsigned char>& owner, element_slots& slots,
                             assembled_system_t& a, term_target& to)
    {
        // The copies start unset: each part clears its own entries and loads
        // on its thread before it adds to them, so that their first touch is
        // there and not on the calling thread.
        part_copies copies;
        if constexpr (kSlotTable)
            make_part_copies(n, parts, owner, slots, a, copies, to);
        std::vector<std::size_t> element_base(domain.size() + 1, 0);
        fresh_array<unsigned char> reach;
        if constexpr (kSlotTable)
            find_element_reach(domain, runner, owner, slots, element_base, reach);
        runner(parts,
               [&](unsigned, std::size_t part)
               { add_part(part, domain, boundary, owner, slots, element_base, reach, copies, to); });
        // The groups are freed once every part has passed them, each on a
        // thread of its own: an element's destruction is cold work (its
        // functions' copies), which on the part last to leave a group held
        // up the whole pass. Nothing is allocated while the parts run, so
        // this keeps the peak of the assembly where it was.
        if (release)
            runner(domain.size(),
                   [&](unsigned, std::size_t g) {
                       boost::apply_visitor([](auto& group) { decltype(group.elements)().swap(group.elements); },
                                            domain[g]);
                   });
        if (to.target != a.values.data())
            gather_part_copies(n, parts, runner, a, to);
    }

    // The parts' copies back into the rows' places.
    static void gather_part_copies(unsigned n, unsigned parts, const part_runner& runner, assembled_system_t& a,
                                   const term_target& to)
    {
        const unsigned* const starts = a.row_starts.data();
        for_row_ranges(n, parts, runner,
                       [&](unsigned i)
                       {
                           std::copy(to.target + to.row_base[i],
                                     to.target + to.row_base[i] + (starts[i + 1] - starts[i]),
                                     a.values.begin() + starts[i]);
                           a.load[i] = to.load_target[to.copy_row[i]];
                       });
    }

    // Calls f(i) for each of the n rows, in four ranges of rows per part on
    // the runner's threads.
    template <class F>
    static void for_row_ranges(unsigned n, unsigned parts, const part_runner& runner, const F& f)
    {
        const std::size_t ranges = std::min<std::size_t>(n, 4u * parts);
        runner(ranges,
               [&](unsigned, std::size_t r)
               {
                   unsigned begin = 0, end = 0;
                   part_range(n, ranges, r, begin, end);
                   for (unsigned i = begin; i < end; ++i)
                       f(i);
               });
    }


    // Turns counts[part * n + i], the entries of row i among the elements of
    // a part, into the part's first place in the row's file, the rows one
    // after the other and each row's parts in order; `starts` (n + 1) gets
    // each row's first place.
    static void file_places(std::vector<unsigned>& counts, std::size_t parts, unsigned n,
                            std::vector<unsigned>& starts)
    {
        starts.assign(static_cast<std::size_t>(n) + 1, 0);
        for (unsigned i = 0; i < n; ++i)
        {
            unsigned next = starts[i];
            for (std::size_t part = 0; part < parts; ++part)
            {
                const unsigned count = counts[part * n + i];
                counts[part * n + i] = next;
                next += count;
            }
            starts[i + 1] = next;
        }
    }

    // The compressed pattern of compressed_pattern(), with every element's
    // entries, in passes over the elements in their order and over the rows,
    // each on the runner's threads: the pairs (row, column >= row) of every
    // element are counted per row, then filed by row in element order (a
    // node's first pair comes from its first element), each row gathers the
    // distinct columns it received once, ascending, and each filed pair
    // learns its place in its row, which the element terms read in the
    // filing's order. The elements' nodes are read once each, in order,
    // instead of once per row through the elements at each node. The large
    // arrays are first written on the threads. With `first_element`, each
    // node's first element in visit order (kNoElement for a node of none) is
    // also given back.
    static void slot_pattern(unsigned n, const std::vector<DomainVariant>& domain,
                             const std::vector<BoundaryVariant>& boundary, std::vector<unsigned>& row_starts,
                             std::vector<unsigned>& columns, const part_runner& runner,
                             std::vector<unsigned>* first_element, const band_order_found<P>* found,
                             element_slots& slots)
    {
        slot_filing_t filing(n, domain, boundary, runner, found, slots);
        filing.find_spans();
        filing.count_pairs();
        filing.file_pairs(first_element);
        std::vector<std::vector<unsigned>> part_columns = filing.gather_rows(row_starts);
        join_part_columns(n, runner, part_columns, row_starts, columns);
        // The element terms take each row's filed pairs from its first on.
        slots.cursor = std::move(filing.file_starts);
    }

    // The steps of slot_pattern() and the state they share.
    struct slot_filing_t
    {
        // A group in visit order: its first element, size and node count,
        // and where in `slots.nodes` its node lists are copied, unless
        // band_order already copied them (the domain groups, with `found`).
        struct group_span
        {
            std::size_t element = 0;
            std::size_t size = 0;
            unsigned nodes = 0;
            bool copied = false;
            std::size_t copy = 0;
        };

        slot_filing_t(unsigned rows, const std::vector<DomainVariant>& domain_groups,
                      const std::vector<BoundaryVariant>& boundary_groups, const part_runner& pass_runner,
                      const band_order_found<P>* order_found, element_slots& element_places)
            : n(rows), domain(domain_groups), boundary(boundary_groups), runner(pass_runner), found(order_found),
              slots(element_places), workers(pass_runner.parallel() ? pass_runner.workers : 1u)
        {
        }

        // The groups' spans, and room for the node lists to be copied.
        void find_spans()
        {
            const bool ordered = found != nullptr && found->any && !found->nodes.empty();
            std::size_t copies = 0;
            const auto span_of = [&](const auto& group)
            {
                constexpr unsigned nodes = std::decay_t<decltype(group)>::element_type::node_count;
                const bool copied = ordered && spans.size() < domain.size();
                spans.push_back({elements, group.elements.size(), nodes, copied, copies});
                elements += group.elements.size();
                if (!copied)
                    copies += group.elements.size() * nodes;
            };
            for (const DomainVariant& g : domain)
                boost::apply_visitor(span_of, g);
            for (const BoundaryVariant& g : boundary)
                boost::apply_visitor(span_of, g);
            slots.nodes.allocate(copies);
            slots.group_nodes.resize(spans.size());
            for (std::size_t g = 0; g < spans.size(); ++g)
                slots.group_nodes[g] = spans[g].copied ? found->nodes.data() + found->node_start[g]
                                                       : slots.nodes.data() + spans[g].copy;
            element_parts = elements == 0 ? 0 : std::min<std::size_t>(elements, workers);
        }

        // Calls visit(nodes, count, number) for the elements numbered
        // [first, end) in visit order, with their node lists.
        template <class Visit> void for_elements(std::size_t first, std::size_t end, const Visit& visit) const
        {
            for (std::size_t g = 0; g < spans.size() && first < end; ++g)
            {
                const std::size_t begin = spans[g].element, stop = begin + spans[g].size;
                if (stop <= first)
                    continue;
                const unsigned nodes = spans[g].nodes;
                const std::size_t last = std::min(stop, end);
                const unsigned* k = slots.group_nodes[g] + (first - begin) * nodes;
                for (std::size_t e = first; e < last; ++e, k += nodes)
                    visit(k, nodes, e);
                first = last;
            }
        }

        // The node lists copied, and counts[part * n + i]: the pairs of row i
        // among the part's elements, then the part's first place in the
        // row's file (file_starts[i] the row's first).
        void count_pairs()
        {
            counts.assign(element_parts * n, 0);
            runner(element_parts,
                   [&](unsigned, std::size_t part)
                   {
                       std::size_t first = 0, end = 0;
                       part_range(elements, element_parts, part, first, end);
                       unsigned* const count = counts.data() + part * n;
                       for (std::size_t g = 0; g < spans.size(); ++g)
                       {
                           const std::size_t begin = std::max(first, spans[g].element);
                           const std::size_t stop = std::min(end, spans[g].element + spans[g].size);
                           if (begin >= stop)
                               continue;
                           const auto copy = [&](const auto& group)
                           {
                               constexpr unsigned nodes =
                                   std::decay_t<decltype(group)>::element_type::node_count;
                               const std::size_t at = (begin - spans[g].element) * nodes;
                               const unsigned* k = slots.group_nodes[g] + at;
                               // Copied here, reading the element records.
                               unsigned* const write =
                                   spans[g].copied ? nullptr : slots.nodes.data() + spans[g].copy + at;
                               for (std::size_t e = begin; e < stop; ++e, k += nodes)
                               {
                                   if (write != nullptr)
                                   {
                                       const auto& element = group.elements[e - spans[g].element];
                                       for (unsigned i = 0; i < nodes; ++i)
                                           write[(e - begin) * nodes + i] = element.node(i);
                                   }
                                   for (unsigned i = 0; i < nodes; ++i)
                                       for (unsigned j = 0; j < nodes; ++j)
                                           if (k[j] >= k[i])
                                               ++count[k[i]];
                               }
                           };
                           if (g < domain.size())
                               boost::apply_visitor(copy, domain[g]);
                           else
                               boost::apply_visitor(copy, boundary[g - domain.size()]);
                       }
                   });
            file_places(counts, element_parts, n, file_starts);
        }

        // The filed pairs' columns, every place written by the part of its
        // element; with `first_element`, each node's first element.
        void file_pairs(std::vector<unsigned>* first_element)
        {
            file.allocate(file_starts[n]);
            if (first_element != nullptr)
                first_element->assign(n, kNoElement);
            unsigned* const first_of = first_element != nullptr ? first_element->data() : nullptr;
            runner(element_parts,
                   [&](unsigned, std::size_t part)
                   {
                       std::size_t first = 0, end = 0;
                       part_range(elements, element_parts, part, first, end);
                       unsigned* const next = counts.data() + part * n;
                       unsigned* const filed = file.data();
                       for_elements(first, end,
                                    [&](const unsigned* k, unsigned nodes, std::size_t number)
                                    {
                                        for (unsigned i = 0; i < nodes; ++i)
                                        {
                                            const unsigned gi = k[i];
                                            for (unsigned j = 0; j < nodes; ++j)
                                            {
                                                if (k[j] < gi)
                                                    continue;
                                                const unsigned place = next[gi]++;
                                                // The row's first place goes to the
                                                // first element at its node.
                                                if (first_of != nullptr && place == file_starts[gi])
                                                    first_of[gi] = static_cast<unsigned>(number);
                                                filed[place] = k[j];
                                            }
                                        }
                                    });
                   });
            std::vector<unsigned>().swap(counts);
        }

        // Each row's distinct columns, ascending, gathered once, a range of
        // rows per part into the part's own list (its rows one after the
        // other), which it returns; row_starts[i + 1] gets row i's length.
        // Every filed pair's place within its row goes into `slots.places`
        // (kSearchSlot in a row longer than one byte places).
        std::vector<std::vector<unsigned>> gather_rows(std::vector<unsigned>& row_starts)
        {
            const std::size_t row_parts = n == 0 ? 0 : std::min<std::size_t>(n, 4u * workers);
            slots.places.allocate(file_starts[n]);
            std::vector<std::vector<unsigned>> marks(workers), part_columns(row_parts);
            constexpr unsigned kUnseen = ~0u;
            row_starts.assign(static_cast<std::size_t>(n) + 1, 0);
            runner(row_parts,
                   [&](unsigned worker, std::size_t part)
                   {
                       unsigned first = 0, end = 0;
                       part_range(n, row_parts, part, first, end);
                       std::vector<unsigned>& mark = marks.at(worker);
                       if (mark.size() != n)
                           mark.assign(n, kUnseen);
                       std::vector<unsigned>& list = part_columns[part];
                       list.reserve((file_starts[end] - file_starts[first]) / 4);
                       const unsigned* const filed = file.data();
                       unsigned char* const filed_slot = slots.places.data();
                       for (unsigned i = first; i < end; ++i)
                       {
                           const std::size_t row = list.size();
                           for (unsigned q = file_starts[i]; q < file_starts[i + 1]; ++q)
                               if (mark[filed[q]] != i)
                               {
                                   mark[filed[q]] = i;
                                   list.push_back(filed[q]);
                               }
                           std::sort(list.begin() + static_cast<std::ptrdiff_t>(row), list.end());
                           const auto length = static_cast<unsigned>(list.size() - row);
                           row_starts[i + 1] = length;
                           // The marks of the row's columns hold their places in
                           // the row while its filed pairs take them, then the
                           // row's number again.
                           for (std::size_t c = row; c < list.size(); ++c)
                               mark[list[c]] = static_cast<unsigned>(c - row);
                           for (unsigned q = file_starts[i]; q < file_starts[i + 1]; ++q)
                               filed_slot[q] = length <= kLongestSlotRow
                                                   ? static_cast<unsigned char>(mark[filed[q]])
                                                   : kSearchSlot;
                           for (std::size_t c = row; c < list.size(); ++c)
                               mark[list[c]] = i;
                       }
                   });
            std::vector<std::vector<unsigned>>().swap(marks);
            file.release();
            return part_columns;
        }

        const unsigned n;
        const std::vector<DomainVariant>& domain;
        const std::vector<BoundaryVariant>& boundary;
        const part_runner& runner;
        const band_order_found<P>* const found;
        element_slots& slots;
        const unsigned workers;
        std::vector<group_span> spans;
        std::size_t elements = 0;
        std::size_t element_parts = 0;
        // Per part and row: the pairs counted, then the next place filed.
        std::vector<unsigned> counts;
        // Each row's first place in the file, n + 1 of them.
        std::vector<unsigned> file_starts;
        fresh_array<unsigned> file;
    };

    // The rows' columns into `columns`, from one list per range of rows (the
    // range's rows one after the other, part_columns.size() ranges of the n
    // rows), each list freed once copied; row_starts[i + 1] holds row i's
    // length on entry and its end on return.
    static void join_part_columns(unsigned n, const part_runner& runner,
                                  std::vector<std::vector<unsigned>>& part_columns,
                                  std::vector<unsigned>& row_starts, std::vector<unsigned>& columns)
    {
        const std::size_t parts = part_columns.size();
        for (unsigned i = 0; i < n; ++i)
            row_starts[i + 1] += row_starts[i];
        columns.resize(row_starts[n]);
        runner(parts,
               [&](unsigned, std::size_t part)
               {
                   unsigned first = 0, end = 0;
                   part_range(n, parts, part, first, end);
                   std::copy(part_columns[part].begin(), part_columns[part].end(),
                             columns.begin() + row_starts[first]);
                   std::vector<unsigned>().swap(part_columns[part]);
               });
    }

    // The compressed pattern (n rows) of every pair of nodes that share an
    // element, column not below row, into `row_starts` and `columns`, each row
    // ascending with its diagonal first. From the elements at each node: a
    // row gathers the nodes, not below its own, of the elements at its node,
    // once each, and sorts them, a range of rows per part on `runner`'s
    // threads, once per row. With `first_element`, each
    // node's first element in visit order (domain groups, then boundary
    // groups; kNoElement for a node of no element) is also given back.
    static void compressed_pattern(unsigned n, const std::vector<DomainVariant>& domain,
                                   const std::vector<BoundaryVariant>& boundary,
                                   std::vector<unsigned>& row_starts, std::vector<unsigned>& columns,
                                   const part_runner& runner = part_runner(),
                                   std::vector<unsigned>* first_element = nullptr)
    {
        incidence_pattern_t pattern(n, runner);
        pattern.list_element_nodes(domain, boundary);
        pattern.find_incidence();
        if (first_element != nullptr)
            pattern.first_elements(*first_element);
        std::vector<std::vector<unsigned>> part_columns = pattern.gather_rows(row_starts);
        join_part_columns(n, runner, part_columns, row_starts, columns);
    }

    // The steps of compressed_pattern() and the state they share: every
    // element's nodes, and the elements at every node.
    struct incidence_pattern_t
    {
        incidence_pattern_t(unsigned rows, const part_runner& pass_runner)
            : n(rows), runner(pass_runner), workers(pass_runner.parallel() ? pass_runner.workers : 1u)
        {
        }

        // Every element's nodes in one list, in visit order, written group by
        // group on the runner's threads.
        void list_element_nodes(const std::vector<DomainVariant>& domain,
                                const std::vector<BoundaryVariant>& boundary)
        {
            struct group_span
            {
                std::size_t element = 0; // first element of the group
                std::size_t entry = 0;   // its first node entry
            };
            std::vector<group_span> spans;
            std::size_t node_entries = 0;
            const auto span_of = [&](const auto& group)
            {
                spans.push_back({elements, node_entries});
                elements += group.elements.size();
                node_entries +=
                    group.elements.size() * std::decay_t<decltype(group)>::element_type::node_count;
            };
            for (const DomainVariant& g : domain)
                boost::apply_visitor(span_of, g);
            for (const BoundaryVariant& g : boundary)
                boost::apply_visitor(span_of, g);
            element_starts.assign(elements + 1, 0);
            element_nodes.resize(node_entries);
            const auto fill_group = [&](std::size_t g, const auto& group)
            {
                constexpr unsigned count = std::decay_t<decltype(group)>::element_type::node_count;
                std::size_t e = spans[g].element;
                std::size_t k = spans[g].entry;
                for (const auto& element : group.elements)
                {
                    for (unsigned i = 0; i < count; ++i)
                        element_nodes[k++] = element.node(i);
                    element_starts[++e] = static_cast<unsigned>(k);
                }
            };
            runner(spans.size(),
                   [&](unsigned, std::size_t g)
                   {
                       if (g < domain.size())
                           boost::apply_visitor([&](const auto& group) { fill_group(g, group); }, domain[g]);
                       else
                           boost::apply_visitor([&](const auto& group) { fill_group(g, group); },
                                                boundary[g - domain.size()]);
                   });
        }

        // The elements at each node, ascending: each part counts the nodes of
        // its own run of elements; a node's entries are then filed part after
        // part, so ascending.
        void find_incidence()
        {
            incidence_starts.assign(static_cast<std::size_t>(n) + 1, 0);
            incidence.resize(element_nodes.size());
            const std::size_t element_parts = workers > 1 && elements > 0
                                                  ? std::min<std::size_t>(elements, workers)
                                                  : (elements > 0 ? 1 : 0);
            // counts[part * n + j]: first the count, then the next slot, of
            // node j in the part's elements.
            std::vector<unsigned> counts(element_parts * n, 0);
            runner(element_parts,
                   [&](unsigned, std::size_t part)
                   {
                       unsigned first = 0, end = 0;
                       part_range(elements, element_parts, part, first, end);
                       unsigned* const count = counts.data() + part * n;
                       for (unsigned k = element_starts[first]; k < element_starts[end]; ++k)
                           ++count[element_nodes[k]];
                   });
            file_places(counts, element_parts, n, incidence_starts);
            runner(element_parts,
                   [&](unsigned, std::size_t part)
                   {
                       unsigned first = 0, end = 0;
                       part_range(elements, element_parts, part, first, end);
                       unsigned* const next = counts.data() + part * n;
                       for (unsigned e = first; e < end; ++e)
                           for (unsigned k = element_starts[e]; k < element_starts[e + 1]; ++k)
                               incidence[next[element_nodes[k]]++] = e;
                   });
        }

        // Each node's first element in visit order, kNoElement for a node of
        // none.
        void first_elements(std::vector<unsigned>& first_element) const
        {
            first_element.assign(n, kNoElement);
            for (unsigned i = 0; i < n; ++i)
                if (incidence_starts[i] < incidence_starts[i + 1])
                    first_element[i] = incidence[incidence_starts[i]];
        }

        // Row i's columns, ascending, into `out`; `last_row` marks the columns
        // already taken (a list of n per participant).
        void row_columns(unsigned i, std::vector<unsigned>& last_row, std::vector<unsigned>& out) const
        {
            out.clear();
            for (unsigned q = incidence_starts[i]; q < incidence_starts[i + 1]; ++q)
            {
                const unsigned e = incidence[q];
                for (unsigned k = element_starts[e]; k < element_starts[e + 1]; ++k)
                {
                    const unsigned j = element_nodes[k];
                    if (j >= i && last_row[j] != i)
                    {
                        last_row[j] = i;
                        out.push_back(j);
                    }
                }
            }
            std::sort(out.begin(), out.end());
        }

        // Each row gathered once, into its part's own list of columns (the
        // part's rows one after the other), which it returns; row_starts[i +
        // 1] gets row i's length. For elements of many nodes the gathering is
        // the pattern's main cost. The element lists are freed after it.
        std::vector<std::vector<unsigned>> gather_rows(std::vector<unsigned>& row_starts)
        {
            const std::size_t parts = n == 0 ? 0 : std::min<std::size_t>(n, 4u * workers);
            constexpr unsigned kUnseen = ~0u;
            std::vector<std::vector<unsigned>> marks(workers);
            std::vector<std::vector<unsigned>> lists(workers);
            const auto marks_of = [&](unsigned worker) -> std::vector<unsigned>&
            {
                std::vector<unsigned>& m = marks.at(worker);
                if (m.size() != n)
                    m.assign(n, kUnseen);
                return m;
            };
            row_starts.assign(static_cast<std::size_t>(n) + 1, 0);
            std::vector<std::vector<unsigned>> part_columns(parts);
            runner(parts,
                   [&](unsigned worker, std::size_t part)
                   {
                       unsigned first = 0, end = 0;
                       part_range(n, parts, part, first, end);
                       std::vector<unsigned>& m = marks_of(worker);
                       std::vector<unsigned>& list = lists.at(worker);
                       std::vector<unsigned>& out = part_columns[part];
                       for (unsigned i = first; i < end; ++i)
                       {
                           row_columns(i, m, list);
                           row_starts[i + 1] = static_cast<unsigned>(list.size());
                           out.insert(out.end(), list.begin(), list.end());
                       }
                   });
            std::vector<std::vector<unsigned>>().swap(marks);
            std::vector<unsigned>().swap(incidence);
            std::vector<unsigned>().swap(element_nodes);
            return part_columns;
        }

        const unsigned n;
        const part_runner& runner;
        const unsigned workers;
        std::size_t elements = 0;
        // Element e's nodes at element_nodes[element_starts[e]], to
        // element_starts[e + 1].
        std::vector<unsigned> element_starts;
        std::vector<unsigned> element_nodes;
        // The elements at node i from incidence[incidence_starts[i]], to
        // incidence_starts[i + 1].
        std::vector<unsigned> incidence_starts;
        std::vector<unsigned> incidence;
    };

    static constexpr unsigned kNoElement = ~0u;
    static constexpr long long kNoEquation = -1;
    static constexpr long long kFixedBase = -2;
};

} // namespace sim::fem::solver
