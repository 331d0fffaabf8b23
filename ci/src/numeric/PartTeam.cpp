#include "numeric/PartTeam.h"

#include <algorithm>
#include <system_error>

namespace ci::numeric
{

namespace
{
// Polling rounds (some tens of microseconds) of a caller waiting for the
// parts other threads are running.
constexpr int kCallerSpinRounds = 4000;
// Polling rounds (about a millisecond) of an idle team thread before it
// sleeps. The stages run their passes with short serial steps between them,
// and a sleeping thread takes a millisecond or more to wake on a virtual
// machine: a pass that found the team asleep ran at the speed of the threads
// that woke first. Before the math library's solve the team is told to rest.
constexpr int kTeamSpinRounds = 40000;

void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Set on the team's own threads, and on a caller while it takes parts of its
// pass, so that a part that starts a pass of its own runs it alone instead of
// waiting for the team it belongs to (or locking the run mutex it holds).
thread_local bool t_inPass = false; // thread_local: one flag per thread

// Marks the calling thread as inside a pass for its lifetime.
class InPass
{
public:
    InPass() : m_bWas(t_inPass) { t_inPass = true; }
    ~InPass() { t_inPass = m_bWas; }
    InPass(const InPass&) = delete;
    InPass& operator=(const InPass&) = delete;

private:
    const bool m_bWas;
};
} // namespace

PartTeam& PartTeam::instance()
{
    static PartTeam team;
    return team;
}

PartTeam::~PartTeam()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void PartTeam::rest()
{
    m_restAfter.store(m_generation.load());
}

void PartTeam::ensureThreads(unsigned count)
{
    while (m_threads.size() < count)
    {
        try
        {
            m_threads.emplace_back([this, index = static_cast<unsigned>(m_threads.size())]
                                   { threadLoop(index); });
        }
        catch (const std::system_error&)
        {
            return; // fewer threads: the others take their parts
        }
    }
}

struct PartTeam::Pass
{
    const Body* body = nullptr;
    std::size_t parts = 0;
    unsigned wanted = 0; // team threads asked to take part
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex; // guards failure; the last part's end is announced under it
    std::condition_variable finished;
    std::exception_ptr failure;
};

void PartTeam::participate(Pass& pass, unsigned worker)
{
    for (std::size_t part = pass.next.fetch_add(1); part < pass.parts; part = pass.next.fetch_add(1))
    {
        if (!pass.failed.load())
        {
            try
            {
                (*pass.body)(worker, part);
            }
            catch (...)
            {
                const std::lock_guard<std::mutex> lock(pass.mutex);
                if (!pass.failure)
                    pass.failure = std::current_exception();
                pass.failed.store(true);
            }
        }
        // After the last part the caller may return and the body go: nothing
        // below reads it.
        if (pass.done.fetch_add(1, std::memory_order_acq_rel) + 1 == pass.parts)
        {
            const std::lock_guard<std::mutex> lock(pass.mutex);
            pass.finished.notify_all();
        }
    }
}

void PartTeam::threadLoop(unsigned index)
{
    t_inPass = true;
    std::uint64_t seen = 0;
    for (;;)
    {
        std::shared_ptr<Pass> pass;
        // Passes often follow each other closely: poll a while before sleeping.
        for (int round = 0; round < kTeamSpinRounds && m_generation.load(std::memory_order_relaxed) == seen &&
                            m_restAfter.load(std::memory_order_relaxed) != seen;
             ++round)
            cpuRelax();
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_generation.load() != seen; });
            if (m_stop)
                return;
            seen = m_generation.load();
            pass = m_pass;
        }
        if (pass && index < pass->wanted)
            participate(*pass, index + 1);
    }
}

void PartTeam::run(std::size_t parts, unsigned workers, const Body& body)
{
    if (parts == 0)
        return;
    std::unique_lock<std::mutex> running(m_runMutex, std::defer_lock);
    const unsigned helpers =
        static_cast<unsigned>(std::min<std::size_t>(parts, workers > 0 ? workers : 1) - 1);
    std::shared_ptr<Pass> pass;
    if (helpers > 0 && !t_inPass && running.try_lock())
    {
        try
        {
            pass = std::make_shared<Pass>();
        }
        catch (const std::bad_alloc&)
        {
            pass = nullptr; // the caller runs the parts alone
        }
    }
    if (!pass)
    {
        for (std::size_t part = 0; part < parts; ++part)
            body(0, part);
        return;
    }
    pass->body = &body;
    pass->parts = parts;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ensureThreads(helpers);
        pass->wanted = std::min<unsigned>(helpers, static_cast<unsigned>(m_threads.size()));
        m_pass = pass;
        m_generation.fetch_add(1);
    }
    m_wake.notify_all();
    {
        const InPass inPass;
        participate(*pass, 0);
    }
    // The parts still running were taken by threads that are running: they
    // end soon, so the caller polls a while before it sleeps (a sleeping
    // processor takes a long time to wake on a virtual machine).
    for (int round = 0; round < kCallerSpinRounds && pass->done.load(std::memory_order_acquire) != parts;
         ++round)
        cpuRelax();
    {
        std::unique_lock<std::mutex> lock(pass->mutex);
        pass->finished.wait(lock, [&] { return pass->done.load(std::memory_order_acquire) == parts; });
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pass.reset();
    }
    if (pass->failure)
        std::rethrow_exception(pass->failure);
}

} // namespace ci::numeric
