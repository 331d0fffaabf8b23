#pragma once

// What the DXF reader's entities become: straight segments in metres for the
// construction lines, and for each hatch the fill records of its outer
// boundaries. Curves are cut into chords by one rule that bounds both the
// chord's arc length (the length step) and the angle it spans (the angle
// step): the smaller of the two counts wins. Angles use the single-precision
// pi the drawings were tessellated with before, so a full circle ends a hair
// past its start and the import's weld closes it.
//
// Work is bounded whatever the file says: one curve gives at most
// kMaxChordsPerCurve chords, and one import at most kMaxSegments segments and
// hatch boundary edges together (ImportLimitError beyond it).
//
// Member definitions are in DXFImportOutputPolicyImpl.h; the instance in use
// lives in lib_import.

#include "math/vec2.h"
#include "math/vec3.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ci::geometry::importDXF_detail
{

constexpr double kSinglePi = 3.1415927410125732;
constexpr double kSingleTwoPi = 6.2831854820251465;
// 180 / kSinglePi: the bulge arcs are handed over in degrees.
constexpr double kDegreesPerRadian = 57.29577791868205;
// Zero bulge, zero axis length, zero sagitta.
constexpr double kZeroThreshold = 2.220446049250313e-16;
// With the callers' steps a circle needs at most 126 chords; only an absurd
// ellipse or step asks for more.
constexpr int kMaxChordsPerCurve = 100000;
// About 640 MB of segments while they are read.
constexpr std::size_t kMaxSegments = 20000000;
// Boundary edges compared while the islands of the hatches are sorted out.
constexpr std::size_t kMaxContainmentWork = 200000000;

// A drawing that asks for more work than one import takes.
class ImportLimitError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class Graph> class dxfImportOutputPolicy
{
public:
    using vec2_t = ci::math::vec2<double>;
    using vec3_t = ci::math::vec3<double>;
    using segment_t = typename Graph::segment_type;
    using segment_list_t = std::vector<std::pair<vec2_t, vec2_t>>;
    // A seed point in metres and the hatch's layer name (UTF-8).
    using fill_t = std::pair<vec2_t, std::string>;

    struct HatchFill
    {
        vec2_t seed;  // metres
        vec2_t probe; // drawing units
        std::string layer;
        // Closed polygon in drawing units, closing edge last. Plain segments
        // rather than graph arches, which cannot be copied.
        std::vector<segment_t> boundary;
        bool counterClockwise = false;
    };

    void arc(const vec3_t& centre, double radius, double start, double end, const vec3_t& extrusion,
             double thickness, bool counterClockwise);
    // The tessellation points of the arc, unscaled and not mirrored.
    void arc(const vec3_t& centre, double radius, double start, double end, const vec3_t& extrusion,
             double thickness, bool counterClockwise, std::vector<vec3_t>& points) const;
    void circle(const vec3_t& centre, double radius, const vec3_t& extrusion, double thickness);
    void ellipse(const vec3_t& centre, const vec3_t& majorAxis, double ratio, double start, double end,
                 const vec3_t& extrusion, double thickness);
    // Path type flags 0: a drawn polyline; otherwise a hatch boundary path.
    void polyline(const std::vector<vec2_t>& vertices, const std::vector<double>& bulges,
                  const vec3_t& extrusion, double thickness, std::uint16_t flags, std::uint16_t pathFlags,
                  const std::string& layer, int hatchIndex);
    // A segment already in metres (the reader's LINE entities).
    void addSegment(const vec2_t& from, const vec2_t& to);

    // The kept boundaries of every hatch as fill records, hatch by hatch.
    std::vector<fill_t> fills() const;

    segment_list_t m_segments;
    double m_dScaleFactor = 1.0;
    double m_dLengthStep = 0.002;
    double m_dAngleStep = 0.05;
    double m_dWeldTolerance = 0.00005;
    std::map<int, std::vector<HatchFill>> m_hatchFills;

private:
    void addHatchBoundary(const std::vector<vec2_t>& vertices, const std::string& layer, int hatchIndex);
    void countWork(std::size_t items);

    std::size_t m_work = 0;
    std::size_t m_containmentWork = 0;
};

} // namespace ci::geometry::importDXF_detail
