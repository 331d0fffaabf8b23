#include "WorkerPool.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace torvi
{

namespace
{

// Some hundred microseconds of polling, depending on the processor: long enough
// to bridge the short serial stretches between the jobs of one solve, short
// enough not to keep cores busy once the solve has ended.
constexpr int kSpinRounds = 20000;

} // namespace

void WorkerPool::cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

void WorkerPool::withoutBarrier(const void*) {}

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_stop.store(true);
        m_generation.fetch_add(1);
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void WorkerPool::rest()
{
    m_restAfter.store(m_generation.load());
}

void WorkerPool::ensureWorkers(int count)
{
    while (static_cast<int>(m_workers.size()) < count)
    {
        try
        {
            const int index = static_cast<int>(m_workers.size());
            m_workers.emplace_back([this, index] { workerLoop(index); });
        }
        catch (const std::system_error&)
        {
            return; // fewer workers than asked for: the jobs still complete
        }
    }
}

void WorkerPool::take(Job& job, Pass& pass, int home)
{
    std::int64_t taken = 0;
    for (int offset = 0; offset < job.participants; ++offset)
    {
        Range& range = pass.ranges[(home + offset) % job.participants];
        for (std::int64_t chunk = range.next.fetch_add(1); chunk < range.end; chunk = range.next.fetch_add(1))
        {
            pass.task(job.context, chunk);
            ++taken;
        }
    }
    if (taken > 0)
        pass.done.fetch_add(taken, std::memory_order_release);
}

void WorkerPool::participate(Job& job, int home)
{
    for (int pass = 0; pass < job.passCount; ++pass)
    {
        if (pass > 0 && job.between[pass - 1] != &WorkerPool::withoutBarrier)
        {
            // Every chunk of the passes before is claimed now; wait for those
            // still running, and for the step after them.
            for (int before = 0; before < pass; ++before)
                waitFor([&]
                        { return job.passes[before].done.load(std::memory_order_acquire) == job.chunks; });
            if (const Step between = job.between[pass - 1])
            {
                std::atomic<int>& state = job.betweenState[pass - 1];
                int expected = 0;
                if (state.compare_exchange_strong(expected, 1))
                {
                    between(job.context);
                    state.store(2, std::memory_order_release);
                }
                else
                {
                    waitFor([&] { return state.load(std::memory_order_acquire) == 2; });
                }
            }
        }
        take(job, job.passes[pass], home);
    }
}

void WorkerPool::run(std::int64_t chunks, int threads, Task first, Step between, Task second,
                     const void* context)
{
    if (!second)
    {
        run(chunks, threads, 1, &first, nullptr, context);
        if (between)
            between(context);
        return;
    }
    const Task tasks[2] = {first, second};
    run(chunks, threads, 2, tasks, &between, context);
}

void WorkerPool::run(std::int64_t chunks, int threads, int passes, const Task* tasks, const Step* steps,
                     const void* context)
{
    if (chunks <= 0 || passes <= 0)
        return;
    passes = std::min(passes, kMaxPasses);
    std::unique_lock<std::mutex> running(m_runMutex, std::try_to_lock);
    const int helpers = static_cast<int>(std::min<std::int64_t>(threads, chunks)) - 1;
    if (!running.owns_lock() || helpers <= 0)
    {
        for (int pass = 0; pass < passes; ++pass)
        {
            if (pass > 0 && steps && steps[pass - 1] && steps[pass - 1] != &WorkerPool::withoutBarrier)
                steps[pass - 1](context);
            for (std::int64_t chunk = 0; chunk < chunks; ++chunk)
                tasks[pass](context, chunk);
        }
        return;
    }
    ensureWorkers(helpers);
    const int participants = std::min(helpers, static_cast<int>(m_workers.size())) + 1;

    // Shared with the workers: one that wakes up late may still look at the job
    // after this call has returned (it finds every chunk taken and leaves).
    std::shared_ptr<Job> shared;
    try
    {
        shared = std::make_shared<Job>();
        shared->ranges = std::vector<Range>(static_cast<std::size_t>(passes * participants));
    }
    catch (const std::bad_alloc&)
    {
        running.unlock();
        run(chunks, 1, passes, tasks, steps, context);
        return;
    }
    Job& job = *shared;
    job.context = context;
    job.chunks = chunks;
    job.participants = participants;
    job.passCount = passes;
    for (int pass = 0; pass < passes; ++pass)
    {
        job.passes[pass].task = tasks[pass];
        job.passes[pass].ranges = job.ranges.data() + pass * participants;
        if (pass > 0 && steps)
            job.between[pass - 1] = steps[pass - 1];
        for (int p = 0; p < participants; ++p)
        {
            Range& range = job.passes[pass].ranges[p];
            range.next.store(chunks * p / participants, std::memory_order_relaxed);
            range.end = chunks * (p + 1) / participants;
        }
    }
    std::atomic_store(&m_job, shared);
    m_generation.fetch_add(1);
    if (m_sleepers.load() > 0)
    {
        const std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_wake.notify_all();
    }

    participate(job, 0);
    // Every chunk of every pass done (a pass without a barrier after it may
    // still run when the last one ends): no worker will call a task of this
    // job any more, so the context may go. Workers that have not arrived yet
    // are not waited for: a busy machine may keep them from running for a
    // long time.
    for (int pass = 0; pass < passes; ++pass)
        waitFor([&] { return job.passes[pass].done.load(std::memory_order_acquire) == chunks; });
    std::atomic_store(&m_job, std::shared_ptr<Job>());
}

void WorkerPool::workerLoop(int index)
{
    std::uint64_t seen = m_generation.load();
    for (;;)
    {
        std::uint64_t generation = m_generation.load();
        for (int round = 0;
             generation == seen && round < kSpinRounds && m_restAfter.load(std::memory_order_relaxed) != seen;
             ++round)
        {
            cpuRelax();
            generation = m_generation.load();
        }
        // The stop flag counts as well as a new generation: a worker that starts
        // running only after the pool was told to stop has never seen a change.
        if (generation == seen && !m_stop.load())
        {
            std::unique_lock<std::mutex> lock(m_sleepMutex);
            m_sleepers.fetch_add(1);
            m_wake.wait(lock, [&] { return m_generation.load() != seen || m_stop.load(); });
            m_sleepers.fetch_sub(1);
            generation = m_generation.load();
        }
        seen = generation;
        if (m_stop.load())
            return;

        const std::shared_ptr<Job> job = std::atomic_load(&m_job);
        if (job && index + 1 < job->participants)
            participate(*job, index + 1);
    }
}

} // namespace torvi
