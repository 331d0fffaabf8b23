#pragma once

// The run options of one simulation, read once at the start of a run from the script's input, the
// project's global parameters, the cavity-detection settings of the boundary step and the simulation
// settings node, then read by every stage of the run. Shared by the 2D and the 3D drivers.

#include "heat_conduction_2d/GravityDirection.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ci
{
class AlgorithmValidator;
class DictionaryAlgorithmValidator;
} // namespace ci

namespace ci::heat_conduction_2d
{

template <class T> class ValidatorGraphSimulator;

template <class T> class ValidatorGraphSimulatorOptionsBase
{
public:
    using Simulator = ValidatorGraphSimulator<T>;

    ValidatorGraphSimulatorOptionsBase() = default;
    virtual ~ValidatorGraphSimulatorOptionsBase() = default;

    // Fills the options; a missing key (or one of another type) keeps the field's value. Throws
    // boost::bad_weak_ptr when the driver's validator graph has expired or the section has no
    // simulation settings node.
    void init(const boost::shared_ptr<Simulator>& simulator, const ParameterMap& input,
              const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
              const boost::shared_ptr<AlgorithmValidator>& parameterNode);

    // Whether the model has radiative cavities, whether they are all radiation-only cavities, and
    // whether a used boundary exchanges radiation; the base record knows no model and answers false.
    virtual void getRadiativeCavities(bool& radiativeCavities, bool& radiationOnly,
                                      bool& radiationBoundaries) const;

    std::string boundaryVariant = "flows";
    bool dynamic = false;
    bool staticForDynamic = false;
    bool offsetSimulation = false;
    int steps = 3;
    int refSteps = 10;
    std::int64_t maxIterations = 10000;
    std::string simulatorType = "quadratic";
    T maxError = T(1e-4);
    // A fraction (the settings give it in percent).
    T maxTriangleError = T(1e-3);
    T defaultEmissivity = T(0.9);
    int analysisDefaultHt = Material::HeatTransmissionDefault;
    int gasHt = Material::HeatTransmissionDefault;
    int flowDirectionHint = 0;
    ci::math::vec2<T> flowDirection = ci::math::vec2<T>(T(1), T(0));
    bool autoWidth = true;
    T defaultWidth = T(0);
    T eqiDefaultWidth = T(0);
    T eqoDefaultWidth = T(0);
    int gravityDirection = gravity_direction::down;
    int cavitiesDefaultFlowDirection = Material::FlowHorizontal;
    int meshDefaultHt = Material::IsotropicConvectionRadiation;
    bool discardResults = false;
    T maxSurfaceSegmentLength = T(1000);
    bool highQualityMesh = false;
    bool mergeVolumesByMaterial = false;
};

} // namespace ci::heat_conduction_2d
