#pragma once

#include <boost/function.hpp>

#include <utility>

namespace sim::linear_solver
{

// The stop callback of the iterative solvers: (residual norm of the current
// iterate, iterations done, iteration limit) -> true ends the solve. The solve
// ends only when the callback accepts the true residual |A x - b|.
using cg_stop_callback_t = boost::function<bool(double, int, int)>;

// Forwards the conjugate gradient's stop tests to a solver caller's callback;
// without one, it never stops the solve.
class cg_stop_function
{
public:
    explicit cg_stop_function(cg_stop_callback_t callback) : m_callback(std::move(callback)) {}

    // The callback to hand to cg_jacobi_precon: the forwarder of `callback`, or an
    // empty one when `callback` is empty, which lets the solve skip the stop
    // tests nobody would look at.
    static cg_stop_callback_t forward(cg_stop_callback_t callback)
    {
        if (callback.empty())
            return {};
        return cg_stop_function(std::move(callback));
    }
    bool operator()(double residual, int iteration, int limit) const
    {
        return m_callback ? m_callback(residual, iteration, limit) : false;
    }

private:
    cg_stop_callback_t m_callback;
};

// Solves A x = b for a symmetric positive definite A given by its upper triangle
// (diagonal included, columns ascending) in one-based compressed sparse rows,
// with the math library's conjugate gradient and a Jacobi preconditioner.
//
// x is set to 0 on entry. The callback is asked once per iteration with the
// norm of the conjugate gradient's recurrence residual, which follows |A x - b|
// to rounding at no cost. When it answers true, it is asked again for the same
// iteration with the true residual |A x - b|, formed then; only a true answer
// to that ends the solve, so a tolerance test in the callback is always met by
// the true residual. Otherwise the recurrence has drifted and the iteration
// goes on from the true residual. An empty callback never stops the solve.
// Returns 0 when the iteration ended normally (the library completed, or the
// callback asked to stop) and 1 on failure (iteration limit, breakdown, invalid
// residual or a refused start), after writing "Cg failed" and the library's
// code to standard output; x holds the last iterate either way.
//
// Throws "out of memory" (a C string) when the work arrays cannot be had; an
// exception of the callback passes through unchanged. Work arrays are released
// in every case. Sets the math library's thread count to the number of hardware
// threads.
int cg_jacobi_precon(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                     int iteration_limit, cg_stop_callback_t stop);

// How cg_jacobi_precon numbers the unknowns while it iterates. x, b and the
// matrix stay in the caller's order whichever it takes.
enum class cg_numbering
{
    // The caller's numbering (what the 8-argument form does).
    given,
    // Reverse Cuthill-McKee (unknown_ordering). The copy and the numbering
    // cost more than the shorter rows save on eight threads, where the solve
    // waits on the matrix's memory traffic alone; on one thread the gain on
    // tetrahedral systems numbered by the mesher ranged from none to a quarter
    // of the solve, the numbering's cost included.
    band
};

// cg_jacobi_precon with the numbering chosen. In the band numbering the
// matrix is copied renumbered for the length of the solve (about as much
// memory as the given triangle; without it the solve runs as numbered), the
// iterates are those of the renumbered system, and the residuals the callback
// sees are its norms, equal to rounding to those in the given numbering.
int cg_jacobi_precon(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                     int iteration_limit, cg_stop_callback_t stop, cg_numbering numbering);

} // namespace sim::linear_solver
