#pragma once

// The step after boundary detection: copies the boundary graph, fills in the
// boundary ids that arches of the boundary still lack from their neighbours,
// and gives increased-resistance ids to steps of the internal boundary, to
// the stretches bridged by cavity mouths and to r.s.b. openings.
//
// Member definitions are in BoundaryIncreasedResistanceValidatorImpl.h; the
// instantiation in use lives in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryAlgorithmValidator.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>

#include <list>
#include <string>

namespace ci::geometry
{

// The descriptor table of the step's parameters, built once (thread-safe).
DescriptorList& getBoundaryIncreasedResistanceDescriptors();

template <class G> class BoundaryIncreasedResistanceValidator : public AlgorithmValidator, public PathClosureReceiver
{
public:
    static constexpr int kRequiredSteps = 100;

    BoundaryIncreasedResistanceValidator();
    explicit BoundaryIncreasedResistanceValidator(const std::string& name);
    ~BoundaryIncreasedResistanceValidator() override;

    void clear() override;
    // Needs an input "boundary" and a first output, both holding a G graph;
    // otherwise throws AlgorithmValidator::Error(1) before anything is written.
    bool validate() override;
    int getRequiredSteps() const override { return valid ? 0 : kRequiredSteps; }

    void setClosures(const std::list<PathClosureSimple>& list) override;
    const std::list<PathClosureSimple>& getClosures() const { return closures; }

    static DescriptorList& getParameterDescriptors() { return getBoundaryIncreasedResistanceDescriptors(); }

private:
    friend class boost::serialization::access;
    // "validator" (the base) and "closures". A damaged record leaves the node
    // as it was.
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    std::list<PathClosureSimple> closures;
};

} // namespace ci::geometry
