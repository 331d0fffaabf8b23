#pragma once

// Archive form shared by the nodes that store nothing beyond the part every
// node stores ("validator"). Included by their serialization code only.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

namespace ci
{

template <class Node, class Archive>
void AlgorithmValidator::serializeStoredPartOnly(Node& node, Archive& ar)
{
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        Node loaded;
        ar >> boost::serialization::make_nvp("validator",
                                             boost::serialization::base_object<AlgorithmValidator>(loaded));
        static_cast<AlgorithmValidator&>(node).takeOverStoredPart(loaded);
    }
    else
    {
        ar << boost::serialization::make_nvp("validator",
                                             boost::serialization::base_object<AlgorithmValidator>(node));
    }
}

} // namespace ci
