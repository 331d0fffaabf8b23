#pragma once

// The rules of one canvas frame over plain values: which colours and widths the frame draws with,
// which result settings a view mode draws with, which of the backdrop, grid, axes and overlays a
// frame shows, and the text colour that stands out from the background. The canvas gathers the
// values from its settings, editors, camera and saved views; these functions decide.

#include "RenderingContext.h"

#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

namespace Veltrin::canvas
{

using Color = ci::math::vec4<float>;

// The colours and widths of the settings groups "color", "width" and "grid_and_axis" (a missing key
// keeps the record's value, a missing width group gives widths of 1), the fixed highlight and
// triangulation colours, and the colours derived from the background: white on a report page,
// faded lines half way to it, and a contrast colour. The text colour is not set.
void readFrameColors(bool whiteBackground, const ci::ParameterMap& settings, RenderingSettings& out);

// The shown simulation's own "general" rendering settings: the subdivision colour with its opacity
// ("subdivision_opacity", 1 when missing) as alpha, and the font of the section-element texts.
void readSimulationRendering(const ci::ParameterMap& general, RenderingSettings& out);

// The colour of the letters the canvas writes straight onto its background (the X, Y and Z of the
// axis triad): black or white, whichever stands out more from the background by the contrast ratio
// of WCAG 2, so at least 4.58:1 whatever the colour scheme and the background setting. Opaque; the
// background's alpha is not looked at.
Color textColorOn(const Color& background);

// The result rendering settings of a view mode within a simulation's rendering settings: the
// groups "temperature", "isotherms" / "general", "flow", "condensation" and "areas"; the shared
// empty map for the other modes, no settings or a missing group.
const ci::ParameterMap& renderingParamsOf(int viewMode, const ci::ParameterMap* renderingSettings);

// What a frame draws besides the content of its view mode.
struct FrameState
{
    int viewMode = 0;
    bool extentsValid = false;
    // The 3D editors of modes 2 and 4 and the 3D results.
    bool elements3D = false;
    bool boundary3D = false;
    bool results3D = false;
    // The camera's current (target) view and the view it shows now.
    bool currentView3D = false;
    bool shownView3D = false;
    double animationProgress = 1.0;
    bool reportShown = false;
    bool blankReport = false;
    bool printing = false;
    bool gridVisible = false;
    bool axisVisible = false;
    bool spaceNotHeld = true;
    bool showLabels = true;
    bool simulationNameOnViewport = true;
    int ruler = 0;
};

struct FrameLayers
{
    // The quad that fills the depth buffer behind a flat model.
    bool backdrop = false;
    bool grid = false;
    // The grid in the inactive colour: the space bar is held in a flat view.
    bool gridInactive = false;
    bool axes2D = false;
    bool axisIndicator3D = false;
    // The fade of the 3D axis indicator into its own colours.
    double axisIndicatorFade = 1.0;
    bool content = false;
    bool labels = false;
    bool overlays = false;
    bool axisLetters = false;
    bool ruler = false;
    bool simulationName = false;
};

FrameLayers planFrame(const FrameState& state);

// The sub-mode of the temperature, isotherm and flow drawing for view modes 5, 6 and 7.
// 0 temperature, 1 isotherms, 2 flow; -1 for the other modes.
int subRenderModeOf(int viewMode);

// The point the camera turns about: the middle of the extents, in z only where the view shows
// heights of its own (editing modes and 3D results) and the extents are valid.
ci::math::vec3<double> sceneCentre(const ci::math::vec3<double>& min, const ci::math::vec3<double>& max,
                                   bool extentsValid, int viewMode, bool results3D);

} // namespace Veltrin::canvas
