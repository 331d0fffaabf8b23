#pragma once

#include "interface/InterfaceId.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace ci
{

// A unit of work run by the simulator node on a task thread.
class i_task_t : public i_unknown_t
{
public:
    // Progress: (total, done, message). A total of -1 reports `done` more steps;
    // any other total starts a phase of that many steps. Returning false asks
    // the task to stop.
    using ProgressCallback = boost::function<bool(int, int, const std::wstring&)>;

    // True when the task produced its outputs; false when it failed or was stopped, with why in
    // `failure` (UTF-8, in words a user can act on), which stays empty when the task has nothing
    // to say (a stop, or a reason the driver keeps).
    virtual bool doWork(const boost::shared_ptr<i_unknown_t>& context, const ParameterMap& input,
                        const DescriptorList& inputDescriptors, ParameterMap& output,
                        DescriptorList& outputDescriptors, ProgressCallback progress,
                        std::string& failure) = 0;
};

// Identifier of i_task_t.
extern const iid_t iid_task;

} // namespace ci
