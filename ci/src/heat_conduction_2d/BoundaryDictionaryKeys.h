#pragma once

// Where a section's boundary conditions and its section-wide boundary maps are
// filed in the project's validator dictionary. Every condition has its own
// parameter-map node in the group "boundaries" under the sub-key "boundary<id>",
// <id> being the condition's "id" parameter; the coupling, grouping, timing and
// increased-resistance maps are single nodes of the group
// "algorithm_parameters". Code that files or finds these nodes builds the keys
// here, so that all of it agrees on them.

#include <string>

namespace ci::heat_conduction_2d
{

// The dictionary group of the boundary conditions.
extern const char* const boundariesDictionaryGroup;
// The dictionary group of the section-wide maps.
extern const char* const algorithmParametersDictionaryGroup;
// Sub-keys of the section-wide maps in that group.
extern const char* const boundaryCouplingKey;
extern const char* const boundaryGroupingKey;
extern const char* const boundaryTimingKey;
extern const char* const boundaryIncreasedResistanceKey;

// The sub-key of the condition with this id: "boundary" followed by the id in
// decimal ("boundary0", "boundary12", "boundary-1").
std::string boundaryDictionaryKey(int id);

} // namespace ci::heat_conduction_2d
