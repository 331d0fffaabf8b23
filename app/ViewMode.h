#pragma once

// The canvas's view modes and the transparency modes of its result gradient,
// as the canvas, the saved views and their archive number them.

namespace Veltrin
{

// What the canvas shows; modes above 4 are the result modes.
enum ViewMode : int
{
    ViewConstructionLines = 0,
    ViewGraphExtrusion = 1,
    ViewElementsGroups = 2,
    ViewAreas = 3,
    ViewBoundary = 4,
    ViewTemperature = 5,
    ViewIsotherms = 6,
    ViewFlow = 7,
    ViewFlowDirection = 8,
    ViewCondensation = 9,
    ViewResultAreas = 10,
    ViewResultBoundary = 11,
    ViewSubdivision = 12,
    ViewErrorEstimate = 13,
    ViewAreasIsotherms = 14,
};
constexpr int viewModeCount = 15;

// How the alpha test of the result gradient compares with the mode's alpha value.
enum AlphaMode : int
{
    AlphaLess = 0,
    AlphaEqual = 1,
    AlphaMore = 2,
};

} // namespace Veltrin
