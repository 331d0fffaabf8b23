// Timed program (not part of the test run):
//   default_scripts_bench [--flows] [--series] [--runs N] [--hours N]
//                         [--flows-layout STEPS REFINEMENTS SUBDIVISION% MAXERROR]
//                         [--series-layout STEPS REFINEMENTS SUBDIVISION% MAXERROR]
//                         [--precision low|medium|high|very_high]
//   default_scripts_bench --store-compare [--hours N] [--runs N]
//   default_scripts_bench --year [--hours 8760] [--store memory|file]
// The wall-floor junction of the triangulation benchmark as a project document over the program's
// default scripts (resources/ScriptEditor), simulated the way the program does it: the simulator node
// validated on a task thread of the task manager, its scripts run in the embedded interpreter. Beside
// it, in the same process and on the same document, the driver calls the scripts make, made from C++
// on a thread of their own as a task's are.
// 1. --flows: a flows run alone (the Steady tab's L factors, g factors, surface-condensation and mould
//    runs off; two environments, so no extra run) at the Advanced layout --flows-layout (quadratic
//    elements; the default, 6 steps and 6 refinement steps, gives 102,301 triangles), against one
//    `simulate` with the variant "flows" from C++. Both orders alternate; best of --runs.
// 2. --series: an active hourly timing of --hours steps (default 1,000) on the layout --series-layout
//    (3 and 3 by default: 24,460 triangles), the Dynamic tab's flows series alone at --precision (the
//    default "medium"): through the scripts, and from C++ one static-for-dynamic run then one dynamic
//    call per hour continuing from the state the previous one left, keeping each step's result and
//    analysis as the script does. A one-hour series is run the same two ways, so that the time per
//    step is (T(n) - T(1)) / (n - 1) for both, free of the static run and the fixed costs. The
//    resident memory a kept series adds is measured on the C++ series (freed memory handed back to
//    the system before each reading), and the memory one step map holds is read from its result and
//    analysis; from it, a year of hourly steps (8,760).
// 3. --store-compare: the series of --hours steps through the scripts with the kept steps' temperatures
//    in memory and in the step store's temporary file, alternating, best of --runs: the time per step of
//    each ((T(n) - T(1)) / (n - 1)) and the resident memory a kept step adds (C++ series, both ways).
// 4. --year: one scripted series of --hours steps (8,760 for a year) with the kept steps in the store
//    (--store memory keeps them in memory): its time, the peak resident memory of the process, the
//    store's file, then the time to make 100 random kept steps ready for drawing as the Simulation tab
//    does (median and worst). Run it under /usr/bin/time -v for the system's own peak figure.
// Without --flows, --series, --store-compare or --year, flows and series run.

#include "JunctionDocument.h"

#include "ProjectData.h"
#include "SimulationContext.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "python/PythonContext.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "Graph2DBoundaryInst.h"
#include "SimulationCacheItemInst.h"
#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/SimulationStepStore.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_result/SimulationResult.h"
#include "parameter/Parameters.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Clock = std::chrono::steady_clock;
using Veltrin::ProjectData;

constexpr double inf = std::numeric_limits<double>::infinity();

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A line of /proc/self/status in MB.
double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + length) / 1024.0;
    return 0.0;
}

// Resident memory in MB, after the allocator has handed freed memory back to the system.
double residentMegabytes()
{
    malloc_trim(0);
    return statusMegabytes("VmRSS:");
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Stands where the main window stands for the task manager: it keeps the result of the task's end.
class TaskEndReceiver : public wxEvtHandler
{
public:
    TaskEndReceiver() { Bind(Veltrin::SIMULATOR_EVT, &TaskEndReceiver::onEvent, this); }

    std::optional<bool> result;

private:
    void onEvent(Veltrin::SimulatorEvent& event)
    {
        if (event.m_command == Veltrin::SimulatorEvent::TASK_ENDED &&
            event.m_iValue == Veltrin::SIMULATION_TASK_ID)
            result = event.m_bResult;
    }
};

// Runs `work` on a thread of its own, as every simulation of the program runs on a task thread and
// never on the thread that started it (the allocator's arenas and the math library's pool see the
// same kind of thread on both paths). Returns what `work` returned.
template <class Work> bool onTaskThread(const Work& work)
{
    bool done = false;
    std::thread thread([&] { done = work(); });
    thread.join();
    return done;
}

// One run of the project's scripts as the Simulation tab starts it: seconds, or a negative value
// when the task failed.
double runScripts(ProjectData& document)
{
    const auto node = document.getValidatorGraph()->getSimulatorValidator();
    node->invalidate();
    TaskEndReceiver receiver;
    const auto start = Clock::now();
    {
        Veltrin::TaskManager tasks(&receiver, [](int) {});
        tasks.startTask(node, Veltrin::SIMULATION_TASK_ID, L"Simulation",
                        Veltrin::TaskManager::WAIT_FOR_TASKS);
        tasks.waitForTasksEnd();
    }
    const double seconds = since(start);
    if (wxAppConsole* const application = wxAppConsole::GetInstance())
        application->ProcessPendingEvents();
    else
        receiver.ProcessPendingEvents();
    if (!receiver.result || !*receiver.result)
    {
        std::fprintf(stderr, "the scripted run failed\n");
        return -1.0;
    }
    return seconds;
}

// The outputs the scripts left in the simulator node.
const ParameterMap& nodeOutputs(const ProjectData& document)
{
    return document.getValidatorGraph()->getSimulatorValidator()->getParameterMap();
}

// The driver calls of the default simulation script, made from C++ on the document's own driver.
class DriverCalls
{
public:
    explicit DriverCalls(ProjectData& document)
        : m_document(document), m_driver(document.getSimulationContext()->getSimulator())
    {
    }

    // The input keys of one call: the global parameters the simulator node hands the script, the
    // variant, and `extra`.
    ParameterMap input(const ParameterMap& extra) const
    {
        ParameterMap keys;
        const auto global = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            m_document.getValidatorGraph()->getGlobalParametersValidator(0));
        keys["global_parameters"] = global ? global->getParameterMap() : ParameterMap();
        keys["boundary_variant"] = std::string("flows");
        for (const auto& [key, value] : extra)
            keys[key] = value;
        return keys;
    }

    // Kept steps' temperatures in the step store's file (true, the program's default) or in memory.
    void keepStepsInFile(bool inFile) { m_driver->setKeptStepStore(inFile); }
    const Veltrin::SimulationContext::Simulator2D& driver() const { return *m_driver; }

    bool simulate(const ParameterMap& extra, ParameterMap& output)
    {
        std::vector<ParameterMap> conditions;
        m_driver->getBoundaryConditions(0, 0, 0, conditions);
        ci::DescriptorList descriptors;
        output.clear();
        if (m_driver->simulate(0, 0, 0, {}, conditions, input(extra), output, descriptors,
                               hc::SimulatorProgressFunction()))
            return true;
        std::fprintf(stderr, "driver call failed: %s\n", m_driver->getLastErrorString().c_str());
        return false;
    }

private:
    ProjectData& m_document;
    boost::shared_ptr<Veltrin::SimulationContext::Simulator2D> m_driver;
};

int intOf(const ParameterMap& map, const char* key)
{
    int value = 0;
    ci::get_param(key, map, value);
    return value;
}

// ---- flows run ----

void steadyFlowsOnly(ProjectData& document)
{
    for (const char* option : {"compute_l", "compute_g", "compute_dew", "compute_mold"})
        default_scripts_bench::setSimulationOption(document, "flows", option, false);
    default_scripts_bench::setSimulationOption(document, "simulation_settings", "computer_uf_psi", false);
}

using default_scripts_bench::AdvancedLayout;

void printLayout(const AdvancedLayout& layout)
{
    std::printf("Advanced layout: %d steps, %d refinement steps, subdivision error %g %%, max error %g, "
                "quadratic elements",
                layout.steps, layout.refinementSteps, layout.maxTriangleError, layout.maxError);
}

bool flowsBench(int runs, const AdvancedLayout& layout)
{
    const auto document = default_scripts_bench::newDocument(VELTRIN_DEFAULT_RESOURCES);
    if (!default_scripts_bench::drawWallFloorJunction(*document))
        return false;
    default_scripts_bench::useAdvancedLayout(*document, layout);
    steadyFlowsOnly(*document);
    DriverCalls calls(*document);

    std::printf("\nFlows run: wall-floor junction; ");
    printLayout(layout);
    std::printf("\n");
    // Warm-up of both paths (the pipeline's nodes, the interpreter's imports, the caches).
    if (runScripts(*document) < 0)
        return false;
    const ParameterMap* simulation = nullptr;
    ci::get_param("simulation_1", nodeOutputs(*document), simulation);
    const int scriptTriangles = simulation ? intOf(*simulation, "triangles") : 0;
    ParameterMap output;
    if (!onTaskThread([&] { return calls.simulate({}, output); }))
        return false;
    std::printf("  triangles: scripts %d, C++ %d\n", scriptTriangles, intOf(output, "triangles"));

    double bestScripts = inf, bestCpp = inf;
    std::printf("  %4s %12s %12s %8s   load\n", "run", "scripts s", "C++ s", "ratio");
    for (int run = 0; run < runs; ++run)
    {
        double scripts = 0, cpp = 0;
        const auto timeCpp = [&]
        {
            output.clear();
            const auto start = Clock::now();
            const bool done = onTaskThread([&] { return calls.simulate({}, output); });
            cpp = since(start);
            return done;
        };
        // Alternate the order so that neither path always runs on a warmer machine.
        if (run % 2 == 0)
        {
            if ((scripts = runScripts(*document)) < 0 || !timeCpp())
                return false;
        }
        else
        {
            if (!timeCpp() || (scripts = runScripts(*document)) < 0)
                return false;
        }
        bestScripts = std::min(bestScripts, scripts);
        bestCpp = std::min(bestCpp, cpp);
        std::printf("  %4d %12.3f %12.3f %8.4f   %s\n", run, scripts, cpp, scripts / cpp,
                    loadAverage().c_str());
    }
    std::printf("  best: scripts %.3f s, C++ %.3f s: the scripts and conversions add %+.2f %%\n", bestScripts,
                bestCpp, 100.0 * (bestScripts / bestCpp - 1.0));
    return true;
}

// ---- series ----

// The sub-steps of one hour at a precision, as the default simulation script chooses them.
int subStepsPerHour(const std::string& precision)
{
    const double longest = precision == "low"         ? 3600.0
                           : precision == "high"      ? 300.0
                           : precision == "very_high" ? 60.0
                                                      : 900.0;
    return std::max(1, static_cast<int>(std::ceil(3600.0 * (1.0 - 1e-12) / longest)));
}

struct SeriesTimes
{
    double seconds = inf;     // the whole series
    double staticSeconds = 0; // its static-for-dynamic run (C++ only)
    int triangles = 0;
};

// The C++ series of `hours` steps; `kept` receives the step maps.
bool cppSeries(DriverCalls& calls, int hours, const std::string& precision, std::vector<ParameterMap>& kept,
               SeriesTimes& times, double* residentAfterStatic = nullptr)
{
    kept.clear();
    const auto start = Clock::now();
    ParameterMap series;
    if (!calls.simulate({{"static_for_dynamic", true}, {"time", 0.0}, {"offset_simulation", false}}, series))
        return false;
    times.staticSeconds = since(start);
    times.triangles = intOf(series, "triangles");
    double paused = 0.0;
    if (residentAfterStatic)
    {
        const auto pause = Clock::now();
        *residentAfterStatic = residentMegabytes();
        paused = since(pause);
    }
    const int subSteps = subStepsPerHour(precision);
    ParameterMap output;
    for (int k = 0; k < hours; ++k)
    {
        if (!calls.simulate({{"dynamic", true},
                             {"new_boundary_conditions", false},
                             {"time", std::fmod(3600.0 * k, 365 * 86400.0)},
                             {"dynamic_time_step", 3600.0},
                             {"dynamic_sub_steps", subSteps},
                             {"offset_simulation", false},
                             {"discard_results", false}},
                            output))
            return false;
        kept.push_back(ParameterMap{{"simulation_result", output["simulation_result"]},
                                    {"simulation_analysis", output["simulation_analysis"]}});
    }
    series["dynamic_steps"] = kept;
    times.seconds = since(start) - paused;
    return true;
}

// What one kept step map holds: its result's and its analysis's own memory, in bytes.
std::size_t stepMapBytes(const ParameterMap& step)
{
    std::size_t bytes = 0;
    const auto* result =
        boost::any_cast<boost::shared_ptr<hc::SimulationResult<double>>>(&step.at("simulation_result"));
    const auto* analysis =
        boost::any_cast<boost::shared_ptr<hc::SimulationAnalysis<ci::geometry::BoundaryGraph2D>>>(
            &step.at("simulation_analysis"));
    if (result && *result)
        bytes += (*result)->computeUsedMemory();
    if (analysis && *analysis)
        bytes += (*analysis)->computeUsedMemory();
    return bytes;
}

// The document of the series benches: hourly timing of `hours`, the flows series alone.
boost::shared_ptr<ProjectData> seriesDocument(int hours, const AdvancedLayout& layout,
                                              const std::string& precision)
{
    auto document = default_scripts_bench::newDocument(VELTRIN_DEFAULT_RESOURCES);
    if (!default_scripts_bench::drawWallFloorJunction(*document))
        return nullptr;
    default_scripts_bench::useAdvancedLayout(*document, layout);
    default_scripts_bench::setHourlyTiming(*document, hours);
    default_scripts_bench::setSimulationOption(*document, "transient", "precision", precision);
    for (const char* option : {"compute_condensation", "compute_dew", "compute_lag"})
        default_scripts_bench::setSimulationOption(*document, "transient", option, false);
    default_scripts_bench::setSimulationOption(*document, "transient", "compute_flows", true);
    return document;
}

bool seriesBench(int runs, int hours, const AdvancedLayout& layout, const std::string& precision)
{
    const auto document = seriesDocument(hours, layout, precision);
    if (!document)
        return false;
    DriverCalls calls(*document);

    std::printf("\nSeries: wall-floor junction; ");
    printLayout(layout);
    std::printf("; precision %s (%d sub-steps per hour)\n", precision.c_str(), subStepsPerHour(precision));

    std::vector<ParameterMap> kept;
    SeriesTimes cppShort, cppLong, cppTimes;
    double scriptsShort = inf, scriptsLong = inf;

    // Memory first, on a fresh process state: the C++ series, its step maps kept.
    {
        const double before = residentMegabytes();
        double afterStatic = 0.0;
        if (!onTaskThread([&] { return cppSeries(calls, hours, precision, kept, cppTimes, &afterStatic); }))
            return false;
        const double afterSteps = residentMegabytes();
        const std::size_t stepBytes = kept.empty() ? 0 : stepMapBytes(kept.back());
        const double perStep = (afterSteps - afterStatic) / hours;
        std::printf("  triangles %d; resident memory: before %.1f MB, after the static run %.1f MB, with %d "
                    "kept steps %.1f MB\n",
                    cppTimes.triangles, before, afterStatic, hours, afterSteps);
        std::printf("  one step map: %.3f MB resident (growth / steps), %.3f MB by its result and analysis\n",
                    perStep, stepBytes / 1048576.0);
        std::printf(
            "  a year of hourly steps (8,760): %.2f GB resident, %.2f GB by the step maps' own count\n",
            8760.0 * perStep / 1024.0, 8760.0 * stepBytes / 1073741824.0);
        kept.clear();
        kept.shrink_to_fit();
    }

    std::printf("  %4s %12s %12s %12s %12s   load\n", "run", "scripts 1 h", "C++ 1 h", "scripts n h",
                "C++ n h");
    for (int run = 0; run < runs; ++run)
    {
        double s1 = 0, sn = 0;
        SeriesTimes c1, cn;
        const auto cppPair = [&]
        {
            return onTaskThread([&] { return cppSeries(calls, 1, precision, kept, c1); }) &&
                   onTaskThread([&] { return cppSeries(calls, hours, precision, kept, cn); });
        };
        const auto scriptPair = [&]
        {
            default_scripts_bench::setHourlyTiming(*document, 1);
            s1 = runScripts(*document);
            default_scripts_bench::setHourlyTiming(*document, hours);
            sn = runScripts(*document);
            return s1 >= 0 && sn >= 0;
        };
        if (run % 2 == 0 ? !(scriptPair() && cppPair()) : !(cppPair() && scriptPair()))
            return false;
        kept.clear();
        scriptsShort = std::min(scriptsShort, s1);
        scriptsLong = std::min(scriptsLong, sn);
        cppShort.seconds = std::min(cppShort.seconds, c1.seconds);
        cppLong.seconds = std::min(cppLong.seconds, cn.seconds);
        std::printf("  %4d %12.3f %12.3f %12.3f %12.3f   %s\n", run, s1, c1.seconds, sn, cn.seconds,
                    loadAverage().c_str());
    }
    const ParameterMap* simulation = nullptr;
    ci::get_param("simulation_1", nodeOutputs(*document), simulation);
    std::size_t scriptSteps = 0;
    if (simulation)
        if (const auto found = simulation->find("dynamic_steps"); found != simulation->end())
        {
            if (const auto* list = boost::any_cast<std::vector<boost::any>>(&found->second))
                scriptSteps = list->size();
            else if (const auto* maps = boost::any_cast<std::vector<ParameterMap>>(&found->second))
                scriptSteps = maps->size();
        }
    std::printf("  the scripts' series kept %zu steps\n", scriptSteps);

    const double scriptsPerStep = (scriptsLong - scriptsShort) / (hours - 1);
    const double cppPerStep = (cppLong.seconds - cppShort.seconds) / (hours - 1);
    std::printf("  best whole series of %d h: scripts %.3f s, C++ %.3f s (%+.2f %%)\n", hours, scriptsLong,
                cppLong.seconds, 100.0 * (scriptsLong / cppLong.seconds - 1.0));
    std::printf("  per step: scripts %.2f ms, C++ %.2f ms: the scripts add %+.2f %%\n", 1e3 * scriptsPerStep,
                1e3 * cppPerStep, 100.0 * (scriptsPerStep / cppPerStep - 1.0));
    return true;
}

// The series the scripts kept in the simulator node's outputs.
const std::vector<boost::any>* scriptSteps(const ProjectData& document, const ParameterMap*& simulation)
{
    simulation = nullptr;
    ci::get_param("simulation_1", nodeOutputs(document), simulation);
    const std::vector<boost::any>* steps = nullptr;
    if (simulation == nullptr || !ci::get_param("dynamic_steps", *simulation, steps))
        return nullptr;
    return steps;
}

// The scripts' series with the kept steps in memory against the series with them in the store.
bool storeCompareBench(int runs, int hours, const AdvancedLayout& layout, const std::string& precision)
{
    const auto document = seriesDocument(hours, layout, precision);
    if (!document)
        return false;
    DriverCalls calls(*document);
    std::printf("\nKept steps in memory and in the step store: wall-floor junction; ");
    printLayout(layout);
    std::printf("; precision %s; %d hourly steps\n", precision.c_str(), hours);

    std::vector<ParameterMap> kept;
    for (const bool inFile : {false, true})
    {
        calls.keepStepsInFile(inFile);
        SeriesTimes times;
        double afterStatic = 0.0;
        if (!onTaskThread([&] { return cppSeries(calls, hours, precision, kept, times, &afterStatic); }))
            return false;
        const double perStep = (residentMegabytes() - afterStatic) / hours;
        std::printf(
            "  %-7s a kept step adds %.4f MB resident (%.4f MB by its result and analysis); a year of "
            "hourly steps: %.2f GB\n",
            inFile ? "store:" : "memory:", perStep, stepMapBytes(kept.back()) / 1048576.0,
            8760.0 * perStep / 1024.0);
        kept.clear();
        kept.shrink_to_fit();
    }

    double best[2][2] = {{inf, inf}, {inf, inf}}; // [in file][long]
    std::printf("  %4s %14s %14s %14s %14s   load\n", "run", "memory 1 h", "memory n h", "store 1 h",
                "store n h");
    for (int run = 0; run < runs; ++run)
    {
        double seconds[2][2] = {};
        for (int k = 0; k < 2; ++k)
        {
            // Alternate which way goes first.
            const bool inFile = (run + k) % 2 == 1;
            calls.keepStepsInFile(inFile);
            default_scripts_bench::setHourlyTiming(*document, 1);
            seconds[inFile][0] = runScripts(*document);
            default_scripts_bench::setHourlyTiming(*document, hours);
            seconds[inFile][1] = runScripts(*document);
            if (seconds[inFile][0] < 0 || seconds[inFile][1] < 0)
                return false;
        }
        for (int f = 0; f < 2; ++f)
            for (int l = 0; l < 2; ++l)
                best[f][l] = std::min(best[f][l], seconds[f][l]);
        std::printf("  %4d %14.3f %14.3f %14.3f %14.3f   %s\n", run, seconds[0][0], seconds[0][1],
                    seconds[1][0], seconds[1][1], loadAverage().c_str());
    }
    const double memoryStep = (best[0][1] - best[0][0]) / (hours - 1);
    const double storeStep = (best[1][1] - best[1][0]) / (hours - 1);
    std::printf("  per step (best): memory %.2f ms, store %.2f ms: the store adds %+.2f %%\n",
                1e3 * memoryStep, 1e3 * storeStep, 100.0 * (storeStep / memoryStep - 1.0));
    return true;
}

// One scripted series of `hours` kept steps, then browsing 100 random steps of it.
bool yearBench(int hours, const AdvancedLayout& layout, const std::string& precision, bool inFile)
{
    const auto document = seriesDocument(hours, layout, precision);
    if (!document)
        return false;
    DriverCalls calls(*document);
    calls.keepStepsInFile(inFile);
    std::printf("\nScripted series of %d hourly steps, kept steps %s: wall-floor junction; ", hours,
                inFile ? "in the step store" : "in memory");
    printLayout(layout);
    std::printf("; precision %s\n", precision.c_str());
    const double before = residentMegabytes();
    const double seconds = runScripts(*document);
    if (seconds < 0)
        return false;
    const ParameterMap* simulation = nullptr;
    const std::vector<boost::any>* steps = scriptSteps(*document, simulation);
    if (steps == nullptr || steps->empty())
    {
        std::fprintf(stderr, "the scripts kept no steps\n");
        return false;
    }
    const double after = residentMegabytes();
    std::printf("  %zu kept steps in %.1f s (%.2f ms per step); load %s\n", steps->size(), seconds,
                1e3 * seconds / steps->size(), loadAverage().c_str());
    std::printf(
        "  resident memory: before %.1f MB, after %.1f MB (%.4f MB per kept step); peak of the process "
        "%.1f MB\n",
        before, after, (after - before) / steps->size(), statusMegabytes("VmHWM:"));
    if (const auto store = calls.driver().getKeptStepStore())
        std::printf("  step store: %zu blocks, file %.1f MB in %s\n", store->usedBlocks(),
                    store->fileBytes() / 1048576.0, store->folder().c_str());

    // Browsing: each step made ready for drawing as the Simulation tab's cache makes it, then released.
    std::mt19937 random(125);
    std::uniform_int_distribution<std::size_t> pick(0, steps->size() - 1);
    std::vector<double> times;
    for (int i = 0; i < 100; ++i)
    {
        const auto* step = boost::any_cast<ParameterMap>(&(*steps)[pick(random)]);
        if (step == nullptr)
            return false;
        hc::SimulationCacheItem2D item;
        std::int64_t delta = 0;
        const auto start = Clock::now();
        if (!item.init(0, 0, *step, *simulation))
            return false;
        item.checkResult(delta);
        times.push_back(since(start));
        if (!item.result->initialized)
        {
            std::fprintf(stderr, "a kept step could not be made ready\n");
            return false;
        }
        item.clearResult(delta);
    }
    std::sort(times.begin(), times.end());
    std::printf("  making a random kept step ready for drawing (100 steps): median %.2f ms, worst %.2f ms\n",
                1e3 * 0.5 * (times[49] + times[50]), 1e3 * times.back());
    return true;
}

bool startUp()
{
    Veltrin::addAnySerializationTypes();
    Veltrin::addAnySerializationTypes3D();
    hc::Boundary::applyStartUpLayouts();
    try
    {
        torviMKLLoad();
        torviIPPLoad();
    }
    catch (const char* reason)
    {
        std::fprintf(stderr, "the math libraries cannot be loaded: %s\n", reason);
        return false;
    }
    try
    {
        Veltrin::PythonContext::init();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "the Python interpreter cannot start: %s\n", e.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool flows = false, series = false, storeCompare = false, year = false, yearInFile = true;
    int runs = 3, hours = 1000;
    AdvancedLayout flowsLayout{6, 6, 0.1, 1e-4}, seriesLayout{3, 3, 0.1, 1e-4};
    const auto readLayout = [&](int& i, AdvancedLayout& layout)
    {
        layout.steps = std::atoi(argv[++i]);
        layout.refinementSteps = std::atoi(argv[++i]);
        layout.maxTriangleError = std::atof(argv[++i]);
        layout.maxError = std::atof(argv[++i]);
    };
    std::string precision = "medium";
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--flows")
            flows = true;
        else if (a == "--series")
            series = true;
        else if (a == "--store-compare")
            storeCompare = true;
        else if (a == "--year")
            year = true;
        else if (a == "--store" && more)
            yearInFile = std::strcmp(argv[++i], "memory") != 0;
        else if (a == "--runs" && more)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--hours" && more)
            hours = std::max(2, std::atoi(argv[++i]));
        else if (a == "--precision" && more)
            precision = argv[++i];
        else if (a == "--flows-layout" && i + 4 < argc)
            readLayout(i, flowsLayout);
        else if (a == "--series-layout" && i + 4 < argc)
            readLayout(i, seriesLayout);
        else
        {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 1;
        }
    }
    if (!flows && !series && !storeCompare && !year)
        flows = series = true;

    // Each line as it is printed, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxInitializer toolkit;
    if (!toolkit.IsOk() || !startUp())
        return 2;
    std::printf("load average at start: %s\n", loadAverage().c_str());
    bool done = true;
    if (flows)
        done = flowsBench(runs, flowsLayout) && done;
    if (series)
        done = seriesBench(runs, hours, seriesLayout, precision) && done;
    if (storeCompare)
        done = storeCompareBench(runs, hours, seriesLayout, precision) && done;
    if (year)
        done = yearBench(hours, seriesLayout, precision, yearInFile) && done;
    Veltrin::PythonContext::shutdown();
    return done ? 0 : 3;
}
