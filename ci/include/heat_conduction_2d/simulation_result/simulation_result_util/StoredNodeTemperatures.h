#pragma once

// The node temperatures of a kept step, held outside its result (in the step store of a dynamic
// series) while the result is minimal, with the middle-node lists the step shares with the other
// steps of its series. A stored block never changes; reads may run on any thread at once, and the
// holder's destructor gives the block back to its store.

#include "heat_conduction_2d/simulation_result/simulation_result_util/TriangleMiddleNodes.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

template <class T> class StoredNodeTemperatures
{
public:
    virtual ~StoredNodeTemperatures() = default;

    virtual std::size_t size() const = 0;
    // The stored temperatures, exactly as written. Throws std::runtime_error saying what failed.
    virtual void read(std::vector<T>& out) const = 0;
    // The result's middle-node lists when it was stored.
    virtual const TriangleMiddleNodes& middleNodes() const = 0;
};

} // namespace ci::heat_conduction_2d
