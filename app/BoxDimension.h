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
    std::vector<vec2> renderingData;

private:
    friend class boost::serialization::access;
    // Versions 0 and 1 share one layout; a newer one throws "Obsolete software".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::BoxDimension, 1)
BOOST_CLASS_EXPORT_KEY2(Veltrin::BoxDimension, "vel_trin_box_dimension")
