#pragma once

// The pipeline step that keeps the areas graph in step with the planar lines:
// it refills the areas graph of its output "areas" from the graph of its first
// input (regions whose lines are intact stay, moved or changed ones are
// derived again with their materials, regions that left the drawing go), then
// fills the extra positions its input "additional_fill_parameters" asks for.
// The optional input "groups_cycles_sync" learns of every erased and created
// region and gives each region the shift of its node group.
//
// Member definitions are in PSLGFillAlgorithmValidatorImpl.h, the archive form
// in PSLGFillAlgorithmValidatorSerialization.h; the instantiation in use lives
// in lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/algorithm/Refill.h"

#include <boost/function.hpp>
#include <boost/serialization/access.hpp>

#include <atomic>
#include <string>

namespace ci::geometry
{

template <class GLines, class GCyclic> class PSLGFillAlgorithmValidator : public AlgorithmValidator
{
public:
    using cycle_t = typename GCyclic::cycle_t;
    static constexpr int kRequiredSteps = 10;

    PSLGFillAlgorithmValidator();
    explicit PSLGFillAlgorithmValidator(const std::string& name);
    ~PSLGFillAlgorithmValidator() override;

    void clear() override;
    // Wiring: the first input and the output "areas" hold a lines graph and an
    // areas graph; otherwise AlgorithmValidator::Error(1) before any graph is
    // touched. Throws boost::thread_resource_error when a worker cannot start.
    bool validate() override;
    bool isStoppable() const override { return true; }
    void stop() override { stopRequested = true; }
    int getRequiredSteps() const override { return valid ? 0 : kRequiredSteps; }

    void setCyclesPostProcessor(boost::function<void(cycle_t*)> processor) { postProcessor = std::move(processor); }
    // Worker threads of the refill (0: one per hardware thread) and the test
    // hook of a failing worker start; neither is stored.
    void setRefillOptions(const RefillOptions& options) { refillOptions = options; }
    const RefillOptions& getRefillOptions() const { return refillOptions; }

    // True when no stop was requested; otherwise completes the base
    // validation, leaves the node invalid and returns false.
    bool checkStop();

private:
    friend class boost::serialization::access;
    // One member, "validator" (the base).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    boost::function<void(cycle_t*)> postProcessor;
    std::atomic<bool> stopRequested{false};
    RefillOptions refillOptions;
};

} // namespace ci::geometry
