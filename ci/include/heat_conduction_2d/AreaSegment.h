#pragma once

// The segment type of the areas graph: a segment that may carry the material
// of the edge it belongs to (shared between arches, possibly null), and the
// colour the edge is drawn in (set from that material by the area rendering
// data; not stored in files).

#include "geometry/graph2D/Segment2D.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

namespace ci::heat_conduction_2d
{

class Material;

template <class T, class V> class AreaSegment : public ci::geometry::Segment2D<T, V>
{
public:
    using base_type = ci::geometry::Segment2D<T, V>;

    boost::shared_ptr<Material> material;
    // Red, green, blue and the material's opacity.
    ci::math::vec4<float> color{1.0f, 1.0f, 1.0f, 1.0f};

    AreaSegment() = default;
    AreaSegment(const V& p1, const V& p2) : base_type(p1, p2) {}
    explicit AreaSegment(const base_type& segment) : base_type(segment) {}
    AreaSegment(const AreaSegment&) = default;
    AreaSegment& operator=(const AreaSegment&) = default;
    // A plain segment brings its geometry only; the material stays.
    AreaSegment& operator=(const base_type& segment)
    {
        base_type::operator=(segment);
        return *this;
    }

    bool hasProperties() const { return material != nullptr; }
};

} // namespace ci::heat_conduction_2d
