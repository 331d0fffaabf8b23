#pragma once

// The reference: CGAL's planar arrangement of the segments, built with the
// aggregated insertion.

#include <array>
#include <cstddef>
#include <vector>

struct ArrangementSize
{
    std::size_t vertices = 0;
    std::size_t edges = 0;
};

ArrangementSize buildCgalArrangement(const std::vector<std::array<double, 4>>& segments);
