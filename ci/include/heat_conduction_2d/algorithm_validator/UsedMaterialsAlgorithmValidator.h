#pragma once

// The pipeline step that lists the distinct materials of a section's areas
// graph after the region fill: the parameter "materials" (one material map
// per row, in order of first appearance) for the simulation driver, and the
// ordered set of materials for the areas panel and the materials library.
// Cavities of one cavity type are listed once, under the cavity type's name.
//
// Inputs, by bind name: "areas" (a graph-holding node with the areas graph G)
// and "global_parameters" (a parameter-map node; only
// "cavities_default_flow_direction" is read).
//
// Member definitions are in UsedMaterialsAlgorithmValidatorImpl.h; the
// instantiation in use lives in lib_algorithm.

#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

template <class G> class UsedMaterialsAlgorithmValidator : public UsedMaterialsAlgorithmValidatorBase
{
public:
    UsedMaterialsAlgorithmValidator();
    explicit UsedMaterialsAlgorithmValidator(const std::string& name);
    ~UsedMaterialsAlgorithmValidator() override;

    // Rebuilds the list and the set on every call, valid or not. False (and
    // the previous list and set kept) when an input fails to validate. An
    // expired or missing input raises boost::bad_weak_ptr; an input of the
    // wrong kind throws AlgorithmValidator::Error(1).
    bool validate() override;

private:
    friend class boost::serialization::access;
    // One member, "parameterMapValidator": the parameter-map node. Neither the
    // set nor the image library nor the descriptors are stored.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

} // namespace ci::heat_conduction_2d
