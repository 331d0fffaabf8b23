/*
 * Runs the simulation tasks of a section when the node is validated and keeps what the last task
 * returns. validate() checks the inputs, takes the simulator from the context, builds the first
 * input map and passes it to runTasks(), which feeds the output of one task to the next. Tasks
 * report through simulatorTaskStepCallback(), which is also where a stop request takes effect.
 * After the run, enumerateOutputCallback() converts periodic results in place.
 */
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include "heat_conduction_2d/SimulatorInterface.h"
#include "heat_conduction_2d/algorithm_validator/DynamicLagResultsFromMap.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <limits>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace
{

const char* const simulatorGlobalParametersBind = "global_parameters";
const char* const simulatorDynamicLagResultType = "hc2d_dynamic_lag_result_dlg";

// The index of the first geometry that names `nodeName` as its simulator; -1
// when none does.
int simulatorGeometryIndex(const std::vector<ParameterMap>& geometries, const std::string& nodeName)
{
    for (std::size_t i = 0; i < geometries.size(); ++i)
    {
        // Declared inside the loop so that a geometry without the key cannot inherit the name read
        // from the one before it.
        std::string simulatorName;
        ci::get_param("simulator_name", geometries[i], simulatorName);
        if (simulatorName == nodeName)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// A new node has no outputs yet: it is invalid until its first run.
SimulatorValidator::SimulatorValidator()
{
    valid = false;
}

SimulatorValidator::SimulatorValidator(const std::string& nodeName)
    : ParameterMapAlgorithmValidator(nodeName, DescriptorList())
{
    valid = false;
}

SimulatorValidator::~SimulatorValidator() = default;

void SimulatorValidator::clear()
{
    ParameterMapAlgorithmValidator::clear();
}

bool SimulatorValidator::isStoppable() const
{
    return true;
}

void SimulatorValidator::stop()
{
    m_bStop = true;
}

int SimulatorValidator::getRequiredSteps() const
{
    return 0;
}

void SimulatorValidator::setTasks(Tasks tasks, boost::shared_ptr<i_unknown_t> context)
{
    m_tasks = std::move(tasks);
    m_context = std::move(context);
}

boost::shared_ptr<ParameterMapAlgorithmValidator> SimulatorValidator::getGlobalParametersValidator() const
{
    const boost::shared_ptr<AlgorithmValidator> input(getInValidator(simulatorGlobalParametersBind));
    auto global = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(input);
    if (!global)
        throw Error(1);
    return global;
}

bool SimulatorValidator::validate()
{
    // Cleared first, so that a return before the tasks start does not leave the reason of an
    // earlier run.
    m_failure.clear();
    if (!validateInputs(false))
        return false;
    // A node that is still valid runs nothing, and m_simulationPerformed is not called.
    if (valid)
        return true;

    // A stop asked before this run began belongs to no run.
    m_bStop = false;
    const boost::shared_ptr<ParameterMapAlgorithmValidator> global = getGlobalParametersValidator();

    // A task may hand the node new tasks; this run keeps the ones it started with.
    const Tasks tasks = m_tasks;
    // The local shared pointer keeps the context alive until the run ends, even if setTasks()
    // replaces the member meanwhile.
    const boost::shared_ptr<i_unknown_t> context = m_context;
    boost::shared_ptr<i_simulator_t> simulator;
    if (!context || !context->query_interface(iid_simulator, &simulator) || !simulator)
        return false;

    std::vector<ParameterMap> geometries;
    simulator->getGeometryInfo(geometries);
    const int geometryId = simulatorGeometryIndex(geometries, name);

    ParameterMap input;
    input[simulatorGlobalParametersBind] = global->getParameterMap();
    if (geometryId != -1)
        input["default_geometry_id"] = geometryId;

    const i_task_t::ProgressCallback callback = [this](int total, int done, const std::wstring& text) {
        return simulatorTaskStepCallback(total, done, text);
    };
    const bool success = runTasks(tasks, context, input, callback);

    // Called for failed runs too, before the outputs are converted and before the result is stored
    // in `valid`.
    if (m_simulationPerformed)
        m_simulationPerformed(success);

    enumerateParameters(
        parameter_map, ParameterMapVector(descriptors),
        [this](boost::any& value, const std::string& bind, const ParameterMap& descriptor) {
            enumerateOutputCallback(value, bind, descriptor);
        },
        false);

    AlgorithmValidator::validate();
    // Assigned after the base call so that the result of the run has the last word: a failed run
    // leaves the node invalid and the next validate() runs the tasks again.
    valid = success;
    return success;
}

bool SimulatorValidator::runTasks(const Tasks& tasks, const boost::shared_ptr<i_unknown_t>& context,
                                  const ParameterMap& firstInput, const i_task_t::ProgressCallback& callback)
{
    // With tasks A, B and C, A and B write to the scratch maps, which are swapped into the input
    // of the next task, and C writes straight to the node. If A or B fails, the outputs of the
    // previous run stay; if C fails, they have already been cleared. An empty task list succeeds
    // and leaves the outputs as they are.
    ParameterMap input = firstInput;
    DescriptorList inputDescriptors;
    ParameterMap scratch;
    DescriptorList scratchDescriptors;
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        const bool last = i + 1 == tasks.size();
        ParameterMap& output = last ? parameter_map : scratch;
        DescriptorList& outputDescriptors = last ? descriptors : scratchDescriptors;
        // After a swap the scratch maps hold the input of the previous task, so they are emptied
        // before being written again.
        output.clear();
        outputDescriptors.clear();

        if (!tasks[i]->doWork(context, input, inputDescriptors, output, outputDescriptors, callback,
                              m_failure))
            return false;

        if (!last)
        {
            input.swap(scratch);
            inputDescriptors.swap(scratchDescriptors);
        }
    }
    return true;
}

bool SimulatorValidator::simulatorTaskStepCallback(int total, int done, const std::wstring& text)
{
    if (m_bStop)
        return false;
    // The counts come from scripts: the one total without a negation counts as the largest phase.
    const int phase = total == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -total;
    // With total -1 and done 7 the notifier gets 7; with total 50 it gets -50, whatever `done` is.
    notifySteps(total == -1 ? done : phase, text);
    return true;
}

void SimulatorValidator::enumerateOutputCallback(boost::any& value, const std::string& /*bind*/,
                                                 const ParameterMap& descriptor)
{
    if (descriptorText(descriptor, "type") != simulatorDynamicLagResultType)
        return;
    // The pointer form of any_cast gives null for another type instead of throwing, so a value
    // that is already converted is left alone.
    const auto* results = boost::any_cast<ParameterMap>(&value);
    if (!results)
        return;
    // `results` points into `value`; the new object is complete before the assignment destroys
    // that map.
    value = makeDynamicLagResults(*results);
}

} // namespace ci::heat_conduction_2d
