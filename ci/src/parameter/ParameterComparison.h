#pragma once

// Equality of parameter values and maps as their descriptors define it: only
// described keys count, text compares across narrow and wide storage, results
// held by shared pointer compare by identity, and some kinds never compare equal.
//
// Call these as ci::equal: unqualified calls with standard-library arguments
// would also find std::equal.

#include "parameter/ParameterMap.h"
#include "parameter/ParameterMapVector.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace ci
{

// Two values of the parameter that `descriptor` describes.
bool equal(const boost::any& a, const boost::any& b, const ParameterMap& descriptor);

// Two maps under a descriptor list; with `multi`, every descriptor is checked
// under its bind followed by " 1", " 2", ... (the entries of a "multi_map").
bool equal(const ParameterMap& a, const ParameterMap& b, const ParameterMapVector& descriptors, bool multi);

// Two maps under one descriptor, for each of the key postfixes.
bool equal(const ParameterMap& a, const ParameterMap& b, const ParameterMap& descriptor,
           const std::vector<std::string>& postfixes);

// The postfixes of the map comparison: "" and, with `multi`, " 1" to " n" for
// the larger entry count n of the two maps.
void generateMultimapPostfixes(const ParameterMap& a, const ParameterMap& b, bool multi,
                               std::vector<std::string>& postfixes);

// Two items of a "parameter_vector": equal "name" and equal "value".
bool comapareVectorItem(const ParameterMap& x, const ParameterMap& y, const ParameterMap& itemDescriptor);

// Two maps holding the same keys with the same values, nested maps and lists compared in full,
// whatever descriptors say: text, numbers, booleans, vectors, colours and lists of these by value.
// A value of any other type (a result held by pointer, a callback) counts as the same when the
// other holds the same type: the descriptor comparison above is the judge of those.
bool sameParameterMaps(const ParameterMap& a, const ParameterMap& b);

// Two descriptor lists of the same structure: type, name and visibility at each
// position, recursively for map types.
bool equal(const ParameterMapVector& first, const ParameterMapVector& second);

} // namespace ci
