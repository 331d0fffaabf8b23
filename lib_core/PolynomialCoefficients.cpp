#include "heat_conduction_2d/simulation_result/simulation_result_util/PolynomialCoefficients.h"

#include "numeric/ParallelChunks.h"
#include "torviIPP.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>

namespace sim::fem
{

namespace
{

constexpr int kOrder = 6;
constexpr int kMatrixBytes = kOrder * kOrder * 8;
constexpr int kVectorBytes = kOrder * 8;
// Bytes of the library buffers per system: matrix, factors, right-hand side, solution, pivots.
constexpr std::size_t kBytesPerSystem = 2 * kMatrixBytes + 2 * kVectorBytes + kOrder * sizeof(int);
// Systems per library call: every buffer size must fit the library allocator's int.
constexpr std::size_t kMaxBatch = std::min<std::size_t>(1 << 18, INT_MAX / (2 * kMatrixBytes));
// Systems per call of the batched fit; each thread of the fit fills and solves its own batches, with
// buffers allocated once per thread, reused, and small enough to stay in that core's cache.
constexpr std::size_t kFitBatch = 1024;
static_assert(kFitBatch <= kMaxBatch, "a fit batch must fit the library allocator");

void fillRow(const ci::math::vec2<double>& point, const ci::math::vec2<double>& shift, double* row)
{
    const double x = point.x + shift.x;
    const double y = point.y + shift.y;
    row[0] = 1.0;
    row[1] = x;
    row[2] = y;
    row[3] = x * x;
    row[4] = x * y;
    row[5] = y * y;
}

// Groups given by lists of points and values and six node numbers per group.
class IndexedGroups final : public QuadraticGroupSource
{
public:
    IndexedGroups(const std::vector<ci::math::vec2<double>>& points, const std::vector<double>& values,
                  const std::vector<unsigned>& indices)
        : m_points(points), m_values(values), m_indices(indices)
    {
    }
    std::size_t size() const override { return m_indices.size() / kOrder; }
    void read(std::size_t group, QuadraticGroup& out) const override
    {
        for (std::size_t j = 0; j < kOrder; ++j)
        {
            const unsigned node = m_indices[kOrder * group + j];
            out.points[j] = m_points[node];
            out.values[j] = m_values[node];
        }
    }

private:
    const std::vector<ci::math::vec2<double>>& m_points;
    const std::vector<double>& m_values;
    const std::vector<unsigned>& m_indices;
};

// Rows and right-hand sides of `count` groups starting at `first`.
void fillSystems(const QuadraticGroupSource& groups, std::size_t first, std::size_t count,
                 const ci::math::vec2<double>& shift, double* matrices, double* rhs)
{
    QuadraticGroup group;
    for (std::size_t g = 0; g < count; ++g)
    {
        groups.read(first + g, group);
        for (std::size_t j = 0; j < kOrder; ++j)
        {
            fillRow(group.points[j], shift, matrices + (g * kOrder + j) * kOrder);
            rhs[g * kOrder + j] = group.values[j];
        }
    }
}

// Partial-pivot elimination with the library's singularity rule (a pivot not above the order times
// the machine epsilon times the largest magnitude of its original column). False when singular.
bool solveHere(double* a, double* b, double* x)
{
    double columnMax[kOrder] = {};
    for (int r = 0; r < kOrder; ++r)
        for (int c = 0; c < kOrder; ++c)
            columnMax[c] = std::max(columnMax[c], std::abs(a[r * kOrder + c]));
    for (int c = 0; c < kOrder; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < kOrder; ++r)
            if (std::abs(a[r * kOrder + c]) > std::abs(a[pivot * kOrder + c]))
                pivot = r;
        const double p = a[pivot * kOrder + c];
        if (!(std::abs(p) > kOrder * DBL_EPSILON * columnMax[c]))
            return false;
        if (pivot != c)
        {
            for (int k = 0; k < kOrder; ++k)
                std::swap(a[c * kOrder + k], a[pivot * kOrder + k]);
            std::swap(b[c], b[pivot]);
        }
        for (int r = c + 1; r < kOrder; ++r)
        {
            const double f = a[r * kOrder + c] / p;
            for (int k = c; k < kOrder; ++k)
                a[r * kOrder + k] -= f * a[c * kOrder + k];
            b[r] -= f * b[c];
        }
    }
    for (int r = kOrder - 1; r >= 0; --r)
    {
        double s = b[r];
        for (int k = r + 1; k < kOrder; ++k)
            s -= a[r * kOrder + k] * x[k];
        x[r] = s / a[r * kOrder + r];
    }
    return std::all_of(x, x + kOrder, [](double v) { return std::isfinite(v); });
}

struct IppBlock
{
    void* data = nullptr;
    explicit IppBlock(std::size_t bytes) : data(ippMalloc(static_cast<int>(bytes))) {}
    ~IppBlock()
    {
        if (data != nullptr)
            ippFree(data);
    }
    IppBlock(const IppBlock&) = delete;
    IppBlock& operator=(const IppBlock&) = delete;
    double* doubles() const { return static_cast<double*>(data); }
    int* ints() const { return static_cast<int*>(data); }
};

bool libraryLoaded()
{
    return ippMalloc != nullptr && ippFree != nullptr && ippmLUDecomp_ma_64f != nullptr &&
           ippmLUBackSubst_mava_64f != nullptr;
}

// The library's work buffers for up to `capacity` systems per call.
struct LibraryBuffers
{
    std::size_t capacity;
    IppBlock matrices;
    IppBlock factors;
    IppBlock rhs;
    IppBlock pivots;

    explicit LibraryBuffers(std::size_t systems)
        : capacity(systems), matrices(systems * kMatrixBytes), factors(systems * kMatrixBytes),
          rhs(systems * kVectorBytes), pivots(systems * kOrder * sizeof(int))
    {
    }
    bool allocated() const
    {
        return matrices.data != nullptr && factors.data != nullptr && rhs.data != nullptr &&
               pivots.data != nullptr;
    }
};

// One library call over `count` (at most the buffers' capacity) groups; on success the solutions are
// in `solutions`, six per group. On failure `solutions` may hold anything.
bool solveInLibrary(const QuadraticGroupSource& groups, std::size_t first, std::size_t count,
                    const ci::math::vec2<double>& shift, LibraryBuffers& buffers, double* solutions)
{
    fillSystems(groups, first, count, shift, buffers.matrices.doubles(), buffers.rhs.doubles());
    const int n = static_cast<int>(count);
    if (ippmLUDecomp_ma_64f(buffers.matrices.doubles(), kMatrixBytes, kVectorBytes, 8, buffers.pivots.ints(),
                            buffers.factors.doubles(), kMatrixBytes, kVectorBytes, 8, kOrder,
                            n) != torvi::kIppStsNoErr)
        return false;
    return ippmLUBackSubst_mava_64f(buffers.factors.doubles(), kMatrixBytes, kVectorBytes, 8,
                                    buffers.pivots.ints(), buffers.rhs.doubles(), kVectorBytes, 8, solutions,
                                    kVectorBytes, 8, kOrder, n) == torvi::kIppStsNoErr;
}

} // namespace

template <>
bool compute_polynomial_coefficients<2>(const std::vector<ci::math::vec2<double>>& points,
                                        const std::vector<double>& values,
                                        const std::vector<unsigned>& indices, std::vector<double>& out,
                                        const ci::math::vec2<double>& shift)
{
    const std::size_t groups = indices.size() / 6;
    if (!libraryLoaded() || groups == 0 || groups > static_cast<std::size_t>(INT_MAX / kMatrixBytes))
        return false;
    LibraryBuffers buffers(groups);
    if (!buffers.allocated())
        return false;
    std::vector<double> solutions(groups * kOrder);
    if (!solveInLibrary(IndexedGroups(points, values, indices), 0, groups, shift, buffers, solutions.data()))
        return false;
    out.swap(solutions);
    return true;
}

void computeQuadraticCoefficientsBatched(const QuadraticGroupSource& groups, double* out,
                                         const ci::math::vec2<double>& shift)
{
    const auto solveOneHere = [&](std::size_t g)
    {
        double a[kOrder * kOrder];
        double b[kOrder];
        double x[kOrder];
        fillSystems(groups, g, 1, shift, a, b);
        if (solveHere(a, b, x))
            std::copy(x, x + kOrder, out + g * kOrder);
        else
            std::fill(out + g * kOrder, out + (g + 1) * kOrder, 0.0);
    };
    const std::size_t count = groups.size();
    const bool library = libraryLoaded();
    // Buffers per participant, made by the participant on its first batch (its own pages).
    std::vector<std::unique_ptr<LibraryBuffers>> buffers(ci::numeric::chunkWorkers(count, kFitBatch));
    ci::numeric::forEachChunk(
        count, kFitBatch,
        [&](unsigned worker, std::size_t first, std::size_t end)
        {
            std::unique_ptr<LibraryBuffers>& own = buffers[worker];
            if (library && own == nullptr)
                own.reset(new (std::nothrow) LibraryBuffers(std::min(kFitBatch, count)));
            if (!library || own == nullptr || !own->allocated())
            {
                for (std::size_t g = first; g < end; ++g)
                    solveOneHere(g);
                return;
            }
            if (solveInLibrary(groups, first, end - first, shift, *own, out + first * kOrder))
                return;
            // One singular system fails the whole call: the others are solved one by one.
            for (std::size_t g = first; g < end; ++g)
                if (!solveInLibrary(groups, g, 1, shift, *own, out + g * kOrder))
                    std::fill(out + g * kOrder, out + (g + 1) * kOrder, 0.0);
        });
}

void computeQuadraticCoefficientsBatched(const std::vector<ci::math::vec2<double>>& points,
                                         const std::vector<double>& values,
                                         const std::vector<unsigned>& indices, double* out,
                                         const ci::math::vec2<double>& shift)
{
    computeQuadraticCoefficientsBatched(IndexedGroups(points, values, indices), out, shift);
}

} // namespace sim::fem
