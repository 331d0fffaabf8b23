#pragma once

// Room for arrays of many megabytes (the per-triangle arrays of a mesh of a million triangles). A
// fresh block is filled page by page, and on some machines (virtual ones especially) each first touch
// of a 4 KiB page costs microseconds: a few hundred megabytes then take longer to fault in than to
// compute. On Linux such a block is offered to the kernel for huge pages, which fault in 512 pages at
// once; elsewhere, or when the kernel declines, it is an ordinary reservation.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace ci::numeric
{

// Below this size a block gains nothing from huge pages.
constexpr std::size_t kLargeArrayBytes = std::size_t(4) << 20;

// The page size the spans below count in.
constexpr std::uintptr_t kPageBytes = 4096;

// The whole pages inside [data, data + bytes): `count` pages from `first`.
struct PageSpan
{
    std::uintptr_t first = 0;
    std::size_t count = 0;
};

inline PageSpan wholePages(const void* data, std::size_t bytes)
{
    const std::uintptr_t first =
        (reinterpret_cast<std::uintptr_t>(data) + kPageBytes - 1) & ~(kPageBytes - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPageBytes - 1);
    return last > first ? PageSpan{first, static_cast<std::size_t>((last - first) / kPageBytes)} : PageSpan{};
}

// Maps pages [begin, end) of `span` for writing now, so that their first writes fault nothing; a
// hint only: where the system does not know it, nothing happens.
inline void populatePages(const PageSpan& span, std::size_t begin, std::size_t end)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (end > begin)
        madvise(reinterpret_cast<void*>(span.first + begin * kPageBytes), (end - begin) * kPageBytes,
                MADV_POPULATE_WRITE);
#else
    (void)span;
    (void)begin;
    (void)end;
#endif
}

// Advises the whole pages inside [data, data + bytes) for huge pages; a hint only.
inline void adviseHugePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const PageSpan span = wholePages(data, bytes);
    if (bytes >= kLargeArrayBytes && span.count > 0)
        madvise(reinterpret_cast<void*>(span.first), span.count * kPageBytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Reserves room for `count` elements; a new block of a large array is advised for huge pages before
// its elements are written.
template <class T> void reserveLarge(std::vector<T>& v, std::size_t count)
{
    if (v.capacity() >= count)
        return;
    if (v.empty())
        std::vector<T>().swap(v); // nothing to move: release the old block first
    v.reserve(count);
    adviseHugePages(v.data(), count * sizeof(T));
}

// assign(count, value) into a block reserved by reserveLarge.
template <class T> void assignLarge(std::vector<T>& v, std::size_t count, const T& value)
{
    reserveLarge(v, count);
    v.assign(count, value);
}

// assign(count, value) into a fresh block whose pages `run` maps first, a range of pages per part
// on its threads (run(parts, body(worker, part)), as sim::fem::part_runner calls it): the first
// touch of a large block then costs the calling thread only the fill.
template <class T, class Runner>
void assignLargeOnThreads(std::vector<T>& v, std::size_t count, const T& value, const Runner& run)
{
    if (v.capacity() < count)
    {
        std::vector<T>().swap(v);
        v.reserve(count);
        constexpr std::size_t kPagesPerPart = 512;
        const PageSpan span = wholePages(v.data(), count * sizeof(T));
        if (count * sizeof(T) >= kLargeArrayBytes && span.count > 0)
            run((span.count + kPagesPerPart - 1) / kPagesPerPart,
                [&](unsigned, std::size_t part)
                {
                    const std::size_t begin = part * kPagesPerPart;
                    populatePages(span, begin, std::min(span.count, begin + kPagesPerPart));
                });
    }
    v.assign(count, value);
}

} // namespace ci::numeric
