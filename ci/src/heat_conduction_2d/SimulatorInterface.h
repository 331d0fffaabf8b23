#pragma once

// The interface through which simulation tasks reach a project's simulation
// driver: a task asks its context for `iid_simulator` and receives the driver
// as an i_simulator_t (a boost::shared_ptr<i_simulator_t> written at `out`).
// The scripting module's Simulator type forwards to these methods one for one.

#include "interface/InterfaceId.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

// (total, 0, text) announces a bar of total units, (-1, n, empty) advances it
// by n; a false answer asks the run to stop.
using SimulatorProgressFunction = boost::function<bool(int, int, const std::wstring&)>;

class i_simulator_t : public i_unknown_t
{
public:
    // One map per geometry (section) of the project, in section order. A
    // section that feeds a simulator node named "simulation" followed by more
    // characters carries that node's name under "simulator_name".
    virtual void getGeometryInfo(std::vector<ParameterMap>& geometries) const = 0;

    // Sections, fills and boundaries are addressed as in the validator graph.
    // Indices come from scripts: a query with an index that addresses nothing
    // answers an empty list or map.
    virtual void getSpecialElementsInfo(int section, std::vector<ParameterMap>& out) const = 0;
    virtual void getFillInfo(int section, std::vector<ParameterMap>& out) const = 0;
    virtual void getBoundaryInfo(int section, int fill, std::vector<ParameterMap>& out) const = 0;
    // Indexed by boundary id.
    virtual void getBoundaryConditions(int section, int fill, int boundary,
                                       std::vector<ParameterMap>& out) const = 0;
    virtual void getSimulationSettings(int section, int fill, int boundary, ParameterMap& out) const = 0;
    virtual void getSettings(int section, int fill, int boundary, const std::string& name,
                             ParameterMap& out) const = 0;
    virtual void getBoundaryTiming(int section, int fill, int boundary, ParameterMap& out) const = 0;

    // One run of one section; false when it failed (the driver keeps a code
    // and a text of why). `groupModes` holds one mode per elements group of the
    // section; `boundaryConditions` is indexed by boundary id.
    virtual bool simulate(int section, int fill, int boundary, const std::vector<int>& groupModes,
                          const std::vector<ParameterMap>& boundaryConditions, const ParameterMap& input,
                          ParameterMap& output, DescriptorList& outputDescriptors,
                          SimulatorProgressFunction progress) = 0;

    // Samples of the last successful run: temperature (degrees C) and heat-flux
    // density at a point of the section; 0 without a result. The forms with a
    // third coordinate belong to 3D drivers and answer 0 in 2D.
    virtual double sampleTemperature(double x, double y) const = 0;
    virtual double sampleTemperature(double x, double y, double z) const = 0;
    virtual double sampleFlow(double x, double y) const = 0;
    virtual double sampleFlow(double x, double y, double z) const = 0;

    // Why the last run failed, in words a user can act on; empty while the
    // driver has no text for it (a stopped run, or a driver that keeps none).
    virtual const std::string& getLastErrorString() const
    {
        static const std::string none;
        return none;
    }

    // When the last run failed because its analysis cannot be prepared for the
    // project's conditions (a condensation or mould run with a humidity class or
    // a temperature derived from an external condition while no external
    // condition is coupled with it): why, which condition lacks what and where
    // the user sets it. Empty for every other outcome. The scripts' module
    // raises Veltrin.AnalysisUnavailable with this text, so that a script can
    // leave that analysis out and keep the heat flows.
    virtual const std::string& getLastUnpreparedAnalysis() const
    {
        static const std::string none;
        return none;
    }

    // The environments a run of `simulate` with these arguments would have, the
    // boundary solver's groups of boundary conditions (adiabatic ones belong to
    // none), counted from the boundary conditions alone: nothing is meshed and the
    // driver's error state and results stay as they are. -1 when the driver cannot
    // tell (no such section, nothing drawn, a configuration the run itself will
    // report, or a driver that does not count). Not one of the scripts' methods: the scripted
    // task asks it before its script runs (RunEnvironments.h).
    virtual int countEnvironments(int section, int fill, int boundary,
                                  const std::vector<ParameterMap>& boundaryConditions,
                                  const ParameterMap& input)
    {
        (void)section;
        (void)fill;
        (void)boundary;
        (void)boundaryConditions;
        (void)input;
        return -1;
    }

    // Whether a run simulates a 3D model, the sections stacked into one, rather than a single
    // section; what the messages of a run call it.
    virtual bool simulatesModel3D() const { return false; }
};

// Identifier of i_simulator_t.
extern const iid_t iid_simulator;

} // namespace ci::heat_conduction_2d
