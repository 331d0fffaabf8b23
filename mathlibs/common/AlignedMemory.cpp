#include "AlignedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// Older C libraries' headers lack the kernel's synchronous collapse (Linux 6.1);
// a kernel without it refuses the call, which costs nothing.
#if defined(__linux__) && !defined(MADV_COLLAPSE)
#define MADV_COLLAPSE 25
#endif

namespace torvi
{

namespace
{

// Every block is preceded by a record of where its memory came from, so that
// releaseAligned() can give it back the same way.
struct BlockRecord
{
    void* origin;       // what free() or munmap() takes
    std::size_t mapped; // the mapping's length, 0 for a block of the heap
};

// The record sits in the last bytes before the block; kMinimumAlignment leaves
// room for it.
static_assert(sizeof(BlockRecord) <= kMinimumAlignment, "the record must fit in front of the block");

BlockRecord* recordOf(void* block)
{
    return static_cast<BlockRecord*>(block) - 1;
}

std::size_t pageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

std::uintptr_t roundUp(std::uintptr_t value, std::size_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// A block of its own pages: aligned to `alignment` (at least kLargeBlock), one
// page in front of it for the record, the unused head and tail of the mapping
// returned. Only the block's whole 2 MB spans are marked for huge pages, so
// that its last, partial span costs no more than its own bytes.
void* mapBlock(std::size_t bytes, std::size_t alignment)
{
    const std::size_t page = pageSize();
    if (alignment > static_cast<std::size_t>(-1) / 4 ||
        bytes > static_cast<std::size_t>(-1) - 2 * alignment - 2 * page)
        throw std::bad_alloc();
    const std::size_t length = static_cast<std::size_t>(roundUp(bytes, page));
    const std::size_t reserved = page + length + alignment;
    void* const mapping = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t block = roundUp(start + page, alignment);
    const std::uintptr_t head = block - page;
    const std::uintptr_t end = block + length;
    if (head > start)
        munmap(mapping, head - start);
    if (start + reserved > end)
        munmap(reinterpret_cast<void*>(end), start + reserved - end);
#ifdef MADV_HUGEPAGE
    const std::size_t spans = bytes / kLargeBlock * kLargeBlock;
    // A hint: where the kernel refuses it, the pages stay small.
    if (spans > 0)
        madvise(reinterpret_cast<void*>(block), spans, MADV_HUGEPAGE);
#endif
    void* const result = reinterpret_cast<void*>(block);
    *recordOf(result) = BlockRecord{reinterpret_cast<void*>(head), end - head};
    return result;
}

} // namespace

void* allocateAligned(std::size_t bytes, std::size_t alignment)
{
    const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
    std::size_t effective = kMinimumAlignment;
    if (powerOfTwo && alignment > effective)
        effective = alignment;
    if (bytes >= kLargeBlock)
        return mapBlock(bytes, effective > kLargeBlock ? effective : kLargeBlock);
    // One alignment unit in front of the block holds its record.
    if (effective > static_cast<std::size_t>(-1) - kLargeBlock)
        throw std::bad_alloc();
    void* origin = nullptr;
    if (posix_memalign(&origin, effective, effective + (bytes == 0 ? 1 : bytes)) != 0 || origin == nullptr)
        throw std::bad_alloc();
    void* const block = static_cast<char*>(origin) + effective;
    *recordOf(block) = BlockRecord{origin, 0};
    return block;
}

void preferHugePages(const void* begin, std::size_t bytes) noexcept
{
#ifdef MADV_COLLAPSE
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    if (bytes > static_cast<std::size_t>(-1) - start)
        return;
    const std::uintptr_t first = roundUp(start, kLargeBlock);
    const std::uintptr_t last = (start + bytes) / kLargeBlock * kLargeBlock;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_COLLAPSE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void releaseAligned(void* block) noexcept
{
    if (block == nullptr)
        return;
    const BlockRecord record = *recordOf(block);
    if (record.mapped != 0)
        munmap(record.origin, record.mapped);
    else
        std::free(record.origin);
}

} // namespace torvi
