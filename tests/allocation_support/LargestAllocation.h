#pragma once

#include <cstddef>

namespace ci::test
{

// What a piece of code takes through the global operator new (plain, array
// and nothrow forms) while an object of this class exists: the largest single
// request, and the most bytes held at once above what was held when the probe
// started (blocks freed meanwhile that were taken before count against it).
// The test program replaces those operators to watch them; one probe at a
// time.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t bytes() const;
    std::size_t peakBytes() const;
};

// A test failure, at the end of the scope, when any single request made in it
// was larger than `limit` bytes: for readers of damaged files, which must not
// take memory that a stored count or length asks for. One probe at a time.
class AllocationLimit
{
public:
    explicit AllocationLimit(std::size_t limit) : m_limit(limit) {}
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t m_limit;
    LargestAllocation m_probe;
};

} // namespace ci::test
