#pragma once

#include "WorkerPool.h"

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Loops over vectors split into fixed chunks that the library's workers claim
// one at a time (see WorkerPool). The chunks depend only on the length, and
// partial sums are added in chunk order, so every result is the same bit for
// bit whatever the thread count and however the chunks were shared out.
namespace torvi
{

constexpr std::int64_t kChunkElements = 2048;

inline std::int64_t chunkCount(std::int64_t n)
{
    return (n + kChunkElements - 1) / kChunkElements;
}

inline std::int64_t chunkBegin(std::int64_t chunk)
{
    return chunk * kChunkElements;
}

inline std::int64_t chunkEnd(std::int64_t n, std::int64_t chunk)
{
    const std::int64_t end = (chunk + 1) * kChunkElements;
    return end < n ? end : n;
}

// Runs task(chunk) for every chunk in [0, chunks) on up to `threads` threads.
template <class Task> void forEachChunk(std::int64_t chunks, int threads, const Task& task)
{
    if (threads <= 1 || chunks <= 1)
    {
        for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
            task(chunk);
        return;
    }
    WorkerPool::instance().run(
        chunks, threads,
        [](const void* context, std::int64_t chunk) { (*static_cast<const Task*>(context))(chunk); }, &task);
}

// A step between two passes of forEachChunkInPasses that does nothing: the
// next pass only waits for the one before.
struct NoStep
{
    void operator()() const {}
};

// A step between two passes of forEachChunkInPasses that puts no barrier
// there: the tasks of the next pass wait themselves (WorkerPool::waitFor) for
// the chunks of the pass before that they read.
struct NoBarrier
{
};

namespace detail
{

template <std::size_t I, class Parts> void passTask(const void* context, std::int64_t chunk)
{
    std::get<I> (*static_cast<const Parts*>(context))(chunk);
}

template <std::size_t I, class Parts> void passStep(const void* context)
{
    std::get<I> (*static_cast<const Parts*>(context))();
}

// The step after pass P, or null after the last pass and for NoStep.
template <std::size_t P, class Parts> constexpr WorkerPool::Step stepAfterPass()
{
    constexpr std::size_t i = 2 * P + 1;
    if constexpr (i >= std::tuple_size_v<Parts>)
        return nullptr;
    else if constexpr (std::is_same_v<std::decay_t<std::tuple_element_t<i, Parts>>, NoStep>)
        return nullptr;
    else if constexpr (std::is_same_v<std::decay_t<std::tuple_element_t<i, Parts>>, NoBarrier>)
        return &WorkerPool::withoutBarrier;
    else
        return &passStep<i, Parts>;
}

template <class Parts, std::size_t... P>
void runPasses(std::int64_t chunks, int threads, const Parts& parts, std::index_sequence<P...>)
{
    constexpr int passes = static_cast<int>(sizeof...(P));
    const WorkerPool::Task tasks[passes] = {&passTask<2 * P, Parts>...};
    // One entry more than the steps, so that a single pass has an array too.
    const WorkerPool::Step steps[passes] = {stepAfterPass<P, Parts>()...};
    WorkerPool::instance().run(chunks, threads, passes, tasks, steps, &parts);
}

template <class Parts, std::size_t... I>
void runPassesHere(std::int64_t chunks, const Parts& parts, std::index_sequence<I...>)
{
    const auto part = [&](auto index)
    {
        constexpr std::size_t i = decltype(index)::value;
        if constexpr (i % 2 == 0)
        {
            for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
                std::get<i>(parts)(chunk);
        }
        else if constexpr (!std::is_same_v<std::decay_t<std::tuple_element_t<i, Parts>>, NoBarrier>)
        {
            std::get<i>(parts)();
        }
    };
    (part(std::integral_constant<std::size_t, I>()), ...);
}

} // namespace detail

// forEachChunkInPasses(chunks, threads, task0, step0, task1, step1, ..., taskN):
// runs task0(chunk) for every chunk, then step0() once, then task1(chunk) for
// every chunk, and so on, in one job of the pool (at most
// WorkerPool::kMaxPasses passes). A step given as NoStep() costs only the
// barrier, one given as NoBarrier() not even that.
template <class... Parts> void forEachChunkInPasses(std::int64_t chunks, int threads, const Parts&... parts)
{
    static_assert(sizeof...(Parts) % 2 == 1, "tasks and steps alternate, beginning and ending with a task");
    constexpr std::size_t passes = (sizeof...(Parts) + 1) / 2;
    static_assert(passes <= static_cast<std::size_t>(WorkerPool::kMaxPasses), "too many passes for one job");
    using Tuple = std::tuple<const Parts&...>;
    const Tuple all(parts...);
    if (threads <= 1 || chunks <= 1)
    {
        detail::runPassesHere(chunks, all, std::index_sequence_for<Parts...>());
        return;
    }
    detail::runPasses(chunks, threads, all, std::make_index_sequence<passes>());
}

// Calls body(begin, end) over the chunks of [0, n).
template <class Body> void parallelChunks(std::int64_t n, int threads, const Body& body)
{
    if (threads <= 1)
    {
        body(std::int64_t(0), n);
        return;
    }
    forEachChunk(chunkCount(n), threads,
                 [&](std::int64_t chunk) { body(chunkBegin(chunk), chunkEnd(n, chunk)); });
}

// Sum of body(begin, end) over the chunks of [0, n), added in chunk order.
template <class Body> double parallelSum(std::int64_t n, int threads, const Body& body)
{
    const std::int64_t chunks = chunkCount(n);
    std::vector<double> partial(static_cast<std::size_t>(chunks), 0.0);
    forEachChunk(chunks, threads,
                 [&](std::int64_t chunk)
                 { partial[static_cast<std::size_t>(chunk)] = body(chunkBegin(chunk), chunkEnd(n, chunk)); });
    double sum = 0.0;
    for (const double value : partial)
        sum += value;
    return sum;
}

// Two passes in one job: total = sum of first(begin, end), then the sum of
// second(begin, end, total), both over the chunks of [0, n) and added in chunk
// order. Returns {total, sum of second}.
template <class First, class Second>
std::pair<double, double> parallelSumThenSum(std::int64_t n, int threads, const First& first,
                                             const Second& second)
{
    const std::int64_t chunks = chunkCount(n);
    std::vector<double> partial(2 * static_cast<std::size_t>(chunks), 0.0);
    double* const firstPartial = partial.data();
    double* const secondPartial = partial.data() + chunks;
    double total = 0.0;
    forEachChunkInPasses(
        chunks, threads,
        [&](std::int64_t chunk) { firstPartial[chunk] = first(chunkBegin(chunk), chunkEnd(n, chunk)); },
        [&]
        {
            for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
                total += firstPartial[chunk];
        },
        [&](std::int64_t chunk)
        { secondPartial[chunk] = second(chunkBegin(chunk), chunkEnd(n, chunk), total); });
    double after = 0.0;
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
        after += secondPartial[chunk];
    return {total, after};
}

} // namespace torvi
