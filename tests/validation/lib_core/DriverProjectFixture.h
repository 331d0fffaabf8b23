#pragma once

// A 2D project built in code the way the editors build it: construction lines
// drawn into the section's lines graph, regions filled with materials by a
// flood fill, boundary conditions registered in the section's dictionary and
// assigned to the arches of the boundary graph. The project's simulation
// context hands out a real simulation driver, and its one task does what the
// project's simulation script does: it asks the context for the simulator,
// reads the boundary conditions and calls `simulate`. A run is the validation
// of the simulator node, as the task thread performs it.
//
// The plane wall of the end-to-end tests lives here too, with its
// one-dimensional reference H·ΔT / (Rsi + Σd/λ + Rse) (EN ISO 6946, clause 6),
// and the block with an imposed heat flow that has no steady field until a
// temperature is imposed. The project's driver can run its steps on step
// simulators that fail on demand (the seam on the driver's step creation).

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"

#include "../../sim2/MathLibrary.h"
#include "torviIPP.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm/AreaFloodFill.h"
#include "geometry/graph2D/algorithm/Refill.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SimulatorInterface.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/ImageLibrary.h"
#include "interface/Task.h"
#include "parameter/Parameters.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace driver_project
{

using ci::DescriptorList;
using ci::ParameterMap;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::LinesGraph2D;
using ci::heat_conduction_2d::Material;
using ci::heat_conduction_2d::ValidatorGraph2D;
using Driver = ci::heat_conduction_2d::ValidatorGraphSimulator<double>;
using Simulator = ci::heat_conduction_2d::i_simulator_t;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;
using Vec = ci::math::vec2<double>;

template <class G> boost::shared_ptr<G> documentOf(const NodePtr& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

// An isotropic solid as the materials library gives it.
inline Material solidMaterial(const wchar_t* name, double conductivity, double density = 1000.0,
                              double specificHeat = 1000.0)
{
    Material material;
    material.m_strName = name;
    material.m_type = Material::Standard;
    material.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    material.m_dVolumetricMass = density;
    material.m_dSpecificThermalCapacity = specificHeat;
    return material;
}

// A step simulator of one of the driver's own kinds whose steps a test can make
// fail, as a real step fails (std::bad_alloc on a model too large for the
// machine, an error of the solver): `fault` is called before each step starts
// and may throw.
template <class Base> class FaultyStepSimulator : public Base
{
public:
    bool simulate(const typename Base::input_t& input, typename Base::output_t& output) override
    {
        ++steps;
        if (fault)
            fault(steps);
        return Base::simulate(input, output);
    }

    // The steps asked of this simulator, from 1, failed ones included.
    int steps = 0;
    std::function<void(int step)> fault;
};

// The project's driver, which also keeps what the steps of each run made, for
// the checks that the output map does not carry (the last analysis, the flow
// error of the steps, the step simulator that ran).
class ObservedDriver : public Driver
{
public:
    using Driver::Driver;
    using FaultyLinear = FaultyStepSimulator<ci::heat_conduction_2d::LinearStepSimulator2D>;
    using FaultyQuadratic = FaultyStepSimulator<ci::heat_conduction_2d::QuadraticStepSimulator2D>;

    // The test seam on the driver's step creation: from now on the steps of
    // every run go through step simulators that call `fault` (with the step's
    // number on that simulator, from 1) before each step. Set it before the
    // first run: a dynamic series must stay on the simulator of its steady start.
    void setStepFault(const std::function<void(int step)>& fault)
    {
        if (!faultyLinear)
        {
            faultyLinear = boost::make_shared<FaultyLinear>();
            faultyQuadratic = boost::make_shared<FaultyQuadratic>();
        }
        faultyLinear->fault = fault;
        faultyQuadratic->fault = fault;
    }

    boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<double>>
    createStepSimulator(const std::string& type) const override
    {
        if (faultyLinear && type == "linear")
            return faultyLinear;
        if (faultyQuadratic && type == "quadratic")
            return faultyQuadratic;
        return Driver::createStepSimulator(type);
    }

    struct StepsRecord
    {
        bool dynamic = false;
        bool succeeded = false;
        std::size_t meshes = 0;
        std::size_t results = 0;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>> firstMesh;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<double>> lastMesh;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> lastAnalysis;
        double flowError = 0.0;
        const void* stepSimulator = nullptr;
    };

    bool doSimulation(const StepsInput& input, StepsOutput& output) override
    {
        StepsRecord record;
        record.dynamic = input.options->dynamic;
        record.stepSimulator = this->createStepSimulator(input.options->simulatorType).get();
        record.succeeded = Driver::doSimulation(input, output);
        record.meshes = output.meshes.size();
        record.results = output.results.size();
        if (!output.meshes.empty())
        {
            record.firstMesh = output.meshes.front();
            record.lastMesh = output.meshes.back();
        }
        if (!output.analyses.empty())
            record.lastAnalysis = output.analyses.back();
        record.flowError = output.flowError;
        records.push_back(record);
        return record.succeeded;
    }

    // The boundary records of the last analysis of the last run, indexed by boundary id.
    const std::vector<ci::heat_conduction_2d::PrimitiveAnalysis>& lastBoundaryAnalysis() const
    {
        return dynamic_cast<const Analysis&>(*records.back().lastAnalysis).getBoundaryAnalysis();
    }

    std::vector<StepsRecord> records;
    boost::shared_ptr<FaultyLinear> faultyLinear;
    boost::shared_ptr<FaultyQuadratic> faultyQuadratic;
};

// What one `simulate` call of the script gave.
struct ScriptRun
{
    ParameterMap runKeys;
    bool simulated = false;
    int lastError = 0;
    std::string lastErrorString;
    ParameterMap output;
    DescriptorList outputDescriptors;
};

// What a running simulation script holds: the simulator from its context, the
// geometry it simulates, its own copy of the project's boundary conditions
// (which a dynamic script edits between time steps) and the task's progress.
struct ScriptSession
{
    Simulator& simulator;
    int geometry = 0;
    std::vector<ParameterMap> boundaryConditions;
    ParameterMap globalParameters;
    // One mode per elements group (1: publish the group's section-element results).
    std::vector<int> groupModes;
    ci::i_task_t::ProgressCallback progress;
    std::vector<ScriptRun>& runs;

    // One `simulate` call with the section's global parameters and the run
    // keys a script adds ("dynamic", "time", ...).
    bool simulate(const ParameterMap& runKeys)
    {
        ScriptRun run;
        run.runKeys = runKeys;
        ParameterMap input = runKeys;
        input["global_parameters"] = globalParameters;
        run.simulated = simulator.simulate(geometry, 0, 0, groupModes, boundaryConditions, input, run.output,
                                           run.outputDescriptors, progress);
        if (const auto* driver = dynamic_cast<const Driver*>(&simulator))
        {
            run.lastError = driver->getLastError();
            run.lastErrorString = driver->getLastErrorString();
        }
        runs.push_back(run);
        return run.simulated;
    }
};

// The project's simulation script: it takes the simulator from its context,
// reads what it needs of the project and runs `body`, by default one steady
// run with `runKeys` followed by `afterRun` (the sampling part of a script).
// A failed simulation fails the task, as the exception it raises in a script
// does; the outputs of the last run become the task's outputs.
class SimulationScript : public ci::i_task_t, public boost::enable_shared_from_this<SimulationScript>
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        if (iid != ci::iid_task)
            return false;
        *static_cast<boost::shared_ptr<ci::i_task_t>*>(out) = shared_from_this();
        return true;
    }

    bool doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ParameterMap& input,
                const DescriptorList&, ParameterMap& output, DescriptorList& outputDescriptors,
                ProgressCallback progress, std::string&) override
    {
        boost::shared_ptr<Simulator> simulator;
        if (!context || !context->query_interface(ci::heat_conduction_2d::iid_simulator, &simulator))
            return false;
        ScriptSession session{*simulator, 0, {}, {}, {}, progress, runs};
        ci::get_param("default_geometry_id", input, session.geometry);
        ci::get_param("global_parameters", input, session.globalParameters);
        simulator->getBoundaryConditions(session.geometry, 0, 0, session.boundaryConditions);
        std::vector<ParameterMap> groups;
        simulator->getSpecialElementsInfo(session.geometry, groups);
        session.groupModes = groupModes.empty() ? std::vector<int>(groups.size(), 0) : groupModes;

        const std::size_t before = runs.size();
        const bool succeeded = body ? body(session) : defaultBody(session);
        if (runs.size() > before)
        {
            output = runs.back().output;
            outputDescriptors = runs.back().outputDescriptors;
        }
        return succeeded;
    }

    ParameterMap runKeys;
    // The modes the script hands over; empty: 0 for every elements group of the project.
    std::vector<int> groupModes;
    std::function<void(const Simulator&)> afterRun;
    std::function<bool(ScriptSession&)> body;
    std::vector<ScriptRun> runs;

private:
    bool defaultBody(ScriptSession& session) const
    {
        if (!session.simulate(runKeys))
            return false;
        if (afterRun)
            afterRun(session.simulator);
        return true;
    }
};

// The project's simulation context: it hands out the project's driver.
class DriverContext : public ci::i_unknown_t
{
public:
    explicit DriverContext(boost::shared_ptr<Driver> projectDriver) : driver(std::move(projectDriver)) {}

    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        if (iid != ci::heat_conduction_2d::iid_simulator)
            return false;
        return driver->query_interface(iid, out);
    }

    boost::shared_ptr<Driver> driver;
};

// The editors' steps on section `s` of a 2D or 3D project graph, shared by
// the 2D and the 3D project below.

// The Lines tab: a construction line from a to b.
template <class Graph> void drawSectionLine(Graph& graph, int s, const Vec& a, const Vec& b)
{
    const auto lines = documentOf<LinesGraph2D>(graph.getConstructionLinesValidator(s));
    ci::geometry::addLine(*lines, a, b, nullptr, nullptr, true, 1e-9);
    graph.getConstructionLinesValidator(s)->invalidate();
}

template <class Graph>
void drawSectionRectangle(Graph& graph, int s, double x0, double y0, double x1, double y1)
{
    drawSectionLine(graph, s, Vec(x0, y0), Vec(x1, y0));
    drawSectionLine(graph, s, Vec(x1, y0), Vec(x1, y1));
    drawSectionLine(graph, s, Vec(x1, y1), Vec(x0, y1));
    drawSectionLine(graph, s, Vec(x0, y1), Vec(x0, y0));
}

// The Areas tab: the region around the point takes the material.
template <class Graph>
void fillSectionRegion(Graph& graph, int s, const Vec& inside, const Material& material)
{
    ASSERT_TRUE(graph.getAreasValidator(s, 0)->validate());
    const auto pslgLines = documentOf<LinesGraph2D>(graph.getPSLGConstructionLinesValidator(s));
    const auto areas = documentOf<AreasGraph2D>(graph.getAreasValidator(s, 0));
    ci::geometry::floodFill(*pslgLines, *areas, inside, material,
                            boost::function1<void, AreasGraph2D::cycle_set_t&>());
    ci::geometry::refill_detail::sampleUnsampledCycles(*areas);
    graph.getAreasValidator(s, 0)->invalidate();
}

// The boundary panel: a new condition with the next id in `dictionary`, its
// "flows" values edited. Returns the id.
inline int addBoundaryConditionTo(ci::DictionaryAlgorithmValidator& dictionary, const std::wstring& name,
                                  const std::string& type, const ParameterMap& flows)
{
    const int id = static_cast<int>(dictionary.getValidators("boundaries").size());
    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    ParameterMap map = node->getParameterMap();
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    map["id"] = id;
    map["name"] = name;
    map["type"] = type;
    ParameterMap variant = boost::any_cast<ParameterMap>(map["flows"]);
    for (const auto& [key, value] : flows)
    {
        variant[key] = value;
        map[key] = value;
    }
    map["flows"] = variant;
    node->setParameterMap(map, true);
    dictionary.connect(node, "boundaries", "boundary" + std::to_string(id));
    return id;
}

// The "flows" values of an air environment with a fixed surface resistance.
inline ParameterMap environmentAirFlows(double airTemperature, double surfaceResistance)
{
    return {{"air_temperature", airTemperature},
            {"surface_resistance_type", std::string("fixed")},
            {"surface_resistance", surfaceResistance}};
}

// One project with one section.
class DriverProject
{
public:
    DriverProject()
    {
        // What the program sets up at start: the boundary tables and both math libraries.
        ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
        sim2_test::load_math_library();
        static const bool ippLoaded = torviIPPLoad();
        (void)ippLoaded;
        driver = boost::make_shared<ObservedDriver>(
            boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
        context = boost::make_shared<DriverContext>(driver);
        graph =
            boost::make_shared<ValidatorGraph2D>(Vec(2, 2), ValidatorGraph2D::Tasks{script}, context, images);
        graph->clear(true);
        driver->setValidatorGraph(graph);
        driver->setImageLibrary(images);
    }
    DriverProject(const DriverProject&) = delete;
    DriverProject& operator=(const DriverProject&) = delete;

    // The Lines tab: a construction line from a to b.
    void drawLine(const Vec& a, const Vec& b) { drawSectionLine(*graph, 0, a, b); }

    void drawRectangle(double x0, double y0, double x1, double y1)
    {
        drawSectionRectangle(*graph, 0, x0, y0, x1, y1);
    }

    // The Areas tab: the region around the point takes the material.
    void fill(const Vec& inside, const Material& material) { fillSectionRegion(*graph, 0, inside, material); }

    // The boundary panel: a new condition with the next id, its "flows"
    // values edited. Returns the id.
    int addBoundaryCondition(const std::wstring& name, const std::string& type, const ParameterMap& flows)
    {
        return addBoundaryConditionTo(*dictionaryNode(), name, type, flows);
    }

    int environmentAir(const std::wstring& name, double airTemperature, double surfaceResistance)
    {
        return addBoundaryCondition(name, "environment_air",
                                    environmentAirFlows(airTemperature, surfaceResistance));
    }

    int fixedTemperature(const std::wstring& name, double temperature)
    {
        return addBoundaryCondition(name, "fixed_temperature", {{"temperature", temperature}});
    }

    int adiabatic(const std::wstring& name) { return addBoundaryCondition(name, "adiabatic", {}); }

    // The boundary panel's colour button: condition `id` drawn in `colour`.
    void colourCondition(int id, const ci::math::vec4<float>& colour)
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            dictionaryNode()->getValidator("boundaries", "boundary" + std::to_string(id)).lock());
        ASSERT_TRUE(node) << "no condition " << id;
        ParameterMap map = node->getParameterMap();
        map["color"] = colour;
        node->setParameterMap(map, true);
    }

    // The Boundary tab: every arch of the boundary graph lying on the segment
    // from a to b takes the condition.
    void assign(const Vec& a, const Vec& b, int id)
    {
        ASSERT_TRUE(graph->getBoundaryValidator(0, 0, 0)->validate());
        const auto boundary = documentOf<BoundaryGraph2D>(graph->getBoundaryValidator(0, 0, 0));
        int assigned = 0;
        for (auto* arch : boundary->getArches())
            if (onSegment(arch->v1, a, b) && onSegment(arch->v2, a, b))
            {
                arch->boundaryID = id;
                ++assigned;
            }
        ASSERT_GT(assigned, 0) << "no boundary arch on the segment";
        graph->getBoundaryValidator(0, 0, 0)->invalidate();
    }

    // The Simulation tab: the task thread validates the simulator node.
    bool simulate(const ParameterMap& runKeys = {})
    {
        script->runKeys = runKeys;
        graph->getSimulatorValidator()->invalidate();
        return graph->getSimulatorValidator()->validate();
    }

    const ScriptRun& lastRun() const { return script->runs.back(); }

    // The simulation settings of the section (its "simulation_settings" tab).
    ParameterMap& simulationSettings()
    {
        const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            dictionaryNode()->getValidator("algorithm_parameters", "simulation").lock());
        return boost::any_cast<ParameterMap&>(node->getParameterMap()["simulation_settings"]);
    }

    // The Advanced layout with the given element order and the step counts of
    // the Basic "high" preset.
    void useAdvancedSettings(const std::string& simulatorType, int steps = 3, int refSteps = 3)
    {
        ParameterMap& settings = simulationSettings();
        settings["__descriptor_name__"] = std::string("__advanced__");
        settings["simulator_type"] = simulatorType;
        settings["steps"] = steps;
        settings["ref_steps"] = refSteps;
        settings["max_iterations"] = 10000;
        settings["max_error"] = 1e-4;
        settings["max_triangle_error"] = 0.1;
        dictionaryNode()->getValidator("algorithm_parameters", "simulation").lock()->invalidate();
    }

    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryNode() const
    {
        return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(0, 0, 0));
    }

    boost::shared_ptr<SimulationScript> script = boost::make_shared<SimulationScript>();
    boost::shared_ptr<ci::image::ImageLibrary> images = boost::make_shared<ci::image::ImageLibrary>();
    boost::shared_ptr<ObservedDriver> driver;
    boost::shared_ptr<DriverContext> context;
    boost::shared_ptr<ValidatorGraph2D> graph;

private:
    static bool onSegment(const Vec& p, const Vec& a, const Vec& b)
    {
        const Vec ab = b - a;
        const Vec ap = p - a;
        const double length2 = ab.x * ab.x + ab.y * ab.y;
        const double cross = ab.x * ap.y - ab.y * ap.x;
        const double along = (ab.x * ap.x + ab.y * ap.y) / length2;
        return std::fabs(cross) <= 1e-9 * std::sqrt(length2) && along >= -1e-9 && along <= 1 + 1e-9;
    }
};

// A plane wall of layers side by side in x, from x = 0 to the sum of the
// thicknesses, `height` high; the room is on the left (x = 0), outside air on
// the right. The horizontal edges are adiabatic cuts: the boundary step gives
// every outer arch the first condition until the user assigns another.
struct PlaneWall
{
    struct Layer
    {
        double thickness;
        double conductivity;
        const wchar_t* name;
        ci::math::vec4<float> colour{1.0f, 1.0f, 1.0f, 1.0f}; // as a new material shows
        // Unset: 1000 + 500·i kg/m³ for layer i, 900 J/(kg·K) and the material's default μ.
        std::optional<double> density{};
        std::optional<double> specificHeat{};
        std::optional<double> vapourResistance{};
    };

    // Three layers: masonry, insulation, render; surface resistances of
    // EN ISO 6946 table 7 for horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W).
    std::vector<Layer> layers{{0.25, 0.8, L"masonry"}, {0.1, 0.04, L"insulation"}, {0.02, 0.9, L"render"}};
    double height = 1.0;
    double rsi = 0.13;
    double rse = 0.04;
    double insideAir = 20.0;
    double outsideAir = -5.0;
    // Unset: the colour a new condition has.
    std::optional<ci::math::vec4<float>> insideColour{};
    std::optional<ci::math::vec4<float>> outsideColour{};
    std::optional<ci::math::vec4<float>> cutColour{};

    double thickness() const
    {
        double d = 0;
        for (const auto& layer : layers)
            d += layer.thickness;
        return d;
    }

    // H·ΔT / (Rsi + Σd/λ + Rse), W/m.
    double expectedFlow() const
    {
        double r = rsi + rse;
        for (const auto& layer : layers)
            r += layer.thickness / layer.conductivity;
        return height * (insideAir - outsideAir) / r;
    }

    // Draws and fills the wall and registers and assigns "Internal" (id
    // `inside`), "External" (id `outside`) and the adiabatic "Cut" (id `cut`).
    void build(DriverProject& project)
    {
        double x = 0;
        std::vector<double> faces{0};
        for (const auto& layer : layers)
        {
            x += layer.thickness;
            faces.push_back(x);
        }
        for (std::size_t i = 0; i + 1 < faces.size(); ++i)
            project.drawRectangle(faces[i], 0, faces[i + 1], height);
        for (std::size_t i = 0; i < layers.size(); ++i)
        {
            const Layer& layer = layers[i];
            Material material =
                solidMaterial(layer.name, layer.conductivity, layer.density.value_or(1000.0 + 500.0 * i),
                              layer.specificHeat.value_or(900.0));
            if (layer.vapourResistance)
                material.m_dVapourDiffusion = *layer.vapourResistance;
            material.m_color = layer.colour;
            project.fill(Vec(0.5 * (faces[i] + faces[i + 1]), 0.5 * height), material);
        }
        inside = project.environmentAir(L"Internal", insideAir, rsi);
        outside = project.environmentAir(L"External", outsideAir, rse);
        cut = project.adiabatic(L"Cut");
        for (const auto& [id, colour] :
             {std::pair{inside, insideColour}, std::pair{outside, outsideColour}, std::pair{cut, cutColour}})
            if (colour)
                project.colourCondition(id, *colour);
        project.assign(Vec(0, 0), Vec(0, height), inside);
        project.assign(Vec(x, 0), Vec(x, height), outside);
        project.assign(Vec(0, 0), Vec(x, 0), cut);
        project.assign(Vec(0, height), Vec(x, height), cut);
    }

    int inside = -1;
    int outside = -1;
    int cut = -1;
};

// A 1 x 1 m block of one material with an imposed heat flow rate entering
// through its left edge and adiabatic cuts on the other three: no condition
// imposes a temperature, so the block has no steady field (issue 43's case)
// until `fixOpposite` gives its right edge a fixed temperature T0. The field is
// then one-dimensional, T(x) = T0 + q·(1 m − x)/λ, and the heat q·1 m that
// enters on the left leaves through the right edge.
struct FluxBlock
{
    double flowRate = 10.0;        // q, W/m²
    double conductivity = 0.5;     // λ, W/(m K)
    double fixedTemperature = 5.0; // T0, °C

    // Draws and fills the block and registers and assigns "Heat flow" (id
    // `flow`) and the adiabatic "Cut" (id `cut`).
    void build(DriverProject& project)
    {
        project.drawRectangle(0, 0, 1, 1);
        project.fill(Vec(0.5, 0.5), solidMaterial(L"block", conductivity));
        flow = project.addBoundaryCondition(
            L"Heat flow", "flow_rate", {{"flow_rate", flowRate}, {"flow_rate_type", std::string("fixed")}});
        cut = project.adiabatic(L"Cut");
        project.assign(Vec(0, 0), Vec(0, 1), flow);
        project.assign(Vec(0, 0), Vec(1, 0), cut);
        project.assign(Vec(1, 0), Vec(1, 1), cut);
        project.assign(Vec(0, 1), Vec(1, 1), cut);
    }

    // Registers "Fixed" (id `fixed`) at T0 and assigns it to the right edge.
    void fixOpposite(DriverProject& project)
    {
        fixed = project.fixedTemperature(L"Fixed", fixedTemperature);
        project.assign(Vec(1, 0), Vec(1, 1), fixed);
    }

    // T(x) once the right edge is fixed, °C.
    double expectedTemperature(double x) const
    {
        return fixedTemperature + flowRate * (1.0 - x) / conductivity;
    }

    int flow = -1;
    int cut = -1;
    int fixed = -1;
};

} // namespace driver_project
