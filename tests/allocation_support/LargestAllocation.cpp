// The replaced global allocation operators of a test program: they allocate
// with malloc, as the library's own do, and record the largest request and
// the bytes held while a probe is armed. Every form that the runtime pairs
// with the plain delete is replaced, the nothrow forms included, so that no
// block is taken by one allocator and given back to another (the runtime's
// own nothrow new is the sanitizer's allocator in a sanitized build). The
// aligned forms stay with the runtime, whose aligned delete takes them back.

#include "LargestAllocation.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

// Written by whichever thread allocates; atomics, so any thread may.
std::atomic<bool> g_probeArmed{false};
std::atomic<std::size_t> g_largestRequest{0};
std::atomic<long long> g_heldBytes{0};
std::atomic<long long> g_peakHeldBytes{0};

template <class T> void raiseTo(std::atomic<T>& record, T value)
{
    T seen = record.load(std::memory_order_relaxed);
    while (value > seen && !record.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}

void* probedAllocate(std::size_t size) noexcept
{
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (g_probeArmed.load(std::memory_order_relaxed))
    {
        raiseTo(g_largestRequest, size);
        if (memory)
        {
            const auto block = static_cast<long long>(malloc_usable_size(memory));
            raiseTo(g_peakHeldBytes, g_heldBytes.fetch_add(block, std::memory_order_relaxed) + block);
        }
    }
    return memory;
}

void* probedAllocateOrThrow(std::size_t size)
{
    if (void* memory = probedAllocate(size))
        return memory;
    throw std::bad_alloc();
}

void probedFree(void* memory) noexcept
{
    if (memory && g_probeArmed.load(std::memory_order_relaxed))
        g_heldBytes.fetch_sub(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size)
{
    return probedAllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return probedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return probedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return probedAllocate(size);
}
void operator delete(void* memory) noexcept
{
    probedFree(memory);
}
void operator delete[](void* memory) noexcept
{
    probedFree(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    probedFree(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    probedFree(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    probedFree(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    probedFree(memory);
}

namespace ci::test
{

LargestAllocation::LargestAllocation()
{
    g_largestRequest.store(0);
    g_heldBytes.store(0);
    g_peakHeldBytes.store(0);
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

std::size_t LargestAllocation::peakBytes() const
{
    return static_cast<std::size_t>(g_peakHeldBytes.load());
}

AllocationLimit::~AllocationLimit()
{
    if (m_probe.bytes() > m_limit)
        ADD_FAILURE() << "a single request of " << m_probe.bytes() << " bytes, above the limit of " << m_limit
                      << " bytes";
}

} // namespace ci::test
