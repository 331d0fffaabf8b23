#pragma once

// A clock on the math library's conjugate-gradient runs, for the benchmarks that time a step's solve
// apart from the assembly before it. Include after the math library's headers.

#include "torviMKL.h"

#include <chrono>

namespace bench_solvers
{
using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The solvers set the math library's thread count at the start of every conjugate-gradient run
// and free its buffers at the end: the bench notes both to time the runs.
struct CgClock
{
    static inline torvi::MklSetNumThreadsFn* setThreads = nullptr;
    static inline torvi::MklFreeBuffersFn* freeBuffers = nullptr;
    static inline bool running = false;
    static inline Clock::time_point start;
    static inline double seconds = 0.0;
    static inline int threads = 0;
    // When positive, the thread count every run uses instead of the solvers' own.
    static inline int pinned = 0;

    static void begin(int n)
    {
        if (pinned > 0)
            n = pinned;
        setThreads(n);
        threads = n;
        running = true;
        start = Clock::now();
    }
    static void end()
    {
        if (running)
            seconds += since(start);
        running = false;
        freeBuffers();
    }
    static void install()
    {
        setThreads = mkl_set_num_threads;
        freeBuffers = mkl_free_buffers;
        mkl_set_num_threads = &begin;
        mkl_free_buffers = &end;
    }
};

} // namespace bench_solvers
