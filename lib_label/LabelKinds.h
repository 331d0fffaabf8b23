#pragma once

// The five label kinds by their descriptor names ("__screen__", "__world__",
// "__world_directed__", "__world_dimension__", "__world_sample__"): making a
// label of a kind, naming the kind of a label, and the defaults of a kind.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Veltrin
{

class LabelValidator;

// A new label of `kind` named `name`; null for a name that is none of the kinds.
boost::shared_ptr<LabelValidator> makeLabelOfKind(const std::string& kind, const std::wstring& name);
// The descriptor name of the label's class (the most derived of the five).
std::string labelKindOf(const LabelValidator& label);
// Empties `labelMap` and fills it with exactly the defaults of `kind` from
// `descriptors` (a list of kind descriptors, bind "label"); false, the map
// untouched, when the list has no such kind.
bool makeKindDefaults(ci::ParameterMap& labelMap, const std::string& kind, const ci::DescriptorList& descriptors);

} // namespace Veltrin
