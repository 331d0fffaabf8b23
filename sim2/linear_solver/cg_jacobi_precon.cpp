#include "cg_jacobi_precon.h"

#include "math_buffer.h"
#include "torvi/ProcessorCount.h"
#include "torviMKL.h"
#include "unknown_ordering.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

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

// Hands the library's stop test to the caller's callback. An exception of the
// callback must not cross the library: it ends the solve and is thrown again
// once the library has returned.
struct StopTest
{
    const cg_stop_callback_t& callback;
    int limit;
    std::exception_ptr error;

    static int ask(void* context, double residual, int iterations)
    {
        StopTest& test = *static_cast<StopTest*>(context);
        try
        {
            return test.callback(residual, iterations, test.limit) ? 1 : 0;
        }
        catch (...)
        {
            test.error = std::current_exception();
            return 1;
        }
    }
};

// The solve on the system as it is numbered.
int solve_as_given(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                   int iteration_limit, const cg_stop_callback_t& stop)
{
    const math_buffers_release release_library_buffers;
    math_buffer<double> work(static_cast<std::size_t>(n < 0 ? 0 : n) * cg::kWorkBlocks);
    math_buffer<double> residual(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (n > 0)
        std::fill(x, x + n, 0.0);

    // The library's iteration with the preconditioner, the iteration limit and
    // the stop test, in one call; its iterates and the residuals the callback
    // sees are those of answering the reverse-communication requests one by
    // one, and only a true residual the callback accepts ends the solve.
    StopTest test{stop, iteration_limit, nullptr};
    int iterations = 0, code = 0;
    try
    {
        code = dcg_jacobi(&n, values, row_pointers, columns, b, x, &iteration_limit,
                          stop ? &StopTest::ask : nullptr, &test, work.data(), residual.data(), &iterations);
    }
    catch (const std::bad_alloc&)
    {
        throw out_of_memory_text;
    }
    if (test.error)
        std::rethrow_exception(test.error);
    return code == cg::kCompleted ? 0 : failed(code);
}

} // namespace

int cg_jacobi_precon(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                     int iteration_limit, cg_stop_callback_t stop)
{
    return cg_jacobi_precon(n, values, row_pointers, columns, b, x, iteration_limit, std::move(stop),
                            cg_numbering::given);
}

int cg_jacobi_precon(int n, double* values, int* row_pointers, int* columns, const double* b, double* x,
                     int iteration_limit, cg_stop_callback_t stop, cg_numbering numbering)
{
    mkl_set_num_threads(static_cast<int>(torvi::usableProcessors()));
    if (numbering == cg_numbering::given || n <= 0)
        return solve_as_given(n, values, row_pointers, columns, b, x, iteration_limit, stop);

    unknown_ordering ordering;
    std::vector<double> renumbered_b, renumbered_x;
    try
    {
        ordering.build(n, values, row_pointers, columns);
        renumbered_b.resize(static_cast<std::size_t>(n));
        renumbered_x.resize(static_cast<std::size_t>(n));
    }
    catch (const std::bad_alloc&)
    {
        // Memory is what limits the largest systems: give back what the
        // renumbering took and solve them as numbered.
        ordering = unknown_ordering();
        std::vector<double>().swap(renumbered_b);
        std::vector<double>().swap(renumbered_x);
        return solve_as_given(n, values, row_pointers, columns, b, x, iteration_limit, stop);
    }
    ordering.to_new(b, renumbered_b.data());
    const int result = solve_as_given(n, ordering.values(), ordering.row_pointers(), ordering.columns(),
                                      renumbered_b.data(), renumbered_x.data(), iteration_limit, stop);
    ordering.to_given(renumbered_x.data(), x);
    return result;
}

} // namespace sim::linear_solver
