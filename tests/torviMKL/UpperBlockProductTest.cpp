#include "UpperBlockProduct.h"
#include "CsrMatrix.h"
#include "SparseTestMatrices.h"
#include "ThreadCount.h"
#include "UpperTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The block product of the conjugate gradient reads the columns of a block's
// entries as 16-bit offsets from the block's first row wherever the rows its
// accumulator spans allow it, and the caller's 32-bit columns elsewhere. These
// tests take the class itself, compiled into the test, and compare the narrow
// form with the wide one bit for bit, and both with the full symmetric matrix
// multiplied independently.
namespace upper_block_product_test
{

using torvi::mkl::CsrMatrix;
using torvi::mkl::UpperBlockProduct;

using Triangle = mathlib_test::UpperTriangle;

// Rows of a banded matrix: row i couples to `near` rows just after it and, for
// rows in [longFrom, longTo), to the row `reach` after it; every value random.
Triangle banded(std::int64_t n, int near, std::int64_t reach, std::int64_t longFrom, std::int64_t longTo,
                int base, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, -0.1);
    Triangle t;
    t.rows = n;
    t.base = base;
    t.rowStart.reserve(static_cast<std::size_t>(n) + 1);
    for (std::int64_t i = 0; i < n; ++i)
    {
        t.rowStart.push_back(static_cast<int>(t.values.size()) + base);
        t.columns.push_back(static_cast<int>(i) + base);
        t.values.push_back(40.0 + value(random));
        for (int d = 1; d <= near && i + d < n; ++d)
        {
            t.columns.push_back(static_cast<int>(i + d) + base);
            t.values.push_back(value(random));
        }
        if (i >= longFrom && i < longTo && i + reach < n)
        {
            t.columns.push_back(static_cast<int>(i + reach) + base);
            t.values.push_back(value(random));
        }
    }
    t.rowStart.push_back(static_cast<int>(t.values.size()) + base);
    return t;
}

// A random symmetric matrix of the test library, its upper triangle.
Triangle fromSparse(const mathlib_test::SparseMatrix& full, int base)
{
    const mathlib_test::TriangleCsr upper = mathlib_test::triangleOf(full, true, base);
    Triangle t;
    t.rows = upper.rows;
    t.values = upper.values;
    t.columns = upper.columns;
    t.rowStart = upper.rowStart;
    t.base = base;
    return t;
}

std::vector<double> randomX(std::int64_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x)
        v = value(random);
    return x;
}

std::vector<double> productOf(const UpperBlockProduct& product, const std::vector<double>& x)
{
    std::vector<double> y(x.size(), std::nan(""));
    product.product(x.data(), y.data());
    return y;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

double largestRelativeError(const std::vector<double>& y, const std::vector<double>& reference)
{
    double largest = 0.0, scale = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        largest = std::max(largest, std::abs(y[i] - reference[i]));
        scale = std::max(scale, std::abs(reference[i]));
    }
    return largest / scale;
}

class UpperBlockProductTest : public ::testing::Test
{
protected:
    void TearDown() override { torvi::libraryThreads().set(1); }

    // Prepares `t` with narrow columns where they fit and with wide columns
    // alone; expects `narrowBlocks` narrow blocks (-1: every block), and the
    // two products, on 1, 3 and 8 threads and twice in a row through the same
    // accumulators, the same bits and within rounding of the full matrix.
    void expectNarrowGivesTheWideBits(const Triangle& t, std::int64_t narrowBlocks, const std::string& name)
    {
        SCOPED_TRACE(name);
        UpperBlockProduct narrow, wide;
        ASSERT_TRUE(narrow.prepare(t.view()));
        ASSERT_TRUE(wide.prepare(t.view(), UpperBlockProduct::Columns::wide));
        ASSERT_TRUE(narrow.blocked());
        ASSERT_TRUE(wide.blocked());
        EXPECT_EQ(narrow.narrowBlocks(), narrowBlocks < 0 ? narrow.blocks() : narrowBlocks);
        EXPECT_EQ(wide.narrowBlocks(), 0);
        EXPECT_EQ(narrow.farEntries(), wide.farEntries());
        for (const unsigned seed : {1u, 2u})
        {
            const std::vector<double> x = randomX(t.rows, seed);
            const std::vector<double> reference = t.fullProduct(x);
            torvi::libraryThreads().set(1);
            const std::vector<double> expected = productOf(wide, x);
            EXPECT_LT(largestRelativeError(expected, reference), 1e-13);
            for (const int threads : {1, 3, 8})
            {
                torvi::libraryThreads().set(threads);
                EXPECT_TRUE(sameBits(productOf(narrow, x), expected)) << threads << " threads, x " << seed;
                EXPECT_TRUE(sameBits(productOf(wide, x), expected)) << threads << " threads, x " << seed;
            }
        }
    }
};

TEST_F(UpperBlockProductTest, NarrowColumnsGiveTheBitsOfTheWideOnes)
{
    // Bands that stay inside the blocks' windows, a band whose long entries
    // reach past them (far entries), random couplings within a band (rows of
    // varying length), both index bases, and a last block of a few rows.
    expectNarrowGivesTheWideBits(banded(5 * 2048 + 37, 12, 3000, 0, 5 * 2048 + 37, 1, 11), -1,
                                 "band, one-based");
    expectNarrowGivesTheWideBits(banded(5 * 2048 + 37, 12, 3000, 0, 5 * 2048 + 37, 0, 12), -1,
                                 "band, zero-based");
    const Triangle reachingFar = banded(9 * 2048, 11, 30000, 0, 2048, 1, 13);
    expectNarrowGivesTheWideBits(reachingFar, -1, "entries past the windows");
    {
        UpperBlockProduct product;
        ASSERT_TRUE(product.prepare(reachingFar.view()));
        EXPECT_GT(product.farEntries(), 0);
    }
    expectNarrowGivesTheWideBits(fromSparse(mathlib_test::randomSpd(6000, 14, 900, 21), 1), -1,
                                 "random couplings within a band");
}

TEST_F(UpperBlockProductTest, BlocksSpanningMoreThanSixteenBitsReadTheWideColumns)
{
    // Above 131,072 rows a block holds up to eight chunks of 2,048 rows; with
    // 1,100,000 rows it holds 16,384. Rows that each reach 70,000 rows ahead
    // grow their block's window over four further block lengths, so its
    // accumulator spans more rows than 16-bit offsets can tell: those blocks
    // read the wide columns, the others the narrow ones.
    const std::int64_t n = 1100000, blockRows = 8 * 2048;
    const Triangle t = banded(n, 9, 70000, 0, 20 * blockRows, 1, 31);
    UpperBlockProduct product;
    ASSERT_TRUE(product.prepare(t.view()));
    ASSERT_EQ(product.chunksPerBlock(), 8);
    const std::int64_t narrow = product.narrowBlocks();
    EXPECT_GE(narrow, product.blocks() - 20);
    EXPECT_LT(narrow, product.blocks() - 15);
    expectNarrowGivesTheWideBits(t, narrow, "long rows in the first 20 blocks");
}

TEST_F(UpperBlockProductTest, EveryThreadCountPreparesTheSameBlocks)
{
    // The blocks' windows, far entries and narrow columns are found on the
    // library's threads, a block each: the products must be the same bits
    // whatever number of threads prepared them, through accumulators that
    // start unset.
    const Triangle t = banded(9 * 2048 + 501, 11, 30000, 0, 2048, 1, 17);
    const std::vector<double> x = randomX(t.rows, 3);
    torvi::libraryThreads().set(1);
    UpperBlockProduct single;
    ASSERT_TRUE(single.prepare(t.view()));
    ASSERT_TRUE(single.blocked());
    ASSERT_GT(single.farEntries(), 0);
    const std::vector<double> expected = productOf(single, x);
    EXPECT_LT(largestRelativeError(expected, t.fullProduct(x)), 1e-13);
    for (const int threads : {3, 8})
    {
        torvi::libraryThreads().set(threads);
        UpperBlockProduct product;
        ASSERT_TRUE(product.prepare(t.view())) << threads << " threads";
        EXPECT_TRUE(product.blocked());
        EXPECT_EQ(product.farEntries(), single.farEntries()) << threads << " threads";
        EXPECT_EQ(product.narrowBlocks(), single.narrowBlocks()) << threads << " threads";
        torvi::libraryThreads().set(1);
        EXPECT_TRUE(sameBits(productOf(product, x), expected)) << threads << " threads";
    }
}

TEST_F(UpperBlockProductTest, ARowOutOfOrderOrBelowTheDiagonalIsFoundInAnyPart)
{
    // A row whose columns are out of order sends the matrix to whole rows; an
    // entry left of the diagonal refuses it, also after a row out of order.
    const std::int64_t n = 9 * 2048 + 501;
    const Triangle source = banded(n, 11, 30000, 0, 2048, 1, 19);
    const std::vector<double> x = randomX(n, 4);
    const std::vector<double> reference = source.fullProduct(x);
    const auto lastOf = [&](std::int64_t row)
    { return static_cast<std::size_t>(source.rowStart[row + 1] - 2); };
    for (const std::int64_t row : {std::int64_t(5), std::int64_t(9000), n - 40})
        for (const int threads : {1, 8})
        {
            SCOPED_TRACE("row " + std::to_string(row) + ", " + std::to_string(threads) + " threads");
            torvi::libraryThreads().set(threads);
            {
                Triangle t = source;
                std::swap(t.columns[lastOf(row)], t.columns[lastOf(row) - 1]);
                std::swap(t.values[lastOf(row)], t.values[lastOf(row) - 1]);
                UpperBlockProduct product;
                ASSERT_TRUE(product.prepare(t.view()));
                EXPECT_FALSE(product.blocked());
                EXPECT_LT(largestRelativeError(productOf(product, x), reference), 1e-13);
            }
            {
                Triangle t = source;
                t.columns[lastOf(row)] = static_cast<int>(row - 1) + 1;
                UpperBlockProduct product;
                EXPECT_FALSE(product.prepare(t.view()));
                EXPECT_TRUE(product.empty());
            }
            {
                Triangle t = source;
                std::swap(t.columns[lastOf(3)], t.columns[lastOf(3) - 1]);
                t.columns[lastOf(row)] = static_cast<int>(row - 1) + 1;
                UpperBlockProduct product;
                EXPECT_FALSE(product.prepare(t.view()));
                EXPECT_TRUE(product.empty());
            }
        }
}

} // namespace upper_block_product_test
