#pragma once

// A cap on the address space of the test process while damaged files are
// read.

#include <sys/resource.h>

#include <fstream>

namespace test_limits
{

// Keeps the address space of this process bounded while damaged lengths are
// read, so that a length that asks for gigabytes fails at once instead of
// filling memory. Not used under the address sanitizer, which reserves a
// large address space of its own (DamagedReadLimit.h checks the requests there,
// as in every build).
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(unsigned long long headroom)
    {
#if !defined(__SANITIZE_ADDRESS__)
        if (getrlimit(RLIMIT_AS, &saved) != 0)
            return;
        std::ifstream statm("/proc/self/statm");
        unsigned long long pages = 0;
        if (!(statm >> pages))
            return;
        rlimit limited = saved;
        limited.rlim_cur = pages * 4096ull + headroom;
        if (saved.rlim_cur != RLIM_INFINITY && limited.rlim_cur > saved.rlim_cur)
            return;
        active = setrlimit(RLIMIT_AS, &limited) == 0;
#else
        (void)headroom;
#endif
    }
    ~AddressSpaceLimit()
    {
        if (active)
            setrlimit(RLIMIT_AS, &saved);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved{};
    bool active = false;
};

} // namespace test_limits
