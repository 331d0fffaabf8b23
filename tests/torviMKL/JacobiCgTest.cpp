#include "JacobiCgLoop.h"
#include "MklFixture.h"
#include "SparseTestMatrices.h"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The one-call Jacobi solve (dcg_jacobi) must reproduce, bit for bit, the
// reverse-communication solve answered request by request (the reference loop
// of JacobiCgLoop.cpp, asking the stop test with the recurrence residual and,
// at a claimed end, with the true residual), and through it the Jacobi
// iteration written with Eigen. Compared: the final code, the iterations, the
// residual norms and iterates each stop test sees, and the last iterate.
namespace
{

using mathlib_test::SparseMatrix;
using mathlib_test::TriangleCsr;
namespace cg = torvi::cg;

class JacobiCgTest : public mathlib_test::MklFixture
{
};

struct Trace
{
    int code = 0;
    int iterations = 0;
    std::vector<double> residuals;
    std::vector<int> tests;            // iteration counts handed to the stop test
    std::vector<double> iterateChecks; // a weighted sum of x at each test
    std::vector<double> trueResiduals; // |A x - b| recomputed with Eigen at each test
    Eigen::VectorXd x;
};

// What a stop test records; it ends the solve after `stopAfter` iterations.
struct Recorder
{
    const SparseMatrix* a = nullptr;
    const Eigen::VectorXd* b = nullptr;
    Trace* trace = nullptr;
    int stopAfter = 0;

    bool operator()(double residual, int iterations) const
    {
        trace->residuals.push_back(residual);
        trace->tests.push_back(iterations);
        const Eigen::VectorXd weights = Eigen::VectorXd::LinSpaced(trace->x.size(), 1.0, 2.0);
        trace->iterateChecks.push_back(trace->x.dot(weights));
        trace->trueResiduals.push_back((*a * trace->x - *b).norm());
        return iterations >= stopAfter;
    }
};

Trace protocolSolve(const SparseMatrix& a, const TriangleCsr& upper, const Eigen::VectorXd& b, int limit,
                    int stopAfter, bool withTest)
{
    Trace trace;
    trace.x = Eigen::VectorXd::Constant(upper.rows, 3.0);
    const Recorder recorder{&a, &b, &trace, stopAfter};
    mathlib_test::StopTest stop;
    if (withTest)
        stop = [&](double residual, int iterations, int) { return recorder(residual, iterations); };
    mathlib_test::CgOptions options;
    options.recurrenceStopTest = true;
    const mathlib_test::CgRun run =
        mathlib_test::runJacobiCg(upper, b.data(), trace.x.data(), limit, stop, options);
    trace.code = run.code;
    trace.iterations = run.iterations;
    return trace;
}

int recordingTest(void* context, double residual, int iterations)
{
    return (*static_cast<const Recorder*>(context))(residual, iterations) ? 1 : 0;
}

Trace oneCallSolve(const SparseMatrix& a, const TriangleCsr& upper, const Eigen::VectorXd& b, int limit,
                   int stopAfter, bool withTest)
{
    Trace trace;
    trace.x = Eigen::VectorXd::Constant(upper.rows, 3.0);
    Recorder recorder{&a, &b, &trace, stopAfter};
    const int n = upper.rows;
    std::vector<double> work(4 * static_cast<std::size_t>(n) + 1),
        residual(static_cast<std::size_t>(n) + 1, 42.0);
    trace.code = dcg_jacobi(&n, upper.values.data(), upper.rowStart.data(), upper.columns.data(), b.data(),
                            trace.x.data(), &limit, withTest ? &recordingTest : nullptr, &recorder,
                            work.data(), residual.data(), &trace.iterations);
    mkl_free_buffers();
    if (!withTest)
    {
        EXPECT_EQ(std::count(residual.begin(), residual.end(), 42.0), n + 1)
            << "without a stop test no true residual is formed";
    }
    return trace;
}

void expectSameBits(const Trace& actual, const Trace& expected, const std::string& label)
{
    EXPECT_EQ(actual.code, expected.code) << label;
    EXPECT_EQ(actual.iterations, expected.iterations) << label;
    EXPECT_EQ(actual.residuals, expected.residuals) << label;
    EXPECT_EQ(actual.tests, expected.tests) << label;
    EXPECT_EQ(actual.iterateChecks, expected.iterateChecks) << label;
    EXPECT_TRUE(actual.x == expected.x) << label;
}

struct Model
{
    std::string name;
    SparseMatrix a;
};

std::vector<Model> models()
{
    return {
        {"one row", mathlib_test::randomSpd(1, 0, 0, 1)},
        {"small band", mathlib_test::randomSpd(50, 3, 5, 2)},
        // One chunk and a short second one; then many chunks, the last one partial.
        {"grid 91x91", mathlib_test::gridLaplacian(91, 91, false, 3)},
        {"shuffled grid 150x201", mathlib_test::gridLaplacian(150, 201, true, 4)},
        {"random, far couplings", mathlib_test::randomSpd(40000, 4, 0, 5)},
        // Products by blocks whose windows reach several blocks ahead, and by blocks of several
        // vector chunks with entries both inside and past the windows.
        {"band across blocks", mathlib_test::randomSpd(60000, 20, 9000, 6)},
        {"wide band, large order", mathlib_test::randomSpd(270000, 20, 60000, 7)},
        {"long rows, far couplings", mathlib_test::randomSpd(40000, 20, 0, 8)},
    };
}

TEST_F(JacobiCgTest, GivesTheBitsOfTheProtocolSolveOnAnyThreadCount)
{
    struct Ending
    {
        int limit, stopAfter;
        bool withTest;
        int code;
    };
    // The stop test ends the solve; the limit ends it with the test answering
    // false, and with the test answering true at the limit; no test at all.
    const Ending endings[] = {{400, 17, true, cg::kCompleted},
                              {9, 1000, true, cg::kIterationLimit},
                              {9, 9, true, cg::kCompleted},
                              {12, 0, false, cg::kIterationLimit},
                              {1, 1, true, cg::kCompleted}};
    for (const Model& model : models())
    {
        const TriangleCsr upper = mathlib_test::triangleOf(model.a, true, torvi::kCsrIndexBase);
        const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 11);
        for (const Ending& ending : endings)
        {
            useThreads(1);
            const Trace expected =
                protocolSolve(model.a, upper, b, ending.limit, ending.stopAfter, ending.withTest);
            for (const int threads : {1, 3, 8})
            {
                useThreads(threads);
                const Trace actual =
                    oneCallSolve(model.a, upper, b, ending.limit, ending.stopAfter, ending.withTest);
                const std::string label = model.name + ", limit " + std::to_string(ending.limit) +
                                          ", stop after " + std::to_string(ending.stopAfter) + ", threads " +
                                          std::to_string(threads);
                expectSameBits(actual, expected, label);
                if (upper.rows > 1)
                {
                    EXPECT_EQ(actual.code, ending.code) << label;
                }
                // What the stop test sees is the residual of the iterate it sees, to
                // rounding; a granted end is asked twice, the second time with the
                // true residual.
                for (std::size_t k = 0; k < actual.residuals.size(); ++k)
                    EXPECT_NEAR(actual.residuals[k], actual.trueResiduals[k], 1e-12 * b.norm()) << label;
                if (actual.code == cg::kCompleted && ending.withTest && upper.rows > 1)
                {
                    ASSERT_GE(actual.tests.size(), 2u) << label;
                    EXPECT_EQ(actual.tests.back(), actual.tests[actual.tests.size() - 2]) << label;
                }
            }
        }
    }
}

TEST_F(JacobiCgTest, IteratesAreThoseOfTheJacobiIterationWrittenWithEigen)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(120, 90, true, 21);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 22);
    for (const int iterations : {1, 2, 30})
    {
        const Trace trace = oneCallSolve(a, upper, b, iterations, 0, false);
        EXPECT_EQ(trace.iterations, iterations);
        const Eigen::VectorXd expected = mathlib_test::referenceJacobiIterate(a, b, iterations);
        EXPECT_LT((trace.x - expected).norm(), 1e-10 * expected.norm()) << iterations << " iterations";
    }
}

TEST_F(JacobiCgTest, EdgeCasesEndAsTheProtocolEnds)
{
    // Rows that read the matrix as it stands: an entry left of the diagonal
    // (ignored by the products, so no whole-row copy) and a row without its
    // diagonal (counted as 1 by the preconditioner).
    SparseMatrix a = mathlib_test::gridLaplacian(30, 30, false, 31);
    TriangleCsr upper = mathlib_test::triangleOf(a, true, torvi::kCsrIndexBase);
    TriangleCsr withLowerEntry = upper;
    withLowerEntry.columns[withLowerEntry.rowStart[5] - 1 + 1] = 3; // row 6's second entry now left of it
    SparseMatrix withoutDiagonal = a;
    withoutDiagonal.coeffRef(7, 7) = 0.0;
    withoutDiagonal.prune(0.0);
    const TriangleCsr noDiagonal = mathlib_test::triangleOf(withoutDiagonal, true, torvi::kCsrIndexBase);

    SparseMatrix indefinite = a;
    for (int i = 0; i < indefinite.rows(); i += 2)
        indefinite.coeffRef(i, i) = -indefinite.coeffRef(i, i);
    const TriangleCsr indefiniteUpper = mathlib_test::triangleOf(indefinite, true, torvi::kCsrIndexBase);

    const Eigen::VectorXd b = mathlib_test::randomVector(upper.rows, 32);
    Eigen::VectorXd withNaN = b;
    withNaN[400] = std::numeric_limits<double>::quiet_NaN();
    const Eigen::VectorXd zero = Eigen::VectorXd::Zero(upper.rows);
    constexpr int kAnyCode = 1;
    struct Case
    {
        const char* name;
        const SparseMatrix& a;
        const TriangleCsr& upper;
        const Eigen::VectorXd& b;
        int limit;
        int code;
    };
    const Case cases[] = {
        {"entry left of the diagonal", a, withLowerEntry, b, 20, cg::kIterationLimit},
        // A zero diagonal makes the matrix indefinite: whichever ending the protocol reaches.
        {"row without diagonal", withoutDiagonal, noDiagonal, b, 20, kAnyCode},
        {"indefinite", indefinite, indefiniteUpper, b, 50, cg::kBreakdown},
        {"NaN in b", a, upper, withNaN, 20, cg::kInvalidResidual},
        {"b = 0", a, upper, zero, 20, cg::kCompleted},
        {"limit 0", a, upper, b, 0, cg::kIterationLimit},
    };
    for (const Case& c : cases)
        for (const int threads : mathlib_test::kThreadCounts)
        {
            useThreads(1);
            const Trace expected = protocolSolve(c.a, c.upper, c.b, c.limit, 1000, true);
            useThreads(threads);
            const Trace actual = oneCallSolve(c.a, c.upper, c.b, c.limit, 1000, true);
            const std::string label = std::string(c.name) + ", threads " + std::to_string(threads);
            EXPECT_EQ(actual.code, expected.code) << label;
            if (c.code != kAnyCode)
            {
                EXPECT_EQ(actual.code, c.code) << label;
            }
            EXPECT_EQ(actual.residuals, expected.residuals) << label;
            EXPECT_EQ(actual.tests, expected.tests) << label;
            if (c.code != cg::kInvalidResidual)
            {
                EXPECT_TRUE(actual.x == expected.x) << label;
            }
        }
}

TEST_F(JacobiCgTest, RefusesWhatTheProtocolRefuses)
{
    const SparseMatrix a = mathlib_test::gridLaplacian(4, 4, false, 41);
    const TriangleCsr upper = mathlib_test::triangleOf(a, true, torvi::kCsrIndexBase);
    const Eigen::VectorXd b = Eigen::VectorXd::Ones(upper.rows);
    std::vector<double> work(4 * 16), residual(16), x(16, 5.0);
    int iterations = -1;
    struct Case
    {
        int n, limit, code;
    };
    for (const Case c :
         {Case{16, -1, cg::kInvalidParameters}, Case{-3, 10, cg::kInitFailed}, Case{0, 10, cg::kCompleted}})
    {
        const int code =
            dcg_jacobi(&c.n, upper.values.data(), upper.rowStart.data(), upper.columns.data(), b.data(),
                       x.data(), &c.limit, nullptr, nullptr, work.data(), residual.data(), &iterations);
        EXPECT_EQ(code, c.code) << "n " << c.n << ", limit " << c.limit;
        EXPECT_EQ(iterations, 0);
    }
}

} // namespace
