#include "JacobiCg.h"

#include "../common/AlignedMemory.h"
#include "../common/Parallel.h"
#include "../common/ThreadCount.h"
#include "CgChunks.h"
#include "SymmetricProduct.h"
#include "UpperBlockProduct.h"
#include "VectorKernels.h"
#include "torvi/ConjugateGradientProtocol.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// The iteration of ConjugateGradient.cpp with its caller's answers (product,
// diagonal solve) folded in, arranged in one job of the worker pool per
// iteration, whose passes wait only for what the recurrence needs:
//   1. by blocks of rows (block product only): the first pass of q = A p;
//   2. by chunks of rows: q = A p final, and p'q of the chunk (a block's
//      second pass waits only for the first passes it reads, not for all of
//      them); then alpha;
//   3. by chunks: x += alpha p, r -= alpha q with r'r, z = D^-1 r with r'z;
//      then beta;
//   4. by chunks: p = z + beta p, z formed again from r rather than stored
//      and read back.
// That is two or three barriers and one start of the pool's threads an
// iteration.
// Every sum is taken over the chunks of Parallel.h in the lanes of the kernels
// of CgChunks.h (each phase one fused pass over a chunk) and added in chunk
// order, as the reverse-communication solve does, so both give the same bits
// whatever the thread count. The true residual is formed only to confirm a
// claimed end.
namespace torvi::mkl
{

namespace
{

namespace cg = torvi::cg;

class JacobiIteration
{
public:
    JacobiIteration(const CsrMatrix& a, const double* b, double* x, double* work, double* residual)
        : m_a(a), m_n(a.rows), m_b(b), m_x(x), m_p(work), m_q(work + a.rows), m_r(work + 2 * a.rows),
          m_z(work + 3 * a.rows), m_s(residual), m_chunks(chunkCount(a.rows)),
          m_threads(libraryThreads().forWork(m_chunks, 1)),
          m_vectorThreads(libraryThreads().forWork(a.rows, kVectorElementsPerThread)),
          m_first(static_cast<std::size_t>(m_chunks)), m_second(static_cast<std::size_t>(m_chunks))
    {
        prepare();
    }

    // r = b, r'r; the code that ends the solve before its first iteration, or 1 to go on.
    int start(int limit)
    {
        double* const x = m_x;
        double* const r = m_r;
        const double* const b = m_b;
        parallelChunks(m_n, m_vectorThreads,
                       [=](std::int64_t begin, std::int64_t end)
                       {
                           std::fill(x + begin, x + end, 0.0);
                           std::copy(b + begin, b + end, r + begin);
                       });
        m_rr = dot(m_n, m_r, m_r, m_vectorThreads);
        if (!std::isfinite(m_rr))
            return cg::kInvalidResidual;
        if (m_rr == 0.0)
            return cg::kCompleted;
        if (limit <= 0)
            return cg::kIterationLimit;
        return steepestDirection();
    }

    // Starts the iteration afresh from the true residual s = A x - b that
    // residualOfIterate() left: r = -s, r'r, and the direction p = D^-1 r. The
    // code that ends the solve, or 1 to go on.
    int restart(int limit, int iterations)
    {
        double* const r = m_r;
        const double* const s = m_s;
        m_rr = parallelSum(m_n, m_vectorThreads,
                           [=](std::int64_t begin, std::int64_t end)
                           {
                               for (std::int64_t i = begin; i < end; ++i)
                                   r[i] = -s[i];
                               return dotChunk(r, r, begin, end);
                           });
        if (!std::isfinite(m_rr))
            return cg::kInvalidResidual;
        if (m_rr == 0.0)
            return cg::kCompleted;
        if (iterations >= limit)
            return cg::kIterationLimit;
        return steepestDirection();
    }

    // The recurrence residual's norm after iterate().
    double recurrenceNorm() const { return std::sqrt(m_rr); }

    // q = A p by the caller's triangle, with each chunk's part of p'q: the
    // path without the prepared product.
    void product()
    {
        symmetricProduct(Triangle::Upper, m_a, m_p, m_q);
        double* const first = m_first.data();
        forEachChunk(m_chunks, m_vectorThreads,
                     [&](std::int64_t chunk)
                     { first[chunk] = dotChunk(m_p, m_q, chunkBegin(chunk), chunkEnd(m_n, chunk)); });
    }

    // s = A x - b alone; its norm.
    double residualOfIterate()
    {
        double* const second = m_second.data();
        if (m_upper.blocked())
        {
            blockPasses(m_x, m_s,
                        [&](std::int64_t chunk) {
                            second[chunk] =
                                axpySumOfSquares(-1.0, m_b, m_s, chunkBegin(chunk), chunkEnd(m_n, chunk));
                        });
            return normFromSum(sumInOrder(second), static_cast<int>(m_n), m_s);
        }
        if (!m_upper.empty())
        {
            const FullRowProduct& whole = m_upper.wholeRows();
            forEachChunk(m_chunks, m_threads,
                         [&](std::int64_t chunk)
                         {
                             const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
                             whole.productRows(begin, end, m_x, m_s);
                             second[chunk] = axpySumOfSquares(-1.0, m_b, m_s, begin, end);
                         });
            return normFromSum(sumInOrder(second), static_cast<int>(m_n), m_s);
        }
        symmetricProduct(Triangle::Upper, m_a, m_x, m_s);
        return axpyNorm2(static_cast<int>(m_n), -1.0, m_b, 1, m_s, 1);
    }

    // One iteration: q = A p with p'q, the step, r'r, the preconditioned
    // residual with r'z and, when the iteration goes on, the next direction.
    // The code that ends the solve, or 1 to go on; `iterations` counts the
    // step. With the prepared product the whole iteration is one job of the
    // pool, its passes parted by the sums they wait for.
    int iterate(int limit, int& iterations)
    {
        const int done = iterations + 1;
        double* const first = m_first.data();
        const double previousRz = m_rz;
        int code = 1;
        double alpha = 0.0;
        bool goOn = false;
        const auto afterProduct = [&]
        {
            m_pq = sumInOrder(first);
            code = stepCode();
            if (code == 1)
                alpha = m_rz / m_pq;
        };
        const auto afterStep = [&]
        {
            if (code == 1)
                goOn = sumsOfStep(done, limit);
        };
        // With the inverse diagonal at hand, z is not stored: the direction
        // pass forms it again from r, as the step pass did for r'z.
        const bool keepZ = m_inverse.empty();
        const auto stepOfChunk = [&](std::int64_t chunk)
        {
            if (code != 1)
                return;
            if (keepZ)
            {
                stepChunkSums(alpha, chunk);
                return;
            }
            const StepSums sums = stepPreconditionSumsChunk(alpha, m_p, m_q, m_inverse.data(), m_x, m_r,
                                                            chunkBegin(chunk), chunkEnd(m_n, chunk));
            m_first[static_cast<std::size_t>(chunk)] = sums.rr;
            m_second[static_cast<std::size_t>(chunk)] = sums.rz;
        };
        const auto directionOfChunk = [&](std::int64_t chunk)
        {
            if (!goOn)
                return;
            const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
            const double beta = m_rz / previousRz;
            if (keepZ)
                directionChunk(beta, m_z, m_p, begin, end);
            else
                directionPreconditionChunk(beta, m_r, m_inverse.data(), m_p, begin, end);
        };
        if (m_upper.empty())
        {
            product();
            afterProduct();
            if (code == 1)
                forEachChunkInPasses(m_chunks, m_threads, stepOfChunk, afterStep, directionOfChunk);
        }
        else if (m_upper.blocked())
        {
            // Units of the block product's blocks, each of whole vector chunks.
            const std::int64_t perBlock = m_upper.chunksPerBlock();
            const auto chunksOf = [&](std::int64_t block, const auto& task)
            {
                const std::int64_t last = std::min(m_chunks, (block + 1) * perBlock);
                for (std::int64_t chunk = block * perBlock; chunk < last; ++chunk)
                    task(chunk);
            };
            // No barrier between the two passes of the product: the second
            // pass of a block waits only for the first passes whose windows
            // reach it, mostly the thread's own blocks just before.
            const std::uint64_t stamp = ++m_products;
            std::atomic<std::uint64_t>* const firstDone = m_firstDone.get();
            forEachChunkInPasses(
                m_upper.blocks(), m_blockThreads,
                [&](std::int64_t block)
                {
                    m_upper.firstPass(block, m_p);
                    firstDone[block].store(stamp, std::memory_order_release);
                },
                NoBarrier(),
                [&](std::int64_t block)
                {
                    for (std::int64_t source = m_upper.firstSourceOf(block); source <= block; ++source)
                        WorkerPool::waitFor(
                            [&] { return firstDone[source].load(std::memory_order_acquire) == stamp; });
                    // The second pass leaves its chunks of q final.
                    m_upper.secondPass(block, m_p, m_q);
                    chunksOf(block, [&](std::int64_t chunk)
                             { first[chunk] = dotChunk(m_p, m_q, chunkBegin(chunk), chunkEnd(m_n, chunk)); });
                },
                afterProduct, [&](std::int64_t block) { chunksOf(block, stepOfChunk); }, afterStep,
                [&](std::int64_t block) { chunksOf(block, directionOfChunk); });
        }
        else
        {
            const FullRowProduct& whole = m_upper.wholeRows();
            forEachChunkInPasses(
                m_chunks, m_threads,
                [&](std::int64_t chunk)
                {
                    const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
                    whole.productRows(begin, end, m_p, m_q);
                    first[chunk] = dotChunk(m_p, m_q, begin, end);
                },
                afterProduct, stepOfChunk, afterStep, directionOfChunk);
        }
        if (code != 1)
            return code;
        iterations = done;
        if (!std::isfinite(m_rr))
            return cg::kInvalidResidual;
        return 1;
    }

    // The code after the iterate just made, or 1 to go on.
    int afterTest(int limit, int iterations) const
    {
        if (m_rr == 0.0)
            return cg::kCompleted;
        if (iterations >= limit)
            return cg::kIterationLimit;
        return directionCode();
    }

private:
    void prepare()
    {
        try
        {
            m_upper.prepare(m_a);
            m_blockThreads = libraryThreads().forWork(m_upper.blocks(), 1);
            if (m_upper.blocked())
                m_firstDone = std::make_unique<std::atomic<std::uint64_t>[]>(
                    static_cast<std::size_t>(m_upper.blocks()));
        }
        catch (const std::bad_alloc&)
        {
            // Without the prepared product the plain products serve, with
            // their own bits, as they do the protocol's.
            m_upper.release();
        }
        // The caller's matrix, where the products read it (the whole-row
        // product reads copies of its own), is read from end to end in every
        // iteration: on huge pages it costs far fewer translation misses,
        // whichever pages the caller's allocator gave it.
        if (const std::int64_t entries = m_a.end(m_n - 1);
            entries > 0 && (m_upper.empty() || m_upper.blocked()))
        {
            preferHugePages(m_a.values, sizeof(double) * static_cast<std::size_t>(entries));
            preferHugePages(m_a.columns, sizeof(int) * static_cast<std::size_t>(entries));
        }
        try
        {
            m_inverse.resize(static_cast<std::size_t>(m_n));
        }
        catch (const std::bad_alloc&)
        {
            return; // divided in every iteration instead, with the same bits
        }
        double* const inverse = m_inverse.data();
        const CsrMatrix a = m_a;
        parallelChunks(m_n, m_vectorThreads,
                       [=](std::int64_t begin, std::int64_t end)
                       {
                           for (std::int64_t i = begin; i < end; ++i)
                               inverse[i] = 1.0 / a.usableDiagonal(i);
                       });
    }

    // Whether p'q allows the step: 1, or the code that ends the solve.
    int stepCode() const
    {
        if (!std::isfinite(m_pq))
            return cg::kInvalidResidual;
        if (m_pq <= 0.0)
            return cg::kBreakdown;
        return 1;
    }

    // x += alpha p, r -= alpha q, z = D^-1 r on one chunk; its r'r and r'z.
    // For a solve without the inverse diagonal at hand, which stores z.
    void stepChunkSums(double alpha, std::int64_t chunk)
    {
        const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
        m_first[static_cast<std::size_t>(chunk)] = stepChunk(alpha, m_p, m_q, m_x, m_r, begin, end);
        precondition(begin, end);
        m_second[static_cast<std::size_t>(chunk)] = dotChunk(m_r, m_z, begin, end);
    }

    // r'r and r'z from the chunks' sums; whether the iteration goes on.
    bool sumsOfStep(int done, int limit)
    {
        m_rr = sumInOrder(m_first.data());
        m_rz = sumInOrder(m_second.data());
        return std::isfinite(m_rr) && m_rr != 0.0 && done < limit && std::isfinite(m_rz) && m_rz > 0.0;
    }

    // y = A x by the block product, then chunkDone(chunk) for each vector
    // chunk of Parallel.h as soon as its rows of y are final.
    template <class ChunkDone> void blockPasses(const double* x, double* y, const ChunkDone& chunkDone)
    {
        const std::int64_t perBlock = m_upper.chunksPerBlock();
        forEachChunkInPasses(
            m_upper.blocks(), m_blockThreads, [&](std::int64_t block) { m_upper.firstPass(block, x); }, [] {},
            [&](std::int64_t block)
            {
                m_upper.secondPass(block, x, y);
                const std::int64_t last = std::min(m_chunks, (block + 1) * perBlock);
                for (std::int64_t chunk = block * perBlock; chunk < last; ++chunk)
                    chunkDone(chunk);
            });
    }

    // z = D^-1 r with r'z, then p = z.
    int steepestDirection()
    {
        double* const first = m_first.data();
        forEachChunkInPasses(
            m_chunks, m_threads,
            [&](std::int64_t chunk)
            {
                const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
                precondition(begin, end);
                first[chunk] = dotChunk(m_r, m_z, begin, end);
            },
            [&] { m_rz = sumInOrder(first); },
            [&](std::int64_t chunk)
            {
                if (std::isfinite(m_rz) && m_rz > 0.0)
                {
                    const std::int64_t begin = chunkBegin(chunk), end = chunkEnd(m_n, chunk);
                    std::copy(m_z + begin, m_z + end, m_p + begin);
                }
            });
        return directionCode();
    }

    // z = D^-1 r on [begin, end), as the diagonal solve gives it.
    void precondition(std::int64_t begin, std::int64_t end) const
    {
        const double* const r = m_r;
        double* const z = m_z;
        if (!m_inverse.empty())
        {
            const double* const inverse = m_inverse.data();
#pragma omp simd
            for (std::int64_t i = begin; i < end; ++i)
                z[i] = r[i] * inverse[i];
            return;
        }
        for (std::int64_t i = begin; i < end; ++i)
            z[i] = r[i] * (1.0 / m_a.usableDiagonal(i));
    }

    int directionCode() const
    {
        if (!std::isfinite(m_rz))
            return cg::kInvalidResidual;
        if (m_rz <= 0.0)
            return cg::kBreakdown; // r != 0, so the preconditioner is not positive definite
        return 1;
    }

    double sumInOrder(const double* partial) const
    {
        double sum = 0.0;
        for (std::int64_t chunk = 0; chunk < m_chunks; ++chunk)
            sum += partial[chunk];
        return sum;
    }

    const CsrMatrix m_a;
    const std::int64_t m_n;
    const double* const m_b;
    double* const m_x;
    double* const m_p;
    double* const m_q;
    double* const m_r;
    double* const m_z;
    double* const m_s;
    const std::int64_t m_chunks;
    const int m_threads;
    const int m_vectorThreads;
    std::vector<double> m_first, m_second; // partial sums per chunk
    UpperBlockProduct m_upper;
    int m_blockThreads = 1;
    // Per block, the product whose first pass it has done (see iterate()).
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_firstDone;
    std::uint64_t m_products = 0;
    // Filled in whole by prepare(), so it starts unset.
    UnsetAlignedVector<double> m_inverse;
    double m_rr = 0.0, m_rz = 0.0, m_pq = 0.0;
};

} // namespace

int jacobiCg(const CsrMatrix& a, const double* b, double* x, int limit, CgStopTest stop, void* context,
             double* work, double* residual, int& iterations)
{
    iterations = 0;
    if (a.rows < 0)
        return cg::kInitFailed;
    if (limit < 0)
        return cg::kInvalidParameters;
    if (a.rows == 0)
        return cg::kCompleted;

    // Once the solve ends, whatever way, the pool's workers sleep at once: the
    // caller's next stretch of work is its own, not another job of ours.
    struct RestAtEnd
    {
        ~RestAtEnd() { WorkerPool::instance().rest(); }
    } const restAtEnd;
    JacobiIteration iteration(a, b, x, work, residual);
    int code = iteration.start(limit);
    while (code == 1)
    {
        code = iteration.iterate(limit, iterations);
        if (code != 1)
            return code;
        if (stop && stop(context, iteration.recurrenceNorm(), iterations) != 0)
        {
            // The recurrence claims the end; only the true residual may grant it.
            if (stop(context, iteration.residualOfIterate(), iterations) != 0)
                return cg::kCompleted;
            // The recurrence has drifted from the iterate: go on from the truth.
            code = iteration.restart(limit, iterations);
            continue;
        }
        code = iteration.afterTest(limit, iterations);
    }
    return code;
}

} // namespace torvi::mkl
