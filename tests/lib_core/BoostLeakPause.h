#pragma once

// Boost 1.74 does not free an object it was reading through a pointer when
// reading it throws (the graph itself, its node groups, its parameter map, its
// materials), nor one it read for a pointer of an unrelated type: a refused
// record leaks those objects inside Boost. Under the address sanitizer, leak
// checking is off while a damaged archive is read; everything else keeps it.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace graph2d_test
{

class BoostLeakPause
{
public:
#if defined(__SANITIZE_ADDRESS__)
    BoostLeakPause() { __lsan_disable(); }
    ~BoostLeakPause() { __lsan_enable(); }
#else
    // User-provided, so that a pause is not an unused variable.
    BoostLeakPause() {}
    ~BoostLeakPause() {}
#endif
    BoostLeakPause(const BoostLeakPause&) = delete;
    BoostLeakPause& operator=(const BoostLeakPause&) = delete;
};

} // namespace graph2d_test
