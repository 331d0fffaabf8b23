#pragma once

#include "torviMKL.h"

#include <new>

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

} // namespace sim2_test
