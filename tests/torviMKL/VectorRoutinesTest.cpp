#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Level-1 routines against Eigen on the same data, including BLAS increments
// (a negative increment walks the vector from its far end).
namespace
{

using mathlib_test::randomVector;

class VectorRoutinesTest : public mathlib_test::MklFixture
{
};

// The n logical elements of a BLAS vector with increment inc in storage s.
Eigen::VectorXd gather(const std::vector<double>& s, int n, int inc)
{
    Eigen::VectorXd v(n);
    const long start = inc < 0 ? long(1 - n) * inc : 0;
    for (int i = 0; i < n; ++i)
        v[i] = s[static_cast<std::size_t>(start + long(i) * inc)];
    return v;
}

std::vector<double> storage(int n, int inc, unsigned seed)
{
    const Eigen::VectorXd v = randomVector(std::max(1, n * std::abs(inc)), seed);
    return std::vector<double>(v.data(), v.data() + v.size());
}

struct IncrementCase
{
    int n;
    int incx;
    int incy;
};

const IncrementCase kIncrementCases[] = {{1, 1, 1},     {17, 1, 1},    {200000, 1, 1}, {1000, 2, 3},
                                         {1000, -1, 1}, {1000, 3, -2}, {0, 1, 1},      {-3, 1, 1}};

TEST_F(VectorRoutinesTest, AxpyAddsScaledVector)
{
    for (const int threads : mathlib_test::kThreadCounts)
        for (const IncrementCase& c : kIncrementCases)
        {
            useThreads(threads);
            const std::vector<double> x = storage(c.n, c.incx, 1);
            std::vector<double> y = storage(c.n, c.incy, 2);
            const int n = std::max(c.n, 0);
            const double alpha = -0.75;
            const Eigen::VectorXd expected = alpha * gather(x, n, c.incx) + gather(y, n, c.incy);
            daxpy(&c.n, &alpha, x.data(), &c.incx, y.data(), &c.incy);
            EXPECT_LE((gather(y, n, c.incy) - expected).lpNorm<Eigen::Infinity>(), 1e-15)
                << "n " << c.n << " incx " << c.incx << " incy " << c.incy << " threads " << threads;
        }
}

TEST_F(VectorRoutinesTest, AxpyNormGivesTheBitsOfAxpyThenNorm)
{
    // Every increment form, alpha 0, and a vector whose squares underflow (the
    // scaled way of the norm), on one and on several threads.
    struct Case
    {
        IncrementCase increments;
        double alpha;
        double scale;
    };
    std::vector<Case> cases;
    for (const IncrementCase& c : kIncrementCases)
        cases.push_back({c, -1.0, 1.0});
    cases.push_back({{200000, 1, 1}, 0.0, 1.0});
    cases.push_back({{200000, 1, 1}, 0.375e-160, 1e-160});
    for (const int threads : mathlib_test::kThreadCounts)
        for (const Case& c : cases)
        {
            useThreads(threads);
            const IncrementCase& i = c.increments;
            const std::vector<double> x = storage(i.n, i.incx, 3);
            std::vector<double> y = storage(i.n, i.incy, 4);
            for (double& v : y)
                v *= c.scale;
            std::vector<double> separate = y;
            daxpy(&i.n, &c.alpha, x.data(), &i.incx, separate.data(), &i.incy);
            const double expected = dnrm2(&i.n, separate.data(), &i.incy);
            const double norm = daxpy_nrm2(&i.n, &c.alpha, x.data(), &i.incx, y.data(), &i.incy);
            const std::string label = "n " + std::to_string(i.n) + " incx " + std::to_string(i.incx) + " incy " +
                                      std::to_string(i.incy) + " alpha " + std::to_string(c.alpha) +
                                      " threads " + std::to_string(threads);
            EXPECT_EQ(norm, expected) << label;
            EXPECT_EQ(y, separate) << label;
            const int n = std::max(i.n, 0);
            EXPECT_NEAR(norm / std::max(gather(separate, n, i.incy).stableNorm(), 1e-300), n > 0 ? 1.0 : 0.0, 1e-13) << label;
        }
}

TEST_F(VectorRoutinesTest, CopyCopiesEveryElement)
{
    for (const int threads : mathlib_test::kThreadCounts)
        for (const IncrementCase& c : kIncrementCases)
        {
            useThreads(threads);
            const std::vector<double> x = storage(c.n, c.incx, 3);
            std::vector<double> y = storage(c.n, c.incy, 4);
            const int n = std::max(c.n, 0);
            const Eigen::VectorXd expected = gather(x, n, c.incx);
            dcopy(&c.n, x.data(), &c.incx, y.data(), &c.incy);
            EXPECT_EQ(gather(y, n, c.incy), expected) << "n " << c.n << " threads " << threads;
        }
}

TEST_F(VectorRoutinesTest, Norm2IsTheEuclideanNorm)
{
    for (const int threads : mathlib_test::kThreadCounts)
        for (const IncrementCase& c : kIncrementCases)
        {
            useThreads(threads);
            const std::vector<double> x = storage(c.n, c.incx, 5);
            const int n = std::max(c.n, 0);
            const double expected = gather(x, n, c.incx).norm();
            EXPECT_NEAR(dnrm2(&c.n, x.data(), &c.incx), expected, 1e-13 * (1.0 + expected))
                << "n " << c.n << " threads " << threads;
        }
}

TEST_F(VectorRoutinesTest, Norm2NeitherOverflowsNorUnderflows)
{
    struct Case
    {
        double value;
        int n;
    };
    // Squares of these overflow to infinity or underflow to zero or to subnormals.
    for (const Case c : {Case{1e300, 4}, Case{1e-300, 4}, Case{3e-160, 100000}, Case{1e200, 100000}})
    {
        const std::vector<double> x(static_cast<std::size_t>(c.n), c.value);
        const int one = 1;
        const double expected = c.value * std::sqrt(double(c.n));
        EXPECT_NEAR(dnrm2(&c.n, x.data(), &one) / expected, 1.0, 1e-14) << c.value;
    }
    const int three = 3;
    const int one = 1;
    const double withNan[] = {1.0, std::numeric_limits<double>::quiet_NaN(), 1e300};
    EXPECT_TRUE(std::isnan(dnrm2(&three, withNan, &one)));
    const double withInfinity[] = {1.0, std::numeric_limits<double>::infinity(), 2.0};
    EXPECT_EQ(dnrm2(&three, withInfinity, &one), std::numeric_limits<double>::infinity());
}

TEST_F(VectorRoutinesTest, ElementwiseProduct)
{
    for (const int threads : mathlib_test::kThreadCounts)
        for (const int n : {0, 5, 300001})
        {
            useThreads(threads);
            const Eigen::VectorXd a = randomVector(n, 6);
            const Eigen::VectorXd b = randomVector(n, 7);
            Eigen::VectorXd r = Eigen::VectorXd::Constant(n, 99.0);
            vdMul(n, a.data(), b.data(), r.data());
            EXPECT_EQ(r, a.cwiseProduct(b)) << "n " << n << " threads " << threads;
        }
}

TEST_F(VectorRoutinesTest, BandedProductInEveryForm)
{
    struct Case
    {
        char trans;
        int m, n, kl, ku, incx, incy;
        double alpha, beta;
    };
    const Case cases[] = {
        {'N', 7, 5, 2, 1, 1, 1, 1.5, 0.0},  {'n', 5, 7, 0, 3, 2, -1, -1.0, 0.5},
        {'T', 7, 5, 2, 1, 1, 1, 0.25, 1.0}, {'C', 6, 6, 5, 5, -2, 3, 2.0, -1.0},
        {'N', 9, 9, 1, 1, 1, 1, 0.0, 2.0},  {'t', 1, 1, 0, 0, 1, 1, 3.0, 0.0},
    };
    for (const Case& c : cases)
    {
        const int lda = c.kl + c.ku + 2; // one spare row, which must not be read
        Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(c.m, c.n);
        std::vector<double> band(static_cast<std::size_t>(lda * c.n),
                                 std::numeric_limits<double>::quiet_NaN());
        const Eigen::VectorXd values = randomVector(c.m * c.n, 8);
        for (int j = 0; j < c.n; ++j)
            for (int i = std::max(0, j - c.ku); i <= std::min(c.m - 1, j + c.kl); ++i)
            {
                dense(i, j) = values[i * c.n + j];
                band[static_cast<std::size_t>(c.ku + i - j + j * lda)] = dense(i, j);
            }
        const bool plain = c.trans == 'N' || c.trans == 'n';
        const int lx = plain ? c.n : c.m;
        const int ly = plain ? c.m : c.n;
        const std::vector<double> x = storage(lx, c.incx, 9);
        std::vector<double> y = storage(ly, c.incy, 10);
        const Eigen::VectorXd op = plain ? Eigen::VectorXd(dense * gather(x, lx, c.incx))
                                         : Eigen::VectorXd(dense.transpose() * gather(x, lx, c.incx));
        const Eigen::VectorXd expected = c.alpha * op + c.beta * gather(y, ly, c.incy);
        dgbmv(&c.trans, &c.m, &c.n, &c.kl, &c.ku, &c.alpha, band.data(), &lda, x.data(), &c.incx, &c.beta,
              y.data(), &c.incy);
        EXPECT_LE((gather(y, ly, c.incy) - expected).lpNorm<Eigen::Infinity>(), 1e-14) << "trans " << c.trans;
    }
}

TEST_F(VectorRoutinesTest, BandedProductIgnoresInvalidArguments)
{
    const double a[4] = {1, 2, 3, 4};
    const double x[2] = {1, 1};
    double y[2] = {5, 6};
    const double alpha = 1.0;
    const double beta = 0.0;
    const int two = 2;
    const int one = 1;
    const int zero = 0;
    const char bad = 'X';
    const char plain = 'N';
    dgbmv(&bad, &two, &two, &zero, &zero, &alpha, a, &one, x, &one, &beta, y, &one);
    dgbmv(&plain, &two, &two, &one, &one, &alpha, a, &one, x, &one, &beta, y, &one); // lda < kl + ku + 1
    dgbmv(&plain, &two, &two, &zero, &zero, &alpha, a, &one, x, &zero, &beta, y, &one);
    EXPECT_EQ(y[0], 5.0);
    EXPECT_EQ(y[1], 6.0);
}

} // namespace
