#pragma once

// The clock the benchmarks time with and the median they report over repeated runs.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double millisecondsSince(Clock::time_point start)
{
    return milliseconds(Clock::now() - start);
}

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The middle sample, the upper one of the two for an even count; `values` must not be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace bench
