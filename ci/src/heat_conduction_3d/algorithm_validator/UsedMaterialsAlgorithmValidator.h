#pragma once

// The step of a 3D project that lists the distinct materials of the 3D model:
// the parameter "materials" (one material map per row, in the order in which
// the volumes of the boundary copy step's mesh first use them) and the set of
// those materials. Input, by bind name: "boundary_copy_graph_extrusion". The
// settings ("cavities_default_flow_direction") come from the settings
// provider, which the 3D validator graph installs; without it the step does
// not validate.

#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"

#include <boost/function.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include <string>

namespace ci::heat_conduction_3d
{

class UsedMaterialsAlgorithmValidator : public ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase
{
public:
    // Fills a parameter map with the simulation settings.
    using SettingsProvider = boost::function<void(ParameterMap&)>;

    UsedMaterialsAlgorithmValidator();
    explicit UsedMaterialsAlgorithmValidator(const std::string& name);
    ~UsedMaterialsAlgorithmValidator() override;

    // Rebuilds the list and the set on every call, valid or not. False, the
    // previous list and set kept, when an input fails or there is no settings
    // provider. An expired or missing input raises boost::bad_weak_ptr; an
    // input of the wrong kind throws AlgorithmValidator::Error(1).
    bool validate() override;

    // Not stored.
    SettingsProvider settings_provider;

private:
    friend class boost::serialization::access;
    // One member, "parameterMapValidator": the parameter-map node.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::UsedMaterialsAlgorithmValidator, 1)
