#include "cg_jacobi_precon.h"

#include "math_buffer.h"
#include "torviMKL.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace sim::linear_solver
{

namespace
{

namespace cg = torvi::cg;

// Reports a failed run the way users and scripts have always seen it.
int failed(int code)
{
    std::cout << "Cg failed" << code << std::endl;
    return 1;
}

} // namespace

int cg_jacobi_precon(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                     int iteration_limit, cg_stop_callback_t stop)
{
    mkl_set_num_threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

    const math_buffers_release release_library_buffers;
    math_buffer<double> work(static_cast<std::size_t>(n < 0 ? 0 : n) * cg::kWorkBlocks);
    math_buffer<double> residual(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (n > 0)
        std::fill(x, x + n, 0.0);

    int request = 0;
    int ipar[cg::kParameterCount] = {};
    double dpar[cg::kParameterCount] = {};
    const double one = 1.0, minus_one = -1.0;
    const int increment = 1;
    const char upper = 'u', no_transpose = 'n';
    const char diagonal_descriptor[4] = {'d', 'l', 'n', torvi::kCsrIndexBaseDescriptor};

    dcg_init(&n, x, b, &request, ipar, dpar, work.data());
    if (request != 0)
        return failed(request);
    ipar[cg::kIterationLimitSlot] = iteration_limit;
    ipar[cg::kPreconditionerSlot] = 1;
    dcg_check(&n, x, b, &request, ipar, dpar, work.data());
    if (request != 0)
        return failed(request);

    double* const block0 = work.data();
    double* const block1 = block0 + n;
    double* const block2 = block1 + n;
    double* const block3 = block2 + n;

    // The true residual of iterate k + 1 is asked for before the library has the
    // next search direction; the stop test waits for it, so that the product of
    // the iterate comes in the same pass over the matrix as the direction's. The
    // library's iterates do not depend on the answer (it only ends the loop), so
    // iterates, residuals and stop decisions are those of asking at once.
    bool stopTestPending = false;
    int pendingIterations = 0;
    // A x - b and its norm in one pass: the bits of daxpy followed by dnrm2.
    const auto residualNorm = [&]
    { return daxpy_nrm2(&n, &minus_one, b, &increment, residual.data(), &increment); };
    const auto stopNow = [&](double norm) { return stop && stop(norm, pendingIterations, iteration_limit); };
    // Answers a pending stop test alone (when no product follows); true to stop.
    const auto answerPendingTest = [&]
    {
        if (!stopTestPending)
            return false;
        stopTestPending = false;
        mkl_dcsrsymv(&upper, &n, values, row_pointers, columns, x, residual.data());
        return stopNow(residualNorm());
    };

    int iterations = 0;
    for (;;)
    {
        dcg(&n, x, b, &request, ipar, dpar, work.data());
        if (request == cg::kRequestProduct && stopTestPending)
        {
            stopTestPending = false;
            // A x - b and its norm in the same pass: the bits of the product
            // followed by daxpy and dnrm2.
            if (stopNow(mkl_dcsrsymv_pair_residual(&upper, &n, values, row_pointers, columns, block0, block1,
                                                   x, b, residual.data())))
                break;
        }
        else if (request == cg::kRequestProduct)
        {
            mkl_dcsrsymv(&upper, &n, values, row_pointers, columns, block0, block1);
        }
        else if (request == cg::kRequestStopTest)
        {
            dcg_get(&n, x, b, &request, ipar, dpar, work.data(), &pendingIterations);
            stopTestPending = static_cast<bool>(stop);
        }
        else if (request == cg::kRequestPreconditioner)
        {
            mkl_dcsrsv(&no_transpose, &n, &one, diagonal_descriptor, values, columns, row_pointers,
                       row_pointers + 1, block2, block3);
        }
        else if (answerPendingTest())
        {
            break;
        }
        else if (request == cg::kCompleted)
        {
            break;
        }
        else
        {
            return failed(request);
        }
    }
    dcg_get(&n, x, b, &request, ipar, dpar, work.data(), &iterations);
    return 0;
}

} // namespace sim::linear_solver
