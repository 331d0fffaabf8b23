#pragma once

// The interface through which simulation tasks reach a project's simulation
// driver: a task asks its context for `iid_simulator` and receives the driver
// as an i_simulator_t.

#include "interface/InterfaceId.h"
#include "parameter/ParameterMap.h"

#include <vector>

namespace ci::heat_conduction_2d
{

class i_simulator_t : public i_unknown_t
{
public:
    // One map per geometry (section) of the project, in section order. A
    // section that feeds a simulator node named "simulation" followed by more
    // characters carries that node's name under "simulator_name".
    virtual void getGeometryInfo(std::vector<ParameterMap>& geometries) const = 0;
};

// Identifier of i_simulator_t.
extern const iid_t iid_simulator;

} // namespace ci::heat_conduction_2d
