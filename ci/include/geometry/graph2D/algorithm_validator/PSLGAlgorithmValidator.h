#pragma once

// The pipeline step that cleans drawn lines into a planar straight-line graph:
// it copies its single input graph into the output bound as "pslg_graph",
// welds close nodes and overlapping arches, splits crossings in passes of
// shrinking tolerance until nothing changes (20 passes at most), and moves the
// open paths it removes into the output bound as "pslg_residual".
//
// Member definitions are in PSLGAlgorithmValidatorImpl.h, the archive form in
// PSLGAlgorithmValidatorSerialization.h; the instantiations in use live in
// lib_algorithm.

#include "algorithm_validator/AlgorithmValidator.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>

#include <functional>
#include <string>
#include <utility>

namespace ci::geometry
{

template <class GIn, class GOut> class PSLGAlgorithmValidator : public AlgorithmValidator
{
public:
    static constexpr double kDefaultThreshold = 5e-05;
    static constexpr double kDefaultAngularThreshold = 0.0001;
    // Progress steps of one recomputation.
    static constexpr int kRequiredSteps = 8;
    static constexpr int kMaxPasses = 20;

    PSLGAlgorithmValidator();
    explicit PSLGAlgorithmValidator(const std::string& name);
    ~PSLGAlgorithmValidator() override;

    void clear() override;
    // Wiring: one input, two outputs, one of them bound (or named)
    // "pslg_graph" and the other "pslg_residual"; anything else throws
    // AlgorithmValidator::Error(1) before a graph is touched.
    bool validate() override;
    int getRequiredSteps() const override { return valid ? 0 : kRequiredSteps; }

    double getThreshold() const { return threshold; }
    double getAngularThreshold() const { return angularThreshold; }
    bool getPreserveArches() const { return preserveArches; }
    // Passes the last recomputation ran (0 before the first); not stored.
    int getLastPassCount() const { return lastPassCount; }
    // The setters do not invalidate the node. A threshold that is not a
    // finite non-negative number is ignored.
    void setThreshold(double value);
    void setAngularThreshold(double value);
    void setPreserveArches(bool preserve) { preserveArches = preserve; }

    // Called with the output graph and the pass number at the start of every
    // pass; lets tests make a graph that never settles. Unset in the program;
    // neither stored nor copied by archives.
    using PassHook = std::function<void(GOut&, int)>;
    void setPassHook(PassHook hook) { passHook = std::move(hook); }

    // "threshold" and "angular_threshold" as doubles.
    const ParameterMap& getParameters() const;
    // Reads both keys (any arithmetic value; other values and values that are
    // not finite non-negative numbers leave the field as it was), then
    // invalidates the node.
    void setParameters(const ParameterMap& parameters);
    // Shared by every instance; edited in place by start-up layouts.
    static DescriptorList& getParamDescriptors();

private:
    friend class boost::serialization::access;
    // Members "validator" (the base), "threshold", "angularThreshold".
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    double threshold = kDefaultThreshold;
    double angularThreshold = kDefaultAngularThreshold;
    bool preserveArches = false;
    int lastPassCount = 0;
    PassHook passHook;
    mutable ParameterMap parameters;
};

} // namespace ci::geometry
