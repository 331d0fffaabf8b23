#pragma once

#include "fem/assembly.h"
#include "fem/band_order.h"
#include "fem/part_runner.h"
#include "linear_solver/cg_jacobi_precon.h"
#include "linear_solver/math_buffer.h"

#include <boost/function.hpp>
#include <boost/variant.hpp>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace sim::fem::solver
{

// Transient heat conduction C dT/dt + K T + f(t) = 0, advanced by the implicit
// theta scheme:
//   (C + theta dt K) T1 = (C - (1 - theta) dt K) T0 - dt ((1 - theta) f0 + theta f1).
// K and C are assembled once, on one shared upper-triangle pattern; each step
// evaluates the loads again at its new time. Prescribed temperatures are not
// eliminated: they overwrite the solved values after each step.
//
// Nodes without conductance and without capacity (nodes of adiabatic or hole
// regions only, unused nodes) have no equation; they are left out of the
// system, their loads are dropped, and each step gives them 0.
namespace transient_detail
{

// The slabs of a time step's threaded pass over one-based upper rows (rows,
// columns as the solve reads them, `order` rows): runs of at least `min_rows`
// rows (the last may be shorter) whose columns reach no further than the end
// of the next slab, a slab growing where the band is wider. slab_start gets
// each slab's first row and then `order`; carry_start, for every slab but the
// last, where its terms for the next slab's columns begin in the carry, and
// then the carry's size. Both stay empty where fewer than three slabs would
// come out: the pass then runs whole on one thread. Fixed by the pattern
// alone, not by the threads.
inline void cut_step_slabs(const int* rows, const int* columns, std::size_t order, std::size_t min_rows,
                           std::vector<std::size_t>& slab_start, std::vector<std::size_t>& carry_start)
{
    slab_start.clear();
    carry_start.clear();
    if (min_rows == 0 || order < 2 * min_rows)
        return;
    // The last column (zero-based) that rows [first, end) reach; columns
    // ascend in each row.
    const auto reach = [&](std::size_t first, std::size_t end)
    {
        std::size_t last = 0;
        for (std::size_t r = first; r < end; ++r)
            last = std::max(last, static_cast<std::size_t>(columns[rows[r + 1] - torvi::kCsrIndexBase - 1] -
                                                           torvi::kCsrIndexBase));
        return last;
    };
    // A slab's carry covers the next slab's columns up to the last one its
    // rows reach.
    slab_start.push_back(0);
    carry_start.push_back(0);
    std::size_t end = std::min(order, min_rows);
    for (;;)
    {
        const std::size_t first = slab_start.back();
        slab_start.push_back(end);
        if (end == order)
            break;
        const std::size_t last = reach(first, end);
        carry_start.push_back(carry_start.back() + (last >= end ? last + 1 - end : 0));
        // The slab after this one holds every column these rows reach.
        end = std::min(order, std::max(end + min_rows, last + 1));
    }
    if (slab_start.size() < 4)
    {
        slab_start.clear();
        carry_start.clear();
    }
}

} // namespace transient_detail

template <class T, class P, class V, class DomainVariant, class BoundaryVariant>
class transient_symmetric_implicit
{
public:
    using fixed_displacement_t = std::pair<unsigned, double>;
    using fixed_displacements_t = std::vector<fixed_displacement_t>;
    using stop_callback_t = boost::function<bool(double, int, int)>;

    // One entry of the shared pattern: conductance and capacity.
    struct entry_t
    {
        V k;
        V c;
    };
    using matrix_t = row_maps<entry_t>;

    struct row_entry_compare_t
    {
        template <class Pair> bool operator()(const Pair& a, const Pair& b) const
        {
            return a.first < b.first;
        }
    };

    using cg_stop_function_t = sim::linear_solver::cg_stop_function;

    // Constructor visitor: K, C and the loads at `time`. Every pair gets its
    // entry in the shared pattern even where it adds no conductance or capacity.
    class assembler_t : public boost::static_visitor<>
    {
    public:
        assembler_t(double time, matrix_t* kc, std::vector<T>* f) : m_time(time), m_kc(kc), m_f(f) {}

        template <class Group> void operator()(const Group& group) const
        {
            matrix_t& kc = *m_kc;
            std::vector<T>& f = *m_f;
            detail::visit_pairs(
                group,
                [&](const auto& e, unsigned i, unsigned j, unsigned gi, unsigned gj)
                {
                    entry_t& entry = kc.entry(gi, gj);
                    e.add_stiffness(group.integrator, i, j, entry.k);
                    e.add_storage(group.integrator, i, j, entry.c);
                },
                [&](const auto& e, unsigned i, unsigned gi)
                {
                    detail::scalar_ref out{&f[gi]};
                    e.add_load(group.integrator, i, out);
                });
        }

        // The time the loads belong to; property functions that vary in time
        // read it from their owner.
        double time() const { return m_time; }

    private:
        double m_time;
        matrix_t* m_kc;
        std::vector<T>* m_f;
    };

    // Step visitor: the loads only.
    class force_assembler_t : public boost::static_visitor<>
    {
    public:
        force_assembler_t(double time, std::vector<T>* f) : m_time(time), m_f(f) {}

        template <class Group> void operator()(const Group& group) const { detail::add_loads(group, *m_f); }

        double time() const { return m_time; }

    private:
        double m_time;
        std::vector<T>* m_f;
    };

    // Assembles K, C and the loads at `time` for n nodes. The object's clock
    // starts at 0 whatever `time` is. Throws "out of memory" when the math
    // library refuses memory; assembly exceptions pass through. The rows of
    // the solved system go in the steady solve's grid order (band_order, its
    // passes on `runner`'s threads), so that the conjugate gradient's products
    // find what they gather in the caches; the steps read and write the
    // temperatures in the callers' node order, and the results are the same
    // on any number of threads.
    transient_symmetric_implicit(unsigned long n, const std::vector<DomainVariant>& domain,
                                 const std::vector<BoundaryVariant>& boundary, double time,
                                 const part_runner& runner = part_runner())
        : m_load_size(n)
    {
        matrix_t kc(n);
        std::vector<T> f(n, T(0));
        const assembler_t assembler(time, &kc, &f);
        for (const DomainVariant& g : domain)
            boost::apply_visitor(assembler, g);
        for (const BoundaryVariant& g : boundary)
            boost::apply_visitor(assembler, g);

        const std::vector<unsigned> order = band_order<T, P>(static_cast<unsigned>(n), domain, runner);
        std::vector<long long> role(n, -1);
        for (const unsigned i : order)
        {
            const auto d = kc.rows[i].find(i);
            if (d != kc.rows[i].end() && (d->second.k[0] != T(0) || d->second.c[0] != T(0)))
            {
                role[i] = static_cast<long long>(m_nodes.size());
                m_nodes.push_back(i);
            }
        }
        m_order = m_nodes.size();

        const linear_solver::math_buffers_release release_library_buffers;
        m_k.allocate(kc.entries);
        m_row_pointers.allocate(m_order + 1);
        m_columns.allocate(kc.entries);
        m_c.allocate(kc.entries);
        m_system.allocate(kc.entries);
        m_previous_load.allocate(m_order);

        // Entry (i, c) of two nodes with an equation goes to row min(role)
        // and column max(role): counted, then written row map by row map
        // (each freed once written), then each row sorted by column.
        int* const rows = m_row_pointers.data();
        std::fill(rows, rows + m_order + 1, 0);
        for (unsigned long i = 0; i < n; ++i)
            if (role[i] >= 0)
                for (const auto& e : kc.rows[i])
                    if (role[e.first] >= 0)
                        ++rows[std::min(role[i], role[e.first]) + 1];
        for (std::size_t r = 0; r < m_order; ++r)
            rows[r + 1] += rows[r];
        {
            std::vector<int> fill(rows, rows + m_order);
            for (unsigned long i = 0; i < n; ++i)
            {
                if (role[i] >= 0)
                    for (const auto& [c, e] : kc.rows[i])
                    {
                        if (role[c] < 0)
                            continue;
                        const int slot = fill[static_cast<std::size_t>(std::min(role[i], role[c]))]++;
                        m_columns[slot] = static_cast<int>(std::max(role[i], role[c]));
                        m_k[slot] = e.k[0];
                        m_c[slot] = e.c[0];
                    }
                typename matrix_t::row_map_t().swap(kc.rows[i]);
            }
        }
        std::vector<std::pair<int, std::pair<double, double>>> row;
        for (std::size_t r = 0; r < m_order; ++r)
        {
            row.clear();
            for (int p = rows[r]; p < rows[r + 1]; ++p)
                row.push_back({m_columns[p], {m_k[p], m_c[p]}});
            std::sort(row.begin(), row.end(), row_entry_compare_t());
            int p = rows[r];
            for (const auto& [c, e] : row)
            {
                m_columns[p] = c + torvi::kCsrIndexBase;
                m_k[p] = e.first;
                m_c[p] = e.second;
                ++p;
            }
            m_previous_load[r] = f[m_nodes[r]];
        }
        m_entry_count = static_cast<std::size_t>(rows[m_order]);
        for (std::size_t r = 0; r <= m_order; ++r)
            rows[r] += torvi::kCsrIndexBase;
        cut_slabs();
    }

    transient_symmetric_implicit(const transient_symmetric_implicit&) = delete;
    transient_symmetric_implicit& operator=(const transient_symmetric_implicit&) = delete;

    // Advances the temperatures by dt. previous and next hold n values. Returns
    // the conjugate gradient's result (0 normal end, 1 failure, the last iterate
    // being used). A step with dt <= 0 solves nothing: next := previous with the
    // prescribed values written over it, and the clock stays.
    // The step's pass over K and C runs on `runner`'s threads where the system
    // is large enough; its results are the same bits on any number of threads.
    int time_step(double dt, const std::vector<DomainVariant>& domain,
                  const std::vector<BoundaryVariant>& boundary, const std::vector<T>& previous,
                  const fixed_displacements_t& fixed, std::vector<T>& next, double theta,
                  unsigned long iteration_limit, stop_callback_t stop,
                  const part_runner& runner = part_runner())
    {
        if (!(dt > 0.0))
        {
            std::copy(previous.begin(), previous.begin() + static_cast<std::ptrdiff_t>(m_load_size),
                      next.begin());
            for (const auto& [node, value] : fixed)
                next[node] = value;
            return 0;
        }

        std::vector<T> load(m_load_size, T(0));
        const force_assembler_t forces(m_time + dt, &load);
        for (const DomainVariant& g : domain)
            boost::apply_visitor(forces, g);
        for (const BoundaryVariant& g : boundary)
            boost::apply_visitor(forces, g);

        const linear_solver::math_buffers_release release_library_buffers;
        const int m = static_cast<int>(m_order);
        linear_solver::math_buffer<double> t0(m_order);
        linear_solver::math_buffer<double> y(m_order);
        linear_solver::math_buffer<double> x(m_order);
        for (std::size_t r = 0; r < m_order; ++r)
            t0[r] = previous[m_nodes[r]];

        const double explicit_part = (1.0 - theta) * -dt;
        const double implicit_load = -dt * theta;
        const double implicit_part = theta * dt;
        // The solve's values C + theta dt K stay in the work array from one
        // step to the next; they are rebuilt only when dt or theta change.
        const step_terms terms{explicit_part, implicit_load, implicit_part, load.data(), t0.data(), y.data()};
        if (m_system_part != implicit_part)
        {
            m_system_part = implicit_part;
            right_hand_side<true>(terms, runner);
        }
        else
        {
            right_hand_side<false>(terms, runner);
        }

        runner.rest();
        const int result = linear_solver::cg_jacobi_precon(
            m, m_system.data(), m_row_pointers.data(), m_columns.data(), y.data(), x.data(),
            static_cast<int>(iteration_limit), cg_stop_function_t::forward(std::move(stop)));

        std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(m_load_size), T(0));
        for (std::size_t r = 0; r < m_order; ++r)
            next[m_nodes[r]] = x[r];
        for (const auto& [node, value] : fixed)
            next[node] = value;
        m_time += dt;
        return result;
    }

    double time() const { return m_time; }
    // Stored entries of the shared pattern and order of the solved system.
    std::size_t entry_count() const { return m_entry_count; }
    std::size_t order() const { return m_order; }
    // The assembled system, for inspection: upper triangles of K and C on the
    // shared one-based pattern, the load at the current time, and the node of
    // each row.
    const double* k_values() const { return m_k.data(); }
    const double* c_values() const { return m_c.data(); }
    const int* row_pointers() const { return m_row_pointers.data(); }
    const int* columns() const { return m_columns.data(); }
    const double* previous_load() const { return m_previous_load.data(); }
    const std::vector<unsigned>& nodes() const { return m_nodes; }

private:
    // What one step's pass over K and C reads and writes.
    struct step_terms
    {
        double explicit_part;
        double implicit_load;
        double implicit_part;
        const T* f;
        const double* t0;
        double* y;
    };

    // Stored entries from which the step's pass runs on the caller's threads;
    // below, handing it to them costs about what it saves. (Linear
    // tetrahedra, 35,937 rows and 274,625 entries: 0.63 ms on the calling
    // thread, 0.35 to 0.47 ms on eight threads.)
    static constexpr std::size_t kThreadedPassEntries = 1u << 17;
    // Rows per slab of the threaded pass, at least (a slab grows where the
    // band is wider, see cut_slabs).
    static constexpr std::size_t kSlabRows = 4096;

    // One pass over the stored upper triangles:
    //   y := (C + explicit_part K) T0 + explicit_part f0 + implicit_load f1,
    //   previous load := f1,
    //   and with WriteSystem, system values := C + implicit_part K.
    // The system values get exactly the bits of a copy of C followed by a scaled
    // sum of K. The step's own work thus reads K and C once, instead of six
    // library calls that each pass over the pattern and wake the library's
    // threads, which on small models cost several per cent of the step's solve.
    //
    // y[c] sums the lower triangle's terms (c, r) for r < c in row order, from
    // +0, then its own row. On threads the rows go in slabs (cut_slabs): a
    // slab's rows reach no column past the next slab, so its terms for the
    // next slab's columns are summed first, slab by slab at once, into a
    // carry that the next slab starts its columns from; each slab then runs
    // its own rows as the single pass does. Every y[c] gets its terms in the
    // same order and the same bits as on one thread.
    template <bool WriteSystem> void right_hand_side(const step_terms& terms, const part_runner& runner)
    {
        const std::size_t slabs = m_slab_start.empty() ? 0 : m_slab_start.size() - 1;
        if (!runner.parallel() || slabs < 2)
        {
            std::fill(terms.y, terms.y + m_order, 0.0);
            slab_rows<WriteSystem>(terms, 0, m_order, m_order);
            return;
        }
        std::vector<double> carry(m_carry_start.back(), 0.0);
        runner(slabs - 1, [&](unsigned, std::size_t slab) { carry_terms(terms, slab, carry.data()); });
        runner(slabs,
               [&](unsigned, std::size_t slab)
               {
                   const std::size_t first = m_slab_start[slab], end = m_slab_start[slab + 1];
                   std::fill(terms.y + first, terms.y + end, 0.0);
                   if (slab > 0)
                       std::copy(carry.data() + m_carry_start[slab - 1], carry.data() + m_carry_start[slab],
                                 terms.y + first);
                   slab_rows<WriteSystem>(terms, first, end, end);
               });
    }

    // Rows [first, end) of the pass; their lower-triangle terms go to y for
    // columns below `own_end` only (the later ones were carried).
    template <bool WriteSystem>
    void slab_rows(const step_terms& terms, std::size_t first_row, std::size_t end_row, std::size_t own_end)
    {
        // Arrays shifted so that one-based positions and columns address them.
        const int* __restrict const rows = m_row_pointers.data();
        const int* __restrict const columns = m_columns.data() - torvi::kCsrIndexBase;
        double* __restrict const system = m_system.data() - torvi::kCsrIndexBase;
        double* __restrict const previous_load = m_previous_load.data();
        const unsigned* __restrict const nodes = m_nodes.data();
        const T* __restrict const f = terms.f;
        double* __restrict const y = terms.y;
        double* __restrict const y_base = y - torvi::kCsrIndexBase;
        const double* __restrict const t0 = terms.t0;
        const double* __restrict const t0_base = t0 - torvi::kCsrIndexBase;
        const double* __restrict const k_base = m_k.data() - torvi::kCsrIndexBase;
        const double* __restrict const c_base = m_c.data() - torvi::kCsrIndexBase;
        const double explicit_part = terms.explicit_part, implicit_part = terms.implicit_part;
        const int own_column_end = static_cast<int>(own_end) + torvi::kCsrIndexBase;
        for (std::size_t r = first_row; r < end_row; ++r)
        {
            // The diagonal comes first in every row.
            const int first = rows[r];
            const int end = rows[r + 1];
            const double tr = t0[r];
            const double diagonal = c_base[first] + explicit_part * k_base[first];
            if constexpr (WriteSystem)
                system[first] = c_base[first] + implicit_part * k_base[first];
            double sum = diagonal * tr;
            for (int p = first + 1; p < end; ++p)
            {
                const int column = columns[p];
                const double value = c_base[p] + explicit_part * k_base[p];
                if constexpr (WriteSystem)
                    system[p] = c_base[p] + implicit_part * k_base[p];
                sum += value * t0_base[column];
                if (column < own_column_end)
                    y_base[column] += value * tr; // the lower triangle's entry (column, r)
            }
            // Rows above r have scattered into y[r] already; later rows only
            // scatter beyond r, so the row is complete here.
            const double f1 = f[nodes[r]];
            y[r] = ((y[r] + sum) + explicit_part * previous_load[r]) + terms.implicit_load * f1;
            previous_load[r] = f1;
        }
    }

    // Slab `slab`'s lower-triangle terms for the next slab's columns, in row
    // order from +0, into its part of `carry`.
    void carry_terms(const step_terms& terms, std::size_t slab, double* carry) const
    {
        const int* const rows = m_row_pointers.data();
        const int* const columns = m_columns.data() - torvi::kCsrIndexBase;
        const double* const k_base = m_k.data() - torvi::kCsrIndexBase;
        const double* const c_base = m_c.data() - torvi::kCsrIndexBase;
        const int next = static_cast<int>(m_slab_start[slab + 1]);
        double* const out = carry + m_carry_start[slab] - next;
        for (std::size_t r = m_slab_start[slab]; r < m_slab_start[slab + 1]; ++r)
        {
            const int end = rows[r + 1];
            if (columns[end - 1] - torvi::kCsrIndexBase < next)
                continue;
            const double tr = terms.t0[r];
            // Columns ascend: the carried ones end the row.
            int p = end;
            while (p - 1 > rows[r] && columns[p - 1] - torvi::kCsrIndexBase >= next)
                --p;
            for (; p < end; ++p)
            {
                const double value = c_base[p] + terms.explicit_part * k_base[p];
                out[columns[p] - torvi::kCsrIndexBase] += value * tr;
            }
        }
    }

    void cut_slabs()
    {
        m_slab_start.clear();
        m_carry_start.clear();
        if (m_entry_count >= kThreadedPassEntries)
            transient_detail::cut_step_slabs(m_row_pointers.data(), m_columns.data(), m_order, kSlabRows,
                                             m_slab_start, m_carry_start);
    }

    std::size_t m_entry_count = 0;
    std::size_t m_load_size = 0;
    std::size_t m_order = 0;
    linear_solver::math_buffer<double> m_k;
    linear_solver::math_buffer<int> m_row_pointers;
    linear_solver::math_buffer<int> m_columns;
    linear_solver::math_buffer<double> m_c;
    linear_solver::math_buffer<double> m_system;
    linear_solver::math_buffer<double> m_previous_load;
    // The node of each row of the solved system, in the grid order.
    std::vector<unsigned> m_nodes;
    // The threaded pass's slabs (their first rows, and the end) and the start
    // of each slab's carry; empty where the pass runs whole on one thread.
    std::vector<std::size_t> m_slab_start;
    std::vector<std::size_t> m_carry_start;
    double m_time = 0.0;
    // theta dt of the values in the work array; NaN until the first step.
    double m_system_part = std::numeric_limits<double>::quiet_NaN();
};

} // namespace sim::fem::solver
