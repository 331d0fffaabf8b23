#pragma once

// The first model-building step of a section: it rebuilds its single output
// graph from the nodes and arches of every graph input (the construction lines
// and the element outlines), side by side, in connection order. Joining what
// coincides is left to the clean-up step. Inputs that hold no graph (the
// section's parameters) are validated and otherwise ignored.
//
// Member definitions are in Graph2DMergeAlgorithmValidatorImpl.h; the
// instantiations in use live in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/serialization/access.hpp>

#include <string>

namespace ci::geometry
{

template <class GLines, class GElements, class GOut> class Graph2DMergeAlgorithmValidator : public AlgorithmValidator
{
public:
    static constexpr int kRequiredSteps = 10;

    Graph2DMergeAlgorithmValidator();
    explicit Graph2DMergeAlgorithmValidator(const std::string& name);
    ~Graph2DMergeAlgorithmValidator() override;

    void clear() override;
    // Wiring: at least one input and exactly one output holding a GOut graph,
    // and every graph input holding a GLines or a GElements graph; anything
    // else throws AlgorithmValidator::Error(1) with the output untouched.
    bool validate() override;
    int getRequiredSteps() const override { return valid ? 0 : kRequiredSteps; }

private:
    friend class boost::serialization::access;
    // The only member is "validator" (the base).
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::geometry
