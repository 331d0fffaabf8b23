// The replaced global allocation operators of the ci test program: they
// allocate with malloc, as the library's own do, and record the largest
// request while a probe is armed.

#include "support/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

// Written by whichever thread allocates; atomics, so any thread may.
std::atomic<bool> g_probeArmed{false};
std::atomic<std::size_t> g_largestRequest{0};

void* probedAllocate(std::size_t size)
{
    if (g_probeArmed.load(std::memory_order_relaxed))
    {
        std::size_t seen = g_largestRequest.load(std::memory_order_relaxed);
        while (size > seen && !g_largestRequest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
        {
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return probedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return probedAllocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace ci::test
{

LargestAllocation::LargestAllocation()
{
    g_largestRequest.store(0);
    g_probeArmed.store(true);
}

LargestAllocation::~LargestAllocation()
{
    g_probeArmed.store(false);
}

std::size_t LargestAllocation::bytes() const
{
    return g_largestRequest.load();
}

} // namespace ci::test
