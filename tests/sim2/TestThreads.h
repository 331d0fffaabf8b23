/*
 * Provides a part runner that spreads numbered parts over real threads, handing them out in no
 * fixed assignment, and passes the first exception caught back to the caller after all threads
 * have been joined.
 */
#pragma once

#include "fem/part_runner.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace sim2_test
{

// `workers` threads that take the parts from a shared counter, as they come.
inline sim::fem::part_runner threads(unsigned workers)
{
    sim::fem::part_runner runner;
    runner.workers = workers;
    runner.run = [workers](std::size_t parts, const sim::fem::part_runner::body_t& body)
    {
        std::atomic<std::size_t> next{0};
        std::exception_ptr failure;
        std::atomic<bool> failed{false};
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back(
                [&, w]
                {
                    try
                    {
                        // The atomic increment gives each part to one worker only. With 2 workers
                        // and 3 parts, each worker stops on drawing 3 or more.
                        for (std::size_t p = next++; p < parts; p = next++)
                            body(w, p);
                    }
                    catch (...)
                    {
                        // Only the first thrower writes failure, and it is read after the joins.
                        if (!failed.exchange(true))
                            failure = std::current_exception();
                    }
                });
        for (std::thread& t : pool)
            t.join();
        if (failure)
            std::rethrow_exception(failure);
    };
    return runner;
}

} // namespace sim2_test
