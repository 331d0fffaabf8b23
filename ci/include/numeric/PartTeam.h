#pragma once

// A team of threads kept for the passes of the finite-element stages, which
// run many short parallel passes one after the other: starting the threads
// for every pass (forEachChunk) costs about a millisecond on these machines,
// more than many of the passes themselves.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ci::numeric
{

class PartTeam
{
public:
    using Body = std::function<void(unsigned worker, std::size_t part)>;

    PartTeam() = default;
    ~PartTeam();
    PartTeam(const PartTeam&) = delete;
    PartTeam& operator=(const PartTeam&) = delete;

    // Calls body(worker, part) once for every part in [0, parts), on the
    // calling thread (worker 0) and up to workers - 1 team threads (workers 1
    // and up), which take the parts from a shared counter as they come.
    // Returns when every part is done; it does not wait for team threads that
    // have taken no part, so a thread that other load (or a sleeping
    // processor) holds back costs nothing: the others take its parts. When a
    // part throws, no further part is started and the first exception is
    // rethrown here. One pass runs at a time: a caller that finds the team
    // busy with another thread's pass, or that is itself a team thread, runs
    // its parts alone. When no thread can be started the caller does all the
    // work. A worker count of 0 counts as 1.
    void run(std::size_t parts, unsigned workers, const Body& body);

    // Tells the idle team threads that no pass follows soon (the math
    // library's solve, on threads of its own, runs next): they go to sleep at
    // once instead of polling, and leave the cores to it. The next pass wakes
    // them as usual.
    void rest();

    // The team of the process, created on first use; its state is guarded by
    // its mutexes.
    static PartTeam& instance();

private:
    // One pass. Team threads that wake up late hold it by a shared pointer
    // and find every part taken: they never call the body, which may be gone.
    struct Pass;

    void ensureThreads(unsigned count);
    void threadLoop(unsigned index);
    static void participate(Pass& pass, unsigned worker);

    std::mutex m_runMutex; // one pass at a time, held by its caller
    std::mutex m_mutex;    // guards everything below
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    bool m_stop = false;
    // Counts the passes; changed with m_mutex held, polled without it.
    std::atomic<std::uint64_t> m_generation{0};
    // The generation after which the idle threads sleep without polling.
    std::atomic<std::uint64_t> m_restAfter{~std::uint64_t(0)};
    std::shared_ptr<Pass> m_pass; // the current pass, null between passes
};

} // namespace ci::numeric
