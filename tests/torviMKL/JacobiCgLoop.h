#pragma once

#include "SparseTestMatrices.h"

#include <functional>

// The reverse-communication loop as the finite-element solvers drive it: Jacobi
// preconditioner through mkl_dcsrsv, a stopping test on the true residual
// b - A x computed with mkl_dcsrsymv, daxpy and dnrm2, and the iteration limit
// in parameter 4. Everything goes through the loaded routine table.
namespace mathlib_test
{

struct CgRun
{
    int code = 0;                // 0 completed or stopped by the test, else the failing request code
    int iterations = 0;          // from dcg_get
    int stopTests = 0;           // how often the stop test was asked for
    double firstResidual = -1.0; // residual norm handed to the first stop test
};

using StopTest = std::function<bool(double residual, int iteration, int limit)>;

struct CgOptions
{
    bool startFromZero = true; // as the solvers do; false keeps the x handed in
    // As the one-call Jacobi solve asks: the stop test first sees the norm of
    // the library's recurrence residual and, only when it answers true, the
    // true residual of the same iterate, which must end the solve (a refusal,
    // after which the one-call solve restarts, is not modelled and fails the test).
    bool recurrenceStopTest = false;
    // Called after the solver's own settings (limit, preconditioner) and before dcg_check.
    std::function<void(int* ipar, double* dpar)> configure;
};

// Solves a x = b; a is the upper triangle, one-based.
CgRun runJacobiCg(const TriangleCsr& a, const double* b, double* x, int limit, const StopTest& stop,
                  const CgOptions& options = {});

// The same iteration written independently with Eigen: k iterations of
// Jacobi-preconditioned CG from x = 0 on the full symmetric matrix.
Eigen::VectorXd referenceJacobiIterate(const SparseMatrix& a, const Eigen::VectorXd& b, int k);

} // namespace mathlib_test
