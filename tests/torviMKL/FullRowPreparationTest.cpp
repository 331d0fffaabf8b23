// The whole-row copy that the conjugate gradient builds for matrices of short
// rows is prepared on the library's threads, a part of the rows each: the
// copy must be the same on any thread count, so that the products it gives
// are the same bits, and a matrix with an entry below the diagonal must be
// refused whichever part holds it.

#include "CsrMatrix.h"
#include "FullRowProduct.h"
#include "ThreadCount.h"
#include "UpperTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace full_row_preparation_test
{

using torvi::mkl::FullRowProduct;

using Triangle = mathlib_test::UpperTriangle;

// Rows coupled to a few rows just after them and, every seventh row, to one far
// away, so that the rows of every part send entries into the rows of parts below.
Triangle coupled(std::int64_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, -0.1);
    std::uniform_int_distribution<std::int64_t> far(1, n - 1);
    Triangle t;
    t.rows = n;
    for (std::int64_t i = 0; i < n; ++i)
    {
        t.rowStart.push_back(static_cast<int>(t.values.size()) + 1);
        std::vector<std::int64_t> row{i};
        for (const std::int64_t d : {1, 2, 5, 40})
            if (i + d < n)
                row.push_back(i + d);
        if (i % 7 == 0)
        {
            const std::int64_t j = far(random);
            if (j > i + 40)
                row.push_back(j);
        }
        for (const std::int64_t j : row)
        {
            t.columns.push_back(static_cast<int>(j) + 1);
            t.values.push_back(j == i ? 50.0 + value(random) : value(random));
        }
    }
    t.rowStart.push_back(static_cast<int>(t.values.size()) + 1);
    return t;
}

class FullRowPreparationTest : public ::testing::Test
{
protected:
    void TearDown() override { torvi::libraryThreads().set(1); }
};

TEST_F(FullRowPreparationTest, EveryThreadCountPreparesTheSameRows)
{
    // Enough rows for several parts on three and eight threads.
    const Triangle t = coupled(70001, 5);
    std::mt19937 random(6);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(t.rows));
    for (double& v : x)
        v = value(random);
    const std::vector<double> reference = t.fullProduct(x);

    std::vector<double> first;
    for (const int threads : {1, 3, 8})
    {
        torvi::libraryThreads().set(threads);
        FullRowProduct rows;
        ASSERT_TRUE(rows.prepare(t.view())) << threads << " threads";
        std::vector<double> y(x.size(), 0.0);
        torvi::libraryThreads().set(1);
        rows.productRows(0, t.rows, x.data(), y.data());
        if (first.empty())
        {
            first = y;
            double largest = 0.0, scale = 0.0;
            for (std::size_t i = 0; i < y.size(); ++i)
            {
                largest = std::max(largest, std::abs(y[i] - reference[i]));
                scale = std::max(scale, std::abs(reference[i]));
            }
            EXPECT_LT(largest / scale, 1e-13);
        }
        EXPECT_EQ(std::memcmp(y.data(), first.data(), sizeof(double) * y.size()), 0) << threads << " threads";
    }
}

TEST_F(FullRowPreparationTest, AnEntryBelowTheDiagonalIsRefusedInAnyPart)
{
    for (const std::int64_t row : {std::int64_t(3), std::int64_t(35000), std::int64_t(69990)})
        for (const int threads : {1, 8})
        {
            Triangle t = coupled(70001, 7);
            // The row's last entry moved left of its diagonal.
            t.columns[static_cast<std::size_t>(t.rowStart[row + 1] - 2)] = static_cast<int>(row - 1) + 1;
            torvi::libraryThreads().set(threads);
            FullRowProduct rows;
            EXPECT_FALSE(rows.prepare(t.view())) << "row " << row << ", " << threads << " threads";
        }
}

} // namespace full_row_preparation_test
