#pragma once

#include "fem/assembly.h"
#include "linear_solver/cg_jacobi_precon.h"
#include "linear_solver/math_buffer.h"

#include <boost/function.hpp>
#include <boost/variant.hpp>

#include <algorithm>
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
template <class T, class P, class V, class DomainVariant, class BoundaryVariant>
class steady_symmetric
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

        template <class Group>
        void operator()(const Group& group) const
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
    // of the assembly and of the stop callback pass through unchanged.
    int solve(unsigned n, std::vector<DomainVariant>& domain, std::vector<BoundaryVariant>& boundary,
              const fixed_displacements_t& fixed, std::vector<T>& solution, unsigned iteration_limit,
              stop_callback_t stop, bool release) const
    {
        matrix_t k(n);
        std::vector<T> f(n, T(0));
        assemble(k, f, domain, boundary, release);

        const linear_solver::math_buffers_release release_library_buffers;
        reduced_system_t system = reduce(k, f, fixed);
        linear_solver::math_buffer<double> x(system.order);
        const int result = linear_solver::cg_jacobi_precon(
            system.order, system.values.data(), system.row_pointers.data(), system.columns.data(),
            system.rhs.data(), x.data(), static_cast<int>(iteration_limit), cg_stop_function_t::forward(std::move(stop)));

        for (unsigned i = 0; i < n; ++i)
            solution[i] = system.role[i] >= 0 ? x[system.role[i]] : T(0);
        for (const auto& [node, value] : fixed)
            solution[node] = value;
        return result;
    }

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
        fixed_displacements_t sorted(fixed);
        std::sort(sorted.begin(), sorted.end(), fixed_displacement_compare_t());
        std::vector<long long>& role = system.role;
        role.assign(n, 0);
        for (std::size_t p = 0; p < sorted.size(); ++p)
            role[sorted[p].first] = kFixedBase - static_cast<long long>(p);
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
                std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
    static constexpr long long kNoEquation = -1;
    static constexpr long long kFixedBase = -2;
};

} // namespace sim::fem::solver
