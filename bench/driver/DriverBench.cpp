// Timed program (not part of the test run):
//   driver_bench [dynamic calls, default 100]
// The wall-floor junction of the triangulation benchmark drawn as a project: its segments as
// construction lines, its regions filled with plaster, hollow masonry, insulation, render,
// concrete, impact insulation, a 1 mm membrane and screed, its air cells as unventilated EN ISO 6946
// cavities, an internal (20 °C, Rsi 0.13) and an external (0 °C, Rse 0.04) environment-air boundary
// and adiabatic cuts. Every run goes through the driver as the simulation script calls it, with the
// math library on the machine's hardware threads (8 here), as the solvers set it.
// 1. Steady runs with the Basic presets "high" and "very_high" and the Advanced layout at 8 steps and
//    8 refinement steps, quadratic elements, in both orders; per stage: set-up (options, boundary
//    solver), meshing, per step the step simulator's model, assembly and reduction, conjugate-gradient
//    solve, cavity fill, result, analysis and estimate, the driver's own work after the step (flow
//    checks, cavity and radiative pass on the copy, mesh copy and refinement), and the output; peak
//    memory of the run.
// 2. A static-for-dynamic run and a dynamic series of calls of one hour with "new_boundary_conditions"
//    false: every call's time against its conjugate-gradient solve.

#include "../triangle/ConstructionDetail.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/step_simulator/StepSimulator.h"
#include "image/ImageLibrary.h"
#include "parameter/Parameters.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Clock = std::chrono::steady_clock;
using Vec = ci::math::vec2<double>;
using Driver = hc::ValidatorGraphSimulator<double>;
using triangle_bench::DetailMaterial;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The solvers set the math library's thread count at the start of every conjugate-gradient run
// and free its buffers at the end: the bench notes both to time the runs.
struct CgClock
{
    static inline torvi::MklSetNumThreadsFn* setThreads = nullptr;
    static inline torvi::MklFreeBuffersFn* freeBuffers = nullptr;
    static inline bool running = false;
    static inline Clock::time_point start;
    static inline double seconds = 0.0;
    static inline int threads = 0;

    static void begin(int n)
    {
        setThreads(n);
        threads = n;
        running = true;
        start = Clock::now();
    }
    static void end()
    {
        if (running)
            seconds += since(start);
        running = false;
        freeBuffers();
    }
    static void install()
    {
        setThreads = mkl_set_num_threads;
        freeBuffers = mkl_free_buffers;
        mkl_set_num_threads = &begin;
        mkl_free_buffers = &end;
    }
};

// Peak resident memory of one run: the kernel's high-water mark is reset at the start.
double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0.0;
}

struct StepTimes
{
    double model = 0, assembly = 0, cg = 0, cavities = 0, result = 0, analysis = 0, estimate = 0, driver = 0;
    int triangles = 0;
};

// The driver with clocks on its stages: meshing (the initial mesh and analysis), the steps (read
// from the step simulator's own timings at the end of each step) and what remains.
class TimedDriver : public Driver
{
public:
    using Driver::Driver;

    bool initSimulationSteps(const StepsInput& input, StepsOutput& output) override
    {
        setup = since(runStart);
        const auto start = Clock::now();
        const bool done = Driver::initSimulationSteps(input, output);
        meshing = since(start);
        return done;
    }

    bool doSimulation(const StepsInput& input, StepsOutput& output) override
    {
        stepsOutput = &output;
        simulator = input.options->simulatorType == "linear"
                        ? static_cast<const hc::StepSimulator<BoundaryGraph>*>(linearStepSimulator.get())
                        : static_cast<const hc::StepSimulator<BoundaryGraph>*>(quadraticStepSimulator.get());
        stepStart = Clock::now();
        cgAtStepStart = CgClock::seconds;
        const auto start = Clock::now();
        const bool done = Driver::doSimulation(input, output);
        steps = since(start);
        doneAt = Clock::now();
        return done;
    }

    // The run's progress: at the end of a step the step simulator has filled its timings.
    bool progress(int total, int, const std::wstring&)
    {
        if (total != -1 || simulator == nullptr)
            return true;
        const auto& t = simulator->getTimings();
        if (t.result <= 0 && t.analysis <= 0)
            return true;
        if (stepRecorded)
            return true;
        StepTimes s;
        s.model = t.model;
        s.cg = CgClock::seconds - cgAtStepStart;
        s.assembly = std::max(0.0, t.solve - s.cg);
        s.cavities = t.cavities;
        s.result = t.result;
        s.analysis = t.analysis;
        s.estimate = t.estimate;
        const double stepWall = since(stepStart);
        s.driver =
            std::max(0.0, stepWall - (t.model + t.solve + t.cavities + t.result + t.analysis + t.estimate));
        if (stepsOutput && !stepsOutput->meshes.empty())
            // The mesh the step solved on; a steady step followed by another has appended the next one.
            if (const auto* mesh = dynamic_cast<const Mesh*>(
                    stepsOutput->meshes[std::min(stepTimes.size(), stepsOutput->meshes.size() - 1)].get()))
                s.triangles = static_cast<int>(mesh->getTriangles().size());
        stepTimes.push_back(s);
        stepRecorded = true;
        return true;
    }

    void beginRun()
    {
        runStart = Clock::now();
        setup = meshing = steps = 0;
        stepTimes.clear();
        simulator = nullptr;
        stepsOutput = nullptr;
    }
    // The step simulator resets its timings when the next step starts.
    void nextStep()
    {
        stepRecorded = false;
        stepStart = Clock::now();
        cgAtStepStart = CgClock::seconds;
    }

    Clock::time_point runStart, stepStart, doneAt;
    double setup = 0, meshing = 0, steps = 0, cgAtStepStart = 0;
    bool stepRecorded = false;
    std::vector<StepTimes> stepTimes;
    const hc::StepSimulator<BoundaryGraph>* simulator = nullptr;
    StepsOutput* stepsOutput = nullptr;
};

template <class G> boost::shared_ptr<G> documentOf(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

hc::Material material(DetailMaterial which)
{
    struct Row
    {
        DetailMaterial which;
        const wchar_t* name;
        double conductivity, density, specificHeat;
    };
    // Design values of EN ISO 10456 for the usual products.
    static const Row rows[] = {
        {DetailMaterial::Plaster, L"Lime-cement plaster", 0.8, 1600, 1000},
        {DetailMaterial::Masonry, L"Hollow clay block (webs)", 0.6, 1200, 1000},
        {DetailMaterial::Insulation, L"EPS", 0.035, 20, 1450},
        {DetailMaterial::Render, L"Render", 0.9, 1800, 1000},
        {DetailMaterial::Concrete, L"Reinforced concrete", 2.3, 2300, 1000},
        {DetailMaterial::ImpactInsulation, L"Impact sound insulation", 0.04, 100, 1030},
        {DetailMaterial::Membrane, L"PE membrane", 0.33, 980, 1800},
        {DetailMaterial::Screed, L"Cement screed", 1.4, 2000, 1000},
    };
    hc::Material m;
    if (which == DetailMaterial::Air)
    {
        m.m_strName = L"Air cell";
        m.m_type = hc::Material::Cavity;
        m.m_cavityType = hc::Material::Cavity6946Unventilated;
        m.m_conductivity = {0.025, 0.025, 0.025};
        m.m_dVolumetricMass = 1.2;
        return m;
    }
    for (const auto& row : rows)
        if (row.which == which)
        {
            m.m_strName = row.name;
            m.m_conductivity = {row.conductivity, row.conductivity, row.conductivity};
            m.m_dVolumetricMass = row.density;
            m.m_dSpecificThermalCapacity = row.specificHeat;
        }
    return m;
}

bool onSegment(const Vec& p, const Vec& a, const Vec& b)
{
    const Vec ab = b - a, ap = p - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y;
    const double along = (ab.x * ap.x + ab.y * ap.y) / length2;
    return std::fabs(ab.x * ap.y - ab.y * ap.x) <= 1e-9 && along >= -1e-9 && along <= 1 + 1e-9;
}

struct Project
{
    boost::shared_ptr<TimedDriver> driver =
        boost::make_shared<TimedDriver>(boost::make_shared<const hc::ClimaticCountryList>());
    boost::shared_ptr<hc::ValidatorGraph<double>> graph = boost::make_shared<hc::ValidatorGraph<double>>(
        Vec(4, 4), hc::ValidatorGraph<double>::Tasks{}, boost::shared_ptr<ci::i_unknown_t>(),
        boost::make_shared<ci::image::ImageLibrary>());
    std::vector<ParameterMap> conditions;

    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary() const
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(0, 0, 0));
    }

    int addCondition(const wchar_t* name, const char* type, const ParameterMap& flows)
    {
        const int id = static_cast<int>(dictionary()->getValidators("boundaries").size());
        auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
            "boundary", hc::Boundary::getParamDescriptors());
        ParameterMap map = node->getParameterMap();
        hc::Boundary::makeDefault(map);
        map["id"] = id;
        map["name"] = std::wstring(name);
        map["type"] = std::string(type);
        auto variant = boost::any_cast<ParameterMap>(map["flows"]);
        for (const auto& [key, value] : flows)
            variant[key] = map[key] = value;
        map["flows"] = variant;
        node->setParameterMap(map, true);
        dictionary()->connect(node, "boundaries", "boundary" + std::to_string(id));
        return id;
    }

    void assign(const Vec& a, const Vec& b, int id) const
    {
        const auto boundary = documentOf<ci::geometry::BoundaryGraph2D>(graph->getBoundaryValidator(0, 0, 0));
        for (auto* arch : boundary->getArches())
            if (onSegment(arch->v1, a, b) && onSegment(arch->v2, a, b))
                arch->boundaryID = id;
        graph->getBoundaryValidator(0, 0, 0)->invalidate();
    }

    Project()
    {
        graph->clear(true);
        driver->setValidatorGraph(graph);
        const auto detail = triangle_bench::wallFloorJunction();
        const auto lines = documentOf<ci::geometry::LinesGraph2D>(graph->getConstructionLinesValidator(0));
        std::set<double> xs, ys;
        for (std::size_t s = 0; s < detail.segments.size(); s += 2)
        {
            const auto a = std::size_t(detail.segments[s]), b = std::size_t(detail.segments[s + 1]);
            const Vec pa(detail.points[2 * a], detail.points[2 * a + 1]);
            const Vec pb(detail.points[2 * b], detail.points[2 * b + 1]);
            ci::geometry::addLine(*lines, pa, pb, nullptr, nullptr, true, 1e-9);
            xs.insert({pa.x, pb.x});
            ys.insert({pa.y, pb.y});
        }
        graph->getConstructionLinesValidator(0)->invalidate();
        if (!graph->getAreasValidator(0, 0)->validate())
            std::exit(1);
        const auto pslgLines =
            documentOf<ci::geometry::LinesGraph2D>(graph->getPSLGConstructionLinesValidator(0));
        const auto areas = documentOf<ci::geometry::AreasGraph2D>(graph->getAreasValidator(0, 0));
        // Every cell of the grid the segments lie on: its centre is inside one region.
        const std::vector<double> gx(xs.begin(), xs.end()), gy(ys.begin(), ys.end());
        std::set<std::pair<int, int>> filled;
        for (std::size_t i = 0; i + 1 < gx.size(); ++i)
            for (std::size_t j = 0; j + 1 < gy.size(); ++j)
            {
                const Vec centre(0.5 * (gx[i] + gx[i + 1]), 0.5 * (gy[j] + gy[j + 1]));
                const DetailMaterial which = triangle_bench::wallFloorJunctionMaterialAt(centre.x, centre.y);
                if (which == DetailMaterial::Outside)
                    continue;
                ci::geometry::floodFill(*pslgLines, *areas, centre, material(which),
                                        boost::function1<void, ci::geometry::AreasGraph2D::cycle_set_t&>());
            }
        ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
        graph->getAreasValidator(0, 0)->invalidate();
        if (!graph->getBoundaryValidator(0, 0, 0)->validate())
            std::exit(1);

        const int inside = addCondition(L"Internal", "environment_air",
                                        {{"air_temperature", 20.0},
                                         {"surface_resistance_type", std::string("fixed")},
                                         {"surface_resistance", 0.13}});
        const int outside = addCondition(L"External", "environment_air",
                                         {{"air_temperature", 0.0},
                                          {"surface_resistance_type", std::string("fixed")},
                                          {"surface_resistance", 0.04}});
        const int cut = addCondition(L"Cut", "adiabatic", {});
        assign(Vec(0, 0), Vec(0, 1.285), inside);
        assign(Vec(0, 1.571), Vec(0, 3), inside);
        assign(Vec(-2.5, 1.285), Vec(0, 1.285), inside);
        assign(Vec(-2.5, 1.571), Vec(0, 1.571), inside);
        assign(Vec(0.425, 0), Vec(0.425, 3), outside);
        assign(Vec(0, 0), Vec(0.425, 0), cut);
        assign(Vec(0, 3), Vec(0.425, 3), cut);
        assign(Vec(-2.5, 1.285), Vec(-2.5, 1.571), cut);
        if (!graph->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate())
            std::exit(1);
        driver->getBoundaryConditions(0, 0, 0, conditions);
    }

    ParameterMap& settings() const
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            dictionary()->getValidator("algorithm_parameters", "simulation").lock());
        return boost::any_cast<ParameterMap&>(node->getParameterMap()["simulation_settings"]);
    }

    void basic(const char* quality) const
    {
        settings()["__descriptor_name__"] = std::string("__basic__");
        settings()["quality"] = std::string(quality);
    }

    void advanced(int steps, int refSteps) const
    {
        auto& s = settings();
        s["__descriptor_name__"] = std::string("__advanced__");
        s["simulator_type"] = std::string("quadratic");
        s["steps"] = steps;
        s["ref_steps"] = refSteps;
        s["max_iterations"] = 10000;
        s["max_error"] = 1e-4;
        s["max_triangle_error"] = 0.1;
    }

    bool simulate(const ParameterMap& keys, double& seconds, double& output)
    {
        ParameterMap input = keys;
        const auto global = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            graph->getGlobalParametersValidator(0));
        input["global_parameters"] = global ? global->getParameterMap() : ParameterMap();
        ParameterMap out;
        ci::DescriptorList descriptors;
        driver->beginRun();
        driver->nextStep();
        TimedDriver* timed = driver.get();
        const auto progress = [timed](int total, int done, const std::wstring& text)
        {
            const bool answer = timed->progress(total, done, text);
            if (total == -1 && timed->stepRecorded && done == 25)
                timed->nextStep();
            return answer;
        };
        const auto start = Clock::now();
        const bool done = driver->simulate(0, 0, 0, {}, conditions, input, out, descriptors, progress);
        seconds = since(start);
        output = std::chrono::duration<double>(Clock::now() - driver->doneAt).count();
        if (!done)
            std::printf("run failed: code %d %s\n", driver->getLastError(),
                        driver->getLastErrorString().c_str());
        return done;
    }
};

void steadyRun(Project& project, const char* label)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double base = statusMegabytes("VmRSS:");
    const double cgBefore = CgClock::seconds;
    double seconds = 0, output = 0;
    if (!project.simulate({}, seconds, output))
        return;
    const auto& d = *project.driver;
    std::printf("\n%s: %.3f s total, peak memory +%.0f MB (resident before %.0f MB)\n", label, seconds,
                statusMegabytes("VmHWM:") - base, base);
    std::printf("  set-up %.3f  meshing %.3f  output %.3f  (CG threads %d)\n", d.setup, d.meshing, output,
                CgClock::threads);
    std::printf("  %4s %8s %8s %9s %8s %8s %8s %8s %8s %9s\n", "step", "tri", "model", "asm+red", "CG",
                "cavity", "result", "analysis", "estimate", "driver");
    double cg = 0, others = d.setup + d.meshing + output;
    for (std::size_t i = 0; i < d.stepTimes.size(); ++i)
    {
        const auto& s = d.stepTimes[i];
        std::printf("  %4zu %8d %8.3f %9.3f %8.3f %8.3f %8.3f %8.3f %8.3f %9.3f\n", i, s.triangles, s.model,
                    s.assembly, s.cg, s.cavities, s.result, s.analysis, s.estimate, s.driver);
        cg += s.cg;
        others += s.model + s.assembly + s.cavities + s.result + s.analysis + s.estimate + s.driver;
    }
    std::printf("  CG %.3f s (clock total %.3f); all other stages %.3f s: %s\n", cg,
                CgClock::seconds - cgBefore, others,
                others < cg ? "below the solves" : "NOT below the solves");
}

} // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 100;
    hc::Boundary::applyStartUpLayouts();
    if (!torviMKLLoad() || !torviIPPLoad())
    {
        std::printf("the math libraries did not load\n");
        return 1;
    }
    CgClock::install();

    Project project;
    const auto runPresets = [&](bool forward)
    {
        std::printf("\n=== steady runs, %s order ===\n", forward ? "first" : "reverse");
        const std::vector<std::pair<const char*, std::function<void()>>> runs{
            {"Basic high", [&] { project.basic("high"); }},
            {"Basic very_high", [&] { project.basic("very_high"); }},
            {"Advanced 8 steps, 8 refinement steps", [&] { project.advanced(8, 8); }}};
        for (std::size_t k = 0; k < runs.size(); ++k)
        {
            const auto& run = runs[forward ? k : runs.size() - 1 - k];
            run.second();
            steadyRun(project, run.first);
        }
    };
    runPresets(true);
    runPresets(false);

    std::printf("\n=== dynamic series: Basic high static-for-dynamic run, then %d calls of 1 h ===\n", calls);
    project.basic("high");
    double seconds = 0, output = 0;
    if (!project.simulate({{"static_for_dynamic", true}}, seconds, output))
        return 1;
    std::printf("  static-for-dynamic run %.3f s\n", seconds);
    double worst = 0, total = 0, cgTotal = 0;
    for (int k = 1; k <= calls; ++k)
    {
        const double cgBefore = CgClock::seconds;
        if (!project.simulate({{"dynamic", true},
                               {"new_boundary_conditions", false},
                               {"time", 3600.0 * k},
                               {"dynamic_time_step", 3600.0},
                               {"dynamic_sub_steps", 1}},
                              seconds, output))
            return 1;
        const double cg = CgClock::seconds - cgBefore;
        if (k == 1 || k == 2 || k == calls)
            std::printf("  call %3d: %.4f s, CG %.4f s, ratio %.2f\n", k, seconds, cg,
                        cg > 0 ? seconds / cg : 0.0);
        if (k > 1)
        {
            worst = std::max(worst, cg > 0 ? seconds / cg : 1e9);
            total += seconds;
            cgTotal += cg;
        }
    }
    std::printf("  calls 2-%d: %.3f s in all, CG %.3f s; worst call/CG ratio %.2f (target at most 1.5)\n",
                calls, total, cgTotal, worst);
    return 0;
}
