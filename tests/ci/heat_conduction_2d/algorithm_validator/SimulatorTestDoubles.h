/*
 * Lets tests run code that finds tasks and simulators through query_interface, with results they
 * control. A caller passes an interface id and the address of a shared_ptr of that interface; a
 * match fills it and returns true. The task runs a function supplied by the test and keeps its
 * inputs for later checks, while the simulator returns the geometries placed in it and otherwise
 * empty or zero results. The context answers no id itself but forwards the simulator's. Task and
 * simulator must be owned by a boost::shared_ptr before they are queried.
 */
#pragma once

// Tasks, a context and a simulator of the tests' own, standing in for the
// scripted simulation tasks and the project's simulation context, and small
// helpers of the settings nodes' tests.

#include "heat_conduction_2d/SimulatorInterface.h"
#include "interface/Task.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace simulator_test
{

using ci::DescriptorList;
using ci::ParameterMap;

// Builds the smallest descriptor used here, with a bind and a type and no default, name or range.
inline ParameterMap describe(const std::string& bind, const std::string& type)
{
    return {{"bind", bind}, {"type", type}};
}

// A narrow or wide text under the key, as UTF-8; empty when there is none.
inline std::string textOf(const ParameterMap& map, const char* key)
{
    std::string text;
    ci::get_param(key, map, text);
    return text;
}

// A task whose work is a function; it records what it was given.
class ScriptedTask : public ci::i_task_t, public boost::enable_shared_from_this<ScriptedTask>
{
public:
    using Work = std::function<bool(const ParameterMap& input, const DescriptorList& inputDescriptors,
                                    ParameterMap& output, DescriptorList& outputDescriptors,
                                    const ProgressCallback& progress)>;

    explicit ScriptedTask(Work taskWork) : work(std::move(taskWork)) {}

    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        // For any other id, out is left untouched. On a match it must point to a
        // shared_ptr<i_task_t> exactly, since the cast from void* cannot check it.
        if (iid != ci::iid_task)
            return false;
        *static_cast<boost::shared_ptr<ci::i_task_t>*>(out) = shared_from_this();
        return true;
    }

    bool doWork(const boost::shared_ptr<ci::i_unknown_t>& context, const ParameterMap& input,
                const DescriptorList& inputDescriptors, ParameterMap& output,
                DescriptorList& outputDescriptors, ProgressCallback progress, std::string& failure) override
    {
        // Counted before the work runs, so failed runs count as well.
        ++runs;
        // Shares ownership, so the last context stays alive as long as this task or until the next
        // run.
        lastContext = context;
        lastInput = input;
        lastInputDescriptors = inputDescriptors;
        // Must be read before the work, which may fill both outputs.
        outputWasEmpty = output.empty() && outputDescriptors.empty();
        const bool done = work(input, inputDescriptors, output, outputDescriptors, progress);
        // On success the caller's failure string is left as it was.
        if (!done)
            failure = failureText;
        return done;
    }

    // Adds up over all runs, whereas the other records hold only the latest one.
    int runs = 0;
    bool outputWasEmpty = false;
    // What the task says when its work fails.
    std::string failureText;
    boost::shared_ptr<ci::i_unknown_t> lastContext;
    ParameterMap lastInput;
    DescriptorList lastInputDescriptors;

private:
    Work work;
};

class FakeSimulator : public ci::heat_conduction_2d::i_simulator_t,
                      public boost::enable_shared_from_this<FakeSimulator>
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        if (iid != ci::heat_conduction_2d::iid_simulator)
            return false;
        *static_cast<boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>*>(out) = shared_from_this();
        return true;
    }

    // Copies the list, so tests can change geometries between calls and the next call sees the
    // change.
    void getGeometryInfo(std::vector<ParameterMap>& out) const override { out = geometries; }

    // Like the getters below, it empties out, so nothing from an earlier call lingers in the
    // caller's container.
    void getSpecialElementsInfo(int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getFillInfo(int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getBoundaryInfo(int, int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getBoundaryConditions(int, int, int, std::vector<ParameterMap>& out) const override { out.clear(); }
    void getSimulationSettings(int, int, int, ParameterMap& out) const override { out.clear(); }
    void getSettings(int, int, int, const std::string&, ParameterMap& out) const override { out.clear(); }
    void getBoundaryTiming(int, int, int, ParameterMap& out) const override { out.clear(); }
    // Reports failure at once, without touching the outputs or calling the progress function.
    bool simulate(int, int, int, const std::vector<int>&, const std::vector<ParameterMap>&,
                  const ParameterMap&, ParameterMap&, DescriptorList&,
                  ci::heat_conduction_2d::SimulatorProgressFunction) override
    {
        return false;
    }
    double sampleTemperature(double, double) const override { return 0.0; }
    double sampleTemperature(double, double, double) const override { return 0.0; }
    double sampleFlow(double, double) const override { return 0.0; }
    double sampleFlow(double, double, double) const override { return 0.0; }

    std::vector<ParameterMap> geometries;
};

// Hands out its simulator, when it has one, as the project's context does.
class FakeContext : public ci::i_unknown_t
{
public:
    bool query_interface(const ci::iid_t& iid, void* out) override
    {
        // The null check comes before the forwarding below, so a context without a simulator
        // simply answers false.
        if (iid != ci::heat_conduction_2d::iid_simulator || !simulator)
            return false;
        return simulator->query_interface(iid, out);
    }

    // Null until a test sets it; the pointer handed out shares ownership of this same object.
    boost::shared_ptr<FakeSimulator> simulator;
};

} // namespace simulator_test
