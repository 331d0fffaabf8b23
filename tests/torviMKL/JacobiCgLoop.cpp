#include "JacobiCgLoop.h"

#include "torviMKL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mathlib_test
{

CgRun runJacobiCg(const TriangleCsr& a, const double* b, double* x, int limit, const StopTest& stop,
                  const CgOptions& options)
{
    namespace cg = torvi::cg;
    const int n = a.rows;
    const int one = 1;
    const double minusOne = -1.0;
    const double unit = 1.0;
    const char upper = 'u';
    const char plain = 'n';
    const char diagonal[4] = {'d', 'l', 'n', torvi::kCsrIndexBaseDescriptor};
    int ipar[cg::kParameterCount];
    double dpar[cg::kParameterCount];
    int request = 0;
    auto* work = static_cast<double*>(mkl_malloc(sizeof(double) * 4 * static_cast<std::size_t>(n), 16));
    auto* residual = static_cast<double*>(mkl_malloc(sizeof(double) * static_cast<std::size_t>(n), 16));
    if (options.startFromZero)
        std::fill(x, x + n, 0.0);

    CgRun run;
    const int* rowEnd = a.rowStart.data() + 1;
    dcg_init(&n, x, b, &request, ipar, dpar, work);
    if (request == cg::kCompleted)
    {
        ipar[cg::kIterationLimitSlot] = limit;
        ipar[cg::kPreconditionerSlot] = 1;
        if (options.configure)
            options.configure(ipar, dpar);
        dcg_check(&n, x, b, &request, ipar, dpar, work);
    }
    bool running = request == cg::kCompleted;
    run.code = request;
    while (running)
    {
        dcg(&n, x, b, &request, ipar, dpar, work);
        switch (request)
        {
        case cg::kCompleted:
            running = false;
            break;
        case cg::kRequestProduct:
            mkl_dcsrsymv(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), work, work + n);
            break;
        case cg::kRequestStopTest:
        {
            if (options.recurrenceStopTest)
            {
                int done = 0;
                dcg_get(&n, x, b, &request, ipar, dpar, work, &done);
                const double recurrence = std::sqrt(dpar[cg::kResidualSlot]);
                if (run.stopTests++ == 0)
                    run.firstResidual = recurrence;
                if (!stop || !stop(recurrence, done, limit))
                    break;
            }
            mkl_dcsrsymv(&upper, &n, a.values.data(), a.rowStart.data(), a.columns.data(), x, residual);
            daxpy(&n, &minusOne, b, &one, residual, &one);
            const double norm = dnrm2(&n, residual, &one);
            int iterations = 0;
            dcg_get(&n, x, b, &request, ipar, dpar, work, &iterations);
            if (run.stopTests++ == 0)
                run.firstResidual = norm;
            if (stop && stop(norm, iterations, limit))
            {
                request = cg::kCompleted;
                running = false;
            }
            else if (options.recurrenceStopTest)
            {
                ADD_FAILURE() << "the reference loop does not restart after a refused true residual";
                running = false;
            }
            break;
        }
        case cg::kRequestPreconditioner:
            mkl_dcsrsv(&plain, &n, &unit, diagonal, a.values.data(), a.columns.data(), a.rowStart.data(),
                       rowEnd, work + 2 * n, work + 3 * n);
            break;
        default:
            running = false;
            break;
        }
        run.code = request;
    }
    dcg_get(&n, x, b, &request, ipar, dpar, work, &run.iterations);
    mkl_free(work);
    mkl_free(residual);
    mkl_free_buffers();
    return run;
}

Eigen::VectorXd referenceJacobiIterate(const SparseMatrix& a, const Eigen::VectorXd& b, int k)
{
    const Eigen::VectorXd inverseDiagonal = Eigen::VectorXd(a.diagonal()).cwiseInverse();
    Eigen::VectorXd x = Eigen::VectorXd::Zero(b.size());
    Eigen::VectorXd r = b;
    Eigen::VectorXd z = inverseDiagonal.cwiseProduct(r);
    Eigen::VectorXd p = z;
    double rz = r.dot(z);
    for (int i = 0; i < k; ++i)
    {
        const Eigen::VectorXd q = a * p;
        const double alpha = rz / p.dot(q);
        x += alpha * p;
        r -= alpha * q;
        z = inverseDiagonal.cwiseProduct(r);
        const double next = r.dot(z);
        p = z + (next / rz) * p;
        rz = next;
    }
    return x;
}

} // namespace mathlib_test
