#include "heat_conduction_2d/FreeBoundaryId.h"

#include "ProcessLog.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"

#include <ostream>

namespace ci::heat_conduction_2d
{

int freeBoundaryId(const DictionaryAlgorithmValidator& dictionary, int wanted)
{
    const auto& conditions = dictionary.getValidators(boundariesDictionaryGroup);
    int id = wanted;
    while (conditions.count(boundaryDictionaryKey(id)) != 0)
        ++id;
    if (id != wanted)
        errorLog() << "Boundary conditions: the key \"" << boundaryDictionaryKey(wanted)
                   << "\" is already used; the new condition takes id " << id << "." << std::endl;
    return id;
}

} // namespace ci::heat_conduction_2d
