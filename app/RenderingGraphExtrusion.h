#pragma once

// The rules of the 3D section elements' texts, apart from their drawing.

#include "RenderingContext.h"

#include "geometry/graph_extrusion/ElementsRenderingData.h"

#include <string>
#include <vector>

namespace ci::heat_conduction_3d
{
class SectionElement;
}

namespace Veltrin::graph_extrusion
{

// The element's name (when it has one) over three lines: its dimension, its
// value and the heat flow per kelvin they give, each in the display unit of
// the units manager (as stored without one).
std::wstring elementText(const ci::heat_conduction_3d::SectionElement& element, const TextData& text,
                         const boost::shared_ptr<ci::UnitsManager>& units);
// Where the text may go, in order of preference: the centre, then halfway to
// each handle point.
std::vector<ci::math::vec3<double>> labelAnchors(const ci::geometry::ElementsRenderingData& data);

} // namespace Veltrin::graph_extrusion
