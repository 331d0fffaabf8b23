/*
 * Each spy swaps the math library's global function pointers for its own static functions while it
 * lives, and its destructor puts the saved ones back. The state is static because a plain function
 * pointer carries no object, so two live spies of one type would make the replacement call itself.
 */
#pragma once

#include "torviMKL.h"

#include <new>
#include <vector>

namespace sim2_test
{

// Counts the math library's allocations and refuses the one numbered `refuse`.
struct AllocationSpy
{
    static inline torvi::MklMallocFn* original_malloc = nullptr;
    static inline torvi::MklFreeFn* original_free = nullptr;
    static inline int allocations = 0, frees = 0, refuse = -1;

    static void* allocate(std::size_t bytes, int alignment)
    {
        // Numbers start at 0 and a refused call is counted too: with `refuse` 2 the third call
        // throws, and -1 refuses none.
        if (allocations++ == refuse)
            throw std::bad_alloc();
        return original_malloc(bytes, alignment);
    }
    static void release(void* block)
    {
        ++frees;
        original_free(block);
    }

    explicit AllocationSpy(int refused)
    {
        original_malloc = mkl_malloc;
        original_free = mkl_free;
        allocations = frees = 0;
        refuse = refused;
        mkl_malloc = &allocate;
        mkl_free = &release;
    }
    ~AllocationSpy()
    {
        mkl_malloc = original_malloc;
        mkl_free = original_free;
    }
};

// Records the order and the compressed rows of the first system a solver hands
// to the math library's conjugate gradient.
struct CsrSpy
{
    static inline torvi::DcgJacobiFn* original = nullptr;
    static inline int order = -1;
    static inline std::vector<int> row_pointers, columns;

    static int solve(const int* n, const double* values, const int* rows, const int* cols, const double* b,
                     double* x, const int* limit, torvi::DcgStopFn* stop, void* context, double* work,
                     double* residual, int* iterations)
    {
        // A negative order means nothing is recorded yet; later solves are only forwarded.
        if (order < 0)
        {
            order = *n;
            row_pointers.assign(rows, rows + *n + 1);
            // Row pointers count from 1, so the last one less 1 is the entry count: {1, 3, 4}
            // gives 3 columns.
            columns.assign(cols, cols + (rows[*n] - 1));
        }
        return original(n, values, rows, cols, b, x, limit, stop, context, work, residual, iterations);
    }

    CsrSpy()
    {
        original = dcg_jacobi;
        // The vectors keep an earlier spy's rows until the next solve.
        order = -1;
        dcg_jacobi = &solve;
    }
    ~CsrSpy() { dcg_jacobi = original; }
};

} // namespace sim2_test
