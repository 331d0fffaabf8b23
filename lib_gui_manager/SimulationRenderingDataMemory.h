#pragma once

// Helpers of the rendering-data records: the byte size of the used part of an array (the memory
// figures count elements, not capacity) and releasing an array's storage.

#include <cstdint>
#include <vector>

namespace ci::heat_conduction_2d::rendering_data_detail
{

template <class V> std::uint64_t usedBytes(const std::vector<V>& v)
{
    return static_cast<std::uint64_t>(v.size()) * sizeof(V);
}

template <class V> void releaseStorage(std::vector<V>& v)
{
    std::vector<V>().swap(v);
}

} // namespace ci::heat_conduction_2d::rendering_data_detail
