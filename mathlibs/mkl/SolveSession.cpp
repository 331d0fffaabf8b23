/*
 * Keeps one record per thread for the running solve and decides from it whether a diagonal solve
 * or an upper product may read kept matrix data. begin stores the work array and order,
 * setOpenRequest marks the awaited answer, and the two lookups compare the caller's pointers with
 * blocks of that array before filling a cache. finish invalidates only the diagonal, while end and
 * release drop the prepared product as well.
 */
#include "SolveSession.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "UpperBlockProduct.h"
#include "VectorKernels.h"
#include "torvi/ConjugateGradientProtocol.h"

#include <new>
#include <vector>

namespace torvi::mkl
{

namespace
{

// Compares addresses, not entries, so a match means the same matrix only while the arrays keep
// their contents.
bool sameArrays(const CsrMatrix& a, const CsrMatrix& b)
{
    return a.rows == b.rows && a.values == b.values && a.columns == b.columns && a.rowBegin == b.rowBegin &&
           a.rowEnd == b.rowEnd && a.base == b.base;
}

struct SessionState
{
    const double* work = nullptr;
    std::int64_t n = 0;
    bool iterating = false;
    int openRequest = 0;

    // The matrix the kept diagonal was read from.
    bool filled = false;
    CsrMatrix keptFrom;
    std::vector<double> inverse;

    // The matrix prepared for the solve's products, or the one that could not be.
    UpperBlockProduct product;
    bool refused = false;
    CsrMatrix refusedFrom;

    bool kept(const CsrMatrix& a) const { return filled && sameArrays(keptFrom, a); }

    // Leaves work set, so that after finish the prepared product can still be found and end still
    // recognises the array.
    void endIteration()
    {
        iterating = false;
        openRequest = 0;
        // Only the flag falls; the vector keeps its capacity for the next solve.
        filled = false;
    }

    void forget()
    {
        endIteration();
        work = nullptr;
        n = 0;
        product.clear();
        refused = false;
    }
};

thread_local SessionState t_session;

} // namespace

void SolveSession::begin(const double* work, std::int64_t n)
{
    SessionState& s = t_session;
    s.forget();
    s.work = work;
    s.n = n;
    s.iterating = true;
}

void SolveSession::setOpenRequest(const double* work, int request)
{
    SessionState& s = t_session;
    if (s.work == work && work != nullptr && s.iterating)
        s.openRequest = request;
}

void SolveSession::finish(const double* work)
{
    SessionState& s = t_session;
    if (s.work == work && work != nullptr)
        s.endIteration();
}

void SolveSession::end(const void* work)
{
    SessionState& s = t_session;
    // An idle session has a null work, so without the second test a null argument would match it.
    if (s.work == work && work != nullptr)
        s.forget();
}

void SolveSession::release()
{
    SessionState& s = t_session;
    s.forget();
    // Swapping with an empty vector gives the capacity back, which clear() would not.
    std::vector<double>().swap(s.inverse);
    s.product.release();
}

const double* SolveSession::inverseDiagonal(const CsrMatrix& a, const double* x, const double* y)
{
    SessionState& s = t_session;
    // With n = 100, x must be work + 200 and y work + 300.
    const bool answers = s.openRequest == torvi::cg::kRequestPreconditioner && s.work != nullptr &&
                         a.rows == s.n && x == s.work + 2 * s.n && y == s.work + 3 * s.n;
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
    // A plain pointer, because [=] would copy the whole session if the lambda named s.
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

const UpperBlockProduct* SolveSession::upperProduct(const CsrMatrix& a, const double* x, const double* y)
{
    SessionState& s = t_session;
    if (s.work == nullptr || a.rows != s.n)
        return nullptr;
    if (s.product.preparedFor(a))
        return &s.product;
    const bool answers = s.openRequest == torvi::cg::kRequestProduct && x == s.work && y == s.work + s.n;
    // A matrix that could not be prepared is not tried again in this solve; different arrays still
    // get their attempt.
    if (!answers || (s.refused && sameArrays(s.refusedFrom, a)))
        return nullptr;
    try
    {
        if (s.product.prepare(a))
            return &s.product;
    }
    catch (const std::bad_alloc&)
    {
        s.product.release(); // and the plain product serves the rest of this solve
    }
    // Reached both when prepare returns false and when memory runs out; forget lifts the refusal.
    s.refused = true;
    s.refusedFrom = a;
    return nullptr;
}

} // namespace torvi::mkl
