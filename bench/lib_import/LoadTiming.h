#pragma once

// What the file-load benchmarks measure of one file: the best load time, the
// best time of reading its bytes alone, and its size.

#include <chrono>

namespace load_timing
{

inline double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Timing
{
    double load = 1e300;
    double read = 1e300;
    long bytes = 0;
};

} // namespace load_timing
