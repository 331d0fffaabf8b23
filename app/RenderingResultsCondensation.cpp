// Surface condensation and mould along the boundary, and the points of
// minimum temperature with their values.
#include <GL/glew.h>

#include "RenderingResults.h"

#include "FrameLabels.h"
#include "RenderingResultsGL.h"
#include "RenderingResultsRules.h"
#include "RenderingText.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Veltrin
{

namespace
{

using namespace results_gl;
using Color = ci::math::vec4<float>;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using CondensationData = Results::CondensationData;

// The strips as quads on the surface (3D) or as wide lines along the
// boundary over everything (2D).
void drawCondensationStrips(const TextData& text, const CondensationData& data, bool view3D)
{
    // Leaves before any GL state is touched.
    if (data.stripPositions.empty())
        return;
    const LineWidthRestore width;
    const ClientStateRestore colors(GL_COLOR_ARRAY, true);
    glLineWidth(scaledWidth(text));
    // A strip needs its positions and its colours, so only as many strips are drawn as both lists
    // hold.
    const std::size_t strips = std::min(data.stripPositions.size(), data.stripColors.size());
    if (view3D)
    {
        const StateRestore depth(GL_DEPTH_TEST, true);
        // With culling off, the strips show from both sides, whichever way their quads are wound.
        const StateRestore culling(GL_CULL_FACE, false);
        const PolygonRestore offset;
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, 1.0f);
        for (std::size_t s = 0; s < strips; ++s)
        {
            const auto& positions = data.stripPositions[s];
            // GL reads one colour per vertex from the raw pointer, so a strip with fewer colours
            // than positions would be read past its end and is skipped.
            if (positions.empty() || data.stripColors[s].size() < positions.size())
                continue;
            glVertexPointer(3, GL_FLOAT, 0, positions.data());
            glColorPointer(4, GL_FLOAT, 0, data.stripColors[s].data());
            // Only whole quads are drawn: ten positions give eight vertices, and the last two are
            // left out.
            glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(positions.size() - positions.size() % 4));
        }
        return;
    }
    const StateRestore depth(GL_DEPTH_TEST, false);
    glLineWidth(static_cast<float>(6.0 * text.textScale));
    // The flat view also needs an index list per strip, so the loop stops at the shortest of the
    // three lists.
    for (std::size_t s = 0; s < strips && s < data.stripIndices.size(); ++s)
    {
        const auto& positions = data.stripPositions[s];
        const auto& indices = data.stripIndices[s];
        if (positions.empty() || indices.empty() || data.stripColors[s].size() < positions.size())
            continue;
        // An index outside the strip would read past its arrays.
        bool inRange = true;
        for (const int index : indices)
            inRange = inRange && index >= 0 && static_cast<std::size_t>(index) < positions.size();
        // One bad index drops the whole strip, since a line drawn without it would join the wrong
        // points.
        if (!inRange)
            continue;
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glColorPointer(4, GL_FLOAT, 0, data.stripColors[s].data());
        // The indices are stored as signed int but read as unsigned; the check above has ruled out
        // negative ones, so both readings give the same value.
        glDrawElements(GL_LINE_STRIP, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    }
}

} // namespace

void renderCondensation(const RenderingSettings& settings, const RenderingObjects& objects, TextData& text,
                        const EditorPtr& resultsEditor, const ci::math::vec3<double>& extentsMax, bool areas)
{
    // Declared first, so it is destroyed last, after the matrix and camera scopes below and on
    // each early return too.
    LabelPass labelPass(text);
    const auto* anyResults = dynamic_cast<const Results*>(resultsEditor.get());
    const ci::ParameterMap* renderingSettings = anyResults ? renderingSettingsOf(*anyResults) : nullptr;
    if (!renderingSettings)
        return;
    // A copy: the 3D drawing reads it while the records it asks for may be
    // rebuilt from the settings node.
    const ci::ParameterMap condensation = subMapOrEmpty(*renderingSettings, "condensation");
    bool showCavities = true;
    bool minTemperaturePoints = false;
    ci::get_param("show_cavities", condensation, showCavities);
    ci::get_param("min_temperature_points", condensation, minTemperaturePoints);
    // 3D results draw their condensation on the surfaces of the 3D model.
    if (renderCondensation3D(settings, objects, text, condensation, resultsEditor, showCavities))
        return;
    const auto* results = dynamic_cast<const Results2D*>(resultsEditor.get());
    if (!results || !objects.camera)
        return;

    Camera2DGUIManager& camera = *objects.camera;
    const bool view3D = camera.isInterpolatedView3D();
    auto& cycles = results->getCurrentCyclicRenderingDataManager();
    if (areas)
        renderInvertedCyclicData(settings, objects, text, cycles, false, settings.constructionLinesColor,
                                 extentsMax.z, showCavities, false);

    {
        // In the 3D view the strips stand on the mirrored areas.
        const MatrixScope matrix(GL_MODELVIEW);
        const PolygonRestore frontFace;
        if (view3D)
        {
            glScaled(1.0, 1.0, -1.0);
            // Has to match the transform in renderInvertedCyclicData: z becomes extentsMax.z - z
            // in both. If only one of them changes, the strips come away from the areas.
            glTranslated(0.0, 0.0, -extentsMax.z);
            glFrontFace(GL_CW);
        }
        drawCondensationStrips(text, results->getCurrentCondensationData(), view3D);
    }

    if (minTemperaturePoints)
        renderMinTemperaturePoints(objects, text, boost::dynamic_pointer_cast<Results>(resultsEditor));
    {
        // Lifts the isotherms slightly over the highest point, so they do not fight with the
        // surface for the same depth: a maximum of 10 puts them at 10.01.
        const Matrix lifted = translationZ(1.001 * extentsMax.z) * camera.getViewMatrix();
        // The lifted matrix goes to both the camera and GL. The camera's conversions place things
        // on the screen and GL draws the lines, so the two would disagree if only one had it.
        const CameraViewScope view(camera, lifted);
        const MatrixScope projection(GL_PROJECTION, &camera.getProjectionMatrix());
        const MatrixScope modelView(GL_MODELVIEW, &lifted);
        renderIsotherms(objects, text,
                        results->getCurrentCondensationIsothermsData(settings.cameraInterpolationActive),
                        true);
    }
}

// An empty `shown` lets all points through; otherwise it decides by position which points get a
// marker and a value.
void renderMinTemperaturePoints(const RenderingObjects& objects, TextData& text,
                                const ResultsEditorPtr& results,
                                const std::function<bool(const Vec3&)>& shown)
{
    if (!results || !objects.camera)
        return;
    const auto& points = results->getCurrentMinTemperaturePoints();
    if (points.empty())
        return;
    const auto& look = results->getCurrentTemperatureData().labels;
    // Selected before the loop, since the boxes are measured with this font.
    const TextDataFontSelector font(text, look.fontId);
    const bool boxed = look.background;

    // The lowest value first: a value that would cover a lower one moves to
    // another of its places, or is left out.
    std::vector<std::size_t> byValue(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        byValue[i] = i;
    // The sort moves indices and not points, and being stable it keeps equal temperatures in their
    // original order, so their priorities do not swap between frames.
    std::stable_sort(byValue.begin(), byValue.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].second < points[b].second; });
    std::vector<int> priority(points.size());
    // The lowest value gets 0 and each higher one a step less. Values 12, 8 and 10 give the
    // priorities -2, 0 and -1 in the order of the points.
    for (std::size_t rank = 0; rank < byValue.size(); ++rank)
        priority[byValue[rank]] = -static_cast<int>(rank);

    FrameLabels labels;
    std::vector<Vec3> markers;
    const Color color = look.color;
    const Color boxColor = look.backgroundColor;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // Hidden points are dropped after the ranking; that leaves gaps in the priorities but does
        // not change their order.
        if (shown && !shown(points[i].first))
            continue;
        // The marker is recorded on its own, so a point keeps it even if its value finds no place.
        markers.push_back(points[i].first);
        std::wstring label;
        formatTemperature(objects, text, static_cast<double>(points[i].second), label);
        Vec3 screen;
        objects.camera->worldToScreen(points[i].first, screen);
        float w = 0.0f;
        float h = 0.0f;
        getStringExtent(label, text, w, h);
        ci::geometry::LabelRequest request;
        request.priority = priority[i];
        const std::array<Vec2, 5> anchors = minTemperatureAnchors(Vec2(screen.x, screen.y), w, h, text.textScale);
        // Candidates are added in anchor order, because the callback uses the chosen candidate's
        // index to look up the anchor.
        for (const Vec2& anchor : anchors)
            request.candidates.push_back(writtenBox(anchor, w, h, text.textScale, boxed));
        // Enough to come back inside the window at a border.
        request.slideX = w;
        request.slideY = h;
        labels.add(LabelKind::minimum, request, text, std::wstring(),
                   [label, anchors, request, color, boxColor, boxed](TextData& frameText,
                                                                    const ci::geometry::LabelPlacement& placed)
                   {
                       // Must come before the lookup: only a placed label has a candidate that can
                       // index the anchors.
                       if (!placed.placed())
                           return;
                       const Vec2& anchor = anchors[static_cast<std::size_t>(placed.candidate)];
                       // The shift is measured against the request, so the callback keeps a copy
                       // of it; adding it to the anchor moves the text as far as its box was slid.
                       glWriteString(ci::math::vec2<float>(static_cast<float>(anchor.x + placed.shiftX(request)),
                                                           static_cast<float>(anchor.y + placed.shiftY(request))),
                                     color, label, frameText, boxed ? -1 : 0, boxColor, -1);
                   });
    }
    if (!markers.empty())
    {
        // The markers go over the values, with the matrices they are drawn in now.
        Matrix modelView;
        Matrix projection;
        // The matrices are copied now because the overlay callback may run when the GL stacks hold
        // something else.
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        labels.addOverlay(
            [markers = std::move(markers), modelView, projection]
            {
                const MatrixScope projectionScope(GL_PROJECTION, &projection);
                const MatrixScope modelViewScope(GL_MODELVIEW, &modelView);
                const PointSizeRestore size;
                glPointSize(4.0f);
                drawPoints(markers, Color(0.0f, 0.0f, 0.0f, 1.0f));
                // The smaller blue point is drawn over the larger black one, which leaves a black
                // rim around it.
                glPointSize(2.0f);
                drawPoints(markers, Color(0.0f, 0.0f, 1.0f, 1.0f));
            });
    }
    handLabels(text, std::move(labels));
}

} // namespace Veltrin
