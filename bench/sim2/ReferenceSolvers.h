#pragma once

// Reference solvers for the reduced steady system of the finite-element solvers: the system as
// Eigen's full symmetric matrix and a CHOLMOD factorisation of it. Shared by the benchmarks that
// set the program's conjugate gradient side by side with Eigen and CHOLMOD.

#include <Eigen/SparseCore>
#include <cholmod.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace reference_solvers
{

using RowMajor = Eigen::SparseMatrix<double, Eigen::RowMajor, int>;

// A symmetric matrix given by its upper triangle in one-based rows.
struct UpperCsr
{
    int n = 0;
    const double* values = nullptr;
    const int* rows = nullptr;
    const int* columns = nullptr;
    int nnz() const { return rows[n] - 1; }
};

inline RowMajor full_matrix(const UpperCsr& a)
{
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(static_cast<std::size_t>(a.nnz()) * 2);
    for (int r = 0; r < a.n; ++r)
        for (int p = a.rows[r] - 1; p < a.rows[r + 1] - 1; ++p)
        {
            const int c = a.columns[p] - 1;
            t.emplace_back(r, c, a.values[p]);
            if (c != r)
                t.emplace_back(c, r, a.values[p]);
        }
    RowMajor m(a.n, a.n);
    m.setFromTriplets(t.begin(), t.end());
    return m;
}

// CHOLMOD on the lower triangle in compressed columns, which is the upper triangle in compressed
// rows read the other way round.
class Cholmod
{
public:
    explicit Cholmod(const UpperCsr& a)
    {
        cholmod_start(&m_common);
        m_common.print = 0;
        m_common.useGPU = 0;
        m_a = cholmod_allocate_sparse(a.n, a.n, a.nnz(), 1, 1, -1, CHOLMOD_REAL, &m_common);
        auto* p = static_cast<int*>(m_a->p);
        auto* i = static_cast<int*>(m_a->i);
        auto* x = static_cast<double*>(m_a->x);
        for (int r = 0; r <= a.n; ++r)
            p[r] = a.rows[r] - 1;
        for (int k = 0; k < a.nnz(); ++k)
        {
            i[k] = a.columns[k] - 1;
            x[k] = a.values[k];
        }
    }
    ~Cholmod()
    {
        if (m_l)
            cholmod_free_factor(&m_l, &m_common);
        cholmod_free_sparse(&m_a, &m_common);
        cholmod_finish(&m_common);
    }
    Cholmod(const Cholmod&) = delete;
    Cholmod& operator=(const Cholmod&) = delete;

    // The fill-reducing ordering and symbolic factor; returns the bytes the
    // numeric factor will take (its values and row indices).
    double analyze()
    {
        if (!m_l)
            m_l = cholmod_analyze(m_a, &m_common);
        return m_common.lnz * (sizeof(double) + sizeof(int));
    }
    // False when CHOLMOD ran out of memory or refused the matrix.
    bool factorize()
    {
        analyze();
        cholmod_factorize(m_a, m_l, &m_common);
        return m_common.status == CHOLMOD_OK;
    }
    Eigen::VectorXd solve(const Eigen::VectorXd& b)
    {
        cholmod_dense* rhs = cholmod_allocate_dense(b.size(), 1, b.size(), CHOLMOD_REAL, &m_common);
        std::copy(b.data(), b.data() + b.size(), static_cast<double*>(rhs->x));
        cholmod_dense* x = cholmod_solve(CHOLMOD_A, m_l, rhs, &m_common);
        Eigen::VectorXd result = Eigen::Map<Eigen::VectorXd>(static_cast<double*>(x->x), b.size());
        cholmod_free_dense(&x, &m_common);
        cholmod_free_dense(&rhs, &m_common);
        return result;
    }

private:
    cholmod_common m_common{};
    cholmod_sparse* m_a = nullptr;
    cholmod_factor* m_l = nullptr;
};

} // namespace reference_solvers
