#include "ConjugateGradient.h"

#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "CgChunks.h"
#include "SolveSession.h"
#include "VectorKernels.h"
#include "torvi/ConjugateGradientProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Preconditioned conjugate gradient (Hestenes-Stiefel with z = M^-1 r):
//   r0 = b - A x0, z0 = M^-1 r0, p0 = z0
//   alpha = r'z / p'Ap, x += alpha p, r -= alpha Ap
//   z = M^-1 r, beta = r'z(new) / r'z(old), p = z + beta p
// Work blocks: 0 = p, 1 = A p, 2 = r, 3 = z. The caller computes A p and M^-1 r
// on request; everything else is done here in as few passes over the vectors
// as the data dependencies allow.
namespace torvi::mkl
{

namespace
{

namespace cg = torvi::cg;

// Where dcg resumes (ipar[kStageSlot]).
enum Stage : int
{
    kStageStart = 1,
    kStageInitialProduct = 2,
    kStageInitialPreconditioner = 3,
    kStageProduct = 4,
    kStageStopTest = 5,
    kStagePreconditioner = 6,
    kStageFinished = 7,
};

class Iteration
{
public:
    Iteration(std::int64_t n, double* x, const double* b, int* request, int* ipar, double* dpar, double* work)
        : m_n(n), m_x(x), m_b(b), m_request(request), m_ipar(ipar), m_dpar(dpar), m_p(work), m_q(work + n),
          m_r(work + 2 * n), m_z(work + 3 * n),
          m_threads(libraryThreads().forWork(n, kVectorElementsPerThread))
    {
    }

    void resume()
    {
        switch (m_ipar[cg::kStageSlot])
        {
        case kStageStart:
            start();
            return;
        case kStageInitialProduct:
            initialResidualFromProduct();
            return;
        case kStageInitialPreconditioner:
        case kStagePreconditioner:
            nextDirection();
            return;
        case kStageProduct:
            takeStep();
            return;
        case kStageStopTest:
            afterStopTest();
            return;
        case kStageFinished:
            *m_request = m_ipar[cg::kFinalCodeSlot];
            return;
        default:
            *m_request = cg::kInitFailed;
            return;
        }
    }

private:
    bool flag(int slot) const { return m_ipar[slot] != 0; }

    void ask(int code, Stage next)
    {
        if (code == cg::kRequestPreconditioner || code == cg::kRequestProduct)
            SolveSession::setOpenRequest(m_p, code);
        m_ipar[cg::kStageSlot] = next;
        *m_request = code;
    }

    void finish(int code)
    {
        SolveSession::finish(m_p);
        m_ipar[cg::kStageSlot] = kStageFinished;
        m_ipar[cg::kFinalCodeSlot] = code;
        *m_request = code;
    }

    void start()
    {
        if (m_n == 0)
        {
            finish(cg::kCompleted);
            return;
        }
        const double* x = m_x;
        const double nonZero = parallelSum(m_n, m_threads,
                                           [x](std::int64_t begin, std::int64_t end)
                                           {
                                               double count = 0.0;
                                               for (std::int64_t i = begin; i < end; ++i)
                                                   count += x[i] != 0.0 ? 1.0 : 0.0;
                                               return count;
                                           });
        if (nonZero == 0.0)
        {
            // x0 = 0: the residual is b and no product is needed.
            double* r = m_r;
            const double* b = m_b;
            parallelChunks(m_n, m_threads,
                           [r, b](std::int64_t begin, std::int64_t end)
                           { std::copy(b + begin, b + end, r + begin); });
            initialResidualReady();
            return;
        }
        double* p = m_p;
        parallelChunks(m_n, m_threads,
                       [p, x](std::int64_t begin, std::int64_t end)
                       { std::copy(x + begin, x + end, p + begin); });
        ask(cg::kRequestProduct, kStageInitialProduct);
    }

    void initialResidualFromProduct()
    {
        double* r = m_r;
        const double* b = m_b;
        const double* q = m_q;
        parallelChunks(m_n, m_threads,
                       [r, b, q](std::int64_t begin, std::int64_t end)
                       {
#pragma omp simd
                           for (std::int64_t i = begin; i < end; ++i)
                               r[i] = b[i] - q[i];
                       });
        initialResidualReady();
    }

    void initialResidualReady()
    {
        const double rr = dot(m_n, m_r, m_r, m_threads);
        const double threshold =
            m_dpar[cg::kRelativeToleranceSlot] * std::sqrt(rr) + m_dpar[cg::kAbsoluteToleranceSlot];
        m_dpar[cg::kInitialResidualSlot] = rr;
        m_dpar[cg::kStopThresholdSlot] = threshold * threshold;
        m_dpar[cg::kResidualSlot] = rr;
        m_dpar[cg::kPreviousResidualSlot] = rr;
        if (!std::isfinite(rr))
        {
            finish(cg::kInvalidResidual);
            return;
        }
        if (rr == 0.0 || (flag(cg::kResidualTestSlot) && rr <= m_dpar[cg::kStopThresholdSlot]))
        {
            finish(cg::kCompleted);
            return;
        }
        if (limitReached())
            return;
        precondition(kStageInitialPreconditioner);
    }

    bool limitReached()
    {
        if (flag(cg::kLimitTestSlot) && m_ipar[cg::kIterationsSlot] >= m_ipar[cg::kIterationLimitSlot])
        {
            finish(cg::kIterationLimit);
            return true;
        }
        return false;
    }

    void precondition(Stage next)
    {
        if (flag(cg::kPreconditionerSlot))
        {
            ask(cg::kRequestPreconditioner, next);
            return;
        }
        m_ipar[cg::kStageSlot] = next;
        nextDirection();
    }

    // z is ready (block 3, or r itself without preconditioner): new search
    // direction p = z + beta p, with r'z and the update in one parallel region.
    void nextDirection()
    {
        const bool first = m_ipar[cg::kStageSlot] == kStageInitialPreconditioner;
        const bool preconditioned = flag(cg::kPreconditionerSlot);
        const double* z = preconditioned ? m_z : m_r;
        const double* r = m_r;
        double* p = m_p;
        const double previous = m_dpar[cg::kRzSlot];
        const double knownRz = m_dpar[cg::kResidualSlot]; // r'r, which is r'z without preconditioner
        const auto rz = [=](std::int64_t begin, std::int64_t end)
        {
            if (!preconditioned)
                return begin == 0 ? knownRz : 0.0;
            return dotChunk(r, z, begin, end);
        };
        const auto update = [=](std::int64_t begin, std::int64_t end, double total)
        {
            if (!(std::isfinite(total) && total > 0.0))
                return 0.0;
            if (first)
            {
                std::copy(z + begin, z + end, p + begin);
                return 0.0;
            }
            directionChunk(total / previous, z, p, begin, end);
            return 0.0;
        };
        const double total = parallelSumThenSum(m_n, m_threads, rz, update).first;
        if (!std::isfinite(total))
        {
            finish(cg::kInvalidResidual);
            return;
        }
        if (total <= 0.0)
        {
            // r != 0 here, so r'z <= 0 means M is not positive definite.
            finish(cg::kBreakdown);
            return;
        }
        m_dpar[cg::kRzSlot] = total;
        ask(cg::kRequestProduct, kStageProduct);
    }

    // A p is in block 1: advance x and r by one step, with p'Ap and the update in
    // one parallel region.
    void takeStep()
    {
        double* x = m_x;
        double* r = m_r;
        const double* p = m_p;
        const double* q = m_q;
        const double rz = m_dpar[cg::kRzSlot];
        const auto pq = [=](std::int64_t begin, std::int64_t end) { return dotChunk(p, q, begin, end); };
        const auto update = [=](std::int64_t begin, std::int64_t end, double total)
        {
            if (!(std::isfinite(total) && total > 0.0))
                return 0.0;
            return stepChunk(rz / total, p, q, x, r, begin, end);
        };
        const auto [curvature, rr] = parallelSumThenSum(m_n, m_threads, pq, update);
        if (!std::isfinite(curvature))
        {
            finish(cg::kInvalidResidual);
            return;
        }
        if (curvature <= 0.0)
        {
            finish(cg::kBreakdown);
            return;
        }
        m_dpar[cg::kAlphaSlot] = rz / curvature;
        m_dpar[cg::kPreviousResidualSlot] = m_dpar[cg::kResidualSlot];
        m_dpar[cg::kResidualSlot] = rr;
        ++m_ipar[cg::kIterationsSlot];
        if (!std::isfinite(rr))
        {
            finish(cg::kInvalidResidual);
            return;
        }
        if (flag(cg::kResidualTestSlot) && rr <= m_dpar[cg::kStopThresholdSlot])
        {
            finish(cg::kCompleted);
            return;
        }
        if (flag(cg::kStopTestRequestSlot))
        {
            ask(cg::kRequestStopTest, kStageStopTest);
            return;
        }
        afterStopTest();
    }

    void afterStopTest()
    {
        if (m_dpar[cg::kResidualSlot] == 0.0)
        {
            // The residual vanished: x solves the system and no direction is left.
            finish(cg::kCompleted);
            return;
        }
        if (limitReached())
            return;
        precondition(kStagePreconditioner);
    }

    const std::int64_t m_n;
    double* const m_x;
    const double* const m_b;
    int* const m_request;
    int* const m_ipar;
    double* const m_dpar;
    double* const m_p;
    double* const m_q;
    double* const m_r;
    double* const m_z;
    const int m_threads;
};

bool isFlag(int value)
{
    return value == 0 || value == 1;
}

bool isTolerance(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

void cgInit(int n, int* request, int* ipar, double* dpar, const double* work)
{
    if (n < 0)
    {
        *request = cg::kInitFailed;
        return;
    }
    SolveSession::begin(work, n);
    std::fill(ipar, ipar + cg::kParameterCount, 0);
    std::fill(dpar, dpar + cg::kParameterCount, 0.0);
    ipar[cg::kOrderSlot] = n;
    ipar[cg::kStageSlot] = kStageStart;
    ipar[cg::kIterationLimitSlot] = std::min(cg::kDefaultIterationLimitCap, n);
    ipar[cg::kLimitTestSlot] = 1;
    ipar[cg::kResidualTestSlot] = 0;
    ipar[cg::kStopTestRequestSlot] = 1;
    ipar[cg::kPreconditionerSlot] = 0;
    dpar[cg::kRelativeToleranceSlot] = cg::kDefaultRelativeTolerance;
    *request = cg::kCompleted;
}

void cgCheck(int n, int* request, const int* ipar, const double* dpar)
{
    const bool consistent = n >= 0 && ipar[cg::kOrderSlot] == n && ipar[cg::kStageSlot] == kStageStart;
    const bool flags = isFlag(ipar[cg::kLimitTestSlot]) && isFlag(ipar[cg::kResidualTestSlot]) &&
                       isFlag(ipar[cg::kStopTestRequestSlot]) && isFlag(ipar[cg::kPreconditionerSlot]);
    // Without any stopping test the iteration could only end by breakdown.
    const bool stops = ipar[cg::kLimitTestSlot] != 0 || ipar[cg::kResidualTestSlot] != 0 ||
                       ipar[cg::kStopTestRequestSlot] != 0;
    const bool valid = consistent && flags && stops && ipar[cg::kIterationLimitSlot] >= 0 &&
                       isTolerance(dpar[cg::kRelativeToleranceSlot]) &&
                       isTolerance(dpar[cg::kAbsoluteToleranceSlot]);
    *request = valid ? cg::kCompleted : cg::kInvalidParameters;
}

void cgStep(int n, double* x, const double* b, int* request, int* ipar, double* dpar, double* work)
{
    if (n < 0 || ipar[cg::kOrderSlot] != n)
    {
        *request = cg::kInitFailed;
        return;
    }
    SolveSession::setOpenRequest(work, 0);
    Iteration(n, x, b, request, ipar, dpar, work).resume();
}

int cgIterations(const int* ipar)
{
    return ipar[cg::kIterationsSlot];
}

} // namespace torvi::mkl
