// Adaptive convergence of the steady step on Laplace problems with known solutions, the test playing
// the driver: steady step, refinement of a copy of the mesh with the step's required areas and its
// analysis, next step. The error is measured in the energy norm, ‖∇(T − T_h)‖ over the domain (unit
// conductivity), by a degree-5 quadrature on every triangle with the result's own element polynomials.
//
// Sources: a unit square with the Dirichlet data of the harmonic function T = e^(2x)·sin(2y) (smooth);
// the L-shaped domain (−1, 1)² without [0, 1] × [−1, 0] with T = r^(2/3)·sin(2θ/3), the classical
// re-entrant corner singularity (Strang & Fix, An Analysis of the Finite Element Method, ch. 8;
// Verfürth, A Review of A Posteriori Error Estimation, 1996, example 1.4): its gradient grows like
// r^(−1/3) at the corner, so uniform meshes converge like h^(2/3) in both orders and an adaptive mesh
// must grade towards the corner.

#include "../../lib_core/StepSimulatorFixtures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <list>
#include <string>
#include <vector>

namespace step_simulator_convergence_validation
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Vec = step_simulator_fixtures::Vec;

constexpr double kConvergencePi = 3.14159265358979323846;

using ScalarField = std::function<double(const Vec&)>;
using VectorField = std::function<Vec(const Vec&)>;

// A region of unit conductivity whose whole boundary is held at the exact solution.
boost::shared_ptr<Mesh> dirichletMesh(const std::list<Vec>& outline, const ScalarField& exact)
{
    auto graph = newGraph();
    Graph::Cycle* cycle = region(*graph, outline, solid(1.0));
    setBoundary(cycle, 0);
    auto solver = makeSolver({{"fixed_temperature", 0.0, 0.0}});
    setProperty(solver, 0, 0,
                boost::make_shared<FieldProperty>([exact](double x, double y) { return exact(Vec(x, y)); }));
    return boost::make_shared<Mesh>(
        build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver));
}

// ‖∇(T − T_h)‖ over the mesh, T_h from the nodal values of the result (corners, and the middle nodes
// of each edge corner(e)–corner(e+1) for quadratic results).
double energyError(const Mesh& mesh, const Result& result, int order, const VectorField& exactGradient)
{
    // Dunavant's 7-point rule, exact for degree 5: (area coordinates, weight).
    const double a1 = 0.059715871789770, b1 = 0.470142064105115, w1 = 0.132394152788506;
    const double a2 = 0.797426985353087, b2 = 0.101286507323456, w2 = 0.125939180544827;
    const std::array<std::pair<std::array<double, 3>, double>, 7> rule{{{{1.0 / 3, 1.0 / 3, 1.0 / 3}, 0.225},
                                                                        {{a1, b1, b1}, w1},
                                                                        {{b1, a1, b1}, w1},
                                                                        {{b1, b1, a1}, w1},
                                                                        {{a2, b2, b2}, w2},
                                                                        {{b2, a2, b2}, w2},
                                                                        {{b2, b2, a2}, w2}}};
    const auto& positions = mesh.getPositions();
    const auto& t = result.temperatures;
    double sum = 0.0;
    for (const auto& triangle : mesh.getTriangles())
    {
        std::array<Vec, 3> p;
        for (int k = 0; k < 3; ++k)
            p[std::size_t(k)] = positions[triangle.corner(k)];
        const double twiceArea = (p[1] - p[0]).cross(p[2] - p[0]);
        std::array<Vec, 3> gradL;
        for (std::size_t i = 0; i < 3; ++i)
        {
            const Vec& pj = p[(i + 1) % 3];
            const Vec& pk = p[(i + 2) % 3];
            gradL[i] = Vec(pj.y - pk.y, pk.x - pj.x) / twiceArea;
        }
        for (const auto& [l, w] : rule)
        {
            Vec g(0.0, 0.0);
            for (std::size_t i = 0; i < 3; ++i)
            {
                const double corner = t[triangle.corner(int(i))];
                if (order == 1)
                    g = g + gradL[i] * corner;
                else
                {
                    const std::size_t j = (i + 1) % 3;
                    const double middle = t[result.getTrianglesExtraNodes()[triangle.id][i]];
                    g = g + gradL[i] * (corner * (4.0 * l[i] - 1.0)) +
                        (gradL[i] * l[j] + gradL[j] * l[i]) * (4.0 * middle);
                }
            }
            const Vec x = p[0] * l[0] + p[1] * l[1] + p[2] * l[2];
            const Vec e = g - exactGradient(x);
            sum += w * 0.5 * twiceArea * e.dot(e);
        }
    }
    return std::sqrt(sum);
}

double smallestAngleOf(const Mesh& mesh)
{
    double smallest = 180.0;
    const auto& p = mesh.getPositions();
    for (const auto& t : mesh.getTriangles())
        for (int k = 0; k < 3; ++k)
        {
            const Vec a = p[t.corner(k)], b = p[t.corner((k + 1) % 3)], c = p[t.corner((k + 2) % 3)];
            const Vec u = b - a, v = c - a;
            smallest =
                std::min(smallest, std::atan2(std::abs(u.cross(v)), u.dot(v)) * 180.0 / kConvergencePi);
        }
    return smallest;
}

struct AdaptiveHistory
{
    std::vector<double> errors;
    std::vector<std::size_t> triangles;
    std::vector<double> smallestAngles;
    boost::shared_ptr<Mesh> finalMesh;
};

// The driver's loop over the refinement steps, one simulator for all of them.
void runAdaptive(const boost::shared_ptr<Mesh>& start, int order, int steps, int cap, double target,
                 const VectorField& exactGradient, AdaptiveHistory& history)
{
    StepRun run;
    boost::shared_ptr<Mesh> mesh = start;
    boost::shared_ptr<Mesh> previousMesh = start;
    boost::shared_ptr<hc::SimulationResultBase<double>> previousResult;
    boost::shared_ptr<hc::SimulationAnalysisBase<double>> previousAnalysis =
        boost::make_shared<Analysis>(Vec(1, 0));
    for (int step = 0; step < steps; ++step)
    {
        SCOPED_TRACE(testing::Message() << "step " << step);
        Input input = steadyInput(mesh, run.progress);
        input.previousSimulationData = previousMesh;
        input.previousResult = previousResult;
        input.previousAnalysis = previousAnalysis;
        input.step = step;
        input.steps = steps;
        input.maxElements = cap;
        input.lastStep = step == steps - 1;
        input.maxTriangleError = target;
        ASSERT_TRUE(run.steady(order, input));
        EXPECT_TRUE(run.simulator->getWarnings().empty());
        history.errors.push_back(energyError(*mesh, run.storage.typedResult(), order, exactGradient));
        history.triangles.push_back(mesh->getTriangles().size());
        history.smallestAngles.push_back(smallestAngleOf(*mesh));
        if (input.lastStep)
            break;
        ASSERT_EQ(run.storage.requiredAreas.size(), mesh->getTriangles().size());
        auto next = boost::make_shared<Mesh>(*mesh);
        next->refine(run.storage.requiredAreas, *run.storage.analysis, cap);
        expectSound(*next);
        previousMesh = mesh;
        previousResult = run.storage.result;
        previousAnalysis = run.storage.analysis;
        mesh = next;
    }
    history.finalMesh = mesh;
}

void expectFallingAtEveryStep(const AdaptiveHistory& history)
{
    // By a margin: an unrefined mesh solved again would only differ by the solver's tolerance.
    for (std::size_t s = 1; s < history.errors.size(); ++s)
        EXPECT_LT(history.errors[s], 0.99 * history.errors[s - 1])
            << "step " << s << " (" << history.triangles[s] << " triangles, " << history.triangles[s - 1]
            << " before)";
}

void logHistory(const char* name, int order, const AdaptiveHistory& history)
{
    std::cout << "[   info   ] " << name << ", order " << order << ":";
    for (std::size_t s = 0; s < history.errors.size(); ++s)
        std::cout << " " << history.triangles[s] << " triangles, error " << history.errors[s]
                  << ", smallest angle " << history.smallestAngles[s] << "°;";
    std::cout << "\n";
}

// The mesh's edges in black on white, for a person to look at; false when the file cannot be written.
bool writeMeshEdges(const Mesh& mesh, double xMin, double yMin, double size, int pixels,
                    const std::string& path)
{
    std::vector<std::uint8_t> grey(std::size_t(pixels) * std::size_t(pixels), 255);
    const double scale = (pixels - 1) / size;
    const auto plot = [&](double x, double y)
    {
        const long px = std::lround((x - xMin) * scale);
        const long py = std::lround((pixels - 1) - (y - yMin) * scale);
        if (px >= 0 && py >= 0 && px < pixels && py < pixels)
            grey[std::size_t(py) * std::size_t(pixels) + std::size_t(px)] = 0;
    };
    const auto& p = mesh.getPositions();
    for (const auto& t : mesh.getTriangles())
        for (int k = 0; k < 3; ++k)
        {
            const Vec a = p[t.corner(k)], b = p[t.corner((k + 1) % 3)];
            const int n = int(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) * scale)) + 1;
            for (int i = 0; i <= n; ++i)
                plot(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels);
    image.height = png_uint_32(pixels);
    image.format = PNG_FORMAT_GRAY;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

struct InSpaceCase
{
    const char* name;
    int order;
    ScalarField exact;
    VectorField gradient;
};

// The measure itself: a solution that lies in the element space is solved exactly, so its error is
// zero up to the solver's tolerance, whatever the mesh.
TEST(StepSimulatorConvergenceValidationTest, ErrorIsZeroWhenTheSolutionLiesInTheElementSpace)
{
    const ScalarField plane = [](const Vec& p) { return 1.0 + 3.0 * p.x - 2.0 * p.y; };
    const VectorField planeGradient = [](const Vec&) { return Vec(3.0, -2.0); };
    const ScalarField saddle = [](const Vec& p) { return p.x * p.x - p.y * p.y + p.x * p.y; };
    const VectorField saddleGradient = [](const Vec& p) { return Vec(2.0 * p.x + p.y, p.x - 2.0 * p.y); };
    const InSpaceCase cases[] = {
        {"plane, linear", 1, plane, planeGradient},
        {"plane, quadratic", 2, plane, planeGradient},
        {"harmonic quadratic, quadratic", 2, saddle, saddleGradient},
    };
    for (const InSpaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdaptiveHistory history;
        runAdaptive(dirichletMesh(rect(0, 0, 1, 1), c.exact), c.order, 3, 1000, 1e-4, c.gradient, history);
        ASSERT_EQ(history.errors.size(), 3u);
        for (const double e : history.errors)
            EXPECT_LT(e, 1e-7);
    }
}

TEST(StepSimulatorConvergenceValidationTest, SmoothSolutionOnASquareConvergesAtEveryStep)
{
    const ScalarField exact = [](const Vec& p) { return std::exp(2.0 * p.x) * std::sin(2.0 * p.y); };
    const VectorField gradient = [](const Vec& p)
    {
        return Vec(2.0 * std::exp(2.0 * p.x) * std::sin(2.0 * p.y),
                   2.0 * std::exp(2.0 * p.x) * std::cos(2.0 * p.y));
    };
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        AdaptiveHistory history;
        const int cap = 4000;
        runAdaptive(dirichletMesh(rect(0, 0, 1, 1), exact), order, 5, cap, 1e-4, gradient, history);
        ASSERT_EQ(history.errors.size(), 5u);
        logHistory("square", order, history);
        expectFallingAtEveryStep(history);
        for (const std::size_t n : history.triangles)
            EXPECT_LE(n, std::size_t(cap));
        for (const double angle : history.smallestAngles)
            EXPECT_GE(angle, 20.7);
    }
}

TEST(StepSimulatorConvergenceValidationTest, CornerSingularityGradesTheMeshTowardsTheCorner)
{
    const auto theta = [](const Vec& p)
    {
        const double a = std::atan2(p.y, p.x);
        return a < 0.0 ? a + 2.0 * kConvergencePi : a;
    };
    const ScalarField exact = [theta](const Vec& p)
    { return std::pow(p.dot(p), 1.0 / 3.0) * std::sin(2.0 * theta(p) / 3.0); };
    // ∇(r^α sin αθ) = α r^(α−1) (sin((α−1)θ), cos((α−1)θ)), α = 2/3.
    const VectorField gradient = [theta](const Vec& p)
    {
        const double r = std::sqrt(p.dot(p));
        const double f = 2.0 / 3.0 * std::pow(r, -1.0 / 3.0);
        const double th = theta(p);
        return Vec(f * std::sin(-th / 3.0), f * std::cos(-th / 3.0));
    };
    const std::list<Vec> outline{Vec(-1, -1), Vec(0, -1), Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(-1, 1)};
    // The cap bounds the count the estimate predicts for the next mesh (area over required area); the
    // triangulator's triangles fall below their area bounds, triangles asked to grow are kept and the
    // angle bound adds triangles around fine ones, so the cap here leaves the estimate room.
    const int cap = 3000;
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        AdaptiveHistory history;
        runAdaptive(dirichletMesh(outline, exact), order, 5, cap, 1e-4, gradient, history);
        ASSERT_EQ(history.errors.size(), 5u);
        logHistory("L-shape", order, history);
        expectFallingAtEveryStep(history);
        for (const std::size_t n : history.triangles)
            EXPECT_LE(n, std::size_t(cap));
        for (const double angle : history.smallestAngles)
            EXPECT_GE(angle, 20.7);

        // Graded: the triangles next to the corner are far smaller than those of the far corner square
        // [−1, −0.5] × [0.5, 1] of the domain.
        const Mesh& mesh = *history.finalMesh;
        double nearArea = 0.0, farArea = 0.0;
        int nearCount = 0, farCount = 0;
        const auto& p = mesh.getPositions();
        for (const auto& t : mesh.getTriangles())
        {
            const Vec c = (p[t.index_0] + p[t.index_1] + p[t.index_2]) / 3.0;
            if (std::sqrt(c.dot(c)) < 0.1)
            {
                nearArea += t.area;
                ++nearCount;
            }
            else if (c.x < -0.5 && c.y > 0.5)
            {
                farArea += t.area;
                ++farCount;
            }
        }
        ASSERT_GT(nearCount, 0);
        ASSERT_GT(farCount, 0);
        EXPECT_LT(nearArea / nearCount, 0.1 * farArea / farCount)
            << nearCount << " triangles near the corner, " << farCount << " far from it";

        const std::string path = std::string(VELTRIN_TEST_OUTPUT_DIR) +
                                 "/StepSimulatorLShapeGradedMeshOrder" + std::to_string(order) + ".png";
        EXPECT_TRUE(writeMeshEdges(mesh, -1.02, -1.02, 2.04, 900, path)) << path;
        const std::string zoomed = std::string(VELTRIN_TEST_OUTPUT_DIR) +
                                   "/StepSimulatorLShapeGradedMeshOrder" + std::to_string(order) +
                                   "Corner.png";
        EXPECT_TRUE(writeMeshEdges(mesh, -0.1, -0.1, 0.2, 900, zoomed)) << zoomed;
    }
}

} // namespace step_simulator_convergence_validation
