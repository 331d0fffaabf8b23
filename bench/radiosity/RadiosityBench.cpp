// Radiosity systems of 250, 1000 and 4000 surfaces, timed stage by stage as solveRadiosity runs them:
// the visibility table (on 1 and on 8 threads), the view factors, and the dense solve of the math
// library, side by side with LAPACK's dgesv over OpenBLAS on the same matrix and thread count.
//
// The model is a radiative cavity of 0.30 × 0.10 m whose outline is cut into the surfaces, with a
// solid fin standing in it (an island in a hole), so that lines of sight are really blocked.
//
// Usage: radiosity_bench [sizes...]   (default 250 1000 4000)
//        radiosity_bench --visibility <size> <threads>   (the table alone)
//        radiosity_bench --dense <order>   (the dense solves alone, on a random matrix)

#include "Graph2DBoundaryInst.h"
#include "heat_conduction_2d/simulation_analysis_util/RadiosityVisibilityFunctor.h"
#include "rad/solver.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <random>
#include <string>
#include <vector>

extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                       const int* ldb, int* info);
extern "C" void openblas_set_num_threads(int threads);

namespace
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Vec = ci::math::vec2<double>;
using Functor = hc::RadiosityVisibilityFunctor<Graph>;
using Solver = sim::rad::solver<double, Vec, Functor>;

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Points along the rectangle outline, counter-clockwise, `count` in all.
std::list<Vec> outline(double x0, double y0, double x1, double y1, int count, bool ccw)
{
    const double w = x1 - x0, h = y1 - y0, perimeter = 2 * (w + h);
    std::list<Vec> points;
    for (int k = 0; k < count; ++k)
    {
        double s = perimeter * k / count;
        Vec p;
        if (s < w)
            p = Vec(x0 + s, y0);
        else if ((s -= w) < h)
            p = Vec(x1, y0 + s);
        else if ((s -= h) < w)
            p = Vec(x1 - s, y1);
        else
            p = Vec(x0, y1 - (s - w));
        points.push_back(p);
    }
    if (!ccw)
        points.reverse();
    return points;
}

struct Model
{
    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>();
    std::vector<Functor::surface_t> surfaces;
    std::vector<Solver::surface_t> radiosity;
    std::vector<double> temperatures;

    explicit Model(int n)
    {
        hc::Material cavity;
        cavity.m_type = hc::Material::Cavity;
        cavity.m_cavityType = hc::Material::Cavity10077Radiosity;
        cavity.m_cavityHeatTransmission = hc::Material::ConvectionRadiation;
        hc::Material solid;
        const int finPoints = 16;
        const auto fin = outline(0.14, 0.0, 0.16, 0.07, finPoints, true);
        Graph::Cycle* hole = graph->addCycle(std::list<Vec>(fin.rbegin(), fin.rend()), nullptr);
        graph->updateCycle(hole, cavity);
        Graph::Cycle* island = graph->addCycle(outline(0.14, 0.02, 0.16, 0.07, finPoints, true), nullptr);
        graph->updateCycle(island, solid);
        Graph::Cycle* region = graph->addCycle(outline(0, 0, 0.3, 0.1, n - finPoints, true), nullptr);
        graph->updateCycle(region, cavity);
        graph->addSubcycles(region, {hole});
        for (const auto* c : {region, hole})
            for (const auto* arch : c->getArches())
            {
                const Vec centre = (arch->v1 + arch->v2) * 0.5;
                surfaces.emplace_back(arch, centre);
                radiosity.push_back({centre, Vec(-arch->dir.y, arch->dir.x), arch->length, 0.9});
                temperatures.push_back(283.15 + 10 * centre.x / 0.3);
            }
        surfaces.emplace_back(nullptr, Vec(0, 0));
        radiosity.push_back({Vec(0, 0), Vec(0, 0), 0.0, 1.0});
        temperatures.push_back(288.15);
    }
};

// Only the table on `threads` threads (for timing the precomputation alone, e.g. under `time`).
void runVisibilityOnly(int n, unsigned threads)
{
    const Model model(n);
    const auto start = std::chrono::steady_clock::now();
    const Functor visibility(*model.graph, model.surfaces, true, hc::Material::ConvectionRadiation, threads);
    std::printf("%zu surfaces, visibility table on %u threads: %.3f s\n", model.surfaces.size() - 1, threads,
                seconds(start));
}

// The dense system solved by the math library and by LAPACK over OpenBLAS on 1 and 8 threads, best
// of a few runs each, with the largest relative difference of the solutions.
void compareDenseSolves(const std::vector<double>& A, const std::vector<double>& rhs)
{
    int size = static_cast<int>(rhs.size());
    const std::size_t un = rhs.size();
    const int n = size;
    std::chrono::steady_clock::time_point start;
    for (const int threads : {1, 8})
    {
        mkl_set_num_threads(threads);
        openblas_set_num_threads(threads);
        double best[2] = {1e300, 1e300};
        double difference = 0;
        const int repeats = n >= 4000 ? 2 : 3;
        std::vector<double> ours, theirs;
        for (int r = 0; r < repeats; ++r)
            for (int which = 0; which < 2; ++which)
            {
                std::vector<double> a = A, b = rhs;
                std::vector<int> pivots(un);
                int info = 0, one = 1;
                start = std::chrono::steady_clock::now();
                if (which == 0)
                    dgesv(&size, &one, a.data(), &size, pivots.data(), b.data(), &size, &info);
                else
                    dgesv_(&size, &one, a.data(), &size, pivots.data(), b.data(), &size, &info);
                best[which] = std::min(best[which], seconds(start));
                if (info != 0)
                    std::printf("dense solve failed: info %d\n", info);
                (which == 0 ? ours : theirs) = b;
            }
        for (std::size_t k = 0; k < un; ++k)
            difference =
                std::max(difference, std::fabs(ours[k] - theirs[k]) / std::max(1.0, std::fabs(theirs[k])));
        std::printf("dense solve %d thread%s  math library %8.3f s   OpenBLAS %8.3f s   ratio %.2f   max "
                    "rel. diff %.1e\n",
                    threads, threads == 1 ? " " : "s", best[0], best[1], best[0] / best[1], difference);
    }
}

// The dense solves alone on a random matrix of the given order, whose rows are interchanged as a
// general matrix needs (unlike the diagonally dominant radiosity systems).
void runDenseOnly(int size)
{
    std::mt19937_64 generator(42);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    const std::size_t un = std::size_t(size);
    std::vector<double> A(un * un), rhs(un);
    for (double& value : A)
        value = entry(generator);
    for (double& value : rhs)
        value = entry(generator);
    std::printf("--- random matrix of order %d ---\n", size);
    compareDenseSolves(A, rhs);
}

void run(int n)
{
    const Model model(n);
    const int size = int(model.surfaces.size());
    std::printf("--- %d surfaces (system order %d) ---\n", size - 1, size);

    // Visibility on one thread: the table filled pair by pair on the caller's thread.
    auto start = std::chrono::steady_clock::now();
    {
        const Functor serial(*model.graph, model.surfaces, true, hc::Material::ConvectionRadiation, 1);
        for (int i = 0; i < size; ++i)
            for (int j = i + 1; j < size; ++j)
                serial(i, j);
    }
    const double visibility1 = seconds(start);
    start = std::chrono::steady_clock::now();
    const Functor visibility(*model.graph, model.surfaces, true, hc::Material::ConvectionRadiation, 8);
    const double visibility8 = seconds(start);
    std::printf("visibility table       1 thread %8.3f s   8 threads %8.3f s   speed-up %.2fx\n", visibility1,
                visibility8, visibility1 / visibility8);
    std::printf("visibility cache       %.1f MB\n", double(visibility.cacheMemory()) / (1024.0 * 1024.0));

    start = std::chrono::steady_clock::now();
    std::vector<double> F;
    Solver::view_factors(model.radiosity, visibility, F);
    std::printf("view factors           %8.3f s\n", seconds(start));

    // The matrix of the radiosity equations, as the solver builds it.
    const std::size_t un = std::size_t(size);
    std::vector<double> A(un * un), rhs(un);
    for (std::size_t a = 0; a < un; ++a)
    {
        rhs[a] =
            model.radiosity[a].emissivity * sim::rad::stefan_boltzmann * std::pow(model.temperatures[a], 4);
        for (std::size_t b = 0; b < un; ++b)
            A[a * un + b] = b == a ? 1.0 : -(1 - model.radiosity[b].emissivity) * F[a * un + b];
    }
    compareDenseSolves(A, rhs);

    mkl_set_num_threads(8);
    std::vector<double> q;
    start = std::chrono::steady_clock::now();
    Solver().solve(model.radiosity, model.temperatures, visibility, q);
    std::printf("solve (factors + LU)   %8.3f s\n", seconds(start));
}

} // namespace

int main(int argc, char** argv)
{
    torviMKLLoad();
    if (argc == 4 && std::string(argv[1]) == "--visibility")
    {
        runVisibilityOnly(std::atoi(argv[2]), unsigned(std::atoi(argv[3])));
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--dense")
    {
        runDenseOnly(std::atoi(argv[2]));
        return 0;
    }
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty())
        sizes = {250, 1000, 4000};
    for (const int n : sizes)
        run(n);
    return 0;
}
