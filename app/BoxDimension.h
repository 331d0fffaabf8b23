#pragma once

// The dimension box of older projects: a measured rectangle across a frame or
// an insulation panel, given by a length line, a width across it and a
// conductivity. Newer projects hold section elements instead; a loaded box is
// converted into one.

#include "math/vec2.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace ci::heat_conduction_2d
{
class SectionElement;
}

namespace Veltrin
{

class BoxDimension
{
public:
    // 0 is a frame; every other value an insulation panel.
    enum Type : std::int32_t
    {
        Frame = 0,
        InsulationPanel = 1
    };
    using vec2 = ci::math::vec2<double>;

    BoxDimension();
    BoxDimension(Type boxType, double boxWidth, const vec2& p0, const vec2& p1, double conductivity);

    // Stores the width and the length line and derives the rest.
    void set(double boxWidth, const vec2& p0, const vec2& p1);
    void invalidateRenderingData() { renderingData.clear(); }

    // The first of v0, v1, v2 and v3 nearer than the tolerance: its number,
    // with its position in handlePosition; -1 (handlePosition untouched) when
    // none is.
    int hitTest(const vec2& point, double tolerance, vec2& handlePosition) const;
    // Drags one handle: 0 and 1 move the ends of the length line, 2 and 3 the
    // sides across it (the width never goes below 0). Other handles do nothing.
    void shiftPosition(int handle, const vec2& delta);
    // Draws both lines with their arrow strokes and the four handles as points,
    // in the caller's colour, line width and point size.
    void drawGL() const;

    // The equivalent section element, named after the kind of the box.
    void convertToSectionElement(boost::shared_ptr<ci::heat_conduction_2d::SectionElement>& out) const;

    Type type = Frame;
    double width = 0.0;
    double length = 0.0;
    vec2 v0;
    vec2 v1;
    vec2 v2;
    vec2 v3;
    vec2 width_label_position;
    vec2 length_label_position;
    double conducibility = 0.0;
    // The drawing's vertex list, built by the first drawGL after a change.
    mutable std::vector<vec2> renderingData;

private:
    friend class boost::serialization::access;
    // Versions 0 and 1 share one layout; a newer one throws "Obsolete software".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::BoxDimension, 1)
BOOST_CLASS_EXPORT_KEY2(Veltrin::BoxDimension, "vel_trin_box_dimension")
