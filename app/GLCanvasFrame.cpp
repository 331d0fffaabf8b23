/*
 * Decides what one canvas frame looks like from plain values. readFrameColors fills a
 * RenderingSettings from the general settings; readSimulationRendering has to run after it, since
 * it replaces the triangulation colour that the first resets to black, and it also sets the
 * section-element font. planFrame turns a FrameState into flags that say which layers are drawn.
 * The remaining functions pick a settings group, a sub-mode, a text colour or a turning point from
 * the view mode or the background.
 */
#include "GLCanvasFrame.h"

#include "GLCanvasUtil.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "image/ColourContrast.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <string>

namespace Veltrin::canvas
{

void readFrameColors(bool whiteBackground, const ci::ParameterMap& settings, RenderingSettings& out)
{
    out.triangulationColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    out.readColorsAndWidths(settings);
    if (whiteBackground)
    {
        // The background is replaced before the two colours below are derived from it; in the
        // other order they would fit the configured background instead of the white one.
        out.backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        out.fadedConstructionLinesColor =
            RenderingSettings::midColor(out.constructionLinesColor, out.backgroundColor);
        out.contrastColor = RenderingSettings::contrastOf(out.backgroundColor);
    }
    if (const ci::ParameterMap* grid = ci::pparam("grid_and_axis", settings))
    {
        out.gridSize = ci::fparam("grid_size", *grid);
        out.gridVisible = ci::bparam("grid_visible", *grid);
    }
    else
    {
        // Without the group the grid is switched off explicitly, so a record reused from an
        // earlier frame cannot keep showing an old grid.
        out.gridSize = 0.0;
        out.gridVisible = false;
    }
}

void readSimulationRendering(const ci::ParameterMap& general, RenderingSettings& out)
{
    ci::get_param("triangulation_color", general, out.triangulationColor);
    double opacity = 1.0;
    ci::get_param("subdivision_opacity", general, opacity);
    // The opacity is written after the colour was read, so it replaces whatever alpha the stored
    // colour carried.
    out.triangulationColor.w = static_cast<float>(opacity);
    std::string font;
    out.sectionElementsFontId = ci::get_param("section_elements_font", general, font)
                                    ? ci::heat_conduction_2d::RenderingSettingsValidator::getFontID(font)
                                    : 0;
}

Color textColorOn(const Color& background)
{
    const double luminance = ci::image::relativeLuminance(background.x, background.y, background.z);
    const float level = ci::image::whiteStandsOutMore(luminance) ? 1.0f : 0.0f;
    return Color(level, level, level, 1.0f);
}

// The result refers either into the caller's settings or to the shared empty map, so it must not
// be used after those settings are gone.
const ci::ParameterMap& renderingParamsOf(int viewMode, const ci::ParameterMap* renderingSettings)
{
    if (renderingSettings == nullptr)
        return ci::emptyParameterMap;
    const ci::ParameterMap* group = nullptr;
    switch (viewMode)
    {
    case ViewTemperature:
        group = ci::pparam("temperature", *renderingSettings);
        break;
    case ViewIsotherms:
    case ViewAreasIsotherms:
        if (const ci::ParameterMap* isotherms = ci::pparam("isotherms", *renderingSettings))
            group = ci::pparam("general", *isotherms);
        break;
    case ViewFlow:
    case ViewFlowDirection:
        group = ci::pparam("flow", *renderingSettings);
        break;
    case ViewCondensation:
        group = ci::pparam("condensation", *renderingSettings);
        break;
    case ViewResultAreas:
    case ViewResultBoundary:
        group = ci::pparam("areas", *renderingSettings);
        break;
    default:
        break;
    }
    return group != nullptr ? *group : ci::emptyParameterMap;
}

FrameLayers planFrame(const FrameState& s)
{
    FrameLayers layers;
    const bool resultMode = isResultMode(s.viewMode);
    const bool drawsModel = !s.blankReport;
    // Flat means an editing mode without 3D content: the extrusion view is out at once, the
    // element and boundary modes only while their 3D editors are active.
    const bool flatEditor = !resultMode && s.viewMode != ViewGraphExtrusion &&
                            !(s.viewMode == ViewElementsGroups && s.elements3D) &&
                            !(s.viewMode == ViewBoundary && s.boundary3D);
    layers.backdrop = drawsModel && flatEditor && s.extentsValid;

    // In a 3D view the grid and the flat axes only fade out and in while the camera moves.
    const bool gridAndAxes =
        drawsModel && !s.printing && !s.reportShown && (!s.currentView3D || s.animationProgress != 1.0);
    layers.grid = gridAndAxes && s.gridVisible;
    layers.gridInactive = layers.grid && !s.spaceNotHeld && !s.currentView3D;
    layers.axes2D = gridAndAxes && s.axisVisible;

    layers.axisIndicator3D = drawsModel && s.shownView3D && !(resultMode && s.results3D) && s.axisVisible &&
                             !s.reportShown && !s.printing;
    // The fade runs towards the view the camera is heading for: at progress 0.25 it is 0.25 on the
    // way into 3D and 0.75 on the way out.
    layers.axisIndicatorFade = s.currentView3D ? s.animationProgress : 1.0 - s.animationProgress;

    layers.content = drawsModel;
    layers.labels = resultMode && s.showLabels;
    layers.overlays = !s.printing;
    layers.axisLetters = layers.overlays && !s.reportShown;
    layers.ruler = layers.overlays && s.ruler == 2;
    layers.simulationName = layers.overlays && resultMode && !s.reportShown && s.simulationNameOnViewport;
    return layers;
}

int subRenderModeOf(int viewMode)
{
    switch (viewMode)
    {
    case ViewTemperature:
        return 0;
    case ViewIsotherms:
        return 1;
    case ViewFlow:
        return 2;
    default:
        return -1;
    }
}

ci::math::vec3<double> sceneCentre(const ci::math::vec3<double>& min, const ci::math::vec3<double>& max,
                                   bool extentsValid, int viewMode, bool results3D)
{
    // x and y are halved in either case; for z from 0 to 3 the centre lies at 1.5 with heights and
    // at 0 without.
    const bool heights = extentsValid && (!isResultMode(viewMode) || results3D);
    return ci::math::vec3<double>((min.x + max.x) / 2.0, (min.y + max.y) / 2.0,
                                  heights ? (min.z + max.z) / 2.0 : 0.0);
}

} // namespace Veltrin::canvas
