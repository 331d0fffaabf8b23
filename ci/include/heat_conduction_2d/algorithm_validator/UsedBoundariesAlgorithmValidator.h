#pragma once

// The table of the boundaries a section uses, per simulation variant, for the
// boundary panel's "Used Boundaries" dialog: one tab per boundary solver
// with the used boundaries and their effective values, and their monthly
// temperatures and humidities when some boundary varies by month. The panel
// builds the node on demand with its solvers and the global-parameter node
// (the U-factor surfaces), validates it and shows it; the node has no inputs
// and is not part of the validator graph. G ties it to the boundary graph type.
//
// Member definitions are in UsedBoundariesAlgorithmValidatorImpl.h; the
// instantiation in use lives in lib_algorithm.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;

template <class G> class UsedBoundariesAlgorithmValidator : public ParameterMapAlgorithmValidator
{
public:
    using SolverList = std::vector<boost::shared_ptr<BoundarySolver>>;

    // No solvers: no descriptors, and validation gives an empty map.
    UsedBoundariesAlgorithmValidator();
    UsedBoundariesAlgorithmValidator(const std::string& name, SolverList solvers,
                                     const boost::shared_ptr<ParameterMapAlgorithmValidator>& globalParameters);
    ~UsedBoundariesAlgorithmValidator() override;

    // Appends one tab per solver; the constructors call it.
    void initDescriptors();

    // Rebuilds the whole map from the solvers as they are now.
    bool validate() override;
    int getRequiredSteps() const override { return 1; }

    static bool perMonthTemperatureRequired(const boost::shared_ptr<BoundarySolver>& solver);
    static bool perMonthHumidityRequired(const boost::shared_ptr<BoundarySolver>& solver);

private:
    friend class boost::serialization::access;
    // One member, "parameterMapValidator": the parameter-map node. Neither the
    // solvers nor the global parameters are stored.
    template <class Archive> void save(Archive& ar, unsigned int version) const;
    template <class Archive> void load(Archive& ar, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    SolverList m_boundarySolvers;
    boost::shared_ptr<ParameterMapAlgorithmValidator> m_globalParameters;
};

} // namespace ci::heat_conduction_2d
