#pragma once

// Replaces the dense solve (dgesv) while it lives: the first call reports a singular system, later
// calls solve as usual. The original solve is put back when it goes out of scope.

#include "torviMKL.h"

struct FailFirstDenseSolve
{
    static inline torvi::DgesvFn* original = nullptr;
    static inline int calls = 0;
    static void solve(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                      const int* ldb, int* info)
    {
        if (calls++ == 0)
        {
            *info = 1;
            return;
        }
        original(n, nrhs, a, lda, ipiv, b, ldb, info);
    }
    FailFirstDenseSolve()
    {
        torviMKLLoad();
        original = dgesv;
        calls = 0;
        dgesv = &solve;
    }
    ~FailFirstDenseSolve() { dgesv = original; }
    FailFirstDenseSolve(const FailFirstDenseSolve&) = delete;
    FailFirstDenseSolve& operator=(const FailFirstDenseSolve&) = delete;
};
