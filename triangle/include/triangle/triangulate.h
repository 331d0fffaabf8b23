#pragma once

#include "triangle/triangulateio.h"

#include <string>

namespace Triangle
{

// What one triangulation achieved, or why it failed.
struct TriangulateReport
{
    // Empty on success; otherwise what failed and what to do about it.
    std::string error;
    // Empty when every criterion asked for was met; otherwise, on success, which were not and why, in
    // words a user can act on.
    std::string warning;
    // Smallest angle of all output triangles, in degrees (0 when there are none).
    double minimumAngle = 0.0;
    // True when the output's smallest angle lies below the one asked for with q: next to a smaller angle
    // between input segments, or where refinement stopped (see refinementStopped). Never set without q.
    bool angleRelaxed = false;
    // Largest ratio of a triangle's area to the area allowed for it by a (0 without an area bound).
    double largestAreaRatio = 0.0;
    // True when some triangle is larger than the area allowed for it (largestAreaRatio above 1).
    bool areaExceeded = false;
    // True when refinement used up its insertion budget (derived from the input and the areas asked
    // for) or its memory ceiling before meeting every criterion. The mesh is still a valid conforming
    // triangulation of the domain with every segment kept; angleRelaxed and areaExceeded tell what it
    // missed, and with D some triangles may not be Delaunay.
    bool refinementStopped = false;
    // Output points beyond the input points.
    int addedPoints = 0;
};

// Triangulates the planar straight-line graph, or refines the triangulation, held by `in` into `out`.
//
// Switches (letters in any order, each at most meaningful once):
//   p  the input is a planar straight-line graph: segments are kept, triangles outside the outer
//      segments and inside holes are removed (required);
//   z  indices are zero-based (required);
//   r  refine the triangulation given by the input triangles instead of building a new one;
//   q  quality mesh: no angle below 20 degrees, or below the angle written after it ("q25"), except
//      next to smaller angles between input segments; above about 20.7 degrees refinement may settle
//      for 20.7 where the angle asked for cannot be reached within its budget;
//   a  with a number ("a0.01"): no triangle larger than that area; without one (with r): no triangle
//      larger than the area listed for the input triangle it lies in;
//   D  every triangle is Delaunay, not only constrained Delaunay (q and a give that as well);
//   n  also list the neighbours of every triangle;
//   Q  quiet (the triangulator never prints anything).
// Without q, a and D no point is added (except where segments cross): the triangles join the input
// points only. Refinement always ends: it has a budget of insertions derived from the input and the
// areas asked for, and a memory ceiling; near input features far smaller than the sizes asked for
// (segments almost touching) it stops there and reports what it reached (see TriangulateReport).
//
// Coincident input points stay distinct at their indices. When refining, a segment given twice as
// coincident copies with different end points (an edge detached into one copy per side) keeps its sides
// apart: each point added on it exists once per copy, each side's triangles and the copy's pieces use
// that side's points, and no output triangle or segment joins the two sides.
//
// `out` must be zeroed; its arrays are allocated here with new[]. `vorout` is not used. Returns false
// when the switches or the input are not accepted or the triangulation fails; `out` is then left as
// it was and the report says why. Safe to call from several threads at once on different records.
bool triangulate(const char* switches, const triangulateio* in, triangulateio* out, triangulateio* vorout);
bool triangulate(const char* switches, const triangulateio* in, triangulateio* out, triangulateio* vorout,
                 TriangulateReport& report);

} // namespace Triangle
