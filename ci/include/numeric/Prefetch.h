#pragma once

// Asks for the cache line at an address ahead of its use, where the compiler offers the hint; elsewhere
// nothing. Searches that gather candidates first use it to have all their reads on the way at once.

#include <cstddef>

namespace ci::numeric
{

inline void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// The same for a line that is about to be written.
inline void prefetchForWrite(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

// Every cache line of a record of `bytes` bytes from `address`.
inline void prefetchRecord(const void* address, std::size_t bytes)
{
    constexpr std::size_t kLine = 64;
    const char* const first = static_cast<const char*>(address);
    for (std::size_t offset = 0; offset < bytes; offset += kLine)
        prefetch(first + offset);
}

} // namespace ci::numeric
