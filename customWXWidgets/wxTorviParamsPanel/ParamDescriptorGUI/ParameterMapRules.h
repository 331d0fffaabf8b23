#pragma once

// The rules of the nested parameter-map control, without windows: how a
// stored value is made a map its sub-descriptors can show (where its popup
// opens is ResultWindowPlacement.h's).

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

// Makes `value` the nested map of `descriptor`. A value that is not a map
// becomes the descriptor's "default" map (an empty map without one). Then,
// with `complete` false, the map keeps every key it has, gains the
// descriptor's "__descriptor_name__" (when not empty) and every missing key
// that a sub-descriptor gives a default; with `complete` true it is rebuilt
// from the sub-descriptors alone: "__descriptor_name__" and, per bind, the
// value of the alternative that applies, checked by its own control kind.
void checkNestedMapValue(boost::any& value, const ci::ParameterMap& descriptor,
                         const std::vector<ci::ParameterMap>& subDescriptors, bool complete);

// The value under the sub-descriptor's "bind" in `current` (empty when
// missing), checked by the control the factory makes for the sub-descriptor,
// stored under the bind in `result`. A type the factory has no control for
// keeps the value unchecked.
void checkNestedMapEntry(const ci::ParameterMap& current, ci::ParameterMap& result,
                         const ci::ParameterMap& subDescriptor);

} // namespace TorviKastelworksWidgets
