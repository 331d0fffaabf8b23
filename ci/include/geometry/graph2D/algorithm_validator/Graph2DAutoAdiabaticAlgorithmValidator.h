#pragma once

// Adds, on request, two adiabatic bands along opposite sides of the merged
// drawing (left and right for vertical heat flow, below and above otherwise)
// and tells the region fill where they lie and which material fills them,
// through "fill_positions" and "fill_base_cycles" of its "results" output.
//
// Member definitions are in Graph2DAutoAdiabaticAlgorithmValidatorImpl.h; the
// instantiation in use lives in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/serialization/access.hpp>

#include <string>

namespace ci::heat_conduction_2d
{
class Material;
}

namespace ci::geometry
{

template <class GLines> class Graph2DAutoAdiabaticAlgorithmValidator : public AlgorithmValidator
{
public:
    Graph2DAutoAdiabaticAlgorithmValidator();
    explicit Graph2DAutoAdiabaticAlgorithmValidator(const std::string& name);
    ~Graph2DAutoAdiabaticAlgorithmValidator() override;

    void clear() override;
    // Inputs bound as "graph" and "parameters" (boost::bad_weak_ptr when
    // missing); the first output holds the lines graph and an output bound or
    // named "results" is a parameter-map node (AlgorithmValidator::Error(1)
    // otherwise, before any graph is touched).
    bool validate() override;
    int getRequiredSteps() const override { return valid ? 0 : 1; }

    // Adiabatic, green, 0.2 m thick; every other field at its default.
    static ci::heat_conduction_2d::Material bandMaterial();

private:
    friend class boost::serialization::access;
    // The only member is "validator" (the base).
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::geometry
