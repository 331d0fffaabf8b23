#pragma once

// Asks for the cache line at an address ahead of its use, where the compiler offers the hint; elsewhere
// nothing. Searches that gather candidates first use it to have all their reads on the way at once.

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

} // namespace ci::numeric
