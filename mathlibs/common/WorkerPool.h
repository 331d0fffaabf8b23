#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvi
{

// The worker threads of one math library. A job runs a task over a number of
// chunks, shared by the calling thread and up to `threads - 1` workers, and may
// have a second pass over the same chunks that starts once the first is
// complete. Each participant has a home range of consecutive chunks, the same
// for the same job size, so that a thread meets the same part of a vector in
// consecutive passes and finds it in its own cache; a participant that has
// finished its range takes chunks from the others' ranges.
//
// Nobody waits for a participant that has not claimed a chunk, so a worker that
// other load on the machine keeps from running never holds a job up: its range
// is taken over. (A fork-join team would wait at every step for its slowest
// member to be scheduled.) Idle workers spin briefly, because the solvers start
// jobs back to back, and then sleep. One job runs at a time: a caller that
// finds the workers busy with another thread's job runs its chunks alone rather
// than oversubscribing the cores. Tasks must not throw.
class WorkerPool
{
public:
    using Task = void (*)(const void* context, std::int64_t chunk);
    using Step = void (*)(const void* context);

    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The most passes of one job.
    static constexpr int kMaxPasses = 4;

    // Calls tasks[0](context, chunk) for every chunk in [0, chunks); then, when
    // steps[0] is given, steps[0](context) once; then tasks[1] for every chunk,
    // and so on up to tasks[passes - 1]. A pass starts once every chunk of the
    // pass before it is done and the step between them has returned, so a job
    // of several passes costs one start and one end, and a barrier for each
    // pass after the first. 1 <= passes <= kMaxPasses; `steps` holds
    // passes - 1 entries, any of them null, or is null itself.
    void run(std::int64_t chunks, int threads, int passes, const Task* tasks, const Step* steps,
             const void* context);

    // Calls first(context, chunk) for every chunk in [0, chunks); then, when
    // given, between(context) once; then second(context, chunk) for every chunk.
    void run(std::int64_t chunks, int threads, Task first, Step between, Task second, const void* context);

    void run(std::int64_t chunks, int threads, Task task, const void* context)
    {
        run(chunks, threads, 1, &task, nullptr, context);
    }

    // Tells the idle workers that no job follows soon (a whole solve has
    // ended): they go to sleep at once instead of spinning, so that the
    // caller's own threads, which run next, find the cores free. The next job
    // wakes them as usual.
    void rest();

    // Workers asleep now (for tests).
    int sleepers() const { return m_sleepers.load(); }

    // A step between two passes that lets the pass after it start without a
    // barrier: each participant goes on to it as soon as every chunk of the
    // pass before has been claimed, and its tasks wait themselves, through
    // waitFor, for the chunks they depend on (claimed, so running or done).
    static void withoutBarrier(const void* context);

    // Waits for a condition that other participants will make true soon:
    // they are finishing chunks they have claimed. Spins briefly, then yields
    // the core, since a longer wait means that the other thread was
    // descheduled and may need this very core.
    template <class Condition> static void waitFor(const Condition& condition)
    {
        for (int round = 0; !condition(); ++round)
        {
            if (round < kWaitSpinRounds)
                cpuRelax();
            else
                std::this_thread::yield();
        }
    }

    // The pool of the library this file is compiled into; it is created on first
    // use, and its shared state is atomics or guarded by its mutexes.
    static WorkerPool& instance();

private:
    // Polling rounds of waitFor before it yields: a chunk takes some
    // microseconds.
    static constexpr int kWaitSpinRounds = 1000;
    static void cpuRelax();

    // The chunks [next, end) of one participant's home range; a cache line each.
    struct alignas(64) Range
    {
        std::atomic<std::int64_t> next{0};
        std::int64_t end = 0;
    };

    struct Pass
    {
        Task task = nullptr;
        Range* ranges = nullptr;
        std::atomic<std::int64_t> done{0};
    };

    struct Job
    {
        const void* context = nullptr;
        std::int64_t chunks = 0;
        int participants = 1; // the caller (home range 0) and workers 0 .. participants - 2
        int passCount = 1;
        Pass passes[kMaxPasses];
        Step between[kMaxPasses - 1] = {};
        std::atomic<int> betweenState[kMaxPasses - 1] = {}; // 0 waiting, 1 running, 2 done
        std::vector<Range> ranges;                          // every pass's home ranges
    };

    void ensureWorkers(int count);
    void workerLoop(int index);
    static void take(Job& job, Pass& pass, int home);
    static void participate(Job& job, int home);

    std::mutex m_runMutex; // one job at a time; held by the caller for the whole job
    std::mutex m_sleepMutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_workers; // changed only with m_runMutex held
    std::shared_ptr<Job> m_job;         // read and written only with std::atomic_load / std::atomic_store
    std::atomic<std::uint64_t> m_generation{0};
    // The generation after which the workers sleep without spinning (rest).
    std::atomic<std::uint64_t> m_restAfter{~std::uint64_t(0)};
    std::atomic<int> m_sleepers{0};
    std::atomic<bool> m_stop{false};
};

} // namespace torvi
