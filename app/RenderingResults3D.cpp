// The temperature, isotherm, flow-rate and condensation maps of 3D results on
// the surfaces of the extruded model. The maps are evaluated per pixel by the
// result programs; the isotherm lines are texture bands looked up with each
// pixel's normalised temperature, so they follow the curved surfaces exactly.
#include <GL/glew.h>

#include "RenderingResults.h"
#include "RenderingResultsGL.h"
#include "RenderingResultsRules.h"

#include "GLShaders.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "SimulationResultGUIManager3D.h"
#include "geometry/graph_extrusion/gui_manager/GraphExtrusionRenderingDataManager.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cmath>

namespace Veltrin
{

namespace
{

using namespace results_gl;
using SubData = ci::heat_conduction_2d::SimulationSubRenderingData<double>;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;

// The gradient slot the isotherm program reads its isotherm bands from.
constexpr int isothermSlot = 1;

bool hasCurrentSimulation(const Results& results)
{
    const int simulation = results.getCurrentSimulation();
    return simulation >= 0 && simulation < results.getNumSimulations();
}

// Uploads the first texture of a 3D isotherm record into the isotherm slot.
// False, with nothing uploaded, for a record that is not a 3D one or holds no
// usable texture and id.
bool uploadIsothermTexture(GLShaders& shaders, const Results::IsothermsData& record)
{
    const auto* isotherms = dynamic_cast<const Isotherms3D*>(&record);
    if (isotherms == nullptr || isotherms->textures.empty() || isotherms->textureIds.empty())
        return false;
    const std::vector<unsigned char>& texels = isotherms->textures.front();
    if (texels.size() < 4 || texels.size() % 4 != 0)
        return false;
    // The shaders skip the upload while slot 1 holds this id already.
    shaders.setGradientTexture(texels.data(), static_cast<int>(texels.size() / 4),
                               isotherms->textureIds.front(), isothermSlot);
    return true;
}

ci::math::vec2<float> screenSize(const TextData& text)
{
    return ci::math::vec2<float>(static_cast<float>(text.screenWidth), static_cast<float>(text.screenHeight));
}

// A temperature record drawn by the temperature program through the camera,
// in the program's mode (GLShaders::RenderMode).
void drawSurface(const RenderingObjects& objects, const TextData& text, const SubData& data, float offset,
                 float scale, int shaderMode)
{
    const Camera2DGUIManager& camera = *objects.camera;
    const auto& origin = data.coefficientsOffset;
    objects.shaders->renderTemperature(
        data.positions, data.normals, data.colors, data.coefficients, data.indices,
        camera.getViewProjectionMatrix(), camera.getInvViewProjectionMatrix(), camera.getViewMatrix(),
        camera.getInvViewMatrix(), camera.getProjectionMatrix(), offset, scale, screenSize(text),
        ci::math::vec3<double>(origin.x, origin.y, origin.z), data.auxPositions, shaderMode);
}

// The lowest surface temperatures whose points lie on faces of the shown
// surface turned to the viewer: a point on the far side of the model would
// put its value over the faces in front of it.
void renderFacingMinTemperaturePoints(const RenderingObjects& objects, TextData& text, const Results& results,
                                      const EditorPtr& resultsEditor)
{
    const SubData& surface = results.getCurrentTemperatureData();
    const Camera2DGUIManager& camera = *objects.camera;
    const ci::math::vec3<double> span = camera.getSceneMax() - camera.getSceneMin();
    const double size = std::sqrt(span.dot(span));
    double reach = 0.0;
    for (const ci::math::vec3<double>& corner : {camera.getSceneMin(), camera.getSceneMax()})
        reach = std::max({reach, std::abs(corner.x), std::abs(corner.y), std::abs(corner.z)});
    // The surface is kept in single precision: its corners lie up to a few
    // float steps of the coordinates away from the points taken in double.
    const double tolerance = 1e-6 * size + 1e-6 * reach;
    const auto& view = camera.getViewMatrix();
    renderMinTemperaturePoints(
        objects, text, boost::dynamic_pointer_cast<Results>(resultsEditor),
        [&](const ci::math::vec3<double>& point)
        { return onFacingTriangle(point, surface.positions, surface.indices, view, tolerance); });
}

} // namespace

void renderTemperatureFlowIsotherms3D(const RenderingSettings& settings, RenderingObjects& objects,
                                      TextData& text, const ci::ParameterMap& params,
                                      const EditorPtr& resultsEditor, const EditorPtr& labelEditor,
                                      const EditorPtr& areasEditor, SubRenderMode mode, bool stipple,
                                      bool forceTransparency, bool drawLabels)
{
    const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
    if (!results || !objects.camera || !objects.shaders || !hasCurrentSimulation(*results))
        return;
    const SubData& data =
        mode > subRenderIsotherms ? results->getCurrentFlowData() : results->getCurrentTemperatureData();
    if (data.positions.empty())
        return;

    const Camera2DGUIManager& camera = *objects.camera;
    // The model's faces lie on the result's surface: they go behind it in
    // every view, also one square to a face, where the slope factor is 0.
    {
        const SurfaceSeparation separation = sameSurfaceSeparation(camera);
        const DepthShiftScope behind(separation.shift);
        const PolygonOffsetScope offset(1.0f, separation.units);
        renderSimulationAreas(settings, objects, text, resultsEditor, labelEditor, areasEditor, true);
    }

    const auto lo = static_cast<float>(data.gradientMin);
    const auto inv = static_cast<float>(colorRangeScale(data.gradientMin, data.gradientMax));
    const Results3DFrame frame = Results3DFrame::plan(
        mode, ResultViewOptions::read(params, mode == subRenderIsotherms), stipple, forceTransparency,
        drawLabels, camera.isInterpolatedView3D(), camera.getOperationMode(), settings.cameraAnimationRunning);

    if (frame.stipple)
    {
        glPolygonStipple(getPolygonHalfTone().data());
        glEnable(GL_POLYGON_STIPPLE);
    }
    const bool alphaTest = renderTFIGLStart(settings, objects, frame.blend);

    GLShaders& shaders = *objects.shaders;
    shaders.setDefaultGradientTexture();
    // A record without an isotherm texture (nothing could be built) shows the
    // temperature alone rather than the lines of whatever slot 1 held.
    const bool isothermLines =
        frame.isotherms &&
        uploadIsothermTexture(shaders, results->getCurrentIsothermsData(settings.cameraInterpolationActive));

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    if (frame.temperatureMap)
        drawSurface(objects, text, data, lo, inv,
                    isothermLines ? GLShaders::isothermSurface : GLShaders::temperatureMap);
    else if (frame.flowMap)
        shaders.renderFlow(data.positions, data.colors, data.indices, camera.getViewProjectionMatrix(),
                           camera.getViewMatrix(), camera.getProjectionMatrix(), lo, inv);

    if (frame.stipple)
        glDisable(GL_POLYGON_STIPPLE);
    else if (frame.blend)
    {
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (alphaTest)
        glDisable(GL_ALPHA_TEST);

    if (frame.triangulation)
        renderTFITriangulation(settings, objects, text, settings.triangulationColor, camera.getViewMatrix(),
                               data);

    if (!frame.transparency)
    {
        glLineWidth(scaledWidth(text));
        if (frame.minTemperaturePoints)
        {
            glDisable(GL_DEPTH_TEST);
            renderFacingMinTemperaturePoints(objects, text, *results, resultsEditor);
            glEnable(GL_DEPTH_TEST);
        }
        glLineWidth(1.0f);
    }

    if (frame.labels)
        renderIsothermsLabels3D(settings, objects, text, resultsEditor, lo, inv);
}

bool renderCondensation3D(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                          const ci::ParameterMap& params, const EditorPtr& resultsEditor, bool showCavities)
{
    using Results3D = ci::heat_conduction_3d::SimulationResultGUIManager<double>;
    const auto* results = dynamic_cast<const Results3D*>(resultsEditor.get());
    if (!results)
        return false;
    if (!objects.camera || !objects.shaders || !hasCurrentSimulation(*results))
        return true;
    const SubData& data = results->getCurrentTemperatureData();
    if (data.positions.empty())
        return true;

    bool minTemperaturePoints = false;
    ci::get_param("min_temperature_points", params, minTemperaturePoints);
    // The condensation textures span the value range of the result, not the
    // range the temperature map is shown in (which a manual extent changes):
    // a dew-point band must sit at its temperature.
    const auto lo = static_cast<float>(data.valueMin);
    const auto inv = static_cast<float>(colorRangeScale(data.valueMin, data.valueMax));

    GLShaders& shaders = *objects.shaders;
    // Group i of the surface draws with texture i from slot i; slot 0 then
    // holds the first group's texture in place of the temperature ramp.
    if (const auto* record = dynamic_cast<const Isotherms3D*>(
            &results->getCurrentCondensationIsothermsData(settings.cameraInterpolationActive)))
        shaders.setGradientTextures(record->textures, record->textureIds);

    const Camera2DGUIManager& camera = *objects.camera;
    {
        const SurfaceSeparation separation = sameSurfaceSeparation(camera);
        const DepthShiftScope behind(separation.shift);
        const PolygonOffsetScope offset(1.0f, separation.units);
        renderGraphExtrusion(settings, objects, text, {}, results->getRenderingDataManager(), false,
                             showCavities, false);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    shaders.renderCondensation3D(data.positions, data.coefficients, data.indices, data.indices2,
                                 camera.getViewProjectionMatrix(), camera.getInvViewProjectionMatrix(),
                                 camera.getViewMatrix(), camera.getInvViewMatrix(), camera.getProjectionMatrix(),
                                 lo, inv, screenSize(text), data.auxPositions);
    glDisable(GL_BLEND);

    if (minTemperaturePoints)
    {
        glDisable(GL_DEPTH_TEST);
        renderFacingMinTemperaturePoints(objects, text, *results, resultsEditor);
        glEnable(GL_DEPTH_TEST);
    }
    return true;
}

} // namespace Veltrin
