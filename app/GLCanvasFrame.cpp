#include "GLCanvasFrame.h"

#include "GLCanvasUtil.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <cmath>
#include <string>

namespace Veltrin::canvas
{

namespace
{

bool within(const Color& a, const Color& b, float tolerance)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

} // namespace

void readFrameColors(bool whiteBackground, const ci::ParameterMap& settings, RenderingSettings& out)
{
    out.triangulationColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    out.readColorsAndWidths(settings);
    if (whiteBackground)
    {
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
        out.gridSize = 0.0;
        out.gridVisible = false;
    }
}

void readSimulationRendering(const ci::ParameterMap& general, RenderingSettings& out)
{
    ci::get_param("triangulation_color", general, out.triangulationColor);
    double opacity = 1.0;
    ci::get_param("subdivision_opacity", general, opacity);
    out.triangulationColor.w = static_cast<float>(opacity);
    std::string font;
    out.sectionElementsFontId = ci::get_param("section_elements_font", general, font)
                                    ? ci::heat_conduction_2d::RenderingSettingsValidator::getFontID(font)
                                    : 0;
}

Color textColorFor(const Color& foreground, const Color* background, const Color* alternative,
                   const ci::ParameterMap& settings)
{
    if (background != nullptr && alternative != nullptr)
        return within(*background, foreground, 0.3f) ? *alternative : foreground;
    const ci::ParameterMap* colors = ci::pparam("color", settings);
    if (colors == nullptr)
        return foreground;
    Color settingsBackground = foreground;
    ci::get_param("background", *colors, settingsBackground);
    if (!within(settingsBackground, foreground, 0.3f))
        return foreground;
    Color axis = foreground;
    ci::get_param("axis", *colors, axis);
    return axis;
}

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
    const bool heights = extentsValid && (!isResultMode(viewMode) || results3D);
    return ci::math::vec3<double>((min.x + max.x) / 2.0, (min.y + max.y) / 2.0,
                                  heights ? (min.z + max.z) / 2.0 : 0.0);
}

} // namespace Veltrin::canvas
