#include "heat_conduction_2d/primitive_analysis_def/RecordStorage.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ci::heat_conduction_2d
{

void prefaultPages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Kernels before 5.14 answer EINVAL: the pages are then mapped at their first write as usual.
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Below a few pages there is nothing to gain.
    if (data == nullptr || page == 0 || bytes < 4 * page)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace ci::heat_conduction_2d
