#pragma once

// The native side of the scripts' `Veltrin.Simulator` objects: it asks the
// project's simulation driver for the model, runs a simulation with the
// script's inputs and samples the result, converting between parameter values
// and Python objects on the way.
//
// Every method is called with the interpreter lock held and returns a new
// reference, or null with a Python exception set. The driver itself is called
// with the lock released (a run takes long and its progress callback never
// enters the interpreter), and one call at a time: a script's threads must not
// reach the driver together, as it serves a single caller.

#include "python/PyObjectPtr.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace Veltrin
{

class PySimulator
{
public:
    using Driver = ci::heat_conduction_2d::i_simulator_t;
    using ProgressFunction = ci::heat_conduction_2d::SimulatorProgressFunction;

    // `module` is the "Veltrin" module, which the conversions need to make
    // AnyHolder objects; the object keeps a reference to it (so it is made
    // with the interpreter lock held).
    PySimulator(const PyObjectPtr& module, const boost::shared_ptr<Driver>& driver,
                const ProgressFunction& progress);
    PySimulator(const PySimulator&) = delete;
    PySimulator& operator=(const PySimulator&) = delete;

    // Lists of dicts.
    PyObjectPtr getGeometryInfo() const;
    PyObjectPtr getSpecialElementsInfo(int geometry) const;
    PyObjectPtr getFillInfo(int geometry) const;
    PyObjectPtr getBoundaryInfo(int geometry, int fill) const;
    PyObjectPtr getBoundaryConditions(int geometry, int fill, int boundary) const;
    // Dicts.
    PyObjectPtr getSimulationSettings(int geometry, int fill, int boundary) const;
    PyObjectPtr getSettings(int geometry, int fill, int boundary, const std::string& name) const;
    PyObjectPtr getBoundaryTiming(int geometry, int fill, int boundary) const;

    // Runs the driver with the script's element-group modes (a list of int),
    // boundary conditions (a list of dicts) and input (a dict); answers the
    // tuple (output dict, output descriptor list). Arguments that do not
    // convert raise TypeError naming the argument; a run that fails raises
    // RuntimeError with the driver's reason, or Veltrin.AnalysisUnavailable
    // (a RuntimeError) when the run's analysis cannot be prepared for the
    // project's conditions (i_simulator_t::getLastUnpreparedAnalysis).
    PyObjectPtr simulate(int geometry, int fill, int boundary, const PyObjectPtr& groupModes,
                         const PyObjectPtr& boundaryConditions, const PyObjectPtr& input);

    // Floats sampled from the last run, in a 2D or a 3D model.
    PyObjectPtr sampleTemperature(double x, double y) const;
    PyObjectPtr sampleTemperature(double x, double y, double z) const;
    PyObjectPtr sampleFlow(double x, double y) const;
    PyObjectPtr sampleFlow(double x, double y, double z) const;

private:
    // Calls `call(driver)` with the interpreter lock released and the driver
    // to itself; a native exception becomes a Python RuntimeError and false.
    template <class Call> bool callDriver(Call&& call) const;
    PyObjectPtr listAnswer(const std::vector<ci::ParameterMap>& answer) const;
    PyObjectPtr dictAnswer(const ci::ParameterMap& answer) const;
    // A float the driver gives for one point, or null with the error set.
    template <class Sample> PyObjectPtr floatAnswer(const Sample& sample) const;

    PyObjectPtr m_module;
    boost::shared_ptr<Driver> m_driver;
    ProgressFunction m_progress;
    // Serialises the calls into the driver made by the threads of a script.
    mutable std::mutex m_driverMutex;
};

// Makes a `Veltrin.Simulator` object of `module` that shares `simulator`.
// Needs the interpreter lock; null with the Python error pending on failure.
PyObjectPtr makeSimulatorObject(PyObject* module, const boost::shared_ptr<PySimulator>& simulator);

} // namespace Veltrin

namespace pyext
{

// The instance record of `Veltrin.Simulator`.
struct Simulator
{
    PyObject ob_base;
    // Empty until the initialiser ran.
    boost::shared_ptr<Veltrin::PySimulator> simulator;
};

// The type object, which the module readies and adds as "Simulator".
PyTypeObject* simulatorType();

} // namespace pyext
