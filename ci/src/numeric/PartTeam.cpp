#include "numeric/PartTeam.h"

#include <algorithm>
#include <system_error>

namespace ci::numeric
{

namespace
{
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

void PartTeam::participate(unsigned worker)
{
    try
    {
        for (std::size_t part = m_next.fetch_add(1); part < m_parts && !m_failed.load();
             part = m_next.fetch_add(1))
            (*m_body)(worker, part);
    }
    catch (...)
    {
        if (!m_failed.exchange(true))
            m_failure = std::current_exception();
    }
}

void PartTeam::threadLoop(unsigned index)
{
    t_inPass = true;
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
        if (m_stop)
            return;
        seen = m_generation;
        if (index >= m_wanted)
            continue;
        lock.unlock();
        participate(index + 1);
        lock.lock();
        if (--m_running == 0)
            m_done.notify_one();
    }
}

void PartTeam::run(std::size_t parts, unsigned workers, const Body& body)
{
    if (parts == 0)
        return;
    std::unique_lock<std::mutex> running(m_runMutex, std::defer_lock);
    const unsigned helpers =
        static_cast<unsigned>(std::min<std::size_t>(parts, workers > 0 ? workers : 1) - 1);
    if (helpers == 0 || t_inPass || !running.try_lock())
    {
        for (std::size_t part = 0; part < parts; ++part)
            body(0, part);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ensureThreads(helpers);
        m_body = &body;
        m_parts = parts;
        m_next.store(0);
        m_failed.store(false);
        m_failure = nullptr;
        m_wanted = std::min<unsigned>(helpers, static_cast<unsigned>(m_threads.size()));
        m_running = m_wanted;
        ++m_generation;
    }
    m_wake.notify_all();
    {
        const InPass inPass;
        participate(0);
    }
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return m_running == 0; });
        m_body = nullptr;
        failure = m_failure;
        m_failure = nullptr;
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ci::numeric
