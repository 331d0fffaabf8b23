#pragma once

// The rows of the parameter-vector control, without windows. A vector value
// is a list of rows, each a map with an optional wide "name" (appended to the
// row descriptor's name) and an optional "value" shown by a control made
// from the one row descriptor; rows are bound to "0", "1", ... in order.

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <vector>

namespace TorviKastelworksWidgets
{

// Whether two row lists show the same: as many rows, each pair with the
// same name (a missing name or one that is not wide text counts as none) and,
// where both rows have a "value", equal values under the row descriptor. An
// element that is not a map is a row without name and value.
bool sameVectorRows(const std::vector<boost::any>& shown, const std::vector<boost::any>& given,
                    const ci::ParameterMap& rowDescriptor);

// The nested panel's descriptors and values for `rows`: per row a copy of
// the row descriptor bound to the row's index, named "<row descriptor name> -
// <row name>" (the separator only when both are not empty), and its "value"
// under that bind when it has one.
void vectorRowDescriptors(const std::vector<boost::any>& rows, const ci::ParameterMap& rowDescriptor,
                          std::vector<ci::ParameterMap>& descriptors, ci::ParameterMap& values);

// The nested panel's map as the vector of bare row values: as many elements
// as the map has entries, each entry keyed by the decimal text of an index
// below that count at its index.
std::vector<boost::any> vectorRowValues(const ci::ParameterMap& panelValues);

} // namespace TorviKastelworksWidgets
