// Timed program (not part of the test run):
//   simulation_analysis_bench
// For meshes of about 10,000, 50,000 and 100,000 triangles (a grid of 1 cm cells, each a region with
// 4 nodes on each side, meshed without added points), in linear and quadratic order:
// 1. the steady solve of the mesh: element groups built directly from the mesh triangles, environment
//    air on the outer edges (20 °C left half, 0 °C right half), assembly, reduction and the conjugate
//    gradient of the math library;
// 2. the analysis pass over the solved result (the analysis constructor);
// 3. the segment temperature analysis with its condensation scan alone, per metre of boundary (every
//    outer segment scanned again in pieces of 0.5 mm).

#include "../common/CellOutline.h"
#include "FemSolversInst.h"
#include "SimulationAnalisysInst.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Analysis = hc::SimulationAnalysis2D;
using Vec = ci::math::vec2<double>;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Side of one cell in metres. It fixes both the cell positions and the line that splits the two
// climates.
constexpr double kCell = 0.01;

// Builds a square of cells x cells regions. Each outline is added as its own cycle with its own
// material, and the outer arches get their boundary IDs once all cycles are in, because only then
// is it known which arches border a single region.
boost::shared_ptr<Graph> detail(int cells, int perSide)
{
    auto graph = boost::make_shared<Graph>(Vec(1, 1), true);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            const double x0 = i * kCell, y0 = j * kCell;
            auto* cycle = graph->addCycle(bench_grid::cellOutline(x0, y0, kCell, perSide), nullptr);
            // A refused cell ends the program, since a grid with a hole would change the triangle
            // count and the outer boundary.
            if (cycle == nullptr)
                std::exit(1);
            hc::Material m;
            // The conductivity follows the diagonals: cell (2, 4) gives 6 % 5 = 1 and so 0.6.
            // Cells that share a side differ by one in i + j, so they never have the same value.
            m.m_conductivity = {0.5 + 0.1 * ((i + j) % 5), 0.5 + 0.1 * ((i + j) % 5), 0.5};
            graph->updateCycle(cycle, m);
        }
    // Outer arches: boundary 0 on the left half, 1 on the right half.
    const double middle = cells * kCell / 2;
    // The midpoint of an arch decides its half, and one exactly on the middle goes to the right.
    // With 27 cells the middle is at 0.135 m, inside the fourteenth column.
    for (auto* arch : graph->getArches())
    {
        const auto entry = graph->getArchAdjacencyMap().find(arch->getID());
        // One adjacent cycle marks an outer arch. Arches between two cells keep the ID they had.
        if (entry != graph->getArchAdjacencyMap().end() && entry->second != nullptr && entry->second->size() == 1)
            arch->boundaryID = (arch->v1.x + arch->v2.x) / 2 < middle ? 0 : 1;
    }
    return graph;
}

// The IDs 0 and 1 are those that detail() puts on the outer arches. The resistances and air
// temperatures appear again as numbers in solve(), so both places must change together or the
// solve and the analysis describe different climates.
boost::shared_ptr<hc::BoundarySolver> solver()
{
    std::vector<ci::ParameterMap> boundaries;
    for (int i = 0; i < 2; ++i)
        boundaries.push_back(ci::ParameterMap{
            {"id", i},
            {"name", std::wstring(i == 0 ? L"inside" : L"outside")},
            {"type", std::string("environment_air")},
            {"flows", ci::ParameterMap{{"surface_resistance", i == 0 ? 0.13 : 0.04},
                                       {"air_temperature", i == 0 ? 20.0 : 0.0},
                                       {"surface_resistance_type", std::string("fixed")}}}});
    return boost::make_shared<hc::BoundarySolver>(ci::ParameterMap{}, boundaries, ci::ParameterMap{}, ci::ParameterMap{},
                                                  ci::ParameterMap{}, nullptr, hc::BoundarySolver::ConnectedTest(),
                                                  hc::BoundarySolver::UsedTest(), "flows", L"", true);
}

template <class Traits> struct SolveTiming
{
    // Wall time of building the element groups and solving; creating the middle nodes is left out.
    double seconds = 0;
    // One value per node, with the middle nodes included in quadratic order.
    std::vector<double> temperatures;
};

// Element groups straight from the mesh, then the steady solve.
template <class Traits> SolveTiming<Traits> solve(const Mesh& mesh)
{
    using Point = typename Traits::point_t;
    using Domain = typename Traits::triangle_shape_t::domain_type;
    constexpr bool quadratic = Traits::triangle_shape_t::node_count == 6;
    const auto& positions = mesh.getPositions();
    std::vector<Vec> points = positions;
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    // Runs before the clock starts. The edge map and the per-triangle lists it fills are read
    // below only in quadratic order.
    hc::generateMiddleNodes(quadratic ? 2 : 1, positions, mesh.getTriangles(), mesh.getCycles(), nodeMap, edges, points,
                            extra, false);
    extra.resize(mesh.getTriangles().size());

    const auto start = Clock::now();
    std::vector<typename Traits::domain_group_variant_t> domain;
    std::vector<typename Traits::boundary_group_variant_t> boundary;
    typename Traits::domain_group1_t group;
    group.elements.reserve(mesh.getTriangles().size());
    // Zero storage everywhere, as a steady state holds no heat back.
    const typename Traits::storage_function_t storage([](const Domain&) { return 0.0; });
    for (const auto& cycle : mesh.getCycles())
    {
        ci::math::vec2<double> k;
        cycle.getConductivity(k, 10.0);
        const typename Traits::lambda_t lambda(k.x, k.y);
        // Captured by value, so the function does not depend on a local of this loop pass. All
        // triangles of a region share it.
        const typename Traits::conduction_function_t conduction([lambda](const Domain&) { return lambda; });
        for (const unsigned t : cycle.triangle_indices)
        {
            const auto& tri = mesh.getTriangles()[t];
            // Corners come first, then the three middle nodes; in linear order the last three
            // entries stay zero.
            unsigned nodes[6] = {tri.index_0, tri.index_1, tri.index_2, 0, 0, 0};
            if (quadratic)
                for (int e = 0; e < 3; ++e)
                    nodes[3 + e] = extra[t][std::size_t(e)];
            const Vec& a = positions[tri.index_0];
            const Vec& b = positions[tri.index_1];
            const Vec& c = positions[tri.index_2];
            group.elements.emplace_back(nodes, Point(a.x, a.y), Point(b.x, b.y), Point(c.x, c.y), conduction, storage);
        }
    }
    domain.push_back(std::move(group));
    typename Traits::boundary_group2_t convection;
    for (const auto& segment : mesh.getSegments())
    {
        // A negative ID means the segment carries no boundary condition, and run() skips the same
        // segments in its scan.
        if (segment.boundary_id < 0)
            continue;
        // The film coefficient is the reciprocal of the surface resistance: 1 / 0.13 is about 7.69
        // on the left and 1 / 0.04 is 25 on the right.
        const double h = segment.boundary_id == 0 ? 1 / 0.13 : 1 / 0.04;
        const double ta = segment.boundary_id == 0 ? 20.0 : 0.0;
        unsigned middle = 0;
        if (quadratic)
        {
            // The middle node is looked up by the segment's two end nodes, so the boundary element
            // uses the same node as the triangle on that edge.
            const unsigned* found = hc::middle_nodes_detail::findEdge(edges, segment.index0, segment.index1);
            middle = found != nullptr ? *found : 0;
        }
        const unsigned nodes[3] = {segment.index0, segment.index1, middle};
        const Vec& a = positions[segment.index0];
        const Vec& b = positions[segment.index1];
        convection.elements.emplace_back(
            nodes, Point(a.x, a.y), Point(b.x, b.y),
            typename Traits::convection_t(
                typename Traits::h_function_t([h](const typename Traits::segment_shape_t::domain_type&) { return h; }),
                typename Traits::Ta_function_t([ta](const typename Traits::segment_shape_t::domain_type&) { return ta; })));
    }
    boundary.push_back(std::move(convection));

    SolveTiming<Traits> timing;
    // Counted from points rather than from the mesh positions, because the system needs an unknown
    // for each middle node too.
    const auto n = static_cast<unsigned>(points.size());
    timing.temperatures.assign(n, 0.0);
    hc::steady_solver_t<Traits> steady;
    // The stop test accepts once its first argument is at most 1e-6 and ignores the other two.
    const int status = steady.solve(n, domain, boundary, {}, timing.temperatures, 100000,
                                    [](double r, int, int) { return r <= 1e-6; }, true);
    timing.seconds = seconds(start);
    // A failed solve only prints this note; the temperatures are still returned and the analysis
    // is timed on them.
    if (status != 0)
        std::printf("  (the conjugate gradient did not converge)\n");
    return timing;
}

// The degree must fit Traits, 1 for linear and 2 for quadratic, because the length of the
// temperature vector depends on the order. Preparing the result is outside both timed spans.
template <class Traits> void run(const char* name, int degree, const boost::shared_ptr<Mesh>& mesh)
{
    const SolveTiming<Traits> solved = solve<Traits>(*mesh);
    auto result = boost::make_shared<Result>(degree, 0.0, solved.temperatures, false);
    result->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});
    auto first = boost::make_shared<Analysis>(Vec(1, 0));

    const int repeats = 3;
    // Starts above any real time, so the first round replaces it; the fastest round counts.
    double pass = 1e300;
    boost::shared_ptr<Analysis> analysis;
    for (int r = 0; r < repeats; ++r)
    {
        const auto start = Clock::now();
        // The analysis of the last round is kept for the scan below.
        analysis = boost::make_shared<Analysis>(mesh, result, first, false, 1, 1);
        pass = std::min(pass, seconds(start));
    }

    // The scan alone: every outer segment again.
    std::size_t pieces = 0;
    hc::PrimitiveAnalysis record;
    const auto start = Clock::now();
    for (const auto& segment : mesh->getSegments())
    {
        if (segment.boundary_id < 0)
            continue;
        analysis->analyseSegmentT(segment, *mesh, *result, record);
        pieces += record.condensation_segments.size();
    }
    const double scan = seconds(start);
    // Sums the analysed boundary to scale the scan time. The outline of 27 cells is 4 x 0.27 =
    // 1.08 m, so a scan of 0.00216 s would print as 2 ms per metre.
    double length = 0.0;
    for (const auto& b : analysis->getBoundaryAnalysis())
        length += b.dimension;
    std::printf("%-9s %8zu triangles  steady solve %8.3f s  analysis pass %8.3f s (%.0f %% of the solve)  "
                "segment scan %.3f ms per metre of boundary (%.2f m, %zu critical pieces)\n",
                name, mesh->getTriangles().size(), solved.seconds, pass, 100 * pass / solved.seconds,
                1000 * scan / length, length, pieces);
}

} // namespace

int main()
{
    // Loaded before the first solve, which uses the math library's conjugate gradient.
    torviMKLLoad();
    // Four pieces per side give a cell 16 outline nodes, and without added points 16 - 2 = 14
    // triangles. So 27 x 27 cells make 10,206 triangles, 60 x 60 make 50,400 and 85 x 85 make
    // 101,150.
    for (const int cells : {27, 60, 85})
    {
        auto graph = detail(cells, 4);
        auto boundaries = solver();
        // Both orders run on this one mesh, so their rows compare the same triangles.
        auto mesh = boost::make_shared<Mesh>(graph, boundaries, hc::Material::FlowHorizontal,
                                             hc::Material::ConvectionRadiation, false);
        run<hc::LinearStepSimulatorSolver<double>>("linear", 1, mesh);
        run<hc::QuadraticStepSimulatorSolver<double>>("quadratic", 2, mesh);
    }
    return 0;
}
