/*
 * Keeps a dimension box consistent: from the width and the two ends of the length line, set
 * derives the length, the side handles v2 and v3 and the label positions, and empties the drawing
 * cache. shiftPosition ends in set too, so a drag only has to work out a new width and new ends.
 * Loading bypasses set and takes the derived values as stored.
 */
#include "BoxDimension.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "BoxDimensionSharedCount.h"
#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "math/vec2_serialization.h"
#include "parameter/Parameters.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Veltrin
{

namespace
{
// Below this squared length a box has no direction.
constexpr double boxDimensionEpsilon = 2.220446049250313e-16;
} // namespace

BoxDimension::BoxDimension()
{
    set(0.0, v0, v1);
}

BoxDimension::BoxDimension(Type boxType, double boxWidth, const vec2& p0, const vec2& p1, double conductivity)
    : type(boxType), conducibility(conductivity)
{
    set(boxWidth, p0, p1);
}

void BoxDimension::set(double boxWidth, const vec2& p0, const vec2& p1)
{
    width = boxWidth;
    v0 = p0;
    v1 = p1;
    const vec2 d(v1.x - v0.x, v1.y - v0.y);
    const double lengthSquared = d.x * d.x + d.y * d.y;
    length = lengthSquared < boxDimensionEpsilon ? 0.0 : std::sqrt(lengthSquared);
    // A box without length keeps d itself, so every derived point falls onto the centre.
    const vec2 u = length > 0.0 ? vec2(d.x / length, d.y / length) : d;
    // n is u turned by +90 degrees. With ends (0,0) and (4,0) and width 2, u is (1,0), n is (0,1)
    // and c is (2,0), so v2 becomes (2,-1) and v3 (2,1).
    const vec2 n(-u.y, u.x);
    const vec2 c((v0.x + v1.x) * 0.5, (v0.y + v1.y) * 0.5);
    const double halfWidth = width * 0.5;
    v2 = vec2(c.x - halfWidth * n.x, c.y - halfWidth * n.y);
    v3 = vec2(c.x + halfWidth * n.x, c.y + halfWidth * n.y);
    width_label_position = vec2(c.x + width * 0.25 * n.x, c.y + width * 0.25 * n.y);
    length_label_position = vec2(v0.x + d.x * 0.25, v0.y + d.y * 0.25);
    // drawGL builds its list only when it is empty, so a list left filled here would go on showing
    // the old box.
    renderingData.clear();
}

int BoxDimension::hitTest(const vec2& point, double tolerance, vec2& handlePosition) const
{
    const vec2* const handles[4] = {&v0, &v1, &v2, &v3};
    // The first handle within reach wins, not the nearest: with ends (0,0) and (4,0) and tolerance
    // 3, the point (2.5,0) gives 0.
    for (int i = 0; i < 4; ++i)
    {
        const double dx = point.x - handles[i]->x;
        const double dy = point.y - handles[i]->y;
        const double squared = dx * dx + dy * dy;
        const double distance = squared < boxDimensionEpsilon ? 0.0 : std::sqrt(squared);
        if (distance < tolerance)
        {
            handlePosition = *handles[i];
            return i;
        }
    }
    return -1;
}

void BoxDimension::shiftPosition(int handle, const vec2& delta)
{
    const vec2 d(v1.x - v0.x, v1.y - v0.y);
    const double l = std::sqrt(d.x * d.x + d.y * d.y);
    const vec2 u = l > 0.0 ? vec2(d.x / l, d.y / l) : d;
    const vec2 n(-u.y, u.x);
    // The part of the drag across the length line; the centre line moves by
    // half of it so that the opposite side stays where it is.
    const double f = delta.x * n.x + delta.y * n.y;
    const vec2 g(n.x * f * 0.5, n.y * f * 0.5);
    const vec2 shifted0(v0.x + g.x, v0.y + g.y);
    const vec2 shifted1(v1.x + g.x, v1.y + g.y);
    switch (handle)
    {
    case 0:
        set(width, vec2(v0.x + delta.x, v0.y + delta.y), v1);
        break;
    case 1:
        set(width, v0, vec2(v1.x + delta.x, v1.y + delta.y));
        break;
    // Handle 2 lies on the side against n, so a drag along n narrows the box.
    case 2:
        set(std::max(width - f, 0.0), shifted0, shifted1);
        break;
    // With ends (0,0) and (4,0) and width 2, dragging handle 3 by (5,1) gives f = 1: the width
    // becomes 3, the ends move up by 0.5, v3 goes to (2,2) and v2 stays at (2,-1).
    case 3:
        set(std::max(width + f, 0.0), shifted0, shifted1);
        break;
    default:
        break;
    }
}

void BoxDimension::convertToSectionElement(
    boost::shared_ptr<ci::heat_conduction_2d::SectionElement>& out) const
{
    boost::shared_ptr<ci::heat_conduction_2d::SectionElement> element(
        new ci::heat_conduction_2d::SectionElement());
    element->setV1(v0, 0);
    element->setV2(v1, 0);
    element->m_width = width;
    ci::ParameterMap parameters = element->m_parameterMap;
    ci::set_param(
        "name", parameters,
        std::wstring(ci::Translation::getTranslation(type != Frame ? "Insulation panel" : "Frame")));
    element->setParameterMap(parameters);
    out = element;
}

template <class Archive> void BoxDimension::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    // One body saves and loads: the local carries the type out or receives it, at a fixed 32 bits.
    std::int32_t storedType = type;
    ar& make_nvp("type", storedType);
    type = static_cast<Type>(storedType);
    // The order of these fields is the format: binary archives store no names, so swapping two
    // lines would misread existing projects.
    ar& make_nvp("width", width);
    ar& make_nvp("length", length);
    ar& make_nvp("v0", v0);
    ar& make_nvp("v1", v1);
    ar& make_nvp("v2", v2);
    ar& make_nvp("v3", v3);
    ar& make_nvp("width_label_position", width_label_position);
    ar& make_nvp("length_label_position", length_label_position);
    ar& make_nvp("conducibility", conducibility);
    // The stored derived points stand as they are; only the drawing cache is ours.
    if constexpr (Archive::is_loading::value)
        renderingData.clear();
}

// The body of serialize is visible only in this source file, so each archive type in use needs its
// instance here.
template void BoxDimension::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BoxDimension::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BoxDimension::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin

BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::BoxDimension)
BOOST_CLASS_EXPORT_IMPLEMENT(Veltrin::BoxDimensionSharedCount132)
