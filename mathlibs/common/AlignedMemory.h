#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace torvi
{

// Alignment of every block the libraries hand out: a cache line, which also
// satisfies the 16 bytes the solvers ask for and any SIMD width in use.
constexpr std::size_t kMinimumAlignment = 64;

// Blocks of at least this size are mapped from the system on their own,
// aligned to it, with the kernel asked to back their whole 2 MB spans by huge
// pages where it can. The solvers' arrays are read from end to end in every
// iteration; on 4 KB pages they take a translation miss every 512 values, and
// whether they came from fresh pages or from a heap that a long run left
// fragmented would change how fast the same solve runs.
constexpr std::size_t kLargeBlock = std::size_t(2) << 20;

// A block of at least `bytes` bytes aligned to max(alignment, kMinimumAlignment)
// when `alignment` is a power of two, else to kMinimumAlignment; a block of
// kLargeBlock bytes or more is aligned to at least kLargeBlock. Zero bytes
// still give a distinct block that can be released. Never returns null: a
// block that cannot be had throws std::bad_alloc, which the solvers report as
// out of memory.
void* allocateAligned(std::size_t bytes, std::size_t alignment);

// Releases a block of allocateAligned; null is ignored.
void releaseAligned(void* block) noexcept;

// Asks the kernel to move the whole 2 MB spans of [begin, begin + bytes) onto
// huge pages now, keeping their contents: for a caller's array that a solve
// reads from end to end many times. Only a hint; where the kernel cannot, the
// pages stay as they are.
void preferHugePages(const void* begin, std::size_t bytes) noexcept;

// The standard allocator interface over allocateAligned, for the libraries'
// own arrays: a container's data starts on a cache line, and a large one on
// pages of its own.
template <class T> struct AlignedAllocator
{
    using value_type = T;

    AlignedAllocator() noexcept = default;
    template <class U> AlignedAllocator(const AlignedAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(allocateAligned(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { releaseAligned(block); }

    template <class U> bool operator==(const AlignedAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const AlignedAllocator<U>&) const noexcept { return false; }
};

// The libraries' own arrays: data on a cache line, a large one on pages of its own.
template <class T> using AlignedVector = std::vector<T, AlignedAllocator<T>>;

// AlignedAllocator whose containers leave the elements that resize() adds
// unset (default-initialised, so trivial types are not written): for arrays
// that a pass fills in whole, on the threads that then own their pages,
// before anything reads them.
template <class T> struct UnsetAlignedAllocator : AlignedAllocator<T>
{
    template <class U> struct rebind
    {
        using other = UnsetAlignedAllocator<U>;
    };

    UnsetAlignedAllocator() noexcept = default;
    template <class U> UnsetAlignedAllocator(const UnsetAlignedAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// An aligned array whose resize() leaves the new elements unset.
template <class T> using UnsetAlignedVector = std::vector<T, UnsetAlignedAllocator<T>>;

} // namespace torvi
