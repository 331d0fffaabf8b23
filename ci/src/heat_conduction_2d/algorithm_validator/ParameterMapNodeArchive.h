#pragma once

// The archive of a step node whose whole record is its parameter-map node,
// written as the one member "parameterMapValidator" (the used-materials steps
// of the 2D and 3D models and the used-boundaries step). The intermediate
// bases between such a node and the parameter-map node add nothing to it.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/NodeArchiveLoad.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

#include <tuple>

namespace ci::heat_conduction_2d::node_archive
{

template <class Archive, class Node> void saveParameterMapNode(Archive& ar, const Node& node)
{
    ar << boost::serialization::make_nvp(
        "parameterMapValidator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(node));
}

// Reads the record of version 1 or older into `node`; `members` ties every
// member the record fills (from the node's name to its parameter map), which
// get back their values from before when the record cannot be read.
template <class Archive, class Node, class... Members>
void loadParameterMapNode(Archive& ar, const unsigned int version, Node& node,
                          std::tuple<Members&...> members)
{
    if (version > 1)
        throwObsolete();
    loadOrRestore(members,
                  [&]
                  {
                      ar >> boost::serialization::make_nvp(
                                "parameterMapValidator",
                                boost::serialization::base_object<ParameterMapAlgorithmValidator>(node));
                  });
}

} // namespace ci::heat_conduction_2d::node_archive
