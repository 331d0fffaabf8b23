#pragma once

#include <cstddef>
#include <functional>

namespace sim::fem
{

// How the assembly and the estimator may spread independent parts of their
// work over threads. The library starts no threads itself: the caller hands in
// the loop that does. `run(parts, body)` must call body(worker, part) once for
// every part in [0, parts), with worker below `workers` naming the participant
// (for its own work lists), return when every part is done, and rethrow the
// first exception of a part. Without `run`, or with one worker, the parts run
// in order on the calling thread. Results do not depend on either.
struct part_runner
{
    using body_t = std::function<void(unsigned worker, std::size_t part)>;

    unsigned workers = 1;
    std::function<void(std::size_t parts, const body_t& body)> run;

    // Tells the threads behind `run` that no pass follows soon, because the
    // math library's solve runs next on threads of its own; may be empty.
    std::function<void()> rest_threads;

    bool parallel() const { return workers > 1 && static_cast<bool>(run); }

    // Lets the idle threads leave the cores before a solve.
    void rest() const
    {
        if (rest_threads)
            rest_threads();
    }

    void operator()(std::size_t parts, const body_t& body) const
    {
        if (parallel())
            run(parts, body);
        else
            for (std::size_t p = 0; p < parts; ++p)
                body(0, p);
    }
};

// Part `part` of `count` items cut in order into `parts` nearly equal runs:
// the items [first, end). The parts cover every item once, in order.
template <class Index>
inline void part_range(std::size_t count, std::size_t parts, std::size_t part, Index& first, Index& end)
{
    first = static_cast<Index>(count * part / parts);
    end = static_cast<Index>(count * (part + 1) / parts);
}

} // namespace sim::fem
