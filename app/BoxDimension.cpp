#include "BoxDimension.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <cmath>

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
    const vec2 n(-u.y, u.x);
    const vec2 c((v0.x + v1.x) * 0.5, (v0.y + v1.y) * 0.5);
    const double halfWidth = width * 0.5;
    v2 = vec2(c.x - halfWidth * n.x, c.y - halfWidth * n.y);
    v3 = vec2(c.x + halfWidth * n.x, c.y + halfWidth * n.y);
    width_label_position = vec2(c.x + width * 0.25 * n.x, c.y + width * 0.25 * n.y);
    length_label_position = vec2(v0.x + d.x * 0.25, v0.y + d.y * 0.25);
    renderingData.clear();
}

void BoxDimension::convertToSectionElement(
    boost::shared_ptr<ci::heat_conduction_2d::SectionElement>& out) const
{
    out.reset(new ci::heat_conduction_2d::SectionElement());
}

} // namespace Veltrin
