/*
 * Keeps one inverse diagonal per thread and gives it only to the diagonal solve that answers the
 * open request. begin records the work array, setPending opens or closes the request, and
 * inverseDiagonal fills the array on the first match and reuses it until the state is forgotten.
 */
#include "JacobiSession.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "VectorKernels.h"

#include <new>
#include <vector>

namespace torvi::mkl
{

namespace
{

struct SessionState
{
    const double* work = nullptr;
    std::int64_t n = 0;
    bool pending = false;

    // The matrix the kept diagonal was read from.
    bool filled = false;
    CsrMatrix keptFrom;
    std::vector<double> inverse;

    // Identifies the matrix by its array addresses and base, not by its contents; the caller has
    // already matched the order against n.
    bool kept(const CsrMatrix& a) const
    {
        return filled && keptFrom.values == a.values && keptFrom.columns == a.columns &&
               keptFrom.rowBegin == a.rowBegin && keptFrom.rowEnd == a.rowEnd && keptFrom.base == a.base;
    }

    // The storage of inverse stays allocated for the next solve; clearing filled is enough to
    // force a refill.
    void forget()
    {
        work = nullptr;
        n = 0;
        pending = false;
        filled = false;
    }
};

thread_local SessionState t_session;

} // namespace

void JacobiSession::begin(const double* work, std::int64_t n)
{
    SessionState& s = t_session;
    s.forget();
    s.work = work;
    s.n = n;
}

void JacobiSession::setPending(const double* work, bool pending)
{
    SessionState& s = t_session;
    if (s.work == work && work != nullptr)
        s.pending = pending;
}

void JacobiSession::end(const void* work)
{
    SessionState& s = t_session;
    if (s.work == work && work != nullptr)
        s.forget();
}

void JacobiSession::release()
{
    t_session.forget();
    std::vector<double>().swap(t_session.inverse);
}

const double* JacobiSession::inverseDiagonal(const CsrMatrix& a, const double* x, const double* y)
{
    SessionState& s = t_session;
    // With n = 100, x must be work + 200 and y must be work + 300.
    const bool answers = s.pending && s.work != nullptr && a.rows == s.n && x == s.work + 2 * s.n &&
                         y == s.work + 3 * s.n;
    if (!answers)
        return nullptr;
    if (s.kept(a))
        return s.inverse.data();
    try
    {
        s.inverse.resize(static_cast<std::size_t>(a.rows));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    // t_session is a different object on each thread, so the chunks write through this pointer
    // into the calling thread's array.
    double* const inverse = s.inverse.data();
    const CsrMatrix matrix = a;
    parallelChunks(a.rows, libraryThreads().forWork(a.rows, kVectorElementsPerThread),
                   [=](std::int64_t begin, std::int64_t end)
                   {
                       for (std::int64_t i = begin; i < end; ++i)
                           inverse[i] = 1.0 / matrix.usableDiagonal(i);
                   });
    s.filled = true;
    s.keptFrom = a;
    return inverse;
}

} // namespace torvi::mkl
