#pragma once

// Storage of the per-element records that an analysis pass rebuilds at every step.

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

// Asks the system to map the whole pages inside [data, data + bytes) for writing at once. Fresh
// memory is otherwise mapped one page at a time, at its first write, and on virtual machines each of
// those page faults costs several microseconds: a pass over a few megabytes of new records spent more
// time in them than in its arithmetic. Does nothing where the system has no such request.
void prefaultPages(void* data, std::size_t bytes);

// `records` then holds `count` records in their initial state, made in place. Storage the vector
// already has is reused; new storage is mapped in one request.
template <class Record> void resetRecords(std::vector<Record>& records, std::size_t count)
{
    records.clear();
    if (records.capacity() < count)
    {
        // Released first, so that the allocator can hand the same memory back.
        std::vector<Record>().swap(records);
        records.reserve(count);
        prefaultPages(records.data(), count * sizeof(Record));
    }
    records.resize(count);
}

} // namespace ci::heat_conduction_2d
