/*
 * Collects the distinct edges of a triangle list in two passes over the triangles, one to size the
 * buckets and one to fill them, and then writes the buckets out in sorted order.
 */
#include "TriangleEdges.h"

#include <algorithm>
#include <utility>

namespace ci::heat_conduction_2d
{

std::vector<unsigned int> uniqueTriangleEdges(const std::vector<unsigned int>& corners,
                                              std::size_t vertexCount)
{
    const std::size_t triangles = corners.size() / 3;
    // Every edge goes into a bucket under its lower end (a counting sort); a vertex has few edges.
    std::vector<unsigned int> start(vertexCount + 1, 0);
    // Both passes share this filter: an edge visited only in the second would overrun its bucket.
    // Corners 7, 2, 5 give (2,7), (2,5) and (5,7).
    const auto forEachEdge = [&](auto&& visit)
    {
        for (std::size_t t = 0; t < triangles; ++t)
            for (int k = 0; k < 3; ++k)
            {
                unsigned int a = corners[3 * t + k];
                unsigned int b = corners[3 * t + (k + 1) % 3];
                if (a >= vertexCount || b >= vertexCount || a == b)
                    continue;
                if (b < a)
                    std::swap(a, b);
                visit(a, b);
            }
    };
    // Counted one place higher, so that the running sum makes start[v] the first slot of v.
    // Triangles 0,1,2 and 2,1,3 give starts 0, 2, 5, 6, 6.
    forEachEdge([&](unsigned int a, unsigned int) { ++start[a + 1]; });
    for (std::size_t v = 0; v < vertexCount; ++v)
        start[v + 1] += start[v];
    // Each bucket keeps its distinct upper ends in front: a repeat is found among the few already there.
    std::vector<unsigned int> upper(start[vertexCount]);
    // Ends of the used parts, empty at first. In the example the second (1,2) is dropped, leaving
    // a gap at the end of bucket 1 that the last loop does not read.
    std::vector<unsigned int> end(start.begin(), start.end() - 1);
    std::size_t distinct = 0;
    forEachEdge(
        [&](unsigned int a, unsigned int b)
        {
            const auto first = upper.begin() + start[a];
            const auto last = upper.begin() + end[a];
            if (std::find(first, last, b) == last)
            {
                upper[end[a]++] = b;
                ++distinct;
            }
        });

    std::vector<unsigned int> edges;
    edges.reserve(2 * distinct);
    for (std::size_t v = 0; v < vertexCount; ++v)
    {
        const auto first = upper.begin() + start[v];
        const auto last = upper.begin() + end[v];
        std::sort(first, last);
        for (auto it = first; it != last; ++it)
        {
            edges.push_back(static_cast<unsigned int>(v));
            edges.push_back(*it);
        }
    }
    return edges;
}

} // namespace ci::heat_conduction_2d
