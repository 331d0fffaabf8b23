#pragma once

#include "fem/polynomial.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace sim::fem
{

namespace detail
{

// Blocks of the math library's allocator for batches of dense square systems
// of one order that share their matrices across several right-hand sides, and
// their solution by the library's batched LU. Every block stays within the
// allocator's int size. Throws "out of memory" (the solvers' text, a C string)
// when the library refuses a block; needs the IPP table loaded.
class lu_batch_workspace
{
public:
    lu_batch_workspace(int order, std::size_t batch, unsigned rhs_count);
    ~lu_batch_workspace();
    lu_batch_workspace(const lu_batch_workspace&) = delete;
    lu_batch_workspace& operator=(const lu_batch_workspace&) = delete;

    // The most systems of `order` one batch may hold.
    static std::size_t largest_batch(int order);

    std::size_t batch() const { return m_batch; }
    // System i of the batch: its row-major matrix and right-hand side k.
    double* matrix(std::size_t i) { return m_matrices + i * m_order * m_order; }
    double* rhs(unsigned k, std::size_t i) { return m_rhs[k] + i * m_order; }

    // Solves the first `count` systems of the batch in one library call; when
    // the call fails (one singular matrix fails it whole), solves them again one
    // by one. Solution k of system i goes to out[k] + i * order, zeros for a
    // system that fails alone. Returns the number of such systems.
    std::size_t solve(std::size_t count, double* const* out);

private:
    bool solve_range(std::size_t first, std::size_t count, double* const* out);

    std::size_t m_order;
    std::size_t m_batch;
    std::vector<double*> m_rhs;
    double* m_matrices = nullptr;
    double* m_factors = nullptr;
    double* m_solutions = nullptr;
    int* m_pivots = nullptr;
    std::vector<void*> m_blocks;
};

// The LU factors of a list of dense square systems of one order, found once
// and kept for any number of right-hand sides: systems whose matrices depend
// on a mesh alone are factored once per mesh, and every field on that mesh is
// then one back substitution. Each system is factored and solved on its own by
// the library, so the solutions are those of `lu_batch_workspace`; a singular
// system gets zeros without spoiling the others. The factors live in ordinary
// memory; the calls go to the library in blocks of `lu_batch_workspace`'s
// largest batch. Throws std::logic_error when the library is not loaded.
class lu_factors
{
public:
    lu_factors() = default;
    // Factors `count` row-major matrices of `order`, stored one after the other.
    lu_factors(int order, const double* matrices, std::size_t count);

    std::size_t order() const { return m_order; }
    std::size_t size() const { return m_singular.size(); }
    // The systems that the library found singular.
    std::size_t singular() const { return m_failed; }
    std::size_t used_memory() const;

    // Solves every system for its right-hand side: system i reads rhs + i *
    // order and writes out + i * order (zeros for a singular system); rhs and
    // out must not overlap. Safe to call from several threads at once. Returns
    // the number of systems left at zero.
    std::size_t solve(const double* rhs, double* out) const;

private:
    void solve_run(std::size_t first, std::size_t count, const double* rhs, double* out,
                   std::size_t& failed) const;

    std::size_t m_order = 0;
    std::vector<double> m_factors;
    std::vector<int> m_pivots;
    std::vector<char> m_singular;
    std::size_t m_failed = 0;
};

} // namespace detail

// Least-squares fits of polynomials of degree D (1 or 2) in the coordinates of
// the given points (two or three), one per patch: patch i owns the next
// counts[i] samples of `points`. For each value set k, the coefficients (3 or 6
// per patch in the plane, 4 or 10 in space, patch
// after patch) of the polynomial closest to values[k] at the patch's points go
// to *coefficients[k], resized. The normal equations of all patches are solved
// in batches by the math library's LU, each matrix factored once for every
// value set. A patch whose samples do not determine the polynomial (a singular
// normal matrix) gets zero coefficients and does not spoil the others. Returns
// the number of such patches. Throws std::invalid_argument when the counts do
// not add up to the samples, and "out of memory" as the solvers do.
template <unsigned D, class T, class V>
std::size_t compute_polynomial_least_squares_fit(const std::vector<V>& points,
                                                 const std::vector<const std::vector<T>*>& values,
                                                 const std::vector<unsigned>& counts,
                                                 const std::vector<std::vector<T>*>& coefficients)
{
    static_assert(D == 1 || D == 2, "fits of degree 1 or 2");
    using basis_t = polynomial<double, V, D>;
    constexpr unsigned n = basis_t::size;
    if (values.size() != coefficients.size())
        throw std::invalid_argument("least-squares fit: one coefficient list per value list is needed");
    std::size_t samples = 0;
    for (const unsigned c : counts)
        samples += c;
    if (samples != points.size())
        throw std::invalid_argument("least-squares fit: the patch counts do not add up to the samples");
    for (const auto* v : values)
        if (v->size() != samples)
            throw std::invalid_argument("least-squares fit: a value list does not match the samples");

    const std::size_t patches = counts.size();
    const auto sets = static_cast<unsigned>(values.size());
    for (auto* c : coefficients)
        c->assign(patches * n, T(0));
    if (patches == 0 || sets == 0)
        return 0;

    const std::size_t batch =
        std::min(patches, detail::lu_batch_workspace::largest_batch(static_cast<int>(n)));
    detail::lu_batch_workspace workspace(static_cast<int>(n), batch, sets);
    std::vector<double> solved(sets * batch * n);
    std::vector<double*> out(sets);
    std::size_t failed = 0;
    std::size_t sample = 0;
    for (std::size_t first = 0; first < patches; first += batch)
    {
        const std::size_t count = std::min(batch, patches - first);
        for (std::size_t i = 0; i < count; ++i)
        {
            double* a = workspace.matrix(i);
            for (unsigned k = 0; k < n * n; ++k)
                a[k] = 0.0;
            for (unsigned s = 0; s < sets; ++s)
                for (unsigned k = 0; k < n; ++k)
                    workspace.rhs(s, i)[k] = 0.0;
            for (unsigned c = 0; c < counts[first + i]; ++c, ++sample)
            {
                double u[basis_t::dimension];
                for (unsigned c = 0; c < basis_t::dimension; ++c)
                    u[c] = static_cast<double>(points[sample][c]);
                double phi[n];
                basis_t::basis(u, phi);
                for (unsigned r = 0; r < n; ++r)
                    for (unsigned k = 0; k < n; ++k)
                        a[r * n + k] += phi[r] * phi[k];
                for (unsigned s = 0; s < sets; ++s)
                {
                    const double v = static_cast<double>((*values[s])[sample]);
                    double* b = workspace.rhs(s, i);
                    for (unsigned r = 0; r < n; ++r)
                        b[r] += v * phi[r];
                }
            }
        }
        for (unsigned s = 0; s < sets; ++s)
            out[s] = solved.data() + s * batch * n;
        failed += workspace.solve(count, out.data());
        for (unsigned s = 0; s < sets; ++s)
            for (std::size_t k = 0; k < count * n; ++k)
                (*coefficients[s])[first * n + k] = static_cast<T>(out[s][k]);
    }
    return failed;
}

// The fit of one value list.
template <unsigned D, class T, class V>
std::size_t compute_polynomial_least_squares_fit(const std::vector<V>& points, const std::vector<T>& values,
                                                 const std::vector<unsigned>& counts,
                                                 std::vector<T>& coefficients)
{
    const std::vector<const std::vector<T>*> value_sets(1, &values);
    const std::vector<std::vector<T>*> coefficient_sets(1, &coefficients);
    return compute_polynomial_least_squares_fit<D, T, V>(points, value_sets, counts, coefficient_sets);
}

} // namespace sim::fem
