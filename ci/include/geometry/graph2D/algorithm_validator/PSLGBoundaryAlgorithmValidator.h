#pragma once

// Boundary detection: turns the areas graph into the boundary graph. It finds
// the closed boundary paths, detects the cavities of the chosen standard
// (voids enclosed by material and closures of grooves and pockets), gives
// each a cavity material made for the run, adapts them at screws, carries the
// previous boundary assignment over and hands the closures to the
// increased-resistance step (an output bound as "increased_resistance").
//
// Member definitions are in PSLGBoundaryAlgorithmValidatorImpl.h; the
// instantiation in use lives in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryParameters.h"

#include <boost/serialization/access.hpp>

#include <atomic>
#include <list>
#include <string>

namespace ci::geometry
{

// A node that takes the closures of each boundary detection run.
class PathClosureReceiver
{
public:
    virtual ~PathClosureReceiver() = default;
    virtual void setClosures(const std::list<PathClosureSimple>& closures) = 0;
};

template <class GIn, class GOut> class PSLGBoundaryAlgorithmValidator : public AlgorithmValidator
{
public:
    static constexpr int kRequiredSteps = 100;

    PSLGBoundaryAlgorithmValidator();
    explicit PSLGBoundaryAlgorithmValidator(const std::string& name);
    ~PSLGBoundaryAlgorithmValidator() override;

    void clear() override;
    // Needs an input "areas" holding a GIn graph and a first output holding a
    // GOut graph; otherwise throws AlgorithmValidator::Error(1) before anything
    // is written.
    bool validate() override;
    bool isStoppable() const override { return true; }
    void stop() override { m_bStopRequested.store(true); }
    int getRequiredSteps() const override { return valid ? 0 : kRequiredSteps; }

    // Worker count of the closure search (0: one per hardware thread); for
    // tests and benchmarks.
    void setClosureSearchWorkers(int workers) { closureSearchWorkers = workers; }

    static DescriptorList& getParameterDescriptors() { return PSLGBoundaryParameters::getParameterDescriptors(); }

private:
    friend class boost::serialization::access;
    // A stop point: when a stop was requested, completes the base validation,
    // marks the node invalid again and returns false.
    bool checkStop();
    // The only member is "validator" (the base).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // Set by stop() from the GUI thread, polled by the task thread.
    std::atomic<bool> m_bStopRequested{false};
    int closureSearchWorkers = 0;
};

} // namespace ci::geometry
