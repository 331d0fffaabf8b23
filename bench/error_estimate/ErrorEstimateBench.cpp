// Times, on a layered wall section refined to about 100,000 triangles, per element order: the steady
// conjugate-gradient solve of the model, the error estimate of the solved step, and the refinement of
// the mesh with the estimate's areas next to the triangulator alone on the same input. Best of three,
// alternating. Usage: error_estimate_bench [triangles]
#include "FemSolversInst.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "geometry/graph2D/algorithm/Triangulation.h"
#include "heat_conduction_2d/step_simulator/ErrorEstimate.h"
#include "triangle/triangulate.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <thread>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Vec = ci::math::vec2<double>;

// Wall time of one call of f, including whatever f does on other threads. The steady clock does
// not jump when the system time is set, so the difference cannot be negative.
double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the calling thread: on a machine shared with other work, the refinement and the
// triangulator alone (both single-threaded) are compared on it next to the wall times.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // 2 s and 500,000,000 ns give 2.5. Only differences between two calls on the same thread mean
    // anything, and work handed to other threads is not counted.
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Keeps the smallest of the wall times, the run least disturbed by other work. With runs at 0 the
// start value 1e300 comes back unchanged.
double best(int runs, const std::function<void()>& f)
{
    double b = 1e300;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, seconds(f));
    return b;
}

// A wall of four layers (plaster, brick, insulation, plaster) 1 m high, with a thin 5 mm layer.
Mesh wall(double targetTriangles)
{
    auto graph = boost::make_shared<Graph>();
    // Layer edges in metres: neighbours bound the layers, so the widths are 15, 250, 100 and 5 mm
    // and the whole wall is 0.37 m thick.
    const double xs[] = {0.0, 0.015, 0.265, 0.365, 0.37};
    for (int i = 0; i < 4; ++i)
    {
        hc::Material m;
        m.m_type = hc::Material::Standard;
        m.m_strName = L"layer";
        auto* cycle = graph->addCycle(
            std::list<Vec>{Vec(xs[i], 0), Vec(xs[i + 1], 0), Vec(xs[i + 1], 1), Vec(xs[i], 1)}, nullptr);
        graph->updateCycle(cycle, m);
    }
    Mesh mesh(graph, {}, hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation, false);
    // Uniform areas until the count is reached.
    for (int round = 0; round < 30 && double(mesh.getTriangles().size()) < 0.9 * targetTriangles; ++round)
    {
        // The section is 0.37 m by 1 m, so this is the mean area at the wanted count: 3.7e-6 for
        // 100,000 triangles. The list is rebuilt every round because it needs one entry per
        // triangle and refine changes their number. After 30 rounds the mesh is returned even if
        // it is still below 90 % of the target.
        const double area = 0.37 / targetTriangles;
        std::vector<double> areas(mesh.getTriangles().size(), area);
        hc::SimulationAnalysis2D analysis;
        mesh.refine(areas, analysis, 0);
    }
    return mesh;
}

template <class Traits> struct Model
{
    std::vector<typename Traits::domain_group_variant_t> domain;
    std::vector<typename Traits::boundary_group_variant_t> boundary;
    // Per mesh triangle, the index of its group in domain and its position in that group. modelOf
    // fills a single group, so the third triangle has (0, 2).
    std::vector<std::pair<int, int>> elementOf;
    std::vector<typename Traits::point_t> points; // nodes, then middle nodes
    // Entries 0 to 2 are the corners, and entry 3 + k is the middle of the edge from corner k to
    // corner (k + 1) % 3. For linear elements the last three stay 0 and name no node of the
    // triangle.
    std::vector<std::array<unsigned, 6>> nodes;
    // Node index and the temperature held there, in °C.
    std::vector<std::pair<unsigned, double>> fixed;
};

// Builds the solver's input from the mesh. All layers get the same conductivity, so the layers
// shape the mesh but not the temperature field. The list boundary stays empty: the field is driven
// by the fixed temperatures alone.
template <class Traits> Model<Traits> modelOf(const Mesh& mesh)
{
    using P = typename Traits::point_t;
    constexpr bool quadratic = Traits::triangle_shape_t::node_count == 6;
    Model<Traits> model;
    for (const auto& p : mesh.getPositions())
        model.points.push_back(P(p.x, p.y));
    // Keyed by the edge's two corner indices, the smaller first, so that the two triangles sharing
    // an edge find the same middle node although they may run along it in opposite directions.
    std::map<std::pair<unsigned, unsigned>, unsigned> middles;
    typename Traits::domain_group1_t group;
    const typename Traits::conduction_function_t conduction(
        [l = typename Traits::lambda_t(0.8, 0.8)](const typename Traits::triangle_shape_t::domain_type&)
        { return l; });
    // Zero storage, as the solve is steady.
    const typename Traits::storage_function_t storage(
        [c = 0.0](const typename Traits::triangle_shape_t::domain_type&) { return c; });
    for (const auto& t : mesh.getTriangles())
    {
        std::array<unsigned, 6> n{t.index_0, t.index_1, t.index_2, 0, 0, 0};
        if (quadratic)
            for (int k = 0; k < 3; ++k)
            {
                // Corners 7 and 4 give the key (4, 7). The pair returned by std::minmax refers to
                // entries of n, which is fine here because only entries 3 to 5 are written while
                // it lives.
                const auto key = std::minmax(n[k], n[(k + 1) % 3]);
                auto found = middles.find(key);
                if (found == middles.end())
                {
                    const P& a = model.points[key.first];
                    const P& b = model.points[key.second];
                    // The new node's index is the size of points before the push_back below, so
                    // these two statements must keep their order. The push may move the storage a
                    // and b refer to, but the midpoint is computed before that and neither is used
                    // afterwards.
                    found = middles.emplace(key, unsigned(model.points.size())).first;
                    model.points.push_back(P(0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1])));
                }
                n[3 + k] = found->second;
            }
        model.nodes.push_back(n);
        // Must come before the element is added: the size at this moment is the position the
        // element will take.
        model.elementOf.emplace_back(0, int(group.elements.size()));
        group.elements.emplace_back(n.data(), model.points[n[0]], model.points[n[1]], model.points[n[2]],
                                    conduction, storage);
    }
    model.domain.push_back(group);
    // 20 °C on the left face, 0 °C on the right face, a bump in the middle of the right face.
    for (unsigned i = 0; i < model.points.size(); ++i)
    {
        // Middle nodes are in points too, so those on the two faces are fixed like the corners. At
        // x = 0.37 a node at y = 0.45 gets 10 °C and one at y = 0.7 gets 0 °C.
        const P& p = model.points[i];
        if (p[0] < 1e-12)
            model.fixed.emplace_back(i, 20.0);
        else if (p[0] > 0.37 - 1e-12)
            model.fixed.emplace_back(i, std::abs(p[1] - 0.5) < 0.1 ? 10.0 : 0.0);
    }
    return model;
}

// Gradient coefficients per triangle as the result gives them (offset 0): 1 (linear) or 3 per
// component.
template <class Traits>
void gradients(const Model<Traits>& model, const std::vector<double>& t, std::vector<double>& dx,
               std::vector<double>& dy)
{
    constexpr bool quadratic = Traits::triangle_shape_t::node_count == 6;
    using Shape = typename Traits::triangle_shape_t;
    dx.clear();
    dy.clear();
    for (const auto& n : model.nodes)
    {
        const Shape shape(model.points[n[0]], model.points[n[1]], model.points[n[2]]);
        // Sums node temperature times shape function derivative at the barycentric point l, over
        // three or six nodes.
        const auto gradientAt = [&](const typename Shape::domain_type& l, double& gx, double& gy)
        {
            gx = gy = 0;
            for (unsigned k = 0; k < Shape::node_count; ++k)
            {
                double a, b;
                shape.gradient(k, l, a, b);
                gx += t[n[k]] * a;
                gy += t[n[k]] * b;
            }
        };
        if (!quadratic)
        {
            double gx, gy;
            // The gradient of a linear element is constant, so one value at the centroid describes
            // it.
            gradientAt(typename Shape::domain_type(1.0 / 3, 1.0 / 3, 1.0 / 3), gx, gy);
            dx.push_back(gx);
            dy.push_back(gy);
            continue;
        }
        // The linear gradient through its values at the corners: c0 + c1 x + c2 y.
        double gx[3], gy[3];
        for (int k = 0; k < 3; ++k)
        {
            // Corner k has barycentric coordinate k equal to 1 and the others 0, so this needs a
            // default-constructed domain_type to hold zeros.
            typename Shape::domain_type l;
            l[k] = 1.0;
            gradientAt(l, gx[k], gy[k]);
        }
        const auto& p0 = model.points[n[0]];
        const auto& p1 = model.points[n[1]];
        const auto& p2 = model.points[n[2]];
        // Twice the signed area of the triangle. It divides both coefficients below, so the
        // corners must not lie on one line.
        const double det = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1]);
        for (const auto& [g, out] : {std::make_pair(gx, &dx), std::make_pair(gy, &dy)})
        {
            // Cramer's rule on the differences to corner 0. For corners (0,0), (1,0), (0,1) with
            // values 2, 5, 4: det = 1, c1 = 3, c2 = 2 and c0 = 2, which is 2 + 3x + 2y.
            const double c1 = ((g[1] - g[0]) * (p2[1] - p0[1]) - (g[2] - g[0]) * (p1[1] - p0[1])) / det;
            const double c2 = ((g[2] - g[0]) * (p1[0] - p0[0]) - (g[1] - g[0]) * (p2[0] - p0[0])) / det;
            // The constant term is moved from corner 0 to the coordinate origin, so x and y are
            // the mesh's own coordinates.
            out->insert(out->end(), {g[0] - c1 * p0[0] - c2 * p0[1], c1, c2});
        }
    }
}

// Measures one element order in sequence: the solve fills temperatures, the gradients come from
// them, the estimate turns these into areas, and the refinement consumes the areas.
template <class Traits> void order(const char* name, const Mesh& base)
{
    Model<Traits> model = modelOf<Traits>(base);
    std::vector<double> temperatures(model.points.size());
    int iterations = 0;
    const double solve =
        best(3,
             [&]
             {
                 // Each run solves its own copies, so model.domain reaches the estimate as it was
                 // built. The copying is part of the measured time.
                 auto domain = model.domain;
                 auto boundary = model.boundary;
                 hc::steady_solver_t<Traits>().solve(
                     unsigned(model.points.size()), domain, boundary, model.fixed, temperatures, 100000,
                     [&](double r, int i, int)
                     {
                         iterations = i;
                         return r < 1e-9;
                     },
                     false);
             });
    std::vector<double> dx, dy, errors, areas;
    // Done once outside the timing, so the estimate's figure does not include it.
    gradients(model, temperatures, dx, dy);
    const double estimate =
        best(3,
             [&]
             {
                 hc::estimateError<Graph, Traits>(base, dx, dy, model.domain, model.elementOf, 0.0, errors,
                                                  areas, 0.05, 0.5, int(base.getTriangles().size()) * 3);
             });
    std::printf("%s: %zu triangles, %zu nodes; CG solve %.3f s (%d iterations), estimate %.3f s (%.2f of the "
                "solve)\n",
                name, base.getTriangles().size(), model.points.size(), solve, iterations, estimate,
                estimate / solve);

    // Refinement with the estimate's areas, next to the triangulator alone on the same input.
    double refine = 1e300, alone = 1e300, refineProcessor = 1e300, aloneProcessor = 1e300;
    std::size_t refinedTriangles = 0;
    Triangle::TriangulateReport report;
    for (int run = 0; run < 3; ++run)
    {
        // refine changes the mesh, so every run starts from a new copy of base, made before the
        // clocks start.
        Mesh copy(base, false);
        hc::SimulationAnalysis2D analysis;
        const double refineStart = threadSeconds();
        refine = std::min(refine, seconds([&] { copy.refine(areas, analysis, 0); }));
        // The wall and processor minima are kept separately and may come from different runs.
        refineProcessor = std::min(refineProcessor, threadSeconds() - refineStart);
        refinedTriangles = copy.getTriangles().size();

        Triangle::triangulateio in{}, out{};
        in.numberofcorners = 3;
        std::vector<double> points;
        for (const auto& p : base.getPositions())
            points.insert(points.end(), {p.x, p.y});
        std::vector<int> segments, markers, corners;
        for (std::size_t s = 0; s < base.getSegments().size(); ++s)
        {
            segments.insert(segments.end(),
                            {int(base.getSegments()[s].index0), int(base.getSegments()[s].index1)});
            // Markers start at 1 because Triangle uses 0 for an unmarked segment.
            markers.push_back(int(s) + 1);
        }
        std::vector<double> attributes;
        for (const auto& t : base.getTriangles())
        {
            corners.insert(corners.end(), {int(t.index_0), int(t.index_1), int(t.index_2)});
            // Two attributes per triangle, matching numberoftriangleattributes below.
            attributes.insert(attributes.end(), {double(t.cycle_id), double(t.id)});
        }
        // A copy, so that areas stays as estimated for the next run.
        std::vector<double> areaList = areas;
        // The input only borrows the vectors' storage: they must not grow or go away before
        // triangulate returns.
        in.pointlist = points.data();
        in.numberofpoints = int(base.getPositions().size());
        in.segmentlist = segments.data();
        in.segmentmarkerlist = markers.data();
        in.numberofsegments = int(markers.size());
        in.trianglelist = corners.data();
        in.triangleattributelist = attributes.data();
        in.numberoftriangleattributes = 2;
        in.trianglearealist = areaList.data();
        in.numberoftriangles = int(base.getTriangles().size());
        const double aloneStart = threadSeconds();
        // Among the switches, z counts indices from zero as the lists above do, r refines the
        // given triangles, a applies the area list and q25 asks for angles of at least 25 degrees.
        alone = std::min(alone,
                         seconds([&] { Triangle::triangulate("DzQpraq25n", &in, &out, nullptr, report); }));
        aloneProcessor = std::min(aloneProcessor, threadSeconds() - aloneStart);
        // Only the output is released here, after the clocks were read. The input arrays belong to
        // the vectors.
        ci::geometry::deleteTriangleIO(out, false);
    }
    std::printf(
        "%s: refinement %.3f s, triangulator alone %.3f s, ratio %.2f (processor %.3f s and %.3f s, ratio "
        "%.2f); %zu -> %zu triangles, smallest angle %.2f, q25 relaxed: %s, stopped: %s\n",
        name, refine, alone, refine / alone, refineProcessor, aloneProcessor,
        refineProcessor / aloneProcessor, base.getTriangles().size(), refinedTriangles, report.minimumAngle,
        report.angleRelaxed ? "yes" : "no", report.refinementStopped ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0, for which wall skips its refinement loop.
    const double target = argc > 1 ? std::atof(argv[1]) : 100000.0;
    // Both libraries are loaded ahead of the measurements, so this work is in none of the figures.
    torviMKLLoad();
    torviIPPLoad();
    std::printf("hardware threads: %u\n", std::thread::hardware_concurrency());
    // Both element orders get this same mesh by const reference, so their figures are for the same
    // triangles.
    const Mesh mesh = wall(target);
    order<hc::LinearStepSimulatorSolver<double>>("linear", mesh);
    order<hc::QuadraticStepSimulatorSolver<double>>("quadratic", mesh);
    return 0;
}
