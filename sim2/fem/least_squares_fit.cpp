/*
 * Solves batches of small dense square systems with the IPP library's batched LU, in two ways. The
 * workspace owns library-allocated blocks that the caller fills with matrices and right-hand
 * sides, then factors and substitutes in one go. The factor list instead decomposes the caller's
 * matrices once in its constructor and later runs only back substitutions. Both try a whole batch
 * first and, when that call fails, repeat it system by system, so that one bad system ends as
 * zeros while its neighbours keep their solutions.
 */
#include "fem/least_squares_fit.h"

#include "linear_solver/math_buffer.h"
#include "torviIPP.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

namespace sim::fem::detail
{

namespace
{

// Batches beyond this gain nothing: the library spreads a batch over its threads
// in chunks of a few thousand matrices, and smaller blocks stay in cache.
constexpr std::size_t kPreferredBatch = std::size_t(1) << 16;

// The library entry points are pointers that stay null until the library is loaded, so they are
// tested before the first call through them.
void require_library()
{
    if (ippMalloc == nullptr || ippFree == nullptr || ippmLUDecomp_ma_64f == nullptr ||
        ippmLUBackSubst_mava_64f == nullptr)
        throw std::logic_error("The IPP math library is not loaded: load it before fitting polynomials.");
}

void* library_block(std::size_t bytes)
{
    require_library();
    void* block = nullptr;
    // A bad_alloc and a null return both end in the throw below, so callers see one kind of
    // failure.
    try
    {
        block = ippMalloc(static_cast<int>(bytes));
    }
    catch (const std::bad_alloc&)
    {
        block = nullptr;
    }
    if (block == nullptr)
        throw sim::linear_solver::out_of_memory_text;
    return block;
}

} // namespace

std::size_t lu_batch_workspace::largest_batch(int order)
{
    const auto matrix_bytes =
        static_cast<std::size_t>(order) * static_cast<std::size_t>(order) * sizeof(double);
    // For order 10 a matrix takes 800 bytes, INT_MAX allows 2684354 of them and the preferred
    // 65536 wins. From order 64 on (32768 bytes) the int limit is the smaller one: 65535 systems.
    return std::max<std::size_t>(1,
                                 std::min(kPreferredBatch, static_cast<std::size_t>(INT_MAX) / matrix_bytes));
}

lu_batch_workspace::lu_batch_workspace(int order, std::size_t batch, unsigned rhs_count)
    : m_order(static_cast<std::size_t>(order)), m_batch(std::min(batch, largest_batch(order)))
{
    // A batch of zero still gets room for one system, so no block is requested with zero bytes.
    const std::size_t systems = std::max<std::size_t>(1, m_batch);
    const auto take = [this](std::size_t bytes)
    {
        void* block = library_block(bytes);
        m_blocks.push_back(block);
        return block;
    };
    // The destructor does not run for an object whose constructor throws, so the blocks taken so
    // far are freed here and the exception passes on unchanged.
    try
    {
        // Reserving first means that recording a block cannot throw and lose it between its
        // allocation and its entry in the list.
        m_blocks.reserve(4 + rhs_count);
        m_matrices = static_cast<double*>(take(systems * m_order * m_order * sizeof(double)));
        m_factors = static_cast<double*>(take(systems * m_order * m_order * sizeof(double)));
        m_solutions = static_cast<double*>(take(systems * m_order * sizeof(double)));
        m_pivots = static_cast<int*>(take(systems * m_order * sizeof(int)));
        for (unsigned k = 0; k < rhs_count; ++k)
            m_rhs.push_back(static_cast<double*>(take(systems * m_order * sizeof(double))));
    }
    catch (...)
    {
        for (void* block : m_blocks)
            ippFree(block);
        throw;
    }
}

lu_batch_workspace::~lu_batch_workspace()
{
    // The matrix, factor, solution, pivot and right-hand side pointers all point to blocks in this
    // list, so each block is freed once, through it.
    for (void* block : m_blocks)
        ippFree(block);
}

// Factors go to their own block, leaving the matrices as the caller filled them for a retry. On
// false, some lists in out may already hold solutions, which solve then overwrites.
bool lu_batch_workspace::solve_range(std::size_t first, std::size_t count, double* const* out)
{
    const int n = static_cast<int>(m_order);
    const int matrix_bytes = n * n * static_cast<int>(sizeof(double));
    const int row_bytes = n * static_cast<int>(sizeof(double));
    const int element_bytes = static_cast<int>(sizeof(double));
    const int systems = static_cast<int>(count);
    // Counts vector elements; matrices need a further factor of the order. With order 3 and first
    // 2, vectors start at element 6 and matrices at element 18.
    const std::size_t offset = first * m_order;
    if (ippmLUDecomp_ma_64f(m_matrices + offset * m_order, matrix_bytes, row_bytes, element_bytes,
                            m_pivots + offset, m_factors + offset * m_order, matrix_bytes, row_bytes,
                            element_bytes, n, systems) != torvi::kIppStsNoErr)
        return false;
    for (std::size_t k = 0; k < m_rhs.size(); ++k)
    {
        if (ippmLUBackSubst_mava_64f(m_factors + offset * m_order, matrix_bytes, row_bytes, element_bytes,
                                     m_pivots + offset, m_rhs[k] + offset, row_bytes, element_bytes,
                                     m_solutions + offset, row_bytes, element_bytes, n,
                                     systems) != torvi::kIppStsNoErr)
            return false;
        std::copy(m_solutions + offset, m_solutions + offset + count * m_order, out[k] + offset);
    }
    return true;
}

std::size_t lu_batch_workspace::solve(std::size_t count, double* const* out)
{
    // The count must not exceed batch(), the number of systems the blocks were sized for.
    if (count == 0 || solve_range(0, count, out))
        return 0;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (!solve_range(i, 1, out))
        {
            // The system is zeroed in every solution list, even where an earlier right-hand side
            // had succeeded.
            for (std::size_t k = 0; k < m_rhs.size(); ++k)
                std::fill(out[k] + i * m_order, out[k] + (i + 1) * m_order, 0.0);
            ++failed;
        }
    return failed;
}

lu_factors::lu_factors(int order, const double* matrices, std::size_t count)
    : m_order(static_cast<std::size_t>(order)), m_singular(count, 0)
{
    require_library();
    // Checked before largest_batch, which divides by the size of one matrix.
    if (order <= 0)
        throw std::invalid_argument("LU factors: the order of the systems must be positive");
    const std::size_t cells = m_order * m_order;
    m_factors.resize(count * cells);
    m_pivots.resize(count * m_order);
    const int n = order;
    const int matrix_bytes = n * n * static_cast<int>(sizeof(double));
    const int row_bytes = n * static_cast<int>(sizeof(double));
    const int element_bytes = static_cast<int>(sizeof(double));
    const auto decompose = [&](std::size_t first, std::size_t systems)
    {
        return ippmLUDecomp_ma_64f(matrices + first * cells, matrix_bytes, row_bytes, element_bytes,
                                   m_pivots.data() + first * m_order, m_factors.data() + first * cells,
                                   matrix_bytes, row_bytes, element_bytes, n,
                                   static_cast<int>(systems)) == torvi::kIppStsNoErr;
    };
    const std::size_t batch = lu_batch_workspace::largest_batch(order);
    for (std::size_t first = 0; first < count; first += batch)
    {
        // The last batch may be shorter: 70000 systems of order 10 go as 65536 and then 4464.
        const std::size_t systems = std::min(batch, count - first);
        if (decompose(first, systems))
            continue;
        // One singular matrix fails the whole call: find which, one by one.
        for (std::size_t i = first; i < first + systems; ++i)
            if (!decompose(i, 1))
            {
                // The flag makes solve skip this system, whose factors are not usable.
                m_singular[i] = 1;
                ++m_failed;
            }
    }
}

std::size_t lu_factors::used_memory() const
{
    // Capacities, not sizes, are what the vectors really hold; a singular flag takes one byte.
    return sizeof(*this) + m_factors.capacity() * sizeof(double) + m_pivots.capacity() * sizeof(int) +
           m_singular.capacity();
}

// Expects a run without flagged systems and no longer than one batch. Failures are added to the
// caller's running total.
void lu_factors::solve_run(std::size_t first, std::size_t count, const double* rhs, double* out,
                           std::size_t& failed) const
{
    const int n = static_cast<int>(m_order);
    const int matrix_bytes = n * n * static_cast<int>(sizeof(double));
    const int row_bytes = n * static_cast<int>(sizeof(double));
    const int element_bytes = static_cast<int>(sizeof(double));
    const auto substitute = [&](std::size_t from, std::size_t systems)
    {
        return ippmLUBackSubst_mava_64f(m_factors.data() + from * m_order * m_order, matrix_bytes, row_bytes,
                                        element_bytes, m_pivots.data() + from * m_order, rhs + from * m_order,
                                        row_bytes, element_bytes, out + from * m_order, row_bytes,
                                        element_bytes, n, static_cast<int>(systems)) == torvi::kIppStsNoErr;
    };
    if (substitute(first, count))
        return;
    for (std::size_t i = first; i < first + count; ++i)
        if (!substitute(i, 1))
        {
            std::fill(out + i * m_order, out + (i + 1) * m_order, 0.0);
            ++failed;
        }
}

std::size_t lu_factors::solve(const double* rhs, double* out) const
{
    require_library();
    const std::size_t count = m_singular.size();
    const std::size_t batch = lu_batch_workspace::largest_batch(static_cast<int>(m_order));
    std::size_t failed = 0;
    std::size_t first = 0;
    while (first < count)
    {
        // With five systems and only system 2 flagged, the loop solves 0 and 1 in one call, zeroes
        // 2, then solves 3 and 4 in another.
        if (m_singular[first] != 0)
        {
            std::fill(out + first * m_order, out + (first + 1) * m_order, 0.0);
            ++failed;
            ++first;
            continue;
        }
        // The next run of systems that factored, within one library call.
        std::size_t end = first + 1;
        while (end < count && end - first < batch && m_singular[end] == 0)
            ++end;
        solve_run(first, end - first, rhs, out, failed);
        first = end;
    }
    return failed;
}

} // namespace sim::fem::detail
