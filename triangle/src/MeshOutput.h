#pragma once

#include <memory>

namespace Triangle
{
struct triangulateio;

namespace detail
{

// The arrays of a finished triangulation, owned until they are handed to the caller's output record.
// Arrays are allocated with new[] as the record's owner expects; empty arrays stay null.
struct MeshOutput
{
    std::unique_ptr<double[]> points;
    std::unique_ptr<int[]> pointMarkers;
    int numberOfPoints = 0;

    std::unique_ptr<int[]> triangles;
    std::unique_ptr<double[]> triangleAttributes;
    std::unique_ptr<int[]> neighbours;
    int numberOfTriangles = 0;
    int numberOfTriangleAttributes = 0;

    std::unique_ptr<int[]> segments;
    std::unique_ptr<int[]> segmentMarkers;
    int numberOfSegments = 0;

    double minimumAngle = 0.0; // degrees
    bool angleRelaxed = false;
    double largestAreaRatio = 0.0;
    bool refinementStopped = false;

    // Moves every array into `out` and lets it borrow the input's hole list. Cannot fail.
    void releaseInto(triangulateio& out, const triangulateio& in) noexcept;
};

// A null array for a count of zero, else count value-initialised elements.
template <typename T> std::unique_ptr<T[]> makeOutputArray(long long count)
{
    return count > 0 ? std::unique_ptr<T[]>(new T[static_cast<std::size_t>(count)]()) : std::unique_ptr<T[]>();
}

} // namespace detail
} // namespace Triangle
