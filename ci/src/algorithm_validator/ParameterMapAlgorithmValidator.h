#pragma once

// A validator node whose data is a parameter map described by a descriptor
// list: boundary conditions, section parameters, settings nodes and the steps
// derived from them. The node computes nothing itself; its value is the map
// that was set. `setParameterMap` with comparison invalidates the node only
// when a value really changed, so that readers recompute only then.
//
// The descriptors are not archived: whoever creates or loads the node supplies
// them.

#include "algorithm_validator/AlgorithmValidator.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <string>

namespace ci
{

class ParameterMapAlgorithmValidator : public AlgorithmValidator
{
public:
    ParameterMapAlgorithmValidator();
    // The map starts from the descriptors' defaults (nested groups included).
    ParameterMapAlgorithmValidator(const std::string& name, const DescriptorList& descriptors);
    // Copies the map and the descriptors; the copy is dirty and has no links.
    ParameterMapAlgorithmValidator(const ParameterMapAlgorithmValidator& other);
    ParameterMapAlgorithmValidator& operator=(const ParameterMapAlgorithmValidator& other);

    ~ParameterMapAlgorithmValidator() override;
    // Valid and clean, the map holding exactly the descriptors' defaults.
    void clear() override;
    // Validates the live inputs (expired ones are skipped), then runs the base step.
    bool validate() override;
    int getRequiredSteps() const override;

    // With `compare` and at least one descriptor, a map equal to the current
    // one under the descriptors and the same in full (sameParameterMaps)
    // changes nothing. Otherwise the map is replaced and the node invalidated.
    virtual void setParameterMap(const ParameterMap& map, bool compare);
    virtual const ParameterMap& getParameterMap() const;
    // Writing through this reference does not invalidate the node: callers
    // that change values this way call invalidate() themselves.
    ParameterMap& getParameterMap();
    // Stores the value under the key and invalidates the node, without
    // comparison and without checking the descriptors.
    virtual void setParam(const char* key, const boost::any& value);
    void setParam(const std::string& key, const boost::any& value);

    // Replaces the descriptors; the map and the flags are not touched.
    void setDescriptors(const DescriptorList& newDescriptors);
    const DescriptorList& getDescriptors() const { return descriptors; }
    DescriptorList& getDescriptors() { return descriptors; }

protected:
    ParameterMap parameter_map;
    DescriptorList descriptors;

private:
    friend class boost::serialization::access;
    // Members "validator" (the base) and "parameter_map".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci

BOOST_CLASS_VERSION(ci::ParameterMapAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::ParameterMapAlgorithmValidator, "ci_parameter_map_algorithm_validator")
