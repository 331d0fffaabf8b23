#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMapVector.h"

namespace ci
{

ParameterMapAlgorithmValidator::ParameterMapAlgorithmValidator() = default;

ParameterMapAlgorithmValidator::ParameterMapAlgorithmValidator(const std::string& nodeName,
                                                               const DescriptorList& nodeDescriptors)
    : AlgorithmValidator(nodeName), descriptors(nodeDescriptors)
{
    makeDefault(parameter_map, ParameterMapVector(descriptors), false, true);
}

ParameterMapAlgorithmValidator::ParameterMapAlgorithmValidator(const ParameterMapAlgorithmValidator& other)
    : AlgorithmValidator(other), parameter_map(other.parameter_map), descriptors(other.descriptors)
{
}

ParameterMapAlgorithmValidator&
ParameterMapAlgorithmValidator::operator=(const ParameterMapAlgorithmValidator& other)
{
    if (this == &other)
        return *this;
    AlgorithmValidator::operator=(other);
    parameter_map = other.parameter_map;
    descriptors = other.descriptors;
    return *this;
}

ParameterMapAlgorithmValidator::~ParameterMapAlgorithmValidator() = default;

void ParameterMapAlgorithmValidator::clear()
{
    AlgorithmValidator::clear();
    makeDefault(parameter_map, ParameterMapVector(descriptors), false, true);
}

bool ParameterMapAlgorithmValidator::validate()
{
    if (!validateInputs(true))
        return false;
    if (valid)
        return true;
    return AlgorithmValidator::validate();
}

int ParameterMapAlgorithmValidator::getRequiredSteps() const
{
    return 0;
}

void ParameterMapAlgorithmValidator::setParameterMap(const ParameterMap& map, bool compare)
{
    // Only a map that is the same in full keeps the node valid: the descriptors do not describe
    // everything a node holds (a boundary condition's variant maps "flows", "dew" and "mold" among
    // it), and an edit there must never be dropped as "equal".
    if (compare && !descriptors.empty() && equal(map, parameter_map, ParameterMapVector(descriptors), false) &&
        sameParameterMaps(map, parameter_map))
        return;
    if (&map != &parameter_map)
        parameter_map = map;
    invalidate();
}

const ParameterMap& ParameterMapAlgorithmValidator::getParameterMap() const
{
    return parameter_map;
}

ParameterMap& ParameterMapAlgorithmValidator::getParameterMap()
{
    return parameter_map;
}

void ParameterMapAlgorithmValidator::setParam(const char* key, const boost::any& value)
{
    parameter_map[key] = value;
    invalidate();
}

void ParameterMapAlgorithmValidator::setParam(const std::string& key, const boost::any& value)
{
    setParam(key.c_str(), value);
}

void ParameterMapAlgorithmValidator::setDescriptors(const DescriptorList& newDescriptors)
{
    descriptors = newDescriptors;
}

} // namespace ci
