#pragma once

// What the canvas draws over the model: the snap marker, the grid unit, the
// letters of the 3D axes and the measuring ruler.

#include "Rendering.h"

namespace Veltrin
{

// The snapped cursor while snapping is on and the mouse is inside: a wider
// point in the inactive grid colour on a grid point, a point in the contrast
// colour, and a small cross when asked.
void renderSnap(const RenderingSettings& settings, const RenderingObjects& objects,
                const ci::math::vec3<double>& position, bool gridPoint, bool cross);
// The scale bracket of one grid step with its length 5 pixels above its end;
// nothing while the grid is hidden or the view is fully 3D.
void renderUnit(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text);
// The camera's axis triad with the letters X, Y and Z beside their ends.
void render3DAxis(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text);
// The ruler from start to the mouse (constrained by the editor's axis mode),
// its end tick in the flat view, its length in a box at its middle
// ("125.00mm") and a hole at the snapped point.
void renderRuler(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                 const EditorPtr& editor, const ci::math::vec3<double>& snapped,
                 const ci::math::vec3<double>& start, const ci::math::vec3<double>& mouse);

// The ruler's text: the length in the display unit of `unit`, formatted with
// `format`, the unit name right after it.
std::wstring rulerText(double length, const boost::shared_ptr<ci::UnitsManager>& units,
                       const std::wstring& unit, const std::wstring& format);

} // namespace Veltrin
