#pragma once

#include <cstddef>

namespace ci::test
{

// The largest single request to the global operator new (plain and array
// forms) made while an object of this class exists. The test program replaces
// those operators to watch them; one probe at a time.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t bytes() const;
};

} // namespace ci::test
