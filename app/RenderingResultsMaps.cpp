// The result maps: temperature, flow rate and isotherm views, the areas under
// a temperature map, the subdivision, the error map and the flow direction.
#include <GL/glew.h>

#include "RenderingResults.h"

#include "FrameLabels.h"
#include "RenderingResultsGL.h"
#include "RenderingResultsRules.h"

#include "GLShaders.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"

namespace Veltrin
{

namespace
{

using namespace results_gl;
using Color = ci::math::vec4<float>;
using SubData = ci::heat_conduction_2d::SimulationSubRenderingData<double>;

// Draws the result views of a frame: temperature, flow and isotherm maps, areas under a map, the
// triangulation, the error map and the flow direction. Each public drawing method casts the editor
// to its results type, picks the current record and returns early if something it needs is absent.
// Maps go through the result shaders, while lines and plain triangles use client-side vertex
// arrays. OpenGL state is changed under scope guards, so the order in which guards are declared
// and blocks are closed decides which state a later step sees. Layers are drawn from the bottom
// up, with areas before the map and isotherms after it.
bool hasBlendColor(const RenderingObjects& objects)
{
    return objects.shaders && objects.shaders->getDeviceInfo().m_bBlendColor;
}

// The half blending of a see-through map: by the constant colour 0.5 where
// the blend colour exists, by the source colour otherwise.
void setMapBlending(const RenderingObjects& objects)
{
    if (hasBlendColor(objects))
    {
        // Both factors are 0.5 here, so a map value of 0.8 over 0.2 gives 0.5. The fallback
        // weights by the source itself and gives 0.8 x 0.8 + 0.2 x 0.2 = 0.68, so bright map
        // colours cover more than dark ones.
        glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
        glBlendColor(0.5f, 0.5f, 0.5f, 0.5f);
    }
    else
        glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    // Blending stays on after the return; the callers here hold a BlendRestore around it.
    glEnable(GL_BLEND);
}

GLenum alphaFunction(AlphaCompare compare)
{
    switch (compare)
    {
    case AlphaCompare::greater:
        return GL_GREATER;
    case AlphaCompare::equal:
        return GL_EQUAL;
    case AlphaCompare::less:
        break;
    }
    // Reached by less and by any value outside the enumeration, so each path returns a comparison.
    return GL_LESS;
}

// The map of a record through the result shaders (or their fallback).
void drawTemperatureMap(const RenderingObjects& objects, const TextData& text, const SubData& data,
                        const Matrix& worldViewProj, const Matrix& modelView)
{
    // The camera and the shaders are used unchecked; both callers return early when either is
    // null.
    const Camera2DGUIManager& camera = *objects.camera;
    // The scale is the reciprocal of the range: -10 to 30 gives 0.025. For an empty range
    // colorRangeScale returns the range itself instead of dividing by zero.
    const double scale = colorRangeScale(data.gradientMin, data.gradientMax);
    const auto& origin = data.coefficientsOffset;
    objects.shaders->renderTemperature(
        data.positions, data.normals, data.colors, data.coefficients, data.indices, worldViewProj,
        camera.getInvViewProjectionMatrix(), modelView, camera.getInvViewMatrix(),
        camera.getProjectionMatrix(), static_cast<float>(data.gradientMin), static_cast<float>(scale),
        ci::math::vec2<float>(static_cast<float>(text.screenWidth), static_cast<float>(text.screenHeight)),
        ci::math::vec3<double>(origin.x, origin.y, origin.z), data.auxPositions, GLShaders::temperatureMap);
}

// The triangles of a record as lines or faces, in one colour or its own.
void drawTriangles(const SubData& data, bool perVertexColors)
{
    if (data.positions.empty() || data.indices.empty())
        return;
    // With the colour array off, the triangles take the current GL colour, which the caller sets
    // beforehand. Asking for vertex colours requires that hasColorPerVertex holds, as the sizes
    // are not compared here.
    const ClientStateRestore colors(GL_COLOR_ARRAY, perVertexColors);
    glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
    if (perVertexColors)
        glColorPointer(4, GL_FLOAT, 0, data.colors.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT,
                   data.indices.data());
}

bool hasColorPerVertex(const SubData& data)
{
    // Surplus colours do no harm, but a missing one would make GL read past the end of the array.
    return !data.positions.empty() && data.colors.size() >= data.positions.size();
}

// The lines of a flow-direction record with their colours.
void drawColoredLines(const SubData& data)
{
    if (!hasColorPerVertex(data))
        return;
    const ClientStateRestore colors(GL_COLOR_ARRAY, true);
    glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
    glColorPointer(4, GL_FLOAT, 0, data.colors.data());
    // Two vertices make a line, so an odd last one is dropped: 7 positions draw 3 lines.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(data.positions.size() - data.positions.size() % 2));
}

bool validSimulation(const Results& results)
{
    const int simulation = results.getCurrentSimulation();
    // The index may lie outside the range, for instance when there are no simulations at all, and
    // then there is no current record to draw.
    return simulation >= 0 && simulation < results.getNumSimulations();
}

// The outline segments of the result areas as lines over everything.
void drawResultOutlines(const RenderingSettings& settings, const Results2D& results)
{
    auto& areas = results.getCurrentCyclicRenderingDataManager();
    areas.generate();
    const auto& lines = areas.getLinesPositions();
    if (lines.empty())
        return;
    const StateRestore depth(GL_DEPTH_TEST, false);
    drawLines(lines, settings.constructionLinesColor);
}

} // namespace

// Sets up culling, depth, alpha test and blending for a map and restores none of it, so the caller
// must hold the guards. The depth test is only ever switched on here; a caller that wants it off
// must disable it after this call. The result tells whether the alpha test was enabled.
bool renderTFIGLStart(const RenderingSettings& settings, const RenderingObjects& objects, bool blend)
{
    glDisable(GL_CULL_FACE);
    if (isInterpolated3D(objects))
        glEnable(GL_DEPTH_TEST);
    // Mode 2 with the value 0.3 keeps fragments whose alpha is above 0.3; with 0 the test stays
    // off. Mode 0 keeps those below the value and stays off from 1 upwards.
    const AlphaTest test = alphaTestFor(settings.alphaMode, settings.alphaValue);
    if (test.enabled)
    {
        glAlphaFunc(alphaFunction(test.compare), test.reference);
        glEnable(GL_ALPHA_TEST);
    }
    if (blend)
        setMapBlending(objects);
    return test.enabled;
}

void renderTFITriangulation(const RenderingSettings& settings, const RenderingObjects& objects,
                            TextData& text, const Color& color, const Matrix& modelView, const SubData& data)
{
    if (!objects.camera)
        return;
    const LineWidthRestore width;
    const BlendRestore blend;
    const PolygonRestore polygon;
    const MatrixScope matrix(GL_MODELVIEW, &modelView);
    glLineWidth(scaledWidth(text));

    const Camera2DGUIManager& camera = *objects.camera;
    // A camera without a current view counts as two-dimensional.
    const bool current3D = camera.getCurrentView() && camera.getCurrentView()->is3D;
    // The lines fade with the change of view: with a colour alpha of 0.8 and an interpolation of
    // 0.25 they get 0.2 on the way into 3D and 0.6 on the way out.
    const float alpha =
        triangulationAlpha(color.w, current3D, camera.getPreviousView().is3D, settings.viewInterpolation);
    glColor4f(color.x, color.y, color.z, alpha);
    // No blend function is chosen here, so the one in force on entry applies.
    if (alpha < 1.0f)
        glEnable(GL_BLEND);

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The edges leave the depth buffer as the surface wrote it, so they cannot hide what is drawn
    // later.
    glDepthMask(GL_FALSE);
    const EdgesInFront inFront(&camera);
    drawTriangles(data, false);
}

void renderTemperatureFlowIsotherms(const RenderingSettings& settings, RenderingObjects& objects,
                                    TextData& text, const ci::ParameterMap& params,
                                    const EditorPtr& /*boundary*/, const EditorPtr& resultsEditor,
                                    const ci::math::vec3<double>& extentsMax, SubRenderMode mode)
{
    // Declared before all other locals, so it is destroyed last, after the guards below, and also
    // on each early return.
    LabelPass labelPass(text);
    const auto* results = dynamic_cast<const Results2D*>(resultsEditor.get());
    if (!results || !objects.camera || !objects.shaders || !validSimulation(*results))
        return;
    // The isotherm view shares the temperature record; only the flow view has its own.
    const SubData& data =
        mode == subRenderFlow ? results->getCurrentFlowData() : results->getCurrentTemperatureData();
    if (data.positions.empty())
        return;

    Camera2DGUIManager& camera = *objects.camera;
    objects.shaders->setDefaultGradientTexture();
    // While the camera animates the surface rises and sinks with the animated
    // graph height; otherwise the data's height is the one to animate from.
    double height = data.graphsHeight;
    if (settings.cameraAnimationRunning)
        height = objects.interpolation.graphHeight;
    else
        objects.interpolation.graphHeight = height;
    // Matrices act on row vectors, so the factor on the left scales z before the view turns the
    // point: a height of 2 doubles the relief in world space.
    const Matrix surface = scaleZ(height);
    const Matrix modelView = surface * camera.getViewMatrix();
    const Matrix worldViewProj = surface * camera.getViewProjectionMatrix();

    const bool view3D = camera.isInterpolatedView3D();
    const ResultViewOptions options = ResultViewOptions::read(params, mode == subRenderIsotherms);
    auto& areas = results->getCurrentCyclicRenderingDataManager();
    // The areas come before the map because blending needs them in the frame buffer already. The
    // offset is derived from two screen units, so it follows the zoom.
    if (options.showAreas || options.transparency || view3D)
        renderInvertedCyclicData(settings, objects, text, areas, false, settings.constructionLinesColor,
                                 -camera.screenToWorld(2.0), options.showCavities, false);

    const auto graph = results->getCurrentGraph();
    // The markers are only noted in the flat, opaque branch and drawn after it, once the line
    // width has been restored.
    bool markers = false;
    {
        // The block ends the map's state before the triangulation, outlines and isotherms are
        // drawn.
        const StateRestore culling(GL_CULL_FACE, false);
        const StateRestore depth(GL_DEPTH_TEST, view3D || glIsEnabled(GL_DEPTH_TEST));
        const AlphaTestRestore alpha;
        const BlendRestore blend;
        renderTFIGLStart(settings, objects, options.transparency);

        // In the isotherm view the map appears only with show_temperature; otherwise the isotherms
        // stand without it.
        if (mode == subRenderFlow)
            objects.shaders->renderFlow(data.positions, data.colors, data.indices, worldViewProj, modelView,
                                        camera.getProjectionMatrix(), 0.0f, 1.0f);
        else if (mode == subRenderTemperature || options.showTemperature)
            drawTemperatureMap(objects, text, data, worldViewProj, modelView);

        if (options.showBoundary && !view3D && graph)
            renderBoundary(settings, objects, text, results->getCurrentBoundaryRenderingDataManager(), *graph,
                           resultsEditor, false, true);
    }

    if (view3D && options.showTriangulation3D)
        renderTFITriangulation(settings, objects, text, settings.triangulationColor, modelView, data);

    if (!options.transparency && !view3D)
    {
        const LineWidthRestore width;
        glLineWidth(scaledWidth(text));
        // A shown boundary was already drawn above, so the plain outlines are left out then.
        if (!options.showBoundary)
            drawResultOutlines(settings, *results);
        if (mode != subRenderFlow)
        {
            markers = options.minTemperaturePoints;
            if (options.condensation)
                renderCondensation(settings, objects, text, resultsEditor, extentsMax, false);
        }
    }

    if (markers)
        renderMinTemperaturePoints(objects, text, boost::dynamic_pointer_cast<Results>(resultsEditor));

    if (mode == subRenderIsotherms)
    {
        // GL and the camera get the same matrix: the lines are drawn through GL, but the labels
        // are projected by the camera. With only one of them changed, labels would drift off their
        // lines on a scaled surface.
        const MatrixScope matrix(GL_MODELVIEW, &modelView);
        const CameraViewScope view(camera, modelView);
        renderIsotherms(objects, text, results->getCurrentIsothermsData(settings.cameraInterpolationActive),
                        true);
    }
}

void renderAreasAndIsotherms(const RenderingSettings& settings, RenderingObjects& objects, TextData& text,
                             const ci::ParameterMap& params, const EditorPtr& resultsEditor,
                             const EditorPtr& labelEditor, const EditorPtr& areasEditor,
                             const ci::math::vec3<double>& extentsMax)
{
    // 3D results: the areas of the extruded model under a see-through map
    // with the isotherm bands; the 3D drawing lays the areas under it itself.
    if (settings.results3D)
    {
        renderTemperatureFlowIsotherms3D(settings, objects, text, params, resultsEditor, labelEditor,
                                         areasEditor, subRenderIsotherms, false, true, false);
        return;
    }
    const auto* results = dynamic_cast<const Results2D*>(resultsEditor.get());
    if (!results || !objects.camera || !objects.shaders)
        return;
    const SubData& data = results->getCurrentTemperatureData();
    const ci::ParameterMap* renderingSettings = renderingSettingsOf(*results);
    if (data.positions.empty() || !renderingSettings)
        return;

    Camera2DGUIManager& camera = *objects.camera;
    const bool view3D = camera.isInterpolatedView3D();
    // Stays true when the setting or the whole "areas" map is absent, since subMapOrEmpty then
    // supplies an empty map.
    bool showCavities = true;
    ci::get_param("show_cavities", subMapOrEmpty(*renderingSettings, "areas"), showCavities);
    {
        const BlendRestore blend;
        // The areas are blended by half, then the map with 0.7: a map value of 1.0 over 0.5 gives
        // 0.7 + 0.15 = 0.85. Without a blend colour the map is drawn with blending off.
        setMapBlending(objects);
        renderInvertedCyclicData(settings, objects, text, results->getCurrentCyclicRenderingDataManager(),
                                 false, settings.constructionLinesColor, extentsMax.z, showCavities, true);
        // The map covers the areas at 70 %.
        if (hasBlendColor(objects))
            glBlendColor(0.7f, 0.7f, 0.7f, 0.7f);
        else
            glDisable(GL_BLEND);

        // Raises the map just above the top of the model, for example to 200.2 over a height of
        // 200, so that it does not share a depth with the top faces.
        const Matrix lift = translationZ(1.001 * extentsMax.z);
        objects.shaders->setDefaultGradientTexture();
        const StateRestore depth(GL_DEPTH_TEST, view3D && glIsEnabled(GL_DEPTH_TEST));
        drawTemperatureMap(objects, text, data,
                           view3D ? lift * camera.getViewProjectionMatrix()
                                  : camera.getViewProjectionMatrix(),
                           view3D ? lift * camera.getViewMatrix() : camera.getViewMatrix());
    }

    // The isotherms get the same lift as the map in 3D. As no labels are asked for, the camera
    // projects nothing and keeps its own view matrix.
    const Matrix lifted = translationZ(1.001 * extentsMax.z) * camera.getViewMatrix();
    const MatrixScope projection(GL_PROJECTION, &camera.getProjectionMatrix());
    const MatrixScope modelView(GL_MODELVIEW, &lifted);
    renderIsotherms(objects, text, results->getCurrentIsothermsData(settings.cameraInterpolationActive),
                    false);
}

void renderTriangulation(const EditorPtr& resultsEditor, const Color& color, bool uniformColor)
{
    const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
    if (!results)
        return;
    const SubData& data = results->getCurrentTriangulationData();
    const StateRestore culling(GL_CULL_FACE, false);
    const PolygonRestore polygon;
    const BlendRestore blend;
    // A record with too few colours falls back to the single colour.
    const bool uniform = uniformColor || !hasColorPerVertex(data);
    if (uniform)
    {
        setColor(color);
        // An opaque colour leaves blending as it was found; vertex colours switch it on because
        // their alpha may vary.
        if (color.w < 1.0f)
            glEnable(GL_BLEND);
    }
    else
        glEnable(GL_BLEND);
    // The edge list draws each edge once as a line; a record without one has its triangles drawn in
    // line mode.
    if (data.indices2.size() >= 2 && !data.positions.empty())
    {
        const ClientStateRestore colors(GL_COLOR_ARRAY, !uniform);
        glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
        if (!uniform)
            glColorPointer(4, GL_FLOAT, 0, data.colors.data());
        // The range ends at the last vertex, 0 to 9 for 10 positions. The check for empty
        // positions above keeps size() - 1 from wrapping round to a huge number.
        glDrawRangeElements(GL_LINES, 0, static_cast<GLuint>(data.positions.size() - 1),
                            static_cast<GLsizei>(data.indices2.size() - data.indices2.size() % 2),
                            GL_UNSIGNED_INT, data.indices2.data());
        return;
    }
    // In this mode an edge shared by two triangles is drawn twice, so with a see-through colour it
    // looks stronger than an outer edge.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawTriangles(data, !uniform);
}

void renderError(const EditorPtr& resultsEditor)
{
    const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
    if (!results)
        return;
    const SubData& data = results->getCurrentErrorData();
    // Without a full set of colours nothing is drawn, as there is no single colour to fall back on
    // here.
    if (!hasColorPerVertex(data))
        return;
    const StateRestore culling(GL_CULL_FACE, false);
    drawTriangles(data, true);
}

void renderFlowDirection(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                         const EditorPtr& resultsEditor)
{
    const auto* results = dynamic_cast<const Results*>(resultsEditor.get());
    if (!results)
        return;
    const SubData& data = results->getCurrentFlowDirectionData();
    const LineWidthRestore width;
    // Passes the current value, so nothing changes yet; the guard is there because
    // renderTFIGLStart switches culling off.
    const StateRestore culling(GL_CULL_FACE, glIsEnabled(GL_CULL_FACE) == GL_TRUE);
    const AlphaTestRestore alpha;

    if (settings.results3D)
    {
        if (!data.positions.empty())
        {
            const StateRestore depth(GL_DEPTH_TEST, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
            renderTFIGLStart(settings, objects, false);
            // Must follow renderTFIGLStart, which may have switched the depth test on.
            glDisable(GL_DEPTH_TEST);
            glLineWidth(scaledWidth(text));
            drawColoredLines(data);
            // Ends the test before the triangulation, whose alpha of 0.1 could otherwise fail it
            // and make the lines disappear.
            glDisable(GL_ALPHA_TEST);
        }
        renderTriangulation(resultsEditor, Color(0.0f, 0.0f, 0.0f, 0.1f), true);
        return;
    }

    const auto* results2D = dynamic_cast<const Results2D*>(results);
    const ci::ParameterMap* renderingSettings = results2D ? renderingSettingsOf(*results2D) : nullptr;
    const ci::ParameterMap* flow = renderingSettings ? ci::pparam("flow", *renderingSettings) : nullptr;
    // A flow map can only come from 2D results, so passing this check also means that results2D is
    // not null, on which the code below relies.
    if (!flow)
        return;
    // Opaque black unless the settings name another colour.
    Color background(0.0f, 0.0f, 0.0f, 1.0f);
    ci::get_param("flow_dir_bk_color", *flow, background);

    const StateRestore depth(GL_DEPTH_TEST, false);
    glLineWidth(scaledWidth(text));
    const auto& cycles = results2D->getCurrentCyclicRenderingDataManager().getCyclesData();
    // The filled areas are the background of the flat view only, and come first so that the flow
    // lines lie on top.
    if (!isInterpolated3D(objects))
    {
        setColor(background);
        for (const auto& cycle : cycles)
        {
            // The stored count is held between 0 and the number of indices: -1 gives 0, and 12
            // with 9 indices gives 9. Cast directly, a negative count would become a huge one.
            const auto count = std::min<std::size_t>(
                static_cast<std::size_t>(std::max(cycle.faceIndexCount, 0)), cycle.indices.size());
            if (cycle.positions.empty() || count == 0)
                continue;
            glVertexPointer(3, GL_DOUBLE, 0, cycle.positions.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, cycle.indices.data());
        }
    }
    if (data.positions.empty())
        return;
    renderTFIGLStart(settings, objects, false);
    drawColoredLines(data);
    // The outlines must not be filtered by the alpha of their own colour.
    glDisable(GL_ALPHA_TEST);
    setColor(settings.constructionLinesColor);
    for (const auto& cycle : cycles)
    {
        if (cycle.outline.empty())
            continue;
        // Outline points have two coordinates, unlike the face positions, and GL takes z as 0. A
        // line strip does not close itself, so an outline is closed only if its last point repeats
        // the first.
        glVertexPointer(2, GL_DOUBLE, 0, cycle.outline.data());
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(cycle.outline.size()));
    }
}

} // namespace Veltrin
