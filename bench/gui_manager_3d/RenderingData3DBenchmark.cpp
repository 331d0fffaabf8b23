// Timed program (not part of the test run):
//   rendering_data_3d_bench [tetrahedron volume limit, m3, default 4e-6] [runs, default 5]
// Two stacked boxes (tests/lib_core_3d/TwoBoxes3D.h) refined by the 3D simulation data to the volume
// limit (about 500,000 tetrahedra at the default), solved by one quadratic steady step of the 3D
// step simulator; then each kind of 3D rendering data of that result, built from a cleared record
// (the median of the runs), beside a plain pass that copies the same per-vertex data out of the mesh
// and the result into arrays of the same size:
// - temperature, flow and error data: every outer face's three vertices with their positions,
//   normals and polynomial coefficients;
// - flow arrows: per tetrahedron its corners and coefficients read and its arrow's vertices written;
// - the isotherm and condensation textures: their bytes written once.
// Each kind is reported with its ratio to its plain pass and the memory its record reports.

#include "../common/Timing.h"
#include "../../tests/lib_core_3d/TwoBoxes3D.h"

#include "SimulationGUIManagerInst.h"
#include "StepSimulators3DInst.h"

#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
namespace hc3 = ci::heat_conduction_3d;
using Manager = hc3::SimulationRenderingDataManager3D;
using F3 = ci::math::vec3<float>;
using V3 = ci::math::vec3<double>;

// The solver's output as main uses it. The result starts null and is set by the step simulator,
// while the analysis exists from the start so that the simulator's output can be bound to it.
struct Solved
{
    boost::shared_ptr<hc3::SimulationData> data;
    boost::shared_ptr<hc::SimulationResultBase<double>> result;
    boost::shared_ptr<hc::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<hc3::SimulationAnalysis>();
};

// Builds the mesh, refines it and runs one steady step on it. Failure ends the process here, so a
// returned Solved has a non-null result.
Solved solve(double volume)
{
    Solved s;
    s.data = boost::make_shared<hc3::SimulationData>(2, bench_3d::twoBoxes(), bench_3d::boxSolver(),
                                                     hc::Material::FlowNone,
                                                     hc::Material::HeatTransmissionDefault, 1000.0, false);
    hc3::SimulationAnalysis unused;
    // The limits vector needs one entry per tetrahedron of the current mesh, so it is built anew
    // in each pass from the count the previous pass left.
    for (int pass = 0; pass < 3; ++pass)
        s.data->refine(std::vector<double>(s.data->getMesh()->volumes.size(), volume), unused, 40000000);
    hc::StepSimulatorInput<double> in;
    // The step has no earlier mesh to start from, so the same data serve as both the current and
    // the previous ones.
    in.simulationData = s.data;
    in.previousSimulationData = s.data;
    in.previousAnalysis = boost::make_shared<hc3::SimulationAnalysis>();
    in.maxIterations = 100000;
    in.maxError = 1e-4;
    in.maxTriangleError = 0.05;
    in.maxElements = 4000000;
    in.lastStep = true;
    in.step = 1;
    // The unary plus turns the captureless lambda into a plain function pointer.
    in.progressCallback = +[](int) { return true; };
    std::vector<double> limits;
    double timeStep = 0.0;
    // The result and analysis come back through these references into s; the limits and time step
    // are required by the constructor but are dropped afterwards.
    hc::StepSimulatorOutput<double> out(s.result, s.analysis, limits, timeStep);
    hc3::QuadraticStepSimulator simulator;
    if (!simulator.simulate(in, out) || !s.result)
    {
        std::fprintf(stderr, "the steady step failed\n");
        std::exit(1);
    }
    return s;
}

// Median of the timed runs, in seconds. Only work is on the clock; prepare runs before each start,
// so clearing or prebuilding records does not count.
double medianSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
    {
        prepare();
        const auto start = bench::Clock::now();
        work();
        times.push_back(bench::secondsSince(start));
    }
    return bench::median(times);
}

// The outer faces' vertices as the temperature data hold them, without colours or grouping.
struct SurfaceCopy
{
    std::vector<F3> positions, normals;
    // Holds numC values for each entry of positions, so those of vertex i start at i * numC.
    std::vector<float> coefficients;
};

// Collects the outer faces by walking the tetrahedra instead of the triangle list, because the
// coefficients belong to the tetrahedron that owns the face.
void copySurface(const hc3::SimulationMesh& mesh, const hc3::SimulationResult& result, std::size_t numC,
                 SurfaceCopy& out)
{
    // Clearing keeps the vectors' capacity, so runs after the first write into storage that is
    // already allocated.
    out.positions.clear();
    out.normals.clear();
    out.coefficients.clear();
    const auto f = [](const V3& p) { return F3(float(p.x), float(p.y), float(p.z)); };
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
        for (const int t : mesh.volumes[v].indices)
        {
            const auto& triangle = mesh.triangles[static_cast<std::size_t>(t)];
            // A triangle with two volumes lies between two tetrahedra and is skipped; an outer one
            // is met once, through its single tetrahedron.
            if (triangle.volume_indices.size() >= 2)
                continue;
            const V3& a = mesh.positions[static_cast<std::size_t>(triangle.node_indices[0])];
            const V3& b = mesh.positions[static_cast<std::size_t>(triangle.node_indices[1])];
            const V3& c = mesh.positions[static_cast<std::size_t>(triangle.node_indices[2])];
            // The cross product is normal to the face but has twice its area as length, so it is
            // scaled to 1. For a = (0,0,0), b = (2,0,0), c = (0,1,0) it is (0,0,2), scaled by 0.5
            // to (0,0,1). Its direction follows the node order.
            V3 n = (b - a).cross(c - a);
            n = n * (1.0 / std::sqrt(n.dot(n)));
            for (const V3* p : {&a, &b, &c})
            {
                out.positions.push_back(f(*p));
                out.normals.push_back(f(n));
                // The coefficients of all tetrahedra lie back to back: with numC = 10, tetrahedron
                // 2 owns entries 20 to 29. They are repeated for each of the face's three
                // vertices.
                for (std::size_t k = 0; k < numC; ++k)
                    out.coefficients.push_back(float(result.coefficients[v * numC + k]));
            }
        }
}

void copyArrows(const hc3::SimulationMesh& mesh, const hc3::SimulationResult& result, std::size_t numC,
                std::size_t perArrow, std::vector<F3>& out, double& checksum)
{
    out.resize(mesh.volumes.size() * perArrow);
    for (std::size_t v = 0; v < mesh.volumes.size(); ++v)
    {
        V3 corners[4];
        // A volume's indices refer to triangles, so each position is reached through a face and
        // that face's first node.
        for (std::size_t k = 0; k < 4; ++k)
            corners[k] = mesh.positions[static_cast<std::size_t>(
                mesh.triangles[static_cast<std::size_t>(mesh.volumes[v].indices[k])].node_indices[0])];
        // Summing makes the coefficient reads count as used. The sum is not reset between runs, so
        // the printed checksum grows with their number.
        for (std::size_t k = 0; k < numC; ++k)
            checksum += result.coefficients[v * numC + k];
        for (std::size_t i = 0; i < perArrow; ++i)
        {
            // The index wraps around the four corners when an arrow has more vertices than that:
            // vertex 5 takes corner 1.
            const V3& p = corners[i % 4];
            out[v * perArrow + i] = F3(float(p.x), float(p.y), float(p.z));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const double volume = argc > 1 ? std::atof(argv[1]) : 4e-6;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    // Checked before the solve, so a missing library ends the program before the long part begins.
    if (!torviIPPLoad() || !torviMKLLoad())
    {
        std::fprintf(stderr, "the math libraries did not load\n");
        return 1;
    }
    const auto solveStart = bench::Clock::now();
    const Solved solved = solve(volume);
    const auto result = boost::dynamic_pointer_cast<hc3::SimulationResult>(solved.result);
    const auto analysis = boost::dynamic_pointer_cast<hc3::SimulationAnalysis>(solved.analysis);
    const hc3::SimulationMesh& mesh = *solved.data->getMesh();
    const std::size_t tets = mesh.volumes.size();
    // The number of coefficients per tetrahedron is derived from the array's length: 5,000,000
    // values over 500,000 tetrahedra give 10.
    const std::size_t numC = result->coefficients.size() / tets;
    std::printf("quadratic steady step: %zu tetrahedra, %zu nodes, %zu coefficients each, %.1f s\n", tets,
                mesh.positions.size(), numC, bench::secondsSince(solveStart));

    const auto& global = analysis->global_analysis;
    ci::ParameterMap globalMap{{"min_t", global.min_t},
                               {"max_t", global.max_t},
                               {"min_flux", global.min_flow},
                               {"max_flux", global.max_flow}};
    std::vector<Manager::IsothermSettings> isotherms;
    for (int i = 1; i <= 10; ++i)
    {
        Manager::IsothermSettings s;
        // Dividing by 11 keeps all ten isotherms strictly inside the range: from 0 to 22 degrees
        // they fall at 2, 4, up to 20.
        s.temperature = global.min_t + (global.max_t - global.min_t) * i / 11.0;
        isotherms.push_back(s);
    }
    std::vector<Manager::IsothermSettings> condensation;
    // Two temperatures on each of three boundaries, six settings in all.
    for (int b = 0; b < 3; ++b)
        for (const double t : {global.min_t + 1.0, global.min_t + 3.0})
        {
            Manager::IsothermSettings s;
            s.boundary = b;
            s.temperature = t;
            condensation.push_back(s);
        }
    Manager manager;
    manager.init(solved.data, result, analysis, globalMap, ci::ParameterMap(), Manager::Settings(),
                 Manager::Settings(), 2048, isotherms, Manager::CondensationSettings(), condensation,
                 Manager::TemperatureSampler());
    result->errors.assign(tets, 1.0);
    // Synthetic errors that repeat every 97 tetrahedra, from 0 to 0.096; tetrahedron 100 gets
    // 0.003. They are filled in before the first getData call.
    for (std::size_t v = 0; v < tets; ++v)
        result->errors[v] = 1e-3 * static_cast<double>(v % 97);

    std::int64_t memory = 0;
    // Returns the work to be timed for one kind. The type is captured by value because the
    // parameter is gone when the closure runs; memory is shared, so it holds the last run's figure
    // afterwards.
    const auto kind = [&](Manager::DataType type)
    {
        return [&manager, &memory, type]
        {
            memory = 0;
            manager.getData(type, memory, true, true);
        };
    };
    const auto clearAll = [&manager] { manager.clear(); };
    // Preparation for the texture row: the temperature record is built here, off the clock.
    const auto temperatureReady = [&manager, &memory]
    {
        manager.clear();
        manager.getData(Manager::TEMPERATURE, memory, true, false);
    };

    SurfaceCopy surface;
    const double surfacePlain = medianSeconds(
        runs, [] {}, [&] { copySurface(mesh, *result, numC, surface); });
    std::vector<F3> arrows;
    double checksum = 0.0;
    const double arrowsPlain = medianSeconds(
        runs, [] {},
        [&]
        { copyArrows(mesh, *result, numC, std::size_t(Manager::arrowVertexCount(tets)), arrows, checksum); });
    std::vector<unsigned char> bytes;
    const std::size_t textureBytes =
        4 * (2048 + 128 + 4 * static_cast<std::size_t>(Manager::kCondensationTextureTexels));
    const double texturesPlain = medianSeconds(
        runs, [] {}, [&] { bytes.assign(textureBytes, 1); });

    std::printf("outer faces: %zu (%zu vertices); checksum %.3g\n", surface.positions.size() / 3,
                surface.positions.size(), checksum);
    struct Row
    {
        const char* name;
        Manager::DataType type;
        double plain;
        const char* against;
    };
    // The three surface kinds share one plain time, measured once above.
    const Row rows[] = {
        {"temperature", Manager::TEMPERATURE, surfacePlain, "surface copy"},
        {"flow", Manager::FLOW, surfacePlain, "surface copy"},
        {"error", Manager::ERROR, surfacePlain, "surface copy"},
        {"flow direction", Manager::FLOW_DIRECTION, arrowsPlain, "arrow copy"},
        {"isotherm + condensation textures", Manager::ISOTHERMS, texturesPlain, "texture bytes"},
    };
    std::printf("%-34s %10s %10s %8s %12s  %s\n", "kind", "build ms", "plain ms", "ratio", "memory MB",
                "plain pass");
    for (const Row& row : rows)
    {
        const bool textures = row.type == Manager::ISOTHERMS;
        // The two lambdas have different types, so both are converted to std::function to give the
        // conditional a common one.
        const double seconds = medianSeconds(
            runs, textures ? std::function<void()>(temperatureReady) : std::function<void()>(clearAll),
            kind(row.type));
        // Both times are in seconds, so 12 ms against a plain 4 ms prints a ratio of 3.00. A
        // megabyte here is 1,000,000 bytes.
        std::printf("%-34s %10.2f %10.2f %8.2f %12.2f  %s\n", row.name, 1e3 * seconds, 1e3 * row.plain,
                    seconds / row.plain, static_cast<double>(memory) / 1e6, row.against);
    }
    return 0;
}
