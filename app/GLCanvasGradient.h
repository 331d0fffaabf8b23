#pragma once

// The colour legend of the result views: which colour scale, stored unit and number format a view
// mode's legend has, and the picture of each scale as the legend shows it. Kept apart from the
// canvas so that they are tested without a display.

#include <boost/optional.hpp>

class wxImage;

namespace Veltrin::canvas
{

// The order of the canvas's legend images.
enum GradientScale : int
{
    TemperatureScale = 0,
    FlowScale = 1,
};
constexpr int gradientScaleCount = 2;

// What the rendering data of a legend row holds.
enum GradientData : int
{
    TemperatureGradientData,
    FlowGradientData,
    FlowDirectionGradientData,
};

struct GradientLegend
{
    GradientScale scale;
    GradientData data;
    const wchar_t* unit; // the stored unit the units manager converts from
    const char* format;  // printf form of one end of the scale
};

// The legend of the temperature (5, 6) and flow (7, 8) views; none for the other modes.
boost::optional<GradientLegend> gradientLegend(int viewMode);

// The scale across `width` columns of `height` rows: column i has the scale's colour at i / width,
// so the last column stops one step short of the scale's end.
wxImage gradientLegendImage(GradientScale scale, int width, int height);

} // namespace Veltrin::canvas
