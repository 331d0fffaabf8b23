#pragma once

// The most that a reader of a damaged archive may ask for at once: far above
// what the small archives of these tests hold, far below what a damaged count
// or length asks for. Checked in every build, through the replaced operator
// new of the test program.

#include "LargestAllocation.h"

#include <cstddef>

namespace graph2d_test
{

inline constexpr std::size_t damagedReadLimit = std::size_t(16) << 20;

// A test failure when a request in the scope exceeds the limit.
class DamagedReadLimit : public ci::test::AllocationLimit
{
public:
    DamagedReadLimit() : ci::test::AllocationLimit(damagedReadLimit) {}
};

} // namespace graph2d_test
