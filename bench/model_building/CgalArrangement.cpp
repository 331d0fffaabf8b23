/*
 * Turns coordinate quadruples into exact segments, inserts them all at once into a planar
 * arrangement and returns its vertex and edge counts, taken after crossings and overlaps have
 * split the segments.
 */
#include "CgalArrangement.h"

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

ArrangementSize buildCgalArrangement(const std::vector<std::array<double, 4>>& segments)
{
    using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
    using Traits = CGAL::Arr_segment_traits_2<Kernel>;
    using Arrangement = CGAL::Arrangement_2<Traits>;
    std::vector<Traits::X_monotone_curve_2> curves;
    curves.reserve(segments.size());
    for (const auto& s : segments)
    {
        const Kernel::Point_2 a(s[0], s[1]);
        const Kernel::Point_2 b(s[2], s[3]);
        // Zero-length segments are dropped, since the segment traits require two distinct end
        // points.
        if (a != b)
            curves.emplace_back(a, b);
    }
    Arrangement arrangement;
    CGAL::insert(arrangement, curves.begin(), curves.end());
    return {arrangement.number_of_vertices(), arrangement.number_of_edges()};
}
