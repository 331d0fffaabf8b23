#pragma once

// The id a new boundary condition takes in a dictionary. Conditions are filed
// under "boundary<id>" in the group "boundaries"; ids are normally contiguous,
// so the count of conditions is the next id. A damaged or hand-edited file,
// or a merge into a project whose ids have gaps, can leave that key taken:
// then the first higher id whose key is free is used, so that no condition of
// the user's is ever replaced.

namespace ci
{
class DictionaryAlgorithmValidator;
}

namespace ci::heat_conduction_2d
{

// `wanted` when its key is free in `dictionary`'s "boundaries" group, else the
// first higher id with a free key; a clash is written to the error log.
int freeBoundaryId(const DictionaryAlgorithmValidator& dictionary, int wanted);

} // namespace ci::heat_conduction_2d
