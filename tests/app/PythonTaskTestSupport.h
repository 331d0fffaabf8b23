#pragma once

// Helpers of the scripted-task tests: a context that hands out a driver which
// answers every query with nothing, a run of one task with its outcome, and
// the headless project runner started as its own process.

#include "PythonTestSupport.h"
#include "TaskTestSupport.h"

#include "SimulationTask.h"

#include "heat_conduction_2d/SimulatorInterface.h"
#include "interface/Task.h"

#include <boost/make_shared.hpp>
#include <boost/property_tree/ptree.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltrin::test
{

// A driver that knows no model: empty answers, failed runs, zero samples.
class EmptyDriver : public ci::heat_conduction_2d::i_simulator_t
{
public:
    bool query_interface(const ci::iid_t&, void*) override { return false; }
    void getGeometryInfo(std::vector<ci::ParameterMap>&) const override {}
    void getSpecialElementsInfo(int, std::vector<ci::ParameterMap>&) const override {}
    void getFillInfo(int, std::vector<ci::ParameterMap>&) const override {}
    void getBoundaryInfo(int, int, std::vector<ci::ParameterMap>&) const override {}
    void getBoundaryConditions(int, int, int, std::vector<ci::ParameterMap>&) const override {}
    void getSimulationSettings(int, int, int, ci::ParameterMap&) const override {}
    void getSettings(int, int, int, const std::string&, ci::ParameterMap&) const override {}
    void getBoundaryTiming(int, int, int, ci::ParameterMap&) const override {}
    bool simulate(int, int, int, const std::vector<int>&, const std::vector<ci::ParameterMap>&,
                  const ci::ParameterMap&, ci::ParameterMap&, ci::DescriptorList&,
                  ci::heat_conduction_2d::SimulatorProgressFunction) override
    {
        return false;
    }
    double sampleTemperature(double, double) const override { return 0.0; }
    double sampleTemperature(double, double, double) const override { return 0.0; }
    double sampleFlow(double, double) const override { return 0.0; }
    double sampleFlow(double, double, double) const override { return 0.0; }
};

// Hands out its driver for iid_simulator, as the project's context does.
class DriverContext : public ci::i_unknown_t
{
public:
    explicit DriverContext(boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> driver = nullptr)
        : m_driver(driver ? std::move(driver) : boost::make_shared<EmptyDriver>())
    {
    }
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        if (iid != ci::heat_conduction_2d::iid_simulator)
            return false;
        *static_cast<boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>*>(out) = m_driver;
        return true;
    }

private:
    boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t> m_driver;
};

// What one run of a task gave.
struct TaskOutcome
{
    bool result = false;
    ci::ParameterMap output;
    ci::DescriptorList outputDescriptors;
    // Why the task failed, as it said.
    std::string failure;
};

// Runs `source` as the script at `index` ("simulation.py" for 0,
// "results.py" otherwise), with the given inputs, settings and output target.
TaskOutcome runScriptTask(int index, const std::string& source, const ci::ParameterMap& input = {},
                          const ci::DescriptorList& inputDescriptors = {},
                          const ScriptOutputTarget& target = {}, const ci::ParameterMap& settings = {});

// Application settings whose "localization" names `language`.
ci::ParameterMap languageSettings(const std::string& language);

// The headless runner, started as its own process with `arguments`.
struct RunnerProcess
{
    int exitCode = -1;
    std::string standardError;
};
RunnerProcess runRunner(const std::vector<std::string>& arguments);

// The test scripts' resource folder of the runner.
std::filesystem::path runnerResources();

// The JSON file the runner wrote.
boost::property_tree::ptree readJson(const std::filesystem::path& path);

} // namespace Veltrin::test
